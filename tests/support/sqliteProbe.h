// A database file looked at from outside the store: over a connection of the test's own or
// through the sqlite3 command-line program.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <sqlite3.h>

#include <string>

namespace zutest {

// Creates an empty database file as start-up does.
inline bool createEmptyDatabase(std::string const& path)
{
    sqlite3* h = nullptr;
    int const rc = sqlite3_open(path.c_str(), &h);
    sqlite3_close(h);
    return rc == SQLITE_OK;
}

// One value of a database, read over a connection of the test's own; "<none>" without a
// row, "<null>" for SQL null, "<error>" when the query cannot run.
inline std::string dbValue(std::string const& db, std::string const& sql)
{
    sqlite3* h = nullptr;
    std::string out = "<error>";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            int const rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                auto const* t = reinterpret_cast<char const*>(sqlite3_column_text(st, 0));
                out = t ? t : "<null>";
            } else if (rc == SQLITE_DONE) {
                out = "<none>";
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// Runs statements on an existing database over a connection of the test's own; false when
// it cannot be opened or a statement fails.
inline bool runSql(std::string const& db, std::string const& sql)
{
    sqlite3* h = nullptr;
    bool const ok = sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// Runs the sqlite3 command-line program on a database; its standard output, trimmed.
inline std::string sqliteCli(std::string const& db, std::string const& sql)
{
    QProcess p;
    p.start("sqlite3", {"-batch", QString::fromStdString(db), QString::fromStdString(sql)});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString();
}

inline bool haveCli() { return !QStandardPaths::findExecutable("sqlite3").isEmpty(); }

}  // namespace zutest
