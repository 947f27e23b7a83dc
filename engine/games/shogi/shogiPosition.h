// The shogi position of the engine: 128-bit cell sets per side and piece kind beside a
// cell array, both hands and the position key; legal moves and drops, make and unmake,
// attacks, the move count (perft), the SFEN text and the evaluation.
//
// Cells: row x 9 + file, rows 0..8, side 0 ("Sente") starts on rows 0-2 and moves toward
// higher rows. The sets use the shared 9 x 9 geometry of zu::Board128 (45 cells in the low
// word): shogi::ensureGeometry() lays it out and must run before any set is used.
#pragma once

#include <cstdint>
#include <string>

#include "engine/my128.h"
#include "engine/zuTypes.h"

namespace shogi {

using zu::u128Integer;

constexpr int ROWS = 9, COLS = 9, CELLS = 81;
constexpr STONE_TYPE KING = 12, PAWN = 13, KNIGHT = 14, BISHOP = 15, ROOK = 16, LANCE = 17, GOLD = 18, SILVER = 19,
                     P_BISHOP = 20, P_ROOK = 21, P_PAWN = 22, P_SILVER = 23, P_LANCE = 24, P_KNIGHT = 25;
constexpr int FIRST_TYPE = KING, TYPE_END = 26;
constexpr int HAND_KINDS = 7;  // pawn, knight, bishop, rook, lance, gold, silver: type - 13
constexpr STONE_TYPE HAND_FIRST = PAWN;
constexpr int MAX_MOVES = 1500;  // every move and drop the rules list in one position fits
constexpr int WIN_SCORE = 30000000;

constexpr bool isShogiType(STONE_TYPE t) { return t >= FIRST_TYPE && t < TYPE_END; }
// The promoted kind, or the kind itself when it has none.
STONE_TYPE promoted(STONE_TYPE t);
// The kind a captured piece takes in the capturer's hand (the base kind).
STONE_TYPE unpromoted(STONE_TYPE t);
constexpr bool canPromote(STONE_TYPE t) { return (t >= PAWN && t <= LANCE) || t == SILVER; }
constexpr bool isPromotedType(STONE_TYPE t) { return t >= P_BISHOP && t <= P_KNIGHT; }
constexpr int rowOf(int cell) { return cell / COLS; }
constexpr int colOf(int cell) { return cell % COLS; }
constexpr bool inZone(STONE side, int row) { return side == 0 ? row >= 6 : row <= 2; }
// A piece of that kind on that row could never move again.
bool isDeadRow(STONE side, STONE_TYPE type, int row);

// Board values, zone bonuses and hand values by piece type.
extern const int BOARD_VALUE[TYPE_END];
extern const int ZONE_BONUS[TYPE_END];
extern const int HAND_VALUE[TYPE_END];

// Lays out the shared 9 x 9 cell-set geometry and the shogi step tables (nothing to do
// when they stand already).
void ensureGeometry();

// One move of the lists: a drop has no source (-1); type is the kind the piece has after
// the move (the dropped kind for a drop).
struct Move {
    int from = -1;
    int to = -1;
    STONE_TYPE type = 0;
    double value = 0.0;
};

struct Undo {
    int from = -1, to = -1;
    STONE_TYPE moved = 0;     // the kind on the source before the move (the dropped kind)
    STONE_TYPE captured = 0;  // 0: none
    // The running totals before the move, put back as they were by unmake.
    std::uint64_t key = 0;
    int material[2] = {0, 0}, distance[2] = {0, 0}, king[2] = {-1, -1};
};

// What a node knows about its side's moves before trying any: the cells from which each
// kind of piece would check the enemy king, the side's pieces whose leaving uncovers a check
// on it, and the side's pieces pinned to its own king.
struct MoveContext {
    u128Integer checkCells[TYPE_END];
    u128Integer discoverers;
    u128Integer pinned;
    int ownKing = -1, enemyKing = -1;
    bool inCheck = false;
};

class Position {
public:
    void clear();
    void put(int cell, STONE side, STONE_TYPE type);
    void removeAt(int cell);
    std::uint64_t computeKey() const;
    int handTotal(STONE side) const;
    void addToHand(STONE side, int kind, int delta);

    // Whether a piece of side `by` attacks the cell.
    bool attacked(int cell, STONE by) const;
    // The pieces of side `by` that attack the cell.
    u128Integer attackers(int cell, STONE by) const;
    bool inCheck(STONE side) const { return m_king[side] >= 0 && attacked(m_king[side], side ^ 1); }

    // The node's view of the side's moves (see MoveContext).
    void prepare(STONE side, MoveContext& ctx) const;
    // Whether a move the rules list for the side leaves its own king safe (the mating pawn
    // drop is not looked at); moves only when it has to try the move.
    bool isSafe(const Move& m, STONE side, const MoveContext& ctx);
    // Whether a move the rules list for the side checks the enemy king.
    bool givesCheck(const Move& m, const MoveContext& ctx) const;
    // The same two questions without a MoveContext: isSafeQuick tries the move unless the
    // piece stands off every line through its king (and the side is not in check);
    // mayGiveCheck is false for a move that cannot check, true for one that may.
    bool isSafeQuick(const Move& m, STONE side, bool inCheck);
    bool mayGiveCheck(const Move& m, STONE side) const;

    // Every move and drop the piece rules allow, own king safety and the mating pawn drop
    // not yet looked at; drops first when dropsFirst. Returns the count.
    int generate(Move* out, STONE side) const;
    // The board moves of one piece (targets within `targets`).
    int generateFrom(Move* out, int from, const u128Integer& targets) const;
    // The drops of one kind on the free cells its rules allow.
    int generateDrops(Move* out, STONE side, STONE_TYPE type) const;
    // Board moves whose target holds an enemy piece.
    int generateCaptures(Move* out, STONE side) const;

    void make(const Move& m, STONE side, Undo& u);
    void unmake(const Undo& u, STONE side);
    // The move leaves the mover's king safe, and it is no pawn drop that mates.
    bool isLegal(const Move& m, STONE side);
    bool isPawnDropMate(const Move& m, STONE side);
    int legalMoves(Move* out, STONE side);
    bool hasLegalMove(STONE side);
    std::uint64_t perft(STONE side, int depth);

    // SFEN: rows 8 down to 0, files 0 to 8; hands in the order p P n N l L s S g G b B r R.
    std::string sfen(STONE side, int moveNumber) const;
    // Reads an SFEN (ours or another engine's: hands in any order, a count before a
    // letter, "-" for none; the move number may be left out). False with the reason.
    bool fromSfen(const std::string& text, STONE& side, int& moveNumber, std::string& why);

    // Score for `me` against `other`; castle patterns count while historyCount < 40. The
    // material (with zone bonuses and hands) and the king distances are running totals
    // that every change of the position keeps; the rest is read from the sets.
    int eval(STONE me, STONE other, int historyCount) const;
    // Unpromoted pawns of the side on files without an unpromoted enemy pawn.
    int freePawns(STONE side) const;
    // Free cells along the lines of the side's unpromoted bishops and rooks.
    int sliderMobility(STONE side) const;

    bool operator==(const Position& o) const;
    bool operator!=(const Position& o) const { return !(*this == o); }

    u128Integer m_occ[2];
    u128Integer m_bb[2][TYPE_END];  // per side and piece type (types 12..25 used)
    int m_hand[2][HAND_KINDS] = {};
    std::uint64_t m_key = 0;
    int m_king[2] = {-1, -1};
    std::int8_t m_side[CELLS];  // 0, 1 or 2 (free)
    std::int8_t m_type[CELLS];  // 0 for a free cell

private:
    std::uint64_t perftLeaves(STONE side);
    u128Integer pinnedOf(STONE side) const;
    // The pieces of side `blockers` that stand alone between the king on `king` and a
    // slider of side `sliders` aiming at it.
    u128Integer lineBlockers(int king, STONE sliders, STONE blockers) const;
    void place(int cell, STONE side, STONE_TYPE type);
    void handStep(STONE side, int kind, int delta);
    void lift(int cell);
    void kingMoved(STONE side);

    int m_material[2] = {0, 0};
    int m_distance[2] = {0, 0};  // per side: its pieces' walk distances to the enemy king
    std::uint8_t m_pawnsOnFile[2][COLS] = {};
    unsigned m_pawnFiles[2] = {0, 0};  // bit f: the side has an unpromoted pawn on file f
    // Occupied cells of each line as a bit per position along it: rows, files and the two
    // kinds of diagonal (bits past a short diagonal's end stay set).
    std::uint16_t m_lineOcc[4][2 * ROWS - 1] = {};
};

// The Mino castle pattern: a king on one of three cells, golds and a silver beside it.
int minoCastleScore(const Position& pos, STONE side);
// The Yagura pattern's score by the king's cell (not used by the evaluation).
int yaguraCastleScore(const Position& pos, STONE side);
// The walk distance from one cell to another over the neighbour links (the order the
// evaluation uses; not always the shortest step count).
int kingDistance(int origin, int cell);

}  // namespace shogi
