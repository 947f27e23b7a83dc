// The cell-graph checkers engine: captures by walking the cells' links, chain lengths for
// the majority rule, one step on the cells with everything it changed recorded, the move
// list of the search, the evaluation and perft; and the hexagonal board base.
#include "engine/games/checkers/checkers_engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/xengine.h"

namespace {

// Plays checkers on cells linked by direction, so the same walks serve square and hexagonal
// boards. The pieces stand in the cells, while m_state holds only counters and the cell of a
// running capture chain. legalSteps lists the steps and applyStep plays one through setCell, which
// logs the old contents in m_changes. To try a step, a caller notes the log's size and copies
// m_state, then calls undoTo and copies the state back; both are needed, because the log does not
// cover the counters. Move lists, chain lengths, perft and move classification all work this way.
// CheckersBase6 computes the row, balance and advance tables of the hexagonal boards.
constexpr int WIDTHS[21] = {50, 50, 40, 30, 30, 25, 20, 15, 10, 8, 6, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// These index the rows of WEIGHT_NAMES, DEFAULTS and m_weights, so the order must stay the same in
// all of them.
enum { W_MEN, W_KINGS, W_ADVANCE, W_BALANCE };
constexpr char const* WEIGHT_NAMES[4] = {"Total checkers, step - %d", "Total queens, step - %d", "Advance, step - %d",
                                         "Balance, step - %d"};
// The columns are the phases eval works out, from a full board (0) to a nearly empty one (3): a
// piece counts 80 at first and 110 at the end, while balance fades from 10 to 0.
constexpr double DEFAULTS[4][4] = {{80, 90, 100, 110}, {160, 170, 180, 190}, {1, 1, 2, 3}, {10, 5, 1, 0}};

// A captured piece of side 0 is marked 7 and one of side 1 is marked 8 until its chain ends.
inline bool isMarked(STONE s) { return s == 7 || s == 8; }

}  // namespace

CheckersBase::CheckersBase()
{
    m_squareCells = true;
    m_quoteCode = 21;
    m_moveKind = MOVES_FROM_TO;
    m_pieceFamily = PIECES_CHECKERS;
    m_layout = LAYOUT_CHEQUERED_NAMED;
    m_opponentTarget = true;
    m_firstSetupType = 0;
    m_lastSetupType = 1;
    m_depthOffset = 1;
    m_levelCount = 6;
    m_markStyle = MARK_FREE;
    // A negative entry closes the direction, so no man moves and nothing captures until a derived
    // board opens some.
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < DIRECTIONS; ++d)
            m_moveDirs[s][d] = m_captureDirs[s][d] = -1;
    setDefaultEvaluationValues(-1);
}

void CheckersBase::onInit()
{
    m_pEngine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

int CheckersBase::getMaxMovesForSearch(int level) const { return ck64::searchWidth(WIDTHS, level); }

void CheckersBase::savePosition(int level)
{
    if (level >= 0 && level < STACK_LEVELS)
        m_stack[level] = m_state;
}

void CheckersBase::restPosition(int level)
{
    if (level >= 0 && level < STACK_LEVELS)
        m_state = m_stack[level];
}

// ---------------------------------------------------------------------------------------
// Weights

void CheckersBase::setDefaultEV()
{
    for (int g = 0; g < 4; ++g)
        for (int s = 0; s < 4; ++s)
            m_weights[g][s] = DEFAULTS[g][s];
}

void CheckersBase::initEV()
{
    // Keeps the attributes from being added a second time.
    if (!m_vecEAttributes.empty())
        return;
    for (int g = 0; g < 4; ++g) {
        for (int s = 0; s < 4; ++s) {
            char name[64];
            std::snprintf(name, sizeof name, WEIGHT_NAMES[g], s + 1);
            addEA(name, m_weights[g][s]);
        }
    }
}

void CheckersBase::setDefaultEvaluationValues(int side)
{
    setDefaultEV();
    // With no attributes yet, initEV creates them from the weights just set; later calls only
    // overwrite their values.
    if (m_vecEAttributes.empty()) {
        initEV();
        return;
    }
    for (std::size_t i = 0; i < m_vecEAttributes.size() && i < 16; ++i) {
        // The attributes lie row by row: number 6 is row 1, column 2, the king weight of phase 2
        // (180 by default).
        const double v = m_weights[i / 4][i % 4];
        // Side 0 sets the first value, side 1 the second, and -1 passes both tests and sets both.
        if (side <= 0)
            m_vecEAttributes[i].m_value[0] = v;
        if (side != 0)
            m_vecEAttributes[i].m_value[1] = v;
    }
}

void CheckersBase::setEV(int side)
{
    assert(m_vecEAttributes.size() == 16 && "(size_t)j == m_vecEAttributes.size()");
    if (side != 0 && side != 1)
        return;
    // m_weights holds one side's values at a time, and eval uses them whichever side it is asked
    // about.
    for (std::size_t i = 0; i < m_vecEAttributes.size() && i < 16; ++i)
        m_weights[i / 4][i % 4] = m_vecEAttributes[i].m_value[side];
}

double CheckersBase::eval(STONE side) const
{
    const State& s = m_state;
    // Kings are included in count as well, so each weighs double here. Six pieces a side with one
    // king each give 6 + 6 + 1 + 1 = 14, which is phase 1.
    const int n = s.count[0] + s.count[1] + s.kings[0] + s.kings[1];
    const int phase = n < 6 ? 3 : n < 12 ? 2 : n > 17 ? 0 : 1;
    int advance = 0, half[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1)
            continue;
        const int sign = c.m_stone == side ? 1 : -1;
        // Only men earn advance points. The size test lets a board go without the table.
        if (c.m_type == 0 && i < static_cast<int>(m_advance[c.m_stone].size()))
            advance += sign * m_advance[c.m_stone][i];
        // Adds 1 for a cell of half 0 and takes 1 off for half 1; cells marked 2 are neutral. Five
        // pieces against three leave 2 or -2.
        if (i < static_cast<int>(m_half.size()) && m_half[i] != 2)
            half[c.m_stone] += m_half[i] == 0 ? 1 : -1;
    }
    const int other = side ^ 1;
    // count includes the kings, so with the default weights an extra king is worth 80 + 160 = 240
    // in phase 0.
    const int pieces = s.count[side] - s.count[other];
    const int kings = s.kings[side] - s.kings[other];
    // Positive when the opponent is spread less evenly: 5 for the opponent against 2 for this side
    // gives 3, or 30 points at weight 10.
    const int balance = std::abs(half[other]) - std::abs(half[side]);
    return pieces * m_weights[W_MEN][phase] + kings * m_weights[W_KINGS][phase] +
           advance * m_weights[W_ADVANCE][phase] + balance * m_weights[W_BALANCE][phase];
}

// ---------------------------------------------------------------------------------------
// Start, set-up and the counters

void CheckersBase::syncCounts()
{
    // Starts from a fresh block, so everything else in the state is reset along with the counters.
    // Marked pieces are not counted.
    m_state = State();
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            ++m_state.count[c.m_stone];
            m_state.kings[c.m_stone] += c.m_type == 1;
        }
    }
}

void CheckersBase::onBegin(bool)
{
    m_state = State();
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_stone = STONE_FREE;
        c.m_type = 0;
        c.m_available = CELL_AVAILABLE;
        c.m_ring = false;
    }
    if (m_startLists[0] && m_startLists[1]) {
        // Side 0's list ends the walk at its first negative entry, and side 1's list is read to
        // the same length. Indexes beyond the board are skipped.
        for (int k = 0; m_startLists[0][k] >= 0; ++k) {
            if (m_startLists[0][k] < m_pBoard->m_count)
                m_pBoard->m_cells[m_startLists[0][k]].m_stone = 0;
            if (m_startLists[1][k] >= 0 && m_startLists[1][k] < m_pBoard->m_count)
                m_pBoard->m_cells[m_startLists[1][k]].m_stone = 1;
        }
    }
    if (m_ringList)
        for (int k = 0; m_ringList[k] >= 0; ++k)
            if (m_ringList[k] < m_pBoard->m_count)
                m_pBoard->m_cells[m_ringList[k]].m_ring = true;
    syncCounts();
}

// Repeated use on one cell goes from free to side 0, to side 1 and back to free.
STONE CheckersBase::netStoneInSetupMove(STONE stone) const { return stone == 0 ? 1 : stone == 1 ? STONE_FREE : 0; }

bool CheckersBase::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if (c.m_stone != 0 && c.m_stone != 1)
            return false;
        if (c.m_type != 1) {
            // A man may not stand on its own crowning cell, since it would have become a king on
            // arriving there.
            if (i < static_cast<int>(m_crown[c.m_stone].size()) && m_crown[c.m_stone][i])
                return false;
            c.m_type = 0;
        }
    }
    // The counters must be rebuilt from the edited cells before the test that each side has a
    // piece.
    syncCounts();
    return m_state.count[0] > 0 && m_state.count[1] > 0;
}

// ---------------------------------------------------------------------------------------
// Changes of the cells

CELL* CheckersBase::cellAt(int i) const { return &m_pBoard->m_cells[i]; }
// Null, the neighbour beyond the edge, counts as not free, so walks along a direction stop at the
// edge by themselves.
bool CheckersBase::isFreeCell(CELL const* c) { return c && c->m_stone == STONE_FREE; }

void CheckersBase::setCell(CELL* c, STONE stone, STONE_TYPE type, MOVE_TYPE moveType)
{
    // The old contents must be logged before the cell is overwritten. Only search moves also go on
    // the board's own stack.
    m_changes.push_back({c, c->m_stone, c->m_type});
    if (moveType == MOVE_SEARCH)
        m_pBoard->toStack(c);
    c->m_stone = stone;
    c->m_type = type;
}

void CheckersBase::undoTo(std::size_t mark)
{
    // Goes backwards because a cell may be logged more than once: one that was marked and then
    // freed becomes marked again first and then gets its piece back.
    while (m_changes.size() > mark) {
        Change const& ch = m_changes.back();
        ch.cell->m_stone = ch.stone;
        ch.cell->m_type = ch.type;
        m_changes.pop_back();
    }
}

// ---------------------------------------------------------------------------------------
// Captures

// The piece the piece on c would take in direction d (its landings are the free cells
// behind it), or null.
CELL* CheckersBase::victimOn(CELL* c, int d, STONE side, bool king) const
{
    // A closed capture direction holds for kings as well as men.
    if (m_captureDirs[side][d] < 0)
        return nullptr;
    CELL* x = c->m_next[d];
    // A flying king slides over free cells to the first piece in its way; the walk gives null when
    // it runs off the board.
    if (king && !m_shortKings)
        while (isFreeCell(x))
            x = x->m_next[d];
    // Marked pieces fail the comparison with the opponent's stone, so they cannot be taken twice,
    // yet they still block the line. A man takes a king only with m_menTakeKings, and the cell
    // behind must be free.
    if (!x || x->m_stone != (side ^ 1) || (!king && !m_menTakeKings && x->m_type == 1) || !isFreeCell(x->m_next[d]))
        return nullptr;
    return x;
}

bool CheckersBase::canCapture(CELL* c, STONE side, bool king)
{
    for (int d = 0; d < m_dimension && d < DIRECTIONS; ++d)
        if (victimOn(c, d, side, king))
            return true;
    return false;
}

int CheckersBase::rawKills(STONE side, int only, Step* list)
{
    const STONE other = side ^ 1;
    int n = 0;
    auto piece = [&](CELL* c) {
        const bool king = c->m_type == 1;
        const bool flying = king && !m_shortKings;
        for (int d = 0; d < m_dimension && d < DIRECTIONS; ++d) {
            CELL* x = victimOn(c, d, side, king);
            if (!x)
                continue;
            const int first = n;
            // A flying king may land on any free cell up to the next obstacle; other pieces stop
            // after the first one.
            for (CELL* l = x->m_next[d]; isFreeCell(l) && n < MAX_STEPS; l = l->m_next[d]) {
                list[n++] = {c->m_index, l->m_index, x->m_index};
                if (!flying)
                    break;
            }
            // With fewer than two landings there is nothing to choose between.
            if (n - first < 2)
                continue;
            // Landings from which the king goes on capturing withdraw this line's others.
            const std::size_t mark = m_changes.size();
            // The king is lifted and its victim marked before the landings are tried, so that
            // canCapture sees the board as it would be after the jump: the starting cell is open
            // and the victim cannot be taken again.
            setCell(c, STONE_FREE, 0, MOVE_CLASSIFY);
            setCell(x, other == 0 ? 7 : 8, x->m_type, MOVE_CLASSIFY);
            int kept = first;
            for (int i = first; i < n; ++i) {
                CELL* l = cellAt(list[i].to);
                const std::size_t inner = m_changes.size();
                setCell(l, side, 1, MOVE_CLASSIFY);
                if (canCapture(l, side, true))
                    list[kept++] = list[i];
                undoTo(inner);
            }
            undoTo(mark);
            // If only the second of three landings leads to another capture, it alone stays. If
            // none does, all three stay.
            if (kept > first)
                n = kept;
        }
    };
    // During a chain only the capturing piece is scanned; a negative index means every piece of
    // the side.
    if (only >= 0) {
        piece(cellAt(only));
    } else {
        for (int i = m_pBoard->m_count - 1; i >= 0; --i)
            if (m_pBoard->m_cells[i].m_stone == side)
                piece(cellAt(i));
    }
    return n;
}

int CheckersBase::applyStep(Step const& m, STONE side, MOVE_TYPE type)
{
    const STONE other = side ^ 1;
    CELL* from = cellAt(m.from);
    CELL* to = cellAt(m.to);
    STONE_TYPE kind = from->m_type;
    // Cleared first, so that it is set again only when this step's chain goes on.
    m_state.cont = -1;
    // A man is crowned as soon as it lands, even in the middle of a chain, so the test for a
    // further capture below already treats it as a king.
    if (kind == 0 && m.to < static_cast<int>(m_crown[side].size()) && m_crown[side][m.to]) {
        kind = 1;
        ++m_state.kings[side];
    }
    setCell(from, STONE_FREE, 0, type);
    setCell(to, side, kind, type);
    if (m.captured < 0)
        return 0;
    CELL* cap = cellAt(m.captured);
    // The counters drop at once, although the marked piece stays on the board until the chain
    // ends.
    --m_state.count[other];
    if (cap->m_type == 1)
        --m_state.kings[other];
    setCell(cap, other == 0 ? 7 : 8, cap->m_type, type);
    if (canCapture(to, side, kind == 1)) {
        m_state.cont = m.to;
        return FLAG_CONTINUES;
    }
    // The chain has ended: exactly the captured stones leave the board.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL* c = cellAt(i);
        if (isMarked(c->m_stone))
            setCell(c, STONE_FREE, 0, type);
    }
    return 0;
}

int CheckersBase::chainLength(Step const& m, STONE side)
{
    const std::size_t mark = m_changes.size();
    const State saved = m_state;
    int best = 0;
    if (applyStep(m, side, MOVE_CLASSIFY) & FLAG_CONTINUES) {
        Step next[MAX_STEPS];
        // Uses rawKills because getKills would apply the majority rule and measure chains all over
        // again at every level.
        const int n = rawKills(side, m.to, next);
        for (int i = 0; i < n; ++i)
            best = std::max(best, chainLength(next[i], side));
    }
    undoTo(mark);
    m_state = saved;
    // A last capture has length 1; a step whose continuations have lengths 1 and 2 has length 3.
    return best + 1;
}

int CheckersBase::getKillLevel(Step const& m, STONE side) { return chainLength(m, side); }

int CheckersBase::getKills(STONE side, Step* list)
{
    int n = rawKills(side, m_state.cont, list);
    // Only the longest chains may be started: lengths 1, 3 and 3 leave the last two steps. Within
    // a chain the same test compares what is still to come, so the player cannot turn off into a
    // shorter line.
    if (m_majority && n > 1) {
        int lengths[MAX_STEPS];
        int best = 0;
        for (int i = 0; i < n; ++i)
            best = std::max(best, lengths[i] = chainLength(list[i], side));
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (lengths[i] == best)
                list[kept++] = list[i];
        n = kept;
    }
    m_state.hasCaptures = n > 0;
    return n;
}

int CheckersBase::quietSteps(CELL* c, STONE side, Step* list, int n)
{
    const bool king = c->m_type == 1;
    for (int d = 0; d < m_dimension && d < DIRECTIONS; ++d) {
        // The move directions bind men only; a king may go in any direction.
        if (!king && m_moveDirs[side][d] < 0)
            continue;
        for (CELL* t = c->m_next[d]; isFreeCell(t) && n < MAX_STEPS; t = t->m_next[d]) {
            if (list)
                list[n] = {c->m_index, t->m_index, -1};
            ++n;
            // Without a list one free cell per direction is enough, because isMove only asks
            // whether the count is above zero.
            if (!king || m_shortKings || !list)
                break;
        }
    }
    return n;
}

int CheckersBase::ringSteps(STONE side, Step* list)
{
    int jumps = 0, steps = 0;
    // Quiet steps wait in this buffer while jumps go straight into the list, because a single jump
    // by any ring piece cancels all of them.
    Step found[MAX_STEPS];
    for (int k = 0; m_ringList[k] >= 0; ++k) {
        const int i = m_ringList[k];
        if (i >= m_pBoard->m_count || m_pBoard->m_cells[i].m_stone != side)
            continue;
        CELL* c = cellAt(i);
        for (int d = 0; d < m_dimension && d < DIRECTIONS; ++d) {
            CELL* x = c->m_next[d];
            if (isFreeCell(x) && (c->m_type == 1 || m_moveDirs[side][d] >= 0) && steps < MAX_STEPS)
                found[steps++] = {i, x->m_index, -1};
            else if (CELL* v = victimOn(c, d, side, false); v && jumps < MAX_STEPS)
                list[jumps++] = {i, v->m_next[d]->m_index, v->m_index};
        }
    }
    if (jumps > 0)
        return jumps;
    std::copy(found, found + steps, list);
    return steps;
}

int CheckersBase::legalSteps(STONE side, Step* list)
{
    // A capture going on is played out first; otherwise the ring's pieces move first.
    if (m_ringList && m_state.cont < 0)
        if (const int n = ringSteps(side, list); n > 0)
            return n;
    int n = getKills(side, list);
    // A chain that cannot go on gives an empty list and is not continued with a quiet step.
    if (n > 0 || m_state.cont >= 0)
        return n;
    for (int i = m_pBoard->m_count - 1; i >= 0; --i)
        if (m_pBoard->m_cells[i].m_stone == side)
            n = quietSteps(cellAt(i), side, list, n);
    return n;
}

bool CheckersBase::isMove(STONE side)
{
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL* c = cellAt(i);
        // The null list makes quietSteps count without writing anything.
        if (c->m_stone == side && (quietSteps(c, side, nullptr, 0) > 0 || canCapture(c, side, c->m_type == 1)))
            return true;
    }
    return false;
}

bool CheckersBase::findStep(int from, int to, STONE side, Step& found)
{
    return findListedStep(*this, from, to, side, found);
}

// ---------------------------------------------------------------------------------------
// Perft: whole turns; one end reached by several paths (same piece, landing and pieces
// taken) counts once.

void CheckersBase::collectTurns(STONE side, std::vector<Step>& path, std::vector<std::vector<Step>>& out,
                                std::vector<std::vector<int>>& taken)
{
    Step steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    for (int i = 0; i < n; ++i) {
        const std::size_t mark = m_changes.size();
        const State saved = m_state;
        path.push_back(steps[i]);
        if (applyStep(steps[i], side, MOVE_CLASSIFY) & FLAG_CONTINUES) {
            collectTurns(side, path, out, taken);
        } else {
            // The key is the start, the end and the sorted captured cells. Going from 10 to 30 by
            // taking 14 and 25 in either order gives 10, 30, 14, 25 and so one turn.
            std::vector<int> key{path.front().from, path.back().to};
            std::vector<int> caps;
            for (Step const& s : path)
                if (s.captured >= 0)
                    caps.push_back(s.captured);
            std::sort(caps.begin(), caps.end());
            key.insert(key.end(), caps.begin(), caps.end());
            if (std::find(taken.begin(), taken.end(), key) == taken.end()) {
                taken.push_back(key);
                out.push_back(path);
            }
        }
        path.pop_back();
        undoTo(mark);
        m_state = saved;
    }
}

std::uint64_t CheckersBase::perftTurn(STONE side, int depth)
{
    if (depth == 0)
        return 1;
    std::vector<Step> path;
    std::vector<std::vector<Step>> turns;
    std::vector<std::vector<int>> keys;
    collectTurns(side, path, turns, keys);
    // Each distinct turn is a leaf here, so none has to be played.
    if (depth == 1)
        return turns.size();
    std::uint64_t total = 0;
    for (auto const& t : turns) {
        const std::size_t mark = m_changes.size();
        const State saved = m_state;
        // collectTurns has put the board back, so the whole path is played again before the other
        // side's turns are counted.
        for (Step const& s : t)
            applyStep(s, side, MOVE_CLASSIFY);
        total += perftTurn(side ^ 1, depth - 1);
        undoTo(mark);
        m_state = saved;
    }
    return total;
}

std::uint64_t CheckersBase::perftTurns(STONE side, int depth)
{
    if (!m_pBoard)
        return 0;
    // The count starts from the cells alone, so the counters must be rebuilt to match them first.
    syncCounts();
    return perftTurn(side, depth);
}

// ---------------------------------------------------------------------------------------
// Selection and play

int CheckersBase::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_index < 0 || cell->m_index >= m_pBoard->m_count || (side != 0 && side != 1))
        return 0;
    // While a chain is running, only the piece that is capturing may be picked.
    if ((m_state.cont >= 0 && cell->m_index != m_state.cont) || cell->m_stone != side)
        return 0;
    Step steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    for (int i = 0; i < n; ++i)
        if (steps[i].from == cell->m_index)
            m_pBoard->m_cells[steps[i].to].m_available = CELL_AVAILABLE;
    return 1;
}

bool CheckersBase::isValidMove(CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from)
        return false;
    const STONE side = from->m_stone;
    Step m;
    return (side == 0 || side == 1) && findStep(from->m_index, to->m_index, side, m);
}

MoveCode CheckersBase::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from)
        return MOVE_REJECTED;
    const STONE side = from->m_stone;
    if (side != 0 && side != 1)
        return MOVE_REJECTED;
    if ((type == MOVE_REPLAY || type == MOVE_REAL) && m_pEngine && m_pEngine->m_game == this &&
        m_pEngine->m_side != side)
        return MOVE_REJECTED;
    // Only a step the generator lists is played.
    Step m;
    if (!findStep(from->m_index, to->m_index, side, m))
        return MOVE_REJECTED;
    const STONE other = side ^ 1;
    const std::size_t mark = m_changes.size();
    const State saved = m_state;
    const int flags = applyStep(m, side, type);
    MoveCode code = MOVE_DONE;
    // The end of the game is tested only when the turn is over: the opponent has no pieces left or
    // cannot move. The give-away game turns the result round.
    if (!(flags & FLAG_CONTINUES) && (m_state.count[other] == 0 || !isMove(other)))
        code = m_giveAway ? MOVE_LOST : MOVE_WON;
    if (type == MOVE_CLASSIFY) {
        // The value must be taken before the cells are put back, while the step is still on the
        // board.
        m_moveValue = eval(side);
        m_forcing = m.captured >= 0 ? 1 : 0;
        undoTo(mark);
        m_state = saved;
        return code != MOVE_DONE ? code : (flags & FLAG_CONTINUES) ? MOVE_AGAIN : MOVE_DONE;
    }
    // The step stays, so its log entries are dropped without being undone. A search step can still
    // be taken back from the board's stack.
    m_changes.resize(mark);
    m_captureFlag = m.captured >= 0;
    // Returns before the key is written, so positions in the middle of a chain never enter the
    // history.
    if (flags & FLAG_CONTINUES)
        return code != MOVE_DONE ? code : MOVE_AGAIN;
    if (code != MOVE_DONE)
        return code;
    if (type == MOVE_REAL || type == MOVE_REPLAY) {
        const std::uint64_t key = getHashKey();
        ck64::writeHistoryKey(key);
        if (ck64::repetitions(key, side) >= 2)
            return MOVE_DRAWN;
    }
    return MOVE_DONE;
}

int CheckersBase::getListMoves(GAMEMOVE* list, STONE side)
{
    Step steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    const int total = m_state.count[0] + m_state.count[1] + m_state.kings[0] + m_state.kings[1];
    m_phase = total < 6 ? 3 : total < 12 ? 2 : total > 17 ? 0 : 1;
    // The list never mixes captures with quiet steps, so the first step tells which kind it holds.
    const bool captures = n > 0 && steps[0].captured >= 0;
    ck64::MoveListBuilder moves(list, m_giveAway);
    for (int k = 0; k < n; ++k) {
        // Captures are handed over in reverse order, quiet steps as they were listed.
        Step const& m = steps[captures ? n - 1 - k : k];
        const std::size_t mark = m_changes.size();
        const State saved = m_state;
        const int flags = applyStep(m, side, MOVE_CLASSIFY);
        const bool over = !(flags & FLAG_CONTINUES) && (m_state.count[side ^ 1] == 0 || !isMove(side ^ 1));
        // A step that ends the game is not evaluated; the builder gets the over flag with a value
        // of 0.
        const double value = over ? 0.0 : eval(side);
        // Comes before the step is added, so the position is already restored when the builder
        // takes no more and the loop stops.
        undoTo(mark);
        m_state = saved;
        if (!moves.add(m.to, m.from, captures ? 1 : 0, over, value))
            break;
    }
    return moves.finish(captures, m_pBoard->m_setupState != 0);
}

// ---------------------------------------------------------------------------------------
// The hexagonal board

CheckersBase6::CheckersBase6(int side, int maxRow, GAME_CODE code, int name, int levels)
    : m_side(side), m_maxRow(maxRow)
{
    m_squareCells = false;  // hexagonal cells
    m_gameCode = code;
    m_name = name;
    m_shortName = name;
    m_levelCount = levels;
    m_gameGroup = group_HEX_CHECKERS;
    m_dimension = 6;
    m_rows = m_cols = 0;
    m_hexShortRow = side;
    m_hexLongRow = maxRow;
    m_notation = NOTATION_CELL_GRAPH;
    m_layout = LAYOUT_HEX;
    m_rulesKey = "checkers_move";
    m_infoKey = "checkers_history";
    m_goalKey = "checkers_goal";
    // Opens all six directions to both sides; the code here tests only that an entry is not
    // negative.
    for (int s = 0; s < 2; ++s)
        for (int d = 0; d < 6; ++d)
            m_moveDirs[s][d] = m_captureDirs[s][d] = d;
    // Rows of side, side + 1, ..., maxRow, ..., side cells.
    const int rows = 2 * (maxRow - side) + 1;
    int start = 0;
    for (int r = 0; r < rows; ++r) {
        m_rowStart.push_back(start);
        // With side 5 and maxRow 9 there are 9 rows of 5, 6, 7, 8, 9, 8, 7, 6 and 5 cells, which
        // makes 61 cells with rows starting at 0, 5, 11 and so on.
        start += maxRow - std::abs(r - (maxRow - side));
    }
    // One more entry, the cell total, lets the last row's length be found like the others, as the
    // next start minus its own.
    m_rowStart.push_back(start);
    const int cells = start;
    m_crown[0].assign(cells, 0);
    m_crown[1].assign(cells, 0);
    m_advance[0].assign(cells, 0);
    m_advance[1].assign(cells, 0);
    m_half.assign(cells, 0);
    const int middle = maxRow - side;
    for (int c = 0; c < cells; ++c) {
        const int r = rowOf(c);
        const int pos = c - m_rowStart[r];
        const int len = m_rowStart[r + 1] - m_rowStart[r];
        if (side == 5) {
            // The halves are the rows above and below the middle row, which is neutral. Side 0
            // advances towards the end of its row and side 1 towards the start: the second cell of
            // a row of 5 gives 1 and 3.
            m_half[c] = r < middle ? 1 : r == middle ? 2 : 0;
            m_advance[0][c] = pos;
            m_advance[1][c] = len - 1 - pos;
        } else {
            // The distance from the outer ring.
            const int ring = std::min({r, rows - 1 - r, pos, len - 1 - pos});
            // Both sides gain by moving inwards, away from the edge.
            m_advance[0][c] = m_advance[1][c] = ring;
            // The outer ring and the middle cell of an odd row are neutral. In an inner row of 7,
            // positions 1 and 2 are half 0, 3 is neutral, and 4 and 5 are half 1.
            m_half[c] = (ring == 0 || (len % 2 == 1 && pos == len / 2)) ? 2 : pos < len / 2 ? 0 : 1;
        }
    }
}

int CheckersBase6::rowOf(int cell) const
{
    int r = 0;
    // The last entry of m_rowStart is the total and not a row, so the walk stops one short of it.
    // With starts 0, 5, 11 and 18, cell 11 is in row 2.
    while (r + 1 < static_cast<int>(m_rowStart.size()) - 1 && m_rowStart[r + 1] <= cell)
        ++r;
    return r;
}

void CheckersBase6::crownRowEnds(int side, bool ends)
{
    // Marks the last cell of every row when ends is true, otherwise the first. Earlier marks stay,
    // so calling it with both values crowns at both ends.
    for (std::size_t r = 0; r + 1 < m_rowStart.size(); ++r)
        m_crown[side][ends ? m_rowStart[r + 1] - 1 : m_rowStart[r]] = 1;
}

void CheckersBase6::onBoardSetup() {}

RussianTowerCheckers::RussianTowerCheckers()
{
    m_gameGroup = group_NONE;
    m_hasRules = false;
}
