/*
 * Runs the program from the command line to the exit code of the event loop. Start-up and the core
 * come before the window, which is built on top of them. The nested blocks destroy the window
 * first and the application object after it.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <ctime>

#include "base/myQTAppl.h"
#include "engine/app/xstart.h"
#include "window/mainWindow.h"

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zuvel");
    QApplication::setOrganizationName("Pellworth");
    QApplication::setOrganizationDomain("pellworth.example");

    QCommandLineParser options;
    options.addHelpOption();
    // For scripts and tests: the window closes by itself, as if the user had closed it.
    QCommandLineOption quitAfter("quit-after", "Close the window after <ms> milliseconds.", "ms");
    options.addOption(quitAfter);
    // Ends the program itself for --help or a bad option, so it comes before any start-up work.
    options.process(app);

    int code = 0;
    {
        mylb::MyQTAppl appl;
        zu::startUp(appl, QCoreApplication::applicationFilePath());
        zu::startCore();
        {
            MainWindow window;
            g_pWindow = &window;
            appl.setDialogParent(&window);
            window.show();
            if (options.isSet(quitAfter))
                QTimer::singleShot(options.value(quitAfter).toInt(), &window, &QWidget::close);
            code = QApplication::exec();
            // Both pointers are withdrawn while the window still exists, so neither is left
            // dangling after the block.
            appl.setDialogParent(nullptr);
            g_pWindow = nullptr;
        }
    }
    return code;
}
