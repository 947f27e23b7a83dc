#include "view/xMoveGrid.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

// The recorded moves: the history length, bounded by the history's size.
int recordedMoves(XEngine const& engine) { return std::clamp(engine.m_moveCount, 0, XEngine::HISTORY_SIZE); }

bool isFirstSide(STONE side) { return side == 0; }

// A one-player puzzle has no second side: its moves stand in one column.
bool isOneColumn()
{
    XBase const* core = XBase::me();
    return core && core->getGame() && core->getGame()->m_singlePlayer;
}

// Walks the recorded turns (XEngine::joinsTurn) in order with the placement rule: a turn of
// side 0 goes to column 0 of the current row, one row further down when the turn before was
// also side 0's; a turn of side 1 goes to column 1 and the row advances after it. In one
// column every turn has a row of its own. `visit` gets the turn's first and last record,
// its row and column, and stops the walk by returning true.
template <class Visit> void walkTurns(XEngine const& engine, bool oneColumn, Visit visit)
{
    const int n = recordedMoves(engine);
    int row = 0;
    bool previousFirst = false;
    for (int i = 0; i < n;) {
        const int last = std::min(engine.turnEnd(i), n - 1);
        if (oneColumn) {
            if (visit(i, last, row++, 0))
                return;
            i = last + 1;
            continue;
        }
        const bool first = isFirstSide(engine.m_history[i].side);
        if (first && previousFirst)
            ++row;
        if (visit(i, last, row, first ? 0 : 1))
            return;
        if (!first)
            ++row;
        previousFirst = first;
        i = last + 1;
    }
}

}  // namespace

XMoveGrid::XMoveGrid()
{
    setColumns(false);
    m_rowCount = 1;
}

void XMoveGrid::setColumns(bool oneColumn)
{
    if (oneColumn) {
        m_colCount = 1;
        m_cols[0].m_title = "Moves";
        m_cols[1].m_title.clear();
        return;
    }
    m_colCount = 2;
    m_cols[0].m_title = "1st\nplayer";
    m_cols[1].m_title = "2nd\nplayer";
}

std::vector<XMoveGrid::Turn> const& XMoveGrid::turns() const
{
    XBase const* core = XBase::me();
    if (!core) {
        m_turns.clear();
        m_cellTurn.clear();
        m_sides.clear();
        return m_turns;
    }
    XEngine const& engine = core->m_engine;
    BaseGame const* game = engine.m_game;
    const bool inParts = game && !game->m_singlePlayer && !game->m_againIsPass;
    const int n = recordedMoves(engine);
    std::string sides(static_cast<std::size_t>(n), '\0');
    for (int i = 0; i < n; ++i)
        sides[static_cast<std::size_t>(i)] = static_cast<char>(engine.m_history[i].side);
    if (game == m_game && inParts == m_inParts && sides == m_sides)
        return m_turns;
    m_game = game;
    m_inParts = inParts;
    m_sides.swap(sides);
    m_turns.clear();
    walkTurns(engine, isOneColumn(), [this](int first, int last, int r, int c) {
        m_turns.push_back({first, last, r, c});
        return false;
    });
    m_cellTurn.assign(m_turns.empty() ? 0 : static_cast<std::size_t>(2 * (m_turns.back().row + 1)), -1);
    for (std::size_t t = 0; t < m_turns.size(); ++t)
        m_cellTurn[static_cast<std::size_t>(2 * m_turns[t].row + m_turns[t].col)] = static_cast<int>(t);
    return m_turns;
}

int XMoveGrid::getMoveNo(int row, int col) const
{
    if (row < 0 || col < 0 || col >= (isOneColumn() ? 1 : 2))
        return -1;
    std::vector<Turn> const& all = turns();
    const std::size_t cell = static_cast<std::size_t>(2 * row + col);
    return cell < m_cellTurn.size() && m_cellTurn[cell] >= 0 ? all[static_cast<std::size_t>(m_cellTurn[cell])].last
                                                             : -1;
}

bool XMoveGrid::getCellOfMove(int move, int& row, int& col) const
{
    std::vector<Turn> const& all = turns();
    if (all.empty() || move < 0 || move > all.back().last)
        return false;
    // The turns are in history order: the first whose last record reaches the move.
    auto it = std::lower_bound(all.begin(), all.end(), move, [](Turn const& t, int m) { return t.last < m; });
    if (it == all.end() || move < it->first)
        return false;
    row = it->row;
    col = it->col;
    return true;
}

int XMoveGrid::getMoveRows() const
{
    if (isOneColumn())
        return static_cast<int>(turns().size()) + 1;
    // A: side 0's turns, two for one that follows another of side 0; B: side 1's turns.
    // The larger and one empty row.
    int a = 0, b = 0;
    bool previousFirst = false;
    for (Turn const& t : turns()) {
        const bool first = t.col == 0;
        if (first)
            a += previousFirst ? 2 : 1;
        else
            ++b;
        previousFirst = first;
    }
    return std::max(a, b) + 1;
}

void XMoveGrid::redraw()
{
    setColumns(isOneColumn());
    m_rowCount = getMoveRows();
}

void XMoveGrid::getData(int row, int col, char* buf, int len)
{
    if (!buf || len < 0)
        return;
    buf[0] = '\0';
    XBase const* core = XBase::me();
    const int last = getMoveNo(row, col);
    if (last < 0 || !core || !core->getGame())
        return;
    XEngine const& engine = core->m_engine;
    const int first = engine.turnStart(last);
    std::stringstream out;
    core->getGame()->writeTurn(out, core->getGame()->m_notation, &engine.m_history[first], last - first + 1);
    const std::string text = out.str();
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(len));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}
