// Starts Zuvel as the program does, shows the window with a game at rest and measures for
// a while (ten seconds by default) the processor time the program uses and how often the
// board area is painted while nothing on it changes.
//
//   zuvel-idlecpu [--game 1] [--seconds 10] [--warmup 3000]
// Run it with ZUVEL_HOME and HOME pointing at fresh folders; offscreen or under xvfb-run.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <sys/resource.h>

#include "app/xstart.h"
#include "base/myQTAppl.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"

namespace {

// Processor time of the whole process (user and system), in seconds.
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Processor time of the calling thread, in seconds.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }
    int m_paints = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    zu::nameApplication();

    QCommandLineParser options;
    QCommandLineOption game("game", "Game code to choose (the current one by default).", "code");
    QCommandLineOption seconds("seconds", "Seconds measured.", "s", "10");
    QCommandLineOption warmup("warmup", "Milliseconds before the measurement starts.", "ms", "3000");
    options.addOptions({game, seconds, warmup});
    options.process(app);

    int code = 0;
    {
        mylb::MyQTAppl appl;
        zu::startUp(appl, QCoreApplication::applicationFilePath());
        zu::startCore();
        MainWindow window;
        g_pWindow = &window;
        XBase* core = XBase::me();
        if (options.isSet(game) && core)
            core->setGameForCode(options.value(game).toInt());
        if (core && core->getGame()) {
            core->m_engine.startNewGame();
            window.onNewGame();
        }
        window.resize(1100, 720);
        window.show();

        PaintCounter counter;
        window.boardWidget()->installEventFilter(&counter);
        const int span = options.value(seconds).toInt() * 1000;
        double process0 = 0, thread0 = 0;
        int paints0 = 0;
        QElapsedTimer wall;
        QTimer::singleShot(options.value(warmup).toInt(), &window, [&]() {
            process0 = processSeconds();
            thread0 = threadSeconds();
            paints0 = counter.m_paints;
            wall.start();
            QTimer::singleShot(span, &window, [&]() {
                const double elapsed = wall.elapsed() / 1000.0;
                const double process = processSeconds() - process0, thread = threadSeconds() - thread0;
                std::printf("game %d, %.1f s at rest\n", core && core->getGame() ? core->getGame()->m_gameCode : -1,
                            elapsed);
                std::printf("process: %.3f s of processor time, %.2f %% of a core\n", process,
                            100.0 * process / elapsed);
                std::printf("window thread: %.3f s, %.2f %% of a core\n", thread, 100.0 * thread / elapsed);
                std::printf("board paints: %d\n", counter.m_paints - paints0);
                window.close();
            });
        });
        code = QApplication::exec();
        g_pWindow = nullptr;
    }
    return code;
}
