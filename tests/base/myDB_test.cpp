/*
 * Runs the SQLLite connection class and its result sets against real SQLite databases, nearly all
 * of them files in a temporary folder. A test connects in mode 0, 1 or 2, changes data with exec
 * and reads it with execute, which hands out a result set already standing on its first row, or
 * null on failure. Result sets come from one pool shared by the connections and their threads: a
 * caller closes them and does not delete them, and a closed one is handed out again. The later
 * tests cover bound values, locking between connections, the table catalogue and the texts written
 * to the log.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "base/Logger.h"
#include "base/myDB.h"
#include "support/testenv.h"

using mylb::MyRecordset;
using mylb::MyRecordsetSQLLite;
using mylb::SQLLite;
using mylb::SQLValue;

namespace {

// Runs the sqlite3 command-line program on a database; its standard output, trimmed.
QString sqliteCli(QString const& db, QString const& sql)
{
    // The program reads the file on its own, without the classes under test. No exit code is
    // looked at: a run that fails shows as text that does not match.
    QProcess p;
    p.start("sqlite3", {"-batch", db, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

bool haveCli() { return !QStandardPaths::findExecutable("sqlite3").isEmpty(); }

class DBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.reset(new QTemporaryDir(zuvelTestHome() + "/db-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
    }
    void TearDown() override { m_db.disconnect(); }

    std::string path(char const* name) const { return (m_dir->path() + "/" + name).toStdString(); }

    // A connected database "t.db" with a small table t(id, name, score).
    void makeTable()
    {
        // Mode 2 creates the file. A failed assertion here leaves only this helper, and the test
        // goes on.
        ASSERT_TRUE(m_db.connect(path("t.db").c_str(), 2));
        ASSERT_TRUE(m_db.exec("create table t(id integer primary key, name text, score real)"));
        // The third row has a null name, which the tests read back as empty text.
        ASSERT_TRUE(m_db.exec("insert into t values(1,'one',1.5),(2,'two',2.5),(3,null,3.5)"));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir and so destroyed before it: the connection is gone by the time the
    // folder is removed.
    SQLLite m_db;
};

}  // namespace

TEST(StringToSQL, Literals)
{
    // Empty and null text both become the bare keyword null, without quotes, so an empty string
    // cannot be stored through this function.
    EXPECT_STREQ(mylb::stringToSQL(""), "null");
    EXPECT_STREQ(mylb::stringToSQL(nullptr), "null");
    EXPECT_STREQ(mylb::stringToSQL("a'b"), "'a''b'");
    EXPECT_STREQ(mylb::stringToSQL("''"), "''''''");

    std::string const letters(2000, 'x');
    // At most 1023 characters go between the quotes; the rest of the 2000 is cut.
    EXPECT_EQ(mylb::stringToSQL(letters.c_str()), "'" + std::string(1023, 'x') + "'");

    // A doubled apostrophe that would not fit whole is left out.
    std::string quoteAt1023(1022, 'y');
    // 1022 letters leave one place, too few for the doubled apostrophe. Half of it would break the
    // literal, so the text ends there and the zz is dropped too.
    quoteAt1023 += "'zz";
    EXPECT_EQ(mylb::stringToSQL(quoteAt1023.c_str()), "'" + std::string(1022, 'y') + "'");
    // One letter fewer leaves two places: the doubled apostrophe fills them, 1021 + 2 = 1023, and
    // the literal ends in three apostrophes, the last being the closing one.
    std::string quoteAt1022(1021, 'y');
    quoteAt1022 += "'zz";
    EXPECT_EQ(mylb::stringToSQL(quoteAt1022.c_str()), "'" + std::string(1021, 'y') + "'''");
}

TEST(StringToSQL, ReadsBackThroughSQLite)
{
    SQLLite db;
    ASSERT_TRUE(db.connect(":memory:", 2));
    for (char const* text : {"plain", "it's", "'", "''x''", "a\"b;--", "Zuvel \xc3\xa9\xe2\x82\xac"}) {
        std::string const sql = std::string("select ") + mylb::stringToSQL(text);
        std::string got;
        ASSERT_TRUE(db.getOneStrField(got, sql.c_str(), {}, 0)) << text;
        EXPECT_EQ(got, text);
    }
    EXPECT_TRUE(db.isData("select 1 where null is null"));
    // The literal made from empty text is the keyword, so the condition reads null is null and
    // gives a row, as the plain statement above does.
    std::string const sql = std::string("select 1 where ") + mylb::stringToSQL("") + " is null";
    EXPECT_TRUE(db.isData(sql.c_str()));
}

TEST(StringToSQL, BufferBelongsToTheThread)
{
    // The pointer leads into a buffer of this thread. Were it shared, the thousand calls below
    // would have replaced the text before it is compared.
    char const* mine = mylb::stringToSQL("main");
    std::thread other([] {
        for (int i = 0; i < 1000; ++i)
            mylb::stringToSQL("another thread's text");
    });
    other.join();
    EXPECT_STREQ(mine, "'main'");
}

TEST(FieldTypeName, Letters)
{
    struct {
        char type;
        char const* name;
    } const cases[] = {{'A', "int"}, {'I', "int"}, {'R', "real"}, {'T', "text"}, {'X', "text"}, {0, "text"}};
    for (auto const& c : cases)
        EXPECT_STREQ(mylb::getFieldTypeName(c.type), c.name) << c.type;
}

TEST_F(DBTest, ConnectModes)
{
    SQLLite ro, rw;
    // Modes 0 and 1 need an existing file and leave none behind when they fail; only mode 2
    // creates one.
    EXPECT_FALSE(ro.connect(path("missing.db").c_str(), 0));
    EXPECT_FALSE(rw.connect(path("missing.db").c_str(), 1));
    EXPECT_FALSE(rw.isConnected());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("missing.db"))));
    EXPECT_FALSE(rw.getError().empty());

    ASSERT_TRUE(m_db.connect(path("new.db").c_str(), 2));
    EXPECT_TRUE(m_db.isConnected());
    EXPECT_EQ(m_db.getTypeId(), 39);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path("new.db"))));
    ASSERT_TRUE(m_db.exec("create table a(x)"));
    m_db.disconnect();

    // Read-only refuses writes, read-write takes them.
    ASSERT_TRUE(ro.connect(path("new.db").c_str(), 0));
    EXPECT_FALSE(ro.exec("insert into a values(1)"));
    EXPECT_NE(ro.getError().find("readonly"), std::string::npos) << ro.getError();
    ro.disconnect();
    ASSERT_TRUE(rw.connect(path("new.db").c_str(), 1));
    EXPECT_TRUE(rw.exec("insert into a values(1)"));
}

TEST_F(DBTest, ConnectWhileOpenKeepsTheFirstDatabase)
{
    ASSERT_TRUE(m_db.connect(path("first.db").c_str(), 2));
    m_db.disconnect();
    ASSERT_TRUE(m_db.connect(path("first.db").c_str(), 0));
    // Connecting while open reports success but changes neither the database nor the mode:
    // second.db never comes into being and the write below is still refused. Switching needs a
    // disconnect first.
    EXPECT_TRUE(m_db.connect(path("second.db").c_str(), 2));
    EXPECT_EQ(m_db.getPath(), path("first.db"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("second.db"))));
    EXPECT_FALSE(m_db.exec("create table a(x)"));  // still read-only

    // Without a path the remembered one is used; with none at all nothing opens.
    m_db.disconnect();
    // The path is remembered across the disconnect, while the mode is taken from this call, so
    // writing now works.
    EXPECT_TRUE(m_db.connect(nullptr, 1));
    EXPECT_TRUE(m_db.exec("create table a(x)"));
    SQLLite none;
    EXPECT_FALSE(none.connect(nullptr, 2));
}

TEST_F(DBTest, RepeatedDisconnectAndReconnect)
{
    m_db.disconnect();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_db.connect(path("r.db").c_str(), 2));
        EXPECT_TRUE(m_db.exec("create table if not exists a(x)"));
        m_db.disconnect();
        m_db.disconnect();
        EXPECT_FALSE(m_db.isConnected());
    }
}

TEST_F(DBTest, ClosedConnectionFailsCleanly)
{
    // Without a connection the calls fail by their result: false, null, 0, or the default passed
    // in, as with -7. An output buffer keeps what it held.
    EXPECT_FALSE(m_db.exec("create table a(x)"));
    EXPECT_FALSE(m_db.exec("create table a(x)", {}));
    EXPECT_EQ(m_db.execute("select 1"), nullptr);
    EXPECT_EQ(m_db.execute("select ?", {1}), nullptr);
    EXPECT_FALSE(m_db.isData("select 1"));
    EXPECT_EQ(m_db.getOneIntField("select 1", 0, -7), -7);
    char buf[8] = "keep";
    EXPECT_FALSE(m_db.getOneStrField(buf, sizeof buf, "select 'x'", 0));
    EXPECT_STREQ(buf, "keep");
    EXPECT_FALSE(m_db.prepareSQL("select 1"));
    EXPECT_EQ(m_db.changes(), 0);
}

// Files that are not usable databases fail at connect or at the first statement,
// with SQLite's reason as the error text.
TEST_F(DBTest, BrokenFilesFailClearly)
{
    {
        QFile f(QString::fromStdString(path("text.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("this is a game file, not a database\n").repeated(200));
    }
    // SQLite opens a file without reading it, so connect has to read from it for this to fail here
    // and not at the first statement.
    EXPECT_FALSE(m_db.connect(path("text.db").c_str(), 1));
    EXPECT_NE(m_db.getError().find("not a database"), std::string::npos) << m_db.getError();
    EXPECT_FALSE(m_db.isConnected());
    EXPECT_FALSE(m_db.connect(m_dir->path().toStdString().c_str(), 0));  // a folder

    // A real database with a data page overwritten by garbage, and one cut in half.
    ASSERT_TRUE(m_db.connect(path("big.db").c_str(), 2));
    ASSERT_TRUE(m_db.exec("create table t(id integer primary key, v text)"));
    ASSERT_TRUE(m_db.exec("with recursive n(i) as (select 1 union all select i+1 from n where i<2000)"
                          " insert into t select i, printf('%0200d', i) from n"));
    m_db.disconnect();
    QByteArray bytes;
    {
        QFile f(QString::fromStdString(path("big.db")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    // 2000 rows of 200 digits make some 400,000 bytes. This makes sure that the overwritten range,
    // up to 8 * 4096, and the cut both fall inside the stored data.
    ASSERT_GT(bytes.size(), 16 * 4096);
    QByteArray smashed = bytes;
    // Bytes 12288 to 32767 are overwritten, which leaves the start of the file with its header
    // whole, so the damage may come to light only when rows are read.
    for (int i = 3 * 4096; i < 8 * 4096; ++i)
        smashed[i] = static_cast<char>(i * 7919);
    QByteArray const half = bytes.left(bytes.size() / 2);
    for (auto const& [name, content] : {std::pair<char const*, QByteArray>{"smashed.db", smashed}, {"half.db", half}}) {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        SQLLite db;
        bool failed = !db.connect(path(name).c_str(), 1);
        if (!failed) {
            // Reading every row meets the damage.
            MyRecordset* rs = db.execute("select count(*), sum(length(v)) from t");
            failed = rs == nullptr;
            if (rs)
                rs->close();
        }
        EXPECT_TRUE(failed) << name;
        EXPECT_NE(db.getError().find("malformed"), std::string::npos) << name << ": " << db.getError();
    }
}

TEST_F(DBTest, QueriesAndEmptyResults)
{
    makeTable();
    MyRecordset* rs = m_db.execute("select id, name, score from t order by id");
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->isOpen());
    EXPECT_EQ(rs->getFieldCount(), 3);
    EXPECT_STREQ(rs->getFieldName(1), "name");
    std::string seen;
    // The row is read before the first move, or row 1 would be lost. The null name of row 3 reads
    // as empty text, giving 3| at the end.
    for (; !rs->eof(); rs->moveNext())
        seen += std::to_string(rs->getIntValue(0)) + rs->getStrValue(1) + "|";
    EXPECT_EQ(seen, "1one|2two|3|");
    // Past the end nothing starts over.
    EXPECT_FALSE(rs->moveNext());
    // SQLite starts a finished statement again when it is stepped once more, so the result set
    // itself has to remember that it has ended.
    EXPECT_TRUE(rs->eof());
    EXPECT_STREQ(rs->getStrValue(0), "");
    rs->close();
    EXPECT_FALSE(rs->isOpen());

    rs = m_db.execute("select id from t where id > 100");
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->eof());
    EXPECT_STREQ(rs->getStrValue(0), "");
    EXPECT_EQ(rs->getIntValue(0), 0);
    rs->close();

    EXPECT_FALSE(m_db.isData("select id from t where id > 100"));
    EXPECT_TRUE(m_db.isData("select id from t where id = 2"));
    // No row is not a failure: the result is 0, and the default 42 is kept for statements that do
    // not run.
    EXPECT_EQ(m_db.getOneIntField("select id from t where id > 100", 0, 42), 0);
    EXPECT_EQ(m_db.getOneIntField("select id from t where name='two'", 0, 42), 2);
    EXPECT_EQ(m_db.getOneIntField("select id from t where id = 2", 5, 42), 0);  // no such column
    char buf[4] = "old";
    // Success without a row empties the buffer, whereas a query on a closed connection left it as
    // it was.
    EXPECT_TRUE(m_db.getOneStrField(buf, sizeof buf, "select name from t where id > 100", 0));
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(m_db.getOneStrField(buf, sizeof buf, "select 'abcdef'", 0));
    EXPECT_STREQ(buf, "abc");  // cut to fit, terminated
    EXPECT_TRUE(m_db.getOneStrField(buf, 0, "select 'abcdef'", 0));

    // An empty statement runs as a query without rows.
    rs = m_db.execute("  -- nothing");
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->getFieldCount(), 0);
    rs->close();
}

TEST_F(DBTest, FailedQueriesLeaveTheResultSetFree)
{
    makeTable();
    MyRecordset* first = m_db.execute("select 1");
    ASSERT_NE(first, nullptr);
    first->close();
    // Taken while one result set is free. The failing calls below must give back what they take,
    // or the pool would grow.
    std::size_t const size = MyRecordsetSQLLite::poolSize();
    EXPECT_EQ(m_db.execute("selec id from t"), nullptr);
    EXPECT_EQ(m_db.execute("select nosuch from t"), nullptr);
    EXPECT_EQ(m_db.execute("select ? from t", {1, 2}), nullptr);
    EXPECT_EQ(m_db.getOneIntField("selec 1", 0, -3), -3);
    EXPECT_FALSE(m_db.isData("selec 1"));
    std::string s = "kept";
    EXPECT_FALSE(m_db.getOneStrField(s, "selec 1", {}, 0));
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(MyRecordsetSQLLite::poolSize(), size);
    // The free result set is the one handed out next.
    MyRecordset* again = m_db.execute("select 2");
    EXPECT_EQ(again, first);
    again->close();

    EXPECT_FALSE(m_db.exec("insert into nosuch values(1)"));
    EXPECT_NE(m_db.getError().find("no such table: nosuch"), std::string::npos) << m_db.getError();
    EXPECT_FALSE(m_db.exec("insert into t values(1,'dup',0)"));
    EXPECT_NE(m_db.getError().find("UNIQUE"), std::string::npos) << m_db.getError();
}

TEST_F(DBTest, OpenResultSetsKeepTheirRowsAndAddresses)
{
    makeTable();
    MyRecordset* a = m_db.execute("select id, name from t order by id");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->moveNext());
    MyRecordset* b = m_db.execute("select id from t order by id desc");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Many more queries meanwhile grow the pool; a's address and row stay.
    std::vector<MyRecordset*> more;
    for (int i = 0; i < 40; ++i) {
        more.push_back(m_db.execute("select name from t"));
        ASSERT_NE(more.back(), nullptr);
    }
    EXPECT_EQ(a->getIntValue(0), 2);
    EXPECT_STREQ(a->getStrValue(1), "two");
    EXPECT_EQ(b->getIntValue(0), 3);
    ASSERT_TRUE(a->moveNext());
    EXPECT_EQ(a->getIntValue(0), 3);
    for (MyRecordset* rs : more)
        rs->close();
    a->close();
    b->close();
}

TEST_F(DBTest, ValuesTypesAndNames)
{
    makeTable();
    // The columns have no declared type, so the letters checked below can come only from the
    // stored values: I, R and T, then B for the blob and T for null.
    ASSERT_TRUE(m_db.exec("create table v(i, r, s, b, n)"));
    ASSERT_TRUE(m_db.exec("insert into v values(7, 2.25, 'txt', x'00ff', null)"));
    MyRecordset* rs = m_db.execute("select i, r, s, b, n, i as I from v");
    ASSERT_NE(rs, nullptr);
    std::string types;
    for (int c = 0; c < rs->getFieldCount(); ++c)
        types += rs->getFieldType(c);
    EXPECT_EQ(types, "IRTBTI");
    EXPECT_STREQ(rs->getStrValue(4), "");
    EXPECT_STREQ(rs->getStrValue(0), "7");
    EXPECT_EQ(rs->getIntValue(1), 2);
    EXPECT_DOUBLE_EQ(rs->getDoubleValue(1), 2.25);
    EXPECT_FLOAT_EQ(rs->getFloatValue(1), 2.25f);
    EXPECT_EQ(rs->getIntValue(2), 0);
    // Out-of-range columns give neutral values.
    EXPECT_STREQ(rs->getStrValue(-1), "");
    EXPECT_STREQ(rs->getStrValue(99), "");
    EXPECT_EQ(rs->getFieldType(99), 'T');
    EXPECT_STREQ(rs->getFieldName(99), "");

    // By name: without regard to case, the last column of that name first.
    auto* sq = static_cast<MyRecordsetSQLLite*>(rs);
    // Columns 0 and 5 both match i when case is ignored, and the later one wins.
    EXPECT_EQ(sq->getFieldIndex("i"), 5);
    EXPECT_EQ(sq->getFieldIndex("S"), 2);
    EXPECT_EQ(sq->getFieldIndex("nosuch"), -1);
    EXPECT_STREQ(rs->getStrValue("S"), "txt");
    // An unknown name gives a null pointer for text, unlike an index out of range, which gives an
    // empty string; a caller must check before using it as text.
    EXPECT_EQ(rs->getStrValue("nosuch"), nullptr);
    EXPECT_EQ(rs->getIntValue("nosuch"), 0);
    EXPECT_DOUBLE_EQ(rs->getDoubleValue("R"), 2.25);
    EXPECT_FLOAT_EQ(rs->getFloatValue("nosuch"), 0.0f);
    rs->close();
    EXPECT_TRUE(rs->toCSV("x", "y", ',', '"'));
}

// Disconnecting finalises the statements of result sets still open; those result
// sets end up closed, and closing them again does nothing.
TEST_F(DBTest, DisconnectWithOpenResultSets)
{
    makeTable();
    MyRecordset* rs = m_db.execute("select id from t");
    ASSERT_NE(rs, nullptr);
    // A prepared statement is left open too. SQLite does not close a connection completely while
    // statements remain, so disconnect has to end both, and finalizeSQL afterwards must do no
    // harm.
    ASSERT_TRUE(m_db.prepareSQL("select name from t"));
    m_db.disconnect();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->moveNext());
    EXPECT_STREQ(rs->getStrValue(0), "");
    EXPECT_EQ(rs->getFieldCount(), 0);
    rs->close();
    rs->close();
    m_db.finalizeSQL();

    // The detached result set is free and serves the next query.
    ASSERT_TRUE(m_db.connect(nullptr, 1));
    MyRecordset* next = m_db.execute("select count(*) from t");
    // rs and next are now the same object, so a late close through rs would end the new query. A
    // pointer must not be used once its result set has been given back.
    EXPECT_EQ(next, rs);
    EXPECT_EQ(next->getIntValue(0), 3);
    next->close();

    // A connection destroyed while a result set is open.
    MyRecordset* orphan;
    {
        SQLLite other;
        ASSERT_TRUE(other.connect(path("t.db").c_str(), 0));
        orphan = other.execute("select id from t");
        ASSERT_NE(orphan, nullptr);
    }
    EXPECT_FALSE(orphan->isOpen());
    orphan->close();
}

TEST_F(DBTest, BoundValuesAreStoredAsTheyStand)
{
    makeTable();
    ASSERT_TRUE(m_db.exec("create table b(k integer, s text, r real)"));
    std::string const longText(5000, 'm');
    std::string const hostile = "x'); drop table t; --";
    // The length is given because the literal alone would end at the zero byte; all three bytes
    // must be stored.
    std::string const withNul("a\0b", 3);
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?)", {1, hostile, 0.5}));
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?)", {2, longText, nullptr}));
    // textOrNull turns empty text into null, while the plain empty string bound in the next row
    // stays an empty string.
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?)", {3, SQLValue::textOrNull(""), 1e300}));
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?)", {4, "", -2}));
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?)", {5, withNul, 0}));
    // This number is 2^53 + 1, which a double cannot hold: going through one would store
    // 9007199254740992. The semicolon at the end is accepted, as no second statement follows.
    ASSERT_TRUE(m_db.exec("insert into b values(?,?,?);", {9007199254740993LL, SQLValue::textOrNull("z"), 0}));
    EXPECT_EQ(m_db.changes(), 1);
    EXPECT_EQ(m_db.lastInsertId(), 6);

    EXPECT_TRUE(m_db.isData("select 1 from t where id = 3"));
    std::string s;
    ASSERT_TRUE(m_db.getOneStrField(s, "select s from b where k = ?", {1}));
    EXPECT_EQ(s, hostile);
    ASSERT_TRUE(m_db.getOneStrField(s, "select s from b where k = ?", {2}));
    EXPECT_EQ(s.size(), 5000u);
    EXPECT_TRUE(m_db.isData("select 1 from b where k = 3 and s is null"));
    EXPECT_TRUE(m_db.isData("select 1 from b where k = 4 and s = ''"));
    // For text SQLite counts only up to the first zero byte, so the value is cast to a blob to get
    // all 3.
    EXPECT_EQ(m_db.getOneIntField("select length(cast(s as blob)) from b where k = ?", {5}, 0, -1), 3);
    EXPECT_EQ(m_db.getOneIntField("select k from b where s is ?", {SQLValue::textOrNull("")}, 0, -1), 3);
    EXPECT_EQ(m_db.getOneIntField("select count(*) from b where s = ?", {"z"}, 0, -1), 1);
    // The same numbered parameter stands twice in the text but counts once, so a single value is
    // right; with 1 it selects k from 1 to 2.
    MyRecordset* rs = m_db.execute("select k, s from b where k >= ?1 and k <= ?1 + 1 order by k", {1});
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->getIntValue(0), 1);
    ASSERT_TRUE(rs->moveNext());
    EXPECT_EQ(rs->getIntValue(0), 2);
    EXPECT_FALSE(rs->moveNext());
    rs->close();

    // Wrong numbers of values and several statements in one text are refused.
    EXPECT_FALSE(m_db.exec("insert into b values(?,?,?)", {1, 2}));
    EXPECT_NE(m_db.getError().find("2 values given for 3 parameters"), std::string::npos);
    EXPECT_FALSE(m_db.exec("insert into b values(?,?,?)", {1, 2, 3, 4}));
    // Refused as a whole: the row with k = 1 is also still there, as the count of 6 below shows.
    EXPECT_FALSE(m_db.exec("delete from b where k = ?; drop table t", {1}));
    EXPECT_FALSE(m_db.exec("", {}));
    EXPECT_TRUE(m_db.isData("select 1 from t"));
    EXPECT_EQ(m_db.getOneIntField("select count(*) from b", 0, -1), 6);
    m_db.disconnect();

    if (!haveCli())
        GTEST_SKIP() << "sqlite3 command-line program not found";
    QString const file = QString::fromStdString(path("t.db"));
    EXPECT_EQ(sqliteCli(file, "select s from b where k = 1"), QString::fromStdString(hostile));
    EXPECT_EQ(sqliteCli(file, "select length(s) from b where k = 2"), "5000");
    EXPECT_EQ(sqliteCli(file, "select typeof(s) || ',' || typeof(r) from b where k = 3"), "null,real");
    EXPECT_EQ(sqliteCli(file, "select k from b where k > 5"), "9007199254740993");
    EXPECT_EQ(sqliteCli(file, "select count(*) from t"), "3");
}

// Connections on several threads share the pool: no result set is handed out twice.
TEST_F(DBTest, PoolServesSeveralThreads)
{
    makeTable();
    m_db.disconnect();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            SQLLite db;
            if (!db.connect(path("t.db").c_str(), 0)) {
                ++wrong;
                return;
            }
            for (int i = 0; i < 300; ++i) {
                // Runs through the ids 1 to 3, for example (3 + 1) % 3 + 1 = 2 for t = 3, i = 1.
                // With t bound as well, a row from another thread's query would show.
                int const want = (t + i) % 3 + 1;
                // Two result sets are open at once in a thread, so the pool is asked for up to
                // eight at a time.
                MyRecordset* a = db.execute("select id, ? from t where id = ?", {t, want});
                MyRecordset* b = db.execute("select count(*) from t");
                if (!a || !b || a == b || a->getIntValue(0) != want || a->getIntValue(1) != t || b->getIntValue(0) != 3)
                    ++wrong;
                if (a)
                    a->close();
                if (b)
                    b->close();
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
}

// A database that another connection holds locked is waited for.
TEST_F(DBTest, BusyDatabaseIsWaitedFor)
{
    makeTable();
    SQLLite holder;
    ASSERT_TRUE(holder.connect(path("t.db").c_str(), 1));
    // An exclusive transaction keeps other connections from reading as well as writing, which is
    // why even the count below fails at once.
    ASSERT_TRUE(holder.exec("begin exclusive"));

    SQLLite impatient;
    impatient.setBusyTimeout(0);
    ASSERT_TRUE(impatient.connect(path("t.db").c_str(), 1));
    EXPECT_FALSE(impatient.exec("insert into t values(10,'ten',0)"));
    EXPECT_NE(impatient.getError().find("locked"), std::string::npos) << impatient.getError();
    EXPECT_EQ(impatient.execute("select count(*) from t"), nullptr);
    impatient.disconnect();

    std::atomic<bool> released{false};
    std::thread commit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Set before the commit, so an insert that had to wait for the lock must find it true.
        released = true;
        holder.exec("insert into t values(11,'eleven',0)");
        holder.exec("commit");
    });
    SQLLite patient;
    EXPECT_EQ(patient.busyTimeout(), SQLLite::kDefaultBusyTimeoutMs);
    ASSERT_TRUE(patient.connect(path("t.db").c_str(), 1));
    bool const written = patient.exec("insert into t values(12,'twelve',0)", {});
    // Joined before anything is checked: holder and released are in use by the thread until then.
    commit.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(released);
    EXPECT_EQ(patient.getOneIntField("select count(*) from t where id > 10", 0, -1), 2);
}

TEST_F(DBTest, Catalogue)
{
    makeTable();
    ASSERT_TRUE(m_db.exec("create table \"it's\"(k INTEGER not null default 4, txt varchar(9), primary key(k))"));
    m_db.getAllTable(nullptr);
    ASSERT_EQ(m_db.getTables().size(), 2u);
    EXPECT_EQ(m_db.getTables()[0].m_name, "it's");
    EXPECT_EQ(m_db.getTables()[1].m_name, "t");

    mylb::DatabaseTable odd = m_db.getTables()[0];
    m_db.getFields(odd);
    ASSERT_EQ(odd.m_fields.size(), 2u);
    EXPECT_EQ(odd.m_fields[0].m_name, "k");
    EXPECT_EQ(odd.m_fields[0].m_type, 'I');
    EXPECT_FALSE(odd.m_fields[0].m_allowNull);
    EXPECT_EQ(odd.m_fields[0].m_default, "4");
    EXPECT_TRUE(odd.m_fields[0].m_primaryKey);
    EXPECT_EQ(odd.m_fields[1].m_type, 'T');
    EXPECT_TRUE(odd.m_fields[1].m_allowNull);
    EXPECT_FALSE(odd.m_fields[1].m_primaryKey);
    m_db.getFields(odd);  // appends
    // 2 + 2 fields: whoever reads a table again must start from an empty list.
    EXPECT_EQ(odd.m_fields.size(), 4u);

    // The builders give statements SQLite runs; read back, the table is the same.
    mylb::DatabaseTable made;
    made.m_name = "made";
    // The entry with the empty name ends the list, so the one called after is not reached.
    // addFields also replaces what was there, which removes dropped and leaves 3 fields.
    mylb::DatabaseField const list[] = {{"a", 'I', false, "", true},
                                        {"b", 'R', true, "", false},
                                        {"c", 'T', true, "", true},
                                        {"", 'I', true, "", false},
                                        {"after", 'I', true, "", false}};
    made.addField("dropped", 'T');
    made.addFields(list);
    ASSERT_EQ(made.m_fields.size(), 3u);
    std::stringstream create;
    made.createSQLCreateForMSAccess(create);
    // Key columns are gathered in one clause at the end, which SQLite needs when there is more
    // than one.
    EXPECT_EQ(create.str(), "create table made(a int,b real,c text, primary key (a,c))");
    ASSERT_TRUE(m_db.exec(create.str().c_str()));
    // SQLite refuses to add a NOT NULL column without a default that is not null, so the 7 is what
    // makes this statement run.
    mylb::DatabaseField extra{"d", 'A', false, "7", false};
    std::stringstream alter;
    extra.createField(alter, "made");
    EXPECT_EQ(alter.str(), "alter table made add column d int default 7 NOT NULL");
    ASSERT_TRUE(m_db.exec(alter.str().c_str()));
    mylb::DatabaseTable back;
    back.m_name = "made";
    m_db.getFields(back);
    ASSERT_EQ(back.m_fields.size(), 4u);
    EXPECT_TRUE(back.m_fields[0].m_primaryKey && back.m_fields[2].m_primaryKey);
    EXPECT_EQ(back.m_fields[3].m_default, "7");
    std::stringstream all;
    back.sqlToReadAll(all);
    EXPECT_EQ(all.str(), "select a,b,c,d from made");
    EXPECT_TRUE(m_db.isData(("select count(*) from (" + all.str() + ")").c_str()));
    std::stringstream plain;
    mylb::DatabaseTable nokey;
    nokey.m_name = "n";
    nokey.addField("x", 'X');
    nokey.createSQLCreateForMSAccess(plain);
    EXPECT_EQ(plain.str(), "create table n(x text)");

    mylb::DatabaseTable a, b;
    a.m_name = "alpha";
    b.m_name = "beta";
    EXPECT_LT(a.compare(b), 0);
    EXPECT_EQ(a.compare(a), 0);
    // The sort direction is static and shared by all tables, so it is put back for the tests that
    // follow.
    mylb::DatabaseTable::isAscOrder = false;
    EXPECT_GT(a.compare(b), 0);
    mylb::DatabaseTable::isAscOrder = true;
}

namespace {

// Points the log writer (borrowed when the binary has one already) at a file of its own.
class DBLogTest : public DBTest {
protected:
    void SetUp() override
    {
        DBTest::SetUp();
        // A log writer that exists already is borrowed: its path and switch are saved so that
        // TearDown can restore them. Otherwise the fixture makes one and owns it.
        if (mylb::Logger::isReady()) {
            m_log = mylb::Logger::pMe;
            m_savedPath = m_log->getPath();
            m_savedOn = m_log->isOn();
        } else {
            m_own = std::make_unique<mylb::Logger>();
            m_log = m_own.get();
        }
        m_log->setPath(path("log.txt"));
        m_log->clear();
        m_log->setOn(true);
        m_log->setQt(false);
        m_log->setConsole(false);
        m_log->setIndent(0);
    }
    void TearDown() override
    {
        DBTest::TearDown();
        if (!m_own) {
            m_log->setOn(m_savedOn);
            m_log->setPath(m_savedPath);
        }
    }
    std::string logText() const
    {
        QFile f(QString::fromStdString(path("log.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    std::unique_ptr<mylb::Logger> m_own;
    mylb::Logger* m_log = nullptr;
    std::string m_savedPath;
    bool m_savedOn = false;
};

}  // namespace

TEST_F(DBLogTest, FailuresAreLogged)
{
    std::string const missing = path("missing.db");
    EXPECT_FALSE(m_db.connect(missing.c_str(), 1));
    // connect logs the path and SQLite's reason, exec the statement and the reason; execute below
    // has a form of its own.
    EXPECT_EQ(logText(), "SQLLite connection fail:" + missing + "\n" + m_db.getError() + "\n");

    makeTable();
    m_log->clear();
    EXPECT_FALSE(m_db.exec("insert into nosuch values(1)"));
    EXPECT_EQ(logText(), "SQL Error:insert into nosuch values(1)\nno such table: nosuch\n");

    m_log->clear();
    EXPECT_EQ(m_db.execute("selec 1"), nullptr);
    QString const text = QString::fromStdString(logText());
    // A failed execute writes a time stamp, the reason and a rule of 49 equals signs, without the
    // statement. The time changes with each run, so a pattern is matched, anchored at both ends to
    // let nothing extra through.
    QRegularExpression const form("^\\d{4}-[A-Z][a-z]+-\\d{1,2} \\d{1,2}:\\d{1,2}:\\d{1,2}\n"
                                  "Error of SQLLite: near \"selec\": syntax error\n"
                                  "={49}\n\n$");
    EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();

    // Bound forms log the same way.
    m_log->clear();
    EXPECT_FALSE(m_db.exec("delete from t where id = ?", {1, 2}));
    EXPECT_EQ(logText(), "SQL Error:delete from t where id = ?\n2 values given for 1 parameters\n");
    m_log->clear();
    EXPECT_EQ(m_db.execute("select * from t where id = ?", {}), nullptr);
    EXPECT_NE(logText().find("Error of SQLLite: 0 values given for 1 parameters\n"), std::string::npos) << logText();

    // Successful work and logging off write nothing.
    m_log->clear();
    EXPECT_TRUE(m_db.isData("select 1 from t"));
    m_log->setOn(false);
    // The same failure as at the start of the test, so the empty log is due to the switch alone.
    EXPECT_FALSE(m_db.exec("insert into nosuch values(1)"));
    EXPECT_EQ(logText(), "");
}
