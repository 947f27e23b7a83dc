// Chess: the registered game. The board cells and the move history are the game's truth;
// the bitboard engine beside it (chessBoard.h) is loaded from them before every use and
// answers every chess question: the legal targets of a piece, check, mate and the draw
// rules after a move, the value of a classified move and the computer's move.
//
// Repetition and the fifty-move rule work across the whole game: the game keeps, per ply
// of the history, the key of the position (en passant counted only where a capture is
// possible, as the rules count positions) and the half-move clock.
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessCells.h"

class XEngine;

namespace zu {

// The engine piece kind a promotion to the cell type makes; a queen for anything that is
// no promotion piece.
constexpr int chessPromotionKind(STONE_TYPE type)
{
    return type == chessCell::KNIGHT_T   ? chess::KNIGHT
           : type == chessCell::BISHOP_T ? chess::BISHOP
           : type == chessCell::ROOK_T   ? chess::ROOK
                                         : chess::QUEEN;
}

// What Chess and ChessBase share of their identity: an 8 x 8 board of the chess pieces,
// moved from cell to cell onto a free or an opponent's cell, set up from pawn to king; and
// the shared 64-cell tables their moves use.
void setChessBoardIdentity(BaseGame& game);

// Engine piece code of a cell's contents: 0 for a free cell and for types outside 4..9;
// side 0 gives the white code, any side other than 0 and 2 the black one.
int chessTypeToInt(STONE side, STONE_TYPE type);
// Piece type of an engine code; 0 for codes outside 1..15 and the unused 4, 8, 12.
STONE_TYPE intToStoneType(int code);

}  // namespace zu

class Chess : public BaseGame {
public:
    Chess();
    ~Chess() override;

    // The game interface.
    void toFEN(std::stringstream& out) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    bool onSelectMove(CELL* to, CELL* from) override;
    bool isStoneInfo() const override;
    void search() override;
    bool readSanMove(BaseBoard const& board, char const* text, XMove& move) const override;

    // Cells to engine squares and castling rights, and back.
    void refreshBoard();
    void refreshMe();
    // Loads the engine with the current position, as the computer's move does.
    void syncWithBoardEngine();
    // True when `side` has at least one legal move in the current position.
    bool isCheckMate(STONE side);

    // The FEN text of the current position (what toFEN appends).
    std::string fen();
    // Sets the board to a FEN position as the game's set-up position (clock, move number,
    // rights and en passant square taken from the text; a new start or a step back in the
    // history begins from it); false with a reason, nothing changed, when the text is not
    // a legal position.
    bool loadFEN(const std::string& fen, std::string* error = nullptr);
    // Leaf count of the legal move tree, walked through the game interface: targets from
    // onSelectCell, moves played with onMove as replays, every promotion piece tried. The
    // check of the game's rules against the engine's own count (perftTurns).
    std::uint64_t perft(int depth);
    bool hasPerft() const override { return true; }
    // The chess engine's own count from the position on the board, `side` to move.
    std::uint64_t perftTurns(STONE side, int depth) override;
    bool readsPerftText() const override { return true; }
    bool setPerftText(char const* fen, STONE& side, std::string& why) override;
    bool loadPositionText(char const* fen, std::string& why) override { return loadFEN(fen ? fen : "", &why); }
    bool castlingRight(int index) const override { return index >= 0 && index < 4 && m_castlingFlags[index] != 0; }
    void setCastlingRight(int index, bool allowed) override
    {
        if (index >= 0 && index < 4)
            m_castlingFlags[index] = allowed ? 1 : 0;
    }
    STONE_TYPE pieceTypeOf(char letter) const override;
    // The engine's best move for the current position within a depth and a time limit
    // (ms, 0 none), NOMOVE when the game is over; the board is not touched.
    ChessMove chooseMove(int depth, std::uint64_t timeLimitMs, const std::atomic<bool>* stop);

    // Number of times the current position has stood on the board in this game, and the
    // half-move clock (plies since the last capture or pawn move).
    int repetitions();
    int halfMoveClock();

    std::unique_ptr<ChessBoard> m_engine;  // about 100 KB, so on the heap
    XEngine* m_pEngine = nullptr;
    std::uint8_t m_castlingFlags[4] = {1, 1, 1, 1};  // K, k, Q, q: still allowed
    int m_enPassantCell = -1;                        // en passant target for the FEN text; -1 none

private:
    XEngine* driver() const;
    bool hasBoard() const;
    STONE sideToMove() const;
    // The side to move of a position being accepted as the set-up.
    STONE setupSideToMove() const;
    int plyIndex() const;
    // The castling rights of a side by the flags; none while a position is being edited,
    // unless `editing` is false.
    int castleRights(int side, bool editing = true) const;
    int currentEnPassantSquare(int ply) const;
    // Loads `board` with the cells, `side` to move, the rights and en passant square, and,
    // when the remembered plies fit the position, the clock and earlier keys of the game.
    // Returns whether they fit.
    bool loadInto(ChessBoard& board, STONE side, int ply, bool editing = true) const;
    void load(STONE side) { loadInto(*m_engine, side, plyIndex()); }
    // The legal move from `from` to `to` (promotions to `promotion`, a queen when that is
    // no promotion piece); NOMOVE when there is none.
    ChessMove findLegal(int from, int to, STONE_TYPE promotion) const;
    // Result of the position on the engine for the side that just moved: 3 mate, 4 drawn
    // (stalemate, dead position, threefold repetition, fifty moves), else 0.
    MoveCode judge() const;
    // A new start of the remembered plies at `ply` with the position now on the engine.
    void restartPlies(int ply, int halfMoveClock, int fullMove);
    void squaresToCells();
    std::uint64_t perftWalk(int depth);

    // What the game remembers of each ply from m_plyBase on: the position key (en passant
    // counted only where it can be taken) and the half-move clock.
    std::vector<std::uint64_t> m_plyKeys;
    std::vector<int> m_plyClocks;
    int m_plyBase = 0;            // ply index of m_plies[0]
    int m_fullMoveAtBase = 1;     // full-move number at m_plyBase
    int m_baseEnPassant = 0;      // en passant square of the start at m_plyBase (loadFEN)
    std::string m_setupFEN;       // the text loadFEN took, while its set-up position stands
    std::string m_setupPosition;  // that set-up as a position string
};
