/*
 * Checks the INI reader and writer on real files in a temporary folder. EventLog shows the reader
 * as a stream of events, in file order, while ServiceBase shows what is kept of a file and how
 * lookups and ${section.key} references resolve. References are resolved while reading, so a value
 * has to stand before the line that uses it, in the same file or in one read earlier. The writing
 * tests go through MySaveFile, which replaces the target only after commit().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/myDate.h"
#include "base/myINIFile.h"
#include "base/mySaveFile.h"

namespace {

// Records every event of the INI reader as one text.
class EventLog : public mylb::MyINIFile {
public:
    void onSection(const std::string& section) override { events.push_back("[" + section + "]"); }
    void onKeyValue(const std::string& section, const std::string& key, const std::string& value) override
    {
        events.push_back(section + ":" + key + "=" + value);
    }
    void onTextLine(const std::string& section, const std::string& line) override
    {
        events.push_back(section + ":text:" + line);
    }
    // The line is copied into the log, so the log does not depend on the reader's buffer after the
    // call.
    void onBadSection(char* line) override { events.push_back("bad:" + std::string(line)); }

    std::vector<std::string> events;
};

class INIFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& content, const std::string& name = "a.ini")
    {
        const std::string path = m_dir.path().toStdString() + "/" + name;
        // Binary mode keeps the line ends as given on every platform. The stream is a temporary,
        // so the file is closed and complete before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Each call overwrites the same a.ini. A test that needs two files at once has to call write()
    // with names of its own.
    mylb::ServiceBase read(const std::string& content)
    {
        mylb::ServiceBase service;
        service.readConfig(write(content).c_str());
        return service;
    }

    // The test framework creates a new fixture object for each test, so each gets an empty folder
    // that is removed with its files.
    QTemporaryDir m_dir;
};

TEST_F(INIFileTest, LinesAreSortedIntoSectionsPairsAndText)
{
    EventLog file;
    // Only the first = splits a line, so the address keeps its own "?a=b", while the text from the
    // semicolon on is cut. Blanks and tabs around key and value go. A line without = is text, and
    // lines before any header belong to the section with the empty name.
    ASSERT_TRUE(file.readFile(write("before = 1\n[one]\n  key  =  a value \t\nplain text\n"
                                    "url=http://x/?a=b ; comment\n=empty key\n[]\nab\n[two words]\nk=\n")
                                  .c_str()));
    EXPECT_EQ(file.events, (std::vector<std::string>{":before=1", "[one]", "one:key=a value", "one:text:plain text",
                                                     "one:url=http://x/?a=b", "one:=empty key", "[]", ":text:ab",
                                                     "[two words]", "two words:k="}));
}

TEST_F(INIFileTest, AnUnclosedSectionHeaderEndsTheReading)
{
    EventLog file;
    // The result is still true, as the file could be opened. The broken line is handed over whole,
    // and neither b=2 nor the valid header [t] after it is reported.
    ASSERT_TRUE(file.readFile(write("[s]\na=1\n[broken\nb=2\n[t]\n").c_str()));
    EXPECT_EQ(file.events, (std::vector<std::string>{"[s]", "s:a=1", "bad:[broken"}));

    const mylb::ServiceBase service = read("[s]\na=1\n[\nb=2\n");
    EXPECT_EQ(service.getValue("s", "a"), "1");
    EXPECT_EQ(service.getValue("s", "b"), "");
}

TEST_F(INIFileTest, LastSectionAndLastKeyWin)
{
    // A repeated header starts a new section instead of extending the old one, so the file gives
    // three sections. Lookups take the last match: the second [a] and in it the last x, which is
    // 4.
    const mylb::ServiceBase service = read("k=dropped\n[a]\nonly=first\nx=1\nx=2\n[b]\nx=b\n[a]\nx=3\nx=4\n");
    EXPECT_EQ(service.getValue("a", "x"), "4");
    EXPECT_EQ(service.getValue("a", "only"), "");  // the earlier section "a" is not consulted
    EXPECT_EQ(service.getValue("b", "x"), "b");
    EXPECT_EQ(service.getValue("A", "x"), "");  // names are compared exactly
    EXPECT_EQ(service.getValue("", "k"), "");   // pairs before any header are dropped
    ASSERT_EQ(service.m_sections.size(), 3u);
    // Replaced pairs are still stored: the first [a] holds "only" and both x lines.
    EXPECT_EQ(service.m_sections[0].pairs.size(), 3u);
    EXPECT_EQ(service.m_sections[0].getValue("x"), "2");
    EXPECT_EQ(service.getIntValue("a", "x"), 4);
    EXPECT_EQ(service.getIntValue("a", "missing"), 0);
}

TEST_F(INIFileTest, ValuesReadEarlierCanBeUsedByName)
{
    const mylb::ServiceBase service =
        read("[paths]\nhome=/data\nhome=/newer\n[log]\nlog=${paths.home}/log\nvia=${log.log}/x\n"
             "missing=${paths.none}\n.V=${paths.home}\nvar=${V}/v\n");
    EXPECT_EQ(service.getValue("log", "log"), "/newer/log");
    EXPECT_EQ(service.getValue("log", "via"), "/newer/log/x");
    EXPECT_EQ(service.getValue("log", "missing"), "${paths.none}");
    EXPECT_EQ(service.getValue("log", "var"), "/newer/v");

    // A second file read into the same service sees the values of the first.
    mylb::ServiceBase both;
    both.readConfig(write("[p]\nroot=/r\n", "one.ini").c_str());
    both.readConfig(write("[q]\nsub=${p.root}/s\n", "two.ini").c_str());
    EXPECT_EQ(both.getValue("q", "sub"), "/r/s");
}

TEST_F(INIFileTest, SelfReferencesAndHugeExpansionsStayBounded)
{
    // The first k refers to itself before it has a value, and the second to a value that again
    // contains the reference. Without a limit such text could grow on and on.
    std::string content = "[s]\nk=${s.k}${s.k}${s.k}\nk=${s.k}${s.k}\nlong=" + std::string(500, 'v') + "\n";
    content += "big=${s.long}${s.long}${s.long}${s.long}${s.long}${s.long}\n";
    const mylb::ServiceBase service = read(content);
    EXPECT_LT(service.getValue("s", "k").size(), static_cast<size_t>(mylb::MyTextFile::LINE_SIZE));
    EXPECT_LT(service.getValue("s", "big").size(), static_cast<size_t>(mylb::MyTextFile::LINE_SIZE));
    // Six times 500 characters would be 3000. The test accepts a shortened value, but not less
    // than half of it.
    EXPECT_GE(service.getValue("s", "big").size(), 1500u);
}

// A file whose lines name a key that stands again and again (a damaged or hostile
// settings file) is read in work that grows with its lines, not with their square: each
// line takes a bounded number of values, and the values stay as they were for a few lines.
TEST_F(INIFileTest, ALineTakesABoundedNumberOfValues)
{
    struct Case {
        std::string line;
        int lines;
    };
    // In the first case each line builds on the value just before it; in the second all lines look
    // up one value that itself holds an unknown reference.
    for (Case const& c : {Case{"k=${s.k}${s.k}${s.k}", 1000}, Case{"via=${log.log}/x", 1000}}) {
        SCOPED_TRACE(c.line);
        std::string content = "[s]\nk=a\n[log]\nlog=${paths.none}\n[s]\n";
        for (int i = 0; i < c.lines; ++i)
            content += c.line + "\n";
        mylb::ServiceBase service;
        mylb::ConfigFile file(&service);
        ASSERT_TRUE(file.readFile(write(content).c_str()));
        // Counting substitutions instead of time makes the result the same on every machine. With
        // 1000 lines the limit is 100000, while work growing with the square of the lines would
        // come to about a million.
        EXPECT_LE(file.m_substitutions, static_cast<std::size_t>(c.lines) * 100u);
    }
    // The bound does not touch what a few lines give.
    const mylb::ServiceBase few = read("[s]\nk=a\nk=${s.k}b\nk=${s.k}${s.k}\n[t]\nx=${s.k}/${s.k}\n");
    EXPECT_EQ(few.getValue("s", "k"), "abab");
    EXPECT_EQ(few.getValue("t", "x"), "abab/abab");
}

TEST_F(INIFileTest, MissingAndGarbageFilesAddNothingAndDoNotCrash)
{
    mylb::ServiceBase service;
    service.readConfig((m_dir.path() + "/none.ini").toStdString().c_str());
    // Here the path is that of the folder itself, which must be treated like a file that is not
    // there.
    service.readConfig(m_dir.path().toStdString().c_str());
    EXPECT_TRUE(service.m_sections.empty());

    std::string garbage;
    // As 131 is odd, the sequence runs through all 256 byte values, zero and line ends among them,
    // and it is the same in every run.
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>((i * 131 + 7) & 0xFF);
    service.readConfig(write("[ok]\na=1\n" + garbage).c_str());
    EXPECT_EQ(service.getValue("ok", "a"), "1");
}

TEST_F(INIFileTest, WritersProduceWhatTheReaderReads)
{
    const std::string path = m_dir.path().toStdString() + "/out.ini";
    mylb::MySaveFile save(path);
    // The test does not close fp itself; the writing ends with commit(), and the file is read only
    // after that.
    FILE* fp = save.open();
    ASSERT_NE(fp, nullptr);
    mylb::MyINIFile::writeSection(fp, "general");
    mylb::MyINIFile::writeKeyValue(fp, "name", "Zuvel");
    mylb::MyINIFile::writeKeyValue(fp, "path", std::string("/a b/c"));
    mylb::MyINIFile::writeKeyValue(fp, "on", true);
    mylb::MyINIFile::writeKeyValue(fp, "off", false);
    mylb::MyINIFile::writeKeyValue(fp, "n", -42);
    // Months count from 0 in the constructor, so 2 is written as 3, and this format writes month
    // and day without leading zeros.
    mylb::MyINIFile::writeKeyValue(fp, "date", mylb::MyDate(2024, 2, 5), "yyyy/mmm/dd");
    ASSERT_TRUE(save.commit());

    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[general]\nname=Zuvel\npath=/a b/c\non=yes\noff=no\nn=-42\ndate=2024/3/5\n");

    mylb::ServiceBase service;
    // Reading the file back shows that a value with a blank inside and a negative number survive
    // the round trip.
    service.readConfig(path.c_str());
    EXPECT_EQ(service.getValue("general", "path"), "/a b/c");
    EXPECT_EQ(service.getIntValue("general", "n"), -42);
}

TEST_F(INIFileTest, AnUncommittedSaveLeavesTheOldFile)
{
    const std::string path = write("[old]\n", "keep.ini");
    {
        mylb::MySaveFile save(path);
        FILE* fp = save.open();
        ASSERT_NE(fp, nullptr);
        mylb::MyINIFile::writeSection(fp, "new");
    }
    mylb::ServiceBase service;
    service.readConfig(path.c_str());
    ASSERT_EQ(service.m_sections.size(), 1u);
    EXPECT_EQ(service.m_sections[0].name, "old");
    // A single file in the folder means that the unfinished save left no temporary file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(KeyValueTest, SetForSplitsAtTheFirstSeparator)
{
    mylb::KeyValue pair;
    // The key loses the blanks around it. The value stops at the first blank after it has begun,
    // so "10 20 : 30" gives 10.
    pair.setFor("  size : 10 20 : 30", ':');
    EXPECT_EQ(pair.key, "size");
    EXPECT_EQ(pair.value, "10");
    // Without a separator, or with a null text, the pair keeps the key and value it had.
    pair.setFor("no separator here", ':');
    EXPECT_EQ(pair.key, "size");
    pair.setFor(nullptr, ':');
    EXPECT_EQ(pair.value, "10");
}

}  // namespace
