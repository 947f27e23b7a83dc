// Barrier: drops, the two parts of a move, barriers, the switches, the end of the game and
// the move count against a naive reference.
#include <gtest/gtest.h>

#include <random>

#include "base/myMessages.h"
#include "engine/zu.h"
#include "smallGames.h"

using small::GameScope;

namespace {

// Checks Barrier in two ways: hand-laid positions with known answers, and move counts set against
// a second, deliberately simple version of the rules. The tests share the one game object in g_ZU,
// with its board and engine, and each opens a GameScope on it before playing. Moves go in through
// the scope, and results are read back from the game, board and engine. For the counts, fromBoard
// copies the live position and switches into a NaiveBarrier, whose perft must equal the game's
// perftTurns. The copy does not follow later changes, so it has to be taken after the last move or
// switch.
Barrier& game() { return g_ZU.m_barrier; }
// Cells are numbered row by row: on the board of 7 columns, at(3, 4) is 3 * 7 + 4 = 25.
int at(int r, int c) { return r * game().m_cols + c; }

// A plain reference of the rules on a character grid: 'x', 'o', '#', '.'.
struct NaiveBarrier {
    int rows, cols;
    bool jumpBarrier, jumpStone;
    std::string cells;
    // The cell of each side's stone, -1 until it is dropped. It must agree with `cells`, because
    // perft chooses between dropping and moving by this value alone.
    int stone[2] = {-1, -1};

    // Directions 0 and 1 run along a column, 2 and 3 along a row, so d / 2 is the axis. Two
    // directions are at right angles exactly when these halves differ.
    static constexpr int DR[4] = {-1, 1, 0, 0}, DC[4] = {0, 0, -1, 1};
    int step(int cell, int d) const
    {
        const int r = cell / cols + DR[d], c = cell % cols + DC[d];
        // Row and column are tested apart so that a step cannot wrap: from cell 6 to the right the
        // column becomes 7 and the result is -1, not cell 7 in the next row.
        return r >= 0 && r < rows && c >= 0 && c < cols ? r * cols + c : -1;
    }
    // Applies only to the cell a two-cell part crosses. The cell it lands on must be free whatever
    // the switches say.
    bool passable(int cell) const
    {
        const char ch = cells[cell];
        return ch == '.' || (ch == '#' && jumpBarrier) || ((ch == 'x' || ch == 'o') && jumpStone);
    }
    // Targets of a part of `length` cells in direction d, or -1.
    int part(int from, int d, int length) const
    {
        const int n = step(from, d);
        if (n < 0)
            return -1;
        if (length == 1)
            return cells[n] == '.' ? n : -1;
        // A blocked middle cell and a second step off the board both give -1, which the next line
        // tests before it indexes `cells`.
        const int b = passable(n) ? step(n, d) : -1;
        return b >= 0 && cells[b] == '.' ? b : -1;
    }
    // Whether a stone on `from` has a first part that a second can follow. Nothing is moved for
    // the test: the first part changes only cells on its own line, and the second leaves that line
    // at once, so the unchanged grid gives the same answer.
    bool whole(int from) const
    {
        for (int d = 0; d < 4; ++d)
            for (int len = 1; len <= 2; ++len) {
                const int t = part(from, d, len);
                if (t < 0)
                    continue;
                for (int e = 0; e < 4; ++e)
                    if (e / 2 != d / 2 && part(t, e, 3 - len) >= 0)
                        return true;
            }
        return false;
    }
    // Moves the stone by a part; returns what to undo.
    struct Undo {
        int from, to, middle;
    };
    // Needs a part that exists, since a target of -1 would index outside the grid.
    Undo move(int side, int from, int d, int len)
    {
        const int to = part(from, d, len);
        // Worked out before the grid changes, and kept only if the crossed cell was free. A jumped
        // barrier or stone gives -1, so it stays as it is both here and in undo.
        const int middle = len == 2 && cells[step(from, d)] == '.' ? step(from, d) : -1;
        cells[from] = '#';
        if (middle >= 0)
            cells[middle] = '#';
        cells[to] = side == 0 ? 'x' : 'o';
        stone[side] = to;
        return {from, to, middle};
    }
    // Two parts must be undone last first: undoing the second puts the stone back on the turning
    // cell, which undoing the first then frees.
    void undo(int side, Undo const& u)
    {
        cells[u.to] = '.';
        if (u.middle >= 0)
            cells[u.middle] = '.';
        cells[u.from] = side == 0 ? 'x' : 'o';
        stone[side] = u.from;
    }
    // Counts lines of `depth` whole turns, where a drop or both parts of a move make one turn. A
    // game that ends earlier adds nothing. From the empty board, depth 1 gives 49 and depth 2
    // gives 49 * 48 = 2352.
    std::uint64_t perft(int side, int depth)
    {
        if (depth == 0)
            return 1;
        std::uint64_t n = 0;
        if (stone[side] < 0) {
            for (int i = 0; i < rows * cols; ++i) {
                if (cells[i] != '.')
                    continue;
                cells[i] = side == 0 ? 'x' : 'o';
                stone[side] = i;
                // Only side 1's drop can end the game, as side 0 must then move. After side 0's
                // drop the other stone is not yet placed, so there is no cell to test.
                if (side == 1 && !whole(stone[0]))
                    n += depth == 1;
                else
                    n += perft(side ^ 1, depth - 1);
                stone[side] = -1;
                cells[i] = '.';
            }
            return n;
        }
        for (int d = 0; d < 4; ++d)
            for (int len = 1; len <= 2; ++len) {
                const int s = stone[side];
                const int t = part(s, d, len);
                if (t < 0)
                    continue;
                bool followed = false;
                for (int e = 0; e < 4; ++e)
                    followed = followed || (e / 2 != d / 2 && part(t, e, 3 - len) >= 0);
                // A first part without a possible second is no move, even if it would shut the
                // other stone in.
                if (!followed)
                    continue;
                const Undo first = move(side, s, d, len);
                if (!whole(stone[side ^ 1])) {
                    // The turn is over here, so it counts once however many second parts would
                    // have been possible.
                    n += depth == 1;  // won in the middle of the move
                } else {
                    for (int e = 0; e < 4; ++e) {
                        if (e / 2 == d / 2 || part(t, e, 3 - len) < 0)
                            continue;
                        const Undo second = move(side, t, e, 3 - len);
                        // A win by the second part is a finished line, counted only when this was
                        // the last turn asked for.
                        n += whole(stone[side ^ 1]) ? perft(side ^ 1, depth - 1) : (depth == 1);
                        undo(side, second);
                    }
                }
                undo(side, first);
            }
        return n;
    }
};

NaiveBarrier fromBoard()
{
    // The switches are copied with the size, so setSubCode has to come before this call.
    NaiveBarrier n{game().m_rows, game().m_cols, game().m_jumpBarrier, game().m_jumpStone, {}};
    BaseBoard& b = small::board();
    for (int i = 0; i < b.m_count; ++i) {
        const STONE s = b.m_cells[i].m_stone;
        n.cells += s == 0 ? 'x' : s == 1 ? 'o' : s == STONE_CLOSED ? '#' : '.';
        if (s == 0 || s == 1)
            n.stone[s] = i;
    }
    return n;
}

// Vectors compare in order, so sorting here lets a test write its expected pairs in any order.
std::vector<std::pair<int, int>> parts(std::initializer_list<std::pair<int, int>> l)
{
    std::vector<std::pair<int, int>> v(l);
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(Barrier, StartDropsAndTheComputersDrop)
{
    GameScope scope(game());
    EXPECT_EQ(game().m_moveKind, 0) << "the stones are dropped first";
    EXPECT_EQ(small::legal(game(), 0).size(), 49u);
    EXPECT_TRUE(small::legal(game(), 1).empty()) << "side 1 drops after side 0";
    GAMEMOVE list[XEngine::MAX_MOVES];
    small::engine().resetMoveGroups();
    // The rules allow 49 drops here, but the list made for the search holds just one of them.
    ASSERT_EQ(game().getListMoves(list, 0), 1) << "the computer's one chosen drop";
    EXPECT_EQ(list[0].from, -1);
    EXPECT_EQ(small::board().cell(list[0].to)->m_stone, STONE_FREE);
    EXPECT_EQ(scope.play(3, 3), MOVE_DONE);
    EXPECT_EQ(small::legal(game(), 1).size(), 48u);
    EXPECT_EQ(scope.play(0, 0), MOVE_DONE);
    EXPECT_EQ(game().m_moveKind, 1) << "then the stones move";
    EXPECT_EQ(small::engine().m_side, 0);
}

TEST(Barrier, TheTwoPartsOfAMove)
{
    GameScope scope(game());
    ASSERT_TRUE(scope.setPosition({"o......", ".......", ".......", "...x...", ".......", ".......", "......."}, 0));
    EXPECT_EQ(small::legal(game(), 0).size(), 8u) << "four one-cell and four two-cell parts";
    // One cell to the right: then only two cells up or down.
    EXPECT_EQ(scope.play(3, 4, 3, 3), MOVE_AGAIN);
    EXPECT_EQ(small::engine().m_side, 0) << "the same side makes the second part";
    // The first part was one cell along the row, so the second is two cells along the column: from
    // row 3 to row 1 or row 5.
    EXPECT_EQ(small::legal(game(), 0), parts({{at(3, 4), at(1, 4)}, {at(3, 4), at(5, 4)}}));
    for (int i = 0; i < small::board().m_count; ++i) {
        const bool target = i == at(1, 4) || i == at(5, 4);
        EXPECT_EQ(small::board().m_cells[i].m_available, target ? CELL_AVAILABLE : CELL_NOT_AVAILABLE) << i;
    }
    EXPECT_EQ(small::board().m_from, GameScope::cellAt(3, 4)) << "the stone stays chosen";
    EXPECT_EQ(scope.play(5, 4, 3, 4), MOVE_DONE);
    EXPECT_EQ(GameScope::cellAt(3, 3)->m_stone, STONE_CLOSED);
    EXPECT_EQ(GameScope::cellAt(3, 4)->m_stone, STONE_CLOSED);
    EXPECT_EQ(GameScope::cellAt(4, 4)->m_stone, STONE_CLOSED) << "the jumped free cell";
    EXPECT_EQ(small::engine().m_side, 1);

    // Two cells first: then one cell at right angles.
    ASSERT_TRUE(scope.setPosition({"o......", ".......", ".......", "...x...", ".......", ".......", "......."}, 0));
    EXPECT_EQ(scope.play(1, 3, 3, 3), MOVE_AGAIN);
    EXPECT_EQ(small::legal(game(), 0), parts({{at(1, 3), at(1, 2)}, {at(1, 3), at(1, 4)}}));
}

TEST(Barrier, CasesOfTheRules)
{
    mylb::loadMessages();
    struct Case {
        char const* name;
        std::vector<std::string> rows;
        int subCode;
        int fr, fc, tr, tc;
        MoveCode want;
    };
    // In the first case x goes down from (0, 1) to (1, 1) and leaves a barrier behind. The stone
    // in the corner can then only go down: one cell, where x blocks the two-cell part to the
    // right, or two, where the barrier at (2, 1) blocks the one-cell part.
    const Case cases[] = {
        {"a first part that leaves the other stone no whole move wins at once",
         {"ox.....", ".......", ".#.....", ".......", ".......", ".......", "......."},
         6,
         0,
         1,
         1,
         1,
         MOVE_WON},
        {"the first part of a move that still leaves a reply",
         {"o......", "#......", ".x.....", ".......", ".......", ".......", "......."},
         6,
         2,
         1,
         1,
         1,
         MOVE_AGAIN},
        {"a first part that cannot be followed is no move",
         {"x......", ".......", ".#.....", ".......", ".......", ".......", "......o"},
         6,
         0,
         0,
         0,
         1,
         MOVE_REJECTED},
        {"a knight's target is not a part",
         {"o......", ".......", ".......", "...x...", ".......", ".......", "......."},
         6,
         3,
         3,
         1,
         4,
         MOVE_REJECTED},
        {"a barrier stops a two-cell part",
         {"o......", ".......", ".......", "...x#..", ".......", ".......", "......."},
         6,
         3,
         3,
         3,
         5,
         MOVE_REJECTED},
        {"unless barriers may be jumped",
         {"o......", ".......", ".......", "...x#..", ".......", ".......", "......."},
         4,
         3,
         3,
         3,
         5,
         MOVE_AGAIN},
        {"the other stone stops a two-cell part",
         {".......", ".......", ".......", "...xo..", ".......", ".......", "......."},
         6,
         3,
         3,
         3,
         5,
         MOVE_REJECTED},
        {"unless stones may be jumped",
         {".......", ".......", ".......", "...xo..", ".......", ".......", "......."},
         2,
         3,
         3,
         3,
         5,
         MOVE_AGAIN},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GameScope scope(game());
        // Set before the position, because the position check looks for a whole move, and that
        // depends on what may be jumped.
        game().setSubCode(c.subCode);
        ASSERT_TRUE(scope.setPosition(c.rows, 0));
        EXPECT_EQ(scope.play(c.tr, c.tc, c.fr, c.fc), c.want);
        if (c.want == MOVE_REJECTED) {
            EXPECT_EQ(small::board().prompt(), mylb::getMessage(MSG_INVALID_MOVE));
        }
    }

    // The whole move of the second case ends the game: the other stone is shut in.
    GameScope scope(game());
    ASSERT_TRUE(scope.setPosition({"o......", "#......", ".x.....", ".......", ".......", ".......", "......."}, 0));
    EXPECT_EQ(scope.play(1, 1, 2, 1), MOVE_AGAIN);
    // After the first part o could still go two cells right and one down to (1, 2). This part
    // closes that cell, and the barrier at (1, 1) already stops the turn down from (0, 1).
    EXPECT_EQ(scope.play(1, 3, 1, 1), MOVE_WON);
    EXPECT_EQ(GameScope::cellAt(1, 2)->m_stone, STONE_CLOSED);
    EXPECT_TRUE(game().m_gameOver);

    // A whole move that shuts the other stone in wins even when it leaves the mover's own
    // stone without a move: the side to move is the one that cannot move.
    ASSERT_TRUE(scope.setPosition({"o..#...", "#...#..", ".x.#...", ".......", ".......", ".......", "......."}, 0));
    EXPECT_EQ(scope.play(1, 1, 2, 1), MOVE_AGAIN);
    EXPECT_EQ(scope.play(1, 3, 1, 1), MOVE_WON);
    EXPECT_FALSE(game().hasWholeMove(GameScope::cellAt(1, 3)));

    // Over a stone the jumped cell keeps the stone.
    game().setSubCode(Barrier::NO_JUMP_BARRIER);
    ASSERT_TRUE(scope.setPosition({".......", ".......", ".......", "...xo..", ".......", ".......", "......."}, 0));
    EXPECT_EQ(scope.play(3, 5, 3, 3), MOVE_AGAIN);
    // Unlike a jumped free cell, this one must not become a barrier, or side 1 would lose its
    // stone.
    EXPECT_EQ(GameScope::cellAt(3, 4)->m_stone, 1);
}

TEST(Barrier, SetUpPositionsAreCheckedAndRebuildTheStones)
{
    GameScope scope(game());
    EXPECT_FALSE(scope.setPosition({"xx.....", ".......", ".......", "......o"}, 0)) << "two stones of a side";
    EXPECT_FALSE(scope.setPosition({"x#.....", "#......", ".......", "......o"}, 0)) << "no whole move to make";
    EXPECT_FALSE(scope.setPosition({"...o...", ".......", "......."}, 0)) << "side 0 drops first";
    ASSERT_TRUE(scope.setPosition({"...x...", ".......", "..#....", "......o"}, 1));
    // The record starts with the cells of the two stones, 3 and 27, found again from the pieces on
    // the board.
    EXPECT_EQ(game().record(), (std::vector<int>{at(0, 3), at(3, 6), 0, 0}));
    EXPECT_EQ(game().m_moveKind, 1);
    ASSERT_TRUE(scope.setPosition({"...x..."}, 1)) << "side 1 still to drop";
    EXPECT_EQ(game().m_moveKind, 0);
    EXPECT_EQ(small::legal(game(), 1).size(), 48u);
}

TEST(Barrier, SwitchesAreStoredAsOfferedAndSetFromTheMenu)
{
    GameScope scope(game());
    game().setSubCode(Barrier::NO_JUMP_BARRIER | Barrier::NO_JUMP_STONE);
    EXPECT_FALSE(game().m_jumpBarrier);
    EXPECT_FALSE(game().m_jumpStone);
    // 7 contains both offered bits and 8 contains neither, yet both read back as 6: such a value
    // is replaced as a whole, not masked.
    for (int stored : {1, 8, 7, -2, 1 << 20}) {
        game().setSubCode(stored);
        EXPECT_EQ(game().getSubCode(), 6) << "not an offered value: " << stored;
    }
    game().setSubCode(0);
    EXPECT_TRUE(game().m_jumpBarrier && game().m_jumpStone);
    EXPECT_EQ(game().getSubCode(), 0);

    MyMenuP* menu = game().getGameMenu();
    ASSERT_GE(menu->m_count, 3);
    MyMenuP* barrier = menu->m_items[0].m_submenu;
    MyMenuP* stone = menu->m_items[1].m_submenu;
    ASSERT_TRUE(barrier && stone && menu->m_items[2].m_submenu);
    EXPECT_TRUE(barrier->m_items[0].m_selected) << "yes is shown while the switch is on";
    // MSG_NO does not say which switch is meant, so the stone submenu is made the current one
    // before the command is sent.
    MyMenuP::s_me = stone;
    EXPECT_EQ(game().onCommand(MSG_NO, &stone->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_FALSE(game().m_jumpStone);
    EXPECT_TRUE(game().m_jumpBarrier) << "only that switch";
    EXPECT_TRUE(stone->m_items[1].m_selected);
    MyMenuP::s_me = menu;
    EXPECT_EQ(game().onCommand(MSG_BACK, &menu->m_items[3]), BaseGame::COMMAND_NOT_MINE);
    // The pointer is static and would otherwise outlast this test.
    MyMenuP::s_me = nullptr;
}

TEST(Barrier, PerftMatchesANaiveReference)
{
    GameScope scope(game());
    for (int d = 1; d <= 3; ++d) {
        NaiveBarrier naive = fromBoard();
        EXPECT_EQ(game().perftTurns(0, d), naive.perft(0, d)) << "start, depth " << d;
    }
    std::mt19937 rng(7);
    int compared = 0;
    for (int sub : {6, 0, 2, 4}) {
        for (int trial = 0; trial < 4; ++trial) {
            scope.restart();
            game().setSubCode(sub);
            small::randomWalk(game(), rng, 4 + trial * 3);
            // A walk can stop between the two parts of a move, while the reference counts from
            // whole turns only. Single steps go on until the move is complete or no step can be
            // made.
            while (game().phase() != 0 && small::randomWalk(game(), rng, 1) == 1) {
            }
            if (game().m_gameOver || game().phase() != 0)
                continue;
            const STONE side = small::engine().m_side;
            NaiveBarrier naive = fromBoard();
            const std::uint64_t counted = game().perftTurns(side, 3);
            EXPECT_EQ(counted, naive.perft(side, 3)) << small::positionText() << " sub " << sub;
            compared += counted > 0;
        }
    }
    // Skipped trials prove nothing, so at least 9 of the 16 must have compared a count above zero.
    EXPECT_GT(compared, 8);
}

TEST(Barrier, PerftReadsAPositionString)
{
    GameScope scope(game());
    STONE side = 0;
    std::string why;
    std::string position = "o" + std::string(49, '.');
    // The first character is the side to move, so cell i stands at i + 1: at(3, 3) is cell 24,
    // character 25.
    position[1 + at(3, 3)] = 'x';
    position[1 + at(0, 0)] = 'o';
    position[1 + at(2, 2)] = '#';
    ASSERT_TRUE(zu::preparePerft(game(), position.c_str(), side, why)) << why;
    EXPECT_EQ(game().record(), (std::vector<int>{at(3, 3), at(0, 0), 0, 0})) << "the stones follow the position";
    NaiveBarrier naive = fromBoard();
    EXPECT_EQ(game().perftTurns(1, 3), naive.perft(1, 3));
}
