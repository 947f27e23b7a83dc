// The clone-and-convert games: Ataxx against its published move counts, the rules' cases
// of the three games, the stored switches, and the computer playing each against itself.
#include <gtest/gtest.h>

#include <set>

#include "engine/games/ataxx/ataxx.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

// A 7 x 7 position string from seven rows of seven characters, row 0 first.
std::string rows7(char side, std::vector<char const*> const& rows)
{
    // The side letter takes index 0, so cell i stands at index i + 1 and the cell in row r, column
    // c is 7 * r + c. Seven full rows give 50 characters; a short row would shift every cell after
    // it.
    std::string s(1, side);
    for (char const* r : rows)
        s += r;
    return s;
}

// The targets come from the marks onSelectCell puts on the board, not from the move list. The
// selected cell's own stone is passed as the side, so this works for a stone of either side. A set
// is returned so that the order of the cells does not matter.
std::set<int> targetsOf(AtaxxBase& game, int from)
{
    game.onSelectCell(board().cell(from), board().cell(from)->m_stone);
    std::set<int> out;
    for (int i = 0; i < board().m_count; ++i)
        if (board().m_cells[i].m_available == CELL_AVAILABLE)
            out.insert(i);
    return out;
}

}  // namespace

TEST(Ataxx, PerftFromTheStartMatchesThePublishedCounts)
{
    Ataxx& game = g_ZU.m_ataxx;
    GameScope scope(game);
    // Entry d - 1 belongs to depth d. The first is two corner stones times eight targets, 16; each
    // of those moves has 16 replies, which gives 256.
    const std::uint64_t expected[] = {16, 256, 6460, 155888, 4752668};
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(game.perftTurns(0, d), expected[d - 1]) << "depth " << d;
}

TEST(Ataxx, ACornerStoneClonesToThreeCellsAndJumpsToFive)
{
    Ataxx& game = g_ZU.m_ataxx;
    GameScope scope(game);
    EXPECT_EQ(board().cell(0)->m_stone, 0);
    EXPECT_EQ(board().cell(48)->m_stone, 0);
    EXPECT_EQ(board().cell(6)->m_stone, 1);
    EXPECT_EQ(board().cell(42)->m_stone, 1);
    // Clones 1, 7, 8; jumps 2, 14, 16 (straight and diagonal), 9 and 15 (knight).
    EXPECT_EQ(targetsOf(game, 0), (std::set<int>{1, 7, 8, 2, 14, 16, 9, 15}));
    GAMEMOVE list[XEngine::MAX_MOVES];
    engine().resetMoveGroups();
    // Side 0 holds the corners 0 and 48, and each stone has the eight targets checked above.
    EXPECT_EQ(game.getListMoves(list, 0), 16);

    Hexagon& hex = g_ZU.m_hexagon;
    // This scope opens inside the Ataxx one and is destroyed first, so the games are left in
    // reverse order. The checks below read the hexagon's board, where the sides hold alternate
    // corners: its middle row runs from 26 to 34 and its last from 56 to 60.
    GameScope hexScope(hex);
    for (int c : {0, 34, 56})
        EXPECT_EQ(board().cell(c)->m_stone, 0) << c;
    for (int c : {4, 26, 60})
        EXPECT_EQ(board().cell(c)->m_stone, 1) << c;
    // A hexagon corner has three neighbours and five cells two steps away.
    EXPECT_EQ(targetsOf(hex, 0).size(), 8u);
    // Three corner stones with eight targets each.
    EXPECT_EQ(hex.perftTurns(0, 1), 24u);
}

// Each case: a position, a move and its result, with the cells checked afterwards.
TEST(Ataxx, RuleCases)
{
    Ataxx& game = g_ZU.m_ataxx;
    GameScope scope(game);
    // A source of -1 stands for a drop. In the first case the stone on 0 clones to 8 (row 1,
    // column 1) and turns the neighbour on 9, so 0, 8 and 9 all belong to the mover. In the draw
    // case one cell is closed, leaving 48: the stone placed on 48 touches only its own side's
    // stones, turns nothing and makes it 24 to 24.
    struct Case {
        char const* what;
        std::string position;
        int from, to;
        MoveCode code;
        std::vector<int> mine;   // cells of the mover afterwards
        std::vector<int> freed;  // cells free afterwards
    } const cases[] = {
        {"a clone keeps its source and turns the neighbours",
         rows7('x', {"x......", "..o....", ".......", ".......", ".......", ".......", "......o"}),
         0,
         8,
         MOVE_DONE,
         {0, 8, 9},
         {}},
        {"a jump leaves its source and turns the neighbours",
         rows7('x', {"x......", ".......", "...o...", "..o....", ".......", ".......", "......o"}),
         0,
         16,
         MOVE_DONE,
         {16, 17, 23},
         {0}},
        {"a knight's jump",
         rows7('x', {"x......", ".......", ".......", ".......", ".......", ".......", "......o"}),
         0,
         15,
         MOVE_DONE,
         {15},
         {0}},
        {"no move three cells away",
         rows7('x', {"x......", ".......", ".......", ".......", ".......", ".......", "......o"}),
         0,
         3,
         MOVE_REJECTED,
         {0},
         {3}},
        {"no move onto a stone",
         rows7('x', {"xo.....", ".......", ".......", ".......", ".......", ".......", "......o"}),
         0,
         1,
         MOVE_REJECTED,
         {0},
         {}},
        {"no drop in Ataxx",
         rows7('x', {"x......", ".......", ".......", ".......", ".......", ".......", "......o"}),
         -1,
         24,
         MOVE_REJECTED,
         {0},
         {24}},
        {"turning the last stone wins",
         rows7('x', {"x......", "..o....", ".......", ".......", ".......", ".......", "......."}),
         0,
         8,
         MOVE_WON,
         {0, 8, 9},
         {}},
        {"the opponent cannot move: the mover goes on",
         rows7('x', {"oo##...", "oo##...", "####...", "####...", ".......", ".....x.", "......."}),
         40,
         41,
         MOVE_AGAIN,
         {40, 41},
         {}},
        {"nobody can move with a free cell left: more stones win",
         rows7('x', {"oo##xx.", "oo##xx#", "#######", "#######", "#######", "#######", "######."}),
         5,
         6,
         MOVE_WON,
         {5, 6},
         {48}},
        {"a full board with more stones wins",
         rows7('x', {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "ooooooo", "oooooox", "oooooo."}),
         41,
         48,
         MOVE_WON,
         {48, 40, 47},
         {}},
        {"a full board with fewer stones loses",
         rows7('x', {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "xxxxxxx", "xxxxxxx", "xxxxxx."}),
         41,
         48,
         MOVE_LOST,
         {48},
         {}},
        {"a full board with equal stones is a draw",
         rows7('x', {"#oooooo", "ooooooo", "ooooooo", "ooooxxx", "xxxxxxx", "xxxxxxx", "xxxxxx."}),
         47,
         48,
         MOVE_DRAWN,
         {48},
         {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets up its own position, so no result depends on the case before. A refused
        // position ends the whole test, since the checks below would then read the wrong board.
        ASSERT_TRUE(scope.setPosition(c.position));
        const std::string before = scope.position();
        CELL* from = c.from >= 0 ? board().cell(c.from) : nullptr;
        // onMove takes the target before the source, while scope.play below takes the source
        // first. Classifying must give the same code as the real move.
        EXPECT_EQ(game.onMove(MOVE_CLASSIFY, board().cell(c.to), from), c.code);
        EXPECT_EQ(scope.position(), before) << "a classified move leaves the board alone";
        // Read before the move is played, because a plain move passes the turn and m_side would
        // then name the opponent.
        const STONE mover = engine().m_side;
        EXPECT_EQ(scope.play(c.from, c.to), c.code);
        for (int i : c.mine)
            EXPECT_EQ(board().cell(i)->m_stone, mover) << i;
        for (int i : c.freed)
            EXPECT_TRUE(board().cell(i)->isFree()) << i;
        if (c.code == MOVE_AGAIN) {
            EXPECT_EQ(engine().m_side, mover) << "the same side moves again";
        }
    }
}

TEST(Ataxx, MisereMakesTheSmallerSideWin)
{
    Ataxx& game = g_ZU.m_ataxx;
    GameScope scope(game);
    const int normal = game.getSubCode();
    // The product is zero, so the expected word is BIT_MISERE alone. A set bit turns its switch
    // off: this word means that misere is not in force and that diagonal steps are allowed.
    EXPECT_EQ(normal, AtaxxBase::BIT_MISERE | AtaxxBase::BIT_DIAGONAL * 0);
    game.setSubCode(normal & ~AtaxxBase::BIT_MISERE);
    EXPECT_TRUE(game.m_misere);
    ASSERT_TRUE(
        scope.setPosition(rows7('x', {"xxxxxxx", "xxxxxxx", "xxxxxxx", "xxxxxxx", "ooooooo", "oooooox", "oooooo."})));
    // The stone on 48 turns 40 and 47, so the mover ends with 32 stones to 17. The same position
    // and move win in RuleCases.
    EXPECT_EQ(scope.play(41, 48), MOVE_LOST) << "more stones lose";
    // The game object is shared by the tests, so the usual word has to be put back.
    game.setSubCode(normal);
    EXPECT_FALSE(game.m_misere);
}

// A stored word is taken only when it holds nothing but the switch bits.
TEST(Ataxx, StoredSwitchWordsOutsideTheOfferedBitsAreRefused)
{
    // The last four words are refused and must give the same switches as BIT_MISERE alone. The row
    // before them turns diagonal off and the next expects it on again, so a refused word does not
    // simply keep the earlier setting.
    struct Case {
        int stored;
        bool diagonal, misere, knight, jump;
    } const cases[] = {
        {AtaxxBase::BIT_MISERE, true, false, true, true},
        {0, true, true, true, true},
        {AtaxxBase::BIT_MISERE | AtaxxBase::BIT_KNIGHT, true, false, false, true},
        {AtaxxBase::BIT_DIAGONAL | AtaxxBase::BIT_MISERE, false, false, true, true},
        {1, true, false, true, true},
        {64, true, false, true, true},
        {-4, true, false, true, true},
        {AtaxxBase::BIT_MISERE | 256, true, false, true, true},
    };
    Ataxx& game = g_ZU.m_ataxx;
    const int saved = game.getSubCode();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        game.setSubCode(c.stored);
        EXPECT_EQ(game.m_diagonal, c.diagonal);
        EXPECT_EQ(game.m_misere, c.misere);
        EXPECT_EQ(game.m_knight, c.knight);
        EXPECT_EQ(game.m_jump, c.jump);
    }
    game.setSubCode(saved);
    EXPECT_EQ(game.getSubCode(), saved);
}

TEST(Ataxx, QuadWrangleAlwaysOffersADropOnAFreeCell)
{
    QuadWrangle& game = g_ZU.m_quadWrangle;
    GameScope scope(game);
    // Five stones a side on each of two edges, the corners empty.
    int stones[2] = {0, 0};
    for (int i = 0; i < 49; ++i)
        if (board().cell(i)->m_stone < 2)
            ++stones[board().cell(i)->m_stone];
    EXPECT_EQ(stones[0], 10);
    EXPECT_EQ(stones[1], 10);
    for (int corner : {0, 6, 42, 48})
        EXPECT_TRUE(board().cell(corner)->isFree());
    // A side whose stones are all walled in still drops.
    ASSERT_TRUE(
        scope.setPosition(rows7('x', {"xo.....", "oo.....", ".......", ".......", ".......", ".......", "......."})));
    zu::OwnMoveList moves;
    game.legalMoves(0, moves);
    // 49 cells less the four stones. The stone on 0 has opponents on 1, 7 and 8, so no slide adds
    // to the count.
    EXPECT_EQ(moves.size(), 45) << "a drop on every free cell";
    EXPECT_EQ(scope.play(-1, 24), MOVE_DONE);
    // A drop turns the neighbours; a slide leaves its cell and needs two cells at least.
    ASSERT_TRUE(
        scope.setPosition(rows7('x', {"x......", ".......", ".......", "...o...", ".......", ".......", "......o"})));
    EXPECT_EQ(scope.play(-1, 16), MOVE_DONE);
    // Cell 24 is the diagonal neighbour of 16, so the drop turns it.
    EXPECT_EQ(board().cell(24)->m_stone, 0);
    // The drop above changed the board, so the position is set again before the slides are tried.
    ASSERT_TRUE(
        scope.setPosition(rows7('x', {"x......", ".......", ".......", "...o...", ".......", ".......", "......o"})));
    EXPECT_EQ(game.onMove(MOVE_CLASSIFY, board().cell(1), board().cell(0)), MOVE_DONE) << "the same as a drop on 1";
    // A slide may go further than Ataxx's two cells: 1 and 2 are free, so the stone reaches 3.
    EXPECT_EQ(scope.play(0, 3), MOVE_DONE);
    EXPECT_TRUE(board().cell(0)->isFree());
    EXPECT_EQ(board().cell(3)->m_stone, 0);
    // The slide passed the turn to side 1, which owns the stone on 48. Both moves are only
    // classified, so both start from the same board.
    EXPECT_EQ(game.onMove(MOVE_CLASSIFY, board().cell(46), board().cell(48)), MOVE_DONE);
    EXPECT_EQ(game.onMove(MOVE_CLASSIFY, board().cell(33), board().cell(48)), MOVE_REJECTED) << "a knight's move";
}

// The first parameter is an index into the games array of the test below, the second the level of
// play.
class AtaxxSelfPlay : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AtaxxSelfPlay, PlaysToAnEndRestoringEverythingAfterEverySearch)
{
    AtaxxBase* games[] = {&g_ZU.m_ataxx, &g_ZU.m_hexagon, &g_ZU.m_quadWrangle};
    AtaxxBase& game = *games[std::get<0>(GetParam())];
    GameScope scope(game);
    // Two stones next to the same free cell give the same result when either clones there, so the
    // source need not match the listed one if both are one step away. With stones on 0 and 2, a
    // clone to 1 is accepted from either. The tests for from >= 0 keep a drop's -1 from being used
    // as a cell index.
    auto legal = [&](STONE side, int from, int to) {
        zu::OwnMoveList moves;
        game.legalMoves(side, moves);
        for (GAMEMOVE const& m : moves)
            if (m.to == to &&
                (m.from == from || (from >= 0 && m.from >= 0 && board().cell(from)->size(board().cell(to), 0) == 1 &&
                                    board().cell(m.from)->size(board().cell(to), 0) == 1)))
                return true;
        return false;
    };
    const playtest::SelfPlay r = playtest::selfPlay(game, std::get<1>(GetParam()), 400, nullptr, legal);
    EXPECT_TRUE(r.end == MOVE_WON || r.end == MOVE_LOST || r.end == MOVE_DRAWN) << r.moves << " moves, " << r.end;
}

// Three games at two levels make six runs; the values 0 to 2 must stay within the games array.
INSTANTIATE_TEST_SUITE_P(GamesAndLevels, AtaxxSelfPlay,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(1, 2)));

// On the hexagon a stone jumps to every cell two steps away, the six off the straight lines
// too, as on the square board it jumps to the whole ring of sixteen.
TEST(Ataxx, AHexagonStoneReachesItsSixNeighboursAndTwelveCellsTwoAway)
{
    Hexagon& hex = g_ZU.m_hexagon;
    GameScope scope(hex);
    const int centre = 30;  // the middle cell of the middle row
    std::string position(1 + 61, '.');
    position[0] = 'x';
    position[1 + centre] = 'x';
    // The opponent's stone is in a corner four steps from the centre, so it takes none of the 18
    // targets.
    position[1 + 60] = 'o';
    ASSERT_TRUE(scope.setPosition(position));
    const std::set<int> targets = targetsOf(hex, centre);
    EXPECT_EQ(targets.size(), 18u);
    int near = 0, far = 0;
    for (int t : targets) {
        const int d = board().cell(centre)->size(board().cell(t), 0);
        // Each comparison adds 0 or 1. As 6 and 12 make up all 18 targets, none can lie at another
        // distance.
        near += d == 1;
        far += d == 2;
    }
    EXPECT_EQ(near, 6);
    EXPECT_EQ(far, 12);
    // And the same on squares: an Ataxx stone in the middle reaches 8 + 16 cells.
    Ataxx& game = g_ZU.m_ataxx;
    GameScope square(game);
    ASSERT_TRUE(
        square.setPosition(rows7('x', {".......", ".......", ".......", "...x...", ".......", ".......", "o......"})));
    // Cell 24 is the centre of the board, so the five by five block around it fits whole: 25 cells
    // less its own. The stone on 42 is three columns away, outside the block.
    EXPECT_EQ(targetsOf(game, 24).size(), 24u);
}
