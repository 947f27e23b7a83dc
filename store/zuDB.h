// The game store's database: its path, the one connection of the program, the rule by
// which store operations open and close it, and the schema of "x.db".
#pragma once

#include <mutex>
#include <string>

#include "base/myDB.h"
#include "engine/gameStore.h"

// Table and view names.
constexpr char const* TBL_APPL = "tblAppl";
constexpr char const* TBL_APPL_ATTR = "tblApplAttr";
constexpr char const* TBL_GAME_ATTR = "tblGameAttr";
constexpr char const* TBL_DF_GAME = "tblDFGame";
constexpr char const* TBL_GAME_BEGIN_DB = "tblGameBegin";
constexpr char const* TBL_DF_GAME_VAR = "tblDFGameVar";
constexpr char const* TBL_GAME_ARCHVE = "tblGameArchive";
constexpr char const* TBL_GAME_EA = "tblGameEA";
constexpr char const* TBL_OPENINGS = "tblOpenings";
constexpr char const* TBL_GAME_PUZZLE = "tblPuzzle";
constexpr char const* TBL_POSITIONS = "tblPositions";
constexpr char const* TBL_SUDOKU = "tblSudoku";
constexpr char const* VW_GAME_ARCHVE = "vwGameArchive";

// The one connection of the whole program (closed at exit when still open).
mylb::SQLLite* getXDB();

namespace zu {

// The full path of the database file; empty until start-up sets it.
char const* getPathToDB();
// Stores a copy of the path; the connection is not touched.
void setPathToDB(char const* path);

// Opens the connection on the stored path, read-only or read-write (the file must
// exist). An open connection stays open in its mode and gives true. False with an
// empty path or when the file cannot be opened (logged).
bool connect(bool readOnly);
// Closes the connection; nothing when it is closed.
void disconnect();

// Creates every table, index and view that is missing, and the application row of
// tblAppl once. The file must exist. False when it cannot be opened or a table could
// not be created, with the reason in `why` ("the disk is full"); the connection is closed
// afterwards.
bool createAllTables(int dbVersion, std::string* why = nullptr);
// Creates tblSudoku when missing, on the open connection.
bool createSudokuTable();
// Empties the openings, quotes and evaluation weights and loads the quotes again.
// False when the store cannot be opened or a step fails (logged).
bool resetDataBaseData();

// What the database file holds, as start-up finds it.
enum class StoreFile { Missing, Empty, Sound, Damaged };
// Looks at the file without changing it: missing, empty (0 bytes), a database SQLite
// reads, or damaged (not a database, a folder, shorter than its header says, a page that
// SQLite's quick check finds broken), with the reason in `why`.
StoreFile checkStoreFile(std::string const& path, std::string& why);
// Moves a damaged file (and its journal) aside as "<path>.damaged-YYYYMMDD-HHMMSS"; the new
// path, or empty (with the reason) when it cannot be moved.
std::string setStoreFileAside(std::string const& path, std::string& why);

// Writes that fail because the file cannot be written (read-only, a full disk, an
// unwritable folder, a damaged file) are told once per run through the handler, from
// whatever thread wrote; later failures are only counted. The handler gets a message in
// the person's words that names the file and the reason.
void setStoreWriteFailureHandler(void (*handler)(std::string const& message));
// Whether a write has failed so in this run, and the reason of the last one.
bool storeWriteFailed();
std::string lastStoreWriteFailure();
// The store cannot be used this run (it could not be made or completed, and start-up has
// told why): counted as a failed write, without telling it again.
void noteStoreUnavailable(std::string const& reason);
// Forgets earlier failures (a new store, and tests).
void resetStoreWriteFailures();

// Every store operation holds storeMutex() (engine/gameStore.h) for its whole run, so
// operations from the GUI thread and the worker threads never overlap; nested calls on one
// thread pass.

// One store operation's hold on the connection: takes the store lock, opens the
// connection when it is closed (read-only or read-write) and, on destruction, closes it
// again when this session opened it. A connection that a caller holds open is used as
// it is, in its mode.
class StoreSession {
public:
    explicit StoreSession(bool readOnly = false);
    ~StoreSession();
    StoreSession(StoreSession const&) = delete;
    StoreSession& operator=(StoreSession const&) = delete;

    // The connection is open (false: the operation must give its failure result).
    bool isOpen() const { return m_open; }
    explicit operator bool() const { return m_open; }
    bool openedHere() const { return m_opened; }
    mylb::SQLLite& db() const { return *getXDB(); }

    // Runs a statement with bound values; a failure is logged by the connection and
    // remembered, so that the operation can report it.
    bool exec(char const* sql, mylb::SQLParams const& params = {});
    bool exec(std::string const& sql, mylb::SQLParams const& params = {}) { return exec(sql.c_str(), params); }
    // The first column of the first row as int: 0 without a row, `def` (and a failure
    // remembered) when the query cannot run.
    int intField(std::string const& sql, mylb::SQLParams const& params = {}, int def = 0);
    // Whether the query has a row; false (and a failure remembered) when it cannot run.
    bool hasRow(std::string const& sql, mylb::SQLParams const& params = {});
    // A query's result set standing on its first row; null (a failure remembered) when
    // it cannot run. The caller closes it.
    mylb::MyRecordset* query(std::string const& sql, mylb::SQLParams const& params = {});

    // Some statement or query of this session failed.
    bool failed() const { return m_failed; }
    void setFailed() { m_failed = true; }

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    bool m_open = false;
    bool m_opened = false;
    bool m_failed = false;
};

// A write transaction on a session, begun only when none is active (so nested store
// operations join the outer one): everything is kept by commit(), or nothing when a
// statement of the session failed or commit() is not reached.
class StoreTransaction {
public:
    explicit StoreTransaction(StoreSession& session);
    ~StoreTransaction();
    StoreTransaction(StoreTransaction const&) = delete;
    StoreTransaction& operator=(StoreTransaction const&) = delete;

    bool begun() const { return m_begun; }
    // Commits when this transaction began it; false (rolled back) after a failure.
    bool commit();

private:
    StoreSession& m_session;
    bool m_begun = false;
    bool m_done = false;
};

}  // namespace zu
