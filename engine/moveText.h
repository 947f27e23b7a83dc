// Move helpers shared by the move-text readers, the openings and the puzzle records.
#pragma once

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseGame;
class CELL;

namespace zu {

// Whether a move from one cell to another would pass the checks of a move read from text,
// without playing it. The game may mark the source's targets while it is asked.
bool isValidMove(BaseGame* game, CELL* from, CELL* to);
// The draughts numberings need a move text that starts with a digit 1 to 9; otherwise
// NOTATION_ALGEBRAIC is meant. Other notations are returned unchanged.
MoveNotation checkNotation(char const* text, MoveNotation notation);
// Same from-cell and to-cell.
bool isEqual(GAMEMOVE const& a, XMove const& b);

}  // namespace zu
