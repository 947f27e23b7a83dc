// Cell counters, line helpers and the capture and five-in-a-row scratch records.
#include <gtest/gtest.h>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "support/testGame.h"

namespace {

class CellTest : public ::testing::Test {
protected:
    CellTest() : scope(TestGame::square(8, 8)) {}
    void SetUp() override { ASSERT_TRUE(scope.init()); }
    CELL& at(int r, int c) { return scope.board().m_cells[8 * r + c]; }

    TestGameScope scope;
};

}  // namespace

TEST_F(CellTest, CountsFreeNeighboursAndQueenMoves)
{
    EXPECT_EQ(at(0, 0).countFreeCells(), 3);
    EXPECT_EQ(at(0, 0).m_freeCount, 3);
    EXPECT_EQ(at(3, 3).countKingMoves(), 8);
    EXPECT_EQ(at(3, 3).countFreeCells(5), 5);
    EXPECT_EQ(at(0, 0).countQueenMoves(), 21);
    EXPECT_EQ(at(3, 3).countQueenMoves(), 27);

    at(2, 2).m_stone = 0;
    at(3, 2).m_stone = 1;
    at(4, 4).m_stone = 3;
    EXPECT_EQ(at(3, 3).countStones(0), 1);
    EXPECT_EQ(at(3, 3).countStones(1), 1);
    EXPECT_EQ(at(3, 3).countDifForClosedCells(0), 0);
    EXPECT_EQ(at(3, 3).countQueenMoves(), 27 - 3 - 3 - 4);  // three rays end at once
    EXPECT_TRUE(at(3, 3).isFreeClosedCell());

    int beyond = 0;
    EXPECT_EQ(at(3, 3).calculateFreeClosedCells(false, false, beyond), 5);
    EXPECT_EQ(beyond, 5);
    beyond = 0;
    at(3, 3).calculateFreeClosedCells(true, true, beyond);
    EXPECT_EQ(beyond, 8);
}

TEST_F(CellTest, KnightTargetsAndWithADimensionOfFourOnlyOrthogonalNeighbours)
{
    EXPECT_EQ(at(0, 0).countHorseCells(STONE_FREE), 2);
    EXPECT_TRUE(at(0, 0).isFreeHorseMove());
    at(2, 1).m_stone = 0;
    at(1, 2).m_stone = 0;
    EXPECT_FALSE(at(0, 0).isFreeHorseMove());
    EXPECT_EQ(at(0, 0).countHorseCells(0), 2);

    CELL::m_dimension = 4;
    EXPECT_EQ(at(3, 3).countFreeCells(), 4);
    CELL::m_dimension = 8;
}

TEST_F(CellTest, DirectionsAndDistances)
{
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(5, 5)), 5);
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(1, 5)), 6);
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(4, 6)), -1);
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(0, 3)), 0);
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(3, 7)), 3);
    EXPECT_EQ(at(3, 3).getDirectionTo(&at(5, 1)), 7);
    // The direction found walks the links to the other cell.
    for (int d = 0; d < 8; ++d) {
        CELL* c = at(3, 3).m_next[d];
        EXPECT_EQ(at(3, 3).getDirectionTo(c->m_next[d]), d);
    }
    EXPECT_EQ(at(0, 0).size(&at(2, 3), 1), 5);
    EXPECT_EQ(at(0, 0).size(&at(2, 3), 0), 3);
    EXPECT_TRUE(at(2, 2).isSameDiag(&at(5, 5)));
    EXPECT_TRUE(at(2, 2).isSameLine(&at(2, 7)));
    EXPECT_FALSE(at(2, 2).isSameLine(&at(3, 3)));
    EXPECT_TRUE(at(2, 2).isHorseMove(&at(4, 3)));
    EXPECT_FALSE(at(2, 2).isHorseMove(&at(4, 4)));
}

TEST_F(CellTest, FlankingAsTheDiscGamesNeedIt)
{
    at(3, 4).m_stone = 1;
    at(3, 5).m_stone = 1;
    EXPECT_FALSE(at(3, 3).isMoveToCapture(0));  // the run ends at a free cell
    at(3, 6).m_stone = 0;
    EXPECT_TRUE(at(3, 3).isMoveToCapture(0));
    EXPECT_FALSE(at(3, 3).isMoveToCapture(1));
    at(3, 5).m_stone = 3;
    EXPECT_FALSE(at(3, 3).isMoveToCapture(0));  // a closed cell ends the run
}

TEST_F(CellTest, CustodianCapturesRaiseTheExposureOfTheCapturedStones)
{
    // x o o x along the row, the cell first.
    at(3, 4).m_stone = 1;
    at(3, 5).m_stone = 1;
    at(3, 6).m_stone = 0;
    EXPECT_EQ(at(3, 3).checkCaptures(0, 2, 2, false), 2);
    EXPECT_EQ(at(3, 3).m_captures[0], 2);
    EXPECT_EQ(at(3, 3).m_lines[0][3].weight, 2);
    EXPECT_EQ(at(3, 4).m_exposure[1], 1);
    EXPECT_EQ(at(3, 5).m_exposure[1], 1);
    EXPECT_EQ(at(3, 3).m_openRuns[0], 0);

    // o o . : no capture, the run is open.
    at(3, 6).m_stone = STONE_FREE;
    EXPECT_EQ(at(3, 3).checkCaptures(0, 2, 2, false), 0);
    EXPECT_EQ(at(3, 3).m_openRuns[0], 2);
    EXPECT_EQ(at(3, 3).m_lines[0][3].weight, 0);

    // Three stones are one too many for a pair capture.
    at(3, 6).m_stone = 1;
    at(3, 7).m_stone = 0;
    EXPECT_EQ(at(3, 3).checkCaptures(0, 2, 2, false), 0);

    // x . o x with gaps allowed: nothing taken, the gap cell is exposed.
    for (int c = 4; c < 8; ++c)
        at(3, c).m_stone = STONE_FREE;
    at(3, 5).m_stone = 1;
    at(3, 6).m_stone = 0;
    EXPECT_EQ(at(3, 3).checkCaptures(0, 1, 2, true), 0);
    EXPECT_EQ(at(3, 4).m_exposure[1], 2);
}

TEST_F(CellTest, FiveInARowClassification)
{
    // Four black stones in a row; the free cell at the end completes exactly five.
    for (int c = 1; c <= 4; ++c)
        at(3, c).m_stone = 0;
    EXPECT_EQ(at(3, 5).checkCell(0, 5, nullptr, 45), 5);
    EXPECT_EQ(at(3, 5).m_rowType[0], 41);
    EXPECT_EQ(at(3, 5).m_rowType2[1], 41);
    EXPECT_EQ(at(3, 5).m_lengthCount[0][5], 1);

    // A fifth stone on the other side makes six: the caller's overline class.
    at(3, 6).m_stone = 0;
    EXPECT_EQ(at(3, 5).checkCell(0, 5, nullptr, 45), 6);
    EXPECT_EQ(at(3, 5).m_rowType[0], 45);

    // An open three becomes an open four: two open ends, no gap.
    for (int c = 0; c < 8; ++c)
        at(3, c).m_stone = STONE_FREE;
    for (int c = 2; c <= 4; ++c)
        at(3, c).m_stone = 0;
    at(3, 5).checkCell(0, 5, nullptr, 45);
    EXPECT_EQ(at(3, 5).m_rowType[0], 26);
    EXPECT_TRUE(at(3, 5).m_danger[0]);
    EXPECT_EQ(at(3, 5).m_lengthCount[0][4], 1);
}

TEST_F(CellTest, AFiveIsNotLostToAWeakerClassOnAnotherAxis)
{
    // Five along the row, and a four with one open end along the diagonal that is looked
    // at after the row.
    for (int c = 0; c <= 3; ++c)
        at(4, c).m_stone = 0;
    for (int k = 1; k <= 3; ++k)
        at(k, k).m_stone = 0;
    at(0, 0).m_stone = STONE_CLOSED;
    at(4, 4).checkCell(0, 5, nullptr, 45);
    EXPECT_EQ(at(4, 4).m_rowType[0], 41);
}
