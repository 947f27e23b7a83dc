#include <QApplication>
#include <QCoreApplication>

#include <cstdlib>
#include <ctime>

#include "base/myQTAppl.h"
#include "engine/xstart.h"

int main(int argc, char** argv)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zuvel");
    QApplication::setOrganizationName("Pellworth");
    QApplication::setOrganizationDomain("pellworth.example");

    mylb::MyQTAppl appl;
    zu::startUp(appl, QCoreApplication::applicationFilePath());

    // No main window exists yet: leave as closing it would.
    appl.onExit();
    return 0;
}
