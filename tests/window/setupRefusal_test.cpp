// Set-up mode in the window: a position the game refuses keeps the window in set-up mode,
// with the game's reason in the prompt and the pieces as placed; a legal one is played on.
#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "base/myMessages.h"
#include "engine/games/isola/isola.h"
#include "engine/myMenuP.h"
#include "mouseFixture.h"

namespace {

class SetupRefusalTest : public MouseWindowTest {};

}  // namespace

TEST_F(SetupRefusalTest, ARefusedSetupStaysOpenWithTheReasonShown)
{
    window().m_pGameActions[298]->trigger();
    drain();
    Isola* isola = dynamic_cast<Isola*>(core().getGame());
    ASSERT_TRUE(isola);
    for (PlayerRecord& p : board().m_players)
        p.m_isComputer = 0;
    engine().m_computerDue = false;
    engine().startNewGame();
    (void)widget().grab();

    // Set-up mode from its menu.
    MyMenuP::s_selected = &core().m_menuSetup;
    core().onCommand(MSG_ON);
    drain();
    ASSERT_EQ(board().m_setupState, 1);
    ASSERT_TRUE(window().m_pSetupToolBar->isVisibleTo(&window()));
    CELL* cell = board().isCell(0, 3);
    ASSERT_TRUE(cell && cell->isFree());
    std::string before;
    // Each click changes the cell: a second king of each side, then a removed cell that
    // does not fit the side to move, then free again, which is accepted.
    const char* reasons[] = {"Black has two kings", "White has two kings", "1 cell removed: that is not Black's turn"};
    bool byMenu = false;
    for (char const* reason : reasons) {
        SCOPED_TRACE(reason);
        click(cell);
        drain();
        board().saveToString(before, 0);
        // Ended by the tool bar's Done, or by the set-up menu's Off.
        if (byMenu) {
            MyMenuP::s_selected = &core().m_menuSetup;
            core().onCommand(MSG_OFF);
        } else {
            window().m_doneAction.action()->trigger();
        }
        byMenu = !byMenu;
        drain();
        EXPECT_EQ(board().m_setupState, 1) << "set-up stays open";
        EXPECT_TRUE(window().m_pSetupToolBar->isVisibleTo(&window()));
        EXPECT_EQ(window().m_pPromptLabel->text().toStdString(), reason);
        std::string after;
        board().saveToString(after, 0);
        EXPECT_EQ(after, before) << "nothing lost";
    }
    click(cell);
    drain();
    EXPECT_TRUE(cell->isFree());
    window().m_doneAction.action()->trigger();
    drain();
    EXPECT_EQ(board().m_setupState, 2);
    EXPECT_FALSE(window().m_pSetupToolBar->isVisibleTo(&window()));
    EXPECT_FALSE(isola->m_gameOver);
    MyMenuP::s_selected = nullptr;
    engine().startNewGame();
}
