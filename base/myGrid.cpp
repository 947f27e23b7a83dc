/*
 * Draws a grid of text cells, turns mouse events into row, column and selection changes, and
 * writes the cells to a file. A size change sets m_dirty; the next detail paint then measures the
 * columns and lays out their left edges, and the mouse handlers look up columns by those same
 * edges. A column drag runs through press, move and release, with m_resizeCol and m_resizing
 * carrying its state between the calls. Colours are copied from a named style into the grid's own
 * boxes. Cell text comes through getData, which the text grid at the end answers from columns
 * filled before its first redraw.
 */
#include "base/myGrid.h"

#include "base/mySaveFile.h"
#include "base/myString.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstring>

namespace mylb {

// --- styles -------------------------------------------------------------------------

namespace {

// Rows: background, header band, odd rows, even rows, current row; each the first and
// the second colour of a left-to-right gradient.
constexpr int kDesert[5][6] = {
    {255, 255, 225, 255, 235, 225}, {255, 255, 225, 235, 235, 225}, {255, 255, 255, 255, 235, 255},
    {255, 203, 170, 255, 200, 150}, {255, 0, 255, 225, 0, 225},
};
constexpr int kForest[5][6] = {
    {135, 255, 135, 192, 235, 192}, {255, 255, 255, 192, 192, 192}, {192, 255, 192, 200, 255, 200},
    {255, 255, 235, 235, 255, 235}, {255, 0, 255, 225, 0, 225},
};
constexpr int kSky[5][6] = {
    {153, 217, 234, 192, 235, 255}, {255, 255, 255, 192, 192, 192}, {192, 192, 255, 200, 192, 255},
    {255, 235, 255, 235, 235, 255}, {255, 0, 255, 225, 0, 225},
};

// The three style objects, built on first use so that grids constructed during static
// construction of other files find them.
struct GlobalStyles {
    MyStyleDesert desert;
    MyStyleForest forest;
    MyStyleSky sky;
};

// The function-local static is built by the first call, whichever file makes it.
GlobalStyles& globalStyles()
{
    static GlobalStyles styles;
    return styles;
}

}  // namespace

void MyStyle::set(char const* name, int const (&colours)[5][6])
{
    m_name = name;
    // The order of the boxes must match the row order of the colour tables, since row i fills
    // boxes[i].
    MyColorBox* boxes[5] = {&m_background, &m_header, &m_oddRows, &m_evenRows, &m_currentRow};
    for (int i = 0; i < 5; ++i) {
        int const* c = colours[i];
        boxes[i]->setGradient(c[0], c[1], c[2], c[3], c[4], c[5], 1);
    }
}

MyStyleDesert::MyStyleDesert() { set(DESERT, kDesert); }
MyStyleForest::MyStyleForest() { set(FOREST, kForest); }
MyStyleSky::MyStyleSky() { set(SKY, kSky); }

std::map<std::string, MyStyle>& MyStyle::styles()
{
    static std::map<std::string, MyStyle> registry;
    return registry;
}

void MyStyle::init()
{
    auto& registry = styles();
    // A filled registry is left as it is, so a repeated call changes nothing.
    if (!registry.empty())
        return;
    GlobalStyles& g = globalStyles();
    // The map stores a MyStyle copy, so a later change to a registry entry does not reach the
    // global object.
    registry.emplace(DESERT, g.desert);
    registry.emplace(FOREST, g.forest);
    registry.emplace(SKY, g.sky);
}

// Never returns null. An empty name means DESERT, and an unknown name falls back to the global
// desert style. Before init has filled the registry, every name gives that fallback.
MyStyle* MyStyle::getStyle(std::string const& name)
{
    auto& registry = styles();
    if (registry.empty())
        return &globalStyles().desert;
    auto it = registry.find(name.empty() ? std::string(DESERT) : name);
    return it == registry.end() ? &globalStyles().desert : &it->second;
}

// --- MyGridBase ---------------------------------------------------------------------

MyGridBase::MyGridBase() { applyStyle(MyStyle::DESERT); }

MyGridBase::~MyGridBase() = default;

void MyGridBase::applyStyle(std::string const& name)
{
    MyStyle const* style = MyStyle::getStyle(name);
    // Taken from the style found, not from the argument, so an unknown name is recorded as the
    // fallback's name.
    m_styleName = style->m_name;
    // The boxes are copies with storage of their own; changing the style afterwards does not
    // recolour this grid until applyStyle is called again.
    m_boxes[BOX_BACKGROUND] = style->m_background;
    m_boxes[BOX_HEADER] = style->m_header;
    m_boxes[BOX_CURRENT] = style->m_currentRow;
    m_boxes[BOX_EVEN] = style->m_evenRows;
    m_boxes[BOX_ODD] = style->m_oddRows;
}

// Bounds column loops to 0..MAX_COLS, whatever m_colCount holds; a negative count acts as no
// columns.
int MyGridBase::colLimit() const { return std::max(0, std::min(m_colCount, MAX_COLS)); }

// len leaves out the terminator, so buf must hold len + 1 bytes: callers here pass 255 with a
// 256-byte buffer. Longer text is cut by bytes. A null buffer or a negative len writes nothing.
void MyGridBase::copyCell(char* buf, int len, std::string const& text)
{
    if (!buf || len < 0)
        return;
    const size_t n = std::min(text.size(), static_cast<size_t>(len));
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
}

void MyGridBase::setSize(int w, int h)
{
    // An unchanged size returns early, so column widths set by dragging are not measured afresh.
    if (w == m_width && h == m_height)
        return;
    m_width = w;
    m_height = h;
    m_visibleRows = m_rowHeight > 0 ? h / m_rowHeight : 0;
    m_dirty = true;
}

void MyGridBase::onMouseWheel(int delta, int /*x*/, int /*y*/)
{
    if (delta == 0)
        return;
    const int before = m_firstRow;
    m_firstRow += delta < 0 ? -1 : 1;
    // The outer max matters for an empty grid: with m_rowCount 0 the min gives -1, which is
    // brought back to 0.
    m_firstRow = std::max(0, std::min(m_firstRow, m_rowCount - 1));
    // Skips the repaint only when the view was at the top and stays there.
    if (!(before == 0 && m_firstRow == 0))
        redraw();
}

// Relies on m_left increasing from column to column, so the last visible column starting at or
// before x wins. An x left of them all gives 0, and an x beyond the right edge gives the last
// visible column.
int MyGridBase::getColForX(int x)
{
    int found = 0;
    for (int c = m_firstCol; c < colLimit(); ++c)
        if (m_cols[c].m_visible && m_cols[c].m_left <= x)
            found = c;
    return found;
}

int MyGridBase::getRowForY(int y)
{
    if (m_rowHeight <= 0 || y - m_top < m_rowHeight)
        return -1;
    // With m_top 0, row height 20, one header row and m_firstRow 5, y = 45 gives 2 + 5 - 1 = row
    // 6. The result may be past the last row, so callers compare it with m_rowCount.
    return (y - m_top) / m_rowHeight + m_firstRow - m_headerRows;
}

void MyGridBase::onClickDown(int x, int y, bool left)
{
    if (canActivate(true)) {
        m_active = true;
        redraw();
    }
    // At most two linked grids give up the active state, each only if its own canActivate(false)
    // agrees.
    for (int i = 0; i < m_linkedCount && i < 2; ++i) {
        MyGridBase* other = m_linkedGrids[i];
        if (other && other->canActivate(false)) {
            other->m_active = false;
            other->redraw();
        }
    }
    m_pressX = x;
    m_pressY = y;
    if (!left || !m_resizable)
        return;
    m_resizeCol = -1;
    // A press on a data row cannot start a column drag; the header and the space below the last
    // row can.
    const int row = getRowForY(y);
    if (row >= 0 && row < m_rowCount)
        return;
    for (int c = m_firstCol; c < colLimit(); ++c) {
        MyGridCol const& col = m_cols[c];
        if (col.m_visible && !col.m_fixed && col.m_left < x && x < col.m_left + col.m_width) {
            m_resizeCol = c;
            break;
        }
    }
}

void MyGridBase::onMouseMove(int x, int /*y*/, bool leftDown)
{
    // Only marks the drag; widths change on release. Requiring x to differ from the press position
    // keeps a plain click from counting as a drag.
    if (leftDown && m_resizable && m_resizeCol >= 0 && x != m_pressX)
        m_resizing = true;
}

void MyGridBase::endColumnDrag(int x)
{
    m_resizing = false;
    // Positive when the pointer moved left.
    int d = m_pressX - x;
    if (d == 0 || m_resizeCol < 0 || m_resizeCol >= colLimit())
        return;
    MyGridCol& col = m_cols[m_resizeCol];
    if (m_resizeGrow) {
        col.m_width += d;
        m_resizeGrow = false;
    } else {
        // Keeps at least 30 pixels: a column 100 wide dragged left by 90 has d cut to 70 and ends
        // at 30.
        d = std::min(d, col.m_width - 30);
        col.m_width -= d;
        // The width taken away goes to the rightmost visible, non-fixed column before the last
        // one. The last column is left out because calculateColLeftPos sizes the last visible
        // column anyway.
        for (int c = colLimit() - 2; c >= 0; --c) {
            if (m_cols[c].m_visible && !m_cols[c].m_fixed) {
                m_cols[c].m_width += d;
                break;
            }
        }
    }
    calculateColLeftPos();
    unselectRows();
    redraw();
}

void MyGridBase::onClickUp(int x, int y, bool left)
{
    // The release that ends a drag is used up here, so it does not also count as a header click.
    if (m_resizing) {
        endColumnDrag(x);
        return;
    }
    m_curCol = getColForX(x);
    const int row = getRowForY(y);
    if (row < 0) {
        onHeaderClick(m_curCol, false, left);
        redraw();
        return;
    }
    if (row >= m_rowCount || !left)
        return;
    // Called before m_curRow changes, so the third argument tells whether the clicked row was
    // already the current one.
    onCellClick(row, m_curCol, row == m_curRow);
    m_curRow = row;
    redraw();
}

// Leaves m_curRow and m_curCol alone; only the hooks are told.
void MyGridBase::onDoubleClick(int x, int y, bool left)
{
    const int col = getColForX(x);
    const int row = getRowForY(y);
    if (row < 0) {
        onHeaderClick(col, true, left);
        return;
    }
    if (row >= m_rowCount)
        return;
    if (left)
        onCellLeftDoubleClick(row, col);
    else
        onCellRightDoubleClick(row, col);
}

void MyGridBase::calculateColLeftPos()
{
    int x = m_left;
    int last = -1;
    for (int c = m_firstCol; c < colLimit(); ++c) {
        if (!m_cols[c].m_visible)
            continue;
        m_cols[c].m_left = x;
        x += m_cols[c].m_width;
        last = c;
    }
    // The last visible column is stretched or shrunk to end at the grid's right edge, which also
    // absorbs rounding left by autoSize. It gets width 0 when the columns before it already fill
    // the grid.
    if (last >= 0)
        m_cols[last].m_width = std::max(0, m_left + m_width - m_cols[last].m_left);
}

void MyGridBase::unselectRows()
{
    // The count is reset here as a whole because unselectRow does not go through changeSelection,
    // which keeps it otherwise.
    m_selCount = 0;
    for (int row = 0; row < m_rowCount; ++row)
        unselectRow(row);
    onSelectionCleared();
}

// Returns the state now in force, not whether the request was granted.
bool MyGridBase::setActive(bool b)
{
    if (canActivate(b)) {
        m_active = b;
        redraw();
    }
    return m_active;
}

bool MyGridBase::setRow(int row, bool doRedraw)
{
    if (row < 0 || row >= m_rowCount || !canChangeRow(row, m_curRow, 2))
        return false;
    m_curRow = row;
    if (row < m_firstRow)
        m_firstRow = row;
    else if (m_visibleRows > 0 && row >= m_firstRow + m_visibleRows)
        m_firstRow = row + 1 - m_visibleRows;
    if (doRedraw)
        redraw();
    return true;
}

// Toggles the row when multiple selection is on, keeping m_selCount in step; a selected anchor row
// stays selected. With multiple selection off it selects nothing and only clears what was
// selected.
void MyGridBase::changeSelection(int row)
{
    if (!m_multiSelect) {
        if (m_selCount > 0) {
            m_anchorRow = -1;
            unselectRows();
        }
        return;
    }
    if (!isRowSelected(row)) {
        ++m_selCount;
        selectRow(row);
    } else if (row != m_anchorRow) {
        unselectRow(row);
        --m_selCount;
    }
}

void MyGridBase::select(int row, bool on)
{
    if (isRowSelected(row) == on)
        return;
    changeSelection(row);
    redraw();
}

// Sizes the first n columns in three steps: minimum width, widest cell, then an equal share of the
// space left over or lacking. Hidden and fixed columns are not measured, though a visible fixed
// column still counts as used space.
void MyGridBase::autoSize(MyGraphics& g, int n)
{
    n = std::max(0, std::min(n, colLimit()));
    auto takesPart = [this](int c) { return m_cols[c].m_visible && !m_cols[c].m_fixed; };
    int count = 0;
    for (int c = 0; c < n; ++c) {
        if (!takesPart(c))
            continue;
        char const* minText = getMinWidthText(c);
        const int w = minText ? g.getTextWidth(minText) : 0;
        // A column without a minimum text gets 0, which also makes it a candidate for the leftover
        // handed out below.
        m_cols[c].m_minWidth = w;
        m_cols[c].m_width = w;
        ++count;
    }
    char buf[256];
    for (int row = 0; row < m_rowCount && count > 0; ++row) {
        for (int c = 0; c < n; ++c) {
            if (!takesPart(c))
                continue;
            buf[0] = '\0';
            getData(row, c, buf, 255);
            buf[255] = '\0';
            const int w = g.getTextWidth(buf) + (m_cols[c].m_hasImage ? m_imageWidth : 0);
            if (w > m_cols[c].m_width)
                m_cols[c].m_width = w;
        }
    }
    if (count > 0) {
        int used = 0;
        for (int c = 0; c < n; ++c)
            if (m_cols[c].m_visible)
                used += m_cols[c].m_width;
        // Negative when the columns are too wide together. For a grid of 200 and widths 100, 60,
        // 80 it is -40 / 3 = -13.
        const int share = (m_width - used) / count;
        int aside = 0;
        for (int c = 0; c < n; ++c) {
            if (!takesPart(c))
                continue;
            if (m_cols[c].m_width + share < m_cols[c].m_minWidth)
                aside += share;
            else
                m_cols[c].m_width += share;
        }
        // Shares refused by columns at their minimum go to the first column without one. With
        // widths 100, 60, 80 and minimums 0, 50, 40, the share -13 gives 87, 60, 67; the refused
        // -13 then takes the first to 74.
        if (aside != 0) {
            for (int c = 0; c < n; ++c) {
                if (takesPart(c) && m_cols[c].m_minWidth == 0) {
                    m_cols[c].m_width = std::max(0, m_cols[c].m_width + aside);
                    break;
                }
            }
        }
    }
    calculateColLeftPos();
}

void MyGridBase::paint(MyGraphics& g)
{
    g.setTextHeight(m_textHeight);
    if (m_height != 0)
        g.drawRectangle(0, 0, m_width, m_height, static_cast<BaseColorItem const&>(m_boxes[BOX_BACKGROUND]));
    if (m_viewMode == 0)
        paintDetail(g);
    else if (m_viewMode == 1)
        paintList(g);
}

void MyGridBase::paintDetail(MyGraphics& g)
{
    const int cols = colLimit();
    // Measuring reads every cell of the participating columns, so it runs only after a change of
    // size or content, not on each paint.
    if (m_dirty) {
        autoSize(g, cols);
        m_dirty = false;
    }
    g.drawRectangle(m_left, m_top, m_width, m_rowHeight * m_headerRows,
                    static_cast<BaseColorItem const&>(m_boxes[BOX_HEADER]));

    // Titles.
    int x = m_left;
    for (int c = m_firstCol; c < cols; ++c) {
        MyGridCol& col = m_cols[c];
        if (!col.m_visible)
            continue;
        // Refreshed on each paint because the grid lines below and the mouse lookup read it.
        col.m_left = x;
        int textX = x + (col.m_hasImage ? m_imageWidth : 0);
        if (c == m_sortCol) {
            g.drawTr(textX + 5, m_top + (m_rowHeight - 5) / 2, 5, m_sortDown);
            // Moves the title past the arrow, which is 5 to either side of its centre and so 10
            // wide.
            textX += 10;
        }
        g.drawText(textX, m_top, col.m_title.c_str());
        x += col.m_width;
    }

    // Rows.
    const int rightLimit = m_left + m_width - m_rightReserve;
    char buf[256];
    int y = m_top + m_rowHeight;
    for (int row = m_firstRow; row < m_rowCount; ++row) {
        MyColorBox const* band = nullptr;
        // The current row of an inactive grid gets no band at all, not even its stripe. Stripes
        // follow the absolute row number, so they move with the rows when scrolling.
        if (row == m_curRow)
            band = m_active ? &m_boxes[BOX_CURRENT] : nullptr;
        else if (isRowSelected(row))
            band = &m_boxes[BOX_CURRENT];
        else if (m_striped)
            band = &m_boxes[row % 2 == 0 ? BOX_EVEN : BOX_ODD];
        if (band)
            g.drawRectangle(m_left, y, m_width, m_rowHeight, static_cast<BaseColorItem const&>(*band));

        x = m_left;
        for (int c = m_firstCol; c < cols; ++c) {
            MyGridCol const& col = m_cols[c];
            if (!col.m_visible)
                continue;
            const int w = col.m_hasImage ? getImageWidth(row, c) : 0;
            // Cleared first so that a getData that writes nothing shows an empty cell, not the
            // previous cell's text.
            buf[0] = '\0';
            getData(row, c, buf, 255);
            buf[255] = '\0';
            g.drawText(x + w, y, col.m_width - w, m_rowHeight, buf, 0);
            x += col.m_width;
            if (x > rightLimit)
                break;
        }
        g.drawLine(m_left, y, x, y);
        y += m_rowHeight;
    }

    // Grid lines.
    int right = m_left;
    for (int c = m_firstCol; c < cols; ++c) {
        MyGridCol const& col = m_cols[c];
        if (!col.m_visible)
            continue;
        g.drawLine(col.m_left, m_top, col.m_left, y);
        right = col.m_left + col.m_width;
    }
    g.drawLine(m_left, y, right, y);
    g.drawLine(m_left, m_top, right, m_top);
    m_bottom = y;
}

void MyGridBase::paintList(MyGraphics& g)
{
    autoSize(g, 1);
    const int cols = colLimit();
    if (cols == 0 || m_width <= 0)
        return;
    // Items per line from the first column's width; a column of no width or wider than
    // the grid still gives at least one item per line.
    const int first = m_cols[0].m_width;
    int per = first > 0 ? m_width / first : cols;
    per = std::max(1, per);
    const int cell = m_width / per;
    char buf[256];
    int y = m_top;
    for (int row = m_firstRow; row < m_rowCount; ++row) {
        int x = m_left;
        for (int k = 0; k < cols; ++k) {
            buf[0] = '\0';
            getData(row, k, buf, 255);
            buf[255] = '\0';
            g.drawText(x, y, buf);
            x += cell;
        }
        // Rows start at m_top, since this view draws no header band.
        y += m_rowHeight;
    }
}

namespace {

bool isHtmlPath(std::string const& path)
{
    const std::string ext = lowerCase(getExtForFilePath(path));
    return ext == "htm" || ext == "html";
}

}  // namespace

// Builds the whole text in memory, then writes it at once. All columns up to the limit are
// exported, hidden ones too, and cell text is limited to 255 bytes. Returns false for a null or
// empty path, or when opening or writing fails.
bool MyGridBase::exportToFile(char const* path, char const* separator)
{
    if (!path || !*path)
        return false;
    const bool html = isHtmlPath(path);
    const std::string sep = separator ? separator : "";
    auto cellText = [&](std::string& out, char const* text) {
        if (html)
            mylb::appendMarkupEscaped(out, text, false);
        else
            out += text;
        // Follows every cell, the last included: with "," two cells give "a,b,". In HTML it lands
        // inside the cell, before the closing tag, and is not escaped.
        out += sep;
    };

    std::string out;
    if (html)
        out += "<html>\n<table border=\"1\">\n<tr>\n";
    const int cols = colLimit();
    for (int c = 0; c < cols; ++c) {
        if (html)
            out += "<th>";
        cellText(out, m_cols[c].m_title.c_str());
        if (html)
            out += "</th>";
    }
    out += html ? "</tr>\n" : "\n";
    char buf[256];
    for (int row = 0; row < m_rowCount; ++row) {
        if (html)
            out += "<tr>\n";
        for (int c = 0; c < cols; ++c) {
            buf[0] = '\0';
            getData(row, c, buf, 255);
            buf[255] = '\0';
            if (html)
                out += "<td>";
            cellText(out, buf);
            if (html)
                out += "</td>";
        }
        out += "\n";
        if (html)
            out += "</tr>\n";
    }
    if (html)
        out += "</table>\n</html>\n";

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file untouched.
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())) {
        file.cancelWriting();
        return false;
    }
    return mylb::commitSaveFile(file);
}

// --- MyGTextGrid --------------------------------------------------------------------

void MyGTextGrid::addCol(std::string const& title)
{
    if (!m_built)
        m_data.push_back(Column{title, {}});
}

// Appends to the column whose turn it is; values beyond the last column are dropped. Feed each row
// completely, with empty text for blank cells, because a skipped column's next value would land
// one row higher.
void MyGTextGrid::addData(std::string const& text)
{
    if (m_built || m_nextCol >= static_cast<int>(m_data.size()))
        return;
    m_data[m_nextCol].cells.push_back(text);
    ++m_nextCol;
}

void MyGTextGrid::startRow()
{
    if (!m_built)
        m_nextCol = 0;
}

// Once built, the content is kept and only the layout is invalidated; before that, the collected
// columns are dropped as well. Zeroing the size makes the next setSize with a real size take
// effect.
void MyGTextGrid::reset()
{
    m_width = 0;
    m_height = 0;
    m_dirty = true;
    if (m_built)
        return;
    m_data.clear();
    m_rowCount = 0;
    m_colCount = 0;
    m_nextCol = 0;
}

// The way back to filling: it lifts m_built, so addCol and addData work again.
void MyGTextGrid::clear()
{
    m_data.clear();
    m_built = false;
    m_nextCol = 0;
    m_rowCount = 0;
    m_colCount = 0;
    m_firstRow = 0;
    m_curRow = -1;
    m_width = 0;
    m_height = 0;
    m_dirty = true;
    m_cols.fill(MyGridCol());
}

// The first call publishes the collected data as the grid's columns and rows, then closes it to
// additions until clear. This holds even if no column was added. The row count is that of the
// first column, and columns beyond MAX_COLS are not shown.
void MyGTextGrid::redraw()
{
    if (!m_built && m_colCount == 0) {
        m_colCount = std::min(static_cast<int>(m_data.size()), MAX_COLS);
        m_rowCount = m_data.empty() ? 0 : static_cast<int>(m_data[0].cells.size());
        for (int c = 0; c < m_colCount; ++c)
            m_cols[c].m_title = m_data[c].title;
    }
    m_built = true;
}

void MyGTextGrid::getData(int row, int col, char* buf, int len)
{
    // Columns may be shorter than the first one, so the cell's own column is checked too; a
    // missing cell reads as empty text.
    if (row < 0 || col < 0 || col >= m_colCount || row >= m_rowCount || col >= static_cast<int>(m_data.size()) ||
        row >= static_cast<int>(m_data[col].cells.size())) {
        copyCell(buf, len, std::string());
        return;
    }
    copyCell(buf, len, m_data[col].cells[row]);
}

}  // namespace mylb
