// The window side of the environment interface: every call of the core becomes work on the
// main window, on the GUI thread. Calls from a worker thread are posted with copies of
// their texts and the caller goes on without waiting; the control update after a move and
// the busy-state change are always posted, also from the GUI thread.
#pragma once

#include <QPointer>

#include <atomic>
#include <sstream>

#include "base/guiCalls.h"
#include "engine/myEnv.h"

class MainWindow;

namespace zu {
// The caller runs on the thread of the Qt application (true while there is none).
bool isGuiThread();
}  // namespace zu

class QTXEnv : public MyEnv {
public:
    QTXEnv();

    void onNewGame(BaseGame* game) override;
    void onSetPrompt(int line, char const* text, char const* icon, bool flag) override;
    void onPositionChanged() override;
    void onSetupMode(bool on) override;
    void onNewMode(GAME_MODE mode) override;
    void onComputer(bool busy) override;
    void onGameOver() override;
    void onSound(xSound code) override;
    void message(char const* text) override;
    void note(char const* text, int seconds) override;
    bool command(char const* text, std::stringstream& out) override;
    void repaint() override;
    bool selectStone(CELL* cell) override;
    void selectDropStone(int side, STONE_TYPE type) override;
    void search(ExternalEngine* engine) override;

    // The one environment of the program.
    static QTXEnv& me();

    // Binds the window (null unbinds it) and, with it, the core's environment pointer.
    void bind(MainWindow* window);

    // The move log: the current game in the own file format, rewritten whole after every
    // move ("mv.txt" in the log folder). False when it could not be written.
    static bool writeMoveLog();

    MainWindow* m_pWindow = nullptr;
    // Where calls from other threads wait for the GUI thread: the bound window's queue (its
    // child) and the application's, for messages that need no window. Made by bind.
    mylb::GuiCalls* m_windowCalls = nullptr;
    QPointer<mylb::GuiCalls> m_appCalls;
    // Calls posted to the GUI thread so far, calls that came from another thread (a worker),
    // and move logs that could not be written.
    std::atomic<int> m_posted{0};
    std::atomic<int> m_offGuiCalls{0};
    std::atomic<int> m_moveLogFailures{0};
    std::atomic<bool> m_moveLogTold{false};  // the failing move log has been told
};
