/*
 * Runs the knight's tour puzzle for one player and solves it on request. Visited cells stay
 * occupied, so onMove tells a jump, a dead end and a finished tour apart by the free cells alone.
 * m_numbers holds a tour as step numbers: solve() fills it from m_start, and showNumbers() copies
 * it to the board. onBegin takes the start that setSubCode stored or draws one, and puts the
 * knight there.
 */
#include "engine/games/knighttour/knightTour.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/myEnv.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

namespace {

const int SIZES[] = {5, 5, 6, 6, 7, 7, 8, 8, 0, 0};
// (column step, row step), in the solver's order.
const int JUMP[8][2] = {{2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}, {1, -2}, {2, -1}};

}  // namespace

namespace knightTour {

// Depth-first search that tries the jump with the fewest ways onward first (Warnsdorff's rule) and
// steps back from dead ends. The caller owns steps, which needs size * size entries, row by row;
// on success they hold 1 to size * size. Sizes other than 6 to 8 return false with steps
// untouched.
bool solveKnightTour(int size, int column, int row, int* steps)
{
    if (size < 6 || size > 8 || column < 0 || row < 0 || column >= size || row >= size)
        return false;
    const int cells = size * size;
    std::fill(steps, steps + cells, 0);
    auto onBoard = [size](int c, int r) { return c >= 0 && r >= 0 && c < size && r < size; };
    // Also called for cells off the board or already visited; makeLevel ranks those too, and the
    // main loop skips them.
    auto onward = [&](int c, int r) {
        int n = 0;
        for (auto const& j : JUMP)
            if (onBoard(c + j[0], r + j[1]) && steps[(r + j[1]) * size + c + j[0]] == 0)
                ++n;
        return n;
    };
    struct Level {
        int cell, next;
        int order[8];
    };
    auto makeLevel = [&](int cell) {
        Level l{cell, 0, {}};
        const int c = cell % size, r = cell / size;
        int count[8];
        for (int k = 0; k < 8; ++k) {
            l.order[k] = k;
            count[k] = onward(c + JUMP[k][0], r + JUMP[k][1]);
        }
        // Equal counts keep the order of JUMP, so the same start gives the same tour. The order
        // stays right after stepping back, as the cells marked later are zero again by then.
        std::stable_sort(l.order, l.order + 8, [&](int a, int b) { return count[a] < count[b]; });
        return l;
    };
    std::vector<Level> stack;
    steps[row * size + column] = 1;
    stack.push_back(makeLevel(row * size + column));
    while (!stack.empty()) {
        if (static_cast<int>(stack.size()) == cells)
            break;
        Level& top = stack.back();
        bool pushed = false;
        while (top.next < 8) {
            const int k = top.order[top.next++];
            const int c = top.cell % size + JUMP[k][0], r = top.cell / size + JUMP[k][1];
            if (!onBoard(c, r) || steps[r * size + c] != 0)
                continue;
            // The new cell is not on the stack yet, hence the + 1: the first jump gets 2. It is
            // marked before makeLevel so that the onward counts leave it out.
            steps[r * size + c] = static_cast<int>(stack.size()) + 1;
            stack.push_back(makeLevel(r * size + c));
            // push_back may move the levels in memory, so top must not be used from here on.
            pushed = true;
            break;
        }
        if (!pushed) {
            // No jump is left: the cell is freed and the level below goes on with its next jump.
            // Once the start itself is popped, no tour exists and steps is all zero.
            steps[stack.back().cell] = 0;
            stack.pop_back();
        }
    }
    if (stack.empty())
        return false;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c)
            std::printf(c ? ",%3d" : "%3d", steps[r * size + c]);
        std::printf("\n");
    }
    std::printf("\n");
    return true;
}

// Checks an open tour: each number from 1 to size * size occurs once, and successive numbers lie a
// knight's jump apart. The last cell need not lead back to the first.
bool isTour(int size, std::vector<int> const& steps)
{
    const int cells = size * size;
    if (static_cast<int>(steps.size()) != cells)
        return false;
    std::vector<int> at(cells + 1, -1);
    for (int i = 0; i < cells; ++i) {
        if (steps[i] < 1 || steps[i] > cells || at[steps[i]] >= 0)
            return false;
        at[steps[i]] = i;
    }
    for (int k = 1; k < cells; ++k) {
        const int dc = std::abs(at[k] % size - at[k + 1] % size), dr = std::abs(at[k] / size - at[k + 1] / size);
        if (!((dc == 1 && dr == 2) || (dc == 2 && dr == 1)))
            return false;
    }
    return true;
}

}  // namespace knightTour

KnightTour::KnightTour()
{
    m_gameCode = 291;
    m_rows = 6;
    m_cols = 6;
    m_gameGroup = group_PUZZLES;
    m_name = MSG_GAME_KNIGHT_TOUR;
    m_levelCount = 2;
    m_sizes = SIZES;
    m_dimension = 8;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_pieceFamily = PIECES_CHESS;
    m_optionsMenu = true;
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_markStyle = MARK_FREE;
    m_singlePlayer = true;
    m_computerOpponent = false;
    m_giveUpAllowed = true;
    m_setupAllowed = false;
    m_rulesKey = "knight_tour_move";
    m_infoKey = "knight_tour_history";
    m_goalKey = "knight_tour_goal";
    m_showStoneTotal = false;  // a puzzle without pieces to count at its end
    m_helpPage = "knight_tour";
    m_wikiPage = "Knight's_tour";
}

bool KnightTour::isAllowedStart(int row, int col) const
{
    // A knight changes colour with each jump, and a board of 25 cells has 13 with an even row +
    // col and 12 with an odd one, so a full tour must start on an even cell. The same holds for 49
    // cells, with 25 and 24.
    if ((m_rows == 5 && m_cols == 5) || (m_rows == 7 && m_cols == 7))
        return (row + col) % 2 == 0;
    return true;
}

// Gives the jumps that stay on the board, occupied or not; callers test the targets themselves.
KnightTour::Jumps KnightTour::jumps(int cell) const
{
    Jumps out;
    CELL const* c = m_pBoard->cell(cell);
    if (!c)
        return out;
    for (auto const& j : JUMP) {
        const int r = c->m_gridRow + j[1], col = c->m_gridCol + j[0];
        if (r >= 0 && col >= 0 && r < m_rows && col < m_cols)
            out.cells[out.count++] = r * m_cols + col;
    }
    return out;
}

void KnightTour::onBegin(bool keepHistory)
{
    if (!m_pBoard)
        return;
    const int cells = m_rows * m_cols;
    // A new puzzle needs a start and fresh numbers; otherwise both are kept and the knight just
    // returns to its start.
    if (!keepHistory || static_cast<int>(m_numbers.size()) != cells || m_start >= cells) {
        m_numbers.assign(cells, 0);
        int start = m_forcedStart;
        if (start < 0 || start >= cells || !isAllowedStart(start / m_cols, start % m_cols)) {
            do
                start = std::rand() % cells;
            while (!isAllowedStart(start / m_cols, start % m_cols));
        }
        m_start = start;
        // A stored given-up game comes back with its tour.
        m_tourShown = m_showStoredTour && start == m_forcedStart;
        m_showStoredTour = false;
        if (m_tourShown)
            m_tourShown = solve();
    }
    m_current = m_start;
    CELL* c = m_pBoard->cell(m_start);
    c->m_stone = 0;
    c->m_type = KNIGHT;
    showNumbers();
}

void KnightTour::showNumbers()
{
    for (int i = 0; i < m_pBoard->m_count && i < static_cast<int>(m_numbers.size()); ++i)
        m_pBoard->m_cells[i].m_value = m_numbers[i];
}

int KnightTour::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_index != m_current)
        return 0;
    for (int t : jumps(cell->m_index))
        if (m_pBoard->m_cells[t].isFree())
            m_pBoard->m_cells[t].m_available = CELL_AVAILABLE;
    return 1;
}

MoveCode KnightTour::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || from->m_index != m_current || !to->isFree())
        return MOVE_REJECTED;
    const Jumps targets = jumps(from->m_index);
    if (std::find(targets.begin(), targets.end(), to->m_index) == targets.end())
        return MOVE_REJECTED;
    // The source keeps its stone, which is what marks it as visited, so each jump leaves one free
    // cell fewer.
    to->m_stone = from->m_stone;
    to->m_type = KNIGHT;
    bool onward = false;
    for (int t : jumps(to->m_index))
        onward |= m_pBoard->m_cells[t].isFree();
    bool anyFree = false;
    for (int i = 0; i < m_pBoard->m_count; ++i)
        anyFree |= m_pBoard->m_cells[i].isFree();
    // A dead end loses while a free cell remains; on 36 cells the 35th jump wins.
    const MoveCode code = onward ? MOVE_AGAIN : anyFree ? MOVE_LOST : MOVE_WON;
    if (type == MOVE_CLASSIFY) {
        to->m_stone = STONE_FREE;
        to->m_type = 0;
        return code;
    }
    from->m_type = 0;  // the trail
    m_current = to->m_index;
    if (type == MOVE_REAL) {
        m_forcedStart = -1;  // a game of one's own: the next new game draws its start
        m_tourShown = false;
    }
    return code;
}

int KnightTour::getListMoves(GAMEMOVE* list, STONE)
{
    // The jumps the knight may make; the puzzle is never searched.
    if (!m_pBoard)
        return 0;
    int n = 0;
    for (int t : jumps(m_current))
        if (m_pBoard->m_cells[t].isFree()) {
            list[n] = GAMEMOVE();
            list[n].to = t;
            list[n].from = m_current;
            ++n;
        }
    return n;
}

// Plain recursion in the order of JUMP, used when solveKnightTour returns false, as it does for 5
// by 5. depth counts from 0, m_numbers must be zero at the first call, and a failed call zeroes
// its cell again.
bool KnightTour::solveBacktracking(CELL* cell, int depth)
{
    m_numbers[cell->m_index] = depth + 1;
    if (depth + 1 == m_pBoard->m_count)
        return true;
    for (int t : jumps(cell->m_index))
        if (m_numbers[t] == 0 && solveBacktracking(&m_pBoard->m_cells[t], depth + 1))
            return true;
    m_numbers[cell->m_index] = 0;
    return false;
}

bool KnightTour::solve()
{
    const int cells = m_rows * m_cols;
    m_numbers.assign(cells, 0);
    if (m_rows == m_cols && knightTour::solveKnightTour(m_rows, m_start % m_cols, m_start / m_cols, m_numbers.data()))
        return true;
    if (solveBacktracking(&m_pBoard->m_cells[m_start], 0))
        return true;
    std::printf("no solution\n");
    m_numbers.assign(cells, 0);
    return false;
}

void KnightTour::giveUp()
{
    XEngine* e = XEngine::pMe;
    if (!m_pBoard || !e || e->m_game != this || e->isBusy())
        return;
    m_tourShown = solve();
    if (!e->takeBackAll(false)) {
        // Nothing to take back: show the numbers on the board as it is.
        showNumbers();
    }
    // The moves tried are gone: the list, the stored game and a saved one hold the start and
    // its tour, which is what comes back.
    e->m_moveCount = 0;
    m_moves.clear();
    if (MyEnv* env = MyEnv::pMe) {
        env->onPositionChanged();
        env->repaint();
    }
}

// Turns the present game's code back into m_forcedStart and m_showStoredTour, which the next fresh
// onBegin reads.
void KnightTour::onLeave() { setSubCode(getSubCode()); }

void KnightTour::setSubCode(int code)
{
    // The start is stored plus one, so 0 means none: 9 gives cell 8, while 0 gives -1 and onBegin
    // draws a start. TOUR_SHOWN + 9 gives cell 8 with its tour shown.
    m_forcedStart = code % TOUR_SHOWN - 1;
    m_showStoredTour = (code & TOUR_SHOWN) != 0;
}

MyMenuP* KnightTour::getGameMenu() { return zu::sizesMenu(*this, m_menuBuilt); }
