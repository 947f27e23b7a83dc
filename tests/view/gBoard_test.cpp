// The board painter's geometry on a recording surface: grid lines, frames and fills, move
// lines with their arrow heads, palace and river, morris lines, star points, the info line
// and the board mode. Expected points come from the rules of the boards (row and column of
// each cell) and the board model's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "paintFixture.h"

namespace {

using zutest::GCall;

// A line between two points, compared without regard to which end was drawn first. It lets a test
// state the geometry it expects without knowing the painter's drawing direction.
struct Seg {
    int x1, y1, x2, y2;
    // Direction does not matter.
    bool operator<(Seg const& o) const { return key() < o.key(); }
    // Comparing two std::set objects with == uses this operator on their elements, while the set
    // itself is sorted by operator<. Both go through key(), so they agree on which segments are
    // the same.
    bool operator==(Seg const& o) const { return key() == o.key(); }
    std::array<int, 4> key() const
    {
        // The end with the smaller x comes first, and the smaller y decides when x is equal. Both
        // (5,2)-(1,9) and (1,9)-(5,2) give {1, 9, 5, 2}.
        if (std::make_pair(x1, y1) <= std::make_pair(x2, y2))
            return {x1, y1, x2, y2};
        return {x2, y2, x1, y1};
    }
};

// Gathers the recorded line calls into a set, so a segment drawn twice counts once and drawing
// order is lost. A test that cares about the number of calls must use find("line").size() instead.
std::set<Seg> lines(zutest::RecordingGraphics const& g)
{
    std::set<Seg> out;
    for (GCall const& c : g.find("line"))
        out.insert({c.args[0], c.args[1], c.args[2], c.args[3]});
    return out;
}

// Builds an expected segment from board rows and columns by asking the cells for their centres.
// The same expectation therefore holds whether row 0 is painted at the top or at the bottom.
Seg centres(PaintScope& s, int r1, int c1, int r2, int c2)
{
    CELL const& a = s.cell(r1, c1);
    CELL const& b = s.cell(r2, c2);
    return {a.m_centerX, a.m_centerY, b.m_centerX, b.m_centerY};
}

// --- grid lines ---------------------------------------------------------------------------

struct GridCase {
    int kind, rows, cols;
    // When true, the lines run through the middle of the outer cells, half a cell inside the
    // layout's edges. When false they start on the edges themselves.
    bool inset;
    int extra;  // one more line each way
};

TEST(BoardGrid, LinesByKind)
{
    // Lines through cell centres need one line per row: 15 rows give 15 lines. Kind 6 has its
    // pieces between the lines, so 8 rows need 9 lines, hence its extra of 1.
    const GridCase cases[] = {
        {3, 9, 9, false, 0}, {4, 15, 15, true, 0}, {5, 15, 15, true, 0}, {6, 8, 8, false, 1}, {10, 9, 9, false, 0},
    };
    for (GridCase const& gc : cases) {
        SCOPED_TRACE("kind " + std::to_string(gc.kind));
        PaintScope s(std::make_unique<PaintGame>(gc.kind, gc.rows, gc.cols));
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        OutputAttributes const& o = s.layout();
        const int cw = o.cellWidth, ch = o.cellHeight;
        std::set<Seg> expected;
        // The same inset, half the cell height rounded down, is used on both axes. A cell height
        // of 25 gives an inset of 12.
        const int in = gc.inset ? ch / 2 : 0;
        for (int i = 0; i < gc.rows + gc.extra; ++i)
            expected.insert({o.left + in, o.top + in + i * ch, o.right - in, o.top + in + i * ch});
        for (int i = 0; i < gc.cols + gc.extra; ++i)
            expected.insert({o.left + in + i * cw, o.top + in, o.left + in + i * cw, o.bottom - in});
        // The sizes are compared first because the set comparison below can only report true or
        // false; a wrong number of lines shows here with its figures.
        EXPECT_EQ(lines(p.graphics).size(), expected.size());
        EXPECT_TRUE(lines(p.graphics) == expected);
        EXPECT_TRUE(p.painter.m_isGrid);
    }
}

TEST(BoardGrid, NoGridOnChequeredHexagonalMorrisAndUnusedKinds)
{
    // These kinds are checked by their number only, on one board size. The hexagonal board follows
    // separately, since it needs its own cell layout and must show hexagons where others show
    // squares.
    for (int kind : {0, 1, 2, 7, 9}) {
        PaintScope s(std::make_unique<PaintGame>(kind, 8, 8));
        RecordingPainter p;
        p.drawBoard();
        EXPECT_FALSE(p.painter.m_isGrid) << kind;
        EXPECT_TRUE(p.graphics.find("line").empty()) << kind;
    }
    PaintScope s(PaintGame::hexagon(8, 5, 9));
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();
    EXPECT_TRUE(p.graphics.find("line").empty());
    // One hexagon per cell, reaching the cells beside it (their centres are a cell width
    // and a pixel from the middle of their edge).
    EXPECT_EQ(static_cast<int>(p.graphics.find("hex").size()), s.board().m_count);
    EXPECT_EQ(p.graphics.find("hex").front().args[2], s.layout().cellWidth + 1);
}

// Runs the same expectations with rows counted from either side. Only the river needs care,
// because the bank that is higher on the screen changes with the direction.
TEST(BoardGrid, XiangqiRiverAndPalaces)
{
    for (bool fromTop : {false, true}) {
        SCOPED_TRACE(fromTop ? "rows from the top" : "rows from the bottom");
        PaintScope s(std::make_unique<PaintGame>(11, 10, 9), 400, 440, fromTop);
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        OutputAttributes const& o = s.layout();
        const int cw = o.cellWidth, ch = o.cellHeight;
        // The river lies between the side-0 bank (row 4) and the side-1 bank (row 5).
        const int bankY = std::min(s.cell(4, 0).m_centerY, s.cell(5, 0).m_centerY);
        // The lower piece of each column is expected one cell height below the upper bank, which
        // only makes sense if the two banks are neighbours on the screen.
        ASSERT_EQ(std::abs(s.cell(4, 0).m_centerY - s.cell(5, 0).m_centerY), ch);
        std::set<Seg> expected;
        for (int r = 0; r < 10; ++r)
            expected.insert({o.left + ch / 2, o.top + ch / 2 + r * ch, o.right - ch / 2, o.top + ch / 2 + r * ch});
        // Each of the nine columns, the outer two included, is broken at the river. The upper
        // piece ends one pixel past the centre of the upper bank, and the lower piece starts one
        // cell height below that.
        for (int c = 0; c < 9; ++c) {
            const int x = o.left + cw / 2 + c * cw;
            expected.insert({x, o.top + ch / 2, x, bankY + 1});
            expected.insert({x, bankY + 1 + ch, x, o.bottom - ch / 2});
        }
        // The palaces: the diagonals of rows 0-2 and 7-9, columns 3-5.
        expected.insert(centres(s, 0, 3, 2, 5));
        expected.insert(centres(s, 0, 5, 2, 3));
        expected.insert(centres(s, 9, 5, 7, 3));
        expected.insert(centres(s, 9, 3, 7, 5));
        EXPECT_TRUE(lines(p.graphics) == expected);
        // Ten rows, nine columns in two pieces and four diagonals make 32 different segments.
        EXPECT_EQ(lines(p.graphics).size(), 10u + 18u + 4u);
    }
}

TEST(BoardGrid, MorrisSquaresConnectorsAndDiagonals)
{
    // The three squares and the four connectors of nine men's morris on the 7 x 7 grid.
    const int morris[16][4] = {
        {0, 0, 0, 6}, {0, 6, 6, 6}, {6, 6, 6, 0}, {6, 0, 0, 0}, {1, 1, 1, 5}, {1, 5, 5, 5}, {5, 5, 5, 1}, {5, 1, 1, 1},
        {2, 2, 2, 4}, {2, 4, 4, 4}, {4, 4, 4, 2}, {4, 2, 2, 2}, {0, 3, 2, 3}, {6, 3, 4, 3}, {3, 0, 3, 2}, {3, 6, 3, 4},
    };
    for (int kind : {13, 14}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        PaintScope s(std::make_unique<PaintGame>(kind, 7, 7));
        ASSERT_TRUE(s.ok());
        // The 24 points: on the middle row or column or on a diagonal, not the centre.
        for (int i = 0; i < s.board().m_count; ++i) {
            CELL& c = s.board().m_cells[i];
            // Cell (1,1) qualifies because both distances from the middle are 2, while (0,1) has
            // distances 3 and 2 and fails. The middle lines give 12 points without the centre and
            // the diagonals another 12.
            const bool point = (c.m_row == 3 || c.m_col == 3 || std::abs(c.m_row - 3) == std::abs(c.m_col - 3)) &&
                               !(c.m_row == 3 && c.m_col == 3);
            c.m_available = point ? CELL_AVAILABLE : CELL_NEVER_AVAILABLE;
        }
        RecordingPainter p;
        p.drawBoard();
        std::set<Seg> expected;
        for (auto const& m : morris)
            expected.insert(centres(s, m[0], m[1], m[2], m[3]));
        // A diagonal is expected as one line from the outer corner to the inner corner, passing
        // over the middle square's corner, and not as two shorter lines.
        if (kind == 14)  // the corner diagonals of twelve men's morris
            for (auto const& d : {std::array<int, 4>{0, 0, 2, 2}, {0, 6, 2, 4}, {6, 0, 4, 2}, {6, 6, 4, 4}})
                expected.insert(centres(s, d[0], d[1], d[2], d[3]));
        EXPECT_TRUE(lines(p.graphics) == expected);
        // A point on each of the 24 cells, of twice the mark size, in the neutral colour.
        const auto points = p.graphics.find("ellipse");
        const int r = s.game().m_dotSize;
        int onPoints = 0;
        // Size and colour together pick out the point marks, so an ellipse drawn for another
        // purpose does not disturb the count.
        for (GCall const& e : points)
            if (e.args[2] == 2 * r && sameColors(e, g_curStyle->m_neutral))
                ++onPoints;
        EXPECT_EQ(onPoints, 24);
    }
}

// The pairs are rows and columns counted from 0. The 19-row board expects twelve marks and the
// 15-row board only the four near the corners.
TEST(BoardGrid, PenteStarPoints)
{
    const std::pair<int, std::vector<std::pair<int, int>>> boards[] = {
        {19,
         {{3, 3}, {15, 3}, {3, 15}, {15, 15}, {3, 9}, {9, 3}, {9, 15}, {15, 9}, {6, 6}, {6, 12}, {12, 6}, {12, 12}}},
        {15, {{3, 3}, {11, 3}, {3, 11}, {11, 11}}},
    };
    for (auto const& b : boards) {
        PaintScope s(std::make_unique<PaintGame>(5, b.first, b.first), 600, 600);
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        std::set<std::pair<int, int>> expected, got;
        // An ellipse is recorded by the top left corner of its box. A mark 10 pixels wide centred
        // on (100, 100) is therefore expected at (95, 95).
        for (auto const& rc : b.second)
            expected.insert({s.cell(rc.first, rc.second).m_centerX - 5, s.cell(rc.first, rc.second).m_centerY - 5});
        for (GCall const& e : p.graphics.find("ellipse"))
            if (e.args[2] == 10 && e.args[3] == 10 && sameColors(e, g_curStyle->m_frameB))
                got.insert({e.args[0], e.args[1]});
        EXPECT_TRUE(got == expected) << b.first;
    }
    // Gomoku (kind 4) has none.
    PaintScope s(std::make_unique<PaintGame>(4, 15, 15), 600, 600);
    RecordingPainter p;
    p.drawBoard();
    for (GCall const& e : p.graphics.find("ellipse"))
        EXPECT_FALSE(e.args[2] == 10 && sameColors(e, g_curStyle->m_frameB));
}

TEST(BoardGrid, GrayBluePathsAndCentreMark)
{
    PaintScope s(std::make_unique<PaintGame>(12, 9, 9));
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    // The calls themselves are counted here, not the distinct segments, so path lines that
    // coincide with grid lines still add to the total of 52.
    p.drawBoard();
    // 9 + 9 grid lines and two paths of 17 lines.
    EXPECT_EQ(p.graphics.find("line").size(), 18u + 34u);
    // With 81 cells numbered from 0, index 40 is the middle one: 4 * 9 + 4.
    CELL const& centre = s.board().m_cells[40];
    // The mark is a tenth of the cell width but at least 4 pixels: a width of 60 gives 6, while 30
    // would give 3 and is raised to 4.
    const int side = std::max(s.layout().cellWidth / 10, 4);
    bool marked = false;
    // Many fills are recorded, so one that matches in both place and colour is enough.
    for (GCall const& f : p.graphics.find("fill"))
        marked |= f.args == std::vector<int>{centre.m_centerX - side / 2, centre.m_centerY - side / 2, side, side} &&
                  sameColors(f, g_curStyle->m_centreMark);
    EXPECT_TRUE(marked);
}

// --- fills and frames ---------------------------------------------------------------------

TEST(BoardCells, ChequeredBoardsFrameWhatPlainBoardsFill)
{
    for (int kind : {0, 6}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        PaintScope s(std::make_unique<PaintGame>(kind, 8, 8));
        ASSERT_TRUE(s.ok());
        BaseBoard& b = s.board();
        // The four marked cells are chosen so that the selection and the last move each have one
        // cell with an even sum of row and column (parity A) and one with an odd sum (parity B).
        b.m_from = &s.cell(1, 1);  // parity A
        b.m_to = &s.cell(2, 1);    // parity B
        s.lastMove(b.m_cellAt[6][6], b.m_cellAt[5][6]);
        RecordingPainter p;
        p.drawBoard();
        const int cw = s.layout().cellWidth;
        // A frame is located from the cell's centre, whereas isFilled below uses the cell's left
        // and top. With an odd cell width the halving rounds down, so the two must not be
        // exchanged.
        auto frameOf = [&](CELL const& c) {
            return std::vector<int>{c.m_centerX - cw / 2, c.m_centerY - cw / 2, cw, cw};
        };
        auto outlines = p.graphics.find("outline");
        auto fills = p.graphics.find("fill");
        auto isFramed = [&](CELL const& c, SchemeColor const& f) {
            for (GCall const& o : outlines) {
                std::vector<int> box(o.args.begin(), o.args.begin() + 4);
                // The style stores colours as fractions from 0 to 1 and the surface records 0 to
                // 255. The product is cut, not rounded, so 0.5 becomes 127. Comparing red and
                // green is enough to tell the frames apart here.
                const int r = static_cast<int>(f.m_borderColor[0] * 255),
                          g = static_cast<int>(f.m_borderColor[1] * 255);
                // In a recorded outline the first four values are the box, then come the colour
                // parts, and value 7 is the border width. Requiring 4 keeps thin cell outlines
                // from passing as frames.
                if (box == frameOf(c) && o.args[4] == r && o.args[5] == g && o.args[7] == 4)
                    return true;
            }
            return false;
        };
        auto isFilled = [&](CELL const& c, SchemeColor const& f) {
            for (GCall const& o : fills)
                if (o.args == std::vector<int>{c.m_left, c.m_top, cw, cw} && sameColors(o, f))
                    return true;
            return false;
        };
        BoardColorScheme const& st = *g_curStyle;
        if (kind == 0) {
            EXPECT_TRUE(isFramed(s.cell(1, 1), st.m_frameA));
            EXPECT_TRUE(isFramed(s.cell(2, 1), st.m_frameB));
            EXPECT_TRUE(isFramed(s.cell(6, 6), st.m_frameA));
            EXPECT_TRUE(isFramed(s.cell(5, 6), st.m_frameB));
            EXPECT_FALSE(isFilled(s.cell(1, 1), st.m_selectedCell));
            // Without tiles every cell is filled with its parity's colour.
            EXPECT_TRUE(isFilled(s.cell(0, 0), st.m_cellA));
            EXPECT_TRUE(isFilled(s.cell(0, 1), st.m_cellB));
        } else {
            // On this kind both parities take the same fill, so only the reason for the mark
            // decides the colour.
            EXPECT_TRUE(isFilled(s.cell(1, 1), st.m_selectedCell));
            EXPECT_TRUE(isFilled(s.cell(2, 1), st.m_selectedCell));
            EXPECT_TRUE(isFilled(s.cell(6, 6), st.m_lastMoveCell));
            EXPECT_TRUE(isFilled(s.cell(5, 6), st.m_lastMoveCell));
            EXPECT_FALSE(isFramed(s.cell(1, 1), st.m_frameA));
        }
    }
}

TEST(BoardCells, TilesReplaceFlatColoursWithAnOutline)
{
    PaintScope s(std::make_unique<PaintGame>(2, 10, 10));
    // Rows 0 and 9 of this ten-row board lie outside the play area, which leaves 8 * 10 = 80 cells
    // to be tiled.
    s.game().m_firstPlayRow = 1;
    s.game().m_lastPlayRow = 8;
    ASSERT_TRUE(s.ok());
    zutest::FakeImage dark("dark", 8, 8), light("light", 8, 8);
    // The style holds pointers to these local images, so they have to live until drawBoard has
    // finished.
    g_curStyle->m_tileA = &dark;
    g_curStyle->m_tileB = &light;
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    const int ch = o.cellHeight;
    // Only the board rows 1 to 8 get cells; on kind 2 parity A is odd.
    const auto textures = p.graphics.find("texture");
    EXPECT_EQ(textures.size(), 80u);
    CELL const& c = s.cell(1, 0);
    bool seen = false;
    // The flag is overwritten at each match, so the texture painted last on this cell decides. Row
    // 1 and column 0 add up to 1, an odd sum, which must give the dark tile.
    for (GCall const& t : textures)
        if (t.args[0] == c.m_left && t.args[1] == c.m_top)
            seen = t.image == "dark";
    EXPECT_TRUE(seen);
    // The board fill is one row lower and two rows shorter; no cell names on this board.
    const GCall boardFill = p.graphics.find("fill").front();
    EXPECT_EQ(boardFill.args, (std::vector<int>{o.left, o.top + ch, o.right - o.left, o.bottom - o.top - 2 * ch}));
    // One label for each of the 8 play rows and each of the 10 columns.
    EXPECT_EQ(p.graphics.texts().size(), 8u + 10u);  // the coordinates only
    // Each tiled cell has a black one-pixel outline.
    EXPECT_GE(p.graphics.find("outline").size(), 80u);
    EXPECT_EQ(p.graphics.find("outline").front().args[7], 1);
}

TEST(BoardCells, CellNamesOnNamedChequeredBoards)
{
    PaintScope s(std::make_unique<PaintGame>(1, 8, 8));
    ASSERT_TRUE(s.ok());
    // Blocks the cells with an odd sum of row and column. Half of the 64 cells remain, which is
    // where the expected 32 names come from.
    for (int i = 0; i < s.board().m_count; ++i)
        if ((s.board().m_cells[i].m_row + s.board().m_cells[i].m_col) % 2)
            s.board().m_cells[i].m_available = CELL_NEVER_AVAILABLE;
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    int names = 0;
    CELL const& c = s.cell(0, 0);
    bool placed = false;
    for (GCall const& t : p.graphics.find("text")) {
        // Skips the coordinate labels, which are written outside the board's rectangle. What is
        // left inside must be cell names.
        if (t.args[0] < o.left || t.args[0] >= o.right || t.args[1] <= o.top || t.args[1] >= o.bottom)
            continue;
        ++names;
        // The text's y is lowered by its own height, so the name sits 4 pixels in from the cell's
        // left and top edges.
        placed |= t.args == std::vector<int>{c.m_left + 4, c.m_top + t.textHeight + 4};
    }
    EXPECT_EQ(names, 32);
    EXPECT_TRUE(placed);
}

// A raised cell is drawn with a margin of 8 pixels on each side, so a cell of 26 pixels still
// leaves a face of 10. Narrower cells must get no raised face at all.
TEST(BoardCells, RaisedMineCellsNeedRoom)
{
    for (int size : {200, 400}) {
        PaintScope s(std::make_unique<PaintGame>(6, 8, 8), size, size);
        s.game().m_minesBoard = true;
        ASSERT_TRUE(s.ok());
        for (int i = 0; i < s.board().m_count; ++i)
            s.board().m_cells[i].m_available = CELL_NOT_AVAILABLE;
        RecordingPainter p;
        p.drawBoard();
        const int cw = s.layout().cellWidth;
        int raised = 0;
        for (GCall const& f : p.graphics.find("fill"))
            if (f.args[2] == cw - 16 && f.borderWidth == 1)
                ++raised;
        // The expectation follows the width the layout actually chose, so a change to the margins
        // moves the limit with it and does not break the test by itself.
        EXPECT_EQ(raised, cw >= 26 ? 64 : 0) << "cell width " << cw;
        // The raised faces need a one-pixel border, yet frames elsewhere rely on this style entry
        // being 4. A width left changed would show in later drawing with the same style.
        EXPECT_EQ(g_curStyle->m_frameA.m_borderWidth, 4);  // put back
    }
}

// --- move lines -----------------------------------------------------------------------------

TEST(MoveLines, ArrowHeadAtTheMiddlePointingForward)
{
    PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();  // takes the layout
    // L is the arrow head's length, a quarter of the cell width. It comes from the layout, so it
    // can only be compared after the board has been painted once.
    const int L = s.layout().cellWidth / 4;
    ASSERT_GT(L, 0);
    struct Case {
        int x1, y1, x2, y2;
        // Each barb ends L back along the line and L / 2 to one side. The first barb is the one on
        // the right hand of someone travelling along the move, as y grows downwards.
        int ax, ay, bx, by;  // the two barbs
    };
    const Case cases[] = {
        {100, 100, 200, 100, 150 - L, 100 + L / 2, 150 - L, 100 - L / 2},  // to the right
        {100, 100, 100, 200, 100 - L / 2, 150 - L, 100 + L / 2, 150 - L},  // down
        {200, 100, 100, 100, 150 + L, 100 - L / 2, 150 + L, 100 + L / 2},  // to the left
    };
    for (Case const& c : cases) {
        p.graphics.reset();
        p.painter.drawMoveLine(c.x1, c.y1, c.x2, c.y2, 0);
        const auto drawn = p.graphics.find("line");
        ASSERT_EQ(drawn.size(), 3u);
        const int mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
        EXPECT_EQ(drawn[0].args, (std::vector<int>{c.x1, c.y1, c.x2, c.y2}));
        // Barbs may differ by one pixel of truncation from the exact half lengths.
        for (int k : {1, 2}) {
            // Both barbs must start exactly at the middle of the line; only their far ends get a
            // pixel of tolerance.
            EXPECT_EQ(drawn[k].args[0], mx);
            EXPECT_EQ(drawn[k].args[1], my);
        }
        EXPECT_NEAR(drawn[1].args[2], c.ax, 1);
        EXPECT_NEAR(drawn[1].args[3], c.ay, 1);
        EXPECT_NEAR(drawn[2].args[2], c.bx, 1);
        EXPECT_NEAR(drawn[2].args[3], c.by, 1);
        // The last argument of drawMoveLine selects the look: 0 is a last move, two pixels wide,
        // and 1 further down is a selection, one pixel wide in its own colour.
        for (GCall const& l : drawn) {
            EXPECT_EQ(l.penWidth, 2);
            EXPECT_EQ(l.penColor.r, g_curStyle->m_lastMoveLine.r);
        }
    }
    // Exact integers of a diagonal line: L = cw / 4, a = atan2(dy/2, dx/2).
    p.graphics.reset();
    p.painter.drawMoveLine(10, 10, 111, 71, 1);
    const auto drawn = p.graphics.find("line");
    // The differences are 101 and 61, and integer halving makes them 50 and 30. The angle is taken
    // from these halves, and the middle is (60, 40).
    const double a = std::atan2(30.0, 50.0), c = std::cos(a), sn = std::sin(a);
    const int mx = 10 + 50, my = 10 + 30;
    // Only the offset is cut to an integer, before the middle is added. An offset of -3.7 becomes
    // -3 and gives 57, whereas cutting the sum 56.3 would give 56.
    EXPECT_EQ(drawn[1].args, (std::vector<int>{mx, my, mx + static_cast<int>(-L * c - L * sn / 2),
                                               my + static_cast<int>(L * c / 2 - L * sn)}));
    EXPECT_EQ(drawn[2].args, (std::vector<int>{mx, my, mx + static_cast<int>(L * sn / 2 - L * c),
                                               my - static_cast<int>(L * sn + L * c / 2)}));
    EXPECT_EQ(drawn[0].penWidth, 1);
    EXPECT_EQ(drawn[0].penColor.r, g_curStyle->m_selectionLine.r);
    EXPECT_EQ(drawn[0].penColor.g, g_curStyle->m_selectionLine.g);
    // Pen width and colour are put back.
    EXPECT_EQ(p.graphics.m_penWidth, 1);
    EXPECT_EQ(p.graphics.m_penColor.g, 0);
    // The line factor of high-density screens doubles the width.
    p.painter.m_lineFactor = 2;
    p.graphics.reset();
    p.painter.drawMoveLine(10, 10, 50, 10, 0);
    EXPECT_EQ(p.graphics.find("line")[0].penWidth, 4);
}

TEST(MoveLines, LastMoveAndSelectionLines)
{
    // One move counts as 3 here, the line itself and two barbs. Pen width 2 is what marks them as
    // belonging to the last move.
    auto moveLines = [](RecordingPainter& p) {
        int n = 0;
        for (GCall const& l : p.graphics.find("line"))
            n += l.penWidth == 2 ? 1 : 0;
        return n;
    };
    // A width of 1 is not distinctive, so the colour is compared in full as well.
    auto selectionLines = [](RecordingPainter& p) {
        mylb::MyRGB const& c = g_curStyle->m_selectionLine;
        int n = 0;
        for (GCall const& l : p.graphics.find("line"))
            n += l.penWidth == 1 && l.penColor.r == c.r && l.penColor.g == c.g && l.penColor.b == c.b ? 1 : 0;
        return n;
    };
    {
        // A source-and-target game draws the last move and the selection.
        PaintScope s(std::make_unique<PaintGame>(0, 8, 8));
        // The later block leaves the move kind as the fixture sets it, which is what makes that
        // game a placing one.
        s.game().m_moveKind = BaseGame::MOVES_FROM_TO;
        ASSERT_TRUE(s.ok());
        s.lastMove(0, 9);
        s.board().m_from = &s.cell(6, 6);
        s.board().m_to = &s.cell(5, 5);
        RecordingPainter p;
        p.drawBoard();
        EXPECT_EQ(moveLines(p), 3);
        EXPECT_EQ(selectionLines(p), 3);
        // The game may refuse move lines.
        s.game().m_drawLine = false;
        // The zero counts below also depend on drawBoard starting a fresh recording; with the
        // earlier lines still present they would stay at 3.
        p.drawBoard();
        EXPECT_EQ(moveLines(p), 0);
        EXPECT_EQ(selectionLines(p), 0);
    }
    {
        // A placing game draws no last-move line; the selection only before the first move.
        PaintScope s(std::make_unique<PaintGame>(0, 8, 8));
        ASSERT_TRUE(s.ok());
        s.board().m_from = &s.cell(6, 6);
        s.board().m_to = &s.cell(5, 5);
        RecordingPainter p;
        p.drawBoard();
        EXPECT_EQ(selectionLines(p), 3);
        // The selected cells are left set. Only the existence of a last move makes the selection
        // lines disappear.
        s.lastMove(0, 9);
        p.drawBoard();
        EXPECT_EQ(moveLines(p), 0);
        EXPECT_EQ(selectionLines(p), 0);
    }
}

// --- the info line --------------------------------------------------------------------------

TEST(InfoLine, TextAndBothSidesCounts)
{
    PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
    s.game().m_stoneInfo = true;
    s.game().m_info = "Info";
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    // The piece size is half the cell width, at most 25: a width of 40 gives 20, a width of 60
    // gives 25.
    const int sz = o.cellWidth / 2 <= 25 ? o.cellWidth / 2 : 25;
    // The text is a third of the cell height but never below 12: a height of 45 gives 15, a height
    // of 30 gives 12.
    const int th = std::max(12, o.cellHeight / 3);
    const int y = o.bottom + sz, base = y + th / 2;
    // Text widths depend on the height, so they are measured at the height of this line and not at
    // the surface's default.
    auto w = [&](char const* t) { return zutest::RecordingGraphics::widthOf(t, th); };
    // The centre of the first piece: after the info text and a gap as wide as two digits. The
    // later positions on the line are measured from here.
    const int x = o.left + w("Info") + w("00");
    std::vector<std::string> texts;
    // Coordinate labels are recorded as text too; the shared y value singles out this line.
    for (GCall const& t : p.graphics.find("text"))
        if (t.args[1] == base)
            texts.push_back(t.str());
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "text(" + std::to_string(o.left) + "," + std::to_string(base) + ",\"Info\")",
                  "text(" + std::to_string(x + sz) + "," + std::to_string(base) + ",\"11\")",
                  "text(" + std::to_string(x + sz + w("0000") + 2 * sz) + "," + std::to_string(base) + ",\"22\")",
              }));
    // The two pieces are the shapes of the side piece kind, centred at x and x + s + "0000" + s.
    std::vector<int> centresX;
    // The text height in force is recorded with each ellipse, which separates the pieces of this
    // line from stones painted on the board at another height.
    for (GCall const& e : p.graphics.find("ellipse"))
        if (e.textHeight == th)
            centresX.push_back(e.args[0] + e.args[2] / 2);
    ASSERT_EQ(centresX.size(), 2u);
    // A pixel of tolerance is allowed because halving an odd width loses half a pixel.
    EXPECT_NEAR(centresX[0], x, 1);
    EXPECT_NEAR(centresX[1], x + sz + w("0000") + sz, 1);
    EXPECT_EQ(p.graphics.m_textHeight, 12);  // put back

    // Without the info flag nothing is written under the board.
    s.game().m_stoneInfo = false;
    p.drawBoard();
    for (GCall const& t : p.graphics.find("text"))
        EXPECT_NE(t.args[1], base);
}

TEST(InfoLine, MinesShowTheCountOfSideOne)
{
    PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
    s.game().m_minesBoard = true;
    s.game().m_stoneInfo = false;  // the minesweeper's line does not ask
    s.game().m_info = "left";
    s.game().m_singlePlayer = true;
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    const int sz = o.cellWidth / 2 <= 25 ? o.cellWidth / 2 : 25;
    const int th = std::max(12, o.cellHeight / 3);
    auto w = [&](char const* t) { return zutest::RecordingGraphics::widthOf(t, th); };
    const int base = o.bottom + sz + th / 2;
    // Here the count starts after a gap of four digits and one piece size, and the info text
    // follows it. This is the reverse of the ordinary line, where the text comes first.
    const int x = o.left + w("0000") + sz;
    std::vector<std::string> texts;
    for (GCall const& t : p.graphics.find("text"))
        if (t.args[1] == base)
            texts.push_back(t.str());
    // Comparing the whole list also proves that the other side's count, 11 in the ordinary line,
    // is not written.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "text(" + std::to_string(x) + "," + std::to_string(base) + ",\"22\")",
                         "text(" + std::to_string(x + w("22") + w(" ")) + "," + std::to_string(base) + ",\"left\")",
                     }));
}

TEST(BoardCells, RaisedMineCellsOnAHexagonalBoard)
{
    PaintScope s(PaintGame::hexagon(8, 5, 9));
    s.game().m_minesBoard = true;
    s.game().m_hexCellNames = false;
    ASSERT_TRUE(s.ok());
    const int cw = s.layout().cellWidth;
    // The raised hexagon is 8 pixels narrower than the cell, so this keeps it at 5 pixels or more.
    ASSERT_GE(cw, 13);
    s.board().m_cells[0].m_available = CELL_NOT_AVAILABLE;
    RecordingPainter p;
    p.drawBoard();
    int raised = 0;
    // The size tells a raised face from the cell's own hexagon, which is one pixel larger than the
    // cell width. Only cell 0 was marked as covered, so one face is expected.
    for (GCall const& h : p.graphics.find("hex"))
        raised += h.args[2] == cw - 8 ? 1 : 0;
    EXPECT_EQ(raised, 1);
}

// --- the board mode -------------------------------------------------------------------------

struct CountingBoard : GBoard {
    void onNewMode() override { modes.push_back(m_boardMode); }
    std::vector<BoardMode> modes;
};

TEST(BoardMode, ReportedOncePerChange)
{
    PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
    ASSERT_TRUE(s.ok());
    zutest::RecordingGraphics g(400, 400);
    CountingBoard painter;
    painter.set(&g);
    // The rectangle is two inclusive ranges, so 0 to 399 covers 400 pixels, the full surface.
    const mylb::IRect area{0, 399, 0, 399};
    painter.draw(area);
    painter.draw(area);
    EXPECT_EQ(painter.modes, (std::vector<BoardMode>{BOARD_MODE_BOARD}));
    // The background fills the whole area first (right and bottom are inclusive).
    const std::vector<std::string> drawn = g.trace("fill,texture,line,text,textIn,ellipse,outline,hex,image,imageIn");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "fill(0,0,400,400)");

    // A text buffer of the core's own: only the background, the mode stays.
    MyMenuP::s_text = "shown elsewhere";
    g.reset();
    painter.draw(area);
    EXPECT_EQ(g.find("fill").size(), 1u);
    EXPECT_EQ(g.trace("texture,line,text,textIn,ellipse,outline,hex,image,imageIn").size(), 0u);
    EXPECT_EQ(painter.modes.size(), 1u);
    // The text is static and takes precedence over the board, so leaving it set would keep the
    // following draws from reaching their own modes.
    MyMenuP::s_text.clear();

    MyMenuP::s_textCode = "end_text";
    painter.draw(area);
    EXPECT_EQ(painter.modes.back(), BOARD_MODE_TEXT);
    MyMenuP::s_textCode.clear();

    // An in-board menu.
    MyMenuP menu;
    menu.addItem("Item");
    // The current menu is a static pointer that is about to refer to a local object. It is saved
    // here and put back before that object goes out of scope.
    MyMenuP* const before = MyMenuP::s_me;
    MyMenuP::s_me = &menu;
    XBase::me()->m_mode = MODE_MENU;
    painter.draw(area);
    EXPECT_EQ(painter.modes.back(), BOARD_MODE_MENU);
    // Without a menu the mode stays.
    MyMenuP::s_me = nullptr;
    painter.draw(area);
    // The mode is still MODE_MENU but there is no menu to show, so no fourth report may appear.
    EXPECT_EQ(painter.modes.size(), 3u);
    MyMenuP::s_me = before;
    // The end page of a finished game.
    XBase::me()->m_mode = MODE_GAME_OVER;
    painter.draw(area);
    // Text mode is listed twice because the menu came between; a mode is reported again once
    // another has replaced it.
    EXPECT_EQ(painter.modes,
              (std::vector<BoardMode>{BOARD_MODE_BOARD, BOARD_MODE_TEXT, BOARD_MODE_MENU, BOARD_MODE_TEXT}));
    EXPECT_EQ(painter.m_text.m_defaultTextHeight, 12);
}

}  // namespace
