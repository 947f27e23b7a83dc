// The chess engine's position: 64-bit piece sets, the packed move word, the
// tables built once per run, and the Zobrist keys.
//
// Squares are 0..63 with a1 = 0, h1 = 7, a8 = 56, h8 = 63; bit i of a set is
// square i. Piece codes are 4 bits: colour in bit 3 (black = white + 8), kind in
// the low three bits (1 pawn, 2 king, 3 knight, 5 bishop, 6 rook, 7 queen).
//
// The engine knows nothing of the game framework: a caller loads a position
// (initFromSquares or fromFEN), asks for moves, values or a best move, and
// reads the result from the public fields.
#pragma once

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/games/chess/timer.h"
#include "engine/my64.h"

namespace chess {

using Bitboard = std::uint64_t;

enum Side { WHITE = 0, BLACK = 1 };

enum PieceKind { PAWN = 1, KING = 2, KNIGHT = 3, BISHOP = 5, ROOK = 6, QUEEN = 7 };

enum PieceCode {
    EMPTY = 0,
    WHITE_PAWN = 1,
    WHITE_KING = 2,
    WHITE_KNIGHT = 3,
    WHITE_BISHOP = 5,
    WHITE_ROOK = 6,
    WHITE_QUEEN = 7,
    BLACK_PAWN = 9,
    BLACK_KING = 10,
    BLACK_KNIGHT = 11,
    BLACK_BISHOP = 13,
    BLACK_ROOK = 14,
    BLACK_QUEEN = 15,
};

// clang-format off
enum Square {
    A1, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8,
};
// clang-format on

// Castling rights of one side: bit 1 king side (O-O), bit 2 queen side (O-O-O).
enum CastleRight { CANCASTLEOO = 1, CANCASTLEOOO = 2 };

// Capacities of the per-ply tables. Every index the search uses stays below them.
constexpr int MAX_PLY = 64;             // pvTable, pvLength, moveListStart, resultLine, savedLine
constexpr int MOVE_BUFFER_SIZE = 4096;  // move lists of all plies, one after another
constexpr int PLY_HISTORY_SIZE = 1024;  // undo records of played plies
constexpr int MAX_MOVES = 256;          // more than the pseudo-legal moves of any position

constexpr inline int pieceKind(int code) { return code & 7; }
constexpr inline int pieceSide(int code) { return code >> 3; }
constexpr inline int makePiece(int side, int kind) { return (side << 3) | kind; }
constexpr inline int fileOf(int sq) { return sq & 7; }   // 0 = a-file
constexpr inline int rankOf(int sq) { return sq >> 3; }  // 0 = 1st rank
constexpr inline Bitboard bit(int sq) { return Bitboard(1) << sq; }
inline int firstOne(Bitboard b) { return __builtin_ctzll(b); }
inline int popFirst(Bitboard& b)
{
    const int sq = __builtin_ctzll(b);
    b &= b - 1;
    return sq;
}
inline int bitCount(Bitboard b) { return __builtin_popcountll(b); }
inline bool moreThanOne(Bitboard b) { return (b & (b - 1)) != 0; }
// The square of the pawn that an en passant capture by `side` to `to` takes.
constexpr inline int enPassantVictim(int side, int to) { return side == WHITE ? to - 8 : to + 8; }
// The rook's squares of a castling king move from `kingFrom` to `kingTo`.
constexpr inline int castleRookFrom(int kingFrom, int kingTo) { return kingTo > kingFrom ? kingTo + 1 : kingTo - 2; }
constexpr inline int castleRookTo(int kingFrom, int kingTo) { return kingTo > kingFrom ? kingTo - 1 : kingTo + 1; }

// ---- Tables built by initChessBoard ----------------------------------------

extern const char* const SQUARENAME[64];
extern const char* const PIECECHARS[16];
extern const char* const PIECENAMES[16];
extern const int PIECEVALUES[16];
extern int FILES[64];  // 1..8
extern int RANKS[64];  // 1..8
extern int RANKSHIFT[64];
extern int MIRROR[64];  // same file, rank reflected
// BITSET and BOARDINDEX are the shared 64-cell tables of engine/my64.h (zu::).

extern Bitboard RANKMASK[64];
extern Bitboard FILEMASK[64];
extern Bitboard FILEMAGIC[64];
extern Bitboard DIAGA8H1MASK[64];
extern Bitboard DIAGA8H1MAGIC[64];
extern Bitboard DIAGA1H8MASK[64];
extern Bitboard DIAGA1H8MAGIC[64];
extern unsigned char GEN_SLIDING_ATTACKS[8][64];
extern Bitboard RANK_ATTACKS[64][64];
extern Bitboard FILE_ATTACKS[64][64];
extern Bitboard DIAGA8H1_ATTACKS[64][64];
extern Bitboard DIAGA1H8_ATTACKS[64][64];

// Multipliers that gather the inner squares of a file or diagonal into bits 57..62.
extern const Bitboard FILEMAGICS[8];
extern const Bitboard DIAGA8H1MAGICS[15];
extern const Bitboard DIAGA1H8MAGICS[15];

extern Bitboard KNIGHT_ATTACKS[64];
extern Bitboard KING_ATTACKS[64];
extern Bitboard WHITE_PAWN_ATTACKS[64];
extern Bitboard BLACK_PAWN_ATTACKS[64];
extern Bitboard WHITE_PAWN_MOVES[64];
extern Bitboard BLACK_PAWN_MOVES[64];
extern Bitboard WHITE_PAWN_DOUBLE_MOVES[64];
extern Bitboard BLACK_PAWN_DOUBLE_MOVES[64];
extern Bitboard* const PAWN_ATTACKS[2];  // [side] -> WHITE_ or BLACK_PAWN_ATTACKS

extern Bitboard RAY_N[64], RAY_NE[64], RAY_E[64], RAY_SE[64];
extern Bitboard RAY_S[64], RAY_SW[64], RAY_W[64], RAY_NW[64];
extern int HEADINGS[64][64];      // step from the first square towards the second on a line, else 0
extern Bitboard BETWEEN[64][64];  // squares strictly between two squares on a line, else 0
extern Bitboard LINE[64][64];     // the whole line through two squares, else 0
extern int DISTANCE[64][64];      // king steps

constexpr Bitboard BLACK_SQUARES = 0xaa55aa55aa55aa55ULL;  // the dark squares, a1 among them
constexpr Bitboard WHITE_SQUARES = 0x55aa55aa55aa55aaULL;
constexpr Bitboard RANK1 = 0x00000000000000ffULL;
constexpr Bitboard RANK8 = 0xff00000000000000ULL;
extern const Bitboard maskFG[2];  // squares between king and rook, king side
extern const Bitboard maskEG[2];  // squares the king crosses, king side
extern const Bitboard maskBD[2];  // squares between king and rook, queen side
extern const Bitboard maskCE[2];  // squares the king crosses, queen side

// Builds every table once per run; later calls return at once. Thread-safe.
void initChessBoard();

// ---- Sliding attacks: one mask, one multiply, one shift, one table read --------

inline Bitboard rankAttacks(Bitboard occ, int sq) { return RANK_ATTACKS[sq][(occ & RANKMASK[sq]) >> RANKSHIFT[sq]]; }
inline Bitboard fileAttacks(Bitboard occ, int sq)
{
    return FILE_ATTACKS[sq][((occ & FILEMASK[sq]) * FILEMAGIC[sq]) >> 57];
}
inline Bitboard diagA8H1Attacks(Bitboard occ, int sq)
{
    return DIAGA8H1_ATTACKS[sq][((occ & DIAGA8H1MASK[sq]) * DIAGA8H1MAGIC[sq]) >> 57];
}
inline Bitboard diagA1H8Attacks(Bitboard occ, int sq)
{
    return DIAGA1H8_ATTACKS[sq][((occ & DIAGA1H8MASK[sq]) * DIAGA1H8MAGIC[sq]) >> 57];
}
inline Bitboard rookAttacks(Bitboard occ, int sq) { return rankAttacks(occ, sq) | fileAttacks(occ, sq); }
inline Bitboard bishopAttacks(Bitboard occ, int sq) { return diagA8H1Attacks(occ, sq) | diagA1H8Attacks(occ, sq); }

// Whether square sq is attacked by side `by`, given the piece sets by code and an occupancy.
inline bool squareAttackedBy(const Bitboard* p, Bitboard occ, int sq, int by)
{
    const int base = by << 3;
    const Bitboard* pawnAttacks = by == WHITE ? BLACK_PAWN_ATTACKS : WHITE_PAWN_ATTACKS;
    if ((pawnAttacks[sq] & p[base | PAWN]) || (KNIGHT_ATTACKS[sq] & p[base | KNIGHT]) ||
        (KING_ATTACKS[sq] & p[base | KING]))
        return true;
    const Bitboard queens = p[base | QUEEN];
    return (rookAttacks(occ, sq) & (p[base | ROOK] | queens)) || (bishopAttacks(occ, sq) & (p[base | BISHOP] | queens));
}

// ---- Zobrist keys -----------------------------------------------------------

// 1093 keys: 16 x square + piece code, then black to move (1024), the en passant
// square (1025 + square), and the four castling rights (1089..1092). Drawn from a
// fixed seed, so keys, node counts and benchmarks repeat from run to run.
class HashKeys {
public:
    static constexpr int COUNT = 1093;
    static constexpr int SIDE = 1024;
    static constexpr int EN_PASSANT = 1025;
    static constexpr int CASTLE = 1089;

    void init();
    std::uint64_t rand64();

    std::uint64_t piece(int sq, int code) const { return m_keys[16 * sq + code]; }
    std::uint64_t side() const { return m_keys[SIDE]; }
    std::uint64_t enPassant(int sq) const { return m_keys[EN_PASSANT + sq]; }
    // The keys of all rights held in a rights value 0..3 of one side.
    std::uint64_t castle(int side, int rights) const { return m_castle[side][rights & 3]; }
    std::uint64_t operator[](int i) const { return m_keys[i]; }

private:
    std::uint64_t m_keys[COUNT] = {};
    std::uint64_t m_castle[2][4] = {};
    std::uint64_t m_state = 0;
};

extern HashKeys KEY;

}  // namespace chess

// ---- The move word -----------------------------------------------------------

// One move in 32 bits: from (0-5), to (6-11), moving piece code (12-15), captured
// piece code (16-19, 0 when none) and a promotion field (20-23) whose low three
// bits say: 1 en passant, 2 castling, 3/5/6/7 promotion to that kind. The field
// holds the full code of the new piece (colour included). A word whose from
// equals its to (such as NOMOVE) ends a line of moves.
//
// A trivial type, so that move buffers cost nothing to set up: a default-made word
// is undefined, NOMOVE is the empty one.
struct ChessMove {
    std::uint32_t m_word;

    ChessMove() = default;
    constexpr explicit ChessMove(std::uint32_t word) : m_word(word) {}
    constexpr ChessMove(int from, int to, int piece, int captured, int promotion = 0)
        : m_word(static_cast<std::uint32_t>(from | (to << 6) | (piece << 12) | (captured << 16) | (promotion << 20)))
    {
    }

    constexpr int from() const { return m_word & 63; }
    constexpr int to() const { return (m_word >> 6) & 63; }
    constexpr int piece() const { return (m_word >> 12) & 15; }
    constexpr int captured() const { return (m_word >> 16) & 15; }
    constexpr int promotion() const { return (m_word >> 20) & 15; }
    constexpr bool isEnPassant() const { return ((m_word >> 20) & 7) == 1; }
    constexpr bool isCastle() const { return ((m_word >> 20) & 7) == 2; }
    constexpr bool isPromotion() const { return ((m_word >> 20) & 7) >= 3; }
    constexpr bool isCapture() const { return captured() != 0; }
    constexpr bool isNull() const { return from() == to(); }

    constexpr bool operator==(ChessMove o) const { return m_word == o.m_word; }
    constexpr bool operator!=(ChessMove o) const { return m_word != o.m_word; }

    // Coordinate text such as "e2e4" or "e7e8q"; "0000" for a null word.
    std::string text() const;
};

namespace chess {
constexpr ChessMove NOMOVE{0u};
constexpr ChessMove WHITE_OO_CASTL{2105732u};    // e1-g1
constexpr ChessMove WHITE_OOO_CASTL{2105476u};   // e1-c1
constexpr ChessMove BLACK_OO_CASTL{10530748u};   // e8-g8
constexpr ChessMove BLACK_OOO_CASTL{10530492u};  // e8-c8
}  // namespace chess

// ---- The engine --------------------------------------------------------------

// Undo record of one played ply.
struct ChessPlyRecord {
    ChessMove move;
    std::uint8_t castleRights[2];
    int enPassantSquare;
    int halfMoveClock;
    std::uint64_t positionKey;
};

// Pins and checks of the side to move, computed once per node, so that a
// pseudo-legal move can be tested without playing it.
struct ChessLegality {
    int king;
    chess::Bitboard checkers;
    chess::Bitboard pinned;
    chess::Bitboard evasions;  // where a move other than the king's must go: all, or block/capture a single checker
};

class ChessBoard {
public:
    ChessBoard();

    // ---- Position (chessBoard.cpp) ----
    int init();  // the start position; returns materialBalance
    // Loads 64 piece codes; returns materialBalance. Invalid codes load as empty,
    // castling rights not backed by king and rook on their squares are dropped,
    // and an en passant square without the pawn that passed it is ignored.
    int initFromSquares(const int* codes, std::uint8_t blackToMove, int halfMoveClock, int whiteRights, int blackRights,
                        int enPassantSquare);
    void mirror();  // colour-reversed image of the position
    // Reads a FEN text; false (with a message) and nothing changed when it is not a
    // legal position: one king per side, no pawn on the first or last rank, the
    // side not to move not in check.
    bool fromFEN(const std::string& fen, std::string* error = nullptr);
    std::string toFEN() const;
    int fullMoveNumber() const;
    // Keys of the game's positions before this one, oldest first, so that the
    // engine sees repetitions across the game. Keeps at most the last 512.
    void loadGameHistory(const std::uint64_t* keys, int count);
    std::uint64_t computeKey() const;  // from scratch
    // Every invariant of the incremental state; false with the first broken one.
    bool isConsistent(std::string* why = nullptr) const;
    // Same position state (sets, squares, rights, clocks, key, material, ply).
    bool samePosition(const ChessBoard& other) const;

    chess::Bitboard pieces(int code) const { return m_pieces[code]; }
    chess::Bitboard colour(int side) const { return m_colour[side]; }
    // The king's square (h8 for a side without a king, so that a bad load reads no
    // table out of bounds).
    int kingSquare(int side) const
    {
        return chess::firstOne(m_pieces[chess::makePiece(side, chess::KING)] | chess::bit(chess::H8));
    }

    // ---- Moves (chessMovegen.cpp) ----
    // Pseudo-legal moves of the side to move into moveBuffer from index on; returns
    // the index after the last. A move may leave the mover's king attacked: callers
    // play it and test isOtherKingAttacked. Castling is tested fully here.
    int movegen(int index);
    // Captures, en passant and promotions with a positive exchange value, best first.
    int captgen(int index);
    // The same generators into a caller's buffer of MAX_MOVES; return the end.
    ChessMove* generateMoves(ChessMove* out) const;
    ChessMove* generateCaptures(ChessMove* out) const;  // unscored, unsorted
    // Legal moves only, into a caller's buffer of MAX_MOVES; returns the count.
    int generateLegal(ChessMove* out) const;
    ChessLegality legality() const;
    bool isLegal(ChessMove move, const ChessLegality& info) const;

    void makeMove(ChessMove move);
    void unmakeMove(ChessMove move);  // the word makeMove got, last made first
    // The side to move passes: side and en passant square cleared, no ply record.
    // Returns what unmakeNullMove needs.
    int makeNullMove();
    void unmakeNullMove(int savedEnPassant);

    bool isAttacked(chess::Bitboard targets, int side) const;
    bool isSquareAttacked(int sq, int side, chess::Bitboard occ) const
    {
        return chess::squareAttackedBy(m_pieces, occ, sq, side);
    }
    bool isOwnKingAttacked() const;               // king of the side to move
    bool isOtherKingAttacked() const;             // king of the side that just moved: the move was illegal
    chess::Bitboard attacksTo(int square) const;  // attackers of both colours
    chess::Bitboard revealNextAttacker(chess::Bitboard attackers, chess::Bitboard remaining, int target,
                                       int heading) const;
    int SEE(ChessMove move) const;  // static exchange value for the side to move
    // A legal move given as coordinates ("e2e4", "e7e8q"); false and NOMOVE otherwise.
    bool isValidTextMove(const char* text, ChessMove& move) const;
    std::uint64_t perft(int depth);

    // ---- Evaluation (chessEval.cpp) ----
    int eval() const;             // positive favours the side to move
    bool isMaterialDraw() const;  // neither side can mate

    // ---- Search (chessSearch.cpp) ----
    ChessMove think();  // best move within maxDepth and timeLimitMs; NOMOVE when over
    // True when the game is over at the root (legalMoves 0), or the position is
    // impossible (side not to move in check; legalMoves untouched).
    bool isEndOfgame(int& legalMoves, ChessMove& lastLegal);
    int alphabetapvs(int ply, int depth, int alpha, int beta);
    int qsearch(int ply, int alpha, int beta);
    void selectmove(int ply, int index, int depth);
    int repetitionCount() const;
    void rememberPV();

    // ---- Position state ----
    chess::Bitboard m_pieces[16];  // by piece code; codes 0, 4, 8, 12 stay empty
    chess::Bitboard m_colour[2];   // white pieces, black pieces
    chess::Bitboard m_occupied;
    std::uint8_t m_sideToMove;       // 0 white, 1 black
    std::uint8_t m_castleRights[2];  // white, black: CANCASTLEOO | CANCASTLEOOO
    int m_enPassantSquare;           // target square of an en passant capture; 0 = none
    int m_halfMoveClock;             // plies since the last pawn move or capture
    std::uint64_t m_positionKey;
    int m_squares[64];       // piece code per square
    int m_materialBalance;   // white minus black, kings not counted
    int m_pawnMaterial[2];   // 100 per pawn
    int m_pieceMaterial[2];  // 300 knight or bishop, 500 rook, 900 queen
    int m_startFullMove;     // full-move number at the load

    // ---- Search state ----
    ChessMove m_moveBuffer[chess::MOVE_BUFFER_SIZE];
    int m_moveListStart[chess::MAX_PLY];  // moves of ply p: [moveListStart[p], moveListStart[p + 1])
    int m_gameStartPly;                   // ply records from before the search
    int m_currentPly;                     // ply records in use
    ChessPlyRecord m_plyHistory[chess::PLY_HISTORY_SIZE];
    int m_pvLength[chess::MAX_PLY];
    ChessMove m_pvTable[chess::MAX_PLY][chess::MAX_PLY];
    ChessMove m_resultLine[chess::MAX_PLY];  // line found by the last think, NOMOVE-terminated
    chess::Timer m_searchClock;
    std::uint64_t m_searchStartMs;
    std::uint64_t m_searchStopMs;
    int m_maxDepth;  // deepest iteration; 16 after construction
    int m_savedLineLength;
    ChessMove m_savedLine[chess::MAX_PLY];  // root line of the last root improvement
    int m_history[2][64][64];               // history values by side, from and to square
    bool m_followSavedLine;
    bool m_nullMoveAllowed;
    std::uint64_t m_nodeCount;
    std::uint64_t m_clockCountdown;
    std::uint64_t m_timeLimitMs;  // 2000 after construction
    bool m_timedOut;
    int m_completedDepth;                 // iterations finished by the last think
    int m_lastScore;                      // score of the last finished iteration
    const std::atomic<bool>* m_stopFlag;  // set by another thread to end the search
    std::ostream* m_trace;                // evaluation trace, off when null

private:
    template <int Us, bool CapturesOnly> ChessMove* generate(ChessMove* out) const;
    template <int Us> void makeMoveFor(ChessMove move);
    template <int Us> void unmakeMoveFor(ChessMove move);
    // The rook of a castling of side Us goes from `from` to `to` on the sets and squares
    // (its undo: the other way); `occupiedChange` collects the squares.
    template <int Us> void shiftCastleRook(int from, int to, chess::Bitboard& occupiedChange);
    // Takes away (Restore false) or puts back the pawn an en passant capture of side Us
    // takes, with its material.
    template <int Us, bool Restore> void toggleEnPassantVictim(int passed, chess::Bitboard& occupiedChange);
    bool isLegalEnPassant(ChessMove move, const ChessLegality& info) const;
    void countNode();
    void clearSearchTables();
    void setPosition(const int* codes);
};

inline bool ChessBoard::isLegal(ChessMove move, const ChessLegality& info) const
{
    const int from = move.from(), to = move.to();
    if (from == info.king) {
        // Castling was tested square by square when it was generated.
        return move.isCastle() || !isSquareAttacked(to, m_sideToMove ^ 1, m_occupied ^ chess::bit(from));
    }
    if (move.isEnPassant())
        return isLegalEnPassant(move, info);
    if (!(info.evasions & chess::bit(to)))
        return false;
    return !(info.pinned & chess::bit(from)) || (chess::LINE[from][info.king] & chess::bit(to));
}
