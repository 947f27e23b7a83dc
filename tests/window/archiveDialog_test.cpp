// The game archive dialog over a real "x.db" filled through the store: the query and its
// rows (checked against the sqlite3 program), the order by clicked headers, load, delete,
// and the store's writes while the dialog is open.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <sstream>
#include <string>
#include <vector>

#include "dialogWorld.h"
#include "store/gameArchive.h"
#include "window/myDBDialog.h"

namespace {

// Drives MyDBDialog against a real database file, partly with mouse clicks and partly by calling
// its methods, and reads the outcome from the dialog's model, the engine, the tables and the
// recorded message boxes. A test first plays and archives games, then calls refresh(), which is
// what gives the dialog its model, and after that sorts, loads or deletes. Sorting and deleting
// drop the clicked row, while loading keeps it. The boxes add up over a test, so their expected
// counts are running totals.
class ArchiveDialogTest : public dialogtest::DialogTest {
protected:
    // Three games of the current game and one of another game, with known dates.
    void fillArchive()
    {
        // The three archive calls for the current game get the ids 1, 2 and 3 in this order, and
        // the update at the end relies on that.
        play("b2,a1,c3");
        ASSERT_TRUE(archive(0, "You", "Computer"));
        // The first side completes a1, a2, a3 here, yet the game is archived with result 2, a
        // draw. The Result column thus shows the value handed to the archive, not one worked out
        // from the moves.
        play("a1,b1,a2,b2,a3");
        ASSERT_TRUE(archive(2, "Ann", "Bob"));
        play("c1");
        ASSERT_TRUE(archive(MyDatabaseGameNoResult, "Zed", "Cy"));
        MnkGame other(4, 4, 3);
        // A different code is what keeps this fourth game out of the list, whose query filters by
        // game_code.
        other.m_gameCode = MnkGame::CODE + 1;
        dialogtest::CurrentGame::use(other);
        play("a1");
        other.saveGame();
        ASSERT_TRUE(zu::saveGameInArchive(other, 0, "Other", "Game", ""));
        // Returns to the fixture's game before other goes out of scope at the end of this
        // function.
        dialogtest::CurrentGame::use(*m_game);
        // Newest first the ids of the current game run 2, 1, 3, and oldest first 3, 1, 2. Neither
        // matches the order of insertion, so a list that was not sorted at all would be noticed.
        ASSERT_TRUE(run("update tblGameArchive set create_date = case game_id"
                        " when 1 then '2024-03-01 10:00:00' when 2 then '2024-05-01 09:00:00'"
                        " when 3 then '2023-12-24 18:30:00' else '2024-06-01 00:00:00' end"));
    }
    // Passed as the result of a game without one; the list shows its cell empty.
    static constexpr int MyDatabaseGameNoResult = 3;

    // The model's rows, one text per row: its cells joined by "|".
    static std::vector<std::string> rows(QSqlQueryModel const* model, int from = 0)
    {
        // With from = 1 the hidden game_id is left out. An empty cell still gets its separators,
        // so a game without a result reads "...||Zed|Cy".
        std::vector<std::string> out;
        for (int r = 0; r < model->rowCount(); ++r) {
            std::string line;
            for (int c = from; c < model->columnCount(); ++c)
                line += (c > from ? "|" : "") + model->index(r, c).data().toString().toStdString();
            out.push_back(line);
        }
        return out;
    }
    static std::string column(QSqlQueryModel const* model, int c)
    {
        // Joins one column from top to bottom with commas, which makes the sort order readable as
        // a single string such as "Ann,You,Zed".
        std::string out;
        for (int r = 0; r < model->rowCount(); ++r)
            out += (r ? "," : "") + model->index(r, c).data().toString().toStdString();
        return out;
    }
    void clickRow(MyDBDialog& dialog, int row)
    {
        QTableView* view = dialog.tableView();
        // Column 1 is used because column 0 is hidden and has no area to click. The rectangle is
        // in viewport coordinates, so the click goes to the viewport and not to the view.
        QRect const cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    void clickHeader(MyDBDialog& dialog, int section)
    {
        QHeaderView* header = dialog.tableView()->horizontalHeader();
        // Aims at the middle of the section, away from its edges, where a press would start
        // resizing the column.
        int const x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }
    int warnings(char const* text)
    {
        int n = 0;
        // Adds 1 for each box whose kind, text and title all match, counted from the start of the
        // test.
        for (auto const& b : boxes())
            n += b.kind == "warning" && b.text == text && b.title == "Zuvel";
        return n;
    }
};

}  // namespace

TEST_F(ArchiveDialogTest, ListsTheCurrentGamesArchiveNewestFirstAsTheQuerySays)
{
    fillArchive();
    MyDBDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "");
    EXPECT_EQ(dialog.size(), QSize(420, 350));
    EXPECT_EQ(dialog.queryModel(), nullptr) << "no model before the first refresh";

    // The query text is available before the first refresh. Columns count from 0 in the dialog and
    // from 1 in SQL, so sort column 1 appears as "order by 2".
    std::stringstream sql;
    dialog.getSql(sql);
    EXPECT_EQ(sql.str(), "select game_id,create_date as [Game Date],result as [Result],first_player  as [1st player],"
                         "second_player as [2nd player] from vwGameArchive where game_code=9100 order by 2  desc");

    dialog.refresh();
    dialog.show();
    QSqlQueryModel const* model = dialog.queryModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->columnCount(), 5);
    // The id stays in the model as column 0, hidden from the user but still readable by code.
    EXPECT_TRUE(dialog.tableView()->isColumnHidden(0));
    // The stored results 2, 0 and 3 come out as "1/2-1/2", "1-0" and an empty text.
    std::vector<std::string> const expected{"2024-05-01 09:00:00|1/2-1/2|Ann|Bob",
                                            "2024-03-01 10:00:00|1-0|You|Computer", "2023-12-24 18:30:00||Zed|Cy"};
    EXPECT_EQ(rows(model, 1), expected) << "the game of another code is not listed; no result shows empty";
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Game Date");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Result");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "1st player");
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "2nd player");
    QHeaderView const* header = dialog.tableView()->horizontalHeader();
    // The arrow in the header has to agree with the order in the query: section 1, descending.
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // The same query run by the sqlite3 program gives the same rows.
    if (storetest::haveCli()) {
        // The program separates cells with "|" and rows with line breaks by default, so rows() is
        // taken here with the id included and joined the same way.
        std::string cli = storetest::sqliteCli(m_db, sql.str());
        std::string ours;
        for (std::string const& r : rows(model))
            ours += (ours.empty() ? "" : "\n") + r;
        EXPECT_EQ(ours, cli);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ArchiveDialogTest, HeaderClicksOrderTheListAndForgetTheClickedRow)
{
    fillArchive();
    MyDBDialog dialog;
    dialog.refresh();
    dialog.show();
    // Fetched once and read after each new sort, so the dialog has to go on using this same model
    // object.
    QSqlQueryModel const* model = dialog.queryModel();
    QHeaderView const* header = dialog.tableView()->horizontalHeader();

    clickRow(dialog, 0);
    EXPECT_EQ(dialog.clickedRow(), 0);
    clickHeader(dialog, 1);  // the sort column again: ascending now
    // -1 means no row. Row 0 was game 2 before the click and is game 3 after it, so a row number
    // that was kept would point to another game.
    EXPECT_EQ(dialog.clickedRow(), -1);
    EXPECT_TRUE(dialog.isAscending());
    EXPECT_EQ(column(model, 1), "2023-12-24 18:30:00,2024-03-01 10:00:00,2024-05-01 09:00:00");
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(dialog.tableView()->isColumnHidden(0));

    clickHeader(dialog, 1);
    EXPECT_FALSE(dialog.isAscending());
    EXPECT_EQ(column(model, 1), "2024-05-01 09:00:00,2024-03-01 10:00:00,2023-12-24 18:30:00");

    // The list was descending by date, but a newly chosen column starts ascending and does not
    // inherit the direction.
    clickHeader(dialog, 3);  // another column: by it, ascending
    EXPECT_EQ(dialog.sortColumn(), 3);
    EXPECT_TRUE(dialog.isAscending());
    EXPECT_EQ(column(model, 3), "Ann,You,Zed");
    EXPECT_EQ(header->sortIndicatorSection(), 3);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    std::stringstream sql;
    dialog.getSql(sql);
    EXPECT_NE(sql.str().find(" order by 4 asc"), std::string::npos) << sql.str();

    // No row is chosen after the click, and the keyboard does not choose one.
    dialog.tableView()->setFocus();
    // The arrow key may move the view's current cell, but that must not count as choosing a game.
    QTest::keyClick(dialog.tableView(), Qt::Key_Down);
    EXPECT_EQ(dialog.clickedRow(), -1);
    dialog.loadGame();
    EXPECT_EQ(warnings("Select a game first."), 1);

    // A refresh keeps the order.
    dialog.refresh();
    EXPECT_EQ(column(model, 3), "Ann,You,Zed");
}

TEST_F(ArchiveDialogTest, LoadReplaysTheClickedGameAndLeavesTheListAsItWas)
{
    fillArchive();
    // Includes the game of the other code, so it is 4; it serves to show that loading adds no
    // archive record.
    int const archived = intValue("select count(*) from tblGameArchive");
    // Starts from an empty game, so the stones checked below can come only from the load.
    engine().startNewGame();
    MyDBDialog dialog;
    dialog.refresh();
    dialog.show();

    // The default order is newest first, which puts game 1 in row 1.
    clickRow(dialog, 1);  // 2024-03-01: b2, a1, c3
    QTest::mouseClick(dialog.findChild<QToolButton*>("cmdLoad"), Qt::LeftButton);
    EXPECT_EQ(stoneAt("b2"), 0);
    EXPECT_EQ(stoneAt("a1"), 1);
    EXPECT_EQ(stoneAt("c3"), 0);
    EXPECT_EQ(engine().m_moveCount, 3);
    // One repaint for each load: 1 here and 2 after the second.
    EXPECT_EQ(m_env->count("repaint"), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.clickedRow(), 1);
    EXPECT_EQ(dialog.queryModel()->rowCount(), 3);

    // A game that ends on its last move is replayed to its end and not archived or counted
    // again.
    clickRow(dialog, 0);  // 2024-05-01: x wins on a1, a2, a3
    dialog.loadGame();
    EXPECT_EQ(stoneAt("a3"), 0);
    EXPECT_EQ(engine().m_moveCount, 5);
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), archived);
    // In SQL a sum over no rows is null, and ifnull turns that into the 0 expected here.
    EXPECT_EQ(intValue("select ifnull(sum(nGames), 0) from tblDFGameVar"), 0);
    // Handling of a game's end must be switched on once the load is over, so that games played
    // later are dealt with as usual.
    EXPECT_TRUE(engine().m_endHandling);
    EXPECT_EQ(m_env->count("repaint"), 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ArchiveDialogTest, DeleteAsksAndTheRowGoesKeepingTheOrder)
{
    fillArchive();
    MyDBDialog dialog;
    dialog.refresh();
    // Calls the slot directly in place of a header click. Row 1 is then You, the game that gets
    // deleted.
    dialog.on_sectionClicked(3);  // by first player: Ann, You, Zed
    clickRow(dialog, 1);

    // Queues the reply for the next question; false declines, and both the record and the clicked
    // row must remain.
    m_appl->answers = {false};
    QTest::mouseClick(dialog.findChild<QToolButton*>("cmdDelete"), Qt::LeftButton);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].kind, "ask");
    EXPECT_EQ(boxes()[0].text, "Delete this game from the archive?");
    EXPECT_EQ(boxes()[0].title, "Zuvel");
    EXPECT_EQ(boxes()[0].first, "Yes");
    EXPECT_EQ(boxes()[0].second, "No");
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 4);
    EXPECT_EQ(dialog.clickedRow(), 1);

    m_appl->answers = {true};
    dialog.deleteGame();
    EXPECT_EQ(value("select count(*) from tblGameArchive where first_player = 'You'"), "0");
    EXPECT_EQ(intValue("select count(*) from tblGameArchive"), 3);
    EXPECT_EQ(column(dialog.queryModel(), 3), "Ann,Zed");
    EXPECT_EQ(dialog.sortColumn(), 3);
    EXPECT_TRUE(dialog.isAscending());
    // Zed has moved up into row 1, so keeping the old row number would aim the next delete at the
    // wrong game.
    EXPECT_EQ(dialog.clickedRow(), -1);
    dialog.deleteGame();
    EXPECT_EQ(warnings("Select a game first."), 1);
    // Two questions and one warning.
    EXPECT_EQ(boxes().size(), 3u) << "no question without a chosen row";
}

TEST_F(ArchiveDialogTest, AGameWithoutArchivedGamesShowsAnEmptyList)
{
    MyDBDialog dialog;
    // There is no model yet at this point, and the call must still end in the warning.
    dialog.loadGame();  // before any refresh
    dialog.refresh();
    EXPECT_EQ(dialog.queryModel()->rowCount(), 0);
    dialog.loadGame();
    dialog.deleteGame();
    // One from the load before the refresh, then one each from the load and the delete on the
    // empty list.
    EXPECT_EQ(warnings("Select a game first."), 3);
    EXPECT_EQ(boxes().size(), 3u);
    EXPECT_EQ(m_env->count("repaint"), 0);

    // A file that cannot be opened leaves the table empty, says nothing and creates nothing.
    std::string const missing = path("none.db");
    zu::setPathToDB(missing.c_str());
    dialog.refresh();
    EXPECT_EQ(dialog.queryModel()->rowCount(), 0);
    EXPECT_EQ(boxes().size(), 3u);
    // SQLite by default creates a missing file when opening it, so the dialog has to open the
    // database in a way that does not.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
}

TEST_F(ArchiveDialogTest, TheStoreWritesWhileTheDialogShowsAListLongerThanOneFetch)
{
    play("b2");
    // This is game 1; the insert below adds the ids 2 to 400, which makes 400 rows.
    ASSERT_TRUE(archive(0));
    // More rows than the model reads in one go (it fetches 256 at a time).
    ASSERT_TRUE(run("with recursive n(i) as (select 2 union all select i + 1 from n where i < 400)"
                    " insert into tblGameArchive (game_id, game_var_id, moves, create_date, result,"
                    " first_player, second_player) select i, 1, 'm' || i, datetime('now'), 0, 'p' || i, 'q'"
                    " from n"));
    getXDB()->setBusyTimeout(200);  // a write that waits for a reader fails quickly

    // The fault this dialog must not have: a model that reads lazily keeps its statement,
    // and so SQLite's shared lock, open, and the store's write is refused.
    {
        // A named connection of its own, separate from the store's, as a second reader of the same
        // file.
        QSqlDatabase lazyDb = QSqlDatabase::addDatabase("QSQLITE", "lazy");
        lazyDb.setDatabaseName(QString::fromStdString(m_db));
        ASSERT_TRUE(lazyDb.open());
        QSqlQueryModel lazy;
        lazy.setQuery("select game_id from vwGameArchive where game_code=9100", lazyDb);
        EXPECT_LT(lazy.rowCount(), 400);
        EXPECT_TRUE(lazy.canFetchMore());
        play("b2,a1");
        // The store waits out the 200 ms set above and then gives up, so this game is not added.
        EXPECT_FALSE(archive(0)) << "the lazy model holds the read lock";
        // Clearing the model ends its statement and with it the read lock, before the connection
        // is closed.
        lazy.clear();
        lazyDb.close();
    }
    // Stands outside the block because Qt wants no QSqlDatabase or query still using a connection
    // when it is removed.
    QSqlDatabase::removeDatabase("lazy");

    MyDBDialog dialog;
    dialog.refresh();
    dialog.show();
    // All 400 at once, which shows that the dialog read past the first 256 and left nothing to
    // fetch.
    EXPECT_EQ(dialog.queryModel()->rowCount(), 400);
    play("b2,a1,c1");
    EXPECT_TRUE(archive(1)) << "the store writes while the dialog is open";
    // A delete is a write as well and needs the same lock to be free.
    EXPECT_TRUE(zu::deleteGameFromArchive(5));
    dialog.on_sectionClicked(2);
    play("c3");
    EXPECT_TRUE(archive(2)) << "also after a re-query";
    dialog.refresh();
    // 400 rows, plus one archived, minus game 5, plus one archived after the re-query.
    EXPECT_EQ(dialog.queryModel()->rowCount(), 401);
    // The timeout belongs to the store's connection and not to the dialog, so it is put back.
    getXDB()->setBusyTimeout(mylb::SQLLite::kDefaultBusyTimeoutMs);
}
