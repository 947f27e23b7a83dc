/*
 * Scores a chess position without searching. initEvalTables turns the printed pictures into
 * per-square tables and builds the pawn and king masks; it has to run before the first eval, since
 * those arrays start as zeros. ChessBoard::eval starts from the running material balance, returns
 * 0 for pawnless material that counts as drawn, then adds a trade term and the difference of two
 * sideScore calls. Sums are kept from White's view and turned round at the end for the side to
 * move. isMaterialDraw shares the draw test but does no scoring.
 */
#include "engine/games/chess/chessEval.h"

#include <ostream>

namespace chess {

namespace {

// Table pictures as seen from White's side: rank 8 first, files a to h.
// clang-format off
const int PAWN_PICTURE[64] = {
     0,   0,   0,   0,   0,   0,   0,   0,
     5,  10,  15,  20,  20,  15,  10,   5,
     4,   8,  12,  16,  16,  12,   8,   4,
     3,   6,   9,  12,  12,   9,   6,   3,
     2,   4,   6,   8,   8,   6,   4,   2,
     1,   2,   3, -10, -10,   3,   2,   1,
     0,   0,   0, -40, -40,   0,   0,   0,
     0,   0,   0,   0,   0,   0,   0,   0,
};
const int KNIGHT_PICTURE[64] = {
   -10, -10, -10, -10, -10, -10, -10, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10, -30, -10, -10, -10, -10, -30, -10,
};
const int BISHOP_PICTURE[64] = {
   -10, -10, -10, -10, -10, -10, -10, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,  10,  10,   5,   0, -10,
   -10,   0,   5,   5,   5,   5,   0, -10,
   -10,   0,   0,   0,   0,   0,   0, -10,
   -10, -10, -20, -10, -10, -20, -10, -10,
};
const int ROOK_PICTURE[64] = {
     0,   0,   0,   0,   0,   0,   0,   0,
    15,  15,  15,  15,  15,  15,  15,  15,
     0,   0,   0,   0,   0,   0,   0,   0,
     0,   0,   0,   0,   0,   0,   0,   0,
     0,   0,   0,   0,   0,   0,   0,   0,
     0,   0,   0,   0,   0,   0,   0,   0,
     0,   0,   0,   0,   0,   0,   0,   0,
   -10,   0,   0,  10,  10,   0,   0, -10,
};
// Rank 1 is the last row: c1 and g1, where castling puts the king, earn 40 and e1 earns 0, so
// castling gains 40 from this table.
const int KING_PICTURE[64] = {
   -40, -40, -40, -40, -40, -40, -40, -40,
   -40, -40, -40, -40, -40, -40, -40, -40,
   -40, -40, -40, -40, -40, -40, -40, -40,
   -40, -40, -40, -40, -40, -40, -40, -40,
   -40, -40, -40, -40, -40, -40, -40, -40,
   -40, -40, -40, -40, -40, -40, -40, -40,
   -20, -20, -20, -20, -20, -20, -20, -20,
     0,  20,  40, -20,   0, -20,  40,  20,
};
// Here the centre is best, the reverse of the picture above: a white king on e4 gets 60 instead of
// -40.
const int KING_ENDGAME_PICTURE[64] = {
     0,  10,  20,  30,  30,  20,  10,   0,
    10,  20,  30,  40,  40,  30,  20,  10,
    20,  30,  40,  50,  50,  40,  30,  20,
    30,  40,  50,  60,  60,  50,  40,  30,
    30,  40,  50,  60,  60,  50,  40,  30,
    20,  30,  40,  50,  50,  40,  30,  20,
    10,  20,  30,  40,  40,  30,  20,  10,
     0,  10,  20,  30,  30,  20,  10,   0,
};
// clang-format on

// _B takes the picture as stored (Black's square s reads the picture at the
// reflected square); _W reads it through MIRROR.
void fromPicture(const int* picture, int* white, int* black)
{
    // For e4, square 28, MIRROR gives 36, which lies in the printed row of rank 4, so
    // PAWNPOS_W[28] is 8. PAWNPOS_B[28] reads entry 28 directly and gets 12, the value a white
    // pawn has on e5.
    for (int sq = 0; sq < 64; ++sq) {
        black[sq] = picture[sq];
        white[sq] = picture[MIRROR[sq]];
    }
}

// Bounds are 0-based and inclusive. Files and ranks off the board are skipped, so callers may pass
// f - 1 on the a-file or f + 1 on the h-file and get an empty set for that side.
Bitboard squaresOf(int fileFrom, int fileTo, int rankFrom, int rankTo)
{
    Bitboard b = 0;
    for (int f = fileFrom; f <= fileTo; ++f)
        for (int r = rankFrom; r <= rankTo; ++r)
            if (f >= 0 && f < 8 && r >= 0 && r < 8)
                b |= bit(8 * r + f);
    return b;
}

Bitboard mirrored(Bitboard b)
{
    Bitboard m = 0;
    while (b)
        m |= bit(MIRROR[popFirst(b)]);
    return m;
}

// The three files in front of a king: f - 1 .. f + 1, kept on the board at the edges.
int shieldFirstFile(int file) { return file == 0 ? 0 : file == 7 ? 5 : file - 1; }

void evalTrace(std::ostream& out, const char* line)
{
    out << line << '\n';
    out.flush();
}

}  // namespace

int PAWNPOS_W[64], PAWNPOS_B[64];
int KNIGHTPOS_W[64], KNIGHTPOS_B[64];
int BISHOPPOS_W[64], BISHOPPOS_B[64];
int ROOKPOS_W[64], ROOKPOS_B[64];
int QUEENPOS_W[64], QUEENPOS_B[64];
int KINGPOS_W[64], KINGPOS_B[64];
int KINGPOS_ENDGAME_W[64], KINGPOS_ENDGAME_B[64];

const int PAWN_OWN_DISTANCE[8] = {0, 8, 4, 2, 0, 0, 0, 0};
const int PAWN_OPPONENT_DISTANCE[8] = {0, 2, 1, 0, 0, 0, 0, 0};
const int KNIGHT_DISTANCE[8] = {0, 4, 4, 0, 0, 0, 0, 0};
const int BISHOP_DISTANCE[8] = {0, 5, 4, 3, 2, 1, 0, 0};
const int ROOK_DISTANCE[8] = {0, 7, 5, 4, 3, 0, 0, 0};
const int QUEEN_DISTANCE[8] = {0, 10, 8, 5, 4, 0, 0, 0};

Bitboard PASSED_WHITE[64], PASSED_BLACK[64];
Bitboard ISOLATED_WHITE[64], ISOLATED_BLACK[64];
Bitboard BACKWARD_WHITE[64], BACKWARD_BLACK[64];
Bitboard KINGSHIELD_STRONG_W[64], KINGSHIELD_STRONG_B[64];
Bitboard KINGSHIELD_WEAK_W[64], KINGSHIELD_WEAK_B[64];
Bitboard WHITE_FRONT_ATTACKS[64], BLACK_FRONT_ATTACKS[64];

// Reads WHITE_PAWN_ATTACKS and BLACK_PAWN_ATTACKS, so those tables must be filled before this
// runs.
void initEvalTables()
{
    fromPicture(PAWN_PICTURE, PAWNPOS_W, PAWNPOS_B);
    fromPicture(KNIGHT_PICTURE, KNIGHTPOS_W, KNIGHTPOS_B);
    fromPicture(BISHOP_PICTURE, BISHOPPOS_W, BISHOPPOS_B);
    fromPicture(ROOK_PICTURE, ROOKPOS_W, ROOKPOS_B);
    fromPicture(BISHOP_PICTURE, QUEENPOS_W, QUEENPOS_B);  // queens share the bishops' picture
    fromPicture(KING_PICTURE, KINGPOS_W, KINGPOS_B);
    fromPicture(KING_ENDGAME_PICTURE, KINGPOS_ENDGAME_W, KINGPOS_ENDGAME_B);

    // Ranks and files 0-based here: rank 1 is 0, rank 7 is 6.
    for (int sq = 0; sq < 64; ++sq) {
        const int f = fileOf(sq), r = rankOf(sq);
        // For a pawn on e4 this is d5 to f7. Rank 8 is left out because no pawn stands there; a
        // pawn on rank 7 gets an empty mask and so counts as passed at once.
        PASSED_WHITE[sq] = r < 6 ? squaresOf(f - 1, f + 1, r + 1, 6) : 0;
        ISOLATED_WHITE[sq] = squaresOf(f - 1, f - 1, 1, 6) | squaresOf(f + 1, f + 1, 1, 6);
        // For e4 these are the d- and f-files from rank 2 to rank 4, the squares from which a
        // neighbour can still come up to support the pawn.
        BACKWARD_WHITE[sq] = r >= 1 ? squaresOf(f - 1, f - 1, 1, r) | squaresOf(f + 1, f + 1, 1, r) : 0;
        // The shield is three files wide at the edges too: kings on g1 and h1 both get f2, g2, h2
        // as strong and f3, g3, h3 as weak squares. Beyond rank 3 the masks are empty, so a king
        // that has walked out earns no shelter.
        const int first = shieldFirstFile(f);
        KINGSHIELD_STRONG_W[sq] = r <= 2 ? squaresOf(first, first + 2, r + 1, r + 1) : 0;
        KINGSHIELD_WEAK_W[sq] = r <= 2 ? squaresOf(first, first + 2, r + 2, r + 2) : 0;
        // For e4 these are the attacks from e5, namely d6 and f6; an enemy pawn on either one
        // controls e5. The tests on sq keep the index inside the table.
        WHITE_FRONT_ATTACKS[sq] = sq < 56 ? WHITE_PAWN_ATTACKS[sq + 8] : 0;
        BLACK_FRONT_ATTACKS[sq] = sq >= 8 ? BLACK_PAWN_ATTACKS[sq - 8] : 0;
    }
    // Both the index and the contents are reflected: White's mask for e4 becomes Black's for e5,
    // with ranks 5 to 7 turned into ranks 4 to 2. The front attacks are absent because the loop
    // above fills them for both colours.
    for (int sq = 0; sq < 64; ++sq) {
        PASSED_BLACK[MIRROR[sq]] = mirrored(PASSED_WHITE[sq]);
        ISOLATED_BLACK[MIRROR[sq]] = mirrored(ISOLATED_WHITE[sq]);
        BACKWARD_BLACK[MIRROR[sq]] = mirrored(BACKWARD_WHITE[sq]);
        KINGSHIELD_STRONG_B[MIRROR[sq]] = mirrored(KINGSHIELD_STRONG_W[sq]);
        KINGSHIELD_WEAK_B[MIRROR[sq]] = mirrored(KINGSHIELD_WEAK_W[sq]);
    }
}

}  // namespace chess

using namespace chess;

namespace {

struct Units {
    int white;
    int black;
};

// Pawns and kings are not counted. A full set of pieces gives 3 * 4 + 5 * 2 + 10 = 32.
Units unitsOf(const Bitboard* p)
{
    return {
        3 * bitCount(p[WHITE_KNIGHT] | p[WHITE_BISHOP]) + 5 * bitCount(p[WHITE_ROOK]) + 10 * bitCount(p[WHITE_QUEEN]),
        3 * bitCount(p[BLACK_KNIGHT] | p[BLACK_BISHOP]) + 5 * bitCount(p[BLACK_ROOK]) + 10 * bitCount(p[BLACK_QUEEN])};
}

// Pawns are not looked at here, so the caller must first make sure that there are none.
bool drawnWithoutPawns(const Bitboard* p, Units u)
{
    if (u.white == 0 && u.black == 0)
        return true;
    // Three units and one knight mean that the knight is the side's sole piece. Two knights make 6
    // units and are not treated as a draw.
    if (bitCount(p[WHITE_KNIGHT]) == 1 && u.white == 3 && u.black == 0)
        return true;
    if (u.white == 0 && bitCount(p[BLACK_KNIGHT]) == 1 && u.black == 3)
        return true;
    // Bishops alone, in any number and on either side, draw when they all stand on squares of one
    // colour. This also covers a single bishop against a bare king.
    const Bitboard bishops = p[WHITE_BISHOP] | p[BLACK_BISHOP];
    const Bitboard others =
        p[WHITE_KNIGHT] | p[BLACK_KNIGHT] | p[WHITE_ROOK] | p[BLACK_ROOK] | p[WHITE_QUEEN] | p[BLACK_QUEEN];
    return bishops && !others && (!(bishops & WHITE_SQUARES) || !(bishops & BLACK_SQUARES));
}

// b must not be 0, for which __builtin_clzll is undefined; the rook loop below tests its set
// first.
inline int lastOne(Bitboard b) { return 63 - __builtin_clzll(b); }

// The score of one side's pieces, positive for that side: its pawns (and the passers
// among them, which its rooks like to stand behind), knights, bishops, rooks, queens
// and king, each by its table and its closeness to the enemy king.
template <int Us> int sideScore(const Bitboard* p, int ownKing, int enemyKing, bool endgame)
{
    constexpr bool white = Us == WHITE;
    const Bitboard ownPawns = p[makePiece(Us, PAWN)], enemyPawns = p[makePiece(Us ^ 1, PAWN)];
    const Bitboard* const passedMask = white ? PASSED_WHITE : PASSED_BLACK;
    const Bitboard* const isolatedMask = white ? ISOLATED_WHITE : ISOLATED_BLACK;
    const Bitboard* const backwardMask = white ? BACKWARD_WHITE : BACKWARD_BLACK;
    const Bitboard* const frontAttacks = white ? WHITE_FRONT_ATTACKS : BLACK_FRONT_ATTACKS;
    const int* const pawnTable = white ? PAWNPOS_W : PAWNPOS_B;
    const int* const knightTable = white ? KNIGHTPOS_W : KNIGHTPOS_B;
    const int* const bishopTable = white ? BISHOPPOS_W : BISHOPPOS_B;
    const int* const rookTable = white ? ROOKPOS_W : ROOKPOS_B;
    const int* const queenTable = white ? QUEENPOS_W : QUEENPOS_B;
    int score = 0;

    // Filled by the pawn loop and read by the rook loop, so the pawns have to be scored first.
    Bitboard passed = 0;
    for (Bitboard b = ownPawns; b;) {
        const int s = popFirst(b);
        score += pawnTable[s] + PAWN_OPPONENT_DISTANCE[DISTANCE[s][enemyKing]];
        if (endgame)
            score += PAWN_OWN_DISTANCE[DISTANCE[s][ownKing]];
        if (!(passedMask[s] & enemyPawns)) {
            score += PASSED_PAWN_BONUS;
            passed |= bit(s);
        }
        // Each pawn of the file sees the others, so a doubled pair pays 10 twice.
        if ((ownPawns ^ bit(s)) & FILEMASK[s])
            score -= DOUBLED_PAWN_PENALTY;
        // An isolated pawn skips the backward test, so the two penalties never add up. Otherwise a
        // pawn is backward when an enemy pawn covers the square ahead and no own neighbour stands
        // level with it or behind.
        if (!(isolatedMask[s] & ownPawns))
            score -= ISOLATED_PAWN_PENALTY;
        else if ((frontAttacks[s] & enemyPawns) && !(backwardMask[s] & ownPawns))
            score -= BACKWARD_PAWN_PENALTY;
    }
    for (Bitboard b = p[makePiece(Us, KNIGHT)]; b;) {
        const int s = popFirst(b);
        score += knightTable[s] + KNIGHT_DISTANCE[DISTANCE[s][enemyKing]];
    }
    const Bitboard bishops = p[makePiece(Us, BISHOP)];
    if ((bishops & WHITE_SQUARES) && (bishops & BLACK_SQUARES))
        score += BISHOP_PAIR_BONUS;
    for (Bitboard b = bishops; b;) {
        const int s = popFirst(b);
        score += bishopTable[s] + BISHOP_DISTANCE[DISTANCE[s][enemyKing]];
    }
    for (Bitboard b = p[makePiece(Us, ROOK)]; b;) {
        const int s = popFirst(b);
        score += rookTable[s] + ROOK_DISTANCE[DISTANCE[s][enemyKing]];
        // Behind: nearer its own first rank than the most advanced passer of the file.
        const Bitboard passers = FILEMASK[s] & passed;
        // On one file a higher square is a higher rank, so White's most advanced passer is the
        // last bit and Black's is the first. A white rook on e1 (4) with a passer on e5 (36) gets
        // the bonus.
        if (passers && (white ? s < lastOne(passers) : s > firstOne(passers)))
            score += ROOK_BEHIND_PASSER_BONUS;
    }
    for (Bitboard b = p[makePiece(Us, QUEEN)]; b;) {
        const int s = popFirst(b);
        score += queenTable[s] + QUEEN_DISTANCE[DISTANCE[s][enemyKing]];
    }
    // Shelter counts only before the endgame. There a white king on g1 with pawns on f2, g2 and h3
    // gets 40 + 2 * 9 + 4 = 62.
    if (endgame) {
        score += (white ? KINGPOS_ENDGAME_W : KINGPOS_ENDGAME_B)[ownKing];
    } else {
        const Bitboard strong = (white ? KINGSHIELD_STRONG_W : KINGSHIELD_STRONG_B)[ownKing];
        const Bitboard weak = (white ? KINGSHIELD_WEAK_W : KINGSHIELD_WEAK_B)[ownKing];
        score += (white ? KINGPOS_W : KINGPOS_B)[ownKing] + KING_SHIELD_STRONG * bitCount(ownPawns & strong) +
                 KING_SHIELD_WEAK * bitCount(ownPawns & weak);
    }
    return score;
}

}  // namespace

bool ChessBoard::isMaterialDraw() const
{
    if (m_pieces[WHITE_PAWN] | m_pieces[BLACK_PAWN])
        return false;
    return drawnWithoutPawns(m_pieces, unitsOf(m_pieces));
}

int ChessBoard::eval() const
{
    const Bitboard* const p = m_pieces;
    const int wK = kingSquare(WHITE), bK = kingSquare(BLACK);
    int score = m_materialBalance;

    if (m_trace) {
        std::ostream& out = *m_trace;
        evalTrace(out, "<eval>");
        out << "<material value='\\>" << m_materialBalance << "\"/>\n";
        out.flush();
        out << "<WhiteKingPos value='\\>" << SQUARENAME[wK] << "\"/>\n";
        out.flush();
        out << "<BlackKingPos value='\\>" << SQUARENAME[bK] << "\"/>\n";
        out.flush();
    }

    const Units units = unitsOf(p);
    // One side below the limit is enough, and both sides then use the endgame terms. Queen and
    // rook make 15, still the middlegame; queen and knight make 13.
    const bool endgame = units.white < ENDGAME_UNITS || units.black < ENDGAME_UNITS;
    const Bitboard whitePawns = p[WHITE_PAWN], blackPawns = p[BLACK_PAWN];

    // Material that cannot mate.
    if (!whitePawns && !blackPawns && drawnWithoutPawns(p, units))
        return 0;

    // The side ahead likes trades.
    const int whitePawnCount = bitCount(whitePawns), blackPawnCount = bitCount(blackPawns);
    const int whiteCount = bitCount(m_colour[WHITE] & ~p[WHITE_KING]);
    const int blackCount = bitCount(m_colour[BLACK] & ~p[BLACK_KING]);
    // A pawn counts as one unit here, and level totals give no bonus. With White ahead and 15 men
    // each besides the kings, the term is 45 + 45 - 90 = 0; after one man each is traded it is 45
    // + 42 - 84 = 3.
    if (units.white + whitePawnCount > units.black + blackPawnCount)
        score += TRADE_BONUS + TRADE_OWN_COUNT * whiteCount - TRADE_OTHER_COUNT * blackCount;
    else if (units.white + whitePawnCount < units.black + blackPawnCount)
        score += -TRADE_BONUS + TRADE_OTHER_COUNT * whiteCount - TRADE_OWN_COUNT * blackCount;

    // The pieces of each side; Black's tables are White's mirrored.
    score += sideScore<WHITE>(p, wK, bK, endgame) - sideScore<BLACK>(p, bK, wK, endgame);

    if (m_trace)
        evalTrace(*m_trace, "</eval>");
    // Positive means good for the side to move, so Black's view is the negated sum.
    return m_sideToMove == WHITE ? score : -score;
}
