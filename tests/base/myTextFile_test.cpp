/*
 * Writes small files into a temporary folder, reads them back through a MyTextFile subclass and
 * compares the lines that arrive. Switches are set before readFile, which hands each surviving
 * line to onLine and calls onClose once at the end; other tests call open, readLine and close
 * themselves. Later tests press on the limits: long lines, variables that contain themselves, zero
 * bytes and files that cannot be opened. The last one covers writing, where the old content must
 * stay readable until close.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Logger.h"
#include "base/myTextFile.h"

namespace {

// Collects the lines that reach onLine; answers false at line `stopAt` (counted from 1).
class Collector : public mylb::MyTextFile {
public:
    bool onLine(char* line) override
    {
        EXPECT_LT(std::strlen(line), static_cast<size_t>(LINE_SIZE));
        lines.emplace_back(line);
        // The line is stored before the comparison, so the line that stops the reading is itself
        // collected. The default of -1 matches no count and reads to the end.
        return static_cast<int>(lines.size()) != stopAt;
    }
    void onClose() override { ++closes; }

    std::vector<std::string> lines;
    int stopAt = -1;
    int closes = 0;
};

// Each test gets its own temporary folder, which is removed together with the fixture.
class TextFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = (m_dir.path() + "/" + QString::fromStdString(name)).toStdString();
        // Dropping the last part of the path leaves the folder, so a name such as a/b/c.txt gets
        // its parents made first.
        QDir().mkpath(QString::fromStdString(path).section('/', 0, -2));
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string folder() const { return m_dir.path().toStdString() + "/"; }

    QTemporaryDir m_dir;
};

TEST_F(TextFileTest, DefaultSwitchesCutCommentsTrimAndSkipEmptyLines)
{
    const std::string path = write("a.txt", "word ; a note\n\n  \t\n  other # note\r\n; whole comment\nlast");
    Collector file;
    ASSERT_TRUE(file.readFile(path.c_str()));
    EXPECT_EQ(file.lines, (std::vector<std::string>{"word", "other", "last"}));
    // The line number counts what was read, not what was delivered: three of the six lines were
    // empty or held just a comment, and the last counts without a line end.
    EXPECT_EQ(file.m_lineNo, 6);
    EXPECT_EQ(file.closes, 1);
}

TEST_F(TextFileTest, SwitchesOffKeepLinesAsTheyAre)
{
    const std::string path = write("a.txt", " A b \n\nC;d\n");
    Collector file;
    file.m_trim = false;
    file.m_skipEmpty = false;
    file.m_commentChars.clear();
    ASSERT_TRUE(file.readFile(path.c_str()));
    // With trimming off, the line end is part of the delivered line.
    EXPECT_EQ(file.lines, (std::vector<std::string>{" A b \n", "\n", "C;d\n"}));

    // This reader keeps the other defaults, so C;d is still cut at the semicolon before it arrives
    // as c.
    Collector lower;
    lower.m_lowerCase = true;
    ASSERT_TRUE(lower.readFile(path.c_str()));
    EXPECT_EQ(lower.lines, (std::vector<std::string>{"a b", "c"}));
}

TEST_F(TextFileTest, FolderOfTheFileKeepsItsSlash)
{
    write("a/b/c.txt", "x\n");
    write("plain.txt", "x\n");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    Collector nested, plain;
    EXPECT_TRUE(nested.readFile("a/b/c.txt"));
    EXPECT_TRUE(plain.readFile("plain.txt"));
    // The current folder belongs to the whole process, so it is put back before any check and
    // before the temporary folder goes away.
    QDir::setCurrent(before);
    EXPECT_EQ(nested.m_fileFolder, "a/b/");
    EXPECT_EQ(nested.m_filePath, "a/b/c.txt");
    EXPECT_EQ(plain.m_fileFolder, "plain.txt");
}

TEST_F(TextFileTest, SubstitutionsPutInTheFileAndItsFolder)
{
    // The folder token brings its own slash, so the name follows it directly. An unknown token is
    // left as written.
    const std::string path = write("sub/conf.txt", "${FOLDER}data.db\nfile=${FILE}\n${NOT_A_TOKEN}\n");
    Collector file;
    file.m_decode = true;
    ASSERT_TRUE(file.readFile(path.c_str()));
    ASSERT_EQ(file.lines.size(), 3u);
    EXPECT_EQ(file.lines[0], folder() + "sub/data.db");
    EXPECT_EQ(file.lines[1], "file=" + path);
    EXPECT_EQ(file.lines[2], "${NOT_A_TOKEN}");
}

TEST_F(TextFileTest, LineVariablesAreDefinedAndUsedOnLaterLines)
{
    const std::string path =
        write("vars.txt", ".A=1\nn=${A}\n.BASE=/a\n.SUB=${BASE}/b\npath=${SUB}\n.notadefinition\n");
    Collector file;
    file.m_variables = true;
    ASSERT_TRUE(file.readFile(path.c_str()));
    // Definition lines are used up and not delivered; a line with a leading dot but no equals sign
    // is ordinary text.
    EXPECT_EQ(file.lines, (std::vector<std::string>{"n=1", "path=/a/b", ".notadefinition"}));
    // The key holds the whole token with its braces, and the value was expanded when it was
    // defined.
    EXPECT_EQ(file.m_vars.at("${SUB}"), "/a/b");

    Collector two;
    two.m_variables = true;
    ASSERT_TRUE(two.readFile(write("two.txt", ".A=1\nn=${A}\n").c_str()));
    EXPECT_EQ(two.lines, std::vector<std::string>{"n=1"});
    // The definition counts as a line although it was not delivered.
    EXPECT_EQ(two.m_lineNo, 2);
}

TEST_F(TextFileTest, OnLineAnsweringFalseStopsTheReading)
{
    const std::string path = write("stop.txt", "1\n2\n3\n4\n5\n");
    Collector file;
    file.stopAt = 3;
    // Stopping early is no failure: the answer is still true and onClose still runs once.
    ASSERT_TRUE(file.readFile(path.c_str()));
    EXPECT_EQ(file.lines, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(file.closes, 1);
}

TEST_F(TextFileTest, LongDiskLinesAreSplitInto511CharacterPieces)
{
    const std::string longLine(1200, 'x');
    const std::string path = write("long.txt", longLine + "\nend\n");
    Collector file;
    ASSERT_TRUE(file.readFile(path.c_str()));
    // 1200 characters make pieces of 511, 511 and 178, and the short line after them is the
    // fourth.
    ASSERT_EQ(file.lines.size(), 4u);
    EXPECT_EQ(file.lines[0], std::string(511, 'x'));
    EXPECT_EQ(file.lines[1], std::string(511, 'x'));
    EXPECT_EQ(file.lines[2], std::string(178, 'x'));
    EXPECT_EQ(file.lines[3], "end");

    Collector counter;
    ASSERT_TRUE(counter.open(path.c_str(), "r"));
    // Counting goes by pieces as well, so the two lines on disk give 4.
    EXPECT_EQ(counter.countLines(), 4);
    EXPECT_EQ(counter.countLines(), 4);  // cached
}

TEST_F(TextFileTest, ReadLineByNumber)
{
    const std::string path = write("n.txt", "one\n\ntwo ; c\nthree\n");
    Collector file;
    ASSERT_TRUE(file.open(path.c_str(), "r"));
    // Line numbers start at 1, so zero and negative ones are refused.
    EXPECT_FALSE(file.readLine(0));
    EXPECT_FALSE(file.readLine(-3));
    ASSERT_TRUE(file.readLine(3));
    EXPECT_STREQ(file.m_line, "two");
    ASSERT_TRUE(file.readLine(1));
    EXPECT_STREQ(file.m_line, "one");
    ASSERT_TRUE(file.readLine(2));  // empty line 2 gives the next non-empty one
    EXPECT_STREQ(file.m_line, "two");
    ASSERT_TRUE(file.readLine(4));
    EXPECT_STREQ(file.m_line, "three");
    EXPECT_FALSE(file.readLine(5));
    file.close();
    EXPECT_EQ(file.closes, 1);
    EXPECT_FALSE(file.readLine(1));  // nothing open
}

TEST_F(TextFileTest, ResourcesAreReadAndLongResourceLinesCut)
{
    Collector file;
    // A resource does not replace the path and folder set here, so the folder token expands to the
    // earlier one.
    file.m_filePath = "kept";
    file.m_fileFolder = "kept/";
    file.m_decode = true;
    ASSERT_TRUE(file.readFile(":/test/resource.txt"));
    ASSERT_EQ(file.lines.size(), 4u);
    EXPECT_EQ(file.lines[0], "first line");
    EXPECT_EQ(file.lines[1], "second line");
    // A long resource line is cut at 511 characters and its rest dropped, unlike a disk line,
    // whose rest arrives as further pieces.
    EXPECT_EQ(file.lines[2], std::string(511, 'r'));
    EXPECT_EQ(file.lines[3], "kept/last");
    EXPECT_EQ(file.m_filePath, "kept");
    EXPECT_EQ(file.closes, 1);
}

TEST_F(TextFileTest, AFileThatCannotBeOpenedIsLoggedEvenWithLoggingOff)
{
    mylb::Logger log;
    log.setQt(false);
    log.setFolder(m_dir.path().toStdString(), "log.txt");
    ASSERT_FALSE(log.isOn());

    const std::string missing = folder() + "missing.txt";
    Collector file;
    EXPECT_FALSE(file.readFile(missing.c_str()));
    EXPECT_FALSE(file.readFile(":/test/missing.txt"));
    EXPECT_FALSE(file.readFile(m_dir.path().toStdString().c_str()));  // a folder
    // A file that was not opened is not closed either, so onClose must not run.
    EXPECT_EQ(file.closes, 0);
    EXPECT_TRUE(file.lines.empty());
    EXPECT_FALSE(log.isOn());

    std::ifstream in(folder() + "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "MyTextFile>Cannot open file:  " + missing + " \n" +
                              "MyTextFile>Cannot open file:  :/test/missing.txt \n" +
                              "MyTextFile>Cannot open file:  " + m_dir.path().toStdString() + " \n");
}

TEST_F(TextFileTest, ExpansionsNeverOutgrowTheLine)
{
    // Self-referential variables double the line on every pass.
    std::string content = ".A=${A}${A}\n${A}\n";
    // A line of 511 characters full of tokens, in a file with a long path.
    std::string tokens;
    // The token has 7 characters, so 73 of them fill the 511 exactly.
    while (tokens.size() + 7 <= 511)
        tokens += "${FILE}";
    content += tokens + "\n";
    content += std::string(511, '$') + "\n";
    // Two folder names of 180 characters make the path so long that a few expansions fill the
    // line.
    const std::string path = write(std::string(180, 'd') + "/" + std::string(180, 'e') + "/x.txt", content);
    Collector file;
    file.m_decode = true;
    file.m_variables = true;
    ASSERT_TRUE(file.readFile(path.c_str()));
    ASSERT_EQ(file.lines.size(), 3u);
    // The definition holds its own token; using it grows the line until it is full.
    EXPECT_GT(file.lines[0].size(), 1000u);
    EXPECT_LT(file.lines[0].size(), static_cast<size_t>(mylb::MyTextFile::LINE_SIZE));
    // The line doubles from 4 to 8 to 16 characters and so on; a length divisible by 4 fits whole
    // tokens, with no partial one at the end.
    EXPECT_EQ(file.lines[0].size() % 4, 0u);
    EXPECT_LT(file.lines[1].size(), static_cast<size_t>(mylb::MyTextFile::LINE_SIZE));
    EXPECT_EQ(file.lines[1].compare(0, path.size(), path), 0);
    EXPECT_EQ(file.lines[2], std::string(511, '$'));
}

TEST_F(TextFileTest, ZeroBytesAndBinaryContentDoNotDerailTheReader)
{
    // The length is given because a plain C string would end at the zero byte.
    std::string content("ab\0cd\nnext\n", 11);
    for (int i = 0; i < 2000; ++i)
        content += static_cast<char>((i * 37) & 0xFF);
    const std::string path = write("bin.dat", content);
    Collector file;
    file.m_decode = true;
    file.m_variables = true;
    ASSERT_TRUE(file.readFile(path.c_str()));
    ASSERT_GE(file.lines.size(), 2u);
    // The zero byte ends the line early; cd is lost, but the next line is read in full.
    EXPECT_EQ(file.lines[0], "ab");
    EXPECT_EQ(file.lines[1], "next");
}

TEST_F(TextFileTest, WritingReplacesTheFileOnlyAtClose)
{
    const std::string path = write("out.txt", "old\n");
    {
        mylb::MyTextFile out;
        ASSERT_TRUE(out.open(path.c_str(), "w"));
        // print adds no line end and println does, so the first three calls make one line.
        out.print("a").print("b").println("c").println("second");
        Collector before;
        ASSERT_TRUE(before.readFile(path.c_str()));
        EXPECT_EQ(before.lines, std::vector<std::string>{"old"});
        out.close();
    }
    Collector after;
    ASSERT_TRUE(after.readFile(path.c_str()));
    EXPECT_EQ(after.lines, (std::vector<std::string>{"abc", "second"}));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 1);  // no temp file left

    mylb::MyTextFile nowhere;
    EXPECT_FALSE(nowhere.open((folder() + "no/such/folder/x.txt").c_str(), "w"));
    // Printing after a failed open must do no harm, so a caller may leave out the check.
    nowhere.print("ignored");
}

}  // namespace
