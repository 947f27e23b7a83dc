// The window's side of the application object: the few operations of the core that only
// the window can carry out (the chess promotion chooser, the current game's help page, the
// evaluation-weights view). The application object itself, g_ZU, is built with the core;
// the main window installs this agent into it while the window exists.
#pragma once

#include "engine/myMenuP.h"

class ChessSelectForm;
class MainWindow;

class MyQZU : public MenuAgent {
public:
    MyQZU();
    ~MyQZU() override;
    MyQZU(MyQZU const&) = delete;
    MyQZU& operator=(MyQZU const&) = delete;

    // Installs this agent into the core (null: removes it, when it is this one).
    void install();
    void uninstall();

    // Shows the promotion chooser at the board's promotion target cell.
    void runSelectStoneDialog() override;
    // The current game's help page.
    void help() override;
    // The evaluation-weights view.
    void showEV() override;

    // The window: taken from g_pWindow at the first call that needs it.
    MainWindow* window();

    // The promotion chooser, made at its first use as a child of the window.
    ChessSelectForm* m_pPromotionForm = nullptr;
    MainWindow* m_pMainWindow = nullptr;
    bool m_installed = false;
};
