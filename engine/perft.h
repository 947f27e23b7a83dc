// Perft: the number of positions reached after a number of whole turns, the standard check
// of a move generator. A game that can count says so itself (BaseGame::hasPerft) and is asked
// for by its class name.
#pragma once

#include <string>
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

}  // namespace zu
