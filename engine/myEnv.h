// The environment interface: the only way the core, the board and the search reach the
// window. The main window implements it; a program without a window may use HeadlessEnv.
#pragma once

#include <atomic>
#include <mutex>
#include <sstream>
#include <string>

#include "engine/zuTypes.h"

class BaseGame;
class CELL;
class ExternalEngine;

class MyEnv {
public:
    MyEnv();
    virtual ~MyEnv();
    MyEnv(MyEnv const&) = delete;
    MyEnv& operator=(MyEnv const&) = delete;

    static MyEnv* pMe;  // the one environment object

    virtual void onNewGame(BaseGame* game);
    virtual void onSetPrompt(int line, char const* text, char const* icon, bool flag);
    virtual void onPositionChanged() = 0;
    virtual void onSetupMode(bool on) = 0;
    virtual void onNewMode(GAME_MODE mode) = 0;
    virtual void onComputer(bool busy) = 0;
    virtual void onGameOver();
    virtual void onSound(xSound code) = 0;
    virtual void message(char const* text) = 0;
    virtual void note(char const* text, int code);
    virtual bool command(char const* text, std::stringstream& out) = 0;
    virtual void repaint() = 0;
    virtual bool selectStone(CELL* cell);
    virtual void selectDropStone(int side, STONE_TYPE type);
    virtual void search(ExternalEngine* engine) = 0;

    // The pending note: the core posts it (also from a worker thread), the window's timer
    // takes it. Read and write the two fields only through these two.
    void postNote(std::string const& text, int code);
    bool takeNote(std::string& text, int& code);

    // While a game file is tried on the board, what its game would note is held: shown
    // once the file is taken, dropped when it is refused (the game in progress is back).
    // note() of an environment first offers its note to heldNote().
    void holdNotes();
    void endNoteHold(bool show);
    bool heldNote(char const* text, int code);

    std::atomic<bool> m_enabled{false};  // set by the window when start-up is over
    std::string m_noteText;              // pending note, empty when none
    int m_noteSeconds = 5;               // its note code

protected:
    // A fallback environment points MyEnv::pMe at itself only while no other exists.
    struct Fallback {};
    explicit MyEnv(Fallback);

private:
    struct HeldNote {
        bool held = false;
        std::string text;
        int code = 0;
    };
    std::mutex m_noteMutex;
    bool m_holdingNotes = false;
    HeldNote m_heldNote;    // from note()
    HeldNote m_heldPosted;  // from postNote()
    bool m_fallback = false;
    static MyEnv* s_fallback;
};

namespace zu {

// Environment with empty bodies: the stand-in until the window's environment exists, and
// the environment of a program without a window.
class HeadlessEnv : public MyEnv {
public:
    HeadlessEnv();
    void onPositionChanged() override {}
    void onSetupMode(bool) override {}
    void onNewMode(GAME_MODE) override {}
    void onComputer(bool) override {}
    void onSound(xSound) override {}
    void message(char const*) override {}
    bool command(char const*, std::stringstream&) override { return false; }
    void repaint() override {}
    void search(ExternalEngine*) override {}
};

}  // namespace zu
