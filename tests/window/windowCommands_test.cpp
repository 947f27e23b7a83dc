// The window's commands around the game: explanations and move values, the weights dialog
// and its comparison, notes, cancel, the text zoom, the chat window and the chess server.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

#include <cstring>
#include <string>

#include "base/myQtString.h"
#include "chat/aimlParser.h"
#include "chat/myTalkEngine.h"
#include "engine/puzzle.h"
#include "engine/windowState.h"
#include "support/mnkGame.h"
#include "view/helperBoard.h"
#include "windowFixture.h"

namespace {

// Calls the main window's commands directly and checks what they leave behind in the window, the
// core and the recorded message boxes. Each fixture test starts with a fresh test game current,
// usually with a move record written by setHistory instead of played moves. The window, the
// application object and the core live on from test to test, so a test that changes a flag, a
// dialog or a static must put it back before it ends. The conversion test at the end needs no
// window and stands outside the fixture.
class WindowCommandsTest : public WindowTest {
protected:
    void SetUp() override
    {
        m_current = std::make_unique<CurrentGame>(CurrentGame::make());
        // The recording object is shared by the suite, so boxes from earlier tests, or from the
        // change of game just above, would be counted as this test's.
        appl().boxes.clear();
        window().m_textWindow.hide();
    }
    void TearDown() override
    {
        // Ending the scope puts the previous game back. The mode is set again below because a test
        // may have ended the scope itself, and then this reset does nothing.
        m_current.reset();
        core().setMode(MODE_PLAY);
        window().m_textWindow.hide();
        window().m_note.start("");
    }
    TestGame& game() { return m_current->game(); }
    std::vector<std::string> boxTexts(char const* kind) const
    {
        std::vector<std::string> out;
        for (RecordingAppl::Box const& b : appl().boxes)
            if (b.kind == kind)
                out.push_back(b.text);
        return out;
    }

    // A pointer, so that a test which brings its own game can end the scope early.
    std::unique_ptr<CurrentGame> m_current;
};

}  // namespace

TEST_F(WindowCommandsTest, MoveValuesNameTheStrongerSide)
{
    CurrentGame::setHistory({0, 1, 0});
    XEngine& e = engine();
    // Record 0 is side 0 at +2.5 and record 1 is side 1 at -1.0, so both texts must name side 0.
    // Record 2 at 0.0 names nobody.
    e.m_history[0].value = 2.5;
    e.m_history[1].value = -1.0;
    e.m_history[2].value = 0.0;
    const std::string first = window().moveValueText(0);
    EXPECT_NE(first.find(std::string("(br)") + game().getStoneName(0) + " has the stronger position(p)"),
              std::string::npos)
        << first;
    // A negative value names the side that did not make the move.
    const std::string second = window().moveValueText(1);
    EXPECT_NE(second.find(std::string("(br)") + game().getStoneName(0) + " has the stronger position(p)"),
              std::string::npos)
        << second;
    // The value stays +2.5 and only the mover changes, so the name must follow the record's side.
    e.m_history[0].side = 1;
    EXPECT_NE(window().moveValueText(0).find(std::string(game().getStoneName(1)) + " has the stronger"),
              std::string::npos);
    EXPECT_NE(window().moveValueText(2).find("(br)Equal position(p)"), std::string::npos);
    // Three records give the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(window().moveValueText(3), "") << "no record";
    EXPECT_EQ(window().moveValueText(-1), "");
}

TEST_F(WindowCommandsTest, TheMoveTablesContextRequestShowsTheValueOnlyWhereGamesAskForIt)
{
    CurrentGame::setHistory({0, 1});
    engine().m_history[1].value = -3.0;
    window().setControls();
    window().show();
    QTableView& table = *window().m_pMoveTable;
    table.show();
    // Row 0, column 1 holds the record with index 1, whose text is expected further down.
    const QModelIndex second = window().moveModel().index(0, 1);
    ASSERT_TRUE(second.isValid());
    const QPoint point = table.visualRect(second).center();

    game().m_moveValueShown = false;
    // The same point is used with the flag off and on, so only the flag can make the difference.
    window().showContextMenu(point);
    EXPECT_FALSE(window().m_textWindow.isVisible());

    game().m_moveValueShown = true;
    window().showContextMenu(point);
    EXPECT_TRUE(window().m_textWindow.isVisible());
    EXPECT_EQ(window().m_textWindow.panel()->text(), window().moveValueText(1));

    // Beside the moves nothing is shown.
    window().m_textWindow.hide();
    // A point outside the viewport hits no cell. The text window was hidden first because the
    // request before had opened it.
    window().showContextMenu(QPoint(-50, -50));
    EXPECT_FALSE(window().m_textWindow.isVisible());
}

TEST_F(WindowCommandsTest, TheExplanationGoesToItsWindow)
{
    window().why();
    EXPECT_TRUE(window().m_textWindow.isVisible());
    char expected[512] = {};
    engine().why(expected, sizeof expected);
    EXPECT_EQ(window().m_textWindow.panel()->text(), expected);
    // Two empty texts would also be equal, so the comparison above does not prove that there is an
    // explanation.
    EXPECT_FALSE(window().m_textWindow.panel()->text().empty());
}

TEST_F(WindowCommandsTest, CompareAndTheWeightsDialog)
{
    window().compareComputers();
    ASSERT_NE(window().m_pCompare, nullptr);
    // Borrowed for comparing identity and visibility; the window keeps the dialog while it is
    // hidden.
    RunCompareEV* first = window().m_pCompare.get();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    window().compareComputers();
    EXPECT_EQ(window().m_pCompare.get(), first) << "the same dialog again";
    first->hide();

    // While an optimisation runs the dialog stays closed and the user is told.
    core().m_mode = MODE_OPTIMIZE;
    window().compareComputers();
    core().m_mode = MODE_PLAY;
    // Events are run before the checks, so a message or a show that was only posted is seen too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(boxTexts("message"), std::vector<std::string>{"Optimization running"});

    window().showEV();
    EXPECT_TRUE(window().m_evDialog.isVisible());
    // Without this link compare() could not reach the window's command, and the check after it
    // would mean nothing.
    ASSERT_TRUE(window().m_evDialog.m_compareCommand);
    window().m_evDialog.compare();
    EXPECT_TRUE(first->isVisible()) << "the dialog's Compare is the window's command";
    first->hide();
    window().m_evDialog.hide();
}

TEST_F(WindowCommandsTest, NotesShowForTheirSeconds)
{
    // This note comes in through the application object, the later ones through the window's own
    // method.
    mylb::MyQTAppl::m_pMyQtAppl->note("Well played", 5);
    EXPECT_TRUE(window().m_note.isVisible());
    EXPECT_EQ(window().m_note.text(), "Well played");
    EXPECT_EQ(window().m_note.remaining(), 5);
    // A new note replaces the running one: 3 seconds remain, neither the old 5 nor a sum of 8.
    window().note("Again", 3);
    EXPECT_EQ(window().m_note.remaining(), 3);
    EXPECT_EQ(window().m_noteCode, 3);
    window().note("", 5);
    EXPECT_FALSE(window().m_note.isVisible());

    window().setNetInfo("<b>GuestABCD</b> vs you");
    EXPECT_EQ(window().m_pNetInfoLabel->text(), "<b>GuestABCD</b> vs you");
    // With automatic detection Qt would take the tags for formatting; as plain text they appear as
    // typed.
    EXPECT_EQ(window().m_pNetInfoLabel->textFormat(), Qt::PlainText);
}

TEST_F(WindowCommandsTest, CancelLeavesWhatTheBoardAreaShows)
{
    // The puzzle bot without a connection: nothing.
    core().setMode(MODE_SERVER_PUZZLE);
    window().cancel();
    EXPECT_EQ(core().m_mode, MODE_SERVER_PUZZLE);
    core().setMode(MODE_PLAY);

    // Set-up mode during a server game: the tool bars stay, set-up ends, a new game starts.
    window().m_pFileToolBar->hide();
    window().m_pSetupToolBar->show();
    board().setSetupMode(1);
    // Written to the field and not through setMode, so that nothing but the mode changes here.
    core().m_mode = MODE_SERVER_OBSERVE;
    CurrentGame::setHistory({0, 1});
    window().cancel();
    EXPECT_EQ(board().m_setupState, 0);
    EXPECT_EQ(engine().m_moveCount, 0);
    // isVisibleTo asks whether the bar would show if the window did, so the window itself need not
    // be open.
    EXPECT_TRUE(window().m_pSetupToolBar->isVisibleTo(&window())) << "cancel left the tool bars alone";
    // Outside a server game the tool bars switch back.
    core().m_mode = MODE_PLAY;
    // The cancel before ended set-up, so it is entered again. The file bar is still hidden and the
    // set-up bar shown, which makes the switch back observable.
    board().setSetupMode(1);
    window().cancel();
    EXPECT_TRUE(window().m_pFileToolBar->isVisibleTo(&window()));
    EXPECT_FALSE(window().m_pSetupToolBar->isVisibleTo(&window()));

    // A text page: cleared; an ended game waits for a click, any other mode plays on.
    MyMenuP::s_text = "(h1)Rules(/h1)";
    game().m_gameOver = true;
    core().setMode(MODE_TEXT);
    window().cancel();
    EXPECT_TRUE(MyMenuP::s_text.empty());
    EXPECT_EQ(core().m_mode, MODE_WAIT_NEW_GAME);
    game().m_gameOver = false;
    // Here s_text is already empty and only the code marks a page. The mode is still
    // MODE_WAIT_NEW_GAME from the step before, and cancel must return to play.
    MyMenuP::s_textCode = "rules";
    window().cancel();
    EXPECT_TRUE(MyMenuP::s_textCode.empty());
    EXPECT_EQ(core().m_mode, MODE_PLAY);
}

TEST_F(WindowCommandsTest, TheTextZoomSetsTheHeightOfEveryTextPage)
{
    mylb::MyGText& text = window().painter().text();
    const int previous = window().m_textZoom;
    // The samples fit 12 + 3 * index: index 3 gives 12 + 9 = 21 and index 8 gives 12 + 24 = 36.
    struct Case {
        int index;
        int height;
    } const cases[] = {{0, 12}, {3, 21}, {8, 36}};
    for (Case const& c : cases) {
        window().zoomText(c.index);
        EXPECT_EQ(window().m_textZoom, c.index);
        EXPECT_EQ(text.m_defaultTextHeight, c.height) << "drawText starts from this height";
    }
    // One past the last entry: the 8 set by the final pass of the loop must stay.
    window().zoomText(9);
    EXPECT_EQ(window().m_textZoom, 8) << "no such entry";
    window().zoomText(previous);
}

TEST_F(WindowCommandsTest, TheChatWindowOpensWithItsInterpreter)
{
    class CountingParser : public AIMLParser {
    public:
        CountingParser() : AIMLParser(false) {}
        // Reads no files: it notes the folder it was given and marks itself loaded.
        void init(const std::string& folder, const std::string&) override
        {
            folderSeen = folder;
            m_loaded = true;
        }
        std::string folderSeen;
    };
    mylb::MyAIML& holder = appl().m_aiml;
    // Takes the present interpreter out and leaves null, so talk() has to make one. The test holds
    // the old one until it goes back at the end.
    AIMLParser* kept = holder.m_parser.exchange(nullptr);
    holder.m_folder = "aiml-folder";
    int made = 0;
    appl().parserFactory = [&made]() {
        ++made;
        return new CountingParser;
    };
    // Cleared so that the later check can only be met by this test's talk().
    mylb::MyTalkEngine::me.m_ready = false;

    window().talk();
    EXPECT_TRUE(window().m_talk.isVisible());
    ASSERT_EQ(made, 1);
    auto* parser = dynamic_cast<CountingParser*>(holder.m_parser.load());
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(parser->folderSeen, "aiml-folder");
    EXPECT_TRUE(mylb::MyTalkEngine::me.m_ready);
    window().talk();
    EXPECT_EQ(made, 1) << "one interpreter for the run";

    window().m_talk.hide();
    // The factory refers to the local counter, so it must not stay behind after the test.
    appl().parserFactory = nullptr;
    // One exchange puts the earlier interpreter back and returns the test's own, which is then
    // freed.
    delete holder.m_parser.exchange(kept);
}

TEST_F(WindowCommandsTest, AServerConnectionStartsFromTheLoginDialog)
{
    MyFICSHost host;
    host.m_id = 7;
    host.m_name = "Test server";
    host.m_login = "zuvel";
    host.m_password = "secret";
    host.m_savePassword = true;
    window().runChessInternetServer(host);
    // The client points at this very record and keeps no copy, which is why ficsStart can write
    // the login results into host below.
    EXPECT_EQ(window().m_ficsClient.m_host, &host);
    EXPECT_TRUE(window().m_login.isVisible());
    EXPECT_EQ(window().m_login.windowTitle(), "Test server");
    EXPECT_EQ(window().m_login.m_name, "zuvel");
    EXPECT_EQ(window().m_login.m_password, "secret");
    EXPECT_TRUE(window().m_login.isSavePassword());
    window().m_login.hide();

    // Cancelled: nothing. A guest that cannot connect: told so, the guest flag kept.
    window().m_login.m_choice = LoginToServer::CANCELLED;
    // The test sets m_choice and calls ficsStart itself, in place of a click in the dialog.
    window().ficsStart();
    EXPECT_TRUE(appl().boxes.empty());
    window().m_login.m_choice = LoginToServer::GUEST;
    window().ficsStart();
    EXPECT_TRUE(host.m_guest);
    // An assertion, since the next line reads the first box and needs it to exist.
    ASSERT_EQ(boxTexts("message"), std::vector<std::string>{"Cannot connect to server"});
    EXPECT_FALSE(appl().boxes[0].hasTitle);
    EXPECT_FALSE(window().m_ficsDialog.isVisible());

    // A login takes the name and password from the dialog.
    window().m_login.m_choice = LoginToServer::LOGIN;
    window().m_login.m_name = "other";
    window().m_login.m_password = "pw";
    window().m_login.setSavePassword(false);
    window().ficsStart();
    EXPECT_EQ(host.m_login, "other");
    EXPECT_EQ(host.m_password, "pw");
    // The guest attempt before had set this flag; a login by name has to clear it.
    EXPECT_FALSE(host.m_guest);
    EXPECT_FALSE(host.m_savePassword);

    // While connected, a start only tells where the user is connected.
    appl().boxes.clear();
    // Set by hand: no server is reached in this test.
    window().m_ficsClient.m_connected = true;
    MyFICSHost second;
    second.m_id = 8;
    second.m_name = "Second";
    window().runChessInternetServer(second);
    ASSERT_EQ(boxTexts("message"),
              std::vector<std::string>{"You connected to the Test serverDisconect from it, before connect to Second"});
    EXPECT_EQ(window().m_ficsClient.m_host, &host) << "no reconnection to another server";
    // Asking for the server already in use leaves out the sentence about the second one and opens
    // the server dialog.
    window().runChessInternetServer(host);
    EXPECT_EQ(boxTexts("message").back(), "You connected to the Test server");
    EXPECT_TRUE(window().m_ficsDialog.isVisible());
    window().m_ficsDialog.hide();

    // The menu entry's index chooses the record.
    window().m_ficsClient.m_connected = false;
    // host is a local record, so the client is pointed back at the global one before the test
    // ends.
    window().m_ficsClient.setHost(g_FICS);
    window().m_login.m_choice = LoginToServer::CANCELLED;
    QAction entry("FICS", nullptr);
    entry.setData(0);
    window().FICSHostMenuActionTriggered(&entry);
    EXPECT_EQ(window().m_login.windowTitle(), "FICS");
    entry.setData(5);
    // Emptied first, so a title that is still empty shows that entry 5 did not prepare the dialog.
    window().m_login.setWindowTitle("");
    window().FICSHostMenuActionTriggered(&entry);
    EXPECT_EQ(window().m_login.windowTitle(), "") << "no such server";
    window().m_login.hide();
}

TEST_F(WindowCommandsTest, NavigationClearAndTheBoardAreaMode)
{
    // The fixture's game goes first, so that previous below is the game from before it and not one
    // about to be destroyed.
    m_current.reset();
    MnkGame mnk(4, 4, 4);
    BaseGame* previous = core().getGame();
    core().setGame(&mnk);
    board().initBoard();
    engine().startNewGame();
    // Moves are made without animation, and the old setting is kept for the end.
    const bool animate = engine().m_animate.exchange(false);
    for (int cell : {0, 5, 10})
        ASSERT_EQ(engine().doMove(MOVE_REAL, board().cell(cell), nullptr), MOVE_DONE);

    window().first();
    EXPECT_EQ(engine().m_moveIndex, 0);
    window().next();
    EXPECT_EQ(engine().m_moveIndex, 1);
    window().last();
    EXPECT_EQ(engine().m_moveIndex, 3);
    window().prev();
    EXPECT_EQ(engine().m_moveIndex, 2);
    // The third move went to cell 10, so stepping back from 3 to 2 must free that cell.
    EXPECT_EQ(board().cell(10)->m_stone, STONE_FREE);
    window().restart();
    EXPECT_EQ(engine().m_moveIndex, 0);

    // A stone with no move behind it, so clear() cannot rely on the move record to find it.
    board().cell(3)->m_stone = 1;
    window().clear();
    for (int i = 0; i < board().m_count; ++i)
        EXPECT_EQ(board().cell(i)->m_drawnStone, STONE_FREE) << i;

    // A text page brings the zoom tool bar instead of Cancel; the board takes it away, and
    // the Cancel of a mode that asks for it comes back.
    window().show();
    window().m_cancelWanted = true;
    window().onNewBoardMode(BOARD_MODE_TEXT);
    EXPECT_TRUE(window().m_pTextModeToolBar->isVisibleTo(&window()));
    EXPECT_FALSE(window().m_pCancelToolBar->isVisibleTo(&window()));
    window().onNewBoardMode(BOARD_MODE_BOARD);
    EXPECT_FALSE(window().m_pTextModeToolBar->isVisibleTo(&window()));
    EXPECT_TRUE(window().m_pCancelToolBar->isVisibleTo(&window()));
    window().m_cancelWanted = false;
    window().placeCancelBars();

    engine().m_animate = animate;
    // The record is emptied while the local game is still current. Then the earlier game returns,
    // because the core must not keep a pointer to mnk once it goes out of scope.
    CurrentGame::reset();
    core().setGame(previous);
    if (previous)
        board().initBoard();
}

TEST(QStringConversion, GivesUtf8KeptUntilTheNextCall)
{
    const char* a = mylb::qStringToMyCHAR(QString::fromUtf8("Žluťoučký kůň"));
    EXPECT_STREQ(a, "Žluťoučký kůň");
    // Copied before the second call, which may reuse the storage that a points to.
    const std::string copy = a;
    const char* b = mylb::qStringToMyCHAR("second");
    EXPECT_STREQ(b, "second");
    EXPECT_EQ(copy, "Žluťoučký kůň");
    // A null QString must give an empty string; a null pointer would fail this comparison.
    EXPECT_STREQ(mylb::qStringToMyCHAR(QString()), "");
}
