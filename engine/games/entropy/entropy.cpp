#include "engine/games/entropy/entropy.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

inline int popcount(std::uint32_t x) { return __builtin_popcount(x); }
inline std::uint32_t bit(int cell) { return std::uint32_t(1) << cell; }

}  // namespace

Entropy::Entropy()
{
    m_againIsPass = true;  // the other side, without a move, passes
    m_gameCode = 201;
    m_rows = 5;
    m_cols = 5;
    m_dimension = 8;
    m_gameGroup = group_MISC;
    m_name = MSG_GAME_ENTROPY;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_opponentTarget = false;
    m_mirrorCols = true;
    m_levelCount = 5;
    m_markStyle = MARK_FREE;
    m_rulesKey = "entropy_move";
    m_infoKey = "entropy_history";
    m_goalKey = "entropy_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "entropy";
    m_wikiPage = "Entropy_(1994_board_game)";
}

void Entropy::onInit() { m_pEngine = XEngine::pMe; }

// The neighbour sets and rays of the 5 x 5 board, by cell index.
void Entropy::onBoardSetup()
{
    if (!m_pBoard)
        return;
    m_cellsInUse = m_pBoard->m_count < 32 ? m_pBoard->m_count : 32;
    for (int i = 0; i < m_cellsInUse; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        m_near[i] = 0;
        for (int d = 0; d < 8; ++d) {
            if (c.m_next[d])
                m_near[i] |= bit(c.m_next[d]->m_index);
            int k = 0;
            for (CELL const* n = c.m_next[d]; n && k < 4; n = n->m_next[d])
                m_ray[i][d][k++] = n->m_index;
            m_ray[i][d][k] = -1;
        }
    }
}

void Entropy::syncBits()
{
    m_pieces[0] = m_pieces[1] = 0;
    for (int i = 0; m_pBoard && i < m_cellsInUse; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1)
            m_pieces[s] |= bit(i);
    }
}

void Entropy::onBegin(bool)
{
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_type = 0;
        const bool endCell = c.m_col == 0 || c.m_col == m_cols - 1;
        if (c.m_row == 0 || (c.m_row == 1 && endCell))
            c.m_stone = 0;
        else if (c.m_row == m_rows - 1 || (c.m_row == m_rows - 2 && endCell))
            c.m_stone = 1;
    }
    syncBits();
    m_check = -1;
}

std::uint32_t Entropy::queenTargets(int cell) const
{
    const std::uint32_t occupied = m_pieces[0] | m_pieces[1];
    std::uint32_t out = 0;
    for (int d = 0; d < 8; ++d)
        for (int const* p = m_ray[cell][d]; *p >= 0 && !(occupied & bit(*p)); ++p)
            out |= bit(*p);
    return out;
}

int Entropy::findCheck(STONE side) const
{
    const std::uint32_t all = m_pieces[0] | m_pieces[1];
    for (int i = 0; i < m_cellsInUse; ++i)
        if ((m_pieces[side] & bit(i)) && !(m_near[i] & all))
            return i;
    return -1;
}

void Entropy::legalMoves(STONE side, zu::MoveList& out) const
{
    if (side != 0 && side != 1)
        return;
    const int isolated = findCheck(side);
    const std::uint32_t within = isolated >= 0 ? m_near[isolated] : ~std::uint32_t(0);
    for (int i = 0; i < m_cellsInUse; ++i) {
        if (!(m_pieces[side] & bit(i)) || !touchesOwn(i, side))
            continue;
        std::uint32_t targets = queenTargets(i) & within;
        for (int t = 0; targets; ++t, targets >>= 1)
            if (targets & 1)
                out.add(t, i);
    }
}

bool Entropy::isMove(STONE side) const
{
    const int isolated = findCheck(side);
    const std::uint32_t within = isolated >= 0 ? m_near[isolated] : ~std::uint32_t(0);
    for (int i = 0; i < m_cellsInUse; ++i)
        if ((m_pieces[side] & bit(i)) && touchesOwn(i, side) && (queenTargets(i) & within))
            return true;
    return false;
}

MoveCode Entropy::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || from->m_index >= m_cellsInUse || to->m_index >= m_cellsInUse)
        return MOVE_REJECTED;
    const STONE mover = from->m_stone;
    bool legal = (mover == 0 || mover == 1) && (!m_pEngine || mover == m_pEngine->m_side);
    if (legal) {
        const int isolated = findCheck(mover);
        legal = touchesOwn(from->m_index, mover) && (queenTargets(from->m_index) & bit(to->m_index)) &&
                (isolated < 0 || (m_near[isolated] & bit(to->m_index)));
    }
    if (!legal) {
        if (type == MOVE_REAL)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    const STONE opp = mover ^ 1;
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    const std::uint32_t before = m_pieces[mover];
    to->m_stone = mover;
    to->m_type = 0;
    from->m_stone = STONE_FREE;
    m_pieces[mover] = (before & ~bit(from->m_index)) | bit(to->m_index);

    int disabled[2] = {0, 0}, touching[2] = {0, 0};
    for (STONE s : {0, 1})
        for (int i = 0; i < m_cellsInUse; ++i)
            if ((m_pieces[s] & bit(i)) && !touchesOwn(i, s)) {
                ++disabled[s];
                touching[s] += (m_near[i] & m_pieces[s ^ 1]) != 0;
            }
    const bool moverDone = disabled[mover] == popcount(m_pieces[mover]);
    const bool oppDone = disabled[opp] == popcount(m_pieces[opp]);
    MoveCode code;
    if (moverDone)
        code = oppDone ? MOVE_DRAWN : MOVE_WON;
    else if (oppDone)
        code = MOVE_LOST;
    else if (isMove(opp))
        code = MOVE_DONE;
    else
        code = isMove(mover) ? MOVE_AGAIN : MOVE_DRAWN;

    if (type == MOVE_CLASSIFY) {
        m_moveValue = 10.0 * (disabled[mover] - disabled[opp]) - (touching[mover] - touching[opp]);
        m_forcing = 0;
        m_pieces[mover] = before;  // the driver puts the cells back
    }
    return code;
}

int Entropy::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine || (side != 0 && side != 1) || !m_pieces[side])
        return 0;
    m_check = findCheck(side);
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int Entropy::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    // The marks follow the move list: with an isolated piece only the cells next to it.
    return zu::markPieceTargets(*this, side, true, cell);
}

void Entropy::savePosition(int depth)
{
    if (depth >= 0 && depth < XEngine::LEVELS) {
        m_saved[depth][0] = m_pieces[0];
        m_saved[depth][1] = m_pieces[1];
    }
}

void Entropy::restPosition(int depth)
{
    if (depth >= 0 && depth < XEngine::LEVELS) {
        m_pieces[0] = m_saved[depth][0];
        m_pieces[1] = m_saved[depth][1];
    }
}

// Seven pieces a side on free cells, not all of one side already apart, and the side to
// move has a move.
bool Entropy::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s != 0 && s != 1 && s != STONE_FREE)
            return zu::refuseSetup(*this, "Only the two sides' pieces go on the board, not what stands on " +
                                              zu::cellName(*this, i));
    }
    const std::uint32_t kept[2] = {m_pieces[0], m_pieces[1]};
    syncBits();
    const STONE side = zu::setupSideToMove(*this);
    std::string refusal;
    for (STONE s : {0, 1})
        if (refusal.empty() && popcount(m_pieces[s]) != PIECES)
            refusal = "Each side has " + std::to_string(PIECES) + " pieces: " + zu::sideName(*this, s) + " has " +
                      std::to_string(popcount(m_pieces[s]));
    if (refusal.empty() && !isMove(side))
        refusal = zu::sideName(*this, side) + " has no move";
    for (STONE s : {0, 1}) {
        bool apart = true;
        for (int i = 0; i < m_cellsInUse; ++i)
            if ((m_pieces[s] & bit(i)) && touchesOwn(i, s))
                apart = false;
        if (refusal.empty() && apart)
            refusal = zu::sideName(*this, s) + "'s pieces all stand apart: that side has won";
    }
    m_pieces[0] = kept[0];
    m_pieces[1] = kept[1];
    return refusal.empty() || zu::refuseSetup(*this, refusal);
}

void Entropy::onSetupModeEnd()
{
    syncBits();
    m_check = -1;
}

std::uint64_t Entropy::perftTurns(STONE side, int depth)
{
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses});
}
