#include "engine/games/gomoku/gomoku.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"

namespace {

constexpr int AXES[4] = {0, 2, 4, 6};  // a direction of each line; d ^ 1 is its opposite
constexpr int EDGE = -1;

constexpr int SIZES_ALL[] = {11, 11, 13, 13, 15, 15, 19, 19, 0, 0};
constexpr int SIZES_RENJU[] = {11, 11, 13, 13, 15, 15, 0, 0};

// Candidates searched per level (index 20 - level), by the number of rows.
constexpr int BEAM_19[21] = {20, 15, 12, 8, 6, 6, 6, 6, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int BEAM_15[21] = {20, 15, 12, 10, 8, 8, 8, 6, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2};
constexpr int BEAM_OTHER[21] = {25, 20, 20, 15, 12, 10, 8, 8, 6, 6, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2};

constexpr double LINES_A[4][6] = {
    {4, 3, 0, 2, 1, 0}, {10, 9, 0, 8, 7, 0}, {20, 18, 0, 15, 12, 0}, {999, 200, 50, 100, 100, 10}};
constexpr double LINES_B[4][6] = {
    {-4, 16, -1, -8, 1, 0}, {80, 12, 2, 10, 7, -1}, {180, 170, 160, 35, 5, 2}, {1000, 300, 200, 100, 50, 20}};
constexpr double LINES_C[4][6] = {
    {-4, 3, 0, -2, 1, 0}, {10, 9, 0, -2, 7, 0}, {20, 18, 0, 15, 12, 0}, {1000, 300, 200, 100, 50, 20}};

inline bool isSide(STONE s) { return s == 0 || s == 1; }

int ray(CELL const* c, int d, STONE s)
{
    int n = 0;
    for (CELL const* p = c->m_next[d]; p && p->m_stone == s; p = p->m_next[d])
        ++n;
    return n;
}

CELL const* step(CELL const* c, int d, int n)
{
    for (int i = 0; i < n && c; ++i)
        c = c->m_next[d];
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction, weights, state

GomokuBase::GomokuBase()
{
    m_gameGroup = group_FIVE_IN_ROW;
    m_dimension = 8;
    m_moveKind = MOVES_PLACE;
    m_notation = NOTATION_ALGEBRAIC;
    m_optionsMenu = true;
    m_animationKind = ANIMATION_FLASH;
    m_centreStart = true;
    m_mirrorRows = m_mirrorCols = m_transpose = true;
    m_useTT = true;
    m_levelCount = 9;
    m_sizes = SIZES_ALL;
    m_rows = m_cols = 15;
    m_lineValues = LINES_A;
    setDefaultEvaluationValues(-1);
}

void GomokuBase::setDefaultEvaluationValues(int side)
{
    m_stoneValue = 5.0;
    if (m_vecEAttributes.empty()) {
        addEA("My Stone value", 5.0);
        return;
    }
    if (side < 1)
        m_vecEAttributes[0].m_value[0] = 5.0;
    if (side == 1 || side == -1)
        m_vecEAttributes[0].m_value[1] = 5.0;
}

void GomokuBase::setEV(int side)
{
    if (!m_vecEAttributes.empty())
        m_stoneValue = m_vecEAttributes[0].m_value[side == 1 ? 1 : 0];
}

void GomokuBase::onInit() { m_engine = XEngine::pMe; }

void GomokuBase::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = {{m_captured[0], m_captured[1]}, m_turns, m_free, m_key};
}

void GomokuBase::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    Saved const& s = m_saved[level];
    m_captured[0] = s.captured[0];
    m_captured[1] = s.captured[1];
    m_turns = s.turns;
    m_free = s.free;
    m_key = s.key;
}

int GomokuBase::getSubCode() const
{
    return m_tournamentRule + (m_gameCode == 100 && m_overlineWins ? OVERLINE_BIT : 0);
}

void GomokuBase::setSubCode(int code)
{
    // Only a value the menus can give is taken from the store; anything else is ignored.
    const int rule = m_gameCode == 100 && code >= 0 ? code & ~OVERLINE_BIT : code;
    if (rule < 0 || rule > 2)
        return;
    if (m_gameCode == 100)
        m_overlineWins = (code & OVERLINE_BIT) != 0;
    m_tournamentRule = rule;
}

int GomokuBase::getMaxMovesForSearch(int level) const
{
    const int i = std::min(std::max(XEngine::ROOT_LEVEL - level, 0), 20);
    const int rows = m_pBoard ? m_pBoard->m_rows : m_rows;
    return rows == 19 ? BEAM_19[i] : rows == 15 ? BEAM_15[i] : BEAM_OTHER[i];
}

CELL* GomokuBase::centre() const
{
    if (!m_pBoard || m_pBoard->m_rows <= 0)
        return nullptr;
    return &m_pBoard->m_cells[m_pBoard->m_cellAt[m_pBoard->m_rows / 2][m_pBoard->m_cols / 2]];
}

void GomokuBase::rebuild()
{
    m_free = 0;
    int stones = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            ++m_free;
        else if (isSide(c.m_stone))
            ++stones;
    }
    m_turns = stones;
    m_key = getHashKey();
}

bool GomokuBase::stateAgrees() const
{
    // The stones of a winning row are marked 4 and 5; they count as their sides.
    int free = 0;
    std::uint64_t key = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        free += s == STONE_FREE;
        if (s == 0 || s == 1 || s == 4 || s == 5)
            key ^= g_myHashKeys.key(i, s % 4, 0);
    }
    return free == m_free && m_key == key;
}

void GomokuBase::onBegin(bool)
{
    m_engine = XEngine::pMe;
    fillClasses(m_gameCode, m_overlineWins);
    const int rows = m_pBoard ? m_pBoard->m_rows : m_rows;
    m_depthOffset = rows == 11 || rows == 13 ? 2 : rows == 15 ? 1 : 0;
    m_captured[0] = m_captured[1] = 0;
    rebuild();
    m_turns = 0;
    setAvailableCells(0);
}

bool GomokuBase::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_rows <= 0)
        return false;
    int free = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == 4 || c.m_stone == 5)
            c.m_stone -= 4;
        if (isSide(c.m_stone))
            c.m_type = 0;
        else if (c.m_stone != STONE_FREE)
            return false;
        free += c.m_stone == STONE_FREE;
    }
    // A position with a row that has already won, or without a free point, is over.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (!isSide(c.m_stone))
            continue;
        for (int d : AXES)
            if (1 + ray(&c, d, c.m_stone) + ray(&c, d ^ 1, c.m_stone) >= m_winLength)
                return false;
    }
    m_captured[0] = m_captured[1] = 0;
    rebuild();
    return free > 0;
}

void GomokuBase::onSetupModeEnd()
{
    rebuild();
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    const STONE side =
        m_pBoard && m_pBoard->m_setupState == 1 ? static_cast<STONE>(m_pBoard->m_setupSide) : (e ? e->m_side : 0);
    setAvailableCells(side);
}

// ---------------------------------------------------------------------------------------
// Rules

bool GomokuBase::openingAllows(CELL const& cell, int turns) const
{
    if (m_pBoard && m_pBoard->m_setupState != 0)
        return true;
    CELL const* c = centre();
    if (!c)
        return true;
    const int dr = std::abs(cell.m_row - c->m_row), dc = std::abs(cell.m_col - c->m_col);
    if (turns == 0)
        return m_centreStart ? &cell == c : true;
    if (m_tournamentRule == 0 || turns >= 3)
        return true;
    if (turns == 1)
        return m_gameCode == 102 || m_gameCode == 103 || std::max(dr, dc) <= 1;
    // The third stone: outside the 5 x 5 square round the centre; the extended rule also
    // keeps it off the centre's row and column up to four points away.
    if (std::max(dr, dc) <= 2)
        return false;
    if (m_tournamentRule == 2 && (dr == 0 || dc == 0) && std::max(dr, dc) <= 4)
        return false;
    return true;
}

int GomokuBase::runThrough(CELL const& cell, STONE side) const
{
    int best = 1;
    for (int d : AXES)
        best = std::max(best, 1 + ray(&cell, d, side) + ray(&cell, d ^ 1, side));
    return best;
}

bool GomokuBase::winsBy(CELL const& cell, STONE side) const
{
    const bool overline = m_overlineWins && !(side == 0 && !m_allowOverline);
    for (int d : AXES) {
        const int n = 1 + ray(&cell, d, side) + ray(&cell, d ^ 1, side);
        if (n == m_winLength || (n > m_winLength && overline))
            return true;
    }
    return false;
}

GomokuBase::Foul GomokuBase::foulOf(CELL const& cell, STONE side) const
{
    if (side != 0 || cell.m_stone != STONE_FREE || (m_allowDoubleThree && m_allowDoubleFour && m_allowOverline))
        return NO_FOUL;
    // The stone is tried on the board and taken back; the board is the caller's own.
    CELL& c = const_cast<CELL&>(cell);
    c.m_stone = side;
    const Foul foul = foulOfPlaced(c, side, 0);
    c.m_stone = STONE_FREE;
    return foul;
}

int GomokuBase::fiveCompletions(CELL& cell, int d, STONE side, int* where) const
{
    int n = 0;
    for (int k = -m_winLength + 1; k < m_winLength; ++k) {
        CELL* q = k > 0 ? const_cast<CELL*>(step(&cell, d, k)) : const_cast<CELL*>(step(&cell, d ^ 1, -k));
        if (k == 0 || !q || q->m_stone != STONE_FREE)
            continue;
        q->m_stone = side;
        const bool five = 1 + ray(&cell, d, side) + ray(&cell, d ^ 1, side) == m_winLength;
        q->m_stone = STONE_FREE;
        if (five) {
            if (where && n < 2)
                where[n] = k;
            ++n;
        }
    }
    return n;
}

bool GomokuBase::isThree(CELL& cell, int d, STONE side, int depth) const
{
    // A three: one more stone on the line makes a straight four with it (four in a row,
    // each end making exactly five), on a point that is itself no foul.
    for (int k = -m_winLength + 2; k < m_winLength - 1; ++k) {
        CELL* q = k > 0 ? const_cast<CELL*>(step(&cell, d, k)) : const_cast<CELL*>(step(&cell, d ^ 1, -k));
        if (k == 0 || !q || q->m_stone != STONE_FREE)
            continue;
        q->m_stone = side;
        const bool straight = 1 + ray(&cell, d, side) + ray(&cell, d ^ 1, side) == m_winLength - 1 &&
                              fiveCompletions(cell, d, side, nullptr) == 2 &&
                              foulOfPlaced(*q, side, depth + 1) == NO_FOUL;
        q->m_stone = STONE_FREE;
        if (straight)
            return true;
    }
    return false;
}

GomokuBase::Foul GomokuBase::foulOfPlaced(CELL& cell, STONE side, int depth) const
{
    bool longer = false;
    for (int d : AXES) {
        const int n = 1 + ray(&cell, d, side) + ray(&cell, d ^ 1, side);
        if (n == m_winLength)
            return NO_FOUL;  // five wins, whatever else the stone makes
        longer = longer || n > m_winLength;
    }
    if (longer && !m_allowOverline && m_overlineWins)
        return OVERLINE;
    int fours = 0;
    for (int d : AXES) {
        int where[2] = {0, 0};
        const int n = fiveCompletions(cell, d, side, where);
        // The two ends of a straight four are one four; two points apart on one line are two.
        fours += n == 2 && where[1] - where[0] == m_winLength ? 1 : n;
    }
    if (fours >= 2 && !m_allowDoubleFour)
        return DOUBLE_FOUR;
    // Each three is judged by whether its fours are fouls in their turn; a chain of such
    // judgements deeper than any real position needs is cut off.
    if (m_allowDoubleThree || depth > MAX_FOUL_DEPTH)
        return NO_FOUL;
    int threes = 0;
    for (int d : AXES)
        if (fiveCompletions(cell, d, side, nullptr) == 0 && isThree(cell, d, side, depth) && ++threes >= 2)
            return DOUBLE_THREE;
    return NO_FOUL;
}

void GomokuBase::legalMoves(STONE side, zu::MoveList& out) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
        if (isLegal(m_pBoard->m_cells[i], side))
            out.add(i, -1);
}

std::uint64_t GomokuBase::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }

bool GomokuBase::isLegal(CELL const& cell, STONE side) const
{
    return cell.m_stone == STONE_FREE && cell.m_available != CELL_NEVER_AVAILABLE && openingAllows(cell, m_turns) &&
           foulOf(cell, side) == NO_FOUL;
}

int GomokuBase::captures(CELL& cell, STONE side, bool apply, bool push)
{
    if (m_captureMax <= 0)
        return 0;
    const STONE o = side ^ 1;
    int total = 0;
    for (int d = 0; d < 8; ++d) {
        int k = 0;
        CELL* c = cell.m_next[d];
        while (c && c->m_stone == o && k <= m_captureMax) {
            c = c->m_next[d];
            ++k;
        }
        if (k < m_captureMin || k > m_captureMax || !c || c->m_stone != side)
            continue;
        total += k;
        if (!apply)
            continue;
        for (CELL* p = cell.m_next[d]; p != c; p = p->m_next[d]) {
            if (push)
                m_pBoard->toStack(p);
            m_key ^= g_myHashKeys.key(p->m_index, o, 0);
            p->m_stone = STONE_FREE;
            p->m_type = 0;
        }
    }
    return total;
}

// ---------------------------------------------------------------------------------------
// Moves

MoveCode GomokuBase::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || !to || from || to->m_stone != STONE_FREE || !openingAllows(*to, m_turns))
        return MOVE_REJECTED;
    const STONE s = e->m_side == 1 ? 1 : 0;
    if (!m_listing) {
        const Foul foul = foulOf(*to, s);
        if (foul != NO_FOUL) {
            // The person is told which rule refuses the stone.
            if (type == MOVE_REAL)
                m_pBoard->setPrompt(foulText(foul), true, 0, mylb::getIcon(MSG_CELL_IS_NOT_AVAILABLE));
            return MOVE_REJECTED;
        }
    }
    const bool row = winsBy(*to, s);

    if (type == MOVE_CLASSIFY) {
        // A cell of the list is judged by its classes; any other is only checked.
        if (m_listing)
            return judgeCandidate(*to, s, row);
        m_moveClass = 0;
        m_forcing = 0;
        m_moveValue = 0.0;
        const int caps = captures(*to, s, false, false);
        if (row || (m_capturesToWin > 0 && m_captured[s] + caps >= m_capturesToWin))
            return MOVE_WON;
        return m_free - 1 + caps == 0 ? MOVE_DRAWN : MOVE_DONE;
    }

    const bool push = type == MOVE_SEARCH;
    if (push)
        m_pBoard->toStack(to);
    to->m_stone = s;
    to->m_type = 0;
    m_key ^= g_myHashKeys.key(to->m_index, s, 0);
    const int caps = captures(*to, s, true, push);
    m_captured[s] += caps;
    m_free += caps - 1;
    ++m_turns;
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_key;

    MoveCode code = MOVE_DONE;
    if (row || (m_capturesToWin > 0 && m_captured[s] >= m_capturesToWin))
        code = MOVE_WON;
    else if (m_free == 0)
        code = MOVE_DRAWN;
    if (type == MOVE_REPLAY || type == MOVE_REAL) {
        if (code == MOVE_WON && row)
            markWinningRows(*to, s);
        setAvailableCells(s ^ 1);
    }
    return code;
}

void GomokuBase::markWinningRows(CELL& cell, STONE side)
{
    for (int d : AXES) {
        const int a = ray(&cell, d, side), b = ray(&cell, d ^ 1, side);
        const int n = 1 + a + b;
        if (n != m_winLength && !(n > m_winLength && m_overlineWins))
            continue;
        CELL* c = &cell;
        for (int k = 0; k <= a; ++k, c = c->m_next[d])
            c->m_stone = side + 4;
        c = cell.m_next[d ^ 1];
        for (int k = 0; k < b; ++k, c = c->m_next[d ^ 1])
            c->m_stone = side + 4;
    }
    cell.m_stone = side + 4;
}

void GomokuBase::setAvailableCells(STONE)
{
    if (!m_pBoard)
        return;
    // The marks show the opening rule's points, the same whoever plays either side. A foul
    // point stays open: a stone there is refused with the foul named.
    bool restricted = false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_available == CELL_NEVER_AVAILABLE)
            continue;
        const bool open = c.m_stone != STONE_FREE || openingAllows(c, m_turns);
        c.m_available = open ? CELL_AVAILABLE : CELL_NOT_AVAILABLE;
        restricted = restricted || !open;
    }
    m_markStyle = restricted ? MARK_FREE : MARKS_NONE;
}

char const* GomokuBase::foulText(Foul foul)
{
    switch (foul) {
    case DOUBLE_THREE:
        return "Foul: a double three is forbidden for Black";
    case DOUBLE_FOUR:
        return "Foul: a double four is forbidden for Black";
    case OVERLINE:
        return "Foul: an overline is forbidden for Black";
    default:
        return "";
    }
}

// ---------------------------------------------------------------------------------------
// The move list

int GomokuBase::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || m_pBoard->m_rows <= 0)
        return 0;
    BaseBoard& b = *m_pBoard;
    // The candidates: free points within two steps of a stone, computed from the board, so
    // a set-up position has them as well as a played one.
    char near[MAX_CELLS] = {};
    bool anyStone = false;
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        if (!isSide(c.m_stone))
            continue;
        anyStone = true;
        for (int dr = -2; dr <= 2; ++dr)
            for (int dc = -2; dc <= 2; ++dc) {
                const int r = c.m_row + dr, col = c.m_col + dc;
                if (r >= 0 && r < b.m_rows && col >= 0 && col < b.m_cols)
                    near[b.m_cellAt[r][col]] = 1;
            }
    }
    CellList cand;
    for (int pass = 0; pass < 2 && cand.empty(); ++pass) {
        for (int i = 0; i < b.m_count; ++i) {
            CELL& c = b.m_cells[i];
            if ((pass == 0 && anyStone && !near[i]) || !isLegal(c, side))
                continue;
            cand.add(&c);
        }
    }
    if (cand.empty())
        return 0;
    return listByClasses(list, side, cand, near);
}

// ---------------------------------------------------------------------------------------
// The pattern classes and the list they order

MoveRowPos GomokuBase::s_classes[GomokuBase::CLASS_COUNT];

void GomokuBase::fillClasses(int gameCode, bool overlineWins)
{
    static const MoveRowPos CLASSES[CLASS_COUNT] = {
        {0, 0, "Regular move", false, false},
        {1001, 1001, "Overline", true, false},
        {0, 0, "This is not fork 3*4", false, false},
        {0, 0, "This is not fork 3*3", false, false},
        {999, 999, "Row with length 4 and two free ends, that can be captured", false, true},
        {0, 999, "Row 4 with one end, no break", false, true},
        {999, 999, "Row with length = max size,two ends and break", false, true},
        {0, 0, "Foul", false, false},
        {1000, 1000, "Row with length 5 that can be captured", true, true},
        {0, 0, "Row with length 3 and two free ends, that can be captured", false, false},
        {0, 0, "Row 5 with two breaks that can be captured", false, false},
        {998, 998, "Row 5 with one break that can be killed", false, true},
        {0, 0, "Row with length 3,two free ends and break", false, true},
        {0, 0, "Row with length 3 and two free ends....", false, true},
        {998, 999, "Row with length 4 and break that can be captured", false, true},
        {0, 0, "Row with length 3 and two free ends that creates fork", false, false},
        {0, 0, "", false, false},
        {0, 0, "Open row (3) with protected end or break", false, false},
        {0, 0, "Cross", false, true},
        {996, 996, "Two open rows with length 3", true, true},
        {999, 999, "Fork 3*4", true, true},
        {999, 999, "Fork 4*4", true, true},
        {999, 999, "Row with length = max size,two ends and breaks", true, true},
        {999, 999, "Length is win row -1 and one open end", false, true},
        {999, 999, "Length is win row -1 and without open ends and break", false, false},
        {997, 997, "Length is win row -1 and one open end and break", false, true},
        {999, 997, "Row with length = max size -1,two ends no breaks", true, true},
        {998, 998, "Row with length = max size -1,two ends and break", false, true},
        {1000, 1000, "Can do capture that lead to win", true, true},
        {998, 999, "Row 4 and two open rows with length 3", true, false},
        {998, 998, "Row 3 and fork 3 * 4", true, false},
        {0, 0, "This move will help create foul for enemy that lead to victory", true, false},
        {997, 997, "Row 3 with two protected ends", true, false},
        {998, 999, "Open row with length 4 without break", true, false},
        {0, 0, "Open row with length 4 with break", false, false},
        {0, 0, "Row 4 with one protected end", true, false},
        {998, 998, "Row 5 with two breaks", false, true},
        {999, 999, "Row 5 with one break", false, true},
        {1000, 1000, "Fork 3*4 with open row(4) without break", true, false},
        {1000, 1000, "Fork 4*4 with open row(4) without break", true, false},
        {0, 0, "Overline  that can be captured", false, false},
        {1001, 1001, "Victory", true, true},
        {0, 0, "", false, false},
    };
    std::copy(CLASSES, CLASSES + CLASS_COUNT, s_classes);
    s_classes[rowclass::DOUBLE_TWO_SHORT].isThreat = gameCode != 102 && gameCode != 103;
    MoveRowPos& capturable = s_classes[rowclass::OVERLINE_CAPTURABLE];
    capturable.value = capturable.blockValue = overlineWins ? 1000 : 0;
    capturable.isThreat = capturable.isActive = overlineWins;
}

bool GomokuBase::overlineWinsFor(STONE side) const { return m_overlineWins && !(side == 0 && !m_allowOverline); }

bool GomokuBase::winsHere(MOVE_ROW_TYPE c, STONE side) const
{
    // A row the side completes at once; a capturable five only when nothing can be taken.
    return c == WIN_CLASS || (c == OVERLINE_CLASS && overlineWinsFor(side)) ||
           (c == rowclass::FULL_CAPTURABLE && m_capturable == 0) ||
           (c == rowclass::OVERLINE_CAPTURABLE && overlineWinsFor(side) && m_capturable == 0);
}

int GomokuBase::listByClasses(GAMEMOVE* list, STONE s, CellList const& cells, char const* near)
{
    XEngine& e = m_engine ? *m_engine : *XEngine::pMe;
    BaseBoard& b = *m_pBoard;
    const STONE o = s ^ 1;
    const int N = m_winLength;
    m_capturable = m_oppCapturable = 0;
    m_listMode = 0;
    m_bestThreat = m_bestOppThreat = m_oppQuietFloor = 0;
    m_bestQuiet[0] = m_bestQuiet[1] = 0;
    m_oppWinThreat = false;
    auto alone = [&](CELL* c) {
        m_listing = true;
        const int n = e.addMoveToList(list, 0, c, nullptr, 0);
        m_listing = false;
        return n;
    };

    // What each side could capture on every free point, and which stones that exposes.
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        if (m_captureMax > 0)
            c.m_exposure[0] = c.m_exposure[1] = 0;
        if (c.m_stone == STONE_FREE)
            c.m_rowType2[0] = c.m_rowType2[1] = 0;
    }
    if (m_captureMax > 0) {
        // A point further than two steps from every stone captures and exposes nothing.
        for (int i = 0; i < b.m_count; ++i) {
            CELL& c = b.m_cells[i];
            if (c.m_stone != STONE_FREE || !near[i])
                continue;
            m_capturable += c.checkCaptures(s, m_captureMin, m_captureMax, true);
            m_oppCapturable += c.checkCaptures(o, m_captureMin, m_captureMax, true);
        }
        if (m_capturesToWin > 0)
            for (CELL* c : cells)
                if (m_captured[s] + c->m_captures[s] >= m_capturesToWin)
                    return alone(c);
    }

    // The classes of both sides on every candidate; an own row ends the list at once.
    const bool firstRestricted = !(m_allowDoubleThree && m_allowDoubleFour && m_allowOverline);
    for (CELL* c : cells) {
        const int longest = c->checkCell(s, N, s_classes, overlineWinsFor(s) ? WIN_CLASS : OVERLINE_CLASS);
        if (longest == N || (longest > N && overlineWinsFor(s)))
            return alone(c);
        const int oLongest = c->checkCell(o, N, s_classes, overlineWinsFor(o) ? WIN_CLASS : OVERLINE_CLASS);
        // Where the first player may not play, the second fears nothing.
        if (o == 0 && firstRestricted && c->m_rowType[o] != 0 && foulOf(*c, o) != NO_FOUL) {
            c->m_rowType[o] = FOUL_CLASS;
            continue;
        }
        if (oLongest == N || c->m_rowType[o] == rowclass::FULL_CAPTURABLE) {
            m_listMode = 2;
            m_oppWinThreat = true;
            if (oLongest == N)
                m_bestOppThreat = WIN_CLASS;
        }
    }

    // A row the other side would complete is the only answer; else the strongest threats and
    // quiet classes of both sides.
    auto collect = [](MOVE_ROW_TYPE c, MOVE_ROW_TYPE& threat, MOVE_ROW_TYPE& quiet) {
        if (s_classes[c].isThreat) {
            if (valueOf(c) > valueOf(threat))
                threat = c;
        } else if (valueOf(c) > valueOf(quiet)) {
            quiet = c;
        }
    };
    for (CELL* c : cells) {
        const MOVE_ROW_TYPE co = c->m_rowType[o];
        if (winsHere(co, o))
            return alone(c);
        if (m_capturesToWin > 0 && m_captured[o] + c->m_captures[o] >= m_capturesToWin && m_captureMax > 0)
            return alone(c);
        collect(c->m_rowType[s], m_bestThreat, m_bestQuiet[s]);
        collect(co, m_bestOppThreat, m_bestQuiet[o]);
    }
    const bool ownThreat = s_classes[m_bestThreat].isThreat;
    const bool oppThreat = s_classes[m_bestOppThreat].isThreat;
    const bool oppStronger = oppThreat && valueOf(m_bestOppThreat) > valueOf(m_bestThreat);
    if (ownThreat && valueOf(m_bestThreat) >= valueOf(m_bestQuiet[o]))
        m_listMode = oppStronger ? 2 : 1;
    if (oppStronger) {
        if (valueOf(m_bestOppThreat) > valueOf(m_bestQuiet[s]))
            m_listMode = 2;
        else if (m_bestOppThreat > 0)
            m_oppQuietFloor = m_bestOppThreat;
    }

    int n = 0;
    m_listing = true;
    for (CELL* c : cells) {
        n = e.addMoveToList(list, n, c, nullptr, 0);
        if (n == LIST_WON)
            break;
    }
    m_listing = false;
    return n;
}

MoveCode GomokuBase::judgeCandidate(CELL& cell, STONE s, bool row)
{
    const STONE o = s ^ 1;
    const MOVE_ROW_TYPE c = cell.m_rowType[s], co = cell.m_rowType[o], c2 = cell.m_rowType2[s];
    const MOVE_ROW_TYPE cm = std::max(c, c2);
    const bool captures = m_captureMax > 0;
    const int caps = captures ? cell.m_captures[s] : 0;
    const int threats = captures ? cell.m_openRuns[s] : 0;
    const int k = m_captured[s] + caps;
    m_moveClass = 0;
    m_forcing = 0;
    m_moveValue = 0.0;
    if (row || (m_capturesToWin > 0 && k >= m_capturesToWin))
        return MOVE_WON;
    if (winsHere(co, o))
        m_moveClass = 5;  // the other side's row: kept alone
    else if (m_free - 1 + caps == 0)
        return MOVE_DRAWN;

    bool active = false;
    if (m_listMode == 1) {
        const int best = valueOf(m_bestThreat);
        m_moveClass = valueOf(cm) >= best && valueOf(c) >= best && s_classes[c].isThreat ? 2 : 1;
    } else if (m_listMode == 2) {
        const int best = valueOf(m_bestOppThreat);
        bool answer;
        if (caps == 0 && threats == 0)
            answer = co == 8 ||
                     (!m_oppWinThreat &&
                      (best <= valueOf(co) || (best <= s_classes[cm].blockValue && s_classes[c2].blockValue != best)));
        else
            answer = !m_oppWinThreat || caps > 0 || best <= valueOf(co) || best <= s_classes[cm].blockValue;
        m_moveClass = answer ? 0 : 1;
        active = answer && m_oppWinThreat;
    } else if (caps == 0) {
        if (m_oppWinThreat)
            m_moveClass = 1;
        else if (m_capturesToWin > 0 && m_captured[s] + threats >= m_capturesToWin)
            active = true;
        else if (valueOf(cm) < valueOf(m_oppQuietFloor))
            m_moveClass = 1;
        else
            active = s_classes[c].isActive;
    }

    // The value: the rows of both sides along the four lines, the knight's-jump neighbours,
    // and the race of captures.
    double own = 0.0, opp = 0.0;
    for (int j = 0; j < 4; ++j) {
        for (STONE x : {s, o}) {
            LineInfo const& a = cell.m_axes[x][j];
            double& sum = x == s ? own : opp;
            if (a.near >= 2 && a.near <= 5 && m_lineValues) {
                const int col = a.gaps == 0 ? 0 : a.opens == 2 ? (a.gaps == 1 ? 1 : 2) : (a.gaps == 1 ? 3 : 4);
                sum += m_lineValues[a.near - 2][col];
            }
            sum += a.room;
        }
    }
    if (c == 18)
        own += 200;
    else if (c == 19)
        own += 100;
    int knights = 0;
    for (int h = 0; cell.m_horse[h]; ++h)
        knights += cell.m_horse[h]->m_stone == s ? 1 : cell.m_horse[h]->m_stone == o ? -1 : 0;
    if (m_capturesToWin > 0) {
        const double d = double(k + threats) * (k + threats) - double(m_captured[o]) * m_captured[o];
        own += d * m_captureProgressWeight + d * m_captureBalanceWeight + cell.m_openRuns[o] * m_captureThreatWeight;
        opp += d * m_captureBalanceWeight - d * m_captureProgressWeight - cell.m_exposure[s] * m_captureThreatWeight;
    }
    m_moveValue = 2.0 * knights + m_stoneValue * own + (own > opp ? opp / 20 : opp / 10);
    // A capture is followed while a capture win is near for the side that takes; captures
    // are on nearly every point, and followed always the line of them would never end.
    auto nearWin = [&](STONE x, int taken) {
        return taken > 0 && (m_capturesToWin <= 0 || m_captured[x] + taken + m_captureMax >= m_capturesToWin);
    };
    m_forcing = (captures && (nearWin(s, caps) || nearWin(o, cell.m_captures[o]))) || active ? 1 : 0;
    return MOVE_DONE;
}

// ---------------------------------------------------------------------------------------
// Menus

void GomokuBase::getTournamentMenu()
{
    m_ruleMenu.m_kind = TOURNAMENT_MENU;
    m_ruleMenu.addItem(MSG_NO_LIMITATION);
    m_ruleMenu.addItem(MSG_TOURNAMENT_RULE);
    if (MenuItem* item = m_ruleMenu.addItem(MSG_G_XXX))
        item->m_label = std::string("G-") + (m_displayName ? m_displayName : "");
    m_ruleMenu.addItem(MSG_BACK);
    m_ruleMenu.addItem(MSG_CANCEL);
}

void GomokuBase::getNotationMenu()
{
    m_notationMenu.m_kind = NOTATION_MENU;
    m_notationMenu.addItem("as Ax");
    m_notationMenu.addItem("as LxRy");
    m_notationMenu.addItem(MSG_BACK);
    m_notationMenu.addItem(MSG_CANCEL);
}

void GomokuBase::markMenus()
{
    for (int i = 0; i < m_ruleMenu.m_count && i < 3; ++i)
        m_ruleMenu.m_items[i].m_selected = i == m_tournamentRule;
    if (m_notationMenu.m_count >= 2) {
        m_notationMenu.m_items[0].m_selected = m_notation == NOTATION_ALGEBRAIC;
        m_notationMenu.m_items[1].m_selected = m_notation != NOTATION_ALGEBRAIC;
    }
    if (m_overlineMenu.m_count >= 2) {
        m_overlineMenu.m_items[0].m_selected = m_overlineWins;
        m_overlineMenu.m_items[1].m_selected = !m_overlineWins;
    }
    createSizeMenu(m_sizeMenu, false, true);
}

void GomokuBase::restartGame()
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (e && e->m_game == this && !e->isBusy())
        e->startNewGame();
}

int GomokuBase::onCommand(int, MenuItem* item)
{
    MyMenuP* menu = item ? item->m_menu : nullptr;
    if (!menu)
        return COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - menu->m_items);
    if (menu == &m_notationMenu) {
        if (position <= 1)
            setNotation(position == 0 ? NOTATION_ALGEBRAIC : NOTATION_CENTRE);
        markMenus();
        return COMMAND_DONE;
    }
    if (menu == &m_overlineMenu) {
        if (position <= 1 && (position == 0) != m_overlineWins && mayStartNewGame()) {
            m_overlineWins = position == 0;
            restartGame();
        }
        markMenus();
        return COMMAND_DONE;
    }
    if (menu == &m_ruleMenu) {
        if (position <= 2 && position != m_tournamentRule && mayStartNewGame()) {
            m_tournamentRule = position;
            restartGame();
        }
        markMenus();
        return COMMAND_DONE;
    }
    return COMMAND_NOT_MINE;
}

// ---------------------------------------------------------------------------------------
// The variants

Gomoku::Gomoku()
{
    m_gameCode = 100;
    m_name = MSG_GAME_GOMOKU;
    m_layout = LAYOUT_LINES;
    m_showMoveNumber = true;
    m_showStoneTotal = false;
    m_tournamentRule = 1;
    m_rulesKey = "gomoku_move";
    m_infoKey = "gomoku_history";
    m_goalKey = "gomoku_goal";
    m_helpPage = "gomoku";
    m_wikiPage = "Gomoku";
}

MyMenuP* GomokuBase::buildMenu(bool overline, bool notation, bool back)
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        if (notation)
            getNotationMenu();
        getTournamentMenu();
        createSizeMenu(m_sizeMenu, true, true);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_OPENING_RULES, &m_ruleMenu);
        if (overline) {
            m_overlineMenu.m_kind = OVERLINE_MENU;
            for (int code : {MSG_YES, MSG_NO, MSG_BACK, MSG_CANCEL})
                m_overlineMenu.addItem(code);
            m_gameMenu.addItem("Overline - is victory", &m_overlineMenu);
        }
        if (notation)
            m_gameMenu.addItem(MSG_NOTATION, &m_notationMenu);
        if (back)
            m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    markMenus();
    return &m_gameMenu;
}

void GomokuBase::setCaptureRules(int longest, int toWin, double progressWeight, double const (*lines)[6])
{
    m_blackFirst = false;
    m_captureMin = 2;
    m_captureMax = longest;
    m_tournamentRule = 1;
    m_capturesToWin = toWin;
    m_overlineWins = true;  // five or more wins
    m_captureProgressWeight = progressWeight;
    m_captureThreatWeight = 100.0;
    m_captureBalanceWeight = 100.0;
    m_lineValues = lines;
}

MyMenuP* Gomoku::getGameMenu() { return buildMenu(true, false, false); }

Renju::Renju()
{
    m_gameCode = 101;
    m_name = MSG_GAME_RENJU;
    m_layout = LAYOUT_LINES;
    m_showMoveNumber = true;
    m_showStoneTotal = false;
    m_optionsMenu = false;
    m_sizes = SIZES_RENJU;
    m_tournamentRule = 0;
    m_overlineWins = true;  // white's overline wins; black's is a foul
    m_allowDoubleThree = m_allowDoubleFour = m_allowOverline = false;
    m_openingsKind = BOOK_THEN_SHARED_SEARCH;
    m_rulesKey = "renju_move";
    m_infoKey = "renju_history";
    m_goalKey = "renju_goal";
    m_helpPage = "renju";
    m_wikiPage = "Renju";
}

void Renju::onBegin(bool keepHistory)
{
    createOpenings();
    GomokuBase::onBegin(keepHistory);
}

void Renju::createOpenings()
{
    if (m_openingsLoaded)
        return;
    static char const* const OPENINGS[24][2] = {
        {"Chosei", "0,U1R1,U2R2,U2"}, {"Kyogetsu", "0,U1R1,U1R2"}, {"Kosei", "0,U1R1,R2"},
        {"Suigetsu", "0,U1R1,D1R2"},  {"Ryusei", "0,U1R1,D1R2"},   {"Ungetsu", "0,U1R1,R1"},
        {"Hogetsu", "0,U1R1,D1R1"},   {"Rangetsu", "0,U1R1,D2R1"}, {"Gingetsu", "0,U1R1,D1"},
        {"Myojo", "0,U1R1,D2"},       {"Shagetsu", "0,U1R1,D1L1"}, {"Meigetsu", "0,U1R1,D2L1"},
        {"Kansei", "0,U1,U2"},        {"Keigetsu", "0,U1,U2R1"},   {"Sosei", "0,U1,U2R2"},
        {"Kagetsu", "0,U1,D1R1"},     {"Zangetsu", "0,U1,U1R2"},   {"Ugetsu", "0,U1,R1"},
        {"kinsei", "0,U1,R2"},        {"Shogetsu", "0,U1,D1"},     {"Kyugetsu", "0,U1,D1R1"},
        {"Shingetsu", "0,U1,D1R2"},   {"Zuisei", "0,U1,D2"},       {"Sangetsu", "0,U1,D2R1"},
    };
    for (auto const& o : OPENINGS)
        Opening(*this, o[0], o[1], 0, 0, 1, 0, 2);
    m_openingsLoaded = true;
}

Pente::Pente()
{
    m_gameCode = 102;
    m_name = MSG_GAME_PENTE;
    m_rows = m_cols = 19;
    m_layout = LAYOUT_PENTE;
    setCaptureRules(2, 10, 150.0, LINES_B);
    m_openingsKind = BOOK_THEN_SHARED_SEARCH;
    m_rulesKey = "pente_move";
    m_infoKey = "pente_history";
    m_goalKey = "pente_goal";
    m_helpPage = "pente";
    m_wikiPage = "Pente";
}

int Pente::getStoneInfo(STONE side) const { return captured(side); }

MyMenuP* Pente::getGameMenu() { return buildMenu(false, true, true); }

KPente::KPente()
{
    m_gameCode = 103;
    m_name = MSG_GAME_KERYO_PENTE;
    m_levelCount = 7;
    m_layout = LAYOUT_LINES;
    setCaptureRules(3, 15, 40.0, LINES_C);
    m_rulesKey = "keryopente_move";
    m_infoKey = "keryopente_history";
    m_goalKey = "keryopente_goal";
    m_helpPage = "krpente";
}

int KPente::getStoneInfo(STONE side) const { return captured(side); }

MyMenuP* KPente::getGameMenu() { return buildMenu(false, false, false); }
