// Search of the chess engine (ChessBoard::think and its helpers, in
// chessSearch.cpp): iterative deepening over a principal-variation alpha-beta
// search with a null move, history ordering and a quiescence search on winning
// captures, within a depth and a time limit.
#pragma once

#include <cstdint>

#include "engine/games/chess/chessBoard.h"
#include "engine/searchClock.h"

namespace chess {

// Scores are from the side to move's view; being mated at ply p scores
// p - MATE_SCORE, so a sooner mate is worth more to the winner.
constexpr int MATE_SCORE = 10000;
// The null move is searched this much shallower.
constexpr int NULL_MOVE_REDUCTION = 4;
// Piece material (pawns not counted) the mover needs before it may pass: with
// less, zugzwang is too likely.
constexpr int NULL_MOVE_MIN_MATERIAL = 300;
// Nodes between two looks at the clock and the stop flag.
constexpr std::uint64_t CLOCK_CHECK_NODES = zu::SearchClock::CLOCK_NODES;
// No new iteration starts after this share of the time limit: it would not finish.
constexpr double ITERATION_TIME_SHARE = 0.6;
// Plies without a pawn move or capture after which the game is drawn.
constexpr int FIFTY_MOVE_PLIES = 100;
// The deepest ply that still searches; deeper nodes answer with the static value,
// so that no per-ply table is ever indexed past its end.
constexpr int SEARCH_PLY_LIMIT = MAX_PLY - 2;

}  // namespace chess
