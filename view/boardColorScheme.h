// The six colour schemes of the board: colour items for every part of the board picture,
// a few packed text and line colours, and up to three tile pictures. One of them is
// current (g_curStyle); every drawing reads its colours through that pointer at paint time.
#pragma once

#include "base/myGraphics.h"
#include "engine/boardStyles.h"

// A colour item with storage of its own for two colour stops and a frame colour. The
// item points into its own storage unless the frame is shared (the stone borders).
class SchemeColor : public mylb::BaseColorItem {
public:
    SchemeColor();
    SchemeColor(SchemeColor const&) = delete;
    SchemeColor& operator=(SchemeColor const&) = delete;

    // Direction, stop count and frame width; clears the colours and the frame colour.
    void reset(int direction, int count, int width);
    // Stop i (0 or 1); components 0..1.
    void setStop(int i, double r, double g, double b, double alpha = 1.0);
    // A two-stop gradient from the first colour to the second.
    void setStops(double r1, double g1, double b1, double r2, double g2, double b2, double alpha2 = 1.0);
    void setBorder(double r, double g, double b);
    // The frame colour lives elsewhere (null: black).
    void shareBorder(double* border) { m_borderColor = border; }

    double m_stops[8];
    double m_border[3];
};

class BoardColorScheme {
public:
    explicit BoardColorScheme(int id = 0);
    BoardColorScheme(BoardColorScheme const&) = delete;
    BoardColorScheme& operator=(BoardColorScheme const&) = delete;

    // Back to the record's defaults: directions, stop counts, widths, the board frame
    // colour and the stone-11 colour; no tiles.
    void reset();

    int m_id = 0;
    SchemeColor m_background;
    SchemeColor m_board;
    SchemeColor m_cellA;
    SchemeColor m_cellB;
    SchemeColor m_selectedCell;
    SchemeColor m_frameA;
    SchemeColor m_frameB;
    SchemeColor m_lastMoveCell;
    SchemeColor m_stone[2];
    SchemeColor m_neutral;
    SchemeColor m_stone11;
    SchemeColor m_centreMark;
    SchemeColor m_availableMark;
    SchemeColor m_rowButton;
    SchemeColor m_mark[6];
    mylb::MyRGB m_coordText;
    mylb::MyRGB m_coordTextMarked;
    mylb::MyRGB m_stoneText[2];
    mylb::MyRGB m_lastMoveLine;
    mylb::MyRGB m_selectionLine;
    // Pictures of the board painter (not owned); null draws the flat colours.
    mylb::MyBaseImage* m_tileA = nullptr;
    mylb::MyBaseImage* m_tileB = nullptr;
    mylb::MyBaseImage* m_tileBoard = nullptr;
};

extern BoardColorScheme g_desert;
extern BoardColorScheme g_forest;
extern BoardColorScheme g_winter;
extern BoardColorScheme g_orange;
extern BoardColorScheme g_sea;
extern BoardColorScheme g_wood;
// The six records in id order.
extern BoardColorScheme* const g_styleTable[STYLE_COUNT];
extern int g_curStyleIndex;
extern BoardColorScheme* g_curStyle;

// Builds the six records with their fixed colours; the tiles are cleared.
void initColors();
// Makes the scheme with that id current; an id no record carries changes nothing.
void selectStyle(int id);
int getStyleIndex();
// The opacity of both stops of the two side colours in all six schemes.
void setStoneAlpha(float alpha);
