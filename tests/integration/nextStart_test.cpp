// A session in the window (a person's moves against the computer, a few settings changed,
// the window closed), then the program itself started on the same data folder: it takes
// the window settings, the current game and the game in progress, and keeps them.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>

#include "coreWorld.h"
#include "engine/cell.h"
#include "support/recordingAppl.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/myThread.h"

namespace {

constexpr GAME_CODE AMERICAN_CHECKERS = 21;

class NextStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        coretest::startCore();
        m_appl = std::make_unique<RecordingAppl>();
        m_appl->prepareFolders();
        m_db = m_appl->getResourceFile("x.db", nullptr);
        QFile::remove(QString::fromStdString(m_db));
        ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
        zu::setPathToDB(m_db.c_str());
        ASSERT_TRUE(zu::createAllTables(1));
        zu::disconnect();
        QFile::remove(QString::fromStdString(MainWindow::settingsPath()));
    }
    void TearDown() override
    {
        zu::setPathToDB("");
        m_appl.reset();
    }

    std::string value(std::string const& sql) const { return coretest::dbValue(m_db, sql); }

    // The person's move: the first one the game lists, given by mouse.
    static bool personMove(WidgetBoard& widget)
    {
        BaseBoard& board = *g_ZU.m_pBoard;
        GAMEMOVE moves[XEngine::MAX_MOVES];
        g_ZU.m_engine.resetMoveGroups();
        const int n = g_ZU.getGame()->getListMoves(moves, g_ZU.m_engine.m_side);
        const int before = g_ZU.m_engine.m_moveIndex;
        for (int i = 0; i < n; ++i) {
            CELL* to = board.cell(moves[i].to);
            CELL* from = moves[i].from >= 0 ? board.cell(moves[i].from) : nullptr;
            if (!to || !from)
                continue;
            QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(from->m_centerX, from->m_centerY));
            QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(to->m_centerX, to->m_centerY));
            if (g_ZU.m_engine.m_moveIndex > before)
                return true;
        }
        return false;
    }
    static bool waitForPerson(MainWindow& w)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(5);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            if (!g_ZU.m_engine.isBusy() && !zu::isWorkerRunning() && !w.m_controlsPending &&
                w.m_pTimeCombo->isEnabled() && (g_ZU.m_engine.m_side == 0 || g_ZU.getGame()->m_gameOver))
                return true;
        }
        return false;
    }

    std::unique_ptr<RecordingAppl> m_appl;
    std::string m_db;
};

}  // namespace

TEST_F(NextStartTest, TheProgramTakesUpTheSettingsAndTheGameInProgress)
{
    std::string moves;
    QSize size;
    {
        MainWindow w;
        g_pWindow = &w;
        w.show();
        w.m_pGameActions[AMERICAN_CHECKERS]->trigger();
        ASSERT_EQ(g_ZU.getGame()->m_gameCode, AMERICAN_CHECKERS);
        g_ZU.getGame()->setLevel(0);
        g_ZU.m_engine.m_timeLimit = 1;
        g_ZU.m_engine.m_animate = false;
        g_ZU.m_engine.startNewGame();
        w.playerSelectionChanged(1);  // "Man-Computer"
        (void)w.boardWidget()->grab();
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(personMove(*w.boardWidget()));
            ASSERT_TRUE(waitForPerson(w));
        }
        ASSERT_GE(g_ZU.m_engine.m_moveIndex, 8);
        g_ZU.movesToString(moves);
        // The person changes the view.
        w.resize(780, 580);  // fits the offscreen screen (800 x 600)
        size = w.size();
        w.setShowMoves(false);
        g_ZU.m_pBoard->setRowStartFromTop(false);
        w.close();
        g_pWindow = nullptr;
    }
    g_ZU.m_engine.m_animate = true;
    g_ZU.m_pBoard->setRowStartFromTop(true);
    ASSERT_EQ(value("select current_game from tblAppl"), "21");
    ASSERT_EQ(value("select moves from tblDFGame where game_code = 21"), moves);

    // The next start is the program itself, on the same folders.
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUVEL_HOME", qEnvironmentVariable("ZUVEL_HOME"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZUVEL_BINARY_DIR "/zuvel"), QStringList{"--quit-after", "800"});
    ASSERT_TRUE(program.waitForStarted(30000));
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);

    // What it wrote at its end is what it took at its start.
    EXPECT_EQ(value("select current_game from tblAppl"), "21");
    EXPECT_EQ(value("select moves from tblDFGame where game_code = 21"), moves) << "the game in progress";
    QSettings file(QString::fromStdString(MainWindow::settingsPath()), QSettings::IniFormat);
    // (A window is fitted to the screen: the offscreen screen is 800 x 600, less than the
    // window's least height and with its fonts no wider than its least width, so the width
    // comes back as it was as far as the screen holds it.)
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    EXPECT_EQ(file.value("MainWindow/Size").toSize().width(), std::min(size.width(), screen));
    EXPECT_EQ(file.value("ShowMoves").toInt(), 0);
    EXPECT_EQ(file.value("BoardTopStart").toInt(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_appl->getLogFile("run.txt", nullptr))))
        << "the program ended cleanly";
}
