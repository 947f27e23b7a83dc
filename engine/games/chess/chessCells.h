// The chess pieces as the board cells hold them (CELL::m_type; the side is the cell's
// stone, side 0 White).
#pragma once

#include "engine/zuTypes.h"

namespace zu {
namespace chessCell {
constexpr STONE_TYPE PAWN_T = 4, BISHOP_T = 5, KNIGHT_T = 6, ROOK_T = 7, QUEEN_T = 8, KING_T = 9;
}  // namespace chessCell
}  // namespace zu
