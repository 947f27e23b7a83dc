// Starts Zuvel as the program does, optionally chooses a game, plays a move list and a
// colour scheme, and saves a picture of the main window (QWidget::grab) after a while.
//
//   zuvel-shot --out docs/window.png [--game 1] [--moves "e2-e4,e7-e5"] [--scheme 0]
//              [--size 1100x720] [--wait 1500]
// Run it under xvfb-run to see the window as an X server draws it.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/xstart.h"
#include "base/myQTAppl.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "view/boardColorScheme.h"
#include "window/mainWindow.h"

// Everything is set up before the event loop starts. The picture is taken inside the loop by a
// timer, and closing the window then ends the loop. The exit code is 0 on success, 1 when the
// picture can't be written and 2 when the game code isn't accepted.
int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    zu::nameApplication();

    QCommandLineParser options;
    QCommandLineOption out("out", "Picture file.", "path", "window.png");
    QCommandLineOption game("game", "Game code to choose.", "code");
    QCommandLineOption moves("moves", "Moves to play, separated by commas.", "list");
    QCommandLineOption style("scheme", "Colour scheme 0 to 5.", "id");
    QCommandLineOption size("size", "Window size WxH.", "size", "1100x720");
    QCommandLineOption wait("wait", "Milliseconds before the picture.", "ms", "1500");
    QCommandLineOption bottom("from-bottom", "Number the board's rows from the bottom.");
    options.addOptions({out, game, moves, style, size, wait, bottom});
    options.process(app);

    int code = 0;
    {
        // This inner block makes the window, then appl, be destroyed while the QApplication still
        // exists, as widgets need it.
        mylb::MyQTAppl appl;
        zu::startUp(appl, QCoreApplication::applicationFilePath());
        zu::startCore();
        MainWindow window;
        g_pWindow = &window;
        XBase* core = XBase::me();
        if (options.isSet(style))
            selectStyle(options.value(style).toInt());
        if (options.isSet(game) && core) {
            bool number = false;
            const int wanted = options.value(game).toInt(&number);
            if (number)
                core->setGameForCode(wanted);
            // The current game is compared with the wanted code to see whether the choice took
            // effect. The number flag matters because toInt gives 0 for text such as "abc", which
            // would otherwise pass for game 0.
            if (!number || !core->getGame() || core->getGame()->m_gameCode != wanted) {
                std::fprintf(stderr, "no game with the code %s (zuvel-render --list gives the codes)\n",
                             qPrintable(options.value(game)));
                // The window is a local object, so the global pointer is cleared before each way
                // out of the block.
                g_pWindow = nullptr;
                return 2;
            }
        }
        // Without --game, this works on whichever game is already current. The new game starts
        // first, so that the listed moves are played from its opening position.
        if (core && core->getGame()) {
            BaseBoard* board = core->m_pBoard;
            core->m_engine.startNewGame();
            if (options.isSet(moves))
                core->movesFromString(options.value(moves).toStdString(), "", "", core->getGame()->m_notation, true);
            if (options.isSet(bottom))
                board->setRowStartFromTop(false);
            window.onNewGame();
        }
        const QStringList wh = options.value(size).split('x');
        if (wh.size() == 2)
            window.resize(wh[0].toInt(), wh[1].toInt());
        window.show();
        const QString path = options.value(out);
        // The references captured here stay valid because exec below runs in the same scope as
        // these locals.
        QTimer::singleShot(options.value(wait).toInt(), &window, [&window, &path, &code]() {
            window.setControls();
            const QImage image = window.grab().toImage();
            if (!image.save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                code = 1;
            }
            window.close();
        });
        // exec runs first, and the timer may set code meanwhile; only then is the right side read.
        // If exec returns 0 after a failed save, 0 || 1 gives 1.
        code = QApplication::exec() || code;
        g_pWindow = nullptr;
    }
    return code;
}
