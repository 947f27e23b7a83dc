// Move generation of the chess engine (ChessBoard's movegen, captgen, make and
// unmake, attack questions and static exchange, in chessMovegen.cpp) and the
// perft counters that check it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/games/chess/chessBoard.h"

namespace chess {

// Leaf count of the legal move tree to a depth, per root move in generation
// order as coordinate texts ("e2e4"); the counts add up to board.perft(depth).
std::vector<std::pair<std::string, std::uint64_t>> perftDivide(ChessBoard& board, int depth);

// The same count by playing every pseudo-legal move and testing the mover's
// king, the way the search tests legality; slower, and independent of the pin
// and check shortcuts that ChessBoard::perft takes.
std::uint64_t perftByMakeMove(ChessBoard& board, int depth);

}  // namespace chess
