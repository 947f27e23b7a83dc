// The window side of the environment: what the core's calls do to the window, on which
// thread that work runs, the chat commands, the game-over line and the move log.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QThread>
#include <QToolBar>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "chat/myTalkEngine.h"
#include "engine/cell.h"
#include "remote/myFICSClient.h"
#include "store/gameFile.h"
#include "view/widgetBoard.h"
#include "window/myWebBrowser.h"
#include "window/qtxEnv.h"
#include "windowFixture.h"

namespace {

class QTXEnvTest : public WindowTest {
protected:
    void SetUp() override { countFromHere(); }
    // The calls counted from now (a new current game has posted its control update).
    void countFromHere()
    {
        drain();
        m_posted = env().m_posted.load();
        m_offGui = env().m_offGuiCalls.load();
    }
    void TearDown() override
    {
        engine().m_thinking = false;
        mylb::MyTalkEngine::me.m_window = nullptr;
        drain();
    }
    static QTXEnv& env() { return QTXEnv::me(); }
    static std::string prompt() { return window().m_pPromptLabel->text().toStdString(); }

    // Runs the call on a thread of its own and waits for it (the call itself never waits).
    template <class Call> static void fromWorker(Call call)
    {
        std::thread worker(call);
        worker.join();
    }

    int m_posted = 0;
    int m_offGui = 0;
};

// Records the lines the environment gives the chat window.
class ChatWindow : public mylb::MyTalkEngineWindow {
public:
    void addText(const char* text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(QTXEnvTest, TheWindowIsBoundToTheCoreAndTheEnvironmentEnabled)
{
    EXPECT_EQ(env().m_pWindow, &window());
    EXPECT_EQ(core().m_pEnv, &env());
    EXPECT_EQ(MyEnv::pMe, &env());
    EXPECT_TRUE(env().m_enabled.load()) << "enabled once the window is built";
}

TEST_F(QTXEnvTest, CallsFromAWorkerRunOnTheGuiThreadWithCopiesOfTheirTexts)
{
    CurrentGame scope(CurrentGame::make());
    countFromHere();
    window().setPrompt(0, "before", "");
    char text[32] = "from the worker";
    char note[32] = "a note";
    fromWorker([&] {
        env().onSetPrompt(0, text, "computer.png", false);
        env().note(note, 3);
        env().message("Result:1");
        env().onNewMode(MODE_PLAY);
        // The caller's buffers change right after the calls.
        std::strcpy(text, "changed");
        std::strcpy(note, "changed");
    });
    EXPECT_EQ(prompt(), "before") << "nothing touched the widgets on the worker";
    EXPECT_EQ(env().m_offGuiCalls.load() - m_offGui, 4);
    EXPECT_EQ(env().m_posted.load() - m_posted, 4);

    appl().boxes.clear();
    drain();
    EXPECT_EQ(prompt(), "from the worker");
    EXPECT_NE(window().m_pPromptIcon->text().indexOf("computer.png"), -1);
    EXPECT_EQ(window().m_noteText.toStdString(), "a note");
    EXPECT_EQ(window().m_noteCode, 3);
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].kind, "message");
    EXPECT_EQ(appl().boxes[0].text, "Result:1");
}

TEST_F(QTXEnvTest, CallsFromManyWorkersAtOnceRunOnTheGuiThreadInTheirOrder)
{
    // Several workers post while the GUI thread runs what arrives: every call gets there
    // once, with its own copy of the text, and the last posted is the one left showing.
    CurrentGame scope(CurrentGame::make());
    countFromHere();
    constexpr int WORKERS = 6;
    constexpr int CALLS = 40;
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < WORKERS; ++t) {
        workers.emplace_back([t, &done] {
            char text[32];
            for (int i = 0; i < CALLS; ++i) {
                std::snprintf(text, sizeof text, "worker %d call %d", t, i);
                env().onSetPrompt(0, text, nullptr, false);
                env().note(text, 2);
            }
            ++done;
        });
    }
    while (done.load() < WORKERS)
        QCoreApplication::processEvents();
    for (std::thread& w : workers)
        w.join();
    drain();
    EXPECT_EQ(env().m_posted.load() - m_posted, 2 * WORKERS * CALLS);
    EXPECT_EQ(env().m_offGuiCalls.load() - m_offGui, 2 * WORKERS * CALLS);
    const std::string last = prompt();
    EXPECT_NE(last.find(" call 39"), std::string::npos) << last;
    const std::string note = window().m_noteText.toStdString();
    EXPECT_NE(note.find(" call 39"), std::string::npos) << note;
}

TEST_F(QTXEnvTest, OnTheGuiThreadOnlyTheControlUpdateAndTheBusyStateArePosted)
{
    CurrentGame scope(CurrentGame::make());
    countFromHere();
    env().onSetPrompt(0, "at once", nullptr, false);
    EXPECT_EQ(prompt(), "at once");
    EXPECT_EQ(env().m_posted.load(), m_posted);

    // The busy state: nothing changes until the event loop runs the posted call.
    engine().m_thinking = true;
    env().onComputer(true);
    EXPECT_TRUE(window().m_pTimeCombo->isEnabled());
    drain();
    EXPECT_FALSE(window().m_pTimeCombo->isEnabled());
    EXPECT_FALSE(window().m_pLevelCombo->isEnabled());
    engine().m_thinking = false;
    env().onComputer(false);
    EXPECT_FALSE(window().m_pTimeCombo->isEnabled());
    drain();
    EXPECT_TRUE(window().m_pTimeCombo->isEnabled());

    // The control update after a move.
    window().m_pInfoLabel->setText("stale");
    env().onPositionChanged();
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "stale");
    drain();
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "Half-move: 1");
    EXPECT_EQ(env().m_posted.load() - m_posted, 3);
    EXPECT_EQ(env().m_offGuiCalls.load(), m_offGui);
}

TEST_F(QTXEnvTest, TheControlUpdateWaitsWhileAWorkerHasTheBoard)
{
    CurrentGame scope(CurrentGame::make());
    window().m_pInfoLabel->setText("stale");
    engine().m_thinking = true;
    window().setControls();
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "stale") << "no board or history read during a search";
    EXPECT_TRUE(window().m_controlsPending);
    window().onSoundTimer();
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "stale");
    engine().m_thinking = false;
    window().onSoundTimer();
    EXPECT_FALSE(window().m_controlsPending);
    EXPECT_EQ(window().m_pInfoLabel->text().toStdString(), "Half-move: 1");
}

TEST_F(QTXEnvTest, ChatCommandsAreCaseBlind)
{
    CurrentGame scope(CurrentGame::make());
    struct Case {
        char const* text;
        bool handled;
        GAME_MODE mode;
    } const cases[] = {
        {"menu", true, MODE_MENU}, {"Menu", true, MODE_MENU}, {"MENU", true, MODE_MENU},   {"menus", false, MODE_PLAY},
        {"ev", false, MODE_PLAY},  {"", false, MODE_PLAY},    {"hello", false, MODE_PLAY},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        core().setMode(MODE_PLAY);
        std::stringstream out;
        EXPECT_EQ(env().command(c.text, out), c.handled);
        EXPECT_EQ(core().m_mode.load(), c.mode);
        EXPECT_TRUE(out.str().empty());
    }
    std::stringstream out;
    EXPECT_FALSE(env().command(nullptr, out));
    core().setMode(MODE_PLAY);

    // ".ev" opens the evaluation weights of the current game; "fics" the server's login.
    MainWindow& w = window();
    for (char const* text : {".ev", ".EV"}) {
        w.m_evDialog.hide();
        EXPECT_TRUE(env().command(text, out));
        EXPECT_TRUE(w.m_evDialog.isVisible()) << text;
    }
    w.m_evDialog.hide();
    for (char const* text : {"fics", "FICS", "Fics"}) {
        w.m_login.hide();
        EXPECT_TRUE(env().command(text, out));
        EXPECT_TRUE(w.m_login.isVisible()) << text;
        EXPECT_EQ(w.m_login.windowTitle().toStdString(), g_FICS.m_name);
    }
    w.m_login.hide();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(QTXEnvTest, TheEndOfAGameIsToldToTheChatWindowByTheWinner)
{
    CurrentGame scope(CurrentGame::make());
    // Without a chat window only the summary is refreshed.
    window().m_pSummaryBox->hide();
    env().onGameOver();
    EXPECT_FALSE(window().m_pSummaryBox->isHidden());

    ChatWindow chat;
    mylb::MyTalkEngine::me.m_window = &chat;
    for (int winner : {0, 1, 2}) {
        engine().m_winPlayer = winner;
        env().onGameOver();
    }
    // From the search thread: the winner of that moment, told on the GUI thread.
    engine().m_winPlayer = 0;
    fromWorker([] { QTXEnv::me().onGameOver(); });
    engine().m_winPlayer = 1;
    EXPECT_EQ(chat.lines.size(), 3u);
    drain();
    EXPECT_EQ(chat.lines,
              (std::vector<std::string>{"I won the game !", "I lost, hmmm ", "Game is over.", "I won the game !"}));
}

TEST_F(QTXEnvTest, SetupModeSwapsTheToolBarsExceptOnTheChessServer)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    w.m_pFileToolBar->show();
    w.m_pSetupToolBar->hide();
    env().onSetupMode(true);
    EXPECT_TRUE(w.m_pFileToolBar->isHidden());
    EXPECT_FALSE(w.m_pSetupToolBar->isHidden());
    env().onSetupMode(false);
    EXPECT_FALSE(w.m_pFileToolBar->isHidden());
    EXPECT_TRUE(w.m_pSetupToolBar->isHidden());

    core().m_mode = MODE_SERVER_PLAY;
    env().onSetupMode(true);
    EXPECT_FALSE(w.m_pFileToolBar->isHidden()) << "the File tool bar stays while playing on the server";
    EXPECT_TRUE(w.m_pSetupToolBar->isHidden());
    core().m_mode = MODE_PLAY;
}

TEST_F(QTXEnvTest, TheSoundIsLeftForTheTimerFromAnyThread)
{
    window().m_pendingSound = 8;
    fromWorker([] { QTXEnv::me().onSound(2); });
    EXPECT_EQ(window().m_pendingSound.load(), 2);
    env().onSound(0);
    EXPECT_EQ(window().m_pendingSound.load(), 0);
    window().m_pendingSound = 8;
}

TEST_F(QTXEnvTest, TheMoveLogIsRewrittenWholeAfterEachChange)
{
    appl().prepareFolders();
    CurrentGame scope(CurrentGame::make());
    const std::string path = appl().getLogFile("mv.txt", nullptr);
    ASSERT_FALSE(path.empty());
    QFile::remove(QString::fromStdString(path));

    env().onPositionChanged();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "written on the calling thread, at once";
    EXPECT_EQ(file.readAll().toStdString(), zu::gameFileText());
    file.close();

    // From a worker, after a change of the game: the file holds the new text, and no temp
    // file is left beside it.
    CurrentGame::setHistory({0});
    const std::string expected = zu::gameFileText();
    fromWorker([] { QTXEnv::me().onPositionChanged(); });
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
    file.close();
    const QStringList left = QDir(QString::fromStdString(appl().m_logFolder)).entryList(QDir::Files);
    for (QString const& name : left)
        EXPECT_TRUE(name == "mv.txt" || name == "log.txt") << name.toStdString();

    // A log that cannot be written is counted and told at its first failure only, and again
    // once a good write came between.
    const int failures = env().m_moveLogFailures.load();
    const std::string folder = appl().m_logFolder;
    appl().boxes.clear();
    for (int round = 0; round < 2; ++round) {
        appl().m_logFolder = folder + "/missing/folder";
        env().onPositionChanged();
        env().onPositionChanged();
        drain();
        ASSERT_EQ(appl().boxes.size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(
            appl().boxes.back().text.rfind("Zuvel cannot write its move log " + folder + "/missing/folder/mv.txt (", 0),
            0u)
            << appl().boxes.back().text;
        appl().m_logFolder = folder;
        env().onPositionChanged();
    }
    EXPECT_EQ(env().m_moveLogFailures.load(), failures + 4);
    appl().boxes.clear();
    drain();
    CurrentGame::reset();
}

TEST_F(QTXEnvTest, TheBoardWidgetShowsItsLastPictureWhileAWorkerHasTheBoard)
{
    CurrentGame scope(CurrentGame::make());
    QWidget& widget = *window().boardWidget();
    window().show();
    widget.resize(300, 300);
    const QImage before = widget.grab().toImage();
    const int laidOut = board().m_output.width;
    ASSERT_EQ(laidOut, 300);

    // A search runs: the board changes on its thread; painting reads none of it.
    engine().m_thinking = true;
    board().m_cells[0].m_drawnStone = 1;
    EXPECT_EQ(widget.grab().toImage(), before);
    widget.resize(320, 320);
    (void)widget.grab();
    EXPECT_EQ(board().m_output.width, laidOut) << "no layout while a worker has the board";
    engine().m_thinking = false;

    // Afterwards the board is drawn from the model again.
    widget.resize(300, 300);
    EXPECT_NE(widget.grab().toImage(), before);
    board().m_cells[0].m_drawnStone = STONE_FREE;
    EXPECT_EQ(widget.grab().toImage(), before);
}

TEST_F(QTXEnvTest, TheCoreReachesTheWindowOnlyOperationsThroughTheWindowsAgent)
{
    CurrentGame scope(CurrentGame::make());
    MainWindow& w = window();
    EXPECT_EQ(core().windowAgent(), &w.m_qzu);
    EXPECT_EQ(w.m_qzu.window(), &w);

    // The evaluation weights, as from the in-board menu or the chat.
    w.m_evDialog.hide();
    core().showEV();
    EXPECT_TRUE(w.m_evDialog.isVisible());
    w.m_evDialog.hide();

    // The help page of the current game.
    core().help();
    ASSERT_NE(w.m_pHelpBrowser, nullptr);
    EXPECT_TRUE(w.m_pHelpBrowser->isVisible());
    w.m_pHelpBrowser->hide();
}

TEST_F(QTXEnvTest, TheMoveTableShowsItsLastTextsWhileAWorkerHasTheHistory)
{
    CurrentGame scope(CurrentGame::make());
    MoveModel& model = window().moveModel();
    CurrentGame::setHistory({0, 1, 0});
    window().setControls();
    const QVariant first = model.data(model.index(0, 0));
    const QVariant third = model.data(model.index(1, 0));
    ASSERT_FALSE(first.toString().isEmpty());
    ASSERT_FALSE(third.toString().isEmpty());

    // A search rewrites the history on its thread: the table reads none of it.
    engine().m_thinking = true;
    XEngine& e = engine();
    e.m_history[0].to = 9;
    e.m_history[2].to = 11;
    EXPECT_EQ(model.data(model.index(0, 0)), first);
    EXPECT_EQ(model.data(model.index(1, 0)), third);
    engine().m_thinking = false;
    EXPECT_NE(model.data(model.index(0, 0)), first) << "read again once the worker has left";
    CurrentGame::reset();
    window().setControls();
}
