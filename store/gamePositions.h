// Position statistics: per variant and position string, how many finished games that went
// through the position x won, o won and were drawn (counted by saveEndedGame).
#pragma once

#include <string>

#include "engine/zuTypes.h"

class BaseGame;

namespace zu {

// The three counts of a position in the game's variant; all 0 when there is no such row,
// no variant or no store.
void getGamePositions(BaseGame const& game, std::string const& position, int& xWin, int& oWin, int& nullGames);
// The same for the position after move `index` of the engine's history (0 .. m_moveCount - 1).
void getGamePositions(BaseGame const& game, int index, int& xWin, int& oWin, int& nullGames);
// The current position of the current game, written with the side letter of `side`,
// valued for that side: its wins minus the other side's.
int evaluatePosition(STONE side);

}  // namespace zu
