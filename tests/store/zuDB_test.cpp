/*
 * Checks the database layer: the schema that createAllTables() builds, who opens and closes the
 * shared connection, and what happens with damaged, read-only, full or locked files and with
 * several threads at once. The zu functions work on the one connection behind getXDB(), while most
 * table contents are read over another connection or with the sqlite3 program, which shows what
 * reached the file. A StoreSession joins the shared connection if it is open; otherwise it opens
 * it and closes it at the end. One fixture starts with the full schema, the other with no database
 * file.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "storeFixture.h"
#include "support/immutableFile.h"

using storetest::haveCli;
using storetest::sqliteCli;

namespace {

class SchemaTest : public storetest::StoreTest {};

// PRAGMA table_info lines (cid|name|type|notnull|dflt_value|pk) of every table, written
// from the schema's tables.
std::map<std::string, std::string> const kTables = {
    {"tblAppl", "0|opening_version|integer|0||0\n1|db_version|integer|1|0|0\n2|date_created|text|1||0\n"
                "3|total_games|integer|1|0|0\n4|current_game|integer|1|1|0"},
    {"tblApplAttr", "0|attr_name|text|1||1\n1|attr_value|text|1||0"},
    {"tblGameAttr", "0|game_code|integer|1||1\n1|attr_name|text|1||2\n2|attr_value|text|1||0"},
    {"tblDFGame", "0|game_code|integer|1||1\n1|game_name|text|1||0\n2|computer_level|integer|1|0|0\n"
                  "3|rows|integer|1|0|0\n4|cols|integer|1|0|0\n5|subcode|integer|1|0|0\n6|blocks|integer|1|0|0\n"
                  "7|color_scheme|text|0||0\n8|moves|text|0||0\n9|board_setup|text|0||0\n10|game_setup|text|0||0\n"
                  "11|isEnd|int|0||0\n12|second_x|int|0||0\n13|second_o|int|0||0\n14|comments|text|0||0"},
    {"tblGameBegin", "0|game_begin_id|integer|1||1\n1|game_var_id|integer|1||0\n2|moves|text|1||0\n"
                     "3|xWin|int|1|0|0\n4|oWin|int|1|0|0\n5|nullGames|int|1|0|0"},
    {"tblDFGameVar", "0|game_var_id|integer|1||1\n1|game_code|integer|1||0\n2|dimension|integer|1||0\n"
                     "3|rows|integer|1||0\n4|cols|integer|1||0\n5|subcode|integer|1|0|0\n6|xWin|integer|1|0|0\n"
                     "7|oWin|integer|1|0|0\n8|nGames|integer|1|0|0\n9|cWin|integer|1|0|0\n10|mWin|integer|1|0|0\n"
                     "11|updateDate|datetime|0|current_timestamp|0"},
    {"tblGameArchive", "0|game_id|integer|1||1\n1|game_var_id|integer|1||0\n2|moves|text|0||0\n"
                       "3|board_setup|text|0||0\n4|game_setup|text|0||0\n5|comments|text|0||0\n"
                       "6|create_date|date|1||0\n7|result|integer|1|0|0\n8|first_player|text|0||0\n"
                       "9|second_player|text|0||0"},
    {"tblGameEA", "0|game_var_id|integer|1||1\n1|ea_index|integer|1||2\n2|name|text|1||0\n"
                  "3|value_0|real|1||0\n4|value_1|real|1||0"},
    {"tblOpenings", "0|opening_id|integer|1||1\n1|game_var_id|integer|1||0\n2|name|text|1||0\n"
                    "3|good_for|integer|1|0|0\n4|active|integer|1|1|0\n5|xWin|integer|1|0|0\n6|oWin|integer|1|0|0\n"
                    "7|nGames|integer|1|0|0\n8|moves|text|1||0\n9|notation|int|1|-1|0"},
    {"tblPuzzle", "0|problem_id|integer|1||1\n1|game_var_id|integer|1||0\n2|stone_to_move|integer|1|0|0\n"
                  "3|moves|text|0||0\n4|board_setup|text|0||0\n5|comments|text|0||0\n"
                  "6|movesToSolve|integer|1|0|0\n7|difficulty|integer|1|0|0\n8|create_date|date|1||0"},
    {"tblQuotes", "0|id|integer|1||1\n1|language|text|1|'en'|2\n2|quote|text|1||0\n3|author|text|0||0\n"
                  "4|game_code|int|0||0"},
    {"tblSudoku", "0|puzzle|text|1||1\n1|solution|text|1||0\n2|free_cells|int|1||0"},
    {"tblPositions", "0|game_var_id|integer|1||1\n1|board_setup|text|0||2\n2|xWin|int|1|0|0\n"
                     "3|oWin|int|1|0|0\n4|nullGames|int|1|0|0"},
};

}  // namespace

TEST_F(SchemaTest, NewDatabaseHasExactlyTheSchema)
{
    if (!haveCli())
        GTEST_SKIP() << "sqlite3 command-line program not found";

    // Exactly these tables, the view and three indexes of our own.
    std::string names;
    // std::map iterates in byte order of its keys, the same order SQLite's default collation
    // gives, so the joined names can be compared as one string.
    for (auto const& t : kTables)
        names += (names.empty() ? "" : "\n") + t.first;
    EXPECT_EQ(sqliteCli(m_db, "select name from sqlite_master where type = 'table' order by name"), names);
    EXPECT_EQ(sqliteCli(m_db, "select name from sqlite_master where type = 'view'"), "vwGameArchive");
    // SQLite makes indexes of its own for some primary keys and leaves their sql column null; the
    // condition keeps those out.
    EXPECT_EQ(sqliteCli(m_db, "select name from sqlite_master where type = 'index' and sql is not null order by name"),
              "tblGameArchive_UK\ntblPuzzle_UK\ntblQuotes_UK");

    // lower() makes the comparison independent of the letter case of the types. The name notnull
    // is quoted because it is also an SQLite operator. A column without a default prints as an
    // empty field, hence the doubled bars in the expected lines.
    for (auto const& t : kTables)
        EXPECT_EQ(sqliteCli(m_db, "select cid, name, lower(type), \"notnull\", dflt_value, pk"
                                  " from pragma_table_info('" +
                                      t.first + "')"),
                  t.second)
            << t.first;
    // Types stand as declared in the statements.
    EXPECT_NE(sqliteCli(m_db, "select sql from sqlite_master where name = 'tblDFGameVar'")
                  .find("game_var_id integer  primary key not null"),
              std::string::npos);

    // The fields are position, name, unique, origin and partial: a unique index made by a create
    // index statement over all rows. The index_info lines give position, column number in the
    // table and column name.
    EXPECT_EQ(sqliteCli(m_db, "PRAGMA index_list(tblGameArchive)"), "0|tblGameArchive_UK|1|c|0");
    EXPECT_EQ(sqliteCli(m_db, "PRAGMA index_info(tblGameArchive_UK)"),
              "0|1|game_var_id\n1|2|moves\n2|3|board_setup\n3|4|game_setup");
    EXPECT_EQ(sqliteCli(m_db, "PRAGMA index_list(tblPuzzle)"), "0|tblPuzzle_UK|1|c|0");
    EXPECT_EQ(sqliteCli(m_db, "PRAGMA index_info(tblPuzzle_UK)"), "0|1|game_var_id\n1|3|moves\n2|4|board_setup");
    // tblQuotes also has an index that SQLite makes for its two-column primary key, so the test
    // searches for the line of its own index without relying on the position.
    EXPECT_NE(sqliteCli(m_db, "PRAGMA index_list(tblQuotes)").find("|tblQuotes_UK|1|c|0"), std::string::npos);
    EXPECT_EQ(sqliteCli(m_db, "PRAGMA index_info(tblQuotes_UK)"), "0|2|quote");

    EXPECT_EQ(sqliteCli(m_db, "select group_concat(name, ',') from pragma_table_info('vwGameArchive')"),
              "game_id,game_var_id,moves,board_setup,game_setup,game_code,comments,create_date,first_player,"
              "second_player,result");

    // The application row.
    EXPECT_EQ(sqliteCli(m_db, "select count(*), opening_version, db_version, total_games, current_game from tblAppl"),
              "1|0|1|0|1");
    QString const created = QString::fromStdString(sqliteCli(m_db, "select date_created from tblAppl"));
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(created).hasMatch())
        << created.toStdString();
    EXPECT_FALSE(getXDB()->isConnected());
}

TEST_F(SchemaTest, ArchiveViewThroughQtDriver)
{
    // Row 5 names variant 7, which has no row in tblDFGameVar, so there is no game code to show
    // for it. Rows 1 to 4 carry the result codes 0 to 3.
    ASSERT_TRUE(run("insert into tblDFGameVar (game_var_id, game_code, dimension, rows, cols) values (1, 5, 8, 8, 8);"
                    "insert into tblGameArchive (game_id, game_var_id, moves, create_date, result) values"
                    " (1, 1, 'a', '2024-01-01', 0), (2, 1, 'b', '2024-01-01', 1), (3, 1, 'c', '2024-01-01', 2),"
                    " (4, 1, 'd', '2024-01-01', 3), (5, 7, 'e', '2024-01-01', 0)"));
    ASSERT_TRUE(QSqlDatabase::isDriverAvailable("QSQLITE"));
    std::map<int, std::string> results;
    {
        // Qt requires that no query or database object still uses a connection when
        // removeDatabase() is called. The inner block destroys q and qdb before that call.
        QSqlDatabase qdb = QSqlDatabase::addDatabase("QSQLITE", "archive-view");
        qdb.setDatabaseName(QString::fromUtf8(zu::getPathToDB()));
        ASSERT_TRUE(qdb.open()) << qdb.lastError().text().toStdString();
        QSqlQuery q(qdb);
        ASSERT_TRUE(q.exec("select game_id, game_code, moves, result from vwGameArchive order by game_id"));
        while (q.next()) {
            EXPECT_EQ(q.value(1).toInt(), 5);
            results[q.value(0).toInt()] = q.value(3).toString().toStdString();
        }
        qdb.close();
    }
    QSqlDatabase::removeDatabase("archive-view");
    // The row without a variant is not shown.
    EXPECT_EQ(results, (std::map<int, std::string>{{1, "1-0"}, {2, "0-1"}, {3, "1/2-1/2"}, {4, ""}}));
}

TEST_F(SchemaTest, SecondCreationKeepsDataAndAddsNoApplicationRow)
{
    ASSERT_TRUE(run("insert into tblApplAttr values ('k', 'v')"));
    m_log->clear();
    // The call returns true although its index statements fail, so those errors do not count
    // against the result. The attribute row and the single application row must come through
    // unchanged.
    EXPECT_TRUE(zu::createAllTables(1));
    EXPECT_EQ(intValue("select count(*) from tblAppl"), 1);
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'k'"), "v");
    // The three index statements fail against the existing indexes and are logged.
    std::string const log = logText();
    for (char const* index : {"tblGameArchive_UK", "tblPuzzle_UK", "tblQuotes_UK"})
        EXPECT_NE(log.find(std::string("SQL Error:create unique index ") + index), std::string::npos) << index;
}

TEST_F(SchemaTest, CreationFailsWithoutFileOrPath)
{
    zu::setPathToDB("");
    EXPECT_FALSE(zu::createAllTables(1));
    EXPECT_FALSE(zu::connect(false));
    std::string const missing = path("missing.db");
    zu::setPathToDB(missing.c_str());
    // Read-write without create: a missing file stays missing.
    EXPECT_FALSE(zu::createAllTables(1));
    EXPECT_FALSE(zu::connect(false));
    // By default SQLite would create an empty file at a wrong path, and later calls would then
    // find a database without tables.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));
    EXPECT_NE(logText().find("SQLLite connection fail:" + missing), std::string::npos);
}

TEST_F(SchemaTest, ConnectionRule)
{
    // Alone, an operation opens and closes the connection.
    EXPECT_TRUE(mylb::MyQuote::loadQuotesFromResource());
    EXPECT_FALSE(getXDB()->isConnected());

    // Held open by a caller, nested operations run on it and leave it open.
    ASSERT_TRUE(zu::connect(false));
    {
        // The session finds the connection open and joins it; openedHere() being false means that
        // its end leaves the connection alone.
        zu::StoreSession outer(false);
        ASSERT_TRUE(outer.isOpen());
        EXPECT_FALSE(outer.openedHere());
        EXPECT_GT(mylb::MyQuote::count(), 0);
    }
    EXPECT_TRUE(getXDB()->isConnected());
    zu::disconnect();
    EXPECT_FALSE(getXDB()->isConnected());

    // A session opened by an outer operation stays open through the inner ones.
    {
        zu::StoreSession outer(false);
        // Here the session opened the connection, so closing is its duty: count() inside must not
        // close it, and the end of the block must.
        ASSERT_TRUE(outer.openedHere());
        EXPECT_GT(mylb::MyQuote::count(), 0);
        EXPECT_TRUE(getXDB()->isConnected());
    }
    EXPECT_FALSE(getXDB()->isConnected());

    // Held open read-only: a write is not reopened read-write; it fails, logged.
    ASSERT_TRUE(zu::connect(true));
    m_log->clear();
    EXPECT_FALSE(zu::resetDataBaseData());
    EXPECT_TRUE(getXDB()->isConnected());
    EXPECT_NE(logText().find("readonly"), std::string::npos) << logText();
    zu::disconnect();
    EXPECT_GT(intValue("select count(*) from tblQuotes"), 0);
}

TEST_F(SchemaTest, ResetEmptiesOpeningsWeightsAndReloadsQuotes)
{
    // Each table that a reset must keep gets one row here, and tblAppl has its own from the
    // creation, so a count of 1 below shows that nothing was lost or doubled.
    ASSERT_TRUE(run("insert into tblDFGameVar (game_var_id, game_code, dimension, rows, cols) values (1, 5, 8, 8, 8);"
                    "insert into tblOpenings (opening_id, game_var_id, name, moves) values (1, 1, 'o', 'a1');"
                    "insert into tblGameEA values (1, 0, 'w', 1.0, 2.0);"
                    "insert into tblQuotes (id, quote) values (1, 'an old quote');"
                    "insert into tblGameArchive (game_id, game_var_id, moves, create_date) values (1, 1, 'a', 'x');"
                    "insert into tblPositions (game_var_id, board_setup) values (1, 'x..');"
                    "insert into tblSudoku values ('p', 's', 3);"
                    "insert into tblApplAttr values ('k', 'v')"));
    EXPECT_TRUE(zu::resetDataBaseData());
    EXPECT_EQ(intValue("select count(*) from tblOpenings"), 0);
    EXPECT_EQ(intValue("select count(*) from tblGameEA"), 0);
    EXPECT_EQ(intValue("select count(*) from tblQuotes where quote = 'an old quote'"), 0);
    EXPECT_GT(intValue("select count(*) from tblQuotes"), 20);
    for (char const* t : {"tblDFGameVar", "tblGameArchive", "tblPositions", "tblSudoku", "tblApplAttr", "tblAppl"})
        EXPECT_EQ(intValue(std::string("select count(*) from ") + t), 1) << t;
    EXPECT_FALSE(getXDB()->isConnected());
}

// ---------------------------------------------------------------------------------------
// Broken, read-only and locked files

namespace {

class BadFileTest : public storetest::StoreTest {
protected:
    // SetUp() asks this before it makes the file, so each test here starts with a path and no
    // database behind it, and builds what it needs.
    bool createSchema() const override { return false; }
};

}  // namespace

TEST_F(BadFileTest, CorruptFileFailsClearly)
{
    {
        QFile f(QString::fromStdString(m_db));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These 4096 letters lack the SQLite header. SQLite reads a file at the first access and
        // not when it is opened, so the error comes up only then.
        f.write(QByteArray(4096, 'z'));
    }
    EXPECT_FALSE(zu::createAllTables(1));
    EXPECT_FALSE(zu::resetDataBaseData());
    EXPECT_FALSE(mylb::MyQuote::loadQuotesFromResource());
    EXPECT_EQ(mylb::MyQuote::count(), 0);
    std::string q = "x", a = "y";
    mylb::findQuote(q, a, 0);
    EXPECT_EQ(q, "");
    EXPECT_FALSE(getXDB()->isConnected());
    EXPECT_NE(logText().find("SQLLite connection fail:" + m_db), std::string::npos);
    EXPECT_NE(logText().find("file is not a database"), std::string::npos) << logText();

    // A database whose pages are damaged after a valid header.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(m_db)));
    ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
    ASSERT_TRUE(zu::createAllTables(1));
    ASSERT_TRUE(mylb::MyQuote::loadQuotesFromResource());
    {
        QFile f(QString::fromStdString(m_db));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 8192);
        // The first 4096 bytes stay, header included, so the file can still be recognised as a
        // database. The rest is overwritten with 0xff, up to the old size.
        f.seek(4096);
        f.write(QByteArray(static_cast<int>(f.size()) - 4096, '\xff'));
    }
    m_log->clear();
    EXPECT_FALSE(zu::resetDataBaseData());
    EXPECT_FALSE(logText().empty());
}

// A full disk, as SQLite meets it: the connection's page limit stands for the space left.
TEST_F(BadFileTest, AFullDiskIsToldOnceWithTheReason)
{
    ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
    ASSERT_TRUE(zu::createAllTables(1));
    // Static, so that the handler can use it without a capture. It also lives on between repeated
    // runs of the test, which is why it is cleared first.
    static std::vector<std::string> told;
    told.clear();
    // The failure state is shared by the whole process and decides whether the handler is called
    // again, so it is cleared before the test and once more after it.
    zu::resetStoreWriteFailures();
    zu::setStoreWriteFailureHandler([](std::string const& message) { told.push_back(message); });
    ASSERT_TRUE(zu::connect(false));
    const int pages = getXDB()->getOneIntField("pragma page_count", {}, 0, -1);
    ASSERT_GT(pages, 0);
    // The limit is set to the present size, so the file cannot gain a page. It belongs to this
    // connection only, which is why the test holds the connection open and lets the session join
    // it; one opened anew would not have the limit.
    ASSERT_TRUE(getXDB()->exec(("pragma max_page_count = " + std::to_string(pages)).c_str()));
    {
        zu::StoreSession session(false);
        const std::string big(20000, 'q');
        bool failed = false;
        // A quote of 20000 characters needs several pages at SQLite's default page size, so free
        // space inside the file runs out soon, and 50 bounds the loop. The id and the suffix
        // change in each round, so the unique quote index is not what refuses the row.
        for (int i = 0; i < 50 && !failed; ++i)
            failed = !session.exec("insert into tblQuotes (id, language, quote, author) values (?, 'en', ?, 'x')",
                                   {1000 + i, big + std::to_string(i)});
        EXPECT_TRUE(failed) << "the database could not grow";
    }
    zu::disconnect();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(m_db), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("full"), std::string::npos) << told[0];
    EXPECT_TRUE(zu::storeWriteFailed());
    zu::setStoreWriteFailureHandler(nullptr);
    zu::resetStoreWriteFailures();
}

TEST_F(BadFileTest, ReadOnlyFileFailsClearly)
{
    ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
    ASSERT_TRUE(zu::createAllTables(1));
    getXDB()->disconnect();
    QFile::setPermissions(QString::fromStdString(m_db), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    std::unique_ptr<zutest::ImmutableFile> immutable;
    if (QFile(QString::fromStdString(m_db)).open(QIODevice::ReadWrite)) {
        // Root writes past the permissions: the file system's immutable flag stops it.
        immutable = std::make_unique<zutest::ImmutableFile>(m_db);
        // If the flag cannot be set, or the file still opens for writing in spite of it, there is
        // no read-only file to test; the changes are undone and the test is skipped.
        if (!immutable->isSet() || QFile(QString::fromStdString(m_db)).open(QIODevice::ReadWrite)) {
            immutable.reset();
            QFile::setPermissions(QString::fromStdString(m_db), QFile::ReadOwner | QFile::WriteOwner);
            GTEST_SKIP() << "the file stays writable for this user";
        }
    }
    m_log->clear();
    static std::vector<std::string> told;
    told.clear();
    zu::resetStoreWriteFailures();
    zu::setStoreWriteFailureHandler([](std::string const& message) { told.push_back(message); });
    EXPECT_FALSE(zu::resetDataBaseData());
    EXPECT_NE(logText().find("readonly"), std::string::npos) << logText();
    // The person is told once, with the file and the reason; later failures only count.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(m_db), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("readonly"), std::string::npos) << told[0];
    EXPECT_TRUE(zu::storeWriteFailed());
    EXPECT_FALSE(zu::resetDataBaseData());
    EXPECT_EQ(told.size(), 1u);
    zu::setStoreWriteFailureHandler(nullptr);
    zu::resetStoreWriteFailures();
    // Reading still works.
    EXPECT_EQ(mylb::MyQuote::count(), 0);
    EXPECT_FALSE(getXDB()->isConnected());
    // The flag goes first: while it is set, the system refuses both the change of permissions and
    // the removal of the file with its temporary folder.
    immutable.reset();
    QFile::setPermissions(QString::fromStdString(m_db), QFile::ReadOwner | QFile::WriteOwner);
}

namespace {

// Another process that holds an exclusive lock on the database for `seconds`.
class LockingProcess {
public:
    LockingProcess(std::string const& db, int seconds) : m_db(db)
    {
        m_process.start("sqlite3", {"-batch", QString::fromStdString(db)});
        m_process.waitForStarted(10000);
        // The lock is held while the shell command sleeps between BEGIN EXCLUSIVE and COMMIT. The
        // timeout of 10 seconds lets this process wait if it finds the file busy itself, instead
        // of failing at once.
        m_process.write(
            QString(".timeout 10000\nBEGIN EXCLUSIVE;\n.shell sleep %1\nCOMMIT;\n.quit\n").arg(seconds).toUtf8());
        m_process.waitForBytesWritten(10000);
        m_process.closeWriteChannel();
    }
    // Lets the program end by itself, for up to 30 seconds, since destroying a QProcess that still
    // runs would kill it.
    ~LockingProcess() { m_process.waitForFinished(30000); }

    // Waits until a connection without busy timeout finds the file locked.
    bool waitForLock() const
    {
        // 500 tries with pauses of 10 ms give the other process at least 5 seconds to take the
        // lock. Without this wait a test could do its work before the lock exists.
        for (int i = 0; i < 500; ++i) {
            if (isLocked())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    bool isLocked() const
    {
        sqlite3* h = nullptr;
        // A new handle has no busy timeout, so a lock shows at once as SQLITE_BUSY. SQLite wants
        // the handle closed even when opening failed, so the close below does not depend on the
        // result.
        sqlite3_open_v2(m_db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
        // Reading sqlite_master needs a shared lock, which the exclusive lock of the other process
        // refuses.
        int const rc = sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(h);
        return rc == SQLITE_BUSY;
    }
    void wait() { m_process.waitForFinished(30000); }

private:
    std::string m_db;
    QProcess m_process;
};

}  // namespace

TEST_F(BadFileTest, LockedDatabaseIsWaitedForThenReportedFailed)
{
    if (!haveCli())
        GTEST_SKIP() << "sqlite3 command-line program not found";
    ASSERT_TRUE(storetest::createEmptyDatabase(m_db));
    ASSERT_TRUE(zu::createAllTables(1));

    // A lock shorter than the busy timeout is waited for: nothing is lost.
    {
        // One second against the default timeout that SetUp() has set: the load waits, then
        // succeeds, and the lock must be gone by then.
        LockingProcess other(m_db, 1);
        ASSERT_TRUE(other.waitForLock());
        EXPECT_TRUE(mylb::MyQuote::loadQuotesFromResource());
        EXPECT_FALSE(other.isLocked());
    }
    int const quotes = intValue("select count(*) from tblQuotes");
    EXPECT_GT(quotes, 20);

    // A lock that outlasts the timeout gives a logged failure, and the data stay whole.
    getXDB()->setBusyTimeout(200);
    {
        // Three seconds against 200 milliseconds: the write gives up long before the lock ends.
        // The short timeout stays for the rest of this test, and the next SetUp() restores the
        // default.
        LockingProcess other(m_db, 3);
        ASSERT_TRUE(other.waitForLock());
        m_log->clear();
        EXPECT_FALSE(zu::resetDataBaseData());
        EXPECT_NE(logText().find("database is locked"), std::string::npos) << logText();
        // The count below is read from the same file, so the lock has to be released first.
        other.wait();
    }
    EXPECT_EQ(intValue("select count(*) from tblQuotes"), quotes);
    EXPECT_TRUE(zu::resetDataBaseData());
    EXPECT_EQ(intValue("select count(*) from tblQuotes"), quotes);
}

// ---------------------------------------------------------------------------------------
// Threads

TEST_F(SchemaTest, OperationsFromSeveralThreadsDoNotOverlap)
{
    // Each worker runs whole operations (open on demand, write, close) while the main
    // thread opens and closes the shared connection in between; without the store lock
    // they would close the connection under each other's statements.
    constexpr int kThreads = 4, kRows = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop variable changes while the threads run;
        // failures is one shared counter, and the joins below make sure that it outlives them.
        workers.emplace_back([t, &failures] {
            for (int i = 0; i < kRows; ++i) {
                // The session lives for one round, so the store lock is given back after each row
                // and the other threads can get in between.
                zu::StoreSession session(false);
                // Thread and row number, such as 2-17, make each puzzle key unique, so the count
                // for it must be exactly 1.
                std::string const key = std::to_string(t) + "-" + std::to_string(i);
                if (!session || !session.exec("insert into tblSudoku values (?, ?, ?)", {key, "s", i}) ||
                    session.intField("select count(*) from tblSudoku where puzzle = ?", {key}) != 1)
                    ++failures;
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        zu::connect(false);
        EXPECT_GE(mylb::MyQuote::count(), 0);
        zu::disconnect();
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(intValue("select count(*) from tblSudoku"), kThreads * kRows);
}
