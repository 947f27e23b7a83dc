#include "view/boardColorScheme.h"

#include <cstring>

// --- SchemeColor ----------------------------------------------------------------------

SchemeColor::SchemeColor() : m_stops{}, m_border{}
{
    m_colors = m_stops;
    reset(0, 2, 0);
}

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

void SchemeColor::setStops(double r1, double g1, double b1, double r2, double g2, double b2, double alpha2)
{
    setStop(0, r1, g1, b1);
    setStop(1, r2, g2, b2, alpha2);
}

void SchemeColor::setBorder(double r, double g, double b)
{
    m_border[0] = r;
    m_border[1] = g;
    m_border[2] = b;
    m_borderColor = m_border;
}

// --- BoardColorScheme -----------------------------------------------------------------

BoardColorScheme::BoardColorScheme(int id) : m_id(id) { reset(); }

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
    m_tileA = m_tileB = m_tileBoard = nullptr;
}

// --- the six schemes ------------------------------------------------------------------

BoardColorScheme g_desert(0);
BoardColorScheme g_forest(1);
BoardColorScheme g_winter(2);
BoardColorScheme g_orange(3);
BoardColorScheme g_sea(4);
BoardColorScheme g_wood(5);
BoardColorScheme* const g_styleTable[STYLE_COUNT] = {&g_desert, &g_forest, &g_winter, &g_orange, &g_sea, &g_wood};
int g_curStyleIndex = 0;
BoardColorScheme* g_curStyle = &g_desert;

namespace {

// The stone frames are the same two arrays in every scheme.
double g_stoneBorder[2][3] = {{1, 1, 1}, {0, 0, 0}};

constexpr double k(int v) { return v / 255.0; }

mylb::MyRGB rgb(int r, int g, int b)
{
    mylb::MyRGB c;
    c.r = static_cast<unsigned char>(r);
    c.g = static_cast<unsigned char>(g);
    c.b = static_cast<unsigned char>(b);
    return c;
}

// One colour, used for both stops.
void both(SchemeColor& item, double r, double g, double b) { item.setStops(r, g, b, r, g, b); }

// The colours every scheme shares.
void common(BoardColorScheme& s)
{
    s.m_stone[0].setStops(0.5, 0.5, 0.5, 0, 0, 0);
    s.m_stone[0].shareBorder(g_stoneBorder[0]);
    s.m_stone[1].setStops(1, 1, 1, 0.5, 0.5, 0.5);
    s.m_stone[1].shareBorder(g_stoneBorder[1]);
    s.m_stone11.setStop(0, 0.1, 0.1, 0.1);
    s.m_centreMark.setStops(0, 0.7, 0, 0.2, 0.1, 0.2);
    s.m_rowButton.setStops(0.82, 0.82, 0.82, 0.8, 0.8, 0.8);
    static const double marks[6][3] = {{0.8, 0.8, 0.8}, {0, 0.8, 0.8}, {0.8, 0, 0.8},
                                       {0.8, 0.8, 0},   {0.8, 0.1, 0.8}, {0.8, 0.8, 0.4}};
    for (int i = 0; i < 6; ++i)
        s.m_mark[i].setStop(0, marks[i][0], marks[i][1], marks[i][2]);
    s.m_coordText = rgb(0, 0, 0);
    s.m_coordTextMarked = rgb(0, 0, 0);
    s.m_stoneText[0] = rgb(255, 255, 255);
    s.m_lastMoveLine = rgb(64, 0, 0);
}

// Items several schemes share by value.
void blueSelection(SchemeColor& item) { item.setStops(0.2314, 0.4, 0.5686, 0.2392, 0.4118, 0.5686); }
void yellowLastMove(SchemeColor& item) { item.setStops(0.6314, 0.6314, 0.1314, 0.6392, 0.6392, 0.1392); }
void darkAvailable(SchemeColor& item) { item.setStops(0, 0, 0, 0.01, 0.2, 0.2); }
void redAvailable(SchemeColor& item) { item.setStops(0.8, 0, 0, 0.1, 0, 0); }
void frame(SchemeColor& item, double r, double g, double b, double br, double bg, double bb)
{
    item.setStop(0, r, g, b);
    item.setBorder(br, bg, bb);
}

void desert(BoardColorScheme& s)
{
    s.m_background.setStops(1, 1, 0.2, 1, 0.9, 0.4);
    s.m_background.setBorder(0.5, 0.5, 0.2);
    s.m_board.setStops(1, k(229), 0.8, k(245), k(219), k(194));
    both(s.m_cellA, 1, k(229), 0.8);
    both(s.m_cellB, 1, k(178), 0.4);
    blueSelection(s.m_selectedCell);
    frame(s.m_frameA, 0.4, 0.1, 0.08, 0.4, 0.1, 0.08);
    frame(s.m_frameB, 0.8, 0.6, 0.2, 0.8, 0.6, 0.2);
    yellowLastMove(s.m_lastMoveCell);
    s.m_neutral.setStops(0.6, 0.3, 0.1, 0.6, 0.2, 0.2);
    darkAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(0, 0, 0);
    s.m_selectionLine = rgb(0, 64, 0);
}

void forest(BoardColorScheme& s)
{
    s.m_background.setStops(0.82, 0.9, 0.6, 0.7, 1, 0.3);
    s.m_background.setBorder(0, 0.5, 0);
    s.m_board.setStops(0.2, 0.82, 0.1, 0.2, 0.62, 0.1);
    both(s.m_cellA, 0.4, 0.8, 0);
    both(s.m_cellB, 0.8, 1, 0.8);
    blueSelection(s.m_selectedCell);
    frame(s.m_frameA, 0.1, 0.5, 0.1, 0.1, 0.5, 0.1);
    frame(s.m_frameB, 0.1, 0.5, 0.1, 0.1, 0.5, 0.1);
    blueSelection(s.m_lastMoveCell);
    s.m_neutral.setStops(1, 0, 1, 0.8, 0.1, 1, 0.8);
    redAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(32, 0, 0);
    s.m_selectionLine = rgb(255, 0, 255);
}

void winter(BoardColorScheme& s)
{
    s.m_background.setStops(1, 1, 1, 0.9, 0.9, 0.9);
    s.m_background.setBorder(0.2, 0.2, 0.2);
    s.m_board.setStops(0.8, 0.8, 1, 1, 1, 1);
    s.m_cellA.setStops(0.9, 0.9, 1, 0.99, 0.99, 0.9);
    s.m_cellB.setStops(0.6, 0.6, 1, 0.7, 0.7, 1);
    blueSelection(s.m_selectedCell);
    frame(s.m_frameA, 0.9, 0.9, 0.9, 0.3, 0.3, 0.3);
    frame(s.m_frameB, 0.2, 0.2, 0.9, 0.3, 0.3, 0.3);
    blueSelection(s.m_lastMoveCell);
    s.m_neutral.setStops(0.7, 0.7, 0.7, 0.5, 0.5, 0.5);
    redAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(0, 0, 0);
    s.m_selectionLine = rgb(124, 0, 0);
}

void orange(BoardColorScheme& s)
{
    s.m_background.setStops(1, 0.5, 0, 0.8, 0.8, 0);
    s.m_background.setBorder(0.3, 0.25, 0);
    s.m_board.setStops(1, k(165), 0, 1, k(165), 0.1);
    both(s.m_cellA, 1, k(165), 0);
    both(s.m_cellB, 1, k(215), 0);
    blueSelection(s.m_selectedCell);
    frame(s.m_frameA, 0.4, 0.1, 0.08, 0.3, 0.3, 0.3);
    frame(s.m_frameB, 0.8, 0.6, 0.2, 0.3, 0.3, 0.3);
    yellowLastMove(s.m_lastMoveCell);
    s.m_neutral.setStops(0.8, 0.8, 0.1, 0.8, 0.8, 0.6);
    darkAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(0, 0, 32);
    s.m_selectionLine = rgb(124, 0, 0);
}

void sea(BoardColorScheme& s)
{
    s.m_background.setStops(k(135), k(206), k(235), k(135), k(206), k(250));
    // No frame colour: black.
    s.m_board.setStops(0.2, 0.7, 1, 0.2, 0.6, 1);
    both(s.m_cellA, 0, 1, 1);
    both(s.m_cellB, 0, k(191), 1);
    blueSelection(s.m_selectedCell);
    frame(s.m_frameA, 0.4, 0.1, 0.08, 0.2, 0.2, 0.6);
    frame(s.m_frameB, 0.8, 0.6, 0.2, 0.2, 0.2, 0.6);
    yellowLastMove(s.m_lastMoveCell);
    s.m_neutral.setStops(0.8, 0.8, 0.1, 0.8, 0.8, 0.6);
    darkAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(32, 32, 0);
    s.m_selectionLine = rgb(124, 0, 0);
}

void wood(BoardColorScheme& s)
{
    s.m_background.setStops(1, k(192), k(20), k(225), k(172), k(20));
    s.m_background.setBorder(k(127), k(81), k(10));
    s.m_board.setStops(0.8, 0.7, 0, 0.8, 0.6, 0);
    s.m_cellA.setStops(0.545, 0.27, 0.07, 0.645, 0.37, 0.17);
    s.m_cellB.setStops(0.82, 0.68, 0.3, 0.92, 0.78, 0.4);
    s.m_selectedCell.setStops(0.2314, 0.4, 0, 0.2392, 0.4118, 0.1);
    frame(s.m_frameA, 0.4, 0.1, 0.08, 0.2, 0.2, 0.6);
    frame(s.m_frameB, 0.8, 0.6, 0.2, 0.2, 0.2, 0.6);
    yellowLastMove(s.m_lastMoveCell);
    s.m_neutral.setStops(0.8, 0.8, 0.1, 0.7, 0.7, 0);
    darkAvailable(s.m_availableMark);
    s.m_stoneText[1] = rgb(0, 64, 64);
    s.m_selectionLine = rgb(124, 0, 0);
}

} // namespace

void initColors()
{
    void (*const fill[STYLE_COUNT])(BoardColorScheme&) = {desert, forest, winter, orange, sea, wood};
    for (int id = 0; id < STYLE_COUNT; ++id) {
        BoardColorScheme& s = *g_styleTable[id];
        s.reset();
        s.m_id = id;
        common(s);
        fill[id](s);
    }
}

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

void setStoneAlpha(float alpha)
{
    for (BoardColorScheme* s : g_styleTable)
        for (SchemeColor& stone : s->m_stone) {
            stone.m_stops[3] = alpha;
            stone.m_stops[7] = alpha;
        }
}
