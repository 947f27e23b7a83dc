/*
 * Checks how a recorded move history becomes a two-column table and how Qt views learn of its
 * changes. The tests write move records straight into the engine reached through XBase::me(), and
 * XMoveGrid sorts them into cells, one turn to a cell. MyGridModel turns a change of the grid's
 * row count into row signals, and GridWidget paints a grid and passes clicks to it. The engine is
 * shared, so a history is emptied when its scope ends. A changed grid or history shows in a model
 * only after refresh().
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "engine/xbase.h"
#include "engine/xengine.h"
#include "support/testGame.h"
#include "view/myGridModel.h"
#include "view/xMoveGrid.h"

namespace {

// Collects the warnings QAbstractItemModelTester reports.
class ModelWarnings {
public:
    // Qt takes a plain function pointer as handler, so the messages go to a static list, cleared
    // here because it outlives each object.
    ModelWarnings()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&ModelWarnings::handler);
    }
    ~ModelWarnings() { qInstallMessageHandler(m_previous); }
    static std::vector<std::string> const& messages() { return s_messages; }

private:
    // Keeps warnings and worse from whatever code emits them, not just the tester, and does not
    // hand them on to the previous handler.
    static void handler(QtMsgType type, QMessageLogContext const&, QString const& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_messages.push_back(text.toStdString());
    }
    static inline std::vector<std::string> s_messages;
    QtMessageHandler m_previous = nullptr;
};

// A grid whose row count the test sets; its cells name their row and column.
class SizedGrid : public mylb::MyGridBase {
public:
    SizedGrid() { m_colCount = 2; }
    void getData(int row, int col, char* buf, int len) override
    {
        copyCell(buf, len, std::to_string(row) + ":" + std::to_string(col));
    }
    void redraw() override { m_rowCount = rows; }
    int rows = 0;
};

// Puts a history of moves by the given sides into the engine (each move to the cell of
// its index), and empties it again afterwards.
class HistoryScope {
public:
    explicit HistoryScope(std::vector<int> const& sides) : m_scope(TestGame::square(4, 4))
    {
        XBase::me()->m_pBoard->initBoard();
        setSides(sides);
    }
    // This body runs before m_scope is destroyed, so the history is emptied while the test game is
    // still in place.
    ~HistoryScope() { setSides({}); }
    // applied is the number of records that count as made; a negative value means all of them.
    // Sides {0, 1, 0} with applied 2 give a count of 3 and an index of 2.
    void setSides(std::vector<int> const& sides, int applied = -1)
    {
        XEngine& e = XBase::me()->m_engine;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            // A fresh record first, so that no field of an earlier history survives when a test
            // sets the sides twice.
            e.m_history[i] = XMoveH();
            e.m_history[i].to = static_cast<int>(i);
            e.m_history[i].side = sides[i];
        }
        e.m_moveCount = static_cast<int>(sides.size());
        e.m_moveIndex = applied < 0 ? e.m_moveCount : applied;
    }

private:
    TestGameScope m_scope;
};

struct Placement {
    bool againIsPass;  // a side moving again is a turn of its own, not a part of one
    std::vector<int> sides;
    int rows;
    // An empty cell is -1. Sides {0, 0, 1} as parts of turns give {1, 2}: records 0 and 1 form one
    // turn, named by its last record 1.
    std::vector<std::vector<int>> cells;  // per row: the turn in column 0, in column 1 (its last record)
};

}  // namespace

TEST(XMoveGrid, PlacesTurnsByTheSideThatMadeThem)
{
    // In {0, 1, 1, 0, 0} with each move a turn, record 2 needs column 1 again and so opens row 1
    // with column 0 empty; records 3 and 4 take a row each, and an empty row ends the table.
    const std::vector<Placement> cases = {
        {true, {}, 1, {{-1, -1}}},
        {true, {0, 1, 0, 1}, 3, {{0, 1}, {2, 3}, {-1, -1}}},
        // Moves in a row of one side, each a turn: a staircase with empty cells.
        {true, {0, 0, 1}, 4, {{0, -1}, {1, 2}, {-1, -1}, {-1, -1}}},
        {true, {1, 1}, 3, {{-1, 0}, {-1, 1}, {-1, -1}}},
        {true, {0, 1, 1, 0, 0}, 5, {{0, 1}, {-1, 2}, {3, -1}, {4, -1}, {-1, -1}}},
        // The same records as the parts of turns: one entry each.
        {false, {0, 1, 0, 1}, 3, {{0, 1}, {2, 3}, {-1, -1}}},
        {false, {0, 0, 1}, 2, {{1, 2}, {-1, -1}}},
        {false, {1, 1}, 2, {{-1, 1}, {-1, -1}}},
        {false, {0, 1, 1, 0, 0}, 3, {{0, 2}, {4, -1}, {-1, -1}}},
    };
    for (Placement const& c : cases) {
        HistoryScope history(c.sides);
        // Has to be set before redraw(), because the same records split differently by it: {1, 1}
        // fills two rows with the flag and one without.
        XBase::me()->getGame()->m_againIsPass = c.againIsPass;
        XEngine const& engine = XBase::me()->m_engine;
        XMoveGrid grid;
        grid.redraw();
        EXPECT_EQ(grid.m_rowCount, c.rows) << "sides " << c.sides.size() << " pass " << c.againIsPass;
        EXPECT_EQ(grid.getMoveRows(), c.rows);
        for (std::size_t r = 0; r < c.cells.size(); ++r)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(grid.getMoveNo(static_cast<int>(r), col), c.cells[r][col]) << "row " << r << " col " << col;
        // The inverse walk finds every record in the cell of its turn.
        for (std::size_t i = 0; i < c.sides.size(); ++i) {
            int row = -1, col = -1;
            ASSERT_TRUE(grid.getCellOfMove(static_cast<int>(i), row, col));
            // A record inside a turn shares the cell of the turn's end: in {0, 0, 1} without the
            // flag, record 0 leads to the cell holding 1.
            EXPECT_EQ(grid.getMoveNo(row, col), engine.turnEnd(static_cast<int>(i)));
        }
        int row = 0, col = 0;
        EXPECT_FALSE(grid.getCellOfMove(static_cast<int>(c.sides.size()), row, col));
        EXPECT_FALSE(grid.getCellOfMove(-1, row, col));
        EXPECT_EQ(grid.getMoveNo(-1, 0), -1);
        EXPECT_EQ(grid.getMoveNo(100, 1), -1);
        XBase::me()->getGame()->m_againIsPass = false;
    }
}

TEST(XMoveGrid, WritesATurnAsItsPartsJoined)
{
    // Side 0: 1-6 and on from 6 to 11 (one piece going on); side 1: 4-8, then a placement
    // on 13; side 0 again: 2.
    HistoryScope history({0, 0, 1, 1, 0});
    XMoveH* h = XBase::me()->m_engine.m_history;
    // Cells count from 0 here and from 1 in the text, so {0, 5} reads 1-6. A part that starts
    // where the last one ended adds only its target; one with from -1 is a placement, joined by a
    // slash.
    int const moves[5][2] = {{0, 5}, {5, 10}, {3, 7}, {-1, 12}, {-1, 1}};
    for (int i = 0; i < 5; ++i) {
        h[i].from = moves[i][0];
        h[i].to = moves[i][1];
    }
    ASSERT_EQ(XBase::me()->getGame()->m_notation, 16);
    XMoveGrid grid;
    char text[64];
    grid.getData(0, 0, text, sizeof text - 1);
    EXPECT_STREQ(text, "1-6-11");
    grid.getData(0, 1, text, sizeof text - 1);
    EXPECT_STREQ(text, "4-8/13");
    grid.getData(1, 0, text, sizeof text - 1);
    EXPECT_STREQ(text, "2");
    // The counter counts turns: side 0 still to move goes on with the third.
    XEngine& e = XBase::me()->m_engine;
    XBase::me()->getGame()->m_gameOver = false;
    // The records make three turns, 0-1, 2-3 and 4. With side 0 to move the third is still open;
    // with side 1 to move a fourth begins.
    e.m_side = 0;
    EXPECT_EQ(e.turnNumber(), 3);
    e.m_side = 1;
    EXPECT_EQ(e.turnNumber(), 4);
    e.m_moveIndex = 3;  // back within the second turn
    EXPECT_EQ(e.turnNumber(), 2);
    e.m_moveIndex = 2;
    EXPECT_EQ(e.turnNumber(), 2);
    e.m_side = 0;
}

TEST(XMoveGrid, WritesEachMoveInTheGameNotation)
{
    HistoryScope history({0, 1, 0});
    XMoveGrid grid;
    EXPECT_EQ(grid.m_cols[0].m_title, "1st\nplayer");
    EXPECT_EQ(grid.m_cols[1].m_title, "2nd\nplayer");
    char expected[64];
    char text[64];
    for (int i = 0; i < 3; ++i) {
        XBase::me()->toString(expected, sizeof expected, XBase::me()->getGame()->m_notation,
                              XBase::me()->m_engine.m_history[i]);
        // Two empty strings would match too, so the reference text must hold something.
        ASSERT_STRNE(expected, "");
        grid.getData(i / 2, i % 2, text, sizeof text - 1);
        EXPECT_STREQ(text, expected);
    }
    std::strcpy(text, "stale");
    grid.getData(1, 1, text, sizeof text - 1);
    EXPECT_STREQ(text, "");
    // A short buffer takes what fits and its terminator.
    char shortText[2] = {'x', 'x'};
    // The length leaves out the terminator: with 1, index 0 takes a character and index 1 the
    // zero.
    grid.getData(0, 0, shortText, 1);
    EXPECT_EQ(shortText[1], '\0');
}

TEST(MyGridModel, AnnouncesRowChangesAndStaysValid)
{
    // Declared first, so the handler is installed before the tester reports anything and removed
    // after the tester is gone.
    ModelWarnings warnings;
    SizedGrid grid;
    MyGridModel model(&grid);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    grid.rows = 3;
    model.refresh();
    ASSERT_EQ(inserted.count(), 1);
    // The signal carries parent, first and last row, so arguments 1 and 2 are the range: 0 to 2
    // for three new rows.
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 2);

    grid.rows = 5;
    model.refresh();
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 3);
    EXPECT_EQ(inserted[1][2].toInt(), 4);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.data(model.index(4, 1)).toString(), "4:1");

    grid.rows = 3;
    model.refresh();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(removed[0][2].toInt(), 4);

    // Same count: the whole table changed.
    model.refresh();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2, 1));

    // An empty table announces nothing.
    grid.rows = 0;
    model.refresh();
    // Counted after the shrink to zero rows, so only a refresh from empty to empty is measured.
    const int changes = changed.count();
    model.refresh();
    EXPECT_EQ(changed.count(), changes);

    // Unbinding the grid removes what the views still show.
    grid.rows = 2;
    model.refresh();
    model.setGrid(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    model.refresh();
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

TEST(MyGridModel, EndsAPendingResetOnly)
{
    ModelWarnings warnings;
    SizedGrid grid;
    grid.rows = 2;
    MyGridModel model(&grid);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.refresh();
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    model.setGrid(&grid);  // begins the reset, sets the pending flag and ends it
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(model.m_isResetPending);

    grid.rows = 4;
    model.refresh();  // compares the counts again
    // Going from two rows to four is announced as an ordinary insertion, so the earlier reset
    // suppresses nothing.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

TEST(MyGridModel, TextsAndTitles)
{
    MoveModel model;
    HistoryScope history({0, 1});
    model.refresh();
    EXPECT_EQ(model.columnCount(), 2);
    // One row for the two records and the empty one after it.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "1st\nplayer");
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole), model.data(model.index(0, 1)));
    EXPECT_FALSE(model.data(model.index(0, 0)).toString().isEmpty());

    MyGridModel empty;
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.columnCount(), 0);
    EXPECT_FALSE(empty.headerData(0, Qt::Horizontal).isValid());
}

TEST(MoveModel, FollowsTheHistoryWithoutModelWarnings)
{
    ModelWarnings warnings;
    HistoryScope history({});
    MoveModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.refresh();
    EXPECT_EQ(model.rowCount(), 1);
    history.setSides({0, 1, 0, 1, 0});
    model.refresh();
    EXPECT_EQ(model.rowCount(), 4);
    history.setSides({0, 0, 1, 1, 1});
    model.refresh();
    history.setSides({0});
    model.refresh();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

TEST(GridWidget, PaintsTheGridAndPassesDoubleClicks)
{
    struct ClickGrid : SizedGrid {
        void onCellLeftDoubleClick(int row, int col) override
        {
            clickedRow = row;
            clickedCol = col;
        }
        // Starts at values that name no cell, so a click that never arrived is noticed.
        int clickedRow = -2, clickedCol = -2;
    } grid;
    grid.rows = 3;
    grid.redraw();
    grid.m_cols[0].m_title = "A";
    grid.m_cols[1].m_title = "B";
    GridWidget widget;
    widget.setGrid(&grid);
    widget.resize(200, 120);
    // Painting without showing the widget is enough to hand its size to the grid, whose geometry
    // the checks below read.
    QImage image = widget.grab().toImage();
    EXPECT_EQ(grid.m_width, 200) << "the grid took the widget's size";
    EXPECT_FALSE(image.isNull());
    QTest::mouseDClick(&widget, Qt::LeftButton, {},
                       QPoint(150, grid.m_top + grid.m_rowHeight * 2 + grid.m_rowHeight / 2));
    EXPECT_EQ(grid.clickedCol, grid.getColForX(150));
    EXPECT_EQ(grid.clickedRow, grid.getRowForY(grid.m_top + grid.m_rowHeight * 2 + grid.m_rowHeight / 2));
    EXPECT_GE(grid.clickedRow, 0);
}
