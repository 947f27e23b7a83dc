// The board painter: draws the board area on the abstract drawing surface from the board
// model, the current game's drawing fields and hooks, the engine's move history and the
// current colour scheme. It knows nothing of Qt and nothing of any single game.
#pragma once

#include "base/myGraphics.h"
#include "engine/zuTypes.h"
#include "view/dropStonePanel.h"
#include "view/myXText.h"

class BaseGameCore;
class BaseGame;
class BaseBoard;
class CELL;
class XEngine;
struct OutputAttributes;

// What the board area shows.
using BoardMode = int;
constexpr BoardMode BOARD_MODE_NONE = 0;  // nothing drawn yet
constexpr BoardMode BOARD_MODE_BOARD = 1;
constexpr BoardMode BOARD_MODE_MENU = 2;
constexpr BoardMode BOARD_MODE_TEXT = 3;

class GBoard {
public:
    // Picture tables (filled by the image set; null entries draw shapes).
    static constexpr int CHESS_SIZES = 4;       // 40, 45, 72 and 96 pixel pieces
    static constexpr int CHECKERS_FOLDERS = 7;  // regular, tiny, small, large, huge, xhuge, xxhuge
    static constexpr int SHOGI_SETS = 5;        // plain, _e, 72, 72 _e, alfaerie
    static constexpr int SHOGI_PICTURES = 28;   // 14 kinds, each "g" then "s"
    static constexpr int XIANGQI_PICTURES = 70;

    GBoard();
    virtual ~GBoard();
    GBoard(GBoard const&) = delete;
    GBoard& operator=(GBoard const&) = delete;

    static GBoard* me;

    // Makes g the surface of the painter and of its rich text; returns the previous one.
    mylb::MyGraphics* set(mylb::MyGraphics* g);
    mylb::MyGraphics* graphics() const { return m_pGraphics; }

    // Paints the area {left, right, top, bottom} of the board widget.
    void draw(mylb::IRect const& rect);

    void drawBoard();
    void drawGrid();
    void drawMoveLine(int x1, int y1, int x2, int y2, int selection);
    // Cell layers (gBoardLayers.cpp).
    void drawMark();
    void drawStones(int which);
    void drawAvailableMark();
    void drawBoardCoord();
    void drawRow();
    // One piece centred on (x, y) in a box of w x h (drawStone.cpp).
    void drawStone(mylb::MyGraphics* g, STONE_TYPE type, STONE stone, int x, int y, int w, int h, int squeeze);

    // The board area switched between board, menu and text page.
    virtual void onNewMode();
    // A checkers piece centred on (x, y) for a box of w x h, on the surface g; false when
    // stone is not one. On and off the board a checkers piece is drawn by this one hook.
    virtual bool drawCheckers(mylb::MyGraphics* g, STONE stone, STONE_TYPE type, int x, int y, int w, int h);

    BoardMode boardMode() const { return m_boardMode; }
    mylb::MyXText& text() { return m_text; }
    DropStonePanel& dropPanel(int side) { return m_dropPanels[side & 1]; }

    mylb::MyGraphics* m_pGraphics = nullptr;
    mylb::MyXText m_text;
    DropStonePanel m_dropPanels[2];
    int m_lineFactor = 1;
    BoardMode m_boardMode = BOARD_MODE_NONE;
    // Pixels of a selected or last-move cell left to its highlight around a cell colour.
    static constexpr int HIGHLIGHT_BAND = 5;

    // The snapshot of one drawBoard.
    OutputAttributes* m_pLayout = nullptr;
    BaseGame* m_pGame = nullptr;
    XEngine* m_pEngine = nullptr;
    CELL* m_pSelectedFrom = nullptr;
    CELL* m_pSelectedTo = nullptr;
    CELL* m_pLastFrom = nullptr;  // the last move's cells outside set-up mode
    CELL* m_pLastTo = nullptr;
    int m_boardKind = 6;
    bool m_isGrid = false;

    mylb::MyBaseImage* m_chessImages[CHESS_SIZES][12] = {};
    mylb::MyBaseImage* m_checkersImages[CHECKERS_FOLDERS][4] = {};
    mylb::MyBaseImage* m_checkersKilledImages[CHECKERS_FOLDERS][4] = {};
    mylb::MyBaseImage* m_musketeerImage = nullptr;
    mylb::MyBaseImage* m_soldierImage = nullptr;
    mylb::MyBaseImage* m_dogImage = nullptr;
    mylb::MyBaseImage* m_catImage = nullptr;
    mylb::MyBaseImage* m_sokobanImage = nullptr;
    mylb::MyBaseImage* m_treasureImage = nullptr;
    mylb::MyBaseImage* m_mineImages[3] = {};  // normal, small, tiny
    mylb::MyBaseImage* m_flagImages[3] = {};
    mylb::MyBaseImage* m_shogiImages[SHOGI_SETS][SHOGI_PICTURES] = {};
    mylb::MyBaseImage* m_xiangqiImages[XIANGQI_PICTURES] = {};

    // False while drawStones runs.
    bool m_offBoard = true;

private:
    // The least text height of a page set smaller to fit its area.
    static constexpr int MIN_PAGE_TEXT_HEIGHT = 8;
    // Draws a text page, smaller where it would run below the area.
    void drawTextPage(char const* text, mylb::IRect const& rect);
    void drawCheckeredBoard(CELL const* lastFrom, CELL const* lastTo);
    void drawPlainBoard(int lastFrom, int lastTo);
    void fillCellsOf(int lastFrom, int lastTo);
    void drawHexBoard();
    void drawSudokuBoard();
    void drawExtras();
    // A minesweeper cell drawn raised: opened, on a board whose cells are large enough.
    bool isRaisedMineCell(CELL const& c) const;
    void drawMorris(CELL const* lastFrom, CELL const* lastTo, int lastFromIndex, int lastToIndex);
    void drawGrayBluePaths();
    void drawMoveLines(bool lineFlag, CELL const* lastFrom, CELL const* lastTo, bool setup);
    void drawInfoLine();
    void lineBetween(int a, int b);
    bool isBoardRow(int row) const;
    // The box a piece on the board is drawn in.
    int pieceSize() const;

    // Half the width of the hexagon drawn for a cell.
    int hexHalfWidth() const;

public:
    // Text drawn centred in its box (the toolkit's horizontal and vertical centre flags).
    static constexpr unsigned int TEXT_CENTRED = 0x84;
    // The box of a piece on a cell of that size in the game: the cell, or most of a
    // hexagonal cell (whose size is half its width).
    static int pieceBox(BaseGame const& game, int cellSize);
};
