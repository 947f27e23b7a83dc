// Reader of standard algebraic notation (chess moves as PGN files write them).
#pragma once

class BaseBoard;
struct XMove;

namespace zu {

// Reads one move for the engine's side to move on the 8 x 8 chess board: "e4", "Nbd2",
// "exd6" (en passant only just after the double step), "e8=Q", "O-O"/"0-0-0"; check marks,
// annotations and blanks are skipped, and a piece pinned to its king is not the one that
// moves. False, `move` untouched, when no piece of the side can make it.
bool readSan(BaseBoard const& board, char const* text, XMove& move);

}  // namespace zu
