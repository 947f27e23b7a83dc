// Set-up mode driven the way a person uses it: open it, put the pieces on the cells,
// choose the side to move, close it; what the board says and keeps afterwards.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/baseBoard.h"
#include "engine/xengine.h"

namespace setuptry {

// Rows of a position string (cell 0 first), joined.
inline std::string rows(std::initializer_list<std::string> lines)
{
    std::string cells;
    for (std::string const& line : lines)
        cells += line;
    return cells;
}

struct Outcome {
    bool accepted = false;
    int state = 0;       // the board's set-up state afterwards (1: still open)
    std::string prompt;  // what the board shows
    std::string before, after;
};

inline Outcome trySetup(BaseBoard& board, XEngine& engine, std::string const& cells, STONE side)
{
    Outcome o;
    board.setSetupMode(1);
    board.loadFromString(std::string(side == 0 ? "x" : "o") + cells);
    board.m_setupSide = side;
    engine.m_side = side == 0 ? 1 : 0;  // the engine takes the side over only once set-up ends
    board.saveToString(o.before, side);
    board.setPrompt("", false, 0, nullptr);
    o.accepted = board.setSetupMode(2);
    o.state = board.m_setupState;
    o.prompt = board.prompt();
    board.saveToString(o.after, side);
    return o;
}

// A refusal: the reason shown, set-up still open, the pieces as they were placed.
inline void expectRefused(Outcome const& o, char const* reason)
{
    EXPECT_FALSE(o.accepted);
    EXPECT_NE(o.prompt.find(reason), std::string::npos) << o.prompt;
    EXPECT_EQ(o.state, 1) << "set-up stays open";
    EXPECT_EQ(o.after, o.before) << "nothing lost";
}

}  // namespace setuptry
