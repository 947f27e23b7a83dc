// Perft: the number of positions reached after a number of whole turns, the standard check
// of a move generator. The games that can count it are listed in one table; a game adds
// itself with a line in perft.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "engine/zuTypes.h"

class BaseGame;

namespace zu {

// Counts from the game's current position, `side` to move; the game is current and its
// board is built.
using PerftCounter = std::uint64_t (*)(BaseGame& game, STONE side, int depth);

// Sets up a position given in the game's own text (a FEN for chess) instead of a position
// string, with `side` to move; false with a reason when the text is refused.
using PerftPosition = bool (*)(BaseGame& game, char const* text, STONE& side, std::string& why);

struct PerftGame {
    char const* className;
    GAME_CODE code;
    PerftCounter count;
    PerftPosition position = nullptr;  // null: positions are position strings
};

// The table, ended by an entry whose class name is null.
extern const PerftGame g_perftGames[];

PerftGame const* findPerftGame(char const* className);

// Makes the game current, builds its board and sets up its start position, or the
// position when one is given (a position string, or the game's own text where its table
// entry reads one). False with a reason when that fails.
bool preparePerft(BaseGame& game, char const* position, STONE& side, std::string& why);

}  // namespace zu
