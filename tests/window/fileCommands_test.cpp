// The window's file commands: a game saved and opened again through the file dialogs, the
// board picture where the person chooses, and the moves played stored as an opening.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <list>
#include <string>

#include "base/myDate.h"
#include "engine/cell.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/myEnv.h"
#include "engine/windowState.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "store/opening.h"
#include "view/widgetBoard.h"
#include "window/fileCommands.h"
#include "windowFixture.h"

namespace {

class FileCommandsTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        windowtest::startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        window().show();
        window().resize(950, 600);
        m_animate = engine().m_animate.exchange(false);
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        ASSERT_TRUE(core().setGameForCode(1));
        engine().startNewGame();
        clearBoxes();
        window().m_pendingSound = 8;
    }
    void TearDown() override
    {
        engine().m_thinking = false;
        engine().m_animate = m_animate;
        core().setMode(MODE_PLAY);
        QFile::remove(userDirs());
    }

    static void clearBoxes()
    {
        appl().boxes.clear();
        appl().fileNames.clear();
        appl().textInputs.clear();
    }
    // A chess move between two squares ("e2", "e4"), played as a person plays it.
    static MoveCode move(char const* from, char const* to)
    {
        auto cell = [](char const* name) { return board().cell(8 * (name[1] - '1') + (name[0] - 'a')); };
        return engine().doMove(MOVE_REAL, cell(to), cell(from));
    }
    static std::string position()
    {
        std::string p;
        board().saveToString(p, engine().m_side);
        return p;
    }
    static std::string moves()
    {
        std::string m;
        core().movesToString(m);
        return m;
    }
    static std::vector<std::string> kinds()
    {
        std::vector<std::string> out;
        for (RecordingAppl::Box const& b : appl().boxes)
            out.push_back(b.kind);
        return out;
    }
    // Points the pictures folder somewhere else through the XDG user folders file.
    static QString userDirs() { return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs"; }
    static void setPictures(QString const& folder)
    {
        QDir().mkpath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
        QFile file(userDirs());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("XDG_PICTURES_DIR=\"" + folder.toUtf8() + "\"\n");
    }
    static QString desktop() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }

    QTemporaryDir m_dir{zuvelTestHome() + "/files-XXXXXX"};
    bool m_animate = true;
};

}  // namespace

TEST_F(FileCommandsTest, AGameSavedAndOpenedAgainStandsInTheSamePosition)
{
    ASSERT_EQ(move("e2", "e4"), MOVE_DONE);
    ASSERT_EQ(move("e7", "e5"), MOVE_DONE);
    ASSERT_EQ(move("g1", "f3"), MOVE_DONE);
    ASSERT_EQ(move("b8", "c6"), MOVE_DONE);
    const std::string saved = position();
    const std::string played = moves();
    // A name beyond ASCII reaches the file system as the dialog gave it.
    const QString path = m_dir.path() + "/partie d'échecs.txt";
    appl().fileNames = {path.toStdString()};
    EXPECT_TRUE(window().save());
    ASSERT_EQ(kinds(), std::vector<std::string>{"saveFile"});
    EXPECT_EQ(appl().boxes[0].title, "Save Game");
    EXPECT_EQ(appl().boxes[0].text, qEnvironmentVariable("ZUVEL_HOME").toStdString() + "/" +
                                        mylb::getMessage(zu::currentGame()->m_name) + ".zu")
        << "the game's title in the data folder";
    EXPECT_TRUE(appl().boxes[0].hasParent);
    ASSERT_TRUE(QFile::exists(path));

    // Another game, then the file: chess comes back where it stood.
    ASSERT_TRUE(core().setGameForCode(g_ZU.m_othello.m_gameCode));
    engine().startNewGame();
    clearBoxes();
    appl().fileNames = {path.toStdString()};
    EXPECT_TRUE(window().open());
    ASSERT_EQ(kinds(), std::vector<std::string>{"openFile"});
    EXPECT_EQ(appl().boxes[0].title, "");
    ASSERT_NE(zu::currentGame(), nullptr);
    EXPECT_EQ(zu::currentGame()->m_gameCode, 1);
    EXPECT_EQ(position(), saved);
    EXPECT_EQ(moves(), played);
    EXPECT_EQ(engine().m_moveIndex, 4);
}

// Whatever name the person gives, the game is written in the program's own format and opens
// again; the save dialog offers that format by name, in the data folder.
TEST_F(FileCommandsTest, TheOwnFormatSavedUnderAnyNameOpensAgain)
{
    auto drag = [](char const* from, char const* to) {
        WidgetBoard& widget = *window().boardWidget();
        (void)widget.grab();
        auto at = [](char const* name) {
            CELL const* c = board().cell(8 * (name[1] - '1') + (name[0] - 'a'));
            return QPoint(c->m_centerX, c->m_centerY);
        };
        QTest::mousePress(&widget, Qt::LeftButton, {}, at(from));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at(to));
        drain();
    };
    drag("e2", "e4");
    drag("e7", "e5");
    drag("g1", "f3");
    ASSERT_EQ(moves(), "e2-e4,e7-e5,g1-f3");
    const std::string saved = position();

    for (char const* name : {"game1.pgn", "game1.PDN", "game1.pos", "game1.txt", "game1", "game1.zu"}) {
        SCOPED_TRACE(name);
        const QString path = m_dir.path() + "/" + name;
        ASSERT_TRUE(core().setGameForCode(1));
        clearBoxes();
        appl().fileNames = {path.toStdString()};
        clickMenu(window().m_pFileMenu, window().m_pSaveAction);
        ASSERT_EQ(kinds(), std::vector<std::string>{"saveFile"});
        EXPECT_EQ(appl().boxes[0].filter, "Zuvel game (*.zu)");
        const std::string folder = qEnvironmentVariable("ZUVEL_HOME").toStdString();
        EXPECT_EQ(appl().boxes[0].text, folder + "/" + mylb::getMessage(zu::currentGame()->m_name) + ".zu")
            << "the game's title in the data folder";
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readLine(), "[GAME]\n") << "the first line tells the format";
        written.close();

        ASSERT_TRUE(core().setGameForCode(g_ZU.m_othello.m_gameCode));
        engine().startNewGame();
        clearBoxes();
        appl().fileNames = {path.toStdString()};
        clickMenu(window().m_pFileMenu, window().m_pOpenAction);
        ASSERT_EQ(kinds(), std::vector<std::string>{"openFile"}) << "opened without a warning";
        EXPECT_EQ(appl().boxes[0].text, folder) << "the open dialog starts in the data folder";
        EXPECT_NE(appl().boxes[0].filter.find("(*.zu "), std::string::npos) << appl().boxes[0].filter;
        ASSERT_EQ(zu::currentGame(), &g_ZU.m_chess);
        EXPECT_EQ(position(), saved);
        EXPECT_EQ(moves(), "e2-e4,e7-e5,g1-f3");
    }
}

TEST_F(FileCommandsTest, CancelledDialogsAndABusyBoardChangeNothing)
{
    ASSERT_EQ(move("d2", "d4"), MOVE_DONE);
    const std::string before = position();
    EXPECT_FALSE(window().save()) << "cancelled";
    EXPECT_FALSE(window().open()) << "cancelled";
    EXPECT_EQ(kinds(), (std::vector<std::string>{"saveFile", "openFile"}));
    EXPECT_EQ(position(), before);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());

    // While the computer searches neither dialog opens.
    clearBoxes();
    engine().m_thinking = true;
    EXPECT_TRUE(window().save());
    EXPECT_TRUE(window().open());
    EXPECT_TRUE(appl().boxes.empty());
    engine().m_thinking = false;
}

// A file that gives no game, names none the program can tell, names an unknown one or
// holds the moves of another game is refused with a message that names the file and why;
// the game in progress stays as it was, whatever game it is.
TEST_F(FileCommandsTest, AFileThatGivesNoGameIsRefusedAndTheGameInProgressStays)
{
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"only-a-header.zu", "[GAME]\n", "it does not say which game it holds"},
        {"only-an-event.pgn", "[Event \"x\"]\n", "it holds no moves and no position"},
        {"positions.pos", "[Event \"x\"]\n\n1. e4 e5\n", "it does not say which game it holds"},
        {"minus-one.pgn", "[GameType \"-1\"]\n\n1. e4 e5\n", "it names a game this program does not know"},
        {"minus-one.pdn", "[GameType \"-1\"]\n\n1. 32-28 19-23\n", "it names a game this program does not know"},
        {"overflow.pdn", "[GameType \"99999999999\"]\n\n1. 32-28 19-23\n",
         "it names a game this program does not know"},
        {"chess-as-checkers.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_russianCheckers.m_gameCode) + "\n[MOVE]\ne2-e4,e7-e5\n",
         "its moves are not moves of Russian Checkers (Invalid move e2-e4)"},
        {"chess-as-puzzle15.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_puzzle15.m_gameCode) + "\n[MOVE]\ne2-e4,e7-e5\n",
         "its moves are not moves of Puzzle 15 (Invalid move e2-e4)"},
        // Two tiles swapped: no slide brings them back in order.
        {"unsolvable.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_puzzle15.m_gameCode) +
             "\nATTR=puzzle_position:cbdefghijklmnopq\n[MOVE]\n",
         "its puzzle position cannot be solved on its 4x4 board"},
        {"not-tiles.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_puzzle15.m_gameCode) +
             "\nATTR=puzzle_position:bbdefghijklmnopq\n[MOVE]\n",
         "its puzzle position cannot be solved on its 4x4 board"},
        {"odd-layout.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_mine.m_gameCode) + "\nATTR=mine_layout:ahaa\n[MOVE]\n",
         "it does not hold a mine layout of its board"},
        {"no-mines.zu",
         "[GAME]\nTYPE=" + std::to_string(g_ZU.m_mine.m_gameCode) + "\nROWS=8\nCOLS=8\n" +
             "ATTR=mine_layout:" + std::string(128, 'a') + "\n[MOVE]\n",
         "it does not hold a mine layout of its board"},
    };
    // The game in progress: Russian checkers after two moves.
    ASSERT_TRUE(core().setGameForCode(g_ZU.m_russianCheckers.m_gameCode));
    core().movesFromString("c3-d4,f6-g5", "", "", 0, true);
    ASSERT_EQ(engine().m_moveCount, 2);
    const std::string before = position();
    const std::string played = moves();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (m_dir.path() + "/" + c.name).toStdString();
        std::ofstream(path) << c.text;
        clearBoxes();
        window().m_note.start(nullptr);
        appl().fileNames = {path};
        EXPECT_TRUE(window().open());
        ASSERT_EQ(kinds(), (std::vector<std::string>{"openFile", "warning"}));
        EXPECT_EQ(appl().boxes[1].text, "Cannot open file " + path + ": " + c.why);
        EXPECT_EQ(zu::currentGame(), &g_ZU.m_russianCheckers);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(moves(), played);
        EXPECT_EQ(engine().m_moveCount, 2);
        // Nothing of the refused file shows (Puzzle 15 notes "Click to start" at its start).
        EXPECT_FALSE(window().m_note.isActive()) << window().m_note.text();
    }

    // A note held while a file is tried shows once the file is taken.
    MyEnv* env = MyEnv::pMe;
    ASSERT_NE(env, nullptr);
    env->holdNotes();
    env->note("Click to start", 5);
    EXPECT_FALSE(window().m_note.isActive());
    env->endNoteHold(true);
    EXPECT_TRUE(window().m_note.isActive());
    EXPECT_EQ(window().m_note.text(), "Click to start");
}

// A PGN file without a GameType tag holds chess, whatever game is in progress; a game
// longer than the history keeps is shown up to its last kept move, and the person is told.
TEST_F(FileCommandsTest, APgnIsChessAndAGameLongerThanTheHistoryIsShownAsFarAsItIsKept)
{
    const std::string pgn = (m_dir.path() + "/opening.pgn").toStdString();
    std::ofstream(pgn) << "[Event \"x\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n";
    Sudoku::setBackgroundGeneration(false);  // the puzzle is made at once, not on a worker
    for (GAME_CODE code : {g_ZU.m_russianCheckers.m_gameCode, GAME_CODE(CODE_XIANGQI), g_ZU.m_sudoku.m_gameCode}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(core().setGameForCode(code));
        engine().startNewGame();
        clearBoxes();
        appl().fileNames = {pgn};
        EXPECT_TRUE(window().open());
        EXPECT_EQ(kinds(), std::vector<std::string>{"openFile"});
        EXPECT_EQ(zu::currentGame(), &g_ZU.m_chess);
        EXPECT_EQ(moves(), "e2-e4,e7-e5,g1-f3,b8-c6");
    }
    Sudoku::setBackgroundGeneration(true);

    // Knights out and back, 1002 half-moves: every one is legal.
    std::string shuffle = "[Event \"long\"]\n\n";
    for (int i = 0; i < 1002 / 4; ++i)
        shuffle += "Nf3 Nf6 Ng1 Ng8\n";
    shuffle += "Nf3 Nf6\n";
    const std::string longGame = (m_dir.path() + "/long.pgn").toStdString();
    std::ofstream(longGame) << shuffle;
    clearBoxes();
    appl().fileNames = {longGame};
    EXPECT_TRUE(window().open());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"openFile", "warning"}));
    EXPECT_EQ(appl().boxes[1].text,
              "The game is longer than the 999 moves Zuvel keeps: it is shown up to its move 999");
    EXPECT_EQ(zu::currentGame(), &g_ZU.m_chess);
    EXPECT_EQ(engine().m_moveCount, 999);
    EXPECT_EQ(engine().m_moveIndex, 999);
    EXPECT_FALSE(g_ZU.m_chess.m_gameOver) << "it goes on from there";
}

TEST_F(FileCommandsTest, AGameThatCannotBeWrittenIsReportedAsAFailure)
{
    // The chosen folder is a plain file: nothing can be written below it.
    const QString blocker = m_dir.path() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    appl().fileNames = {(blocker + "/game.txt").toStdString()};
    EXPECT_FALSE(window().save());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"saveFile", "warning"}));
    EXPECT_NE(appl().boxes[1].text.find("not-a-folder/game.txt"), std::string::npos) << appl().boxes[1].text;
}

// Tools > Save board as image asks where, offering the pictures folder and a name with the
// date and time, writes the picture there and says where it went.
TEST_F(FileCommandsTest, TheBoardPictureGoesWhereTheDialogSaysAndTheWindowTellsWhere)
{
    setPictures(m_dir.path() + "/Pictures");
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/Pictures"));
    const QDate before = QDate::currentDate();
    appl().fileNames = {(m_dir.path() + "/board").toStdString()};
    ASSERT_TRUE(window().saveBoardAsImage());
    const QDate after = QDate::currentDate();
    ASSERT_EQ(kinds(), std::vector<std::string>{"saveFile"});
    EXPECT_EQ(appl().boxes[0].title, "Save board as image");
    EXPECT_TRUE(appl().boxes[0].hasParent);
    // The proposal: the pictures folder, and the date and time with two digits each.
    const QRegularExpression form("^" + QRegularExpression::escape(m_dir.path()) +
                                  "/Pictures/Zuvel_(\\d{4})-(\\d{2})-(\\d{2})_\\d{2}-\\d{2}-\\d{2}\\.png$");
    const QRegularExpressionMatch m = form.match(QString::fromStdString(appl().boxes[0].text));
    ASSERT_TRUE(m.hasMatch()) << appl().boxes[0].text;
    const QDate named(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    EXPECT_TRUE(named == before || named == after) << appl().boxes[0].text;

    // A name without a suffix becomes a PNG file; the window says where it is.
    const QString saved = m_dir.path() + "/board.png";
    QImage picture(saved);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), window().boardWidget()->size());
    EXPECT_EQ(window().m_pendingSound, 6);
    EXPECT_TRUE(window().m_pPromptLabel->text().contains(saved)) << window().m_pPromptLabel->text().toStdString();
    EXPECT_FALSE(QDir(desktop()).exists()) << "no desktop folder is made";

    // Cancelled, nothing is written and nothing is said.
    clearBoxes();
    window().m_pendingSound = 8;
    EXPECT_FALSE(window().saveBoardAsImage());
    EXPECT_EQ(kinds(), std::vector<std::string>{"saveFile"});
    EXPECT_EQ(window().m_pendingSound, 8);

    // Without a pictures folder the home folder is offered.
    QDir(m_dir.path() + "/Pictures").removeRecursively();
    EXPECT_EQ(zu::boardPictureFolder(), QDir::homePath());
}

TEST_F(FileCommandsTest, PictureNamesCountMonthsFromOneAndStepAroundEarlierPictures)
{
    // 5 March 2017, 14:07:09, and 2 January 2020, 0:00:00, as the date type holds them.
    mylb::MyDate march;
    march.set(2017, 2 + mylb::MyDate::_firstMonthIndex, 5);
    march.m_hour = 14;
    march.m_minute = 7;
    march.m_second = 9;
    mylb::MyDate january;
    january.set(2020, mylb::MyDate::_firstMonthIndex, 2);
    const QString folder = m_dir.path();
    EXPECT_EQ(zu::boardPictureName(folder, march), folder + "/Zuvel_2017-03-05_14-07-09.png");
    EXPECT_EQ(zu::boardPictureName(folder + "/", january), folder + "/Zuvel_2020-01-02_00-00-00.png");

    for (char const* taken : {"/Zuvel_2017-03-05_14-07-09.png", "/Zuvel_2017-03-05_14-07-09-2.png"}) {
        QFile f(folder + taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(zu::boardPictureName(folder, march), folder + "/Zuvel_2017-03-05_14-07-09-3.png");
}

TEST_F(FileCommandsTest, APictureThatCannotBeSavedIsReportedAsAFailure)
{
    // The chosen folder is a plain file: nothing can be written below it.
    const QString blocker = m_dir.path() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    appl().fileNames = {(blocker + "/board.png").toStdString()};
    EXPECT_FALSE(window().saveBoardAsImage());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"saveFile", "warning"}));
    EXPECT_NE(appl().boxes[1].text.find("not-a-folder/board.png"), std::string::npos) << appl().boxes[1].text;
    EXPECT_EQ(window().m_pendingSound, 8) << "no sound of success";

    // A folder that takes no files (even for the superuser).
    clearBoxes();
    appl().fileNames = {"/proc/board.png"};
    EXPECT_FALSE(window().saveBoardAsImage());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"saveFile", "warning"}));
    EXPECT_EQ(window().m_pendingSound, 8);

    // An empty widget makes no picture.
    QWidget empty;
    empty.resize(0, 0);
    EXPECT_FALSE(zu::saveWidgetImage(&empty, m_dir.path() + "/empty.png"));
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/empty.png"));
}

TEST_F(FileCommandsTest, MovesPlayedAreStoredOnceAsAnOpening)
{
    const std::string db = m_dir.path().toStdString() + "/openings-x.db";
    ASSERT_TRUE(storetest::createEmptyDatabase(db));
    zu::setPathToDB(db.c_str());
    ASSERT_TRUE(zu::createAllTables(1));
    BaseGame& chess = *zu::currentGame();
    // The game's list of openings is as this test found it afterwards.
    struct KeptOpenings {
        BaseGame& game;
        std::list<Opening> openings = game.m_openings;
        ~KeptOpenings() { game.m_openings = openings; }
    } kept{chess};
    auto named = [&chess](std::string const& name) {
        int n = 0;
        for (Opening const& o : chess.m_openings)
            n += o.m_name == name;
        return n;
    };

    // No name, or an empty one: nothing happens.
    ASSERT_EQ(move("c2", "c4"), MOVE_DONE);
    ASSERT_EQ(move("g8", "f6"), MOVE_DONE);
    appl().textInputs = {std::nullopt, std::string()};
    window().saveOpening();
    window().saveOpening();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"inputText", "inputText"}));
    EXPECT_EQ(appl().boxes[0].title, "Save as openings");
    EXPECT_EQ(appl().boxes[0].first, "Opening name:");
    EXPECT_EQ(appl().boxes[0].text, "");

    // A name stores the line and adds it to the game's list.
    clearBoxes();
    appl().textInputs = {std::string("My English")};
    window().saveOpening();
    EXPECT_EQ(kinds(), std::vector<std::string>{"inputText"});
    ASSERT_EQ(named("My English"), 1);
    Opening const* stored = nullptr;
    for (Opening const& o : chess.m_openings)
        if (o.m_name == "My English")
            stored = &o;
    EXPECT_GT(stored->m_id, 0);
    EXPECT_EQ(stored->m_moves, moves());
    EXPECT_EQ(
        storetest::sqliteCli(db, "select [name] from tblOpenings where opening_id = " + std::to_string(stored->m_id)),
        "My English");

    // The same moves under another name: told, not stored.
    clearBoxes();
    appl().textInputs = {std::string("Again")};
    window().saveOpening();
    ASSERT_EQ(kinds(), (std::vector<std::string>{"inputText", "message"}));
    EXPECT_NE(appl().boxes[1].text.find("My English"), std::string::npos) << appl().boxes[1].text;
    EXPECT_EQ(named("Again"), 0);
    EXPECT_EQ(storetest::sqliteCli(db, "select count(*) from tblOpenings where [name] = 'Again'"), "0");

    // No moves played: told, nothing stored.
    engine().startNewGame();
    clearBoxes();
    appl().textInputs = {std::string("Empty")};
    window().saveOpening();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"inputText", "message"}));
    EXPECT_EQ(named("Empty"), 0);

    // A store that refuses the row: a warning, nothing added.
    zu::setPathToDB((m_dir.path() + "/missing/x.db").toStdString().c_str());
    ASSERT_EQ(move("e2", "e4"), MOVE_DONE);
    clearBoxes();
    appl().textInputs = {std::string("Lost")};
    window().saveOpening();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"inputText", "warning"}));
    EXPECT_EQ(named("Lost"), 0);
    zu::setPathToDB("");
}
