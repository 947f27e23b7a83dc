// The six colour schemes against their table, written out here on its own: per item the
// two colour stops (or the one solid colour), the frame colour, direction, stop count and
// frame width of every scheme.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "support/recordingGraphics.h"
#include "view/boardColorScheme.h"

namespace {

// Turns a channel of 0 to 255 into the 0 to 1 range of the schemes; k(229) is about 0.898.
constexpr double k(int v) { return v / 255.0; }

// Alpha defaults to opaque, so three numbers are enough for a colour; in the table below only the
// second neutral stop of scheme 1 gives a fourth.
struct RGB {
    double r, g, b, a = 1.0;
};

// Without hasBorder the item must have no frame colour at all, that is a null pointer, and the
// border value here is ignored.
struct ExpectedItem {
    std::vector<RGB> stops;  // one for solid items
    bool hasBorder = false;
    RGB border{0, 0, 0};
};

ExpectedItem grad(RGB a, RGB b) { return {{a, b}}; }
// Two equal stops look flat but are still a gradient with a stop count of 2, unlike solid(), which
// lists a single colour.
ExpectedItem same(RGB a) { return {{a, a}}; }
ExpectedItem solid(RGB a, RGB border) { return {{a}, true, border}; }
// The item is taken by value, so the frame is added to a copy and the caller's item stays as it
// was.
ExpectedItem withBorder(ExpectedItem s, RGB border)
{
    s.hasBorder = true;
    s.border = border;
    return s;
}

// Compares one colour item with its table entry. The loop runs over the expected stops and not
// over m_count, because solid items such as the frames and marks have a count of 0 and yet carry
// one colour that must be checked.
void expectItem(mylb::BaseColorItem const& item, ExpectedItem const& expected, int direction, int count, int width,
                std::string const& what)
{
    // Adds the scheme and item name to every failure reported from this function; without it,
    // failures of different items would point at the same lines.
    SCOPED_TRACE(what);
    EXPECT_EQ(item.m_direction, direction);
    EXPECT_EQ(item.m_count, count);
    EXPECT_EQ(item.m_borderWidth, width);
    // Stops this function before the pointer is read; the calling test goes on with its next item.
    ASSERT_NE(item.m_colors, nullptr);
    for (size_t i = 0; i < expected.stops.size(); ++i) {
        // The colours lie in one flat array of four doubles per stop, red, green, blue, alpha, so
        // the green of stop 1 is at index 5.
        EXPECT_DOUBLE_EQ(item.m_colors[4 * i + 0], expected.stops[i].r) << "stop " << i;
        EXPECT_DOUBLE_EQ(item.m_colors[4 * i + 1], expected.stops[i].g) << "stop " << i;
        EXPECT_DOUBLE_EQ(item.m_colors[4 * i + 2], expected.stops[i].b) << "stop " << i;
        EXPECT_DOUBLE_EQ(item.m_colors[4 * i + 3], expected.stops[i].a) << "stop " << i;
    }
    // Only red, green and blue of the frame are compared; an alpha there is not looked at.
    if (expected.hasBorder) {
        ASSERT_NE(item.m_borderColor, nullptr);
        EXPECT_DOUBLE_EQ(item.m_borderColor[0], expected.border.r);
        EXPECT_DOUBLE_EQ(item.m_borderColor[1], expected.border.g);
        EXPECT_DOUBLE_EQ(item.m_borderColor[2], expected.border.b);
    } else {
        EXPECT_EQ(item.m_borderColor, nullptr);
    }
}

// Text and line colours are whole numbers, so they are compared exactly and not as doubles.
void expectPacked(mylb::MyRGB const& c, int r, int g, int b, std::string const& what)
{
    EXPECT_EQ(c.r, r) << what;
    EXPECT_EQ(c.g, g) << what;
    EXPECT_EQ(c.b, b) << what;
}

using Six = std::array<ExpectedItem, 6>;

// The schemes are global and the tests change them, so they are rebuilt before and after each test
// and scheme 0 is selected again at the end. Otherwise an alpha, a tile or a selection would leak
// into the next test.
class ColorSchemes : public ::testing::Test {
protected:
    void SetUp() override { initColors(); }
    void TearDown() override
    {
        initColors();
        selectStyle(0);
    }
};

TEST_F(ColorSchemes, EveryValueOfTheTable)
{
    const RGB blueA{0.2314, 0.4, 0.5686}, blueB{0.2392, 0.4118, 0.5686};
    const RGB yellowA{0.6314, 0.6314, 0.1314}, yellowB{0.6392, 0.6392, 0.1392};
    // Scheme 4 is the one background without a frame colour, although its frame width is -2 like
    // the others.
    const Six background = {
        withBorder(grad({1, 1, 0.2}, {1, 0.9, 0.4}), {0.5, 0.5, 0.2}),
        withBorder(grad({0.82, 0.9, 0.6}, {0.7, 1, 0.3}), {0, 0.5, 0}),
        withBorder(grad({1, 1, 1}, {0.9, 0.9, 0.9}), {0.2, 0.2, 0.2}),
        withBorder(grad({1, 0.5, 0}, {0.8, 0.8, 0}), {0.3, 0.25, 0}),
        grad({k(135), k(206), k(235)}, {k(135), k(206), k(250)}),
        withBorder(grad({1, k(192), k(20)}, {k(225), k(172), k(20)}), {k(127), k(81), k(10)}),
    };
    const RGB boardFrame{0.3, 0.3, 0.3};
    const Six board = {
        withBorder(grad({1, k(229), 0.8}, {k(245), k(219), k(194)}), boardFrame),
        withBorder(grad({0.2, 0.82, 0.1}, {0.2, 0.62, 0.1}), boardFrame),
        withBorder(grad({0.8, 0.8, 1}, {1, 1, 1}), boardFrame),
        withBorder(grad({1, k(165), 0}, {1, k(165), 0.1}), boardFrame),
        withBorder(grad({0.2, 0.7, 1}, {0.2, 0.6, 1}), boardFrame),
        withBorder(grad({0.8, 0.7, 0}, {0.8, 0.6, 0}), boardFrame),
    };
    // Only schemes 2 and 5 have cells that really shade from one colour to another; the rest
    // repeat one colour in both stops.
    const Six cellA = {same({1, k(229), 0.8}), same({0.4, 0.8, 0}), grad({0.9, 0.9, 1}, {0.99, 0.99, 0.9}),
                       same({1, k(165), 0}),   same({0, 1, 1}),     grad({0.545, 0.27, 0.07}, {0.645, 0.37, 0.17})};
    const Six cellB = {same({1, k(178), 0.4}), same({0.8, 1, 0.8}),  grad({0.6, 0.6, 1}, {0.7, 0.7, 1}),
                       same({1, k(215), 0}),   same({0, k(191), 1}), grad({0.82, 0.68, 0.3}, {0.92, 0.78, 0.4})};
    // Scheme 5 alone has its own colour for the selected cell.
    const Six selected = {grad(blueA, blueB), grad(blueA, blueB), grad(blueA, blueB),
                          grad(blueA, blueB), grad(blueA, blueB), grad({0.2314, 0.4, 0}, {0.2392, 0.4118, 0.1})};
    // In schemes 0 and 1 the frame colour equals the fill, for this item and the next; from scheme
    // 2 on the two differ.
    const Six frameA = {solid({0.4, 0.1, 0.08}, {0.4, 0.1, 0.08}), solid({0.1, 0.5, 0.1}, {0.1, 0.5, 0.1}),
                        solid({0.9, 0.9, 0.9}, {0.9, 0.1, 0.1}),   solid({0.4, 0.1, 0.08}, {0.3, 0.3, 0.3}),
                        solid({0.4, 0.1, 0.08}, {0.2, 0.2, 0.6}),  solid({0.4, 0.1, 0.08}, {0.2, 0.2, 0.6})};
    const Six frameB = {solid({0.8, 0.6, 0.2}, {0.8, 0.6, 0.2}), solid({0.1, 0.5, 0.1}, {0.1, 0.5, 0.1}),
                        solid({0.2, 0.2, 0.9}, {0.9, 0.1, 0.1}), solid({0.8, 0.6, 0.2}, {0.3, 0.3, 0.3}),
                        solid({0.8, 0.6, 0.2}, {0.2, 0.2, 0.6}), solid({0.8, 0.6, 0.2}, {0.2, 0.2, 0.6})};
    const Six lastMove = {grad(yellowA, yellowB), grad(blueA, blueB),     grad(blueA, blueB),
                          grad(yellowA, yellowB), grad(yellowA, yellowB), grad(yellowA, yellowB)};
    const Six neutral = {grad({0.6, 0.3, 0.1}, {0.6, 0.2, 0.2}), grad({1, 0, 1}, {0.8, 0.1, 1, 0.8}),
                         grad({0.7, 0.7, 0.7}, {0.5, 0.5, 0.5}), grad({0.8, 0.8, 0.1}, {0.8, 0.8, 0.6}),
                         grad({0.8, 0.8, 0.1}, {0.8, 0.8, 0.6}), grad({0.8, 0.8, 0.1}, {0.7, 0.7, 0})};
    const ExpectedItem dark = grad({0, 0, 0}, {0.01, 0.2, 0.2}), red = grad({0.8, 0, 0}, {0.1, 0, 0});
    // The red marks belong to schemes 1 and 2; the others use the dark gradient.
    const Six available = {dark, red, red, dark, dark, dark};
    const int stoneText1[6][3] = {{0, 0, 0}, {32, 0, 0}, {0, 0, 0}, {0, 0, 32}, {32, 32, 0}, {0, 64, 64}};
    const int selectionLine[6][3] = {{0, 64, 0}, {255, 0, 255}, {124, 0, 0}, {124, 0, 0}, {124, 0, 0}, {124, 0, 0}};
    // Indexed by mark and not by scheme: these six colours are the same in every scheme.
    const RGB marks[6] = {{0.8, 0.8, 0.8}, {0, 0.8, 0.8},   {0.8, 0, 0.8},
                          {0.8, 0.8, 0},   {0.8, 0.1, 0.8}, {0.8, 0.8, 0.4}};

    for (int id = 0; id < STYLE_COUNT; ++id) {
        BoardColorScheme const& s = *g_styleTable[id];
        const std::string name = "scheme " + std::to_string(id) + " ";
        EXPECT_EQ(s.m_id, id);
        // The three numbers after the table entry are direction, stop count and frame width; for
        // this item they do not vary between schemes.
        expectItem(s.m_background, background[id], 0, 2, -2, name + "background");
        expectItem(s.m_board, board[id], 0, 2, 10, name + "board");
        expectItem(s.m_cellA, cellA[id], 0, 2, 1, name + "cellA");
        expectItem(s.m_cellB, cellB[id], 0, 2, 1, name + "cellB");
        expectItem(s.m_selectedCell, selected[id], 0, 2, 0, name + "selectedCell");
        expectItem(s.m_frameA, frameA[id], 0, 0, 4, name + "frameA");
        expectItem(s.m_frameB, frameB[id], 0, 0, 4, name + "frameB");
        expectItem(s.m_lastMoveCell, lastMove[id], 0, 2, 0, name + "lastMoveCell");
        expectItem(s.m_stone[0], withBorder(grad({0.5, 0.5, 0.5}, {0, 0, 0}), {1, 1, 1}), 0, 2, 0, name + "stone 0");
        expectItem(s.m_stone[1], withBorder(grad({1, 1, 1}, {0.5, 0.5, 0.5}), {0, 0, 0}), 0, 2, 0, name + "stone 1");
        expectItem(s.m_neutral, neutral[id], 2, 2, 0, name + "neutral");
        // A single stop with a count of 1 and no frame, unlike the other one-colour items, whose
        // count is 0.
        expectItem(s.m_stone11, {{{0.1, 0.1, 0.1}}}, 2, 1, 0, name + "stone11");
        expectItem(s.m_centreMark, grad({0, 0.7, 0}, {0.2, 0.1, 0.2}), 0, 2, 0, name + "centreMark");
        expectItem(s.m_availableMark, available[id], 0, 2, 0, name + "availableMark");
        expectItem(s.m_rowButton, grad({0.82, 0.82, 0.82}, {0.8, 0.8, 0.8}), 0, 2, 1, name + "rowButton");
        for (int m = 0; m < 6; ++m)
            expectItem(s.m_mark[m], {{marks[m]}}, 0, 0, 0, name + "mark " + std::to_string(m));
        expectPacked(s.m_coordText, 0, 0, 0, name + "coordText");
        expectPacked(s.m_coordTextMarked, 0, 0, 0, name + "coordTextMarked");
        expectPacked(s.m_stoneText[0], 255, 255, 255, name + "stoneText 0");
        expectPacked(s.m_stoneText[1], stoneText1[id][0], stoneText1[id][1], stoneText1[id][2], name + "stoneText 1");
        expectPacked(s.m_lastMoveLine, 64, 0, 0, name + "lastMoveLine");
        expectPacked(s.m_selectionLine, selectionLine[id][0], selectionLine[id][1], selectionLine[id][2],
                     name + "selectionLine");
        EXPECT_EQ(s.m_tileA, nullptr);
        EXPECT_EQ(s.m_tileB, nullptr);
        EXPECT_EQ(s.m_tileBoard, nullptr);
    }
    // The stone frames are one pair of arrays for all six schemes.
    for (int id = 1; id < STYLE_COUNT; ++id) {
        // Compares addresses, not colours: writing to a stone frame colour through one scheme
        // changes it in all six.
        EXPECT_EQ(g_styleTable[id]->m_stone[0].m_borderColor, g_desert.m_stone[0].m_borderColor);
        EXPECT_EQ(g_styleTable[id]->m_stone[1].m_borderColor, g_desert.m_stone[1].m_borderColor);
    }
}

TEST_F(ColorSchemes, TableOrderAndSelection)
{
    // The place in this list is the id that selectStyle takes, so a changed order would give a
    // stored id another scheme.
    BoardColorScheme* const order[] = {&g_desert, &g_forest, &g_winter, &g_orange, &g_sea, &g_wood};
    for (int id = 0; id < STYLE_COUNT; ++id)
        EXPECT_EQ(g_styleTable[id], order[id]);

    selectStyle(0);
    EXPECT_EQ(g_curStyle, &g_desert);
    selectStyle(3);
    EXPECT_EQ(getStyleIndex(), 3);
    EXPECT_EQ(g_curStyle, &g_orange);
    // Ids no record carries change nothing.
    for (int bad : {6, -1, 100}) {
        selectStyle(bad);
        EXPECT_EQ(getStyleIndex(), 3);
        EXPECT_EQ(g_curStyle, &g_orange);
    }
    // The last valid id, selected after the refused ones to show that these did not block later
    // choices.
    selectStyle(5);
    EXPECT_EQ(g_curStyle, &g_wood);
}

TEST_F(ColorSchemes, StoneAlphaInEverySchemeUntilSetAgain)
{
    setStoneAlpha(0.8f);
    // Selecting another scheme after setting the alpha must not bring the old alpha back.
    selectStyle(2);
    for (BoardColorScheme* s : g_styleTable)
        for (auto const& stone : s->m_stone) {
            // Indices 3 and 7 are the alphas of the two stops. The expected value is written 0.8f
            // because the float widened to double is about 0.800000012, which the comparison would
            // not accept as 0.8.
            EXPECT_DOUBLE_EQ(stone.m_colors[3], 0.8f);
            EXPECT_DOUBLE_EQ(stone.m_colors[7], 0.8f);
        }
    // Nothing else changed: the colours of the stops stay.
    EXPECT_DOUBLE_EQ(g_sea.m_stone[0].m_colors[0], 0.5);
    // Pieces drawn in the neutral colour are not touched by the stone alpha.
    EXPECT_DOUBLE_EQ(g_sea.m_neutral.m_colors[3], 1.0);
    // Scheme 5 was not the selected one, so the way back to opaque has to reach every scheme too.
    setStoneAlpha(1.0f);
    EXPECT_DOUBLE_EQ(g_wood.m_stone[1].m_colors[7], 1.0);
}

TEST_F(ColorSchemes, RebuildingClearsTilesAndTemporaryWidths)
{
    zutest::FakeImage tile("tile", 8, 8);
    // The scheme keeps only a pointer to this local picture, so it has to be cleared before the
    // picture goes out of scope.
    g_sea.m_tileBoard = &tile;
    g_sea.m_stone[0].m_borderWidth = 2;
    initColors();
    EXPECT_EQ(g_sea.m_tileBoard, nullptr);
    // The table gives stones a frame width of 0, so the 2 set above must not outlive a rebuild.
    EXPECT_EQ(g_sea.m_stone[0].m_borderWidth, 0);
}

}  // namespace

namespace {

// Overrides onBegin alone, so getStoneColor below is the one of BaseGame.
struct PlainGame : BaseGame {
    void onBegin(bool) override {}
};

TEST(ColorSchemesGames, DefaultPieceColoursAreTheCurrentSchemes)
{
    PlainGame* game = new PlainGame;  // games stay registered for the life of the process
    selectStyle(4);
    // The pointers must match: the game hands out the scheme's own item and not a copy, so later
    // changes to the scheme reach the pieces as well.
    EXPECT_EQ(game->getStoneColor(0), &g_sea.m_stone[0]);
    EXPECT_EQ(game->getStoneColor(1), &g_sea.m_stone[1]);
    // A stone number other than 0 and 1 also gets a colour, here that of side 1.
    EXPECT_EQ(game->getStoneColor(5), &g_sea.m_stone[1]);
    selectStyle(0);
    // The same game now answers with scheme 0, so the colour is looked up at each call and not
    // kept from the first.
    EXPECT_EQ(game->getStoneColor(0), &g_desert.m_stone[0]);
}

}  // namespace
