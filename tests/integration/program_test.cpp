// The built program started as a child process in a data folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "coreWorld.h"
#include "support/programRun.h"
#include "support/sqliteProbe.h"
#include "support/testenv.h"

namespace {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = m_dir.path().toStdString() + "/home";
    }

    int run() { return zutest::runProgram(m_home); }

    std::string db() const { return m_home + "/resource/x.db"; }
    std::string value(std::string const& sql) const { return coretest::dbValue(db(), sql); }
    bool exists(std::string const& path) const { return QFileInfo::exists(QString::fromStdString(path)); }
    std::string log() const { return zutest::fileText(m_home + "/log/log.txt"); }

    QTemporaryDir m_dir{zuvelTestHome() + "/program-XXXXXX"};
    std::string m_home;
};

}  // namespace

TEST_F(ProgramTest, AFirstRunCreatesTheStoreAndEndsCleanly)
{
    QDir().mkpath(QString::fromStdString(m_home));
    std::ofstream(m_home + "/Zuvel.ini") << "[log]\nturn=on\n";
    ASSERT_FALSE(exists(db()));
    ASSERT_EQ(run(), 0);

    // The folders, the store with all its tables, no run marker left behind.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(m_home + "/resource")).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(m_home + "/log")).isDir());
    ASSERT_TRUE(exists(db()));
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'table'"), "13");
    EXPECT_EQ(value("select count(*) from sqlite_master where type = 'view'"), "1");
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));
    // The settings applied: the log is on.
    EXPECT_NE(log().find("Start of Zuvel"), std::string::npos);

    // At exit every registered game was saved under the name the messages give it, and
    // the current game recorded: chess, which a new store names as current.
    EXPECT_EQ(value("select count(*) from tblDFGame"), "83");
    EXPECT_EQ(value("select game_name from tblDFGame where game_code = 1"), "Chess");
    EXPECT_EQ(value("select game_name from tblDFGame where game_code = 292"), "Camelot");
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'cmptime'"), "120");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_1'"), "computer");
}

TEST_F(ProgramTest, QuitAfterAlsoClosesAQuestionOpenAtItsTime)
{
    ASSERT_EQ(run(), 0);
    // A run that did not end cleanly: the next start asks whether to restore its game, in a
    // modal box while the window is built.
    std::ofstream(m_home + "/log/run.txt");
    std::ofstream(m_home + "/log/mv.txt") << "TYPE=1\n";
    EXPECT_EQ(zutest::runProgram(m_home, 800, 20000), 0);
    EXPECT_FALSE(exists(m_home + "/log/run.txt")) << "the program ended cleanly";
}

TEST_F(ProgramTest, TheStoredCurrentGameAndSettingsAreTakenAtTheNextStart)
{
    ASSERT_EQ(run(), 0);
    ASSERT_TRUE(exists(db()));
    // As a previous run would have left them: another current game, another scheme and
    // thinking time, sounds on, a computer on both sides.
    ASSERT_TRUE(zutest::runSql(db(),
                               "update tblAppl set current_game = 50;"
                               "update tblApplAttr set attr_value = '3' where attr_name = 'style';"
                               "update tblApplAttr set attr_value = '600' where attr_name = 'cmptime';"
                               "update tblApplAttr set attr_value = 'Yes' where attr_name = 'sound';"
                               "update tblApplAttr set attr_value = 'computer' where attr_name = 'who_0';"
                               "update tblDFGame set computer_level = 4 where game_code = 50;"));

    ASSERT_EQ(run(), 0);
    EXPECT_EQ(value("select current_game from tblAppl"), "50");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'style'"), "3");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'cmptime'"), "600");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'sound'"), "Yes");
    EXPECT_EQ(value("select attr_value from tblApplAttr where attr_name = 'who_0'"), "computer");
    EXPECT_EQ(value("select computer_level from tblDFGame where game_code = 50"), "4");
    EXPECT_EQ(value("select count(*) from tblDFGame"), "83");
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));

    // A chess game in progress is replayed at the start and saved again at the end.
    ASSERT_TRUE(zutest::runSql(db(),
                               "update tblAppl set current_game = 1;"
                               "update tblDFGame set moves = 'e2-e4,e7-e5,g1-f3' where game_code = 1;"));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(value("select current_game from tblAppl"), "1");
    EXPECT_EQ(value("select moves from tblDFGame where game_code = 1"), "e2-e4,e7-e5,g1-f3");
}
