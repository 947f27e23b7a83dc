#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include "base/myINIFile.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "remote/myFICSClient.h"
#include "support/recordingAppl.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// An AIML stand-in: loads for `loadMs` (looking at the stop flag every 10 ms when
// `cooperative`), then reports itself loaded unless it was stopped.
class StandInParser : public AIMLParser {
public:
    StandInParser(int loadMs, bool cooperative) : AIMLParser(false), m_loadMs(loadMs), m_cooperative(cooperative) {}

    void init(const std::string& folder, const std::string& listFile) override
    {
        m_seenFolder = folder;
        m_seenList = listFile;
        m_started = true;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < m_loadMs && !(m_cooperative && m_stop))
            QThread::msleep(10);
        m_loaded = !m_stop;
    }
    bool saveVars(const QString& fileName) override
    {
        ++m_saves;
        m_savedTo = fileName.toStdString();
        return true;
    }

    const int m_loadMs;
    const bool m_cooperative;
    std::atomic<bool> m_started{false};
    std::atomic<int> m_saves{0};
    std::string m_savedTo;
    std::string m_seenFolder;
    std::string m_seenList;
};

class QTApplTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("ZUVEL_HOME");
        qputenv("ZUVEL_HOME", (m_dir.path() + "/home").toUtf8());
        mylb::g_serviceBase.clear();
        mylb::MyTalkEngine::me.m_ready = false;
    }
    void TearDown() override
    {
        qputenv("ZUVEL_HOME", m_oldHome);
        mylb::g_serviceBase.clear();
    }

    // An application whose loading thread builds `parser`. The test owns the stand-in until
    // the thread takes it (then the application's holder does): an exit that comes before
    // the thread asks for it leaves it to the test.
    std::unique_ptr<RecordingAppl> makeAppl(StandInParser* parser)
    {
        m_unclaimed.reset(parser);
        auto appl = std::make_unique<RecordingAppl>();
        appl->prepareFolders();
        appl->parserFactory = [this]() -> AIMLParser* { return m_unclaimed.release(); };
        return appl;
    }
    static void waitForStart(const StandInParser* parser)
    {
        while (!parser->m_started)
            QThread::msleep(5);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::unique_ptr<StandInParser> m_unclaimed;
};

TEST_F(QTApplTest, TheRunMarkerTellsARunThatDidNotEndCleanly)
{
    auto appl = makeAppl(new StandInParser(0, true));
    const std::string marker = appl->getLogFile("run.txt", nullptr);
    const std::string moves = appl->getLogFile("mv.txt", nullptr);

    appl->onStart();  // first start
    EXPECT_TRUE(exists(marker));
    EXPECT_FALSE(appl->m_crashed);
    appl->onExit();
    EXPECT_TRUE(exists(marker)) << "the saves that follow the exit duties are not done yet";
    appl->endRun();
    EXPECT_FALSE(exists(marker));

    std::ofstream(marker).close();  // a run that ended without its exit duties, no move log
    appl->onStart();
    EXPECT_FALSE(appl->m_crashed);

    std::ofstream(moves) << "moves";  // the same with a move log
    appl->onStart();
    EXPECT_TRUE(appl->m_crashed);
    EXPECT_TRUE(exists(marker));
    appl->onExit();
    appl->endRun();
    EXPECT_FALSE(exists(marker));
    EXPECT_TRUE(exists(moves));
}

TEST_F(QTApplTest, ExitStopsASlowLoadAndSavesNothing)
{
    auto* parser = new StandInParser(60000, true);
    auto appl = makeAppl(parser);
    appl->m_aiml.m_folder = "/aiml";
    appl->m_aiml.m_listFile = "list.txt";
    appl->onStart();
    waitForStart(parser);
    EXPECT_EQ(appl->m_aiml.m_parser.load(), parser);  // stored before loading
    EXPECT_TRUE(MyAimlThread::me().isBusy());

    appl->onExit();
    EXPECT_TRUE(MyAimlThread::me().isFinished());
    EXPECT_FALSE(MyAimlThread::me().isBusy());
    EXPECT_TRUE(parser->m_stop);
    EXPECT_FALSE(parser->m_loaded);
    EXPECT_FALSE(mylb::MyTalkEngine::me.m_ready);
    EXPECT_EQ(parser->m_saves, 0);
    EXPECT_EQ(parser->m_seenFolder, "/aiml");
    EXPECT_EQ(parser->m_seenList, "list.txt");
    EXPECT_EQ(appl->m_aiml.m_parser.load(), parser);  // the holder still owns it
}

TEST_F(QTApplTest, ExitTerminatesALoadThatIgnoresTheStop)
{
#if defined(__SANITIZE_THREAD__)
    // A cancelled thread ends inside a call of Qt's, whose accesses the thread sanitizer is
    // told to skip, and it stops the process for a thread that ends while skipping.
    GTEST_SKIP() << "the thread sanitizer cannot follow a terminated thread";
#endif
    auto* parser = new StandInParser(60000, false);
    auto appl = makeAppl(parser);
    appl->onStart();
    waitForStart(parser);
    appl->onExit();
    EXPECT_TRUE(MyAimlThread::me().isFinished());
    EXPECT_EQ(appl->m_aiml.m_parser.load(), nullptr);  // abandoned, not deleted by the holder
    EXPECT_FALSE(mylb::MyTalkEngine::me.m_ready);
    EXPECT_EQ(parser->m_saves, 0);
    // Not deleted: a terminated thread may have stopped anywhere inside it, and nothing
    // orders its last accesses before ours. The program abandons it the same way.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_ignore_object(parser);
#endif
}

TEST_F(QTApplTest, ExitAfterALoadedSetSavesTheUserVariables)
{
    auto* parser = new StandInParser(0, true);
    parser->m_varsFile = "/somewhere/utils/vars.xml";
    auto appl = makeAppl(parser);
    appl->onStart();
    MyAimlThread::me().wait();
    EXPECT_TRUE(parser->m_loaded);
    EXPECT_TRUE(mylb::MyTalkEngine::me.m_ready);

    MyFICSClient client;
    appl->onExit();
    EXPECT_TRUE(client.m_freed);
    EXPECT_EQ(parser->m_saves, 1);
    EXPECT_EQ(parser->m_savedTo, "/somewhere/utils/vars.xml");

    appl.reset();  // the holder deletes the interpreter and clears the ready flag
    EXPECT_FALSE(mylb::MyTalkEngine::me.m_ready);
}

TEST_F(QTApplTest, AnExistingInterpreterIsNotBuiltAgain)
{
    auto* loaded = new StandInParser(0, true);
    auto appl = makeAppl(nullptr);
    appl->m_aiml.m_parser = loaded;
    appl->onStart();
    MyAimlThread::me().wait();
    EXPECT_FALSE(loaded->m_started);
    EXPECT_EQ(appl->m_aiml.m_parser.load(), loaded);
}

TEST_F(QTApplTest, DestroyingTheApplicationStopsARunningLoad)
{
    auto* parser = new StandInParser(60000, true);
    auto appl = makeAppl(parser);
    appl->onStart();
    waitForStart(parser);
    appl.reset();
    EXPECT_TRUE(MyAimlThread::me().isFinished());
    EXPECT_EQ(mylb::MyQTAppl::m_pMyQtAppl, nullptr);
    EXPECT_EQ(mylb::MyApplBase::_current, nullptr);
}

std::string g_noteText;
int g_noteCode = 0;
void recordNote(const char* text, int code)
{
    g_noteText = text;
    g_noteCode = code;
}

TEST_F(QTApplTest, NotesGoToTheNoteSink)
{
    const mylb::MyQTAppl::NoteSink before = mylb::MyQTAppl::noteSink();
    RecordingAppl appl;
    mylb::MyQTAppl::setNoteSink(nullptr);
    appl.note("lost", 3);  // no sink: nothing happens

    mylb::MyQTAppl::setNoteSink(&recordNote);
    appl.note("You lost connection to", nullptr, "server", nullptr);
    EXPECT_EQ(g_noteText, "You lost connection to server");
    EXPECT_EQ(g_noteCode, 5);
    appl.note("plain", 2);
    EXPECT_EQ(g_noteText, "plain");
    EXPECT_EQ(g_noteCode, 2);
    mylb::MyQTAppl::setNoteSink(before);
}

TEST_F(QTApplTest, DialogFontSizeFollowsTheScreenDensity)
{
    RecordingAppl appl;
    EXPECT_EQ(appl.m_dpi, 0.0);
    appl.calculateDotsPerInch();
    EXPECT_GT(appl.m_dpi, 0.0);
    appl.m_dpi = 191.9;
    EXPECT_EQ(appl.getDialogFontSize(), 0);
    appl.m_dpi = 192.0;
    EXPECT_EQ(appl.getDialogFontSize(), 6);
}

TEST_F(QTApplTest, QuestionsAndInputsAreAnsweredByTheRecorder)
{
    RecordingAppl appl;
    appl.answers = {true, false};
    EXPECT_TRUE(appl.ask("Save?", nullptr));
    EXPECT_FALSE(mylb::ask("Accept the match?", "Server", "Accept", "Decline"));
    EXPECT_FALSE(appl.ask("Again?", "T"));  // queue empty: the default answer
    appl.warning("careful", nullptr);
    appl.message("done", "Title");

    char buffer[8] = "old";
    appl.inputs = {"a long answer", ""};
    EXPECT_TRUE(appl.inputBox(buffer, sizeof(buffer), "Name"));
    EXPECT_STREQ(buffer, "a long ");
    EXPECT_FALSE(appl.inputBox(buffer, sizeof(buffer), "Name"));  // empty text
    EXPECT_FALSE(appl.inputBox(buffer, sizeof(buffer), "Name"));  // cancelled
    EXPECT_STREQ(buffer, "a long ");

    ASSERT_EQ(appl.boxes.size(), 8u);
    EXPECT_EQ(appl.boxes[0].kind, "ask");
    EXPECT_EQ(appl.boxes[0].first, "Yes");
    EXPECT_EQ(appl.boxes[0].second, "No");
    EXPECT_EQ(appl.boxes[1].text, "Accept the match?");
    EXPECT_EQ(appl.boxes[1].second, "Decline");
    EXPECT_EQ(appl.boxes[3].kind, "warning");
    EXPECT_FALSE(appl.boxes[3].hasTitle);
    EXPECT_EQ(appl.boxes[4].kind, "message");
    EXPECT_EQ(appl.boxes[4].title, "Title");
    EXPECT_EQ(appl.boxes[5].kind, "input");
    EXPECT_EQ(appl.boxes[5].text, "old");
}

}  // namespace
