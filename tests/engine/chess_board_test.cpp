// Chess engine position: tables, keys, loading, FEN text, mirror image.
#include <gtest/gtest.h>

#include <random>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"

using namespace chess;

namespace {

// Slider reach by walking the rays one square at a time: the reference for the
// table lookups.
Bitboard walk(int sq, Bitboard occ, const int (*dirs)[2], int n)
{
    Bitboard reach = 0;
    for (int i = 0; i < n; ++i)
        for (int f = fileOf(sq) + dirs[i][0], r = rankOf(sq) + dirs[i][1]; f >= 0 && f < 8 && r >= 0 && r < 8;
             f += dirs[i][0], r += dirs[i][1]) {
            // Added before the blocker test, so the first occupied square counts as reached,
            // whatever its colour, and the squares behind it do not.
            reach |= bit(8 * r + f);
            if (occ & bit(8 * r + f))
                break;
        }
    return reach;
}

// Steps are {file, rank} pairs, in the order walk reads them.
const int ROOK_DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const int BISHOP_DIRS[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

Bitboard squares(std::initializer_list<int> list)
{
    Bitboard b = 0;
    for (int sq : list)
        b |= bit(sq);
    return b;
}

}  // namespace

TEST(ChessTables, SliderLookupsMatchRayWalk)
{
    ChessBoard board;  // builds the tables
    std::mt19937_64 rng(12345);
    // The remainder picks the density: 0 keeps about a quarter of the squares occupied, 1 about
    // three quarters, 2 about half.
    for (int round = 0; round < 400; ++round) {
        // Sparse and dense occupancies alike.
        Bitboard occ = rng();
        if (round % 3 == 0)
            occ &= rng();
        if (round % 3 == 1)
            occ |= rng();
        // The slider's own square may be occupied or empty in occ. The walk starts one step away
        // and ignores it, so the lookup must give the same answer in both cases.
        for (int sq = 0; sq < 64; ++sq) {
            ASSERT_EQ(rookAttacks(occ, sq), walk(sq, occ, ROOK_DIRS, 4)) << "rook on " << SQUARENAME[sq];
            ASSERT_EQ(bishopAttacks(occ, sq), walk(sq, occ, BISHOP_DIRS, 4)) << "bishop on " << SQUARENAME[sq];
        }
    }
    // A bishop on d4 with pieces on b2 and f6.
    EXPECT_EQ(bishopAttacks(squares({D4, B2, F6}), D4), squares({C3, B2, E5, F6, E3, F2, G1, C5, B6, A7}));
}

TEST(ChessTables, StepTablesAndMasks)
{
    ChessBoard board;
    for (int f = 0; f < 8; ++f) {
        // Pawn tables are indexed for all 64 squares, including ranks a pawn can't move on from;
        // those entries must be empty and not spill over the board edge.
        EXPECT_EQ(BLACK_PAWN_ATTACKS[f], 0u);
        EXPECT_EQ(WHITE_PAWN_ATTACKS[56 + f], 0u);
        EXPECT_EQ(WHITE_PAWN_MOVES[56 + f], 0u);
    }
    // An a-file pawn has one capture, so a wrap round to the h-file would show up here.
    EXPECT_EQ(WHITE_PAWN_ATTACKS[A2], squares({B3}));
    EXPECT_EQ(BLACK_PAWN_ATTACKS[E7], squares({D6, F6}));
    EXPECT_EQ(WHITE_PAWN_DOUBLE_MOVES[E2], squares({E4}));
    // The double step exists from the home rank alone; from e3 the entry is empty.
    EXPECT_EQ(WHITE_PAWN_DOUBLE_MOVES[E3], 0u);
    EXPECT_EQ(BLACK_PAWN_DOUBLE_MOVES[E7], squares({E5}));
    EXPECT_EQ(KNIGHT_ATTACKS[A1], squares({B3, C2}));
    EXPECT_EQ(bitCount(KING_ATTACKS[E4]), 8);
    // A heading is the index step along a shared line from the first square to the second: +9 up
    // the a1-h8 diagonal, -8 down a file, 0 when no line joins them, as for a knight's jump.
    EXPECT_EQ(HEADINGS[A1][H8], 9);
    EXPECT_EQ(HEADINGS[E4][E1], -8);
    EXPECT_EQ(HEADINGS[H1][A8], 7);
    EXPECT_EQ(HEADINGS[B1][C3], 0);
    // Both end squares are left out, so a1 to d4 gives b2 and c3.
    EXPECT_EQ(BETWEEN[A1][D4], squares({B2, C3}));
    EXPECT_EQ(DISTANCE[A1][H8], 7);
    // Distance counts king steps, the larger of the file and rank differences: e4 to f6 is max(1,
    // 2) = 2.
    EXPECT_EQ(DISTANCE[E4][F6], 2);
    EXPECT_EQ(RAY_NW[E4], squares({D5, C6, B7, A8}));
    // This table counts file and rank from 1, file first: [5][4] is the fifth file, fourth rank.
    EXPECT_EQ(zu::BOARDINDEX[5][4], E4);
    EXPECT_EQ(zu::BITSET[E4], bit(E4));
    // Mirroring flips the rank and keeps the file, so 12 becomes 52.
    EXPECT_EQ(MIRROR[E2], E7);
    EXPECT_TRUE(BLACK_SQUARES & bit(A1));
    EXPECT_FALSE(WHITE_SQUARES & bit(A1));
}

TEST(ChessTables, SecondBoardKeepsKeys)
{
    ChessBoard first;
    // Read while one board exists. If building another board drew new keys, positions hashed
    // earlier would no longer match themselves.
    const std::uint64_t side = KEY.side(), piece = KEY.piece(E4, WHITE_KNIGHT);
    ChessBoard second;
    EXPECT_EQ(KEY.side(), side);
    EXPECT_EQ(KEY.piece(E4, WHITE_KNIGHT), piece);
    EXPECT_NE(KEY.piece(E4, WHITE_KNIGHT), KEY.piece(E4, BLACK_KNIGHT));
}

TEST(ChessBoardLoad, StartPosition)
{
    auto board = std::make_unique<ChessBoard>();
    EXPECT_EQ(board->init(), 0);
    EXPECT_EQ(board->m_materialBalance, 0);
    // Eight pawns at 100 each; pawns are totalled apart from the pieces.
    EXPECT_EQ(board->m_pawnMaterial[WHITE], 800);
    EXPECT_EQ(board->m_pieceMaterial[WHITE], 3100);
    EXPECT_EQ(board->m_pieceMaterial[BLACK], 3100);
    // Rebuilds the key from its parts to check the one init stored. Each square owns 16
    // consecutive entries, so piece keys for e4 start at 16 * 28 = 448, and XOR makes the order of
    // the parts irrelevant.
    std::uint64_t key = 0;
    for (int sq = 0; sq < 64; ++sq)
        if (board->m_squares[sq])
            key ^= KEY[16 * sq + board->m_squares[sq]];
    // The four entries lie above the piece range, which ends at 16 * 63 + 15 = 1023, and belong to
    // the start position's key as well.
    key ^= KEY[1089] ^ KEY[1090] ^ KEY[1091] ^ KEY[1092];
    EXPECT_EQ(board->m_positionKey, key);
    EXPECT_EQ(board->toFEN(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_TRUE(board->isConsistent());
}

TEST(ChessBoardLoad, RightsNeedKingAndRookAtHome)
{
    auto board = std::make_unique<ChessBoard>();
    // No rook on h1, the black king off e8: only white's queen side remains.
    ASSERT_TRUE(board->fromFEN("r4k1r/8/8/8/8/8/8/R3K3 w KQkq - 0 1"));
    EXPECT_EQ(board->m_castleRights[WHITE], CANCASTLEOOO);
    // Both black rooks are at home, but the king on f8 alone is enough to lose both rights.
    EXPECT_EQ(board->m_castleRights[BLACK], 0);
    // The text written back shows the corrected rights, not the "KQkq" that was read.
    EXPECT_EQ(board->toFEN(), "r4k1r/8/8/8/8/8/8/R3K3 w Q - 0 1");
    EXPECT_TRUE(board->isConsistent());

    // Loading squares directly drops the same rights.
    int codes[64] = {};
    codes[E1] = WHITE_KING;
    codes[H1] = WHITE_ROOK;
    codes[E8] = BLACK_KING;
    board->initFromSquares(codes, 0, 0, 3, 3, 0);
    // White has a rook on h1 and none on a1, so the short side survives; Black's king is at home
    // without a rook.
    EXPECT_EQ(board->m_castleRights[WHITE], CANCASTLEOO);
    EXPECT_EQ(board->m_castleRights[BLACK], 0);
}

TEST(ChessBoardFen, RoundTrip)
{
    // These texts are in the form toFEN writes, so they can be compared letter for letter. In the
    // first, e3 is kept although no black pawn stands ready to capture there.
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 37 61",
        "4k3/8/8/8/8/8/8/4K2R b K - 99 120",
    };
    auto board = std::make_unique<ChessBoard>();
    for (const char* fen : fens) {
        std::string error;
        ASSERT_TRUE(board->fromFEN(fen, &error)) << fen << ": " << error;
        EXPECT_EQ(board->toFEN(), fen);
        EXPECT_TRUE(board->isConsistent());
    }
    // The half-move clock and move number follow the moves.
    ASSERT_TRUE(board->fromFEN("4k3/8/8/8/8/8/8/4K2R b K - 99 120"));
    // Filled in by isValidTextMove, which needs a legal move in the current position.
    ChessMove move = NOMOVE;
    ASSERT_TRUE(board->isValidTextMove("e8d7", move));
    board->makeMove(move);
    // A king move without capture takes the clock from 99 to 100, and the move number rises to 121
    // because Black has moved. White's right to castle is untouched.
    EXPECT_EQ(board->toFEN(), "8/3k4/8/8/8/8/8/4K2R w K - 100 121");
    // Missing clocks read as 0 and 1.
    ASSERT_TRUE(board->fromFEN("4k3/8/8/8/8/8/8/4K3 w - -"));
    EXPECT_EQ(board->toFEN(), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(ChessBoardFen, BadTextIsRefusedAndChangesNothing)
{
    const char* const bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",                 // no side to move
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",    // bad side
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // rank of 9
        "rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // 7 ranks
        "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // 9 ranks
        "rnbqkbnr/ppppXppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // unknown letter
        "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",      // no black king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1",       // two white kings
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                              // pawn on the last rank
        "4k3/8/8/8/8/8/8/4K2R w X - 0 1",                              // castling letter
        "4k3/8/8/8/8/8/8/4K2R w K e9 0 1",                             // en passant text
        "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",                            // en passant of the mover's pawn
        "4k3/8/8/8/8/8/8/4K2R w K - x 1",                              // clock
        "4k3/8/8/8/8/8/8/4K2R w K - 0 1 extra",                        // trailing text
        "4k3/8/8/8/8/8/8/4R1K1 w - - 0 1",                             // the side not to move in check
    };
    auto board = std::make_unique<ChessBoard>();
    // Gives the board a known position, against which each refused text is checked for side
    // effects.
    board->init();
    for (const char* fen : bad) {
        std::string error;
        EXPECT_FALSE(board->fromFEN(fen, &error)) << fen;
        EXPECT_FALSE(error.empty()) << fen;
        // Some texts fail at the very last field, such as the one with trailing words, so nothing
        // may be written to the board until the whole text has passed.
        EXPECT_EQ(board->toFEN(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1") << fen;
    }
}

TEST(ChessBoardMirror, ColourReversedImage)
{
    auto board = chesstest::boardFromFEN("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    ASSERT_TRUE(board);
    board->mirror();
    // Ranks are turned upside down and colours swapped, and with them the side to move (w to b)
    // and the rights (kq to KQ).
    EXPECT_EQ(board->toFEN(), "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1");
    EXPECT_TRUE(board->isConsistent());
    // Swapping colours doesn't change how many lines of play there are, so the mirrored board must
    // give the original's count.
    EXPECT_EQ(board->perft(3), 9467u);

    ASSERT_TRUE(board->fromFEN("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
    board->mirror();
    EXPECT_EQ(board->m_enPassantSquare, E6);
    // Mirroring twice must give back the starting text, including the en passant square e3.
    board->mirror();
    EXPECT_EQ(board->toFEN(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

TEST(ChessTimer, MonotonicAndStoppable)
{
    Timer timer;
    // A timer that hasn't been started reads 0.
    EXPECT_EQ(timer.getms(), 0u);
    timer.init();
    const std::uint64_t a = timer.getms();
    const std::uint64_t b = timer.getms();
    // Equality is allowed because both readings may fall within the same millisecond.
    EXPECT_LE(a, b);
    timer.stop();
    const std::uint64_t stopped = timer.getms();
    // After stop the reading is frozen, so two calls agree however much time passes between them.
    EXPECT_EQ(timer.getms(), stopped);
    timer.reset();
    EXPECT_EQ(timer.getms(), 0u);
    EXPECT_FALSE(timer.isRunning());
}
