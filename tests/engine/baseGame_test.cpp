// The game interface's own helpers: sizes, side names, weights, block models, the position
// key and the result counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/hashKeys.h"
#include "engine/pieceSetMenu.h"
#include "support/testGame.h"

// Exercises the helpers of BaseGame that work without a search: hash keys, defaults, board sizes,
// evaluation weights, block models, result counters, menus and openings. Most tests use a bare
// TestGame; those that need cells or players let a TestGameScope build the board, and its init has
// to succeed first. The random generator is pinned before the keys, because the key table is drawn
// from it with seed 1. Within a test, later lines often build on the state left by earlier ones,
// so the order of statements matters.
TEST(HashKeys, TheGeneratorIsTheCLibrarysUnseededRand)
{
    // Published first values of glibc's rand() before any seeding.
    zu::GlibcRandom r(1);
    EXPECT_EQ(r.next(), 1804289383);
    EXPECT_EQ(r.next(), 846930886);
    EXPECT_EQ(r.next(), 1681692777);
    EXPECT_EQ(r.next(), 1714636915);
    EXPECT_EQ(r.next(), 1957747793);
    // And the C library itself agrees, seeded alike, well beyond the first values.
    std::srand(1);
    // std::rand is one stream shared by the whole process, so it is seeded right before each
    // comparison. The match holds only where the C library is glibc.
    zu::GlibcRandom again(1);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(again.next(), std::rand()) << i;
    std::srand(12345);
    zu::GlibcRandom other(12345);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(other.next(), std::rand()) << i;
}

TEST(HashKeys, KeysAreDrawnFromFiveValuesEach)
{
    zu::GlibcRandom r(1);
    std::uint64_t v[5];
    for (auto& x : v)
        x = static_cast<std::uint64_t>(r.next());
    // Each draw has 31 bits and the shifts are 15 apart, so neighbouring draws overlap and
    // together reach bit 63; bits shifted past that drop out. The draws are stored first because
    // the order of calls inside one expression is not fixed.
    EXPECT_EQ(g_myHashKeys[0][0], v[0] ^ (v[1] << 15) ^ (v[2] << 30) ^ (v[3] << 45) ^ (v[4] << 60));
    EXPECT_EQ(g_hashIndex[11][34], 11 * 35 + 34);
    std::set<std::uint64_t> distinct;
    for (int cell = 0; cell < 576; cell += 7)
        for (int column = 0; column < 700; column += 13)
            distinct.insert(g_myHashKeys[cell][column]);
    // A set merges equal keys, so the full size means no duplicates in the sample: 83 cells times
    // 54 columns, 4482 keys.
    EXPECT_EQ(distinct.size(), std::size_t((576 + 6) / 7) * ((700 + 12) / 13));
}

TEST(HashKeys, ThePositionKeyIsTheXorOfTheOccupiedCells)
{
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    TestGame& g = scope.game();
    EXPECT_EQ(g.getHashKey(), 0u);
    b.m_cells[3].m_stone = 0;
    b.m_cells[3].m_type = 9;
    b.m_cells[40].m_stone = 1;
    b.m_cells[40].m_type = 4;
    b.m_cells[41].m_stone = 3;  // closed cells and free cells count for nothing
    // The column is stone * 35 + type: stone 0 of type 9 uses column 9, stone 1 of type 4 uses
    // column 39. XOR does not depend on order, so freeing cell 3 leaves just the key of cell 40.
    EXPECT_EQ(g.getHashKey(), g_myHashKeys[3][9] ^ g_myHashKeys[40][35 + 4]);
    b.m_cells[3].m_stone = STONE_FREE;
    EXPECT_EQ(g.getHashKey(), g_myHashKeys[40][39]);
}

TEST(BaseGame, DefaultsOfTheInterface)
{
    TestGame g;
    EXPECT_EQ(g.m_dimension, 8);
    EXPECT_EQ(g.m_level, 2);
    EXPECT_EQ(g.m_levelCount, 2);
    EXPECT_EQ(g.m_notation, 16);
    EXPECT_EQ(g.m_gameGroup, group_MISC);
    EXPECT_TRUE(g.m_gameOver);
    EXPECT_EQ(g.getMaxMovesForSearch(3), 10);
    EXPECT_EQ(g.reserved14(), 1);
    EXPECT_EQ(g.reserved18(7), 7);
    EXPECT_EQ(g.netStoneInSetupMove(0), 1);
    EXPECT_EQ(g.netStoneInSetupMove(1), 2);
    EXPECT_EQ(g.netStoneInSetupMove(2), 0);
    EXPECT_STREQ(g.getStoneName(0), "Black");
    EXPECT_STREQ(g.getStoneName(1), "White");
    EXPECT_STREQ(g.getStoneName(2), "");
    // The side names follow the piece family and, for shapes, m_blackFirst, so a name fetched
    // earlier can be out of date once these change.
    g.m_pieceFamily = BaseGame::PIECES_CHESS;
    EXPECT_STREQ(g.getStoneName(0), "White");
    g.m_pieceFamily = BaseGame::PIECES_SHAPES;
    g.m_blackFirst = false;
    EXPECT_STREQ(g.getStoneName(1), "Black");
    g.setNotation(3);
    EXPECT_EQ(g.m_notation, 3);
    EXPECT_FALSE(g.setLevel(-1));
    // Levels run from 0 to m_levelCount - 1, and a refused value leaves m_level as it was. With
    // six levels, 5 is the highest accepted.
    EXPECT_FALSE(g.setLevel(g.m_levelCount)) << "no level beyond the game's own";
    EXPECT_EQ(g.m_level, 2);
    g.m_levelCount = 6;
    EXPECT_TRUE(g.setLevel(5));
    EXPECT_EQ(g.m_level, 5);
    EXPECT_FALSE(g.isPlayedGame());
    // A comment alone is enough for the game to count as played.
    g.m_comment = "x";
    EXPECT_TRUE(g.isPlayedGame());
}

TEST(BaseGame, BoardSizesOffered)
{
    // Records the resize callback as rows * 100 + cols, so 10 x 10 gives 1010 and 0 means that it
    // was not called.
    struct Sized : TestGame {
        void onNewRectSize(int rows, int cols) override { last = rows * 100 + cols; }
        int last = 0;
    };
    Sized g;
    g.m_rows = g.m_cols = 8;
    EXPECT_TRUE(g.setSizes(5, 7)) << "without a size table any size is accepted unchanged";
    // True means only that the size was not refused: m_rows is not changed to 5.
    EXPECT_EQ(g.m_rows, 8);
    EXPECT_FALSE(g.setSizes(0));

    // Pairs of rows and columns, closed by a pair of zeros that is not counted.
    static const int sizes[] = {8, 8, 10, 10, 12, 12, 0, 0};
    g.m_sizes = sizes;
    EXPECT_EQ(g.sizeCount(), 3);
    EXPECT_FALSE(g.setSizes(9, 9));
    EXPECT_TRUE(g.setSizes(8, 8));
    EXPECT_EQ(g.last, 0) << "the current size is not announced again";
    EXPECT_TRUE(g.setSizes(10, 10));
    EXPECT_EQ(g.last, 1010);
    EXPECT_EQ(g.m_rows, 10);
    // The two forms differ for the current size: by rows and columns it returns true without a
    // callback, by index it returns false.
    EXPECT_FALSE(g.setSizes(1)) << "index 1 is the current size";
    EXPECT_TRUE(g.setSizes(2));
    EXPECT_EQ(g.m_cols, 12);
    EXPECT_FALSE(g.setSizes(3));
    EXPECT_FALSE(g.setSizes(-1));
}

TEST(BaseGame, EvaluationWeights)
{
    TestGame g;
    EXPECT_EQ(g.addEA("material", 2.0), 0);
    EXPECT_EQ(g.addEA("mobility", {1.5, 3.0}), 1);
    std::stringstream out;
    g.EAtoStream(out);
    EXPECT_EQ(out.str(), "2,2\n1.5,3\n");
    // Each weight holds two values. The swap turns {1.5, 3} into {3, 1.5}, and copyEA(1, 0) then
    // writes value 1 over value 0, giving {1.5, 1.5}.
    g.swapEA();
    EXPECT_EQ(g.m_vecEAttributes[1].m_value[0], 3.0);
    g.copyEA(1, 0);
    EXPECT_EQ(g.m_vecEAttributes[1].m_value[0], 1.5);
    g.setEATo(1, 4.0);
    EXPECT_EQ(g.m_vecEAttributes[0].m_value[1], 4.0);
    EXPECT_EQ(g.m_vecEAttributes[0].m_value[0], 2.0);
    for (int i = 0; i < 20; ++i) {
        g.mutateEA(0, 1);
        g.updateEA(1);
    }
    EXPECT_EQ(g.m_vecEAttributes[0].m_value[0], 2.0) << "only the chosen weight mutates";
    // A cut of at most a tenth multiplies by 0.9 or more, so a positive value can shrink but not
    // reach 0: twenty such cuts leave about 0.12 of it.
    for (EvalAttribute const& a : g.m_vecEAttributes)
        for (double v : a.m_value)
            EXPECT_GT(v, 0.0) << "a change is at most a tenth of the value";
}

TEST(BaseGame, BlockModels)
{
    TestGame square;
    ASSERT_EQ(square.getMaxBlocks(), 11);
    // Number of variants for each model, indexed by model number; model 0 has none.
    const int counts[11] = {0, 1, 10, 3, 13, 14, 34, 34, 92, 90, 154};
    for (int m = 0; m < 11; ++m)
        EXPECT_EQ(square.blockCodeCount(m), counts[m]) << m;
    EXPECT_STREQ(square.getBlockCodes()[1][0], "x");
    EXPECT_STREQ(square.getBlockCodes()[3][2], "3x");
    // Every code is a valid block configuration of a square board.
    TestGameScope scope(TestGame::square(8, 8));
    ASSERT_TRUE(scope.init());
    for (int m = 1; m < 11; ++m)
        for (int v = 0; v < square.blockCodeCount(m); ++v)
            EXPECT_TRUE(scope.board().setBlockConfiguration(square.getBlockCodes()[m][v])) << m << " " << v;

    auto hex = TestGame::hexagon(5, 9);
    EXPECT_EQ(hex->getMaxBlocks(), 8);
    EXPECT_EQ(hex->blockCodeCount(5), 5);
    EXPECT_STREQ(hex->getBlockCodes()[7][1], "a3b3c30");
    auto big = TestGame::hexagon(6, 11);
    EXPECT_EQ(big->getMaxBlocks(), 0);
    // A board shape without models returns null here, so getMaxBlocks has to be checked before the
    // table is indexed.
    EXPECT_EQ(big->getBlockCodes(), nullptr);
    EXPECT_FALSE(big->findBlockModel());

    // A requested model and variant are taken; model 0 means no blocks.
    square.m_blockRequest = 4;
    // Model 4 has 13 variants, so 12 is the last valid index.
    square.m_blockRequestVariant = 12;
    EXPECT_TRUE(square.findBlockModel());
    EXPECT_EQ(square.m_blockModel, 4);
    EXPECT_EQ(square.m_blockVariant, 12);
    square.m_blockRequest = 0;
    EXPECT_FALSE(square.findBlockModel());
    EXPECT_EQ(square.m_blockVariant, 0);
    // An out-of-range request is cleared and a model is drawn.
    square.m_blockRequest = 40;
    square.findBlockModel();
    EXPECT_EQ(square.m_blockRequest, -1);
    EXPECT_LT(square.m_blockModel, 11);
    // The draw may give model 0, which has no variants. The max keeps the bound at 1 then, so
    // variant 0 passes; for the same reason the result of findBlockModel is not checked above.
    EXPECT_LT(square.m_blockVariant, std::max(1, square.blockCodeCount(square.m_blockModel)));
}

TEST(BaseGame, ResultCounters)
{
    TestGameScope scope(TestGame::square(3, 3));
    ASSERT_TRUE(scope.init());
    TestGame& g = scope.game();
    std::string text;
    g.gameSumToString(text, 3);
    EXPECT_EQ(text, "3,0,0,0,0,0,0,0,0,0");
    // Side 0 a person, side 1 the computer: row 1.
    scope.board().m_players[0].m_isComputer = 0;
    scope.board().m_players[1].m_isComputer = 1;
    // One win for the person on side 0, one for the computer on side 1 and one null game: the
    // total is 3 and each getter below returns 1.
    g.addWinGameToSummary(0, 0);
    g.addWinGameToSummary(1, 1);
    g.addNullGameToSummary();
    g.gameSumToString(text, 1);
    EXPECT_EQ(text, "1,1,0,0,1,1,1,0,0,1");
    EXPECT_EQ(g.getTotalGames(1), 3);
    EXPECT_EQ(g.getTotalWinGamesForHuman(), 1);
    EXPECT_EQ(g.getTotalWinGamesForComputer(1), 1);
    EXPECT_EQ(g.getScoreForComputer(), 1);
    EXPECT_EQ(g.getTotalNullGames(), 1);
    // Reads the format that gameSumToString writes, the row number followed by nine counters. The
    // row is taken from the text, not from the current players.
    g.gameSumFromString("7,1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(g.getTotalGames(7), 15);
    g.gameSumFromString("99,1");  // a row out of range changes nothing
    g.gameSumFromString("");
    // Row 7 is emptied too, although the players set above belong to row 1.
    g.clearScore();
    EXPECT_EQ(g.getTotalGames(7), 0);
    // Two persons: nothing is counted.
    scope.board().m_players[1].m_isComputer = 0;
    g.addWinGameToSummary(0, 0);
    EXPECT_EQ(g.getTotalWinGamesForHuman(), 0);
    scope.board().m_players[1].m_isComputer = 1;
}

TEST(BaseGame, SizeMenu)
{
    TestGame g;
    static const int sizes[] = {8, 8, 10, 10, 12, 12, 0, 0};
    g.m_sizes = sizes;
    g.m_rows = g.m_cols = 10;
    MyMenuP menu;
    MenuItem* last = g.createSizeMenu(menu, true, true);
    ASSERT_EQ(menu.m_count, 5);
    EXPECT_EQ(last, &menu.m_items[4]);
    EXPECT_EQ(last->m_code, MSG_CANCEL);
    EXPECT_EQ(menu.m_items[3].m_code, MSG_BACK);
    EXPECT_EQ(menu.m_columns, 1);
    const int values[3] = {66, 83, 100};
    for (int i = 0; i < 3; ++i) {
        // The size items share one code, so only m_sizeValue tells them apart.
        EXPECT_EQ(menu.m_items[i].m_code, -2);
        EXPECT_EQ(menu.m_items[i].m_sizeValue, values[i]);
        EXPECT_EQ(menu.m_items[i].m_selected, i == 1);
    }
    EXPECT_EQ(menu.m_items[2].m_label, "12 x 12");
    g.m_rows = g.m_cols = 12;
    // With false as second argument the existing items are only marked anew: the selection moves
    // from 10 x 10 to 12 x 12.
    EXPECT_EQ(g.createSizeMenu(menu, false, true), &menu.m_items[2]);
    EXPECT_EQ(menu.m_count, 5) << "a refresh adds no items";
    EXPECT_TRUE(menu.m_items[2].m_selected);
    EXPECT_FALSE(menu.m_items[1].m_selected);

    static const int many[] = {5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 0, 0};
    g.m_sizes = many;
    MyMenuP wide;
    g.createSizeMenu(wide, true, false);
    // Six sizes and Back, without Cancel because the last argument is false. Seven items take two
    // columns, where five fitted in one.
    EXPECT_EQ(wide.m_count, 7);
    EXPECT_EQ(wide.m_columns, 2);
}

// The piece-set option: three sets, Back and Cancel; a chosen set is marked and kept; a
// stored value that names no set gives the first.
TEST(BaseGame, PieceSetMenu)
{
    TestGame g;
    g.m_pieceSet = 1;
    // The caller keeps this flag and passes it again, so the second call below finds the menu
    // built and leaves it at five items.
    bool built = false;
    char const* icons[zu::PIECE_SETS] = {"own", nullptr, nullptr};
    MyMenuP* menu = zu::pieceSetMenu(g, built, icons);
    ASSERT_EQ(menu->m_count, 5);
    const int codes[5] = {MSG_ORIGINAL, MSG_WESTERN, MSG_ALFAERIE, MSG_BACK, MSG_CANCEL};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->m_items[i].m_code, codes[i]) << i;
        EXPECT_EQ(menu->m_items[i].m_selected, i == 1) << i;
    }
    EXPECT_EQ(menu->m_items[0].m_hoverIcon, "own");
    EXPECT_EQ(zu::pieceSetMenu(g, built)->m_count, 5) << "built once";

    EXPECT_EQ(zu::choosePieceSet(g, &menu->m_items[2]), 0) << "the menu is not shown";
    // choosePieceSet acts only while its menu is the one in s_me. That pointer is static and
    // outlives the test, so the old value is kept here and put back at the end.
    MyMenuP* const shown = MyMenuP::s_me;
    MyMenuP::s_me = menu;
    EXPECT_EQ(zu::choosePieceSet(g, &menu->m_items[2]), 2);
    EXPECT_EQ(g.m_pieceSet, 2);
    EXPECT_TRUE(menu->m_items[2].m_selected);
    EXPECT_FALSE(menu->m_items[1].m_selected);
    EXPECT_EQ(zu::choosePieceSet(g, &menu->m_items[4]), 2) << "Cancel is the menu's too";
    EXPECT_EQ(g.m_pieceSet, 2);
    MyMenuP::s_me = shown;

    for (auto const& [value, set] :
         std::vector<std::pair<char const*, int>>{{"1", 1}, {"0", 0}, {"3", 0}, {"12", 0}, {"", 0}, {nullptr, 0}}) {
        // Starting from 2 each time separates a fall back to 0 from a value left alone. "12" also
        // gives 0, so a valid first digit is not enough.
        g.m_pieceSet = 2;
        zu::loadPieceSet(g, "stone_set", value);
        EXPECT_EQ(g.m_pieceSet, set) << (value ? value : "null");
    }
    // The set is 0 after the last round of the loop, so taking the "1" would show.
    zu::loadPieceSet(g, "other", "1");
    EXPECT_EQ(g.m_pieceSet, 0) << "another attribute leaves the set";
}

TEST(BaseGame, DelOpeningRemovesEveryOpeningOfTheNameAndForgetsThoseInUse)
{
    TestGame game;
    // The constructor enters the opening in the game's list, so the temporary object can be
    // dropped at once.
    Opening(game, "Old Fourteenth", "11-15,23-19", 1, 0, 0, 0, 0);
    Opening(game, "Single Corner", "11-15,22-18", 2, 0, 0, 0, 0);
    Opening(game, "old fourteenth", "11-15,23-19,8-11", 3, 0, 0, 0, 0);
    ASSERT_EQ(game.m_openings.size(), 3u);
    Opening* other = game.getOpening("Single Corner");
    // The two pointers refer to the two entries about to be removed, so delOpening has to clear
    // both or they would dangle.
    game.m_openingInUse = &game.m_openings.back();  // the second of the name
    game.m_lastOpening = &game.m_openings.front();  // the first of the name

    // Names match without regard to case, and the result is the number of openings removed.
    EXPECT_EQ(game.delOpening("OLD FOURTEENTH"), 2);
    ASSERT_EQ(game.m_openings.size(), 1u);
    // Pointers to openings are held across deletions, so the list must not move its remaining
    // elements when others are erased.
    EXPECT_EQ(&game.m_openings.front(), other);  // the other opening stays where it was
    EXPECT_EQ(game.m_openings.front().m_id, 2);
    EXPECT_EQ(game.m_openingInUse, nullptr);
    EXPECT_EQ(game.m_lastOpening, nullptr);

    // An opening of another name in use stays in use; an unknown name removes nothing.
    game.m_openingInUse = other;
    EXPECT_EQ(game.delOpening("Old Fourteenth"), 0);
    EXPECT_EQ(game.delOpening(nullptr), 0);
    EXPECT_EQ(game.m_openingInUse, other);
    // Removing the opening in use clears the pointer, even when the list becomes empty.
    EXPECT_EQ(game.delOpening("single corner"), 1);
    EXPECT_TRUE(game.m_openings.empty());
    EXPECT_EQ(game.m_openingInUse, nullptr);
}
