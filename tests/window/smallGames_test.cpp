// A person plays the race, conversion and connection games by mouse: select a piece with a
// click, click its target and click it again (or click once where a game drops at once),
// and the computer answers with a legal move.
#include <QTest>

#include "engine/cell.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "view/widgetBoard.h"

namespace {

using windowtest::cellNamed;

class RaceAndCaptureGamesMouseTest : public MouseWindowTest {
protected:
    // Chooses the game from its menu entry and starts a new game laid out for the widget.
    void choose(BaseGame& game)
    {
        ASSERT_TRUE(window().m_pGameActions[game.m_gameCode]->isEnabled());
        MouseWindowTest::choose(game);
    }
    void click(CELL const* c)
    {
        ASSERT_NE(c, nullptr);
        MouseWindowTest::click(c);
        drain();
    }
};

}  // namespace

TEST_F(RaceAndCaptureGamesMouseTest, ABreakthroughManIsSelectedItsTargetClickedTwiceAndTheComputerAnswers)
{
    choose(g_ZU.m_breakthrough);
    click(cellNamed("b2"));
    EXPECT_EQ(cellNamed("b3")->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cellNamed("c3")->m_available, CELL_AVAILABLE);
    EXPECT_NE(cellNamed("b4")->m_available, CELL_AVAILABLE);
    click(cellNamed("b4"));
    EXPECT_EQ(engine().m_moveIndex, 0) << "not a target";
    click(cellNamed("c3"));
    EXPECT_EQ(engine().m_moveIndex, 0) << "the first click on the target only chooses it";
    click(cellNamed("c3"));
    ASSERT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(cellNamed("c3")->m_stone, 0);
    EXPECT_TRUE(cellNamed("b2")->isFree());

    // The computer's reply is a legal move of side 1.
    const int limit = engine().m_timeLimit;
    engine().m_timeLimit = 0;
    EXPECT_EQ(engine().computer(MOVE_REAL), MOVE_DONE);
    engine().m_timeLimit = limit;
    drain();
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(engine().m_side, 0);
    EXPECT_EQ(g_ZU.m_breakthrough.key(), g_ZU.m_breakthrough.getHashKey());
}

TEST_F(RaceAndCaptureGamesMouseTest, HalmaAtaxxTablutAndBlueAndGrayMoveByClicks)
{
    struct Case {
        BaseGame* game;
        char const* from;
        char const* to;
    } const cases[] = {
        {&g_ZU.m_halma, "d1", "e2"},     // a step out of the camp
        {&g_ZU.m_halma, "a3", "c3"},     // a jump over b3
        {&g_ZU.m_ataxx, "a1", "c3"},     // a jump two cells away
        {&g_ZU.m_tablut, "e3", "a3"},    // a defender's rook move
        {&g_ZU.m_grayBlue, "a2", "a3"},  // a guard's step
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.game->m_displayName) + " " + c.from + "-" + c.to);
        choose(*c.game);
        CELL* from = cellNamed(c.from);
        CELL* to = cellNamed(c.to);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        ASSERT_TRUE(c.game->isValidMove(to, from));
        click(from);
        EXPECT_EQ(to->m_available, CELL_AVAILABLE);
        click(to);
        click(to);
        EXPECT_EQ(engine().m_moveIndex, 1);
        EXPECT_EQ(to->m_stone, 0);
    }
}

TEST_F(RaceAndCaptureGamesMouseTest, DropsAreOneClickInQuadWrangleAndTwoInTroll)
{
    choose(g_ZU.m_quadWrangle);
    click(cellNamed("d4"));
    EXPECT_EQ(engine().m_moveIndex, 1) << "an empty cell takes a new stone at once";
    EXPECT_EQ(cellNamed("d4")->m_stone, 0);

    choose(g_ZU.m_troll);
    click(cellNamed("d1"));
    click(cellNamed("d1"));
    EXPECT_EQ(engine().m_moveIndex, 0) << "the first row is closed to the first player";
    EXPECT_TRUE(cellNamed("d1")->isFree());
    click(cellNamed("d4"));
    EXPECT_EQ(engine().m_moveIndex, 0);
    click(cellNamed("d4"));
    ASSERT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(cellNamed("d4")->m_stone, 0);
    // Now the second player: its closed cells are the first and last columns.
    EXPECT_EQ(cellNamed("a4")->m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(cellNamed("d1")->m_available, CELL_AVAILABLE);
}
