// The chess pieces as the board cells hold them (CELL::m_type; the side is the cell's
// stone, side 0 White).
#pragma once

#include <cctype>

#include "engine/zuTypes.h"

namespace zu {
namespace chessCell {
constexpr STONE_TYPE PAWN_T = 4, BISHOP_T = 5, KNIGHT_T = 6, ROOK_T = 7, QUEEN_T = 8, KING_T = 9;

// The piece a letter names other than the pawn ("K", "Q", "R", "B", "N" in either case, as
// SAN and a promotion name them); 0 for any other character.
inline STONE_TYPE pieceOfLetter(char ch)
{
    switch (std::toupper(static_cast<unsigned char>(ch))) {
    case 'K':
        return KING_T;
    case 'Q':
        return QUEEN_T;
    case 'R':
        return ROOK_T;
    case 'B':
        return BISHOP_T;
    case 'N':
        return KNIGHT_T;
    default:
        return 0;
    }
}
}  // namespace chessCell
}  // namespace zu
