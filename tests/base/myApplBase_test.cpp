/*
 * Checks how an application object turns its defaults folder and settings file into working
 * folders, paths, version numbers and texts. The fixture points ZUVEL_HOME at a fresh temporary
 * folder before a test builds its RecordingAppl, because the object holds the defaults folder as
 * soon as it is constructed. A test that needs settings writes them before prepareFolders, after
 * which the folders exist and the path builders and decode can use them. The environment variable
 * and g_serviceBase belong to the whole process, so both are reset around each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "base/myDate.h"
#include "base/myINIFile.h"
#include "support/recordingAppl.h"

namespace {

bool isDir(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isDir(); }

// Each test gets its own defaults folder (ZUVEL_HOME) and an empty configuration service.
class ApplBaseTest : public ::testing::Test {
protected:
    // Only the name of the defaults folder is set here: the folder itself does not exist until
    // writeSettings or prepareFolders makes it.
    void SetUp() override
    {
        m_oldHome = qgetenv("ZUVEL_HOME");
        m_home = m_dir.path().toStdString() + "/defaults";
        qputenv("ZUVEL_HOME", QByteArray::fromStdString(m_home));
        mylb::g_serviceBase.clear();
    }
    void TearDown() override
    {
        qputenv("ZUVEL_HOME", m_oldHome);
        mylb::g_serviceBase.clear();
    }
    // Makes the folder first, since a file stream creates none. The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before it is read, and a second
    // call replaces it.
    void writeSettings(const std::string& content)
    {
        QDir().mkpath(QString::fromStdString(m_home));
        std::ofstream(m_home + "/Zuvel.ini") << content;
    }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::string m_home;
};

TEST_F(ApplBaseTest, WithoutSettingsTheDataFolderIsTheDefaultsFolder)
{
    RecordingAppl appl;
    EXPECT_EQ(mylb::MyApplBase::_current, &appl);
    EXPECT_EQ(mylb::MyQTAppl::m_pMyQtAppl, &appl);
    EXPECT_EQ(appl.m_defaultsFolder, m_home);
    appl.prepareFolders();
    EXPECT_TRUE(appl.m_iniFilePath.empty());
    EXPECT_EQ(appl.m_folder, m_home);
    EXPECT_EQ(appl.m_resourceFolder, m_home + "/resource");
    EXPECT_EQ(appl.m_logFolder, m_home + "/log");
    EXPECT_EQ(appl.m_messagesFile, m_home + "/resource/strings.xml");
    EXPECT_TRUE(appl.m_iniFolder.empty());
    EXPECT_TRUE(isDir(appl.m_resourceFolder));
    EXPECT_TRUE(isDir(appl.m_logFolder));
    EXPECT_EQ(appl.m_logger.getFolder(), appl.m_logFolder);
    EXPECT_EQ(appl.m_logger.getFileName(), "log.txt");
    EXPECT_TRUE(appl.boxes.empty());
}

TEST_F(ApplBaseTest, FoldersAreNotWritableByOthers)
{
    // With the mask at 0 nothing strips permission bits, so the modes seen are those the code asks
    // for. The mask counts for the whole process and is put back before an assertion can leave the
    // test.
    const mode_t old = ::umask(0);
    {
        RecordingAppl appl;
        appl.prepareFolders();
    }
    ::umask(old);
    for (const std::string& folder : {m_home, m_home + "/resource", m_home + "/log"}) {
        struct stat st;
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        // 0022 picks the write bits of group and others: 0755 gives 0, while 0775 would leave
        // 0020.
        EXPECT_EQ(st.st_mode & 0022, 0u) << folder;
    }
}

TEST_F(ApplBaseTest, TheApplicationSectionNamesFoldersAndSwitches)
{
    const std::string data = m_dir.path().toStdString() + "/elsewhere/data";
    // The reference in ini_folder takes the value of the folder key above it, so it becomes the
    // data folder with /ini added.
    writeSettings("[application]\nfolder=" + data +
                  "\nini_folder=${application.folder}/ini\n"
                  "dateformat=dd/mm/yyyy\nwebhome=https://home.example/\nmessages=/m.xml\ndev=Yes\n");
    RecordingAppl appl;
    appl.prepareFolders();
    EXPECT_EQ(appl.m_iniFilePath, m_home + "/Zuvel.ini");
    EXPECT_EQ(appl.m_folder, data);
    EXPECT_EQ(appl.m_iniFolder, data + "/ini");
    EXPECT_EQ(appl.m_resourceFolder, data + "/resource");
    EXPECT_EQ(appl.m_logFolder, data + "/log");
    EXPECT_EQ(appl.m_dateFormat, "dd/mm/yyyy");
    EXPECT_EQ(appl.m_webHome, "https://home.example/");
    EXPECT_EQ(appl.m_messagesFile, "/m.xml");
    EXPECT_TRUE(appl.m_dev);
    EXPECT_TRUE(isDir(data + "/resource"));
    EXPECT_TRUE(isDir(data + "/log"));
    EXPECT_FALSE(isDir(m_home + "/resource"));

    std::string ini;
    EXPECT_EQ(appl.getPathForINIFile("qzu.ini", ini), data + "/ini/qzu.ini");
    EXPECT_TRUE(isDir(data + "/ini"));
    // The default date format is static, so it is set again here for the tests that follow.
    mylb::MyDate::setDefaultFormat("yyyy-mon-dd");
}

TEST_F(ApplBaseTest, AnEmptyFolderFallsBackToTheDefaultsFolder)
{
    writeSettings("[application]\nfolder=\n");
    RecordingAppl appl;
    appl.prepareFolders();
    EXPECT_EQ(appl.m_iniFilePath, m_home + "/Zuvel.ini");
    EXPECT_EQ(appl.m_folder, m_home);
    EXPECT_TRUE(appl.m_iniFolder.empty());
    EXPECT_TRUE(isDir(m_home + "/resource"));
}

TEST_F(ApplBaseTest, DeveloperSwitch)
{
    const struct {
        const char* settings;
        bool dev;
    } cases[] = {
        {"[application]\ndev=yes\n", true},
        {"[application]\ndev=Y\n", true},
        {"[application]\ndev=no\n", false},
        {"[application]\ndev=\n", false},
        {"[Application]\ndev=yes\n", false},                 // the base's own look-up is exact
        {"[application]\ndev=yes\n[application]\n", false},  // the last section decides
        {"[application]\ndev=no\ndev=yes\n", true},
    };
    for (const auto& c : cases) {
        // Settings of an earlier round must not answer for this one, so the service is emptied
        // before the new file is read.
        mylb::g_serviceBase.clear();
        writeSettings(c.settings);
        RecordingAppl appl;
        appl.prepareFolders();
        EXPECT_EQ(appl.m_dev, c.dev) << c.settings;
    }
}

TEST_F(ApplBaseTest, ABrokenSettingsFileStillGivesFolders)
{
    // The section header lacks its closing bracket, so the folder key does not count and /nowhere
    // is not taken; the long line of control bytes must not stop the reading either.
    writeSettings(std::string("[application\nfolder=/nowhere\n") + std::string(3000, '\x01') + "\n");
    RecordingAppl appl;
    appl.prepareFolders();
    EXPECT_EQ(appl.m_folder, m_home);
    EXPECT_TRUE(isDir(m_home + "/log"));
}

TEST_F(ApplBaseTest, PathBuilders)
{
    RecordingAppl appl;
    appl.prepareFolders();
    // A null name stands for log.txt as a whole. A null extension after a given name adds nothing,
    // as with x.db below.
    EXPECT_EQ(std::string(appl.getLogFile(nullptr, nullptr)), m_home + "/log/log.txt");
    EXPECT_EQ(std::string(appl.getLogFile("run", ".txt")), m_home + "/log/run.txt");
    EXPECT_EQ(std::string(appl.getResourceFile("x.db", nullptr)), m_home + "/resource/x.db");
    EXPECT_EQ(std::string(appl.getConfigFile("Zuvel", ".ini")), m_home + "/Zuvel.ini");

    // Too long for the buffer: no path rather than a cut one.
    const std::string huge(mylb::MyApplBase::PATH_SIZE, 'n');
    EXPECT_STREQ(appl.getResourceFile(huge.c_str(), nullptr), "");

    // Each thread has its own buffer.
    const char* mine = appl.getResourceFile("main", nullptr);
    std::string other;
    std::thread([&] {
        const char* theirs = appl.getLogFile("worker", nullptr);
        // Copied inside the thread, because the thread's own buffer cannot be relied on once it
        // has ended.
        other = theirs;
        EXPECT_NE(theirs, mine);
    }).join();
    EXPECT_EQ(std::string(mine), m_home + "/resource/main");
    EXPECT_EQ(other, m_home + "/log/worker");
}

TEST_F(ApplBaseTest, VersionsParseAndCompare)
{
    RecordingAppl appl;
    EXPECT_EQ(appl.setVersion("3.2.1.9"), 9);
    EXPECT_EQ(appl.m_verMajor, 3);
    EXPECT_EQ(appl.m_verMinor, 2);
    EXPECT_EQ(appl.m_verPatch, 9);
    EXPECT_EQ(appl.setVersion("2.5"), 5);
    EXPECT_EQ(appl.m_verMajor, 2);
    EXPECT_EQ(appl.m_verMinor, 5);
    EXPECT_EQ(appl.m_verPatch, 9);  // kept
    EXPECT_EQ(appl.setVersion("7"), 7);
    EXPECT_EQ(appl.m_verMajor, 7);
    EXPECT_EQ(appl.m_verMinor, 5);
    // A part without digits reads as 0, one too large for an int stops at the largest int, and a
    // minus sign is kept.
    appl.setVersion("x.99999999999999999999.-4");
    EXPECT_EQ(appl.m_verMajor, 0);
    EXPECT_EQ(appl.m_verMinor, 2147483647);
    EXPECT_EQ(appl.m_verPatch, -4);

    const struct {
        const char* current;
        const char* offered;
        bool newer;
    } cases[] = {
        {"1.0.0", "1.0.1", true},    {"2.0.0", "1.5.0", false}, {"1.2.3", "1.2.3", false},
        {"1.2.3", "1.3", true},      {"1.2.3", "1.2", false},   {"1.9.9", "2", true},
        {"1.10.0", "1.9.99", false}, {"0.1.0", "", false},      {"0.1.0", "garbage", false},
    };
    for (const auto& c : cases) {
        // setVersion keeps the parts a text leaves out, so the numbers start from 0 in each round.
        appl.m_verMajor = appl.m_verMinor = appl.m_verPatch = 0;
        appl.setVersion(c.current);
        EXPECT_EQ(appl.isExistUpdate(c.offered), c.newer) << c.current << " vs " << c.offered;
    }
}

TEST_F(ApplBaseTest, InstallFolderAndDate)
{
    RecordingAppl appl;
    appl.setInstallForExec("/Applications/Zuvel.app");
    EXPECT_EQ(appl.m_installFolder, "/Applications");
    appl.setInstallForExec("/usr/games/zuvel");
    EXPECT_EQ(appl.m_installFolder, "/usr/games");
    appl.setInstallForExec("zuvel.bin");
    EXPECT_EQ(appl.m_installFolder, "zuvel");

    // Months count from 0 here, so 2 is March.
    appl.setIntsallDate(2024, 2, 5);
    char buffer[64];
    EXPECT_STREQ(appl.getInstallDate(buffer, sizeof(buffer)), "March 5, 2024");
    char tiny[6];
    EXPECT_STREQ(appl.getInstallDate(tiny, sizeof(tiny)), "March");
}

TEST_F(ApplBaseTest, AboutText)
{
    RecordingAppl appl;
    appl.setVersion("2.3.4");
    appl.setIntsallDate(2025, 11, 24);
    std::stringstream rich, plain;
    appl.about(rich, 0);
    appl.about(plain, 1);
    EXPECT_EQ(rich.str(),
              "(h1)About Zuvel(/h1)(p)Version: 2.3.4(br)Company: Pellworth(br)Installed: December 24, 2025");
    EXPECT_EQ(plain.str(), "About Zuvel\nVersion: 2.3.4\nCompany: Pellworth\nInstalled: December 24, 2025");
}

TEST_F(ApplBaseTest, DecodePutsInTheApplicationTokens)
{
    RecordingAppl appl;
    appl.prepareFolders();
    appl.m_shortName.clear();
    appl.m_author = "A. Author";
    char line[256] = "{$app_short_name}/{$app_name} by {$author} in {$resource_name}";
    appl.decode(line, sizeof(line));
    EXPECT_EQ(std::string(line), "Zuvel/Zuvel by A. Author in " + m_home + "/resource");

    // The line never outgrows its buffer.
    appl.m_name = std::string(100, 'N');
    // Each token would grow to 100 letters in a buffer of 64; the strict comparison leaves a place
    // for the terminator.
    char small[64] = "{$app_name}{$app_name}";
    appl.decode(small, sizeof(small));
    EXPECT_LT(std::strlen(small), sizeof(small));
}

}  // namespace
