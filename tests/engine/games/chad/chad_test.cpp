// Chad: the rules in one table, repetition, the ends of a game, and computer-against-
// computer games.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "engine/games/chad/chad.h"
#include "engine/perft.h"

namespace {

int at(int row, int col) { return row * Chad::SIZE + col; }

struct ChadScope : EngineScope<Chad> {
    ChadScope() : EngineScope<Chad>(std::make_unique<Chad>())
    {
        game().onInit();
        engine().m_interactive = false;
        engine().startNewGame();
    }
    struct Piece {
        int cell;
        STONE side;
        STONE_TYPE type;
    };
    void set(std::vector<Piece> const& pieces, STONE side)
    {
        for (int i = 0; i < board().m_count; ++i) {
            board().m_cells[i].m_stone = STONE_FREE;
            board().m_cells[i].m_type = 0;
        }
        for (Piece const& p : pieces) {
            board().m_cells[p.cell].m_stone = p.side;
            board().m_cells[p.cell].m_type = p.type;
        }
        engine().m_side = side;
        game().onSetupModeEnd();
    }
    MoveCode move(int from, int to) { return engine().doMove(MOVE_REAL, cell(to), cell(from)); }
};

constexpr STONE_TYPE R = Chad::ROOK, Q = Chad::QUEEN, K = Chad::KING;

}  // namespace

TEST(Chad, RulesTable)
{
    struct Case {
        char const* what;
        std::vector<ChadScope::Piece> pieces;
        int from, to;
        MoveCode code;
        STONE_TYPE typeAfter;  // of the piece on `to` after an accepted move
    };
    // Side 0's castle: rows 2-4, columns 2-4; side 1's: rows 7-9, columns 7-9. Side 0's enemy
    // wall: rows 6 and 10 at columns 7-9, columns 6 and 10 at rows 7-9.
    const Case cases[] = {
        {"a rook on the enemy wall captures into the castle and becomes a queen",
         {{at(3, 3), 0, K}, {at(8, 6), 0, R}, {at(8, 8), 1, K}, {at(8, 7), 1, R}},
         at(8, 6),
         at(8, 7),
         MOVE_DONE,
         Q},
        {"the same rook off the wall cannot capture",
         {{at(3, 3), 0, K}, {at(8, 5), 0, R}, {at(8, 8), 1, K}, {at(8, 7), 1, R}},
         at(8, 5),
         at(8, 7),
         MOVE_REJECTED,
         0},
        {"a rook entering the enemy castle without capturing becomes a queen",
         {{at(3, 3), 0, K}, {at(7, 11), 0, R}, {at(9, 9), 1, K}},
         at(7, 11),
         at(7, 8),
         MOVE_DONE,
         Q},
        {"a rook captures nothing outside the enemy castle",
         {{at(3, 3), 0, K}, {at(0, 0), 0, R}, {at(8, 8), 1, K}, {at(0, 5), 1, R}},
         at(0, 0),
         at(0, 5),
         MOVE_REJECTED,
         0},
        {"the king cannot leave its castle",
         {{at(2, 2), 0, K}, {at(8, 8), 1, K}},
         at(2, 2),
         at(1, 2),
         MOVE_REJECTED,
         0},
        {"the king steps inside its castle", {{at(3, 3), 0, K}, {at(8, 8), 1, K}}, at(3, 3), at(2, 2), MOVE_DONE, K},
        {"the king captures by a knight's jump inside its castle",
         {{at(2, 2), 0, K}, {at(4, 3), 1, Q}, {at(8, 8), 1, K}},
         at(2, 2),
         at(4, 3),
         MOVE_DONE,
         K},
        {"a move that leaves the own king to a rook on the wall is refused",
         {{at(3, 3), 0, K}, {at(3, 4), 0, R}, {at(3, 5), 1, R}, {at(8, 8), 1, K}},
         at(3, 4),
         at(0, 4),
         MOVE_REJECTED,
         0},
        {"a rook on an open line but off the wall does not attack",
         {{at(3, 3), 0, K}, {at(3, 4), 0, R}, {at(3, 11), 1, R}, {at(8, 8), 1, K}},
         at(3, 4),
         at(0, 4),
         MOVE_DONE,
         R},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ChadScope s;
        s.set(c.pieces, 0);
        EXPECT_EQ(s.move(c.from, c.to), c.code);
        if (c.code != MOVE_REJECTED) {
            EXPECT_EQ(s.cell(c.to)->m_type, c.typeAfter);
        }
    }
}

TEST(Chad, StartAndPerft)
{
    ChadScope s;
    // Counted by hand: the eight rooks of a full castle have 54 moves.
    EXPECT_EQ(s.game().perftTurns(0, 1), 54u);
    EXPECT_EQ(s.game().perftTurns(1, 1), 54u);
    EXPECT_EQ(s.cell(at(3, 3))->m_type, K);
    EXPECT_EQ(s.cell(at(8, 8))->m_type, K);
    EXPECT_EQ(s.cell(at(6, 8))->m_mark, 1) << "the walls are marked";
    EXPECT_NE(zu::findPerftGame("Chad"), nullptr);
}

// Mate wins; a side without a move that is not attacked draws.
TEST(Chad, EndsOfTheGame)
{
    {
        // Side 1's king alone in the corner of its castle; every cell it may go to is
        // attacked by a rook on its walls, the king itself is not: after any move of side 0,
        // side 1 cannot move: drawn.
        ChadScope s;
        s.set({{at(3, 3), 0, K}, {at(0, 0), 0, R}, {at(8, 6), 0, R}, {at(6, 8), 0, R}, {at(9, 9), 1, K}}, 0);
        EXPECT_EQ(s.move(at(0, 0), at(0, 1)), MOVE_DRAWN);
    }
    {
        // A rook on the wall gives mate to a king shut in by its own pieces.
        ChadScope s;
        s.set({{at(3, 3), 0, K},
               {at(6, 11), 0, R},
               {at(9, 9), 1, K},
               {at(8, 8), 1, R},
               {at(8, 9), 1, R},
               {at(9, 8), 1, R},
               {at(7, 8), 1, R},
               {at(8, 7), 1, R},
               {at(7, 9), 1, R},
               {at(9, 7), 1, R},
               {at(0, 11), 1, R}},
              0);
        EXPECT_EQ(s.move(at(6, 11), at(10, 11)), MOVE_DONE);  // on no wall yet
        EXPECT_EQ(s.move(at(0, 11), at(0, 10)), MOVE_DONE);
        EXPECT_EQ(s.move(at(10, 11), at(10, 9)), MOVE_WON) << "on the wall, in line with the king";
    }
}

// Only a move that brings a position back is refused; the other moves stay allowed.
TEST(Chad, RepetitionRefusesOnlyTheRepeatingMove)
{
    ChadScope s;
    ASSERT_EQ(s.move(at(2, 2), at(0, 2)), MOVE_DONE);
    ASSERT_EQ(s.move(at(9, 9), at(11, 9)), MOVE_DONE);
    ASSERT_EQ(s.move(at(0, 2), at(1, 2)), MOVE_DONE);
    ASSERT_EQ(s.move(at(11, 9), at(10, 9)), MOVE_DONE);
    // Back to where the rook stood two moves ago would bring back a position after move 1:
    ASSERT_EQ(s.move(at(1, 2), at(0, 2)), MOVE_DONE);
    EXPECT_EQ(s.move(at(10, 9), at(11, 9)), MOVE_REJECTED) << "that position stood on the board";
    EXPECT_EQ(s.move(at(10, 9), at(10, 11)), MOVE_DONE) << "other moves are still allowed";
    EXPECT_EQ(s.move(at(0, 2), at(0, 0)), MOVE_DONE);
}

class ChadSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(ChadSelfPlay, ComputerAgainstComputer)
{
    const int level = GetParam();
    ChadScope s;
    Chad& g = s.game();
    int moves = 0;
    const MoveCode end = selfplay::play(
        g, level, [&] { return std::to_string(g.m_king[0]) + "/" + std::to_string(g.m_king[1]); },
        [&](int from, int to) {
            for (auto const& m : g.legalMoves(s.engine().m_side, true))
                if (m.first == to && m.second == from)
                    return true;
            return false;
        },
        &moves);
    EXPECT_TRUE(end == MOVE_WON || end == MOVE_DRAWN) << end << " after " << moves;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChadSelfPlay, ::testing::Values(1, 2));
