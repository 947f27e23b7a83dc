// Perft of the chess engine's move generator against published counts.
#include <gtest/gtest.h>

#include <memory>

#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"

namespace {

// Each table row drives one parameterised test that loads the FEN, walks the move tree to the
// given depth and expects the exact leaf count. The same rows, at a depth of at most 3, then feed
// a second test in which two ways of counting must agree on one board. A last test splits the
// start position's count over its root moves and adds the parts up again. The walks run on the
// loaded board itself, so they must put it back before it is read or walked again.
struct PerftCase {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// Published counts: the start position, "Kiwipete" and the other standard
// positions, and positions built around the special rules (en passant that
// would expose the king, castling out of or into check, promotions).
const PerftCase PERFT_CASES[] = {
    {"start1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 20},
    {"start2", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, 400},
    {"start3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
    {"start4", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
    {"start5", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"start6", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 119060324},
    {"kiwipete1", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 1, 48},
    {"kiwipete2", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"kiwipete3", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"kiwipete4", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, 4085603},
    {"position3_5", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"position4_4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"position4mirrored_4", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"position5_4", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"position6_4", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4, 3894594},
    {"epExposesKing", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 6, 1134888},
    {"epIntoCheck", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 6, 1440467},
    {"shortCastleGivesCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 6, 661072},
    {"longCastleGivesCheck", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 6, 803711},
    {"castleRights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, 1274206},
    {"castlingPrevented", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 4, 1720476},
    {"promoteOutOfCheck", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 6, 3821001},
    {"discoveredCheck", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 5, 1004658},
    {"promoteToGiveCheck", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
    {"underpromoteToCheck", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
    {"selfStalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
    {"stalemateCheckmate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 7, 567584},
    {"doubleCheck", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
};

// Holds no state; it only hands a row of the table to the TEST_P body through GetParam().
class ChessPerft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(ChessPerft, MatchesPublishedCount)
{
    const PerftCase& c = GetParam();
    auto board = std::make_unique<ChessBoard>();
    std::string error;
    ASSERT_TRUE(board->fromFEN(c.fen, &error)) << error;
    // Taken from the loaded board and not from c.fen, so the later comparison concerns the walk
    // alone and not how the FEN was spelled.
    const std::string before = board->toFEN();
    EXPECT_EQ(board->perft(c.depth), c.nodes);
    // The walk leaves the position as it found it.
    EXPECT_EQ(board->toFEN(), before);
    // Equal FEN text does not cover the incrementally kept state, so that is checked separately.
    EXPECT_TRUE(board->isConsistent());
}

INSTANTIATE_TEST_SUITE_P(Published, ChessPerft, ::testing::ValuesIn(PERFT_CASES),
                         [](const ::testing::TestParamInfo<PerftCase>& info) { return std::string(info.param.name); });

// The shortcut legality test (pins, checks) agrees with playing every
// pseudo-legal move and looking at the king, as the search does.
TEST(ChessPerft, PinShortcutAgreesWithMakeMove)
{
    auto board = std::make_unique<ChessBoard>();
    for (const PerftCase& c : PERFT_CASES) {
        ASSERT_TRUE(board->fromFEN(c.fen));
        // Caps the cost of the second walk: start6 runs at depth 3, start2 stays at 2.
        const int depth = c.depth > 3 ? 3 : c.depth;
        // EXPECT, not ASSERT, so one differing row does not hide the rows after it.
        EXPECT_EQ(chess::perftByMakeMove(*board, depth), board->perft(depth)) << c.name;
    }
}

TEST(ChessPerft, DivideAddsUp)
{
    auto board = std::make_unique<ChessBoard>();
    board->init();
    const auto divide = chess::perftDivide(*board, 3);
    // Must stop the test on a mismatch, because front() below is undefined on an empty result.
    ASSERT_EQ(divide.size(), 20u);
    std::uint64_t total = 0;
    for (const auto& d : divide)
        total += d.second;
    // The same figure as the start3 row: the 20 subtrees together hold every leaf at depth 3.
    EXPECT_EQ(total, 8902u);
    EXPECT_EQ(divide.front().first, "a2a3");
}

}  // namespace
