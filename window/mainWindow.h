// The main window.
#pragma once

#include <QMainWindow>
#include <QString>

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start one worker thread for a computer move, or for an optimiser run.
    void launchZuThread();
    void launchZuOptimizeThread();
    // Shows a text for a while without blocking.
    void note(const char* text, int code);

    int m_noteCode = 0;
    QString m_noteText;
};

// The one main window; null until main has built it.
extern MainWindow* g_pWindow;
