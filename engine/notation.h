// Position-string alphabets and cell names in the move notations.
#pragma once

#include <ostream>
#include <string>

#include "engine/zuTypes.h"

class CELL;

namespace zu {

// Position-string character of a cell: lower case for side 0 (and stones 4, 7), upper case
// for side 1 (and 5, 8), "#" closed, "." for everything else and for types without a letter.
char toChar(STONE s, STONE_TYPE t);
// Reads a position-string character, looking for pieces from firstType on (0 draughts,
// 4 chess, 12 shogi, 26 xiangqi); anything unknown reads as a free cell.
STONE_TYPE fromChar(int firstType, char ch, STONE& s);
// The piece type named by a letter of either alphabet, within the run of types that holds
// firstType; 0 when none.
STONE_TYPE stoneTypeFromChar(char ch, int firstType);

// Shogi promotion pairs; types that do not promote map to themselves.
STONE_TYPE promotedShogiType(STONE_TYPE t);
STONE_TYPE basicShogiType(STONE_TYPE t);

// Cell name of a cell in a notation on a board of rows x cols; rowOffset is the game's
// first play row.
void writeCellName(std::ostream& out, CELL const& cell, MoveNotation notation, int rows, int cols, int rowOffset);
// Cell index named by a text (suffixes already cut), or -1. kingType is set to 1 where an
// upper-case column letter marks a king.
int readCellName(std::string const& text, MoveNotation notation, int rows, int cols, int rowOffset,
                 STONE_TYPE* kingType);

}  // namespace zu
