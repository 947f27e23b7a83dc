// Same game: the evened-out colours, group removal against a naive reference, the falls
// that leave no coloured cell above or right of an empty one, the results; and the two
// puzzle classes that accept no move.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../engineScope.h"
#include "engine/games/puzzles/matchingpairs.h"
#include "engine/games/puzzles/peg.h"
#include "engine/games/puzzles/samegame.h"
#include "engine/random.h"

namespace {

// The grid of colours, row by row.
using Grid = std::vector<std::vector<int>>;

// Each value is placed by the cell's own row and column, so the grid does not depend on how the
// cells are numbered. A 0 stands for an empty cell.
Grid gridOf(BaseBoard& b)
{
    Grid g(b.m_rows, std::vector<int>(b.m_cols));
    for (int i = 0; i < b.m_count; ++i)
        g[b.m_cells[i].m_row][b.m_cells[i].m_col] = b.m_cells[i].m_value;
    return g;
}

// The cells of the group that holds (r, c).
std::vector<std::pair<int, int>> group(Grid const& g, int r, int c)
{
    // An empty cell yields an empty group, so callers can treat a click on it like a click on a
    // single cell: both have fewer than two members.
    std::vector<std::pair<int, int>> out;
    if (g[r][c] == 0)
        return out;
    std::vector<std::vector<bool>> seen(g.size(), std::vector<bool>(g[0].size()));
    std::vector<std::pair<int, int>> todo{{r, c}};
    // A cell is marked when it is put on the list, not when it is taken off. Otherwise one with
    // two neighbours in the group could be listed twice and the group's size would be too large.
    seen[r][c] = true;
    while (!todo.empty()) {
        auto p = todo.back();
        todo.pop_back();
        out.push_back(p);
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int d = 0; d < 4; ++d) {
            const int nr = p.first + dr[d], nc = p.second + dc[d];
            if (nr >= 0 && nr < static_cast<int>(g.size()) && nc >= 0 && nc < static_cast<int>(g[0].size()) &&
                !seen[nr][nc] && g[nr][nc] == g[r][c]) {
                seen[nr][nc] = true;
                todo.push_back({nr, nc});
            }
        }
    }
    return out;
}

// Works the result out from the colours alone: play goes on while some group has two cells or
// more, single cells without a partner mean a loss, and a board with no colour left is won.
MoveCode expectedResult(Grid const& g)
{
    bool coloured = false;
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < g[r].size(); ++c)
            if (g[r][c]) {
                coloured = true;
                if (group(g, static_cast<int>(r), static_cast<int>(c)).size() >= 2)
                    return MOVE_AGAIN;
            }
    return coloured ? MOVE_LOST : MOVE_WON;
}

int coloured(Grid const& g)
{
    int n = 0;
    for (auto const& row : g)
        for (int v : row)
            n += v != 0;
    return n;
}

// No coloured cell has an empty cell below it or to its left.
bool settled(Grid const& g)
{
    // Looking at direct neighbours is enough. If a coloured cell had a gap anywhere further down
    // its column, some coloured cell on the way would stand right on an empty one; the same holds
    // along a row to the left.
    for (std::size_t r = 0; r < g.size(); ++r)
        for (std::size_t c = 0; c < g[r].size(); ++c) {
            if (!g[r][c])
                continue;
            if (r + 1 < g.size() && g[r + 1][c] == 0)
                return false;
            if (c > 0 && g[r][c - 1] == 0)
                return false;
        }
    return true;
}

class SameGameTest : public ::testing::Test {
protected:
    SameGameTest() : scope(std::make_unique<SameGame>()) {}
    void SetUp() override { newGame(1); }
    void newGame(unsigned seed)
    {
        // The seed is set before the start because the colours are dealt there; the same seed then
        // gives the same board.
        zu::random().seed(seed);
        scope.engine().startNewGame();
    }
    void lay(Grid const& g)
    {
        // Only the colours are overwritten and nothing is entered in the driver's record, so the
        // test that uses this calls onMove() on the game directly.
        for (int i = 0; i < scope.board().m_count; ++i) {
            CELL& c = scope.board().m_cells[i];
            c.m_value = g[c.m_row][c.m_col];
        }
    }
    // Cells are numbered row by row from the top left: on 9 columns row 8, column 2 is cell 74.
    CELL* at(int r, int c) { return scope.cell(r * scope.board().m_cols + c); }
    EngineScope<SameGame> scope;
};

}  // namespace

TEST_F(SameGameTest, ANewBoardHasItsColoursEvenedOut)
{
    for (unsigned seed = 1; seed <= 30; ++seed) {
        newGame(seed);
        // Colours run from 1 to 4, so entry 0 stays unused.
        int counts[5] = {};
        for (int i = 0; i < scope.board().m_count; ++i) {
            CELL* c = scope.cell(i);
            ASSERT_GE(c->m_value, 1);
            ASSERT_LE(c->m_value, 4);
            EXPECT_EQ(c->m_stone, 1);
            ++counts[c->m_value];
        }
        int odd = 0;
        for (int colour = 1; colour <= 4; ++colour) {
            EXPECT_EQ(counts[colour], scope.game().colourCount(colour));
            odd += counts[colour] % 2;
        }
        // Four counts that add up to an odd number include one or three odd ones. Evened-out
        // colours allow only one, as in 20, 20, 20 and 21.
        EXPECT_EQ(odd, 1) << "81 cells: exactly one colour is left odd";
    }
    EXPECT_EQ(scope.game().fallDirection(), 1) << "rows numbered from the top fall down";
}

TEST_F(SameGameTest, RandomGamesRemoveGroupsAndSettleAsTheReferenceSays)
{
    int won = 0, lost = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        newGame(seed);
        // Clicks fall on random cells, many of them empty or single late in a game, so far more
        // clicks are allowed than there are groups to remove.
        for (int move = 0; move < 3000; ++move) {
            const Grid before = gridOf(scope.board());
            const int i = zu::random().below(scope.board().m_count);
            CELL* c = scope.cell(i);
            const auto g = group(before, c->m_row, c->m_col);
            // A removal needs only the clicked cell, so the second cell is null.
            const MoveCode code = scope.engine().doMove(MOVE_REAL, c, nullptr);
            const Grid after = gridOf(scope.board());
            // A group of one stays on the board, so it counts as nothing removed.
            const std::size_t removed = g.size() >= 2 ? g.size() : 0;
            ASSERT_EQ(coloured(after), coloured(before) - static_cast<int>(removed)) << seed;
            if (!removed) {
                ASSERT_EQ(after, before) << "a single cell or an empty one removes nothing";
            }
            ASSERT_TRUE(settled(after)) << seed << " move " << move;
            // The result has to describe the board after the falls, since these can bring cells of
            // one colour together or part them from a partner.
            ASSERT_EQ(code, expectedResult(after));
            if (code == MOVE_WON)
                ++won;
            if (code == MOVE_LOST)
                ++lost;
            if (code != MOVE_AGAIN)
                break;
        }
    }
    EXPECT_GT(lost, 0);
    // Each game adds one to either count when it ends; a game that used up its clicks would leave
    // the sum below 40.
    EXPECT_EQ(won + lost, 40) << "every game ends within 3000 clicks";
}

TEST_F(SameGameTest, TheResultsOfASmallLayout)
{
    // 9 x 9: everything empty but a few cells.
    Grid g(9, std::vector<int>(9, 0));
    // Row 8 is the floor and reads 1 1 2 3 3 from the left, with one more 3 standing on the first
    // 1.
    g[8][0] = 1;
    g[8][1] = 1;
    g[8][2] = 2;
    g[7][0] = 3;
    g[8][3] = 3;
    g[8][4] = 3;
    lay(g);
    EXPECT_EQ(scope.game().onMove(MOVE_REAL, at(8, 2), nullptr), MOVE_AGAIN) << "a single cell; groups remain";
    EXPECT_EQ(gridOf(scope.board()), g);
    // The pair of 1s goes; 3 falls onto the floor and the rest slides left.
    EXPECT_EQ(scope.game().onMove(MOVE_REAL, at(8, 1), nullptr), MOVE_AGAIN);
    // With the 1s gone the 3 in column 0 drops from row 7 to row 8. Column 1 is then empty, so the
    // 2 moves from column 2 to 1 and the pair of 3s from columns 3 and 4 to 2 and 3.
    Grid want(9, std::vector<int>(9, 0));
    want[8][0] = 3;
    want[8][1] = 2;
    want[8][2] = 3;
    want[8][3] = 3;
    EXPECT_EQ(gridOf(scope.board()), want);
    EXPECT_EQ(scope.game().onMove(MOVE_REAL, at(8, 3), nullptr), MOVE_LOST) << "two single cells are left";

    Grid last(9, std::vector<int>(9, 0));
    // Three cells in a corner shape form one group, so a single click clears the board.
    last[8][0] = last[8][1] = last[7][0] = 4;
    lay(last);
    EXPECT_EQ(scope.game().onMove(MOVE_REAL, at(7, 0), nullptr), MOVE_WON);
    EXPECT_EQ(scope.game().findByMark(4), nullptr);
    // Classifying gives MOVE_AGAIN even for a cell that is empty by now, so it does not tell
    // whether a click would remove anything.
    EXPECT_EQ(scope.game().onMove(MOVE_CLASSIFY, at(7, 0), nullptr), MOVE_AGAIN);
    EXPECT_EQ(scope.game().onMove(MOVE_REAL, nullptr, nullptr), MOVE_REJECTED);
}

TEST_F(SameGameTest, ATakeBackReplaysOnTheSameColours)
{
    const Grid start = gridOf(scope.board());
    CELL* c = nullptr;
    // A cell with a partner is needed: a click on a single one would change nothing, and the
    // take-back would then prove nothing.
    for (int i = 0; i < scope.board().m_count && !c; ++i)
        if (group(start, scope.cell(i)->m_row, scope.cell(i)->m_col).size() >= 2)
            c = scope.cell(i);
    ASSERT_TRUE(c);
    ASSERT_EQ(scope.engine().doMove(MOVE_REAL, c, nullptr), MOVE_AGAIN);
    const Grid after = gridOf(scope.board());
    // The replay must start from the colours of this game; dealing new ones would give another
    // board and fail the comparison.
    ASSERT_TRUE(scope.engine().back(true, 1));
    EXPECT_EQ(gridOf(scope.board()), start);
    ASSERT_TRUE(scope.engine().forward(true, 1));
    EXPECT_EQ(gridOf(scope.board()), after);
}

TEST(PuzzleStubs, MatchingPairsAndPegAcceptNoMove)
{
    {
        // The inner block ends this scope before the second puzzle is built.
        EngineScope<MatchingPairs> scope(std::make_unique<MatchingPairs>());
        scope.engine().startNewGame();
        MatchingPairs& g = scope.game();
        EXPECT_EQ(g.m_gameCode, 251);
        EXPECT_EQ(scope.board().m_count, 36);
        EXPECT_TRUE(g.m_giveUpAllowed);
        EXPECT_FALSE(g.m_hasRules);
        // The stones are noted before the clicks because the returned code alone would not show
        // whether a cell was changed.
        std::vector<int> stones;
        for (int i = 0; i < scope.board().m_count; ++i)
            stones.push_back(scope.cell(i)->m_stone);
        for (int i = 0; i < scope.board().m_count; ++i)
            EXPECT_EQ(g.onMove(MOVE_REAL, scope.cell(i), nullptr), MOVE_DONE);
        for (int i = 0; i < scope.board().m_count; ++i)
            EXPECT_EQ(scope.cell(i)->m_stone, stones[i]);
        GAMEMOVE list[8];
        EXPECT_EQ(g.getListMoves(list, 0), 0);
        EXPECT_EQ(g.onSelectCell(scope.cell(0), 0), 0);
    }
    // This one is used without a board or a move driver, so its onMove() has to answer without
    // touching a cell.
    Peg peg;
    EXPECT_EQ(peg.m_gameCode, 249);
    EXPECT_FALSE(peg.m_hasRules);
    EXPECT_EQ(peg.onMove(MOVE_REAL, nullptr, nullptr), MOVE_DONE);
}
