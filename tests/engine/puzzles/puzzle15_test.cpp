// The fifteen puzzle: the ordered start, the scramble (always solvable: a breadth-first
// search of every 3 x 3 position and the parity rule on 4 x 4), slides along rows and
// columns only, the solved result, the double click and the replay after a take-back.
#include <algorithm>
#include <deque>
#include <numeric>
#include <set>
#include <string>
#include <unordered_set>

#include "base/myMessages.h"
#include "engine/games/puzzles/puzzle15.h"
#include "puzzle_fixture.h"
#include "support/recordingEnv.h"

namespace {

// Every arrangement reachable from the ordered 3 x 3 board by slides, as tile strings
// ('1'..'9', '9' the hole).
std::unordered_set<std::string> reachable3x3()
{
    // The set also marks what was visited: an arrangement enters the queue only when it is first
    // seen, so the search ends although slides can be undone and lead back to earlier boards.
    std::unordered_set<std::string> seen{"123456789"};
    std::deque<std::string> todo{"123456789"};
    while (!todo.empty()) {
        const std::string s = todo.front();
        todo.pop_front();
        // The hole's index splits into row and column; index 5, for example, is row 1, column 2.
        const int h = static_cast<int>(s.find('9'));
        const int r = h / 3, c = h % 3;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int d = 0; d < 4; ++d) {
            const int nr = r + dr[d], nc = c + dc[d];
            // Row and column are checked apart because neighbouring indexes need not be
            // neighbouring cells: 2 and 3 differ by one, yet lie at the end of one row and the
            // start of the next.
            if (nr < 0 || nr > 2 || nc < 0 || nc > 2)
                continue;
            std::string t = s;
            std::swap(t[h], t[nr * 3 + nc]);
            // insert() reports true only for a string that was not in the set yet, so a board
            // reached by two routes is expanded once.
            if (seen.insert(t).second)
                todo.push_back(t);
        }
    }
    return seen;
}

// The textbook rule for a 4 x 4 board: inversions plus the hole's row counted from the
// bottom (1-based) is odd exactly for the solvable boards.
bool solvable4x4(std::vector<int> const& tiles)
{
    // The ordered board has 0 inversions and its hole in row 1 from the bottom, which gives 1,
    // odd. With 14 and 15 exchanged there is 1 inversion, which gives 2, even, so it cannot be
    // solved.
    int inversions = 0;
    int holeRowFromBottom = 0;
    for (int i = 0; i < 16; ++i) {
        if (tiles[i] == 16) {
            holeRowFromBottom = 4 - i / 4;
            continue;
        }
        // The hole is left out on both sides of the comparison: as tile 16 it would count an
        // inversion against every tile after it.
        for (int j = i + 1; j < 16; ++j)
            inversions += tiles[j] != 16 && tiles[i] > tiles[j];
    }
    return (inversions + holeRowFromBottom) % 2 == 1;
}

}  // namespace

class Puzzle15Test : public PuzzleTest<Puzzle15, 247> {
protected:
    void TearDown() override
    {
        // Some tests switch the game to 3 x 3. The size goes back to 4 x 4 before the base
        // teardown gives the board to the previous game.
        game->setSizes(4, 4);
        PuzzleTest::TearDown();
    }
    std::vector<int> tiles()
    {
        std::vector<int> t;
        for (int i = 0; i < board().m_count; ++i)
            t.push_back(cell(i)->m_tag);
        return t;
    }
    // Lays the tiles out as given (n the hole) and starts play on them.
    void lay(std::vector<int> const& t)
    {
        // The list needs one number for each cell. Whether it can be solved is not checked: the
        // layout of the sliding test has 9 inversions and its hole in row 3 from the bottom, 12 in
        // all, and is still taken.
        for (int i = 0; i < board().m_count; ++i)
            cell(i)->m_tag = t[i];
        game->sync();
        game->onSelectCell(cell(0), 0);  // the first click leaves the waiting state
        // The click that starts play also scrambles the tiles, so the layout has to be written and
        // synced a second time; without this the test would run on a random board.
        for (int i = 0; i < board().m_count; ++i)
            cell(i)->m_tag = t[i];
        game->sync();
    }
    // The click means a scramble only while the start is pending. Once play has begun the same
    // call selects cell 0, so this is called once after a new game.
    void scramble() { game->onSelectCell(cell(0), 0); }
};

TEST_F(Puzzle15Test, ANewGameIsOrderedAndWaitsForAClick)
{
    std::vector<int> ordered(16);
    std::iota(ordered.begin(), ordered.end(), 1);
    EXPECT_EQ(tiles(), ordered);
    EXPECT_TRUE(game->isStartPending());
    EXPECT_TRUE(cell(15)->isFree());
    EXPECT_EQ(cell(3)->m_stone, 0);
    // The text has one letter for each cell, counted from 'a' for 0: tile 1 is 'b' and the hole,
    // 16, is 'q'.
    EXPECT_EQ(game->positionText(), "bcdefghijklmnopq");
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(cell(i)->m_available, CELL_AVAILABLE);
    EXPECT_EQ(game->onMove(MOVE_REAL, cell(15), cell(14)), MOVE_REJECTED) << "no slide before the scramble";

    // The result is the number of targets marked, 0 here because this click is used up by the
    // scramble. Which cell is clicked makes no difference: scramble() uses cell 0.
    EXPECT_EQ(game->onSelectCell(cell(5), 0), 0);
    EXPECT_FALSE(game->isStartPending());
    EXPECT_NE(tiles(), ordered);
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(cell(i)->m_available, CELL_AVAILABLE) << "the scramble marks nothing";
    int holes = 0;
    for (int i = 0; i < 16; ++i)
        holes += cell(i)->isFree();
    EXPECT_EQ(holes, 1);
}

TEST_F(Puzzle15Test, EveryScrambleCanBeSolved)
{
    std::set<std::vector<int>> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        zu::random().seed(seed);
        newGame();
        // The scramble is called directly on the ordered position, not through a click, so that
        // its returned step count can be checked.
        game->initialPos();
        ASSERT_EQ(game->createPuzzle(), Puzzle15::SCRAMBLE_STEPS);
        const auto t = tiles();
        ASSERT_TRUE(solvable4x4(t)) << seed;
        seen.insert(t);
    }
    // Seeds may give the same board now and then, so at least 191 different ones out of 200 are
    // asked for, not all 200.
    EXPECT_GT(seen.size(), 190u) << "the scrambles differ";

    game->setSizes(3, 3);
    const auto all = reachable3x3();
    // Checks the reference itself before it is used: 9! is 362880, and the slides reach 181440 of
    // these.
    ASSERT_EQ(all.size(), 181440u) << "half of the 9! arrangements";
    for (unsigned seed = 1; seed <= 200; ++seed) {
        zu::random().seed(seed);
        newGame();
        scramble();
        std::string s;
        // One digit is enough for a tile because the tags end at 9 on this board, which gives the
        // same strings as the search.
        for (int t : tiles())
            s.push_back(static_cast<char>('0' + t));
        ASSERT_TRUE(all.count(s)) << s;
        EXPECT_TRUE(Puzzle15::isSolvable(game->positionText(), 3));
    }
}

TEST_F(Puzzle15Test, OnlyATileBesideTheHoleInItsRowOrColumnSlides)
{
    // Hole in the middle (cell 5).
    lay({1, 2, 3, 4, 5, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6});
    // The target comes before the source, as in the arguments of onMove().
    struct Case {
        int to, from;
        MoveCode code;
    } const cases[] = {
        {5, 0, MOVE_REJECTED}, {5, 2, MOVE_REJECTED},  {5, 8, MOVE_REJECTED}, {5, 10, MOVE_REJECTED},  // diagonals
        {5, 7, MOVE_REJECTED}, {5, 13, MOVE_REJECTED},                                                 // two away
        {6, 7, MOVE_REJECTED}, {5, 5, MOVE_REJECTED},  // not into the hole
        {5, 4, MOVE_AGAIN},    {5, 6, MOVE_AGAIN},     {5, 1, MOVE_AGAIN},    {5, 9, MOVE_AGAIN},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const auto before = tiles();
        // The slides that are allowed are only classified, not played, so the hole is still in
        // cell 5 when the next case begins.
        EXPECT_EQ(game->onMove(MOVE_CLASSIFY, cell(c.to), cell(c.from)), c.code);
        EXPECT_EQ(tiles(), before) << "a tried slide is taken back";
        if (c.code == MOVE_REJECTED) {
            // A refused slide is also sent through the move driver as a real move, which must
            // leave the tiles alone too.
            EXPECT_EQ(engine().doMove(MOVE_REAL, cell(c.to), cell(c.from)), MOVE_REJECTED);
        }
        EXPECT_EQ(tiles(), before);
    }
    // The marks of a selected tile are its free neighbours only.
    EXPECT_EQ(game->onSelectCell(cell(4), 0), 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(cell(i)->m_available == CELL_AVAILABLE, i == 5) << i;
    EXPECT_EQ(game->onSelectCell(cell(0), 0), 0) << "no free neighbour";
}

TEST_F(Puzzle15Test, TheLastTileIntoPlaceSolvesIt)
{
    // Only tile 15 is out of place. Tile 11 first slides down into cell 14 and back up, which
    // shows that play goes on at an unsolved board; then tile 15 slides left and the hole reaches
    // cell 15.
    lay({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15});
    EXPECT_EQ(engine().doMove(MOVE_REAL, cell(14), cell(10)), MOVE_AGAIN);
    EXPECT_EQ(engine().doMove(MOVE_REAL, cell(10), cell(14)), MOVE_AGAIN);
    EXPECT_EQ(engine().doMove(MOVE_REAL, cell(14), cell(15)), MOVE_WON);
    EXPECT_TRUE(game->m_gameOver);
    EXPECT_TRUE(cell(15)->isFree());
}

TEST_F(Puzzle15Test, TheThreeByThreeBoardHasTileNineAsItsHole)
{
    // The size is set first because the new game is what lays the tiles out on it.
    ASSERT_TRUE(game->setSizes(3, 3));
    newGame();
    EXPECT_EQ(board().m_count, 9);
    EXPECT_EQ(game->positionText(), "bcdefghij");
    EXPECT_TRUE(cell(8)->isFree());
    EXPECT_EQ(cell(8)->m_tag, 9);
    lay({1, 2, 3, 4, 5, 6, 7, 9, 8});
    EXPECT_EQ(game->onMove(MOVE_REAL, cell(7), cell(8)), MOVE_WON);
}

TEST_F(Puzzle15Test, ADoubleClickSlidesTheTileIntoAFreeNeighbour)
{
    lay({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 15});
    // A refused double click must not leave a move in the record either, hence the check that the
    // move index is still 0.
    EXPECT_FALSE(game->onDoubleSelectCell(cell(0), 0)) << "no free neighbour";
    EXPECT_FALSE(game->onDoubleSelectCell(nullptr, 0));
    EXPECT_EQ(engine().m_moveIndex, 0);
    // The accepted one is recorded as one ordinary move: tile 14 goes from cell 13 to cell 14 and
    // the hole takes its place.
    EXPECT_TRUE(game->onDoubleSelectCell(cell(13), 0));
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(cell(14)->m_tag, 14);
    EXPECT_TRUE(cell(13)->isFree());
}

TEST_F(Puzzle15Test, ATakeBackReplaysFromTheScrambledStart)
{
    scramble();
    const std::string start = game->positionText();
    const auto scrambled = tiles();
    CELL* h = nullptr;
    for (int i = 0; i < 16; ++i)
        if (cell(i)->isFree())
            h = cell(i);
    ASSERT_TRUE(h);
    // A link is null where the board ends, so the other one is tried when the hole lies at that
    // edge.
    CELL* first = h->m_next[0] ? h->m_next[0] : h->m_next[1];
    ASSERT_EQ(engine().doMove(MOVE_REAL, h, first), MOVE_AGAIN);
    const auto afterOne = tiles();
    // After the first slide the hole is in the cell that tile came from, so the second tile is
    // looked for among that cell's links.
    CELL* second = first->m_next[2] ? first->m_next[2] : first->m_next[3];
    ASSERT_EQ(engine().doMove(MOVE_REAL, first, second), MOVE_AGAIN);
    // Each call takes one move back. The position text stays that of the scrambled start all the
    // while, since it is what the remaining moves are replayed from.
    ASSERT_TRUE(engine().back(true, 1));
    EXPECT_EQ(tiles(), afterOne);
    EXPECT_EQ(game->positionText(), start);
    ASSERT_TRUE(engine().back(true, 1));
    EXPECT_EQ(tiles(), scrambled);
    EXPECT_FALSE(game->isStartPending());
}

TEST_F(Puzzle15Test, AStartTextThatCannotBeSolvedIsRefused)
{
    // By the parity rule "bcdefghijklmnoqp" has 0 inversions and its hole in the bottom row, 1 in
    // all and odd. "bcdefghijklmnpoq" has 1 inversion and the same hole row, 2 in all and even.
    struct Case {
        char const* text;
        bool taken;
    } const cases[] = {
        {"bcdefghijklmnopq", true},   // ordered
        {"bcdefghijklmnoqp", true},   // one slide away
        {"bcdefghijklmnpoq", false},  // two tiles swapped: the old prize puzzle
        {"bcdefghijklmnopp", false},  // a tile twice
        {"bcdefghijklmnopa", false},  // no tile
        {"bcdefghijklmnop", false},   // too short
        {"bcdefghijklmnopz", false},  // beyond the board
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Puzzle15::isSolvable(c.text, 4), c.taken);
    }
}

TEST_F(Puzzle15Test, TheNoteSaysClickToStartUntilTheScramble)
{
    mylb::loadMessages();
    RecordingEnv env;
    // Recording is switched on before the new game, since the first note is sent while that game
    // starts.
    env.m_enabled = true;
    newGame();
    ASSERT_EQ(env.count("note"), 1);
    EXPECT_EQ(env.calls.back().text, "Click to start");
    EXPECT_EQ(env.calls.back().value, 5);
    scramble();
    ASSERT_EQ(env.count("note"), 2);
    EXPECT_EQ(env.calls.back().text, "") << "the note is taken away";
    env.m_enabled = false;
}
