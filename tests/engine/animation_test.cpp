// The change stack of the search and the cell animations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "probeGame.h"

namespace {

// Checks two parts of a board built by ProbeScope: the stack of saved cell states and the ticks
// that carry cell animations forward. The stack tests fill cells through put, save them with
// toStack before each change, and use fromStack to unwind to a given count. Two of them run a
// classified move, through the game or through the engine, and compare the cell array byte for
// byte afterwards. The animation tests start from Animated and tick setNextAnimationPoint, which
// returns 1 while something moves, 2 on the ending tick and 0 when nothing runs.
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
    // The same cell may be recorded twice with different contents. The records are now a (0, 4), c
    // (1, 9), a (1, 5), and popping newest first leaves the oldest state standing; the other order
    // would end with a at (1, 5).
    ASSERT_TRUE(b.toStack(&a));
    put(a, STONE_FREE, 0, CELL_AVAILABLE);
    EXPECT_EQ(b.m_stackCount, 3);

    // The argument is the number of records to keep, not the number to pop: 3 goes down to 1 here.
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
    // The refused pushes were for cell 1, so index 0 in the last slot shows that they wrote
    // nothing there.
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
    // This must come before the snapshot, so that whatever it changes in the cells is part of the
    // state compared later.
    b.refresh();
    std::vector<unsigned char> before(sizeof b.m_cells);
    std::memcpy(before.data(), b.m_cells, sizeof b.m_cells);

    // onMove is called directly here, so the test has to take the mark before the move and unwind
    // to it itself.
    const int mark = b.m_stackCount;
    ASSERT_EQ(s.game().onMove(MOVE_CLASSIFY, &b.m_cells[10], &b.m_cells[3]), MOVE_DONE);
    ASSERT_EQ(b.m_cells[3].m_stone, STONE_FREE) << "the move changed the board";
    b.fromStack(mark);
    EXPECT_EQ(std::memcmp(before.data(), b.m_cells, sizeof b.m_cells), 0);
}

TEST(ChangeStack, TheDriverTakesAClassifiedMoveBackBitForBit)
{
    ProbeScope s(8, 8, 1);
    BaseBoard& b = s.board();
    for (int i = 0; i < b.m_count; ++i)
        put(b.m_cells[i], (i * 7) % 4, i % 9, i % 5 == 0 ? CELL_NEVER_AVAILABLE : i % 2);
    b.refresh();
    std::vector<unsigned char> before(sizeof b.m_cells);
    std::memcpy(before.data(), b.m_cells, sizeof b.m_cells);
    const int index = s.engine().m_moveIndex;
    const STONE side = s.engine().m_side;

    // doMove both makes and takes back the move: no fromStack is called here, yet cells, stack,
    // move index and side must all be as before.
    EXPECT_EQ(s.engine().doMove(MOVE_CLASSIFY, &b.m_cells[12], &b.m_cells[5]), MOVE_DONE);
    EXPECT_EQ(std::memcmp(before.data(), b.m_cells, sizeof b.m_cells), 0);
    EXPECT_EQ(b.m_stackCount, 0);
    EXPECT_EQ(s.engine().m_moveIndex, index);
    EXPECT_EQ(s.engine().m_side, side);
    s.game().rejectFreeTargets = true;
    EXPECT_EQ(s.engine().doMove(MOVE_CLASSIFY, &b.m_cells[14], nullptr), MOVE_REJECTED);
    EXPECT_EQ(std::memcmp(before.data(), b.m_cells, sizeof b.m_cells), 0);
}

namespace {

// A probe game whose board animates: cells of 41 pixels, speed 2.
class Animated {
public:
    Animated() : s(8, 8, 1)
    {
        s.board().m_speed = 2;
        s.engine().m_lastCode = MOVE_DONE;
        s.game().m_gameOver = false;
    }
    // The piece on (3, 5) starts a slide from dx pixels to its left.
    CELL& slideFrom(int dx)
    {
        CELL& c = s.cell(3, 5);
        c.setAnimation(ANIMATION_SLIDE);
        // Written after setAnimation, so the first tick starts from exactly this point. m_centerX
        // stays put as the goal of the slide.
        c.m_animX = c.m_centerX - dx;
        c.m_animY = c.m_centerY;
        s.board().m_animating = true;
        return c;
    }
    // Gives the number of the tick that returned 2. Any result other than 1 or 2 gives a negative
    // number, so a 0 on the third tick yields -3, and 0 means that the limit ran out with the
    // animation still going.
    int ticksUntilEnd(int limit = 1000)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            const int r = s.board().setNextAnimationPoint();
            if (r != 1)
                return r == 2 ? tick : -tick;
        }
        return 0;
    }
    ProbeScope s;
};

}  // namespace

TEST(Animation, A201PixelSlideAtSpeedTwoEndsOnTick101OnePixelShort)
{
    Animated a;
    BaseBoard& b = a.s.board();
    CELL& c = a.slideFrom(201);
    const int selects = a.s.game().count("select - -");

    ASSERT_EQ(b.setNextAnimationPoint(), 1);
    // Repainted: the piece's square where it was and where it is now, centred on it.
    EXPECT_EQ(b.m_updateRect.left, c.m_centerX - 201 - 20);
    // The left edge belongs to the old place and the right edge to the new one, 2 pixels on. A
    // square starts 20 pixels left of its centre and is 41 wide, so the rectangle runs from centre
    // - 221 to centre - 178.
    EXPECT_EQ(b.m_updateRect.right, c.m_centerX - 199 - 20 + 41);
    EXPECT_EQ(b.m_updateRect.top, c.m_centerY - 20);
    EXPECT_EQ(b.m_updateRect.bottom, c.m_centerY - 20 + 41);

    EXPECT_EQ(a.ticksUntilEnd(), 100) << "99 more moving ticks, then the end on tick 101";
    // After n ticks 201 - 2n pixels are left, which is 1 after tick 100. That is less than a whole
    // step, so the slide ends there.
    EXPECT_EQ(c.m_animX, c.m_centerX - 1);
    EXPECT_EQ(c.m_animY, c.m_centerY);
    EXPECT_EQ(c.m_animation, ANIMATION_NONE);
    EXPECT_FALSE(b.m_animating);
    EXPECT_EQ(a.s.game().count("select - -"), selects + 1) << "the move driver took over";
    EXPECT_EQ(b.setNextAnimationPoint(), 0);
}

// A new game's board is never still busy with a slide of the game before.
TEST(Animation, ANewGameEndsASlideTheGameBeforeLeft)
{
    Animated a;
    BaseBoard& b = a.s.board();
    CELL& c = a.slideFrom(201);
    ASSERT_TRUE(b.isInputBlocked());
    a.s.engine().startNewGame();
    EXPECT_FALSE(b.m_animating);
    EXPECT_EQ(c.m_animation, ANIMATION_NONE);
    EXPECT_FALSE(b.isInputBlocked()) << "the person's clicks reach the board";
}

TEST(Animation, StepAnimationsCountDownByTwoAndEndWithoutGrowingTheRectangle)
{
    Animated a;
    BaseBoard& b = a.s.board();
    CELL& flash = a.s.cell(1, 1);
    flash.setAnimation(ANIMATION_FLASH);
    ASSERT_EQ(flash.m_animationSteps, 15);
    b.m_animating = true;
    ASSERT_EQ(b.setNextAnimationPoint(), 1);
    EXPECT_EQ(b.m_updateRect.left, flash.m_left);
    EXPECT_EQ(b.m_updateRect.bottom, flash.m_top + 41);
    EXPECT_EQ(flash.m_animationSteps, 13);
    // The tick that brings the count to -1 still returns 1; the next one finds it used up and
    // ends. From 13 that makes seven ticks of movement and an eighth to finish.
    EXPECT_EQ(a.ticksUntilEnd(), 8) << "13, 11, ..., 1, then -1 ends it";
    EXPECT_EQ(flash.m_animationSteps, 0);

    // Steps already 0: the animation ends and nothing needs repainting.
    CELL& done = a.s.cell(2, 2);
    done.m_animation = ANIMATION_TURN;
    done.m_animationSteps = 0;
    b.m_animating = true;
    EXPECT_EQ(b.setNextAnimationPoint(), 2);
    EXPECT_EQ(done.m_animation, ANIMATION_NONE);
    // Left above right is the empty start value, which no cell has widened.
    EXPECT_EQ(b.m_updateRect.left, 10000);
    EXPECT_EQ(b.m_updateRect.right, -10000);
    EXPECT_EQ(b.setNextAnimationPoint(), 0);

    // A reset stops everything at once.
    done.setAnimation(ANIMATION_TURN);
    b.m_animating = true;
    // After a reset the next tick returns 0, not 2, so no ending is reported.
    b.resetAnimation();
    EXPECT_FALSE(b.m_animating);
    EXPECT_EQ(done.m_animationSteps, 0);
    EXPECT_EQ(b.setNextAnimationPoint(), 0);
}
