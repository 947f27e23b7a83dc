// Cats and dogs: open cells, the end of the game, the move lists inside a search, the
// winner's cells shown, set-up checks and the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

CatsDogs& game() { return g_ZU.m_catsDogs; }

// Cats and dogs written plainly.
bool open(std::vector<int> const& cells, int c, int side)
{
    // The value 2 is a free cell; a stone or a closed cell can never be open.
    if (cells[c] != 2)
        return false;
    const int r = c / 8, col = c % 8;
    const int n[4][2] = {{r - 1, col}, {r + 1, col}, {r, col - 1}, {r, col + 1}};
    // Row and column are tested apart, so column 7 does not run on into column 0 of the next row.
    // Only an enemy blocks: own animals, closed cells and diagonals do not.
    for (auto const& p : n)
        if (p[0] >= 0 && p[0] < 8 && p[1] >= 0 && p[1] < 8 && cells[p[0] * 8 + p[1]] == (side ^ 1))
            return false;
    return true;
}

// Moves are pairs of source and target, the shape the knight moves of Cavalieri share; a drop has
// no source and carries -1.
std::vector<std::pair<int, int>> drops(std::vector<int> const& cells, int side)
{
    std::vector<std::pair<int, int>> out;
    for (int c = 0; c < 64; ++c)
        if (open(cells, c, side))
            out.emplace_back(-1, c);
    return out;
}

// The game ends when the other side has no cell, or when the mover has none left.
bool snortEnds(std::vector<int> const& cells, int side)
{
    // Who has won does not matter here, since the count only needs to know that the line stops.
    return drops(cells, side ^ 1).empty() || drops(cells, side).empty();
}

// Starts from the position on the live board, so it must be called while that position still
// stands. The search works on its own copy of the cells.
std::uint64_t naivePerft(int side, int depth)
{
    std::vector<int> cells = small::cellValues();
    return small::cellPerft(cells, side, depth, drops, snortEnds, small::neverStuck);
}

int at(int r, int c) { return r * 8 + c; }
// Fills the board up to eight rows with closed ones, so a case spells out only the rows that
// matter and neither side has a spare cell elsewhere.
std::vector<std::string> closedBut(std::vector<std::string> top)
{
    while (top.size() < 8)
        top.push_back("########");
    return top;
}

}  // namespace

TEST(CatsDogs, CasesOfTheRules)
{
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        STONE side;
        int r, c;
        MoveCode want;
    };
    // In the losing case, x on (0,0) uses the only cell open to side 0, as (0,5) lies above the
    // dog on (1,5). Side 1 can still drop there, so the mover loses. With a single free cell the
    // drop leaves neither side one, and the test for the other side comes first: the mover wins.
    const Case cases[] = {
        {"a drop that leaves both sides cells", closedBut({"........"}), 0, 0, 0, MOVE_DONE},
        {"a drop that leaves the other side no cell wins", closedBut({"..######"}), 0, 0, 0, MOVE_WON},
        {"a drop on a cell open to both, the other side's last one, wins", closedBut({".#######"}), 0, 0, 0, MOVE_WON},
        {"a drop that uses up the mover's last cell while the other side has one loses",
         closedBut({".####.##", "#####o##"}), 0, 0, 0, MOVE_LOST},
        {"side 1 wins the same way", closedBut({"..######"}), 1, 0, 1, MOVE_WON},
        {"never straight next to an enemy", closedBut({"...o...."}), 0, 0, 2, MOVE_REJECTED},
        {"diagonal contact is allowed", closedBut({"...o....", "........"}), 0, 1, 2, MOVE_DONE},
        {"beside an own animal is allowed", closedBut({"...x....", "........"}), 0, 0, 2, MOVE_DONE},
        {"not on a closed cell", closedBut({"...#...."}), 0, 0, 3, MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GameScope scope(game());
        ASSERT_TRUE(scope.setPosition(c.rows, c.side));
        // Brings the m_available tags up to date for the side to move, as the rejected cases read
        // them before playing.
        game().onSelectCell(nullptr, c.side);
        if (c.want == MOVE_REJECTED) {
            EXPECT_EQ(GameScope::cellAt(c.r, c.c)->m_available, CELL_NOT_AVAILABLE);
        }
        EXPECT_EQ(scope.play(c.r, c.c), c.want);
    }
    GameScope scope(game());
    EXPECT_FALSE(scope.setPosition(closedBut({"xo......"}), 0)) << "a cat next to a dog";
    // The free cell touches the dog, so only side 1 could use it.
    EXPECT_FALSE(scope.setPosition(closedBut({"o.######"}), 0)) << "no cell for the side to move";
}

TEST(CatsDogs, StartAndTheWinnersCellsShown)
{
    GameScope scope(game());
    EXPECT_EQ(game().m_cellMarkStyle, 0);
    EXPECT_EQ(small::legal(game(), 0).size(), 64u);
    // Side 0 takes its last cell while side 1 still has one: the drop loses, and side 1's
    // open cell is shown.
    ASSERT_TRUE(scope.setPosition(closedBut({".#.#####", "##o#####"}), 0));
    EXPECT_EQ(scope.play(0, 0), MOVE_LOST);
    EXPECT_TRUE(game().m_gameOver);
    EXPECT_EQ(game().m_cellMarkStyle, 1);
    // Index 2 is the free cell above the dog on (1,2). All 64 cells are checked, so a stray mark
    // elsewhere fails too.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(small::board().m_cells[i].m_mark, i == at(0, 2) ? 1 : 0) << i;
    scope.restart();
    EXPECT_EQ(game().m_cellMarkStyle, 0);
}

TEST(CatsDogs, ListsInsideASearchFollowThePositionSearched)
{
    GameScope scope(game());
    ASSERT_TRUE(scope.setPosition(closedBut({"........", "........"}), 0));
    game().onSelectCell(nullptr, 0);  // the tags of the root
    // Side 0 drops on b8 inside a search: side 1's list no longer holds a8, c8 or b7.
    BaseBoard& b = small::board();
    // Remembers the height of the board's undo stack, to which fromStack() later returns.
    const int mark = b.m_stackCount;
    game().savePosition(20);
    // Calls onMove() directly instead of going through the engine's doMove(), so the test has to
    // switch the side and take the move back itself.
    ASSERT_EQ(game().onMove(MOVE_SEARCH, GameScope::cellAt(0, 1), nullptr), MOVE_DONE);
    small::engine().m_side = 1;
    GAMEMOVE list[XEngine::MAX_MOVES];
    small::engine().resetMoveGroups();
    const int n = game().getListMoves(list, 1);
    // Two open rows hold 16 cells; the drop and its three straight neighbours go, leaving 12. A
    // list built on the tags of the root would still offer a8, c8 and b7.
    ASSERT_EQ(n, 12);
    for (int i = 0; i < n; ++i)
        for (int blocked : {at(0, 0), at(0, 1), at(0, 2), at(1, 1)})
            EXPECT_NE(list[i].to, blocked);
    // The trial move is undone in full: side, stacked changes, the stone on b8, then the position
    // saved under the same number 20.
    small::engine().m_side = 0;
    b.fromStack(mark);
    GameScope::cellAt(0, 1)->m_stone = STONE_FREE;
    game().restPosition(20);
}

TEST(CatsDogs, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    EXPECT_EQ(game().perftTurns(0, 1), 64u);
    // The 63 other cells are reduced by the straight neighbours of the first drop. Summed over the
    // board these are 4 corners with 2, 24 edge cells with 3 and 36 inner cells with 4: 8 + 72 +
    // 144 = 224.
    EXPECT_EQ(game().perftTurns(0, 2), 64u * 63 - 224) << "every cell but the drop and its neighbours";
    EXPECT_EQ(game().perftTurns(0, 3), naivePerft(0, 3));
    std::mt19937 rng(21);
    for (int trial = 0; trial < 6; ++trial) {
        scope.restart();
        small::randomWalk(game(), rng, 10 + 7 * trial);
        if (game().m_gameOver)
            continue;
        const STONE side = small::engine().m_side;
        EXPECT_EQ(game().perftTurns(side, 3), naivePerft(side, 3)) << small::positionText();
    }
    // Ten free cells in two separate rows let games finish within the depth. Drops on (0,1),
    // (0,7), (2,1), (2,3) and (2,5) leave side 1 no cell after five, so both counters must treat
    // lines that end early alike.
    ASSERT_TRUE(scope.setPosition(closedBut({"...####.", "########", "......##"}), 0));
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(game().perftTurns(0, d), naivePerft(0, d)) << "to the end, depth " << d;
}
