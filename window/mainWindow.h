// The main window.
#pragma once

#include <QMainWindow>
#include <QString>

class MainWindow : public QMainWindow {
public:
    // Binds the environment to the core. The window has no controls yet, so it leaves
    // through the exit command as soon as the event loop runs.
    explicit MainWindow(QWidget* parent = nullptr);
    // Saves the application attributes, the current game and every game's attributes.
    ~MainWindow() override;

    // Start one worker thread for a computer move, or for an optimiser run.
    void launchZuThread();
    void launchZuOptimizeThread();
    // Shows a text for a while without blocking.
    void note(const char* text, int code);
    // The exit command: the application's exit duties, then the event loop ends.
    void exitCommand();

    int m_noteCode = 0;
    QString m_noteText;
};

// The one main window; null until main has built it.
extern MainWindow* g_pWindow;
