#include "window/mainWindow.h"

#include <QCoreApplication>
#include <QTimer>

#include "base/myQTAppl.h"
#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "store/attributes.h"

MainWindow* g_pWindow = nullptr;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    if (XBase* core = XBase::me())
        core->m_pEnv = MyEnv::pMe;
    QTimer::singleShot(0, this, [this]() { exitCommand(); });
}

MainWindow::~MainWindow()
{
    zu::saveAttributes();
    if (XBase* core = XBase::me())
        if (core->m_pEnv == MyEnv::pMe)
            core->m_pEnv = nullptr;
    if (g_pWindow == this)
        g_pWindow = nullptr;
}

void MainWindow::launchZuThread() {}

void MainWindow::launchZuOptimizeThread() {}

void MainWindow::note(const char* text, int code)
{
    m_noteCode = code;
    m_noteText = QString::fromUtf8(text ? text : "");
}

void MainWindow::exitCommand()
{
    if (mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl)
        appl->onExit();
    QCoreApplication::quit();
}
