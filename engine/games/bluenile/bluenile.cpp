/*
 * Plays a game of drops in which each stone must continue from the one before, and the side that
 * makes the last possible drop wins. Besides the cells, the state is m_last, the index of the
 * latest stone, or -1 when any free cell will do. isMove holds the rule, and legalMoves, evaluate
 * and onMove ask it. m_last must change together with the cell, and savePosition and restPosition
 * carry it because the cells do not show it.
 */
#include "engine/games/bluenile/bluenile.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

Bluenile::Bluenile()
{
    m_gameCode = 233;
    m_dimension = 6;
    m_hexShortRow = 5;
    m_hexLongRow = 9;
    m_rows = m_cols = 0;
    m_layout = LAYOUT_HEX;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_BLUENILE;
    m_moveKind = MOVES_PLACE;
    m_useBlocks = true;
    m_levelCount = 6;
    m_markStyle = MARK_FREE;
    m_rulesKey = "bluenile_move";
    m_infoKey = "bluenile_history";
    m_goalKey = "bluenile_goal";
    m_helpPage = "bluenile";
}

void Bluenile::onInit() { m_pEngine = XEngine::pMe; }

void Bluenile::onBegin(bool)
{
    m_last = -1;
    if (m_pBoard)
        m_pBoard->setAvailable(CELL_AVAILABLE, true);
}

// The stone on after does not count as touched, and closed neighbours do not matter either; any
// other neighbouring stone of side 0 or 1 rules the cell out. With after null, being free is
// enough.
bool Bluenile::isMove(CELL const* cell, CELL const* after) const
{
    if (!cell || cell->m_stone != STONE_FREE)
        return false;
    if (!after)
        return true;
    bool next = false;
    for (int d = 0; d < 6; ++d) {
        CELL const* n = cell->m_next[d];
        if (!n)
            continue;
        if (n == after)
            next = true;
        else if (n->m_stone == 0 || n->m_stone == 1)
            return false;  // it would touch an older stone
    }
    return next;
}

void Bluenile::legalMoves(STONE, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    CELL const* last = m_pBoard->cell(m_last);
    if (!last) {
        for (int i = 0; i < m_pBoard->m_count; ++i)
            if (m_pBoard->m_cells[i].m_stone == STONE_FREE)
                out.add(i, -1);
        return;
    }
    // isMove refuses a null neighbour at the board's edge, so the index is read from an existing
    // cell.
    for (int d = 0; d < 6; ++d)
        if (isMove(last->m_next[d], last))
            out.add(last->m_next[d]->m_index, -1);
}

// Puts a stone on the cell during the walk, so that deeper drops see it as an older stone, and
// then puts back what was there. Side 0 stands for either side, since isMove treats both alike.
// The result lies between 0 and depth.
int Bluenile::evaluate(CELL* cell, int depth)
{
    if (depth <= 0)
        return 0;
    const STONE kept = cell->m_stone;
    cell->m_stone = 0;
    int best = 0;
    for (int d = 0; d < 6; ++d) {
        CELL* n = cell->m_next[d];
        if (isMove(n, cell))
            best = std::max(best, 1 + evaluate(n, depth - 1));
    }
    cell->m_stone = kept;
    return best;
}

MoveCode Bluenile::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !m_pEngine || !to || from || !isMove(to, m_pBoard->cell(m_last))) {
        if (type == MOVE_REAL && m_pBoard)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    // Only a value needs the river's length; whether any drop follows decides the end.
    const int river = evaluate(to, type == MOVE_CLASSIFY ? LOOK_AHEAD : 1);
    const MoveCode code = river == 0 ? MOVE_WON : MOVE_DONE;
    if (type == MOVE_CLASSIFY) {
        // After an even number of further drops the mover makes the last one.
        m_moveValue = river % 2 == 0 ? 1 : -1;
        m_forcing = 0;
        return code;
    }
    if (type == MOVE_SEARCH)
        m_pBoard->toStack(to);
    to->m_stone = m_pEngine->m_side;
    to->m_type = 0;
    // Must be set before selectAvailable, whose marks depend on the latest stone.
    m_last = to->m_index;
    if (type != MOVE_SEARCH)
        selectAvailable();
    return code;
}

int Bluenile::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

void Bluenile::selectAvailable()
{
    if (!m_pBoard)
        return;
    // The side passed makes no difference to legalMoves, which ignores it.
    zu::markLegalTargets(*this, 0, true);
}

int Bluenile::onSelectCell(CELL*, STONE)
{
    selectAvailable();
    return 0;
}

void Bluenile::savePosition(int depth)
{
    if (depth >= 0 && depth < XEngine::LEVELS)
        m_saved[depth] = m_last;
}

void Bluenile::restPosition(int depth)
{
    if (depth >= 0 && depth < XEngine::LEVELS)
        m_last = m_saved[depth];
}

// Which stone was dropped last cannot be read from the cells: a set-up holds free and
// closed cells only.
bool Bluenile::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    int free = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const STONE s = m_pBoard->m_cells[i].m_stone;
        if (s != STONE_FREE && s != STONE_CLOSED)
            return zu::refuseSetup(*this, "A set-up holds free and blocked cells only: the stone dropped last "
                                          "cannot be told");
        free += s == STONE_FREE;
    }
    return free > 0 || zu::refuseSetup(*this, "No cell is free");
}

// The first drop after a set-up may therefore go on any free cell.
void Bluenile::onSetupModeEnd() { m_last = -1; }

std::uint64_t Bluenile::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
