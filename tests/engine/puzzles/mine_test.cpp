// Minesweeper: mine counts per board and density, the counts and the flood fill of an
// opened cell against a naive reference on square and hexagonal boards, flags and the
// win test, the variant code, the menus and the replay after a take-back.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/myMessages.h"
#include "engine/games/puzzles/mine.h"
#include "puzzle_fixture.h"

namespace {

// Neighbours worked out from the board's shape alone, cells numbered row by row.
std::vector<std::vector<int>> referenceNeighbours(int rows, int cols, int hexSide)
{
    // Doubling the columns of a hexagonal board keeps half-cell shifts in whole numbers:
    // neighbours in a row are 2 apart, those in the next row 1. The square board stores its plain
    // column in the same field.
    struct P {
        int r, x;  // row and doubled column
    };
    std::vector<P> cells;
    if (hexSide == 0) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.push_back({r, c});
    } else {
        const int rowsHex = 2 * hexSide - 1;
        for (int r = 0; r < rowsHex; ++r) {
            // For side 5 the first row has offset 4 and 5 cells, at 4, 6, 8, 10 and 12; the middle
            // row has offset 0 and 9 cells. Together the nine rows hold 61 cells.
            const int off = std::abs(r - (hexSide - 1));
            const int len = rowsHex - off;
            for (int i = 0; i < len; ++i)
                cells.push_back({r, off + 2 * i});
        }
    }
    // Compares every pair of cells, which is slow but independent of the neighbour tables under
    // test.
    std::vector<std::vector<int>> out(cells.size());
    for (std::size_t a = 0; a < cells.size(); ++a)
        for (std::size_t b = 0; b < cells.size(); ++b) {
            if (a == b)
                continue;
            const int dr = std::abs(cells[a].r - cells[b].r), dx = std::abs(cells[a].x - cells[b].x);
            // On the hexagon the cell at row 0, column 4 touches columns 3 and 5 of row 1 and
            // column 6 of its own row.
            const bool near = hexSide == 0 ? dr <= 1 && dx <= 1 : (dr == 0 && dx == 2) || (dr == 1 && dx == 1);
            if (near)
                out[a].push_back(static_cast<int>(b));
        }
    return out;
}

// What a click on `start` opens: every reached cell with its count.
std::vector<int> referenceOpen(std::vector<std::vector<int>> const& nb, std::vector<bool> const& mine, int start)
{
    // -1 means still closed and also serves as the mark for not yet visited.
    std::vector<int> shown(nb.size(), -1);
    auto count = [&](int c) {
        int n = 0;
        for (int x : nb[c])
            n += mine[x];
        return n;
    };
    std::vector<int> todo{start};
    // The start is shown without a mine test, so the caller must pass a cell that holds none.
    shown[start] = count(start);
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        // A cell with a count is shown but not expanded; it forms the border of the region.
        if (shown[c] != 0)
            continue;
        for (int x : nb[c])
            if (shown[x] < 0 && !mine[x]) {
                // Filled in before the push, so that a cell reached from several neighbours is
                // queued once.
                shown[x] = count(x);
                todo.push_back(x);
            }
    }
    return shown;
}

}  // namespace

// Wraps the moves of a player, open and flag, and a way to lay known mines. The game reads the
// held time and the button from the board during a move, so both have to be set before each one.
class MineTest : public PuzzleTest<Mine, 248> {
protected:
    void TearDown() override
    {
        // The code makes the board square again, after which the sizes replace the last pair used;
        // both happen before the base class ends the test.
        game->setSubCode(64);
        game->setSizes(8, 8);
        PuzzleTest::TearDown();
    }
    void variant(int subCode, int rows = 8, int cols = 8)
    {
        game->setSubCode(subCode);
        // A hexagon gets its size from the code, and the zero rows and columns of such cases must
        // not reach setSizes.
        if (game->hexSide() == 0)
            game->setSizes(rows, cols);
        newGame();
    }
    int mines() const
    {
        // Counts marked cells, so two mines drawn on the same cell would show up as a number below
        // mineCount().
        int n = 0;
        for (int i = 0; i < board_().m_count; ++i)
            n += board_().m_cells[i].m_tag == Mine::MINE;
        return n;
    }
    BaseBoard const& board_() const { return *core->m_pBoard; }
    MoveCode open(CELL* c)
    {
        board().m_heldTime = 0;
        board().m_rightButton = false;
        return engine().doMove(MOVE_REAL, c, nullptr);
    }
    MoveCode flag(CELL* c)
    {
        board().m_heldTime = 0;
        board().m_rightButton = true;
        const MoveCode code = engine().doMove(MOVE_REAL, c, nullptr);
        // Released again, as a button left down would turn a later direct doMove into a flag.
        board().m_rightButton = false;
        return code;
    }
    // Puts mines exactly on the listed cells.
    void layMines(std::vector<int> const& at)
    {
        // Old tags go first, or earlier mines would stay. The new ones are stored before
        // onBegin(true) starts on them, so that mineCount() follows the list, 3 for three cells,
        // and not the density.
        board().setTagTo(0);
        for (int i : at)
            cell(i)->m_tag = Mine::MINE;
        game->saveMe();
        game->onBegin(true);
    }
};

TEST_F(MineTest, EachBoardAndDensityHasItsNumberOfMines)
{
    // The variant code is a shape bit plus a density bit: 2, 4 and 8 are hexagons of side 5, 6 and
    // 7, and no shape bit means a square board. The mines expected for 64, 128 and 256 equal the
    // cells divided by 10, 8 and 6, rounded down: 121 / 6 = 20, 91 / 8 = 11.
    struct Case {
        int subCode, rows, cols, cells, mines;
    } const cases[] = {
        {64, 8, 8, 64, 6},      {128, 8, 8, 64, 8},    {256, 8, 8, 64, 10},     {64, 9, 9, 81, 8},
        {256, 11, 11, 121, 20}, {2 + 64, 0, 0, 61, 6}, {4 + 128, 0, 0, 91, 11}, {8 + 256, 0, 0, 127, 21},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.subCode);
        variant(c.subCode, c.rows, c.cols);
        EXPECT_EQ(board().m_count, c.cells);
        EXPECT_EQ(game->mineCount(), c.mines);
        // Counted from the tags on the board, while the line before asks the game for its own
        // number.
        EXPECT_EQ(mines(), c.mines) << "distinct cells";
        EXPECT_EQ(game->getSubCode(), c.subCode);
        EXPECT_EQ(CELL::m_dimension, c.rows == 0 ? 6 : 8);
        EXPECT_EQ(std::string(game->getStoneInfoText()), "of " + std::to_string(c.mines));
        for (int i = 0; i < board().m_count; ++i)
            ASSERT_EQ(cell(i)->m_available, CELL_AVAILABLE) << "every cell starts covered";
    }
}

TEST_F(MineTest, AnOpenedCellShowsItsCountAndAZeroOpensItsRegionAsTheReferenceDoes)
{
    struct Case {
        int subCode, rows, cols, side;
    } const cases[] = {{64, 8, 8, 0},     {256, 11, 11, 0},   {128, 9, 9, 0},
                       {2 + 64, 0, 0, 5}, {4 + 128, 0, 0, 6}, {8 + 256, 0, 0, 7}};
    int zeroRegions = 0;
    for (Case const& k : cases) {
        SCOPED_TRACE(k.subCode);
        for (int seed = 1; seed <= 25; ++seed) {
            // Seeded before the new game draws its mines, so a failure can be repeated from its
            // seed.
            zu::random().seed(static_cast<unsigned>(seed));
            variant(k.subCode, k.rows, k.cols);
            const auto nb = referenceNeighbours(k.rows, k.cols, k.side);
            ASSERT_EQ(static_cast<int>(nb.size()), board().m_count);
            std::vector<bool> mine(nb.size());
            for (int i = 0; i < board().m_count; ++i)
                mine[i] = cell(i)->m_tag == Mine::MINE;
            // The first covered cell without a mine from a seed-dependent start.
            int start = (seed * 37) % board().m_count;
            // Steps on past mines and wraps at the end; it stops because a board has fewer mines
            // than cells. Seed 2 on 64 cells starts at 74 % 64 = 10.
            while (mine[start])
                start = (start + 1) % board().m_count;
            const auto want = referenceOpen(nb, mine, start);
            ASSERT_EQ(open(cell(start)), MOVE_AGAIN);
            for (int i = 0; i < board().m_count; ++i) {
                SCOPED_TRACE(i);
                const bool opened = cell(i)->m_available == CELL_NOT_AVAILABLE;
                // Has to hold both ways: a cell the flood missed fails as well as one it opened
                // too many.
                ASSERT_EQ(opened, want[i] >= 0);
                if (opened) {
                    ASSERT_EQ(cell(i)->m_value, want[i]);
                }
                ASSERT_FALSE(opened && mine[i]);
            }
            // A start with a count above 0 opens a single cell and says nothing about the flood,
            // so the starts at 0 are counted. More than 20 of the 150 rounds must be such.
            zeroRegions += want[start] == 0;
        }
    }
    EXPECT_GT(zeroRegions, 20) << "the cases reach the flood fill";
}

TEST_F(MineTest, OpeningAMineRevealsEveryMineAndLoses)
{
    layMines({3, 20, 45});
    EXPECT_EQ(open(cell(20)), MOVE_LOST);
    for (int i = 0; i < board().m_count; ++i) {
        const bool isMine = i == 3 || i == 20 || i == 45;
        // The two mines that were not clicked are uncovered as well, as stones of side 0 with
        // their own type; other cells stay free.
        EXPECT_EQ(cell(i)->m_stone, isMine ? 0 : STONE_FREE) << i;
        if (isMine) {
            EXPECT_EQ(cell(i)->m_type, Mine::SHOWN_MINE_TYPE);
        }
    }
    EXPECT_TRUE(game->m_gameOver);
}

TEST_F(MineTest, FlaggingExactlyTheMinesWins)
{
    layMines({0, 9, 63});
    ASSERT_EQ(game->mineCount(), 3);
    EXPECT_EQ(flag(cell(0)), MOVE_AGAIN);
    EXPECT_EQ(cell(0)->m_stone, 1);
    EXPECT_EQ(cell(0)->m_type, Mine::FLAG_TYPE);
    EXPECT_EQ(flag(cell(30)), MOVE_AGAIN) << "a wrong flag";
    EXPECT_EQ(flag(cell(9)), MOVE_AGAIN);
    EXPECT_EQ(flag(cell(63)), MOVE_AGAIN) << "every mine flagged, but a wrong flag stands";
    // Having the full number of flags on mines is not enough: the flag on cell 30 still blocks the
    // win.
    EXPECT_EQ(game->flagsOnMines(), 3);
    EXPECT_FALSE(game->isDone());
    // Taking the wrong flag away leaves only the mines flagged: solved.
    EXPECT_EQ(flag(cell(30)), MOVE_WON);
    EXPECT_TRUE(game->m_gameOver);
}

TEST_F(MineTest, AnOpenOnAFlaggedMineOnlyTakesTheFlagAway)
{
    layMines({5, 6});
    flag(cell(5));
    EXPECT_EQ(game->flagsOnMines(), 1);
    // The flag absorbs the opening, so a flagged mine cannot lose the game by a stray click.
    EXPECT_EQ(open(cell(5)), MOVE_AGAIN);
    EXPECT_TRUE(cell(5)->isFree());
    EXPECT_EQ(cell(5)->m_tag, Mine::MINE) << "the mine stays";
    EXPECT_EQ(game->flagsOnMines(), 0);
    EXPECT_EQ(cell(5)->m_available, CELL_AVAILABLE);
    EXPECT_FALSE(game->m_gameOver);
    // Flag and unflag on the last mines: the count never goes below 0.
    flag(cell(6));
    // The second call takes back what the first one set, so the count goes from 0 to 1 and back to
    // 0.
    flag(cell(6));
    EXPECT_EQ(game->flagsOnMines(), 0);
}

TEST_F(MineTest, ALongPressOrTheSecondButtonFlagsAShortPressOpens)
{
    layMines({10});
    struct Case {
        int held;
        bool right;
        bool flags;
    } const cases[] = {{89, false, false}, {90, false, true}, {300, false, true}, {0, true, true}, {0, false, false}};
    // The limit is 90: 89 still opens, 90 flags, and the second button flags without being held.
    // Cell 1 touches the mine at 10, so opening it shows a 1 and starts no flood.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.held);
        layMines({10});
        board().m_heldTime = c.held;
        board().m_rightButton = c.right;
        // Calls the engine directly, since open() and flag() would overwrite the held time and the
        // button under test.
        EXPECT_EQ(engine().doMove(MOVE_REAL, cell(1), nullptr), MOVE_AGAIN);
        EXPECT_EQ(cell(1)->m_stone == 1, c.flags);
        EXPECT_EQ(cell(1)->m_available == CELL_NOT_AVAILABLE, !c.flags);
    }
}

TEST_F(MineTest, AFlagStaysClosedUnderTheFloodAndOpenedCellsRefuseMoves)
{
    layMines({63});
    flag(cell(27));  // a wrong flag in the middle of the empty region
    // With a single mine in the corner the flood runs over the whole board; the flagged cell is
    // passed by and stays covered.
    EXPECT_EQ(open(cell(0)), MOVE_AGAIN);
    EXPECT_EQ(cell(27)->m_available, CELL_AVAILABLE) << "the flag can still be taken away";
    EXPECT_EQ(cell(27)->m_stone, 1);
    EXPECT_EQ(cell(1)->m_available, CELL_NOT_AVAILABLE);
    // Cell 54 is row 6, column 6, diagonally next to the mine at 63.
    EXPECT_EQ(cell(54)->m_value, 1);
    EXPECT_EQ(game->onMove(MOVE_REAL, cell(1), nullptr), MOVE_REJECTED) << "already open";
    EXPECT_EQ(game->onMove(MOVE_REAL, nullptr, nullptr), MOVE_REJECTED);
    // The flood has opened cell 5 too, yet a classifying move is not refused for that as the real
    // move on cell 1 was.
    EXPECT_EQ(game->onMove(MOVE_CLASSIFY, cell(5), nullptr), MOVE_AGAIN);
    // Removes the wrong flag. That does not win yet, because the mine itself has no flag until the
    // next move.
    EXPECT_EQ(flag(cell(27)), MOVE_AGAIN);
    EXPECT_EQ(flag(cell(63)), MOVE_WON);
}

TEST_F(MineTest, TheVariantCodeTakesOnlyTheOfferedValues)
{
    game->setSubCode(4 + 128);
    EXPECT_EQ(game->getSubCode(), 132);
    EXPECT_EQ(game->hexSide(), 6);
    // The middle row of a hexagon has 2 * 6 - 1 cells.
    EXPECT_EQ(game->m_hexLongRow, 11);
    // A square size comes back from the kept pair.
    game->setSubCode(64);
    EXPECT_EQ(game->hexSide(), 0);
    EXPECT_EQ(game->m_rows, 8);
    EXPECT_EQ(game->m_cols, 8);
    EXPECT_EQ(game->density(), 0);
    // Without density bits the density is kept.
    game->setSubCode(256);
    game->setSubCode(2);
    // The 2 carries no density bit, so the 256 set before stays and the code reads 258.
    EXPECT_EQ(game->getSubCode(), 2 + 256);
    // Anything else gives the square board at density 0.
    for (int bad : {1, 6, 16, 32, 192, 320, 512, 2 + 4 + 64, -1, 1 << 20}) {
        SCOPED_TRACE(bad);
        // Starts each round from a hexagon at the highest density, so that falling back to 64 has
        // to change both shape and density. Among the bad codes 6 names two shapes and 192 two
        // densities.
        game->setSubCode(8 + 256);
        game->setSubCode(bad);
        EXPECT_EQ(game->getSubCode(), 64);
        EXPECT_EQ(game->m_dimension, 8);
        EXPECT_EQ(game->m_rows, 8);
    }
}

TEST_F(MineTest, TheMenusChooseTheShapeAndTheDensityAndStartAGame)
{
    mylb::loadMessages();
    MyMenuP* menu = game->getGameMenu();
    // The menu is a member of the game, so the pointer stays good for the later calls.
    ASSERT_EQ(menu, &game->m_gameMenu);
    ASSERT_EQ(menu->m_count, 7);
    EXPECT_EQ(menu->m_items[0].m_label, "Hexagon, side 5");
    EXPECT_TRUE(menu->m_items[3].m_selected) << "the rectangle is the current shape";
    EXPECT_EQ(game->onCommand(0, &menu->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game->hexSide(), 6);
    EXPECT_EQ(board().m_count, 91);
    MyMenuP& density = game->densityMenu();
    EXPECT_EQ(game->onCommand(0, &density.m_items[2]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game->density(), 2);
    // The side 6 board stays: 91 cells / 6 = 15 mines.
    EXPECT_EQ(game->mineCount(), 15);
    // Called again for its effect: it brings the selection marks in line with the new shape and
    // density.
    game->getGameMenu();
    EXPECT_TRUE(menu->m_items[1].m_selected);
    EXPECT_TRUE(density.m_items[2].m_selected);
    // A square size from the size menu makes the board square again.
    ASSERT_TRUE(game->setSizes(2));
    EXPECT_EQ(game->m_dimension, 8);
    // The shape changes at once, but the board of 10 x 10 cells is checked after a new game has
    // laid it out.
    engine().startNewGame();
    EXPECT_EQ(board().m_count, 100);
    // No shape bit is left, while density 2 survives the change of shape.
    EXPECT_EQ(game->getSubCode(), 256);
}

TEST_F(MineTest, ATakeBackReplaysOnTheSameMinesWithTheSameFlags)
{
    layMines({63, 7});
    const std::string layout = game->setupText();
    // Two letters for each of the 64 cells.
    ASSERT_EQ(layout.size(), 128u);
    flag(cell(30));
    open(cell(0));
    open(cell(62));
    std::vector<int> stones, opened;
    for (int i = 0; i < 64; ++i) {
        stones.push_back(cell(i)->m_stone);
        opened.push_back(cell(i)->m_available);
    }
    // The flood from cell 0 has already opened cell 62, so the third call is refused and adds no
    // move. This step therefore takes back the opening of cell 0, which covers 62 again, and
    // leaves the flag as the one move played.
    ASSERT_TRUE(engine().back(true, 1));
    EXPECT_EQ(game->setupText(), layout);
    EXPECT_EQ(cell(30)->m_stone, 1) << "the flag is replayed as a flag";
    EXPECT_EQ(cell(62)->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cell(7)->m_tag, Mine::MINE);
    ASSERT_TRUE(engine().forward(true, 1));
    // Compares with the state kept before the take-back, so the repeated move must flood the same
    // cells around the same flag.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(cell(i)->m_stone, stones[i]) << i;
        EXPECT_EQ(cell(i)->m_available, opened[i]) << i;
    }
}

// At the next start the stored game is read before any new game: the game's notation is
// the one its moves were written in from the start (a single opened cell was lost).
TEST_F(MineTest, AStoredGameOfOneMoveIsReadBackByAGameJustMade)
{
    layMines({63, 7});
    ASSERT_NE(open(cell(27)), MOVE_REJECTED);
    std::string moves;
    core->movesToString(moves);
    const std::string layout = game->setupText();
    // Made for its constructor values alone: it shows which notation a game has before any new
    // game was started.
    const Mine fresh;
    EXPECT_EQ(fresh.m_notation, game->m_notation);
    game->m_notation = fresh.m_notation;
    core->movesFromString(moves, "", "", game->m_notation, true);
    // Reading replaces the move played above, so the index is 1 and not 2.
    EXPECT_EQ(engine().m_moveIndex, 1) << moves;
    EXPECT_EQ(cell(27)->m_available, CELL_NOT_AVAILABLE) << moves;
    EXPECT_EQ(game->setupText(), layout) << "the same mines";
}

TEST_F(MineTest, TheStoredLayoutIsTakenOnlyWhenItIsALayout)
{
    const std::string layout = game->setupText();
    struct Case {
        char const* name;
        std::string value;
        bool taken;
    } const cases[] = {
        {"mine_layout", std::string(128, 'a'), true},
        {"mine_layout", "kbaa", true},
        {"mine_layout", "kba", false},   // odd length
        {"mine_layout", "zzaa", false},  // not a mine mark
        {"mine_layout", "aj", false},    // a count above 8
        {"mine_layout", std::string(300, 'a'), false},
        {"other", "aa", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        // Loads the real layout before each case, so a refused value shows as the real one still
        // in place.
        game->loadGameAttr("mine_layout", layout.c_str());
        game->loadGameAttr(c.name, c.value.c_str());
        EXPECT_EQ(game->setupText() == c.value, c.taken);
    }
    // One wrong letter refuses the whole text; the readable start "fof" is not kept.
    game->loadGameAttr("mine_flags", "fofx");
    EXPECT_EQ(game->flagMoves(), "") << "only f and o";
    game->loadGameAttr("mine_flags", "foo");
    EXPECT_EQ(game->flagMoves(), "foo");
    // A layout made for another board is not used: a new one is drawn.
    game->loadGameAttr("mine_layout", "kbaa");
    // "kbaa" has a valid form but describes two cells, which shows when a game starts on 64: the
    // result is a full layout with the 6 mines of density 0. The engine is not interactive during
    // the start and is switched back afterwards.
    engine().m_interactive = false;
    engine().startNewGame();
    engine().m_interactive = true;
    EXPECT_EQ(game->setupText().size(), 128u);
    EXPECT_EQ(game->mineCount(), 6);
}
