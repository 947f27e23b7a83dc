// A short session as a person has it, scripted: Zuvel starts as the program does, the
// game is chosen from the "New Game" menu, the person plays against the computer with the
// mouse and the computer answers, and the window is closed. Pictures of the screen are
// saved on the way. A second run ("--resume") starts again on the same data folder and
// pictures what it brought back. "--crash" ends the first run at once after its moves, as
// a crash would; the next run then asks whether to restore the last position, and the
// session pictures the question and answers "Yes".
//
//   xvfb-run -s "-screen 0 1280x800x24" zuvel-session --out docs --game 21 --moves 4
//   xvfb-run -s "-screen 0 1280x800x24" zuvel-session --out docs --resume
//
// Set ZUVEL_HOME to a folder of its own to leave the user's data alone.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/xstart.h"
#include "base/myQTAppl.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xbase.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/myThread.h"

namespace {

XBase& core() { return *XBase::me(); }
XEngine& engine() { return XBase::me()->m_engine; }

// Lets the event loop run for a while, as time passes for a person.
void pause(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The screen where the main window lies (from the top-left corner), so that open menus and
// boxes show as well.
bool shot(QString const& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = g_pWindow ? g_pWindow->frameGeometry() : QRect(0, 0, 950, 700);
    QPixmap picture = screen ? screen->grabWindow(0, 0, 0, area.right() + 1, area.bottom() + 1) : QPixmap();
    // Without a screen to grab (offscreen) the window draws its own picture.
    if (picture.isNull() && g_pWindow)
        picture = g_pWindow->grab();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The person's move: the game's first listed move with a piece, dragged by the mouse.
bool personMove(WidgetBoard* widget)
{
    BaseBoard& board = *core().m_pBoard;
    BaseGame& game = *core().getGame();
    GAMEMOVE moves[XEngine::MAX_MOVES];
    engine().resetMoveGroups();
    const int n = game.getListMoves(moves, engine().m_side);
    std::vector<std::pair<CELL*, CELL*>> pairs;  // from, to
    for (int i = 0; i < n; ++i) {
        CELL* to = board.cell(moves[i].to);
        CELL* from = moves[i].from >= 0 ? board.cell(moves[i].from) : nullptr;
        if (to && from)
            pairs.emplace_back(from, to);
    }
    if (pairs.empty()) {
        // A game with a search of its own (chess) lists no moves here: its rules are asked
        // of every piece of the side and every cell.
        for (int f = 0; f < board.m_count; ++f) {
            CELL* from = board.cell(f);
            if (!from || from->m_stone != engine().m_side)
                continue;
            for (int t = 0; t < board.m_count; ++t) {
                CELL* to = board.cell(t);
                if (!to || to == from)
                    continue;
                game.beforeMove(MOVE_CLASSIFY);
                if (engine().doMove(MOVE_CLASSIFY, to, from) != MOVE_REJECTED)
                    pairs.emplace_back(from, to);
            }
        }
    }
    const int before = engine().m_moveIndex;
    // A move from the middle of the list, so that the person's play looks like play.
    const std::size_t count = pairs.size();
    for (std::size_t k = 0; k < count; ++k) {
        const auto& [from, to] = pairs[(k + count / 2) % count];
        mouse(widget, QEvent::MouseButtonPress, QPoint(from->m_centerX, from->m_centerY));
        pause(120);
        mouse(widget, QEvent::MouseButtonRelease, QPoint(to->m_centerX, to->m_centerY));
        if (engine().m_moveIndex > before)
            return true;
    }
    return false;
}

// Waits until the computer has answered and the window is ready for the person again.
bool waitForPerson(MainWindow& w, int seconds)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < seconds * 1000) {
        pause(20);
        const bool over = core().getGame()->m_gameOver;
        if (!engine().isBusy() && !zu::isWorkerRunning() && !core().m_pBoard->m_animating &&
            w.m_pTimeCombo->isEnabled() && !w.m_controlsPending && (over || engine().m_side == 0))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    zu::nameApplication();

    QCommandLineParser options;
    QCommandLineOption out("out", "Folder of the pictures.", "folder", ".");
    QCommandLineOption game("game", "Game code to choose from the menu.", "code", "21");
    QCommandLineOption moves("moves", "Moves the person makes.", "n", "4");
    QCommandLineOption level("level", "Entry of the level box.", "index", "1");
    QCommandLineOption resume("resume", "Start again and show what was kept.");
    QCommandLineOption crash("crash", "End the first run without its exit, as a crash does.");
    options.addOptions({out, game, moves, level, resume, crash});
    options.process(app);
    const QString folder = options.value(out);

    int code = 0;
    {
        mylb::MyQTAppl appl;
        zu::startUp(appl, QCoreApplication::applicationFilePath());
        zu::startCore();
        // The restore question comes while the window is built: pictured, then answered.
        QTimer question;
        QObject::connect(&question, &QTimer::timeout, [&question, &folder]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            question.stop();
            box->move(200, 200);
            pause(500);
            shot(folder + "/session-5-restore-question.png");
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "Yes")
                    button->click();
        });
        question.start(200);
        MainWindow window;
        const bool asked = !question.isActive();
        question.stop();
        g_pWindow = &window;
        window.move(0, 0);
        window.show();
        pause(1200);

        if (options.isSet(resume)) {
            if (!shot(folder + (asked ? "/session-6-restored.png" : "/session-4-next-start.png")))
                code = 1;
        } else {
            // 1. The window as it opens.
            if (!shot(folder + "/session-1-start.png"))
                code = 1;
            // 2. The game from "Game" > "New Game": the menus open as a person opens them.
            const int gameCode = options.value(game).toInt();
            QAction* entry =
                gameCode >= 0 && gameCode < MainWindow::GAME_SLOTS ? window.m_pGameActions[gameCode] : nullptr;
            BaseGame* chosen = core().getGame(gameCode);
            if (!entry || !chosen) {
                std::fprintf(stderr, "no game %d\n", gameCode);
                return 1;
            }
            QMenuBar* bar = window.menuBar();
            const QRect title = bar->actionGeometry(window.m_pGameMenu->menuAction());
            window.m_pGameMenu->popup(bar->mapToGlobal(title.bottomLeft()));
            pause(300);
            window.m_pGameMenu->setActiveAction(window.m_pNewGameMenu->menuAction());
            pause(300);
            if (QMenu* category = core().m_categories[chosen->m_gameGroup].m_qmenu) {
                window.m_pNewGameMenu->setActiveAction(category->menuAction());
                pause(300);
                category->setActiveAction(entry);
                pause(300);
            }
            if (!shot(folder + "/session-2-new-game-menu.png"))
                code = 1;
            for (QMenu* open : {window.m_pGameMenu, window.m_pNewGameMenu})
                open->close();
            if (QMenu* category = core().m_categories[chosen->m_gameGroup].m_qmenu)
                category->close();
            pause(200);
            entry->trigger();
            pause(300);
            // The person plays against the computer, at a low level, as chosen in the boxes.
            window.m_pPlayerCombo->setCurrentIndex(1);
            emit window.m_pPlayerCombo->activated(1);
            const int levelIndex = options.value(level).toInt();
            window.m_pLevelCombo->setCurrentIndex(levelIndex);
            emit window.m_pLevelCombo->activated(levelIndex);
            engine().startNewGame();
            window.setControls();
            pause(600);

            // 3. The moves, each answered by the computer on its own thread.
            const int count = options.value(moves).toInt();
            const int threads = MyThread::s_started.load();
            for (int i = 0; i < count && !core().getGame()->m_gameOver; ++i) {
                if (!personMove(window.boardWidget())) {
                    std::fprintf(stderr, "no move for the person\n");
                    code = 1;
                    break;
                }
                if (!waitForPerson(window, 120)) {
                    std::fprintf(stderr, "the computer did not answer\n");
                    code = 1;
                    break;
                }
                pause(400);
            }
            pause(600);
            std::printf("moves played %d, computer threads %d\n", engine().m_moveIndex,
                        MyThread::s_started.load() - threads);
            if (!shot(folder + "/session-3-playing.png"))
                code = 1;
            if (options.isSet(crash)) {
                std::fflush(stdout);
                std::_Exit(code);
            }
        }
        // 4. The person closes the window.
        window.close();
        pause(200);
        g_pWindow = nullptr;
    }
    return code;
}
