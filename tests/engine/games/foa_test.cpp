// Foa: numbered stones on the Lines of Action moves; five consecutive numbers taken win
// (number 12 lies in no run of five), a lone stone may fly, and the computer plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "boardGameTestUtil.h"
#include "engine/games/loa/foa.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

// Side 0 stones on column 0 of rows 0, 2, 4, 6 and 7, each facing one numbered enemy stone
// two cells along its row: every row holds two stones, so each takes its enemy.
void placeCaptures(Foa& game, std::vector<int> const& numbers)
{
    BaseBoard& b = board();
    b.setBoardTo(STONE_FREE);
    const int rows[5] = {0, 2, 4, 6, 7};
    for (int i = 0; i < 5; ++i) {
        CELL& own = b.m_cells[rows[i] * 8];
        own.m_stone = 0;
        own.m_type = i + 1;
        CELL& enemy = b.m_cells[rows[i] * 8 + 2];
        enemy.m_stone = 1;
        enemy.m_type = numbers[i];
    }
    // Far stones of side 1 keep it alive.
    b.m_cells[5 * 8 + 6].m_stone = 1;
    b.m_cells[5 * 8 + 6].m_type = 1;
    game.syncBits();
}

MoveCode takeAll(Foa& game)
{
    const int rows[5] = {0, 2, 4, 6, 7};
    MoveCode code = MOVE_DONE;
    for (int r : rows) {
        engine().m_side = 0;
        code = game.onMove(MOVE_REAL, board().cell(r * 8 + 2), board().cell(r * 8));
        if (code != MOVE_DONE)
            break;
    }
    return code;
}

}  // namespace

TEST(FoaGame, FiveConsecutiveNumbersWin)
{
    auto game = std::make_unique<Foa>();
    GameScope scope(*game);
    int numbered[2] = {0, 0};
    for (int i = 0; i < 64; ++i) {
        CELL const& c = *board().cell(i);
        if (c.m_stone == 0 || c.m_stone == 1) {
            EXPECT_TRUE(c.m_type >= 1 && c.m_type <= 12);
            ++numbered[c.m_stone];
        }
    }
    EXPECT_EQ(numbered[0], 12);
    EXPECT_EQ(numbered[1], 12);
    EXPECT_EQ(board().cell(2 * 8 + 4)->m_type, 1);
    EXPECT_EQ(board().cell(5 * 8 + 3)->m_type, 1) << "the same number half a turn round";

    placeCaptures(*game, {3, 4, 5, 6, 7});
    // Classifying a capture changes nothing.
    engine().m_side = 0;
    game->onMove(MOVE_CLASSIFY, board().cell(2), board().cell(0));
    EXPECT_EQ(game->capturedNumbers(0), 0u);
    EXPECT_EQ(takeAll(*game), MOVE_WON);
    EXPECT_EQ(game->capturedNumbers(0), 0x7Cu);
    EXPECT_EQ(game->killedToString(), "Black:3,4,5,6,7/White:");

    game->onBegin(false);  // the captures start again
    placeCaptures(*game, {8, 9, 10, 11, 12});
    EXPECT_EQ(takeAll(*game), MOVE_DONE) << "twelve is in no run of five";
    EXPECT_EQ(game->longestRun(0), 4);
}

TEST(FoaGame, OnlyALoneStoneFlies)
{
    auto game = std::make_unique<Foa>();
    GameScope scope(*game);
    BaseBoard& b = board();
    b.setBoardTo(STONE_FREE);
    auto put = [&](int r, int c, STONE s, int n) {
        b.m_cells[r * 8 + c].m_stone = s;
        b.m_cells[r * 8 + c].m_type = n;
    };
    put(0, 0, 0, 1);  // no neighbour: it may fly
    put(4, 4, 1, 1);
    put(4, 5, 1, 2);
    put(7, 7, 0, 2);
    put(6, 7, 0, 3);  // beside h8: neither may fly
    game->syncBits();
    auto targets = [&](int from) {
        std::vector<int> t;
        for (GAMEMOVE const& m : scope.listed())
            if (m.from == from)
                t.push_back(m.to);
        std::sort(t.begin(), t.end());
        return t;
    };
    const std::vector<int> lone = targets(0);
    // Line moves: b1 and a2 (one stone on row and column), d4 (three on the diagonal); flights
    // along the diagonal, over the enemy stone, to f6 and g7, each touching two stones.
    EXPECT_EQ(lone, (std::vector<int>{1, 8, 27, 45, 54}));
    const std::vector<int> anchored = targets(63);
    EXPECT_EQ(anchored, (std::vector<int>{36, 47, 62})) << "the line moves only, the capture on e5 among them";
}

TEST(FoaGame, TheComputerPlaysLegalMoves)
{
    auto game = std::make_unique<Foa>();
    GameScope scope(*game);
    auto legal = [&](int from, int to) {
        int t[Foa::MAX_CELLS_64];
        const int n = game->targetCells(from, t);
        return board().cell(from)->m_stone == engine().m_side && std::find(t, t + n, to) != t + n;
    };
    const gametest::SelfPlayResult r = gametest::selfPlay(*game, 1, nullptr, legal, nullptr, 120);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(r.moves, 0);
}
