// Grids painted on the drawing surface: a header band with column titles, striped
// rows, a highlighted current row, automatic column widths, scrolling by rows,
// selection, mouse handling and export to text or HTML; a grid of text cells; and the
// three named colour styles the grids paint with.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/myGraphics.h"

namespace mylb {

class MyGridCol {
public:
    int m_left = 0;  // x of the left edge, computed from the widths
    int m_width = 0;
    int m_minWidth = 0;       // lower bound when autoSize shrinks the column
    bool m_fixed = false;     // autoSize and mouse resizing leave the width alone
    bool m_hasImage = false;  // the cell starts with an image of the grid's image width
    bool m_visible = true;    // shown, hit-tested and exported
    bool m_userFlag = true;   // for the owner; the grid does not read it
    std::string m_title;
    int m_userData = 0;      // for the owner
    std::string m_userText;  // for the owner
};

// A named set of five colour boxes.
class MyStyle {
public:
    static constexpr char const* DESERT = "Desert";
    static constexpr char const* FOREST = "Forest";
    static constexpr char const* SKY = "Sky";

    std::string m_name;
    MyColorBox m_background;
    MyColorBox m_header;
    MyColorBox m_oddRows;
    MyColorBox m_evenRows;
    MyColorBox m_currentRow;

    // Enters Desert, Forest and Sky into the registry once; later calls do nothing.
    static void init();
    // The registered style of that name (case matters); the Desert style when there is
    // none or before init. An empty name means Desert.
    static MyStyle* getStyle(std::string const& name);
    // The registry by name, filled by init.
    static std::map<std::string, MyStyle>& styles();

protected:
    // The five boxes as pairs of colours in 255ths, left to right.
    void set(char const* name, int const (&colours)[5][6]);
};

class MyStyleDesert : public MyStyle {
public:
    MyStyleDesert();
};

class MyStyleForest : public MyStyle {
public:
    MyStyleForest();
};

class MyStyleSky : public MyStyle {
public:
    MyStyleSky();
};

class MyGridBase {
public:
    static constexpr int MAX_COLS = 30;
    // Indexes of m_boxes.
    enum { BOX_BACKGROUND = 0, BOX_HEADER, BOX_CURRENT, BOX_EVEN, BOX_ODD };

    MyGridBase();
    virtual ~MyGridBase();

    virtual MyGridBase* getGrid() { return this; }
    virtual bool goFirst(bool redraw) { return setRow(0, redraw); }
    virtual bool goPrev(bool redraw) { return setRow(m_curRow - 1, redraw); }
    virtual bool goNext(bool redraw) { return setRow(m_curRow + 1, redraw); }
    virtual bool goLast(bool redraw) { return setRow(m_rowCount - 1, redraw); }
    // Writes the text of a cell into buf: at most len characters and a terminator
    // (buf holds len + 1 bytes).
    virtual void getData(int row, int col, char* buf, int len) = 0;
    // Width of the image at the start of an image cell.
    virtual int getImageWidth(int /*row*/, int /*col*/) { return 0; }
    // A left release on a cell; sameRow when it was already the current row.
    virtual void onCellClick(int /*row*/, int /*col*/, bool /*sameRow*/) {}
    // A release or double click on the header band.
    virtual void onHeaderClick(int /*col*/, bool /*doubleClick*/, bool /*left*/) {}
    virtual void onCellLeftDoubleClick(int /*row*/, int /*col*/) {}
    virtual void onCellRightDoubleClick(int /*row*/, int /*col*/) {}
    // Completes the grid's data and asks for a repaint.
    virtual void redraw() = 0;
    // A text whose width is the column's minimum width, or null.
    virtual char const* getMinWidthText(int /*col*/) { return nullptr; }
    // May refuse a change of the current row.
    virtual bool canChangeRow(int /*newRow*/, int /*oldRow*/, int /*reason*/) { return true; }
    // May refuse a change of the focus.
    virtual bool canActivate(bool /*active*/) { return true; }
    virtual bool isRowSelected(int /*row*/) { return false; }
    virtual void selectRow(int /*row*/) {}
    virtual void unselectRow(int /*row*/) {}
    // Called after all rows were unselected.
    virtual void onSelectionCleared() {}

    // Takes the five boxes of the named style (an empty name means Desert).
    void applyStyle(std::string const& name);
    void setSize(int w, int h);
    void onMouseWheel(int delta, int x, int y);
    // The visible column from m_firstCol on under x (0 left of all).
    int getColForX(int x);
    // -1 on the header band, otherwise the data row under y.
    int getRowForY(int y);
    void onClickDown(int x, int y, bool left);
    // A move with the button held: a left drag from a resizable press starts a column
    // resize that the release completes.
    void onMouseMove(int x, int y, bool leftDown);
    void onClickUp(int x, int y, bool left);
    void onDoubleClick(int x, int y, bool left);
    // Lays the visible columns side by side from m_left; the last ends at m_left + m_width.
    void calculateColLeftPos();
    void unselectRows();
    bool setActive(bool b);
    bool setRow(int row, bool redraw);
    void changeSelection(int row);
    void select(int row, bool on);
    // Computes the widths of the first n columns from their texts and spreads the
    // room left over the columns that are visible and not fixed.
    void autoSize(MyGraphics& g, int n);
    void paint(MyGraphics& g);
    void paintDetail(MyGraphics& g);
    void paintList(MyGraphics& g);
    // Writes titles and cells, each followed by the separator; HTML (a table) when the
    // path ends in .htm or .html, plain lines otherwise. False when it cannot be written.
    bool exportToFile(char const* path, char const* separator);

    // Copies a text into a cell buffer as getData promises (at most len characters).
    static void copyCell(char* buf, int len, std::string const& text);

    int m_anchorRow = -1;  // the row changeSelection does not unselect
    bool m_multiSelect = false;
    MyColorBox m_boxes[5];
    int m_viewMode = 0;  // 0 table, 1 list, other values paint only the background
    std::string m_styleName;
    bool m_striped = false;
    bool m_dirty = true;  // column widths to be computed before the next table paint
    bool m_userFlag = true;
    int m_selCount = 0;
    int m_imageWidth = 16;
    int m_textHeight = 8;
    int m_headerRows = 1;
    int m_rowHeight = 20;
    int m_rowCount = 0;
    int m_colCount = 0;  // at most MAX_COLS
    int m_firstRow = 0;
    int m_firstCol = 0;
    int m_visibleRows = 0;
    int m_left = 0;
    int m_rightReserve = 0;
    int m_top = 0;
    int m_bottom = 0;  // y below the last painted row
    int m_width = 0;   // width from m_left
    int m_height = 0;
    int m_curRow = -1;
    int m_curCol = -1;
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_resizing = false;
    bool m_resizable = true;
    int m_resizeCol = -1;
    bool m_resizeGrow = false;
    bool m_active = true;
    bool m_userFlag2 = false;
    int m_sortCol = -1;
    bool m_sortDown = false;
    MyGridBase* m_linkedGrids[2] = {nullptr, nullptr};
    int m_linkedCount = 0;
    std::array<MyGridCol, MAX_COLS> m_cols;

private:
    void endColumnDrag(int x);
    int colLimit() const;
};

// A grid whose cells are texts, filled column title by column title and cell by cell
// before the first redraw, and frozen afterwards.
class MyGTextGrid : public MyGridBase {
public:
    MyGTextGrid() = default;

    void addCol(std::string const& title);
    void addData(std::string const& text);
    // The next cell goes to the first column.
    void startRow();
    // Built: only forgets the size; otherwise also drops the columns and cells.
    void reset();
    // Drops everything, built or not, so the grid can be filled anew.
    void clear();
    void redraw() override;
    void getData(int row, int col, char* buf, int len) override;
    bool isBuilt() const { return m_built; }

private:
    struct Column {
        std::string title;
        std::vector<std::string> cells;
    };
    std::vector<Column> m_data;
    int m_nextCol = 0;
    bool m_built = false;
};

}  // namespace mylb
