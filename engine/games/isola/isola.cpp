/*
 * Carries out the rules of Isola: it lists, makes and scores moves and checks set-up positions. A
 * turn has two halves, and m_phase says which is due, the king's step or the removal of a cell.
 * legalMoves lists what the phase allows, and onMove carries out one half and goes on to the next.
 * m_kings repeats the kings' places on the board, so code that moves a king must change both.
 */
#include "engine/games/isola/isola.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

const int SIZES[] = {7, 7, 8, 6, 0, 0};
const int SEARCH_WIDTH[10] = {50, 30, 20, 15, 10, 10, 10, 8, 6, 4};
// Larger than the five rings distances() walks, so an unreached cell compares as further away than
// a reached one, and two unreached ones as equal.
constexpr int FAR = 100;

}  // namespace

Isola::Isola()
{
    m_gameCode = 298;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_ISOLA;
    m_levelCount = 8;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_dimension = 8;
    m_sizes = SIZES;
    m_depthOffset = 0;
    m_optionsMenu = true;
    m_cellMarkStyle = CELL_MARK_SMALL_SQUARE;
    m_markStyle = MARK_FREE;
    m_rulesKey = "isola_move";
    m_infoKey = "isola_history";
    m_goalKey = "isola_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "isola";
    m_wikiPage = "Isola_(board_game)";
    setDefaultEvaluationValues(-1);
}

void Isola::setDefaultEvaluationValues(int side)
{
    // setEV reads these back by position, so Moves must stay first and Ownership second.
    zu::resetWeights(*this, side, {{"Moves", 10.0}, {"Ownership", 1.0}});
}

void Isola::setEV(int side)
{
    const int s = side == 1 ? 1 : 0;
    if (m_vecEAttributes.size() >= 2) {
        m_movesWeight = m_vecEAttributes[0].m_value[s];
        m_ownershipWeight = m_vecEAttributes[1].m_value[s];
    }
}

void Isola::onInit() { m_engine = XEngine::pMe; }

void Isola::onBegin(bool)
{
    m_moveKind = MOVES_FROM_TO;
    m_phase = 0;
    if (!m_pBoard)
        return;
    const int bottom = (m_rows - 1) * m_cols;
    m_kings[0] = m_cols / 2;
    // An even width has no middle column, so the second king stands one column further left and
    // the two starts mirror each other through the centre. With 7 rows and 7 columns the kings are
    // on cells 3 and 45; with 6 rows and 8 columns on 4 and 43.
    m_kings[1] = bottom + (m_cols % 2 ? m_cols / 2 : m_cols / 2 - 1);
    for (int s = 0; s < 2; ++s) {
        m_pBoard->m_cells[m_kings[s]].m_stone = s;
        m_pBoard->m_cells[m_kings[s]].m_type = 0;
    }
}

bool Isola::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != m_rows * m_cols)
        return zu::refuseSetup(*this, "the Isola board is not set up");
    int kings[2] = {0, 0}, removed = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1)
            ++kings[s];
        else if (s == STONE_CLOSED)
            ++removed;
        else if (s != STONE_FREE)
            return zu::refuseSetup(*this, "only the kings and removed cells go on the board, not at " +
                                              zu::cellName(*this, i));
    }
    for (STONE s = 0; s < 2; ++s)
        if (kings[s] != 1)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + (kings[s] ? " has two kings" : " has no king"));
    const STONE toMove = zu::setupSideToMove(*this);
    if (removed % 2 != toMove)
        return zu::refuseSetup(*this, std::to_string(removed) + (removed == 1 ? " cell" : " cells") +
                                          " removed: that is not " + zu::sideName(*this, toMove) + "'s turn");
    return true;
}

void Isola::onSetupModeEnd()
{
    // The kings are where the board has them; a turn starts with a step.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1)
            m_kings[c.m_stone] = i;
        c.m_type = 0;
    }
    m_phase = 0;
    m_moveKind = MOVES_FROM_TO;
    const STONE s = zu::setupSideToMove(*this);
    // onMove finds a shut-in king only after the opponent's move, so a position that starts with
    // one has to be ended here.
    if (freeNeighbours(m_kings[s]) == 0)
        zu::endSetupAtOnce(*this, MOVE_LOST, s);
}

STONE Isola::netStoneInSetupMove(STONE stone) const
{
    switch (stone) {
    case 0:
        return 1;
    case 1:
        return STONE_CLOSED;
    case STONE_CLOSED:
        return STONE_FREE;
    default:
        return 0;
    }
}

int Isola::freeNeighbours(int cell) const
{
    int n = 0;
    CELL const& c = m_pBoard->m_cells[cell];
    for (int d = 0; d < 8; ++d)
        n += c.m_next[d] && c.m_next[d]->isFree();
    return n;
}

void Isola::legalMoves(STONE s, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    if (m_phase == 0) {
        CELL const& king = m_pBoard->m_cells[m_kings[s == 1 ? 1 : 0]];
        for (int d = 0; d < 8; ++d)
            if (king.m_next[d] && king.m_next[d]->isFree())
                out.add(king.m_next[d]->m_index, king.m_index);
    } else {
        // The cell the king has just left is free again and may be removed too, so this list is
        // not empty after a step.
        for (int i = 0; i < m_pBoard->m_count; ++i)
            if (m_pBoard->m_cells[i].isFree())
                out.add(i, -1);
    }
}

// King-step distances from a cell over free cells, at most five rings; FAR beyond.
void Isola::distances(int from, int* out) const
{
    const int cells = m_pBoard->m_count;
    // The start cell keeps FAR as well, because the king on it makes it not free.
    std::fill_n(out, cells, FAR);
    int ring[MAX_CELLS], next[MAX_CELLS];
    int ringSize = 1, nextSize = 0;
    ring[0] = from;
    for (int k = 1; k <= 5 && ringSize > 0; ++k) {
        nextSize = 0;
        for (int r = ringSize - 1; r >= 0; --r) {
            CELL const& c = m_pBoard->m_cells[ring[r]];
            for (int d = 0; d < 8; ++d) {
                CELL const* n = c.m_next[d];
                // Rings grow outwards, so the first number a cell gets is its smallest. The test
                // against k refuses it a second time, which keeps next within one entry per cell.
                if (n && n->isFree() && out[n->m_index] > k) {
                    out[n->m_index] = k;
                    next[nextSize++] = n->m_index;
                }
            }
        }
        std::copy(next, next + nextSize, ring);
        ringSize = nextSize;
    }
}

// Carries out one half of a turn. The board is changed first, because the win test and the score
// need the new position; MOVE_CLASSIFY then undoes the change and leaves the phase alone, while
// the other types keep it and advance the phase.
MoveCode Isola::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !to->isFree())
        return MOVE_REJECTED;
    const STONE s = m_engine ? m_engine->m_side : 0;
    const STONE o = otherSide(s);
    if (m_phase == 0) {
        if (!from || from->m_index != m_kings[s])
            return MOVE_REJECTED;
        bool near = false;
        for (int d = 0; d < 8; ++d)
            near |= from->m_next[d] == to;
        if (!near)
            return MOVE_REJECTED;
    } else if (from) {
        return MOVE_REJECTED;
    }
    const int king = m_kings[s];
    if (m_phase == 0) {
        to->m_stone = s;
        to->m_type = 0;
        from->m_stone = STONE_FREE;
        m_kings[s] = to->m_index;
    } else {
        to->m_stone = STONE_CLOSED;
    }
    // Only the opponent's king is tested. A removal may shut in the mover's own king, but the
    // opponent's next step can still free a cell beside it.
    const int m = freeNeighbours(m_kings[o]);
    MoveCode code;
    if (type == MOVE_CLASSIFY) {
        if (m == 0) {
            // A step that takes the opponent's last free cell already counts as won, since the
            // removal that follows can only close more cells.
            m_moveValue = 30000000.0;
            code = MOVE_WON;
        } else {
            int mine[MAX_CELLS], theirs[MAX_CELLS];
            distances(m_kings[s], mine);
            distances(m_kings[o], theirs);
            int w = 0;
            // w gains one for a free cell nearer to the own king and loses one for a cell nearer
            // to the other; ties, and cells neither king reaches in five rings, add nothing.
            for (int i = 0; i < m_pBoard->m_count; ++i)
                if (m_pBoard->m_cells[i].isFree())
                    w += mine[i] < theirs[i] ? 1 : theirs[i] < mine[i] ? -1 : 0;
            // This is the opponent's free neighbours less the own ones, hence the minus sign in
            // the score. With the default weights, w = 4, three free neighbours for the opponent
            // and five for the mover give 4 * 1 - (-2) * 10 = 24.
            const int mobility = m - freeNeighbours(m_kings[s]);
            m_moveValue = w * m_ownershipWeight - mobility * m_movesWeight;
            code = MOVE_DONE;
        }
        // Put the cells back.
        if (m_phase == 0) {
            from->m_stone = s;
            to->m_stone = STONE_FREE;
            m_kings[s] = king;
        } else {
            to->m_stone = STONE_FREE;
        }
        return code;
    }
    // Moves of other types change the phase but not m_moveKind, which restPosition derives from
    // the phase again.
    const bool real = type == MOVE_REPLAY || type == MOVE_REAL;
    if (m_phase == 0) {
        m_phase = 1;
        if (real)
            m_moveKind = MOVES_PLACE;
        return MOVE_AGAIN;
    }
    m_phase = 0;
    if (real)
        m_moveKind = MOVES_FROM_TO;
    return m == 0 ? MOVE_WON : MOVE_DONE;
}

int Isola::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_engine)
        return 0;
    zu::MoveList moves = m_engine->levelMoves(m_engine->m_searchLevel);
    legalMoves(side, moves);
    if (moves.empty())
        return LIST_LOST;  // a king without a free neighbour has lost
    return zu::classifyMoves(*m_engine, *m_pBoard, list, moves);
}

int Isola::onSelectCell(CELL* cell, STONE s)
{
    if (!m_pBoard)
        return 0;
    // A step needs the own king chosen; a removal takes any free cell.
    if (m_phase == 1) {
        zu::markLegalTargets(*this, s, false);
        return 1;
    }
    zu::markPieceTargets(*this, s, false, cell);
    return cell && cell->m_index == m_kings[s == 1 ? 1 : 0] ? 1 : 0;
}

void Isola::savePosition(int level) { m_saved[level] = {m_phase, {m_kings[0], m_kings[1]}}; }

void Isola::restPosition(int level)
{
    m_phase = m_saved[level].phase;
    m_kings[0] = m_saved[level].kings[0];
    m_kings[1] = m_saved[level].kings[1];
    m_moveKind = m_phase == 0 ? MOVES_FROM_TO : MOVES_PLACE;
}

int Isola::getMaxMovesForSearch(int level) const
{
    // Level 20 gets 50 moves, level 13 gets 8 and level 11 gets 4; levels below 11 or above 20 get
    // 2.
    const int i = 20 - level;
    return i >= 0 && i < 10 ? SEARCH_WIDTH[i] : 2;
}

MyMenuP* Isola::getGameMenu() { return zu::sizesMenu(*this, m_menuBuilt); }

// Whole turns: a step and a removal; a turn that shuts the other king in ends the game and
// counts at any depth.
std::uint64_t Isola::perftTurns(STONE side, int depth)
{
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::SameTurn, true});
}
