// Archived games replayed on the board, and problems stored from the current game, with a
// real game (an m,n,k game) on the core's board.
#include <gtest/gtest.h>

#include <string>

#include "store/gameArchive.h"
#include "storeWorld.h"
#include "support/mnkGame.h"

namespace {

class ArchiveReplayTest : public storetest::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_mnk = std::make_unique<MnkGame>(3, 3, 3);
        m_core->setGame(m_mnk.get());
        ASSERT_TRUE(m_board->initBoard(*m_mnk));
        engine().m_animate = false;
        engine().startNewGame();
    }
    void TearDown() override
    {
        m_core->setGame(m_game.get());
        m_mnk.reset();
        WorldTest::TearDown();
    }
    // Plays the moves and archives the game; its archive id.
    int archived(std::string const& moves, int result)
    {
        m_core->movesFromString(moves, "", "", 0, true);
        m_mnk->saveGame();
        EXPECT_EQ(m_mnk->m_moves, moves);
        EXPECT_TRUE(zu::saveGameInArchive(*m_mnk, result, "You", "Computer", ""));
        engine().startNewGame();
        return intValue("select max(game_id) from tblGameArchive");
    }
    STONE at(char const* name)
    {
        XMove m;
        m_board->fromString(name, 0, m);
        return m_board->m_cells[m.to].m_stone;
    }
    std::string stones()
    {
        std::string out;
        m_board->saveToString(out, 0);
        return out;
    }

    std::unique_ptr<MnkGame> m_mnk;
};

}  // namespace

TEST_F(ArchiveReplayTest, AnArchivedGameIsReplayedOnTheCurrentGame)
{
    int const id = archived("b2,a1,c3", 3);
    EXPECT_EQ(at("b2"), 2);
    EXPECT_TRUE(zu::loadGameFromArchive(id));
    EXPECT_EQ(at("b2"), 0);
    EXPECT_EQ(at("a1"), 1);
    EXPECT_EQ(at("c3"), 0);
    EXPECT_EQ(engine().m_moveCount, 3);
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_FALSE(getXDB()->isConnected()) << "the store is closed again";

    // A game that ends on its last move: with the end handling off it only ends the game.
    int const won = archived("a1,b1,a2,b2,a3", 0);
    int const rows = intValue("select count(*) from tblGameArchive");
    EXPECT_TRUE(zu::loadGameFromArchive(won));
    EXPECT_EQ(at("a3"), 0);
    EXPECT_EQ(engine().m_moveCount, 5);
    EXPECT_EQ(m_core->m_mode.load(), MODE_WAIT_NEW_GAME);
    EXPECT_TRUE(engine().m_endHandling) << "switched on again";
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), rows);
    EXPECT_EQ(intValue("select ifnull(sum(nGames), 0) from tblDFGameVar"), 0);
}

TEST_F(ArchiveReplayTest, WhatCannotBeReplayedChangesNothing)
{
    int const id = archived("b2,a1", 3);
    m_core->movesFromString("c1", "", "", 0, true);
    std::string const before = stones();
    // Rows without texts, of a code no game has, and of a registered game that is not the
    // current one.
    ASSERT_TRUE(run("insert into tblDFGameVar (game_var_id, game_code, dimension, rows, cols, subcode)"
                    " values (50, 4242, 8, 3, 3, 0), (51, 7, 8, 8, 8, 0);"
                    " insert into tblGameArchive (game_id, game_var_id, create_date, result) values (60, 1, '', 0);"
                    " insert into tblGameArchive (game_id, game_var_id, moves, create_date, result)"
                    " values (61, 50, 'a1', '', 0), (62, 51, 'a1', '', 0)"));
    for (int bad : {999, 60, 61, 62}) {
        EXPECT_FALSE(zu::loadGameFromArchive(bad)) << bad;
        EXPECT_EQ(stones(), before) << bad;
        EXPECT_EQ(engine().m_moveCount, 1) << bad;
    }
    // Nothing is replayed while the computer thinks.
    engine().m_thinking = true;
    EXPECT_FALSE(zu::loadGameFromArchive(id));
    engine().m_thinking = false;
    EXPECT_EQ(stones(), before);
    EXPECT_TRUE(zu::loadGameFromArchive(id));
    EXPECT_EQ(engine().m_moveCount, 2);
}

TEST_F(ArchiveReplayTest, AProblemIsStoredFromTheStartOfTheCurrentGame)
{
    m_core->movesFromString("b2,a1,c3", "", "", 0, true);
    m_mnk->saveGame();
    EXPECT_TRUE(zu::saveProblem(*m_mnk, "win in two", 3));
    EXPECT_EQ(engine().m_moveIndex, 0) << "every move is taken back";
    EXPECT_EQ(at("b2"), 2);
    EXPECT_EQ(value("select problem_id || '|' || game_var_id || '|' || stone_to_move || '|' || moves || '|' ||"
                    " ifnull(board_setup, '<null>') || '|' || comments || '|' || difficulty || '|' || movesToSolve"
                    " from tblPuzzle"),
              "1|1|0|b2,a1,c3|<null>|win in two|3|3");
    EXPECT_NE(value("select create_date from tblPuzzle"), "");

    // The same problem again is refused; another one gets the next id.
    EXPECT_FALSE(zu::saveProblem(*m_mnk, "again", 1));
    m_core->movesFromString("c1,a3", "", "", 0, true);
    m_mnk->saveGame();
    engine().m_thinking = true;
    EXPECT_FALSE(zu::saveProblem(*m_mnk, "busy", 1));
    EXPECT_EQ(engine().m_moveIndex, 2) << "nothing is taken back while the computer thinks";
    engine().m_thinking = false;
    EXPECT_TRUE(zu::saveProblem(*m_mnk, "", 1));
    EXPECT_EQ(value("select group_concat(problem_id || ':' || moves, ' ') from tblPuzzle"), "1:b2,a1,c3 2:c1,a3");
}
