/*
 * Starts the program, runs the Qt event loop and returns its exit code. The core is started before
 * the window is built. The nested blocks destroy the window first, then the application object,
 * while QApplication still exists.
 */
#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>
#include <ctime>

#include "base/myQTAppl.h"
#include "engine/xstart.h"
#include "window/mainWindow.h"

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zuvel");
    QApplication::setOrganizationName("Pellworth");
    QApplication::setOrganizationDomain("pellworth.example");

    int code = 0;
    {
        mylb::MyQTAppl appl;
        zu::startUp(appl, QCoreApplication::applicationFilePath());
        zu::startCore();
        {
            MainWindow window;
            g_pWindow = &window;
            window.show();
            code = QApplication::exec();
        }
    }
    return code;
}
