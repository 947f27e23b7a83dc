// Board layout: frame, cell size and cell positions for square and hexagonal boards.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/baseBoard.h"
#include "support/testGame.h"

// Feeds widget sizes to setSizes() and checks the frame, cell size and cell positions computed for
// square and hexagonal boards. init() builds the board first; setSizes() then fills an
// OutputAttributes, the caller's or the board's own m_output, and setRowStartFromTop() places the
// cells again for the chosen orientation. Expected pixels are mostly exact integers, so a changed
// rounding shows up here.
TEST(Layout, FiveHundredByFourHundredWithAnEightByEightBoard)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    b.setRowStartFromTop(true);
    OutputAttributes out;
    b.setSizes(500, 400, &out, 0, 0);
    EXPECT_EQ(out.textHeight, 28);
    EXPECT_EQ(out.leftReserve, 10);
    EXPECT_EQ(out.marginX, 0);
    EXPECT_EQ(out.marginY, 0);
    EXPECT_EQ(b.m_speed, 2);
    EXPECT_EQ(out.cellWidth, 41);
    EXPECT_EQ(out.cellHeight, 41);
    // The frame sits in the middle of what the left reserve leaves: 10 + (500 - 10 - 328) / 2 =
    // 91, with 8 * 41 = 328 for the cells. From the top it is (400 - 328) / 2 = 36.
    EXPECT_EQ(out.left, 91);
    EXPECT_EQ(out.top, 36);
    EXPECT_EQ(out.right, 91 + 328);
    EXPECT_EQ(out.bottom, 36 + 328);
    // 41 - 41 / 3 = 41 - 13 = 28 in integer division, the same rule as for the hexagonal board.
    EXPECT_EQ(out.stoneSize, 28);
    EXPECT_EQ(CELL::ANIMATION_STEPS_FOR_TURN.load(), 56);
    EXPECT_EQ(out.originX, 0);
}

TEST(Layout, SmallAreasGetMarginsAndTallBoardsARowNumberColumn)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    OutputAttributes out;
    b.setSizes(390, 390, &out, 0, 0);
    EXPECT_EQ(out.textHeight, 14);
    EXPECT_EQ(out.marginX, 5);
    EXPECT_EQ(out.marginY, 5);
    EXPECT_EQ(out.leftReserve, 5);
    EXPECT_EQ(b.m_speed, 2);
    b.setSizes(250, 1000, &out, 3, 0);
    EXPECT_EQ(out.marginX, 3);
    EXPECT_EQ(b.m_speed, 1);
    b.setSizes(950, 1000, &out, 0, 0);
    EXPECT_EQ(b.m_speed, 4);

    scope.game().m_rows = scope.game().m_cols = 10;
    // The board is set up again for the game's new 10x10 size before the layout is computed from
    // it.
    ASSERT_TRUE(scope.init());
    b.setSizes(500, 400, &out, 0, 0);
    EXPECT_EQ(out.leftReserve, 20);
    // Without a size the layout is only recomputed.
    out.left = -1;
    // The marker -1 in out.left must be overwritten, while the width of 500 from the call before
    // is kept.
    b.setSizes(0, 0, &out, 0, 0);
    EXPECT_EQ(out.width, 500);
    EXPECT_NE(out.left, -1);
}

TEST(Layout, OrientationOfTheRows)
{
    TestGameScope scope(TestGame::square(8, 8));
    scope.game().m_layout = BaseGame::LAYOUT_CHEQUERED;
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    b.setSizes(500, 400);
    // A reference, so it shows the frame after each later change of orientation.
    OutputAttributes const& out = b.m_output;
    const int size = out.cellWidth;

    b.setRowStartFromTop(false);
    EXPECT_EQ(b.m_cells[0].m_top, out.bottom - size) << "row 0 at the bottom";
    EXPECT_EQ(b.m_cells[0].m_left, out.left);
    EXPECT_EQ(b.m_cells[63].m_top, out.top);

    b.setRowStartFromTop(true);
    EXPECT_EQ(b.m_cells[0].m_top, out.top) << "row 0 at the top";
    // Both axes flip, which is a half turn and not a mirror image: cell 0 goes from bottom left to
    // top right.
    EXPECT_EQ(b.m_cells[0].m_left, out.right - size) << "columns run from right to left";
    EXPECT_EQ(b.m_cells[0].m_centerX, b.m_cells[0].m_left + size / 2);
    EXPECT_EQ(b.m_cells[0].m_centerY, b.m_cells[0].m_top + size / 2);

    // The default layout keeps the columns from left to right.
    scope.game().m_layout = BaseGame::LAYOUT_GRID;
    // The board has a layout value of its own; as init() is not run again, it is set beside the
    // game's.
    b.m_layout = BaseGame::LAYOUT_GRID;
    b.setRowStartFromTop(true);
    EXPECT_EQ(b.m_cells[0].m_left, out.left);
}

TEST(Layout, HexagonalCellsSitOnAnEvenGrid)
{
    TestGameScope scope(TestGame::hexagon(5, 9));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    b.setSizes(600, 500);
    OutputAttributes const& out = b.m_output;
    const int S = out.cellWidth;
    ASSERT_GT(S, 10);
    EXPECT_EQ(S, 25);  // min(600 / 10 * 0.5 * k, 500 / 10 / 1.5) = min(25.98, 33.3), truncated
    // Horizontal neighbours lie S + 1 pixels apart per half step of b (two steps: 2S + 2).
    EXPECT_EQ(b.m_cells[27].m_centerX - b.m_cells[26].m_centerX, 2 * (S + 1));
    EXPECT_EQ(b.m_cells[27].m_centerY, b.m_cells[26].m_centerY);
    // Rows lie about S * 3 / 2 apart and every cell is inside the widget.
    const int dy = b.m_cells[35].m_centerY - b.m_cells[26].m_centerY;
    // 25 * 2 * 0.75 = 37.5, so whole-pixel distances of 37 and 38 both pass.
    EXPECT_NEAR(dy, S * 2 * 0.75, 1.0);
    for (int i = 0; i < b.m_count; ++i) {
        EXPECT_GE(b.m_cells[i].m_centerX, 0);
        EXPECT_LE(b.m_cells[i].m_centerX, 600);
    }
    // With S = 25 the product is 129.9, which the cast cuts to 129.
    EXPECT_EQ(zu::yForHex(3, &out), static_cast<int>(2.0 * 3 * S * 0.8660254037844386));
    EXPECT_EQ(out.stoneSize, S - S / 3);
}
