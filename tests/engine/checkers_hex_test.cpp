// The cell-graph checkers engine on the hexagon of 61 cells: HexDame and Pskov checkers.
// Start positions, men that only move forwards, captures in six directions, crowning cells,
// the majority rule, the end of a chain, refused moves, and counting through onMove.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "checkers_testutil.h"
#include "engine/games/checkers/hex_checkers.h"
#include "engine/zu.h"

using cktest::GameScope;

namespace {

BaseBoard& board() { return cktest::board(); }
CELL* at(int i) { return &board().m_cells[i]; }

void clearBoard()
{
    for (int i = 0; i < board().m_count; ++i) {
        at(i)->m_stone = STONE_FREE;
        at(i)->m_type = 0;
    }
}

// Pieces on the empty board: (cell, stone, king).
void place(CheckersBase& g, std::vector<std::tuple<int, STONE, int>> const& pieces, STONE toMove = 0)
{
    clearBoard();
    for (auto const& p : pieces) {
        at(std::get<0>(p))->m_stone = std::get<1>(p);
        at(std::get<0>(p))->m_type = std::get<2>(p);
    }
    board().m_setupState = 2;
    g.syncCounts();
    cktest::engine().m_side = toMove;
}

std::set<std::pair<int, int>> stepsOf(CheckersBase& g, STONE side)
{
    CheckersBase::Step list[CheckersBase::MAX_STEPS];
    const int n = g.legalSteps(side, list);
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out.emplace(list[i].from, list[i].to);
    return out;
}

// Perft counted by playing every listed step through onMove as the search does (taken back
// by the board's stack and the saved counters); a turn that reaches one end by several
// paths (same piece, landing and pieces taken) counts once.
using Path = std::vector<CheckersBase::Step>;

void turnsByMoves(CheckersBase& g, STONE side, Path& path, std::vector<Path>& out, std::set<std::vector<int>>& seen)
{
    CheckersBase::Step list[CheckersBase::MAX_STEPS];
    const int n = g.legalSteps(side, list);
    for (int i = 0; i < n; ++i) {
        const int stack = board().m_stackCount;
        const CheckersBase::State saved = g.state();
        const MoveCode code = g.onMove(MOVE_SEARCH, at(list[i].to), at(list[i].from));
        EXPECT_NE(code, MOVE_REJECTED);
        path.push_back(list[i]);
        if (code == MOVE_AGAIN) {
            turnsByMoves(g, side, path, out, seen);
        } else {
            std::vector<int> caps;
            for (auto const& s : path)
                if (s.captured >= 0)
                    caps.push_back(s.captured);
            std::sort(caps.begin(), caps.end());
            caps.push_back(path.front().from);
            caps.push_back(path.back().to);
            if (seen.insert(caps).second)
                out.push_back(path);
        }
        path.pop_back();
        board().fromStack(stack);
        g.state() = saved;
    }
}

std::uint64_t movePerft(CheckersBase& g, STONE side, int depth)
{
    if (depth == 0)
        return 1;
    Path path;
    std::vector<Path> turns;
    std::set<std::vector<int>> seen;
    turnsByMoves(g, side, path, turns, seen);
    if (depth == 1)
        return turns.size();
    std::uint64_t total = 0;
    for (Path const& t : turns) {
        const int stack = board().m_stackCount;
        const CheckersBase::State saved = g.state();
        for (auto const& s : t)
            g.onMove(MOVE_SEARCH, at(s.to), at(s.from));
        total += movePerft(g, side ^ 1, depth - 1);
        board().fromStack(stack);
        g.state() = saved;
    }
    return total;
}

constexpr int CENTRE = 30;

}  // namespace

TEST(HexCheckers, StartPositions)
{
    struct Case {
        CheckersBase* game;
        int men;
    };
    for (Case c : {Case{&g_ZU.m_hexDame, 16}, Case{&g_ZU.m_pskovCheckers, 24}}) {
        SCOPED_TRACE(c.game->m_gameCode);
        GameScope scope(*c.game);
        EXPECT_EQ(board().m_count, 61);
        int men[2] = {0, 0};
        for (int i = 0; i < 61; ++i)
            if (at(i)->m_stone == 0 || at(i)->m_stone == 1)
                ++men[at(i)->m_stone];
        EXPECT_EQ(men[0], c.men);
        EXPECT_EQ(men[1], c.men);
        EXPECT_EQ(c.game->state().count[0], c.men);
    }
    GameScope scope(g_ZU.m_hexDame);
    EXPECT_EQ(g_ZU.m_hexDame.eval(0), 0.0);
    EXPECT_EQ(g_ZU.m_hexDame.eval(1), 0.0);
}

// Men's steps never lead back: following them from any cell never comes round to a cell
// already passed, and side 1's steps are side 0's the other way.
TEST(HexCheckers, MenMoveOnlyForwards)
{
    HexDame& g = g_ZU.m_hexDame;
    GameScope scope(g);
    for (STONE side : {STONE(0), STONE(1)}) {
        std::vector<int> state(61, 0);  // 0 new, 1 on the path, 2 done
        std::function<bool(int)> acyclic = [&](int c) {
            if (state[c] == 1)
                return false;
            if (state[c] == 2)
                return true;
            state[c] = 1;
            for (int d = 0; d < 6; ++d)
                if (g.m_moveDirs[side][d] >= 0 && at(c)->m_next[d] && !acyclic(at(c)->m_next[d]->m_index))
                    return false;
            state[c] = 2;
            return true;
        };
        for (int c = 0; c < 61; ++c)
            EXPECT_TRUE(acyclic(c)) << "side " << side << " cell " << c;
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(g.m_moveDirs[0][d] >= 0, g.m_moveDirs[1][(d + 3) % 6] >= 0);
    }
    // A lone man in the centre has three steps, a king six lines.
    place(g, {{CENTRE, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(stepsOf(g, 0).size(), 3u);
    place(g, {{CENTRE, 0, 1}, {0, 1, 0}});
    EXPECT_EQ(stepsOf(g, 0).size(), 4u * 6u - 1u);  // four cells each way, the corner held
}

// Men capture in all six directions; HexDame keeps the longest captures, Pskov any.
TEST(HexCheckers, CapturesInSixDirectionsAndTheMajorityRule)
{
    for (CheckersBase* g :
         {static_cast<CheckersBase*>(&g_ZU.m_hexDame), static_cast<CheckersBase*>(&g_ZU.m_pskovCheckers)}) {
        SCOPED_TRACE(g->m_gameCode);
        GameScope scope(*g);
        std::vector<std::tuple<int, STONE, int>> pieces = {{CENTRE, 0, 0}};
        for (int d = 0; d < 6; ++d)
            pieces.emplace_back(at(CENTRE)->m_next[d]->m_index, 1, 0);
        place(*g, pieces);
        EXPECT_EQ(stepsOf(*g, 0).size(), 6u);

        // A chain of two (over 30's neighbour in direction 1, then on) against a single capture.
        CELL* a = at(CENTRE)->m_next[1];
        CELL* landA = a->m_next[1];
        CELL* b = landA->m_next[2];
        CELL* landB = b->m_next[2];
        ASSERT_TRUE(landB);
        CELL* other = at(0);  // row start 0; its neighbour in direction 2 and beyond
        CELL* victim = other->m_next[2];
        ASSERT_TRUE(victim && victim->m_next[2]);
        place(*g,
              {{CENTRE, 0, 0}, {a->m_index, 1, 0}, {b->m_index, 1, 0}, {0, 0, 0}, {victim->m_index, 1, 0}, {60, 1, 0}});
        const std::set<std::pair<int, int>> longest = {{CENTRE, landA->m_index}};
        const std::set<std::pair<int, int>> both = {{CENTRE, landA->m_index}, {0, victim->m_next[2]->m_index}};
        EXPECT_EQ(stepsOf(*g, 0), g->m_majority ? longest : both);
    }
}

// The end of a chain frees exactly the captured stones: a closed cell stays; a man is
// crowned on HexDame's far edge, on Pskov's only on its one crowning cell.
TEST(HexCheckers, ChainsEndAndMenAreCrowned)
{
    HexDame& g = g_ZU.m_hexDame;
    GameScope scope(g);
    CELL* a = at(CENTRE)->m_next[1];
    CELL* landA = a->m_next[1];
    CELL* b = landA->m_next[2];
    CELL* landB = b->m_next[2];
    place(g, {{CENTRE, 0, 0}, {a->m_index, 1, 0}, {b->m_index, 1, 0}, {60, 1, 0}});
    at(5)->m_stone = 3;  // a closed cell
    EXPECT_EQ(scope.play(CENTRE, landA->m_index), MOVE_AGAIN);
    EXPECT_EQ(a->m_stone, 8);
    EXPECT_EQ(scope.play(landA->m_index, landB->m_index), MOVE_DONE);
    EXPECT_EQ(a->m_stone, STONE_FREE);
    EXPECT_EQ(b->m_stone, STONE_FREE);
    EXPECT_EQ(at(5)->m_stone, 3);
    EXPECT_EQ(at(60)->m_stone, 1);
    EXPECT_EQ(g.state().count[1], 1);
    at(5)->m_stone = STONE_FREE;

    // 33 steps onto 34 (end of the middle row) or up to 25 / down to 42 (other row ends).
    for (CheckersBase* game :
         {static_cast<CheckersBase*>(&g_ZU.m_hexDame), static_cast<CheckersBase*>(&g_ZU.m_pskovCheckers)}) {
        GameScope inner(*game);
        for (int target : {34, 25, 42}) {
            SCOPED_TRACE(target);
            place(*game, {{33, 0, 0}, {56, 1, 0}});
            ASSERT_TRUE(stepsOf(*game, 0).count({33, target})) << game->m_gameCode;
            EXPECT_EQ(inner.play(33, target), MOVE_DONE);
            const bool crowned = game == &g_ZU.m_hexDame || target == 34;
            EXPECT_EQ(at(target)->m_type, crowned ? 1 : 0) << game->m_gameCode;
        }
    }
}

// Kruzno's ring: a piece on the outer ring moves before any other, by a jump over a
// neighbour when it has one, else by a step; a capture going on is played out first.
TEST(HexCheckers, ThePiecesOnTheRingMoveFirst)
{
    KruznoCheckers g;
    GameScope scope(g);
    ASSERT_EQ(board().m_count, 91);
    EXPECT_TRUE(at(0)->m_ring);
    EXPECT_FALSE(at(7)->m_ring);
    // Off the ring the start plays as usual.
    EXPECT_FALSE(stepsOf(g, 0).empty());

    constexpr int RING = 2, INNER = 45;
    auto fromOf = [&](STONE side) {
        std::set<int> from;
        for (auto const& m : stepsOf(g, side))
            from.insert(m.first);
        return from;
    };
    place(g, {{RING, 0, 0}, {INNER, 0, 0}, {80, 1, 0}});
    EXPECT_EQ(fromOf(0), std::set<int>{RING});
    EXPECT_EQ(g.onSelectCell(at(INNER), 0), 1);
    for (int i = 0; i < board().m_count; ++i)
        EXPECT_NE(at(i)->m_available, CELL_AVAILABLE) << "the inner man has no target: " << i;
    const auto before = cktest::snapshot();
    CELL* innerTarget = at(INNER)->m_next[0];
    EXPECT_EQ(scope.play(INNER, innerTarget->m_index), MOVE_REJECTED);
    EXPECT_EQ(cktest::snapshot(), before);

    // A jump from the ring wins over its steps and over a capture elsewhere.
    CELL* neighbour = nullptr;
    int d = 0;
    for (; d < 6 && !neighbour; ++d)
        if (CELL* n = at(RING)->m_next[d]; n && n->m_next[d] && !n->m_ring)
            neighbour = n;
    ASSERT_NE(neighbour, nullptr);
    --d;
    CELL* victim = at(INNER)->m_next[1];
    ASSERT_TRUE(victim && victim->m_next[1]);
    place(g, {{RING, 0, 0}, {neighbour->m_index, 1, 0}, {INNER, 0, 0}, {victim->m_index, 1, 0}, {80, 1, 0}});
    const std::set<std::pair<int, int>> jump = {{RING, neighbour->m_next[d]->m_index}};
    EXPECT_EQ(stepsOf(g, 0), jump);

    // A ring piece with no move leaves the others free.
    std::vector<std::tuple<int, STONE, int>> shut = {{0, 0, 0}, {INNER, 0, 0}};
    for (int k = 0; k < 6; ++k)
        if (CELL* n = at(0)->m_next[k]) {
            shut.emplace_back(n->m_index, n->m_ring ? 1 : 0, 0);
            if (n->m_ring && n->m_next[k])
                shut.emplace_back(n->m_next[k]->m_index, 1, 0);
        }
    place(g, shut);
    EXPECT_FALSE(fromOf(0).count(0));
    EXPECT_TRUE(fromOf(0).count(INNER));
}

// Moves from outside the generator are played only when it lists them.
TEST(HexCheckers, OnlyListedStepsArePlayed)
{
    HexDame& g = g_ZU.m_hexDame;
    GameScope scope(g);
    CELL* own = at(CENTRE)->m_next[1];
    CELL* beyond = own->m_next[1];
    place(g, {{CENTRE, 0, 1}, {own->m_index, 0, 0}, {60, 1, 0}});
    const auto before = cktest::snapshot();
    EXPECT_FALSE(g.isValidMove(beyond, at(CENTRE)));
    EXPECT_EQ(scope.play(CENTRE, beyond->m_index), MOVE_REJECTED);  // over an own man
    EXPECT_EQ(scope.play(CENTRE, own->m_index), MOVE_REJECTED);     // onto it
    EXPECT_EQ(cktest::snapshot(), before);
}

// Counting through onMove with the board's stack and the saved counters gives the engine's
// perft, and every searched step is taken back whole.
TEST(HexCheckers, CountingThroughOnMoveMatchesPerft)
{
    for (CheckersBase* g :
         {static_cast<CheckersBase*>(&g_ZU.m_hexDame), static_cast<CheckersBase*>(&g_ZU.m_pskovCheckers)}) {
        SCOPED_TRACE(g->m_gameCode);
        GameScope scope(*g);
        const auto before = cktest::snapshot();
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(movePerft(*g, 0, d), g->perftTurns(0, d)) << "depth " << d;
        EXPECT_EQ(cktest::snapshot(), before);
        std::mt19937 random(g->m_gameCode);
        STONE side = 0;
        for (int ply = 0; ply < 60; ++ply) {
            CheckersBase::Step list[CheckersBase::MAX_STEPS];
            const int n = g->legalSteps(side, list);
            if (n == 0)
                break;
            const auto here = cktest::snapshot();
            EXPECT_EQ(movePerft(*g, side, 2), g->perftTurns(side, 2)) << "ply " << ply;
            EXPECT_EQ(cktest::snapshot(), here);
            CheckersBase::Step const& m = list[random() % n];
            const MoveCode code = scope.play(m.from, m.to);
            ASSERT_NE(code, MOVE_REJECTED);
            if (code >= MOVE_WON)
                break;
            if (code == MOVE_DONE)
                side ^= 1;
        }
    }
}
