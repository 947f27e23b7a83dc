/*
 * Opens, checks, creates and guards the program's single database connection. Store operations run
 * inside a StoreSession, which takes the store lock, borrows or opens the connection and remembers
 * failures; a StoreTransaction on top of it keeps or rolls back the writes as a whole. Statements
 * that fail in StoreSession::exec() pass through noteWriteFailure(), which sorts out the
 * file-level failures, counts them and tells the first one to a handler. For start-up there are
 * functions that set the path, judge an existing file, move a damaged one aside and create the
 * schema. The path must be set before connect() or createAllTables(), which refuse an empty one.
 */
#include "store/zuDB.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <sstream>

#include "base/Logger.h"
#include "store/gameFile.h"
#include "store/myQuote.h"
#include "store/storeSeam.h"

mylb::SQLLite* getXDB()
{
    // Created on first use, so the order in which other files initialize their statics does not
    // matter.
    static mylb::SQLLite connection;
    return &connection;
}

namespace {
// Whenever the store is part of the program, the framework's store interface leads here.
const bool s_storeInstalled = (zu::installGameStore(), true);
}  // namespace

namespace zu {

namespace {

// The stored path, reached through a function so that it exists whenever it is first asked for.
// setPathToDB() and the functions that open the connection touch it under storeMutex().
std::string& dbPath()
{
    static std::string path;
    return path;
}

// The blanks at both ends let it stand directly between the keywords and the name: "create table"
// and "tblAppl" become "create table IF NOT EXISTS tblAppl".
char const* const kIfNotExists = " IF NOT EXISTS ";

std::string createTable(char const* name, char const* columns)
{
    std::stringstream sql;
    sql << "create table" << kIfNotExists << name << " (" << columns << ")";
    return sql.str();
}

// Fails when the index is there already, and also when existing rows break the uniqueness. In the
// second case the index stays absent, and the schema check at the end of createAllTables() finds
// that out.
std::string createUniqueIndex(char const* index, char const* table, char const* columns)
{
    std::stringstream sql;
    sql << "create unique index " << index << " on " << table << " (" << columns << ")";
    return sql.str();
}

// The loop writes the columns value_0 and value_1, each with its comma, so the primary key clause
// can follow directly.
std::string gameEAColumns()
{
    std::stringstream sql;
    sql << "game_var_id integer not null, ea_index integer not null, name text not null,";
    for (int side = 0; side < 2; ++side)
        sql << " value_" << side << " real not null,";
    sql << " primary key (game_var_id, ea_index)";
    return sql.str();
}

// The inner join leaves out archived games whose game_var_id has no variant row. The stored result
// becomes text: 0 gives '1-0', 1 gives '0-1', 2 gives '1/2-1/2', and other values, null included,
// give an empty string.
std::string createArchiveView()
{
    std::stringstream sql;
    sql << "create view" << kIfNotExists << VW_GAME_ARCHVE << " as select"
        << " A.game_id as game_id, A.game_var_id as game_var_id, A.moves as moves,"
        << " A.board_setup as board_setup, A.game_setup as game_setup, V.game_code as game_code,"
        << " A.comments as comments, A.create_date as create_date,"
        << " A.first_player as first_player, A.second_player as second_player,"
        << " case A.result when 0 then '1-0' when 1 then '0-1' when 2 then '1/2-1/2' else '' end as result"
        << " from " << TBL_GAME_ARCHVE << " A inner join " << TBL_DF_GAME_VAR << " V on A.game_var_id = V.game_var_id";
    return sql.str();
}

// Every object the schema must have, by type.
struct SchemaObject {
    char const* type;
    char const* name;
};
// createAllTables() looks up each entry in sqlite_master by exact type and name, including upper
// and lower case. An object created there but not listed here could be missing unnoticed; one
// listed here but not created makes createAllTables() return false.
SchemaObject const kSchema[] = {
    {"table", TBL_APPL},        {"table", TBL_APPL_ATTR},       {"table", TBL_GAME_ATTR},
    {"table", TBL_DF_GAME},     {"table", TBL_GAME_BEGIN_DB},   {"table", TBL_DF_GAME_VAR},
    {"table", TBL_GAME_ARCHVE}, {"index", "tblGameArchive_UK"}, {"table", TBL_GAME_EA},
    {"table", TBL_OPENINGS},    {"table", TBL_GAME_PUZZLE},     {"index", "tblPuzzle_UK"},
    {"table", "tblQuotes"},     {"index", "tblQuotes_UK"},      {"table", TBL_SUDOKU},
    {"table", TBL_POSITIONS},   {"view", VW_GAME_ARCHVE},
};

}  // namespace

void noteWriteFailure(sqlite3* handle);

namespace {

// The error number of the last system call that failed on the database file or its
// journal (SQLite's own error number is often overwritten by the roll-back after it).
bool lastWriteHadNoRoom(sqlite3* handle)
{
    // No space left on the device, a file over the size limit, or a used-up quota: to the user all
    // three mean a full disk.
    auto noRoom = [](int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; };
    int error = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && noRoom(error))
        return true;
    sqlite3_file* journal = nullptr;
    // SQLite can hand out a journal object that is not open; its pMethods is then null, and
    // calling through it would crash.
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
        journal->pMethods && journal->pMethods->xFileControl) {
        error = 0;
        if (journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &error) == SQLITE_OK && noRoom(error))
            return true;
    }
    // Last resort, when neither file reports a lack of room: the error number SQLite keeps for the
    // connection.
    return noRoom(sqlite3_system_errno(handle));
}

}  // namespace

// Must be called straight after the failed statement, because the next call on the same handle
// replaces the error code and the message.
std::string writeFailureReason(sqlite3* handle)
{
    if (!handle)
        return "the database cannot be opened";
    // A write the disk (or the file-size limit) had no room for reads "disk I/O error" in
    // SQLite's words when the system refused it outright.
    const int code = sqlite3_errcode(handle) & 0xff;
    // The low byte is the primary code, so the detailed I/O errors count too: a failed write is
    // 778, and 778 & 0xff is 10, SQLITE_IOERR.
    if (code == SQLITE_FULL || (code == SQLITE_IOERR && lastWriteHadNoRoom(handle)))
        return "the disk is full";
    return sqlite3_errmsg(handle);
}

namespace {

// Atomic, because the handler is set on one thread and may be read on whichever thread has a write
// failing.
std::atomic<void (*)(std::string const&)> g_writeFailureHandler{nullptr};
std::atomic<int> g_writeFailures{0};
// Guards g_lastWriteFailure alone; the counter and the handler are atomic and need no lock.
std::mutex g_writeFailureMutex;
std::string g_lastWriteFailure;

}  // namespace

// Filters the failure by its primary code, records the reason, logs it and counts it; the first
// one counted goes on to build the message for the handler. A null handle is ignored.
void noteWriteFailure(sqlite3* handle)
{
    if (!handle)
        return;
    // Only the failures that say the file cannot take the write: not a constraint, a busy
    // lock that the next try may pass, or a statement of ours.
    switch (sqlite3_errcode(handle) & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        break;
    default:
        return;
    }
    // Taken before anything else can use the handle and replace its error state.
    const std::string reason = writeFailureReason(handle);
    const std::string path = dbPath();
    {
        std::lock_guard<std::mutex> lock(g_writeFailureMutex);
        g_lastWriteFailure = reason;
    }
    logStoreFailure("write", reason.c_str());
    // fetch_add() gives the count before the addition, so just the call that finds 0 goes on. When
    // two threads fail together, one tells and the other is only counted.
    if (g_writeFailures.fetch_add(1) != 0)
        return;
    // The failure is counted by now, so a handler installed later is not told of it; it has to be
    // set before the first write.
    auto handler = g_writeFailureHandler.load();
    if (!handler)
        return;
    // Only what was kept is said to be kept.
    std::string moveLogWhy;
    // The text ends without a full stop, because each case below finishes the sentence in its own
    // way. NotWritten adds nothing about the game in progress.
    std::string text = "Zuvel cannot save to its database file " + path + " (" + reason +
                       "). Games and results of this session are not stored there";
    switch (moveLogState(&moveLogWhy)) {
    case MoveLog::Kept:
        text += "; the game in progress is kept in the move log.";
        break;
    case MoveLog::Failed:
        text += ", and the game in progress could not be kept in the move log either (" + moveLogWhy + ").";
        break;
    case MoveLog::NotWritten:
        text += ".";
        break;
    }
    // Called with g_writeFailureMutex free, so the handler may ask lastStoreWriteFailure(). It
    // runs on the writing thread, which still holds the store lock when the failure came from a
    // StoreSession.
    handler(text);
}

void setStoreWriteFailureHandler(void (*handler)(std::string const& message)) { g_writeFailureHandler = handler; }

bool storeWriteFailed() { return g_writeFailures.load() != 0; }

std::string lastStoreWriteFailure()
{
    std::lock_guard<std::mutex> lock(g_writeFailureMutex);
    return g_lastWriteFailure;
}

// Raising the count is what keeps the handler quiet: the next noteWriteFailure() no longer finds 0
// and stops after logging.
void noteStoreUnavailable(std::string const& reason)
{
    g_writeFailures.fetch_add(1);
    std::lock_guard<std::mutex> lock(g_writeFailureMutex);
    g_lastWriteFailure = reason;
}

// With the count back at 0, the next file-level failure is told through the handler again.
void resetStoreWriteFailures()
{
    g_writeFailures = 0;
    std::lock_guard<std::mutex> lock(g_writeFailureMutex);
    g_lastWriteFailure.clear();
}

// Goes from cheap to costly: file attributes, schema read, header length, then the page check,
// each of the last two only while the file still counts as sound. It uses a read-only connection
// of its own, not getXDB(). Callers must go by the result and not by an empty `why`, which can
// hold SQLite's message for a busy file that counts as sound.
StoreFile checkStoreFile(std::string const& path, std::string& why)
{
    why.clear();
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists())
        return StoreFile::Missing;
    if (info.isDir()) {
        why = "it is a folder";
        return StoreFile::Damaged;
    }
    if (info.size() == 0)
        return StoreFile::Empty;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails; it carries the message and
        // still has to be closed. Closing a null handle does nothing.
        why = db ? sqlite3_errmsg(db) : "it cannot be opened";
        sqlite3_close(db);
        return StoreFile::Damaged;
    }
    // Waits up to five seconds for another program's lock before a statement reports busy.
    sqlite3_busy_timeout(db, 5000);
    // The schema is read (a file that is no database fails here), and the file must be as
    // long as its header says: a check that costs the same for a small and a large store,
    // where an integrity check would read it whole at every start.
    sqlite3_stmt* st = nullptr;
    StoreFile result = StoreFile::Sound;
    if (sqlite3_prepare_v2(db, "select count(*) from sqlite_master", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        result = sqlite3_errcode(db) == SQLITE_BUSY ? StoreFile::Sound : StoreFile::Damaged;
    } else {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            why = sqlite3_errmsg(db);
            // A file another program holds locked is not damaged.
            result = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? StoreFile::Sound : StoreFile::Damaged;
        }
    }
    if (result == StoreFile::Sound) {
        QFile file(QString::fromStdString(path));
        // SQLite's file header is 100 bytes long. When fewer can be read, the length check below
        // is skipped and the result stays as it is.
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(100) : QByteArray();
        // Reads a big-endian number from the header: the bytes 0x10 0x00 at offset 16 give 0x1000,
        // a page size of 4096. The unsigned cast keeps bytes above 0x7f from turning negative.
        auto number = [&header](int at, int bytes) {
            quint64 n = 0;
            for (int i = 0; i < bytes; ++i)
                n = (n << 8) | static_cast<unsigned char>(header[at + i]);
            return n;
        };
        if (header.size() == 100) {
            // The field has two bytes and cannot hold 65536, so the format writes that size as 1.
            const quint64 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
            // The page count in the header counts only when it was written by the same change.
            const bool countValid = number(24, 4) == number(92, 4);
            const quint64 pages = number(28, 4);
            // With 4096-byte pages and a count of 10 the file needs 40960 bytes; one of 36864 is a
            // page short and counts as damaged. A longer file passes.
            if (countValid && pages > 0 && pageSize * pages > static_cast<quint64>(info.size())) {
                why = "the file is shorter than its own header says: it was cut off";
                result = StoreFile::Damaged;
            }
        }
    }
    sqlite3_finalize(st);
    // When the file is damaged already, the condition below stops before preparing anything; the
    // null makes the second finalize harmless instead of a double release.
    st = nullptr;
    // Every page is read once and its tree checked (not every index against its table, as
    // a full integrity check would): a zeroed or scrambled page inside a table, which the
    // schema read passes, is found here. It reads the file once, at disk speed.
    if (result == StoreFile::Sound && sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK) {
        // With the argument 1 the check stops at the first problem. A good file gives the single
        // row "ok"; otherwise the row describes the damage.
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!answer || std::strcmp(answer, "ok") != 0) {
                why = std::string("a part of it is damaged (") + (answer ? answer : "no answer") + ")";
                result = StoreFile::Damaged;
            }
        } else if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
            why = sqlite3_errmsg(db);
            result = StoreFile::Damaged;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// The database file is moved first, so when that fails everything is still in its place. Its
// companion files keep their suffix after the new name, which is where SQLite looks for them if
// the moved file is opened later. A name taken within the same second gets "-2", then "-3" and so
// on.
std::string setStoreFileAside(std::string const& path, std::string& why)
{
    const QString from = QString::fromStdString(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString to = from + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(to); ++n)
        to = from + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QDir().rename(from, to)) {
        why = "it cannot be renamed in its folder";
        return std::string();
    }
    // A journal left beside it belongs to the old file: it must never be played into a new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(from + QLatin1String(suffix)))
            QDir().rename(from + QLatin1String(suffix), to + QLatin1String(suffix));
    return to.toStdString();
}

// The pointer leads into the shared string and the lock ends with the return: copy the text if
// setPathToDB() may run before it is used.
char const* getPathToDB()
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    return dbPath().c_str();
}

void setPathToDB(char const* path)
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    // A null path is stored as an empty one, which connect() refuses.
    dbPath() = path ? path : "";
}

bool connect(bool readOnly)
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    if (dbPath().empty())
        return false;
    // The second argument is 1 for read-write and 0 for read-only.
    return getXDB()->connect(dbPath().c_str(), readOnly ? 0 : 1);
}

// Closes the connection whoever opened it, unlike a session's destructor. Called while a
// StoreSession is alive on the same thread, it would leave that session believing the connection
// is open.
void disconnect()
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    mylb::SQLLite* db = getXDB();
    if (db->isConnected())
        db->disconnect();
}

// The store lock is recursive, so createAllTables() can call this while holding it.
bool createSudokuTable()
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    return getXDB()->exec(
        createTable(TBL_SUDOKU, "puzzle text not null primary key, solution text not null, free_cells int not null")
            .c_str());
}

// Runs every create statement even after one has failed, then judges success by what sqlite_master
// contains. That makes it repeatable: on a complete database it changes nothing and returns true.
bool createAllTables(int dbVersion, std::string* why)
{
    std::lock_guard<std::recursive_mutex> lock(storeMutex());
    if (why)
        why->clear();
    if (dbPath().empty())
        return false;
    mylb::SQLLite* db = getXDB();
    if (!db->connect(dbPath().c_str(), 1)) {
        logStoreFailure("createAllTables", "the database cannot be opened");
        if (why)
            *why = db->getError();
        return false;
    }
    // The reason of the first statement that failed (an index that exists already fails
    // too, and is no reason).
    std::string reason;
    // Keeps the first reason only, since later failures often follow from the first. The reason is
    // read at once, before the next statement replaces it.
    auto run = [db, &reason](std::string const& sql) {
        if (!db->exec(sql.c_str()) && reason.empty())
            reason = writeFailureReason(db->handle());
    };

    run(createTable(TBL_APPL, "opening_version integer, db_version integer not null default 0,"
                              " date_created text not null, total_games integer not null default 0,"
                              " current_game integer not null default 1"));
    run(createTable(TBL_APPL_ATTR, "attr_name text not null primary key, attr_value text not null"));
    run(createTable(TBL_GAME_ATTR, "game_code integer not null, attr_name text not null,"
                                   " attr_value text not null, primary key (game_code, attr_name)"));
    run(createTable(TBL_DF_GAME, "game_code integer not null primary key, game_name text not null,"
                                 " computer_level integer not null default 0, rows integer not null default 0,"
                                 " cols integer not null default 0, subcode integer not null default 0,"
                                 " blocks integer not null default 0, color_scheme text, moves text, board_setup text,"
                                 " game_setup text, isEnd int, second_x int, second_o int, comments text"));
    run(createTable(TBL_GAME_BEGIN_DB, "game_begin_id integer not null primary key, game_var_id integer not null,"
                                       " moves text not null, xWin int not null default 0,"
                                       " oWin int not null default 0, nullGames int not null default 0"));
    // An integer primary key is SQLite's row id, so an insert that leaves out game_var_id is given
    // a new one.
    run(createTable(TBL_DF_GAME_VAR, "game_var_id integer  primary key not null, game_code integer not null,"
                                     " dimension integer not null, rows integer not null, cols integer not null,"
                                     " subcode integer not null default 0, xWin integer not null default 0,"
                                     " oWin integer not null default 0, nGames integer not null default 0,"
                                     " cWin integer not null default 0, mWin integer not null default 0,"
                                     " updateDate datetime default current_timestamp"));
    run(createTable(TBL_GAME_ARCHVE, "game_id integer not null primary key, game_var_id integer not null, moves text,"
                                     " board_setup text, game_setup text, comments text, create_date date not null,"
                                     " result integer not null default 0, first_player text, second_player text"));
    // SQLite treats nulls in a unique index as different from one another, so two rows collide
    // only when all four columns are filled and equal.
    db->exec(
        createUniqueIndex("tblGameArchive_UK", TBL_GAME_ARCHVE, "game_var_id, moves, board_setup, game_setup").c_str());
    run(createTable(TBL_GAME_EA, gameEAColumns().c_str()));
    run(createTable(TBL_OPENINGS, "opening_id integer  primary key not null, game_var_id integer not null,"
                                  " [name] text not null, good_for integer not null default 0,"
                                  " active integer not null default 1, xWin integer not null default 0,"
                                  " oWin integer not null default 0, nGames integer not null default 0,"
                                  " moves text not null, notation int not null default -1"));
    run(createTable(TBL_GAME_PUZZLE,
                    "problem_id integer not null primary key, game_var_id integer not null,"
                    " stone_to_move integer not null default 0, moves text, board_setup text, comments text,"
                    " movesToSolve integer not null default 0, difficulty integer not null default 0,"
                    " create_date date not null"));
    db->exec(createUniqueIndex("tblPuzzle_UK", TBL_GAME_PUZZLE, "game_var_id, moves, board_setup").c_str());
    run(createTable("tblQuotes", "id integer not null, language text not null default 'en',"
                                 " quote text not null, author text null, game_code int null,"
                                 " primary key (id, language)"));
    db->exec(createUniqueIndex("tblQuotes_UK", "tblQuotes", "quote").c_str());
    // The call stands before the && so that the table is created even when a reason is already
    // recorded.
    if (!createSudokuTable() && reason.empty())
        reason = writeFailureReason(db->handle());
    run(createTable(TBL_POSITIONS, "game_var_id integer not null, board_setup text,"
                                   " xWin int not null default 0, oWin int not null default 0,"
                                   " nullGames int not null default 0, primary key (game_var_id, board_setup)"));
    run(createArchiveView());

    // The statements above may fail on a database that has some objects already (the
    // indexes carry no IF NOT EXISTS); what counts is that every object is there now.
    bool complete = true;
    // Goes on after a missing object, so the log names all of them.
    for (SchemaObject const& o : kSchema) {
        if (!db->isData("select 1 from sqlite_master where type = ? and name = ?", {o.type, o.name})) {
            logStoreFailure("createAllTables", o.name);
            complete = false;
        }
    }

    // The application row, written when the table has none (so never twice).
    if (complete) {
        std::string const countSql = std::string("select count(*) from ") + TBL_APPL;
        // The default of -1 tells a failed count from an empty table: 0 leads to the insert, a
        // negative number to failure, and a positive one means the row is there.
        int const rows = db->getOneIntField(countSql.c_str(), {}, 0, -1);
        if (rows == 0) {
            db->beginWrite();
            std::string const sql = std::string("insert into ") + TBL_APPL +
                                    " (opening_version, db_version, date_created)"
                                    " values (0, ?, datetime('now','localtime'))";
            if (!db->exec(sql.c_str(), {dbVersion})) {
                complete = false;
                if (reason.empty())
                    reason = writeFailureReason(db->handle());
            }
            db->endWrite();
        } else if (rows < 0) {
            complete = false;
        }
    }

    // Closes the connection on success and failure alike, even one that was open before the call.
    // The reason is a copied string by now and outlives the handle.
    db->disconnect();
    // The general text serves when an object is missing but no reason was recorded, as after a
    // failed index, which does not go through run().
    if (!complete && why)
        *why = reason.empty() ? std::string("not every table could be made") : reason;
    return complete;
}

bool resetDataBaseData()
{
    StoreSession session(false);
    if (!session) {
        logStoreFailure("resetDataBaseData", "the database cannot be opened");
        return false;
    }
    bool ok = true;
    for (char const* table : {TBL_OPENINGS, "tblQuotes", TBL_GAME_EA}) {
        session.db().beginWrite();
        // The statement comes first and `&& ok` second, so a failure in one table does not skip
        // the next, while ok stays false once it has become false. The tables are not emptied as
        // one unit: what succeeded stays done.
        ok = session.exec(std::string("delete from ") + table) && ok;
        session.db().endWrite();
    }
    ok = mylb::MyQuote::loadQuotesFromResource() && ok;
    return ok;
}

// ---------------------------------------------------------------------------------------
// StoreSession

StoreSession::StoreSession(bool readOnly) : m_lock(storeMutex())
{
    mylb::SQLLite* db = getXDB();
    // The lock is taken in the initializer list, so no other thread can open or close the
    // connection between this test and the connect below. With nested sessions the outer one
    // opens, the inner one finds it open and leaves m_opened false, and so only the outer one
    // closes.
    if (db->isConnected()) {
        m_open = true;
        return;
    }
    // The stored path when start-up has set one, else the path the connection remembers.
    std::string const& path = dbPath();
    // A null path asks the connection to use the one it remembers.
    m_open = db->connect(path.empty() ? nullptr : path.c_str(), readOnly ? 0 : 1);
    m_opened = m_open;
}

StoreSession::~StoreSession()
{
    // The destructor's body runs before m_lock is released, so the connection is closed while
    // still under the lock.
    if (m_opened)
        getXDB()->disconnect();
}

bool StoreSession::exec(char const* sql, mylb::SQLParams const& params)
{
    if (db().exec(sql, params))
        return true;
    // Stays set for the rest of the session, so commit() refuses even if later statements succeed.
    // Failed queries set the flag too, but only statements run here are passed to
    // noteWriteFailure().
    m_failed = true;
    noteWriteFailure(db().handle());
    return false;
}

// With def = -1, a query without a row gives 0 and one that cannot run gives -1, so `def` marks
// failure and not absence. The value is read before the result set is closed.
int StoreSession::intField(std::string const& sql, mylb::SQLParams const& params, int def)
{
    mylb::MyRecordset* rs = db().execute(sql.c_str(), params);
    if (!rs) {
        m_failed = true;
        return def;
    }
    int const value = rs->eof() ? 0 : rs->getIntValue(0);
    rs->close();
    return value;
}

// Only asks whether a first row exists; the result set is closed here, so the caller has nothing
// to release.
bool StoreSession::hasRow(std::string const& sql, mylb::SQLParams const& params)
{
    mylb::MyRecordset* rs = db().execute(sql.c_str(), params);
    if (!rs) {
        m_failed = true;
        return false;
    }
    bool const row = !rs->eof();
    rs->close();
    return row;
}

// The caller should close the result set while the session lives, because the session may close
// the connection when it ends.
mylb::MyRecordset* StoreSession::query(std::string const& sql, mylb::SQLParams const& params)
{
    mylb::MyRecordset* rs = db().execute(sql.c_str(), params);
    if (!rs)
        m_failed = true;
    return rs;
}

// ---------------------------------------------------------------------------------------
// StoreTransaction

StoreTransaction::StoreTransaction(StoreSession& session) : m_session(session)
{
    // sqlite3_get_autocommit() gives 0 while a transaction is active. Then, or with the connection
    // closed, m_begun stays false and this object neither commits nor rolls back.
    sqlite3* h = session.isOpen() ? session.db().handle() : nullptr;
    if (!h || !sqlite3_get_autocommit(h))
        return;
    // Immediate: the write lock is waited for here, under the busy timeout, rather than
    // refused later when a read would have to become a write.
    m_begun = session.exec("begin immediate");
}

// Covers every early return before commit(). The session must outlive this object, which is why
// VariantWrite declares its session before its transaction.
StoreTransaction::~StoreTransaction()
{
    if (m_begun && !m_done)
        m_session.db().exec("rollback");
}

bool StoreTransaction::commit()
{
    // A repeated call only reports how the session stands and runs nothing.
    if (m_done)
        return !m_session.failed();
    // Set before any outcome is known, because each path below finishes the transaction itself and
    // the destructor must not roll back a second time.
    m_done = true;
    // Joined to an outer transaction: true means only that nothing failed here, and the outer
    // commit still decides. The failure flag belongs to one session, so an outer session learns of
    // a failure here through this result.
    if (!m_begun)
        return m_session.isOpen() && !m_session.failed();
    if (m_session.failed()) {
        m_session.db().exec("rollback");
        return false;
    }
    // A commit that fails, on a full disk for example, can leave the transaction open; the
    // rollback below ends it so that the connection can be used again.
    if (m_session.exec("commit"))
        return true;
    m_session.db().exec("rollback");
    return false;
}

}  // namespace zu
