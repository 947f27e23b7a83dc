// Board layout: the frame of the board in its output area and every cell's position.
#include <algorithm>
#include <cmath>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"

namespace {
constexpr double HEX_K = 0.8660254037844386;  // sqrt(3) / 2
constexpr float HEX_KF = 0.8660254037844386f;
}  // namespace

namespace {

// The reserves and margins of an area of that size.
void areaFor(OutputAttributes& o, int width, int height, int marginX, int marginY, int rows)
{
    o.width = width;
    o.height = height;
    // The shorter side alone decides: 399 by 900 counts as small and gets the narrow text strip
    // and reserve.
    const int m = std::min(width, height);
    if (m < 400) {
        o.textHeight = 14;
        o.leftReserve = 5;
        // A zero margin stands for one not given; small areas turn it into 5, larger ones leave it
        // at 0.
        if (marginX == 0)
            marginX = 5;
        if (marginY == 0)
            marginY = 5;
    } else {
        o.textHeight = 28;
        o.leftReserve = 10;
    }
    o.marginX = marginX;
    o.marginY = marginY;
    if (rows > 9)
        o.leftReserve *= 2;
}

}  // namespace

// A zero width or height keeps the sizes already in the output and only places the cells again.
// The positions go into the board's own cells even when another output is passed, so the last call
// decides where they lie.
void BaseBoard::setSizes(int width, int height, OutputAttributes* out, int marginX, int marginY)
{
    OutputAttributes& o = out ? *out : m_output;
    if (width != 0 && height != 0) {
        areaFor(o, width, height, marginX, marginY, m_rows);
        const int m = std::min(width, height);
        m_speed = m < 300 ? 1 : m < 600 ? 2 : m < 900 ? 3 : 4;
    }
    findCellLocation(o);
}

int BaseBoard::cellSizeFor(int width, int height) const
{
    if (width <= 0 || height <= 0 || m_count <= 0)
        return 0;
    // Works on a copy, so asking for a size moves nothing.
    OutputAttributes o = m_output;
    areaFor(o, width, height, 0, 0, m_rows);
    if (m_dimension == 6) {
        setSizes6(o);
    } else {
        // setSizes8 would return without writing, and the old cell width in the copy would pass
        // for an answer.
        if (m_rows <= 0 || m_cols <= 0)
            return 0;
        setSizes8(o);
    }
    return o.cellWidth;
}

void BaseBoard::setRowStartFromTop(bool fromTop)
{
    // A turned board: what the prompt said of its cells is over.
    if (fromTop != m_rowsFromTop)
        setPrompt(-1, false, 0);
    m_rowsFromTop = fromTop;
    findCellLocation(m_output);
}

int BaseBoard::squareCellSizeFor(int width, int height, int rows, int cols) const
{
    if (width <= 0 || height <= 0 || rows <= 0 || cols <= 0)
        return 0;
    OutputAttributes o = m_output;
    areaFor(o, width, height, 0, 0, rows);
    setSizes8(o, rows, cols, 1);
    return o.cellWidth;
}

void BaseBoard::setSizes8(OutputAttributes& o) const
{
    setSizes8(o, m_rows, m_cols, m_layout == BaseGame::LAYOUT_SUDOKU ? 2 : 1);
}

void BaseBoard::setSizes8(OutputAttributes& o, int rows, int cols, int extra) const
{
    if (rows <= 0 || cols <= 0)
        return;
    const int usable = o.width - o.leftReserve - o.rightReserve;
    // The extra rows keep height free beside the grid. For 8 by 8 cells in 400 by 428, with text
    // 28, left reserve 10 and no margins, this is min(390 / 8, 400 / 9) = 44.
    int size = std::min((usable - 2 * o.marginX) / cols, (o.height - o.textHeight - 2 * o.marginY) / (rows + extra));
    auto leftFor = [&](int s) { return (usable - o.marginX - cols * s) / 2 + o.leftReserve + o.marginX; };
    // A board nearly as wide as its area keeps room on its left for the row numbers the
    // painter writes there: the frame, and two or three digits a third of a cell high.
    auto labelRoom = [&](int s) {
        const int digit = std::max(12, s / 3) * 3 / 5;
        return 16 + (rows > 9 ? 3 : 2) * digit;
    };
    // In that example size 44 leaves 29 on the left where 32 are needed, and 43 leaves 33, so the
    // loop stops there. It never goes below 8, even if the labels still lack room.
    while (size > 8 && leftFor(size) < labelRoom(size))
        --size;
    o.left = leftFor(size);
    o.top = (o.height - o.marginY - rows * size) / 2 + o.marginY;
    o.right = o.left + cols * size;
    o.bottom = o.top + rows * size;
    o.cellWidth = o.cellHeight = size;
    o.originX = o.originY = 0;
}

void BaseBoard::setSizes6(OutputAttributes& o) const
{
    const int longRow = m_hexLongRow;
    const int shortRow = m_hexShortRow;
    // With longRow 9 and 600 by 600 without margins, the width gives 60 * 0.5 * 0.866 = 25.98 and
    // the height 40, so the width decides. The frame uses the unrounded value, the cell size the
    // truncated 25.
    const float s = std::min(static_cast<float>((o.width - 2 * o.marginX) / (longRow + 1)) * 0.5f * HEX_KF,
                             static_cast<float>((o.height - 2 * o.marginY) / (longRow + 1)) / 1.5f);
    const float w1 = 2 * longRow * s / HEX_KF;
    const float h1 = shortRow * s * 1.5f * HEX_KF;
    const float w = std::max(h1, w1);
    o.top = static_cast<int>((o.height - h1 - 2 * o.marginY) * 0.5f + o.marginY);
    o.left = static_cast<int>((o.width - w - 2 * o.marginX) * 0.5f + o.marginX);
    o.right = static_cast<int>(o.left + w);
    o.bottom = static_cast<int>(o.top + h1);
    o.cellWidth = o.cellHeight = static_cast<int>(s);
    o.originX = o.originY = 0;
}

void BaseBoard::findCellLocation(OutputAttributes& o)
{
    if (m_count <= 0)
        return;
    int size;
    if (m_dimension != 6) {
        if (m_rows <= 0 || m_cols <= 0)
            return;
        setSizes8(o);
        size = o.cellWidth;
        const bool fromTop = drawsRowsFromTop();
        // These layouts turn by 180 degrees, so columns are mirrored too: each cell takes the
        // column of the one equally far from the list's other end. This relies on the order of
        // m_cells; other layouts flip rows only.
        const bool halfTurn =
            fromTop && (m_layout == BaseGame::LAYOUT_CHEQUERED || m_layout == BaseGame::LAYOUT_CHEQUERED_NAMED ||
                        m_layout == BaseGame::LAYOUT_SHOGI);
        for (int i = 0; i < m_count; ++i) {
            CELL& c = m_cells[i];
            const int r = c.m_gridRow;
            // With 8 rows of 43 and top 42, row 0 lies at 343 when drawn from the bottom and at 42
            // from the top.
            const int y = fromTop ? r * (o.bottom - o.top) / m_rows + o.top
                                  : (m_rows - 1 - r) * (o.bottom - o.top) / m_rows + o.top;
            const int col = halfTurn ? m_cells[m_count - 1 - i].m_gridCol : c.m_gridCol;
            const int x = col * (o.right - o.left) / m_cols + o.left;
            c.m_top = y;
            c.m_left = x;
            c.m_centerY = y + size / 2;
            c.m_centerX = x + size / 2;
        }
    } else {
        setSizes6(o);
        size = o.cellWidth;
        const int S = size;
        for (int i = 0; i < m_count; ++i) {
            CELL& c = m_cells[i];
            const int a = c.m_gridRow;
            const int b = c.m_gridCol;
            // Truncated twice, about 1.5 * S per row: row 2 with S = 25 gives 86, then 74. Only
            // centres are set here, which is why findCell skips the corner test for this
            // dimension.
            const int inner = static_cast<int>(static_cast<double>(static_cast<int>(a * S * 2 * HEX_K)) * HEX_K);
            c.m_centerY =
                static_cast<int>(inner + (o.bottom - o.top) * 0.5 + o.top) - (m_hexShortRow / 2 + 1) * S - S / 2;
            c.m_centerX = static_cast<int>(b * (S + 1) + (o.right - o.left) * 0.5 + o.left) + S / 2;
        }
    }
    o.stoneSize = size - size / 3;
    // One value shared by all cells, so laying out any output replaces it; size 43 gives a stone
    // of 29 and 58 steps.
    CELL::ANIMATION_STEPS_FOR_TURN.store(2 * o.stoneSize, std::memory_order_relaxed);
}

namespace zu {
int yForHex(int n, OutputAttributes const* out)
{
    return out ? static_cast<int>(2.0 * n * out->cellHeight * HEX_K) : 0;
}
}  // namespace zu
