// Halma: camps and distance tables per board, the rules' cases, the rules menu, long jump
// chains, and the computer playing itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "base/myMessages.h"
#include "engine/games/halma/halma.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

// Tests a game of stones crossing from one corner camp to the other, on the shared game object in
// g_ZU. OptionScope picks board size and option word first; a GameScope or a restart then begins a
// game with them, and the old values return after the game scope has closed. Positions come from
// place, which writes bare cells, or from setUp, which also has the game check them. Later tests
// drive the rules menu, feed in stored option words and let the computer play to the end.
Halma& game() { return g_ZU.m_halma; }

// Keeps the option word and the board size of the game and puts them back.
class OptionScope {
public:
    // Declared before the GameScope in the tests that use both, so it is destroyed after it and
    // the options do not change under a running game.
    OptionScope() : m_option(game().getSubCode()), m_rows(game().m_rows) {}
    ~OptionScope()
    {
        game().setSubCode(m_option);
        game().m_rows = game().m_cols = m_rows;
    }
    // Does not start a game itself. The camps on the board follow at the next GameScope or
    // restart, so call it before those.
    void use(int rows, int option)
    {
        game().m_rows = game().m_cols = rows;
        game().setSubCode(option);
    }

private:
    int m_option, m_rows;
};

int countStones(STONE s)
{
    int n = 0;
    for (int i = 0; i < board().m_count; ++i)
        n += board().m_cells[i].m_stone == s;
    return n;
}

// Empties the board of an n x n game and puts stones: "x" cells and "o" cells by index.
void place(std::vector<int> const& x, std::vector<int> const& o)
{
    for (int i = 0; i < board().m_count; ++i)
        board().m_cells[i].m_stone = STONE_FREE;
    // Only the stones on the cells are written. A cell named in both lists ends up with side 1,
    // because its list comes second.
    for (int i : x)
        board().m_cells[i].m_stone = 0;
    for (int i : o)
        board().m_cells[i].m_stone = 1;
}

}  // namespace

TEST(Halma, CampsAndDistancesOfEveryBoard)
{
    OptionScope options;
    // The triangle on 8 x 8 has 4 + 3 + 2 + 1 = 10 stones and on 10 x 10 it has 15; the square
    // camps of 9, 16, 25 and 36 stones have sides of 3 to 6 cells.
    struct Case {
        int rows;
        int option;
        int stones;
    } const cases[] = {
        {8, Halma::RULE_FULL_CAMP, 10},
        {8, Halma::SQUARE_CAMPS, 9},
        {10, 1, 15},
        {10, Halma::SQUARE_CAMPS, 16},
        {12, 1, 19},
        {12, Halma::SQUARE_CAMPS, 25},
        {14, 1, 19},
        {14, Halma::SQUARE_CAMPS, 36},
        {16, 1, 19},
        {16, Halma::SQUARE_CAMPS, 36},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " option " + std::to_string(c.option));
        // The size has to be chosen before the GameScope of this round, since the board count and
        // the camps are read right after it.
        options.use(c.rows, c.option);
        GameScope scope(game());
        ASSERT_EQ(board().m_count, c.rows * c.rows);
        EXPECT_EQ(game().stonesPerSide(), c.stones);
        EXPECT_EQ(countStones(0), c.stones);
        EXPECT_EQ(countStones(1), c.stones);
        const int last = c.rows * c.rows - 1;
        EXPECT_EQ(board().cell(0)->m_stone, 0);
        EXPECT_EQ(board().cell(last)->m_stone, 1);
        // Each side's start camp is the other's goal, by half a turn.
        for (int i = 0; i <= last; ++i) {
            // Half a turn takes cell i to last - i. On 8 x 8 that pairs cell 3 with cell 60, and
            // side 0's distance from one equals side 1's from the other.
            EXPECT_EQ(game().distance(0, i), game().distance(1, last - i));
            EXPECT_EQ(game().inStartCamp(0, i), board().cell(i)->m_stone == 0) << i;
            EXPECT_EQ(board().cell(i)->m_mark, board().cell(i)->m_stone == 0   ? 2
                                               : board().cell(i)->m_stone == 1 ? 1
                                                                               : 0);
        }
        // At the start all stones are at home and none is in the goal.
        EXPECT_EQ(game().counts().home[0], c.stones);
        EXPECT_EQ(game().counts().goal[0], 0);
    }
    // Spot checks of the tables: 8 x 8 triangles, the far corners, the last rows.
    options.use(8, 1);
    {
        GameScope scope(game());
        // The spot checks use side 1, whose goal is the corner at cell 0; the half-turn check
        // above carries them over to side 0.
        EXPECT_EQ(game().distance(1, 3 * 8 + 6), 4);
        EXPECT_EQ(game().distance(1, 5 * 8 + 7), 5);
        EXPECT_EQ(game().distance(1, 63), 99);
    }
    options.use(16, 1);
    {
        GameScope scope(game());
        // Cells 240 and 15 are the two corners off the line between the camps, mirror images of
        // each other, so they are equally far from the goal.
        EXPECT_EQ(game().distance(1, 15 * 16), 11);
        EXPECT_EQ(game().distance(1, 15), 11);
        EXPECT_EQ(game().distance(1, 255), 131);
    }
    options.use(14, Halma::SQUARE_CAMPS);
    {
        GameScope scope(game());
        EXPECT_EQ(game().distance(1, 13 * 14), 8);
        EXPECT_EQ(game().distance(1, 195), 111);
    }
}

TEST(Halma, PerftCountsEveryStepAndChainOnce)
{
    OptionScope options;
    options.use(8, 1);
    GameScope scope(game());
    // Side 0's front stones: 4 on the diagonal row of the camp, each with its free
    // neighbours, and the jumps over the front row counted once each.
    zu::OwnMoveList moves;
    game().legalMoves(0, moves);
    // Several jump chains can end on the same cell. The set merges equal pairs of start and end,
    // so equal sizes prove that the generator lists no pair twice.
    std::set<std::pair<int, int>> unique;
    for (GAMEMOVE const& m : moves)
        unique.insert({m.from, m.to});
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(moves.size()));
    EXPECT_EQ(game().perftTurns(0, 1), moves.size());
    // By symmetry side 1 has as many first moves as side 0, and no first move of side 0 changes
    // them, so two turns give the square.
    EXPECT_EQ(game().perftTurns(0, 2), moves.size() * moves.size()) << "the two camps are far apart";
}

// Sets a position of side 0's and side 1's stones, `side` to move; false when refused.
bool setUp(std::vector<int> const& x, std::vector<int> const& o, STONE side = 0)
{
    place(x, o);
    board().m_setupState = 2;
    engine().m_side = side;
    return game().isSetupModeDone();
}

// The rules' cases on the 8 x 8 board with triangle camps. Side 0 starts on 0-3, 8-10,
// 16, 17 and 24 and goes to 39, 46, 47, 53-55 and 60-63, side 1 the other way.
TEST(Halma, RuleCases)
{
    OptionScope options;
    options.use(8, Halma::RULE_FULL_CAMP);
    GameScope scope(game());
    const std::vector<int> camp0 = {0, 1, 2, 3, 8, 9, 10, 16, 17, 24};
    const std::vector<int> camp1 = {39, 46, 47, 53, 54, 55, 60, 61, 62, 63};
    for (int i = 0; i < 64; ++i) {
        const bool in0 = std::find(camp0.begin(), camp0.end(), i) != camp0.end();
        const bool in1 = std::find(camp1.begin(), camp1.end(), i) != camp1.end();
        EXPECT_EQ(game().inStartCamp(0, i), in0) << i;
        // Distance 0 marks exactly the ten goal cells; any cell outside the goal must have another
        // value.
        EXPECT_EQ(game().distance(0, i) == 0, in1) << i;
    }
    // Ten stones for side 1 outside side 0's goal, for cases where only side 0's arrival matters.
    const std::vector<int> spread1 = {4, 5, 6, 7, 11, 12, 13, 14, 15, 18};

    // The options are sums of rule bits: 1 is the full camp rule, 3 adds exit only, 5 adds the
    // forced jump instead and 9 the move limit.
    struct Case {
        char const* what;
        int option;
        // In the blocked case the stone on 63 has neighbours 62, 55 and 54 taken, and the landing
        // cells 61, 47 and 45 behind them as well. Moving one stone from 45 to 44 frees the jump
        // over 54 to 45, and the game goes on.
        std::vector<int> x, o;
        STONE side;
        // The index counts from 0, so a move at index 29 is the thirtieth and reaches the limit of
        // 30, while index 20 stays below it.
        int moveIndex;
        // The move from 63 to 45 would be a proper jump over 54 for side 1, so it is refused
        // purely because side 0 is to move.
        int from, to;
        MoveCode code;
    } const cases[] = {
        {"a step onto the last free goal cell wins",
         1,
         {39, 46, 47, 53, 54, 55, 61, 62, 63, 52},
         spread1,
         0,
         0,
         52,
         60,
         MOVE_WON},
        {"a jump onto the last free goal cell wins",
         1,
         {39, 46, 47, 53, 54, 55, 61, 62, 63, 44},
         {4, 5, 6, 7, 11, 12, 13, 14, 15, 52},
         0,
         0,
         44,
         60,
         MOVE_WON},
        {"a goal camp full of own and never-moved enemy stones wins",
         1,
         {52, 0, 1, 2, 3, 8, 9, 10, 16, 17},
         {39, 46, 47, 53, 54, 55, 61, 62, 63, 20},
         0,
         0,
         52,
         60,
         MOVE_WON},
        {"... but not without the rule",
         0,
         {52, 0, 1, 2, 3, 8, 9, 10, 16, 17},
         {39, 46, 47, 53, 54, 55, 61, 62, 63, 20},
         0,
         0,
         52,
         60,
         MOVE_DONE},
        {"a stone left at home after 30 moves loses", 9, camp0, camp1, 0, 29, 3, 4, MOVE_LOST},
        {"before the limit the game goes on", 9, camp0, camp1, 0, 20, 3, 4, MOVE_DONE},
        {"an empty home camp at the limit is safe",
         9,
         {25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
         camp1,
         0,
         29,
         25,
         18,
         MOVE_DONE},
        {"with the enemy camp empty and no exit for its stones, the side that left wins",
         3,
         {62, 55, 54, 61, 47, 45, 24, 27, 28, 29},
         {63, 33, 34, 35, 36, 37, 40, 41, 42, 43},
         0,
         0,
         24,
         32,
         MOVE_WON},
        {"... while one of them can leave, the game goes on",
         3,
         {62, 55, 54, 61, 47, 44, 24, 27, 28, 29},
         {63, 33, 34, 35, 36, 37, 40, 41, 42, 43},
         0,
         0,
         24,
         32,
         MOVE_DONE},
        {"no step onto a stone", 1, camp0, camp1, 0, 0, 0, 9, MOVE_REJECTED},
        {"no jump over a free cell", 1, {2, 0, 1, 8, 9, 10, 16, 17, 24, 25}, camp1, 0, 0, 2, 4, MOVE_REJECTED},
        {"no move of the other side's stone", 1, camp0, camp1, 0, 0, 63, 54 - 9, MOVE_REJECTED},
        {"side 1 moves towards cell 0", 1, camp0, camp1, 1, 0, 53, 45, MOVE_DONE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        options.use(8, c.option);
        // Each case may have other options, so a new game begins before the position is laid out.
        scope.restart();
        ASSERT_TRUE(setUp(c.x, c.o, c.side)) << board().prompt();
        // Set after the restart and the set-up, so that the move limit cases keep the index they
        // ask for.
        engine().m_moveIndex = c.moveIndex;
        const std::string before = scope.position();
        // The destination comes first in onMove. The foretold code must match the real move below,
        // and the position must not change.
        EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(c.to), board().cell(c.from)), c.code);
        EXPECT_EQ(scope.position(), before);
        EXPECT_EQ(scope.play(c.from, c.to), c.code);
        if (c.code != MOVE_REJECTED) {
            EXPECT_EQ(board().cell(c.to)->m_stone, c.side);
            EXPECT_TRUE(board().cell(c.from)->isFree());
        }
    }

    // Rule 2: after side 0 emptied its camp, side 1 moves only stones still in its own camp.
    options.use(8, 3);
    scope.restart();
    // The same position as in the case where the game goes on: 24 to 32 takes side 0's last stone
    // out of its camp, and 63 can still jump over 54.
    ASSERT_TRUE(setUp({62, 55, 54, 61, 47, 44, 24, 27, 28, 29}, {63, 33, 34, 35, 36, 37, 40, 41, 42, 43}));
    ASSERT_EQ(scope.play(24, 32), MOVE_DONE);
    EXPECT_TRUE(game().exitOnly());
    zu::OwnMoveList moves;
    game().legalMoves(1, moves);
    ASSERT_FALSE(moves.empty());
    // Side 1 has nine more stones outside its camp, and none of them may be listed.
    for (GAMEMOVE const& m : moves)
        EXPECT_EQ(m.from, 63);

    // Rule 3: a stone in its camp that can jump an enemy stone forward must jump.
    options.use(8, 5);
    scope.restart();
    // After 52 to 53 the stone on 62 can jump the enemy on 53 diagonally and land on the free cell
    // 44, nearer to cell 0.
    ASSERT_TRUE(setUp({52, 0, 1, 2, 3, 8, 9, 10, 16, 25}, {63, 62, 55, 33, 34, 35, 36, 37, 40, 41}));
    ASSERT_EQ(scope.play(52, 53), MOVE_DONE);
    moves.clear();
    game().legalMoves(1, moves);
    ASSERT_TRUE(game().jumpProgress());
    ASSERT_FALSE(moves.empty());
    // Once such a jump exists, steps, moves of stones outside the camp and jumps that gain no
    // ground all disappear from the list.
    for (GAMEMOVE const& m : moves) {
        EXPECT_TRUE(game().inStartCamp(1, m.from)) << m.from;
        EXPECT_LT(game().distance(1, m.to), game().distance(1, m.from));
    }

    // Refused set-ups.
    options.use(8, 1);
    scope.restart();
    // Three stones instead of ten for side 0.
    EXPECT_FALSE(setUp({0, 1, 2}, camp1)) << "too few stones";
    // Each side already stands in its goal, so there is nothing left to play.
    EXPECT_FALSE(setUp(camp1, camp0)) << "both camps already full";
}

// A chain of jumps is one move, as long as it is, and its path shows every cell passed.
TEST(Halma, ALongJumpChainIsOneMoveWithItsWholePath)
{
    OptionScope options;
    options.use(16, 1);
    GameScope scope(game());
    // A snake of single stones over rows 1, 3, ..., 13: the stone on cell 0 jumps along row 0,
    // down, back along row 2, and so on.
    std::vector<int> x{0}, o;
    // Stones on the odd columns let the jumper land on the even ones, 0 to 14. The extra stone in
    // the next row, at column 14 or 0 by turns, carries it down two rows.
    for (int row = 0; row < 14; row += 2) {
        const bool right = row % 4 == 0;
        for (int col = 1; col < 15; col += 2)
            o.push_back(row * 16 + col);
        o.push_back((row + 1) * 16 + (right ? 14 : 0));
    }
    // The snake has 56 stones, far more than a side owns, so the cells are written directly
    // without the set-up check.
    place(x, o);
    const int far = 14 * 16 + 14;
    Halma::PieceMoves t;
    game().targets(0, 0, t);
    ASSERT_TRUE(t.contains(far, 0));
    // Read before the move is made, while the stone is still on cell 0. Seven rows with 7 jumps
    // along and 1 down give 56 jumps, so 57 cells.
    const std::vector<int> path = game().jumpPath(0, far);
    ASSERT_GT(path.size(), 50u);
    EXPECT_EQ(path.front(), 0);
    EXPECT_EQ(path.back(), far);
    // Written as i + 1 < size because size() is unsigned and subtracting from it would wrap round
    // on an empty path.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        CELL const& a = *board().cell(path[i]);
        CELL const& b = *board().cell(path[i + 1]);
        const int dr = b.m_gridRow - a.m_gridRow, dc = b.m_gridCol - a.m_gridCol;
        EXPECT_TRUE((std::abs(dr) == 2 || dr == 0) && (std::abs(dc) == 2 || dc == 0)) << i;
        // The cell halfway between two path cells must hold a stone. From 0 to 2 dr is 0 and dc is
        // 2, which gives cell 1.
        EXPECT_FALSE(board().cell(a.m_index + (dr / 2) * 16 + dc / 2)->isFree()) << "a stone is jumped";
    }
    engine().m_side = 0;
    EXPECT_EQ(game().onMove(MOVE_REAL, board().cell(far), board().cell(0)), MOVE_DONE);
    // The path kept for the move that was made has to be the one foretold, cell for cell.
    EXPECT_EQ(game().lastPath(), path);
}

TEST(Halma, TheRulesMenuSwitchesTheChosenRuleOnly)
{
    OptionScope options;
    options.use(8, Halma::RULE_FULL_CAMP);
    GameScope scope(game());
    MyMenuP* menu = game().getGameMenu();
    ASSERT_NE(menu, nullptr);
    // onCommand gets the item's own code, and s_me names the submenu it was chosen from. It is
    // cleared again so that nothing points to a menu after the call.
    auto choose = [](MyMenuP& sub, int position) {
        MyMenuP::s_me = &sub;
        const int r = game().onCommand(sub.m_items[position].m_code, &sub.m_items[position]);
        MyMenuP::s_me = nullptr;
        return r;
    };
    // A rule item flips its own bit: choosing item 1 here sets the bit, and choosing it again
    // further down clears it, while the other bits stay.
    EXPECT_EQ(choose(game().m_rulesMenu, 1), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().option(), Halma::RULE_FULL_CAMP | Halma::RULE_EXIT_ONLY);
    EXPECT_EQ(choose(game().m_rulesMenu, 3), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().option(), Halma::RULE_FULL_CAMP | Halma::RULE_EXIT_ONLY | Halma::RULE_MOVE_LIMIT);
    EXPECT_EQ(game().moveLimit(), 30);
    // The menu is fetched again before the ticks are read, so that they show the options just
    // chosen.
    game().getGameMenu();
    EXPECT_TRUE(game().m_rulesMenu.m_items[0].m_selected);
    EXPECT_TRUE(game().m_rulesMenu.m_items[1].m_selected);
    EXPECT_FALSE(game().m_rulesMenu.m_items[2].m_selected);
    EXPECT_TRUE(game().m_rulesMenu.m_items[3].m_selected);
    EXPECT_EQ(choose(game().m_rulesMenu, 1), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().option(), Halma::RULE_FULL_CAMP | Halma::RULE_MOVE_LIMIT);
    EXPECT_EQ(choose(game().m_rulesMenu, 0), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().option(), Halma::RULE_MOVE_LIMIT);
    // The camp shape keeps the rules and starts a new game with square camps.
    EXPECT_EQ(choose(game().m_campMenu, 1), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().option(), Halma::RULE_MOVE_LIMIT | Halma::SQUARE_CAMPS);
    EXPECT_EQ(game().stonesPerSide(), 9);
    // Choosing the shape already in use is told apart from a change by its return code.
    EXPECT_EQ(choose(game().m_campMenu, 1), BaseGame::COMMAND_MENU_STAYS) << "already square";
    EXPECT_EQ(choose(game().m_campMenu, 0), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().stonesPerSide(), 10);

    // The menu: board size (the five sizes), rules, camps; the info line counts the moves
    // left to empty the camp while rule 4 is on.
    ASSERT_EQ(menu->m_count, 4);
    EXPECT_EQ(menu->m_items[0].m_code, MSG_BOARD_SIZE);
    EXPECT_EQ(game().m_sizeMenu.m_count, 7);
    EXPECT_EQ(game().m_sizeMenu.m_items[0].m_code, MenuItem::CODE_SIZE);
    EXPECT_TRUE(game().m_sizeMenu.m_items[0].m_selected) << "8 x 8";
    EXPECT_EQ(game().m_rulesMenu.m_lines, 2);
    EXPECT_FALSE(game().isStoneCountInfo());
    EXPECT_TRUE(game().isStoneInfo());
    // The move limit is still on from the choices above, and the change of camp began a new game,
    // so all 30 moves are left. One move lowers the number to 29.
    EXPECT_STREQ(game().getStoneInfoText(), "Moves to free camp:30");
    ASSERT_EQ(scope.play(3, 4), MOVE_DONE);
    EXPECT_STREQ(game().getStoneInfoText(), "Moves to free camp:29");
    EXPECT_EQ(choose(game().m_rulesMenu, 3), BaseGame::COMMAND_DONE);
    EXPECT_FALSE(game().isStoneInfo()) << "without rule 4";
}

TEST(Halma, StoredOptionWordsOutsideTheOfferedBitsAreRefused)
{
    OptionScope options;
    // A word with a foreign bit is replaced by 1, not masked: masking 32 to the five low bits
    // would give 0, and -1 would give 31. The value in force before is not kept either, as 32
    // follows 31.
    struct Case {
        int stored, taken;
    } const cases[] = {{1, 1}, {0, 0}, {15, 15}, {16 | 2, 18}, {31, 31}, {32, 1}, {-1, 1}, {1 | 64, 1}};
    for (Case const& c : cases) {
        game().setSubCode(c.stored);
        EXPECT_EQ(game().getSubCode(), c.taken) << c.stored;
    }
}

class HalmaSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(HalmaSelfPlay, PlaysToAnEndRestoringEverythingAfterEverySearch)
{
    OptionScope options;
    options.use(8, Halma::RULE_FULL_CAMP);
    GameScope scope(game());
    // Snapshot of the counters and the two rule flags, which must be the same after a search as
    // before it.
    auto record = [] {
        Halma::Counts const& c = game().counts();
        return std::vector<std::uint64_t>{
            static_cast<std::uint64_t>(c.goal[0]),         static_cast<std::uint64_t>(c.goal[1]),
            static_cast<std::uint64_t>(c.home[0]),         static_cast<std::uint64_t>(c.home[1]),
            static_cast<std::uint64_t>(c.dist[0]),         static_cast<std::uint64_t>(c.dist[1]),
            static_cast<std::uint64_t>(game().exitOnly()), static_cast<std::uint64_t>(game().jumpProgress())};
    };
    auto legal = [](STONE side, int from, int to) { return playtest::listed(game(), side, from, to); };
    const playtest::SelfPlay r = playtest::selfPlay(game(), GetParam(), 600, record, legal);
    // A draw does not count as an end here, and neither does running out of moves: one side has to
    // win.
    EXPECT_TRUE(r.end == MOVE_WON || r.end == MOVE_LOST) << r.moves << " moves, " << r.end;
}

// Each level becomes a test of its own, so a failure shows which level caused it.
INSTANTIATE_TEST_SUITE_P(Levels, HalmaSelfPlay, ::testing::Values(1, 2));
