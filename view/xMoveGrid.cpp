#include "view/xMoveGrid.h"

#include <algorithm>

#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

// The recorded moves: the history length, bounded by the history's size.
int recordedMoves(XEngine const& engine) { return std::clamp(engine.m_moveCount, 0, XEngine::HISTORY_SIZE); }

bool isFirstSide(STONE side) { return side == 0; }

}  // namespace

XMoveGrid::XMoveGrid()
{
    m_colCount = 2;
    m_cols[0].m_title = "1st\nplayer";
    m_cols[1].m_title = "2nd\nplayer";
    m_rowCount = 1;
}

// The walk: a move of side 0 goes to column 0 of the current row, one row further down when
// the move before was also side 0's; a move of side 1 goes to column 1 and the row advances
// after it.
int XMoveGrid::getMoveNo(int row, int col) const
{
    XBase const* core = XBase::me();
    if (!core || row < 0 || col < 0 || col > 1)
        return -1;
    XEngine const& engine = core->m_engine;
    const int n = recordedMoves(engine);
    int r = row;
    bool previousFirst = false;
    for (int i = 0; i < n; ++i) {
        const bool first = isFirstSide(engine.m_history[i].side);
        if (first && previousFirst)
            --r;
        if (r < 0)
            return -1;
        if (r == 0 && col == (first ? 0 : 1))
            return i;
        if (!first)
            --r;
        previousFirst = first;
    }
    return -1;
}

bool XMoveGrid::getCellOfMove(int move, int& row, int& col) const
{
    XBase const* core = XBase::me();
    if (!core || move < 0)
        return false;
    XEngine const& engine = core->m_engine;
    if (move >= recordedMoves(engine))
        return false;
    int r = 0;
    bool previousFirst = false;
    for (int i = 0; i <= move; ++i) {
        const bool first = isFirstSide(engine.m_history[i].side);
        if (first && previousFirst)
            ++r;
        if (i == move) {
            row = r;
            col = first ? 0 : 1;
            return true;
        }
        if (!first)
            ++r;
        previousFirst = first;
    }
    return false;
}

int XMoveGrid::getMoveRows() const
{
    XBase const* core = XBase::me();
    if (!core)
        return 1;
    XEngine const& engine = core->m_engine;
    const int n = recordedMoves(engine);
    int a = 0, b = 0;
    bool previousFirst = false;
    for (int i = 0; i < n; ++i) {
        const bool first = isFirstSide(engine.m_history[i].side);
        if (first)
            a += previousFirst ? 2 : 1;
        else
            ++b;
        previousFirst = first;
    }
    return std::max(a, b) + 1;
}

void XMoveGrid::redraw() { m_rowCount = getMoveRows(); }

void XMoveGrid::getData(int row, int col, char* buf, int len)
{
    if (!buf || len < 0)
        return;
    buf[0] = '\0';
    const int move = getMoveNo(row, col);
    XBase const* core = XBase::me();
    if (move < 0 || !core || !core->getGame())
        return;
    core->toString(buf, len + 1, core->getGame()->m_notation, core->m_engine.m_history[move]);
}
