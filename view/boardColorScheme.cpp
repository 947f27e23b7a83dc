/*
 * Turns a constant table of colours into six scheme objects and keeps track of which one is
 * current. The constructors only clear the objects; initColors() has to run before they hold real
 * colours, and it writes the shared colours first and each scheme's own after them. Switching
 * styles copies no colours: it moves g_curStyle and g_curStyleIndex together to another object. A
 * small adapter, registered during static initialisation, passes the framework's calls on to these
 * functions.
 */
#include "view/boardColorScheme.h"

#include <cstring>

#include "engine/boardStyles.h"

// --- SchemeColor ----------------------------------------------------------------------

SchemeColor::SchemeColor() : m_stops{}, m_border{}
{
    m_colors = m_stops;
    reset(0, 2, 0);
}

// Clears the colours and sets the layout. The stops end up fully zero, alpha included, so each one
// needs a setStop() afterwards. The border pointer is dropped too, so a border set or shared
// earlier has to be applied again, which initColors() does through its later steps.
void SchemeColor::reset(int direction, int count, int width)
{
    std::memset(m_stops, 0, sizeof m_stops);
    std::memset(m_border, 0, sizeof m_border);
    m_colors = m_stops;
    m_borderColor = nullptr;
    m_direction = direction;
    m_count = count;
    m_borderWidth = width;
}

// Each stop takes four doubles: stop 0 uses elements 0 to 3 and stop 1 elements 4 to 7. Any other
// index is ignored, which keeps the write inside those eight.
void SchemeColor::setStop(int i, double r, double g, double b, double alpha)
{
    if (i < 0 || i > 1)
        return;
    double* c = m_stops + 4 * i;
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = alpha;
}

// Only the second stop takes an alpha from the caller; the first gets setStop()'s default.
void SchemeColor::setStops(double r1, double g1, double b1, double r2, double g2, double b2, double alpha2)
{
    setStop(0, r1, g1, b1);
    setStop(1, r2, g2, b2, alpha2);
}

// Stores the colour in the item's own array and points m_borderColor at it, replacing a border
// shared from elsewhere. Until this or shareBorder() is called after a reset, the pointer is null.
void SchemeColor::setBorder(double r, double g, double b)
{
    m_border[0] = r;
    m_border[1] = g;
    m_border[2] = b;
    m_borderColor = m_border;
}

// --- BoardColorScheme -----------------------------------------------------------------

BoardColorScheme::BoardColorScheme(int id) : m_id(id) { reset(); }

// Puts each item back to its layout of direction, stop count and border width, with the colours
// empty apart from a few fixed greys. The id isn't touched here.
void BoardColorScheme::reset()
{
    m_background.reset(0, 2, -2);
    m_board.reset(0, 2, 10);
    m_board.setBorder(0.3, 0.3, 0.3);
    m_cellA.reset(0, 2, 1);
    m_cellB.reset(0, 2, 1);
    m_selectedCell.reset(0, 2, 0);
    m_lastMoveCell.reset(0, 2, 0);
    m_stone[0].reset(0, 2, 0);
    m_stone[1].reset(0, 2, 0);
    // Frames and marks have a stop count of 0, yet their colour is later written to stop 0. Code
    // that reads them has to take it from there and not rely on the count.
    m_frameA.reset(0, 0, 4);
    m_frameB.reset(0, 0, 4);
    m_neutral.reset(2, 2, 0);
    m_stone11.reset(2, 1, 0);
    m_stone11.setStop(0, 0.1, 0.1, 0.1);
    m_centreMark.reset(0, 2, 0);
    m_availableMark.reset(0, 2, 0);
    m_rowButton.reset(0, 2, 1);
    for (auto& mark : m_mark)
        mark.reset(0, 0, 0);
    m_coordText = {};
    m_coordTextMarked = {};
    m_stoneText[0] = {};
    m_stoneText[1] = {};
    m_lastMoveLine = {};
    m_selectionLine = {};
    // The tile pointers are only forgotten, not freed, so their owner keeps that duty and has to
    // assign them again after each initColors().
    m_tileA = m_tileB = m_tileBoard = nullptr;
}

// --- the six schemes ------------------------------------------------------------------

BoardColorScheme g_desert(0);
BoardColorScheme g_forest(1);
BoardColorScheme g_winter(2);
BoardColorScheme g_orange(3);
BoardColorScheme g_sea(4);
BoardColorScheme g_wood(5);
// The position in this table is the scheme's id, and kSchemes uses the same order. initColors()
// pairs the two by index, so a new scheme must be inserted at the same place in both.
BoardColorScheme* const g_styleTable[STYLE_COUNT] = {&g_desert, &g_forest, &g_winter, &g_orange, &g_sea, &g_wood};
int g_curStyleIndex = 0;
// Has to name the same scheme as g_curStyleIndex; selectStyle() changes both in one step.
BoardColorScheme* g_curStyle = &g_desert;

namespace {

// The stone frames are the same two arrays in every scheme.
double g_stoneBorder[2][3] = {{1, 1, 1}, {0, 0, 0}};

// Turns a byte from 0 to 255 into the 0 to 1 range of the table, so k(229) is about 0.898.
constexpr double k(int v) { return v / 255.0; }

mylb::MyRGB rgb(int r, int g, int b)
{
    mylb::MyRGB c;
    c.r = static_cast<unsigned char>(r);
    c.g = static_cast<unsigned char>(g);
    c.b = static_cast<unsigned char>(b);
    return c;
}

// The colours every scheme shares.
void common(BoardColorScheme& s)
{
    // The stones contrast with their frames: stone 0 fades from grey to black inside a white
    // border, stone 1 from white to grey inside a black one.
    s.m_stone[0].setStops(0.5, 0.5, 0.5, 0, 0, 0);
    s.m_stone[0].shareBorder(g_stoneBorder[0]);
    s.m_stone[1].setStops(1, 1, 1, 0.5, 0.5, 0.5);
    s.m_stone[1].shareBorder(g_stoneBorder[1]);
    s.m_stone11.setStop(0, 0.1, 0.1, 0.1);
    s.m_centreMark.setStops(0, 0.7, 0, 0.2, 0.1, 0.2);
    s.m_rowButton.setStops(0.82, 0.82, 0.82, 0.8, 0.8, 0.8);
    static const double marks[6][3] = {{0.8, 0.8, 0.8}, {0, 0.8, 0.8},   {0.8, 0, 0.8},
                                       {0.8, 0.8, 0},   {0.8, 0.1, 0.8}, {0.8, 0.8, 0.4}};
    for (int i = 0; i < 6; ++i)
        s.m_mark[i].setStop(0, marks[i][0], marks[i][1], marks[i][2]);
    s.m_coordText = rgb(0, 0, 0);
    s.m_coordTextMarked = rgb(0, 0, 0);
    s.m_stoneText[0] = rgb(255, 255, 255);
    s.m_lastMoveLine = rgb(64, 0, 0);
}

// The colours that tell one scheme from another. A pair is a two-stop gradient from the
// first colour to the second.
struct Pair {
    double r1, g1, b1, r2, g2, b2;
    // Entries with six numbers keep this opaque default. Forest's neutral pair gives a seventh,
    // 0.8, which makes its second stop partly transparent.
    double alpha2 = 1.0;
};
struct Colour {
    double r, g, b;
};
struct Frame {
    Colour fill, border;
};
// Whole bytes from 0 to 255, unlike the 0 to 1 doubles of Pair and Colour, because these values go
// into MyRGB.
struct Bytes {
    int r, g, b;
};
// The table fills these fields by position. Reordering them, or adding one in the middle, means
// changing all six entries, and two swapped pairs of the same type would still compile.
struct SchemeColours {
    Pair background;
    bool backgroundFramed;  // false: the background frame stays black
    Colour backgroundFrame;
    Pair board, cellA, cellB, selectedCell;
    Frame frameA, frameB;
    Pair lastMoveCell, neutral, availableMark;
    Bytes stoneText1, selectionLine;
};

// One colour, used for both stops.
constexpr Pair flat(double r, double g, double b) { return {r, g, b, r, g, b}; }

// Pairs several schemes share by value.
constexpr Pair kBlueSelection{0.2314, 0.4, 0.5686, 0.2392, 0.4118, 0.5686};
constexpr Pair kYellowLastMove{0.6314, 0.6314, 0.1314, 0.6392, 0.6392, 0.1392};
constexpr Pair kDarkAvailable{0, 0, 0, 0.01, 0.2, 0.2};
constexpr Pair kRedAvailable{0.8, 0, 0, 0.1, 0, 0};
constexpr Colour kSnowFrame{0.9, 0.1, 0.1};

// In id order: desert, forest, winter, orange, sea, wood.
constexpr SchemeColours kSchemes[STYLE_COUNT] = {
    // desert
    {{1, 1, 0.2, 1, 0.9, 0.4},
     true,
     {0.5, 0.5, 0.2},
     {1, k(229), 0.8, k(245), k(219), k(194)},
     flat(1, k(229), 0.8),
     flat(1, k(178), 0.4),
     kBlueSelection,
     {{0.4, 0.1, 0.08}, {0.4, 0.1, 0.08}},
     {{0.8, 0.6, 0.2}, {0.8, 0.6, 0.2}},
     kYellowLastMove,
     {0.6, 0.3, 0.1, 0.6, 0.2, 0.2},
     kDarkAvailable,
     {0, 0, 0},
     {0, 64, 0}},
    // forest
    {{0.82, 0.9, 0.6, 0.7, 1, 0.3},
     true,
     {0, 0.5, 0},
     {0.2, 0.82, 0.1, 0.2, 0.62, 0.1},
     flat(0.4, 0.8, 0),
     flat(0.8, 1, 0.8),
     kBlueSelection,
     {{0.1, 0.5, 0.1}, {0.1, 0.5, 0.1}},
     {{0.1, 0.5, 0.1}, {0.1, 0.5, 0.1}},
     kBlueSelection,
     {1, 0, 1, 0.8, 0.1, 1, 0.8},
     kRedAvailable,
     {32, 0, 0},
     {255, 0, 255}},
    // winter
    {{1, 1, 1, 0.9, 0.9, 0.9},
     true,
     {0.2, 0.2, 0.2},
     {0.8, 0.8, 1, 1, 1, 1},
     {0.9, 0.9, 1, 0.99, 0.99, 0.9},
     {0.6, 0.6, 1, 0.7, 0.7, 1},
     kBlueSelection,
     // The highlight frames in red: a grey one passed for the grid on the blue and white cells.
     {{0.9, 0.9, 0.9}, kSnowFrame},
     {{0.2, 0.2, 0.9}, kSnowFrame},
     kBlueSelection,
     {0.7, 0.7, 0.7, 0.5, 0.5, 0.5},
     kRedAvailable,
     {0, 0, 0},
     {124, 0, 0}},
    // orange
    {{1, 0.5, 0, 0.8, 0.8, 0},
     true,
     {0.3, 0.25, 0},
     {1, k(165), 0, 1, k(165), 0.1},
     flat(1, k(165), 0),
     flat(1, k(215), 0),
     kBlueSelection,
     {{0.4, 0.1, 0.08}, {0.3, 0.3, 0.3}},
     {{0.8, 0.6, 0.2}, {0.3, 0.3, 0.3}},
     kYellowLastMove,
     {0.8, 0.8, 0.1, 0.8, 0.8, 0.6},
     kDarkAvailable,
     {0, 0, 32},
     {124, 0, 0}},
    // sea
    {{k(135), k(206), k(235), k(135), k(206), k(250)},
     false,
     {0, 0, 0},
     {0.2, 0.7, 1, 0.2, 0.6, 1},
     flat(0, 1, 1),
     flat(0, k(191), 1),
     kBlueSelection,
     {{0.4, 0.1, 0.08}, {0.2, 0.2, 0.6}},
     {{0.8, 0.6, 0.2}, {0.2, 0.2, 0.6}},
     kYellowLastMove,
     {0.8, 0.8, 0.1, 0.8, 0.8, 0.6},
     kDarkAvailable,
     {32, 32, 0},
     {124, 0, 0}},
    // wood
    {{1, k(192), k(20), k(225), k(172), k(20)},
     true,
     {k(127), k(81), k(10)},
     {0.8, 0.7, 0, 0.8, 0.6, 0},
     {0.545, 0.27, 0.07, 0.645, 0.37, 0.17},
     {0.82, 0.68, 0.3, 0.92, 0.78, 0.4},
     {0.2314, 0.4, 0, 0.2392, 0.4118, 0.1},
     {{0.4, 0.1, 0.08}, {0.2, 0.2, 0.6}},
     {{0.8, 0.6, 0.2}, {0.2, 0.2, 0.6}},
     kYellowLastMove,
     {0.8, 0.8, 0.1, 0.7, 0.7, 0},
     kDarkAvailable,
     {0, 64, 64},
     {124, 0, 0}},
};

void setPair(SchemeColor& item, Pair const& p) { item.setStops(p.r1, p.g1, p.b1, p.r2, p.g2, p.b2, p.alpha2); }

// A frame has one colour, so only stop 0 is written; stop 1 stays zero from the reset.
void setFrame(SchemeColor& item, Frame const& f)
{
    item.setStop(0, f.fill.r, f.fill.g, f.fill.b);
    item.setBorder(f.border.r, f.border.g, f.border.b);
}

// The colours of one scheme over the shared ones.
void own(BoardColorScheme& s, SchemeColours const& c)
{
    setPair(s.m_background, c.background);
    if (c.backgroundFramed)
        s.m_background.setBorder(c.backgroundFrame.r, c.backgroundFrame.g, c.backgroundFrame.b);
    setPair(s.m_board, c.board);
    setPair(s.m_cellA, c.cellA);
    setPair(s.m_cellB, c.cellB);
    setPair(s.m_selectedCell, c.selectedCell);
    setFrame(s.m_frameA, c.frameA);
    setFrame(s.m_frameB, c.frameB);
    setPair(s.m_lastMoveCell, c.lastMoveCell);
    setPair(s.m_neutral, c.neutral);
    setPair(s.m_availableMark, c.availableMark);
    s.m_stoneText[1] = rgb(c.stoneText1.r, c.stoneText1.g, c.stoneText1.b);
    s.m_selectionLine = rgb(c.selectionLine.r, c.selectionLine.g, c.selectionLine.b);
}

}  // namespace

// The order inside the loop matters: reset() would wipe colours written before it, and own()
// supplies what common() leaves open, such as the text colour of stone 1. The current selection
// isn't changed, but stone alphas set earlier are overwritten, so setStoneAlpha() has to be called
// again afterwards.
void initColors()
{
    for (int id = 0; id < STYLE_COUNT; ++id) {
        BoardColorScheme& s = *g_styleTable[id];
        s.reset();
        s.m_id = id;
        common(s);
        own(s, kSchemes[id]);
    }
}

// An id that matches no scheme leaves the current selection as it was.
void selectStyle(int id)
{
    for (BoardColorScheme* s : g_styleTable) {
        if (s->m_id == id) {
            g_curStyleIndex = id;
            g_curStyle = s;
            return;
        }
    }
}

int getStyleIndex() { return g_curStyleIndex; }

// Elements 3 and 7 are the alphas of the two stops. Both stones of all the schemes are changed, so
// the setting still holds after a switch of style.
void setStoneAlpha(float alpha)
{
    for (BoardColorScheme* s : g_styleTable)
        for (SchemeColor& stone : s->m_stone) {
            stone.m_stops[3] = alpha;
            stone.m_stops[7] = alpha;
        }
}

namespace {

// The schemes behind the framework's colour interface, installed whenever the view is part
// of the program.
class ViewStyles final : public zu::BoardStyles {
public:
    // The leading :: picks the free function. Without it the method would call itself without end,
    // and the same goes for the methods below.
    void initColors() override { ::initColors(); }
    void selectStyle(int id) override { ::selectStyle(id); }
    int getStyleIndex() override { return ::getStyleIndex(); }
    void setStoneAlpha(float alpha) override { ::setStoneAlpha(alpha); }
    mylb::BaseColorItem const* stoneColor(STONE side) override
    {
        // Side 0 gets the first stone and any other value the second. The pointer leads into the
        // scheme that is current now, so after selectStyle() it has to be fetched again.
        return side == 0 ? &g_curStyle->m_stone[0] : &g_curStyle->m_stone[1];
    }
};

// The flag exists so that its initialiser runs during static initialisation and registers the
// adapter. The adapter is a static local, so its address stays valid after the lambda has
// returned.
const bool s_installed = [] {
    static ViewStyles styles;
    zu::setBoardStyles(&styles);
    return true;
}();

}  // namespace
