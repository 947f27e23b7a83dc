/*
 * Runs SQL on SQLite connections and hands out result sets from a pool shared by the whole
 * process. execute takes a free set, steps its statement to the first row and returns the set, or
 * null on failure. The caller reads rows with eof and moveNext and must then call close, which
 * finalises the statement and frees the set for the next query. The pool's mutex guards the choice
 * of sets, not the reading of rows. Failures leave their text in m_error and go to the log.
 */
#include "base/myDB.h"

#include "base/Logger.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace mylb {

namespace {

constexpr std::size_t kMaxErrorText = 512;
constexpr std::size_t kMaxLiteral = 1024;
char const* const kNotOpen = "database is not open";

// Log lines of the connection and its result sets.
void logConnectFail(std::string const& path, std::string const& why)
{
    if (Logger* log = Logger::pMe) {
        log->write("SQLLite connection fail:" + path, Logger::eol);
        log->write(why, "\n");
    }
}

void logSQLError(char const* sql, std::string const& error)
{
    if (Logger* log = Logger::pMe) {
        log->write(std::string("SQL Error:") + (sql ? sql : ""), Logger::eol);
        log->write(error, "\n");
    }
}

void logRecordsetError(std::string const& error)
{
    if (Logger* log = Logger::pMe) {
        log->log_date_time();
        log->write("Error of SQLLite: " + error, Logger::eol);
        log->log_line(50, '=');
    }
}

// Copies at most kMaxErrorText bytes, not splitting a UTF-8 sequence.
void copyError(std::string& dst, char const* text)
{
    dst.assign(text ? text : "");
    if (dst.size() > kMaxErrorText) {
        // Steps back while the first byte to be dropped is a continuation byte. If a three-byte
        // character starts at byte 511, byte 512 is a continuation, n becomes 511 and the whole
        // character goes.
        std::size_t n = kMaxErrorText;
        while (n > 0 && (static_cast<unsigned char>(dst[n]) & 0xC0) == 0x80)
            --n;
        dst.resize(n);
    }
}

bool equalsNoCase(char const* a, char const* b)
{
    // Folds ASCII letters only, whatever the locale. A shorter name ends the loop by itself: "id"
    // against "idx" compares the closing zero with 'x'. Neither pointer may be null.
    for (;; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb - 'A' + 'a');
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
}

// The result-set pool. It is never destroyed, so that result sets (and the pointers
// handed out to them) stay valid until the process ends, also while other statics
// such as a global connection are destroyed.
struct RecordsetPool {
    std::mutex mutex;
    // Held by pointer, so that a set keeps its address when the vector grows.
    std::vector<std::unique_ptr<MyRecordsetSQLLite>> sets;
};

RecordsetPool& pool()
{
    static RecordsetPool* p = new RecordsetPool;
    return *p;
}

bool onlySpaceOrSemicolons(char const* p)
{
    // A null pointer counts as empty. A comment does not count as blank, so prepareBound refuses a
    // text with a comment after its closing semicolon.
    for (; p && *p; ++p)
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r' && *p != '\f' && *p != '\v')
            return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Texts

char const* getFieldTypeName(char type)
{
    switch (type) {
    case 'A':
    case 'I':
        return "int";
    case 'R':
        return "real";
    default:
        return "text";
    }
}

char const* stringToSQL(char const* text)
{
    // The result lives in one buffer per thread and is overwritten by the next call there; two
    // calls in one expression would show the same text. "O'Brien" becomes 'O''Brien', while null
    // and empty text become the bare word null.
    thread_local std::string buffer;
    if (!text || !*text) {
        buffer.assign("null");
        return buffer.c_str();
    }
    buffer.assign(1, '\'');
    for (char const* p = text; *p; ++p) {
        // A quote is written twice and the pair must not be split. With 1023 bytes in the buffer a
        // letter still fits, but a quote would make 1025 and ends the text. The closing quote
        // comes on top of the limit.
        std::size_t const need = *p == '\'' ? 2 : 1;
        if (buffer.size() + need > kMaxLiteral)
            break;
        buffer.append(need, *p);
    }
    buffer.push_back('\'');
    return buffer.c_str();
}

// Treats empty text as NULL, just as stringToSQL does.
SQLValue SQLValue::textOrNull(std::string const& text) { return text.empty() ? SQLValue() : SQLValue(text); }

// ---------------------------------------------------------------------------------
// Catalogue

bool DatabaseTable::isAscOrder = true;

void DatabaseField::createField(std::stringstream& out, std::string const& table) const
{
    // The default goes in as SQL, not as a value, so a text default must bring its own quotes.
    // SQLite accepts an added NOT NULL column only with a default that is not null.
    out << "alter table " << table << " add column " << m_name << " " << getFieldTypeName(m_type);
    if (!m_default.empty())
        out << " default " << m_default;
    if (!m_allowNull)
        out << " NOT NULL";
}

void DatabaseTable::addField(char const* name, char type)
{
    DatabaseField f;
    f.m_name = name ? name : "";
    f.m_type = type;
    m_fields.push_back(f);
}

void DatabaseTable::addFields(DatabaseField const* list)
{
    m_fields.clear();
    // The list ends at the first entry with an empty name; without such an entry the loop would
    // run past its end.
    for (; list && !list->m_name.empty(); ++list)
        m_fields.push_back(*list);
}

void DatabaseTable::sqlToReadAll(std::stringstream& out)
{
    out << "select ";
    // Columns are selected in the order of m_fields, so result column i belongs to m_fields[i].
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        out << (i ? "," : "") << m_fields[i].m_name;
    out << " from " << m_name;
}

int DatabaseTable::compare(DatabaseTable const& other) const
{
    int const c = std::strcmp(m_name.c_str(), other.m_name.c_str());
    // Brought down to -1, 0 or 1, so that turning the sign round cannot overflow. The direction is
    // static and holds for all tables at once.
    int const sign = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return isAscOrder ? sign : -sign;
}

void DatabaseTable::createSQLCreateForMSAccess(std::stringstream& out) const
{
    out << "create table " << m_name << "(";
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        out << (i ? "," : "") << m_fields[i].m_name << " " << getFieldTypeName(m_fields[i].m_type);
    // Stays true until a key field is met. Keys a and b give ", primary key (a,b)"; without a key
    // the clause and its bracket are both left out.
    bool first = true;
    for (DatabaseField const& f : m_fields) {
        if (!f.m_primaryKey)
            continue;
        out << (first ? ", primary key (" : ",") << f.m_name;
        first = false;
    }
    if (!first)
        out << ")";
    out << ")";
}

// ---------------------------------------------------------------------------------
// MyDB

bool MyDB::isData(char const* sql)
{
    MyRecordset* rs = execute(sql);
    if (!rs)
        return false;
    // Read before close, which sets the end mark. Without the close the set would stay taken in
    // the pool.
    bool const row = !rs->eof();
    rs->close();
    return row;
}

bool MyDB::isData(char const* sql, SQLParams const& params)
{
    MyRecordset* rs = execute(sql, params);
    if (!rs)
        return false;
    bool const row = !rs->eof();
    rs->close();
    return row;
}

bool MyDB::getOneStrField(char* dst, int len, char const* sql, int column)
{
    MyRecordset* rs = execute(sql);
    if (!rs)
        return false;
    // True tells that the query ran, not that it found a row: with no row dst becomes an empty
    // text. A len of 8 takes up to 7 bytes and the closing zero. The copy comes before close
    // because v points into memory that SQLite frees with the statement.
    if (dst && len > 0) {
        char const* v = rs->eof() ? "" : rs->getStrValue(column);
        std::size_t const n = std::min(std::strlen(v), static_cast<std::size_t>(len - 1));
        std::memcpy(dst, v, n);
        dst[n] = 0;
    }
    rs->close();
    return true;
}

bool MyDB::getOneStrField(std::string& dst, char const* sql, SQLParams const& params, int column)
{
    MyRecordset* rs = execute(sql, params);
    if (!rs)
        return false;
    // Copied before close, which ends the life of the text behind the pointer.
    dst.assign(rs->eof() ? "" : rs->getStrValue(column));
    rs->close();
    return true;
}

int MyDB::getOneIntField(char const* sql, int column, int def)
{
    MyRecordset* rs = execute(sql);
    if (!rs)
        return def;
    // def is for a query that failed; a query without rows gives 0.
    int const v = rs->eof() ? 0 : rs->getIntValue(column);
    rs->close();
    return v;
}

int MyDB::getOneIntField(char const* sql, SQLParams const& params, int column, int def)
{
    MyRecordset* rs = execute(sql, params);
    if (!rs)
        return def;
    int const v = rs->eof() ? 0 : rs->getIntValue(column);
    rs->close();
    return v;
}

// ---------------------------------------------------------------------------------
// SQLLite

SQLLite::~SQLLite()
{
    // Must come before the lock below: disconnect takes the same mutex, which cannot be locked
    // twice by one thread.
    if (m_connected || m_handle)
        disconnect();
    RecordsetPool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Pooled sets outlive the connection, so none may keep a pointer to it.
    for (auto& rs : p.sets)
        if (rs->m_db == this)
            rs->m_db = nullptr;
}

void SQLLite::setError(char const* text) { copyError(m_error, text); }

void SQLLite::setBusyTimeout(int ms)
{
    // Kept for the next connect as well; a negative time counts as 0, which means no waiting.
    m_busyTimeoutMs = ms < 0 ? 0 : ms;
    if (m_handle)
        sqlite3_busy_timeout(m_handle, m_busyTimeoutMs);
}

bool SQLLite::connect(char const* path, int mode)
{
    // An open connection stays as it is, even when another path is given: disconnect first to
    // change files. A null path opens the last one again.
    if (m_connected)
        return true;
    if (path)
        m_path = path;
    if (m_path.empty()) {
        // An empty name would open a private temporary database and lose every write.
        setError("no database path");
        logConnectFail(m_path, m_error);
        return false;
    }
    int const flags = mode == 2   ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : mode == 1 ? SQLITE_OPEN_READWRITE
                                  : SQLITE_OPEN_READONLY;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(m_path.c_str(), &h, flags, nullptr);
    if (rc == SQLITE_OK) {
        // Set before the schema is read, so that this first read already waits for a lock held by
        // others.
        sqlite3_busy_timeout(h, m_busyTimeoutMs);
        // SQLite opens lazily; reading the schema tells a database from any other file.
        // A database locked past the busy timeout is not refused here: its statements
        // wait or fail on their own.
        rc = sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed. Its
        // message belongs to it, so the text is copied first. Without a handle only the code can
        // be put into words.
        setError(h ? sqlite3_errmsg(h) : sqlite3_errstr(rc));
        sqlite3_close(h);
        logConnectFail(m_path, m_error);
        return false;
    }
    m_handle = h;
    m_connected = true;
    return true;
}

void SQLLite::disconnect()
{
    m_connected = false;
    if (!m_handle)
        return;
    {
        // Result sets still open here lose their statements to the loop below: they
        // become closed, so that their own close does not finalise them again.
        RecordsetPool& p = pool();
        // Held only for this block; the statements are finalised after it is released.
        std::lock_guard<std::mutex> lock(p.mutex);
        for (auto& rs : p.sets)
            if (rs->m_db == this && rs->m_stmt)
                rs->detach();
    }
    // Only forgotten here: the loop below finalises this statement with the others.
    m_statement = nullptr;
    // Asks for the first statement each time, as the one before it has just been freed.
    while (sqlite3_stmt* s = sqlite3_next_stmt(m_handle, nullptr))
        sqlite3_finalize(s);
    // A plain close is refused while something still uses the connection; close_v2 then lets
    // SQLite free it once the last user is gone.
    if (sqlite3_close(m_handle) != SQLITE_OK)
        sqlite3_close_v2(m_handle);
    m_handle = nullptr;
}

bool SQLLite::exec(char const* sql)
{
    if (!m_handle) {
        setError(kNotOpen);
        logSQLError(sql, m_error);
        return false;
    }
    char* message = nullptr;
    // Runs every statement in the text up to the first that fails. Those before it keep their
    // effect unless a transaction is rolled back.
    int const rc = sqlite3_exec(m_handle, sql ? sql : "", nullptr, nullptr, &message);
    if (rc == SQLITE_OK) {
        sqlite3_free(message);
        return true;
    }
    // SQLite allocates the message, so it is freed here after setError has copied it.
    setError(message ? message : sqlite3_errmsg(m_handle));
    sqlite3_free(message);
    logSQLError(sql, m_error);
    return false;
}

bool SQLLite::prepareSQL(char const* sql)
{
    // There is one slot for a prepared statement: the old one goes even when the new text does not
    // compile.
    finalizeSQL();
    if (!m_handle) {
        setError(kNotOpen);
        logSQLError(sql, m_error);
        return false;
    }
    if (sqlite3_prepare_v2(m_handle, sql ? sql : "", -1, &m_statement, nullptr) != SQLITE_OK) {
        m_statement = nullptr;
        setError(sqlite3_errmsg(m_handle));
        logSQLError(sql, m_error);
        return false;
    }
    return true;
}

void SQLLite::finalizeSQL()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    // Cleared so that a second call does nothing.
    m_statement = nullptr;
}

int SQLLite::changes() const { return m_handle ? sqlite3_changes(m_handle) : 0; }

long long SQLLite::lastInsertId() const { return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0; }

sqlite3_stmt* SQLLite::prepareBound(char const* sql, SQLParams const& params)
{
    // On failure this sets m_error and returns null but does not log; both callers do that. On
    // success the caller owns the statement and has to finalise it or pass it on.
    if (!m_handle) {
        setError(kNotOpen);
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    char const* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql ? sql : "", -1, &stmt, &tail) != SQLITE_OK) {
        setError(sqlite3_errmsg(m_handle));
        return nullptr;
    }
    // SQLite reports success without a statement for an empty text or a mere comment. That is an
    // error here, while the form of execute without parameters takes it as a result with no rows.
    if (!stmt) {
        setError("no statement");
        return nullptr;
    }
    if (!onlySpaceOrSemicolons(tail)) {
        sqlite3_finalize(stmt);
        setError("more than one statement");
        return nullptr;
    }
    int const expected = sqlite3_bind_parameter_count(stmt);
    // Checked because SQLite would treat a parameter without a value as NULL and say nothing.
    if (expected != static_cast<int>(params.size())) {
        sqlite3_finalize(stmt);
        std::string const text =
            std::to_string(params.size()) + " values given for " + std::to_string(expected) + " parameters";
        setError(text.c_str());
        return nullptr;
    }
    // Values are matched by position, and SQLite counts parameters from 1: params[0] goes to
    // parameter 1.
    for (int i = 0; i < expected; ++i) {
        SQLValue const& v = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case SQLValue::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case SQLValue::Integer:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toInt());
            break;
        case SQLValue::Real:
            rc = sqlite3_bind_double(stmt, i + 1, v.toReal());
            break;
        case SQLValue::Text:
            // SQLITE_TRANSIENT makes SQLite copy the text. The rows may be read long after params
            // is gone, as with the temporary list in getFields. Passing the length keeps zero
            // bytes inside the text.
            rc = sqlite3_bind_text64(stmt, i + 1, v.toText().data(), v.toText().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        if (rc != SQLITE_OK) {
            // Read before finalising, which may replace the connection's message.
            setError(sqlite3_errmsg(m_handle));
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool SQLLite::exec(char const* sql, SQLParams const& params)
{
    sqlite3_stmt* stmt = prepareBound(sql, params);
    if (!stmt) {
        logSQLError(sql, m_error);
        return false;
    }
    int rc;
    // Rows are thrown away, but the statement must be stepped to its end for its work to be
    // complete.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        setError(sqlite3_errmsg(m_handle));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        logSQLError(sql, m_error);
        return false;
    }
    return true;
}

MyRecordset* SQLLite::execute(char const* sql)
{
    MyRecordsetSQLLite* rs = MyRecordsetSQLLite::getAvailable(this);
    bool const ok = rs->open(sql);
    // Comes after open: on success m_open now keeps the set taken, on failure it is free again at
    // once.
    rs->release();
    if (!ok)
        m_error = rs->getError();
    return ok ? rs : nullptr;
}

MyRecordset* SQLLite::execute(char const* sql, SQLParams const& params)
{
    MyRecordsetSQLLite* rs = MyRecordsetSQLLite::getAvailable(this);
    sqlite3_stmt* stmt = prepareBound(sql, params);
    bool ok = false;
    if (stmt) {
        // The set takes over the statement and finalises it itself, also when the first step
        // fails.
        ok = rs->openPrepared(stmt);
        if (!ok)
            m_error = rs->getError();
    } else {
        // The set gets the connection's error, so that its log entry carries the same text.
        rs->setError(m_error.c_str());
        rs->logError();
    }
    rs->release();
    return ok ? rs : nullptr;
}

void SQLLite::getAllTable(char const*)
{
    MyRecordset* rs = execute("SELECT name FROM sqlite_master WHERE type='table' order by name");
    if (!rs)
        return;
    // Cleared only once the query has worked, so a failure keeps the old list. SQLite's own
    // tables, such as sqlite_sequence, are listed too.
    m_tables.clear();
    for (; !rs->eof(); rs->moveNext()) {
        DatabaseTable t;
        t.m_name = rs->getStrValue(0);
        m_tables.push_back(t);
    }
    rs->close();
}

void SQLLite::getFields(DatabaseTable& table)
{
    // The table-valued form of "PRAGMA table_info" takes the name as a bound value.
    MyRecordset* rs = execute("select * from pragma_table_info(?)", {table.m_name});
    if (!rs)
        return;
    for (; !rs->eof(); rs->moveNext()) {
        DatabaseField f;
        // The result columns are 1 name, 2 declared type, 3 not-null flag, 4 default as SQL text
        // and 5 place in the primary key. That place counts from 1, so anything but 0 means part
        // of the key.
        f.m_name = rs->getStrValue(1);
        char const* type = rs->getStrValue(2);
        // Only the first letter counts: "INTEGER" and "int" give 'I', any other type 'T'.
        f.m_type = (type[0] == 'I' || type[0] == 'i') ? 'I' : 'T';
        f.m_allowNull = rs->getIntValue(3) == 0;
        f.m_default = rs->getStrValue(4);
        f.m_primaryKey = rs->getIntValue(5) != 0;
        // Added behind the fields the table already has.
        table.m_fields.push_back(f);
    }
    rs->close();
}

// ---------------------------------------------------------------------------------
// MyRecordset

void MyRecordset::setError(char const* text) { copyError(m_error, text); }

bool MyRecordset::open(char const* sql)
{
    // The old statement must go first, since openMe overwrites the pointer to it.
    if (m_open) {
        closeMe();
        m_open = false;
    }
    if (openMe(sql))
        m_open = true;
    return m_open;
}

void MyRecordset::close()
{
    // Closing twice does nothing the second time.
    if (m_open) {
        closeMe();
        m_open = false;
    }
}

// ---------------------------------------------------------------------------------
// MyRecordsetSQLLite

MyRecordsetSQLLite* MyRecordsetSQLLite::getAvailable(SQLLite* db)
{
    RecordsetPool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Reserved first: a set is marked open by its user before it is released, so a set
    // seen released is also seen open while in use.
    for (auto& rs : p.sets) {
        if (!rs->m_reserved && !rs->m_open) {
            rs->m_reserved = true;
            rs->m_db = db;
            return rs.get();
        }
    }
    // Sets are added but not removed, so the pool grows to the largest number in use at once. A
    // set that is not closed stays taken.
    p.sets.emplace_back(new MyRecordsetSQLLite);
    MyRecordsetSQLLite* rs = p.sets.back().get();
    rs->m_reserved = true;
    rs->m_db = db;
    return rs;
}

void MyRecordsetSQLLite::reset(SQLLite* db)
{
    RecordsetPool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    // An open result set keeps its connection: its statement belongs to it.
    for (auto& rs : p.sets)
        if (!rs->m_reserved && !rs->m_open)
            rs->m_db = db;
}

std::size_t MyRecordsetSQLLite::poolSize()
{
    RecordsetPool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.sets.size();
}

void MyRecordsetSQLLite::logError() { logRecordsetError(m_error); }

void MyRecordsetSQLLite::detach()
{
    // Runs with the pool's mutex held by disconnect, so it must not lock it. The statement is left
    // for disconnect to finalise.
    m_stmt = nullptr;
    m_eof = true;
    m_open = false;
}

bool MyRecordsetSQLLite::openMe(char const* sql)
{
    m_eof = false;
    sqlite3* h = m_db ? m_db->handle() : nullptr;
    if (!h) {
        setError(kNotOpen);
        logError();
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of the text is compiled and run; unlike prepareBound, this does not
    // look at what follows it.
    if (sqlite3_prepare_v2(h, sql ? sql : "", -1, &stmt, nullptr) != SQLITE_OK) {
        setError(sqlite3_errmsg(h));
        logError();
        return false;
    }
    m_stmt = stmt;
    return firstStep();
}

bool MyRecordsetSQLLite::openPrepared(sqlite3_stmt* statement)
{
    // Frees the statement of an earlier query before its pointer is replaced.
    close();
    m_eof = false;
    m_stmt = statement;
    if (firstStep())
        m_open = true;
    return m_open;
}

bool MyRecordsetSQLLite::firstStep()
{
    if (!m_stmt) {
        // Empty text or only a comment: no statement, no rows.
        m_eof = true;
        return true;
    }
    // The set stands on its first row as soon as it is open, so callers read first and call
    // moveNext afterwards.
    int const rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    m_eof = true;
    if (rc == SQLITE_DONE)
        return true;
    // The connection is reached through the statement, so the error must be fetched before the
    // statement is finalised.
    setError(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    logError();
    return false;
}

void MyRecordsetSQLLite::closeMe()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_eof = true;
}

bool MyRecordsetSQLLite::moveNext()
{
    // Stepping past the end would start the query over.
    if (!m_stmt || m_eof) {
        m_eof = true;
        return false;
    }
    int const rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // A failure part-way looks to the caller like the normal end of the rows; only m_error and the
    // log tell them apart.
    m_eof = true;
    if (rc != SQLITE_DONE) {
        setError(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
        logError();
    }
    return false;
}

bool MyRecordsetSQLLite::hasRow(int column) const
{
    // Every read by column passes this test, so a wrong column or a set past its end gives an
    // empty text or 0 instead of a call into SQLite.
    return m_stmt && !m_eof && column >= 0 && column < sqlite3_column_count(m_stmt);
}

char const* MyRecordsetSQLLite::getStrValue(int column)
{
    if (!hasRow(column))
        return "";
    // SQLite returns null for NULL, which thus reads like an empty text. The pointer holds only
    // until the next moveNext or close, so copy what must last.
    auto const* text = reinterpret_cast<char const*>(sqlite3_column_text(m_stmt, column));
    return text ? text : "";
}

int MyRecordsetSQLLite::getIntValue(int column) { return hasRow(column) ? sqlite3_column_int(m_stmt, column) : 0; }

float MyRecordsetSQLLite::getFloatValue(int column) { return static_cast<float>(getDoubleValue(column)); }

double MyRecordsetSQLLite::getDoubleValue(int column)
{
    return hasRow(column) ? sqlite3_column_double(m_stmt, column) : 0.0;
}

char const* MyRecordsetSQLLite::getStrValue(char const* name)
{
    int const i = getFieldIndex(name);
    // An unknown name gives null here, while an unknown column number gives an empty text.
    return i < 0 ? nullptr : getStrValue(i);
}

int MyRecordsetSQLLite::getIntValue(char const* name)
{
    int const i = getFieldIndex(name);
    return i < 0 ? 0 : getIntValue(i);
}

float MyRecordsetSQLLite::getFloatValue(char const* name)
{
    int const i = getFieldIndex(name);
    return i < 0 ? 0.0f : getFloatValue(i);
}

double MyRecordsetSQLLite::getDoubleValue(char const* name)
{
    int const i = getFieldIndex(name);
    return i < 0 ? 0.0 : getDoubleValue(i);
}

char MyRecordsetSQLLite::getFieldType(int column)
{
    if (!hasRow(column))
        return 'T';
    // This is the type of the value in the current row, not the declared one, so it can change
    // from row to row. NULL counts as 'T'. Ask before reading the value in another type, because
    // SQLite leaves the answer undefined after a conversion.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return 'I';
    case SQLITE_FLOAT:
        return 'R';
    case SQLITE_BLOB:
        return 'B';
    default:
        return 'T';
    }
}

char const* MyRecordsetSQLLite::getFieldName(int column)
{
    // Names need a statement but no row, so they can be read from an empty result too.
    if (!m_stmt || column < 0 || column >= sqlite3_column_count(m_stmt))
        return "";
    char const* name = sqlite3_column_name(m_stmt, column);
    return name ? name : "";
}

int MyRecordsetSQLLite::getFieldCount() { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

int MyRecordsetSQLLite::getFieldIndex(char const* name) const
{
    if (!m_stmt || !name)
        return -1;
    // Searched from the end, so the last of several equal names wins: in "select a.id, b.id" the
    // name "ID" finds column 1.
    for (int i = sqlite3_column_count(m_stmt) - 1; i >= 0; --i) {
        char const* col = sqlite3_column_name(m_stmt, i);
        if (col && equalsNoCase(name, col))
            return i;
    }
    return -1;
}

}  // namespace mylb
