// A fresh store per test: a new database file with the whole schema in a temp folder, the
// log writer pointed at a file of the test, and helpers to look at the file from outside.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "base/Logger.h"
#include "store/myQuote.h"
#include "store/zuDB.h"
#include "support/sqliteProbe.h"
#include "support/testenv.h"

namespace storetest {

using zutest::createEmptyDatabase;
using zutest::haveCli;
using zutest::sqliteCli;

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>(zuvelTestHome() + "/store-XXXXXX");
        ASSERT_TRUE(m_dir->isValid());
        if (mylb::Logger::isReady()) {
            m_log = mylb::Logger::pMe;
        } else {
            m_own = std::make_unique<mylb::Logger>();
            m_log = m_own.get();
        }
        m_log->setPath(path("log.txt"));
        m_log->clear();
        m_log->setOn(true);
        m_log->setQt(false);
        m_log->setConsole(false);

        zu::disconnect();
        getXDB()->setBusyTimeout(mylb::SQLLite::kDefaultBusyTimeoutMs);
        mylb::MyQuote::_totalQuotes = -1;
        m_db = path("x.db");
        zu::setPathToDB(m_db.c_str());
        if (createSchema()) {
            ASSERT_TRUE(createEmptyDatabase(m_db));
            ASSERT_TRUE(zu::createAllTables(1));
        }
    }

    void TearDown() override
    {
        zu::disconnect();
        // Leave the connection pointing at nothing that a later test could hit by accident.
        zu::setPathToDB("");
        m_log->setOn(false);
    }

    virtual bool createSchema() const { return true; }

    std::string path(char const* name) const { return (m_dir->path() + "/" + name).toStdString(); }

    std::string logText() const
    {
        QFile f(QString::fromStdString(path("log.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    // One value of the database, read over a connection of the test's own.
    std::string value(std::string const& sql) const { return zutest::dbValue(m_db, sql); }
    int intValue(std::string const& sql) const { return std::atoi(value(sql).c_str()); }

    // Runs statements over a connection of the test's own.
    bool run(std::string const& sql) const { return zutest::runSql(m_db, sql); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<mylb::Logger> m_own;
    mylb::Logger* m_log = nullptr;
    std::string m_db;
};

}  // namespace storetest
