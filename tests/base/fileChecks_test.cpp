// The checks made before a file named by outside data is read, on real files, folders, links
// and devices.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "base/fileChecks.h"

namespace {

// Writes the bytes over whatever the file held and returns its path. The QFile closes as the
// function ends, so the full size is on disk before the caller goes on.
std::string make(QString const& path, QByteArray const& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
}

}  // namespace

TEST(FileChecks, AFileLiesInItsFolderOnlyWhenNoNameOrLinkLeadsOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("set/inner"));
    const std::string set = (root + "/set").toStdString();
    make(root + "/set/inner/a.txt", "a");
    make(root + "/outside.txt", "b");
    // The link itself stands in the set folder while its target does not, so a check of the names
    // alone would let it pass.
    ASSERT_TRUE(QFile::link(root + "/outside.txt", root + "/set/link.txt"));
    struct {
        std::string path;
        bool inside;
    } cases[] = {
        {set + "/inner/a.txt", true},
        {set + "/not-yet.txt", true},  // a file to be written: its folder counts
        {set + "/inner/../inner/a.txt", true},
        {set + "/../outside.txt", false},
        {set + "/link.txt", false},  // a link is judged by what it leads to
        {(root + "/outside.txt").toStdString(), false},
        {":/resources/strings.xml", false},  // compiled in, the folder on disk
        {"", false},
    };
    for (auto const& c : cases)
        EXPECT_EQ(mylb::liesIn(c.path, set), c.inside) << c.path;
    EXPECT_TRUE(mylb::liesIn(":/resources/x/y.txt", ":/resources/"));
    // The two kinds of path do not mix: a file on disk is not inside a resource folder, just as
    // the folder on disk refused a resource name above.
    EXPECT_FALSE(mylb::liesIn(set + "/inner/a.txt", ":/resources/"));
}

TEST(FileChecks, OnlyARegularFileOfBoundedSizeIsRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ten and eleven bytes lie on either side of the limit of 10 passed below: the limit itself is
    // still allowed, one more is not.
    const std::string small = make(dir.path() + "/small.txt", QByteArray(10, 'x'));
    const std::string big = make(dir.path() + "/big.txt", QByteArray(11, 'x'));
    struct {
        std::string path;
        bool read;
        const char* why;
    } cases[] = {
        {small, true, ""},
        {big, false, "it holds 11 bytes, more than the 10 it may have"},
        {dir.path().toStdString(), false, "it is a folder"},
        {"/dev/null", false, "it is a device or another special file"},
        {dir.path().toStdString() + "/none.txt", false, "there is no such file"},
        {"", false, "there is no such file"},
    };
    for (auto const& c : cases) {
        // Fresh for each case, so a reason left from the one before cannot match; an accepted file
        // must leave it empty.
        std::string why;
        EXPECT_EQ(mylb::regularFileOfSize(c.path, 10, why), c.read) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}
