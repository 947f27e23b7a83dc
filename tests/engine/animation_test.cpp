// The change stack of the search and the cell animations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "probeGame.h"

namespace {

void put(CELL& c, STONE s, STONE_TYPE t, TypeAvailable a)
{
    c.m_stone = s;
    c.m_type = t;
    c.m_available = a;
}

}  // namespace

TEST(ChangeStack, RestoresNewestFirst)
{
    ProbeScope s(4, 4, 0);
    BaseBoard& b = s.board();
    CELL& a = b.m_cells[1];
    CELL& c = b.m_cells[2];
    put(a, 0, 4, CELL_AVAILABLE);
    put(c, 1, 9, CELL_NEVER_AVAILABLE);

    ASSERT_TRUE(b.toStack(&a));
    put(a, 1, 5, CELL_NOT_AVAILABLE);
    ASSERT_TRUE(b.toStack(&c));
    put(c, STONE_FREE, 0, CELL_AVAILABLE);
    ASSERT_TRUE(b.toStack(&a));
    put(a, STONE_FREE, 0, CELL_AVAILABLE);
    EXPECT_EQ(b.m_stackCount, 3);

    b.fromStack(1);
    EXPECT_EQ(b.m_stackCount, 1);
    EXPECT_EQ(a.m_stone, 1) << "a's second record";
    EXPECT_EQ(c.m_stone, 1);
    EXPECT_EQ(c.m_type, 9);
    EXPECT_EQ(c.m_available, CELL_NEVER_AVAILABLE);

    b.fromStack(0);
    EXPECT_EQ(b.m_stackCount, 0);
    EXPECT_EQ(a.m_stone, 0) << "a's first record is restored last";
    EXPECT_EQ(a.m_type, 4);
    EXPECT_EQ(a.m_available, CELL_AVAILABLE);
    EXPECT_FALSE(b.fromStack()) << "an empty stack pops nothing";
    EXPECT_EQ(b.m_stackCount, 0);
}

TEST(ChangeStack, AFullStackRefusesThePushAndSaysSo)
{
    ProbeScope s(4, 4, 0);
    BaseBoard& b = s.board();
    CELL& a = b.m_cells[0];
    for (int i = 0; i < BaseBoard::STACK_SIZE; ++i) {
        a.m_type = i % 30;
        ASSERT_TRUE(b.toStack(&a)) << i;
    }
    EXPECT_FALSE(b.isStackOverflow());
    EXPECT_FALSE(b.toStack(&b.m_cells[1]));
    EXPECT_FALSE(b.toStack(&b.m_cells[1]));
    EXPECT_EQ(b.m_stackCount, BaseBoard::STACK_SIZE);
    EXPECT_EQ(b.m_stackOverflows, 2);
    EXPECT_TRUE(b.isStackOverflow());
    EXPECT_EQ(b.m_stack[BaseBoard::STACK_SIZE - 1].index, 0) << "the last entry is intact";
    b.fromStack(0);
    EXPECT_EQ(a.m_type, 0) << "everything that was recorded comes back";
    EXPECT_TRUE(b.isStackOverflow()) << "the overflow stays visible to the driver";
    b.clearStackOverflows();
    EXPECT_FALSE(b.isStackOverflow());
    b.toStack(&a);
    b.toStack(&a);
    ASSERT_TRUE(b.initBoard());
    EXPECT_EQ(b.m_stackCount, 0);
}

TEST(ChangeStack, AClassifiedMoveTakenBackLeavesEveryCellAsItWas)
{
    ProbeScope s(8, 8, 1);
    BaseBoard& b = s.board();
    for (int i = 0; i < b.m_count; ++i)
        put(b.m_cells[i], i % 3, i % 7, i % 5 == 0 ? CELL_NEVER_AVAILABLE : i % 2);
    b.refresh();
    std::vector<unsigned char> before(sizeof b.m_cells);
    std::memcpy(before.data(), b.m_cells, sizeof b.m_cells);

    const int mark = b.m_stackCount;
    ASSERT_EQ(s.game().onMove(MOVE_CLASSIFY, &b.m_cells[10], &b.m_cells[3]), MOVE_DONE);
    ASSERT_EQ(b.m_cells[3].m_stone, STONE_FREE) << "the move changed the board";
    b.fromStack(mark);
    EXPECT_EQ(std::memcmp(before.data(), b.m_cells, sizeof b.m_cells), 0);
}
