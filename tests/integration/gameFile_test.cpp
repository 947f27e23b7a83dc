// Game text files: the own format written and read back, PGN and PDN tags and move lines,
// and every failure the reader reports, none of which touches the game in progress.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "coreWorld.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"

namespace {

using coretest::PlacementGame;

std::string data(char const* name) { return std::string(ZUVEL_TEST_DATA) + "/gamefiles/" + name; }

// The moves of a move-list text, without the empty ones the separators leave.
std::vector<std::string> movesOf(std::string const& text)
{
    std::vector<std::string> out;
    std::string move;
    for (char ch : text + ",") {
        if (ch == ',' || ch == '\n') {
            if (!move.empty())
                out.push_back(move);
            move.clear();
        } else {
            move += ch;
        }
    }
    return out;
}

std::vector<std::string> words(std::string const& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

class GameFileTest : public coretest::FileTest {
protected:
    GameFileTest() : FileTest("files") {}

    void play(std::initializer_list<int> cells)
    {
        const bool animate = g_ZU.m_engine.m_animate;
        g_ZU.m_engine.m_animate = false;
        for (int cell : cells)
            ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(cell), nullptr), MOVE_DONE) << cell;
        g_ZU.m_engine.m_animate = animate;
    }
};

}  // namespace

TEST(GameFileKind, ComesFromTheLastEnding)
{
    struct Case {
        char const* path;
        unsigned kind;
    };
    for (Case c : {Case{"a.pgn", GameInfo::PGN}, Case{"/x/b.PgN", GameInfo::PGN}, Case{"c.pdn", GameInfo::PDN},
                   Case{"d.POS", GameInfo::POSITION}, Case{"e.zu", GameInfo::OWN}, Case{"f.pgn.zu", GameInfo::OWN},
                   Case{"g.txt", GameInfo::OWN}, Case{"noending", GameInfo::OWN}, Case{"h.pgnx", GameInfo::OWN}})
        EXPECT_EQ(gameFileKind(c.path), c.kind) << c.path;
}

TEST(GameFileKind, TheOwnFormatIsKnownByItsFirstLineUnderAnyName)
{
    struct Case {
        char const* path;
        char const* text;
        unsigned kind;
    };
    for (Case c : {Case{"a.pgn", "[GAME]\nTYPE=1\n", GameInfo::OWN},
                   Case{"a.PDN", "\n# saved\n  [game]  \n", GameInfo::OWN}, Case{"a.pos", "[GAME]", GameInfo::OWN},
                   // A PGN tag, or "[GAME]" further down, leaves the name's kind.
                   Case{"a.pgn", "[Event \"x\"]\n[GAME]\n", GameInfo::PGN},
                   Case{"a.pgn", "[Game \"x\"]\n", GameInfo::PGN}, Case{"a.pgn", "1. e4 e5\n", GameInfo::PGN},
                   Case{"a.pgn", "", GameInfo::PGN}, Case{"a.txt", "[Event \"x\"]\n", GameInfo::OWN}})
        EXPECT_EQ(gameFileKind(c.path, c.text), c.kind) << c.path << " " << c.text;
}

TEST_F(GameFileTest, TheOwnFormatReadsBackTheSamePositionAndMoves)
{
    PlacementGame game(9300);
    g_ZU.setGame(&game);
    board().m_players[0].m_isComputer = 0;
    board().m_players[1].m_isComputer = 0;
    board().m_players[0].m_name = "Ann";

    // A set-up position with side o to move, then 25 moves.
    board().m_cells[30].m_stone = STONE_X;
    board().m_cells[33].m_stone = STONE_O;
    std::string setup;
    board().saveToString(setup, STONE_O);
    g_ZU.movesFromString("", setup, "", game.m_notation, true);
    ASSERT_EQ(board().m_setupState, 2);
    ASSERT_EQ(g_ZU.m_engine.m_side, STONE_O);
    board().m_setupSide = 1;  // as the set-up mode leaves it
    play({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
    game.setGameDate(5, 2, 2024);
    game.m_result = 3;
    game.m_level = 2;
    board().m_players[1].m_isComputer = 1;  // a computer without a name

    const std::string before = position();
    const std::string moves = moveText();
    std::vector<std::string> history = movesOf(moves);
    ASSERT_EQ(history.size(), 25u);

    std::string expected = "[GAME]\nTYPE=9300\nNAME=Placement\nBOARDSHAPE=0\nROWS=6\nCOLS=6\nNOTATION=0\n"
                           "NAME_X=Ann\nNAME_O=Zuvel\nResult=3\nLevelO=2\nGameSubType=0\n"
                           "current stone=o\nBOARD=" +
                           setup + "\n[DATE]\nDAY=5\nMONTH=3\nYEAR=2024\n[MOVE]\n";
    for (int i = 0; i < 25; ++i)
        expected += (i > 0 ? (i % 10 == 0 ? ",\n" : ",") : "") + history[i];
    expected += "\n";
    EXPECT_EQ(zu::gameFileText(), expected);

    const std::string file = path("game.zu");
    ASSERT_TRUE(zu::saveFile(file.c_str(), false));
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), expected);
    }
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"game.zu"});

    // Another game, a changed board, then the file again.
    board().m_players[1].m_isComputer = 0;
    g_ZU.setGame(BaseGame::m_pGames[0]);
    game.setGameDate(0, 0, 0);
    std::vector<GameInfo> games;
    EXPECT_EQ(loadFile(file.c_str(), true, games), 1);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].gameCode, 9300);
    EXPECT_EQ(games[0].setup, setup);
    EXPECT_EQ(games[0].side, 1u);
    EXPECT_EQ(games[0].nameX, "Ann");
    EXPECT_EQ(games[0].levelO, 2u);
    board().m_players[0].m_name.clear();
    EXPECT_EQ(g_ZU.getGame(), &game);
    EXPECT_EQ(position(), before);
    EXPECT_EQ(moveText(), moves);
    EXPECT_EQ(board().m_setupState, 2);
    EXPECT_EQ(game.m_gameDay, 5);
    EXPECT_EQ(game.m_gameMonth, 2);
    EXPECT_EQ(game.m_gameYear, 2024);
    EXPECT_TRUE(m_appl.boxes.empty());

    // Saving again replaces the file whole.
    ASSERT_TRUE(zu::saveFile(file.c_str(), false));
    ASSERT_TRUE(zu::saveFile(file.c_str(), true));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), zu::gameFileText() + zu::gameFileText());
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(GameFileTest, TheWriterCoversShapesDatesAndBlocks)
{
    // A hexagon-shaped board is written with its shortest and longest rows; this game
    // carries the block keys; a game without a date has no date section; ten moves fill
    // one line.
    g_ZU.setGame(&g_ZU.m_hexagon);
    std::string text = zu::gameFileText();
    EXPECT_NE(text.find("BOARDSHAPE=2\nROWS=5\nCOLS=9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("BLOCKS=0\nBLOCK_VAR=0\n"), std::string::npos);
    EXPECT_EQ(text.find("[DATE]"), std::string::npos);

    PlacementGame game(9301, 8, 6);
    game.m_dimension = 4;
    g_ZU.setGame(&game);
    board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
    board().m_players[0].m_name.clear();
    play({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    text = zu::gameFileText();
    EXPECT_NE(text.find("BOARDSHAPE=1\nROWS=8\nCOLS=6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("BLOCKS"), std::string::npos);
    EXPECT_EQ(text.find("NAME_X"), std::string::npos);
    const std::string moves = text.substr(text.find("[MOVE]\n") + 7);
    EXPECT_EQ(std::count(moves.begin(), moves.end(), '\n'), 1);
    EXPECT_EQ(movesOf(moves).size(), 10u);
    EXPECT_EQ(moves.back(), '\n');
    EXPECT_NE(moves[moves.size() - 2], ',');

    // A game without moves has an empty line after the move section.
    g_ZU.m_engine.startNewGame();
    text = zu::gameFileText();
    EXPECT_EQ(text.substr(text.size() - 8), "[MOVE]\n\n");
    board().m_players[1].m_isComputer = 1;
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(GameFileTest, TheOwnFormatReaderTakesSectionsCommentsAndKeys)
{
    std::vector<GameInfo> games;
    EXPECT_EQ(loadFile(data("with_comment.zu").c_str(), true, games), 2);
    ASSERT_EQ(games.size(), 2u);
    GameInfo const& a = games[0];
    EXPECT_EQ(a.fileKind, GameInfo::OWN);
    EXPECT_EQ(a.gameCode, 50);
    EXPECT_EQ(a.rows, 8u);
    EXPECT_EQ(a.cols, 8u);
    EXPECT_EQ(a.notation, 13);
    EXPECT_EQ(a.nameX, "Ann");
    EXPECT_EQ(a.nameO, "Bo");
    EXPECT_EQ(a.result, 1u);
    EXPECT_EQ(a.levelO, 3u);
    EXPECT_EQ(a.comment, "First line\nSecond line, indented\n");
    EXPECT_EQ(a.day, 7u);
    EXPECT_EQ(a.month, 0u);
    EXPECT_EQ(a.year, 2023u);
    EXPECT_EQ(a.moves, "20,,\n35");
    GameInfo const& b = games[1];
    EXPECT_EQ(b.notation, -1);  // 16 is no notation a file may set
    EXPECT_EQ(b.moves, ",c3-d4,e5,f6");
    EXPECT_EQ(b.side, 2u);
    EXPECT_EQ(b.result, 3u);
    // The first game is in play, in the notation its file names.
    EXPECT_EQ(g_ZU.getGame(), &g_ZU.m_othello);
    EXPECT_EQ(g_ZU.m_othello.m_notation, 13);
    EXPECT_EQ(g_ZU.m_engine.m_moveCount, 2);
    EXPECT_TRUE(m_appl.boxes.empty());
    g_ZU.m_othello.setNotation(16);
}

TEST_F(GameFileTest, PgnTagsAndMoveLinesWithoutCommentsVariationsAndResults)
{
    g_ZU.setGame(&g_ZU.m_chess);
    const bool whiteFirst = std::string(g_ZU.m_chess.getStoneName(0)) == "White";
    std::vector<GameInfo> games;
    const int code = loadFile(data("three_games.pgn").c_str(), false, games);
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(code, 3);

    // The published score of the game.
    const std::vector<std::string> opera =
        words("e4 e5 Nf3 d6 d4 Bg4 dxe5 Bxf3 Qxf3 dxe5 Bc4 Nf6 Qb3 Qe7 Nc3 c6 Bg5 b5 Nxb5 cxb5 Bxb5+ Nbd7 "
              "O-O-O Rd8 Rxd7 Rxd7 Rd1 Qe6 Bxd7+ Nxd7 Qb8+ Nxb8 Rd8#");
    EXPECT_EQ(movesOf(games[0].moves), opera);
    EXPECT_EQ(games[0].fileKind, GameInfo::PGN);
    EXPECT_EQ(games[0].comment, "Paris opera box");
    EXPECT_EQ(games[0].result, 0u);
    EXPECT_EQ(games[0].gameCode, 1);
    EXPECT_EQ(whiteFirst ? games[0].nameX : games[0].nameO, "Paul Morphy");
    EXPECT_EQ(whiteFirst ? games[0].nameO : games[0].nameX, "Duke Karl and Count Isouard");
    EXPECT_EQ(movesOf(games[1].moves), words("f3 e5 g4 Qh4#"));
    EXPECT_EQ(games[1].result, 1u);
    EXPECT_EQ(movesOf(games[2].moves), words("Nf3 Nf6 Ng1 Ng8"));
    EXPECT_EQ(games[2].result, 2u);
    EXPECT_EQ(games[2].comment, "Quick draw");

    // Move numbers go; a line that starts with one leaves a leading separator.
    const std::string file = path("numbers.pgn");
    std::ofstream(file) << "[Event \"x\"]\n\n1. e4 e5 2. Nf3\n";
    ASSERT_EQ(loadFile(file.c_str(), false, games), 1);
    EXPECT_EQ(games[0].moves, ",e4,e5,Nf3");
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

// A file that starts with a UTF-8 byte-order mark, as editors on other systems write it,
// is read as the same file without it.
TEST_F(GameFileTest, AByteOrderMarkAtTheStartIsSkipped)
{
    struct Case {
        char const* name;
        char const* text;
    };
    const Case cases[] = {{"bom.pgn", "[Event \"x\"]\n\n1. e4 e5 2. Nf3\n"},
                          {"bom.zu", "[GAME]\nTYPE=1\n[MOVE]\ne2-e4,e7-e5,g1-f3\n"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        std::ofstream(file) << "\xEF\xBB\xBF" << c.text;
        m_appl.boxes.clear();
        std::vector<GameInfo> games;
        EXPECT_EQ(loadFile(file.c_str(), true, games), 1);
        EXPECT_TRUE(m_appl.boxes.empty()) << m_appl.boxes[0].text;
        EXPECT_EQ(g_ZU.getGame()->m_gameCode, 1);
        EXPECT_EQ(g_ZU.m_engine.m_moveCount, 3);
    }
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(GameFileTest, PdnGameTypesNamesAndCaptures)
{
    std::vector<GameInfo> games;
    const int code = loadFile(data("two_games.pdn").c_str(), false, games);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(games[0].fileKind, GameInfo::PDN);
    EXPECT_EQ(games[0].gameCode, 20);
    EXPECT_EQ(games[0].cols, 10u);
    EXPECT_EQ(games[0].rows, 10u);
    EXPECT_EQ(games[0].moves, ",32-28,19-23,28-19,14-23,37-32,10-14,\n,34-29,23-34,40-29");
    EXPECT_EQ(games[0].result, 3u);  // "2-0" is not one of the three results taken
    // A game type given by the game's name.
    EXPECT_EQ(games[1].gameCode, g_ZU.m_russianCheckers.m_gameCode);
    EXPECT_EQ(games[1].cols, 8u);
    EXPECT_EQ(games[1].rows, 8u);
    EXPECT_EQ(games[1].moves, ",c3-d4,f6-g5,g3-f4,g5-e3,d2-f4");
    EXPECT_EQ(games[1].comment, "Club evening, round 2");

    // A game type that names the give-away form of Checkers by its former name.
    const std::string former = path("former.pdn");
    std::ofstream(former) << "[GameType \"American giveaway,W,8,8\"]\n\n1. 11-15 23-19\n";
    games.clear();
    EXPECT_EQ(loadFile(former.c_str(), false, games), 1);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].gameCode, g_ZU.m_americanCheckersGiveAway.m_gameCode);
    EXPECT_EQ(g_ZU.getGame(), &g_ZU.m_americanCheckersGiveAway);
    EXPECT_EQ(g_ZU.m_engine.m_moveCount, 2);
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

// A set-up position the game refuses (here a man of side x on its crowning row) refuses
// the file whole: the game in progress stays as it was, whether it is a game of another
// kind or the file's own game, and the board and the game's own state agree.
TEST_F(GameFileTest, ASetUpTheGameRefusesRefusesTheFile)
{
    struct Case {
        GAME_CODE inProgress;
        GAME_CODE file;
    };
    for (Case c : {Case{1, 21}, Case{22, 22}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(g_ZU.setGameForCode(c.file));
        BaseGame& game = *g_ZU.getGame();
        g_ZU.m_engine.startNewGame();
        std::string setup = position();
        char man = 0;
        int crowning = -1;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& cell = board().m_cells[i];
            if (cell.m_stone == STONE_X)
                man = setup[i + 1];
            else if (cell.m_stone == STONE_O && cell.m_row == 7 && crowning < 0)
                crowning = i;
        }
        ASSERT_NE(man, 0);
        ASSERT_GE(crowning, 0);
        setup[crowning + 1] = man;
        setup[0] = 'x';

        // The game in progress: two moves of its own.
        ASSERT_TRUE(g_ZU.setGameForCode(c.inProgress));
        BaseGame& current = *g_ZU.getGame();
        if (c.inProgress == 1) {
            g_ZU.movesFromString("e4,e5", "", "", 15, true);
        } else {
            g_ZU.m_engine.startNewGame();
            for (int k = 0; k < 2; ++k) {
                GAMEMOVE listed[XEngine::MAX_MOVES];
                g_ZU.m_engine.resetMoveGroups();
                ASSERT_GT(current.getListMoves(listed, g_ZU.m_engine.m_side), 0);
                ASSERT_NE(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(listed[0].to), board().cell(listed[0].from)),
                          MOVE_REJECTED);
            }
        }
        ASSERT_EQ(g_ZU.m_engine.m_moveCount, 2);
        const std::string before = position();
        const std::string moves = moveText();
        current.m_clocks[0] = 75;
        current.m_clocks[1] = 2;

        const std::string file = path("refused_setup.zu");
        std::ofstream(file) << "[GAME]\nTYPE=" << c.file << "\nBOARD=" << setup << "\n[MOVE]\n";
        m_appl.boxes.clear();
        std::vector<GameInfo> games;
        EXPECT_EQ(loadFile(file.c_str(), true, games), GAME_FILE_NOT_APPLIED);
        ASSERT_EQ(m_appl.boxes.size(), 1u);
        EXPECT_EQ(m_appl.boxes[0].text, "Invalid file - the game refuses the set-up position");
        ASSERT_EQ(g_ZU.getGame(), &current);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(moveText(), moves);
        EXPECT_EQ(g_ZU.m_engine.m_moveCount, 2);
        EXPECT_EQ(current.m_clocks[0], 75.0) << "the clocks come back with the game";
        EXPECT_EQ(current.m_clocks[1], 2.0);
        EXPECT_TRUE(game.m_setup.empty());

        if (c.inProgress == 1)
            continue;
        // The moves the game lists are moves of the pieces on the board.
        GAMEMOVE listed[XEngine::MAX_MOVES];
        g_ZU.m_engine.resetMoveGroups();
        const int n = current.getListMoves(listed, g_ZU.m_engine.m_side);
        EXPECT_GT(n, 0);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(board().cell(listed[k].from)->m_stone, g_ZU.m_engine.m_side) << listed[k].from;
            EXPECT_EQ(board().cell(listed[k].to)->m_stone, STONE_FREE) << listed[k].to;
        }
    }
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

// A move that cannot be played ends the replay: the moves before it are kept and the
// person is told where the game stopped, once; a whole file says nothing.
TEST_F(GameFileTest, AMoveThatCannotBePlayedIsReportedWhereTheGameStops)
{
    struct Case {
        char const* moves;
        int kept;
        char const* named;  // the move the warning names, null for no warning
    };
    const Case cases[] = {{"e2-e4,e7-e5,g1-f3", 3, nullptr}, {"e2-e4,e7-e5,e4-e6,g1-f3", 2, "e4-e6"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.moves);
        const std::string file = path("stops.zu");
        std::ofstream(file) << "[GAME]\nTYPE=1\n[MOVE]\n" << c.moves << "\n";
        m_appl.boxes.clear();
        std::vector<GameInfo> games;
        EXPECT_GT(loadFile(file.c_str(), true, games), 0);
        ASSERT_EQ(g_ZU.getGame()->m_gameCode, 1);
        EXPECT_EQ(g_ZU.m_engine.m_moveCount, c.kept);
        if (!c.named) {
            EXPECT_TRUE(m_appl.boxes.empty());
            continue;
        }
        ASSERT_EQ(m_appl.boxes.size(), 1u);
        EXPECT_EQ(m_appl.boxes[0].kind, "warning");
        EXPECT_NE(m_appl.boxes[0].text.find(c.named), std::string::npos) << m_appl.boxes[0].text;
    }
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

TEST_F(GameFileTest, EveryFailureLeavesTheGameInProgress)
{
    static const int GOMOKU_SIZES[] = {15, 15, 19, 19, 0, 0};
    int const* sizes = g_ZU.m_gomoku.m_sizes;
    g_ZU.m_gomoku.m_sizes = GOMOKU_SIZES;

    PlacementGame game(9302);
    g_ZU.setGame(&game);
    board().m_players[1].m_isComputer = 0;
    play({5, 10, 20});
    const std::string before = position();
    const std::string moves = moveText();
    const int notation = game.m_notation;

    struct Case {
        std::string file;
        int code;
        std::string warning;  // the start of the warning shown
        std::size_t records;
    };
    constexpr std::size_t ANY_RECORDS = ~std::size_t(0);
    const std::string missing = path("missing.zu");
    // Files no game file is made of: random bytes, one over the size a game file may have,
    // a device and a folder.
    const std::string random = path("random.zu");
    {
        QFile f(QString::fromStdString(random));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes.append(static_cast<char>((i * 7919 + 1) % 256));
        f.write(bytes);
    }
    const std::string huge = path("huge.pgn");
    {
        QFile f(QString::fromStdString(huge));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(200LL * 1024 * 1024));  // sparse: no disk is used
    }
    const std::string folder = path("folder.zu");
    QDir().mkpath(QString::fromStdString(folder));
    const std::string broken = "it is not a game file, or it is damaged";
    const std::vector<Case> cases = {
        {missing, 0, "Cannot open file " + missing + ": there is no such file", 0},
        {data("empty.zu"), 0, "Cannot open file " + data("empty.zu") + ": it holds no game", 0},
        {data("broken_bracket.zu"), -2, "Cannot open file " + data("broken_bracket.zu") + ": " + broken, 1},
        {data("key_without_equals.zu"), -2, "Cannot open file " + data("key_without_equals.zu") + ": " + broken, 1},
        {data("rows_out_of_range.zu"), -2, "Cannot open file " + data("rows_out_of_range.zu") + ": " + broken, 1},
        {data("month_out_of_range.zu"), -2, "Cannot open file " + data("month_out_of_range.zu") + ": " + broken, 1},
        {data("tag_without_value.pgn"), -2, "Cannot open file " + data("tag_without_value.pgn") + ": " + broken, 2},
        {data("unknown_game_name.pgn"), -3, "Cannot find game Nonesuch Game", 1},
        {data("unknown_game_code.pdn"), -3, "Cannot open file " + data("unknown_game_code.pdn") + ": it names a game",
         1},
        {data("unknown_type.zu"), -1, "Cannot open file " + data("unknown_type.zu") + ": it names a game this", 1},
        {data("type_too_large.zu"), -1, "Cannot open file " + data("type_too_large.zu") + ": it names a game this", 1},
        {random, 0, "Cannot open file " + random + ": it holds no game", ANY_RECORDS},
        {huge, 0, "Cannot open file " + huge + ": it is 200 MB, more than the 32 MB", 0},
        {"/dev/zero", 0, "Cannot open file /dev/zero: it is not a game file but a device", 0},
        {folder, 0, "Cannot open file " + folder + ": it is not a game file but a folder", 0},
        {data("wrong_size.zu"), -1, "Invalid file - it has wrong size:9x9 , valid sizes are 15x15,19x19", 1},
        {data("hexagon_too_large.zu"), -1, "Invalid file - it has wrong size:16x31", 1},
        // Othello has no table of sizes: its own board is the one size it takes.
        {data("hexagon_on_square_board.zu"), -1, "Invalid file - it has wrong size:5x9 , valid sizes are 8x8", 1},
        {data("setup_too_long.zu"), -1, "Invalid file - the set-up position does not fit the board", 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        m_appl.boxes.clear();
        std::vector<GameInfo> games;
        EXPECT_EQ(loadFile(c.file.c_str(), true, games), c.code);
        if (c.records != ANY_RECORDS) {
            EXPECT_EQ(games.size(), c.records);
        }
        if (c.warning.empty()) {
            EXPECT_TRUE(m_appl.boxes.empty());
        } else {
            ASSERT_EQ(m_appl.boxes.size(), 1u);
            EXPECT_EQ(m_appl.boxes[0].kind, "warning");
            EXPECT_FALSE(m_appl.boxes[0].hasTitle);
            EXPECT_EQ(m_appl.boxes[0].text.substr(0, c.warning.size()), c.warning);
        }
        // The loader that shows its messages and refreshes the board refuses the file too,
        // reading and applying it once: at most the one warning again.
        m_appl.boxes.clear();
        EXPECT_FALSE(zu::loadFile(c.file.c_str()));
        EXPECT_EQ(m_appl.boxes.size(), 1u) << "every refused file says why";
        EXPECT_EQ(g_ZU.getGame(), &game);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(moveText(), moves);
        EXPECT_EQ(game.m_notation, notation);
        EXPECT_EQ(g_ZU.m_engine.m_moveCount, 3);
    }
    g_ZU.m_gomoku.m_sizes = sizes;

    // A file that cannot be written is reported, and the old file stays as it was.
    EXPECT_FALSE(zu::saveFile(path("no/such/folder/game.zu").c_str(), false));
    board().m_players[1].m_isComputer = 1;
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

namespace {

// A game whose start is a text of its own: what it writes, and what the reader hands back.
class LaidOutGame : public PlacementGame {
public:
    explicit LaidOutGame(GAME_CODE code) : PlacementGame(code) {}
    void getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const override
    {
        out.emplace_back("layout", m_layout);
        out.emplace_back("broken\nname", "x");
        out.emplace_back("note", "two\nlines");
    }
    void loadGameAttr(char const* name, char const* value) override { m_given.emplace_back(name, value); }
    std::string m_layout = "ab:c";
    std::vector<std::pair<std::string, std::string>> m_given;
};

}  // namespace

TEST_F(GameFileTest, AGamesOwnStartIsWrittenAndHandedBackBeforeTheMoves)
{
    LaidOutGame game(9303);
    g_ZU.setGame(&game);
    play({0, 7});
    const std::string text = zu::gameFileText();
    // A text that would break its line is left out.
    EXPECT_NE(text.find("GameSubType=0\nATTR=layout:ab:c\n[MOVE]\n"), std::string::npos) << text;

    // Read back: the names the game writes, the value whole; lines of other names, without
    // a name or without ":" are not handed on.
    const std::string file = path("laid.zu");
    {
        std::string other = text;
        other.replace(other.find("ATTR=layout:ab:c\n"), 17,
                      "ATTR=layout:xy:z\nATTR=stone_set:2\nATTR=:q\nATTR=layout\n");
        std::ofstream out(file);
        out << other;
    }
    const std::string moves = moveText();
    game.m_layout.clear();
    g_ZU.m_engine.startNewGame();
    std::vector<GameInfo> games;
    ASSERT_EQ(loadFile(file.c_str(), true, games), 1);
    ASSERT_EQ(games[0].attrs.size(), 2u);
    ASSERT_EQ(game.m_given.size(), 1u);
    EXPECT_EQ(game.m_given[0].first, "layout");
    EXPECT_EQ(game.m_given[0].second, "xy:z");
    EXPECT_EQ(moveText(), moves);
    EXPECT_EQ(movesOf(moves).size(), 2u);
    EXPECT_TRUE(m_appl.boxes.empty());
}

// A file of a great many records costs a bounded memory: the first 100,000 are kept (only
// the first is played), the rest are read and checked but not kept.
TEST_F(GameFileTest, ACollectionKeepsAtMostAHundredThousandRecords)
{
    std::string text = "[GAME]\nTYPE=1\n[MOVE]\ne2-e4\n";
    text.reserve(text.size() + 150000 * 7);
    for (int i = 0; i < 150000; ++i)
        text += "[GAME]\n";
    const std::string file = path("many.zu");
    std::ofstream(file) << text;
    std::vector<GameInfo> games;
    EXPECT_EQ(loadFile(file.c_str(), true, games), 100000);
    EXPECT_EQ(games.size(), 100000u);
    EXPECT_EQ(g_ZU.getGame(), &g_ZU.m_chess);
    EXPECT_EQ(moveText(), "e2-e4");
    EXPECT_TRUE(m_appl.boxes.empty());

    // A broken line past the kept records still refuses the file.
    std::ofstream(file, std::ios::app) << "[MOVE\n";
    EXPECT_EQ(loadFile(file.c_str(), false, games), GAME_FILE_BROKEN);
    g_ZU.setGame(BaseGame::m_pGames[0]);
}

// A record's move text is kept only as far as a game can show it, one ply more so that the
// person is told the game is longer: a PGN of 12,000 plies keeps 1,000 of them, a comment
// among the plies left out still hides the next game's tags, and the next game is read whole.
TEST_F(GameFileTest, MovesPastWhatTheHistoryKeepsAreNotKept)
{
    std::string text = "[Event \"long\"]\n\n";
    for (int i = 0; i < 12000 / 4; ++i)
        text += "Nf3 Nf6 Ng1 Ng8\n";
    text += "{ a comment\n[Event \"not a tag\"]\n} *\n\n[Event \"next\"]\n\n1. e4 e5 *\n";
    const std::string file = path("long.pgn");
    std::ofstream(file) << text;
    std::vector<GameInfo> games;
    ASSERT_EQ(loadFile(file.c_str(), false, games), 2);
    EXPECT_EQ(movesOf(games[0].moves).size(), 1000u + 4u) << "the line that passes the bound is kept whole";
    EXPECT_EQ(games[1].comment, "next");
    EXPECT_EQ(movesOf(games[1].moves), words("e4 e5"));
}
