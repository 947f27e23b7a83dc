/*
 * Starts the program inside the test process and as a separate run, then checks the folders,
 * settings, log and exit code that result. Each test points ZUVEL_HOME at a temporary folder,
 * where a start finds Zuvel.ini and puts its data. A test calls writeSettings before the start, or
 * leaves it out to see the defaults. After an in-process start the application object and the
 * static fields can be read directly, while a separate run leaves only its exit code and its
 * files.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "app/xstart.h"
#include "base/myINIFile.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"
#include "support/programRun.h"
#include "support/recordingAppl.h"

namespace {

using zutest::fileText;

// False for a missing path as well as for a plain file, so it checks existence too.
bool isDir(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }
bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Settings that switch the log on only through the last "log" section and its last key.
const char* const SETTINGS = "[log]\nturn=on\n[log]\nturn=off\n[Log]\nqt=no\nturn=off\nTURN=On\n"
                             "[application]\ndev=no\n[application]\ndev=yes\n"
                             "[general]\naiml=/aiml-folder\nword=/words.txt\n";

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary folder exists, but its "home" subfolder does not, so a start without
        // settings has to create it.
        m_home = m_dir.path().toStdString() + "/home";
        // Read before it is overwritten, so that TearDown can put it back for later tests in this
        // process.
        m_oldHome = qgetenv("ZUVEL_HOME");
        qputenv("ZUVEL_HOME", QByteArray::fromStdString(m_home));
        // These statics outlive a test in the same process, so they are emptied to keep one test's
        // settings out of the next.
        mylb::g_serviceBase.clear();
        mylb::MyTalkEngine::me.m_listFile.clear();
        mylb::MyWord::_file.clear();
    }
    void TearDown() override
    {
        qputenv("ZUVEL_HOME", m_oldHome);
        mylb::g_serviceBase.clear();
    }
    void writeSettings(const std::string& content)
    {
        // An output stream creates a file but no folders, so the path has to exist first.
        QDir().mkpath(QString::fromStdString(m_home));
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before any start reads it. Binary mode keeps the bytes as given.
        std::ofstream(m_home + "/Zuvel.ini", std::ios::binary) << content;
    }
    // Runs the built program with this test's defaults folder; returns its exit code.
    int runProgram() { return zutest::runProgram(m_home); }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::string m_home;
};

TEST_F(StartUpTest, InProcessStartBuildsFoldersAndAppliesTheSettings)
{
    writeSettings(SETTINGS);
    RecordingAppl appl;
    zu::startUp(appl, QCoreApplication::applicationFilePath());

    EXPECT_EQ(appl.m_iniFilePath, m_home + "/Zuvel.ini");
    EXPECT_TRUE(isDir(m_home + "/resource"));
    EXPECT_TRUE(isDir(m_home + "/log"));
    // The two [log] sections end with "off", and [Log] says "off" before its last key TURN says
    // "On". The log is on only if case is ignored and the last key wins.
    EXPECT_TRUE(appl.m_logger.isOn());
    EXPECT_FALSE(appl.m_logger.isQt());
    EXPECT_TRUE(appl.m_dev);
    EXPECT_EQ(appl.m_aiml.m_folder, "/aiml-folder");
    // The settings name an aiml folder but no talk file, so the list file falls back to the
    // built-in one.
    EXPECT_EQ(appl.m_aiml.m_listFile, ":/resources/talk.txt");
    EXPECT_EQ(mylb::MyTalkEngine::me.m_listFile, ":/resources/talk.txt");
    EXPECT_EQ(mylb::MyWord::_file, "/words.txt");
    EXPECT_EQ(appl.m_installFolder, QCoreApplication::applicationDirPath().toStdString());
    EXPECT_GT(appl.m_installYear, 2000);
    EXPECT_FALSE(appl.m_releaseDate.empty());
    EXPECT_LT(appl.m_releaseDate.size(), 80u);
    EXPECT_GT(appl.m_dpi, 0.0);
    // run.txt marks a run in progress: it exists from the start until the end of the run, where it
    // is removed.
    EXPECT_TRUE(exists(m_home + "/log/run.txt"));
    EXPECT_FALSE(appl.m_crashed);
    EXPECT_NE(fileText(m_home + "/log/log.txt").find("Start of Zuvel"), std::string::npos);

    appl.onExit();
    appl.endRun();
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));
    EXPECT_TRUE(appl.boxes.empty());
}

TEST_F(StartUpTest, WithoutSettingsTheChatDefaultsStillApply)
{
    RecordingAppl appl;
    zu::startUp(appl, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(appl.m_iniFilePath.empty());
    EXPECT_FALSE(appl.m_logger.isOn());
    EXPECT_EQ(mylb::MyTalkEngine::me.m_listFile, ":/resources/talk.txt");
    EXPECT_EQ(mylb::MyWord::_file, ":/resources/words.txt");
    EXPECT_EQ(appl.m_aiml.m_listFile, ":/resources/talk.txt");
    // The log is off without settings, so not even the start line is written.
    EXPECT_FALSE(exists(m_home + "/log/log.txt"));
    appl.onExit();
}

TEST_F(StartUpTest, TheProgramStartsAndEndsCleanly)
{
    writeSettings(SETTINGS);
    ASSERT_EQ(runProgram(), 0);
    EXPECT_TRUE(isDir(m_home + "/resource"));
    EXPECT_TRUE(isDir(m_home + "/log"));
    EXPECT_NE(fileText(m_home + "/log/log.txt").find("Start of Zuvel, data folder " + m_home), std::string::npos);
    EXPECT_FALSE(exists(m_home + "/log/run.txt"));

    // A settings file that names another data folder.
    const std::string data = m_dir.path().toStdString() + "/data";
    // Zuvel.ini is still read from the home folder; only the data goes to the folder it names.
    writeSettings("[application]\nfolder=" + data + "\n[log]\nturn=on\n");
    ASSERT_EQ(runProgram(), 0);
    EXPECT_TRUE(isDir(data + "/resource"));
    EXPECT_TRUE(exists(data + "/log/log.txt"));
}

TEST_F(StartUpTest, TheProgramWithoutSettingsWritesNoLog)
{
    ASSERT_EQ(runProgram(), 0);
    EXPECT_TRUE(isDir(m_home + "/resource"));
    EXPECT_TRUE(isDir(m_home + "/log"));
    EXPECT_FALSE(exists(m_home + "/log/log.txt"));
}

TEST_F(StartUpTest, BrokenSettingsNeverStopTheProgram)
{
    std::string binary;
    // Since 97 is odd, the values run through all 256 bytes before they repeat, so the text
    // includes zero bytes and line ends. The first two are 13 and 110.
    for (int i = 0; i < 4000; ++i)
        binary += static_cast<char>((i * 97 + 13) & 0xFF);
    // Each text begins with a valid "turn=on", so a start line in the log shows that the settings
    // before the damage were applied.
    const std::string cases[] = {
        "[log]\nturn=on\n[unclosed\n[log]\nturn=off\n",  // reading ends at the bad header
        "[log]\nturn=on\n" + binary,
        "[log]\nturn=on\n.A=${A}${A}\n[general]\nword=${A}\n" + std::string(5000, 'x') + "\n",
        "[log]\nturn=on\n\xef\xbb\xbf[general]\n=\n==\n[]\n[",
    };
    for (const std::string& settings : cases) {
        writeSettings(settings);
        // The old log is removed, so the text found below must come from this run and not from the
        // case before.
        QFile::remove(QString::fromStdString(m_home + "/log/log.txt"));
        EXPECT_EQ(runProgram(), 0);
        EXPECT_NE(fileText(m_home + "/log/log.txt").find("Start of Zuvel"), std::string::npos);
    }
}

TEST_F(StartUpTest, AnUnreadableSettingsFileIsLogged)
{
    QDir().mkpath(QString::fromStdString(m_home + "/Zuvel.ini"));  // a folder cannot be read
    ASSERT_EQ(runProgram(), 0);
    // No settings could be read, so the log was never switched on; this message is written all the
    // same.
    EXPECT_NE(fileText(m_home + "/log/log.txt").find("MyTextFile>Cannot open file:  " + m_home + "/Zuvel.ini"),
              std::string::npos);
    EXPECT_TRUE(isDir(m_home + "/resource"));
}

}  // namespace
