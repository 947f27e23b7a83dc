// An environment that records every call of the core, for tests of the framework.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/myEnv.h"

// Turns each callback of the core into one entry of calls, in the order of arrival, so a test can
// check both what was reported and in which sequence. The entry's op is the method's own name, its
// text is the string argument with null stored as empty, and its value holds a number, a flag as 0
// or 1, or an enum as int. command and selectStone answer false after recording.
class RecordingEnv : public MyEnv {
public:
    struct Call {
        std::string op;
        std::string text;
        int value = 0;
    };

    void onNewGame(BaseGame*) override { add("onNewGame"); }
    void onSetPrompt(int line, char const* text, char const* icon, bool) override
    {
        // Both strings share one field: "Move" with a null icon becomes "Move|", and the line goes
        // to value. The last flag is not kept.
        add("onSetPrompt", std::string(text ? text : "") + "|" + (icon ? icon : ""), line);
    }
    void onPositionChanged() override { add("onPositionChanged"); }
    void onSetupMode(bool on) override { add("onSetupMode", "", on); }
    void onNewMode(GAME_MODE mode) override { add("onNewMode", "", mode); }
    void onComputer(bool busy) override { add("onComputer", "", busy); }
    void onGameOver() override { add("onGameOver"); }
    void onSound(xSound code) override { add("onSound", "", code); }
    void message(char const* text) override { add("message", text ? text : ""); }
    void note(char const* text, int code) override { add("note", text ? text : "", code); }
    bool command(char const* text, std::stringstream&) override
    {
        add("command", text ? text : "");
        return false;
    }
    void repaint() override { add("repaint"); }
    bool selectStone(CELL*) override
    {
        add("selectStone");
        return false;
    }
    void selectDropStone(int side, STONE_TYPE type) override { add("selectDropStone", std::to_string(type), side); }
    void search(ExternalEngine*) override { add("search"); }

    int count(std::string const& op) const
    {
        int n = 0;
        // The comparison gives 0 or 1, so the sum is the number of entries whose op matches
        // exactly.
        for (Call const& c : calls)
            n += c.op == op;
        return n;
    }

    std::vector<Call> calls;

private:
    void add(std::string op, std::string text = {}, int value = 0)
    {
        calls.push_back({std::move(op), std::move(text), value});
    }
};
