// The knight's tour: the solvers find a tour from every start they allow, checked by a walk
// of the numbers; the puzzle's moves, its end as solved or stuck, and giving up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../../engineScope.h"
#include "engine/games/knighttour/knightTour.h"

namespace {

// Walks the numbers 1, 2, ... and checks every step is a knight's jump and every cell is
// visited once.
bool walksAsAKnight(int rows, int cols, std::vector<int> const& n, int start)
{
    const int cells = rows * cols;
    if (static_cast<int>(n.size()) != cells || n[start] != 1)
        return false;
    int at = start;
    std::vector<bool> seen(cells, false);
    seen[at] = true;
    for (int k = 2; k <= cells; ++k) {
        int next = -1;
        for (int i = 0; i < cells; ++i)
            if (n[i] == k)
                next = next < 0 ? i : -2;
        if (next < 0 || seen[next])
            return false;
        const int dr = std::abs(next / cols - at / cols), dc = std::abs(next % cols - at % cols);
        if (dr * dc != 2)
            return false;
        seen[next] = true;
        at = next;
    }
    return true;
}

struct TourScope : EngineScope<KnightTour> {
    explicit TourScope(int size) : EngineScope<KnightTour>(std::make_unique<KnightTour>())
    {
        game().m_rows = game().m_cols = size;
        engine().m_interactive = false;
        engine().startNewGame();
    }
    // Restarts with the knight on the cell.
    void startAt(int cell)
    {
        game().m_start = cell;
        game().m_current = cell;
        for (int i = 0; i < board().m_count; ++i) {
            board().m_cells[i].m_stone = STONE_FREE;
            board().m_cells[i].m_type = 0;
        }
        board().m_cells[cell].m_stone = 0;
        board().m_cells[cell].m_type = KnightTour::KNIGHT;
    }
    MoveCode jump(int to) { return engine().doMove(MOVE_REAL, cell(to), cell(game().m_current)); }
};

}  // namespace

TEST(KnightTour, FixedSizeSolverFromEveryStart)
{
    for (int size : {6, 7, 8})
        for (int cell = 0; cell < size * size; ++cell) {
            if (size == 7 && (cell / 7 + cell % 7) % 2)
                continue;  // an odd board has open tours only from the majority colour
            SCOPED_TRACE(std::to_string(size) + " cell " + std::to_string(cell));
            std::vector<int> steps(size * size);
            ASSERT_TRUE(knightTour::solveKnightTour(size, cell % size, cell / size, steps.data()));
            EXPECT_TRUE(walksAsAKnight(size, size, steps, cell));
        }
    std::vector<int> steps(25);
    EXPECT_FALSE(knightTour::solveKnightTour(5, 0, 0, steps.data())) << "no fixed-size solver for 5 x 5";
}

TEST(KnightTour, GivingUpShowsATourOnEveryBoard)
{
    for (int size : {5, 6, 7, 8}) {
        TourScope s(size);
        int allowed = 0;
        for (int cell = 0; cell < size * size; ++cell) {
            if (!s.game().isAllowedStart(cell / size, cell % size))
                continue;
            ++allowed;
            if (size == 8 && cell % 9)
                continue;  // the fixed-size solver has been walked above; a sample here
            SCOPED_TRACE(std::to_string(size) + " cell " + std::to_string(cell));
            s.startAt(cell);
            ASSERT_TRUE(s.game().solve());
            EXPECT_TRUE(walksAsAKnight(size, size, s.game().numbers(), cell));
        }
        EXPECT_EQ(allowed, size == 5 ? 13 : size == 7 ? 25 : size * size);
    }
    // Giving up after some moves goes back to the start and shows the numbers there.
    TourScope s(6);
    s.startAt(0);
    ASSERT_EQ(s.jump(13), MOVE_AGAIN);
    s.game().giveUp();
    EXPECT_EQ(s.engine().m_moveIndex, 0);
    EXPECT_EQ(s.game().m_current, 0);
    EXPECT_EQ(s.cell(0)->m_value, 1);
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i)
        shown.push_back(s.cell(i)->m_value);
    EXPECT_TRUE(walksAsAKnight(6, 6, shown, 0));
}

TEST(KnightTour, MovesAndEnds)
{
    TourScope s(5);
    for (int i = 0; i < 50; ++i) {
        s.engine().startNewGame();
        const int start = s.game().m_start;
        EXPECT_EQ((start / 5 + start % 5) % 2, 0) << "5 x 5 starts on the majority colour";
    }
    s.startAt(0);
    EXPECT_EQ(s.engine().doMove(MOVE_REAL, s.cell(1), s.cell(0)), MOVE_REJECTED) << "not a knight's jump";
    EXPECT_EQ(s.jump(7), MOVE_AGAIN);  // (row 1, column 2)
    EXPECT_EQ(s.cell(0)->m_stone, 0) << "the trail stays";
    EXPECT_EQ(s.engine().doMove(MOVE_REAL, s.cell(0), s.cell(7)), MOVE_REJECTED) << "no visited cell again";
    EXPECT_EQ(s.engine().doMove(MOVE_REAL, s.cell(14), s.cell(0)), MOVE_REJECTED) << "only the knight moves";
    s.game().onSelectCell(s.cell(0), 0);
    EXPECT_EQ(s.cell(11)->m_available, CELL_NOT_AVAILABLE) << "only the knight's cell can be chosen";
    GAMEMOVE list[XEngine::MAX_MOVES];
    const int n = s.game().getListMoves(list, 0);
    EXPECT_EQ(n, 5);  // from (1, 2): (0, 0) is visited; (0, 4), (2, 0), (2, 4), (3, 1), (3, 3)

    // Stuck with free cells left: lost. The last free cell: solved.
    s.startAt(0);
    for (int i = 0; i < 25; ++i)
        if (i != 0 && i != 7)
            s.cell(i)->m_stone = 0;
    s.cell(24)->m_stone = STONE_FREE;
    EXPECT_EQ(s.jump(7), MOVE_LOST) << "from (1, 2) every jump is visited, (4, 4) still free";
    s.startAt(0);
    for (int i = 0; i < 25; ++i)
        if (i != 0 && i != 7)
            s.cell(i)->m_stone = 0;
    EXPECT_EQ(s.jump(7), MOVE_WON);
}
