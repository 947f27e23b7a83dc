#include "window/mainWindow.h"

MainWindow* g_pWindow = nullptr;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {}

MainWindow::~MainWindow()
{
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
