#include "window/qtxEnv.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QToolBar>

#include <string>
#include <utility>

#include "base/myApplBase.h"
#include "remote/externalEngine.h"
#include "store/gameFile.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/windowState.h"

namespace {

bool onGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// Runs the work on the GUI thread: at once when called there, else posted. The window may
// be gone when a posted call runs.
template <class Work>
void onWindow(MainWindow* window, Work work, bool alwaysPost = false)
{
    if (!window)
        return;
    if (!alwaysPost && onGuiThread()) {
        work(window);
        return;
    }
    QPointer<MainWindow> target(window);
    QMetaObject::invokeMethod(
        window,
        [target, work]() {
            if (target)
                work(target.data());
        },
        Qt::QueuedConnection);
}

std::string copyOf(char const* text) { return text ? std::string(text) : std::string(); }

}  // namespace

QTXEnv::QTXEnv() = default;

QTXEnv& QTXEnv::me()
{
    static QTXEnv env;
    return env;
}

void QTXEnv::onNewGame(BaseGame*)
{
    onWindow(m_pWindow, [](MainWindow* w) { w->onNewGame(); });
}

void QTXEnv::onSetPrompt(int line, char const* text, char const* icon, bool)
{
    const std::string t = copyOf(text), i = copyOf(icon);
    const bool noIcon = icon == nullptr;
    onWindow(m_pWindow, [line, t, i, noIcon](MainWindow* w) { w->setPrompt(line, t.c_str(), noIcon ? nullptr : i.c_str()); });
}

void QTXEnv::onPositionChanged()
{
    onWindow(m_pWindow, [](MainWindow* w) { w->setControls(); }, true);
    // The move log: the game as it stands, for the restore after a run that did not end
    // cleanly. Written on the calling thread; a failure leaves the previous file.
    if (!m_pWindow)
        return;
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current) {
        const std::string path = appl->getLogFile("mv.txt", nullptr);
        if (!path.empty())
            zu::saveFile(path.c_str(), false);
    }
}

void QTXEnv::onSetupMode(bool on)
{
    onWindow(m_pWindow, [on](MainWindow* w) {
        if (zu::isServerMode(zu::coreMode()))
            return;
        if (w->m_pSetupToolBar)
            w->m_pSetupToolBar->setVisible(on);
        if (w->m_pFileToolBar)
            w->m_pFileToolBar->setVisible(!on);
    });
}

void QTXEnv::onNewMode(GAME_MODE mode)
{
    onWindow(m_pWindow, [mode](MainWindow* w) { w->onNewMode(mode); });
}

void QTXEnv::onComputer(bool busy)
{
    onWindow(m_pWindow, [busy](MainWindow* w) { w->onComputer(busy); }, true);
}

void QTXEnv::onGameOver()
{
    onWindow(m_pWindow, [](MainWindow* w) { w->setSummaryControls(); });
}

void QTXEnv::onSound(xSound code)
{
    if (m_pWindow)
        m_pWindow->m_pendingSound = code;
}

void QTXEnv::message(char const* text)
{
    const std::string t = copyOf(text);
    auto show = [t]() {
        if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
            appl->message(t.c_str(), nullptr);
    };
    if (onGuiThread())
        show();
    else if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

void QTXEnv::note(char const* text, int seconds)
{
    const std::string t = copyOf(text);
    onWindow(m_pWindow, [t, seconds](MainWindow* w) { w->note(t.c_str(), seconds); });
}

bool QTXEnv::command(char const* text, std::stringstream&)
{
    if (!m_pWindow || !text)
        return false;
    if (QString::fromUtf8(text).compare("menu", Qt::CaseInsensitive) == 0) {
        m_pWindow->runMenu();
        return true;
    }
    return false;
}

void QTXEnv::repaint()
{
    onWindow(m_pWindow, [](MainWindow* w) {
        if (w->boardWidget())
            w->boardWidget()->repaint();
    });
}

bool QTXEnv::selectStone(CELL*) { return false; }

void QTXEnv::selectDropStone(int side, STONE_TYPE type)
{
    auto select = [side, type]() {
        if (GBoard::me)
            GBoard::me->dropPanel(side).selectByType(type);
    };
    if (onGuiThread())
        select();
    else if (m_pWindow)
        onWindow(m_pWindow, [select](MainWindow*) { select(); });
}

void QTXEnv::search(ExternalEngine* engine)
{
    onWindow(m_pWindow, [engine](MainWindow* w) {
        w->m_uciEngine.setEngine(engine);
        w->m_uciEngine.search();
    });
}
