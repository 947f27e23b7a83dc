// Static evaluation of the chess engine: material, piece-square tables, pawn
// structure, king shelter and closeness to the enemy king. The weights are fixed
// constants; ChessBoard::eval (chessEval.cpp) reads them.
#pragma once

#include "engine/games/chess/chessBoard.h"

namespace chess {

// Piece-square values by square. White's value on a square is the value printed
// at that square in the table pictures (rank 8 first); Black's is the value
// printed at the vertically reflected square.
extern int PAWNPOS_W[64], PAWNPOS_B[64];
extern int KNIGHTPOS_W[64], KNIGHTPOS_B[64];
extern int BISHOPPOS_W[64], BISHOPPOS_B[64];
extern int ROOKPOS_W[64], ROOKPOS_B[64];
extern int QUEENPOS_W[64], QUEENPOS_B[64];
extern int KINGPOS_W[64], KINGPOS_B[64];
extern int KINGPOS_ENDGAME_W[64], KINGPOS_ENDGAME_B[64];

// Bonuses by king distance (0..7) to the enemy king, and for pawns in the
// endgame also to their own king.
extern const int PAWN_OWN_DISTANCE[8];
extern const int PAWN_OPPONENT_DISTANCE[8];
extern const int KNIGHT_DISTANCE[8];
extern const int BISHOP_DISTANCE[8];
extern const int ROOK_DISTANCE[8];
extern const int QUEEN_DISTANCE[8];

// Pawn structure and king shelter masks (the black ones are the white ones reflected).
extern Bitboard PASSED_WHITE[64], PASSED_BLACK[64];                // squares ahead where an enemy pawn stops a passer
extern Bitboard ISOLATED_WHITE[64], ISOLATED_BLACK[64];            // neighbouring files
extern Bitboard BACKWARD_WHITE[64], BACKWARD_BLACK[64];            // neighbouring files, own rank and behind
extern Bitboard KINGSHIELD_STRONG_W[64], KINGSHIELD_STRONG_B[64];  // one rank in front of the king
extern Bitboard KINGSHIELD_WEAK_W[64], KINGSHIELD_WEAK_B[64];      // two ranks in front
// The squares a pawn attacks from the square in front of it (empty on the far rank).
extern Bitboard WHITE_FRONT_ATTACKS[64], BLACK_FRONT_ATTACKS[64];

// Named weights.
constexpr int PASSED_PAWN_BONUS = 20;
constexpr int DOUBLED_PAWN_PENALTY = 10;
constexpr int ISOLATED_PAWN_PENALTY = 20;
constexpr int BACKWARD_PAWN_PENALTY = 8;
constexpr int BISHOP_PAIR_BONUS = 10;
constexpr int ROOK_BEHIND_PASSER_BONUS = 20;
constexpr int KING_SHIELD_STRONG = 9;
constexpr int KING_SHIELD_WEAK = 4;
// Trading bonus: the side ahead likes to trade pieces, the side behind does not.
constexpr int TRADE_BONUS = 45;
constexpr int TRADE_OWN_COUNT = 3;
constexpr int TRADE_OTHER_COUNT = 6;
// Material in "units" (knight, bishop 3, rook 5, queen 10); under this, the endgame.
constexpr int ENDGAME_UNITS = 15;

// Fills the tables above; called once by initChessBoard.
void initEvalTables();

}  // namespace chess
