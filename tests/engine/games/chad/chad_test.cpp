// Chad: the rules in one table, repetition, the ends of a game, and computer-against-
// computer games.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "../setupTry.h"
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

// A capture is valued by the exchange that follows it: a rook that takes a piece next to the
// enemy king is taken back, one that takes an undefended piece is not.
TEST(Chad, TheCaptureSearchValuesTheExchange)
{
    ChadScope s;
    // Side 1's king in a corner of its castle guards (7, 8) but not (9, 9).
    s.set({{at(3, 3), 0, K},
           {at(6, 8), 0, R},
           {at(10, 9), 0, R},
           {at(7, 7), 1, K},
           {at(7, 8), 1, R},
           {at(9, 9), 1, R}},
          0);
    auto value = [&](int from, int to) {
        EXPECT_NE(s.game().onMove(MOVE_CLASSIFY, s.cell(to), s.cell(from)), MOVE_REJECTED);
        return s.game().m_moveValue;
    };
    const double defended = value(at(6, 8), at(7, 8));
    const double free = value(at(10, 9), at(9, 9));
    EXPECT_LT(defended, free);
    EXPECT_DOUBLE_EQ(free, 10.0 + 25.0 + 2.0 - 10.0) << "a queen won for a rook: two rooks, one on the wall, "
                                                        "and a queen against one rook";
    EXPECT_DOUBLE_EQ(defended, 10.0 + 2.0 - 10.0) << "the queen is taken back";
    for (int level = 1; level <= 2; ++level) {
        s.game().m_level = level;
        s.engine().search(level + s.game().m_depthOffset);
        ASSERT_NE(s.board().m_to, nullptr);
        EXPECT_EQ(s.board().m_to->m_index, at(9, 9)) << "level " << level;
        EXPECT_EQ(s.board().m_from->m_index, at(10, 9)) << "level " << level;
    }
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
        [&](int from, int to) { return selfplay::listed(g, s.engine().m_side, from, to); }, &moves);
    EXPECT_TRUE(end == MOVE_WON || end == MOVE_DRAWN) << end << " after " << moves;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChadSelfPlay, ::testing::Values(1, 2));

// A position set up by hand: refused with the reason and set-up left open, or played on;
// a side to move without a move ends the game at once (mated: lost, else drawn).
TEST(Chad, SetupTable)
{
    struct Case {
        char const* what;
        std::vector<ChadScope::Piece> pieces;
        STONE side;
        char const* refusal;  // part of the reason; null when accepted
        GAME_RESULT result;   // 3 when the game goes on
    };
    const std::vector<ChadScope::Piece> blackShutIn = {
        {at(9, 9), 1, K}, {at(8, 8), 1, R}, {at(8, 9), 1, R}, {at(9, 8), 1, R},
        {at(7, 8), 1, R}, {at(8, 7), 1, R}, {at(7, 9), 1, R}, {at(9, 7), 1, R},
    };
    auto with = [](std::vector<ChadScope::Piece> a, std::vector<ChadScope::Piece> const& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<ChadScope::Piece> nineRooks = {{at(3, 3), 0, K}, {at(8, 8), 1, K}};
    for (int c = 0; c < 9; ++c)
        nineRooks.push_back({at(0, c), 0, R});
    const Case cases[] = {
        {"the kings alone", {{at(3, 3), 0, K}, {at(8, 8), 1, K}}, 0, nullptr, 3},
        {"a queen inside the enemy castle", {{at(3, 3), 0, K}, {at(8, 8), 1, K}, {at(7, 7), 0, Q}}, 1, nullptr, 3},
        {"the side to move attacked", {{at(3, 3), 0, K}, {at(8, 8), 1, K}, {at(6, 8), 0, R}}, 1, nullptr, 3},
        {"the side not to move attacked",
         {{at(3, 3), 0, K}, {at(8, 8), 1, K}, {at(6, 8), 0, R}},
         0,
         "Black's king is attacked, with White to move",
         3},
        {"a rook off the wall attacks nothing", {{at(3, 3), 0, K}, {at(8, 8), 1, K}, {at(0, 8), 0, R}}, 0, nullptr, 3},
        {"a king outside its castle", {{at(1, 1), 0, K}, {at(8, 8), 1, K}}, 0, "White's king stands outside", 3},
        {"a king in the enemy castle", {{at(3, 3), 0, K}, {at(3, 4), 1, K}}, 0, "Black's king stands outside", 3},
        {"two kings", {{at(3, 3), 0, K}, {at(2, 2), 0, K}, {at(8, 8), 1, K}}, 0, "White has two kings", 3},
        {"no king", {{at(3, 3), 0, K}, {at(8, 8), 1, R}}, 0, "Black has no king", 3},
        {"nine rooks", nineRooks, 1, "more than eight", 3},
        {"a rook inside the enemy castle", {{at(3, 3), 0, K}, {at(8, 8), 1, K}, {at(2, 2), 1, R}}, 0, "is a queen", 3},
        {"mated", with(blackShutIn, {{at(3, 3), 0, K}, {at(10, 9), 0, R}}), 1, nullptr, 0},
        {"no move, not attacked",
         {{at(3, 3), 0, K}, {at(0, 1), 0, R}, {at(8, 6), 0, R}, {at(6, 8), 0, R}, {at(9, 9), 1, K}},
         1,
         nullptr,
         2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ChadScope s;
        std::string cells(144, '.');
        for (ChadScope::Piece const& p : c.pieces)
            cells[p.cell] = "rqk"[p.type - R] - (p.side == 1 ? 'a' - 'A' : 0);
        const setuptry::Outcome r = setuptry::trySetup(s.board(), s.engine(), cells, c.side);
        if (c.refusal) {
            setuptry::expectRefused(r, c.refusal);
            continue;
        }
        ASSERT_TRUE(r.accepted) << r.prompt;
        EXPECT_EQ(s.game().m_result, c.result);
        EXPECT_EQ(s.game().m_gameOver, c.result != 3);
        EXPECT_EQ(s.game().hasLegalMove(c.side), c.result == 3);
        for (STONE side = 0; side < 2; ++side)
            EXPECT_EQ(s.board().m_cells[s.game().m_king[side]].m_type, K);
    }
    // A click in set-up mode goes rook, queen, king, then the other side's, then free.
    ChadScope s;
    s.board().setSetupMode(1);
    CELL& cell = s.board().m_cells[at(0, 0)];
    const std::pair<STONE, STONE_TYPE> order[] = {{0, R}, {0, Q}, {0, K}, {1, R}, {1, Q}, {1, K}, {STONE_FREE, R}};
    for (auto const& step : order) {
        s.board().selectCell(&cell, &cell);
        EXPECT_EQ(cell.m_stone, step.first);
        if (step.first != STONE_FREE) {
            EXPECT_EQ(cell.m_type, step.second);
        }
    }
}
