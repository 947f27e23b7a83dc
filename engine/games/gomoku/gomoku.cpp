#include "engine/games/gomoku/gomoku.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"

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

// The line through a cell along one axis, offsets -5 .. 5 (index 0 .. 10), the cell itself
// taken to hold `centre`.
struct GomokuLine {
    int v[11];
    GomokuLine(CELL const& cell, int axis, STONE centre)
    {
        const int d = AXES[axis];
        v[5] = centre;
        for (int k = 1; k <= 5; ++k) {
            CELL const* f = step(&cell, d, k);
            CELL const* b = step(&cell, d ^ 1, k);
            v[5 + k] = f ? f->m_stone : EDGE;
            v[5 - k] = b ? b->m_stone : EDGE;
        }
    }
    // Length of the run of s through index i.
    int run(int i, int s) const
    {
        if (v[i] != s)
            return 0;
        int a = i, b = i;
        while (a > 0 && v[a - 1] == s)
            --a;
        while (b < 10 && v[b + 1] == s)
            ++b;
        return b - a + 1;
    }
};

namespace {

using Line = GomokuLine;

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction, weights, state

GomokuBase::GomokuBase()
{
    m_gameGroup = 2;
    m_dimension = 8;
    m_moveKind = 0;
    m_notation = 0;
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
    if (foulOf(*to, s) != NO_FOUL)
        return MOVE_REJECTED;
    const bool row = winsBy(*to, s);

    if (type == MOVE_CLASSIFY) {
        // Judged on the position as it stands; nothing on the board changes.
        const int caps = captures(*to, s, false, false);
        m_forcing = 0;
        m_moveClass = 0;
        if (row || (m_capturesToWin > 0 && m_captured[s] + caps >= m_capturesToWin))
            return MOVE_WON;
        m_moveValue = evaluate(*to, s, caps);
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

void GomokuBase::setAvailableCells(STONE toMove)
{
    if (!m_pBoard)
        return;
    bool restricted = false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_available == CELL_NEVER_AVAILABLE)
            continue;
        const bool open = c.m_stone != STONE_FREE || (openingAllows(c, m_turns) && foulOf(c, toMove) == NO_FOUL);
        c.m_available = open ? CELL_AVAILABLE : CELL_NOT_AVAILABLE;
        restricted = restricted || !open;
    }
    m_markStyle = restricted ? 4 : 0;
}

// ---------------------------------------------------------------------------------------
// Evaluation and the move list

// The value of a stone of `side` on the cell along one line: runs, open ends and one gap.
int GomokuBase::patternScore(CELL const& cell, STONE side, int axis, bool* forcing) const
{
    Line line(cell, axis, side);
    return lineScore(line, side, forcing);
}

int GomokuBase::lineScore(Line& line, STONE side, bool* forcing) const
{
    line.v[5] = side;
    const int r = line.run(5, side);
    if (r >= m_winLength)
        return r == m_winLength || m_overlineWins ? 100000 : 0;
    int a = 5, b = 5;
    while (line.v[a - 1] == side)
        --a;
    while (line.v[b + 1] == side)
        ++b;
    const bool openA = a - 1 >= 0 && line.v[a - 1] == STONE_FREE;
    const bool openB = b + 1 <= 10 && line.v[b + 1] == STONE_FREE;
    const int ends = openA + openB;
    int score = 0;
    switch (r) {
    case 4:
        score = ends == 2 ? 20000 : ends == 1 ? 1500 : 0;
        break;
    case 3:
        score = ends == 2 ? 1200 : ends == 1 ? 150 : 0;
        break;
    case 2:
        score = ends == 2 ? 100 : ends == 1 ? 15 : 0;
        break;
    default:
        score = ends == 2 ? 6 : ends;
        break;
    }
    // One gap: stones beyond a free end count as a broken row.
    auto broken = [&](int gap, int dir) {
        int n = 0, p = gap + dir;
        while (p >= 0 && p <= 10 && line.v[p] == side) {
            ++n;
            p += dir;
        }
        if (n == 0)
            return 0;
        const bool farOpen = p >= 0 && p <= 10 && line.v[p] == STONE_FREE;
        const bool nearOpen = dir > 0 ? openA : openB;
        const int total = r + n;
        if (total >= 4)
            return 1500;  // filling the gap makes five (or a four)
        if (total == 3)
            return farOpen && nearOpen ? 1000 : 100;
        return farOpen && nearOpen ? 60 : 8;
    };
    if (openB)
        score = std::max(score, broken(b + 1, 1));
    if (openA)
        score = std::max(score, broken(a - 1, -1));
    if (score >= 1500 && forcing)
        *forcing = true;  // a four: the other side must answer it
    // The variant's line table adds its own shading of the shapes.
    if (m_lineValues && r >= 2 && r <= 5)
        score += static_cast<int>(m_lineValues[r - 2][ends == 2 ? 0 : 3]);
    return score;
}

double GomokuBase::evaluate(CELL const& cell, STONE side, int caps) const
{
    bool attack = false, defend = false;  // only own fours force an answer
    double own = 0.0, opp = 0.0;
    for (int a = 0; a < 4; ++a) {
        Line line(cell, a, side);
        own += lineScore(line, side, &attack);
        opp += lineScore(line, side ^ 1, &defend);
    }
    double value = m_stoneValue * own + 0.8 * m_stoneValue * opp;
    if (m_capturesToWin > 0) {
        CELL& c = const_cast<CELL&>(cell);
        const int threat = const_cast<GomokuBase*>(this)->captures(c, side ^ 1, false, false);
        const int k = m_captured[side] + caps;
        const double progress = double(k) * k - double(m_captured[side ^ 1]) * m_captured[side ^ 1];
        value +=
            caps * (m_captureProgressWeight + m_captureBalanceWeight) + progress * 2.0 + threat * m_captureThreatWeight;
    }
    (void)defend;
    // A capture forces only when the next one could win.
    const bool nearWin = m_capturesToWin > 0 && caps > 0 && m_captured[side] + caps + m_captureMax >= m_capturesToWin;
    const_cast<GomokuBase*>(this)->m_forcing = attack || nearWin ? 1 : 0;
    // A little for the middle of the board.
    if (CELL const* c = centre())
        value -= std::max(std::abs(cell.m_row - c->m_row), std::abs(cell.m_col - c->m_col));
    return value;
}

int GomokuBase::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || m_pBoard->m_rows <= 0)
        return 0;
    BaseBoard& b = *m_pBoard;
    const STONE o = side ^ 1;
    // The candidates: free points within two steps of a stone, computed from the board, so
    // a set-up position has them as well as a played one.
    static thread_local std::vector<char> near;
    near.assign(b.m_count, 0);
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
    std::vector<CELL*> cand;
    for (int pass = 0; pass < 2 && cand.empty(); ++pass) {
        for (int i = 0; i < b.m_count; ++i) {
            CELL& c = b.m_cells[i];
            if ((pass == 0 && anyStone && !near[i]) || !isLegal(c, side))
                continue;
            cand.push_back(&c);
        }
    }
    if (cand.empty())
        return 0;
    // A winning point is the only move.
    for (CELL* c : cand) {
        if (winsBy(*c, side) ||
            (m_capturesToWin > 0 && m_captured[side] + captures(*c, side, false, false) >= m_capturesToWin)) {
            const int n = e->addMoveToList(list, 0, c, nullptr, 0);
            return n == -2 ? -2 : n;
        }
    }
    // Where the opponent would win next, only the answers: the points themselves and any
    // capture (which may break the row).
    std::vector<char> must(b.m_count, 0);
    bool threat = false;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        if (c.m_stone != STONE_FREE || !near[i])
            continue;
        if ((winsBy(c, o) && foulOf(c, o) == NO_FOUL) ||
            (m_capturesToWin > 0 && m_captured[o] + captures(c, o, false, false) >= m_capturesToWin)) {
            must[i] = 1;
            threat = true;
        }
    }
    int n = 0;
    if (threat) {
        for (CELL* c : cand)
            if (must[c->m_index] || (m_captureMax > 0 && captures(*c, side, false, false) > 0))
                n = e->addMoveToList(list, n, c, nullptr, 0);
        if (n > 0)
            return n;
    }
    for (CELL* c : cand) {
        n = e->addMoveToList(list, n, c, nullptr, 0);
        if (n == -2)
            return -2;
    }
    return n;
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
        m_notationMenu.m_items[0].m_selected = m_notation == 0;
        m_notationMenu.m_items[1].m_selected = m_notation != 0;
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
        return 0;
    const int position = static_cast<int>(item - menu->m_items);
    if (menu == &m_notationMenu) {
        if (position <= 1)
            setNotation(position == 0 ? 0 : 2);
        markMenus();
        return 2;
    }
    if (menu == &m_overlineMenu) {
        if (position <= 1 && (position == 0) != m_overlineWins) {
            m_overlineWins = position == 0;
            restartGame();
        }
        markMenus();
        return 2;
    }
    if (menu == &m_ruleMenu) {
        if (position <= 2 && position != m_tournamentRule) {
            m_tournamentRule = position;
            restartGame();
        }
        markMenus();
        return 2;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// The variants

Gomoku::Gomoku()
{
    m_gameCode = 100;
    m_name = MSG_GAME_GOMOKU;
    m_layout = 4;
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
    m_layout = 4;
    m_showMoveNumber = true;
    m_showStoneTotal = false;
    m_optionsMenu = false;
    m_sizes = SIZES_RENJU;
    m_tournamentRule = 0;
    m_overlineWins = true;  // white's overline wins; black's is a foul
    m_allowDoubleThree = m_allowDoubleFour = m_allowOverline = false;
    m_openingsKind = 1;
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
    m_layout = 5;
    setCaptureRules(2, 10, 150.0, LINES_B);
    m_openingsKind = 1;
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
    m_layout = 4;
    setCaptureRules(3, 15, 40.0, LINES_C);
    m_rulesKey = "keryopente_move";
    m_infoKey = "keryopente_history";
    m_goalKey = "keryopente_goal";
    m_helpPage = "krpente";
}

int KPente::getStoneInfo(STONE side) const { return captured(side); }

MyMenuP* KPente::getGameMenu() { return buildMenu(false, false, false); }
