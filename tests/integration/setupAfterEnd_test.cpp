// A position set up after a finished game is a new game that both sides can play on,
// unless its side to move has no legal move, which ends it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coreWorld.h"
#include "engine/xengine.h"

namespace {

using coretest::CoreTest;

class SetupAfterEnd : public CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        XEngine& e = g_ZU.m_engine;
        m_animate = e.m_animate;
        e.m_animate = false;
        e.m_timeLimit = 0;
        for (int side = 0; side < 2; ++side)
            board().m_players[side].m_isComputer = 0;
    }
    void TearDown() override
    {
        XEngine& e = g_ZU.m_engine;
        e.m_animate = m_animate;
        e.m_timeLimit = 120;
        g_ZU.m_computerDue = false;
        board().m_setupState = 0;
        g_ZU.setGame(BaseGame::m_pGames[0]);
        CoreTest::TearDown();
    }

    static int cellOf(std::string const& name) { return 8 * (name[1] - '1') + (name[0] - 'a'); }
    CELL* cell(std::string const& name) { return &board().m_cells[cellOf(name)]; }

    // Plays "e2e4" as a click would.
    MoveCode drive(std::string const& move)
    {
        g_ZU.m_engine.m_promotionType = 0;
        return g_ZU.m_engine.doMove(MOVE_REAL, cell(move.substr(2, 2)), cell(move.substr(0, 2)));
    }
    MoveCode driveAll(std::vector<std::string> const& moves)
    {
        MoveCode code = MOVE_DONE;
        for (auto const& m : moves)
            if ((code = drive(m)) != MOVE_DONE)
                break;
        return code;
    }

    // Enters the set-up mode from the set-up menu, places the pieces ("Ke1": side by letter
    // case, then the cell; the piece type is given beside it) after a click on the board,
    // and accepts the position for `side` as the window's "Done" does.
    struct Piece {
        const char* at;  // upper case first letter: side 0
        STONE_TYPE type;
    };
    bool setUp(std::vector<Piece> const& pieces, STONE side)
    {
        EXPECT_EQ(click(g_ZU.m_menuSetup, MSG_ON), MyMenuP::CANCELLED);
        g_ZU.setMode(MODE_PLAY);  // the board widget's answer to a closed menu
        EXPECT_EQ(board().m_setupState, 1);
        // A click on the board belongs to the set-up, not to the game that ended.
        board().onCellDown(-50, -50, false);
        board().onCellUp(-50, -50);
        EXPECT_EQ(board().m_setupState, 1) << "the click started a new game";
        for (int i = 0; i < board().m_count; ++i) {
            board().m_cells[i].m_stone = STONE_FREE;
            board().m_cells[i].m_type = 0;
        }
        for (Piece const& p : pieces) {
            CELL* c = cell(p.at + 1);
            c->m_stone = std::isupper(static_cast<unsigned char>(p.at[0])) ? 0 : 1;
            c->m_type = p.type;
        }
        board().m_setupSide = side;
        return board().setSetupMode(2);
    }

    void expectPlayable(BaseGame const& game, STONE side)
    {
        EXPECT_FALSE(game.m_gameOver);
        EXPECT_EQ(game.m_result, 3) << "no result yet";
        EXPECT_EQ(g_ZU.m_mode, MODE_PLAY);
        EXPECT_EQ(g_ZU.m_engine.m_status, "");
        EXPECT_EQ(g_ZU.m_engine.m_side, side);
        EXPECT_EQ(board().m_setupState, 2);
    }

    bool m_animate = true;
};

TEST_F(SetupAfterEnd, ChessAfterAMatePlaysOnFromTheNewPosition)
{
    BaseGame* chess = g_ZU.getGame(1);
    ASSERT_NE(chess, nullptr);
    g_ZU.setGame(chess);
    g_ZU.m_engine.startNewGame();
    ASSERT_EQ(driveAll({"f2f3", "e7e5", "g2g4", "d8h4"}), MOVE_WON);
    ASSERT_TRUE(chess->m_gameOver);
    ASSERT_EQ(g_ZU.m_mode, MODE_GAME_OVER);

    // King and pawn against king, White to move: the person plays, then the computer.
    ASSERT_TRUE(setUp({{"Ke1", 9}, {"Pe2", 4}, {"ke8", 9}}, 0));
    expectPlayable(*chess, 0);
    EXPECT_FALSE(g_ZU.m_computerDue) << "a person moves first";
    EXPECT_EQ(drive("e2e4"), MOVE_DONE);
    EXPECT_EQ(cell("e4")->m_type, 4);
    EXPECT_EQ(g_ZU.m_engine.computer(MOVE_REAL), MOVE_DONE);
    EXPECT_EQ(g_ZU.m_engine.m_moveIndex, 2);
    EXPECT_EQ(g_ZU.m_engine.m_side, 0);

    // The same after a game lost by the computer's side, with the computer to move first:
    // its move is due for the window to launch.
    board().m_players[1].m_isComputer = 1;
    g_ZU.m_engine.startNewGame();
    ASSERT_EQ(driveAll({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}), MOVE_WON);
    ASSERT_TRUE(setUp({{"Ke1", 9}, {"Pe2", 4}, {"ke8", 9}}, 1));
    expectPlayable(*chess, 1);
    EXPECT_TRUE(g_ZU.m_computerDue);
    EXPECT_EQ(g_ZU.m_engine.computer(MOVE_REAL), MOVE_DONE);
    EXPECT_EQ(g_ZU.m_engine.m_side, 0);
    board().m_players[1].m_isComputer = 0;
    g_ZU.m_computerDue = false;

    // A set-up with no legal move still ends at once: Black is mated.
    ASSERT_TRUE(setUp({{"Kg1", 9}, {"Ra8", 7}, {"kg8", 9}, {"pf7", 4}, {"pg7", 4}, {"ph7", 4}}, 1));
    EXPECT_TRUE(chess->m_gameOver);
    EXPECT_EQ(chess->m_result, 0);
    EXPECT_EQ(g_ZU.m_mode, MODE_GAME_OVER);
    EXPECT_EQ(g_ZU.m_engine.computer(MOVE_REAL), MOVE_REJECTED);
}

TEST_F(SetupAfterEnd, CheckersAfterAWinPlaysOnFromTheNewPosition)
{
    BaseGame& checkers = g_ZU.m_russianCheckers;
    g_ZU.setGame(&checkers);
    g_ZU.m_engine.startNewGame();
    // A game won by taking the last piece.
    ASSERT_TRUE(setUp({{"Xc3", 0}, {"od4", 0}}, 0));
    ASSERT_EQ(drive("c3e5"), MOVE_WON);
    ASSERT_TRUE(checkers.m_gameOver);
    ASSERT_EQ(g_ZU.m_mode, MODE_GAME_OVER);

    ASSERT_TRUE(setUp({{"Xc3", 0}, {"Xe1", 0}, {"of6", 0}, {"oh8", 0}}, 0));
    expectPlayable(checkers, 0);
    EXPECT_EQ(drive("c3d4"), MOVE_DONE);
    EXPECT_EQ(cell("d4")->m_stone, 0);
    EXPECT_EQ(g_ZU.m_engine.computer(MOVE_REAL), MOVE_DONE);
    EXPECT_EQ(g_ZU.m_engine.m_moveIndex, 2);
    EXPECT_EQ(g_ZU.m_engine.m_side, 0);
}

}  // namespace
