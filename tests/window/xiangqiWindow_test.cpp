// Xiangqi in the window: a person chooses a piece, chooses its target and clicks it again,
// or drags the piece; the computer answers; a game is played to its end by mouse.
#include <QTest>

#include "engine/cell.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "namedCell.h"
#include "startedCore.h"
#include "view/widgetBoard.h"
#include "windowFixture.h"

namespace {

using windowtest::cellNamed;

// Drives the board widget with mouse events at cell centres and reads the result from the engine
// and the cells. Both sides start as persons, and a test that wants a computer move turns one side
// over itself.
class XiangqiWindowTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        windowtest::startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 700);
        m_animate = engine().m_animate.load();
        // With animation off, the tests can check the move index straight after a click.
        engine().m_animate = false;
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        window().m_pGameActions[245]->trigger();
        // Lets queued events run, so the game chosen by the action is in place before it is read.
        // The cast gives null if another game is current.
        drain();
        game = dynamic_cast<Xiangqi*>(core().getGame());
        ASSERT_TRUE(game);
        engine().m_computerDue = false;
        engine().startNewGame();
        (void)widget().grab();
    }
    void TearDown() override
    {
        engine().m_animate = m_animate;
        // The second side goes back to the computer, and a new game clears the position for the
        // tests that follow.
        board().m_players[1].m_isComputer = 1;
        core().setMode(MODE_PLAY);
        engine().startNewGame();
    }

    static WidgetBoard& widget() { return *window().boardWidget(); }
    static QPoint centre(char const* name)
    {
        // An unknown name is reported as a failure and gives a null point, so a wrong name does
        // not crash the run.
        CELL const* c = cellNamed(name);
        EXPECT_TRUE(c) << name;
        return c ? QPoint(c->m_centerX, c->m_centerY) : QPoint();
    }
    static void click(char const* name) { QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(name)); }

    Xiangqi* game = nullptr;
    bool m_animate = true;
};

}  // namespace

TEST_F(XiangqiWindowTest, APersonMovesByClicksOrByDragAndTheComputerAnswers)
{
    ASSERT_TRUE(window().m_pGameActions[245]->isEnabled());
    EXPECT_EQ(cellNamed("h3")->m_type, xq::CANNON);
    // Choose the cannon, choose the centre line, click it again.
    click("h3");
    EXPECT_EQ(cellNamed("e3")->m_available, CELL_AVAILABLE);
    // A cannon captures by jumping exactly one piece. From h3 the file is open up to h8, so h8 has
    // no screen before it, while h8 itself is the screen for h10.
    EXPECT_NE(cellNamed("h8")->m_available, CELL_AVAILABLE) << "the cannon takes only over a screen";
    EXPECT_EQ(cellNamed("h10")->m_available, CELL_AVAILABLE);
    click("e3");
    EXPECT_EQ(engine().m_moveIndex, 0) << "the first click on the target only chooses it";
    click("e3");
    ASSERT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(cellNamed("e3")->m_type, xq::CANNON);
    EXPECT_EQ(cellNamed("e3")->m_stone, 0);

    // Blue drags a horse.
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre("h10"));
    // A press and a release on different cells make the move at once. The second click on the
    // target is needed only when clicking.
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre("g8"));
    ASSERT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(cellNamed("g8")->m_type, xq::HORSE);
    // A horse whose leg is blocked is not moved by a drag.
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre("b1"));
    // From b1 to d2 the horse's leg is c1, where the elephant still stands, so the index stays at
    // 2.
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre("d2"));
    EXPECT_EQ(engine().m_moveIndex, 2);

    // The computer plays Red's third move.
    const int limit = engine().m_timeLimit;
    const int level = game->m_level;
    // The shortest settings used here, to keep the search brief. The old values are put back at
    // the end.
    engine().m_timeLimit = 1;
    game->setLevel(0);
    board().m_players[0].m_isComputer = 1;
    engine().m_computerDue = true;
    widget().animate();
    // Waits in steps of 10 ms, about 6 seconds at most, until the engine is idle and the third
    // move is made. qWait runs the event loop, and animate() is called by hand on each pass.
    for (int i = 0; i < 600 && (engine().isBusy() || engine().m_moveIndex < 3); ++i) {
        QTest::qWait(10);
        widget().animate();
    }
    drain();
    EXPECT_EQ(engine().m_moveIndex, 3) << "the computer answered";
    EXPECT_FALSE(engine().m_thinking);
    board().m_players[0].m_isComputer = 0;
    engine().m_timeLimit = limit;
    game->setLevel(level);
}

TEST_F(XiangqiWindowTest, AGameIsPlayedToItsEndByMouse)
{
    // From a set position Red mates with its chariot: choose, target, target again.
    STONE side = 0;
    std::string why;
    // Black's king is on d10, with Red chariots on a9 and b1. The one on a9 holds the ninth rank,
    // so moving the other to b10 checks along the tenth and leaves no escape.
    ASSERT_TRUE(game->loadFEN("3k5/R8/9/9/9/9/9/9/9/1R2K4 w", side, &why)) << why;
    // loadFEN only reports the side to move through its argument. The engine has to be told
    // separately.
    engine().m_side = side;
    board().refresh();
    (void)widget().grab();
    click("b1");
    EXPECT_EQ(cellNamed("b10")->m_available, CELL_AVAILABLE) << board().prompt();
    click("b10");
    EXPECT_EQ(engine().m_moveIndex, 0) << board().prompt();
    click("b10");
    EXPECT_EQ(engine().m_moveCount, 1);
    EXPECT_TRUE(game->m_gameOver);
    EXPECT_EQ(engine().m_lastCode, MOVE_WON);
    EXPECT_EQ(core().m_mode, MODE_GAME_OVER);
    EXPECT_EQ(game->fen(), "1R1k5/R8/9/9/9/9/9/9/9/4K4 b - - 0 1") << "the mated side is to move";
}

TEST_F(XiangqiWindowTest, ThePieceSetIsChosenInTheGamesOwnMenu)
{
    core().selectMenuProperty(true);
    MyMenuP* menu = MyMenuP::s_me;
    ASSERT_EQ(menu, game->getGameMenu());
    (void)widget().grab();
    MenuItem* alfaerie = menu->getItemByCode(MSG_ALFAERIE);
    ASSERT_NE(alfaerie, nullptr);
    // The middle of the item's rectangle, so the press and the release both fall inside it.
    const QPoint at(alfaerie->m_x + alfaerie->m_w / 2, alfaerie->m_y + alfaerie->m_h / 2);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(game->m_pieceSet, 2);
    EXPECT_TRUE(alfaerie->m_selected);
    EXPECT_FALSE(menu->getItemByCode(MSG_ORIGINAL)->m_selected);
    // The piece set is put back by hand, since the game object is used again by later tests.
    game->m_pieceSet = 0;
    core().selectMenuProperty(false);
    core().setMode(MODE_PLAY);
}
