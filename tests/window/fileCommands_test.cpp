// The window's file commands: a game saved and opened again through the file dialogs, the
// board picture on the desktop, and the moves played stored as an opening.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <list>
#include <string>

#include "base/myDate.h"
#include "engine/cell.h"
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
    // Points the desktop folder somewhere else through the XDG user folders file.
    static QString userDirs() { return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/user-dirs.dirs"; }
    static void setDesktop(QString const& folder)
    {
        QDir().mkpath(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
        QFile file(userDirs());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("XDG_DESKTOP_DIR=\"" + folder.toUtf8() + "\"\n");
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
    EXPECT_EQ(appl().boxes[0].text, std::string(mylb::getMessage(zu::currentGame()->m_name)) + ".txt")
        << "the game's title as a bare file name";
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

TEST_F(FileCommandsTest, TheBoardPictureLandsOnTheDesktopNamedWithTheCalendarMonth)
{
    QDir(desktop()).removeRecursively();
    ASSERT_FALSE(QDir(desktop()).exists());
    const QDate before = QDate::currentDate();
    ASSERT_TRUE(window().saveBoardAsImage());
    const QDate after = QDate::currentDate();
    EXPECT_EQ(window().m_pendingSound, 6);
    EXPECT_TRUE(appl().boxes.empty());

    // The missing folder was made; the name carries the date as the calendar has it.
    const QStringList files = QDir(desktop()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QRegularExpression form("^Zuvel_(\\d{4})-(\\d{1,2})_(\\d{1,2})_(\\d{1,2})_(\\d{1,2})_(\\d{1,2})\\.png$");
    const QRegularExpressionMatch m = form.match(files[0]);
    ASSERT_TRUE(m.hasMatch()) << files[0].toStdString();
    const QDate named(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    EXPECT_TRUE(named == before || named == after) << files[0].toStdString();

    QImage picture(desktop() + "/" + files[0]);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), window().boardWidget()->size());

    // A second picture never replaces the first.
    QFile first(desktop() + "/" + files[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray bytes = first.readAll();
    first.close();
    ASSERT_TRUE(window().saveBoardAsImage());
    EXPECT_EQ(QDir(desktop()).entryList(QDir::Files).size(), 2);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), bytes);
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
    EXPECT_EQ(zu::boardPictureName(folder, march), folder + "/Zuvel_2017-3_5_14_7_9.png");
    EXPECT_EQ(zu::boardPictureName(folder + "/", january), folder + "/Zuvel_2020-1_2_0_0_0.png");

    for (char const* taken : {"/Zuvel_2017-3_5_14_7_9.png", "/Zuvel_2017-3_5_14_7_9-2.png"}) {
        QFile f(folder + taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(zu::boardPictureName(folder, march), folder + "/Zuvel_2017-3_5_14_7_9-3.png");
}

TEST_F(FileCommandsTest, APictureThatCannotBeSavedIsReportedAsAFailure)
{
    // The desktop path is taken by a plain file: the folder cannot be made.
    const QString blocker = m_dir.path() + "/Desktop";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    setDesktop(blocker);
    ASSERT_EQ(desktop(), blocker);
    EXPECT_FALSE(window().saveBoardAsImage());
    ASSERT_EQ(kinds(), std::vector<std::string>{"warning"});
    EXPECT_EQ(window().m_pendingSound, 8) << "no sound of success";

    // A folder that takes no files (even for the superuser).
    clearBoxes();
    setDesktop("/proc");
    EXPECT_FALSE(window().saveBoardAsImage());
    ASSERT_EQ(kinds(), std::vector<std::string>{"warning"});
    EXPECT_NE(appl().boxes[0].text.find("/proc/Zuvel_"), std::string::npos) << appl().boxes[0].text;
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
    EXPECT_EQ(appl().boxes[0].title, "QInputDialog::getText()");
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
