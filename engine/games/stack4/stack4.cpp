/*
 * Rules and scoring of a game in which stones stack up in columns and a line of m_lineLength of
 * one side wins. Moves come from legalMoves, which relies on isPlayable. onMove places the stone,
 * tests it with makesLine and otherwise scores the position with evaluate, which also counts the
 * free cells that tell a draw. Stones in play are 0 or 1; a finished line is renumbered 4 or 5,
 * which run no longer counts. Directions go in pairs, d and d + 1 being the two ways along one
 * line.
 */
#include "engine/games/stack4/stack4.h"

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

namespace {

const int SIZES[] = {7, 7, 8, 8, 9, 9, 10, 10, 0, 0};
// Values of a run by its length: open at its far end, or closed.
const double OPEN_RUN[12] = {4, 16, 1280, 2650, 5120, 5120, 512, 512, 512, 512, 512, 512};
const double CLOSED_RUN[13] = {1, 4, 16, 64, 265, 265, 265, 265, 265, 265, 265, 265, 265};

// The length is the index, clamped to the table's last entry: 11 here, 12 for the closed runs. A
// table that changes size needs its clamp changed too.
double openValue(int n) { return OPEN_RUN[n < 0 ? 0 : n > 11 ? 11 : n]; }
double closedValue(int n) { return CLOSED_RUN[n < 0 ? 0 : n > 12 ? 12 : n]; }

}  // namespace

Stack4::Stack4()
{
    m_gameCode = 120;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = group_FOUR_IN_ROW;
    m_name = MSG_GAME_STACK4;
    m_levelCount = 9;
    m_moveKind = MOVES_PLACE;
    m_layout = LAYOUT_GRID;
    m_notation = NOTATION_ALGEBRAIC;
    m_dimension = 8;
    m_depthOffset = 0;
    m_optionsMenu = true;
    m_sizes = SIZES;
    m_markStyle = MARK_FREE;
    m_rulesKey = "stack4_move";
    m_infoKey = "stack4_history";
    m_goalKey = "stack4_goal";
    m_helpPage = "stack4";
}

void Stack4::onInit() { m_engine = XEngine::pMe; }

// Row 0 is the bottom row (the row named 1).
CELL* Stack4::below(CELL const* cell) const { return cell->m_next[0]; }

// A cell with nothing below it is on the bottom row and needs no support. The stone beneath must
// be 0 or 1, so a cell above a marked winning stone is refused.
bool Stack4::isPlayable(CELL const* cell) const
{
    if (!cell || !cell->isFree())
        return false;
    CELL const* b = below(cell);
    return !b || (b->m_stone == 0 || b->m_stone == 1);
}

void Stack4::legalMoves(STONE, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    for (int c = 0; c < m_cols; ++c)
        for (int r = 0; r < m_rows; ++r) {
            CELL* cell = m_pBoard->isCell(c, r);
            if (cell && cell->isFree()) {
                if (isPlayable(cell))
                    out.add(cell->m_index, -1);
                // Only the lowest free cell of a column can be supported, so the scan stops there
                // and a column gives at most one move.
                break;
            }
        }
}

void Stack4::onBegin(bool)
{
    m_moveKind = MOVES_PLACE;
    if (m_pBoard)
        zu::markLegalTargets(*this, 0, false);
}

bool Stack4::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != m_rows * m_cols)
        return zu::refuseSetup(*this, "the board is not set up");
    int count[2] = {0, 0};
    bool free = false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.isFree()) {
            free = true;
            continue;
        }
        if (c.m_stone != 0 && c.m_stone != 1)
            return zu::refuseSetup(*this, "only the two sides' stones go on the board");
        // Looking one cell down is enough: in any column with a gap, some stone rests directly on
        // a free cell.
        CELL const* b = below(&c);
        if (b && b->isFree())
            return zu::refuseSetup(*this, "a stone floats above an empty cell, at " + zu::cellName(*this, i));
        ++count[c.m_stone];
    }
    const STONE s = zu::setupSideToMove(*this);
    // Side 0 starts, so s is also the surplus side 0 must have: 5 against 5 stones means side 0 is
    // to move, 5 against 4 means side 1.
    if (count[0] != count[1] + s)
        return zu::refuseSetup(*this, zu::sideName(*this, 0) + " " + std::to_string(count[0]) + ", " +
                                          zu::sideName(*this, 1) + " " + std::to_string(count[1]) +
                                          " stones: that is not " + zu::sideName(*this, s) + "'s turn");
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if ((c.m_stone == 0 || c.m_stone == 1) && makesLine(&c, c.m_stone))
            return zu::refuseSetup(*this, "four in a line stand already: the game is over");
    }
    // Tested after the lines, so a full board that holds a line is refused for the line.
    if (!free)
        return zu::refuseSetup(*this, "the board is full: the game is over");
    return true;
}

void Stack4::onSetupModeEnd()
{
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i)
        m_pBoard->m_cells[i].m_type = 0;
    onSelectCell(nullptr, zu::setupSideToMove(*this));
}

int Stack4::onSelectCell(CELL*, STONE side)
{
    if (m_pBoard)
        zu::markLegalTargets(*this, side, false);
    return 0;
}

// Counts the side's stones next to the cell in one direction, up to the edge or the first other
// value. The cell's own stone is never read, so makesLine can also ask about a cell that is still
// empty.
int Stack4::run(CELL const* cell, int d, STONE side) const
{
    int n = 0;
    for (CELL const* c = cell->m_next[d]; c && c->m_stone == side; c = c->m_next[d])
        ++n;
    return n;
}

bool Stack4::makesLine(CELL const* cell, STONE side) const
{
    for (int d = 0; d < 8; d += 2)
        if (1 + run(cell, d, side) + run(cell, d + 1, side) >= m_lineLength)
            return true;
    return false;
}

// Every free cell scores the runs it would join or separate, for the side and against it.
double Stack4::evaluate(STONE s)
{
    m_freeCells = 0;
    double value = 0.0;
    // Free cells count whether or not they can be played yet. A run is met from each free end: two
    // stones with a free cell at both ends add 1280 twice.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& cell = m_pBoard->m_cells[i];
        if (!cell.isFree())
            continue;
        ++m_freeCells;
        for (int d = 0; d < 8; d += 2) {
            STONE colour[2];
            int length[2];
            bool open[2];
            for (int k = 0; k < 2; ++k) {
                CELL const* first = cell.m_next[d + k];
                colour[k] = first ? first->m_stone : STONE_FREE;
                length[k] = 0;
                open[k] = false;
                if (colour[k] == 0 || colour[k] == 1) {
                    CELL const* c = first;
                    while (c && c->m_stone == colour[k]) {
                        ++length[k];
                        c = c->m_next[d + k];
                    }
                    open[k] = c && c->isFree();
                }
            }
            // The runs on the two sides differ, so each is valued alone: one own stone with a free
            // far end gives 16, two enemy stones against the edge take 16 away.
            if (colour[0] != colour[1]) {
                for (int k = 0; k < 2; ++k)
                    if (colour[k] == 0 || colour[k] == 1) {
                        const double v = open[k] ? openValue(length[k]) : closedValue(length[k]);
                        value += colour[k] == s ? v : -v;
                    }
            } else if (colour[0] == 0 || colour[0] == 1) {
                // Filling the cell would join both runs, hence the extra 1. One stone and two
                // stones make 4, worth 5120 if both far ends are free and 265 otherwise.
                const int n = length[0] + length[1] + 1;
                const double v = open[0] && open[1] ? openValue(n) : closedValue(n);
                value += colour[0] == s ? v : -v;
            }
        }
    }
    return value;
}

MoveCode Stack4::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || from || !isPlayable(to))
        return MOVE_REJECTED;
    const STONE s = m_engine ? m_engine->m_side : 0;
    // A stone on a cell where the opponent would make four is a block.
    const bool blocks = makesLine(to, otherSide(s));
    // The cell goes on the board's stack before its stone and type change.
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH)
        m_pBoard->toStack(to);
    to->m_stone = s;
    to->m_type = 0;
    MoveCode code;
    if (makesLine(to, s)) {
        code = MOVE_WON;
    } else {
        // evaluate must run before m_freeCells is read below, since it does the counting. A
        // winning move skips it, so a win with the last stone is a win, not a draw, and
        // m_moveValue keeps its earlier value.
        m_moveValue = evaluate(s);
        m_moveClass = blocks ? 5 : 0;
        code = m_freeCells == 0 ? MOVE_DRAWN : MOVE_DONE;
    }
    // Classifying takes the stone off again, while a search move leaves it standing. Lines are
    // marked only for replayed and real moves, so a search keeps plain 0 and 1 stones.
    if (type == MOVE_CLASSIFY)
        to->m_stone = STONE_FREE;
    else if (code == MOVE_WON && (type == MOVE_REPLAY || type == MOVE_REAL))
        markLines(to, s);
    return code;
}

// The stones of every winning line through the cell are marked 4 (side 0) or 5 (side 1).
void Stack4::markLines(CELL* cell, STONE side)
{
    for (int d = 0; d < 8; d += 2) {
        // Both lengths are taken before any stone is renumbered, as run would stop at a marked
        // one. The cell itself is shared by all the lines and is marked last.
        const int a = run(cell, d, side), b = run(cell, d + 1, side);
        if (1 + a + b < m_lineLength)
            continue;
        CELL* c = cell->m_next[d];
        for (int k = 0; k < a; ++k, c = c->m_next[d])
            c->m_stone = side + 4;
        c = cell->m_next[d + 1];
        for (int k = 0; k < b; ++k, c = c->m_next[d + 1])
            c->m_stone = side + 4;
    }
    cell->m_stone = side + 4;
}

int Stack4::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_engine)
        return 0;
    return zu::listLegalMoves(*this, *m_engine, list, side);
}

MyMenuP* Stack4::getGameMenu() { return zu::sizesMenu(*this, m_menuBuilt); }

// Whole turns; a stone that makes four, or fills the board, ends the game and counts at any
// depth.
std::uint64_t Stack4::perftTurns(STONE side, int depth)
{
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::SameTurn, true});
}
