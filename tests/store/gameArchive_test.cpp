/*
 * Ends made-up games through zu::saveEndedGame and reads the tables back with SQL, to check the
 * archive row, the counters of the game's variant, the learnt positions and the opening in use.
 * The games are only text fields filled by play(), while setHistory supplies the board records
 * that learning stores. Expected ids count up from 1, so the order of the saves within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "store/gameArchive.h"
#include "store/gamePositions.h"
#include "store/opening.h"
#include "storeWorld.h"

using storetest::TestGame;
using zu::GameSummary;

namespace {

class ArchiveTest : public storetest::WorldTest {
protected:
    // Replaces all three texts, so a left-out argument resets what an earlier call set. The
    // history and the book switch stay as they were.
    void play(TestGame& game, std::string moves, std::string setup = "", std::string comment = "c")
    {
        game.m_moves = std::move(moves);
        game.m_setup = std::move(setup);
        game.m_comment = std::move(comment);
    }
    // In SQL, null joined to text gives null, so each column that may be null here is wrapped in
    // ifnull; otherwise one null would blank the whole row. The game's m_comment shows up in
    // game_setup, not in comments.
    std::string archiveRow(int id)
    {
        return value("select game_var_id || '|' || ifnull(moves, '<null>') || '|' || ifnull(board_setup, '<null>') ||"
                     " '|' || ifnull(game_setup, '<null>') || '|' || comments || '|' || result || '|' ||"
                     " first_player || '|' || second_player from tblGameArchive where game_id = " +
                     std::to_string(id));
    }
    // A row such as "3,1,1,2,0" reads: three games, one x win, one o win, two wins of the
    // computer, none of the person.
    std::string counters(int variant)
    {
        return value("select nGames || ',' || xWin || ',' || oWin || ',' || cWin || ',' || mWin"
                     " from tblDFGameVar where game_var_id = " +
                     std::to_string(variant));
    }
};

}  // namespace

TEST_F(ArchiveTest, FinishedGameIsArchivedOnceAndCounted)
{
    play(*m_game, "a1,b2,c3", "xoo...", "note");
    // A person as x, the computer as o; x won, which the game end reports as the person's win.
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(archiveRow(1), "1|a1,b2,c3|xoo...|note|my|0|You|Computer");
    EXPECT_EQ(value("select game_code || 'x' || dimension || 'x' || rows || 'x' || cols || 'x' || subcode"
                    " from tblDFGameVar where game_var_id = 1"),
              "7x8x8x8x0");
    EXPECT_EQ(counters(1), "1,1,0,0,1");
    // The answer has three values: 1 for found, 0 for not found and -1 when the store cannot be
    // opened.
    EXPECT_EQ(zu::isGameInArchive(*m_game), 1);

    // The same game again is neither archived nor counted.
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 1);
    EXPECT_EQ(counters(1), "1,1,0,0,1");

    // A game from the normal start (no set-up) is found again too.
    play(*m_game, "d4,e5", "", "");
    EXPECT_EQ(zu::isGameInArchive(*m_game), 0);
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 1, 1, 0, 0));
    // Empty set-up and comment are stored as null. An SQL comparison with = never matches null, so
    // the lookup that follows needs its own way to match such a row.
    EXPECT_EQ(archiveRow(2), "1|d4,e5|<null>|<null>|my|1|Computer|You");
    EXPECT_EQ(zu::isGameInArchive(*m_game), 1);
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 1, 1, 0, 0));
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 2);
    // The fourth argument of saveEndedGame, not the player types, picks the counter for a win: 1
    // raised mWin in the first game, 0 raises cWin here.
    EXPECT_EQ(counters(1), "2,1,1,1,1");

    // Two persons; another board size is another variant.
    TestGame wide(7, 8, 10);
    use(wide);
    play(wide, "a1", "", "");
    EXPECT_TRUE(zu::saveEndedGame(wide, 2, 0, 0, 2));
    EXPECT_EQ(archiveRow(3), "2|a1|<null>|<null>|my|2|Man|Man");
    EXPECT_EQ(counters(2), "1,0,0,0,0");
    EXPECT_EQ(value("select result from vwGameArchive where game_id = 3"), "1/2-1/2");
    // The store functions close the connection behind them, so nothing may rely on it staying open
    // between calls.
    EXPECT_FALSE(getXDB()->isConnected());
}

TEST_F(ArchiveTest, LongMoveListIsStoredWhole)
{
    std::string moves;
    // The first move takes 5 characters and each later one 6 with its comma, so the loop stops
    // after 3334 moves at 20003 characters.
    for (int i = 0; moves.size() < 20000; ++i)
        moves += (i ? "," : "") + std::string("a") + std::to_string(i % 8 + 1) + "-b" + std::to_string(i % 7 + 1);
    play(*m_game, moves, std::string(3000, 'x'), std::string(2000, 'y'));
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 1, 1, 0));
    EXPECT_EQ(value("select moves from tblGameArchive where game_id = 1"), moves);
    // 3000 characters of set-up and 2000 of comment add up to 5000 only if neither column was cut.
    EXPECT_EQ(intValue("select length(board_setup) + length(game_setup) from tblGameArchive"), 5000);
    EXPECT_EQ(zu::isGameInArchive(*m_game), 1);
    // A game that differs only after the first 1024 characters is another game.
    m_game->m_moves = moves + ",h8";
    EXPECT_EQ(zu::isGameInArchive(*m_game), 0);
}

TEST_F(ArchiveTest, ResultsNoResultAndTheView)
{
    // The cases share one variant, so each expected counter string includes the games before it. A
    // draw (2) and a game without result (3) raise only nGames, even though the fourth argument
    // stays 0.
    struct Case {
        GAME_RESULT result;
        char const* shown;
        char const* counters;  // after this game
    } const cases[] = {
        {0, "1-0", "1,1,0,1,0"}, {1, "0-1", "2,1,1,2,0"}, {2, "1/2-1/2", "3,1,1,2,0"}, {3, "", "4,1,1,2,0"}};
    int id = 0;
    for (Case const& c : cases) {
        // Each game needs moves of its own, since a repeated game would be skipped and the
        // counters would stand still.
        play(*m_game, "m" + std::to_string(++id), "s", "c");
        EXPECT_TRUE(zu::saveEndedGame(*m_game, c.result, 1, 0, 0)) << c.result;
        EXPECT_EQ(value("select result from vwGameArchive where game_id = " + std::to_string(id)), c.shown);
        EXPECT_EQ(counters(1), c.counters) << c.result;
    }
}

TEST_F(ArchiveTest, PositionsAreLearntOnlyWithLearningOn)
{
    setHistory({"ox.", "xxo", "oxo"});
    play(*m_game, "a1,a2,a3");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(intValue("select count(*) from tblPositions"), 0);

    m_game->m_bookSwitch = 1;
    play(*m_game, "a1,a2,a4");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    play(*m_game, "a1,a2,a5");
    setHistory({"ox.", "xxo", "xxx"});
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 2, 0, 1, 2));
    play(*m_game, "a1,a2,a6");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 3, 0, 1, 2));  // no result: nothing learnt
    // The digits are xWin, oWin and nullGames. The x win adds 100 to its three records and the
    // draw adds 001 to its own three, so "ox." and "xxo", which occur in both, end at 101. The
    // first game was saved before the switch was on and leaves no trace.
    EXPECT_EQ(value("select group_concat(board_setup || '=' || xWin || oWin || nullGames, ' ') from"
                    " (select * from tblPositions order by board_setup)"),
              "ox.=101 oxo=100 xxo=101 xxx=001");

    int x = 0, o = 0, d = 0;
    zu::getGamePositions(*m_game, "xxo", x, o, d);
    EXPECT_EQ(std::to_string(x) + std::to_string(o) + std::to_string(d), "101");
    zu::getGamePositions(*m_game, 2, x, o, d);  // the history's last record, "xxx"
    EXPECT_EQ(std::to_string(x) + std::to_string(o) + std::to_string(d), "001");

    // The same position in another variant is a row of its own.
    TestGame other(7, 8, 8);
    // The sub-code alone makes this another variant, as game code and board size equal those of
    // m_game.
    other.m_subCode = 3;
    other.m_bookSwitch = 1;
    play(other, "z9");
    setHistory({"ox."});
    EXPECT_TRUE(zu::saveEndedGame(other, 1, 0, 1, 0));
    EXPECT_EQ(value("select xWin || oWin || nullGames from tblPositions where game_var_id = 2"), "010");
    zu::getGamePositions(*m_game, "ox.", x, o, d);
    EXPECT_EQ(std::to_string(x) + std::to_string(o) + std::to_string(d), "101");
}

TEST_F(ArchiveTest, PositionValueOfTheCurrentBoard)
{
    std::string xPos, oPos;
    // The same cells are written once for each side to move; the two strings differ in the leading
    // letter, which makes them separate positions in the store.
    m_board->saveToString(xPos, 0);
    m_board->saveToString(oPos, 1);
    ASSERT_EQ(xPos[0], 'x');
    m_game->m_bookSwitch = 1;
    setHistory({xPos});
    play(*m_game, "a1");
    ASSERT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    play(*m_game, "a2");
    ASSERT_TRUE(zu::saveEndedGame(*m_game, 2, 0, 1, 2));
    // One x win and one draw are on record for this position, and together they give 1.
    EXPECT_EQ(zu::evaluatePosition(0), 1);
    EXPECT_EQ(zu::evaluatePosition(1), 0);  // "o" + the same cells has no row
    setHistory({oPos});
    play(*m_game, "a3");
    ASSERT_TRUE(zu::saveEndedGame(*m_game, 1, 0, 1, 0));
    // A win of o counts as plus when side 1 is asked for, so the value is seen from the given
    // side.
    EXPECT_EQ(zu::evaluatePosition(1), 1);

    // No variant, an empty position: zeros, and no variant is made.
    TestGame fresh(9, 5, 5);
    // Starting from 5 shows that the zeros are written by the call and not just left over.
    int x = 5, o = 5, d = 5;
    zu::getGamePositions(fresh, xPos, x, o, d);
    EXPECT_EQ(x + o + d, 0);
    zu::getGamePositions(*m_game, "", x, o, d);
    EXPECT_EQ(x + o + d, 0);
    EXPECT_EQ(intValue("select count(*) from tblDFGameVar"), 1);
}

TEST_F(ArchiveTest, SummariesAndTheOpeningInUse)
{
    GameSummary s;
    zu::getGameSummary(*m_game, s);
    EXPECT_EQ(s.nGames + s.xWin + s.oWin + s.cWin + s.mWin, 0);
    EXPECT_EQ(intValue("select count(*) from tblDFGameVar"), 0);
    // Neither reading nor clearing a summary may create the variant row; saving a game does that.
    zu::clearGameSummary(*m_game);
    EXPECT_EQ(intValue("select count(*) from tblDFGameVar"), 0);

    Opening line;
    line.m_name = "Main line";
    line.m_moves = "a1,b2";
    int const id = zu::saveOpenings(*m_game, line);
    ASSERT_EQ(id, 1);
    m_game->m_openings.push_back(line);
    // The list holds a copy of line, so the id from the store has to be set on that element.
    m_game->m_openings.back().m_id = id;
    // This is a plain pointer into the list, so m_openings needs a container that keeps its
    // elements in place while it grows. A vector would move them and leave the pointer dangling.
    m_game->m_openingInUse = &m_game->m_openings.back();
    // More openings join the list; the pointer to the one in use stays good.
    for (int i = 0; i < 50; ++i)
        Opening(*m_game, "n" + std::to_string(i), "c" + std::to_string(i), 0, 0, 0, 0, 16);

    play(*m_game, "a1,b2,c3");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 1, 0, 0));
    play(*m_game, "a1,b2,c4");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 1, 1, 0, 1));
    play(*m_game, "a1,b2,c5");
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 2, 1, 0, 2));
    // An x win, an o win and a draw make three games with one win each, hence "311".
    EXPECT_EQ(value("select nGames || xWin || oWin from tblOpenings where opening_id = 1"), "311");
    zu::getGameSummary(*m_game, s);
    EXPECT_EQ(std::vector<int>({s.nGames, s.xWin, s.oWin, s.cWin, s.mWin}), std::vector<int>({3, 1, 1, 1, 1}));

    EXPECT_TRUE(zu::clearGameSummary(*m_game));
    zu::getGameSummary(*m_game, s);
    EXPECT_EQ(s.nGames + s.xWin + s.oWin + s.cWin + s.mWin, 0);
    // Clearing resets the counters of the variant and leaves the archived games and the opening's
    // own statistics alone.
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 3);
    EXPECT_EQ(value("select nGames from tblOpenings where opening_id = 1"), "3");

    zu::ArchivedGame stored;
    EXPECT_TRUE(zu::readArchivedGame(2, stored));
    EXPECT_EQ(stored.gameCode, 7);
    // The null set-up comes back as an empty string, which leaves the two bars side by side.
    EXPECT_EQ(stored.moves + "|" + stored.setup + "|" + stored.comment, "a1,b2,c4||c");
    EXPECT_FALSE(zu::readArchivedGame(99, stored));
    ASSERT_TRUE(run("insert into tblGameArchive (game_id, game_var_id, create_date) values (50, 1, 'x')"));
    EXPECT_FALSE(zu::readArchivedGame(50, stored));  // nothing to replay

    EXPECT_TRUE(zu::deleteGameFromArchive(2));
    EXPECT_FALSE(zu::deleteGameFromArchive(2));
    EXPECT_EQ(value("select group_concat(game_id) from (select game_id from tblGameArchive order by 1)"), "1,3,50");
}

TEST_F(ArchiveTest, DirectArchiveRefusesTheSameGame)
{
    play(*m_game, "a1", "", "");
    EXPECT_TRUE(zu::saveGameInArchive(*m_game, 3, "Anna", "Ben", ""));
    // Here a repeated game returns false, whereas saveEndedGame returns true for one and simply
    // stores nothing.
    EXPECT_FALSE(zu::saveGameInArchive(*m_game, 3, "Anna", "Ben", "again"));
    // The "-" shows that the empty comment was stored as null and that the refused call did not
    // put "again" in its place.
    EXPECT_EQ(value("select first_player || second_player || ifnull(comments, '-') from tblGameArchive"), "AnnaBen-");
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 1);
}

TEST_F(ArchiveTest, FailureKeepsNothingAndIsReported)
{
    // A step after the archive row fails: the game is neither archived nor counted.
    ASSERT_TRUE(run("create trigger refuse before insert on tblPositions begin select raise(abort, 'refused'); end"));
    // Learning must be on, because the trigger sits on tblPositions; with it off the save would
    // not reach that table and would succeed.
    m_game->m_bookSwitch = 1;
    setHistory({"x..", "xo."});
    play(*m_game, "a1,a2");
    EXPECT_FALSE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 0);
    // The variant row is gone too, so variant, archive row, counters and positions stand or fall
    // together.
    EXPECT_EQ(intValue("select count(*) from tblDFGameVar"), 0);
    EXPECT_NE(logText().find("refused"), std::string::npos);
    EXPECT_NE(logText().find("saveEndedGame failed"), std::string::npos) << logText();
    EXPECT_FALSE(getXDB()->isConnected());
    // Once the cause is gone, the game is stored.
    ASSERT_TRUE(run("drop trigger refuse"));
    EXPECT_TRUE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(counters(1), "1,1,0,0,1");

    // No store at all.
    zu::setPathToDB(path("none.db").c_str());
    EXPECT_FALSE(zu::saveEndedGame(*m_game, 0, 0, 1, 1));
    EXPECT_EQ(zu::isGameInArchive(*m_game), -1);
    GameSummary s;
    // The old 9 must not survive a failed read, so the summary is reset even when the store cannot
    // be opened.
    s.nGames = 9;
    zu::getGameSummary(*m_game, s);
    EXPECT_EQ(s.nGames, 0);
}

TEST_F(ArchiveTest, GamesStoredFromWorkerThreads)
{
    // Several threads end games at once, as the search worker does while the GUI thread
    // uses the store.
    constexpr int kThreads = 4, kGames = 15;
    std::vector<std::unique_ptr<TestGame>> games;
    // Each thread gets its own game object and game code. The move texts "m0" to "m14" are the
    // same in all threads, and only the different variants keep them from being taken for repeated
    // games.
    for (int t = 0; t < kThreads; ++t)
        games.push_back(std::make_unique<TestGame>(20 + t, 8, 8));
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run; games is
        // complete before the first thread starts.
        workers.emplace_back([&, t] {
            TestGame& g = *games[static_cast<std::size_t>(t)];
            for (int i = 0; i < kGames; ++i) {
                g.m_moves = "m" + std::to_string(i);
                if (!zu::saveEndedGame(g, i % 3, 0, 1, i % 2))
                    ++failures;
            }
        });
    }
    // The main thread reads from the same store meanwhile, so that readers and writers meet.
    for (int i = 0; i < 30; ++i) {
        GameSummary s;
        zu::getGameSummary(*m_game, s);
        mylb::MyQuote::count();
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), kThreads * kGames);
    EXPECT_EQ(intValue("select count(distinct game_id) from tblGameArchive"), kThreads * kGames);
    // 4 threads with 15 games make 60; a lower sum would mean that one counter update overwrote
    // another.
    EXPECT_EQ(intValue("select sum(nGames) from tblDFGameVar"), kThreads * kGames);
}
