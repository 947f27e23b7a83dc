// The disc-flipping games: move counts against the published Othello figures and a naive
// reference implementation, the rules at their edges, the search leaving everything as it
// found it, and computer-against-computer games to their end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "base/myMessages.h"
#include "boardGameTestUtil.h"
#include "engine/games/othello/othello.h"
#include "engine/zu.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

// A plain reference: a grid with blocked cells, a disc flipping walk, passes as turns and
// no turns after the game has ended.
struct RefOthello {
    int rows, cols;
    std::vector<int> cells;  // 0, 1 discs, 2 free, 3 blocked

    int at(int r, int c) const { return r < 0 || c < 0 || r >= rows || c >= cols ? 3 : cells[r * cols + c]; }
    int flips(int i, int side, bool apply)
    {
        if (cells[i] != 2)
            return 0;
        const int r = i / cols, c = i % cols;
        int total = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc)
                    continue;
                int k = 1;
                while (at(r + k * dr, c + k * dc) == 1 - side)
                    ++k;
                if (k > 1 && at(r + k * dr, c + k * dc) == side) {
                    total += k - 1;
                    if (apply)
                        for (int j = 1; j < k; ++j)
                            cells[(r + j * dr) * cols + c + j * dc] = side;
                }
            }
        }
        if (apply && total)
            cells[i] = side;
        return total;
    }
    bool canMove(int side)
    {
        for (int i = 0; i < rows * cols; ++i)
            if (flips(i, side, false))
                return true;
        return false;
    }
    std::uint64_t perft(int side, int depth)
    {
        if (depth == 0)
            return 1;
        std::uint64_t n = 0;
        bool any = false;
        for (int i = 0; i < rows * cols; ++i) {
            if (!flips(i, side, false))
                continue;
            any = true;
            const std::vector<int> kept = cells;
            flips(i, side, true);
            const bool over = !canMove(0) && !canMove(1);
            n += over ? (depth == 1 ? 1 : 0) : perft(1 - side, depth - 1);
            cells = kept;
        }
        if (!any && canMove(1 - side))
            return perft(1 - side, depth - 1);
        return n;
    }
    std::string text(int side) const
    {
        std::string s(1, side == 0 ? 'x' : 'o');
        for (int v : cells)
            s += v == 0 ? 'x' : v == 1 ? 'o' : '.';
        return s;
    }
};

RefOthello refStart(int size, bool annexation)
{
    RefOthello r{size, size, std::vector<int>(size * size, 2)};
    const int h = size / 2;
    r.cells[(h - 1) * size + h - 1] = r.cells[h * size + h] = 1;
    r.cells[(h - 1) * size + h] = r.cells[h * size + h - 1] = 0;
    if (annexation)
        for (int i = 0; i < size * size; ++i)
            if ((i / size < 3 || i / size > 6) && (i % size < 3 || i % size > 6))
                r.cells[i] = 3;
    return r;
}

std::string stateOf(OthelloBase const& g)
{
    return std::to_string(g.freeCells()) + "/" + std::to_string(g.discs(0)) + "/" + std::to_string(g.discs(1)) + "/" +
           std::to_string(g.key());
}

int cellAt(int r, int c, int cols = 8) { return r * cols + c; }

}  // namespace

TEST(OthelloGame, PerftFromTheStartMatchesThePublishedCounts)
{
    Othello& game = g_ZU.m_othello;
    STONE side = 0;
    std::string why;
    ASSERT_TRUE(zu::preparePerft(game, nullptr, side, why)) << why;
    const std::uint64_t published[] = {4, 12, 56, 244, 1396, 8200, 55092, 390216};
    for (int d = 1; d <= 8; ++d)
        EXPECT_EQ(game.perftTurns(side, d), published[d - 1]) << "depth " << d;
    EXPECT_TRUE(game.stateAgrees());
}

// Positions reached by random play, on both boards: the game's count equals the reference's.
TEST(OthelloGame, PerftAgreesWithAReferenceFromPlayedPositions)
{
    std::srand(7);
    struct Case {
        OthelloBase* game;
        int size;
        bool annexation;
        int depth;
    };
    for (Case c : {Case{&g_ZU.m_othello, 8, false, 4}, Case{&g_ZU.m_annexation, 10, true, 4}}) {
        GameScope scope(*c.game);
        for (int trial = 0; trial < 12; ++trial) {
            RefOthello ref = refStart(c.size, c.annexation);
            int side = 0;
            const int plies = 6 + trial * 4;
            for (int p = 0; p < plies; ++p) {
                std::vector<int> moves;
                for (int i = 0; i < c.size * c.size; ++i)
                    if (ref.flips(i, side, false))
                        moves.push_back(i);
                if (moves.empty()) {
                    if (!ref.canMove(1 - side))
                        break;
                    side = 1 - side;
                    continue;
                }
                ref.flips(moves[std::rand() % moves.size()], side, true);
                side = 1 - side;
            }
            if (!ref.canMove(0) && !ref.canMove(1))
                continue;
            ASSERT_TRUE(scope.setPosition(ref.text(side))) << ref.text(side);
            const STONE toMove = engine().m_side;
            // A side without a placement passes at once in the set-up position.
            const int refSide = ref.canMove(side) ? side : 1 - side;
            EXPECT_EQ(toMove, refSide);
            for (int d = 1; d <= c.depth; ++d)
                EXPECT_EQ(c.game->perftTurns(toMove, d), ref.perft(refSide, d)) << ref.text(side) << " depth " << d;
            EXPECT_TRUE(c.game->stateAgrees());
        }
    }
}

TEST(OthelloGame, AnnexationStartsWithSixtyFreeCellsAndItsOwnCounts)
{
    Annexation& game = g_ZU.m_annexation;
    GameScope scope(game);
    EXPECT_EQ(game.freeCells(), 60);
    int blocked = 0;
    for (int i = 0; i < board().m_count; ++i)
        blocked += board().m_cells[i].m_stone == OthelloBase::BLOCKED;
    EXPECT_EQ(blocked, 36);
    RefOthello ref = refStart(10, true);
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(game.perftTurns(0, d), ref.perft(0, d)) << d;
}

// The rules at their edges, each from a position string of the 8 x 8 board.
TEST(OthelloGame, RulesTable)
{
    Othello& game = g_ZU.m_othello;
    GameScope scope(game);
    auto rowsOf = [](std::initializer_list<char const*> rows, char side) {
        std::string s(1, side);
        for (char const* r : rows)
            s += r;
        return s;
    };
    {
        // x to move: a run of o ending at the edge or at a free cell turns nothing.
        ASSERT_TRUE(scope.setPosition(rowsOf(
            {"oo.x....", "........", "........", "...o....", "...x....", "........", "........", "........"}, 'x')));
        const std::string before = scope.position();
        EXPECT_EQ(game.onMove(MOVE_REAL, board().cell(cellAt(0, 2)), nullptr), MOVE_REJECTED) << "o o . at the edge";
        EXPECT_EQ(scope.position(), before);
        EXPECT_EQ(game.onMove(MOVE_REAL, board().cell(cellAt(1, 0)), nullptr), MOVE_REJECTED);
        EXPECT_EQ(game.onMove(MOVE_REAL, board().cell(cellAt(0, 3)), nullptr), MOVE_REJECTED) << "occupied";
        EXPECT_EQ(scope.position(), before);
        EXPECT_TRUE(game.stateAgrees());
    }
    {
        // A placement that closes runs in seven directions (the eighth ends at a free cell) turns them all and nothing else.
        ASSERT_TRUE(scope.setPosition(rowsOf(
            {"x..x..x.", ".o.o.o..", "..ooo...", "xoo.ooox", "..ooo...", ".o.o.o..", "x..o..o.", "...x...."}, 'x')));
        EXPECT_EQ(scope.play(cellAt(3, 3)), MOVE_DONE);
        EXPECT_EQ(scope.position(), rowsOf({"x..x..x.", ".x.x.x..", "..xxx...", "xxxxxxxx", "..xxo...", ".x.x.o..",
                                            "x..x..o.", "...x...."},
                                           'o'));
        EXPECT_TRUE(game.stateAgrees());
    }
    {
        // After x's move o has no placement while x has: x moves again, and is told so.
        ASSERT_TRUE(scope.setPosition(rowsOf(
            {"xo......", "........", "........", "........", "........", "........", "........", "......ox"}, 'x')));
        engine().m_interactive = true;
        EXPECT_EQ(scope.play(cellAt(0, 2)), MOVE_AGAIN) << scope.position();
        engine().m_interactive = false;
        EXPECT_EQ(engine().m_side, 0);
        EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_MOVE_AGAIN)) << "a person moved: told to move again";
    }
    {
        // A move that leaves the opponent no disc wins at once, free cells left or not.
        ASSERT_TRUE(scope.setPosition(rowsOf(
            {"xo......", "........", "........", "........", "........", "........", "........", "........"}, 'x')));
        EXPECT_EQ(scope.play(cellAt(0, 2)), MOVE_WON);
        EXPECT_TRUE(game.m_gameOver);
    }
}

// Filling the last free cell ends the game by the disc count; the reverse game swaps it.
TEST(OthelloGame, TheLastCellDecidesByTheCount)
{
    // x to move plays h8 and turns g8 in each; the counts after it are 64-0, 4-60 and 32-32.
    std::string drawn = "x";
    for (int r = 0; r < 4; ++r)
        drawn += "oooooooo";
    for (int r = 0; r < 3; ++r)
        drawn += "xxxxxxxx";
    drawn += "xxxxxxo.";
    struct Case {
        std::string position;
        MoveCode othello, reverse;
    };
    const Case cases[] = {
        {"x" + std::string(56, 'x') + "xxxxxxo.", MOVE_WON, MOVE_LOST},
        {"x" + std::string(56, 'o') + "ooooxxo.", MOVE_LOST, MOVE_WON},
        {drawn, MOVE_DRAWN, MOVE_DRAWN},
    };
    for (OthelloBase* game :
         {static_cast<OthelloBase*>(&g_ZU.m_othello), static_cast<OthelloBase*>(&g_ZU.m_othelloReverse)}) {
        GameScope scope(*game);
        for (Case const& c : cases) {
            ASSERT_TRUE(scope.setPosition(c.position)) << c.position;
            ASSERT_EQ(engine().m_side, 0);
            EXPECT_EQ(scope.play(63), game->m_reverse ? c.reverse : c.othello) << c.position;
            EXPECT_TRUE(game->m_gameOver);
        }
    }
}

// A classified move leaves the board and every kept value as they were; a classified move
// that ends the game carries no value of its own.
TEST(OthelloGame, ClassifyingLeavesEverythingAsItWas)
{
    for (OthelloBase* game :
         {static_cast<OthelloBase*>(&g_ZU.m_othello), static_cast<OthelloBase*>(&g_ZU.m_annexation)}) {
        GameScope scope(*game);
        for (int move = 0; move < 20; ++move) {
            const gametest::Snapshot before = gametest::snapshot([&] { return stateOf(*game); });
            const std::vector<GAMEMOVE> list = scope.listed();
            ASSERT_FALSE(list.empty());
            EXPECT_TRUE(gametest::snapshot([&] { return stateOf(*game); }) == before);
            ASSERT_NE(scope.play(list[move % list.size()].to), MOVE_REJECTED);
        }
    }
    Othello& game = g_ZU.m_othello;
    GameScope scope(game);
    ASSERT_TRUE(scope.setPosition("x" + std::string(56, 'x') + "xxxxxxo."));
    engine().m_searchLevel = 20;
    EXPECT_EQ(game.onMove(MOVE_CLASSIFY, board().cell(63), nullptr), MOVE_WON);
    EXPECT_EQ(game.m_moveValue, 0.0);
    EXPECT_EQ(board().cell(63)->m_stone, STONE_FREE);
    EXPECT_TRUE(game.stateAgrees());
}

TEST(OthelloGame, WeightsSearchWidthAndStability)
{
    Othello& game = g_ZU.m_othello;
    GameScope scope(game);
    ASSERT_EQ(game.m_vecEAttributes.size(), 6u);
    EXPECT_EQ(game.m_vecEAttributes[3].m_name, "Stable");
    for (EvalAttribute& a : game.m_vecEAttributes)
        a.m_value[0] = a.m_value[1] = 99.0;
    game.setDefaultEvaluationValues(1);
    EXPECT_EQ(game.m_vecEAttributes[0].m_value[0], 99.0) << "side 0 keeps its values";
    EXPECT_EQ(game.m_vecEAttributes[0].m_value[1], 1.0);
    EXPECT_EQ(game.m_vecEAttributes[2].m_value[1], 32.0);
    game.setDefaultEvaluationValues(-1);
    EXPECT_EQ(game.m_vecEAttributes[5].m_value[0], 10.0);

    EXPECT_EQ(game.getMaxMovesForSearch(20), 15);
    EXPECT_EQ(game.getMaxMovesForSearch(17), 15);
    EXPECT_EQ(game.getMaxMovesForSearch(16), 6);
    EXPECT_EQ(g_ZU.m_annexation.getMaxMovesForSearch(16), 10);

    // x holds the whole first row: each of its discs lies on the lines of two corners and
    // counts once; the column runs from a1 and a8 stop at the first o.
    ASSERT_TRUE(scope.setPosition(std::string("x") + "xxxxxxxx" + "x......." + "o......." + "x......." + "........" +
                                  "........" + "...o...." + "x......o"));
    game.stable8();
    EXPECT_EQ(game.stableCount(0), 8 + 1 + 1 + 1)
        << "the first row, a2, a8 and a5 (free cells do not end a run; o on a3 does)";
    EXPECT_EQ(game.stableCount(1), 1) << "h8";

    int const* edge = OthelloBase::edgeTable();
    EXPECT_EQ(edge[0], 0);
    EXPECT_EQ(edge[1], -7);
    EXPECT_EQ(edge[2], 5);
    EXPECT_EQ(edge[3], 10);
    EXPECT_EQ(edge[1 + 2 * 3], -42);
    EXPECT_EQ(edge[3280], 0);
    EXPECT_EQ(edge[6560], -100);
    EXPECT_EQ(edge[1 + 3 + 9 + 27], -21);
    for (int i = 0; i < OthelloBase::EDGE_CODES; ++i)
        ASSERT_TRUE(edge[i] >= -300 && edge[i] <= 200) << i;
}

// A set-up position: the kept state follows it, a side without a placement passes, a disc on
// a blocked cell or a finished position is refused, and the stored set-up plays on alike.
TEST(OthelloGame, SetUpPositions)
{
    {
        Othello& game = g_ZU.m_othello;
        GameScope scope(game);
        const std::string pos = std::string("o") + "xo......" + std::string(56, '.');
        ASSERT_TRUE(scope.setPosition(pos));
        EXPECT_EQ(engine().m_side, 0) << "o has no placement: x moves";
        EXPECT_TRUE(game.stateAgrees());
        EXPECT_FALSE(scope.setPosition(std::string("x") + std::string(63, 'x') + "o")) << "no side can place: refused";
        EXPECT_EQ(scope.position().substr(1), std::string(27, '.') + "ox......xo" + std::string(27, '.'))
            << "the game starts from its start instead";
    }
    {
        Annexation& game = g_ZU.m_annexation;
        GameScope scope(game);
        std::string pos = scope.position();
        pos[1 + 0] = 'x';  // a disc on a blocked corner
        EXPECT_FALSE(scope.setPosition(pos));
        pos = scope.position();
        ASSERT_TRUE(scope.setPosition(pos));
        int blocked = 0;
        for (int i = 0; i < 100; ++i)
            blocked += board().m_cells[i].m_stone == OthelloBase::BLOCKED;
        EXPECT_EQ(blocked, 36) << "the blocked corners come back from the written free cells";
        EXPECT_EQ(game.freeCells(), 60);
    }
}

// No run crosses a blocked cell of Annexation, and blocked cells count for nobody.
TEST(OthelloGame, AnnexationRunsStopAtTheBlocks)
{
    Annexation& game = g_ZU.m_annexation;
    GameScope scope(game);
    std::string pos(101, '.');
    pos[0] = 'x';
    pos[1 + cellAt(3, 0, 10)] = 'o';
    pos[1 + cellAt(3, 1, 10)] = 'o';
    pos[1 + cellAt(2, 4, 10)] = 'x';
    pos[1 + cellAt(2, 3, 10)] = 'o';
    pos[1 + cellAt(4, 5, 10)] = 'x';
    pos[1 + cellAt(4, 4, 10)] = 'o';
    ASSERT_TRUE(scope.setPosition(pos));
    // (3,2) flanks o at (3,1), (3,0) against the board's edge only; (2,2) is blocked.
    EXPECT_EQ(game.onMove(MOVE_REAL, board().cell(cellAt(3, 2, 10)), nullptr), MOVE_REJECTED);
    EXPECT_EQ(board().cell(cellAt(2, 2, 10))->m_stone, OthelloBase::BLOCKED);
    EXPECT_EQ(game.onMove(MOVE_REAL, board().cell(cellAt(2, 2, 10)), nullptr), MOVE_REJECTED);
    // (4,3) closes o at (4,4) against x at (4,5).
    EXPECT_EQ(scope.play(cellAt(4, 3, 10)), MOVE_DONE);
    EXPECT_EQ(board().cell(cellAt(4, 4, 10))->m_stone, 0);
    EXPECT_TRUE(game.stateAgrees());
}

// The computer plays every game of the family against itself at levels 1 and 3 to the end;
// every search leaves the board, the kept sets, the key, the stack, the move index and the
// side as they were, and every move it plays is a legal placement.
class OthelloSelfPlay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(OthelloSelfPlay, PlaysToAnEnd)
{
    auto macbeth = std::make_unique<MacBeth>();
    OthelloBase* games[] = {&g_ZU.m_othello, &g_ZU.m_othelloReverse, &g_ZU.m_annexation, macbeth.get()};
    OthelloBase* game = games[std::get<0>(GetParam())];
    SCOPED_TRACE(game->className());
    GameScope scope(*game);
    auto legal = [&](int from, int to) {
        CELL* cells[MAX_CELLS];
        const int n = game->legalCells(engine().m_side, cells);
        for (int i = 0; i < n; ++i)
            if (cells[i]->m_index == to)
                return from < 0;
        return false;
    };
    const gametest::SelfPlayResult r = gametest::selfPlay(
        *game, std::get<1>(GetParam()), [&] { return stateOf(*game); }, legal, [&] { return game->stateAgrees(); });
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(r.code == MOVE_WON || r.code == MOVE_LOST || r.code == MOVE_DRAWN) << r.code;
    EXPECT_FALSE(game->canPlace(0) || game->canPlace(1)) << "the game ended with no placement left";
}

INSTANTIATE_TEST_SUITE_P(GamesAndLevels, OthelloSelfPlay,
                         ::testing::Combine(::testing::Range(0, 4), ::testing::Values(1, 3)));
