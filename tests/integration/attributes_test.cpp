// Settings and game states in the store: saved, read back after a restart, and applied to
// the started core.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "base/Logger.h"
#include "coreWorld.h"
#include "engine/externalEngine.h"
#include "store/attributes.h"
#include "store/storeFixture.h"
#include "view/boardColorScheme.h"

namespace {

using coretest::PlacementGame;

// The tests change the global g_ZU, whose board, players, sound, thinking time and colour style
// outlive them; TearDown puts these back to fixed values: the first registered game, a man against
// the computer, 120 for the time and style 0. The MyEnv pointer alone is remembered and restored,
// because the tests run with none.
class AttributesTest : public storetest::StoreTest {
protected:
    void SetUp() override
    {
        coretest::startCore();
        StoreTest::SetUp();
        m_previousEnv = g_ZU.m_pEnv;
        g_ZU.m_pEnv = nullptr;
        m_board = &*g_ZU.m_pBoard;
    }
    void TearDown() override
    {
        g_ZU.setGame(BaseGame::m_pGames[0]);
        g_ZU.m_pEnv = m_previousEnv;
        g_ZU.m_sound = false;
        g_ZU.m_engine.m_timeLimit = 120;
        m_board->m_players[0].m_isComputer = 0;
        m_board->m_players[1].m_isComputer = 1;
        selectStyle(0);
        StoreTest::TearDown();
    }

    // Loads as start-up does, on a connection held open.
    BaseGame* restart()
    {
        // readAttributes() and setCurrentGame() share the connection opened here. Nothing in
        // memory is reset first, so a test has to overwrite a value before calling this, or
        // finding it afterwards proves nothing about the store.
        EXPECT_TRUE(zu::connect(false));
        zu::applyStoredSettings(g_ZU, zu::readAttributes());
        BaseGame* current = zu::setCurrentGame();
        zu::disconnect();
        return current;
    }

    int timeAfterLoading(std::string const& stored)
    {
        // 77 marks a refusal: no case stores it, so getting it back means that the stored text was
        // not applied.
        g_ZU.m_engine.m_timeLimit = 77;
        run("delete from tblApplAttr; insert into tblApplAttr values ('cmptime', '" + stored + "')");
        zu::applyApplicationAttributes(g_ZU, zu::readAppAttributes());
        return g_ZU.m_engine.m_timeLimit;
    }

    MyEnv* m_previousEnv = nullptr;
    BaseBoard* m_board = nullptr;
};

}  // namespace

TEST_F(AttributesTest, SettingsAndTheGameInProgressSurviveARestart)
{
    PlacementGame game(9200);
    g_ZU.setGame(&game);
    game.m_level = 2;
    // 12.75 has to come back as 12, cut and not rounded; 1234567 has more digits than a default
    // six-digit print of a floating-point number would keep.
    game.m_clocks[0] = 12.75;
    game.m_clocks[1] = 1234567.0;
    g_ZU.m_engine.m_animate = false;
    for (int cell : {0, 8, 35})
        ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, m_board->cell(cell), nullptr), MOVE_DONE);
    g_ZU.m_engine.m_animate = true;
    std::string position;
    m_board->saveToString(position, g_ZU.m_engine.m_side);
    // Players, style, sound and time all differ from what is set again before the restart, so that
    // finding them afterwards can only come from the store.
    m_board->m_players[0].m_isComputer = 1;
    m_board->m_players[1].m_isComputer = 0;
    selectStyle(4);
    g_ZU.m_sound = true;
    g_ZU.m_engine.m_timeLimit = 330;

    zu::saveAttributes();
    EXPECT_FALSE(getXDB()->isConnected());
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_0'"), "computer");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_1'"), "man");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'style'"), "4");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'sound'"), "Yes");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'cmptime'"), "330");
    EXPECT_EQ(intValue("select current_game from tblAppl"), 9200);
    // Every registered game has its row.
    EXPECT_EQ(intValue("select count(*) from tblDFGame"), 84);
    // saveAttributes() without a game writes a row for each registered game, this test's own
    // included, so the number changes when the program gains a game.
    EXPECT_EQ(intValue("select total_games from tblAppl"), 84);

    // Everything changes, as in a new run; leaving the game stores nothing here.
    const std::string moves = game.m_moves;
    ASSERT_FALSE(moves.empty());
    zu::setPathToDB("");
    g_ZU.setGame(BaseGame::m_pGames[0]);
    // The path returns only after setGame() has left the game, so that what was saved above is
    // still in the store when it is read.
    zu::setPathToDB(m_db.c_str());
    game.m_moves.clear();
    game.m_level = 0;
    game.m_clocks[0] = game.m_clocks[1] = 0;
    m_board->m_players[0].m_isComputer = 0;
    m_board->m_players[1].m_isComputer = 1;
    selectStyle(0);
    g_ZU.m_sound = false;
    g_ZU.m_engine.m_timeLimit = 120;

    EXPECT_EQ(restart(), &game);
    EXPECT_EQ(m_board->m_players[0].m_isComputer, 1);
    EXPECT_EQ(m_board->m_players[1].m_isComputer, 0);
    EXPECT_EQ(getStyleIndex(), 4);
    EXPECT_TRUE(g_ZU.m_sound);
    EXPECT_EQ(g_ZU.m_engine.m_timeLimit, 330);
    EXPECT_EQ(game.m_moves, moves);
    EXPECT_EQ(game.m_level, 2);
    // Clocks come back in whole seconds.
    EXPECT_DOUBLE_EQ(game.m_clocks[0], 12.0);
    EXPECT_DOUBLE_EQ(game.m_clocks[1], 1234567.0);

    // Selected again, the game goes on where it was left.
    m_board->m_players[0].m_isComputer = 0;
    // The restart brought back the move list; setGame() has to play it on the board again, which
    // gives the same position text and a move count of 3. Both players are men by now, so no
    // computer move comes in between.
    g_ZU.setGame(&game);
    std::string replayed;
    m_board->saveToString(replayed, g_ZU.m_engine.m_side);
    EXPECT_EQ(replayed, position);
    EXPECT_EQ(g_ZU.m_engine.m_moveCount, 3);
}

TEST_F(AttributesTest, ThinkingTimesUpToTheLongestOfferedAreApplied)
{
    struct Case {
        char const* stored;
        int applied;
    };
    // From 1 to 600 the value is applied; 0, 601, a negative number and text that is no number
    // leave the 77 that timeAfterLoading() set.
    for (Case c : {Case{"120", 120}, Case{"1", 1}, Case{"300", 300}, Case{"330", 330}, Case{"600", 600}, Case{"0", 77},
                   Case{"601", 77}, Case{"-30", 77}, Case{"soon", 77}, Case{"", 77}})
        EXPECT_EQ(timeAfterLoading(c.stored), c.applied) << c.stored;
}

TEST_F(AttributesTest, ApplicationAttributesAsStored)
{
    struct Case {
        char const* name;
        char const* stored;
    };
    // 'yes please' begins with a small y, which is not enough to turn the sound on, and the row
    // 'unknown' has to be passed over.
    run("insert into tblApplAttr values ('who_0', 'robot'), ('who_1', 'man'), ('sound', 'yes please'),"
        " ('style', '5'), ('unknown', 'x')");
    zu::applyApplicationAttributes(g_ZU, zu::readAppAttributes());
    EXPECT_EQ(m_board->m_players[0].m_isComputer, 1);  // anything but "man" is the computer
    EXPECT_EQ(m_board->m_players[1].m_isComputer, 0);
    EXPECT_FALSE(g_ZU.m_sound);  // only a value that begins with "Y"
    EXPECT_EQ(getStyleIndex(), 5);

    run("update tblApplAttr set attr_value = 'Yes' where attr_name = 'sound';"
        " update tblApplAttr set attr_value = '9' where attr_name = 'style'");
    zu::applyApplicationAttributes(g_ZU, zu::readAppAttributes());
    EXPECT_TRUE(g_ZU.m_sound);
    EXPECT_EQ(getStyleIndex(), 5);  // no scheme 9

    // Saving an attribute twice keeps one row.
    zu::saveAppAttribute("style", "2");
    zu::saveAppAttribute("style", "3");
    EXPECT_EQ(intValue("select count(*) from tblApplAttr where attr_name = 'style'"), 1);
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'style'"), "3");
}

TEST_F(AttributesTest, TheFirstSaveAddsTheRowAndCountsIt)
{
    PlacementGame game(9201);
    game.m_displayName = "Placement 9201";
    // The apostrophe would end an SQL string early if the text were put into the statement
    // unescaped; the comment of 3000 letters below would show a length limit.
    game.m_moves = "it's a move,b2";
    game.m_setup = "x" + std::string(36, '.');
    game.m_comment = std::string(3000, 'c') + "'";
    zu::saveAttributes(&game);
    EXPECT_EQ(value("select game_name from tblDFGame where game_code = 9201"), "Placement 9201");
    EXPECT_EQ(intValue("select total_games from tblAppl"), 1);
    // A second save has to update the row: the level changes while total_games stays 1.
    game.m_level = 3;
    zu::saveAttributes(&game);
    EXPECT_EQ(intValue("select total_games from tblAppl"), 1);
    EXPECT_EQ(intValue("select computer_level from tblDFGame where game_code = 9201"), 3);
    // Texts of any length and with apostrophes come back whole; an empty one is empty.
    game.m_moves.clear();
    game.m_setup.clear();
    game.m_comment.clear();
    restart();
    EXPECT_EQ(game.m_moves, "it's a move,b2");
    EXPECT_EQ(game.m_setup, "x" + std::string(36, '.'));
    EXPECT_EQ(game.m_comment, std::string(3000, 'c') + "'");
    EXPECT_EQ(value("select isEnd from tblDFGame where game_code = 9201"), game.m_gameOver ? "1" : "0");

    game.m_moves.clear();
    zu::saveAttributes(&game);
    // An empty list has to overwrite the moves stored before, not be skipped as nothing to save.
    EXPECT_EQ(value("select moves from tblDFGame where game_code = 9201"), "");
}

TEST_F(AttributesTest, RowsOfUnknownGamesAndRefusedValuesAreSkipped)
{
    PlacementGame game(9202);
    // Rows and columns in pairs, ended by 0, 0: this game offers 6 x 6 and 8 x 8.
    static const int SIZES[] = {6, 6, 8, 8, 0, 0};
    game.m_sizes = SIZES;
    run("insert into tblDFGame (game_code, game_name, computer_level, rows, cols, moves) values"
        " (4242, 'gone', 1, 8, 8, 'a'),"
        " (9202, 'Placement', 99, 7, 7, 'b1,c2')");
    game.m_level = 1;
    restart();
    EXPECT_EQ(game.m_level, 1);  // no level 99
    EXPECT_EQ(game.m_rows, 6);   // no 7 x 7 board
    // Values are refused one by one: level 99 and the size 7 x 7 are dropped, yet the moves of the
    // same row are applied.
    EXPECT_EQ(game.m_moves, "b1,c2");

    run("update tblDFGame set computer_level = 2, rows = 8, cols = 8 where game_code = 9202");
    restart();
    EXPECT_EQ(game.m_level, 2);
    EXPECT_EQ(game.m_rows, 8);

    // When the game rows cannot be read, nothing is applied at all.
    run("drop table tblDFGame; insert into tblApplAttr values ('style', '3')");
    restart();
    // The style 3 was stored in a table that is still there, but the application attributes are
    // not applied on their own.
    EXPECT_EQ(getStyleIndex(), 0);
}

TEST_F(AttributesTest, TheChosenEngineIsKeptOnlyForGamesThatOfferEngines)
{
    PlacementGame offers(9203);
    offers.m_externalEngines = true;
    PlacementGame plain(9204);

    // Records of the game, with a program that is there (this test's own file).
    ExternalEngine::all.clear();
    for (int i = 0; i < 2; ++i) {
        ExternalEngine::all.emplace_back();
        ExternalEngine::all.back().m_name = "Fish";  // the last of equal names wins
        ExternalEngine::all.back().m_game = &offers;
        ExternalEngine::all.back().m_path = QCoreApplication::applicationFilePath().toStdString();
    }
    // Taken only when both records are in the list, so that adding another cannot move the one
    // pointed to; this second Fish is the one expected back.
    ExternalEngine* fish = &ExternalEngine::all.back();
    zu::saveAttributes(&offers);
    zu::saveAttributes(&plain);
    EXPECT_EQ(value("select attr_value from tblGameAttr where game_code = 9203 and attr_name = 'engine'"), "");
    // A game that offers engines stores an empty name when none is chosen; one that does not has
    // no row at all.
    EXPECT_EQ(value("select count(*) from tblGameAttr where game_code = 9204"), "0");

    offers.m_externalEngine = fish;
    zu::saveAttributes(&offers);
    EXPECT_EQ(value("select attr_value from tblGameAttr where game_code = 9203 and attr_name = 'engine'"), "Fish");
    EXPECT_EQ(intValue("select count(*) from tblGameAttr where game_code = 9203"), 1);

    offers.m_externalEngine = nullptr;
    restart();
    EXPECT_EQ(offers.m_externalEngine, fish);
    // A name no longer in the list leaves the choice; an empty one clears it.
    run("update tblGameAttr set attr_value = 'Gone' where game_code = 9203");
    restart();
    EXPECT_EQ(offers.m_externalEngine, fish);
    run("update tblGameAttr set attr_value = '' where game_code = 9203");
    restart();
    EXPECT_EQ(offers.m_externalEngine, nullptr);

    // An engine row of a game without engines is not applied.
    struct Keys : PlacementGame {
        using PlacementGame::PlacementGame;
        std::vector<std::string> seen;
        // Records what reaches the game, so the check below sees that the engine row was held back
        // before this call while stone_set came through.
        void loadGameAttr(char const* name, char const* value) override
        {
            seen.push_back(std::string(name) + "=" + value);
        }
    };
    Keys keys(9205);
    run("insert into tblGameAttr values (9205, 'engine', 'Fish'), (9205, 'stone_set', '2')");
    restart();
    EXPECT_EQ(keys.seen, std::vector<std::string>{"stone_set=2"});
    EXPECT_EQ(keys.m_externalEngine, nullptr);
    // The records point at offers, which ends with this test.
    ExternalEngine::all.clear();
}

TEST_F(AttributesTest, CurrentGameAndSudokuPuzzles)
{
    run("delete from tblAppl");
    // With no row in tblAppl there is no current game to set; the result differs from that of a
    // code no game has, tested next.
    EXPECT_EQ(zu::setCurrentGame(), nullptr);
    // A code no game has starts the game a new store starts with, and the log says so.
    struct Sink : mylb::LogSink {
        void onPrint(const char* a, const char*, const char*) override { text += a; }
        std::string text;
    } sink;
    std::unique_ptr<mylb::Logger> own;
    // A logger may exist already; one is made only when pMe is empty, and own removes it at the
    // end of the test.
    if (!mylb::Logger::pMe)
        own = std::make_unique<mylb::Logger>();
    mylb::Logger::pMe->setSink(&sink);
    run("insert into tblAppl (db_version, date_created, current_game) values (1, 'now', 99999)");
    EXPECT_EQ(zu::setCurrentGame(), &g_ZU.m_chess);
    // The sink is a local object, so the logger has to let go of it before the test ends.
    mylb::Logger::pMe->setSink(nullptr);
    EXPECT_NE(sink.text.find("The stored current game 99999 is no game of this program; Chess is started instead."),
              std::string::npos)
        << sink.text;
    zu::saveCurrentGame(&g_ZU.m_sudoku);
    EXPECT_EQ(zu::setCurrentGame(), &g_ZU.m_sudoku);

    const std::string puzzle(81, '0'), solution(81, '5');
    zu::saveSudoku(puzzle.c_str(), solution.c_str(), 81);
    // The same puzzle again, with another solution: the row count stays 1 and the first solution
    // is the one kept.
    zu::saveSudoku(puzzle.c_str(), std::string(81, '6').c_str(), 40);
    EXPECT_EQ(intValue("select count(*) from tblSudoku"), 1);
    EXPECT_EQ(value("select solution from tblSudoku"), solution);
    zu::saveSudoku(std::string(81, '1').c_str(), solution.c_str(), 30);
    EXPECT_EQ(intValue("select count(*) from tblSudoku"), 2);
    EXPECT_FALSE(getXDB()->isConnected());
}
