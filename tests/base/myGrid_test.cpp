/*
 * Drives the grid classes without a window: pointer input arrives as plain coordinates, and
 * painting goes to a RecordingGraphics whose trace is compared. TestGrid supplies the cell texts
 * and logs the calls that the base class makes into its overrides. The tests set public fields
 * directly, so after changing a width by hand they call calculateColLeftPos() before relying on
 * column positions. Further tests cover MyGTextGrid, which gathers its content until the first
 * redraw, and the style registry, which is shared by the whole process and is therefore saved and
 * restored.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>
#include <vector>

#include "base/myGrid.h"
#include "support/recordingGraphics.h"

using mylb::MyGridBase;
using mylb::MyGTextGrid;
using mylb::MyStyle;
using zutest::RecordingGraphics;

namespace {

// A grid over a table of texts that records what the grid asks of it.
class TestGrid : public MyGridBase {
public:
    // The column count is given apart from the table, so a grid may have columns without any rows.
    // Both counts are taken once: a test that replaces m_data later must keep the number of rows
    // or set m_rowCount as well.
    explicit TestGrid(std::vector<std::vector<std::string>> rows, int cols) : m_data(std::move(rows))
    {
        m_rowCount = static_cast<int>(m_data.size());
        m_colCount = cols;
    }
    void getData(int row, int col, char* buf, int len) override
    {
        // The row is checked before m_data[row] is read, so rows past the end and rows shorter
        // than m_colCount give an empty text.
        copyCell(buf, len,
                 row < static_cast<int>(m_data.size()) && col < static_cast<int>(m_data[row].size()) ? m_data[row][col]
                                                                                                     : std::string());
    }
    void redraw() override { ++m_redraws; }
    // A null result means that the column has no minimum width; an empty entry in m_minTexts
    // stands for the same. The pointer leads into m_minTexts and holds only until that vector
    // changes.
    char const* getMinWidthText(int col) override
    {
        return col < static_cast<int>(m_minTexts.size()) && !m_minTexts[col].empty() ? m_minTexts[col].c_str()
                                                                                     : nullptr;
    }
    bool canChangeRow(int newRow, int, int) override { return newRow != m_refusedRow; }
    void onCellClick(int row, int col, bool same) override
    {
        m_events.push_back("cell " + std::to_string(row) + " " + std::to_string(col) + (same ? " same" : ""));
    }
    // A single click with the left button is logged without an addition; only a double click or
    // the right button adds a word.
    void onHeaderClick(int col, bool dbl, bool left) override
    {
        m_events.push_back("header " + std::to_string(col) + (dbl ? " double" : "") + (left ? "" : " right"));
    }
    void onCellLeftDoubleClick(int row, int col) override
    {
        m_events.push_back("double " + std::to_string(row) + " " + std::to_string(col));
    }
    bool isRowSelected(int row) override { return m_selected.count(row) != 0; }
    void selectRow(int row) override { m_selected.insert(row); }
    void unselectRow(int row) override { m_selected.erase(row); }
    // This only logs the call. m_selected shrinks through unselectRow() alone, so an empty set
    // after a clear proves that the grid unselected each row by itself.
    void onSelectionCleared() override { m_events.push_back("cleared"); }

    std::vector<std::vector<std::string>> m_data;
    std::vector<std::string> m_minTexts;
    std::vector<std::string> m_events;
    std::set<int> m_selected;
    // No grid here has a row -99, so every change is allowed until a test names a row to refuse.
    int m_refusedRow = -99;
    int m_redraws = 0;
};

std::vector<std::vector<std::string>> rowsOf(int n)
{
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({"r" + std::to_string(i), "x"});
    return rows;
}

std::string readFile(QString const& path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so that it is not mistaken for an empty
    // file.
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

}  // namespace

TEST(MyGridBase, WheelScrollsByOneRowWithinTheRows)
{
    TestGrid grid(rowsOf(3), 2);
    grid.onMouseWheel(-1, 0, 0);
    EXPECT_EQ(grid.m_firstRow, 0);
    EXPECT_EQ(grid.m_redraws, 0);
    // Only two of the three steps can move, as row 2 is the last one, yet all three redraw. The
    // step up at row 0 did not redraw.
    for (int i = 0; i < 3; ++i)
        grid.onMouseWheel(+1, 0, 0);
    EXPECT_EQ(grid.m_firstRow, 2);
    EXPECT_EQ(grid.m_redraws, 3);
    grid.onMouseWheel(0, 0, 0);
    EXPECT_EQ(grid.m_redraws, 3);
    // Only the sign counts: -5 moves up by one row, just as -1 would.
    grid.onMouseWheel(-5, 0, 0);
    EXPECT_EQ(grid.m_firstRow, 1);
}

TEST(MyGridBase, RowsAndColumnsUnderThePointer)
{
    TestGrid grid(rowsOf(10), 2);
    grid.m_top = 30;
    grid.m_firstRow = 4;
    // The header takes the first band of the grid and counts as row -1.
    EXPECT_EQ(grid.getRowForY(grid.m_top + 5), -1);
    EXPECT_EQ(grid.getRowForY(grid.m_top + grid.m_rowHeight), 4);
    // The offset is 59 with rows of 20 pixels: 59 / 20 gives band 2, less one for the header, plus
    // the first row 4, is row 5.
    EXPECT_EQ(grid.getRowForY(grid.m_top + 3 * grid.m_rowHeight - 1), 5);

    grid.m_left = 10;
    grid.setSize(200, 100);
    grid.m_cols[0].m_width = 50;
    // Positions are derived from the widths: column 1 starts at 10 + 50 = 60 and reaches to 10 +
    // 200, which gives 150.
    grid.calculateColLeftPos();
    EXPECT_EQ(grid.m_cols[1].m_left, 60);
    EXPECT_EQ(grid.m_cols[1].m_width, 150);  // the last column ends at m_left + m_width
    // There is no result for "outside": a point left of the grid belongs to the first column and
    // one beyond the right edge to the last.
    EXPECT_EQ(grid.getColForX(5), 0);
    EXPECT_EQ(grid.getColForX(59), 0);
    EXPECT_EQ(grid.getColForX(60), 1);
    EXPECT_EQ(grid.getColForX(500), 1);
}

TEST(MyGridBase, SetRowScrollsTheRowIntoViewAndHonoursRefusals)
{
    TestGrid grid(rowsOf(20), 2);
    grid.setSize(100, 100);  // five rows of 20 pixels
    EXPECT_EQ(grid.m_visibleRows, 5);
    // Row 12 lies below the view, so scrolling goes just far enough to make it the last of five:
    // 12 - 5 + 1 = 8.
    EXPECT_TRUE(grid.setRow(12, true));
    EXPECT_EQ(grid.m_curRow, 12);
    EXPECT_EQ(grid.m_firstRow, 8);  // now the last visible row
    EXPECT_EQ(grid.m_redraws, 1);
    // Row 11 is inside the view of rows 8 to 12, so the grid does not scroll.
    EXPECT_TRUE(grid.goPrev(false));
    EXPECT_EQ(grid.m_firstRow, 8);
    // A row above the view becomes the first visible one.
    EXPECT_TRUE(grid.setRow(3, false));
    EXPECT_EQ(grid.m_firstRow, 3);
    EXPECT_FALSE(grid.setRow(20, true));
    EXPECT_FALSE(grid.setRow(-1, true));
    // Row 7 exists, but canChangeRow() refuses it. The current row must then stay at 3, just as
    // after the two rows out of range.
    grid.m_refusedRow = 7;
    EXPECT_FALSE(grid.setRow(7, true));
    EXPECT_EQ(grid.m_curRow, 3);
    EXPECT_TRUE(grid.goLast(false));
    EXPECT_EQ(grid.m_curRow, 19);
    EXPECT_TRUE(grid.goFirst(false));
    EXPECT_EQ(grid.m_curRow, 0);
}

TEST(MyGridBase, ClicksReachCellsAndHeaderOnly)
{
    TestGrid grid(rowsOf(2), 2);
    grid.setSize(200, 200);
    grid.m_cols[0].m_width = 100;
    grid.calculateColLeftPos();
    grid.onClickUp(150, 25, true);  // row 0, column 1
    // A repeated click on the same cell is reported again, this time with the same flag set.
    grid.onClickUp(150, 25, true);
    grid.onClickUp(10, 5, false);   // header band, right button
    grid.onClickUp(10, 70, true);   // below the last row
    grid.onClickUp(10, 45, false);  // a data row with the right button
    // y 45 is in band 2, which is row 1. Of the eight calls here only five leave an event: the
    // click below the rows, the right click on a data row and the double click at y 90 report
    // nothing.
    grid.onDoubleClick(10, 45, true);
    grid.onDoubleClick(10, 90, true);  // no row there
    grid.onDoubleClick(120, 5, true);
    EXPECT_EQ(grid.m_events, (std::vector<std::string>{"cell 0 1", "cell 0 1 same", "header 0 right", "double 1 0",
                                                       "header 1 double"}));
    // Neither the right click nor the double click on row 1 made it the current row.
    EXPECT_EQ(grid.m_curRow, 0);
}

TEST(MyGridBase, PressActivatesTheGridAndDeactivatesLinkedGrids)
{
    TestGrid a(rowsOf(1), 1), b(rowsOf(1), 1);
    a.m_active = false;
    // The grid holds plain pointers to its linked grids, and m_linkedCount tells how many entries
    // are in use, so both have to be set together.
    a.m_linkedGrids[0] = &b;
    a.m_linkedCount = 1;
    a.onClickDown(5, 25, true);
    EXPECT_TRUE(a.m_active);
    EXPECT_FALSE(b.m_active);
    EXPECT_EQ(b.m_redraws, 1);
    EXPECT_EQ(a.m_resizeCol, -1);  // a press on a data row starts no resize
}

TEST(MyGridBase, DraggingInTheHeaderResizesAColumnButNotBelowThirtyPixels)
{
    TestGrid grid(rowsOf(2), 3);
    grid.setSize(300, 100);
    grid.m_cols[0].m_width = 100;
    grid.m_cols[1].m_width = 100;
    grid.calculateColLeftPos();
    // The selected rows live in the test class and their number in the base class, so a test that
    // fills the set by hand must set m_selCount too.
    grid.m_selected = {0, 1};
    grid.m_selCount = 2;

    // A press anywhere inside a column's header picks that column, not just one near its edge.
    grid.onClickDown(150, 5, true);  // inside column 1 on the header band
    EXPECT_EQ(grid.m_resizeCol, 1);
    // Moving with the button down marks the resize as running; the new width is worked out at the
    // release, from the distance to the press.
    grid.onMouseMove(130, 5, true);
    EXPECT_TRUE(grid.m_resizing);
    grid.onClickUp(110, 5, true);  // 40 pixels to the left
    EXPECT_FALSE(grid.m_resizing);
    // Column 1 is also the column before the last that takes the space back.
    EXPECT_EQ(grid.m_cols[1].m_width, 100);

    grid.onClickDown(90, 5, true);  // column 0
    grid.onMouseMove(40, 5, true);
    // The limit turns 90 into 70, so column 0 shrinks from 100 to 30. Column 1 takes those 70 and
    // grows to 170, which leaves the last column where it was, at 200.
    grid.onClickUp(0, 5, true);  // 90 to the left, limited to 100 - 30
    EXPECT_EQ(grid.m_cols[0].m_width, 30);
    EXPECT_EQ(grid.m_cols[1].m_width, 170);
    EXPECT_EQ(grid.m_cols[2].m_left, 200);
    EXPECT_EQ(grid.m_cols[2].m_width, 100);
    // A changed width also drops the selection, with one call to onSelectionCleared() to announce
    // it.
    EXPECT_TRUE(grid.m_selected.empty());
    EXPECT_EQ(grid.m_selCount, 0);
    EXPECT_EQ(grid.m_events.back(), "cleared");

    // A press on a fixed column starts no resize.
    grid.m_cols[0].m_fixed = true;
    grid.onClickDown(10, 5, true);
    EXPECT_EQ(grid.m_resizeCol, -1);
}

TEST(MyGridBase, AutoSizeSpreadsTheRoomAndKeepsMinimumWidths)
{
    RecordingGraphics g;  // 6 pixels per character at height 12
    TestGrid grid({{"aaaa", "bb", "c"}, {"a", "bbbbbb", "c"}}, 3);
    grid.setSize(120, 100);
    grid.autoSize(g, 3);
    // Text widths 24, 36, 6 use 66 of 120: each gets 54 / 3 = 18 more.
    EXPECT_EQ(grid.m_cols[0].m_width, 42);
    EXPECT_EQ(grid.m_cols[1].m_width, 54);
    EXPECT_EQ(grid.m_cols[2].m_left, 96);
    EXPECT_EQ(grid.m_cols[2].m_width, 24);

    // Too narrow: column 1 may not go below its minimum text, so its cut goes to
    // column 0, the first without a minimum.
    grid.m_minTexts = {"", "bbbbbb", ""};
    grid.setSize(48, 100);
    grid.autoSize(g, 3);
    EXPECT_EQ(grid.m_cols[1].m_width, 36);
    EXPECT_GE(grid.m_cols[1].m_width, grid.m_cols[1].m_minWidth);
    // Share (48 - 66) / 3 = -6: column 0 takes its own and column 1's.
    EXPECT_EQ(grid.m_cols[0].m_width, 12);
    EXPECT_EQ(grid.m_cols[2].m_left, 48);
    EXPECT_EQ(grid.m_cols[2].m_width, 0);

    // A fixed column keeps its width and counts as used room.
    grid.m_minTexts.clear();
    // Only the two free columns share what is left: 200 - 24 - 40 - 6 = 130, so each gets 65 and
    // column 0 ends at 89.
    grid.m_cols[1].m_fixed = true;
    grid.m_cols[1].m_width = 40;
    grid.setSize(200, 100);
    grid.autoSize(g, 3);
    EXPECT_EQ(grid.m_cols[1].m_width, 40);
    EXPECT_EQ(grid.m_cols[0].m_width, 24 + (200 - 24 - 40 - 6) / 2);
}

TEST(MyGridBase, PaintDetailDrawsHeaderRowsAndLines)
{
    RecordingGraphics g;
    TestGrid grid({{"a", "b"}, {"c", "d"}, {"e", "f"}}, 2);
    grid.m_cols[0].m_title = "One";
    grid.m_cols[1].m_title = "Two";
    grid.m_top = 0;
    // The height is given as 0, and painting works out the bottom itself: a header and three rows
    // of 20 pixels give 80.
    grid.setSize(100, 0);
    grid.m_cols[0].m_fixed = true;
    grid.m_cols[0].m_width = 40;
    grid.m_striped = true;
    grid.m_curRow = 1;
    // The sort mark is a triangle of width 10 at the start of column 1, from x 40 to 50. The title
    // therefore starts at 50 instead of 40.
    grid.m_sortCol = 1;
    grid.paint(g);
    EXPECT_EQ(grid.m_bottom, 80);
    // The filter leaves out pen, font and colour calls, so the expected list holds just what would
    // be visible. The header comes first, then each row as band, texts and upper line, and the
    // frame lines last.
    EXPECT_EQ(g.trace("fill,text,textIn,line"),
              (std::vector<std::string>{
                  "fill(0,0,100,20)",          "text(0,0,\"One\")",  "line(40,7,50,7)",   "line(50,7,45,12)",
                  "line(45,12,40,7)",          "text(50,0,\"Two\")", "fill(0,20,100,20)", "textIn(0,20,40,20,\"a\")",
                  "textIn(40,20,60,20,\"b\")", "line(0,20,100,20)",  "fill(0,40,100,20)", "textIn(0,40,40,20,\"c\")",
                  "textIn(40,40,60,20,\"d\")", "line(0,40,100,40)",  "fill(0,60,100,20)", "textIn(0,60,40,20,\"e\")",
                  "textIn(40,60,60,20,\"f\")", "line(0,60,100,60)",  "line(0,0,0,80)",    "line(40,0,40,80)",
                  "line(0,80,100,80)",         "line(0,0,100,0)"}));
    auto fills = g.find("fill");
    // Header band, even stripe, current row, even stripe (row 2).
    EXPECT_EQ(fills[1].colors, std::vector<double>(grid.m_boxes[MyGridBase::BOX_EVEN].m_colors,
                                                   grid.m_boxes[MyGridBase::BOX_EVEN].m_colors + 8));
    EXPECT_EQ(fills[2].colors, std::vector<double>(grid.m_boxes[MyGridBase::BOX_CURRENT].m_colors,
                                                   grid.m_boxes[MyGridBase::BOX_CURRENT].m_colors + 8));
    EXPECT_EQ(g.find("textIn")[0].textHeight, 8);

    // Without the focus the current row is not highlighted at all.
    g.reset();
    grid.m_active = false;
    grid.m_striped = false;
    grid.paint(g);
    // The one remaining fill is the header band.
    EXPECT_EQ(g.find("fill").size(), 1u);
}

TEST(MyGridBase, PaintListSurvivesAFirstColumnOfNoWidthOrTooWide)
{
    // These are the two extremes for a line of 100 pixels: an item without width and one that does
    // not fit even once. Either way every cell must still be written, in row order.
    for (int width : {0, 500}) {
        RecordingGraphics g;
        TestGrid grid({{"", "x"}, {"", "y"}}, 2);
        grid.setSize(100, 0);
        grid.m_viewMode = 1;
        grid.m_cols[0].m_fixed = true;
        grid.m_cols[0].m_width = width;
        grid.m_cols[1].m_fixed = true;
        grid.paint(g);
        EXPECT_EQ(g.texts(), (std::vector<std::string>{"", "x", "", "y"})) << width;
    }
    RecordingGraphics g;
    TestGrid grid({{"ab", "cd"}, {"ef", "gh"}}, 2);
    grid.setSize(100, 0);
    grid.m_viewMode = 1;
    grid.m_cols[0].m_fixed = true;
    grid.m_cols[0].m_width = 30;  // three items of 33 pixels per line
    grid.paint(g);
    // Each item is 3 pixels wider than its column, and each grid row starts a new line, so the
    // third place of a line stays empty with two columns.
    EXPECT_EQ(g.trace("text"), (std::vector<std::string>{"text(0,0,\"ab\")", "text(33,0,\"cd\")", "text(0,20,\"ef\")",
                                                         "text(33,20,\"gh\")"}));
}

TEST(MyGridBase, SelectionWithAndWithoutMultiSelect)
{
    TestGrid grid(rowsOf(5), 1);
    grid.m_multiSelect = true;
    grid.select(1, true);
    grid.select(3, true);
    // Selecting a selected row again must not raise the count, which is kept apart from the set.
    grid.select(3, true);
    EXPECT_EQ(grid.m_selCount, 2);
    grid.m_anchorRow = 1;
    grid.changeSelection(1);  // the anchor stays selected
    // Row 3 was selected, so this call takes it out again and leaves only the anchor row 1.
    grid.changeSelection(3);
    EXPECT_EQ(grid.m_selected, std::set<int>{1});
    EXPECT_EQ(grid.m_selCount, 1);
    grid.m_multiSelect = false;
    // Without multi-select the call empties the selection and forgets the anchor; row 4 itself is
    // not added.
    grid.changeSelection(4);
    EXPECT_TRUE(grid.m_selected.empty());
    EXPECT_EQ(grid.m_anchorRow, -1);
}

TEST(MyGridBase, ExportsTextAndEscapedHtmlThroughASaveFile)
{
    QTemporaryDir dir;
    TestGrid grid({{"x", "y"}}, 2);
    grid.m_cols[0].m_title = "A";
    grid.m_cols[1].m_title = "B";
    grid.m_cols[1].m_visible = false;  // exported all the same
    const std::string txt = (dir.path() + "/moves.txt").toStdString();
    ASSERT_TRUE(grid.exportToFile(txt.c_str(), ";"));
    // The separator follows every cell, the last one included.
    EXPECT_EQ(readFile(QString::fromStdString(txt)), "A;B;\nx;y;\n");

    // The new table again has one row, in step with the row count taken at construction.
    grid.m_data = {{"<b>&", "\"q\""}};
    // The format follows from the file extension, in upper or lower case. HTML output has no use
    // for the separator, so it may be empty.
    const std::string html = (dir.path() + "/list.HTML").toStdString();
    ASSERT_TRUE(grid.exportToFile(html.c_str(), ""));
    EXPECT_EQ(readFile(QString::fromStdString(html)),
              "<html>\n<table border=\"1\">\n<tr>\n<th>A</th><th>B</th></tr>\n"
              "<tr>\n<td>&lt;b&gt;&amp;</td><td>&quot;q&quot;</td>\n</tr>\n</table>\n</html>\n");

    // A dot in a folder name does not make the file HTML.
    QDir(dir.path()).mkdir("a.html");
    const std::string plain = (dir.path() + "/a.html/out").toStdString();
    ASSERT_TRUE(grid.exportToFile(plain.c_str(), ","));
    EXPECT_EQ(readFile(QString::fromStdString(plain)).substr(0, 4), "A,B,");

    const std::string bad = (dir.path() + "/no/such/folder/x.txt").toStdString();
    // A folder that does not exist makes the export return false; it is not created on the way.
    EXPECT_FALSE(grid.exportToFile(bad.c_str(), ";"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bad)));
}

TEST(MyGTextGrid, FillsBeforeTheFirstRedrawAndFreezesAfterIt)
{
    MyGTextGrid empty;
    // Without a column and a started row the text has no place to go and is dropped.
    empty.addData("lost");
    empty.redraw();
    EXPECT_EQ(empty.m_colCount, 0);
    EXPECT_EQ(empty.m_rowCount, 0);

    MyGTextGrid grid;
    grid.addCol("Game");
    grid.addCol("Wins");
    grid.startRow();
    // Each call fills the next cell of the row begun by startRow(), from left to right. Texts
    // beyond the last column are dropped.
    grid.addData("Chess");
    grid.addData("3");
    grid.addData("ignored: no third column");
    grid.startRow();
    grid.addData("Shogi");
    grid.addData("1");
    // The first redraw builds the grid from the gathered content and sets the counts; until then
    // the order is columns, rows, data.
    grid.redraw();
    EXPECT_EQ(grid.m_colCount, 2);
    EXPECT_EQ(grid.m_rowCount, 2);
    EXPECT_EQ(grid.m_cols[1].m_title, "Wins");
    char buf[8];
    grid.getData(0, 1, buf, 7);
    EXPECT_STREQ(buf, "3");
    // The length counts characters without the terminator: 3 gives "Sho" and writes four bytes. A
    // buffer must therefore have room for one more than the length passed.
    grid.getData(1, 0, buf, 3);
    EXPECT_STREQ(buf, "Sho");
    grid.getData(2, 0, buf, 7);
    EXPECT_STREQ(buf, "");

    grid.addCol("More");
    grid.reset();  // built: the data stays
    grid.redraw();
    EXPECT_EQ(grid.m_colCount, 2);
    EXPECT_EQ(grid.m_rowCount, 2);
    EXPECT_EQ(grid.m_width, 0);

    // Unlike reset(), clear() also undoes the build. The grid can be filled anew, and nothing is
    // left of the old second title.
    grid.clear();
    EXPECT_FALSE(grid.isBuilt());
    grid.addCol("New");
    grid.redraw();
    EXPECT_EQ(grid.m_colCount, 1);
    EXPECT_EQ(grid.m_rowCount, 0);
    EXPECT_EQ(grid.m_cols[0].m_title, "New");
    EXPECT_EQ(grid.m_cols[1].m_title, "");
}

TEST(MyStyle, RegistryByNameWithDesertAsFallback)
{
    auto& registry = MyStyle::styles();
    // The registry is a reference to shared data and saved is a full copy of it. Clearing it lets
    // the test begin as if no style had been set up.
    const auto saved = registry;
    registry.clear();

    EXPECT_EQ(MyStyle::getStyle("Forest")->m_name, "Desert");
    MyStyle::init();
    // A second init() adds no duplicates; the count stays at three.
    MyStyle::init();
    EXPECT_EQ(registry.size(), 3u);
    EXPECT_EQ(MyStyle::getStyle("Forest")->m_name, "Forest");
    EXPECT_EQ(MyStyle::getStyle("Sky")->m_name, "Sky");
    // Style names are compared with regard to case, so "forest" is unknown.
    EXPECT_EQ(MyStyle::getStyle("forest")->m_name, "Desert");
    EXPECT_EQ(MyStyle::getStyle("")->m_name, "Desert");

    // Forest's odd rows run from (192, 255, 192) to (200, 255, 200), left to right.
    mylb::MyColorBox const& odd = MyStyle::getStyle("Forest")->m_oddRows;
    EXPECT_EQ(odd.m_count, 2);
    EXPECT_EQ(odd.m_direction, 1);
    EXPECT_DOUBLE_EQ(odd.m_colors[0], 192 / 255.0);
    EXPECT_DOUBLE_EQ(odd.m_colors[3], 1.0);
    EXPECT_DOUBLE_EQ(odd.m_colors[4], 200 / 255.0);
    EXPECT_EQ(odd.m_borderWidth, 0);

    // A grid keeps the boxes in its own order: background, header, current, even, odd.
    TestGrid grid({}, 0);
    grid.applyStyle("Sky");
    EXPECT_EQ(grid.m_styleName, "Sky");
    EXPECT_DOUBLE_EQ(grid.m_boxes[MyGridBase::BOX_BACKGROUND].m_colors[0], 153 / 255.0);
    EXPECT_DOUBLE_EQ(grid.m_boxes[MyGridBase::BOX_CURRENT].m_colors[4], 225 / 255.0);
    EXPECT_DOUBLE_EQ(grid.m_boxes[MyGridBase::BOX_EVEN].m_colors[4], 235 / 255.0);
    EXPECT_DOUBLE_EQ(grid.m_boxes[MyGridBase::BOX_ODD].m_colors[0], 192 / 255.0);
    EXPECT_DOUBLE_EQ(grid.m_boxes[MyGridBase::BOX_ODD].m_colors[2], 1.0);
    // The grid keeps the name of the style it really got, not the one asked for.
    grid.applyStyle("Nowhere");
    EXPECT_EQ(grid.m_styleName, "Desert");

    // The test uses only EXPECT checks, which do not end it early. An ASSERT that failed would
    // skip this line and leave the changed registry to other tests.
    registry = saved;
}
