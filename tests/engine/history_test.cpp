// Walking the move history: every step lands exactly on the recorded position, the history
// itself is kept, and no computer move becomes due on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "engineScope.h"
#include "support/mnkGame.h"

namespace {

// Drives an engine with a 4x4 game through its history calls and checks the state they leave.
// play() records six moves, and expectAt() compares the live board with the record of the last
// applied move. m_moveIndex is where the game stands and m_moveCount how many moves are recorded:
// navigation changes the first only, while a new move made in the past also cuts the second.
class History : public ::testing::Test {
protected:
    History() : s(std::make_unique<MnkGame>(4, 4, 4)) { mylb::loadMessages(); }

    XEngine& e() { return s.engine(); }

    // Six moves, no line of four: x 0 2 5, o 1 4 8.
    void play()
    {
        e().startNewGame();
        // Three stones a side cannot make a line of four, so the game is still open after the
        // sixth move and the steps can be tested freely.
        for (int c : {0, 1, 2, 4, 5, 8})
            ASSERT_EQ(e().doMove(MOVE_REAL, s.cell(c), nullptr), MOVE_DONE);
    }

    // The board shows exactly the position after the moves now applied.
    void expectAt(int index)
    {
        // An ASSERT in a helper leaves only the helper; the calling test goes on with its next
        // step.
        ASSERT_EQ(e().m_moveIndex, index);
        // The start has no record of its own, since record index - 1 holds the position after move
        // number index. It is recognised by free cells and side 0 to move.
        if (index == 0) {
            for (int i = 0; i < s.board().m_count; ++i)
                EXPECT_TRUE(s.board().m_cells[i].isFree()) << "cell " << i;
            EXPECT_EQ(e().m_side, 0);
            return;
        }
        XMoveH const& r = e().m_history[index - 1];
        std::string now;
        s.board().saveToString(now, r.side);
        EXPECT_EQ(now, r.position) << "after " << index << " moves";
        EXPECT_EQ(e().m_side, r.side == 0 ? 1 : 0);
        EXPECT_EQ(s.game().key(), s.game().getHashKey());
        for (int i = 0; i < s.board().m_count; ++i)
            EXPECT_EQ(s.board().m_cells[i].m_drawnStone, s.board().m_cells[i].m_stone) << "refreshed";
    }

    EngineScope<MnkGame> s;
};

TEST_F(History, StepsReplayExactlyAndKeepTheHistory)
{
    play();
    EXPECT_TRUE(e().back(true, 1));
    expectAt(5);
    EXPECT_TRUE(e().forward(true, 1));
    expectAt(6);
    EXPECT_FALSE(e().forward(true, 1)) << "at the end";
    expectAt(6);
    EXPECT_TRUE(e().back(true, 100)) << "more than was played goes to the start";
    expectAt(0);
    EXPECT_FALSE(e().back(true, 1));
    EXPECT_EQ(s.board().prompt(), "This is the start of the game");
    // The result is false although the game goes from move 0 to move 6, so false does not mean
    // that nothing was replayed.
    EXPECT_FALSE(e().forward(true, 0)) << "a count of 0 replays every record";
    expectAt(6);
    EXPECT_TRUE(e().undo(true)) << "the player's move and the reply";
    expectAt(4);
    EXPECT_TRUE(e().forward(false, 2));
    expectAt(6);
    EXPECT_TRUE(e().back(false, 3));
    expectAt(3);
    EXPECT_TRUE(e().toLastMove());
    expectAt(6);
    EXPECT_FALSE(e().toLastMove());
    EXPECT_TRUE(e().takeBackAll(true));
    expectAt(0);
    EXPECT_EQ(e().m_moveCount, 6) << "navigation never rewrites the history";
    s.board().setPrompt(-1);
    EXPECT_FALSE(e().takeBackAll(true));
    EXPECT_EQ(s.board().prompt(), "This is the start of the game");
}

TEST_F(History, UndoAfterOneMoveAndANewMoveInThePast)
{
    e().startNewGame();
    e().doMove(MOVE_REAL, s.cell(5), nullptr);
    EXPECT_TRUE(e().undo(false));
    expectAt(0);
    play();
    // Goes from move 6 to move 4, where x is to move. Cell 15 then takes record 4, and the old
    // record 5 no longer counts.
    e().back(false, 2);
    ASSERT_EQ(e().doMove(MOVE_REAL, s.cell(15), nullptr), MOVE_DONE);
    EXPECT_EQ(e().m_moveCount, 5) << "the new move is the last one";
    EXPECT_EQ(e().m_history[4].to, 15);
    expectAt(5);
}

TEST_F(History, NoComputerMoveBecomesDueWhileReplaying)
{
    play();
    s.board().m_players[0].m_isComputer = 1;
    s.board().m_players[1].m_isComputer = 1;
    // Cleared after both players became computers, so a set flag at the end could only come from
    // the replay calls below.
    e().m_computerDue = false;
    e().takeBackAll(true);
    e().forward(true, 3);
    e().back(true, 1);
    e().toLastMove();
    EXPECT_FALSE(e().m_computerDue.load());
    EXPECT_EQ(s.board().m_players[0].m_isComputer, 1);
    EXPECT_EQ(s.board().m_players[1].m_isComputer, 1);
    EXPECT_TRUE(e().m_interactive.load());
}

TEST_F(History, PlayingTimeAndTheSideToMove)
{
    EXPECT_EQ(e().getPlayerGameTime(0), 0.0);
    play();
    for (int i = 0; i < 6; ++i)
        e().m_history[i].seconds = i + 1;
    EXPECT_EQ(e().getPlayerGameTime(0), 1 + 3 + 5);
    EXPECT_EQ(e().getPlayerGameTime(1), 2 + 4 + 6);
    // The answer follows the player whose turn it is: with x a computer it turns false, and it is
    // true again once m_side is 1, until that player's kind is 2, which also counts as no person.
    EXPECT_TRUE(e().isOponentHuman()) << "x, to move, is a person";
    s.board().m_players[0].m_isComputer = 1;
    EXPECT_FALSE(e().isOponentHuman());
    e().m_side = 1;
    EXPECT_TRUE(e().isOponentHuman());
    s.board().m_players[1].m_isComputer = 2;
    EXPECT_FALSE(e().isOponentHuman());
}

}  // namespace
