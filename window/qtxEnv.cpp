#include "window/qtxEnv.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <QToolBar>

#include <cassert>
#include <string>
#include <utility>

#include "base/guiCalls.h"
#include "base/myApplBase.h"
#include "chat/myTalkEngine.h"
#include "chat/talkCommands.h"
#include "engine/externalEngine.h"
#include "engine/windowState.h"
#include "remote/myFICSClient.h"
#include "store/gameFile.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"

namespace zu {

bool isGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace zu

namespace {

// Runs the work on the GUI thread: at once when called there (unless it must always be
// posted), else posted to the window. The work only runs while the window exists.
template <class Work> void onWindow(QTXEnv& env, Work work, bool alwaysPost = false)
{
    MainWindow* window = env.m_pWindow;
    if (!window)
        return;
    const bool gui = zu::isGuiThread();
    if (!gui)
        ++env.m_offGuiCalls;
    if (!alwaysPost && gui) {
        work(window);
        return;
    }
    mylb::GuiCalls* calls = env.m_windowCalls;
    if (!calls)
        return;
    ++env.m_posted;
    // Posted to the window's own queue, a child of the window: a window that is gone takes
    // its pending calls with it. (Workers are joined before the window goes, so none posts
    // while it is destroyed.)
    calls->post([window, work]() {
        assert(zu::isGuiThread());
        work(window);
    });
}

std::string copyOf(char const* text) { return text ? std::string(text) : std::string(); }

// The chat line at the end of a game, by the engine's winner: 0 the computer, 1 the person.
char const* gameOverLine(int winner)
{
    switch (winner) {
    case 0:
        return "I won the game !";
    case 1:
        return "I lost, hmmm ";
    default:
        return "Game is over.";
    }
}

}  // namespace

QTXEnv::QTXEnv() = default;

QTXEnv& QTXEnv::me()
{
    static QTXEnv env;
    return env;
}

void QTXEnv::bind(MainWindow* window)
{
    XBase* core = zu::core();
    if (window) {
        // The window and its call queue first, then the core's pointer: from here on the
        // core reaches them.
        if (m_pWindow != window || !m_windowCalls)
            m_windowCalls = new mylb::GuiCalls(window);
        if (!m_appCalls)
            if (QCoreApplication* app = QCoreApplication::instance())
                m_appCalls = new mylb::GuiCalls(app);
        m_pWindow = window;
        MyEnv::pMe = this;
        if (core)
            core->m_pEnv = this;
        return;
    }
    if (core && core->m_pEnv == this)
        core->m_pEnv = nullptr;
    m_enabled = false;
    m_pWindow = nullptr;
    m_windowCalls = nullptr;  // the window's child: it goes with the window
}

void QTXEnv::onNewGame(BaseGame*)
{
    onWindow(*this, [](MainWindow* w) { w->onNewGame(); });
}

void QTXEnv::onSetPrompt(int line, char const* text, char const* icon, bool)
{
    const std::string t = copyOf(text), i = copyOf(icon);
    const bool noIcon = icon == nullptr;
    onWindow(*this,
             [line, t, i, noIcon](MainWindow* w) { w->setPrompt(line, t.c_str(), noIcon ? nullptr : i.c_str()); });
}

void QTXEnv::onPositionChanged()
{
    if (!m_pWindow)
        return;
    onWindow(
        *this, [](MainWindow* w) { w->setControls(); }, true);
    // The games an optimiser job plays are not the user's, nor is a chess server's game:
    // the log keeps the user's game.
    XEngine* engine = zu::coreEngine();
    if (engine && engine->isOptimizing())
        return;
    if (zu::isServerMode(zu::coreMode()) || MyNetClient::isSyncing())
        return;
    // Written on the calling thread, after the post: the position a restore would bring back.
    if (writeMoveLog()) {
        m_moveLogTold = false;
        return;
    }
    ++m_moveLogFailures;
    // Said at the first failure (a full disk), not only at exit; again after a good write.
    if (m_moveLogTold.exchange(true))
        return;
    std::string why;
    zu::moveLogState(&why);
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    const std::string path = appl ? appl->getLogFile("mv.txt", nullptr) : std::string("mv.txt");
    message(("Zuvel cannot write its move log " + path + (why.empty() ? "" : " (" + why + ")") +
             ": after a crash the game in progress could not be restored until it can be written again.")
                .c_str());
}

bool QTXEnv::writeMoveLog()
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    if (!appl)
        return false;
    // A copy at once: the path buffer is the calling thread's and the next path call reuses it.
    const std::string path = appl->getLogFile("mv.txt", nullptr);
    // Written through a temp file renamed over the old log, so a run that ends in the
    // middle of the write still leaves the previous position.
    return !path.empty() && zu::writeMoveLog(path.c_str());
}

void QTXEnv::onSetupMode(bool on)
{
    onWindow(*this, [on](MainWindow* w) {
        if (zu::isServerMode(zu::coreMode()))
            return;
        if (w->m_pSetupToolBar)
            w->m_pSetupToolBar->setVisible(on);
        if (w->m_pFileToolBar)
            w->m_pFileToolBar->setVisible(!on);
    });
    // Set-up is over (done or cancelled): its piece pickers go with it.
    if (!on)
        onWindow(*this, [](MainWindow* w) { w->closePiecePickers(); });
}

void QTXEnv::onNewMode(GAME_MODE mode)
{
    onWindow(*this, [mode](MainWindow* w) { w->onNewMode(mode); });
}

void QTXEnv::onComputer(bool busy)
{
    onWindow(
        *this,
        [busy](MainWindow* w) {
            w->onComputer(busy);
            // A hint the chat asked for: the move found, in the chat too.
            if (busy || !zu::takeChatHint())
                return;
            BaseBoard const* board = zu::coreBoard();
            mylb::MyTalkEngineWindow* chat = mylb::MyTalkEngine::me.m_window;
            if (board && chat && !board->prompt().empty())
                chat->addText((board->prompt() + ".").c_str());
        },
        true);
}

void QTXEnv::onGameOver()
{
    // The winner is read now: the posted work may run after the next game has begun.
    XEngine* engine = zu::coreEngine();
    const int winner = engine ? engine->m_winPlayer : 2;
    onWindow(*this, [winner](MainWindow* w) {
        if (mylb::MyTalkEngineWindow* chat = mylb::MyTalkEngine::me.m_window)
            chat->addText(gameOverLine(winner));
        w->setSummaryControls();
    });
}

void QTXEnv::onSound(xSound code)
{
    if (MainWindow* w = m_pWindow)
        w->m_pendingSound = code;
}

void QTXEnv::message(char const* text)
{
    const std::string t = copyOf(text);
    auto show = [t]() {
        assert(zu::isGuiThread());
        if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
            appl->message(t.c_str(), nullptr);
    };
    if (zu::isGuiThread()) {
        show();
    } else if (mylb::GuiCalls* calls = m_appCalls.data()) {
        ++m_offGuiCalls;
        ++m_posted;
        calls->post(show);
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
        // Never bound to a window: Qt's own queue to the application.
        ++m_offGuiCalls;
        ++m_posted;
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
    }
}

void QTXEnv::note(char const* text, int seconds)
{
    if (heldNote(text, seconds))
        return;
    const std::string t = copyOf(text);
    onWindow(*this, [t, seconds](MainWindow* w) { w->note(t.c_str(), seconds); });
}

bool QTXEnv::command(char const* text, std::stringstream&)
{
    MainWindow* w = m_pWindow;
    if (!w || !text)
        return false;
    assert(zu::isGuiThread());
    const QString command = QString::fromUtf8(text);
    if (command.compare(".ev", Qt::CaseInsensitive) == 0) {
        w->showEV();
        return true;
    }
    if (command.compare("fics", Qt::CaseInsensitive) == 0) {
        w->runChessInternetServer(g_FICS);
        return true;
    }
    if (command.compare("menu", Qt::CaseInsensitive) == 0) {
        w->runMenu();
        return true;
    }
    return false;
}

void QTXEnv::repaint()
{
    onWindow(*this, [](MainWindow* w) {
        if (w->boardWidget())
            w->boardWidget()->repaint();
    });
}

bool QTXEnv::selectStone(CELL* cell)
{
    MainWindow* w = m_pWindow;
    if (!w)
        return false;
    assert(zu::isGuiThread());
    return w->selectStone(cell);
}

void QTXEnv::selectDropStone(int side, STONE_TYPE type)
{
    auto select = [side, type]() {
        assert(zu::isGuiThread());
        if (GBoard::me)
            GBoard::me->dropPanel(side).selectByType(type);
    };
    if (zu::isGuiThread())
        select();
    else
        onWindow(*this, [select](MainWindow*) { select(); });
}

void QTXEnv::search(ExternalEngine* engine)
{
    onWindow(*this, [engine](MainWindow* w) {
        w->m_uciEngine.setEngine(engine);
        w->m_uciEngine.search();
    });
}
