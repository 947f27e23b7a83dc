/*
 * Plays chess and its Berolina variant on 64 cells, with piece bitboards kept beside the cells for
 * move generation and attack tests. pieceMoves lists the candidates of one piece, kingSafeAfter
 * tries a candidate on the bitboards to see whether the own king is left attacked, and legalMoves
 * and findMove combine the two. onMove either values a move and takes it back, or writes it to
 * cells and bitboards and updates the castling rights and en passant cell. onBegin must come
 * before move generation because it fills the castling masks, and syncBits must follow a change
 * made to the cells alone.
 */
#include "engine/games/chess/chessBase.h"

#include <algorithm>
#include <iterator>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/chess/chess.h"
#include "engine/games/chess/chessEval.h"
#include "engine/my64.h"
#include "engine/notation.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

using chess::makePiece;
using chess::pieceKind;
using chess::pieceSide;
using namespace zu::chessCell;

namespace {
// Squares are numbered row by row from side 0's left corner, row * 8 + column, so E8 is 7 * 8 + 4
// = 60.
constexpr int E1 = 4, E8 = 60, A1 = 0, H1 = 7, A8 = 56, H8 = 63;
constexpr int EN_PASSANT_FLAG = 1, CASTLE_FLAG = 2;

// Bitboard kind of an engine piece kind.
int kindOf(int engineKind)
{
    // The default branch takes in the queen and also anything unknown, so callers make sure there
    // is a piece before they ask.
    switch (engineKind) {
    case chess::KING:
        return ChessBase::KINGS;
    case chess::PAWN:
        return ChessBase::PAWNS;
    case chess::KNIGHT:
        return ChessBase::KNIGHTS;
    case chess::BISHOP:
        return ChessBase::BISHOPS;
    case chess::ROOK:
        return ChessBase::ROOKS;
    default:
        return ChessBase::QUEENS;
    }
}

// Material of a counted kind (pawn, knight, bishop, rook, queen) in the move value.
constexpr int COUNT_WEIGHTS[5] = {60, 180, 180, 300, 540};
// Brings material to the size of the piece-square values it is added to in classify: a pawn counts
// 60 * 20 = 1200, a queen 540 * 20 = 10800.
constexpr int MATERIAL_SCALE = 20;

// Adds the table entry of each square in the set. The set is a copy, so emptying it bit by bit
// leaves the caller's bitboard alone.
int sumOver(std::uint64_t set, const int* table)
{
    int sum = 0;
    while (set)
        sum += table[chess::popFirst(set)];
    return sum;
}

constexpr const int BEROLINA_SIZES[] = {8, 8, 0, 0};

}  // namespace

// ---------------------------------------------------------------------------------------
// The move text

void MyChessMove::toStream(std::stringstream& out) const
{
    // Squares are written as numbers, not in algebraic form: a pawn going from e2 to e4 shows 12
    // and 28. The bracket after the target appears only for captures.
    out << from() << "[" << zu::toChar(pieceSide(piece()), zu::intToStoneType(piece())) << "] -  " << to();
    if (isCapture())
        out << "[" << zu::toChar(pieceSide(captured()), zu::intToStoneType(captured())) << "]";
}

// ---------------------------------------------------------------------------------------
// Identity

ChessBase::ChessBase() : m_saved(SAVE_SLOTS)
{
    chess::initChessBoard();  // the engine's tables, the piece-square values among them
    zu::setChessBoardIdentity(*this);
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 5;
}

// Berolina chess, as played since Edmund Nebermann's proposal in Berlin, 1926.
BerolinaChess::BerolinaChess()
{
    m_gameCode = 243;
    m_name = MSG_GAME_BEROLINA_CHESS;
    m_infoType = KING_T;
    m_notation = NOTATION_ALGEBRAIC;
    m_depthOffset = 0;
    m_levelCount = 7;
    m_helpPage = "berolina_chess";
    m_sizes = BEROLINA_SIZES;
}

// The engine bound by onInit wins over the global one. Both may be null, which is why callers test
// the result before using it.
XEngine* ChessBase::driver() const { return m_pEngine ? m_pEngine : XEngine::pMe; }

void ChessBase::onInit() { m_pEngine = XEngine::pMe; }

// The result is at least 2, so a depth of 1 still gives 2.
int ChessBase::getMaxMovesForSearch(int depth) const { return std::max(depth, 2); }

// ---------------------------------------------------------------------------------------
// Bitboards

void ChessBase::syncBits()
{
    // Rebuilds the bitboards from the cells. Castling rights and the en passant cell depend on
    // earlier moves and cannot be read off the cells, so they are carried over into the fresh
    // state. Without a 64-cell board the piece sets stay empty.
    State fresh;
    fresh.castlingLost[0] = m_state.castlingLost[0];
    fresh.castlingLost[1] = m_state.castlingLost[1];
    fresh.enPassantCell = m_state.enPassantCell;
    m_state = fresh;
    if (!m_pBoard || m_pBoard->m_count != 64)
        return;
    for (int i = 0; i < 64; ++i) {
        CELL const& cell = m_pBoard->m_cells[i];
        const int code = zu::chessTypeToInt(cell.m_stone, cell.m_type);
        // Free cells and unknown types have no engine code and must not reach pieceSide or kindOf,
        // which would file them as a real piece.
        if (code == 0)
            continue;
        const std::uint64_t b = zu::BITSET[i];
        m_state.sides[pieceSide(code)] |= b;
        m_state.pieces[kindOf(pieceKind(code))][pieceSide(code)] |= b;
    }
}

// Plays a move on the bitboards by flipping bits, so a second call with the same move takes it
// back exactly. From 12 to 28, the first call clears bit 12 and sets bit 28, the second reverses
// both. Cells, castling rights and the en passant cell are left alone; a caller that keeps the
// move must update them itself.
void ChessBase::makeUnmakeMove(const MyChessMove& move)
{
    State& s = m_state;
    const int side = pieceSide(move.piece()), other = side ^ 1;
    const std::uint64_t fromBit = zu::BITSET[move.from()], toBit = zu::BITSET[move.to()];
    const int kind = kindOf(pieceKind(move.piece()));
    s.sides[side] ^= fromBit | toBit;
    if (move.isPromotion()) {
        // The pawn leaves one set and the new piece enters another, so the two squares are flipped
        // in different bitboards; the side's own set above needs both flips in either case.
        s.pieces[PAWNS][side] ^= fromBit;
        s.pieces[kindOf(pieceKind(move.promotion()))][side] ^= toBit;
    } else {
        s.pieces[kind][side] ^= fromBit | toBit;
    }
    // The counts describe the move of the latest call. Flipping cannot tell making from unmaking,
    // so a captured piece is counted after the take-back as well.
    std::fill(std::begin(m_captureCounts), std::end(m_captureCounts), 0);
    if (move.isCapture()) {
        // En passant is the one capture whose victim is not on the target square: a pawn going
        // from 36 to 43 removes the pawn on 35.
        const int square = move.isEnPassant() ? chess::enPassantVictim(side, move.to()) : move.to();
        const std::uint64_t b = zu::BITSET[square];
        const int taken = kindOf(pieceKind(move.captured()));
        s.sides[other] ^= b;
        s.pieces[taken][other] ^= b;
        // Kings have no counter, so the kinds from pawn to queen are shifted down by one to index
        // 0 to 4.
        if (taken != KINGS)
            ++m_captureCounts[taken - 1];
    }
    if (move.isCastle()) {
        // The king's own two squares were flipped above; here the rook follows. For a king going
        // from 4 to 6 the rook's squares are 7 and 5.
        const std::uint64_t rook = zu::BITSET[chess::castleRookFrom(move.from(), move.to())] |
                                   zu::BITSET[chess::castleRookTo(move.from(), move.to())];
        s.sides[side] ^= rook;
        s.pieces[ROOKS][side] ^= rook;
    }
}

// The mask keeps the index inside the 64-entry bit table.
bool ChessBase::isAttacked(const CELL& cell, STONE by) const { return isAttacked(zu::BITSET[cell.m_index & 63], by); }

// True when side `by` attacks at least one square of the set. An empty set gives false, so a side
// without a king never counts as in check. Any `by` other than 0 or 1 is turned away, since it
// indexes the piece arrays.
bool ChessBase::isAttacked(const std::uint64_t& squares, STONE by) const
{
    if (!m_pBoard || m_pBoard->m_count != 64 || (by != 0 && by != 1))
        return false;
    const State& s = m_state;
    // Occupancy comes from the bitboards, so a move tried with makeUnmakeMove is seen here before
    // the cells know of it. The cells serve only for their fixed neighbour masks.
    const std::uint64_t occupied = s.sides[0] | s.sides[1];
    const std::uint64_t straight = s.pieces[ROOKS][by] | s.pieces[QUEENS][by];
    const std::uint64_t diagonal = s.pieces[BISHOPS][by] | s.pieces[QUEENS][by];
    std::uint64_t set = squares;
    while (set) {
        // Each test looks outward from the square: a knight's jump from here that meets a knight
        // of `by` means that knight attacks this square. Sliders work the same way, with their
        // rays stopped by the occupied squares.
        const int sq = chess::popFirst(set);
        CELL const& c = m_pBoard->m_cells[sq];
        // Pawns of side 0 move to higher rows: they stand a row below the square they take.
        std::uint64_t pawnFrom = by == 0 ? (m_berolina ? c.m_stepUpBits : c.m_diagUpBits)
                                         : (m_berolina ? c.m_stepDownBits : c.m_diagDownBits);
        if ((pawnFrom & s.pieces[PAWNS][by]) || (c.m_horseBits & s.pieces[KNIGHTS][by]) ||
            (c.m_nearBits & s.pieces[KINGS][by]) || (zu::rookAttacks(sq, occupied) & straight) ||
            (zu::bishopAttacks(sq, occupied) & diagonal))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Moves

int ChessBase::pieceMoves(int from, MyChessMove* out, bool allPromotions) const
{
    // The moving piece and whatever stands on the target are read from the cells, free and enemy
    // squares from the bitboards. The board pointer is not tested, so callers do that first.
    // Buffers of 32 are enough: a queen has at most 27 targets, and a pawn with three promotion
    // targets gives 3 * 4 = 12 moves.
    CELL const& cell = m_pBoard->m_cells[from];
    const int piece = zu::chessTypeToInt(cell.m_stone, cell.m_type);
    if (piece == 0)
        return 0;
    const int side = pieceSide(piece), other = side ^ 1;
    const State& s = m_state;
    const std::uint64_t own = s.sides[side], enemy = s.sides[other], occupied = own | enemy;
    int n = 0;
    auto add = [&](int to, int promotion) {
        const CELL& target = m_pBoard->m_cells[to];
        // The captured piece is taken from the target cell, with code 0 when it is free. En
        // passant lands on a free cell and therefore builds its move by hand below.
        out[n++] = MyChessMove(from, to, piece, zu::chessTypeToInt(target.m_stone, target.m_type), promotion);
    };
    auto addAll = [&](std::uint64_t targets) {
        while (targets)
            add(chess::popFirst(targets), 0);
    };

    switch (pieceKind(piece)) {
    case chess::PAWN: {
        const int lastRow = side == 0 ? 7 : 0;
        // Side 0 advances to higher rows, which the cell masks call down. Berolina pawns step
        // diagonally and take straight ahead, so they use the same masks with the roles swapped.
        std::uint64_t steps = side == 0 ? (m_berolina ? cell.m_diagDownBits : cell.m_stepDownBits)
                                        : (m_berolina ? cell.m_diagUpBits : cell.m_stepUpBits);
        std::uint64_t takes = side == 0 ? (m_berolina ? cell.m_stepDownBits : cell.m_diagDownBits)
                                        : (m_berolina ? cell.m_stepUpBits : cell.m_diagUpBits);
        // A step needs a free square and a capture an enemy piece, so the two sets never overlap
        // and can be merged later.
        steps &= ~occupied;
        takes &= enemy;
        // The double step from the first row of the pawns.
        if (cell.m_row == (side == 0 ? 1 : 6)) {
            if (!m_berolina) {
                // The free squares reachable along the file: a piece in between ends the ray, so a
                // pawn on 12 gets 28 only if 20 is free too.
                const std::uint64_t column = zu::fileAttacks(from, occupied) & ~occupied;
                const int two = side == 0 ? from + 16 : from - 16;
                if ((column & zu::BITSET[two]) && (column & zu::BITSET[side == 0 ? from + 8 : from - 8]))
                    steps |= zu::BITSET[two];
            } else {
                // Two diagonal steps in one direction, over a free square.
                for (int dc : {-1, 1}) {
                    // Without the column test a jump would wrap round the board edge: from 8
                    // towards the left, 8 + 16 - 2 = 22 lies at the far right of row 2.
                    const int col = cell.m_col + 2 * dc;
                    if (col < 0 || col > 7)
                        continue;
                    // A pawn of side 0 on 12 going right passes 21 and lands on 30; both must be
                    // free.
                    const int mid = from + (side == 0 ? 8 : -8) + dc;
                    const int two = from + (side == 0 ? 16 : -16) + 2 * dc;
                    if (!(occupied & (zu::BITSET[mid] | zu::BITSET[two])))
                        steps |= zu::BITSET[two];
                }
            }
        }
        // En passant (orthodox pawns): the pawn that just passed the square beside it.
        if (!m_berolina && s.enPassantCell >= 0) {
            const std::uint64_t ep = zu::BITSET[s.enPassantCell];
            const std::uint64_t diagonals = side == 0 ? cell.m_diagDownBits : cell.m_diagUpBits;
            // The remembered cell alone is not enough: an enemy pawn must really stand on the
            // square where the victim would be, which also keeps the table lookup within 0 to 63.
            const int passed = chess::enPassantVictim(side, s.enPassantCell);
            if ((diagonals & ep) && passed >= 0 && passed < 64 && (s.pieces[PAWNS][other] & zu::BITSET[passed]))
                out[n++] = MyChessMove(from, s.enPassantCell, piece, makePiece(other, chess::PAWN), EN_PASSANT_FLAG);
        }
        std::uint64_t targets = steps | takes;
        while (targets) {
            const int to = chess::popFirst(targets);
            if (to / 8 != lastRow) {
                add(to, 0);
                continue;
            }
            // Queen and rook promotions are listed in any case, bishop and knight only on request.
            // getListMoves and onSelectCell go without them, while findMove asks for all four so
            // that a chosen bishop or knight is found.
            add(to, makePiece(side, chess::QUEEN));
            add(to, makePiece(side, chess::ROOK));
            if (allPromotions) {
                add(to, makePiece(side, chess::BISHOP));
                add(to, makePiece(side, chess::KNIGHT));
            }
        }
        break;
    }
    case chess::KNIGHT:
        addAll(cell.m_horseBits & ~own);
        break;
    case chess::BISHOP:
        addAll(zu::bishopAttacks(from, occupied) & ~own);
        break;
    case chess::ROOK:
        addAll(zu::rookAttacks(from, occupied) & ~own);
        break;
    case chess::QUEEN:
        addAll(zu::queenAttacks(from, occupied) & ~own);
        break;
    case chess::KING: {
        addAll(cell.m_nearBits & ~own);
        // Castling: king and rook unmoved, the squares between free, and the king neither
        // in check nor crossing or reaching an attacked square.
        const int home = side == 0 ? E1 : E8;
        // A king away from home cannot castle whatever the rights say, and a king in check may
        // not, so both sides are ruled out at once.
        if (from != home || isAttacked(zu::BITSET[home], other))
            break;
        const int rookCode = makePiece(side, chess::ROOK);
        // Checks that the rook is really on its corner, as the rights only record what has been
        // lost.
        auto rookOn = [this, rookCode](int sq) {
            CELL const& c = m_pBoard->m_cells[sq];
            return zu::chessTypeToInt(c.m_stone, c.m_type) == rookCode;
        };
        if (!(s.castlingLost[side] & KING_SIDE_LOST) && rookOn(home + 3) && !(occupied & m_castleBetween[side]) &&
            !isAttacked(zu::BITSET[home + 1] | zu::BITSET[home + 2], other))
            out[n++] = MyChessMove(from, home + 2, piece, 0, CASTLE_FLAG);
        // Three squares must be free but only the two the king uses must be unattacked: for side 0
        // squares 1, 2 and 3 are empty, while an attack on 1 does no harm.
        if (!(s.castlingLost[side] & QUEEN_SIDE_LOST) && rookOn(home - 4) && !(occupied & m_castleBetween[2 + side]) &&
            !isAttacked(zu::BITSET[home - 1] | zu::BITSET[home - 2], other))
            out[n++] = MyChessMove(from, home - 2, piece, 0, CASTLE_FLAG);
        break;
    }
    default:
        break;
    }
    return n;
}

// Tries the move on the bitboards, looks at the king where it then stands, and takes the move
// back, so the position is unchanged on return.
bool ChessBase::kingSafeAfter(const MyChessMove& move, STONE side)
{
    // Both makeUnmakeMove calls overwrite the capture counts. onMove lists replies while a
    // classified move is on the board and values that move afterwards, so the counts of the outer
    // move have to survive.
    const int saved[5] = {m_captureCounts[0], m_captureCounts[1], m_captureCounts[2], m_captureCounts[3],
                          m_captureCounts[4]};
    makeUnmakeMove(move);
    const std::uint64_t king = m_state.pieces[KINGS][side];
    const bool safe = !isAttacked(king, side ^ 1);
    makeUnmakeMove(move);
    std::copy(saved, saved + 5, m_captureCounts);
    return safe;
}

// Collects the candidates of every piece of the side that pass kingSafeAfter. The caller supplies
// the room; the callers here use arrays of MAX_MOVES.
int ChessBase::legalMoves(STONE side, MyChessMove* out, bool allPromotions)
{
    if (!m_pBoard || m_pBoard->m_count != 64)
        return 0;
    int n = 0;
    // A copy of the side's set drives the loop, since kingSafeAfter flips bits in the state while
    // it runs.
    std::uint64_t own = m_state.sides[side];
    MyChessMove buffer[32];
    while (own) {
        const int from = chess::popFirst(own);
        const int k = pieceMoves(from, buffer, allPromotions);
        for (int i = 0; i < k; ++i)
            if (kingSafeAfter(buffer[i], side))
                out[n++] = buffer[i];
    }
    return n;
}

// Returns 1 whenever the side has no legal move, in check or not, so stalemate gives 1 as well.
// onMove tells the two apart with its own attack test.
int ChessBase::isCheckMate(STONE side)
{
    MyChessMove moves[chess::MAX_MOVES];
    return legalMoves(side, moves) == 0 ? 1 : 0;
}

// Turns a pair of squares into the full move with its capture, promotion and castling details, or
// a null move if it is not legal. The side is that of the piece on `from`, not the side to move.
// The promotion type matters only for a pawn reaching the last row, where anything but knight,
// bishop or rook means a queen.
MyChessMove ChessBase::findMove(int from, int to, STONE_TYPE promotion)
{
    if (!m_pBoard || from < 0 || from >= 64 || to < 0 || to >= 64)
        return MyChessMove();
    CELL const& cell = m_pBoard->m_cells[from];
    if (cell.m_stone != 0 && cell.m_stone != 1)
        return MyChessMove();
    const STONE side = cell.m_stone;
    const int kind = zu::chessPromotionKind(promotion);
    MyChessMove buffer[32];
    const int n = pieceMoves(from, buffer, true);
    for (int i = 0; i < n; ++i) {
        const MyChessMove& m = buffer[i];
        if (m.to() == to && (!m.isPromotion() || pieceKind(m.promotion()) == kind))
            return kingSafeAfter(m, side) ? m : MyChessMove();
    }
    return MyChessMove();
}

void ChessBase::countPieces()
{
    // Side 0 fills entries 0 to 4 and side 1 entries 5 to 9, pawn first and king left out: the
    // rooks of side 1 are at 5 + 3 = 8.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 5; ++k)
            m_pieceCounts[5 * side + k] = chess::bitCount(m_state.pieces[k + 1][side]);
}

// The piece-square values are the chess engine's (chessEval.h), side 0 being White; the
// king's are its middle-game values.
int ChessBase::pieceSquareSum(STONE side) const
{
    // Works on the bitboards, so a move that has been made there is already part of the sum.
    const State& s = m_state;
    const bool white = side == 0;
    return sumOver(s.pieces[PAWNS][side], white ? chess::PAWNPOS_W : chess::PAWNPOS_B) +
           sumOver(s.pieces[KNIGHTS][side], white ? chess::KNIGHTPOS_W : chess::KNIGHTPOS_B) +
           sumOver(s.pieces[BISHOPS][side], white ? chess::BISHOPPOS_W : chess::BISHOPPOS_B) +
           sumOver(s.pieces[ROOKS][side], white ? chess::ROOKPOS_W : chess::ROOKPOS_B) +
           sumOver(s.pieces[QUEENS][side], white ? chess::QUEENPOS_W : chess::QUEENPOS_B) +
           sumOver(s.pieces[KINGS][side], white ? chess::KINGPOS_W : chess::KINGPOS_B);
}

// The value of the position after the move for the mover: material counted before the
// move plus what it takes, and the piece-square sums of both sides. The move is on.
double ChessBase::classify(const MyChessMove& move, STONE side)
{
    // The counts date from before the move, so the captured piece is still among theirs and is
    // added through the capture counts. Taking a knight in an even position gives 180 * 20 = 3600
    // of material.
    const int* mine = m_pieceCounts + 5 * side;
    const int* theirs = m_pieceCounts + 5 * (side ^ 1);
    int material = 0;
    for (int k = 0; k < 5; ++k)
        material += COUNT_WEIGHTS[k] * (mine[k] - theirs[k] + m_captureCounts[k]);
    // The pawn is replaced by the new piece: a queen adds 540 - 60 = 480 before scaling.
    if (move.isPromotion())
        material += COUNT_WEIGHTS[kindOf(pieceKind(move.promotion())) - 1] - COUNT_WEIGHTS[0];
    double value = MATERIAL_SCALE * material + pieceSquareSum(side) - pieceSquareSum(side ^ 1);
    // A piece that lands where the opponent takes it and nothing of ours guards it is
    // likely lost.
    m_threatened = isAttacked(zu::BITSET[move.to()], side ^ 1);
    if (m_threatened && !isAttacked(zu::BITSET[move.to()], side)) {
        const int moved = kindOf(pieceKind(move.isPromotion() ? move.promotion() : move.piece()));
        // Half the piece's material is taken off, 10800 / 2 = 5400 for a queen. The king has no
        // weight and would index before the table.
        if (moved != KINGS)
            value -= MATERIAL_SCALE * COUNT_WEIGHTS[moved - 1] / 2.0;
    }
    return value;
}

// Writes the move to the cells only; the bitboards are the business of makeUnmakeMove. With
// `push`, each cell goes on the board's stack before it changes, so that its old contents can be
// brought back.
void ChessBase::applyToCells(const MyChessMove& move, bool push)
{
    BaseBoard& board = *m_pBoard;
    CELL* from = &board.m_cells[move.from()];
    CELL* to = &board.m_cells[move.to()];
    const STONE side = pieceSide(move.piece());
    auto change = [&board, push](CELL* c, STONE stone, STONE_TYPE type) {
        if (push)
            board.toStack(c);
        c->m_stone = stone;
        // A freed cell keeps its former type. Code that reads cells must look at the stone first,
        // as chessTypeToInt does by giving 0 for a free cell.
        if (stone != STONE_FREE)
            c->m_type = type;
    };
    const STONE_TYPE type = move.isPromotion() ? zu::intToStoneType(move.promotion()) : from->m_type;
    change(to, side, type);
    change(from, STONE_FREE, 0);
    if (move.isEnPassant())
        change(&board.m_cells[chess::enPassantVictim(side, move.to())], STONE_FREE, 0);
    if (move.isCastle()) {
        change(&board.m_cells[chess::castleRookTo(move.from(), move.to())], side, ROOK_T);
        change(&board.m_cells[chess::castleRookFrom(move.from(), move.to())], STONE_FREE, 0);
    }
}

// ---------------------------------------------------------------------------------------
// The game interface

void ChessBase::onBegin(bool)
{
    // Squares that must be free for castling: king side at 0 and 1, queen side at 2 and 3, each
    // pair ordered by side. pieceMoves reads them with the same indices.
    m_castleBetween[0] = zu::BITSET[5] | zu::BITSET[6];
    m_castleBetween[1] = zu::BITSET[61] | zu::BITSET[62];
    m_castleBetween[2] = zu::BITSET[1] | zu::BITSET[2] | zu::BITSET[3];
    m_castleBetween[3] = zu::BITSET[57] | zu::BITSET[58] | zu::BITSET[59];
    m_state.castlingLost[0] = m_state.castlingLost[1] = 0;
    m_state.enPassantCell = -1;
    if (m_pBoard && m_pBoard->m_count == 64) {
        static const STONE_TYPE backRow[8] = {ROOK_T, KNIGHT_T, BISHOP_T, QUEEN_T, KING_T, BISHOP_T, KNIGHT_T, ROOK_T};
        for (int i = 0; i < 64; ++i) {
            CELL& c = m_pBoard->m_cells[i];
            const int row = i / 8;
            c.m_stone = row <= 1 ? 0 : row >= 6 ? 1 : STONE_FREE;
            c.m_type = row == 0 || row == 7 ? backRow[i % 8] : row == 1 || row == 6 ? PAWN_T : 0;
        }
    }
    // Comes last, because it reads the cells just set and keeps the rights and en passant cell
    // reset above.
    syncBits();
}

// Accepts an edited position and derives its castling rights, or returns false when the kings or
// the side to move do not fit.
bool ChessBase::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != 64)
        return false;
    // Exactly one king each is required, since the check tests work on the king's square.
    int kings[2] = {0, 0};
    for (int i = 0; i < 64; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if ((c.m_stone == 0 || c.m_stone == 1) && c.m_type == KING_T)
            ++kings[c.m_stone];
    }
    if (kings[0] != 1 || kings[1] != 1)
        return false;
    // The attack test and the castling rights below read the bitboards, which must first match the
    // edited cells.
    syncBits();
    // The side not to move may not stand in check: its king could be taken.
    const STONE side = m_pBoard->m_setupState == 1 ? (m_pBoard->m_setupSide == 1 ? 1 : 0)
                                                   : (driver() && driver()->m_side == 1 ? 1 : 0);
    if (isAttacked(m_state.pieces[KINGS][side ^ 1], side))
        return false;
    // Castling only with king and rook on their home squares.
    for (int s = 0; s < 2; ++s) {
        const int home = s == 0 ? E1 : E8;
        const bool king = (m_state.pieces[KINGS][s] & zu::BITSET[home]) != 0;
        // Rights come from placement alone: king and rook at home count as unmoved, and rights
        // lost earlier in the game are given back.
        m_state.castlingLost[s] = 0;
        if (!king || !(m_state.pieces[ROOKS][s] & zu::BITSET[home + 3]))
            m_state.castlingLost[s] |= KING_SIDE_LOST;
        if (!king || !(m_state.pieces[ROOKS][s] & zu::BITSET[home - 4]))
            m_state.castlingLost[s] |= QUEEN_SIDE_LOST;
    }
    // The cells do not show a last move, so no en passant capture is offered from a set-up
    // position.
    m_state.enPassantCell = -1;
    return true;
}

// Marks the legal targets of the chosen piece. Old marks are cleared first, so choosing a free or
// an enemy cell just removes them; 0 is returned only without a board or cell.
int ChessBase::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || m_pBoard->m_count != 64 || cell->m_stone != side)
        return cell ? 1 : 0;
    syncBits();
    MyChessMove moves[32];
    const int n = pieceMoves(cell->m_index, moves, false);
    for (int i = 0; i < n; ++i)
        if (kingSafeAfter(moves[i], side))
            m_pBoard->m_cells[moves[i].to()].m_available = CELL_AVAILABLE;
    return 1;
}

// Offers each candidate to the driver's list without testing king safety here; onMove refuses
// those that leave the king attacked. The bitboards are used as they stand, with no rebuild from
// the cells.
int ChessBase::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = driver();
    if (!e || !m_pBoard || m_pBoard->m_count != 64 || (side != 0 && side != 1))
        return 0;
    countPieces();
    int count = 0;
    std::uint64_t own = m_state.sides[side];
    MyChessMove moves[32];
    while (own) {
        const int from = chess::popFirst(own);
        const int n = pieceMoves(from, moves, false);
        for (int i = 0; i < n; ++i) {
            const MyChessMove& m = moves[i];
            // onMove takes the promotion piece from the driver, so it must be set for each move
            // before the move is passed on, and cleared after the last.
            e->m_promotionType = m.isPromotion() ? zu::intToStoneType(m.promotion()) : 0;
            count =
                e->addMoveToList(list, count, &m_pBoard->m_cells[m.to()], &m_pBoard->m_cells[from], e->m_promotionType);
            if (count == LIST_WON)
                return LIST_WON;
        }
    }
    e->m_promotionType = 0;
    return count;
}

// Checks a move and then, by type, values it or plays it. A rejected move leaves cells, bitboards
// and rights as they were.
MoveCode ChessBase::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || m_pBoard->m_count != 64 || !to || !from || to == from)
        return MOVE_REJECTED;
    XEngine* e = driver();
    const STONE side = from->m_stone;
    if (side != 0 && side != 1)
        return MOVE_REJECTED;
    // Classified and searched moves may be for either side; other types must be by the side the
    // driver has to move.
    if (type != MOVE_CLASSIFY && type != MOVE_SEARCH && e && e->m_side != side)
        return MOVE_REJECTED;
    // With no driver the type is 0, which findMove takes as a queen.
    const MyChessMove move = findMove(from->m_index, to->m_index, e ? e->m_promotionType : 0);
    if (move.isNull())
        return MOVE_REJECTED;
    m_currentMove = move.m_word;
    const STONE other = side ^ 1;

    if (type == MOVE_CLASSIFY) {
        // Must precede the move: classify expects counts from before it and adds the capture
        // itself.
        countPieces();
        makeUnmakeMove(move);
        const std::uint64_t king = m_state.pieces[KINGS][other];
        MoveCode code = MOVE_DONE;
        MyChessMove replies[chess::MAX_MOVES];
        if (legalMoves(other, replies) == 0)
            code = isAttacked(king, side) ? MOVE_WON : MOVE_DRAWN;
        // Needs the move still on the bitboards and its capture counts intact, so it runs before
        // the take-back.
        m_moveValue = classify(move, side);
        m_forcing = move.isCapture() ? 1 : 0;
        makeUnmakeMove(move);
        return code;
    }

    // Searched, replayed and real moves. Only a searched move pushes its cells: the move
    // driver takes those back; the others stay.
    applyToCells(move, type == MOVE_SEARCH);
    makeUnmakeMove(move);
    if (pieceKind(move.piece()) == chess::KING)
        m_state.castlingLost[side] |= KING_SIDE_LOST | QUEEN_SIDE_LOST;
    // Both ends count: a rook leaving its corner loses the right, and so does a rook captured
    // there. A knight taking on 63 ends king-side castling for side 1.
    for (int square : {move.from(), move.to()}) {
        if (square == H1 || square == A1)
            m_state.castlingLost[0] |= square == H1 ? KING_SIDE_LOST : QUEEN_SIDE_LOST;
        if (square == H8 || square == A8)
            m_state.castlingLost[1] |= square == H8 ? KING_SIDE_LOST : QUEEN_SIDE_LOST;
    }
    // The chance to take en passant lasts one ply, so the old cell goes before a new one may be
    // set.
    m_state.enPassantCell = -1;
    if (pieceKind(move.piece()) == chess::PAWN && !m_berolina &&
        (move.to() - move.from() == 16 || move.from() - move.to() == 16))
        m_state.enPassantCell = (move.from() + move.to()) / 2;

    // The replies are listed only after the en passant cell is set, because such a capture can be
    // the one legal answer.
    MyChessMove replies[chess::MAX_MOVES];
    if (legalMoves(other, replies) == 0)
        return isAttacked(m_state.pieces[KINGS][other], side) ? MOVE_WON : MOVE_DRAWN;
    return MOVE_DONE;
}

// Stores bitboards, castling rights and en passant cell together under the search depth; a depth
// outside the slots is ignored. The cells and the capture counts are not part of it.
void ChessBase::savePosition(int depth)
{
    if (depth >= 0 && depth < SAVE_SLOTS)
        m_saved[depth] = m_state;
}

// Returns to the state last saved at this depth, undoing any number of moves at once. The cells
// have to be restored separately.
void ChessBase::restPosition(int depth)
{
    if (depth >= 0 && depth < SAVE_SLOTS)
        m_state = m_saved[depth];
}

void ChessBase::onDesc(std::stringstream& out, CELL*, CELL*)
{
    countPieces();
    const XEngine* e = driver();
    // The side to move is printed first, its opponent after the comma; without a driver side 0
    // comes first.
    const int side = e && e->m_side == 1 ? 1 : 0;
    static const char* const names[5] = {"Pawn: ", "Knights: ", "Bishops: ", "Rooks: ", "Queens: "};
    out << "Totals:";
    for (int k = 0; k < 5; ++k)
        out << names[k] << m_pieceCounts[5 * side + k] << "," << m_pieceCounts[5 * (side ^ 1) + k] - m_captureCounts[k]
            << "\n";
}
