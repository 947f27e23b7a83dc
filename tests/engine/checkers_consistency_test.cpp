// Cells, cell sets and keys of the 8 x 8 checkers engines stay in step: a classified move
// changes nothing, a searched move is taken back whole by the change stack and the saved
// state, and counting through onMove gives the same perft as the cell-set generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "checkers_testutil.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/games/checkers/straight_variants_64.h"
#include "engine/moveText.h"
#include "engine/zu.h"

using cktest::GameScope;

namespace {

bool sameState(CheckersBase64::State const& a, CheckersBase64::State const& b)
{
    return a.side[0] == b.side[0] && a.side[1] == b.side[1] && a.kings == b.kings && a.marked == b.marked &&
           a.cont == b.cont && a.halfMove == b.halfMove && a.key == b.key;
}

bool sameState(StraightCheckersBase64::State const& a, StraightCheckersBase64::State const& b)
{
    return a.count[0] == b.count[0] && a.count[1] == b.count[1] && a.side[0] == b.side[0] && a.side[1] == b.side[1] &&
           a.kings == b.kings && a.marked == b.marked && a.forbidden == b.forbidden && a.cont == b.cont &&
           a.key == b.key;
}

// Random games: in every position `visit(list, count, side, ply)` looks at the listed steps
// (false ends the walk), then a random one is played for real. Returns the number of
// positions visited.
template <class Game, class Visit> int walkRandomGames(Game& game, int games, unsigned seed, Visit visit)
{
    std::mt19937 random(seed);
    int positions = 0;
    for (int n = 0; n < games; ++n) {
        GameScope scope(game);
        STONE side = 0;
        for (int ply = 0; ply < 150; ++ply) {
            CheckerMove list[Game::MAX_STEPS];
            const int count = game.legalSteps(side, list);
            if (count == 0)
                break;
            ++positions;
            if (!visit(list, count, side, ply) || ::testing::Test::HasFailure())
                return positions;
            CheckerMove const& m = list[random() % count];
            const MoveCode code = scope.play(m.from, m.to);
            EXPECT_NE(code, MOVE_REJECTED);
            EXPECT_TRUE(cktest::cellsAgree(game.state()));
            EXPECT_EQ(game.state().key, game.getHashKey());
            if (code >= MOVE_WON || ::testing::Test::HasFailure())
                break;
            if (code == MOVE_DONE)
                side ^= 1;
        }
    }
    return positions;
}

// Each listed step is classified and searched, and must leave the position exactly as it was.
template <class Game> int randomGames(Game& game, int games, unsigned seed)
{
    BaseBoard& board = cktest::board();
    return walkRandomGames(game, games, seed, [&](CheckerMove const* list, int count, STONE, int) {
        const auto cells = cktest::snapshot();
        const auto state = game.state();
        const int stack = board.m_stackCount;
        for (int i = 0; i < count; ++i) {
            CELL* to = &board.m_cells[list[i].to];
            CELL* from = &board.m_cells[list[i].from];
            const MoveCode classified = game.onMove(MOVE_CLASSIFY, to, from);
            EXPECT_NE(classified, MOVE_REJECTED);
            EXPECT_EQ(cktest::snapshot(), cells);
            EXPECT_TRUE(sameState(game.state(), state));
            EXPECT_EQ(board.m_stackCount, stack);

            game.savePosition(20);
            const MoveCode searched = game.onMove(MOVE_SEARCH, to, from);
            EXPECT_NE(searched, MOVE_REJECTED);
            EXPECT_TRUE(cktest::cellsAgree(game.state()));
            EXPECT_EQ(game.state().key, game.getHashKey());
            board.fromStack(stack);
            game.restPosition(20);
            EXPECT_EQ(cktest::snapshot(), cells);
            EXPECT_TRUE(sameState(game.state(), state));
            if (::testing::Test::HasFailure())
                return false;
        }
        return true;
    });
}

// Perft counted by playing every step through onMove as the search does.
template <class Game> std::uint64_t movePerft(Game& game, STONE side, int depth)
{
    if (depth == 0)
        return 1;
    BaseBoard& board = cktest::board();
    CheckerMove list[Game::MAX_STEPS];
    const int count = game.legalSteps(side, list);
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const int stack = board.m_stackCount;
        const auto state = game.state();
        const MoveCode code = game.onMove(MOVE_SEARCH, &board.m_cells[list[i].to], &board.m_cells[list[i].from]);
        if (code == MOVE_AGAIN)
            total += movePerft(game, side, depth);
        else
            total += movePerft(game, side ^ 1, depth - 1);
        board.fromStack(stack);
        game.state() = state;
    }
    return total;
}

// Random games in which every pair of cells is offered as a move of the side to move (as a
// move read from a file or typed is): the game accepts exactly the steps it lists, and the
// pieces stay where they were. Returns the number of positions visited.
template <class Game> int offeredMoves(Game& game, int games, unsigned seed)
{
    BaseBoard& board = cktest::board();
    return walkRandomGames(game, games, seed, [&](CheckerMove const*, int, STONE side, int ply) {
        const auto cells = cktest::snapshot();
        for (int from = 0; from < 64; ++from) {
            if (board.m_cells[from].m_stone != side)
                continue;
            for (int to = 0; to < 64; ++to) {
                const bool listed = cktest::isListed(game, side, from, to);
                CELL* f = &board.m_cells[from];
                CELL* t = &board.m_cells[to];
                EXPECT_EQ(game.isValidMove(t, f), listed) << from << "-" << to << " ply " << ply;
                EXPECT_EQ(zu::isValidMove(&game, f, t), listed) << from << "-" << to << " ply " << ply;
                if (!listed && board.m_cells[to].m_stone == STONE_FREE) {
                    EXPECT_EQ(game.onMove(MOVE_REAL, t, f), MOVE_REJECTED) << from << "-" << to;
                }
            }
        }
        auto now = cktest::snapshot();
        for (std::size_t i = 2; i < now.size(); i += 3)
            now[i] = cells[i];  // the marks of the last selection
        EXPECT_EQ(now, cells) << "the pieces stay";
        return true;
    });
}

}  // namespace

TEST(CheckersConsistency, ClassifyAndSearchLeaveNoTrace)
{
    BaseGame* games[] = {
        &g_ZU.m_russianCheckers,      &g_ZU.m_brazilianCheckers, &g_ZU.m_americanCheckers,
        &g_ZU.m_italianCheckers,      &g_ZU.m_spanishCheckers,   &g_ZU.m_portugueseCheckers,
        &g_ZU.m_thaiCheckers,         &g_ZU.m_germanCheckers,    &g_ZU.m_czechCheckers,
        &g_ZU.m_diagonalCheckers,     &g_ZU.m_northCheckers,     &g_ZU.m_filipinoCheckers,
        &g_ZU.m_argentinianCheckers,  &g_ZU.m_poolCheckers,      &g_ZU.m_russianGiveAwayCheckers,
        &g_ZU.m_poolCheckersGiveAway, &g_ZU.m_armenianCheckers,  &g_ZU.m_turkishCheckers,
        &g_ZU.m_crodaCheckers,        &g_ZU.m_ossetianCheckers,  &g_ZU.m_dameoCheckers,
    };
    int positions = 0;
    unsigned seed = 1;
    for (BaseGame* g : games) {
        if (auto* d = dynamic_cast<CheckersBase64*>(g))
            positions += randomGames(*d, 12, seed++);
        else if (auto* s = dynamic_cast<StraightCheckersBase64*>(g))
            positions += randomGames(*s, 12, seed++);
        ASSERT_FALSE(HasFailure()) << "game " << g->m_gameCode;
    }
    EXPECT_GT(positions, 5000);
}

TEST(CheckersConsistency, PerftThroughOnMoveMatchesTheGenerator)
{
    struct Case {
        BaseGame* game;
        int depth;
    };
    const Case cases[] = {
        {&g_ZU.m_americanCheckers, 6}, {&g_ZU.m_russianCheckers, 5},  {&g_ZU.m_brazilianCheckers, 5},
        {&g_ZU.m_northCheckers, 5},    {&g_ZU.m_turkishCheckers, 4},  {&g_ZU.m_crodaCheckers, 3},
        {&g_ZU.m_dameoCheckers, 3},    {&g_ZU.m_ossetianCheckers, 3},
    };
    for (Case const& c : cases) {
        GameScope scope(*c.game);
        if (auto* d = dynamic_cast<CheckersBase64*>(c.game)) {
            EXPECT_EQ(movePerft(*d, 0, c.depth), d->perft(0, c.depth)) << c.game->m_gameCode;
        } else if (auto* s = dynamic_cast<StraightCheckersBase64*>(c.game)) {
            EXPECT_EQ(movePerft(*s, 0, c.depth), s->perft(0, c.depth)) << c.game->m_gameCode;
        }
    }
}

TEST(CheckersConsistency, OnlyListedStepsAreAcceptedAsMoves)
{
    int positions = 0, variants = 0;
    unsigned seed = 100;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* g = BaseGame::m_pGames[i];
        if (auto* d = dynamic_cast<CheckersBase64*>(g))
            positions += offeredMoves(*d, 2, seed++);
        else if (auto* s = dynamic_cast<StraightCheckersBase64*>(g))
            positions += offeredMoves(*s, 2, seed++);
        else
            continue;
        ++variants;
        ASSERT_FALSE(HasFailure()) << "game " << g->m_gameCode;
    }
    EXPECT_EQ(variants, 29);
    EXPECT_GT(positions, 1000);
}
