// A jump through the history by the window's navigation leaves no piece chosen, whatever
// was chosen in the position left.
#include <QAction>

#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"

namespace {

class SelectionAfterJump : public MouseWindowTest {
protected:
    void TearDown() override
    {
        engine().startNewGame();
        MouseWindowTest::TearDown();
    }
    // Chooses by mouse the first piece of the side to move that the game lets be chosen.
    static CELL* chooseAPiece()
    {
        (void)widget().grab();
        for (int i = 0; i < board().m_count; ++i) {
            CELL* c = &board().m_cells[i];
            if (c->m_stone != engine().m_side)
                continue;
            click(c);
            drain();
            if (board().m_from == c)
                return c;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(SelectionAfterJump, EveryNavigationDropsTheChosenPiece)
{
    struct Case {
        BaseGame* game;
        int back;  // moves taken back before the piece is chosen
        QAction* MainWindow::*action;
    };
    ZU& zu = *ZU::s_pZU;
    const Case cases[] = {
        {&zu.m_shogi, 2, &MainWindow::m_pLastAction},           {&zu.m_shogi, 2, &MainWindow::m_pNextAction},
        {&zu.m_chess, 1, &MainWindow::m_pFirstAction},          {&zu.m_xiangqi, 1, &MainWindow::m_pPrevAction},
        {&zu.m_russianCheckers, 2, &MainWindow::m_pLastAction},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_gameCode);
        choose(*c.game);
        if (c.game == &zu.m_chess) {
            drag(windowtest::cellNamed("e2"), windowtest::cellNamed("e4"));
            drag(windowtest::cellNamed("e7"), windowtest::cellNamed("e5"));
            ASSERT_EQ(engine().m_moveIndex, 2);
        } else {
            playTurns(2);
        }
        for (int i = 0; i < c.back; ++i) {
            window().m_pPrevAction->trigger();
            drain();
        }
        CELL* chosen = chooseAPiece();
        ASSERT_NE(chosen, nullptr);
        QAction* action = window().*(c.action);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        drain();
        EXPECT_EQ(board().m_from, nullptr);
        EXPECT_EQ(board().m_to, nullptr);
        (void)widget().grab();
    }
}
