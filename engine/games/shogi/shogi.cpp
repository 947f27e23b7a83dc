#include "engine/games/shogi/shogi.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/xbase.h"

namespace {

constexpr STONE_TYPE PAWN = 13, KNIGHT = 14, LANCE = 17;

// The kinds with a promoted form: pawn, knight, bishop, rook, lance, silver.
bool canPromote(STONE_TYPE type) { return (type >= 13 && type <= 17) || type == 19; }

bool inZone(STONE side, int row) { return side == 0 ? row >= 6 && row <= 8 : row >= 0 && row <= 2; }

// Rows a piece of that kind may not stand on: it would have no further move.
bool isDeadRow(STONE side, STONE_TYPE type, int row)
{
    const int last = side == 0 ? 8 : 0;
    const int nextToLast = side == 0 ? 7 : 1;
    if (type == PAWN || type == LANCE)
        return row == last;
    if (type == KNIGHT)
        return row == last || row == nextToLast;
    return false;
}

} // namespace

Shogi::Shogi()
{
    m_piecePicker = PICKER_SHOGI, m_handPanels = true, m_asksPromotion = true;
    m_gameCode = 2;
    m_hasRules = false;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 3;
    m_name = MSG_GAME_SHOGI;
    m_levelCount = 7;
}

int Shogi::handCount(STONE side) const
{
    if (side != 0 && side != 1)
        return 0;
    int n = 0;
    for (int count : m_hand[side])
        n += count > 0 ? count : 0;
    return n;
}

STONE_TYPE Shogi::getParatroup(STONE side, int n) const
{
    if ((side != 0 && side != 1) || n < 0)
        return NO_DROP;
    for (int k = 0; k < HAND_KINDS; ++k) {
        const int count = m_hand[side][k] > 0 ? m_hand[side][k] : 0;
        if (n < count)
            return HAND_FIRST + k;
        n -= count;
    }
    return NO_DROP;
}

void Shogi::selectDrops(STONE_TYPE type)
{
    m_dropType = type >= HAND_FIRST && type < HAND_FIRST + HAND_KINDS ? type : NO_DROP;
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    if (!board)
        return;
    const STONE side = core->m_engine.m_side;
    for (int i = 0; i < board->m_count; ++i) {
        CELL& c = board->m_cells[i];
        if (m_dropType == NO_DROP)
            c.m_available = CELL_AVAILABLE;
        else
            c.m_available = c.m_stone == STONE_FREE && !isDeadRow(side, m_dropType, c.m_row) ? CELL_AVAILABLE
                                                                                           : CELL_NOT_AVAILABLE;
    }
}

bool Shogi::isAskForPromotion(CELL const* from, CELL const* to) const
{
    if (!from || !to)
        return false;
    const STONE side = from->m_stone;
    const STONE_TYPE type = from->m_type;
    if ((side != 0 && side != 1) || !canPromote(type))
        return false;
    if (!inZone(side, from->m_row) && !inZone(side, to->m_row))
        return false;
    const int last = side == 0 ? 8 : 0;
    if ((type == PAWN || type == KNIGHT || type == LANCE) && to->m_row == last)
        return false;
    return true;
}
