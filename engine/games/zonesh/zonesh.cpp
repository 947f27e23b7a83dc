/*
 * Runs a race game on a 6 by 6 board: two sides start with ten stones each in opposite corners,
 * and a side wins by stepping onto the far corner or capturing the last enemy stone. canStep is
 * the one movement rule, and move listing, cell selection and onMove all go through it.
 * getListMoves first stores board totals in m_stats, and onMove then scores a classified move by
 * adjusting those totals instead of scanning the board again. That makes getListMoves a required
 * step before any MOVE_CLASSIFY call on a new position.
 */
#include "engine/games/zonesh/zonesh.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

Zonesh::Zonesh()
{
    m_gameCode = 209;
    m_rows = 6;
    m_cols = 6;
    m_dimension = 8;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_ZONESH;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_levelCount = 11;
    m_depthOffset = 1;
    m_cellMarkStyle = CELL_MARK_FRAME;  // the home zones shaded cell by cell, as Halma shades its camps
    m_markStyle = MARK_TARGETS;
    m_rulesKey = "zonesh_move";
    m_infoKey = "zonesh_history";
    m_goalKey = "zonesh_goal";
    m_helpPage = "zonesh";
}

void Zonesh::onInit() { m_pEngine = XEngine::pMe; }

// Counts row plus column steps from the side's own corner and accepts fewer than 4, which gives a
// triangle of 4 + 3 + 2 + 1 = 10 cells. For side 0, (1,2) gives 3 and is home, while (2,2) gives 4
// and is not. The two corners are 10 steps apart, so the zones cannot overlap.
bool Zonesh::isHome(CELL const* cell, STONE side) const
{
    const int r = side == 0 ? 0 : m_rows - 1, c = side == 0 ? 0 : m_cols - 1;
    return std::abs(cell->m_row - r) + std::abs(cell->m_col - c) < m_rows - 2;
}

// The larger of the row and column gaps, since a diagonal step closes both at once: side 0 on
// (1,2) has gaps 4 and 3, so 4.
int Zonesh::sizeToGoal(CELL const* cell, STONE side) const
{
    const int r = side == 0 ? m_rows - 1 : 0, c = side == 0 ? m_cols - 1 : 0;
    return std::max(std::abs(cell->m_row - r), std::abs(cell->m_col - c));
}

// The index assumes cells are stored row by row, so 35 is the last corner.
int Zonesh::targetCell(STONE side) const { return side == 0 ? m_rows * m_cols - 1 : 0; }

void Zonesh::onBegin(bool)
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_type = 0;
        if (isHome(&c, 0)) {
            c.m_stone = 0;
            c.m_mark = 1;
        } else if (isHome(&c, 1)) {
            c.m_stone = 1;
            c.m_mark = 2;
        } else {
            c.m_mark = 0;
        }
    }
}

bool Zonesh::canStep(CELL const* from, CELL const* to) const
{
    const STONE s = from->m_stone;
    if ((s != 0 && s != 1) || !to || to->m_stone == s || (to->m_stone != STONE_FREE && to->m_stone != (s ^ 1)))
        return false;
    // A stone inside its own home may use only the first four entries of m_next; elsewhere, the
    // enemy home included, it has all eight.
    const int directions = isHome(from, s) ? 4 : 8;
    for (int d = 0; d < directions; ++d)
        if (from->m_next[d] == to)
            return true;
    return false;
}

void Zonesh::legalMoves(STONE side, zu::MoveList& out) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != side)
            continue;
        const int directions = isHome(&c, side) ? 4 : 8;
        // Neighbour entries may be null, and canStep rejects those before m_index is read.
        for (int d = 0; d < directions; ++d)
            if (canStep(&c, c.m_next[d]))
                out.add(c.m_next[d]->m_index, i);
    }
}

bool Zonesh::hasMove(STONE side) const
{
    GAMEMOVE first;
    // One slot is enough because only emptiness matters, but legalMoves keeps adding after the
    // first move, so the list must respect its capacity.
    zu::MoveList moves(&first, 1);
    legalMoves(side, moves);
    return !moves.empty();
}

Zonesh::Stats Zonesh::gather() const
{
    Stats st;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1)
            continue;
        ++st.stones[c.m_stone];
        st.distance[c.m_stone] += sizeToGoal(&c, c.m_stone);
        st.home[c.m_stone] += isHome(&c, c.m_stone);
    }
    return st;
}

MoveCode Zonesh::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || !canStep(from, to) || (m_pEngine && from->m_stone != m_pEngine->m_side)) {
        if (type == MOVE_REAL && m_pBoard)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    const STONE mover = from->m_stone, opp = mover ^ 1;
    const bool capture = to->m_stone == opp;
    // Totals are taken before the stones change. A search move may start from a position other
    // than the listed one, so it counts afresh.
    const Stats st = type == MOVE_CLASSIFY ? m_stats : gather();
    MoveCode code = to->m_index == targetCell(mover) || (capture && st.stones[opp] <= 1) ? MOVE_WON : MOVE_DONE;
    if (type == MOVE_CLASSIFY && code == MOVE_DONE) {
        int distance[2] = {st.distance[0], st.distance[1]};
        int home[2] = {st.home[0], st.home[1]};
        int stones[2] = {st.stones[0], st.stones[1]};
        distance[mover] += sizeToGoal(to, mover) - sizeToGoal(from, mover);
        home[mover] += (isHome(to, mover) ? 1 : 0) - (isHome(from, mover) ? 1 : 0);
        if (capture) {
            distance[opp] -= sizeToGoal(to, opp);
            home[opp] -= isHome(to, opp) ? 1 : 0;
            --stones[opp];
        }
        // A stone of advantage is worth 100, a stone out of home 1, and a step of average distance
        // 20. From the starting position, a move that leaves home and gets one step closer scores
        // 1 + 20 * 0.1 = 3. The max calls avoid dividing by zero.
        m_moveValue = 100.0 * (stones[mover] - stones[opp]) + (home[opp] - home[mover]) +
                      20.0 * (double(distance[opp]) / std::max(stones[opp], 1) -
                              double(distance[mover]) / std::max(stones[mover], 1));
        m_forcing = 0;
    }
    // A classified win returns with the board untouched, nothing stacked and m_moveValue not
    // updated.
    if (type == MOVE_CLASSIFY && code == MOVE_WON)
        return code;
    // Both cells must be stacked before they are overwritten below, while they still hold the old
    // position.
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    from->m_stone = STONE_FREE;
    to->m_stone = mover;
    to->m_type = 0;
    return code;
}

int Zonesh::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    m_stats = gather();
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int Zonesh::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    // Clears earlier highlights first, so selecting an empty cell leaves none and returns 0.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, true);
    int marked = 0;
    if (cell && (cell->m_stone == 0 || cell->m_stone == 1)) {
        const int directions = isHome(cell, cell->m_stone) ? 4 : 8;
        for (int d = 0; d < directions; ++d)
            if (canStep(cell, cell->m_next[d])) {
                cell->m_next[d]->m_available = CELL_AVAILABLE;
                ++marked;
            }
    }
    return marked;
}

// Stones of both sides only, neither on its goal corner, and the side to move has a move.
bool Zonesh::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    int count[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == STONE_FREE)
            continue;
        // A stone on its own goal corner would mean a game already won; an enemy stone there is
        // accepted.
        if ((s != 0 && s != 1) || i == targetCell(s))
            return false;
        ++count[s];
    }
    const STONE side = zu::setupSideToMove(*this);
    return count[0] > 0 && count[1] > 0 && hasMove(side);
}

std::uint64_t Zonesh::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
