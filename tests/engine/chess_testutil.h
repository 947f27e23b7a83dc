// Helpers of the chess engine tests: seeded random play.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "engine/games/chess/chessBoard.h"

namespace chesstest {

inline std::unique_ptr<ChessBoard> boardFromFEN(const std::string& fen)
{
    auto board = std::make_unique<ChessBoard>();
    std::string error;
    if (!board->fromFEN(fen, &error))
        return nullptr;
    return board;
}

// A uniformly chosen legal move; NOMOVE when there is none.
inline ChessMove randomLegalMove(const ChessBoard& board, std::mt19937& rng)
{
    ChessMove moves[chess::MAX_MOVES];
    const int n = board.generateLegal(moves);
    if (n == 0)
        return chess::NOMOVE;
    return moves[std::uniform_int_distribution<int>(0, n - 1)(rng)];
}

}  // namespace chesstest
