/*
 * Checks the log writer by sending text through it and comparing exactly what reaches the file,
 * standard output, the Qt message stream and a sink. The fixture makes a Logger of its own if none
 * is ready; otherwise it borrows the one behind Logger::pMe, empties the file and hands the old
 * path back afterwards. The first write of a run replaces an old file, and a borrowed writer may
 * have used that up, so tests of this step skip themselves in that case.
 */
#include <gtest/gtest.h>

#include "base/Logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using mylb::Logger;

namespace {

// A missing file gives an empty string, so callers that care about the difference ask
// QFile::exists.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Collects what goes to the Qt debug stream.
std::mutex g_qtLock;
// A Qt message handler is a plain function and cannot carry state, so the lines are collected in a
// global list. The lock is needed because Qt may call the handler from any thread.
QStringList g_qtLines;
void collectQt(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    std::lock_guard<std::mutex> guard(g_qtLock);
    g_qtLines << msg;
}

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path().toStdString();
        m_path = m_folder + "/log.txt";
        if (Logger::isReady()) {
            // Another part of the binary owns the writer: borrow it and start its file over.
            m_log = Logger::pMe;
            m_fresh = false;
            m_savedPath = m_log->getPath();
        } else {
            m_own = std::make_unique<Logger>();
            m_log = m_own.get();
        }
        // The path is changed before clear is called, so that the temporary file is emptied and
        // not the one the borrowed writer used before.
        m_log->setFolder(m_folder, "log.txt");
        if (!m_fresh)
            m_log->clear();
        m_log->setOn(true);
        m_log->setQt(false);
        m_log->setConsole(false);
        m_log->setIndent(0);
    }

    void TearDown() override
    {
        // A borrowed writer lives on after the test, so it is switched off and gets its old path
        // back. A writer of the fixture's own ends with the fixture.
        if (!m_fresh) {
            m_log->setOn(false);
            m_log->setPath(m_savedPath);
        }
    }

    std::string file() const { return readFile(m_path); }

    QTemporaryDir m_dir;
    std::string m_folder, m_path, m_savedPath;
    std::unique_ptr<Logger> m_own;
    Logger* m_log = nullptr;
    bool m_fresh = true;
};

}  // namespace

TEST_F(LoggerTest, OffWritesNothingAnywhere)
{
    m_log->setOn(false);
    // The console is switched on to show that the main switch overrides it.
    m_log->setConsole(true);
    testing::internal::CaptureStdout();
    m_log->write("a", "\n");
    m_log->print("b", "c", "\n");
    m_log->print("n", 5, "\n");
    *m_log << 3 << 'x' << 2.5;
    m_log->logf("%i\n", 4);
    m_log->log_line(10, '=');
    m_log->log_date_time();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    // A writer of its own never creates the file while off. For a borrowed one, the clear in SetUp
    // may have created it, so only its emptiness counts.
    if (m_fresh)
        EXPECT_FALSE(QFile::exists(QString::fromStdString(m_path)));
    else
        EXPECT_EQ("", file());
    // Opening a kept stream is refused as well while the log is off.
    EXPECT_FALSE(m_log->open());
}

TEST_F(LoggerTest, FirstWriteOfARunRewritesThenAppends)
{
    if (!m_fresh)
        GTEST_SKIP() << "needs a writer of its own";
    writeFile(m_path, "old run\n");
    // The first write of this writer drops "old run"; the second one appends.
    m_log->write("first", "\n");
    EXPECT_EQ("first\n", file());
    m_log->write("second", "\n");
    EXPECT_EQ("first\nsecond\n", file());

    // The next run starts over.
    m_own.reset();
    // The writer is destroyed before the next one is made, as between two runs. m_fresh stays
    // true, so TearDown does not touch the null pointer.
    m_log = nullptr;
    Logger next;
    next.setOn(true);
    next.setQt(false);
    next.setFolder(m_folder, "log.txt");
    next.write("third", "\n");
    EXPECT_EQ("third\n", readFile(m_path));
}

TEST_F(LoggerTest, TruncationWaitsForAFileThatCanBeOpened)
{
    if (!m_fresh)
        GTEST_SKIP() << "needs a writer of its own";
    // Writes before the application gives a folder go nowhere and do not use up the rewrite.
    m_log->setFolder("", "");
    m_log->write("early", "\n");
    writeFile(m_path, "old run\n");
    m_log->setFolder(m_folder, "log.txt");
    // The early write had no file to go to, so this is the first one that counts, and it still
    // replaces "old run".
    m_log->write("now", "\n");
    EXPECT_EQ("now\n", file());

    // A folder that does not exist: nothing written, nothing crashes.
    m_log->setPath(m_folder + "/missing/log.txt");
    m_log->write("lost", "\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_folder + "/missing/log.txt")));
}

TEST_F(LoggerTest, LinesCarryTheIndent)
{
    m_log->setIndent(2);
    // The indent goes before each line inside the text, and the carriage return is dropped.
    m_log->write("x\r\ny", "\n");
    EXPECT_EQ("  x\n  y\n", file());
    m_log->setIndent(1);
    // Only the first text gets the indent of one blank, giving " ab"; the "c" after the line break
    // starts at the margin.
    m_log->write(std::string("a"), std::string("b\r\nc\n"));  // the second text gets no indent
    EXPECT_EQ("  x\n  y\n ab\nc\n", file());
}

TEST_F(LoggerTest, PrintForms)
{
    m_log->setConsole(true);
    testing::internal::CaptureStdout();
    // Without a second text the console gets just "x", while the file also gets the blank and the
    // line end.
    m_log->print("x", nullptr, "\n");
    EXPECT_EQ("x", testing::internal::GetCapturedStdout());
    EXPECT_EQ("x \n", file());

    testing::internal::CaptureStdout();
    m_log->print("a", "b", "\n");
    EXPECT_EQ("a b \n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("x \na b \n", file());

    testing::internal::CaptureStdout();
    // For numbers the console puts a blank after the label and the file does not: "label 5"
    // against "label5".
    m_log->print("label", 5, "\n");
    EXPECT_EQ("label 5\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("x \na b \nlabel5\n", file());

    m_log->setConsole(false);
    testing::internal::CaptureStdout();
    m_log->print("count", 7, "\n");
    m_log->write("w", "\n");
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("x \na b \nlabel5\ncount7\nw\n", file());
}

TEST_F(LoggerTest, PrintAlwaysWritesWhileOff)
{
    m_log->setOn(false);
    m_log->printAlways("MyTextFile>Cannot open file: ", "/x", "\n");
    // Two blanks follow the colon: one ends the first text, the other is put between the parts.
    EXPECT_EQ("MyTextFile>Cannot open file:  /x \n", file());
    EXPECT_FALSE(m_log->isOn());
}

TEST_F(LoggerTest, QtStreamAndSink)
{
    struct Sink : mylb::LogSink {
        std::vector<std::string> calls;
        void onPrint(const char* a, const char* b, const char* c) override
        {
            // The second and third text may be null, so "-" stands in for them.
            calls.push_back(std::string(a) + "|" + (b ? b : "-") + "|" + (c ? c : "-"));
        }
    } sink;
    m_log->setSink(&sink);
    m_log->setQt(true);
    g_qtLines.clear();
    // The old handler is kept and put back before the checks, so later Qt messages go their usual
    // way.
    QtMessageHandler old = qInstallMessageHandler(collectQt);
    m_log->print("a", "b", "\n");
    m_log->print("a", "b", "c");
    m_log->print("n", 5, "\n");
    m_log->setQt(false);
    m_log->print("quiet", "x", "\n");
    qInstallMessageHandler(old);
    // The sink is a local object, so the writer must let go of it before the test returns.
    m_log->setSink(nullptr);
    // The line end is cut off for Qt. The call made with Qt off is missing here but still reaches
    // the sink, hence three lines and four calls.
    EXPECT_EQ(QStringList({"a b", "a b c", "n 5"}), g_qtLines);
    ASSERT_EQ(4u, sink.calls.size());
    EXPECT_EQ("a|b|\n", sink.calls[0]);
    EXPECT_EQ("n|5|\n", sink.calls[2]);
}

TEST_F(LoggerTest, NumbersLinesAndFormats)
{
    *m_log << 1.0 / 3 << ' ' << 1234567.0 << ' ' << 42 << ' ' << 0.5f;
    // Floating-point values come out with six significant digits, so 1234567 turns into
    // 1.23457e+06.
    EXPECT_EQ("0.333333 1.23457e+06 42 0.5", file());
    m_log->clear();
    EXPECT_EQ("", file());

    // The argument's type decides the form, so %d prints 2.5 as it is. The unknown %q prints "q"
    // and takes no argument, which leaves 0.1 for %f, and a line end is added.
    m_log->logf("%s=%i %d%% %c%q %f", "k", 7, 2.5, 'z', 0.1);
    EXPECT_EQ("k=7 2.5% zq 0.1\n", file());
    m_log->clear();

    m_log->log_line(80, '-');
    // The line is shorter than the number asked for: 80 gives 78 marks, 3 gives two and 1 gives
    // none. Two line ends follow in each case.
    EXPECT_EQ(std::string(78, '-') + "\n\n", file());
    m_log->clear();
    m_log->log_line(1, '-');
    m_log->log_line(3, '*');
    EXPECT_EQ("\n\n**\n\n", file());
    m_log->clear();

    m_log->log_date_time();
    const QString stamp = QString::fromStdString(file());
    EXPECT_TRUE(
        QRegularExpression("^\\d{4}-[A-Z][a-z]+-[1-9]\\d? [0-9]\\d?:[0-9]\\d?:[0-9]\\d?\n$").match(stamp).hasMatch())
        << stamp.toStdString();
}

TEST_F(LoggerTest, KeptFileAndClear)
{
    ASSERT_TRUE(m_log->open());
    // Opening twice is allowed and reports success again.
    EXPECT_TRUE(m_log->open());
    m_log->write("kept", "\n");
    m_log->print("p", "q", "\n");
    EXPECT_EQ("kept\np q \n", file());  // flushed although kept
    m_log->close();
    // Closing the kept stream does not start the file over; the next write appends.
    m_log->write("after", "\n");
    EXPECT_EQ("kept\np q \nafter\n", file());
    m_log->clear();
    EXPECT_EQ("", file());
    m_log->write("again", "\n");
    EXPECT_EQ("again\n", file());
}

TEST_F(LoggerTest, LinesStayWholeAcrossThreads)
{
    const int kThreads = 8, kLines = 400;
    const std::string payload(120, '.');
    std::atomic<bool> stop{false};
    // One more thread keeps opening and closing a kept stream meanwhile.
    std::thread toggler([&] {
        while (!stop) {
            m_log->open();
            m_log->close();
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                // The id contains no dot and the payload nothing else, so the first dot in a line
                // marks where the id ends.
                const std::string id = "T" + std::to_string(t) + "-" + std::to_string(i);
                if (i % 2)
                    m_log->write(id + payload, "\n");
                else
                    m_log->print((id + payload).c_str(), "end", "\n");
            }
        });
    }
    for (auto& w : writers)
        w.join();
    // Set only after all writers are done, so that the stream is opened and closed during the
    // whole of their work.
    stop = true;
    toggler.join();
    m_log->close();

    std::istringstream in(file());
    std::set<std::string> ids;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        const size_t dot = line.find('.');
        ASSERT_NE(std::string::npos, dot) << line;
        const std::string rest = line.substr(dot);
        // print adds " end " behind the payload and write adds nothing. Any other rest means that
        // two threads mixed their text in one line.
        ASSERT_TRUE(rest == payload || rest == payload + " end ") << line;
        ids.insert(line.substr(0, dot));
    }
    EXPECT_EQ(kThreads * kLines, count);
    // 8 threads with 400 lines each make 3200. The line count shows that none was lost, and as
    // many different ids show that none was written twice.
    EXPECT_EQ(static_cast<size_t>(kThreads * kLines), ids.size());
}
