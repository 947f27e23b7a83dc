// The chat's command interpreter on the started core: game names, command words with and
// without arguments, phrases about games, moves in chess, and conversation handed on to
// the chat engine, each answer as the chat window shows it.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "chat/myTalkEngine.h"
#include "chat/talkCommands.h"
#include "chat/talkHost.h"
#include "engine/launchers.h"
#include "engine/windowState.h"
#include "engine/zu.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"
#include "support/urlRecorder.h"

namespace {

// The defaults of the host, with each call recorded.
class RecordingHost : public zu::TalkHost {
public:
    // Recorded first and then passed to the default, so a test can check both the call and the
    // game that is current afterwards.
    void selectGame(BaseGame& game) override
    {
        calls.push_back("selectGame");
        TalkHost::selectGame(game);
    }
    void restart() override
    {
        calls.push_back("restart");
        TalkHost::restart();
    }
    void back() override
    {
        calls.push_back("back");
        TalkHost::back();
    }
    // These two are only recorded and the default is not run, so a test sees that the command
    // arrived and nothing more happens.
    void advise() override { calls.push_back("advise"); }
    void help() override { calls.push_back("help"); }
    // Records the level as the host receives it, counted from zero: the line "level 3" arrives as
    // 2.
    bool setLevel(int level) override
    {
        calls.push_back("setLevel " + std::to_string(level));
        return TalkHost::setLevel(level);
    }
    // The result comes from the field below, which lets a test choose between the answers for
    // success and for failure.
    bool deleteOpenings() override
    {
        calls.push_back("deleteOpenings");
        return deleted;
    }
    std::vector<std::string> calls;
    bool deleted = true;
};

class TalkCommandsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mylb::loadMessages();
        // Created before the core starts and again for each run of the suite, while the flag below
        // keeps a repeated run in one process from starting the core twice.
        s_appl = std::make_unique<RecordingAppl>();
        static bool started = false;  // the core starts once per process, as in the program
        if (!started)
            g_ZU.start();
        started = true;
    }
    static void TearDownTestSuite() { s_appl.reset(); }

    void SetUp() override
    {
        // Host and environment are members of the fixture and the globals hold plain pointers to
        // them, so TearDown must take both out before the fixture dies.
        zu::setTalkHost(&host);
        m_previousEnv = g_ZU.m_pEnv;
        g_ZU.m_pEnv = &env;
        g_ZU.m_mode = MODE_PLAY;
        select("Chess");
        // Both sides are set to human before the new game begins, so the moves counted in a test
        // are those its own lines make.
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        g_ZU.m_engine.startNewGame();
        mylb::MyTalkEngine& chat = mylb::MyTalkEngine::me;
        // With the name unknown, the chat could take a line as the answer to its question for the
        // name.
        chat.m_nameKnown = true;
        // The conversation partner repeats the line inside markup characters, in rich text
        // as the AIML interpreter answers.
        chat.m_aimlAnswer = [](std::stringstream& out, const std::string& line) {
            out << mylb::toRichText("heard <" + line + ">");
            return true;
        };
    }
    void TearDown() override
    {
        // The core and the chat engine outlive each test, so what a test may have switched, such
        // as the mode, the sound or the thinking flag, is put back here even after a failed
        // assertion.
        zu::setTalkHost(nullptr);
        g_ZU.m_pEnv = m_previousEnv;
        g_ZU.m_mode = MODE_PLAY;
        g_ZU.m_sound = false;
        g_ZU.m_engine.m_thinking = false;
        mylb::MyTalkEngine::me.m_aimlAnswer = nullptr;
        select("Chess");
    }

    // Each line gets a stream of its own, so the result holds the answer to that line alone.
    static std::string say(const std::string& line)
    {
        std::stringstream out;
        zu::talk(out, line.c_str());
        return out.str();
    }
    // Goes straight to the core and not through the host, so choosing a game here leaves no entry
    // in the recorded calls.
    static void select(const char* name) { g_ZU.setGame(g_ZU.getGameForName(name)); }
    static BaseBoard& board() { return *g_ZU.m_pBoard; }
    static std::string current() { return g_ZU.getGame()->m_displayName; }
    // The position within the game and not the length of its move list: "back" lowers it and
    // "forward" raises it again.
    static int moves() { return g_ZU.m_engine.m_moveIndex; }

    RecordingHost host;
    RecordingEnv env;
    MyEnv* m_previousEnv = nullptr;
    static inline std::unique_ptr<RecordingAppl> s_appl;
};

}  // namespace

TEST_F(TalkCommandsTest, GameNamesAndPhrasesSelectTheGame)
{
    struct Case {
        const char* line;
        const char* answer;
        const char* game;  // current afterwards
    };
    // Answers are compared whole, with their markup. An answer that starts with "heard" shows that
    // no command took the line and the conversation partner got it.
    const Case cases[] = {
        {"checkers", "Checkers selected<br>", "Checkers"},
        {"  XIANGQI ", "Xiangqi selected<br>", "Xiangqi"},
        {"let us play ataxx", "Ok, let us play Ataxx<br>", "Ataxx"},
        {"I would like play checkers", "Let us play Checkers<br>", "Checkers"},
        {"can you play xiangqi?", "Yes, I can play Xiangqi<br>", "Xiangqi"},
        // The longest name the line holds, as whole words.
        {"let us play russian checkers", "Ok, let us play Russian Checkers<br>", "Russian Checkers"},
        {"can you play reverse othello", "Yes, I can play Reverse Othello<br>", "Reverse Othello"},
        {"American giveaway", "Checkers Giveaway selected<br>", "Checkers Giveaway"},  // its former name
        {"a good day to let us play", "heard &lt;a good day to let us play&gt;<br>", "Chess"},
        {"let us play chessboard games", "heard &lt;let us play chessboard games&gt;<br>", "Chess"},
    };
    for (const Case& c : cases) {
        // Starts each case from Chess, so a line that selects nothing shows as Chess and not as
        // the game of the case before.
        select("Chess");
        EXPECT_EQ(say(c.line), c.answer) << c.line;
        EXPECT_EQ(current(), c.game) << c.line;
    }
}

TEST_F(TalkCommandsTest, WhatIsNamesTheGameAndTalksOnRulesOpenTheGamesPage)
{
    // One line gets two answers here: the command adds its sentence and still lets the
    // conversation go on with the same text.
    EXPECT_EQ(say("what is checkers"), "Checkers is one of the games I play. <br>heard &lt;what is checkers&gt;<br>");
    EXPECT_EQ(current(), "Chess") << "asking about a game does not select it";

    UrlRecorder urls;
    EXPECT_EQ(say("tell me the rules of ataxx"), "I opened web page about Ataxx<br>");
    // Stops the test before the first address is read from an empty list.
    ASSERT_EQ(urls.urls().size(), 1u);
    const std::string page = "ataxx";  // the name of its help page: it sets no other
    EXPECT_NE(urls.urls()[0].find("/zu/" + page + ".php"), std::string::npos) << urls.urls()[0];

    // A page that does not open is not said to be open.
    mylb::setOpenUrlHandler([](const QUrl&) { return false; });
    // The handler set above reports failure for any address, which is how the wording for an
    // unopened page is reached.
    EXPECT_EQ(say("help with ataxx"), "I could not open the web page about Ataxx<br>");
    EXPECT_EQ(say("news"), "I could not open google news web page<br>");
    mylb::setOpenUrlHandler(nullptr);
}

TEST_F(TalkCommandsTest, CommandWordsAnswerAndChangeTheCore)
{
    struct Case {
        const char* line;
        const char* answer;
    };
    // The order matters, because the lines act on one shared core: ".search info" says MTDF after
    // "md" and Alpha Beta after "ab", and the checks after the loop read the state the last
    // accepted commands left.
    const Case cases[] = {
        {"echo <b>hi</b> & bye", "&lt;b&gt;hi&lt;/b&gt; &amp; bye<br>"},
        {".log ON", "Invalid command<br>"},
        {".log OFF", "Log is off<br>"},
        {".log louder", "Invalid command<br>"},
        {"sound ON", "Sound ON"},
        {"sound loud", "Invalid command, use sound off or sound on<br>"},
        {".search md", ""},
        {".search info", "MTDF"},
        {".search ab", ""},
        {".search info", "Alpha Beta"},
        {".search deep", "Invalid command, use .search [ab|ng|md|info]<br>"},
        {".transp ON", "Transposition table is on"},
        {".transp info", "yes"},
        {".transp off", "Transposition table is off"},
        {".transp x", "Invalid command, use .transp [off|on|info]<br>"},
        {".book on", ".book is set to 1<br>"},
        {".book ?", "1"},
        {".book 0", ".book is set to 0<br>"},
        {".reset db", "Command fail<br>"},
        {".reset opening", "Openings deleted<br>"},
        {".reset all", "Invalid command<br>"},
        {"turn BOARD", "Done.<br>"},
        {"level 3", "Level 3 is set<br>"},
        {"advise", "Let me look for a move for you.<br>"},
        {"help", "Done.<br>"},
        {"computer-man", ""},
    };
    // Read before the loop, since the single "turn BOARD" line flips it whatever its starting
    // value was.
    const bool fromTop = board().m_rowsFromTop;
    for (const Case& c : cases)
        EXPECT_EQ(say(c.line), c.answer) << c.line;
    BaseGame& chess = *g_ZU.getGame();
    EXPECT_TRUE(g_ZU.m_sound.load());
    EXPECT_EQ(chess.m_searchAlgorithm, 0);
    // The rejected ".transp x" comes after "off" and must leave the setting alone.
    EXPECT_FALSE(chess.m_useTT);
    EXPECT_EQ(chess.m_bookSwitch, 0);
    EXPECT_NE(board().m_rowsFromTop, fromTop);
    EXPECT_EQ(chess.m_level, 2);
    EXPECT_EQ(board().m_players[0].m_isComputer, 1);
    EXPECT_EQ(board().m_players[1].m_isComputer, 0);
    // The full list also proves what did not arrive: the refused ".reset db" and ".reset all" have
    // no entry.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"deleteOpenings", "setLevel 2", "advise", "help"}));

    // The upper limit is taken from the game, so the check holds for any number of levels below
    // 99.
    EXPECT_EQ(say("level 99"), "Invalid command, use level 1 to " + std::to_string(chess.m_levelCount) + "<br>");
    EXPECT_EQ(say("sound off"), "Sound off");
    EXPECT_FALSE(g_ZU.m_sound.load());
    EXPECT_EQ(say("man-computer"), "");
    EXPECT_EQ(board().m_players[1].m_isComputer, 1);
    EXPECT_EQ(say("MAN-MAN"), "");
    // A sum of zero covers both players at once: neither side is left to the computer.
    EXPECT_EQ(board().m_players[0].m_isComputer + board().m_players[1].m_isComputer, 0);
    host.deleted = false;
    EXPECT_EQ(say(".reset opening"), "Command fail<br>");

    // Built from the numbers the application object holds, so a new version does not break the
    // test.
    std::stringstream version;
    version << "My version is: " << s_appl->m_verMajor << "." << s_appl->m_verMinor << "." << s_appl->m_verPatch
            << "<br>";
    EXPECT_EQ(say("version"), version.str());
    EXPECT_TRUE(
        QRegularExpression("^\\d{1,2}:\\d{1,2}:\\d{1,2}<br>$").match(QString::fromStdString(say("time"))).hasMatch());
    EXPECT_NE(say("about").find("Version: "), std::string::npos);
}

TEST_F(TalkCommandsTest, WordsNoCommandTakesGoOnToTheConversation)
{
    // "echo" alone, a word the environment does not know, an unknown argument of ".book".
    EXPECT_EQ(say("echo"), "heard &lt;echo&gt;<br>");
    EXPECT_EQ(say("fics?"), "heard &lt;fics?&gt;<br>");
    // Both lines above were offered to the environment first and reached the conversation only
    // after it did not take them.
    EXPECT_EQ(env.count("command"), 2);
    EXPECT_EQ(say(".book maybe"), "heard &lt;.book maybe&gt;<br>");
    // The usage text is written and the line still goes on to the conversation, with no break
    // between the two answers.
    EXPECT_EQ(say(".log ?"), ".log [on|off|clear]heard &lt;.log ?&gt;<br>");
    EXPECT_EQ(say("how are you today"), "heard &lt;how are you today&gt;<br>");
}

TEST_F(TalkCommandsTest, MovesArePlayedAndTheRestIsConversation)
{
    struct Case {
        const char* line;
        const char* answer;
        int moves;  // applied afterwards, from a new game
    };
    // Moves played before a bad one stay on the board: "e4,e5,Ke9" leaves two and hands the whole
    // line to the conversation. After "move", a bad move is named as invalid instead, with its
    // markup characters escaped.
    const Case cases[] = {
        // The moves played are named as the move list writes them.
        {"e4", "Played e2-e4.<br>", 1},
        {"e2-e4", "Played e2-e4.<br>", 1},
        {"e4, e5, Nf3", "Played e2-e4, e7-e5, g1-f3.<br>", 3},
        {"move e4", "Played e2-e4.<br>", 1},
        {"mv d4", "Played d2-d4.<br>", 1},
        {"move e5", "Invalid move: e5", 0},
        {"move <e9>", "Invalid move: &lt;e9&gt;", 0},
        {"e4,e5,Ke9", "heard &lt;e4,e5,Ke9&gt;<br>", 2},
        {"hello there", "heard &lt;hello there&gt;<br>", 0},
        {"", "<br>", 0},
    };
    for (const Case& c : cases) {
        // A new game for each case makes the expected count start from zero.
        g_ZU.m_engine.startNewGame();
        EXPECT_EQ(say(c.line), c.answer) << c.line;
        EXPECT_EQ(moves(), c.moves) << c.line;
        EXPECT_TRUE(s_appl->m_lastError.empty()) << c.line;
    }
    g_ZU.m_engine.startNewGame();
    // Two moves are on the board. One step back gives 1, one forward gives 2 again, and a further
    // "forward" finds nothing to replay and leaves the count at 2.
    say("e4,e5");
    EXPECT_EQ(say("back"), "One move back.<br>");
    EXPECT_EQ(moves(), 1);
    EXPECT_EQ(say("forward"), "One move forward.<br>");
    EXPECT_EQ(say("forward"), "This is the last move played.<br>");
    EXPECT_EQ(moves(), 2);
    say("back");
    say("back");
    EXPECT_EQ(say("back"), "This is the start of the game.<br>");
    EXPECT_EQ(moves(), 0);
    say("e4");
    EXPECT_EQ(say("restart"), "Restarted<br>");
    EXPECT_EQ(moves(), 0);
}

TEST_F(TalkCommandsTest, WhileAWorkerHasTheBoardNothingTouchesIt)
{
    // Taken from the message table, so the test follows the wording there.
    const std::string wait = std::string(mylb::getMessage(MSG_WAIT)) + "<br>";
    // Set by hand with no worker running; TearDown clears it for the next test.
    g_ZU.m_engine.m_thinking = true;
    for (const char* line : {"restart", "back", "checkers", "let us play ataxx", "move e4", "level 1", "ev_x"})
        EXPECT_EQ(say(line), wait) << line;
    // A bare move is not refused with the wait text as "move e4" is; it falls through to the
    // conversation and the board stays as it was.
    EXPECT_EQ(say("e4"), "heard &lt;e4&gt;<br>") << "no move while the computer thinks";
    EXPECT_EQ(current(), "Chess");
    EXPECT_EQ(moves(), 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{});
}

TEST_F(TalkCommandsTest, ObservingAServerGameStopsAllButAGameName)
{
    g_ZU.m_mode = MODE_SERVER_OBSERVE;
    for (const char* line : {"back", "echo x", "e4", "hello"})
        EXPECT_EQ(say(line), "You cannot talk to me and observe the game") << line;
    // Comes last because it changes the game; the observing mode itself is reset in TearDown.
    EXPECT_EQ(say("checkers"), "Checkers selected<br>");
}

TEST_F(TalkCommandsTest, TheOptimizerStartsOnItsThread)
{
    EXPECT_EQ(say(".optimize game"), "The optimization cannot start now<br>") << "no thread to start";
    // A failed start must leave the mode at 0, or the core would count as optimizing with no
    // thread at work.
    EXPECT_EQ(g_ZU.m_engine.m_optimMode.load(), 0);
    int started = 0;
    // The starter only counts and reports success, so no thread runs and the mode and step values
    // stay as the command set them.
    zu::setZuOptimizeThreadStarter([&started] {
        ++started;
        return true;
    });
    EXPECT_EQ(say(".optimize game"), "Optimization started<br>");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(g_ZU.m_engine.m_optimMode.load(), 2);
    EXPECT_EQ(g_ZU.m_engine.m_optimSteps, 10);
    // The starter refers to a local counter, so it has to be removed before this test returns. The
    // mode below is cleared by hand because TearDown does not reset it.
    zu::setZuOptimizeThreadStarter(nullptr);
    g_ZU.m_engine.m_optimMode = 0;
}
