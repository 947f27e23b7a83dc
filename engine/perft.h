// Perft: the number of positions reached after a number of whole turns, the standard check
// of a move generator. A game that can count says so itself (BaseGame::hasPerft) and is asked
// for by its class name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/zuTypes.h"

class BaseGame;

namespace zu {

// The registered games that count, in registration order.
std::vector<BaseGame*> perftGames();

// The registered game of that class name that counts, or null.
BaseGame* findPerftGame(char const* className);

// Makes the game current, builds its board and sets up its start position, or the
// position when one is given (a position string, or the game's own text where it reads
// one). False with a reason when that fails.
bool preparePerft(BaseGame& game, char const* position, STONE& side, std::string& why);

// Whole turns from the position of a game whose rules list plain moves: `moves(side)` gives
// the (from, to) pairs the rules allow (from -1 for a placement), `play(side, from, to)`
// makes one and answers its MoveCode, `save()` and `restore(saved)` keep and put back the
// position. A side without a move passes, as one turn, when `passes(side)`; a move that
// ends the game has no turns after it.
template <class Moves, class Play, class Save, class Restore, class Passes>
std::uint64_t countTurns(STONE side, int depth, Moves const& moves, Play const& play, Save const& save,
                         Restore const& restore, Passes const& passes)
{
    if (depth == 0)
        return 1;
    const std::vector<std::pair<int, int>> list = moves(side);
    if (list.empty())
        return passes(side) ? countTurns(side ^ 1, depth - 1, moves, play, save, restore, passes) : 0;
    if (depth == 1)
        return list.size();
    std::uint64_t total = 0;
    const auto kept = save();
    for (auto const& [from, to] : list) {
        const MoveCode code = play(side, from, to);
        if (code == MOVE_DONE || code == MOVE_AGAIN)
            total += countTurns(side ^ 1, depth - 1, moves, play, save, restore, passes);
        restore(kept);
    }
    return total;
}

}  // namespace zu
