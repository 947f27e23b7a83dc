// Stack four: the rules in one table, the move count against a plain array reference, and
// computer-against-computer games.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "../setupTry.h"
#include "engine/games/stack4/stack4.h"
#include "engine/perft.h"

namespace {

// The reference: a column-height array, rows counted from the bottom.
struct RefBoard {
    int n;
    std::vector<std::vector<int>> cell;  // [column][height], -1 free
    explicit RefBoard(int size) : n(size), cell(size, std::vector<int>(size, -1)) {}
    int height(int c) const
    {
        int h = 0;
        while (h < n && cell[c][h] >= 0)
            ++h;
        return h;
    }
    bool four(int c, int h, int s) const
    {
        const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (auto const& d : dirs) {
            int k = 1;
            for (int sign : {1, -1})
                for (int x = c + sign * d[0], y = h + sign * d[1];
                     x >= 0 && y >= 0 && x < n && y < n && cell[x][y] == s; x += sign * d[0], y += sign * d[1])
                    ++k;
            if (k >= 4)
                return true;
        }
        return false;
    }
    long perft(int s, int depth)
    {
        long total = 0;
        bool full = true;
        for (int c = 0; c < n; ++c)
            full &= height(c) == n;
        for (int c = 0; c < n; ++c) {
            const int h = height(c);
            if (h == n)
                continue;
            cell[c][h] = s;
            bool nowFull = true;
            for (int k = 0; k < n; ++k)
                nowFull &= height(k) == n;
            total += depth <= 1 || four(c, h, s) || nowFull ? 1 : perft(1 - s, depth - 1);
            cell[c][h] = -1;
        }
        (void)full;
        return total;
    }
};

struct Stack4Scope : EngineScope<Stack4> {
    explicit Stack4Scope(int size = 9) : EngineScope<Stack4>(std::make_unique<Stack4>())
    {
        game().m_rows = game().m_cols = size;
        board().initBoard(game());
        game().onInit();
        engine().m_interactive = false;
        engine().startNewGame();
    }
    // Column c, height h from the bottom (row 0).
    CELL* at(int c, int h) { return board().isCell(c, h); }
    MoveCode drop(int c, int h) { return engine().doMove(MOVE_REAL, at(c, h), nullptr); }
};

}  // namespace

// Each case plays its stones (alternately from side 0), then one more stone, and expects
// the answer.
TEST(Stack4, RulesTable)
{
    struct Case {
        char const* what;
        int size;
        std::vector<std::pair<int, int>> before;  // (column, height)
        std::pair<int, int> last;
        MoveCode code;
    };
    const Case cases[] = {
        {"a stone on the bottom row", 9, {}, {4, 0}, MOVE_DONE},
        {"a stone high in an empty column is refused", 9, {}, {4, 2}, MOVE_REJECTED},
        {"a stone on top of another", 9, {{4, 0}}, {4, 1}, MOVE_DONE},
        {"four across wins", 9, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}, {3, 0}, MOVE_WON},
        {"filling the gap between own stones wins",
         9,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 0}, {3, 1}},
         {2, 0},
         MOVE_WON},
        {"four up wins", 9, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, {0, 3}, MOVE_WON},
        {"a diagonal wins",
         9,
         {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {2, 2}, {3, 1}, {3, 2}, {8, 0}},
         {3, 3},
         MOVE_WON},
        {"three in a row do not win", 9, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {2, 0}, MOVE_DONE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Stack4Scope s(c.size);
        for (auto const& p : c.before)
            ASSERT_NE(s.drop(p.first, p.second), MOVE_REJECTED) << p.first << "," << p.second;
        EXPECT_EQ(s.drop(c.last.first, c.last.second), c.code);
    }
}

// A winning stone marks every line of four it makes (4 for side 0), and nothing else; taken
// back, no mark stays.
TEST(Stack4, TheWinningLinesAreMarked)
{
    Stack4Scope s(9);
    // Side 0 holds (0,0) (1,1) (2,2) on a diagonal and (3,0) (3,1) (3,2) up a column; its stone
    // on (3,3) makes both lines. Side 1's stones support and fill elsewhere.
    const std::vector<std::pair<int, int>> stones = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {2, 1},
                                                     {2, 2}, {6, 0}, {3, 1}, {7, 0}, {3, 2}, {8, 0}};
    for (auto const& p : stones)
        ASSERT_EQ(s.drop(p.first, p.second), MOVE_DONE) << p.first << "," << p.second;
    ASSERT_EQ(s.drop(3, 3), MOVE_WON);
    std::set<std::pair<int, int>> marked;
    for (int c = 0; c < 9; ++c)
        for (int h = 0; h < 9; ++h)
            if (s.at(c, h)->m_stone >= 4) {
                EXPECT_EQ(s.at(c, h)->m_stone, 4);
                marked.insert({c, h});
            }
    const std::set<std::pair<int, int>> lines = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 0}, {3, 1}, {3, 2}};
    EXPECT_EQ(marked, lines);
    ASSERT_TRUE(s.engine().back(false, 1));
    for (int i = 0; i < s.board().m_count; ++i)
        EXPECT_LT(s.board().m_cells[i].m_stone, 4) << i;
}

// The last free cell filled without a line draws: a 7 x 7 pattern with no four in a line,
// its top left cell left for side 0.
TEST(Stack4, FullBoardDraws)
{
    Stack4Scope s(7);
    const char* rows[7] = {"xxooxxo", "ooxxoox", "xxooxxo", "ooxxoox", "xxooxxo", "ooxxoox", "xxooxxo"};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            s.board().isCell(c, r)->m_stone = rows[r][c] == 'x' ? 0 : 1;
    CELL* last = s.board().isCell(0, 0);
    last->m_stone = STONE_FREE;
    s.engine().m_side = 0;
    zu::OwnMoveList playable;
    s.game().legalMoves(0, playable);
    ASSERT_EQ(playable.size(), 1);
    EXPECT_EQ(s.engine().doMove(MOVE_REAL, last, nullptr), MOVE_DRAWN);
}

TEST(Stack4, MovesAndPerftAgainstTheReference)
{
    {
        Stack4Scope ten(10);
        GAMEMOVE list[XEngine::MAX_MOVES];
        ten.engine().resetMoveGroups();
        EXPECT_EQ(ten.game().getListMoves(list, 0), 10);
    }
    for (int size : {7, 8, 9, 10}) {
        SCOPED_TRACE(size);
        Stack4Scope s(size);
        RefBoard ref(size);
        for (int d = 1; d <= (size == 7 ? 7 : 4); ++d)
            EXPECT_EQ(static_cast<long>(s.game().perftTurns(0, d)), ref.perft(0, d)) << d;
    }
    EXPECT_NE(zu::findPerftGame("Stack4"), nullptr);
}

TEST(Stack4, ComputerAgainstComputer)
{
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        Stack4Scope s(9);
        Stack4& g = s.game();
        const MoveCode end = selfplay::play(
            g, level, [] { return std::string(); },
            [&](int from, int to) { return selfplay::listed(g, s.engine().m_side, from, to); });
        EXPECT_TRUE(end == MOVE_WON || end == MOVE_DRAWN) << end;
    }
}

// A position set up by hand on 7 x 7 (rows from the bottom): refused with the reason and
// set-up left open, or played on with the playable cells marked.
TEST(Stack4, SetupTable)
{
    using setuptry::rows;
    const std::string empty = ".......";
    const std::string full = rows({"xxooxxo", "ooxxoox", "xxooxxo", "ooxxoox", "xxooxxo", "ooxxoox", "xxooxxo"});
    struct Case {
        char const* what;
        std::string cells;
        STONE side;
        char const* refusal;  // part of the reason; null when accepted
    };
    const std::vector<Case> cases = {
        {"the empty board", rows({empty, empty, empty, empty, empty, empty, empty}), 0, nullptr},
        {"a stack and a neighbour", rows({"xo.....", "x......", empty, empty, empty, empty, empty}), 1, nullptr},
        {"as many each, first side to move", rows({"xo.....", "ox.....", empty, empty, empty, empty, empty}), 0,
         nullptr},
        {"a stone floats", rows({"x......", "..o....", empty, empty, empty, empty, empty}), 1, "floats above"},
        {"a stone on a stone that floats", rows({"x......", ".......", "o......", "x......", empty, empty, empty}), 1,
         "floats above"},
        {"one too many of the first side", rows({"xx.....", empty, empty, empty, empty, empty, empty}), 1,
         "not White's turn"},
        {"as many each with the second side to move", rows({"xo.....", empty, empty, empty, empty, empty, empty}), 1,
         "not White's turn"},
        {"more of the second side", rows({"o......", empty, empty, empty, empty, empty, empty}), 0, "not Black's turn"},
        {"four across stand", rows({"xxxx...", "ooo....", empty, empty, empty, empty, empty}), 1, "four in a line"},
        {"four up stand", rows({"xo.....", "xo.....", "xo.....", "x......", empty, empty, empty}), 1, "four in a line"},
        {"four on a diagonal stand", rows({"xoxo...", ".xoo...", "..xo...", "...x...", empty, empty, empty}), 0,
         "four in a line"},
        {"the full board", full, 1, "board is full"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Stack4Scope s(7);
        const setuptry::Outcome r = setuptry::trySetup(s.board(), s.engine(), c.cells, c.side);
        if (c.refusal) {
            setuptry::expectRefused(r, c.refusal);
            continue;
        }
        ASSERT_TRUE(r.accepted) << r.prompt;
        EXPECT_EQ(s.engine().m_side, c.side);
        // The marks show the cells the rules allow, and a listed move plays.
        zu::OwnMoveList playable;
        s.game().legalMoves(c.side, playable);
        ASSERT_FALSE(playable.empty());
        for (GAMEMOVE const& m : playable)
            EXPECT_EQ(s.board().m_cells[m.to].m_available, CELL_AVAILABLE);
        EXPECT_NE(s.engine().doMove(MOVE_REAL, s.board().cell(playable[0].to), nullptr), MOVE_REJECTED);
    }
}
