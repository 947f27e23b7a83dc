#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "app/xstart.h"
#include "base/Logger.h"
#include "base/myQTAppl.h"
#include "engine/windowState.h"
#include "engine/xbase.h"
#include "store/gameFile.h"
#include "store/zuDB.h"
#include "window/mainWindow.h"

namespace {

// For scripts and tests: from `ms` on, everything closes as a person's clicks would close it,
// an open message box or dialog first (one at a time, so the code behind it goes on), then the
// window. Armed before the window is built, so a question asked while it is built is closed too.
void quitAfter(int ms)
{
    auto* tick = new QTimer(qApp);
    tick->setInterval(50);
    QObject::connect(tick, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (g_pWindow && g_pWindow->isVisible()) {
            g_pWindow->close();
        } else {
            QCoreApplication::quit();  // a window closed before the event loop ran
        }
    });
    QTimer::singleShot(ms, tick, qOverload<>(&QTimer::start));
}

}  // namespace

int main(int argc, char** argv)
{
    // Past a file-size limit a write fails with EFBIG and is handled as on a full disk,
    // instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    zu::nameApplication();

    QCommandLineParser options;
    options.addHelpOption();
    // For scripts and tests: the window closes by itself, as if the user had closed it.
    QCommandLineOption quitAfter("quit-after", "Close the window after <ms> milliseconds.", "ms");
    options.addOption(quitAfter);
    // For scripts and tests: a game file opened as File > Open would, once the window shows.
    QCommandLineOption openFile("open", "Open the game file <file> once the window shows.", "file");
    options.addOption(openFile);
    // The program takes no command line beyond these: whatever else a launcher adds (such
    // as "-psn_0_12345") is ignored, and logged once the log is open.
    const bool understood = options.parse(app.arguments());
    if (options.isSet(QStringLiteral("help")))
        options.showHelp();  // ends the program
    QStringList ignored;
    if (!understood)
        ignored << options.errorText();
    for (QString const& argument : options.positionalArguments())
        ignored << "Unknown argument: " + argument;

    int code = 0;
    {
        mylb::MyQTAppl appl;
        if (options.isSet(quitAfter))
            ::quitAfter(options.value(quitAfter).toInt());
        if (!zu::startUp(appl, QCoreApplication::applicationFilePath()))
            return 2;  // another program holds the data folder
        for (QString const& why : ignored)
            if (mylb::Logger* log = mylb::Logger::pMe)
                log->printAlways("Command line ignored:", why.toUtf8().constData(), "\n");
        zu::startCore();
        {
            MainWindow window;
            g_pWindow = &window;
            appl.setDialogParent(&window);
            window.show();
            QTimer::singleShot(0, &window, [&appl] { zu::tellStartUpNotice(appl); });
            if (options.isSet(openFile)) {
                // Once a computer move due at the start has been played.
                auto* wait = new QTimer(&window);
                wait->setInterval(50);
                QObject::connect(wait, &QTimer::timeout, &window, [&window, wait, name = options.value(openFile)] {
                    XBase* core = zu::core();
                    if (core && (core->m_engine.isBusy() || core->m_computerDue))
                        return;
                    wait->stop();
                    window.openFile(name);
                });
                wait->start();
            }
            code = QApplication::exec();
            appl.setDialogParent(nullptr);
            g_pWindow = nullptr;
        }
        // What this run played and set could not all be stored: a script must not take the
        // run for a good one.
        if (code == 0 && zu::storeWriteFailed())
            code = 3;
        // Everything of the run is on disk now (the window's settings, the store, the
        // dialogs' places), and only now does the run marker go: a run killed while it saved
        // is offered for restore at the next start. When the store could not be written the
        // marker stays while the move log holds the game, so that the next start offers it.
        if (!zu::storeWriteFailed() || zu::moveLogState() != zu::MoveLog::Kept)
            appl.endRun();
        zu::releaseDataFolder();
    }
    return code;
}
