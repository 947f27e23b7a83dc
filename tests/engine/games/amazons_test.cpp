// Amazons: the published turn counts, the two half moves of a turn, the ends, set-up
// positions that rebuild the game's own state, the openings and computer-against-computer
// games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "boardGameTestUtil.h"
#include "engine/games/amazons/amazons.h"
#include "engine/zu.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

int cellOf(char const* name)
{
    // "d1" -> row 0, column 3; "j10" -> row 9, column 9.
    return (std::atoi(name + 1) - 1) * 10 + (name[0] - 'a');
}

std::string stateOf(Amazons const& g)
{
    std::string s;
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 4; ++k)
            s += std::to_string(g.amazon(side, k)) + ",";
    return s + std::to_string(g.phase()) + "/" + std::to_string(g.movingAmazon()) + "/" +
           std::to_string(g.closedCells()) + "/" + std::to_string(g.freeCells()) + "/" + std::to_string(g.key());
}

// Amazons at the given cells (side 0 first), arrows on `closed`, side 0 to move.
std::string positionOf(std::vector<char const*> const& x, std::vector<char const*> const& o,
                       std::vector<char const*> const& closed, char side = 'x')
{
    std::string s(101, '.');
    s[0] = side;
    for (char const* c : x)
        s[1 + cellOf(c)] = 'q';
    for (char const* c : o)
        s[1 + cellOf(c)] = 'Q';
    for (char const* c : closed)
        s[1 + cellOf(c)] = '#';
    return s;
}

}  // namespace

TEST(AmazonsGame, PerftFromTheStartMatchesThePublishedCounts)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    EXPECT_EQ(game.perftTurns(0, 1), 2176u);
    EXPECT_EQ(game.perftTurns(0, 2), 4307152u);
    EXPECT_TRUE(game.stateAgrees());
}

TEST(AmazonsGame, ATurnIsAQueenMoveAndAnArrow)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    int targets[100];
    const int n = game.queenTargets(*board().cell(cellOf("d1")), targets);
    std::vector<int> got(targets, targets + n), want;
    for (char const* c : {"a1", "b1", "c1", "e1", "f1", "d2", "d3", "d4", "d5", "d6",
                          "d7", "d8", "d9", "c2", "b3", "e2", "f3", "g4", "h5", "i6"})
        want.push_back(cellOf(c));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    EXPECT_EQ(scope.play(cellOf("d5"), cellOf("d1")), MOVE_AGAIN);
    EXPECT_EQ(engine().m_side, 0) << "the same side shoots";
    EXPECT_EQ(game.phase(), 1);
    // Another amazon marks nothing and may not shoot.
    game.onSelectCell(board().cell(cellOf("g1")), 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(board().cell(i)->m_available, CELL_AVAILABLE) << i;
    EXPECT_EQ(scope.play(cellOf("g5"), cellOf("g1")), MOVE_REJECTED);
    EXPECT_EQ(scope.play(cellOf("e7"), cellOf("d5")), MOVE_REJECTED) << "not along a line";
    EXPECT_EQ(scope.play(cellOf("d9"), cellOf("d5")), MOVE_DONE);
    EXPECT_EQ(board().cell(cellOf("d9"))->m_stone, STONE_CLOSED);
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_EQ(game.closedCells(), 1);
    EXPECT_TRUE(game.stateAgrees());
    EXPECT_EQ(scope.play(cellOf("d8"), cellOf("d10")), MOVE_REJECTED) << "no move over the arrow";
    EXPECT_EQ(scope.play(cellOf("d9"), cellOf("g10")), MOVE_REJECTED) << "nor onto it";
}

// A queen move that shuts in the opponent's last free amazon wins at once, without its
// arrow; an arrow that shuts in the mover's own last one loses, even when the opponent is
// shut in too.
TEST(AmazonsGame, EndsOfTheGame)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    // o's amazons on a10, c10 and e10 are walled in; the one on j10 has one free neighbour,
    // i10, which x's amazon on h10 takes.
    ASSERT_TRUE(scope.setPosition(
        positionOf({"h10", "a1", "b1", "c1"}, {"a10", "c10", "e10", "j10"},
                   {"b10", "d10", "f10", "g10", "a9", "b9", "c9", "d9", "e9", "f9", "g9", "h9", "i9", "j9"})));
    EXPECT_EQ(scope.play(cellOf("i10"), cellOf("h10")), MOVE_WON) << "without the arrow";
    EXPECT_TRUE(game.m_gameOver);

    // x's amazons on j10, j9 and i10 are shut in; the one on a1 lives in a pocket of three
    // cells, a1, a2 and b1, and fills it with its own arrows.
    ASSERT_TRUE(scope.setPosition(positionOf({"a1", "j10", "j9", "i10"}, {"e5", "f5", "e6", "f6"},
                                             {"a3", "b3", "b2", "c1", "c2", "h10", "h9", "i9", "h8", "i8", "j8"})));
    EXPECT_EQ(scope.play(cellOf("b1"), cellOf("a1")), MOVE_AGAIN);
    EXPECT_EQ(scope.play(cellOf("a1"), cellOf("b1")), MOVE_DONE) << "a1 closed, a2 still free";
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_EQ(scope.play(cellOf("e4"), cellOf("e5")), MOVE_AGAIN);
    EXPECT_EQ(scope.play(cellOf("e5"), cellOf("e4")), MOVE_DONE);
    EXPECT_EQ(scope.play(cellOf("a2"), cellOf("b1")), MOVE_AGAIN);
    EXPECT_EQ(scope.play(cellOf("b1"), cellOf("a2")), MOVE_LOST) << "the arrow shuts in x's last free amazon";
}

// The widths by level and stage, and the king-step terms, which only arrows have.
TEST(AmazonsGame, EvaluationTermsAndWidths)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    const int level = game.m_level;
    game.m_level = 1;
    const int open[] = {40, 15, 48, 7, 6, 5, 5, 4, 4, 2, 2};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(game.getMaxMovesForSearch(20 - i), open[i]) << i;

    auto values = [&] {
        std::vector<double> v;
        for (GAMEMOVE const& m : scope.listed())
            v.push_back(m.value);
        return v;
    };
    const std::vector<double> queens = values();
    game.m_vecEAttributes[5].m_value[0] = 2000;  // "King ownerships"
    game.setEV(0);
    EXPECT_EQ(values(), queens) << "no king terms for a queen move";
    ASSERT_EQ(scope.play(cellOf("d7"), cellOf("d1")), MOVE_AGAIN);
    const std::vector<double> arrows = values();
    game.setDefaultEvaluationValues(-1);
    game.setEV(0);
    EXPECT_NE(values(), arrows) << "an arrow's value has them";

    // From 50 arrows on the late table.
    std::vector<char const*> closed;
    static char names[50][4];
    for (int i = 0; i < 50; ++i) {
        std::snprintf(names[i], sizeof names[i], "%c%d", 'a' + i % 10, 6 + i / 10);
        closed.push_back(names[i]);
    }
    ASSERT_TRUE(scope.setPosition(positionOf({"a1", "b1", "c1", "d1"}, {"g1", "h1", "i1", "j1"}, closed)));
    scope.listed();
    EXPECT_EQ(game.stage(), 2);
    EXPECT_EQ(game.getMaxMovesForSearch(18), 10);
    EXPECT_EQ(game.getMaxMovesForSearch(20), 40);
    game.m_level = level;
}

// A set-up or stored position rebuilds the amazon arrays, the counts and the key.
TEST(AmazonsGame, ASetUpPositionRebuildsTheGamesState)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    ASSERT_TRUE(
        scope.setPosition(positionOf({"a1", "b2", "c3", "d4"}, {"j10", "i9", "h8", "g7"}, {"e5", "f6", "a10"})));
    EXPECT_TRUE(game.stateAgrees());
    EXPECT_EQ(game.closedCells(), 3);
    EXPECT_EQ(game.freeCells(), 89);
    EXPECT_EQ(game.amazon(0, 0), cellOf("a1"));
    EXPECT_EQ(game.amazon(1, 3), cellOf("j10"));
    const std::vector<GAMEMOVE> list = scope.listed();
    EXPECT_FALSE(list.empty());
    for (GAMEMOVE const& m : list)
        EXPECT_EQ(board().cell(m.from)->m_stone, 0);
    EXPECT_FALSE(scope.setPosition(positionOf({"a1", "b2", "c3"}, {"j10", "i9", "h8", "g7"}, {}))) << "three amazons";
    EXPECT_FALSE(scope.setPosition(positionOf({"a1", "b2", "c3", "d4"}, {"j10", "i9", "h8", "g7"},
                                              {"b1", "a2", "c2", "c1", "d3", "b3", "a3", "e3", "e4", "e5", "c4",
                                               "c5", "d5", "b4", "a4", "d2", "e2", "e1", "d1", "b5", "a5"})))
        << "x shut in already";
}

TEST(AmazonsGame, OpeningsAndOwnership)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    ASSERT_EQ(game.m_openings.size(), 3u);
    std::vector<std::string> names;
    for (Opening& o : game.m_openings) {
        names.push_back(o.m_name);
        o.load(board(), game);
        ASSERT_EQ(o.m_gameMoves.size(), 1u);
        EXPECT_EQ(o.m_gameMoves[0].from, cellOf("d1"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"D1D7", "D1D8", "D1D9"}));
    EXPECT_EQ(game.m_openings.front().m_gameMoves[0].to, cellOf("d7"));

    MyMenuP* menu = game.getGameMenu();
    MyMenuP* ownership = menu->m_items[0].m_submenu;
    ASSERT_NE(ownership, nullptr);
    EXPECT_EQ(game.onCommand(0, &ownership->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(board().cell(cellOf("d2"))->m_value, 1) << "one king step from d1";
    EXPECT_EQ(board().cell(cellOf("d4"))->m_value, 3) << "three from d1 and from a4";
    EXPECT_EQ(board().cell(cellOf("d1"))->m_value, 100) << "no step reaches an amazon";
    EXPECT_EQ(game.onCommand(0, &ownership->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(board().cell(cellOf("d2"))->m_value, 0);
}

// Computer-against-computer games to their end; every search leaves the position and the
// game's state as it found it, and every half move is one the rules allow.
class AmazonsSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(AmazonsSelfPlay, PlaysToAnEnd)
{
    Amazons& game = g_ZU.m_amazons;
    GameScope scope(game);
    engine().m_useOpenings = false;
    auto legal = [&](int from, int to) {
        if (from < 0 || board().cell(from)->m_stone != engine().m_side)
            return false;
        if (game.phase() == 1 && from != game.amazon(engine().m_side, game.movingAmazon()))
            return false;
        int targets[100];
        const int n = game.queenTargets(*board().cell(from), targets);
        return std::find(targets, targets + n, to) != targets + n;
    };
    // The opening of the deeper game is played at level 1: a full-width search of the open
    // board at level 3 takes minutes a move; it takes over once 40 arrows stand.
    if (GetParam() > 1) {
        const gametest::SelfPlayResult opening = gametest::selfPlay(
            game, 1, [&] { return stateOf(game); }, legal, [&] { return game.stateAgrees(); }, 80);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(opening.code, MOVE_DONE) << "the game goes on after 40 turns";
    }
    const gametest::SelfPlayResult r = gametest::selfPlay(
        game, GetParam(), [&] { return stateOf(game); }, legal, [&] { return game.stateAgrees(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(r.code == MOVE_WON || r.code == MOVE_LOST) << r.code << " after " << r.moves;
}

INSTANTIATE_TEST_SUITE_P(Levels, AmazonsSelfPlay, ::testing::Values(1, 3));
