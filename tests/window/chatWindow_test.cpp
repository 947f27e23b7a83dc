// The chat window as a person uses it: lines typed with real key events and answered in the
// transcript, the window's own commands, the sign-on, chat commands that change the main
// window, the help page, the AIML reload, and closing while the AIML set is still loading.
#include <QComboBox>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "base/myLineEdit.h"
#include "base/myQTAppl.h"
#include "chat/aimlParser.h"
#include "chat/myTalk.h"
#include "chat/myTalkEngine.h"
#include "engine/baseBoard.h"
#include "engine/windowState.h"
#include "startedCore.h"
#include "support/recordingAppl.h"
#include "window/mainWindow.h"
#include "window/myWebBrowser.h"

namespace {

// An interpreter that takes its time: its load waits until it is released or stopped.
class SlowParser : public AIMLParser {
public:
    SlowParser(std::atomic<int>& alive, std::atomic<int>& saved, bool slow)
        : AIMLParser(false), m_release(!slow), m_alive(alive), m_saved(saved)
    {
        ++m_alive;
    }
    ~SlowParser() override { --m_alive; }
    void init(const std::string&, const std::string&) override
    {
        m_started = true;
        for (int i = 0; i < 10000 && !m_release && !m_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_loaded = !m_stop;
    }
    bool saveVars(const QString&) override
    {
        ++m_saved;
        return true;
    }

    std::atomic<bool> m_started{false};
    std::atomic<bool> m_release;

private:
    std::atomic<int>& m_alive;
    std::atomic<int>& m_saved;
};

class ChatWindowTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { s_appl = windowtest::startedAppl(); }
    static void TearDownTestSuite() { s_appl.reset(); }

protected:
    void SetUp() override
    {
        mylb::MyTalkEngine& chat = mylb::MyTalkEngine::me;
        chat.m_nameKnown = true;
        chat.m_aimlAnswer = [](std::stringstream& out, const std::string& line) {
            out << mylb::toRichText("heard <" + line + ">");
            return true;
        };
        // Made on the loading thread or on this one; only a load the test asks for is slow.
        appl().parserFactory = [this]() -> AIMLParser* {
            auto* parser = new SlowParser(m_alive, m_saved, m_slow.exchange(false));
            m_made = parser;
            ++m_madeCount;
            return parser;
        };
        m_window = std::make_unique<MainWindow>();
        g_pWindow = m_window.get();
        m_window->show();
        core().setGame(core().getGameForName("Chess"));
        engine().startNewGame();
        for (PlayerRecord& p : core().m_pBoard->m_players)
            p.m_isComputer = 0;
    }
    void TearDown() override
    {
        if (m_window) {
            m_window->close();
            g_pWindow = nullptr;
            m_window.reset();
        }
        EXPECT_EQ(mylb::MyTalkEngine::me.m_window, nullptr) << "the engine keeps no pointer to a window gone";
        mylb::MyTalkEngine::me.m_aimlAnswer = nullptr;
        appl().parserFactory = nullptr;
        delete appl().m_aiml.m_parser.exchange(nullptr);
        EXPECT_EQ(m_alive.load(), 0) << "every interpreter made is deleted once";
        core().setGame(core().getGameForName("Chess"));
    }

    static RecordingAppl& appl() { return *s_appl; }
    static XBase& core() { return *XBase::me(); }
    static XEngine& engine() { return XBase::me()->m_engine; }
    MyTalk& talk() { return m_window->m_talk; }
    MyLineEdit& edit() { return *talk().lineEdit(); }
    std::string shown() { return talk().view()->toPlainText().toStdString(); }

    // Types the line into the chat's input with key presses and sends it with Return.
    void type(const QString& line)
    {
        QTest::keyClicks(&edit(), line);
        QTest::keyClick(&edit(), Qt::Key_Return);
    }
    static void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<MainWindow> m_window;
    // Starts the start-up thread's load of a slow interpreter and waits until it loads.
    SlowParser* startSlowLoad()
    {
        delete appl().m_aiml.m_parser.exchange(nullptr);
        m_made = nullptr;
        m_slow = true;
        MyAimlThread& loader = MyAimlThread::me();
        loader.m_stopRequested = false;
        loader.m_busy = true;
        loader.start();
        SlowParser* made = nullptr;
        while (!(made = m_made.load()) || !made->m_started)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return made;
    }

    std::atomic<int> m_alive{0};
    std::atomic<int> m_saved{0};  // saveVars calls
    std::atomic<int> m_madeCount{0};
    std::atomic<bool> m_slow{false};
    std::atomic<SlowParser*> m_made{nullptr};
    static inline std::unique_ptr<RecordingAppl> s_appl;
};

}  // namespace

TEST_F(ChatWindowTest, TypedLinesAreAnsweredInTheTranscriptEscaped)
{
    m_window->talk();
    ASSERT_TRUE(talk().isVisible());
    EXPECT_EQ(mylb::MyTalkEngine::me.m_window, static_cast<mylb::MyTalkEngineWindow*>(&talk()));
    EXPECT_TRUE(talk().isShown());

    type("echo <b>bold</b> & more");
    ASSERT_EQ(talk().transcript().size(), 1u);
    EXPECT_EQ(talk().transcript()[0].line, "echo <b>bold</b> & more");
    EXPECT_EQ(talk().transcript()[0].answer, "&lt;b&gt;bold&lt;/b&gt; &amp; more<br>");
    type("hello <i>there");
    EXPECT_EQ(talk().transcript()[1].answer, "heard &lt;hello &lt;i&gt;there&gt;<br>");
    // The view shows the texts as typed: nothing of them was taken for markup.
    EXPECT_NE(shown().find("you>echo <b>bold</b> & more"), std::string::npos) << shown();
    EXPECT_NE(shown().find("Zuvel><b>bold</b> & more"), std::string::npos) << shown();
    EXPECT_NE(shown().find("Zuvel>heard <hello <i>there>"), std::string::npos) << shown();
    EXPECT_TRUE(edit().text().isEmpty());

    // Up brings the lines back.
    QTest::keyClick(&edit(), Qt::Key_Up);
    EXPECT_EQ(edit().text(), "hello <i>there");
    QTest::keyClick(&edit(), Qt::Key_Up);
    EXPECT_EQ(edit().text(), "echo <b>bold</b> & more");

    // The game-over notice goes through the window the engine holds.
    talk().addText("I won the game !");
    EXPECT_TRUE(talk().transcript().back().line.empty());
    QTest::mouseClick(talk().closeButton(), Qt::LeftButton);
    EXPECT_FALSE(talk().isVisible());
    EXPECT_EQ(talk().transcript().size(), 3u) << "closing only hides the window";
}

TEST_F(ChatWindowTest, TheViewShowsTheLastNineEntriesOldestFirst)
{
    m_window->talk();
    for (int i = 1; i <= 12; ++i)
        type(QString("echo %1").arg(i));
    ASSERT_EQ(talk().transcript().size(), 9u);
    EXPECT_EQ(talk().transcript().front().line, "echo 4");
    EXPECT_EQ(talk().transcript().back().line, "echo 12");
    EXPECT_EQ(shown().rfind("you>echo 4", 0), 0u) << shown();
    EXPECT_EQ(shown().find("echo 3"), std::string::npos);

    // A text added by the engine has no typed line, escapes what it says and ends without a
    // line break, so the next entry follows on the same line.
    talk().addText("I lost, <hmm> ");
    type("echo z");
    EXPECT_NE(shown().find("Zuvel>I lost, <hmm> you>echo z"), std::string::npos) << shown();
    EXPECT_EQ(talk().transcript().size(), 9u);
}

// Once the answers fill the view, each new one is shown: the view follows its newest line.
TEST_F(ChatWindowTest, TheViewFollowsItsNewestAnswer)
{
    m_window->talk();
    talk().resize(talk().minimumSizeHint());
    drain();
    QTextEdit& view = *talk().view();
    QScrollBar& bar = *view.verticalScrollBar();
    for (int i = 1; i <= 8; ++i) {
        type(QString("echo answer number %1 with a few words more to fill the line").arg(i));
        drain();
        QTextCursor end(view.document());
        end.movePosition(QTextCursor::End);
        EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect(end).center()))
            << "answer " << i << " is below the visible part";
        EXPECT_EQ(bar.value(), bar.maximum()) << i;
    }
    EXPECT_GT(bar.maximum(), 0) << "the transcript is taller than the view";
}

TEST_F(ChatWindowTest, TheWindowsOwnCommandsInAnyCase)
{
    m_window->talk();
    type("echo one");
    type("echo two");
    type("History");
    ASSERT_NE(edit().historyWindow(), nullptr);
    EXPECT_TRUE(edit().historyWindow()->isVisible());
    EXPECT_EQ(talk().transcript().size(), 2u) << "the history leaves the transcript";
    edit().historyWindow()->hide();

    type("clear all");
    EXPECT_EQ(talk().transcript().size(), 3u) << "not a window command";
    EXPECT_EQ(talk().transcript().back().answer, "heard &lt;clear all&gt;<br>");
    type("CLEAR");
    EXPECT_TRUE(talk().transcript().empty());
    EXPECT_EQ(shown(), "");

    // The clear button does the same.
    type("echo three");
    QTest::mouseClick(talk().clearButton(), Qt::LeftButton);
    EXPECT_TRUE(talk().transcript().empty());
}

TEST_F(ChatWindowTest, TheSignOnAsksTheNameUntilItIsKnown)
{
    mylb::MyTalkEngine::me.m_nameKnown = false;
    m_window->talk();
    EXPECT_NE(shown().find("What is your name?"), std::string::npos) << shown();
    EXPECT_TRUE(talk().transcript().empty());
    type("Alice");
    EXPECT_TRUE(mylb::MyTalkEngine::me.m_nameKnown.load());
    EXPECT_EQ(shown().find("What is your name?"), std::string::npos) << "the greeting goes at the next redraw";
    m_window->talk();
    EXPECT_EQ(shown().find("What is your name?"), std::string::npos) << "no second sign-on";
}

TEST_F(ChatWindowTest, ChatCommandsChangeTheMainWindow)
{
    m_window->talk();
    // Chosen, a game goes on where it was left: this one starts at its beginning.
    BaseGame* checkers = core().getGameForName("Checkers");
    ASSERT_NE(checkers, nullptr);
    checkers->m_moves.clear();
    checkers->m_setup.clear();
    type("checkers");
    drain();
    EXPECT_EQ(talk().transcript().back().answer, "Checkers selected<br>");
    ASSERT_STREQ(core().getGame()->m_displayName, "Checkers");
    EXPECT_TRUE(m_window->windowTitle().contains("Checkers")) << m_window->windowTitle().toStdString();
    EXPECT_EQ(m_window->m_pLevelCombo->count(), core().getGame()->m_levelCount);

    type("level 2");
    EXPECT_EQ(talk().transcript().back().answer, "Level 2 is set<br>");
    EXPECT_EQ(core().getGame()->m_level, 1);
    EXPECT_EQ(m_window->m_pLevelCombo->currentIndex(), 1);

    type("man-computer");
    EXPECT_EQ(m_window->m_pPlayerCombo->currentIndex(), 1);
    type("man-man");
    EXPECT_EQ(m_window->m_pPlayerCombo->currentIndex(), 0);

    // A new game after a move: the window's restart empties the history.
    type("let us play chess");
    drain();
    type("e4");
    EXPECT_EQ(engine().m_moveIndex, 1);
    type("restart");
    drain();
    EXPECT_EQ(talk().transcript().back().answer, "Restarted<br>");
    EXPECT_EQ(engine().m_moveIndex, 0);

    // A hint: the chat names the move once it is found, as the prompt does.
    core().getGame()->setLevel(0);
    type("advise");
    EXPECT_EQ(talk().transcript().back().answer, "Let me look for a move for you.<br>");
    for (int i = 0; i < 3000 && engine().isBusy(); ++i)
        QTest::qWait(2);
    drain();
    ASSERT_EQ(zu::coreBoard()->prompt().rfind("Suggested move: ", 0), 0u) << zu::coreBoard()->prompt();
    EXPECT_EQ(talk().transcript().back().answer, mylb::toRichText(zu::coreBoard()->prompt() + "."));
    EXPECT_NE(shown().find("Zuvel>Suggested move: "), std::string::npos) << shown();
}

TEST_F(ChatWindowTest, TheHelpButtonOpensTheTalkPage)
{
    m_window->talk();
    QTest::mouseClick(talk().helpButton(), Qt::LeftButton);
    ASSERT_NE(m_window->m_pHelpBrowser, nullptr);
    EXPECT_TRUE(m_window->m_pHelpBrowser->isVisible());
    EXPECT_EQ(m_window->m_pHelpBrowser->homeAddress(), MyTalk::HELP_PAGE);
    EXPECT_EQ(m_window->m_pHelpBrowser->textBrowser()->documentTitle(), "Talk");
    const QString page = m_window->m_pHelpBrowser->textBrowser()->toPlainText();
    for (const char* word : {"e2-e4", "computer-man", "turn board", "sound on", "Up and Down"})
        EXPECT_TRUE(page.contains(word)) << word;
    m_window->m_pHelpBrowser->hide();
}

TEST_F(ChatWindowTest, PlaceAndSizeAreKeptAcrossRuns)
{
    {
        MyTalk first;
        first.move(40, 50);
        first.resize(520, 470);
    }
    MyTalk second;
    EXPECT_EQ(second.size(), QSize(520, 470));
    EXPECT_EQ(second.pos(), QPoint(40, 50));
}

TEST_F(ChatWindowTest, RefreshWaitsForTheStartUpLoadAndReplacesItsInterpreter)
{
    mylb::MyAIML& holder = appl().m_aiml;
    MyAimlThread& loader = MyAimlThread::me();
    SlowParser* first = startSlowLoad();

    // While it loads the chat answers, and a window that goes lets the engine go.
    m_window->talk();
    EXPECT_EQ(m_alive.load(), 1) << "no second interpreter while one loads";
    type("echo loading");
    EXPECT_EQ(talk().transcript().back().answer, "loading<br>");
    {
        MyTalk other;
        mylb::MyTalkEngine::me.m_window = &other;
    }
    EXPECT_EQ(mylb::MyTalkEngine::me.m_window, nullptr);
    mylb::MyTalkEngine::me.m_window = &talk();

    // ".refresh" waits for the load to end, then keeps what the person told it and
    // replaces the interpreter it built.
    first->m_varsFile = "vars.txt";
    const int saved = m_saved, made = m_madeCount;
    std::thread release([first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        first->m_release = true;
    });
    type(".Refresh");
    release.join();
    EXPECT_TRUE(loader.isFinished());
    EXPECT_EQ(m_alive.load(), 1) << "the first interpreter was deleted, after its load";
    EXPECT_EQ(m_saved - saved, 1);
    EXPECT_EQ(m_madeCount - made, 1);
    EXPECT_EQ(holder.m_parser.load(), static_cast<AIMLParser*>(m_made.load()));
    EXPECT_TRUE(mylb::MyTalkEngine::me.m_ready.load());
    EXPECT_TRUE(talk().transcript().empty());
}

TEST_F(ChatWindowTest, ClosingWhileTheSetLoadsStopsTheLoad)
{
    MyAimlThread& loader = MyAimlThread::me();
    SlowParser* loading = startSlowLoad();
    m_window->talk();
    type("echo bye");
    QTest::mouseClick(talk().closeButton(), Qt::LeftButton);

    // The program closes: the load is told to stop and is waited for.
    m_window->close();
    EXPECT_TRUE(loader.isFinished());
    EXPECT_FALSE(loader.isBusy());
    EXPECT_FALSE(loading->m_loaded.load());
    g_pWindow = nullptr;
    m_window.reset();
    EXPECT_EQ(m_alive.load(), 1) << "the holder still owns the interpreter, deleted at the end";
}

// A line that nothing answers (only punctuation, say) gets the interpreter's words for a
// line it cannot answer, as the interpreter's own refusal does, never a blank.
TEST_F(ChatWindowTest, ALineNothingAnswersIsNotAnsweredWithABlank)
{
    m_window->talk();
    mylb::MyTalkEngine::me.m_aimlAnswer = [](std::stringstream&, const std::string&) { return false; };
    type("?!?!");
    ASSERT_EQ(talk().transcript().size(), 1u);
    EXPECT_EQ(talk().transcript()[0].answer, std::string(AIMLParser::REFUSED) + "<br>");
    EXPECT_NE(shown().find(std::string("Zuvel>") + AIMLParser::REFUSED), std::string::npos) << shown();
}
