// Whole-file writers on a disk that takes nothing more: the old file always stays whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/resource.h>

#include "base/mySaveFile.h"
#include "support/testenv.h"

namespace {

std::string textOf(std::string const& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// While it lives, no file of this process can grow past `bytes`: writes past it fail with
// EFBIG, as they fail with ENOSPC on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_set = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = m_set && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    bool m_set = false;
    void (*m_signal)(int) = SIG_DFL;
};

}  // namespace

TEST(WholeFileWriters, AWriteTheDiskCannotTakeLeavesTheOldFileWhole)
{
    QTemporaryDir dir(zuvelTestHome() + "/save-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.path().toStdString() + "/file";
    const std::string old = "[General]\nkept=the old text\n";
    const std::string longer(200, 'x');

    struct Case {
        const char* name;
        std::function<bool()> write;
    };
    const Case cases[] = {{"writeWholeFile", [&] { return mylb::writeWholeFile(path, longer); }},
                          {"commitSaveFile",
                           [&] {
                               QSaveFile file(QString::fromStdString(path));
                               return file.open(QIODevice::WriteOnly) && file.write(longer.data(), 200) == 200 &&
                                      mylb::commitSaveFile(file);
                           }},
                          {"saveSettingsFile", [&] {
                               return mylb::saveSettingsFile(QString::fromStdString(path), [&](QSettings& s) {
                                   s.setValue("MainWindow/Size", QSize(950, 600));
                               });
                           }}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path) << old;
        {
            FileSizeLimit full(16);
            if (!full.isSet())
                GTEST_SKIP() << "the file-size limit cannot be set";
            EXPECT_FALSE(c.write());
        }
        EXPECT_EQ(textOf(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"file"}) << "no temp file is left";
        // With room, the same write replaces the file.
        EXPECT_TRUE(c.write());
        EXPECT_NE(textOf(path), old);
    }
    // The settings writer keeps what the file held beside what it changes.
    std::ofstream(path) << old;
    ASSERT_TRUE(mylb::saveSettingsFile(QString::fromStdString(path), [](QSettings& s) { s.setValue("n", 3); }));
    QSettings back(QString::fromStdString(path), QSettings::IniFormat);
    EXPECT_EQ(back.value("kept").toString(), "the old text");
    EXPECT_EQ(back.value("n").toInt(), 3);
}
