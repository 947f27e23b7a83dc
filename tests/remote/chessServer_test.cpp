// The chess server client against a scripted server of ours on 127.0.0.1: the login, the
// lists, observing and playing games, challenges, the puzzle bot, lost connections, a
// server without block mode and what hostile texts become.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/myINIFile.h"
#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/gameStore.h"
#include "engine/games/chess/chess.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "remote/ficsTabs.h"
#include "remote/myFICSClient.h"
#include "remote/myFICSDialog.h"
#include "support/chessTestServer.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"

namespace {

using namespace chesstest;

// Runs the real client and dialog over a loopback socket against a server whose every text the
// test writes, and checks three ends: the lines that server received, the shared core's board and
// mode, and what the dialog, boxes and notes show. A typical test calls login() to reach the ready
// state, sends text, and waits in the Qt event loop until the effect appears. The dialog's timer
// is stopped, so periodic requests leave when a test ticks. Hosts, note sink, game store and
// current game are process-wide; the fixture replaces them and puts them back.
std::vector<std::pair<std::string, int>> g_notes;
void recordNote(char const* text, int code) { g_notes.emplace_back(text ? text : "", code); }

// The finished games the core would store.
class RecordingStore : public zu::GameStore {
public:
    // One entry for each finished game handed to the store, so a test can tell a game counted once
    // from one counted twice or not at all.
    struct Ended {
        GAME_RESULT result;
        int first, second;
        WIN_PLAYER win;
    };
    bool saveEndedGame(BaseGame const&, GAME_RESULT result, int first, int second, WIN_PLAYER win) override
    {
        ended.push_back({result, first, second, win});
        return true;
    }
    std::vector<Ended> ended;
};

// The window's side as the client sees it.
class RecordingWindow : public MyFICSWindow {
public:
    void setNetInfo(char const* html) override { info = html ? html : ""; }
    bool isMoveTableShown() const override { return moves; }
    void setShowMoves(bool show) override { moves = show; }
    bool isServerView() const override { return serverView; }
    void keepLocalGame() override { ++localGameKept; }
    std::string info;
    // A counter and not a flag, because a test checks that the local game is kept exactly once
    // when a server game replaces it on the board.
    int localGameKept = 0;
    // Starts as shown, so a test can see the client hide the table at the start of a game and
    // bring it back at the end.
    bool moves = true;
    bool serverView = true;
};

// Gives each test a fresh server, client and dialog around the one shared core. The helpers build
// on each other: connectAs() opens the link, login() goes on to the ready state, refusedLogin()
// stops at a wrong password.
class ChessServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        mylb::loadMessages();
        // The loopback connection must not be sent through a proxy configured on the machine.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(server.start());
        // The service data is replaced by one section that points the client at the test server.
        // The port pair has to stay last, because
        // AConnectionThatCannotBeMadeIsReportedWithoutWaiting rewrites it as the last pair.
        auto& sections = mylb::g_serviceBase.m_sections;
        sections.clear();
        sections.emplace_back();
        sections.back().name = "application";
        sections.back().pairs.push_back({"fics_host", "127.0.0.1"});
        sections.back().pairs.push_back({"fics_port", std::to_string(server.port())});
        initFICSHosts();
        // Copied after initFICSHosts() has completed the record, so TearDown puts back a usable
        // host and drops the login names the tests write into it.
        kept = g_FICS;
        g_notes.clear();
        previousSink = mylb::MyQTAppl::noteSink();
        mylb::MyQTAppl::setNoteSink(&recordNote);
        zu::setGameStore(&store);

        core = XBase::me();
        previous = core->getGame();
        chess = core->getGame(1);
        ASSERT_NE(chess, nullptr);
        // The game is made current before the board is initialised and the engine started, so the
        // tests find the chess start position. Several of them compare cells with it.
        core->setGame(chess);
        core->m_pBoard->initBoard();
        chess->onInit();
        core->m_engine.startNewGame();
        // Switched on so that a test can tell a client that turns animation off during play and
        // restores it from one that never touches it.
        core->m_engine.m_animate = true;
        core->setMode(MODE_PLAY);

        client = std::make_unique<MyFICSClient>();
        client->setWindow(&window);
        dialog = std::make_unique<MyFICSDialog>();
        dialog->m_timer->stop();  // the tests tick themselves
    }
    void TearDown() override
    {
        // The dialog goes before the client, the reverse of the order in which they were made.
        dialog.reset();
        client.reset();
        // The global pointer may still name the client just destroyed, for a test can end while
        // connected.
        MyNetClient::m_pNetClient = nullptr;
        core->setMode(MODE_PLAY);
        // During a puzzle the core points at the puzzle object inside the client, which no longer
        // exists here.
        core->m_puzzle = nullptr;
        core->setGame(previous);
        if (previous)
            core->m_pBoard->initBoard(*previous);
        g_FICS = kept;
        mylb::g_serviceBase.clear();
        mylb::MyQTAppl::setNoteSink(previousSink);
        zu::setGameStore(nullptr);
    }

    // Connects as a guest, or with the name and password.
    void connectAs(bool guest, char const* name = "pawnA", char const* password = "secret")
    {
        // The credentials are written into the global host record and then handed to the client. A
        // guest has the fixed name and an empty password, whatever the other arguments say.
        g_FICS.m_guest = guest;
        g_FICS.m_login = guest ? "guest" : name;
        g_FICS.m_password = guest ? "" : password;
        client->setHost(g_FICS);
        ASSERT_TRUE(client->doConnect());
        // Both ends are awaited: the server has accepted the link, and the client has noticed that
        // it is connected. Text sent earlier could meet a client that is not yet set up.
        ASSERT_TRUE(server.waitForClient());
        ASSERT_TRUE(QTest::qWaitFor([&] { return client->isConnected(); }, 10000));
    }

    // A named login whose password the server refuses after the prompt.
    void refusedLogin(QByteArray const& prompt)
    {
        // The prompt is a parameter because callers send it with and without a leading line end.
        // The helper returns right after the refusal is sent, so the caller waits for the quit or
        // the disconnect.
        connectAs(false, "pawnA", "wrong");
        server.send("login: ");
        ASSERT_TRUE(server.waitForLine("pawnA"));
        server.send(prompt);
        ASSERT_TRUE(server.waitForLine("wrong"));
        server.send("\n\r**** Invalid password! ****\n\r");
    }

    // Connects and logs in; the server has the handle written in its session line.
    void login(bool guest, char const* sessionLine = "**** Starting FICS session as GuestABCD(U) ****")
    {
        connectAs(guest);
        // A telnet option request first, as real servers send.
        server.send("\xff\xfd\x18"
                    "Welcome to the test server\n\rlogin: ");
        ASSERT_TRUE(server.waitForLine(guest ? "guest" : "pawnA"));
        if (guest) {
            server.send("\n\rPress return to enter the server as \"GuestABCD\":\n\r");
        } else {
            // The prompt is cut inside the word, so each named login also checks that the client
            // joins reads before it looks for the question.
            server.send("\n\rpass");
            server.send("word: ");
        }
        // The second line is the password, or the empty line that answers the guest text. It has
        // to be there before the session line is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.lines().size() >= 2; }, 10000));
        server.send(QByteArray(sessionLine) + "\n\r");
        // The third line is an empty one, the client's answer to the session line. The prompt sent
        // next is what brings out its settings, the last of which is "iset block 1".
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.lines().size() >= 3; }, 10000));
        server.send("\n\rfics% ");
        ASSERT_TRUE(server.waitForLine("iset block 1"));
        ASSERT_TRUE(client->isReady());
        // From here on the server's record holds what the test itself causes, so comparisons need
        // not allow for the login.
        server.clearReceived();
    }

    // Ticks until a request leaves; its code.
    int tick(int most = 200)
    {
        // Stops at the first step that sends something. Zero after all the steps means nothing was
        // due, so callers that expect a slow request pass a larger limit.
        for (int i = 0; i < most; ++i)
            if (const int code = client->onTimerStep())
                return code;
        return 0;
    }

    // Runs the event loop while it waits, which is what lets the sockets on both sides move. It
    // returns false after ten seconds.
    bool waitFor(std::function<bool()> const& done) { return QTest::qWaitFor(done, 10000); }

    std::string console() const { return dialog->m_console->toPlainText().toStdString(); }
    bool consoleHasLine(std::string const& line) const
    {
        // Compares whole lines, so a text that is cut, joined to a prompt or split in two is not
        // found, where a search in console() might still succeed.
        return dialog->m_console->toPlainText().split('\n').contains(QString::fromStdString(line));
    }

    char cellAt(char file, char rank) const
    {
        // Cells count from a1 along the rank: e4 gives 3 * 8 + 4 = 28.
        CELL const& c = core->m_pBoard->m_cells[(rank - '1') * 8 + (file - 'a')];
        if (c.m_stone == STONE_FREE)
            return '-';
        // The type is the index: 4 is a pawn, 5 bishop, 6 knight, 7 rook, 8 queen, 9 king. The
        // dots fill the types below 4, and a type of 10 or more shows as a question mark.
        char const* const letters = "....PBNRQK";
        const char l = c.m_type < 10 ? letters[c.m_type] : '?';
        // Side 1 is written in lower case by adding the distance between the letter cases, so its
        // pawn reads p, as in the server's board text.
        return c.m_stone == 0 ? l : static_cast<char>(l + ('a' - 'A'));
    }

    // These helpers are declared ahead of the client and the dialog. Members are destroyed in
    // reverse order, so the window the client points to outlives it.
    RecordingAppl appl;
    RecordingStore store;
    ChessTestServer server;
    RecordingWindow window;
    std::unique_ptr<MyFICSClient> client;
    std::unique_ptr<MyFICSDialog> dialog;
    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    BaseGame* chess = nullptr;
    MyFICSHost kept;
    mylb::MyQTAppl::NoteSink previousSink = nullptr;
};

}  // namespace

// Checks the lookup tables and the comparison rule without a connection. It runs outside the
// fixture, so no service section redirects the host and the default name and port are expected.
TEST(ChessServerTables, LookupsAndSortRules)
{
    ASSERT_NE(findFICSCommandByCommand("statistics"), nullptr);
    EXPECT_STREQ(findFICSCommandByCommand("statistics")->name, "Server Statistics");
    // The lookup goes by the command word. The display name of the same entry does not find it.
    EXPECT_EQ(findFICSCommandByCommand("Server Statistics"), nullptr);
    EXPECT_STREQ(ficsCommandText(109), "set open true");
    // An unknown code gives an empty text and not a null pointer.
    EXPECT_STREQ(ficsCommandText(4242), "");
    ASSERT_NE(findFICSGameType('b'), nullptr);
    EXPECT_STREQ(findFICSGameType('b')->name, "blitz");
    EXPECT_EQ(findFICSGameType("Blitz"), nullptr);

    // Equal ratings sort by name without regard to case; the direction turns both.
    NETPlayer a{3, "alpha", 1500}, b{3, "Beta", 1500}, c{3, "carl", 1400};
    // The case rule matters for this pair: by character code "Beta" would come before "alpha".
    EXPECT_LT(a.compare(b, true, 0), 0);
    EXPECT_GT(a.compare(b, false, 0), 0);
    EXPECT_LT(c.compare(a, true, 0), 0);
    EXPECT_GT(c.compare(a, false, 0), 0);
    // Column 1 sorts by name, so Beta comes before carl although its rating is the higher one.
    // Column 0 compares ratings first and turns to the names on a tie.
    EXPECT_LT(b.compare(c, true, 1), 0);

    // A second completion leaves the record as the user changed it.
    initFICSHosts();
    const std::string marker = g_FICS.m_sessionMarker;
    g_FICS.m_login = "someone";
    initFICSHosts();
    EXPECT_EQ(g_FICS.m_login, "someone");
    EXPECT_EQ(g_FICS.m_sessionMarker, marker);
    EXPECT_EQ(g_FICS.m_id, 0);
    EXPECT_EQ(g_FICS.m_port, 5000);
    EXPECT_EQ(g_FICS.m_hostName, DEFAULT_FICS_HOST);
    // The record is global, so the login name used for this check is put back.
    g_FICS.m_login = "guest";
}

// Follows a guest login step by step and compares the complete record of what the server received,
// so an extra, missing or early line fails at the step that caused it.
TEST_F(ChessServer, GuestLoginSendsItsLinesInOrder)
{
    connectAs(true);
    server.send("\xff\xfb\x01login: ");
    ASSERT_TRUE(server.waitForLine("guest"));
    server.send("Press return to enter the server as \"GuestABCD\":\n\r");
    // The name and then an empty line, which stands for the return key the server asks for.
    ASSERT_TRUE(waitFor([&] { return server.received() == "guest\n\n"; }));
    // The marker and the prompt in one chunk: the session starts, the login waits.
    server.send("**** Starting FICS session as GuestABCD(U) ****\n\rfics% ");
    // One more empty line answers the session line. The prompt that came in the same chunk does
    // not complete the login, so no setting has been sent yet.
    ASSERT_TRUE(waitFor([&] { return server.received() == "guest\n\n\n"; }));
    EXPECT_EQ(client->m_handle, "GuestABCD");
    EXPECT_FALSE(client->isReady());
    EXPECT_FALSE(dialog->m_tabs->widget(0)->isEnabled());
    // A prompt arriving on its own is what makes the client send its settings and become ready.
    server.send("fics% ");
    ASSERT_TRUE(server.waitForLine("iset block 1"));
    EXPECT_EQ(
        server.received().toStdString(),
        "guest\n\n\nset shout 0\nset cshout 0\nset style 12\nset seek 0\nset gin 0\nset silence 1\niset block 1\n");
    EXPECT_TRUE(client->isReady());
    EXPECT_EQ(MyNetClient::m_pNetClient, client.get());
    EXPECT_TRUE(dialog->m_tabs->widget(0)->isEnabled());
    EXPECT_NE(console().find("Press return"), std::string::npos);
    EXPECT_EQ(console().find("\xff"), std::string::npos) << "no telnet bytes";
}

// Checks that the password leaves after its question and at no other moment, by comparing the
// whole record after each piece of text.
TEST_F(ChessServer, NamedLoginSendsThePasswordOnlyToItsPrompt)
{
    connectAs(false);
    server.send("login: ");
    ASSERT_TRUE(server.waitForLine("pawnA"));
    // Whatever else comes first gets no password.
    server.send("\n\rNews: the server restarts at noon.\n\r");
    // That something is not sent can't be awaited as an event, so the test gives the client a
    // fixed time to go wrong. The same holds for the other plain waits here.
    QTest::qWait(200);
    EXPECT_EQ(server.received(), "pawnA\n");
    server.send("pass");
    QTest::qWait(100);
    EXPECT_EQ(server.received(), "pawnA\n");
    server.send("word: ");
    ASSERT_TRUE(server.waitForLine("secret"));
    server.send("**** Starting FICS session as \"pawnA\" ****\n\r");
    ASSERT_TRUE(waitFor([&] { return server.lines().size() == 3; }));
    // This server text has the name in quotation marks; the handle is kept without them.
    EXPECT_EQ(client->m_handle, "pawnA");
    server.send("fics% ");
    ASSERT_TRUE(server.waitForLine("iset block 1"));
    EXPECT_EQ(console().find("secret"), std::string::npos) << "the console shows only what the server sent";
}

// Goes through a refused login to its end: the client quits by itself, ignores a second login
// question, warns once the refusal is read, and treats the closed link as wanted.
TEST_F(ChessServer, ARefusedPasswordWarnsAndQuits)
{
    refusedLogin("password: ");
    ASSERT_TRUE(server.waitForLine("97 quit"));
    // The server's question and its answer stand in the console; a login asked for again
    // after the quit is not answered.
    server.send("\n\rlogin: ");
    ASSERT_TRUE(waitFor([&] { return consoleHasLine("**** Invalid password! ****"); }));
    EXPECT_NE(console().find("password: "), std::string::npos) << console();
    // One line with the name means the question that came after the quit got no answer.
    EXPECT_EQ(server.lines().filter("pawnA").size(), 1);
    ASSERT_TRUE(waitFor([&] { return !appl.boxes.empty(); }));
    EXPECT_EQ(appl.boxes[0].kind, "warning");
    EXPECT_EQ(appl.boxes[0].text, "Invalid password");
    ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
    EXPECT_TRUE(g_notes.empty()) << "a connection the user ended is no lost connection";
}

// Covers two ways a question can be misread: a prompt ended by a line end, where the client must
// still see a question, and a guest text cut in the middle, where it must wait for the rest.
TEST_F(ChessServer, APasswordPromptWithALineEndIsAnsweredAndAGuestWaitsForItsWholeText)
{
    connectAs(false);
    server.send("login: ");
    ASSERT_TRUE(server.waitForLine("pawnA"));
    server.send("\n\rIf you forgot your password: write to us.\n\r");
    QTest::qWait(150);
    EXPECT_EQ(server.received(), "pawnA\n") << "a line that merely names the word";
    // The prompt is the last line received, here ended by a line end.
    server.send("password: \n\r");
    ASSERT_TRUE(server.waitForLine("secret"));

    // The same client is used for a second connection. The record is cleared in between, so the
    // exact comparisons below see the guest session alone.
    client->disconnect();
    ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
    server.clearReceived();
    connectAs(true);
    server.send("login: ");
    ASSERT_TRUE(server.waitForLine("guest"));
    // The guest text cut across two writes: the empty line answers it once it is whole.
    server.send("\n\rPress return to enter the server as \"Gue");
    QTest::qWait(150);
    EXPECT_EQ(server.received(), "guest\n");
    server.send("stABCD\":\n\r");
    ASSERT_TRUE(waitFor([&] { return server.received() == "guest\n\n"; }));
}

// Takes the four periodic lists in the order the client asks for them, with replies cut at odd
// places or joined in one write, and then checks the slower rhythm once all of them are filled.
TEST_F(ChessServer, TheFourListsComeInBlocksSplitAndJoined)
{
    login(true);
    // Right after the login: vars, who, games, sought, one every second tick.
    EXPECT_EQ(client->onTimerStep(), 0);
    EXPECT_EQ(client->onTimerStep(), 143);
    ASSERT_TRUE(server.waitForLine("143 vars"));
    const QByteArray vars = ChessTestServer::block(
        143,
        "\n\rVariable settings of GuestABCD:\n\rtime=7 inc=7 rated=0 open=1 private=0\n\rautomail=0 pgn=1 tell=1\n\r");
    // The block is cut after 30 bytes, so the parser has to keep an unfinished block until the
    // second write. Eight variables on two lines must come out of it.
    server.send(vars.left(30));
    server.send(vars.mid(30));
    ASSERT_TRUE(waitFor([&] { return client->m_variables.size() == 8; }));
    EXPECT_EQ(client->m_variables["open"], "1");
    EXPECT_EQ(client->m_variables["time"], "7");
    EXPECT_TRUE(dialog->m_optionsTab->m_open->isChecked());
    EXPECT_FALSE(dialog->m_optionsTab->m_mail->isChecked());
    // The combo boxes have no entry for the value 7 the server sent, and both show 10.
    EXPECT_EQ(dialog->m_optionsTab->m_inc->currentText(), "10 seconds");
    EXPECT_EQ(dialog->m_optionsTab->m_minutes->currentText(), "10 minutes");

    EXPECT_EQ(tick(), 146);
    ASSERT_TRUE(server.waitForLine("146 who a"));
    const QByteArray who =
        ChessTestServer::block(146, "\n\r1500.pawnA(U) ----:robotB(C) 1650^pawnC\n\r1700 pawnD(TD)\n\r"
                                    " 4 players displayed (of 4). (*) indicates system administrator.\n\r");
    // The cuts fall after 7 and 27 bytes, without regard to entries or line ends.
    server.send(who.left(7));
    server.send(who.mid(7, 20));
    server.send(who.mid(27));
    // Four players are sent and three are listed: pawnD, marked TD, is left out.
    ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 3; }));
    struct Expected {
        char const* name;
        int kind, rating;
    };
    // Sorted by rating, lowest first.
    const std::vector<Expected> players = {{"robotB", 0, 0}, {"pawnA", 1, 1500}, {"pawnC", 3, 1650}};
    for (size_t i = 0; i < players.size(); ++i) {
        SCOPED_TRACE(players[i].name);
        EXPECT_EQ(client->m_players[i].m_name, players[i].name);
        EXPECT_EQ(client->m_players[i].m_kind, players[i].kind);
        EXPECT_EQ(client->m_players[i].m_rating, players[i].rating);
    }

    EXPECT_EQ(tick(), 43);
    ASSERT_TRUE(server.waitForLine("43 games /blus"));
    // The games reply and an unasked seek reply in one write.
    server.send(ChessTestServer::block(
                    43, "\n\r  93 1500 pawnA      1600 pawnB      [ br  5   0]   2:32 -  3:01 (39-39) W: 14\n\r"
                        "  94 1400 pawnE      1450 pawnF      [pbr  5   0]   2:32 -  3:01 (39-39) W: 14\n\r"
                        "  95 ++++ GuestX     ++++ GuestY     [ wu  0   0]   0:00 -  0:00 (39-39) W: 1\n\r"
                        "  96 (Exam.    0 pawnG          0 pawnH     ) [ uu  0   0] W:  1\n\r"
                        "  4 games displayed.\n\r") +
                ChessTestServer::block(157, "\n\r  5 1500 pawnA            5  0 rated   blitz      0-9999 m\n\r"
                                            " 12 ++++ GuestQ           2 12 unrated lightning  0-9999\n\r"
                                            " 17 1300 pawnW            2 12 rated   wild/fr    0-9999\n\r"
                                            "3 ads displayed.\n\r"));
    // Of the three seeks the wild one is dropped. The reply is taken although no request for seeks
    // was made, since its block carries the code 157.
    ASSERT_TRUE(waitFor([&] { return client->m_seeks.size() == 2; }));
    ASSERT_EQ(client->m_games.size(), 1u) << "private, wild and examined games are not listed";
    EXPECT_EQ(client->m_games[0].m_number, 93);
    EXPECT_EQ(client->m_games[0].m_white.m_name, "pawnA");
    EXPECT_EQ(client->m_games[0].m_black.m_name, "pawnB");
    EXPECT_EQ(client->m_games[0].m_type, 'b');
    EXPECT_TRUE(client->m_games[0].m_rated);
    // GuestQ comes first because "++++" ranks below 1500.
    EXPECT_EQ(client->m_seeks[0].m_name, "GuestQ");
    EXPECT_EQ(client->m_seeks[0].m_gameKind, "lightning");
    EXPECT_EQ(client->m_seeks[1].m_name, "pawnA");
    EXPECT_EQ(dialog->m_gamesTab->m_gridModel->rowCount(), 1);
    EXPECT_EQ(dialog->m_gamesTab->m_gridModel->data(dialog->m_gamesTab->m_gridModel->index(0, 3)).toString(), "blitz");
    EXPECT_EQ(console().find("games displayed"), std::string::npos) << "the periodic lists stay out of the console";

    // All filled: one list every 120 ticks in turn.
    int quiet = 0;
    // The limit of 500 stops the loop if the client never asks again, so the test fails and does
    // not hang.
    while (client->onTimerStep() == 0 && quiet < 500)
        ++quiet;
    // 119 quiet ticks and the one that sends make 120.
    EXPECT_EQ(quiet, 119);
    ASSERT_TRUE(server.waitForLine("43 games /blus"));
}

// Follows an observed game from the reply to the request through a move sent unasked. Then come
// endings quoted in talk and one of another game, which must leave the board mode alone, and at
// last the real ending.
TEST_F(ChessServer, ObservingAGameToItsEnd)
{
    login(true);
    client->executeCommand(80, "observe", 93);
    ASSERT_TRUE(server.waitForLine("80 observe 93"));
    server.send(ChessTestServer::block(80, "\n\rYou are now observing game 93.\n\r" +
                                               board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") +
                                               "\n\r"));
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
    EXPECT_EQ(cellAt('e', '4'), 'P');
    EXPECT_EQ(cellAt('e', '2'), '-');
    // The first board line already carries a move, e2-e4, which is entered in the history: e2 is 1
    // * 8 + 4 = 12 and e4 is 3 * 8 + 4 = 28.
    EXPECT_EQ(core->m_engine.m_history[0].from, 12);
    EXPECT_EQ(core->m_engine.m_history[0].to, 28);
    EXPECT_STREQ(client->getPlayersName(0), "pawnA");
    EXPECT_STREQ(client->getPlayersName(1), "pawnB");
    EXPECT_FALSE(client->m_playing);

    // Next move unasked, with LF CR line ends; then talk that looks like an ending.
    server.send("\n\r" + board12(AFTER_E5, 'W', 4, 93, "pawnA", "pawnB", 0, 2, "P/e7-e5") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return cellAt('e', '5') == 'p'; }));
    server.send("\n\rpawnC(1400)[93] kibitzes: {Game 93 (pawnA vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    server.send("\n\r{Game 77 (pawnX vs. pawnY) pawnY resigns} 1-0\n\rfics% ");
    QTest::qWait(100);
    EXPECT_EQ(core->m_mode, MODE_SERVER_OBSERVE) << "talk and other games change nothing";
    server.send("\n\r{Game 93 (pawnA vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_PLAY; }));
    EXPECT_TRUE(g_notes.empty()) << "an observed player's resignation is no partner's";
}

// Plays as white against scripted answers and watches both directions: the user's move becomes a
// line to the server, and the server's boards become moves and clock times. Talk about resigning
// comes just before the real ending to show that the two are told apart.
TEST_F(ChessServer, PlayingAGameWithMovesBothWaysAndTheClock)
{
    login(true);
    ASSERT_NE(chess, nullptr);
    // The user is white: the first line of the game is the start position.
    server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" +
                board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none", "300", "300") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
    EXPECT_EQ(core->m_mode, MODE_SERVER_PLAY);
    EXPECT_EQ(client->m_mySide, 0);
    EXPECT_FALSE(core->m_engine.m_animate.load()) << "no animation while the server plays";
    EXPECT_FALSE(window.moves) << "the move table is hidden during the game";

    // The user's move goes to the server as a move line.
    EXPECT_NE(core->doMoveFromString("e2-e4", 0), MOVE_REJECTED);
    // The move line starts with a line end and the code 1, so it stands apart from anything sent
    // before it.
    ASSERT_TRUE(waitFor([&] { return server.received().contains("\n1 "); }));
    const QString sent = QString::fromUtf8(server.received());
    EXPECT_TRUE(sent.startsWith("\n1 ")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("e4")) << sent.toStdString();
    EXPECT_EQ(cellAt('e', '4'), 'P');

    // The server's board after it, then the opponent's answer with the clock.
    server.send(ChessTestServer::block(
        1, "\n\r" + board12(AFTER_E4, 'B', 4, 12, "GuestABCD", "pawnB", -1, 1, "P/e2-e4", "298", "300") + "\n\r"));
    QTest::qWait(100);
    // The server sends the user's move back as a board line. Taking it for a new move would bring
    // the index to 2.
    EXPECT_EQ(core->m_engine.m_moveIndex, 1) << "the user's own move stays as played";
    server.send("\n\r" + board12(AFTER_E5, 'W', 4, 12, "GuestABCD", "pawnB", 1, 2, "P/e7-e5", "298", "1:02:05") +
                "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return cellAt('e', '5') == 'p'; }));
    EXPECT_EQ(core->m_engine.m_side, 0);
    EXPECT_DOUBLE_EQ(chess->m_clocks[0], 298.0);
    // A clock with hours is turned into seconds: 1:02:05 is 3600 + 120 + 5 = 3725. The other
    // side's plain 298 is taken as seconds already.
    EXPECT_DOUBLE_EQ(chess->m_clocks[1], 3725.0);
    EXPECT_EQ(client->getMoveNumber(), 2);
    EXPECT_NE(window.info.find("Strength"), std::string::npos);

    // A second move of the user; the castling rights follow the server's flags.
    server.clearReceived();
    EXPECT_NE(core->doMoveFromString("g1-f3", 0), MOVE_REJECTED);
    ASSERT_TRUE(waitFor([&] { return server.received().contains("f3"); }));

    // What the players say never ends the game; the server's own ending does.
    server.send("\n\rpawnB tells you: I resign\n\rfics% ");
    server.send("\n\rpawnB[12] says: aborted\n\rfics% ");
    QTest::qWait(100);
    EXPECT_TRUE(client->m_playing);
    server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return !client->m_playing; }));
    EXPECT_EQ(core->m_mode, MODE_PLAY);
    EXPECT_TRUE(client->m_stopped);
    // The end of the game puts back what its start changed: the animation and the move table.
    EXPECT_TRUE(core->m_engine.m_animate.load());
    EXPECT_TRUE(window.moves);
    ASSERT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0].first, "Your partner resigned");
}

// Checks the start as black, where the opponent moves first, then the refresh rhythm during a
// game, and an ending by the user's own resignation, which is not announced.
TEST_F(ChessServer, TheUsersOwnResignationAndAGameAsBlack)
{
    login(true);
    RecordingEnv env;
    // Recording the core's environment calls lets the test see the sound request without playing
    // one.
    core->m_pEnv = &env;
    core->m_sound = true;
    // The user plays black and white is to move: the window's first sound is due.
    server.send("\n\r" + board12(START, 'W', -1, 14, "pawnB", "GuestABCD", -1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
    // The relation -1 in the board line says that the opponent is to move. With white to move the
    // user must be side 1.
    EXPECT_EQ(client->m_mySide, 1);
    EXPECT_EQ(core->m_engine.m_side, 0);
    bool sounded = false;
    for (RecordingEnv::Call const& c : env.calls)
        sounded = sounded || (c.op == "onSound" && c.value == 0);
    EXPECT_TRUE(sounded);
    // The recorder is a local object and the core outlives it, so the pointer is cleared as soon
    // as the calls are read.
    core->m_pEnv = nullptr;

    // During the game, with every list filled, the board is refreshed every 21 ticks.
    client->m_variables["open"] = "1";
    // One entry in each list and one variable are enough for the client to regard them as filled.
    // Otherwise the list requests due after a login would come before the refresh.
    client->m_players.push_back(NETPlayer{3, "pawnB", 1600});
    client->m_games.push_back(FICSGame{});
    client->m_seeks.push_back(FICSGamePlay{});
    int quiet = 0;
    while (client->onTimerStep() == 0 && quiet < 100)
        ++quiet;
    // 20 quiet ticks, and the next one sends the refresh.
    EXPECT_EQ(quiet, 20);
    ASSERT_TRUE(server.waitForLine("101 refresh"));
    core->m_sound = false;
    server.send("\n\r{Game 14 (pawnB vs. GuestABCD) GuestABCD resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return !client->m_playing; }));
    EXPECT_TRUE(g_notes.empty()) << "the user knows of the own resignation";
}

// Shows a challenge being accepted, one declined, and the user's own offer declined by the player
// it was made to. Each part begins with or contains a text that resembles the real one but must be
// ignored or shown escaped.
TEST_F(ChessServer, AChallengeIsAcceptedOrDeclined)
{
    login(true);
    // Another player's tell that quotes a challenge asks nothing.
    server.send("\n\rpawnB tells you: Challenge: pawnB (1600) GuestABCD (++++) unrated blitz 5 0. accept\n\rfics% ");
    QTest::qWait(100);
    EXPECT_TRUE(appl.boxes.empty());

    // The answers to the two questions in order: the first challenge is accepted, the second
    // declined.
    appl.answers = {true, false};
    server.send("\n\rChallenge: pawnB (1600) GuestABCD (++++) unrated blitz 5 0.\n\r"
                "You can \"accept\" or \"decline\", or propose different parameters.\n\rfics% ");
    ASSERT_TRUE(server.waitForLine("11 accept"));
    ASSERT_EQ(appl.boxes.size(), 1u);
    EXPECT_EQ(appl.boxes[0].title, "Challenge");
    EXPECT_EQ(appl.boxes[0].first, "Accept");
    EXPECT_EQ(appl.boxes[0].second, "Decline");
    EXPECT_EQ(client->m_matchPartner, "pawnB");

    // The user's own handle first: the partner is the second name; markup stays text.
    server.send("\n\rChallenge: GuestABCD (++++) <b>x</b> (1500) rated blitz 3 0.\n\rfics% ");
    ASSERT_TRUE(server.waitForLine("33 decline"));
    ASSERT_EQ(appl.boxes.size(), 2u);
    EXPECT_EQ(client->m_matchPartner, "<b>x</b>");
    // The name goes into a message box that could read it as markup, so the special characters are
    // escaped there while m_matchPartner keeps them as sent.
    EXPECT_NE(appl.boxes[1].text.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos) << appl.boxes[1].text;
    EXPECT_EQ(appl.boxes[1].text.find("<b>"), std::string::npos);

    // A declined offer of the user's.
    client->executeCommand(73, "match", "pawnZ");
    server.send("\n\rpawnQ declines the match offer.\n\rfics% ");
    server.send("\n\rpawnZ declines the match offer.\n\rfics% ");
    // The refusal by pawnQ was sent first and names nobody the user asked. The one note therefore
    // belongs to pawnZ.
    ASSERT_TRUE(waitFor([&] { return !g_notes.empty(); }));
    EXPECT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0].first, "Your match offer was declined.");
}

// Takes a puzzle through request, position, problem text, hint, solution and stop. The position
// arrives as an ordinary board line, and the mode comes from who sends it and how.
TEST_F(ChessServer, ThePuzzleBotSetsAProblemAndGivesItsSolution)
{
    login(true);
    client->cmdPuzzle("gm");
    ASSERT_TRUE(server.waitForLine("132 tell puzzlebot gm"));
    server.send(ChessTestServer::block(132, "\n\r(told puzzlebot)\n\r"));
    server.send("\n\r" +
                board12("------k- -----ppp -------- -------- -------- -------- -----PPP ---R--K-", 'W', -1, 55,
                        "puzzlebot", "GuestABCD", 2, 1, "none") +
                "\n\rpuzzlebot(TD)[55] kibitzes: This is mate problem number [00123]\n\r"
                "puzzlebot(TD)[55] kibitzes: White moves and mates in 1 <img src=x>\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_PUZZLE; }));
    // The core refers to the client's own puzzle object, so the client has to stay alive while the
    // puzzle is set.
    EXPECT_EQ(core->m_puzzle, &client->m_puzzle);
    EXPECT_EQ(cellAt('d', '1'), 'R');
    ASSERT_TRUE(waitFor([&] { return window.info.find("Mate Problem") != std::string::npos; }));
    // The bot's text is shown in an HTML view, so a tag within it must arrive there as characters.
    EXPECT_NE(window.info.find("&lt;img"), std::string::npos) << window.info;
    EXPECT_EQ(window.info.find("<img"), std::string::npos);

    server.send("\n\rpuzzlebot(TD) tells you: Think about the back rank.\n\rfics% ");
    // The client asks for the solution by itself after the hint; the test never calls for it.
    ASSERT_TRUE(server.waitForLine("132 tell puzzlebot solve"));
    server.send("\n\rpuzzlebot(TD) tells you: The solution is: d1d8\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return !client->m_puzzle.m_solution.empty(); }));
    // What follows "The solution is:" is kept, without the space in front.
    EXPECT_EQ(client->m_puzzle.m_solution, "d1d8");

    client->puzzleStop();
    ASSERT_TRUE(server.waitForLine("132 tell puzzlebot stop"));
    EXPECT_EQ(core->m_mode, MODE_PLAY);
}

// The link breaks in the middle of a game the user plays. The game, the mode, the hidden move
// table and the global client pointer all have to be put back without a line from the server to
// announce it.
TEST_F(ChessServer, ADisconnectInTheMiddleOfAGame)
{
    login(true);
    server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
    server.closeClient();
    ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
    EXPECT_FALSE(client->m_playing);
    EXPECT_EQ(core->m_mode, MODE_PLAY);
    EXPECT_EQ(MyNetClient::m_pNetClient, nullptr);
    EXPECT_TRUE(window.moves) << "the window is as it was";
    ASSERT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0].first, "You lost connection to FICS");
    // The tabs need a connection, so they are disabled again.
    EXPECT_FALSE(dialog->m_tabs->widget(0)->isEnabled());
}

// Repeats the lost link in three states and expects the same single note and console line in each.
// The rounds share one client, so each also shows that it can log in again after a loss.
TEST_F(ChessServer, ADroppedLinkIsSaidWithTheServersNameInPlayInObserveModeAndIdle)
{
    enum Where { PLAYING, OBSERVING, IDLE };
    for (Where where : {PLAYING, OBSERVING, IDLE}) {
        SCOPED_TRACE(where);
        g_notes.clear();
        login(true);
        if (where == PLAYING) {
            // Dropped half a second after the user's second move.
            server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
            ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
            ASSERT_NE(core->doMoveFromString("e2-e4", 0), MOVE_REJECTED);
            server.send("\n\r" + board12(AFTER_E5, 'W', 4, 12, "GuestABCD", "pawnB", 1, 2, "P/e7-e5") + "\n\rfics% ");
            ASSERT_NE(core->doMoveFromString("g1-f3", 0), MOVE_REJECTED);
        } else if (where == OBSERVING) {
            // Dropped after six plies of an observed game.
            char const* const boards[2] = {AFTER_E4, AFTER_E5};
            // Two positions alternate to make six board lines. The move number 1 + ply / 2 runs 1,
            // 1, 2, 2, 3, 3.
            for (int ply = 0; ply < 6; ++ply)
                server.send("\n\r" +
                            board12(boards[ply % 2], ply % 2 ? 'W' : 'B', -1, 93, "pawnA", "pawnB", 0, 1 + ply / 2,
                                    ply % 2 ? "P/e7-e5" : "P/e2-e4") +
                            "\n\rfics% ");
            ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
        }
        // The delay lets the client handle what was sent last before the link goes.
        server.closeClientAfter(500);
        ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
        EXPECT_EQ(core->m_mode, MODE_PLAY);
        ASSERT_EQ(g_notes.size(), 1u);
        EXPECT_EQ(g_notes[0].first, "You lost connection to FICS");
        EXPECT_TRUE(consoleHasLine("You lost connection to FICS")) << console();
    }
}

// The first reply that comes without a block must be enough to switch the client to plain
// commands. The tick count proves it: a client still waiting for a block would ask much later.
TEST_F(ChessServer, APlainServerIsReadPlainlyFromItsFirstReplyOnAndItsListsAreNoTalk)
{
    // A server that ignores "iset block 1".
    server.m_plainReplies = {
        {"vars", "Variable settings of GuestABCD:\n\rtime=5 inc=0 open=1\n\r"},
        {"who a", "1500 pawnA  1600 pawnB\n\r1700 pawnC(C)\n\r 3 players displayed (of 3).\n\r"},
    };
    login(true);
    EXPECT_EQ(tick(), 143);
    ASSERT_TRUE(waitFor([&] { return client->m_variables.size() == 3; }));
    EXPECT_FALSE(client->m_blockMode);
    // The next list is asked for in the usual two ticks, not after the reply limit.
    int ticks = 1;
    // The count starts at 1 for the tick about to be made. A quiet first tick and a request on the
    // second give 2.
    while (ticks < 5 && client->onTimerStep() == 0)
        ++ticks;
    EXPECT_EQ(ticks, 2);
    ASSERT_TRUE(server.waitForLine("who a")) << "plainly";
    ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 3; }));
    EXPECT_EQ(dialog->m_playerTab->m_gridModel->rowCount(), 3);
    // List lines have no block around them here, yet they must be recognised as a reply and kept
    // out of the console.
    EXPECT_EQ(console().find("pawnC"), std::string::npos) << console();
    EXPECT_EQ(console().find("players displayed"), std::string::npos);
}

// Sends board lines whose relation to the user fits neither a game played nor one observed. They
// must not touch the local board. A real observed game then shows that the same line is accepted
// with relation 0.
TEST_F(ChessServer, ABoardLineOfNoGameOfTheUsersIsIgnored)
{
    login(true);
    const int kept = window.localGameKept;
    for (int relation : {-99, 2, 5}) {
        SCOPED_TRACE(relation);
        server.send("\n\r" + board12(AFTER_E4, 'B', 4, 2147483647, "pawnA", "pawnB", relation, 1, "P/e2-e4") +
                    "\n\rfics% ");
    }
    server.send("\n\rpawnB tells you: done\n\rfics% ");
    // The tell was sent last, so once it stands in the console the three board lines have been
    // read as well. This makes the checks for no change meaningful without a fixed wait.
    ASSERT_TRUE(waitFor([&] { return console().find("done") != std::string::npos; }));
    EXPECT_EQ(core->m_mode, MODE_PLAY);
    EXPECT_EQ(cellAt('e', '2'), 'P') << "the local board is as it was";
    EXPECT_EQ(cellAt('e', '4'), '-');
    EXPECT_EQ(window.localGameKept, kept);
    // The game observed is the user's to see: the window keeps the local game first.
    server.send("\n\r" + board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
    // Counted from the value before the ignored lines, so the one increase belongs to the observed
    // game.
    EXPECT_EQ(window.localGameKept, kept + 1);
}

// Here the server answers a numbered command with an error. The client has to leave block mode,
// ask again without the number, and then find the end of each reply from its text.
TEST_F(ChessServer, AServerThatIgnoresIsetBlockIsSpokenToPlainly)
{
    login(true);
    EXPECT_EQ(tick(), 143);
    ASSERT_TRUE(server.waitForLine("143 vars"));
    server.send("143: Command not found.\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return !client->m_blockMode; }));
    server.clearReceived();
    // The failed request is repeated, since no variables came. The step still reports 143,
    // although the line to the server now has no number.
    EXPECT_EQ(tick(), 143);
    ASSERT_TRUE(server.waitForLine("vars"));
    server.send("Variable settings of GuestABCD:\n\r\n\rtime=2 inc=12\n\ropen=0\n\rfics% ");
    // All three variables are read although an empty line and another line end lie between them.
    ASSERT_TRUE(waitFor([&] { return client->m_variables.size() == 3; }));
    EXPECT_EQ(client->m_variables["inc"], "12");

    EXPECT_EQ(tick(), 146);
    ASSERT_TRUE(server.waitForLine("who a"));
    server.send("1500.pawnA  1600 pawnB\n\r");
    server.send("1700 pawnC\n\r 3 players displayed (of 3).\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 3; }));
    // The summary line closes the reply, which frees the client to send its next request.
    EXPECT_TRUE(client->m_pendingCommand.empty());

    // Board lines are read without blocks too.
    server.send(board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
}

// Feeds the client lines that are too long, broken or full of markup, and mixes in valid ones to
// show that reading goes on correctly after each.
TEST_F(ChessServer, HostileAndMalformedTextsAreBoundedAndShownAsText)
{
    login(true);
    // An over-long line is shown cut with a mark and read no further; the line after it is
    // read. So is one that came whole.
    server.send(QByteArray(5000, 'x'));
    // The two writes form one line of 8000 characters. The board line directly behind it must
    // still be recognised, so the client has to find the true end of a line it no longer stores.
    server.send(QByteArray(3000, 'y') + "\n\r" +
                board12(AFTER_E4, 'B', 4, 93, "<b>pawnA</b>", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
    const std::string mark = " [cut: the line is longer than 1024 characters]";
    EXPECT_TRUE(consoleHasLine(std::string(1024, 'x') + mark)) << console().substr(0, 200);
    // The y characters lie beyond the first 1024, so none of them may reach the console.
    EXPECT_EQ(console().find("yyyyyyyyyy"), std::string::npos);
    server.send("\n\r" + QByteArray(1500, 'z') + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return consoleHasLine(std::string(1024, 'z') + mark); }));
    // One that begins with the server's carriage return and comes in two writes.
    server.send("\n\r" + QByteArray(1200, 'w'));
    server.send(QByteArray(600, 'w') + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return consoleHasLine(std::string(1024, 'w') + mark); })) << console();
    EXPECT_NE(window.info.find("&lt;b&gt;pawnA&lt;/b&gt;"), std::string::npos) << window.info;
    // A board line with a broken rank changes nothing.
    server.send("\n\r<12> rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKB W -1 1 1 1 1 0 93 "
                "pawnA pawnB 0 5 0 39 39 300 300 1 none (0:00) none 0 0 0\n\rfics% ");
    QTest::qWait(100);
    // The broken line shows a different position of the e pawn's neighbours only in its malformed
    // rank, so the pawn on e4 must stay as the last good board had it.
    EXPECT_EQ(cellAt('e', '4'), 'P');

    // The console shows markup as the characters it is made of.
    server.send("\n\rpawnB(1600)[93] kibitzes: <a href=\"x\">click</a> &amp;\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return console().find("click") != std::string::npos; }));
    EXPECT_NE(console().find("<a href=\"x\">click</a> &amp;"), std::string::npos);
    EXPECT_NE(dialog->m_console->toHtml().toStdString().find("&lt;a href="), std::string::npos);

    // An over-long handle in a who reply is skipped; the other entries stay.
    server.send(ChessTestServer::block(146, "\n\r1500 " + QByteArray(200, 'h') +
                                                " 1600 pawnB\n\r1700 pawnC\n\r"
                                                " 2 players displayed.\n\r"));
    ASSERT_TRUE(waitFor([&] { return !client->m_players.empty(); }));
    // The oversized handle is gone, and so is pawnB from the same line; pawnC comes from the next
    // one.
    ASSERT_EQ(client->m_players.size(), 1u);
    EXPECT_EQ(client->m_players[0].m_name, "pawnC");
    // Talk that quotes the end line of a list neither ends a list nor the block mode.
    server.send("\n\rpawnB tells you: 0 players displayed.\n\rpawnB(1600)[93] kibitzes: 2 games displayed.\n\rfics% ");
    // This text ends the last line sent, so both quoted summaries have been read when it appears.
    // The player list and the block mode can then be checked.
    ASSERT_TRUE(waitFor([&] { return console().find("2 games displayed") != std::string::npos; }));
    EXPECT_EQ(client->m_players.size(), 1u);
    EXPECT_TRUE(client->m_blockMode);
}

// The client asks the server to close the link and then must not wait for it forever. With a
// server that ignores the quit, the client has to close by itself, and no loss is reported.
TEST_F(ChessServer, AfterQuitAServerThatStaysIsClosedByTheClient)
{
    login(true);
    // The server reads the quit and keeps the link open.
    server.m_closeOnQuit = false;
    client->disconnect();
    ASSERT_TRUE(server.waitForLine("97 quit"));
    EXPECT_TRUE(client->isConnected()) << "the server has the time to close";
    ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
    EXPECT_EQ(MyNetClient::m_pNetClient, nullptr);
    ASSERT_TRUE(server.waitForClose());
    EXPECT_TRUE(g_notes.empty());
}

// Checks how typed text is treated: known commands are completed with their code, unknown ones
// pass unchanged, and those that would upset the client's own parsing are refused with a warning.
// It ends with the command list and the console's buffer.
TEST_F(ChessServer, TheDialogSendsTypedCommands)
{
    login(true);
    struct Case {
        char const* typed;
        char const* sent;  // null: nothing
    };
    // "who" shows the completion: the code 146 goes in front and the argument "a" behind, which
    // makes the reply look like that of the periodic request.
    const std::vector<Case> cases = {
        {"who", "146 who a"},
        {"finger pawnB", "37 finger pawnB"},
        {"statistics", "126 statistics"},
        {"xyzzy a b", "xyzzy a b"},
        {"style 1", nullptr},
        {"iset block 0", nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        server.clearReceived();
        appl.boxes.clear();
        dialog->m_command->setText(c.typed);
        dialog->input();
        if (c.sent) {
            ASSERT_TRUE(server.waitForLine(c.sent));
        } else {
            QTest::qWait(100);
            // A refused command leaves no line at all, so the whole record must be empty.
            EXPECT_TRUE(server.received().isEmpty());
            ASSERT_EQ(appl.boxes.size(), 1u);
            EXPECT_EQ(appl.boxes[0].text, "This command may break the interface");
        }
    }
    server.clearReceived();
    dialog->m_commands->setCurrentIndex(10);
    dialog->selectCommand(10);
    ASSERT_TRUE(server.waitForLine("126 statistics"));
    // The list returns to its first entry after sending, so the same command can be chosen again.
    EXPECT_EQ(dialog->m_commands->currentIndex(), 0);

    // The console keeps the newest texts within its bound.
    MyBuffer buffer;
    buffer.add(std::string(16000, 'a').c_str());
    buffer.add(std::string(100, 'b').c_str());
    EXPECT_EQ(buffer.count(), 1u);
    buffer.add(std::string(20000, 'c').c_str());
    EXPECT_EQ(buffer.count(), 1u);
    std::string kept;
    buffer.toString(kept);
    // The 20,000 characters are longer than the whole buffer, so the piece is cut to exactly
    // MaxMyBufferSize and nothing older remains.
    EXPECT_EQ(kept, std::string(MyBuffer::MaxMyBufferSize, 'c')) << "one piece longer than the bound is cut";
}

// Measures cost and not only the result. It counts the characters put into the console's document,
// because a client that rewrote the whole console for each line would show the right text in the
// end but do far more work.
TEST_F(ChessServer, AFloodingServerIsReadInTimeWithTheBytesAndAConsoleOfBoundedLength)
{
    login(true);
    // Every character the console is given, counted as its document takes it.
    long long added = 0;
    // Qt reports the number of characters added with each change of the document, so rewriting
    // text that is already shown counts again.
    QObject::connect(dialog->m_console->document(), &QTextDocument::contentsChange,
                     [&](int, int, int charsAdded) { added += charsAdded; });
    // One line of 2 MB, then 20,000 game lines the client did not ask for.
    QByteArray flood(2 * 1024 * 1024, 'x');
    flood += "\n\r";
    const QByteArray line = "1500 pawnA      1600 pawnB      [ br  5   0]   2:32 -  3:01 (39-39) W: 14";
    const int lines = 20000;
    for (int i = 0; i < lines; ++i)
        flood += "  " + QByteArray::number(i % 900 + 1) + " " + line + "\n\r";
    flood += "the last line\n\rfics% ";
    server.send(flood);
    // A generous guard: reading each line in time with the console's whole length took
    // minutes here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleHasLine("the last line"); }, 120000));
    // The six extra characters are two spaces, up to three digits and a space. With 73 in the line
    // this makes 20,000 * 79 = 1,580,000, and up to twice that is allowed below.
    const long long shown = static_cast<long long>(lines) * (line.size() + 6);
    EXPECT_LT(added, 2 * shown) << "each text reaches the console once";
    // The document may exceed the buffer's bound for a while before it is trimmed, so twice the
    // bound and two lines are accepted.
    EXPECT_LE(dialog->m_console->document()->characterCount(), 2 * MyBuffer::MaxMyBufferSize + 2 * line.size());
    // A line is shown up to 1024 characters, so 1025 in a row would mean that more was kept.
    EXPECT_EQ(console().find(std::string(1025, 'x')), std::string::npos) << "the over-long line is not held";
    // The number 900 last occurs at i = 19799, with 200 game lines after it. Finding it shows that
    // the console reaches back that far.
    EXPECT_TRUE(consoleHasLine("  900 " + line.toStdString())) << "the newest lines are shown";
    EXPECT_TRUE(client->isConnected());
}

// Checks the sort rules through the player tab, then the options tab: which commands Apply sends,
// in what order, and how its filters act on the next list.
TEST_F(ChessServer, TheTabsSortTheirListsAndApplyTheOptions)
{
    login(true);
    server.send(ChessTestServer::block(146, "\n\r1500 alpha  1500 Beta  1700 carl  1200 dora(C)\n\r"
                                            " 4 players displayed.\n\r"));
    ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 4; }));
    PlayerTab& players = *dialog->m_playerTab;
    // Joins the names in list order, so one comparison covers both the order and the number of
    // players.
    auto names = [&] {
        std::string out;
        for (NETPlayer const& p : client->m_players)
            out += p.m_name + " ";
        return out;
    };
    EXPECT_EQ(names(), "dora alpha Beta carl ");
    // The sort column again: descending; another column keeps the direction.
    players.sortByColumn(0);
    // Choosing the current sort column again turns the whole order, including the tie between
    // alpha and Beta.
    EXPECT_EQ(names(), "carl Beta alpha dora ");
    players.sortByColumn(1);
    EXPECT_EQ(names(), "dora carl Beta alpha ");
    EXPECT_EQ(players.m_gridModel->data(players.m_gridModel->index(0, 2)).toString(), "Computer");
    // This turns column 1 back to ascending. Going to column 0 then keeps that direction and gives
    // the first order again.
    players.sortByColumn(1);
    players.sortByColumn(0);
    EXPECT_EQ(names(), "dora alpha Beta carl ");

    // Match with no current row does nothing.
    server.clearReceived();
    // The button works on the current row, and none was chosen.
    players.handleBtnMatch();
    QTest::qWait(100);
    EXPECT_TRUE(server.received().isEmpty());

    // Apply: the variables, the clock, then the filters for the next lists.
    FICSOptionsTab& options = *dialog->m_optionsTab;
    options.m_open->setChecked(true);
    options.m_minutes->setCurrentIndex(5);
    options.m_inc->setCurrentIndex(6);
    options.m_players->setCurrentIndex(1);
    options.m_blitz->setChecked(false);
    options.handleBtnApply();
    ASSERT_TRUE(server.waitForLine("109 set inc 10"));
    const QStringList expected = {"109 set open 1", "109 set automail 0", "109 set private 0", "109 set pgn 0",
                                  "109 set tell 0", "109 set time 5",     "109 set inc 10"};
    // The lines are compared as a full list, so their order counts and an additional command would
    // fail. The inc value 10 comes from entry 6 of its combo box, not from the index.
    EXPECT_EQ(server.lines(), expected);
    // The old list was made under other filters, so it is emptied and not filtered again.
    EXPECT_TRUE(client->m_players.empty()) << "asked for afresh";
    EXPECT_FALSE(client->m_showHumans);
    EXPECT_TRUE(client->m_showComputers);
    EXPECT_FALSE(client->m_showBlitz);
    server.send(ChessTestServer::block(146, "\n\r1500 alpha  1200 dora(C)\n\r 2 players displayed.\n\r"));
    ASSERT_TRUE(waitFor([&] { return !client->m_players.empty(); }));
    // alpha is in the reply but is a person, and Apply has just limited the list to computers.
    ASSERT_EQ(client->m_players.size(), 1u);
    EXPECT_EQ(client->m_players[0].m_name, "dora");
    // The sort column and direction are static and shared by all lists, so later tests would
    // inherit them.
    NETPlayer::COL_SORT = 0;
    NETPlayer::SORT_ASC = true;
}

// Connects to a port with no listener and expects an immediate return followed by a message from
// the event loop. The second half uses the same client to show that it still works after the
// failure.
TEST_F(ChessServer, AConnectionThatCannotBeMadeIsReportedWithoutWaiting)
{
    // A port on this machine where nobody listens.
    quint16 closed = 0;
    {
        // Port 0 makes the system choose a free one. The probe is closed at the end of the block,
        // and its number is then known to have no listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress(QHostAddress::LocalHost), 0));
        closed = probe.serverPort();
    }
    // The last pair is the port. The service section is changed and the host record is not, so the
    // client must take the port from there when it is given the host.
    mylb::g_serviceBase.m_sections.back().pairs.back().value = std::to_string(closed);
    client->setHost(g_FICS);
    ASSERT_TRUE(client->doConnect()) << "the attempt starts and returns at once";
    EXPECT_FALSE(client->isConnected());
    ASSERT_TRUE(waitFor([&] { return !appl.boxes.empty(); }));
    EXPECT_EQ(appl.boxes[0].text, "Cannot connect to server");
    // A failed attempt leaves no socket behind, so the login below starts from a clean state.
    EXPECT_EQ(client->m_socket, nullptr);
    EXPECT_EQ(MyNetClient::m_pNetClient, nullptr);

    // A guest's seek table has no "Type" column.
    mylb::g_serviceBase.m_sections.back().pairs.back().value = std::to_string(server.port());
    login(true);
    EXPECT_EQ(dialog->m_searchTab->m_gridModel->columnCount(), 3);
    g_FICS.m_guest = false;
    // The columns are chosen when the dialog is told of a connection, so changing the flag alone
    // would not add the fourth one.
    dialog->onConnect();
    EXPECT_EQ(dialog->m_searchTab->m_gridModel->columnCount(), 4);
}

// Goes through all four lists without blocks, including one request that is never answered. Such a
// request must not hold up the ones after it.
TEST_F(ChessServer, AServerWithoutBlocksIsReadFromTheEndLinesOfItsLists)
{
    // A server that ignores "iset block 1": it never answers "games".
    server.m_plainReplies = {
        {"vars", "Variable settings of GuestABCD:\n\rtime=5 inc=0 open=1\n\r"},
        {"who a", "1500 pawnA  1600 pawnB\n\r1700 pawnC(C)\n\r 3 players displayed (of 3).\n\r"},
        {"sought", "  5 1500 pawnA            5  0 rated   blitz      0-9999 m\n\r1 ad displayed.\n\r"},
    };
    login(true);
    // A tell between two replies is no part of either.
    server.send("\n\rpawnB tells you: 1800 pawnX\n\rfics% ");
    EXPECT_EQ(tick(), 143);
    ASSERT_TRUE(waitFor([&] { return client->m_variables.size() == 3; }));
    EXPECT_EQ(tick(), 146);
    ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 3; })) << client->m_players.size();
    // Sorted by rating, pawnC with 1700 comes last.
    EXPECT_EQ(client->m_players[2].m_name, "pawnC");
    EXPECT_EQ(client->m_players[2].m_kind, 0);
    EXPECT_EQ(dialog->m_playerTab->m_gridModel->rowCount(), 3);

    // Unanswered, the games request is given up in time and the seeks are asked for.
    EXPECT_EQ(tick(), 43);
    // The tick limit has to exceed the reply timeout, because the client waits that long for the
    // games before it moves on. With the default limit the request might not be seen.
    EXPECT_EQ(tick(MyFICSClient::REPLY_TIMEOUT + 5), 157);
    ASSERT_TRUE(server.waitForLine("sought")) << "plainly now";
    ASSERT_TRUE(waitFor([&] { return client->m_seeks.size() == 1; }));
    EXPECT_EQ(dialog->m_searchTab->m_gridModel->rowCount(), 1);
    EXPECT_TRUE(client->m_games.empty());
    EXPECT_NE(console().find("1800 pawnX"), std::string::npos) << "the tell is shown";
}

// Repeats the login with very small writes, starting with pieces of different sizes so that the
// cuts fall at other places each time. Questions, session line, block and board line must all be
// put together correctly.
TEST_F(ChessServer, ALinkThatDeliversTheLoginInPiecesOfOneToThreeBytes)
{
    struct Case {
        bool guest;
        char const* session;  // the session line
        char const* handle;
        int pieces;  // the size of the first piece: the texts are cut elsewhere for each
    };
    char const* const named = "**** Starting FICS session as alice ****";
    for (Case const& c :
         {Case{false, named, "alice", 1}, Case{false, named, "alice", 2}, Case{false, named, "alice", 3},
          Case{true, "**** Starting FICS session as GuestWXYZ(U) ****", "GuestWXYZ", 1}}) {
        SCOPED_TRACE(std::string(c.handle) + " " + std::to_string(c.pieces));
        // The rounds share one client, so the former session is ended before the next login. The
        // first round finds no connection and skips this.
        if (client->isConnected()) {
            client->disconnect();
            ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
        }
        // Set before connecting, so the very first text already comes in pieces.
        server.m_pieces = c.pieces;
        server.clearReceived();
        connectAs(c.guest, "alice", "secret");
        server.send("Welcome to the test server.\n\rlogin: ");
        const QString name = c.guest ? "guest" : "alice";
        ASSERT_TRUE(server.waitForLine(name));
        if (!c.guest) {
            // The word, even with its colon, in the text before the question gets nothing.
            server.send("\n\r\"alice\" is a registered name.  If it is yours, type the password.\n\r"
                        "Forgot your password: write to the admins.\n\r\n\rpassword");
            QTest::qWait(100);
            EXPECT_EQ(server.received(), "alice\n");
            server.send(": ");
            ASSERT_TRUE(server.waitForLine("secret"));
        } else {
            server.send("\n\rPress return to enter the server as \"GuestWXYZ\":\n\r");
            // Two lines, the name and the empty one; an early answer to a partial text would
            // already have broken this order.
            ASSERT_TRUE(waitFor([&] { return server.lines().size() == 2; }));
        }
        server.send("\n\r" + QByteArray(c.session) + "\n\r");
        ASSERT_TRUE(waitFor([&] { return server.lines().size() == 3; }));
        EXPECT_EQ(client->m_handle, c.handle);
        EXPECT_EQ(dialog->m_loginLabel->text().toStdString(), std::string("Login name: ") + c.handle);
        server.send("\n\rfics% ");
        ASSERT_TRUE(server.waitForLine("iset block 1"));
        EXPECT_TRUE(consoleHasLine("Welcome to the test server.")) << console();
        EXPECT_TRUE(consoleHasLine(c.session)) << console();

        // After the login, a block and a board line in pieces are read whole.
        server.send(ChessTestServer::block(146, "\n\r1500 pawnA  1600 pawnB\n\r 2 players displayed.\n\r"));
        server.send("\n\r" + board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
        ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
        EXPECT_EQ(client->m_players.size(), 2u);
        EXPECT_EQ(cellAt('e', '4'), 'P');
    }
}

// Observes a complete game that ends in mate on the board. The client must leave the ending to the
// server's line, show it as a note, and not hand the game to the store.
TEST_F(ChessServer, AnObservedGameToItsMateIsNotedAndNeverCountedAsTheUsers)
{
    login(true);
    client->executeCommand(80, "observe", 93);
    ASSERT_TRUE(server.waitForLine("80 observe 93"));
    server.send(ChessTestServer::block(80, "\n\rYou are now observing game 93.\n\r" +
                                               board12(FOOLS_MATE[0], 'B', -1, 93, "pawnA", "pawnB", 0, 1, "P/f2-f3") +
                                               "\n\r"));
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
    server.send("\n\r" + board12(FOOLS_MATE[1], 'W', 4, 93, "pawnA", "pawnB", 0, 2, "P/e7-e5") + "\n\rfics% ");
    server.send("\n\r" + board12(FOOLS_MATE[2], 'B', 6, 93, "pawnA", "pawnB", 0, 2, "P/g2-g4") + "\n\rfics% ");
    server.send("\n\r" + board12(FOOLS_MATE[3], 'W', -1, 93, "pawnA", "pawnB", 0, 3, "Q/d8-h4") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return cellAt('h', '4') == 'q'; }));
    // The board already shows the mate, but the mode must not change before the server's ending
    // arrives.
    EXPECT_EQ(core->m_mode, MODE_SERVER_OBSERVE) << "the server tells how its game ends";
    server.send("\n\r{Game 93 (pawnA vs. pawnB) pawnA checkmated} 0-1\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_PLAY; }));
    ASSERT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0].first, "Game 93 (pawnA vs. pawnB) pawnA checkmated");
    EXPECT_TRUE(store.ended.empty()) << "an observed game is no game of the user's";
    EXPECT_EQ(cellAt('h', '4'), 'q') << "the final position stays shown";
}

// Plays the same four-ply mate twice through the server, once with the user giving mate and once
// receiving it. The store must get a record in the first case alone.
TEST_F(ChessServer, AServerGameCountsOnlyWhenTheUsersOwnMoveEndsIt)
{
    login(true);
    // Both sides persons, as the window sets them for a server game.
    PlayerRecord* const players = core->m_pBoard->m_players;
    // The players belong to the shared board, so their kinds are kept and put back at the end.
    const int kinds[2] = {players[0].m_isComputer, players[1].m_isComputer};
    players[0].m_isComputer = players[1].m_isComputer = 0;
    // Plays one complete game with the user on the given side. At each ply it either enters the
    // user's move or lets the server make it, and sends the board line in both cases.
    auto game = [&](int number, bool black) {
        char const* white = black ? "pawnB" : "GuestABCD";
        char const* black_ = black ? "GuestABCD" : "pawnB";
        char const* const last[4] = {"P/f2-f3", "P/e7-e5", "P/g2-g4", "Q/d8-h4"};
        char const* const users[4] = {"f2-f3", "e7-e5", "g2-g4", "d8-h4"};
        // The file of a pawn that has just moved two squares, or -1: e7-e5 gives 4 and g2-g4 gives
        // 6, while f2-f3 and the queen's move give none.
        const int dpush[4] = {-1, 4, 6, -1};
        server.send("\n\r" + board12(START, 'W', -1, number, white, black_, black ? -1 : 1, 1, "none") + "\n\rfics% ");
        ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
        for (int ply = 0; ply < 4; ++ply) {
            // White moves at plies 0 and 2, black at 1 and 3. The comparison is true for the
            // user's plies on either side.
            const bool usersMove = (ply % 2 == 1) == black;
            // The side to move after the ply, so it is black once white has moved.
            const char side = ply % 2 == 0 ? 'B' : 'W';
            const int relation = usersMove ? -1 : 1;
            if (usersMove) {
                server.clearReceived();
                ASSERT_NE(core->doMoveFromString(users[ply], 0), MOVE_REJECTED) << users[ply];
                // Skips the origin and the dash: "f2-f3" becomes "f3". The target is enough to
                // recognise the move whatever form the client writes it in.
                ASSERT_TRUE(waitFor([&] { return server.received().contains(QByteArray(users[ply] + 3)); }));
            }
            // The board after every move, the user's own echoed.
            server.send("\n\r" +
                        board12(FOOLS_MATE[ply], side, dpush[ply], number, white, black_, relation, 1 + (ply + 1) / 2,
                                last[ply]) +
                        "\n\rfics% ");
        }
        server.send("\n\r{Game " + QByteArray::number(number) + " (" + white + " vs. " + black_ + ") " + white +
                    " checkmated} 0-1\n\rfics% ");
        ASSERT_TRUE(waitFor([&] { return !client->m_playing; }));
        EXPECT_EQ(core->m_mode, MODE_PLAY);
        EXPECT_TRUE(core->m_engine.m_animate.load()) << "the animation is back";
        EXPECT_TRUE(window.moves) << "the move table is back";
    };
    // Black, the user mates: counted once, a person's win for the second player.
    game(14, true);
    // The mating move is entered locally at the last ply and then echoed by the server, so one
    // record also shows that the echo is not counted again.
    ASSERT_EQ(store.ended.size(), 1u);
    EXPECT_EQ(store.ended[0].result, 1);
    EXPECT_EQ(store.ended[0].win, 1);
    // White, the user is mated by the server's board line: nothing is counted.
    store.ended.clear();
    game(15, false);
    EXPECT_TRUE(store.ended.empty());
    players[0].m_isComputer = kinds[0];
    players[1].m_isComputer = kinds[1];
}

// The board line does not name the kind of game, so the client must remember it: from the games
// list for an observed game, from the "Creating" line for one that is played. The second part
// shows that the former label does not remain.
TEST_F(ChessServer, AGameIsLabelledWithItsOwnKind)
{
    login(true);
    server.send(ChessTestServer::block(
        43, "\n\r  93 1500 pawnA  1600 pawnB  [ sr 15   0]  2:32 -  3:01 (39-39) W: 14\n\r  1 games displayed.\n\r"));
    ASSERT_TRUE(waitFor([&] { return dialog->m_gamesTab->m_gridModel->rowCount() == 1; }));
    // The observe button takes its game from the current row, which has to be set first.
    dialog->m_gamesTab->m_table->setCurrentIndex(dialog->m_gamesTab->m_gridModel->index(0, 1));
    dialog->m_gamesTab->handleBtnObseve();
    ASSERT_TRUE(server.waitForLine("80 observe 93"));
    server.send("\n\r" + board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return core->m_mode == MODE_SERVER_OBSERVE; }));
    // Searching backwards from position 0 can match at the start alone, so this tests what the
    // text begins with.
    EXPECT_EQ(window.info.rfind("standard<br>", 0), 0u) << window.info;
    client->executeCommand(138, "unobserve", nullptr);

    server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" +
                board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(waitFor([&] { return client->m_playing; }));
    EXPECT_EQ(window.info.rfind("blitz<br>", 0), 0u) << window.info;
}

// Drops the link once while observing and once while playing, and checks that buttons, totals and
// rows return to their idle state. A refused login afterwards must not bring anything of the old
// session back.
TEST_F(ChessServer, TheDialogForgetsTheSessionWhenTheConnectionEnds)
{
    struct Case {
        int relation;  // of the game the connection drops in: 0 observed, 1 played
    };
    for (Case const& c : {Case{0}, Case{1}}) {
        SCOPED_TRACE(c.relation);
        login(true);
        server.send(ChessTestServer::block(146, "\n\r1500 pawnA  1600 pawnB\n\r 2 players displayed.\n\r"));
        ASSERT_TRUE(waitFor([&] { return client->m_players.size() == 2; }));
        EXPECT_EQ(dialog->m_playerTab->m_total->text(), "Totals #:2");
        server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", c.relation, 1, "none") + "\n\rfics% ");
        ASSERT_TRUE(waitFor([&] { return core->m_mode != MODE_PLAY; }));
        if (c.relation == 0)
            EXPECT_EQ(dialog->m_gamesTab->m_observe->text(), "Unobserve");
        else
            EXPECT_FALSE(dialog->m_resign->isHidden());
        server.closeClient();
        ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
        EXPECT_EQ(dialog->m_gamesTab->m_observe->text(), "Observe");
        for (QWidget* button : {dialog->m_abort, dialog->m_resign, dialog->m_talk, dialog->m_rematch})
            EXPECT_TRUE(button->isHidden());
        EXPECT_EQ(dialog->m_playerTab->m_total->text(), "Totals #:0");
        EXPECT_EQ(dialog->m_playerTab->m_gridModel->rowCount(), 0);
        // The note about the lost link was expected and is cleared for the next round.
        g_notes.clear();
    }

    // A refused password: no name of the earlier session, no rows of its lists.
    refusedLogin("\n\rpassword: ");
    ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
    EXPECT_EQ(dialog->m_loginLabel->text(), "Login name: ");
    EXPECT_EQ(dialog->m_playerTab->m_gridModel->rowCount(), 0);
    EXPECT_EQ(dialog->m_playerTab->m_total->text(), "Totals #:0");
}

// Calls the start and stop of a game directly, without a connection, to test how the earlier
// window state is kept when starts and stops do not come in pairs.
TEST_F(ChessServer, AGameStartedAgainBeforeItsEndKeepsTheStateFromBeforeIt)
{
    core->m_engine.m_animate = true;
    client->startPlay();
    EXPECT_FALSE(core->m_engine.m_animate.load());
    EXPECT_FALSE(window.moves);
    // The second start finds animation and move table already off. Saving them again here would
    // lose the values that stopPlay() has to restore.
    client->startPlay();
    client->stopPlay();
    EXPECT_TRUE(core->m_engine.m_animate.load());
    EXPECT_TRUE(window.moves);
    // Once put back, nothing is put back a second time.
    core->m_engine.m_animate = false;
    // The saved state is used up by the first stop. A second one must leave the value set in
    // between.
    client->stopPlay();
    EXPECT_FALSE(core->m_engine.m_animate.load());
}

// Logs in twice with one client, as a guest and by name, and expects the variables to be requested
// and shown afresh each time.
TEST_F(ChessServer, EveryConnectionAsksForTheServersVariables)
{
    // A guest session, then a second connection under another name: each asks for its own.
    struct Session {
        bool guest;
        char const* sessionLine;
        QByteArray vars;
        bool open;
        char const* minutes;
    };
    const Session sessions[] = {
        {true, "**** Starting FICS session as GuestABCD(U) ****",
         "\n\rVariable settings of GuestABCD:\n\rtime=7 inc=0 open=1 shout=0\n\r", true, "10 minutes"},
        {false, "**** Starting FICS session as pawnA ****", "\n\rVariable settings of pawnA:\n\rtime=15 open=0\n\r",
         false, "15 minutes"},
    };
    for (Session const& s : sessions) {
        SCOPED_TRACE(s.sessionLine);
        login(s.guest, s.sessionLine);
        EXPECT_EQ(tick(), 143);
        ASSERT_TRUE(server.waitForLine("143 vars"));
        server.send(ChessTestServer::block(143, s.vars));
        ASSERT_TRUE(waitFor([&] { return client->m_variables.count("time") == 1; }));
        // The second reply has no "shout", so finding one would mean the map was added to and not
        // replaced.
        EXPECT_EQ(client->m_variables.count("shout"), s.guest ? 1u : 0u) << "nothing of an earlier session";
        EXPECT_EQ(dialog->m_optionsTab->m_open->isChecked(), s.open);
        EXPECT_EQ(dialog->m_optionsTab->m_minutes->currentText().toStdString(), s.minutes);
        client->disconnect();
        ASSERT_TRUE(waitFor([&] { return !client->isConnected(); }));
        server.clearReceived();
    }
}

// Three servers phrase one of their questions differently, at the name, at the guest text and at
// the password. The login must end after its time limit with a message that names the missing
// question, and the password must never be sent.
TEST_F(ChessServer, ALoginWordedOtherwiseEndsInTimeSayingWhatDidNotCome)
{
    // A server whose questions are not the ones the login answers: the login is ended once
    // its bound has passed, and the person reads what the server sent and what was awaited.
    struct Case {
        bool guest;
        QByteArray first;  // the server's text before the login name
        QByteArray then;   // its text after it
        char const* shown;
        char const* awaited;
    };
    const Case cases[] = {
        {true, "Welcome!\n\rName please: ", "", "Name please: ", "its \"login:\" question"},
        {true, "login: ", "\n\rHit enter to go on as \"GuestXYZ\" ", "Hit enter to go on as \"GuestXYZ\" ",
         "its \"Press return to enter the server as ...:\" text"},
        {false, "login: ", "\n\rYour secret, please? ", "Your secret, please? ", "its \"password:\" question"},
    };
    // Shortens the wait for the test. The message gives the limit as 1 second although it is 300
    // ms, so the text never speaks of 0 seconds.
    client->m_loginTimeoutMs = 300;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shown);
        appl.boxes.clear();
        connectAs(c.guest);
        server.send(c.first);
        if (!c.then.isEmpty()) {
            // The second text follows the login name, so it is sent once the name has arrived. The
            // first case has no second text, since its login stops before the name.
            ASSERT_TRUE(waitFor([&] { return !server.lines().isEmpty(); }));
            server.send(c.then);
        }
        ASSERT_TRUE(server.waitForLine("97 quit"));
        ASSERT_TRUE(waitFor([&] { return !appl.boxes.empty() && !client->isConnected(); }));
        const std::string why =
            std::string("The login did not complete within 1 seconds: the server did not send ") + c.awaited + ".";
        EXPECT_EQ(appl.boxes[0].kind, "warning");
        EXPECT_EQ(appl.boxes[0].text, why);
        // The unanswered question never got a line end, yet it has to appear in the console, so
        // the person can see what was asked.
        EXPECT_TRUE(consoleHasLine(c.shown)) << console();
        EXPECT_TRUE(consoleHasLine(why)) << console();
        EXPECT_EQ(server.lines().filter("password").size(), 0);
        EXPECT_TRUE(g_notes.empty()) << "an ended login is no lost connection";
        server.clearReceived();
    }
}

// Line ends are cut between their two characters, once after each of two texts. A client that took
// the halves as two line ends would leave a blank line between the tells.
TEST_F(ChessServer, TheConsoleShowsTheServersLinesWithoutBlankLinesBetween)
{
    // The login's texts come in pieces; then line ends cut between "\n" and "\r".
    login(true);
    server.send("\n\rpawnB tells you: one\n");
    server.send("\rpawnB tells you: two\n\r");
    server.send("pawnB tells you: three\n");
    server.send("\rfics% ");
    ASSERT_TRUE(waitFor([&] { return consoleHasLine("pawnB tells you: three"); }));
    QStringList lines = dialog->m_console->toPlainText().split('\n');
    // Empty lines at the very end are not between two texts, so they are removed before the check.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    EXPECT_EQ(lines.filter(QRegularExpression("^\\s*$")).size(), 0) << console();
    const int one = lines.indexOf("pawnB tells you: one");
    ASSERT_GE(one, 0) << console();
    // Taking three lines from the first tell on also shows that nothing else stands between them.
    EXPECT_EQ(lines.mid(one, 3).join('|').toStdString(),
              "pawnB tells you: one|pawnB tells you: two|pawnB tells you: three");
}
