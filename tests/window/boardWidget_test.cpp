// Presses and releases on the board widget: to the board model's cells, to the in-board
// menu, to the links of a text page, or to the shogi promotion question.
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <functional>

#include "base/myUrl.h"
#include "engine/cell.h"
#include "engine/launchers.h"
#include "engine/zu.h"
#include "remote/myFICSClient.h"
#include "support/mnkGame.h"
#include "view/boardColorScheme.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"
#include "window/promoteAsk.h"
#include "windowFixture.h"

namespace {

class BoardWidgetTest : public WindowTest {
protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 600);
        engine().m_animate = false;
        engine().m_thinking = false;
        engine().m_computerDue = false;
        core().m_mode = MODE_PLAY;
    }
    void TearDown() override
    {
        engine().m_animate = true;
        engine().m_thinking = false;
        core().m_mode = MODE_PLAY;
        MyMenuP::s_me = nullptr;
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
    }

    static WidgetBoard& widget() { return *window().boardWidget(); }
    // Paints once, so the board model knows the widget's size and every cell's place.
    static void layout() { (void)widget().grab(); }
    static QPoint centre(CELL const& c) { return QPoint(c.m_centerX, c.m_centerY); }
    static void forgetPress() { board().m_pressX = board().m_pressY = -1; }
};

// A test game whose moves the tests can play: an m,n,k game made current for the scope.
class MnkScope {
public:
    MnkScope() : m_previous(XBase::me()->getGame())
    {
        CurrentGame::reset();
        m_game.m_displayName = "Tic-tac-toe";
        XBase::me()->setGame(&m_game);
        XBase::me()->m_pBoard->initBoard();
        XBase::me()->m_engine.startNewGame();
    }
    ~MnkScope()
    {
        CurrentGame::reset();
        XBase::me()->setGame(m_previous);
        if (m_previous)
            XBase::me()->m_pBoard->initBoard();
    }
    MnkGame m_game{3, 3, 3};

private:
    BaseGame* m_previous;
};

}  // namespace

TEST_F(BoardWidgetTest, PressAndReleasePlayAMoveThroughTheBoardModel)
{
    MnkScope scope;
    layout();
    CELL& c = board().m_cells[4];
    ASSERT_GT(c.m_centerX, 0);
    forgetPress();
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(c));
    EXPECT_EQ(board().m_pressX, c.m_centerX - board().m_output.originX) << "the press reached onCellDown";
    EXPECT_FALSE(board().m_rightButton);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(c));
    EXPECT_EQ(board().m_to, &c) << "the release reached onCellUp: a placement marks its cell first";
    EXPECT_EQ(c.m_stone, STONE_FREE);
    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
    EXPECT_EQ(c.m_stone, 0) << "the second click on the marked cell plays the move";
    EXPECT_EQ(engine().m_moveIndex, 1);
    drain();
    EXPECT_EQ(window().m_pInfoLabel->text(), "Half-move: 2") << "the posted control update ran";
    EXPECT_FALSE(window().moveModel().data(window().moveModel().index(0, 0)).toString().isEmpty());

    // A right-button release sets the board's right-button flag; the press does not.
    CELL& d = board().m_cells[0];
    QTest::mousePress(&widget(), Qt::RightButton, {}, centre(d));
    EXPECT_FALSE(board().m_rightButton);
    QTest::mouseRelease(&widget(), Qt::RightButton, {}, centre(d));
    EXPECT_TRUE(board().m_rightButton);
}

TEST_F(BoardWidgetTest, PressesAreDroppedWhileSearchingObservingOrWaiting)
{
    MnkScope scope;
    layout();
    CELL& c = board().m_cells[2];
    struct PressCase {
        char const* name;
        bool searching;
        GAME_MODE mode;
        bool netPlaying;
        STONE netSide;
        bool reaches;
    };
    MyFICSClient& net = window().m_ficsClient;
    const std::vector<PressCase> cases = {
        {"searching", true, MODE_PLAY, false, 0, false},
        {"observing", false, MODE_SERVER_OBSERVE, false, 0, false},
        {"server, opponent's turn", false, MODE_SERVER_PLAY, true, 1, false},
        {"server, own turn", false, MODE_SERVER_PLAY, true, 0, true},
        {"server, no game running", false, MODE_SERVER_PLAY, false, 1, true},
        {"normal play", false, MODE_PLAY, false, 0, true},
    };
    for (PressCase const& p : cases) {
        SCOPED_TRACE(p.name);
        engine().m_thinking = p.searching;
        core().m_mode = p.mode;
        MyNetClient::m_pNetClient = &net;
        net.m_playing = p.netPlaying;
        net.m_mySide = p.netSide;
        forgetPress();
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(c));
        // While searching the board model refuses as well; the widget must not even ask.
        engine().m_thinking = false;
        EXPECT_EQ(board().m_pressX != -1, p.reaches);
        MyNetClient::m_pNetClient = nullptr;
        net.m_playing = false;
    }
    core().m_mode = MODE_PLAY;

    // A release while a two-player game's computer searches is dropped; so nothing is played.
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(c));
    engine().m_thinking = true;
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(c));
    engine().m_thinking = false;
    EXPECT_EQ(c.m_stone, STONE_FREE);
    // In server play a release on the opponent's turn is passed on.
    core().m_mode = MODE_SERVER_PLAY;
    board().m_rightButton = true;
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(c));
    EXPECT_FALSE(board().m_rightButton) << "the release reached the board model";
}

TEST_F(BoardWidgetTest, InBoardMenuTakesPressAndRelease)
{
    MnkScope scope;
    layout();
    MyMenuP menu;
    MenuItem* item = menu.addItem("Item");
    item->m_code = 9999;
    item->m_x = 10;
    item->m_y = 10;
    item->m_w = 100;
    item->m_h = 30;
    MyMenuP::s_me = &menu;
    core().m_mode = MODE_MENU;
    forgetPress();
    QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(menu.m_hovered, item) << "a press highlights the item under it";
    EXPECT_EQ(board().m_pressX, -1) << "and does not reach the board";
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(board().m_cells[0].m_stone, STONE_FREE);
}

TEST_F(BoardWidgetTest, TextPageLinksOpenTheBrowser)
{
    MnkScope scope;
    std::vector<std::string> opened;
    mylb::UrlHandler previous = mylb::setOpenUrlHandler([&opened](QUrl const& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    mylb::loadMessage("test_link_page", "(p)Read (a)https://example.org/rules(/a) first.");
    MyMenuP::s_textCode = "test_link_page";
    layout();
    mylb::MyXText& text = GBoard::me->text();
    ASSERT_EQ(text.linkCount(), 1);
    mylb::MyTextLink const link = text.m_links[0];
    const QPoint inside((link.left + link.right) / 2, (link.top + link.bottom) / 2);
    forgetPress();
    QTest::mousePress(&widget(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/rules");
    EXPECT_EQ(board().m_cells[0].m_stone, STONE_FREE);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(link.right + 200, link.bottom + 200));
    EXPECT_EQ(opened.size(), 1u) << "a release beside the link opens nothing";
    mylb::setOpenUrlHandler(previous);
}

TEST_F(BoardWidgetTest, AnimationTickStartsADueComputerMoveWithoutRepainting)
{
    MnkScope scope;
    layout();
    int launched = 0;
    zu::setZuThreadStarter([&launched]() {
        ++launched;
        return true;
    });
    board().m_players[1].m_isComputer = 1;
    engine().m_side = 1;
    engine().m_computerDue = true;
    widget().animate();
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(engine().m_thinking);
    // While it searches the tick neither starts another move nor animates.
    engine().m_computerDue = true;
    widget().animate();
    EXPECT_EQ(launched, 1);
    engine().m_thinking = false;
    engine().m_computerDue = false;
    drain();
    window().onComputer(false);
    zu::setZuThreadStarter({});
    // An in-board menu or text stops the tick before it can start a move.
    engine().m_computerDue = true;
    core().m_mode = MODE_MENU;
    widget().animate();
    EXPECT_TRUE(engine().m_computerDue);
    core().m_mode = MODE_PLAY;
    engine().m_computerDue = false;
}

// Paint events of one widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& w) : m_widget(w) { w.installEventFilter(this); }
    ~PaintCount() override { m_widget.removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(o, e);
    }
    int m_paints = 0;

private:
    QWidget& m_widget;
};

// The timer's tick paints the board while a piece moves and when the picture has changed,
// and at rest not at all.
TEST_F(BoardWidgetTest, TheTickPaintsOnlyWhatChanges)
{
    MnkScope scope;
    engine().m_animate = true;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    layout();
    PaintCount count(widget());
    auto ticks = [](int n) {
        for (int i = 0; i < n; ++i)
            widget().animate();
    };
    ticks(3);
    count.m_paints = 0;
    ticks(50);
    EXPECT_EQ(count.m_paints, 0) << "an idle board is not painted";

    // A move by two clicks: its piece slides over the ticks, then the board rests again.
    CELL& c = board().m_cells[4];
    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
    ASSERT_EQ(c.m_stone, 0);
    ASSERT_TRUE(board().m_animating);
    count.m_paints = 0;
    int moving = 0;
    while (board().m_animating && moving < 200) {
        widget().animate();
        ++moving;
    }
    EXPECT_GE(count.m_paints, moving) << "every step of the slide is shown";
    ticks(2);
    count.m_paints = 0;
    ticks(50);
    EXPECT_EQ(count.m_paints, 0) << "at rest after the move";

    // Changes that nobody paints for: the ticks show each within a tenth of a second.
    CELL& corner = board().m_cells[0];
    struct Change {
        char const* what;
        std::function<void()> make, undo;
    };
    const int style = getStyleIndex();
    const Change changes[] = {
        {"a cell mark", [&] { corner.m_mark = 2; }, [&] { corner.m_mark = 0; }},
        {"another scheme", [&] { selectStyle((style + 1) % STYLE_COUNT); }, [&] { selectStyle(style); }},
        {"the pieces' opacity", [] { setStoneAlpha(0.5f); }, [] { setStoneAlpha(1.0f); }},
    };
    for (Change const& change : changes) {
        SCOPED_TRACE(change.what);
        for (auto const* step : {&change.make, &change.undo}) {
            count.m_paints = 0;
            (*step)();
            ticks(WidgetBoard::FULL_CHECK_TICKS);
            EXPECT_EQ(count.m_paints, 1);
            ticks(20);
            EXPECT_EQ(count.m_paints, 1) << "and once only";
        }
    }
}

// Animation switched off (in the in-board menu) while a piece slides: the next tick ends the
// slide, so the board takes clicks again and the computer's move that follows it is due.
TEST_F(BoardWidgetTest, ASlideEndsAtTheNextTickOnceAnimationIsSwitchedOff)
{
    MnkScope scope;
    layout();
    board().m_players[1].m_isComputer = 1;
    engine().m_animate = true;
    CELL& c = board().m_cells[4];
    ASSERT_EQ(engine().doMove(MOVE_REAL, &c, nullptr), MOVE_DONE);
    ASSERT_TRUE(board().m_animating) << "the placement is animated";
    EXPECT_FALSE(engine().m_computerDue) << "the computer's turn comes after the slide";
    engine().m_animate = false;
    widget().animate();
    EXPECT_FALSE(board().m_animating);
    EXPECT_TRUE(engine().m_computerDue) << "the move driver took over";
    engine().m_computerDue = false;
    board().m_players[1].m_isComputer = 0;
}

TEST_F(BoardWidgetTest, ShogiAsksBeforeAPromotingMoveAndSwallowsItsRelease)
{
    ASSERT_NE(ZU::s_pZU, nullptr);
    Shogi& shogi = ZU::s_pZU->m_shogi;
    BaseGame* previous = core().getGame();
    CurrentGame::reset();
    core().setGame(&shogi);
    board().initBoard();
    board().setBoardTo(STONE_FREE);
    layout();
    // A silver of side 0 on row 5 going into the zone (rows 6 to 8) may promote.
    CELL* from = nullptr;
    CELL* to = nullptr;
    for (int i = 0; i < board().m_count; ++i) {
        CELL& c = board().m_cells[i];
        if (c.m_row == 5 && c.m_col == 4)
            from = &c;
        if (c.m_row == 6 && c.m_col == 4)
            to = &c;
    }
    ASSERT_TRUE(from && to);
    from->m_stone = 0;
    from->m_type = 19;
    board().refresh();
    layout();
    board().m_from = from;
    engine().m_side = 0;

    forgetPress();
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(*to));
    ASSERT_NE(window().promoteAsk(), nullptr);
    EXPECT_TRUE(window().promoteAsk()->isVisible());
    EXPECT_EQ(window().promoteAsk()->windowTitle(), "Promote");
    EXPECT_EQ(window().promoteAsk()->pressX(), to->m_centerX);
    EXPECT_TRUE(widget().isPromotionAsked());
    EXPECT_EQ(board().m_pressX, -1) << "the press did not reach the board model";
    board().m_rightButton = true;
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(*to));
    EXPECT_TRUE(board().m_rightButton) << "the release that belongs to the question is ignored";
    window().promoteAsk()->hide();

    // The same press with the right button never asks.
    QTest::mousePress(&widget(), Qt::RightButton, {}, centre(*to));
    EXPECT_FALSE(widget().isPromotionAsked());
    EXPECT_FALSE(window().promoteAsk()->isVisible());
    EXPECT_NE(board().m_pressX, -1);

    // No selected source: no question.
    board().m_from = nullptr;
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(*to));
    EXPECT_FALSE(window().promoteAsk()->isVisible());

    CurrentGame::reset();
    board().m_from = nullptr;
    core().setGame(previous);
    if (previous)
        board().initBoard();
}
