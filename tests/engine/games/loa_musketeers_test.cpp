// Lines of Action and the Three Musketeers: the move rules against plain reference
// generators, the ends of the games, set-up positions that rebuild the games' own state,
// and computer-against-computer games to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "boardGameTestUtil.h"
#include "engine/games/loa/loa.h"
#include "engine/games/musketeers/musketeers.h"
#include "engine/zu.h"
#include "selfPlay.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

using selfplay::legalPairs;

// A plain Lines of Action board: 'x', 'o', '.' per cell, row by row.
struct RefLoa {
    int n;
    std::string cells;
    char at(int r, int c) const { return r < 0 || c < 0 || r >= n || c >= n ? '#' : cells[r * n + c]; }
    std::vector<std::pair<int, int>> moves(char side) const
    {
        static const int DR[8] = {-1, 1, 0, 0, -1, 1, -1, 1}, DC[8] = {0, 0, -1, 1, -1, 1, 1, -1};
        const char other = side == 'x' ? 'o' : 'x';
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n * n; ++i) {
            if (cells[i] != side)
                continue;
            const int r = i / n, c = i % n;
            for (int d = 0; d < 8; ++d) {
                int count = 0;
                for (int k = -n; k <= n; ++k) {
                    const char v = at(r + k * DR[d], c + k * DC[d]);
                    count += v == 'x' || v == 'o';
                }
                bool ok = true;
                for (int k = 1; k < count && ok; ++k)
                    ok = at(r + k * DR[d], c + k * DC[d]) != other && at(r + k * DR[d], c + k * DC[d]) != '#';
                const char land = at(r + count * DR[d], c + count * DC[d]);
                if (ok && land != '#' && land != side)
                    out.emplace_back(i, (r + count * DR[d]) * n + c + count * DC[d]);
            }
        }
        return out;
    }
    bool joined(char side) const
    {
        std::vector<int> seen(n * n, 0), stack;
        int total = 0, first = -1;
        for (int i = 0; i < n * n; ++i)
            if (cells[i] == side) {
                ++total;
                if (first < 0)
                    first = i;
            }
        if (total == 0)
            return false;
        stack.push_back(first);
        seen[first] = 1;
        int found = 0;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++found;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int r = i / n + dr, c = i % n + dc;
                    if (at(r, c) == side && !seen[r * n + c]) {
                        seen[r * n + c] = 1;
                        stack.push_back(r * n + c);
                    }
                }
        }
        return found == total;
    }
    std::uint64_t perft(char side, int depth)
    {
        if (depth == 0)
            return 1;
        const char other = side == 'x' ? 'o' : 'x';
        const auto list = moves(side);
        if (list.empty())
            return perft(other, depth - 1);
        std::uint64_t total = 0;
        for (auto [from, to] : list) {
            const std::string kept = cells;
            cells[to] = side;
            cells[from] = '.';
            const bool over = joined(side) || joined(other);
            total += over ? (depth == 1 ? 1 : 0) : perft(other, depth - 1);
            cells = kept;
        }
        return total;
    }
};

std::string loaState(Loa const& g)
{
    return std::to_string(g.stones(0)) + "/" + std::to_string(g.stones(1)) + "/" + std::to_string(g.key());
}

std::string musketeersState(Musketeers const& g)
{
    return std::to_string(g.soldiers()) + "/" + std::to_string(g.musketeer(0)) + "," + std::to_string(g.musketeer(1)) +
           "," + std::to_string(g.musketeer(2)) + "/" + std::to_string(g.key());
}

}  // namespace

// The stone on (0, 1) has exactly three moves at the Classic start: to (0, 7) over its own
// stones, to (2, 1) and to (2, 3).
TEST(LinesOfAction, TheClassicStartAndItsMoves)
{
    Loa& game = g_ZU.m_loa;
    const int variant = game.m_variant;
    game.m_variant = 0;
    GameScope scope(game);
    std::vector<int> t;
    for (GAMEMOVE const& m : scope.listed())
        if (m.from == 1)
            t.push_back(m.to);
    std::sort(t.begin(), t.end());
    EXPECT_EQ(t, (std::vector<int>{7, 17, 19}));
    std::string classic = "x.xxxxxx.";
    for (int r = 1; r < 7; ++r)
        classic += "o......o";
    classic += ".xxxxxx.";
    EXPECT_EQ(scope.position(), classic);
    RefLoa ref{8, scope.position().substr(1)};
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(game.perftTurns(0, d), ref.perft('x', d)) << d;
    game.m_variant = 1;
    scope.start();
    std::string eggs = "x.xoxoxo.";
    for (int r = 1; r < 7; ++r)
        eggs += r % 2 ? "o......x" : "x......o";
    eggs += ".oxoxox.";
    EXPECT_EQ(scope.position(), eggs) << "the eggs layout, 12 stones a side";
    game.m_variant = variant;
}

TEST(LinesOfAction, PerftAgreesWithAReferenceAlongRandomGames)
{
    Loa& game = g_ZU.m_loa;
    GameScope scope(game);
    std::srand(11);
    for (int trial = 0; trial < 8; ++trial) {
        RefLoa ref{8, scope.position().substr(1)};
        char side = 'x';
        for (int p = 0; p < 6 + 3 * trial; ++p) {
            const auto list = ref.moves(side);
            if (list.empty())
                break;
            auto [from, to] = list[std::rand() % list.size()];
            ref.cells[to] = side;
            ref.cells[from] = '.';
            side = side == 'x' ? 'o' : 'x';
            if (ref.joined('x') || ref.joined('o'))
                break;
        }
        if (ref.joined('x') || ref.joined('o'))
            continue;
        ASSERT_TRUE(scope.setPosition(std::string(1, side) + ref.cells));
        for (int d = 1; d <= 2; ++d)
            EXPECT_EQ(game.perftTurns(side == 'x' ? 0 : 1, d), ref.perft(side, d)) << ref.cells;
        EXPECT_TRUE(game.stateAgrees());
    }
}

std::string loaPosition(char side, std::vector<int> const& x, std::vector<int> const& o, int n = 8)
{
    std::string s(1 + n * n, '.');
    s[0] = side;
    for (int i : x)
        s[1 + i] = 'x';
    for (int i : o)
        s[1 + i] = 'o';
    return s;
}

// Joining wins; a capture that joins both sides wins for the mover; capturing all but one
// enemy stone loses, as the lone stone is joined; a side without a move passes.
TEST(LinesOfAction, EndsOfTheGame)
{
    Loa& game = g_ZU.m_loa;
    GameScope scope(game);
    // (2,0) steps along its diagonal (one stone on it) to (1,1), beside (0,0) and (0,1).
    ASSERT_TRUE(scope.setPosition(loaPosition('x', {0, 1, 16}, {63, 54, 36})));
    EXPECT_EQ(scope.play(9, 16), MOVE_WON);
    // (1,4) goes two cells along row 1 (two stones on it) onto o's (1,2): x is joined, and so is
    // o's remaining pair; the mover wins.
    ASSERT_TRUE(scope.setPosition(loaPosition('x', {0, 1, 12}, {10, 45, 46})));
    EXPECT_EQ(scope.play(10, 12), MOVE_WON);
    // The same capture leaving o one stone, with x not joined: x loses.
    ASSERT_TRUE(scope.setPosition(loaPosition('x', {0, 12, 56}, {10, 63})));
    EXPECT_EQ(scope.play(10, 12), MOVE_LOST);
    // o's two corner stones are walled in by x: o cannot move, so x moves again.
    ASSERT_TRUE(scope.setPosition(loaPosition('x', {1, 8, 9, 62, 55, 54, 29}, {0, 63})));
    EXPECT_TRUE(legalPairs(game, 1).empty());
    RefLoa ref{8, scope.position().substr(1)};
    EXPECT_TRUE(ref.moves('o').empty()) << "the reference agrees";
    EXPECT_EQ(scope.play(28, 29), MOVE_AGAIN);
    EXPECT_EQ(engine().m_side, 0);
    EXPECT_EQ(game.perftTurns(1, 2), game.perftTurns(0, 1)) << "the pass counts as one turn";
    EXPECT_TRUE(game.stateAgrees());
    // A move onto an own stone, or one the distance rule does not give, is refused.
    EXPECT_EQ(scope.play(9, 8), MOVE_REJECTED);
    EXPECT_EQ(scope.play(1, 9), MOVE_REJECTED);
    // Positions already decided are refused as set-ups.
    EXPECT_FALSE(scope.setPosition(loaPosition('x', {0, 1}, {63, 36})));
}

// A stored layout is taken only when the menu offers it; the menu applies it at the next game.
TEST(LinesOfAction, LayoutOptions)
{
    Loa& game = g_ZU.m_loa;
    const int variant = game.getSubCode();
    game.setSubCode(1);
    EXPECT_EQ(game.getSubCode(), 1);
    game.setSubCode(5);
    EXPECT_EQ(game.getSubCode(), 1) << "no layout 5: kept";
    game.setSubCode(-1);
    EXPECT_EQ(game.getSubCode(), 1);
    MyMenuP* menu = game.getGameMenu();
    EXPECT_EQ(menu->m_items[0].m_label, "Layout");  // the word of the rules and help pages
    MyMenuP* layouts = menu->m_items[0].m_submenu;
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(layouts->m_items[0].m_label, "Classic");
    EXPECT_EQ(game.onCommand(0, &layouts->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game.getSubCode(), 0);
    game.setSubCode(variant);

    // The 7 x 7 board leaves the middle row and column empty.
    GameScope scope(game);
    ASSERT_TRUE(game.setSizes(7, 7));
    scope.start();
    EXPECT_EQ(scope.position(), "x.xx.xx.o.....oo.....o.......o.....oo.....o.xx.xx.");
    EXPECT_EQ(scope.position().size(), 50u);
    ASSERT_TRUE(game.setSizes(8, 8));
}

// At the start the musketeers have 8 captures and the soldiers none.
TEST(ThreeMusketeers, TheStartAndTheMoves)
{
    Musketeers& game = g_ZU.m_musketeers;
    GameScope scope(game);
    EXPECT_EQ(scope.position(), "xxoooooooooooxooooooooooox");
    EXPECT_EQ(legalPairs(game, 0).size(), 8u);
    EXPECT_EQ(legalPairs(game, 1).size(), 0u);
    EXPECT_EQ(game.perftTurns(0, 1), 8u);
    EXPECT_EQ(scope.listed().size(), 8u);
    EXPECT_EQ(std::string(game.getStoneName(0)), "Musketeers");
    EXPECT_EQ(std::string(game.getStoneName(1)), "Soldiers");
    // A diagonal step or a step onto a free cell is no musketeer move.
    EXPECT_EQ(scope.play(6, 0), MOVE_REJECTED);
    EXPECT_EQ(scope.play(1, 0), MOVE_DONE);
    EXPECT_EQ(game.soldiers(), 21);
    EXPECT_EQ(scope.play(0, 5), MOVE_DONE) << "a soldier steps onto the free cell";
    EXPECT_TRUE(game.stateAgrees());
}

// The soldiers each musketeer reaches, and whether one row or column meets all three
// reaches; the lone-chain form gives the ordering flag and charges a musketeer off that line.
TEST(ThreeMusketeers, GroupsOfReachableSoldiers)
{
    Musketeers& game = g_ZU.m_musketeers;
    GameScope scope(game);
    struct Case {
        char const* what;
        std::vector<int> soldiers;  // musketeers on 0, 12 and 24 unless given
        int result, singleResult;
        double value, singleValue;
        std::vector<int> musketeers = {0, 12, 24};
    };
    const Case cases[] = {
        {"three short groups off any common line", {1, 13, 23}, 0, 0, 15, 30},
        {"column 1 meets all three", {1, 11, 23, 22, 21}, 2, 2, 25, 50 - 100 * (2 + 2 + 4)},
        {"a soldier between two musketeers spoils the second group", {1}, 0, 0, 5, 0, {0, 2, 24}},
        {"a fork ends a lone chain but not a flood", {1, 6, 2, 13, 23}, 0, 0, 25, 30},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pos(26, '.');
        pos[0] = 'o';
        for (int i : c.musketeers)
            pos[1 + i] = 'x';
        for (int i : c.soldiers)
            pos[1 + i] = 'o';
        ASSERT_TRUE(scope.setPosition(pos)) << pos;
        const int cells[3] = {game.musketeer(0), game.musketeer(1), game.musketeer(2)};
        game.setAfterMove(cells);
        double value = 0, singleValue = 0;
        EXPECT_EQ(game.checkGroups(false, &value), c.result);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(game.checkGroups(true, &singleValue), c.singleResult);
        EXPECT_EQ(singleValue, c.singleValue);
    }
}

// The ends: in line loses for the musketeers and wins for the soldiers; the last soldier
// taken, or no soldier within reach, wins for the musketeers.
TEST(ThreeMusketeers, EndsOfTheGame)
{
    Musketeers& game = g_ZU.m_musketeers;
    GameScope scope(game);
    auto pos = [](char side, std::vector<int> const& musketeers, std::vector<int> const& soldiers) {
        std::string s(26, '.');
        s[0] = side;
        for (int i : musketeers)
            s[1 + i] = 'x';
        for (int i : soldiers)
            s[1 + i] = 'o';
        return s;
    };
    struct Case {
        char const* what;
        std::string position;
        int from, to;
        MoveCode code;
    };
    const Case cases[] = {
        {"a musketeer that lines them up loses", pos('x', {0, 10, 21}, {20, 2, 12}), 21, 20, MOVE_LOST},
        {"taking the last soldier wins", pos('x', {0, 12, 24}, {1}), 0, 1, MOVE_WON},
        {"no soldier within reach after a musketeer's move", pos('x', {0, 12, 24}, {1, 8}), 0, 1, MOVE_WON},
        {"a soldier's move that leaves every musketeer alone", pos('o', {0, 12, 24}, {1, 15}), 1, 2, MOVE_LOST},
        {"a soldier two cells away keeps the game going", pos('x', {0, 12, 24}, {1, 14}), 0, 1, MOVE_DONE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(scope.setPosition(c.position)) << c.position;
        EXPECT_TRUE(game.stateAgrees()) << "the soldier count and the musketeers follow the set-up";
        EXPECT_EQ(game.soldiers(), static_cast<int>(std::count(c.position.begin() + 1, c.position.end(), 'o')));
        EXPECT_EQ(scope.play(c.to, c.from), c.code);
    }
    EXPECT_FALSE(scope.setPosition(pos('x', {0, 5, 10, 20}, {1}))) << "four musketeers";
    EXPECT_FALSE(scope.setPosition(pos('x', {0, 1, 2}, {10}))) << "already in line";
}

// Computer-against-computer games at levels 1 and 3 to their ends, every search leaving
// the position and the games' own state as it found them.
class LoaMusketeersSelfPlay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(LoaMusketeersSelfPlay, PlaysToAnEnd)
{
    const int level = std::get<1>(GetParam());
    if (std::get<0>(GetParam()) == 0) {
        Loa& game = g_ZU.m_loa;
        GameScope scope(game);
        auto legal = [&](int from, int to) {
            for (auto [f, t] : legalPairs(game, engine().m_side))
                if (f == from && t == to)
                    return true;
            return false;
        };
        const gametest::SelfPlayResult r = gametest::selfPlay(
            game, level, [&] { return loaState(game); }, legal, [&] { return game.stateAgrees(); }, 400);
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(r.code == MOVE_WON || r.code == MOVE_LOST) << r.code << " after " << r.moves;
    } else {
        Musketeers& game = g_ZU.m_musketeers;
        GameScope scope(game);
        auto legal = [&](int from, int to) {
            return game.isLegal(from, to) && board().cell(from)->m_stone == engine().m_side;
        };
        const gametest::SelfPlayResult r = gametest::selfPlay(
            game, level, [&] { return musketeersState(game); }, legal, [&] { return game.stateAgrees(); });
        ASSERT_FALSE(HasFailure());
        EXPECT_TRUE(r.code == MOVE_WON || r.code == MOVE_LOST) << r.code << " after " << r.moves;
    }
}

INSTANTIATE_TEST_SUITE_P(GamesAndLevels, LoaMusketeersSelfPlay,
                         ::testing::Combine(::testing::Range(0, 2), ::testing::Values(1, 3)));
