// Small pieces the games of the plain framework path share: their weights, their move
// lists handed to the search, and a game menu that holds only the board sizes.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xengine.h"

namespace play {

// Registers the weights (name, default) once, then resets one side's values (both for -1)
// to their defaults.
inline void resetWeights(BaseGame& game, int side, std::initializer_list<std::pair<char const*, double>> weights)
{
    if (game.m_vecEAttributes.empty())
        for (auto const& w : weights)
            game.addEA(w.first, w.second);
    for (EvalAttribute& a : game.m_vecEAttributes)
        for (int s = 0; s < 2; ++s)
            if (side < 0 || side == s)
                a.m_value[s] = a.m_default;
}

// Hands the (to, from) steps to the engine's list, from = -1 for none; -2 as soon as one
// wins at once.
inline int listSteps(XEngine& engine, BaseBoard& board, GAMEMOVE* list, std::vector<std::pair<int, int>> const& steps)
{
    int n = 0;
    for (auto const& st : steps) {
        n = engine.addMoveToList(list, n, board.cell(st.first), st.second >= 0 ? board.cell(st.second) : nullptr, 0);
        if (n == -2)
            return -2;
    }
    return n;
}

// The game's menu with its board sizes, built on the first call, its marks refreshed after.
inline MyMenuP* sizesMenu(BaseGame& game, bool& built)
{
    game.createSizeMenu(game.m_gameMenu, !built, false);
    built = true;
    return &game.m_gameMenu;
}

}  // namespace play
