// A person on the chess server through the window, by mouse and keys: the login dialog
// from the servers menu, a game observed from the Games tab, a game played on the board.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "base/myINIFile.h"
#include "engine/cell.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "remote/ficsTabs.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "store/zuDB.h"
#include "support/chessTestServer.h"
#include "support/testenv.h"
#include "window/qtxEnv.h"

namespace {

using namespace chesstest;

using windowtest::cellNamed;

// The move log in a folder of its own while it lives; called, what the log holds.
class MoveLogFolder {
public:
    // Keeps the old log folder, then points the application at the temporary one. A test creates
    // this object before it makes its moves, so that the log it compares is written here.
    MoveLogFolder() : m_kept(appl().m_logFolder)
    {
        appl().m_logFolder = m_logs.path().toStdString();
        // Asked for after the folder has been switched, so that the path leads into the temporary
        // folder.
        m_path = appl().getLogFile("mv.txt", nullptr);
    }
    // The body runs before the members are destroyed, so the application has its old folder back
    // before the temporary one is deleted.
    ~MoveLogFolder() { appl().m_logFolder = m_kept; }
    // Reads the file anew at each call, so two calls can be compared as before and after. A file
    // that cannot be opened gives an empty array, the same as an empty log.
    QByteArray operator()() const
    {
        QFile file(QString::fromStdString(m_path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    static mylb::MyApplBase& appl() { return *mylb::MyApplBase::_current; }
    QTemporaryDir m_logs{zuvelTestHome() + "/logs-XXXXXX"};
    std::string m_kept;
    std::string m_path;
};

// Runs the window's chess client against a server inside the test process. A test logs in, sends
// the server's text itself, and waits with qWaitFor until the client's state shows that the text
// was read, because the data arrives through the event loop. SetUp changes the global host record,
// the service settings and the dialog's timer; TearDown undoes these.
class ChessServerWindow : public MouseWindowTest {
protected:
    void SetUp() override
    {
        MouseWindowTest::SetUp();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(server.start());
        // The section is appended at the end and TearDown removes the last one, so a test that
        // adds sections of its own must remove them before it ends.
        auto& sections = mylb::g_serviceBase.m_sections;
        sections.emplace_back();
        sections.back().name = "application";
        sections.back().pairs.push_back({"fics_host", "127.0.0.1"});
        // Read from the server after it has started, so the client is sent to the port the server
        // really listens on.
        sections.back().pairs.push_back({"fics_port", std::to_string(server.port())});
        // A login changes this global record, for example its guest flag, so a copy is kept for
        // TearDown.
        kept = g_FICS;
        appl().boxes.clear();
        dialog().m_timer->stop();  // the test ticks the lists itself
    }
    void TearDown() override
    {
        // A test may end with the link still open. The disconnect is completed by the event loop,
        // so TearDown waits for it, at most 10 seconds, before it restores the rest.
        if (window().m_ficsClient.isConnected()) {
            window().m_ficsClient.disconnect();
            (void)QTest::qWaitFor([&] { return !window().m_ficsClient.isConnected(); }, 10000);
        }
        dialog().hide();
        // Starts the timer that SetUp stopped again, with an interval of one second.
        dialog().m_timer->start(1000);
        window().m_login.hide();
        g_FICS = kept;
        auto& sections = mylb::g_serviceBase.m_sections;
        sections.pop_back();
        MouseWindowTest::TearDown();
    }

    static MyFICSDialog& dialog() { return window().m_ficsDialog; }
    static MyFICSClient& client() { return window().m_ficsClient; }

    // visualRect is given in the coordinates of the viewport, so the click goes to the viewport
    // and not to the table. It hits the middle of column 1, and the row has to be scrolled into
    // sight.
    static void clickRow(QTableView* table, int row)
    {
        const QRect r = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    }

    static void clickTab(int index)
    {
        // The tab rectangles belong to the tab bar inside the tab widget, so the click is sent to
        // the bar in its own coordinates.
        QTabBar* bar = dialog().m_tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // Connects from the servers menu as a guest and logs in.
    void loginAsGuest()
    {
        // The login runs in lockstep: a server text is sent once the client's answer to the one
        // before has arrived. "login: " brings "guest", the request to press return brings a
        // second line, the session line a third, and the prompt ends with "iset block 1".
        window().m_pServersMenu->actions()[0]->trigger();
        LoginToServer& login = window().m_login;
        ASSERT_TRUE(login.isVisible());
        QTest::mouseClick(login.cmdGuest, Qt::LeftButton);
        ASSERT_TRUE(server.waitForClient());
        server.send("login: ");
        ASSERT_TRUE(server.waitForLine("guest"));
        server.send("Press return to enter the server as \"GuestABCD\":\n\r");
        // Awaited by the number of lines and not by their text: on a fresh record the first line
        // is the name and the second is the answer to this request.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.lines().size() >= 2; }, 10000));
        server.send("**** Starting FICS session as GuestABCD(U) ****\n\r");
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.lines().size() >= 3; }, 10000));
        server.send("fics% ");
        // After this line the tests work with numbered commands: "80 observe 93" goes out, and its
        // answer comes back wrapped by block(80, ...).
        ASSERT_TRUE(server.waitForLine("iset block 1"));
    }

    // Steps the client's timer by hand until it asks for something and returns that command's
    // number, such as 143, 146 or 43. Zero means that 200 steps asked for nothing, which a test
    // can expect too.
    int tick()
    {
        for (int i = 0; i < 200; ++i)
            if (const int code = client().onTimerStep()) {
                dialog().onSecondTimer();  // the same step the timer takes, minus its clock
                return code;
            }
        return 0;
    }

    ChessTestServer server;
    MyFICSHost kept;
};

}  // namespace

// One session from login to disconnect, where each part starts from the state the part before
// left: the lists supply the game to observe, leaving that game frees the board for the person's
// own, and resigning that one brings back local play.
TEST_F(ChessServerWindow, APersonConnectsObservesAndPlays)
{
    // The servers menu opens the login dialog; the guest button connects.
    ASSERT_FALSE(window().m_pServersMenu->actions().isEmpty());
    EXPECT_TRUE(window().m_login.lblPlain->text().contains("not encrypted"));
    loginAsGuest();
    EXPECT_FALSE(window().m_login.isVisible());
    EXPECT_TRUE(g_FICS.m_guest);
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_TRUE(dialog().m_tabs->widget(1)->isEnabled());
    EXPECT_EQ(dialog().windowTitle(), "FICS");

    // The lists the ticks ask for.
    EXPECT_EQ(tick(), 143);
    // Each list is answered under the number of its request before the next tick. The ticks then
    // ask in the order 143, 146, 43.
    server.send(ChessTestServer::block(143, "\n\rVariable settings of GuestABCD:\n\rtime=5 inc=0\n\r"));
    EXPECT_EQ(tick(), 146);
    server.send(ChessTestServer::block(146, "\n\r1600 pawnB  1500 pawnA\n\r 2 players displayed.\n\r"));
    EXPECT_EQ(tick(), 43);
    server.send(ChessTestServer::block(43,
                                       "\n\r  93 1500 pawnA  1600 pawnB  [ br  5   0]  2:32 -  3:01 (39-39) W: 14\n\r"
                                       "  1 games displayed.\n\r"));
    // The block holds one row, game 93, so a single entry shows that the row was read and the line
    // with the total was not taken for a game.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_games.size() == 1; }, 10000));

    // Observing: the game's row, the Observe button; the board follows the server.
    clickTab(1);
    GamesTab& games = *dialog().m_gamesTab;
    ASSERT_TRUE(games.isVisible());
    ASSERT_EQ(games.m_gridModel->rowCount(), 1);
    clickRow(games.m_table, 0);
    // Cleared just before the click, so that the line awaited next can only come from this button.
    server.clearReceived();
    QTest::mouseClick(games.m_observe, Qt::LeftButton);
    ASSERT_TRUE(server.waitForLine("80 observe 93"));
    // Checked before the server has answered: the button changes its text when the command goes
    // out.
    EXPECT_EQ(games.m_observe->text(), "Unobserve");
    // The values after the position say that black is to move, that a pawn just went two squares
    // on file 4 (counted from a = 0, so e), and that this is game 93. The 0 after the names marks
    // a game that is observed; in the person's own games it is 1 when they are to move and -1 when
    // the opponent is.
    server.send(ChessTestServer::block(80, "\n\rYou are now observing game 93.\n\r" +
                                               board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") +
                                               "\n\r"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return core().m_mode == MODE_SERVER_OBSERVE; }, 10000));
    EXPECT_EQ(cellNamed("e4")->m_type, 4);
    EXPECT_EQ(window().m_pPlayerLabel[0]->text(), "pawnA");

    // Typed at the command line: leaving the game.
    QTest::mouseClick(dialog().m_command, Qt::LeftButton);
    QTest::keyClicks(dialog().m_command, "unobserve");
    QTest::keyClick(dialog().m_command, Qt::Key_Return);
    ASSERT_TRUE(server.waitForLine("138 unobserve"));
    // The server has sent no answer here, so the client leaves the observing mode when it sends
    // the command.
    EXPECT_EQ(core().m_mode, MODE_PLAY);
    // The dialog's timer is stopped in these tests, so its controls are brought up to date by hand
    // before the button is read.
    dialog().setControls();
    EXPECT_EQ(games.m_observe->text(), "Observe");

    // A game of the user's: white, moved by mouse on the board.
    server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" +
                board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    // The board names the user as white with a 1 for "to move", and this starts a game of their
    // own without any numbered command before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
    EXPECT_EQ(core().m_mode, MODE_SERVER_PLAY);
    EXPECT_TRUE(dialog().m_resign->isVisible());
    (void)widget().grab();
    // Empties the record before the drag, because the check after it looks at the very start of
    // what was received.
    server.clearReceived();
    CELL* e2 = cellNamed("e2");
    CELL* e4 = cellNamed("e4");
    ASSERT_EQ(e2->m_type, 4);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(e2));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(e4));
    // A move goes out as command number 1 with a newline in front. With the record cleared it must
    // stand first, so anything sent between the press and the release would fail this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().startsWith("\n1 "); }, 10000));
    EXPECT_TRUE(server.received().contains("e4")) << server.received().toStdString();
    EXPECT_EQ(engine().m_computerDue.load(), false) << "the server's opponent answers";

    // The answer comes; the opponent's piece may not be moved by the user.
    server.send(ChessTestServer::block(
        1, "\n\r" + board12(AFTER_E4, 'B', 4, 12, "GuestABCD", "pawnB", -1, 1, "P/e2-e4") + "\n\r"));
    server.send("\n\r" + board12(AFTER_E5, 'W', 4, 12, "GuestABCD", "pawnB", 1, 2, "P/e7-e5") + "\n\rfics% ");
    // The reply comes as a plain board and not as the answer to a command. Stone 1 on e5 is
    // black's pawn, which shows that the second of the two boards has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellNamed("e5")->m_stone == 1; }, 10000));

    // The user resigns with the tool button.
    server.clearReceived();
    QTest::mouseClick(dialog().m_resign, Qt::LeftButton);
    ASSERT_TRUE(server.waitForLine("103 resign"));
    server.send(ChessTestServer::block(103, "\n\r{Game 12 (GuestABCD vs. pawnB) GuestABCD resigns} 0-1\n\r"));
    // The game ends for the client with the server's result line. Until that has come, the
    // resignation is only a request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
    EXPECT_EQ(core().m_mode, MODE_PLAY);
    EXPECT_TRUE(dialog().m_rematch->isVisible());
    EXPECT_FALSE(dialog().m_resign->isVisible());

    // Disconnect: the server closes after the quit.
    QTest::mouseClick(dialog().m_disconnect, Qt::LeftButton);
    // The flag drops when the link is really closed, so the dialog is looked at after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(ChessServerWindow, TheLoginDialogAsksForWhatIsMissing)
{
    LoginToServer& login = window().m_login;
    // Opens the dialog directly for the global record, as the servers menu is not under test here.
    window().runChessInternetServer(g_FICS);
    ASSERT_TRUE(login.isVisible());
    login.txtUserName->clear();
    login.txtUserPswd->clear();
    QTest::mouseClick(login.cmdLogin, Qt::LeftButton);
    // With both fields empty a click on the login button gives one box, for the name; the password
    // is asked for once a name is there. The counts 1 and 2 show that each click adds exactly one
    // box.
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].text, "Enter login name");
    QTest::keyClicks(login.txtUserName, "pawnA");
    QTest::mouseClick(login.cmdLogin, Qt::LeftButton);
    ASSERT_EQ(appl().boxes.size(), 2u);
    EXPECT_EQ(appl().boxes[1].text, "Enter passwords");
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(login.txtUserPswd->echoMode(), QLineEdit::Password);

    // Cancel leaves the record's login as it was.
    const std::string before = g_FICS.m_login;
    QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(g_FICS.m_login, before);
    EXPECT_FALSE(server.hasClient());
}

TEST_F(ChessServerWindow, AfterObservingAndPlayingTheWindowIsAsBefore)
{
    zu::setPathToDB(windowtest::startedCoreDatabase().c_str());
    choose(*core().getGame(1));
    // The person plays against the computer, chosen in the players box.
    window().m_pPlayerCombo->setCurrentIndex(1);
    window().playerSelectionChanged(1);
    (void)widget().grab();
    drain();
    // What a server session can change in the window, gathered so that one comparison covers it.
    // The texts hold the summary labels first and the clock labels after them, so their order
    // counts in the comparison.
    struct Looks {
        QSize size;
        int players;
        int kinds[2];
        QStringList texts;  // the summary and the clocks
        bool operator==(Looks const& o) const
        {
            return size == o.size && players == o.players && kinds[0] == o.kinds[0] && kinds[1] == o.kinds[1] &&
                   texts == o.texts;
        }
    };
    auto looks = [] {
        window().onSecondTimer();  // the tick that puts a remembered size back
        drain();
        Looks l{window().size(),
                window().m_pPlayerCombo->currentIndex(),
                {board().m_players[0].m_isComputer, board().m_players[1].m_isComputer},
                {}};
        for (QLabel* label : window().m_pSummaryLabel)
            l.texts << label->text();
        for (QLabel* label : window().m_pGameTimeLabel)
            l.texts << label->text();
        return l;
    };
    // Counts the marked squares of the chess board's 64 cells, which show where a picked-up piece
    // may go.
    auto marked = [] {
        int n = 0;
        for (int i = 0; i < 64; ++i)
            n += board().m_cells[i].m_available == CELL_AVAILABLE;
        return n;
    };
    const Looks before = looks();
    // The box must stand at 1 beforehand, because the server's game sets it to 0; otherwise its
    // return would prove nothing.
    ASSERT_EQ(before.players, 1);
    ASSERT_EQ(marked(), 0);
    loginAsGuest();

    // A game observed to its mate.
    client().executeCommand(80, "observe", 93);
    char const* const last[4] = {"P/f2-f3", "P/e7-e5", "P/g2-g4", "Q/d8-h4"};
    // The file of a pawn that went two squares, or -1: e7-e5 gives 4 and g2-g4 gives 6, while
    // f2-f3 and the queen's move give -1.
    const int dpush[4] = {-1, 4, 6, -1};
    // After an even ply black is to move, after an odd one white. The move number 1 + (ply + 1) /
    // 2 in whole numbers runs 1, 2, 2, 3 for the four plies.
    for (int ply = 0; ply < 4; ++ply)
        server.send("\n\r" +
                    board12(FOOLS_MATE[ply], ply % 2 ? 'W' : 'B', dpush[ply], 93, "pawnA", "pawnB", 0,
                            1 + (ply + 1) / 2, last[ply], "181", "122") +
                    "\n\rfics% ");
    // The queen stands on h4 in the last position alone, so seeing her there means that all four
    // boards have been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellNamed("h4")->m_type == 8; }, 10000));
    EXPECT_EQ(window().m_pPlayerCombo->currentIndex(), 0) << "Man-Man while the server's game is shown";
    server.send("\n\r{Game 93 (pawnA vs. pawnB) pawnA checkmated} 0-1\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return core().m_mode == MODE_PLAY; }, 10000));
    // The window gets back to its size within a few ticks of the timer.
    auto settled = [&] {
        // looks() itself runs a tick of the window's timer, so this loop gives the window up to
        // RESTORE_TRIES ticks to get back. The last look is returned even if it never matched, and
        // the caller's check then prints the difference.
        for (int tick = 0; tick < MainWindow::RESTORE_TRIES && !(looks() == before); ++tick)
            QTest::qWait(200);
        return looks();
    };
    const Looks observed = settled();
    EXPECT_TRUE(observed == before) << observed.size.height() << " " << observed.players << " "
                                    << observed.texts.join(",").toStdString();
    EXPECT_EQ(cellNamed("h4")->m_stone, STONE_FREE) << "the local game is back";
    EXPECT_EQ(engine().m_moveCount, 0);

    // A game of the person's, white: a move by mouse, a piece picked up, then the end.
    server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" +
                board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
    (void)widget().grab();
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(cellNamed("e2")));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(cellNamed("e4")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().contains("e4"); }, 10000));
    server.send("\n\r" + board12(AFTER_E4, 'B', 4, 12, "GuestABCD", "pawnB", -1, 1, "P/e2-e4", "298", "300") +
                "\n\rfics% ");
    server.send("\n\r" + board12(AFTER_E5, 'W', 4, 12, "GuestABCD", "pawnB", 1, 2, "P/e7-e5", "298", "297") +
                "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellNamed("e5")->m_stone == 1; }, 10000));
    // One click without a second leaves the knight picked up, so the result line arrives in the
    // middle of a move.
    click(cellNamed("g1"));
    ASSERT_GT(marked(), 0) << "the knight's squares are marked";
    server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
    const Looks played = settled();
    EXPECT_TRUE(played == before) << played.size.height() << " " << played.players << " "
                                  << played.texts.join(",").toStdString();
    EXPECT_EQ(marked(), 0) << "no marks are left of the game";
    zu::setPathToDB("");
}

// Drops the link in each of three states, one connection for each, and expects the same outcome:
// local play, the note about the lost connection, and a console that still holds its text.
TEST_F(ChessServerWindow, ALinkTheServerDropsIsSaidInPlayInObserveModeAndIdle)
{
    enum Where { PLAYING, OBSERVING, IDLE };
    for (Where where : {PLAYING, OBSERVING, IDLE}) {
        SCOPED_TRACE(where);
        loginAsGuest();
        server.send("\n\rpawnB tells you: hello\n\rfics% ");
        if (where == PLAYING) {
            server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
            ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
            ASSERT_NE(core().doMoveFromString("e2-e4", 0), MOVE_REJECTED);
            server.send("\n\r" + board12(AFTER_E5, 'W', 4, 12, "GuestABCD", "pawnB", 1, 2, "P/e7-e5") + "\n\rfics% ");
            // This move is still unanswered when the link goes, so the drop comes while the server
            // owes a board.
            ASSERT_NE(core().doMoveFromString("g1-f3", 0), MOVE_REJECTED);
        } else if (where == OBSERVING) {
            char const* const last[4] = {"P/f2-f3", "P/e7-e5", "P/g2-g4", "Q/d8-h4"};
            // Stops one ply before the mate, so the observed game is still running when the link
            // is dropped.
            for (int ply = 0; ply < 3; ++ply)
                server.send("\n\r" +
                            board12(FOOLS_MATE[ply], ply % 2 ? 'W' : 'B', -1, 93, "pawnA", "pawnB", 0,
                                    1 + (ply + 1) / 2, last[ply]) +
                            "\n\rfics% ");
            ASSERT_TRUE(QTest::qWaitFor([&] { return core().m_mode == MODE_SERVER_OBSERVE; }, 10000));
        }
        drain();
        window().m_note.start(nullptr);
        // The close is delayed, so the wait below is already running when it comes.
        server.closeClientAfter(500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        // Each round first delivers what the drop has queued and then runs the sound timer's step
        // by hand. The mode and the note are read after these rounds.
        for (int i = 0; i < 3; ++i) {
            drain();
            window().onSoundTimer();
        }
        EXPECT_EQ(core().m_mode, MODE_PLAY);
        EXPECT_TRUE(window().m_note.isActive());
        EXPECT_EQ(window().m_note.text(), "You lost connection to FICS");
        // The console keeps what the server said until the next connection.
        EXPECT_TRUE(dialog().m_console->toPlainText().contains("pawnB tells you: hello"));
    }
}

TEST_F(ChessServerWindow, AfterAServerGameTheLocalGameAndTheMoveLogAreAsBefore)
{
    MoveLogFolder moveLog;
    // A local game of three moves, one taken back.
    choose(*core().getGame(1));
    for (char const* move : {"e2-e4", "e7-e5", "g1-f3"})
        ASSERT_NE(core().doMoveFromString(move, 0), MOVE_REJECTED) << move;
    // Taking one move back keeps it in the list: the count stays 3 while the index falls to 2. The
    // checks at the end need both, since a restored game could have the right moves and the wrong
    // place in them.
    ASSERT_TRUE(engine().back(true, 1));
    drain();
    ASSERT_TRUE(QTXEnv::writeMoveLog());
    const QByteArray logBefore = moveLog();
    // A log that cannot be read gives an empty array, so without this check two missing logs would
    // compare as equal.
    ASSERT_TRUE(logBefore.contains("[MOVE]"));
    const std::string gameBefore = zu::gameFileText();

    loginAsGuest();
    // A board line of no game of the person's changes nothing.
    server.send("\n\r" + board12(AFTER_E4, 'B', 4, 2147483647, "pawnA", "pawnB", -99, 1, "P/e2-e4") + "\n\rfics% ");
    // A game of the person's as white, played to its end.
    server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
    ASSERT_NE(core().doMoveFromString("g2-g4", 0), MOVE_REJECTED);
    // The eight groups are the ranks from 8 down to 1, with a dash for an empty square: the p
    // alone in the third group is the pawn on h6, the P in the fifth the one on g4.
    server.send("\n\r" +
                board12("rnbqkbnr ppppppp- -------p -------- ------P- -------- PPPPPP-P RNBQKBNR", 'W', 7, 12,
                        "GuestABCD", "pawnB", 1, 2, "P/h7-h6") +
                "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellNamed("h6")->m_stone == 1; }, 10000));
    EXPECT_EQ(moveLog(), logBefore) << "the server's game is not the local game of the move log";
    server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
    drain();

    // The local game as it was: its moves and the place in them, and so is the move log.
    // Its clock ran on till the server's game came, so the clock lines may say a second more.
    auto withoutClocks = [](std::string text) {
        // Copies the text line by line and leaves out those that begin with one of the two clock
        // keys; the order of the others is kept.
        std::string kept;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            // The newline stays with its line, so the kept lines join up unchanged. The last line
            // may have none: npos + 1 would wrap to 0 and the loop would start over without end,
            // so the end of the text is taken instead.
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string line = text.substr(at, end - at);
            // rfind with position 0 can match at the start alone, so the key counts only where it
            // opens the line.
            if (line.rfind("SecondsX=", 0) != 0 && line.rfind("SecondsO=", 0) != 0)
                kept += line;
            at = end;
        }
        return kept;
    };
    EXPECT_EQ(core().getGame(), core().getGame(1));
    EXPECT_EQ(engine().m_moveCount, 3);
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(cellNamed("e5")->m_stone, 1);
    EXPECT_EQ(cellNamed("g1")->m_type, 6) << "the knight's move is the one taken back";
    EXPECT_EQ(cellNamed("h6")->m_stone, STONE_FREE);
    EXPECT_EQ(withoutClocks(zu::gameFileText()), withoutClocks(gameBefore));
    EXPECT_EQ(withoutClocks(moveLog().toStdString()), withoutClocks(logBefore.toStdString()));
}

TEST_F(ChessServerWindow, TheDialogKeepsItsSizeThroughADropAndAReconnect)
{
    loginAsGuest();
    drain();
    // Measured after the events are drained, so that a layout still pending from the login is
    // included.
    const QSize before = dialog().size();
    server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
    drain();
    // The link goes while a game is being played, so the dialog closes with the controls of a
    // running game and not those it had when it was measured.
    server.closeClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
    drain();
    server.clearReceived();
    loginAsGuest();
    drain();
    EXPECT_EQ(dialog().size(), before);

    // The console follows its newest line, unless the person scrolled up to read.
    QScrollBar* bar = dialog().m_console->verticalScrollBar();
    auto talk = [&](int from) {
        QByteArray text;
        for (int i = from; i < from + 60; ++i)
            text += "\n\rpawnB tells you: line " + QByteArray::number(i);
        server.send(text + "\n\rfics% ");
        drain();
    };
    talk(0);
    // If the text still fitted the view, both value and maximum would be 0 and the next check
    // would pass without any scrolling.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    bar->setValue(0);
    talk(60);
    EXPECT_EQ(bar->value(), 0) << "the place the person reads stays";
    // Back at the end the console has to follow again, so the next batch must move the bar along.
    bar->setValue(bar->maximum());
    talk(120);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The newest line is in sight.
    QTextBlock newest = dialog().m_console->document()->lastBlock();
    // The text may end in empty blocks, so the search walks back to the last one with something in
    // it; isValid stops it at the start of the document.
    while (newest.isValid() && newest.text().isEmpty())
        newest = newest.previous();
    ASSERT_TRUE(newest.text().endsWith("line 179")) << newest.text().toStdString();
    QTextCursor at(newest);
    // The cursor stands at the start of the newest block, and its whole rectangle must lie inside
    // the visible part. This covers what the bar's value alone does not show.
    EXPECT_TRUE(dialog().m_console->viewport()->rect().contains(dialog().m_console->cursorRect(at)));
}

TEST_F(ChessServerWindow, NothingOfTheLocalGameGoesToTheServer)
{
    // A local game of four moves on the board; a server game of the person's, one move of it
    // by mouse, then a disconnect, a dropped link or the server's end of the game.
    enum End { DISCONNECT, DROP, RESIGNED };
    for (End end : {DISCONNECT, DROP, RESIGNED}) {
        SCOPED_TRACE(end);
        choose(*core().getGame(1));
        for (char const* move : {"e2-e4", "e7-e5", "g1-f3", "b8-c6"})
            ASSERT_NE(core().doMoveFromString(move, 0), MOVE_REJECTED) << move;
        drain();
        // Cleared before the login, so that the lines examined at the end belong to this round.
        server.clearReceived();
        loginAsGuest();
        server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" +
                    board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
        drag(cellNamed("d2"), cellNamed("d4"));
        // The newlines on both sides make this the whole line, so neither a longer command nor
        // another number ending in 1 can match.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.received().contains("\n1 d2-d4\n"); }, 10000))
            << server.received().toStdString();
        if (end == DISCONNECT) {
            QTest::mouseClick(dialog().m_disconnect, Qt::LeftButton);
        } else if (end == DROP) {
            // Here the server ends the link itself, so no "97 quit" is expected from the client,
            // and the check below leaves this case out.
            server.closeClientAfter(100);
        } else {
            server.send("\n\r{Game 12 (GuestABCD vs. pawnB) GuestABCD resigns} 0-1\n\rfics% ");
            // The end of the game leaves the connection open. The client must have read the result
            // before the button is used, or this would be the DISCONNECT case again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
            drain();
            QTest::mouseClick(dialog().m_disconnect, Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        for (int i = 0; i < 5; ++i)
            drain();
        // The server's game had one move and the local one four, so the count tells which of them
        // is on the board.
        EXPECT_EQ(engine().m_moveCount, 4) << "the local game is back";
        EXPECT_EQ(cellNamed("c6")->m_type, 6);
        // Every move line the server got is the one of its own game.
        QStringList moves;
        // Moves go out under the number 1. The space in the prefix keeps commands such as "143" or
        // "138" out of the list.
        for (QString const& line : server.lines())
            if (line.startsWith("1 "))
                moves << line;
        // The joined list must be this one move: a local move sent by mistake, or the same move
        // sent twice, would appear as a further entry.
        EXPECT_EQ(moves.join(", ").toStdString(), "1 d2-d4");
        if (end != DROP) {
            EXPECT_TRUE(server.lines().contains("97 quit"));
        }
    }
}

TEST_F(ChessServerWindow, AMoveTheServerRefusesIsTakenBackAtOnce)
{
    // The server refuses d2-d4: with its message alone, or followed by its unchanged board.
    const QByteArray startLine = board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none");
    for (bool boardAgain : {false, true}) {
        SCOPED_TRACE(boardAgain ? "with the board again" : "the message alone");
        loginAsGuest();
        // Keyed by the line as the client sends it, so the server refuses the move by itself when
        // the drag below brings it.
        server.m_replies["1 d2-d4"] = ChessTestServer::block(1, "\n\rIllegal move (d2-d4).\n\r" +
                                                                    (boardAgain ? startLine + "\n\r" : QByteArray()));
        server.send("\n\rCreating: GuestABCD (++++) pawnB (1600) unrated blitz 5 0\n\r" + startLine + "\n\rfics% ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
        drag(cellNamed("d2"), cellNamed("d4"));
        ASSERT_TRUE(server.waitForLine("1 d2-d4"));
        // The refusal's text in the console shows that the answer has been read; before that the
        // pawn may still stand on d4.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog().m_console->toPlainText().contains("Illegal move"); }, 10000));
        drain();
        EXPECT_EQ(cellNamed("d2")->m_type, 4) << "the pawn is back";
        EXPECT_EQ(cellNamed("d4")->m_stone, STONE_FREE);
        EXPECT_EQ(engine().m_side, 0) << "white is still to move";
        // The move the server takes is played as ever.
        server.clearReceived();
        // A different move right after the refusal shows that the client is not still waiting for
        // the refused one and that white can go on playing.
        drag(cellNamed("e2"), cellNamed("e4"));
        ASSERT_TRUE(server.waitForLine("1 e2-e4"));
        EXPECT_EQ(cellNamed("e4")->m_type, 4);
        // The next round sets its own answer, so the old one is removed first.
        server.m_replies.clear();
        window().m_ficsClient.disconnect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        server.clearReceived();
    }
}

TEST_F(ChessServerWindow, EnterInTheLoginBoxLogsInWithTheNameTyped)
{
    struct Case {
        char const* name;
        char const* password;
        char const* sent;  // the server's first line, empty when the box stays open
    };
    // A name with its password is sent as typed. A blank name goes in as "guest" without a
    // password, and so does " Guest ", whose spaces and capital are dropped. A name without its
    // password sends nothing and keeps the box open.
    const Case cases[] = {{"pawnA", "secret", "pawnA"}, {"", "", "guest"}, {" Guest ", "", "guest"}, {"pawnA", "", ""}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        LoginToServer& login = window().m_login;
        window().runChessInternetServer(g_FICS);
        ASSERT_TRUE(login.isVisible());
        login.txtUserName->clear();
        login.txtUserPswd->clear();
        // Each field is clicked first, so the keys go where a person's typing would, and Return is
        // pressed in the password field at the end.
        QTest::mouseClick(login.txtUserName, Qt::LeftButton);
        QTest::keyClicks(login.txtUserName, c.name);
        QTest::mouseClick(login.txtUserPswd, Qt::LeftButton);
        QTest::keyClicks(login.txtUserPswd, c.password);
        // Emptied before Return, so that the single box expected below comes from this key press.
        appl().boxes.clear();
        QTest::keyClick(login.txtUserPswd, Qt::Key_Return);
        if (!*c.sent) {
            EXPECT_TRUE(login.isVisible());
            ASSERT_EQ(appl().boxes.size(), 1u);
            EXPECT_EQ(appl().boxes[0].text, "Enter passwords");
            // Closes the box, so the next round would start with it shut; there is no connection
            // to end in this case.
            QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
            continue;
        }
        EXPECT_FALSE(login.isVisible());
        ASSERT_TRUE(server.waitForClient());
        server.send("login: ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.lines().isEmpty(); }, 10000));
        // The record is cleared after each connected round, so index 0 is the first line of this
        // login.
        EXPECT_EQ(server.lines()[0].toStdString(), c.sent);
        window().m_ficsClient.disconnect();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        server.clearReceived();
    }
}

TEST_F(ChessServerWindow, TheDialogKeepsItsPlaceAndSizeThroughADisconnectAndANewConnection)
{
    loginAsGuest();
    drain();
    // A game played and ended leaves the rematch button; then Disconnect and a new login.
    server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
    server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
    drain();
    // The person drags the dialog aside and widens it by its frame, as the window system does.
    ASSERT_NE(dialog().windowHandle(), nullptr);
    dialog().windowHandle()->setPosition(dialog().pos() + QPoint(37, 23));
    dialog().windowHandle()->resize(dialog().size() + QSize(41, 29));
    drain();
    // Taken after the events are drained, so it holds the place and size the window system really
    // gave, which need not be exactly those requested.
    const QRect before = dialog().geometry();
    QTest::mouseClick(dialog().m_disconnect, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
    drain();
    EXPECT_FALSE(dialog().isVisible());
    server.clearReceived();
    loginAsGuest();
    drain();
    // Writes the rectangle as "x,y wxh", so a failure shows the numbers of both places.
    auto text = [](QRect const& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    EXPECT_EQ(text(dialog().geometry()), text(before));
    // The label shows the name the server gave this guest, without the "(U)" of the session line.
    EXPECT_EQ(dialog().m_loginLabel->text().toStdString(), "Login name: GuestABCD");
}

TEST_F(ChessServerWindow, AfterAServerSessionTheLocalGameComesBackWhole)
{
    MoveLogFolder moveLog;
    // Reads the clocks from the labels and not from the game, because the panel could go on
    // showing the server's times after the game itself is back.
    auto clocks = [] {
        return window().m_pGameTimeLabel[0]->text().toStdString() + " " +
               window().m_pGameTimeLabel[1]->text().toStdString();
    };
    // A server game the person plays to the opponent's resignation, or a game observed
    // when the link drops.
    enum End { RESIGNED, OBSERVED_DROP };
    for (End end : {RESIGNED, OBSERVED_DROP}) {
        SCOPED_TRACE(end);
        // The local game: two moves, the computer at level 2 for black, the clocks running.
        choose(*core().getGame(1));
        for (char const* move : {"e2-e4", "e7-e5"})
            ASSERT_NE(core().doMoveFromString(move, 0), MOVE_REJECTED) << move;
        window().m_pPlayerCombo->setCurrentIndex(1);
        // The handler is called directly after the box is set, so the choice takes effect in the
        // game before the next step.
        window().playerSelectionChanged(1);
        window().m_pLevelCombo->setCurrentIndex(2);
        window().levelSelectionChanged(2);
        // 65 and 30 seconds must show as 01:05 and 00:30. The server's boards carry 181 and 122
        // instead, so a clock left over from the session would be noticed.
        core().getGame()->m_clocks[0] = 65;
        core().getGame()->m_clocks[1] = 30;
        window().setControls();
        drain();
        ASSERT_TRUE(QTXEnv::writeMoveLog());
        const QByteArray logBefore = moveLog();
        const std::string gameBefore = zu::gameFileText();
        // Makes sure that the saved text really holds the second player's name, the level and both
        // clocks. The equality at the end then covers them as well.
        for (char const* key : {"NAME_O=", "LevelO=2", "SecondsX=65", "SecondsO=30"})
            ASSERT_NE(gameBefore.find(key), std::string::npos) << key << " in\n" << gameBefore;
        ASSERT_EQ(clocks(), "01:05 00:30");

        loginAsGuest();
        if (end == RESIGNED) {
            server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none", "181", "122") +
                        "\n\rfics% ");
            ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
            server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
        } else {
            client().executeCommand(80, "observe", 93);
            server.send("\n\r" + board12(FOOLS_MATE[0], 'B', -1, 93, "pawnA", "pawnB", 0, 1, "P/f2-f3", "181", "122") +
                        "\n\rfics% ");
            ASSERT_TRUE(QTest::qWaitFor([&] { return core().m_mode == MODE_SERVER_OBSERVE; }, 10000));
            server.closeClientAfter(100);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        }
        for (int i = 0; i < 3; ++i)
            drain();
        // The whole text is compared, clock lines included, so the session may not cost the local
        // game a single second.
        EXPECT_EQ(zu::gameFileText(), gameBefore);
        EXPECT_EQ(moveLog().toStdString(), logBefore.toStdString());
        EXPECT_EQ(clocks(), "01:05 00:30") << "the time panel shows the local game's clocks";
        EXPECT_EQ(window().m_pPlayerCombo->currentIndex(), 1);
        EXPECT_EQ(window().m_pLevelCombo->currentIndex(), 2);
        // Still connected after the resignation, where only the game has ended; after the dropped
        // link there is nothing to close.
        if (client().isConnected()) {
            client().disconnect();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        }
        server.clearReceived();
    }
    // Puts the box back to its first entry, which this test moved away from in both rounds.
    window().m_pPlayerCombo->setCurrentIndex(0);
}

TEST_F(ChessServerWindow, RefreshOnThePlayersTabWhileObservingKeepsItsRows)
{
    loginAsGuest();
    EXPECT_EQ(tick(), 143);
    server.send(ChessTestServer::block(143, "\n\rVariable settings of GuestABCD:\n\rtime=5 inc=0\n\r"));
    EXPECT_EQ(tick(), 146);
    server.send(ChessTestServer::block(146, "\n\r1600 pawnB  1500 pawnA\n\r 2 players displayed.\n\r"));
    PlayerTab& players = *dialog().m_playerTab;
    // The two rows must be there before the observing starts, since the test is about keeping
    // them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.m_gridModel->rowCount() == 2; }, 10000));

    // A game observed: Refresh keeps the rows, and no list is asked for meanwhile.
    client().executeCommand(80, "observe", 93);
    server.send("\n\r" + board12(AFTER_E4, 'B', 4, 93, "pawnA", "pawnB", 0, 1, "P/e2-e4") + "\n\rfics% ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return core().m_mode == MODE_SERVER_OBSERVE; }, 10000));
    clickTab(0);
    QTest::mouseClick(players.m_refresh, Qt::LeftButton);
    drain();
    EXPECT_EQ(players.m_gridModel->rowCount(), 2);
    // All 200 steps pass without a request, so the Refresh made while observing is held back and
    // not sent.
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(players.m_gridModel->rowCount(), 2);
    EXPECT_TRUE(players.m_total->text().endsWith("2")) << players.m_total->text().toStdString();

    // Once the observing ends, the list the person asked for is read again.
    server.clearReceived();
    client().executeCommand(138, "unobserve", nullptr);
    // The request held back comes first once the observing has ended: the tick asks for 146 and
    // not for another list.
    EXPECT_EQ(tick(), 146);
    ASSERT_TRUE(server.waitForLine("146 who a"));
    server.send(ChessTestServer::block(146, "\n\r1600 pawnB  1500 pawnA  1400 pawnC\n\r 3 players displayed.\n\r"));
    // Three rows and not five: the new list replaces the two old rows and is not added to them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return players.m_gridModel->rowCount() == 3; }, 10000));
}

TEST_F(ChessServerWindow, TheWindowKeepsItsSizeWhenAServerGameEndsAndTheNoteStandsOnIt)
{
    // Every size the main window takes, and the place of the note.
    struct Sizes : QObject {
        std::vector<QSize> seen;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize)
                seen.push_back(static_cast<QResizeEvent*>(e)->size());
            // False passes the event on, so the window still handles its resizes while they are
            // recorded.
            return false;
        }
    } sizes;
    choose(*core().getGame(1));
    drain();
    enum End { RESIGNED, DROPPED };
    for (End end : {RESIGNED, DROPPED}) {
        SCOPED_TRACE(end);
        loginAsGuest();
        server.send("\n\r" + board12(START, 'W', -1, 12, "GuestABCD", "pawnB", 1, 1, "none") + "\n\rfics% ");
        ASSERT_TRUE(QTest::qWaitFor([&] { return client().m_playing; }, 10000));
        drag(cellNamed("e2"), cellNamed("e4"));
        // Gives the window a few ticks to settle with the server's game on it before its size is
        // taken as the measure.
        for (int i = 0; i < 3; ++i) {
            window().onSecondTimer();
            drain();
        }
        const QSize before = window().size();
        // Sizes seen in the round before are dropped, as they would be compared with this round's
        // size.
        sizes.seen.clear();
        window().installEventFilter(&sizes);
        window().m_note.start(nullptr);
        if (end == RESIGNED)
            server.send("\n\r{Game 12 (GuestABCD vs. pawnB) pawnB resigns} 1-0\n\rfics% ");
        else
            server.closeClientAfter(100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client().m_playing; }, 10000));
        for (int i = 0; i < 3; ++i) {
            drain();
            window().onSoundTimer();
            window().onSecondTimer();
        }
        // Removed before the next round, whose login and new game are not part of what is
        // measured.
        window().removeEventFilter(&sizes);
        // Looks at every size the window passed through. A window that changed and came back would
        // satisfy the check of the final size alone.
        for (QSize const& s : sizes.seen)
            EXPECT_EQ(QString("%1x%2").arg(s.width()).arg(s.height()).toStdString(),
                      QString("%1x%2").arg(before.width()).arg(before.height()).toStdString());
        EXPECT_EQ(window().size(), before);
        ASSERT_TRUE(window().m_note.isActive());
        // The note's geometry is compared in screen coordinates, so the window's own rectangle is
        // mapped to the screen first.
        const QRect onScreen(window().mapToGlobal(QPoint(0, 0)), window().size());
        EXPECT_TRUE(onScreen.contains(window().m_note.geometry())) << "the note stands on the window";
        window().m_note.start(nullptr);
        if (client().isConnected()) {
            client().disconnect();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !client().isConnected(); }, 10000));
        }
        server.clearReceived();
    }
}
