/*
 * Generates chess moves from bitboards, plays them and takes them back, and weighs exchanges on
 * one square. generate lists moves that may still leave the own king attacked; legality works out
 * checkers and pins once per position, and the legal filters test moves against that. makeMove
 * saves the state it cannot recompute in m_plyHistory and updates bitboards, square array,
 * material sums and hash key together; unmakeMove must be given the same moves in reverse order.
 * SEE only reads the board, and captgen uses it to keep and order winning captures. The perft
 * functions count move trees through these routines.
 */
#include "engine/games/chess/chessMovegen.h"

#include <cassert>
#include <cstring>

using namespace chess;

namespace {

// Castling rights kept when a piece leaves or reaches a square: the king's and the
// rooks' home squares take rights away (moving from them, or capturing on them).
struct CastleKeep {
    // A mask per side and square that is ANDed into that side's rights; 3 leaves both rights as
    // they are.
    std::uint8_t keep[2][64] = {};
    constexpr CastleKeep()
    {
        for (int side = 0; side < 2; ++side)
            for (int sq = 0; sq < 64; ++sq)
                keep[side][sq] = 3;
        // The king's home square clears both rights, while a rook's home square keeps the right of
        // the opposite wing.
        keep[WHITE][E1] = 0;
        keep[WHITE][H1] = CANCASTLEOOO;
        keep[WHITE][A1] = CANCASTLEOO;
        keep[BLACK][E8] = 0;
        keep[BLACK][H8] = CANCASTLEOOO;
        keep[BLACK][A8] = CANCASTLEOO;
    }
};
constexpr CastleKeep CASTLE_KEEP;

// What a captured piece takes off its side's material sums: kings count nothing
// (a king is only ever taken in an impossible position loaded square by square).
constexpr int MATERIAL[16] = {0, 100, 0, 300, 0, 300, 500, 900, 0, 100, 0, 300, 0, 300, 500, 900};

// Appends one move per target and returns the new end of the list, so calls can be chained. The
// captured piece is read from the square array. The caller must provide the room, as nothing is
// checked here.
inline ChessMove* addTargets(ChessMove* out, int from, int piece, Bitboard targets, const int* squares)
{
    while (targets) {
        const int to = popFirst(targets);
        *out++ = ChessMove(from, to, piece, squares[to]);
    }
    return out;
}

}  // namespace

// Order: pawns, knights, bishops, rooks, queens, king; by from-square, then by
// target square. Promotions come as queen, rook, bishop, knight; a pawn's en
// passant capture after its other moves; castling after the king's steps.
template <int Us, bool CapturesOnly> ChessMove* ChessBoard::generate(ChessMove* out) const
{
    constexpr int Them = Us ^ 1;
    // Piece codes are the kind plus 8 for Black, so or-ing a kind into base names the own piece.
    constexpr int base = Us << 3;
    constexpr int pawn = base | PAWN;
    constexpr Bitboard lastRank = Us == WHITE ? RANK8 : RANK1;
    const Bitboard* const pawnMoves = Us == WHITE ? WHITE_PAWN_MOVES : BLACK_PAWN_MOVES;
    const Bitboard* const pawnDoubles = Us == WHITE ? WHITE_PAWN_DOUBLE_MOVES : BLACK_PAWN_DOUBLE_MOVES;
    const Bitboard* const pawnAttacks = Us == WHITE ? WHITE_PAWN_ATTACKS : BLACK_PAWN_ATTACKS;
    const Bitboard occ = m_occupied;
    const Bitboard enemy = m_colour[Them];
    // Without CapturesOnly a piece may go to any square not held by its own side, so captures and
    // quiet moves come out of one pass in square order.
    const Bitboard targetMask = CapturesOnly ? enemy : ~m_colour[Us];

    // An en passant capture needs the enemy pawn that just passed the square.
    Bitboard epTarget = 0;
    // 0 means that there is no en passant square; a1 can never be one. The victim is checked as
    // well, so a square set without its pawn yields no capture.
    if (m_enPassantSquare) {
        const int passed = enPassantVictim(Us, m_enPassantSquare);
        if (passed >= 0 && passed < 64 && m_squares[passed] == ((Them << 3) | PAWN))
            epTarget = bit(m_enPassantSquare);
    }

    Bitboard pawns = m_pieces[pawn];
    while (pawns) {
        const int from = popFirst(pawns);
        // The double step is added only when this single step is free, because its own mask tests
        // just the landing square and would otherwise jump over a piece.
        const Bitboard push = pawnMoves[from] & ~occ;
        Bitboard targets = pawnAttacks[from] & enemy;
        // The captures list also takes quiet steps to the last rank, since a promotion changes
        // material as a capture does.
        if (CapturesOnly)
            targets |= push & lastRank;
        else if (push)
            targets |= push | (pawnDoubles[from] & ~occ);
        while (targets) {
            const int to = popFirst(targets);
            const int captured = m_squares[to];
            if (bit(to) & lastRank) {
                *out++ = ChessMove(from, to, pawn, captured, base | QUEEN);
                *out++ = ChessMove(from, to, pawn, captured, base | ROOK);
                *out++ = ChessMove(from, to, pawn, captured, base | BISHOP);
                *out++ = ChessMove(from, to, pawn, captured, base | KNIGHT);
            } else {
                *out++ = ChessMove(from, to, pawn, captured);
            }
        }
        // The captured pawn is named outright because it does not stand on the target square. The
        // pawn in the last argument, where a promotion has its new piece, sets the move apart.
        // This runs for the captures list too.
        if (pawnAttacks[from] & epTarget)
            *out++ = ChessMove(from, m_enPassantSquare, pawn, (Them << 3) | PAWN, pawn);
    }

    for (Bitboard b = m_pieces[base | KNIGHT]; b;) {
        const int from = popFirst(b);
        out = addTargets(out, from, base | KNIGHT, KNIGHT_ATTACKS[from] & targetMask, m_squares);
    }
    for (Bitboard b = m_pieces[base | BISHOP]; b;) {
        const int from = popFirst(b);
        out = addTargets(out, from, base | BISHOP, bishopAttacks(occ, from) & targetMask, m_squares);
    }
    for (Bitboard b = m_pieces[base | ROOK]; b;) {
        const int from = popFirst(b);
        out = addTargets(out, from, base | ROOK, rookAttacks(occ, from) & targetMask, m_squares);
    }
    for (Bitboard b = m_pieces[base | QUEEN]; b;) {
        const int from = popFirst(b);
        out = addTargets(out, from, base | QUEEN, (rookAttacks(occ, from) | bishopAttacks(occ, from)) & targetMask,
                         m_squares);
    }
    for (Bitboard b = m_pieces[base | KING]; b;) {
        const int from = popFirst(b);
        out = addTargets(out, from, base | KING, KING_ATTACKS[from] & targetMask, m_squares);
    }

    // Each wing needs its right, empty squares in the first mask and no attacked square in the
    // second. The attack test comes last because it is the dearest of the three.
    if (!CapturesOnly && m_castleRights[Us]) {
        if ((m_castleRights[Us] & CANCASTLEOO) && !(occ & maskFG[Us]) && !isAttacked(maskEG[Us], Them))
            *out++ = Us == WHITE ? WHITE_OO_CASTL : BLACK_OO_CASTL;
        if ((m_castleRights[Us] & CANCASTLEOOO) && !(occ & maskBD[Us]) && !isAttacked(maskCE[Us], Them))
            *out++ = Us == WHITE ? WHITE_OOO_CASTL : BLACK_OOO_CASTL;
    }
    return out;
}

ChessMove* ChessBoard::generateMoves(ChessMove* out) const
{
    return m_sideToMove == WHITE ? generate<WHITE, false>(out) : generate<BLACK, false>(out);
}

ChessMove* ChessBoard::generateCaptures(ChessMove* out) const
{
    return m_sideToMove == WHITE ? generate<WHITE, true>(out) : generate<BLACK, true>(out);
}

// Writes the list at index and returns the index just past it, so the next list can start there
// without overwriting this one. The moves are not yet tested for legality, and the assert demands
// room for MAX_MOVES.
int ChessBoard::movegen(int index)
{
    assert(index >= 0 && index <= MOVE_BUFFER_SIZE - MAX_MOVES);
    return static_cast<int>(generateMoves(m_moveBuffer + index) - m_moveBuffer);
}

// Like movegen, but keeps only captures and promotions that SEE values above 0, best first. An
// even trade, such as a pawn taking a pawn that a pawn protects, has value 0 and is dropped.
int ChessBoard::captgen(int index)
{
    assert(index >= 0 && index <= MOVE_BUFFER_SIZE - MAX_MOVES);
    ChessMove captures[MAX_MOVES];
    const ChessMove* const end = generateCaptures(captures);
    int values[MAX_MOVES];
    ChessMove* const list = m_moveBuffer + index;
    int n = 0;
    for (const ChessMove* m = captures; m != end; ++m) {
        const int value = SEE(*m);
        if (value <= 0)
            continue;
        // Before every earlier move of smaller value; equal values keep their order.
        int at = n;
        // Insertion sort while the moves arrive: values of 100, 300, 300 end as 300, 300, 100. The
        // strict comparison keeps equal values in generation order.
        while (at > 0 && values[at - 1] < value) {
            values[at] = values[at - 1];
            list[at] = list[at - 1];
            --at;
        }
        values[at] = value;
        list[at] = *m;
        ++n;
    }
    return index + n;
}

// Gathers what a legality test needs for the side to move: the checkers, the squares that answer a
// check, and the own pieces pinned to the king. The result holds for this position alone.
ChessLegality ChessBoard::legality() const
{
    const int us = m_sideToMove, them = us ^ 1, tb = them << 3;
    ChessLegality info;
    info.king = kingSquare(us);
    const int k = info.king;
    const Bitboard rookLike = m_pieces[tb | ROOK] | m_pieces[tb | QUEEN];
    const Bitboard bishopLike = m_pieces[tb | BISHOP] | m_pieces[tb | QUEEN];
    const Bitboard* const pawnAttacks = us == WHITE ? WHITE_PAWN_ATTACKS : BLACK_PAWN_ATTACKS;
    // Attacks are taken from the king's square outwards: an enemy pawn gives check exactly when an
    // own pawn on the king's square would attack it.
    info.checkers = (pawnAttacks[k] & m_pieces[tb | PAWN]) | (KNIGHT_ATTACKS[k] & m_pieces[tb | KNIGHT]) |
                    (rookAttacks(m_occupied, k) & rookLike) | (bishopAttacks(m_occupied, k) & bishopLike);
    info.evasions = ~Bitboard(0);
    // Without check all squares are allowed. One checker may be captured or blocked on the squares
    // between; against two, no single move of another piece helps, so the mask is empty and only
    // the king can move.
    if (info.checkers)
        info.evasions = moreThanOne(info.checkers) ? 0 : BETWEEN[k][firstOne(info.checkers)] | info.checkers;
    info.pinned = 0;
    // Taken on an empty board, this finds enemy sliders aimed at the king whatever stands in
    // between.
    Bitboard snipers = (rookAttacks(0, k) & rookLike) | (bishopAttacks(0, k) & bishopLike);
    while (snipers) {
        const Bitboard between = BETWEEN[k][popFirst(snipers)] & m_occupied;
        // Exactly one piece in between is pinned if it is an own one. An enemy piece there is
        // masked out, and with two pieces neither is pinned.
        if (between && !moreThanOne(between))
            info.pinned |= between & m_colour[us];
    }
    return info;
}

bool ChessBoard::isLegalEnPassant(ChessMove move, const ChessLegality& info) const
{
    // Two pawns leave one line at once: look at the king with the new occupancy.
    const int from = move.from(), to = move.to();
    const int us = m_sideToMove, tb = (us ^ 1) << 3, k = info.king;
    const int passed = enPassantVictim(us, to);
    // With a white king on a5, pawns on d5 (black) and e5 (white) and a black rook on h5, exd6
    // opens the whole rank. The pin test misses this, as it sees two pieces in between.
    const Bitboard occ = (m_occupied ^ bit(from) ^ bit(passed)) | bit(to);
    const Bitboard* const pawnAttacks = us == WHITE ? WHITE_PAWN_ATTACKS : BLACK_PAWN_ATTACKS;
    // The piece sets are still those before the move, so the captured pawn has to be left out by
    // hand. An enemy king needs no test, because a pawn move brings the kings no closer.
    return !((rookAttacks(occ, k) & (m_pieces[tb | ROOK] | m_pieces[tb | QUEEN])) ||
             (bishopAttacks(occ, k) & (m_pieces[tb | BISHOP] | m_pieces[tb | QUEEN])) ||
             (KNIGHT_ATTACKS[k] & m_pieces[tb | KNIGHT]) || (pawnAttacks[k] & m_pieces[tb | PAWN] & ~bit(passed)));
}

// Filters in place: n never runs ahead of m, so no unread move is overwritten. out must have room
// for the unfiltered list, not just for the legal moves.
int ChessBoard::generateLegal(ChessMove* out) const
{
    const ChessMove* const end = generateMoves(out);
    const ChessLegality info = legality();
    int n = 0;
    for (const ChessMove* m = out; m != end; ++m)
        if (isLegal(*m, info))
            out[n++] = *m;
    return n;
}

// Moves the rook by flipping both squares. Making a castling move passes home square and target;
// unmaking passes them swapped, so one routine serves both ways.
template <int Us> inline void ChessBoard::shiftCastleRook(int from, int to, Bitboard& occupiedChange)
{
    constexpr int rook = makePiece(Us, ROOK);
    const Bitboard rookBits = bit(from) | bit(to);
    m_pieces[rook] ^= rookBits;
    m_colour[Us] ^= rookBits;
    occupiedChange ^= rookBits;
    m_squares[from] = EMPTY;
    m_squares[to] = rook;
}

// Removes or restores the pawn taken en passant. The bit flips are their own inverse; the square
// array and the material sums need Restore to know the direction.
template <int Us, bool Restore> inline void ChessBoard::toggleEnPassantVictim(int passed, Bitboard& occupiedChange)
{
    constexpr int Them = Us ^ 1;
    constexpr int enemyPawn = makePiece(Them, PAWN);
    constexpr int gain = Us == WHITE ? 100 : -100;  // what the capture adds to White's balance
    m_pieces[enemyPawn] ^= bit(passed);
    m_colour[Them] ^= bit(passed);
    m_squares[passed] = Restore ? enemyPawn : EMPTY;
    occupiedChange |= bit(passed);
    m_pawnMaterial[Them] += Restore ? 100 : -100;
    m_materialBalance += Restore ? -gain : gain;
}

template <int Us> void ChessBoard::makeMoveFor(ChessMove move)
{
    constexpr int Them = Us ^ 1;
    constexpr int sign = Us == WHITE ? 1 : -1;

    assert(m_currentPly < PLY_HISTORY_SIZE);
    // Castling rights, en passant square, clock and key cannot be worked out backwards from the
    // move, so they are saved before anything changes.
    ChessPlyRecord& record = m_plyHistory[m_currentPly];
    record.move = move;
    record.castleRights[0] = m_castleRights[0];
    record.castleRights[1] = m_castleRights[1];
    record.enPassantSquare = m_enPassantSquare;
    record.halfMoveClock = m_halfMoveClock;
    record.positionKey = m_positionKey;

    const int from = move.from(), to = move.to(), piece = move.piece(), captured = move.captured();
    const Bitboard fromBit = bit(from), toBit = bit(to), fromTo = fromBit | toBit;
    // XOR takes the piece out of the old square and into the new one. The old en passant term must
    // leave the key before a new square is set below.
    std::uint64_t key = m_positionKey ^ KEY.piece(from, piece) ^ KEY.piece(to, piece) ^ KEY.side();
    if (m_enPassantSquare) {
        key ^= KEY.enPassant(m_enPassantSquare);
        m_enPassantSquare = 0;
    }

    m_pieces[piece] ^= fromTo;
    m_colour[Us] ^= fromTo;
    m_squares[from] = EMPTY;
    m_squares[to] = piece;
    ++m_halfMoveClock;
    // Collects the bits to flip in m_occupied, which is updated once at the end and is stale until
    // then.
    Bitboard occupiedChange = fromTo;

    // An en passant move also names a captured pawn, but not on this square, so it is left to the
    // pawn case.
    if (captured && !move.isEnPassant()) {
        key ^= KEY.piece(to, captured);
        m_pieces[captured] ^= toBit;
        m_colour[Them] ^= toBit;
        if (pieceKind(captured) == PAWN)
            m_pawnMaterial[Them] -= MATERIAL[captured];
        else
            m_pieceMaterial[Them] -= MATERIAL[captured];
        m_materialBalance += sign * MATERIAL[captured];
        m_halfMoveClock = 0;
        // The target was occupied before and stays so; only the from-square changes.
        occupiedChange = fromBit;
    }

    switch (pieceKind(piece)) {
    case PAWN:
        m_halfMoveClock = 0;
        // Any double step sets the square passed over: e2 to e4 gives (12 + 28) / 2 = 20, e3. It
        // goes into the key even if no enemy pawn can take there.
        if (to - from == 16 || from - to == 16) {
            m_enPassantSquare = (from + to) / 2;
            key ^= KEY.enPassant(m_enPassantSquare);
        } else if (move.isEnPassant()) {
            const int passed = enPassantVictim(Us, to);
            toggleEnPassantVictim<Us, false>(passed, occupiedChange);
            key ^= KEY.piece(passed, makePiece(Them, PAWN));
        } else if (move.isPromotion()) {
            const int promotion = move.promotion();
            // The pawn was already put on the last rank above; here it is swapped for the new
            // piece. Colour and occupancy stay as they are.
            m_pieces[piece] ^= toBit;
            m_pieces[promotion] ^= toBit;
            m_squares[to] = promotion;
            key ^= KEY.piece(to, piece) ^ KEY.piece(to, promotion);
            m_pawnMaterial[Us] -= 100;
            m_pieceMaterial[Us] += PIECEVALUES[promotion];
            m_materialBalance += sign * (PIECEVALUES[promotion] - 100);
        }
        break;
    case KING:
        // The king itself has moved above, so just the rook is left to shift.
        if (move.isCastle()) {
            const int rookFrom = castleRookFrom(from, to), rookTo = castleRookTo(from, to);
            shiftCastleRook<Us>(rookFrom, rookTo, occupiedChange);
            key ^= KEY.piece(rookFrom, makePiece(Us, ROOK)) ^ KEY.piece(rookTo, makePiece(Us, ROOK));
        }
        break;
    default:
        break;
    }

    // A king or rook leaving home, or a rook taken at home, loses its rights.
    if (m_castleRights[0] | m_castleRights[1]) {
        // Both squares are tested for both sides: a rook going from h1 to h8 to capture a rook
        // there ends White's and Black's short castling in one move.
        for (int side = 0; side < 2; ++side) {
            const int rights = m_castleRights[side] & CASTLE_KEEP.keep[side][from] & CASTLE_KEEP.keep[side][to];
            if (rights != m_castleRights[side]) {
                // Takes the old rights out of the key and puts the new ones in, so the key follows
                // the rights exactly.
                key ^= KEY.castle(side, m_castleRights[side]) ^ KEY.castle(side, rights);
                m_castleRights[side] = static_cast<std::uint8_t>(rights);
            }
        }
    }

    m_occupied ^= occupiedChange;
    m_positionKey = key;
    m_sideToMove ^= 1;
    ++m_currentPly;
}

template <int Us> void ChessBoard::unmakeMoveFor(ChessMove move)
{
    constexpr int Them = Us ^ 1;
    constexpr int sign = Us == WHITE ? 1 : -1;

    // Steps back first, so that the index names the record makeMoveFor wrote for this move. The
    // key comes from there and needs no XOR here.
    --m_currentPly;
    m_sideToMove ^= 1;
    const ChessPlyRecord& record = m_plyHistory[m_currentPly];
    m_castleRights[0] = record.castleRights[0];
    m_castleRights[1] = record.castleRights[1];
    m_enPassantSquare = record.enPassantSquare;
    m_halfMoveClock = record.halfMoveClock;
    m_positionKey = record.positionKey;

    const int from = move.from(), to = move.to(), piece = move.piece(), captured = move.captured();
    const Bitboard fromBit = bit(from), toBit = bit(to), fromTo = fromBit | toBit;

    m_pieces[piece] ^= fromTo;
    m_colour[Us] ^= fromTo;
    m_squares[from] = piece;
    m_squares[to] = EMPTY;
    Bitboard occupiedChange = fromTo;

    // The flip above has set a pawn bit on the target that was not there; this flip clears it
    // again and removes the promoted piece.
    if (move.isPromotion()) {
        const int promotion = move.promotion();
        m_pieces[piece] ^= toBit;
        m_pieces[promotion] ^= toBit;
        m_pawnMaterial[Us] += 100;
        m_pieceMaterial[Us] -= PIECEVALUES[promotion];
        m_materialBalance -= sign * (PIECEVALUES[promotion] - 100);
    }

    // En passant has to be tested before captured, which is set for it too; otherwise the pawn
    // would come back on the wrong square.
    if (move.isEnPassant()) {
        toggleEnPassantVictim<Us, true>(enPassantVictim(Us, to), occupiedChange);
    } else if (captured) {
        m_pieces[captured] ^= toBit;
        m_colour[Them] ^= toBit;
        m_squares[to] = captured;
        if (pieceKind(captured) == PAWN)
            m_pawnMaterial[Them] += MATERIAL[captured];
        else
            m_pieceMaterial[Them] += MATERIAL[captured];
        m_materialBalance -= sign * MATERIAL[captured];
        occupiedChange = fromBit;
    } else if (move.isCastle()) {
        shiftCastleRook<Us>(castleRookTo(from, to), castleRookFrom(from, to), occupiedChange);
    }
    m_occupied ^= occupiedChange;
}

// The side comes from the moving piece, not from m_sideToMove. Legality is not tested: a move that
// leaves the own king attacked is played all the same.
void ChessBoard::makeMove(ChessMove move)
{
    if (pieceSide(move.piece()) == WHITE)
        makeMoveFor<WHITE>(move);
    else
        makeMoveFor<BLACK>(move);
}

void ChessBoard::unmakeMove(ChessMove move)
{
    if (pieceSide(move.piece()) == WHITE)
        unmakeMoveFor<WHITE>(move);
    else
        unmakeMoveFor<BLACK>(move);
}

// Passes the turn without a move. No ply record is written and the clock stays, so the caller must
// keep the returned en passant square and hand it to unmakeNullMove.
int ChessBoard::makeNullMove()
{
    const int saved = m_enPassantSquare;
    if (saved) {
        m_positionKey ^= KEY.enPassant(saved);
        m_enPassantSquare = 0;
    }
    m_sideToMove ^= 1;
    m_positionKey ^= KEY.side();
    return saved;
}

void ChessBoard::unmakeNullMove(int savedEnPassant)
{
    m_sideToMove ^= 1;
    m_positionKey ^= KEY.side();
    if (savedEnPassant) {
        m_enPassantSquare = savedEnPassant;
        m_positionKey ^= KEY.enPassant(savedEnPassant);
    }
}

// True as soon as one of the targets is attacked by side; an empty set gives false.
bool ChessBoard::isAttacked(Bitboard targets, int side) const
{
    while (targets)
        if (isSquareAttacked(popFirst(targets), side, m_occupied))
            return true;
    return false;
}

bool ChessBoard::isOwnKingAttacked() const
{
    return isSquareAttacked(kingSquare(m_sideToMove), m_sideToMove ^ 1, m_occupied);
}

// After makeMove the mover is the other side, so true here means that the move just played was
// illegal.
bool ChessBoard::isOtherKingAttacked() const
{
    return isSquareAttacked(kingSquare(m_sideToMove ^ 1), m_sideToMove, m_occupied);
}

// Attackers of both colours, pins ignored. Pawns are looked up in reverse: the squares a black
// pawn would attack from sq are those from which a white pawn attacks sq.
Bitboard ChessBoard::attacksTo(int sq) const
{
    const Bitboard queens = m_pieces[WHITE_QUEEN] | m_pieces[BLACK_QUEEN];
    return (BLACK_PAWN_ATTACKS[sq] & m_pieces[WHITE_PAWN]) | (WHITE_PAWN_ATTACKS[sq] & m_pieces[BLACK_PAWN]) |
           (KNIGHT_ATTACKS[sq] & (m_pieces[WHITE_KNIGHT] | m_pieces[BLACK_KNIGHT])) |
           (KING_ATTACKS[sq] & (m_pieces[WHITE_KING] | m_pieces[BLACK_KING])) |
           (rookAttacks(m_occupied, sq) & (m_pieces[WHITE_ROOK] | m_pieces[BLACK_ROOK] | queens)) |
           (bishopAttacks(m_occupied, sq) & (m_pieces[WHITE_BISHOP] | m_pieces[BLACK_BISHOP] | queens));
}

// After a piece has left a line to the target, adds the slider that stood behind it, if there is
// one. With rooks on e1 and e2 bearing on e5, removing the one on e2 brings in the one on e1.
Bitboard ChessBoard::revealNextAttacker(Bitboard attackers, Bitboard remaining, int target, int heading) const
{
    const Bitboard* ray = nullptr;
    bool diagonal = false;
    // The heading is the square step away from the target: -9 is one rank down and one file to the
    // left. Any other value means that no line is shared, as for a knight, so nothing can be
    // revealed.
    switch (heading) {
    case -9:
        ray = RAY_SW;
        diagonal = true;
        break;
    case -7:
        ray = RAY_SE;
        diagonal = true;
        break;
    case 7:
        ray = RAY_NW;
        diagonal = true;
        break;
    case 9:
        ray = RAY_NE;
        diagonal = true;
        break;
    case -8:
        ray = RAY_S;
        break;
    case 8:
        ray = RAY_N;
        break;
    case -1:
        ray = RAY_W;
        break;
    case 1:
        ray = RAY_E;
        break;
    default:
        return attackers;
    }
    const Bitboard queens = m_pieces[WHITE_QUEEN] | m_pieces[BLACK_QUEEN];
    const Bitboard sliders = diagonal ? m_pieces[WHITE_BISHOP] | m_pieces[BLACK_BISHOP] | queens
                                      : m_pieces[WHITE_ROOK] | m_pieces[BLACK_ROOK] | queens;
    const Bitboard candidates = ray[target] & remaining & sliders;
    if (!candidates)
        return attackers;
    // Pieces already used are taken out of the occupancy. The attack then stops at the first piece
    // still standing, so a slider behind another blocker is not added.
    const Bitboard occ = m_occupied & remaining;
    const Bitboard reach = diagonal ? bishopAttacks(occ, target) : rookAttacks(occ, target);
    return attackers | (candidates & reach);
}

// Plays out the captures on the target square, each side using its least valuable attacker, and
// returns what the first move wins or loses for its side. The board is not changed, and pins are
// not considered.
int ChessBoard::SEE(ChessMove move) const
{
    constexpr int PROMOTION_GAIN = 800;  // what a pawn that promotes by recapturing adds
    const int from = move.from(), to = move.to();
    const bool promoting = (bit(to) & (RANK1 | RANK8)) != 0;
    Bitboard attackers = attacksTo(to) & ~bit(from);
    Bitboard remaining = ~bit(from);

    int gain[40];
    // An en passant capture wins the pawn that passed, not the empty target square.
    gain[0] = PIECEVALUES[move.isEnPassant() ? int(PAWN) : m_squares[to]];
    // What the opponent wins by taking back: the value of the piece that now stands on the target.
    int onTarget = PIECEVALUES[move.piece()];
    if (promoting && pieceKind(move.piece()) == PAWN) {
        const int extra = PIECEVALUES[move.promotion()] - 100;
        gain[0] += extra;
        onTarget += extra;
    }
    if (HEADINGS[to][from])
        attackers = revealNextAttacker(attackers, remaining, to, HEADINGS[to][from]);
    if (!attackers)
        return gain[0];

    int n = 1;
    int side = pieceSide(move.piece()) ^ 1;
    // Least valuable first; a pawn that promotes by recapturing comes after the rook.
    static const int normalOrder[6] = {PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING};
    // A pawn that recaptures here becomes a valuable piece that can be lost in turn, so cheaper
    // pieces go first.
    static const int promotingOrder[6] = {KNIGHT, BISHOP, ROOK, PAWN, QUEEN, KING};
    const int* order = promoting ? promotingOrder : normalOrder;
    while (attackers && n < 40) {
        const Bitboard own = attackers & m_colour[side];
        int kind = 0;
        Bitboard chosen = 0;
        for (int i = 0; i < 6; ++i) {
            chosen = own & m_pieces[(side << 3) | order[i]];
            if (chosen) {
                kind = order[i];
                break;
            }
        }
        if (!chosen)
            break;
        // The king may only take last, when nothing can take it back.
        if (kind == KING && (attackers & m_colour[side ^ 1]))
            break;
        const int sq = firstOne(chosen);
        // The balance for the side now capturing if the exchange ended here: it takes the piece on
        // the target and owes what the other side had gained.
        gain[n] = onTarget - gain[n - 1];
        onTarget = PIECEVALUES[kind];
        if (kind == PAWN && promoting) {
            gain[n] += PROMOTION_GAIN;
            onTarget = PROMOTION_GAIN;
        }
        // The attacker leaves both sets, so it cannot capture twice and no longer blocks the line
        // behind it.
        attackers &= ~bit(sq);
        remaining &= ~bit(sq);
        if (HEADINGS[to][sq])
            attackers = revealNextAttacker(attackers, remaining, to, HEADINGS[to][sq]);
        ++n;
        side ^= 1;
    }
    // Folds back from the end, letting each side stop when capturing would not pay. With a pawn at
    // 100 and a rook at 500, a rook taking a pawn guarded by a pawn gives gains 100 and 400,
    // folded to -400.
    for (int k = n - 1; k > 0; --k)
        gain[k - 1] = -(-gain[k - 1] > gain[k] ? -gain[k - 1] : gain[k]);
    return gain[0];
}

// Accepts text such as "e2e4" or "e7e8q" if it names a legal move. On failure move is NOMOVE, also
// for a null text.
bool ChessBoard::isValidTextMove(const char* text, ChessMove& move) const
{
    move = NOMOVE;
    if (!text)
        return false;
    const std::size_t len = std::strlen(text);
    if (len < 4 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8' || text[2] < 'a' || text[2] > 'h' ||
        text[3] < '1' || text[3] > '8')
        return false;
    // Squares count from a1 = 0 along the ranks, so "e2" is 4 + 8 * 1 = 12.
    const int from = (text[0] - 'a') + 8 * (text[1] - '1');
    const int to = (text[2] - 'a') + 8 * (text[3] - '1');
    int asked = 0;
    if (len >= 5) {
        const int base = m_sideToMove << 3;
        switch (text[4]) {
        case 'q':
            asked = base | QUEEN;
            break;
        case 'r':
            asked = base | ROOK;
            break;
        case 'b':
            asked = base | BISHOP;
            break;
        case 'n':
            asked = base | KNIGHT;
            break;
        default:
            break;
        }
    }
    ChessMove moves[MAX_MOVES];
    const int n = generateLegal(moves);
    for (int i = 0; i < n; ++i) {
        if (moves[i].from() != from || moves[i].to() != to)
            continue;
        // A promotion needs its letter in lower case; without it asked stays 0 and nothing
        // matches. For other moves a fifth character is ignored.
        if (moves[i].isPromotion() && moves[i].promotion() != asked)
            continue;
        move = moves[i];
        return true;
    }
    return false;
}

// Counts the legal move sequences of the given length; depth 0 counts the position itself as 1.
// The board is the same again on return.
std::uint64_t ChessBoard::perft(int depth)
{
    if (depth <= 0)
        return 1;
    ChessMove moves[MAX_MOVES];
    const ChessMove* const end = generateMoves(moves);
    const ChessLegality info = legality();
    std::uint64_t nodes = 0;
    if (depth == 1) {
        // Without check, pin or en passant capture only king steps can be illegal,
        // and they close the list.
        const Bitboard ownPawns = m_pieces[(m_sideToMove << 3) | PAWN];
        // Looks back from the en passant square with the enemy's pawn attacks: an own pawn found
        // there could capture on it.
        const bool enPassant = m_enPassantSquare && (PAWN_ATTACKS[m_sideToMove ^ 1][m_enPassantSquare] & ownPawns);
        if (!info.checkers && !info.pinned && !enPassant) {
            nodes = static_cast<std::uint64_t>(end - moves);
            // Walks back from the end over the moves that start on the king's square, castling
            // included, and takes off the illegal ones. In the starting position there are none,
            // so the count stays 20.
            for (const ChessMove* m = end; m != moves && m[-1].from() == info.king; --m)
                nodes -= !isLegal(m[-1], info);
            return nodes;
        }
        for (const ChessMove* m = moves; m != end; ++m)
            nodes += isLegal(*m, info);
        return nodes;
    }
    for (const ChessMove* m = moves; m != end; ++m) {
        if (!isLegal(*m, info))
            continue;
        // The unmake restores the position fully, so info stays valid for the remaining moves of
        // this loop.
        makeMove(*m);
        nodes += perft(depth - 1);
        unmakeMove(*m);
    }
    return nodes;
}

namespace chess {

// Gives the count below each legal first move, so that a wrong total can be traced to one branch.
// For depth 1 or more the counts add up to perft(depth).
std::vector<std::pair<std::string, std::uint64_t>> perftDivide(ChessBoard& board, int depth)
{
    std::vector<std::pair<std::string, std::uint64_t>> result;
    ChessMove moves[MAX_MOVES];
    const int n = board.generateLegal(moves);
    for (int i = 0; i < n; ++i) {
        board.makeMove(moves[i]);
        result.emplace_back(moves[i].text(), depth > 1 ? board.perft(depth - 1) : 1);
        board.unmakeMove(moves[i]);
    }
    return result;
}

// Reaches its count without legality or isLegal: each move is played and dropped if the mover's
// king can then be taken. This makes it an independent check on perft, at the price of playing the
// last ply too.
std::uint64_t perftByMakeMove(ChessBoard& board, int depth)
{
    if (depth <= 0)
        return 1;
    ChessMove moves[MAX_MOVES];
    const ChessMove* const end = board.generateMoves(moves);
    std::uint64_t nodes = 0;
    for (const ChessMove* m = moves; m != end; ++m) {
        board.makeMove(*m);
        if (!board.isOtherKingAttacked())
            nodes += perftByMakeMove(board, depth - 1);
        board.unmakeMove(*m);
    }
    return nodes;
}

}  // namespace chess
