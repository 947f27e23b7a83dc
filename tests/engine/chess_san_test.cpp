// The chess game's reader of standard algebraic notation, which the board reads notation 15
// through: pawns, pieces, castling, captures, promotions, en passant, disambiguation, paths
// and pins.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "chess_game_fixture.h"
#include "engine/notation.h"
#include "support/testGame.h"

namespace {

// Sets the chess board from FEN ranks, rank 8 first; upper case is White (side 0).
void setChess(BaseBoard& b, std::vector<std::string> const& ranks)
{
    for (int i = 0; i < 64; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    for (int k = 0; k < 8; ++k) {
        const int row = 7 - k;
        int col = 0;
        for (char ch : ranks[k]) {
            if (ch >= '1' && ch <= '8') {
                col += ch - '0';
                continue;
            }
            STONE side;
            const STONE_TYPE t = zu::fromChar(4, static_cast<char>(std::tolower(ch)), side);
            b.m_cells[8 * row + col].m_stone = std::isupper(static_cast<unsigned char>(ch)) ? 0 : 1;
            b.m_cells[8 * row + col].m_type = t;
            ++col;
        }
    }
}

int sq(char const* name) { return 8 * (name[1] - '1') + (name[0] - 'a'); }

class SanTest : public ChessGameTest {
protected:
    // The move as from and to square names, or "refused".
    std::string read(char const* text, STONE side = 0)
    {
        engine().m_side = side;
        XMove move;
        if (!board().fromString(text, 15, move))
            return "refused";
        std::string out;
        out += char('a' + move.from % 8);
        out += char('1' + move.from / 8);
        out += char('a' + move.to % 8);
        out += char('1' + move.to / 8);
        if (move.type)
            out += "=" + std::to_string(move.type);
        return out;
    }
};

}  // namespace

TEST_F(SanTest, PawnsKnightsAndCastling)
{
    BaseBoard& b = board();
    setChess(b, {"r3k2r", "pppppppp", "8", "8", "8", "8", "PPPPPPPP", "RN2K1NR"});
    EXPECT_EQ(read("e4"), "e2e4");
    EXPECT_EQ(read("e3"), "e2e3");
    EXPECT_EQ(read("Nf3"), "g1f3");
    EXPECT_EQ(read("Nc3"), "b1c3");
    EXPECT_EQ(read("N c3 !?"), "b1c3");
    EXPECT_EQ(read("O-O"), "e1g1");
    EXPECT_EQ(read("0-0"), "e1g1");
    EXPECT_EQ(read("O-O-O"), "e1c1");
    EXPECT_EQ(read("O-O", 1), "e8g8");
    EXPECT_EQ(read("0-0-0+", 1), "e8c8");
    EXPECT_EQ(read("d5", 1), "d7d5");
    EXPECT_EQ(read("e5"), "refused") << "no white pawn can reach e5";
    EXPECT_EQ(read("Na3"), "b1a3");
    EXPECT_EQ(read("Ne4"), "refused");
    EXPECT_EQ(read("Ke9"), "refused");
    EXPECT_EQ(read("Nxf3"), "refused") << "a capture needs a piece to take";
    EXPECT_EQ(read("Ng1"), "refused") << "own piece on the target";
    EXPECT_EQ(read(""), "refused");
    EXPECT_EQ(read("hello"), "refused");
    EXPECT_EQ(read("Zf3"), "refused");
}

TEST_F(SanTest, CapturesPromotionsAndEnPassant)
{
    BaseBoard& b = board();
    setChess(b, {"3q3k", "4P3", "8", "3pP3", "8", "8", "8", "4K3"});
    EXPECT_EQ(read("exd8=Q"), "e7d8=8");
    EXPECT_EQ(read("exd8=N+"), "e7d8=6");
    EXPECT_EQ(read("exd8Q"), "e7d8=8");
    EXPECT_EQ(read("e8=R"), "e7e8=7");
    EXPECT_EQ(read("e8=K"), "refused");
    EXPECT_EQ(read("e6=Q"), "refused") << "a promotion only on the last row";
    EXPECT_EQ(read("exd8"), "e7d8");
    // d5 is a black pawn that has just moved from d7: e5 takes it en passant on d6.
    XMoveH& last = engine().m_history[0];
    last.from = sq("d7");
    last.to = sq("d5");
    engine().m_moveIndex = 1;
    EXPECT_EQ(read("exd6"), "e5d6");
    EXPECT_EQ(read("exd6 e.p."), "e5d6");
    last.from = sq("d6");
    EXPECT_EQ(read("exd6"), "refused") << "the pawn did not make a double step";
    engine().m_moveIndex = 0;
    EXPECT_EQ(read("exf6"), "refused") << "nothing to take on f6";
    EXPECT_EQ(read("e6"), "e5e6");
    EXPECT_EQ(read("d6"), "refused") << "no white pawn stands behind d6";
}

TEST_F(SanTest, DisambiguationPathsAndPins)
{
    BaseBoard& b = board();
    setChess(b, {"k7", "8", "8", "7Q", "8", "R7", "8", "RN1K1N1Q"});
    EXPECT_EQ(read("Nbd2"), "b1d2");
    EXPECT_EQ(read("Nfd2"), "f1d2");
    EXPECT_EQ(read("R1a2"), "a1a2");
    EXPECT_EQ(read("R3a2"), "a3a2");
    EXPECT_EQ(read("Qh5h4"), "h5h4");
    EXPECT_EQ(read("Q1h4"), "h1h4");
    EXPECT_EQ(read("Qhe4"), "h1e4") << "only the queen on h1 reaches e4";
    EXPECT_EQ(read("Qh5e1"), "refused") << "the path is not a line";

    // The knight on c3 is pinned against its king by the bishop on a5: Ne2 means the one
    // on g3.
    setChess(b, {"k7", "8", "8", "b7", "8", "2N3N1", "8", "4K3"});
    EXPECT_EQ(read("Ne2"), "g3e2");
    EXPECT_EQ(read("Nce2"), "refused");
    // A bishop whose diagonal is blocked is not the one that moves.
    setChess(b, {"k7", "8", "8", "8", "8", "8", "1P5K", "B3B3"});
    EXPECT_EQ(read("Bc3"), "e1c3");
    EXPECT_EQ(read("Bac3"), "refused");
}

TEST(SanReader, AGameThatReadsNoSanRefusesIt)
{
    TestGameScope scope(TestGame::square(8, 8));
    scope.game().m_firstSetupType = 4;
    ASSERT_TRUE(scope.init());
    setChess(scope.board(), {"4k3", "8", "8", "8", "8", "8", "4P3", "4K3"});
    XEngine::pMe->m_side = 0;
    XMove move;
    EXPECT_FALSE(scope.board().fromString("e4", 15, move));
    EXPECT_TRUE(scope.board().fromString("e2-e4", 0, move)) << "its own notation still reads";
}
