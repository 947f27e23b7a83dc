// The second chess base: played by the shared search through getListMoves instead of an
// engine of its own, with the board cells as the truth and bitboards beside them built on
// the shared 64-cell attack tables and the cells' move sets. BerolinaChess is its one
// subclass. The application object builds neither class.
//
// Moves are MyChessMove words (the chess engine's move layout, piece codes as
// zu::chessTypeToInt gives them). Castling, en passant and, with the Berolina flag, the
// Berolina pawns are played for both sides; the computer promotes to a queen or a rook.
#pragma once

#include <cstdint>
#include <sstream>
#include <vector>

#include "engine/baseGame.h"
#include "engine/games/chess/chessBoard.h"

class XEngine;

// The chess engine's move word, with the text form that names squares by number.
struct MyChessMove : ChessMove {
    MyChessMove() : ChessMove(0u) {}
    MyChessMove(int from, int to, int piece, int captured, int promotion = 0)
        : ChessMove(from, to, piece, captured, promotion)
    {
    }
    explicit MyChessMove(ChessMove m) : ChessMove(m) {}

    // "12[p] -  28", with "[P]" of a captured piece after the target.
    void toStream(std::stringstream& out) const;
};

class ChessBase : public BaseGame {
public:
    // Piece kinds of the bitboards, and of the counts (kings are not counted).
    enum Kind { KINGS = 0, PAWNS = 1, KNIGHTS = 2, BISHOPS = 3, ROOKS = 4, QUEENS = 5 };
    // Castling-lost flags of a side.
    static constexpr int KING_SIDE_LOST = 2;
    static constexpr int QUEEN_SIDE_LOST = 4;
    static constexpr int SAVE_SLOTS = 22;

    ChessBase();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getMaxMovesForSearch(int depth) const override;

    // 1 when `side` has no move that leaves its king unattacked, else 0.
    int isCheckMate(STONE side);
    // "Totals:" and the piece counts of the side to move and of the other side.
    void onDesc(std::stringstream& out, CELL* from, CELL* to);
    // Cells to bitboards.
    void syncBits();
    // Toggles the move on the bitboards: twice leaves them as they were. Sets the capture
    // counts to the capture of this move (none: all 0).
    void makeUnmakeMove(const MyChessMove& move);
    // Whether the cell, or any square of the set, is attacked by `by`'s pieces.
    bool isAttacked(const CELL& cell, STONE by) const;
    bool isAttacked(const std::uint64_t& squares, STONE by) const;

    // The moves of `side` that do not leave its king attacked, computer promotions only
    // (queen and rook); into a caller's buffer of chess::MAX_MOVES, returns the count.
    int legalMoves(STONE side, MyChessMove* out, bool allPromotions = false);

    std::uint32_t m_currentMove = 0;
    int m_pieceCounts[10] = {};   // pawns, knights, bishops, rooks, queens of side 0, then side 1
    int m_captureCounts[5] = {};  // pawn, knight, bishop, rook, queen taken by the last toggled move
    bool m_berolina = false;      // pawns step diagonally and take straight ahead
    XEngine* m_pEngine = nullptr;

    // The position beside the cells: what savePosition keeps.
    struct State {
        int castlingLost[2] = {0, 0};
        int enPassantCell = -1;  // the square a pawn passed with its double step; -1 none
        std::uint64_t sides[2] = {0, 0};
        std::uint64_t pieces[6][2] = {};
    };
    State m_state;
    bool m_threatened = false;  // the last classified move ends on a square the opponent attacks

private:
    XEngine* driver() const;
    // Pseudo-legal moves of the piece on `from` (castling tested in full).
    int pieceMoves(int from, MyChessMove* out, bool allPromotions) const;
    bool kingSafeAfter(const MyChessMove& move, STONE side);
    MyChessMove findMove(int from, int to, STONE_TYPE promotion);
    void countPieces();
    double classify(const MyChessMove& move, STONE side);
    int pieceSquareSum(STONE side) const;
    void applyToCells(const MyChessMove& move, bool push);

    std::uint64_t m_castleBetween[4] = {};  // f1 g1, f8 g8, b1 c1 d1, b8 c8 d8
    std::vector<State> m_saved;
};

class BerolinaChess : public ChessBase {
public:
    BerolinaChess();
};
