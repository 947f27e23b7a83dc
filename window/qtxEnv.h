// The window side of the environment interface: every call of the core becomes work on the
// main window, on the GUI thread. Calls from a worker thread are posted with copies of
// their texts; the control update after a move and the busy-state change are always posted.
#pragma once

#include <sstream>

#include "engine/myEnv.h"

class MainWindow;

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

    // The one environment of the program, built when the first main window binds it.
    static QTXEnv& me();

    MainWindow* m_pWindow = nullptr;
};
