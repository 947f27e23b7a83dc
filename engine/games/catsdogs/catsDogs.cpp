/*
 * Runs a placement game in which a drop closes neighbouring cells to the other side, and legality
 * is read from the stones each time it is asked for. tagOf turns a cell's four neighbours into two
 * blocking bits; isOpen and countOpen build on it, and move listing, move scoring and the setup
 * check build on those. onMove judges the result from the counts before the drop, so it can score
 * a move without touching the board. Stored tags and m_open are refreshed by analyseBoard alone.
 */
#include "engine/games/catsdogs/catsDogs.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

CatsDogs::CatsDogs()
{
    m_blockKeys = true;
    m_gameCode = 203;
    m_rows = 8;
    m_cols = 8;
    m_dimension = 4;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_CATSDOGS;
    m_moveKind = MOVES_PLACE;
    m_pieceFamily = PIECES_CATS_DOGS;
    m_useBlocks = true;
    m_levelCount = 7;
    m_markStyle = MARK_FREE;
    m_notation = NOTATION_ALGEBRAIC;
    m_rulesKey = "catsdogs_move";
    m_infoKey = "catsdogs_history";
    m_goalKey = "catsdogs_goal";
    m_helpPage = "catsdogs";
    m_webSearch = "\"Cats and Dogs\" \"Simon Norton\"";
}

// Until this has run the engine pointer is null, and onMove rejects every move while getListMoves
// returns 0.
void CatsDogs::onInit() { m_pEngine = XEngine::pMe; }

void CatsDogs::onBegin(bool)
{
    m_cellMarkStyle = CELL_MARKS_NONE;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
        m_pBoard->m_cells[i].m_mark = 0;
}

// Missing neighbours at the edge are skipped, and free or closed ones set no bit. A cell with a
// side-1 animal on one side and a side-0 animal on another gets 1 | 2 = 3, which shuts it to both.
int CatsDogs::tagOf(CELL const* cell) const
{
    int tag = 0;
    for (int d = 0; d < 4; ++d) {
        CELL const* n = cell->m_next[d];
        if (n && n->m_stone == 1)
            tag |= 1;
        else if (n && n->m_stone == 0)
            tag |= 2;
    }
    return tag;
}

bool CatsDogs::isOpen(CELL const* cell, STONE side) const
{
    return cell && cell->m_stone == STONE_FREE && (tagOf(cell) & blockingBit(side)) == 0;
}

void CatsDogs::countOpen(int open[2]) const
{
    open[0] = open[1] = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != STONE_FREE)
            continue;
        const int tag = tagOf(&c);
        // Bit 1 stands for a side-1 neighbour, so its absence opens the cell to side 0. A cell
        // with tag 0 counts for both sides.
        open[0] += (tag & 1) == 0;
        open[1] += (tag & 2) == 0;
    }
}

void CatsDogs::analyseBoard()
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        // Occupied and closed cells keep whatever tag they had, so m_tag means something only on a
        // free cell.
        if (c.m_stone == STONE_FREE)
            c.m_tag = tagOf(&c);
    }
    countOpen(m_open);
}

void CatsDogs::legalMoves(STONE side, zu::MoveList& out) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
        if (isOpen(&m_pBoard->m_cells[i], side))
            out.add(i, -1);
}

MoveCode CatsDogs::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // The null tests must come before isOpen, which needs the engine's side. A drop has no origin,
    // so a non-null from is rejected too.
    if (!m_pBoard || !m_pEngine || !to || from || !isOpen(to, m_pEngine->m_side)) {
        if (type == MOVE_REAL && m_pBoard)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    const STONE mover = m_pEngine->m_side, opp = mover ^ 1;
    // The counts of the position the move is made in, then what the animal takes away: the
    // cell itself from both sides, and from the opponent every free neighbour it had open.
    int open[2];
    countOpen(open);
    // The mover loses just the cell it fills, since its own animals never block it. With 5 open to
    // the mover and 4 to the opponent, a drop on a cell open to both beside two cells open to the
    // opponent gives own 4 and theirs 4 - 1 - 2 = 1.
    int own = open[mover] - 1;
    int theirs = open[opp] - (isOpen(to, opp) ? 1 : 0);
    for (int d = 0; d < 4; ++d)
        if (isOpen(to->m_next[d], opp))
            --theirs;
    MoveCode code;
    // Open cells only ever get fewer as animals are added, so a mover left with none while the
    // opponent still has one has already lost. If both reach zero, the mover wins.
    if (theirs > 0)
        code = own > 0 ? MOVE_DONE : MOVE_LOST;
    else
        code = MOVE_WON;  // the opponent cannot drop: the last drop wins
    // Classifying must return before the stone is written; the value is the mover's lead in open
    // cells after the drop.
    if (type == MOVE_CLASSIFY) {
        m_moveValue = own - theirs;
        m_forcing = 0;
        return code;
    }
    if (type == MOVE_SEARCH)
        m_pBoard->toStack(to);
    to->m_stone = mover;
    to->m_type = 0;
    if (type == MOVE_REAL && (code == MOVE_WON || code == MOVE_LOST)) {
        // Show the winner's cells still open.
        const STONE winner = code == MOVE_WON ? mover : opp;
        m_cellMarkStyle = CELL_MARK_SQUARE;
        analyseBoard();
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL& c = m_pBoard->m_cells[i];
            c.m_mark = isOpen(&c, winner) ? 1 : 0;
        }
    }
    return code;
}

int CatsDogs::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    // The position searched decides, not the tags of the last selection.
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int CatsDogs::onSelectCell(CELL*, STONE side)
{
    if (!m_pBoard)
        return 0;
    analyseBoard();
    return zu::markLegalTargets(*this, side, true);
}

// Animals, free and closed cells; no cat straight next to a dog; the side to move has an
// open cell.
bool CatsDogs::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != 0 && c.m_stone != 1 && c.m_stone != STONE_FREE && c.m_stone != STONE_CLOSED)
            return false;
        // The xor swaps 0 and 1, so only an enemy animal matches; closed cells may touch anything.
        if (c.m_stone == 0 || c.m_stone == 1)
            for (int d = 0; d < 4; ++d)
                if (c.m_next[d] && c.m_next[d]->m_stone == (c.m_stone ^ 1))
                    return false;
    }
    const STONE side = zu::setupSideToMove(*this);
    int open[2];
    countOpen(open);
    return open[side] > 0;
}

std::uint64_t CatsDogs::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
