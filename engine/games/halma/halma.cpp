/*
 * Plays a race on boards of 8 to 16 rows in which stones step or jump into the camp in the
 * opposite corner, under four optional rules. The distance table built by onBegin gives the goal
 * camps, the opening layout, the totals in m_counts and the tests for progress. jumpLandings finds
 * where chains of jumps lead, targets joins that with single steps and the rule flags, and
 * legalMoves, isValidMove and onSelectCell build on targets. onMove derives the result from the
 * totals, then moves the stone and sets the flags that restrict the opponent's reply.
 */
#include "engine/games/halma/halma.h"

#include <algorithm>
#include <cstdlib>

#include "base/myGraphics.h"
#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Distances from the goal camp in the corner of cell 0 on the default board, row 0 first.
constexpr int kTriangle8[64] = {
    0, 0, 0, 0, 1, 2, 3, 4,  //
    0, 0, 0, 1, 1, 2, 3, 4,  //
    0, 0, 1, 1, 2, 2, 3, 4,  //
    0, 1, 1, 2, 2, 3, 4, 4,  //
    1, 1, 2, 2, 3, 3, 4, 4,  //
    2, 2, 2, 3, 3, 4, 4, 5,  //
    3, 3, 3, 3, 4, 4, 5, 5,  //
    4, 4, 4, 4, 4, 5, 5, 99,
};
// The zeros are the camp: 5 + 4 + 3 + 2 + 1 = 15 cells, which onBegin turns into 15 stones for
// each side.
constexpr int kTriangle10[100] = {
    0, 0, 0, 0, 0, 1, 2, 3, 4, 5,  //
    0, 0, 0, 0, 1, 1, 2, 3, 4, 5,  //
    0, 0, 0, 1, 1, 2, 3, 3, 4, 5,  //
    0, 0, 1, 1, 2, 3, 3, 4, 4, 5,  //
    0, 1, 1, 2, 2, 3, 3, 4, 5, 5,  //
    1, 2, 2, 3, 3, 4, 4, 5, 5, 6,  //
    2, 2, 3, 3, 4, 4, 5, 5, 6, 6,  //
    3, 3, 4, 4, 4, 5, 5, 6, 6, 7,  //
    4, 4, 4, 4, 4, 5, 6, 6, 7, 7,  //
    5, 5, 5, 5, 5, 5, 6, 7, 7, 100,
};
// Camp rows of the larger triangle camps.
constexpr int kTriangleRows[5] = {5, 5, 4, 3, 2};

// The value of the far corner: it weighs a stone left in the own corner.
int farCorner(int rows, bool square)
{
    switch (rows) {
    case 8:
        return square ? 10 : 99;
    case 10:
        return 100;
    case 12:
        return 200;
    case 14:
        return 111;
    default:
        return 131;
    }
}

constexpr double kDefaults[Halma::WEIGHTS] = {30, 50, 200};
char const* const kNames[Halma::WEIGHTS] = {"Home Size", "Camp Size", "Move to home"};
constexpr int kBeam[8] = {50, 25, 15, 15, 10, 10, 10, 6};
// Rows and columns in pairs, closed by 0, 0.
constexpr int kSizes[] = {8, 8, 10, 10, 12, 12, 14, 14, 16, 16, 0, 0};

}  // namespace

Halma::Halma()
{
    m_gameCode = 221;
    m_rows = 8;
    m_cols = 8;
    m_dimension = 8;
    m_sizes = kSizes;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_HALMA;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 7;
    m_depthOffset = 2;
    m_optionsMenu = true;
    m_markStyle = MARK_FREE;
    m_cellMarkStyle = CELL_MARK_FRAME;
    m_passFlag = true;  // a side left without a move passes
    m_rulesKey = "halma_move";
    m_infoKey = "halma_history";
    m_goalKey = "halma_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "halma";
    m_webSearch = "halma";
    m_wikiPage = "halma";
    setDefaultEvaluationValues(-1);
}

void Halma::setEV(int side) { zu::takeWeights(*this, WEIGHTS, side, m_w); }

void Halma::setDefaultEvaluationValues(int side) { zu::resetWeights(*this, {kNames, kDefaults, WEIGHTS}, side, m_w); }

void Halma::onInit() { m_engine = XEngine::pMe; }

void Halma::setSubCode(int code)
{
    // Only words made of the four rule bits and the square-camp bit are ours.
    if (code < 0 || (code & ~(RULE_FULL_CAMP | RULE_EXIT_ONLY | RULE_JUMP_ENEMY | RULE_MOVE_LIMIT | SQUARE_CAMPS)))
        code = RULE_FULL_CAMP;
    // Only the option and the camp shape are stored here. The table and the stones follow at the
    // next onBegin, which is why onCommand asks for a restart after this call.
    m_option = code;
    m_campShape = code & SQUARE_CAMPS ? 1 : 0;
}

// Fills m_table with the distance of each cell from the camp at cell 0, where 0 means inside the
// camp. The two small triangle boards copy fixed tables; the others are calculated.
void Halma::buildTable()
{
    const int n = m_rows;
    const bool square = m_campShape == 1;
    m_last = n * n - 1;
    m_table.assign(static_cast<std::size_t>(n * n), 0);
    if (!square && n == 8) {
        m_table.assign(kTriangle8, kTriangle8 + 64);
        return;
    }
    if (!square && n == 10) {
        m_table.assign(kTriangle10, kTriangle10 + 100);
        return;
    }
    // The edge of the square camp: 3, 4, 5 or 6 cells, so 9, 16, 25 or 36 stones for each side.
    const int k = n == 8 ? 3 : n == 10 ? 4 : n == 12 ? 5 : 6;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            int v;
            if (square) {
                // On 8 rows k is 3, so cell (5, 2) gets 5 - 3 + 1 = 3, the king steps to (2, 2).
                v = std::max(r, c) < k ? 0 : std::max(r, c) - k + 1;
            } else {
                // King steps to the nearest camp cell.
                v = 1 << 20;
                // This camp has 5 + 5 + 4 + 3 + 2 = 19 cells. A cell inside it meets itself in the
                // loop and gets 0.
                for (int cr = 0; cr < 5; ++cr)
                    for (int cc = 0; cc < kTriangleRows[cr]; ++cc)
                        v = std::min(v, std::max(std::abs(r - cr), std::abs(c - cc)));
            }
            m_table[static_cast<std::size_t>(r * n + c)] = v;
        }
    // Has to follow the loop, which gives the corner an ordinary value: 9 on the triangle board of
    // 12 rows, against 200 here. The high value makes dist fall sharply when the stone in that
    // corner moves out.
    m_table[static_cast<std::size_t>(m_last)] = farCorner(n, square);
}

// The table is written for side 1, whose goal is the corner of cell 0; side 0 reads it turned by
// half a turn. On the default board side 0 at cell 0 reads entry 63 and gets 99. A cell off the
// board or a table not yet built gives 0, the same value as a goal cell.
int Halma::distance(STONE side, int cell) const
{
    if (cell < 0 || cell > m_last || m_table.empty())
        return 0;
    return m_table[static_cast<std::size_t>(side == 1 ? cell : m_last - cell)];
}

// Derives the totals from the board after a start or a setup. onMove then adjusts them by
// differences, so both places must count goal, home and dist in the same way.
void Halma::recount()
{
    m_counts = Counts();
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        const STONE s = b.m_cells[i].m_stone;
        if (s != 0 && s != 1)
            continue;
        const int d = distance(s, i);
        m_counts.dist[s] += d;
        if (d == 0)
            ++m_counts.goal[s];
        if (inStartCamp(s, i))
            ++m_counts.home[s];
    }
}

void Halma::onBegin(bool)
{
    // Comes first, because the layout, m_last and recount depend on the table.
    buildTable();
    BaseBoard& b = *m_pBoard;
    m_stones = 0;
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    // A zero at m_last - c means that c lies in the corner opposite side 1's goal, so side 1
    // starts on c and side 0 on the mirrored cell. m_stones thus becomes the camp size, 10 on the
    // default board.
    for (int c = 0; c <= m_last && c < b.m_count; ++c)
        if (m_table[static_cast<std::size_t>(m_last - c)] == 0) {
            ++m_stones;
            b.m_cells[c].m_stone = 1;
            b.m_cells[m_last - c].m_stone = 0;
        }
    for (int i = 0; i < b.m_count; ++i) {
        CELL& cell = b.m_cells[i];
        // The marks are taken from the opening layout, so they show the camps and not where the
        // stones stand later.
        cell.m_mark = cell.m_stone == 0 ? 2 : cell.m_stone == 1 ? 1 : 0;
        cell.m_available = CELL_NOT_AVAILABLE;
    }
    recount();
    // 0 stands for no limit; onMove applies the limit only when it is above 0.
    m_moveLimit = m_option & RULE_MOVE_LIMIT ? (m_rows == 8 ? 30 : 50) : 0;
    m_exitOnly = m_jumpProgress = false;
    m_path.clear();
    m_selected = -1;
}

bool Halma::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    int stones[2] = {0, 0};
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            c.m_type = 0;
            ++stones[c.m_stone];
        } else if (c.m_stone != STONE_FREE) {
            return zu::refuseSetup(*this, "Only stones of the two sides may stand on the board");
        }
    }
    // m_stones was counted by onBegin, so the setup is measured against the camp size of the board
    // last begun.
    if (stones[0] != m_stones || stones[1] != m_stones)
        return zu::refuseSetup(*this, "Each side needs " + std::to_string(m_stones) + " stones");
    // The setup may have moved stones, so the totals are stale until here, and the goal test below
    // reads them.
    recount();
    if (m_counts.goal[0] == m_stones || m_counts.goal[1] == m_stones)
        return zu::refuseSetup(*this, "A side has already filled its goal camp");
    m_exitOnly = m_jumpProgress = false;
    m_path.clear();
    return true;
}

// Finds every cell the stone can reach by one or more jumps over stones of either side. The
// landings array is also the queue: q = -1 stands for the start, and later entries are expanded
// while new ones are appended. seen admits a cell once, so circular chains end. parent, if given,
// receives the cell from which each landing was first reached, and -1 elsewhere.
void Halma::jumpLandings(int from, Landings& landings, int* parent) const
{
    BaseBoard const& b = *m_pBoard;
    landings.count = 0;
    char seen[MAX_CELLS];
    std::fill_n(seen, b.m_count, 0);
    if (parent)
        std::fill_n(parent, b.m_count, -1);
    // The moving stone has left its cell: it is neither jumped over nor landed on.
    auto occupied = [&](CELL const* c) { return c->m_index != from && (c->m_stone == 0 || c->m_stone == 1); };
    // Breadth first: the stone's own cell, then every landing in the order it is found.
    for (int q = -1; q < landings.count; ++q) {
        CELL const& x = b.m_cells[q < 0 ? from : landings.cells[q]];
        for (int d = 0; d < 8; ++d) {
            CELL const* over = x.m_next[d];
            if (!over || !occupied(over))
                continue;
            CELL const* land = over->m_next[d];
            if (!land || land->m_index == from || !land->isFree() || seen[land->m_index])
                continue;
            seen[land->m_index] = 1;
            if (parent)
                parent[land->m_index] = x.m_index;
            landings.cells[landings.count++] = land->m_index;
        }
    }
}

// Looks at single jumps only: the jumped stone must be an enemy and the landing strictly nearer
// the goal.
bool Halma::canJumpEnemyForward(int cell, STONE side) const
{
    CELL const& c = m_pBoard->m_cells[cell];
    for (int d = 0; d < 8; ++d) {
        CELL const* over = c.m_next[d];
        if (!over || over->m_stone != (side ^ 1))
            continue;
        CELL const* land = over->m_next[d];
        if (land && land->isFree() && distance(side, land->m_index) < distance(side, cell))
            return true;
    }
    return false;
}

// One such stone in the start camp binds the whole side: targets then gives no moves to the stones
// that cannot make this jump.
bool Halma::mustJumpEnemy(STONE side) const
{
    BaseBoard const& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].m_stone == side && inStartCamp(side, i) && canJumpEnemyForward(i, side))
            return true;
    return false;
}

// Adds the moves of one stone under the flags left by the move before. Exit-only first silences
// stones outside their start camp. A compulsory forward jump, if there is one, then replaces all
// other moves. Otherwise the steps are added, followed by the jump landings.
void Halma::targets(int from, STONE side, zu::MoveList& out) const
{
    BaseBoard const& b = *m_pBoard;
    if (from < 0 || from >= b.m_count || b.m_cells[from].m_stone != side)
        return;
    if (m_exitOnly && !inStartCamp(side, from))
        return;
    const STONE_TYPE type = b.m_cells[from].m_type;
    const int d0 = distance(side, from);
    Landings landings;
    jumpLandings(from, landings, nullptr);
    if (m_jumpProgress && mustJumpEnemy(side)) {
        if (!inStartCamp(side, from) || !canJumpEnemyForward(from, side))
            return;
        // A bound stone may end on each landing nearer the goal, wherever the chain leads, not
        // just behind the first enemy it jumps.
        for (int t : landings)
            if (distance(side, t) < d0)
                out.add(t, from, type);
        return;
    }
    // Under exit-only a stone may end outside its start camp, or inside it if that is no farther
    // from the goal. Without the flag every target passes.
    auto allowed = [&](int t) { return !m_exitOnly || !inStartCamp(side, t) || distance(side, t) <= d0; };
    CELL const& c = b.m_cells[from];
    // out may already hold moves of other stones, since legalMoves hands the same list to each
    // call. first marks where this stone's moves begin, so isStep looks at its own steps alone.
    const int first = out.size();
    for (int d = 0; d < 8; ++d)
        if (c.m_next[d] && c.m_next[d]->isFree() && allowed(c.m_next[d]->m_index))
            out.add(c.m_next[d]->m_index, from, type);
    const int steps = out.size();
    auto isStep = [&](int t) {
        for (int k = first; k < steps; ++k)
            if (out[k].to == t)
                return true;
        return false;
    };
    for (int t : landings)
        if (allowed(t) && !isStep(t))
            out.add(t, from, type);
}

void Halma::legalMoves(STONE side, zu::MoveList& out) const
{
    BaseBoard const& b = *m_pBoard;
    // The pass depends on what this call adds, not on what the list held before.
    const int before = out.size();
    for (int i = 0; i < b.m_count; ++i)
        if (b.m_cells[i].m_stone == side)
            targets(i, side, out);
    if (out.size() == before)
        out.addPass();
}

// Stricter than the test in targets: a move that stays in the camp must shorten the distance, and
// an equal one does not count. A stone that can only shuffle sideways is therefore stuck for the
// exit rule in onMove.
bool Halma::hasExit(int cell, STONE side) const
{
    CELL const& c = m_pBoard->m_cells[cell];
    const int d0 = distance(side, cell);
    auto exits = [&](int t) { return !inStartCamp(side, t) || distance(side, t) < d0; };
    for (int d = 0; d < 8; ++d)
        if (c.m_next[d] && c.m_next[d]->isFree() && exits(c.m_next[d]->m_index))
            return true;
    Landings landings;
    jumpLandings(cell, landings, nullptr);
    return std::any_of(landings.begin(), landings.end(), exits);
}

// Gives the cells a move passes through: both ends for a step, each landing for a jump, and
// nothing when to cannot be reached. It needs the board as it was before the move, because the
// search lands on free cells only and would miss to once the stone stands there.
std::vector<int> Halma::jumpPath(int from, int to) const
{
    BaseBoard const& b = *m_pBoard;
    if (from < 0 || to < 0 || from >= b.m_count || to >= b.m_count)
        return {};
    CELL const& c = b.m_cells[from];
    for (int d = 0; d < 8; ++d)
        if (c.m_next[d] && c.m_next[d]->m_index == to)
            return {from, to};
    Landings landings;
    int parent[MAX_CELLS];
    jumpLandings(from, landings, parent);
    if (parent[to] < 0)
        return {};
    std::vector<int> path{to};
    // parent leads from the target back to the start, so a route 0, 2, 4 is collected as 4, 2, 0
    // and then reversed.
    for (int x = to; x != from;) {
        x = parent[x];
        path.push_back(x);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool Halma::isValidMove(CELL* to, CELL* from)
{
    if (!to || !from || !m_engine)
        return false;
    PieceMoves t;
    targets(from->m_index, m_engine->m_side, t);
    return t.contains(to->m_index, from->m_index);
}

// For a step or a jump, the new totals and the result are worked out on a copy first.
// Classification can then return with nothing to undo, and the position changes only in steps 4
// and 5.
MoveCode Halma::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e)
        return MOVE_REJECTED;
    const STONE s = e->m_side;
    const STONE opp = s ^ 1;
    if (s < 0 || s > 1)
        return MOVE_REJECTED;
    if (!to && !from) {
        // A pass, only for a side without a move.
        GAMEMOVE first;
        // One entry is enough, as the only question is whether the first move has a target cell.
        zu::MoveList moves(&first, 1);
        legalMoves(s, moves);
        if (first.to >= 0)
            return MOVE_REJECTED;
        // The exit-only restriction applied to the side that passes now, so it must not carry over
        // to the opponent.
        if (type == MOVE_CLASSIFY)
            m_moveValue = 0;
        else
            m_exitOnly = false;
        return MOVE_DONE;
    }
    if (!to || !from || !isValidMove(to, from))
        return MOVE_REJECTED;

    // Step 1. The counts after the move.
    Counts w = m_counts;
    const int df = distance(s, from->m_index), dt = distance(s, to->m_index);
    // The comparisons count as 1 or 0: entering the goal camp adds 1, leaving it takes 1 away, and
    // a move within it adds 0.
    w.goal[s] += (dt == 0) - (df == 0);
    w.home[s] += inStartCamp(s, to->m_index) - inStartCamp(s, from->m_index);
    w.dist[s] += dt - df;

    // Step 2. The result.
    MoveCode code = MOVE_DONE;
    // The order decides: a filled goal camp wins even at the move limit. With a limit of 30, a
    // side with a stone still at home loses from moveIndex 29 on. Under the full-camp rule enemy
    // stones still in their start camp help to fill it: 7 own stones and 3 of theirs make 10.
    if (w.goal[s] == m_stones)
        code = MOVE_WON;
    else if (m_moveLimit > 0 && w.home[s] > 0)
        code = e->m_moveIndex + 1 >= m_moveLimit ? MOVE_LOST : MOVE_DONE;
    else if ((m_option & RULE_FULL_CAMP) && w.goal[s] >= 1 && w.goal[s] + w.home[opp] == m_stones)
        code = MOVE_WON;
    // With rule 2, a move that empties the own camp while enemy stones are still in theirs
    // wins when none of those can leave or make progress.
    const bool exitRule = (m_option & RULE_EXIT_ONLY) && w.home[s] == 0 && w.home[opp] > 0;
    if (exitRule && code == MOVE_DONE) {
        // hasExit reads the board, so the stone is put on its target for the test and taken back
        // right after. Otherwise jumps it opens or blocks would be judged wrongly. The target was
        // free, as isValidMove made sure, hence STONE_FREE on the way back.
        from->m_stone = STONE_FREE;
        to->m_stone = s;
        bool exit = false;
        BaseBoard const& b = *m_pBoard;
        for (int i = 0; i < b.m_count && !exit; ++i)
            exit = b.m_cells[i].m_stone == opp && inStartCamp(opp, i) && hasExit(i, opp);
        to->m_stone = STONE_FREE;
        from->m_stone = s;
        if (!exit)
            code = MOVE_WON;
    }

    // Step 3. Classification.
    if (type == MOVE_CLASSIFY) {
        m_moveClass = 0;
        m_forcing = 0;
        if (code != MOVE_DONE)
            return code;
        // g is the lead in goal stones; under the full-camp rule enemy stones still at home count
        // for the mover, as in the win test. A smaller dist is better, so its difference is
        // subtracted.
        int g = w.goal[s] - w.goal[opp];
        if (m_option & RULE_FULL_CAMP)
            g += w.home[opp] - w.home[s];
        m_moveValue = m_w[HOME_SIZE] * g - m_w[CAMP_SIZE] * (w.home[s] - w.home[opp]) -
                      m_w[MOVE_TO_HOME] * (w.dist[s] - w.dist[opp]);
        return MOVE_DONE;
    }

    // Step 4. The move.
    if (type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    if (type == MOVE_REPLAY || type == MOVE_REAL) {
        // Has to be taken before the cells change below, because jumpPath searches the board.
        m_path = jumpPath(from->m_index, to->m_index);
        m_selected = -1;
    }
    m_counts = w;
    from->m_stone = STONE_FREE;
    to->m_stone = s;
    to->m_type = 0;
    // Both flags are meant for the opponent, who moves next: targets reads them when that side's
    // moves are made.
    m_exitOnly = exitRule;
    // Step 5.
    m_jumpProgress = (m_option & RULE_JUMP_ENEMY) && m_counts.dist[opp] != 0;
    return code;
}

int Halma::getListMoves(GAMEMOVE* list, STONE side) { return zu::listLegalMoves(*this, *m_engine, list, side); }

int Halma::onSelectCell(CELL* cell, STONE side)
{
    // Old marks go first, because drawLine takes each free cell marked as available for a target
    // of m_selected.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    m_selected = -1;
    if (!cell)
        return 0;
    PieceMoves t;
    targets(cell->m_index, side, t);
    if (!t.empty())
        m_selected = cell->m_index;
    return zu::markTargets(*m_pBoard, t, false);
}

// Keeps the state that is not stored in cells, one entry per level; a level outside the array is
// ignored.
void Halma::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = {m_counts, m_exitOnly, m_jumpProgress};
}

void Halma::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    m_counts = m_saved[level].counts;
    m_exitOnly = m_saved[level].exitOnly;
    m_jumpProgress = m_saved[level].jumpProgress;
}

int Halma::getMaxMovesForSearch(int level) const { return zu::beamWidth(level, kBeam, 8); }

bool Halma::isStoneInfo() const { return (m_option & RULE_MOVE_LIMIT) && (m_counts.home[0] || m_counts.home[1]); }

// The returned pointer belongs to m_info and holds only until the next call rewrites the string.
char const* Halma::getStoneInfoText() const
{
    const int played = m_engine ? m_engine->m_moveIndex : 0;
    m_info = "Moves to free camp:" + std::to_string(m_moveLimit - played);
    return m_info.c_str();
}

bool Halma::drawLine(mylb::MyGraphics* g) const
{
    if (!g || !m_pBoard)
        return true;
    BaseBoard const& b = *m_pBoard;
    auto draw = [&](std::vector<int> const& path) {
        // Written as i + 1 < size, since size - 1 would wrap round on an empty path. A path of
        // fewer than two cells draws nothing.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            CELL const& p = b.m_cells[path[i]];
            CELL const& q = b.m_cells[path[i + 1]];
            g->drawLine(p.m_centerX, p.m_centerY, q.m_centerX, q.m_centerY);
        }
    };
    g->setPenColor(0, 127, 0);
    // m_path belongs to the last move played or replayed; search and classification leave it
    // alone.
    draw(m_path);
    if (m_selected >= 0 && m_selected < b.m_count && b.m_cells[m_selected].m_stone <= 1) {
        g->setPenColor(0, 0, 127);
        for (int i = 0; i < b.m_count; ++i)
            if (b.m_cells[i].m_available == CELL_AVAILABLE && b.m_cells[i].isFree())
                draw(jumpPath(m_selected, i));
    }
    return true;
}

MyMenuP* Halma::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        createSizeMenu(m_sizeMenu, true, true);
        // The order carries meaning: item i stands for bit i of m_option in setGameMenu and
        // onCommand. MSG_CANCEL lands on index 4, which onCommand turns down.
        for (int code : {MSG_HALMA_RULE_1, MSG_HALMA_RULE_2, MSG_HALMA_RULE_3, MSG_HALMA_RULE_4, MSG_CANCEL})
            m_rulesMenu.addItem(code);
        m_rulesMenu.m_lines = 2;
        m_rulesMenu.m_separators = ";";
        for (int code : {MSG_TRIANGLE, MSG_SQUARE, MSG_CANCEL})
            m_campMenu.addItem(code);
        m_gameMenu.addItem(MSG_BOARD_SIZE, &m_sizeMenu);
        m_gameMenu.addItem(MSG_RULES, &m_rulesMenu);
        m_gameMenu.addItem(MSG_SETUP, &m_campMenu);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

// Every rule in force is marked, and the camp shape.
void Halma::setGameMenu()
{
    createSizeMenu(m_sizeMenu, false, true);
    for (int i = 0; i < 4 && i < m_rulesMenu.m_count; ++i)
        m_rulesMenu.m_items[i].m_selected = (m_option >> i & 1) != 0;
    for (int i = 0; i < 2 && i < m_campMenu.m_count; ++i)
        m_campMenu.m_items[i].m_selected = i == m_campShape;
}

int Halma::onCommand(int, MenuItem* item)
{
    if (!item)
        return COMMAND_NOT_MINE;
    int option = m_option;
    // s_me tells which menu the item came from, and only within that menu is the pointer
    // difference a valid index.
    if (MyMenuP::s_me == &m_rulesMenu) {
        const int position = static_cast<int>(item - m_rulesMenu.m_items);
        if (position < 0 || position >= 4)
            return COMMAND_NOT_MINE;
        // With option 5, position 1 gives 7 and position 2 gives 1.
        option ^= 1 << position;  // the chosen rule switches, the others stay
    } else if (MyMenuP::s_me == &m_campMenu) {
        const int position = static_cast<int>(item - m_campMenu.m_items);
        if (position < 0 || position >= 2)
            return COMMAND_NOT_MINE;
        option = (option & ~SQUARE_CAMPS) | (position == 1 ? SQUARE_CAMPS : 0);
    } else {
        return COMMAND_NOT_MINE;
    }
    // Reached by choosing the camp shape already in force; a rule choice always flips a bit.
    if (option == m_option)
        return COMMAND_MENU_STAYS;
    setSubCode(option);
    setGameMenu();
    zu::restartIfCurrent(*this, m_engine);
    return COMMAND_DONE;
}

std::uint64_t Halma::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
