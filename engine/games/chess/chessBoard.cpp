/*
 * Builds the lookup tables for move generation and attack tests, and keeps a board as one
 * redundant whole: piece codes by square, bitboards by code and by side, material sums and a
 * position key. The tables are filled once, when the first board is constructed or initChessBoard
 * is called. A new position passes through initFromSquares, which places the pieces, trims
 * castling and en passant claims to what the squares support, and then computes the key from the
 * result. FEN text is checked in full on local data before it takes that path, so a rejected text
 * leaves the board as it was. isConsistent rebuilds the derived state from the squares and
 * compares, which helps when testing code that updates it step by step.
 */
#include "engine/games/chess/chessBoard.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/games/chess/chessEval.h"
#include "engine/games/chess/chessSearch.h"

namespace chess {

// clang-format off
const char* const SQUARENAME[64] = {
    "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2",
    "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4",
    "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6",
    "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8",
};
// Indexed by piece code: the low three bits give the kind and bit 3 the side, so code 3 is a white
// knight and 11 a black one. Kinds 0 and 4 do not exist, hence the blanks. Pawns are blank here
// too.
const char* const PIECECHARS[16] = {" ", " ", "K", "N", " ", "B", "R", "Q",
                                    " ", " ", "K", "N", " ", "B", "R", "Q"};
// Same index as PIECECHARS; the star marks black, and entries are two characters wide so that
// columns line up.
const char* const PIECENAMES[16] = {"  ", "P ", "K ", "N ", "  ", "B ", "R ", "Q ",
                                    "  ", "P*", "K*", "N*", "  ", "B*", "R*", "Q*"};
// In centipawns. The king's 9999 is left out of the material sums, which skip kings.
const int PIECEVALUES[16] = {0, 100, 9999, 300, 0, 300, 500, 900,
                             0, 100, 9999, 300, 0, 300, 500, 900};

// One multiplier per file. It gathers the six inner squares of a file, masked by FILEMASK, into
// bits 57 to 62 of the product, with rank 7 lowest. On the a-file, a7 (bit 48) times the
// multiplier's bit 9 lands on bit 57, and a6 (bit 40) times bit 18 on bit 58. That order must
// match fileLine in buildTables, which starts at rank 8.
const Bitboard FILEMAGICS[8] = {
    0x8040201008040200ULL, 0x4020100804020100ULL, 0x2010080402010080ULL, 0x1008040201008040ULL,
    0x0804020100804020ULL, 0x0402010080402010ULL, 0x0201008040201008ULL, 0x0100804020100804ULL,
};
// Indexed by file + rank (0 to 14), which is constant along an a8-h1 diagonal. The two entries at
// each end are 0 because those diagonals have one or two squares and so no inner square whose
// occupancy matters.
const Bitboard DIAGA8H1MAGICS[15] = {
    0x0ULL, 0x0ULL,
    0x0101010101010100ULL, 0x0101010101010100ULL, 0x0101010101010100ULL,
    0x0101010101010100ULL, 0x0101010101010100ULL, 0x0101010101010100ULL,
    0x0080808080808080ULL, 0x0040404040404040ULL, 0x0020202020202020ULL,
    0x0010101010101010ULL, 0x0008080808080808ULL,
    0x0ULL, 0x0ULL,
};
// Indexed by 7 + file - rank, constant along an a1-h8 diagonal; a1 to h8 itself is entry 7. The
// short diagonals at both ends have 0 here as well.
const Bitboard DIAGA1H8MAGICS[15] = {
    0x0ULL, 0x0ULL,
    0x0101010101010100ULL, 0x0101010101010100ULL, 0x0101010101010100ULL,
    0x0101010101010100ULL, 0x0101010101010100ULL, 0x0101010101010100ULL,
    0x8080808080808000ULL, 0x4040404040400000ULL, 0x2020202020000000ULL,
    0x1010101000000000ULL, 0x0808080000000000ULL,
    0x0ULL, 0x0ULL,
};
// clang-format on

const Bitboard maskFG[2] = {bit(F1) | bit(G1), bit(F8) | bit(G8)};
// The king's start, transit and target squares for castling short. By the rules of chess none of
// them may be attacked, while maskFG holds the squares that must be empty.
const Bitboard maskEG[2] = {bit(E1) | bit(F1) | bit(G1), bit(E8) | bit(F8) | bit(G8)};
// Castling long needs b, c and d empty, but the king does not cross b, so the attack set maskCE
// leaves it out: an attacked b1 does not forbid the move.
const Bitboard maskBD[2] = {bit(B1) | bit(C1) | bit(D1), bit(B8) | bit(C8) | bit(D8)};
const Bitboard maskCE[2] = {bit(C1) | bit(D1) | bit(E1), bit(C8) | bit(D8) | bit(E8)};

// These tables hold zeros until buildTables has run. A ChessBoard constructor sees to that; code
// that reads them without a board must call initChessBoard first.
int FILES[64];
int RANKS[64];
// The number of the b-file square of the rank. Occupancy masked with RANKMASK and shifted right by
// this leaves the six inner squares as an index from 0 to 63, b-file lowest.
int RANKSHIFT[64];
int MIRROR[64];
Bitboard RANKMASK[64];
Bitboard FILEMASK[64];
Bitboard FILEMAGIC[64];
Bitboard DIAGA8H1MASK[64];
Bitboard DIAGA8H1MAGIC[64];
Bitboard DIAGA1H8MASK[64];
Bitboard DIAGA1H8MAGIC[64];
// Indexed by position on a line, then by the occupancy of the line's six inner positions. The four
// square-indexed attack tables below are projections of this one onto real squares.
unsigned char GEN_SLIDING_ATTACKS[8][64];
Bitboard RANK_ATTACKS[64][64];
Bitboard FILE_ATTACKS[64][64];
Bitboard DIAGA8H1_ATTACKS[64][64];
Bitboard DIAGA1H8_ATTACKS[64][64];
Bitboard KNIGHT_ATTACKS[64];
Bitboard KING_ATTACKS[64];
Bitboard WHITE_PAWN_ATTACKS[64];
Bitboard BLACK_PAWN_ATTACKS[64];
Bitboard WHITE_PAWN_MOVES[64];
Bitboard BLACK_PAWN_MOVES[64];
Bitboard WHITE_PAWN_DOUBLE_MOVES[64];
Bitboard BLACK_PAWN_DOUBLE_MOVES[64];
Bitboard* const PAWN_ATTACKS[2] = {WHITE_PAWN_ATTACKS, BLACK_PAWN_ATTACKS};
Bitboard RAY_N[64], RAY_NE[64], RAY_E[64], RAY_SE[64];
Bitboard RAY_S[64], RAY_SW[64], RAY_W[64], RAY_NW[64];
// HEADINGS, BETWEEN and LINE are 0 for two squares that share no rank, file or diagonal, and for a
// square paired with itself.
int HEADINGS[64][64];
Bitboard BETWEEN[64][64];
Bitboard LINE[64][64];
int DISTANCE[64][64];

HashKeys KEY;

namespace {

// File and rank are tested separately because a bare square number would wrap: h1 + 1 is a2, a
// valid number but not a neighbour.
bool onBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }

// The squares reached from sq by repeated steps (df, dr), sq itself excluded.
Bitboard ray(int sq, int df, int dr)
{
    // Walks until the edge and ignores occupancy, so blockers are the caller's concern.
    Bitboard b = 0;
    for (int f = fileOf(sq) + df, r = rankOf(sq) + dr; onBoard(f, r); f += df, r += dr)
        b |= bit(8 * r + f);
    return b;
}

// Union of n single jumps from sq; those that leave the board are dropped, so a knight on a1 gets
// just b3 and c2.
Bitboard stepSet(int sq, const int (*steps)[2], int n)
{
    Bitboard b = 0;
    for (int i = 0; i < n; ++i) {
        const int f = fileOf(sq) + steps[i][0], r = rankOf(sq) + steps[i][1];
        if (onBoard(f, r))
            b |= bit(8 * r + f);
    }
    return b;
}

// Squares of the line through sq with steps (df, dr), ordered from its far end in
// direction (-df, -dr): position 0 is that end. Returns the count; sets pos to the
// position of sq.
int lineSquares(int sq, int df, int dr, int* squares, int& pos)
{
    // Backs up to the line's starting end first, counting the steps as pos, then walks forward
    // over the whole line. For d4 with step (1, -1) it backs up three times to a7, so pos is 3,
    // and then lists a7, b6, c5, d4, e3, f2, g1 and returns 7. The buffer needs room for 8.
    int f = fileOf(sq), r = rankOf(sq);
    pos = 0;
    while (onBoard(f - df, r - dr)) {
        f -= df;
        r -= dr;
        ++pos;
    }
    int n = 0;
    for (; onBoard(f, r); f += df, r += dr)
        squares[n++] = 8 * r + f;
    return n;
}

// A piece on the end square of a line cannot shorten a slide that stops there anyway, so both ends
// stay out of the occupancy mask. Lines under three squares give 0, in step with their zero
// multipliers.
Bitboard innerMask(const int* squares, int n)
{
    if (n < 3)
        return 0;
    Bitboard b = 0;
    for (int k = 1; k < n - 1; ++k)
        b |= bit(squares[k]);
    return b;
}

// Turns a byte of line positions back into squares. The test k < n cuts off positions beyond the
// end of a short diagonal, since the byte was computed for a line of eight.
Bitboard fromLinePositions(unsigned positions, const int* squares, int n)
{
    Bitboard b = 0;
    for (int k = 0; k < 8; ++k)
        if ((positions & (1u << k)) && k < n)
            b |= bit(squares[k]);
    return b;
}

void buildTables()
{
    zu::initBit();
    for (int sq = 0; sq < 64; ++sq) {
        FILES[sq] = fileOf(sq) + 1;
        RANKS[sq] = rankOf(sq) + 1;
        RANKSHIFT[sq] = 8 * rankOf(sq) + 1;
        // Flips the rank and keeps the file: e2 is 12, and 12 ^ 56 is 52, e7.
        MIRROR[sq] = sq ^ 56;
    }
    // Attacks along one line of eight positions, by the occupancy of positions 1..6.
    for (int p = 0; p < 8; ++p)
        for (int s = 0; s < 64; ++s) {
            // Bit 0 of the index stands for position 1, hence the shift. Each walk includes the
            // first occupied position, since it may be a capture; own pieces must be masked out by
            // the user of the table. With p = 3 and a blocker on 5, the right walk gives 4 and 5
            // and the left walk 2, 1 and 0, so the byte is 0x37.
            const unsigned occ = static_cast<unsigned>(s) << 1;
            unsigned r = 0;
            for (int q = p + 1; q < 8; ++q) {
                r |= 1u << q;
                if (occ & (1u << q))
                    break;
            }
            for (int q = p - 1; q >= 0; --q) {
                r |= 1u << q;
                if (occ & (1u << q))
                    break;
            }
            GEN_SLIDING_ATTACKS[p][s] = static_cast<unsigned char>(r);
        }

    for (int sq = 0; sq < 64; ++sq) {
        const int f = fileOf(sq), r = rankOf(sq);
        // The b- to g-file squares of the rank; the file mask next to it likewise covers ranks 2
        // to 7.
        RANKMASK[sq] = Bitboard(0x7e) << (8 * r);
        FILEMASK[sq] = Bitboard(0x0001010101010100ULL) << f;
        FILEMAGIC[sq] = FILEMAGICS[f];
        DIAGA8H1MAGIC[sq] = DIAGA8H1MAGICS[f + r];
        DIAGA1H8MAGIC[sq] = DIAGA1H8MAGICS[7 + f - r];

        // Ranks from the a-file; files from rank 8 down; a8-h1 diagonals from their
        // a-file or 8th-rank end; a1-h8 diagonals from their a-file or 1st-rank end.
        int rankLine[8], fileLine[8];
        // The line orders chosen here fix the meaning of each index bit, so they must agree with
        // the multipliers and with the position passed to GEN_SLIDING_ATTACKS: f for a rank, 7 - r
        // for a file that starts at rank 8.
        for (int k = 0; k < 8; ++k) {
            rankLine[k] = 8 * r + k;
            fileLine[k] = 8 * (7 - k) + f;
        }
        int a8h1Pos = 0, a1h8Pos = 0;
        int a8h1[8], a1h8[8];
        const int a8h1Count = lineSquares(sq, 1, -1, a8h1, a8h1Pos);
        const int a1h8Count = lineSquares(sq, 1, 1, a1h8, a1h8Pos);
        DIAGA8H1MASK[sq] = innerMask(a8h1, a8h1Count);
        DIAGA1H8MASK[sq] = innerMask(a1h8, a1h8Count);

        // Fills all 64 occupancies even for short diagonals. Bits beyond the end of such a line
        // match no square, and the squares they would reach are cut off by the count.
        for (int s = 0; s < 64; ++s) {
            RANK_ATTACKS[sq][s] = fromLinePositions(GEN_SLIDING_ATTACKS[f][s], rankLine, 8);
            FILE_ATTACKS[sq][s] = fromLinePositions(GEN_SLIDING_ATTACKS[7 - r][s], fileLine, 8);
            DIAGA8H1_ATTACKS[sq][s] = fromLinePositions(GEN_SLIDING_ATTACKS[a8h1Pos][s], a8h1, a8h1Count);
            DIAGA1H8_ATTACKS[sq][s] = fromLinePositions(GEN_SLIDING_ATTACKS[a1h8Pos][s], a1h8, a1h8Count);
        }

        static const int knightSteps[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        static const int kingSteps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
        static const int whitePawnSteps[2][2] = {{-1, 1}, {1, 1}};
        static const int blackPawnSteps[2][2] = {{-1, -1}, {1, -1}};
        KNIGHT_ATTACKS[sq] = stepSet(sq, knightSteps, 8);
        KING_ATTACKS[sq] = stepSet(sq, kingSteps, 8);
        // Capture squares, filled for both end ranks too. Read for the opposite colour, they
        // answer the reverse question: the white table at a square gives where a black pawn must
        // stand to attack it.
        WHITE_PAWN_ATTACKS[sq] = stepSet(sq, whitePawnSteps, 2);
        BLACK_PAWN_ATTACKS[sq] = stepSet(sq, blackPawnSteps, 2);
        // Pushes look at the rank alone, so a move generator has to check that the target is
        // empty, and for the double push below that the square passed over is empty as well.
        WHITE_PAWN_MOVES[sq] = r < 7 ? bit(sq + 8) : 0;
        BLACK_PAWN_MOVES[sq] = r > 0 ? bit(sq - 8) : 0;
        WHITE_PAWN_DOUBLE_MOVES[sq] = r == 1 ? bit(sq + 16) : 0;
        BLACK_PAWN_DOUBLE_MOVES[sq] = r == 6 ? bit(sq - 16) : 0;

        RAY_N[sq] = ray(sq, 0, 1);
        RAY_NE[sq] = ray(sq, 1, 1);
        RAY_E[sq] = ray(sq, 1, 0);
        RAY_SE[sq] = ray(sq, 1, -1);
        RAY_S[sq] = ray(sq, 0, -1);
        RAY_SW[sq] = ray(sq, -1, -1);
        RAY_W[sq] = ray(sq, -1, 0);
        RAY_NW[sq] = ray(sq, -1, 1);
    }

    // File step, rank step, and the resulting change of the square number, which is rank step
    // times 8 plus file step.
    static const int dirs[8][3] = {{0, 1, 8},   {1, 1, 9},    {1, 0, 1},   {1, -1, -7},
                                   {0, -1, -8}, {-1, -1, -9}, {-1, 0, -1}, {-1, 1, 7}};
    for (int a = 0; a < 64; ++a) {
        for (int b = 0; b < 64; ++b) {
            // The row is cleared here and then filled along the eight directions, so unaligned
            // pairs keep 0.
            HEADINGS[a][b] = 0;
            BETWEEN[a][b] = 0;
            LINE[a][b] = 0;
            const int df = fileOf(b) - fileOf(a), dr = rankOf(b) - rankOf(a);
            const int fd = df < 0 ? -df : df, rd = dr < 0 ? -dr : dr;
            // The larger of the two differences: the number of king moves between the squares on
            // an empty board. From a1 to c8 it is 7.
            DISTANCE[a][b] = fd > rd ? fd : rd;
        }
        for (const auto& d : dirs) {
            Bitboard between = 0;
            for (int f = fileOf(a) + d[0], r = rankOf(a) + d[1]; onBoard(f, r); f += d[0], r += d[1]) {
                const int b = 8 * r + f;
                // From a1 to d4 this stores heading 9, between-set b2 and c3, and the full a1-h8
                // diagonal as the line.
                HEADINGS[a][b] = d[2];
                BETWEEN[a][b] = between;
                LINE[a][b] = ray(a, d[0], d[1]) | ray(a, -d[0], -d[1]) | bit(a);
                // Added after b's own entry is stored, so BETWEEN leaves out both ends. It is
                // therefore 0 for neighbours as well as for unaligned squares; HEADINGS tells the
                // two cases apart.
                between |= bit(b);
            }
        }
    }

    initEvalTables();
    KEY.init();
}

// The public splitmix64 generator: the state advances by a fixed odd step and the output is a
// scrambled copy of it, so equal seeds give equal sequences.
std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Returns -1 for anything that is not a piece letter; fromFEN turns that into an error.
int codeOfFenChar(char c)
{
    switch (c) {
    case 'P':
        return WHITE_PAWN;
    case 'N':
        return WHITE_KNIGHT;
    case 'B':
        return WHITE_BISHOP;
    case 'R':
        return WHITE_ROOK;
    case 'Q':
        return WHITE_QUEEN;
    case 'K':
        return WHITE_KING;
    case 'p':
        return BLACK_PAWN;
    case 'n':
        return BLACK_KNIGHT;
    case 'b':
        return BLACK_BISHOP;
    case 'r':
        return BLACK_ROOK;
    case 'q':
        return BLACK_QUEEN;
    case 'k':
        return BLACK_KING;
    default:
        return -1;
    }
}

// The inverse of codeOfFenChar, indexed by piece code; codes without a piece are blanks.
const char FEN_CHARS[17] = " PKN BRQ pkn brq";

// Besides the range, kinds 0 and 4 are refused, so 8 and 12 are invalid although they lie below
// 16.
bool validCode(int code) { return code >= 0 && code < 16 && (code & 7) != 0 && (code & 7) != 4; }

// Rights that king and rooks on their home squares can still back.
int backedRights(const int* codes, int side, int rights)
{
    // Home squares are counted from a1 or a8: +0 the queen-side rook, +4 the king, +7 the
    // king-side rook. A displaced king voids both rights; with both claimed and just the h1 rook
    // at home, the king-side right alone remains.
    const int base = side == WHITE ? 0 : 56;
    const int king = makePiece(side, KING), rook = makePiece(side, ROOK);
    if (codes[base + 4] != king)
        return 0;
    int r = 0;
    if ((rights & CANCASTLEOO) && codes[base + 7] == rook)
        r |= CANCASTLEOO;
    if ((rights & CANCASTLEOOO) && codes[base + 0] == rook)
        r |= CANCASTLEOOO;
    return r;
}

// The en passant square when the pawn that just passed it stands in front of it and
// both squares it crossed are free; else 0.
int backedEnPassant(const int* codes, int sideToMove, int ep)
{
    // Square 0 is a1, which can never be passed by a double step, so 0 doubles as "none".
    if (ep <= 0 || ep >= 64)
        return 0;
    if (sideToMove == WHITE) {
        // With White to move and ep on e6 (44), a black pawn must stand on e5 (36), and e6 and e7
        // (52) must be empty. The rank is tested first, which keeps ep - 8 and ep + 8 inside the
        // array.
        if (rankOf(ep) != 5 || codes[ep - 8] != BLACK_PAWN || codes[ep] != EMPTY || codes[ep + 8] != EMPTY)
            return 0;
    } else {
        if (rankOf(ep) != 2 || codes[ep + 8] != WHITE_PAWN || codes[ep] != EMPTY || codes[ep - 8] != EMPTY)
            return 0;
    }
    return ep;
}

}  // namespace

void HashKeys::init()
{
    m_state = 0x5a756c6368657373ULL;  // fixed seed: keys repeat from run to run
    // The order of the draws decides the value of each key, so adding or moving a draw changes the
    // keys after it, and keys stored under the old order no longer match.
    for (int sq = 0; sq < 64; ++sq) {
        m_keys[EN_PASSANT + sq] = rand64();
        for (int code = 0; code < 16; ++code)
            m_keys[16 * sq + code] = rand64();
    }
    m_keys[SIDE] = rand64();
    for (int i = 0; i < 4; ++i)
        m_keys[CASTLE + i] = rand64();
    for (int side = 0; side < 2; ++side)
        for (int rights = 0; rights < 4; ++rights) {
            // The key for a set of rights is the XOR of its single-right keys, and 0 for none.
            // Losing one right thus changes the position key by exactly that right's key.
            std::uint64_t k = 0;
            if (rights & CANCASTLEOO)
                k ^= m_keys[CASTLE + 2 * side];
            if (rights & CANCASTLEOOO)
                k ^= m_keys[CASTLE + 2 * side + 1];
            m_castle[side][rights] = k;
        }
}

std::uint64_t HashKeys::rand64() { return splitmix64(m_state); }

void initChessBoard()
{
    // A function-local static runs its initialiser once, even when several threads arrive
    // together. Nothing called from buildTables may construct a ChessBoard, because entering this
    // initialisation again while it runs is undefined behaviour.
    static const bool built = (buildTables(), true);
    (void)built;
}

}  // namespace chess

using namespace chess;

std::string ChessMove::text() const
{
    // Coordinate form: e2e4, or e7e8q for a promotion, with "0000" for the null move.
    if (isNull())
        return "0000";
    std::string s = std::string(SQUARENAME[from()]) + SQUARENAME[to()];
    if (isPromotion()) {
        // Indexed by piece kind; kinds a pawn cannot become show a question mark.
        static const char letters[8] = {'?', '?', '?', 'n', '?', 'b', 'r', 'q'};
        s += letters[pieceKind(promotion())];
    }
    return s;
}

ChessBoard::ChessBoard()
{
    // Comes first so that the shared tables exist before any other method of the board can run.
    // What follows leaves an empty board with White to move, no kings and key 0; a position has to
    // be set before play.
    initChessBoard();
    std::memset(m_pieces, 0, sizeof(m_pieces));
    std::memset(m_colour, 0, sizeof(m_colour));
    m_occupied = 0;
    m_sideToMove = WHITE;
    m_castleRights[0] = m_castleRights[1] = 0;
    m_enPassantSquare = 0;
    m_halfMoveClock = 0;
    m_positionKey = 0;
    std::memset(m_squares, 0, sizeof(m_squares));
    m_materialBalance = 0;
    m_pawnMaterial[0] = m_pawnMaterial[1] = 0;
    m_pieceMaterial[0] = m_pieceMaterial[1] = 0;
    m_startFullMove = 1;
    std::fill(std::begin(m_moveBuffer), std::end(m_moveBuffer), NOMOVE);
    std::memset(m_moveListStart, 0, sizeof(m_moveListStart));
    m_gameStartPly = 0;
    m_currentPly = 0;
    std::fill(std::begin(m_plyHistory), std::end(m_plyHistory), ChessPlyRecord{});
    std::memset(m_pvLength, 0, sizeof(m_pvLength));
    std::fill(&m_pvTable[0][0], &m_pvTable[0][0] + MAX_PLY * MAX_PLY, NOMOVE);
    std::fill(std::begin(m_resultLine), std::end(m_resultLine), NOMOVE);
    m_searchStartMs = 0;
    m_searchStopMs = 0;
    m_maxDepth = 16;
    m_savedLineLength = 0;
    std::fill(std::begin(m_savedLine), std::end(m_savedLine), NOMOVE);
    std::memset(m_history, 0, sizeof(m_history));
    m_followSavedLine = false;
    m_nullMoveAllowed = false;
    m_nodeCount = 0;
    m_clockCountdown = CLOCK_CHECK_NODES;
    m_timeLimitMs = 2000;
    m_timedOut = false;
    m_completedDepth = 0;
    m_lastScore = 0;
    m_stopFlag = nullptr;
    m_trace = nullptr;
}

int ChessBoard::init()
{
    // In square order from a1, so White's back rank comes first and the listing is upside down
    // compared with a printed board.
    static const int start[64] = {
        WHITE_ROOK,
        WHITE_KNIGHT,
        WHITE_BISHOP,
        WHITE_QUEEN,
        WHITE_KING,
        WHITE_BISHOP,
        WHITE_KNIGHT,
        WHITE_ROOK,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        WHITE_PAWN,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_PAWN,
        BLACK_ROOK,
        BLACK_KNIGHT,
        BLACK_BISHOP,
        BLACK_QUEEN,
        BLACK_KING,
        BLACK_BISHOP,
        BLACK_KNIGHT,
        BLACK_ROOK,
    };
    // White to move, both rights for each side and no en passant square. The result is 0, since
    // material is equal.
    return initFromSquares(start, 0, 0, 3, 3, 0);
}

// Replaces the pieces and what is summed from them, but not the side to move, rights, en passant
// square or key. A caller must set those afterwards, as initFromSquares does.
void ChessBoard::setPosition(const int* codes)
{
    std::memset(m_pieces, 0, sizeof(m_pieces));
    m_colour[0] = m_colour[1] = 0;
    m_pawnMaterial[0] = m_pawnMaterial[1] = 0;
    m_pieceMaterial[0] = m_pieceMaterial[1] = 0;
    for (int sq = 0; sq < 64; ++sq) {
        // An invalid code becomes an empty square, so it cannot index outside the piece sets.
        const int code = validCode(codes[sq]) ? codes[sq] : EMPTY;
        m_squares[sq] = code;
        if (code == EMPTY)
            continue;
        m_pieces[code] |= bit(sq);
        m_colour[pieceSide(code)] |= bit(sq);
        if (pieceKind(code) == PAWN)
            m_pawnMaterial[pieceSide(code)] += PIECEVALUES[code];
        else if (pieceKind(code) != KING)
            m_pieceMaterial[pieceSide(code)] += PIECEVALUES[code];
    }
    m_occupied = m_colour[0] | m_colour[1];
    // From White's view: positive when White has more.
    m_materialBalance = m_pawnMaterial[0] + m_pieceMaterial[0] - m_pawnMaterial[1] - m_pieceMaterial[1];
}

int ChessBoard::initFromSquares(const int* codes, std::uint8_t blackToMove, int halfMoveClock, int whiteRights,
                                int blackRights, int enPassantSquare)
{
    // The order matters: rights and en passant are judged on the cleaned squares, en passant also
    // on the side to move, and the key comes after all of them because it covers them.
    setPosition(codes);
    m_sideToMove = blackToMove ? BLACK : WHITE;
    m_castleRights[WHITE] = static_cast<std::uint8_t>(backedRights(m_squares, WHITE, whiteRights));
    m_castleRights[BLACK] = static_cast<std::uint8_t>(backedRights(m_squares, BLACK, blackRights));
    m_enPassantSquare = backedEnPassant(m_squares, m_sideToMove, enPassantSquare);
    m_halfMoveClock = halfMoveClock > 0 ? halfMoveClock : 0;
    m_positionKey = computeKey();
    // Move numbering restarts at 1 and both ply counters at 0, which discards loaded game history.
    // Call loadGameHistory after this, and set another starting move number afterwards, as fromFEN
    // does.
    m_startFullMove = 1;
    m_gameStartPly = 0;
    m_currentPly = 0;
    std::memset(m_moveListStart, 0, sizeof(m_moveListStart));
    std::memset(m_pvLength, 0, sizeof(m_pvLength));
    m_nodeCount = 0;
    return m_materialBalance;
}

std::uint64_t ChessBoard::computeKey() const
{
    // XOR makes the order of the squares irrelevant, and lets an update remove a key by applying
    // it again. The half-move clock is not part of the key, so positions that differ in it alone
    // share one.
    std::uint64_t key = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (m_squares[sq])
            key ^= KEY.piece(sq, m_squares[sq]);
    if (m_sideToMove == BLACK)
        key ^= KEY.side();
    key ^= KEY.castle(WHITE, m_castleRights[WHITE]) ^ KEY.castle(BLACK, m_castleRights[BLACK]);
    if (m_enPassantSquare)
        key ^= KEY.enPassant(m_enPassantSquare);
    return key;
}

// Swaps the two sides: the board is flipped by rank, each piece changes colour, and the side to
// move and the castling rights are exchanged.
void ChessBoard::mirror()
{
    int codes[64];
    for (int sq = 0; sq < 64; ++sq) {
        const int c = m_squares[MIRROR[sq]];
        // Bit 3 is the side, so white pawn 1 becomes 9 and back. Empty squares are kept apart
        // because 0 ^ 8 would give the invalid code 8.
        codes[sq] = c ? c ^ 8 : EMPTY;
    }
    int ep = 0;
    if (m_enPassantSquare)
        ep = m_enPassantSquare < 24 ? m_enPassantSquare + 24 : m_enPassantSquare - 24;
    // initFromSquares resets the counters, so they are saved here and written back after it.
    const int white = m_castleRights[WHITE], black = m_castleRights[BLACK];
    const int halfMove = m_halfMoveClock, startPly = m_gameStartPly, ply = m_currentPly;
    const int listStart = m_moveListStart[0], fullMove = m_startFullMove;
    initFromSquares(codes, m_sideToMove == WHITE, halfMove, black, white, ep);
    m_gameStartPly = startPly;
    m_currentPly = ply;
    m_moveListStart[0] = listStart;
    m_startFullMove = fullMove;
}

void ChessBoard::loadGameHistory(const std::uint64_t* keys, int count)
{
    // Half of the history array is the most that earlier positions may fill; the rest stays free
    // for plies played from here.
    constexpr int KEEP = PLY_HISTORY_SIZE / 2;
    if (!keys || count < 0)
        count = 0;
    // Keys run from oldest to newest and the oldest are dropped: with KEEP + 30 keys, copying
    // starts at index 30.
    const int first = count > KEEP ? count - KEEP : 0;
    int n = 0;
    for (int i = first; i < count; ++i, ++n) {
        ChessPlyRecord& r = m_plyHistory[n];
        // These records carry a key and no move, so they serve for comparing positions and cannot
        // be used to take moves back.
        r.move = NOMOVE;
        r.castleRights[0] = r.castleRights[1] = 0;
        r.enPassantSquare = 0;
        r.halfMoveClock = 0;
        r.positionKey = keys[i];
    }
    // Both counters move together, so loaded positions do not count as played moves in
    // fullMoveNumber.
    m_gameStartPly = m_currentPly = n;
}

int ChessBoard::fullMoveNumber() const
{
    const int plies = m_currentPly - m_gameStartPly;
    // Each ply flips the side, so the parity of the plies gives the side that began. The number
    // rises after Black's move: from White at move 1, three plies give 1 + 3 / 2 = 2; from Black
    // at move 1, one ply gives 1 + (1 + 1) / 2 = 2.
    const int startSide = m_sideToMove ^ (plies & 1);
    return m_startFullMove + (plies + startSide) / 2;
}

bool ChessBoard::fromFEN(const std::string& fen, std::string* error)
{
    // The error pointer may be null; the reason is then dropped and the result is still false.
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::istringstream in(fen);
    std::string placement, side, castling, ep;
    // Placement and side are required. Castling and en passant default to "-", and the two
    // counters to 0 and 1.
    if (!(in >> placement >> side))
        return fail("the FEN text needs at least the piece placement and the side to move");
    if (!(in >> castling))
        castling = "-";
    if (!(in >> ep))
        ep = "-";
    int halfMove = 0, fullMove = 1;
    std::string word;
    if (in >> word) {
        // Six digits at most keep std::stoi within an int, and the digits-only test rules out
        // signs, so nothing here can throw or turn negative.
        if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
            return fail("bad half-move clock \"" + word + "\"");
        halfMove = std::stoi(word);
        if (in >> word) {
            if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
                return fail("bad full-move number \"" + word + "\"");
            fullMove = std::stoi(word);
            if (fullMove < 1)
                fullMove = 1;
        }
    }
    if (in >> word)
        return fail("unexpected text after the full-move number");

    int codes[64] = {};
    // FEN starts at a8: ranks run downwards while files run upwards.
    int rank = 7, file = 0;
    for (char c : placement) {
        if (c == '/') {
            // A rank must be complete before the slash, and a slash after the last rank is
            // refused, so rank never falls below 0.
            if (file != 8 || rank == 0)
                return fail("a rank of the piece placement does not hold 8 squares");
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8)
                return fail("a rank of the piece placement holds more than 8 squares");
        } else {
            const int code = codeOfFenChar(c);
            if (code < 0)
                return fail(std::string("unknown piece letter '") + c + "'");
            // Checked before the write, since file 8 would put the piece on the next rank's a-file
            // or, on rank 8, past the array.
            if (file > 7)
                return fail("a rank of the piece placement holds more than 8 squares");
            codes[8 * rank + file++] = code;
        }
    }
    if (rank != 0 || file != 8)
        return fail("the piece placement does not describe 8 ranks of 8 squares");

    // Empty squares have kind 0 and so pass both tests. Exactly one king each is also what lets
    // the check test further down look up a king square.
    int kings[2] = {0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        if (pieceKind(codes[sq]) == KING)
            ++kings[pieceSide(codes[sq])];
        if (pieceKind(codes[sq]) == PAWN && (rankOf(sq) == 0 || rankOf(sq) == 7))
            return fail("a pawn stands on the first or last rank");
    }
    if (kings[WHITE] != 1 || kings[BLACK] != 1)
        return fail("each side needs exactly one king");

    if (side != "w" && side != "b")
        return fail("the side to move must be \"w\" or \"b\"");
    const int toMove = side == "w" ? WHITE : BLACK;

    // Repeated letters do no harm. A right whose king or rook is not at home is no error here;
    // initFromSquares drops it silently, unlike a wrong en passant square, which is refused below.
    int rights[2] = {0, 0};
    if (castling != "-") {
        for (char c : castling) {
            switch (c) {
            case 'K':
                rights[WHITE] |= CANCASTLEOO;
                break;
            case 'Q':
                rights[WHITE] |= CANCASTLEOOO;
                break;
            case 'k':
                rights[BLACK] |= CANCASTLEOO;
                break;
            case 'q':
                rights[BLACK] |= CANCASTLEOOO;
                break;
            default:
                return fail("bad castling field \"" + castling + "\"");
            }
        }
    }

    int epSquare = 0;
    if (ep != "-") {
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8')
            return fail("bad en passant field \"" + ep + "\"");
        // e6 gives 4 + 8 * 5 = 44. The text a1 gives 0, which backedEnPassant refuses.
        epSquare = (ep[0] - 'a') + 8 * (ep[1] - '1');
        if (backedEnPassant(codes, toMove, epSquare) == 0)
            return fail("no pawn can have just passed the en passant square " + ep);
    }

    // The side that just moved must not have left its king attacked.
    Bitboard p[16] = {};
    // The piece sets are built locally because the board's own members must stay unchanged until
    // the text has passed this last test.
    Bitboard occ = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (codes[sq]) {
            p[codes[sq]] |= bit(sq);
            occ |= bit(sq);
        }
    // If the side to move could take the king at once, the previous move would have been illegal.
    const int otherKing = firstOne(p[makePiece(toMove ^ 1, KING)]);
    if (squareAttackedBy(p, occ, otherKing, toMove))
        return fail("the side not to move is in check");

    initFromSquares(codes, static_cast<std::uint8_t>(toMove), halfMove, rights[WHITE], rights[BLACK], epSquare);
    // Has to follow initFromSquares, which sets the number to 1.
    m_startFullMove = fullMove;
    return true;
}

std::string ChessBoard::toFEN() const
{
    std::string s;
    for (int rank = 7; rank >= 0; --rank) {
        // Counts empty squares not yet written. It is flushed before a piece and at the end of the
        // rank, so e4 alone on its rank gives 4P3 for a white pawn.
        int run = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = m_squares[8 * rank + file];
            if (code == EMPTY) {
                ++run;
                continue;
            }
            if (run)
                s += static_cast<char>('0' + run);
            run = 0;
            s += FEN_CHARS[code];
        }
        if (run)
            s += static_cast<char>('0' + run);
        if (rank)
            s += '/';
    }
    s += m_sideToMove == WHITE ? " w " : " b ";
    // Remembering the length shows whether any right was written; if none was, the field needs a
    // dash.
    const std::size_t before = s.size();
    if (m_castleRights[WHITE] & CANCASTLEOO)
        s += 'K';
    if (m_castleRights[WHITE] & CANCASTLEOOO)
        s += 'Q';
    if (m_castleRights[BLACK] & CANCASTLEOO)
        s += 'k';
    if (m_castleRights[BLACK] & CANCASTLEOOO)
        s += 'q';
    if (s.size() == before)
        s += '-';
    s += ' ';
    s += m_enPassantSquare ? SQUARENAME[m_enPassantSquare] : "-";
    s += ' ' + std::to_string(m_halfMoveClock) + ' ' + std::to_string(fullMoveNumber());
    return s;
}

bool ChessBoard::isConsistent(std::string* why) const
{
    auto fail = [why](const std::string& w) {
        if (why)
            *why = w;
        return false;
    };
    // Takes m_squares as the truth and rebuilds sets and sums from it. The first difference is
    // reported through why, which may be null.
    Bitboard sets[16] = {};
    int pawns[2] = {0, 0}, pieces[2] = {0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        const int code = m_squares[sq];
        if (code == EMPTY)
            continue;
        // Must precede the use of the code as an index into sets.
        if (!validCode(code))
            return fail("bad code on " + std::string(SQUARENAME[sq]));
        sets[code] |= bit(sq);
        if (pieceKind(code) == PAWN)
            pawns[pieceSide(code)] += 100;
        else if (pieceKind(code) != KING)
            pieces[pieceSide(code)] += PIECEVALUES[code];
    }
    // Covers all 16 codes, so a stray bit in a set that belongs to no piece is found too.
    for (int code = 0; code < 16; ++code)
        if (sets[code] != m_pieces[code])
            return fail("piece set " + std::to_string(code) + " differs from the squares");
    const Bitboard white = sets[1] | sets[2] | sets[3] | sets[5] | sets[6] | sets[7];
    const Bitboard black = sets[9] | sets[10] | sets[11] | sets[13] | sets[14] | sets[15];
    if (white != m_colour[WHITE] || black != m_colour[BLACK] || (white | black) != m_occupied)
        return fail("the unions differ from the piece sets");
    if (pawns[0] != m_pawnMaterial[0] || pawns[1] != m_pawnMaterial[1] || pieces[0] != m_pieceMaterial[0] ||
        pieces[1] != m_pieceMaterial[1] || pawns[0] + pieces[0] - pawns[1] - pieces[1] != m_materialBalance)
        return fail("the material sums differ from the pieces");
    // Range checks come before computeKey because these values index the key tables. Whether king
    // and rooks still back the rights is not tested.
    if (m_sideToMove > 1 || m_castleRights[0] > 3 || m_castleRights[1] > 3 || m_enPassantSquare < 0 ||
        m_enPassantSquare > 63)
        return fail("side, rights or en passant square out of range");
    if (computeKey() != m_positionKey)
        return fail("the position key differs from the key computed from scratch");
    return true;
}

bool ChessBoard::samePosition(const ChessBoard& o) const
{
    // Beyond the position itself this compares the half-move clock and the current ply, so it
    // suits checking that taking a move back restored the board. The same placement reached after
    // a different number of plies counts as different. History records, search results and limits
    // are not compared.
    return std::memcmp(m_pieces, o.m_pieces, sizeof(m_pieces)) == 0 &&
           std::memcmp(m_colour, o.m_colour, sizeof(m_colour)) == 0 && m_occupied == o.m_occupied &&
           m_sideToMove == o.m_sideToMove && m_castleRights[0] == o.m_castleRights[0] &&
           m_castleRights[1] == o.m_castleRights[1] && m_enPassantSquare == o.m_enPassantSquare &&
           m_halfMoveClock == o.m_halfMoveClock && m_positionKey == o.m_positionKey &&
           std::memcmp(m_squares, o.m_squares, sizeof(m_squares)) == 0 && m_materialBalance == o.m_materialBalance &&
           m_pawnMaterial[0] == o.m_pawnMaterial[0] && m_pawnMaterial[1] == o.m_pawnMaterial[1] &&
           m_pieceMaterial[0] == o.m_pieceMaterial[0] && m_pieceMaterial[1] == o.m_pieceMaterial[1] &&
           m_currentPly == o.m_currentPly;
}
