// A small database layer: an abstract connection with its SQLite implementation,
// forward-only result sets taken from a pool, bound statement values and a
// table-catalogue toolkit.
#pragma once

#include <atomic>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace mylb {

class MyRecordset;
class SQLLite;

// "int" for 'A' and 'I', "real" for 'R', "text" for any other letter.
char const* getFieldTypeName(char type);

// The SQL literal of a text: null for the empty text, otherwise the text between
// apostrophes with each apostrophe doubled, cut to 1024 characters before the closing
// apostrophe. The result lives in a buffer of the calling thread that its next call
// overwrites.
char const* stringToSQL(char const* text);

// One value bound to a "?" of a statement.
class SQLValue {
public:
    enum Kind { Null, Integer, Real, Text };

    SQLValue() = default;
    SQLValue(std::nullptr_t) {}
    template <class T, std::enable_if_t<std::is_integral<T>::value, int> = 0>
    SQLValue(T v) : m_kind(Integer), m_int(static_cast<long long>(v))
    {
    }
    template <class T, std::enable_if_t<std::is_floating_point<T>::value, int> = 0>
    SQLValue(T v) : m_kind(Real), m_real(static_cast<double>(v))
    {
    }
    // A null pointer binds SQL null; any other text binds as it stands, "" included.
    SQLValue(char const* text) : m_kind(text ? Text : Null), m_text(text ? text : "") {}
    SQLValue(std::string text) : m_kind(Text), m_text(std::move(text)) {}

    // SQL null for the empty text, as stringToSQL writes it; the text itself otherwise
    // (never cut).
    static SQLValue textOrNull(std::string const& text);

    Kind kind() const { return m_kind; }
    long long toInt() const { return m_int; }
    double toReal() const { return m_real; }
    std::string const& toText() const { return m_text; }

private:
    Kind m_kind = Null;
    long long m_int = 0;
    double m_real = 0.0;
    std::string m_text;
};

using SQLParams = std::vector<SQLValue>;

struct DatabaseField {
    std::string m_name;
    char m_type = 'T';  // 'A' or 'I' int, 'R' real, 'T' text
    bool m_allowNull = false;
    std::string m_default;
    bool m_primaryKey = false;

    // "alter table <table> add column <name> <type>[ default <value>][ NOT NULL]"
    void createField(std::stringstream& out, std::string const& table) const;
};

struct DatabaseTable {
    std::string m_name;
    std::vector<DatabaseField> m_fields;

    // The sense of compare: ascending by name when true.
    static bool isAscOrder;

    void addField(char const* name, char type);
    // Replaces the fields by copies of `list` up to its first entry without a name.
    void addFields(DatabaseField const* list);
    void sqlToReadAll(std::stringstream& out);
    int compare(DatabaseTable const& other) const;
    void createSQLCreateForMSAccess(std::stringstream& out) const;
};

// The abstract connection.
class MyDB {
public:
    MyDB() = default;
    MyDB(MyDB const&) = delete;
    MyDB& operator=(MyDB const&) = delete;
    virtual ~MyDB() = default;

    // mode 2 read-write and create, 1 read-write, anything else read-only.
    virtual bool connect(char const* path, int mode) = 0;
    virtual void disconnect() = 0;
    // A query: an open result set standing on its first row (or at eof), null on failure.
    virtual MyRecordset* execute(char const* sql) = 0;
    // A statement that returns no rows.
    virtual bool exec(char const* sql) = 0;
    virtual int getTypeId() = 0;
    virtual void getAllTable(char const*) {}
    virtual void getFields(DatabaseTable&) {}
    // Hooks around statements that change data.
    virtual void beginWrite() {}
    virtual void endWrite() {}

    // The same with one value bound to each "?" of one statement.
    virtual MyRecordset* execute(char const* sql, SQLParams const& params) = 0;
    virtual bool exec(char const* sql, SQLParams const& params) = 0;

    // Whether the query has a first row; false when it cannot be run.
    bool isData(char const* sql);
    bool isData(char const* sql, SQLParams const& params);
    // Copies `column` of the first row into dst (len characters, always terminated);
    // a query without rows gives the empty text. False when it cannot be run.
    bool getOneStrField(char* dst, int len, char const* sql, int column);
    bool getOneStrField(std::string& dst, char const* sql, SQLParams const& params, int column = 0);
    // `column` of the first row as int; 0 when there is no row, def when it cannot be run.
    int getOneIntField(char const* sql, int column, int def);
    int getOneIntField(char const* sql, SQLParams const& params, int column, int def);

    bool isConnected() const { return m_connected; }
    std::string const& getPath() const { return m_path; }
    // A later connect without a path fails instead of opening the last one.
    void forgetPath() { m_path.clear(); }
    std::vector<DatabaseTable> const& getTables() const { return m_tables; }

protected:
    bool m_connected = false;
    std::string m_path;
    std::vector<DatabaseTable> m_tables;
};

// The SQLite connection.
class SQLLite : public MyDB {
public:
    static constexpr int kDefaultBusyTimeoutMs = 5000;

    SQLLite() = default;
    ~SQLLite() override;

    bool connect(char const* path, int mode) override;
    void disconnect() override;
    MyRecordset* execute(char const* sql) override;
    bool exec(char const* sql) override;
    int getTypeId() override { return 39; }
    void getAllTable(char const*) override;
    void getFields(DatabaseTable& table) override;
    MyRecordset* execute(char const* sql, SQLParams const& params) override;
    bool exec(char const* sql, SQLParams const& params) override;

    // Prepare and finalise the connection's own statement.
    bool prepareSQL(char const* sql);
    void finalizeSQL();

    // How long a statement waits for a database that another connection holds locked.
    // Takes effect at the next connect when closed.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // Rows changed by the last statement, the row id of the last insert.
    int changes() const;
    long long lastInsertId() const;
    // Text of the last failure of connect, exec, execute or prepareSQL.
    std::string const& getError() const { return m_error; }
    sqlite3* handle() const { return m_handle; }

private:
    void setError(char const* text);
    // Prepares `sql` (one statement) and binds `params`; logs and returns null on failure.
    sqlite3_stmt* prepareBound(char const* sql, SQLParams const& params);

    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    std::string m_error;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
};

// The abstract forward-only result set.
class MyRecordset {
public:
    MyRecordset() = default;
    MyRecordset(MyRecordset const&) = delete;
    MyRecordset& operator=(MyRecordset const&) = delete;
    virtual ~MyRecordset() = default;

    virtual bool openMe(char const* sql) = 0;
    virtual void closeMe() = 0;
    virtual bool moveNext() = 0;
    virtual bool eof() const = 0;
    virtual char const* getStrValue(int column) = 0;
    virtual int getIntValue(int column) = 0;
    virtual float getFloatValue(int column) = 0;
    virtual double getDoubleValue(int column) = 0;
    virtual char const* getStrValue(char const* name) = 0;
    virtual int getIntValue(char const* name) = 0;
    virtual float getFloatValue(char const* name) = 0;
    virtual double getDoubleValue(char const* name) = 0;
    virtual char getFieldType(int column) = 0;
    virtual char const* getFieldName(int column) = 0;
    virtual int getFieldCount() = 0;

    // Closes an open result set first; returns whether it is open afterwards.
    bool open(char const* sql);
    void close();
    bool toCSV(char const*, char const*, char, char) { return true; }

    bool isOpen() const { return m_open.load(); }
    std::string const& getError() const { return m_error; }

protected:
    void setError(char const* text);

    std::string m_error;
    std::atomic<bool> m_open{false};
};

// The SQLite result set. Instances live in a pool and keep their address for the
// whole run.
class MyRecordsetSQLLite : public MyRecordset {
public:
    bool openMe(char const* sql) override;
    void closeMe() override;
    bool moveNext() override;
    bool eof() const override { return m_eof; }
    char const* getStrValue(int column) override;
    int getIntValue(int column) override;
    float getFloatValue(int column) override;
    double getDoubleValue(int column) override;
    char const* getStrValue(char const* name) override;
    int getIntValue(char const* name) override;
    float getFloatValue(char const* name) override;
    double getDoubleValue(char const* name) override;
    char getFieldType(int column) override;
    char const* getFieldName(int column) override;
    int getFieldCount() override;

    // Opens with a statement already prepared and bound on the connection.
    bool openPrepared(sqlite3_stmt* statement);

    // Column index by name, without regard to case, last column first; -1 when none.
    int getFieldIndex(char const* name) const;

    // The first free result set of the pool (else a new one), reserved for `db`.
    static MyRecordsetSQLLite* getAvailable(SQLLite* db);
    static void reset(SQLLite* db);
    static std::size_t poolSize();

private:
    friend class SQLLite;
    MyRecordsetSQLLite() = default;

    // Steps to the first row; false (logged) on an error.
    bool firstStep();
    bool hasRow(int column) const;
    void logError();
    // Called by the connection that is closing: forgets a statement it has finalised.
    void detach();
    void release() { m_reserved.store(false); }

    SQLLite* m_db = nullptr;
    bool m_eof = false;
    sqlite3_stmt* m_stmt = nullptr;
    std::atomic<bool> m_reserved{false};
};

}  // namespace mylb
