// A person plays sokoban in the window: the set and the level chosen in the in-board menu,
// a walk and a push by mouse, Undo, the solver started from the menu, its solution played
// and stepped through, and the next level after a solved one.
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

#include "engine/cell.h"
#include "engine/games/sokoban/sokoban.h"
#include "mouseFixture.h"

namespace {

class SokobanWindowTest : public MouseWindowTest {
protected:
    SokobanWindowTest() : MouseWindowTest(650) {}

    static CELL* at(int row, int col) { return board().isCell(col, row); }
    // Clicks the item of the shown in-board menu whose label starts with the text.
    static bool clickItem(std::string const& label)
    {
        (void)widget().grab();
        MyMenuP* menu = MyMenuP::s_me;
        if (!menu)
            return false;
        for (int i = 0; i < menu->itemCount(); ++i) {
            MenuItem& item = menu->m_items[i];
            if (!item.m_shown || item.m_label.rfind(label, 0) != 0)
                continue;
            const QPoint p(item.m_x + item.m_w / 2, item.m_y + item.m_h / 2);
            QTest::mouseClick(&widget(), Qt::LeftButton, {}, p);
            drain();
            return true;
        }
        return false;
    }
    static void openGameMenu()
    {
        window().m_pPropertiesAction->trigger();
        drain();
    }
};

}  // namespace

TEST_F(SokobanWindowTest, WalkPushUndoSolveAndNextLevelByMouse)
{
    MainWindow& w = window();
    ASSERT_NE(w.m_pGameActions[263], nullptr);
    w.m_pGameActions[263]->trigger();
    drain();
    Sokoban& game = *Sokoban::pMe;
    ASSERT_EQ(core().getGame(), &game);

    // Set "First Steps", then its first level and two levels on.
    openGameMenu();
    ASSERT_TRUE(clickItem("Set"));
    ASSERT_TRUE(clickItem("First Steps"));
    openGameMenu();
    ASSERT_TRUE(clickItem("Level"));
    ASSERT_TRUE(clickItem("First"));
    for (int i = 0; i < 2; ++i) {
        openGameMenu();
        ASSERT_TRUE(clickItem("Level"));
        ASSERT_TRUE(clickItem("Next"));
    }
    ASSERT_EQ(core().m_mode.load(), MODE_PLAY);
    const std::string start = "#######\n#.   .#\n# $ $ #\n#  @  #\n#######\n";
    ASSERT_EQ(game.boardText(), start);

    // A walk, a push, and Undo of the push.
    drag(at(3, 3), at(3, 4));
    EXPECT_EQ(game.boardText(), "#######\n#.   .#\n# $ $ #\n#   @ #\n#######\n");
    drag(at(3, 4), at(2, 4));
    EXPECT_EQ(game.boardText(), "#######\n#.  $.#\n# $ @ #\n#     #\n#######\n");
    EXPECT_EQ(engine().m_moveIndex, 2);
    w.m_pPrevAction->trigger();
    drain();
    EXPECT_EQ(game.boardText(), "#######\n#.   .#\n# $ $ #\n#   @ #\n#######\n");

    // Solve from the menu; the worker's answer arrives through the event loop.
    openGameMenu();
    ASSERT_TRUE(clickItem("Solve"));
    for (int i = 0; i < 500 && game.solution().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drain();
    }
    ASSERT_FALSE(game.solution().empty());
    EXPECT_NE(board().prompt().find("Solution"), std::string::npos) << board().prompt();
    openGameMenu();
    ASSERT_TRUE(clickItem("Play solution"));
    EXPECT_EQ(game.boardText(), start);
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(engine().m_moveCount, static_cast<int>(game.solution().size()));
    for (int i = 0; i < engine().m_moveCount; ++i) {
        w.m_pNextAction->trigger();
        drain();
    }
    EXPECT_EQ(engine().m_lastCode, MOVE_WON);
    EXPECT_EQ(game.boardText().find('$'), std::string::npos);

    // The solved level moved its set on: the next game is level 4.
    w.m_pRestartAction->trigger();
    drain();
    EXPECT_EQ(game.boardText(), "  #####\n###   #\n#.@$  #\n### $.#\n  #   #\n  #####\n");
}

// Play solution puts the board at the level's start: the move list shows its top, and as
// the solution is stepped through, the step the board stands at.
TEST_F(SokobanWindowTest, ThePlayedSolutionsListShowsTheStepOnTheBoard)
{
    MainWindow& w = window();
    w.m_pGameActions[263]->trigger();
    drain();
    Sokoban& game = *Sokoban::pMe;
    openGameMenu();
    ASSERT_TRUE(clickItem("Set"));
    ASSERT_TRUE(clickItem("First Steps"));
    openGameMenu();
    ASSERT_TRUE(clickItem("Level"));
    ASSERT_TRUE(clickItem("Last"));  // 41 steps
    openGameMenu();
    ASSERT_TRUE(clickItem("Solve"));
    for (int i = 0; i < 1000 && game.solution().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        drain();
    }
    ASSERT_GT(game.solution().size(), 30u);
    openGameMenu();
    ASSERT_TRUE(clickItem("Play solution"));
    (void)w.grab();
    drain();
    ASSERT_EQ(engine().m_moveIndex, 0);
    QTableView& table = *w.m_pMoveTable;
    QScrollBar& bar = *table.verticalScrollBar();
    ASSERT_GT(bar.maximum(), 0) << "the list is longer than its view";
    EXPECT_EQ(bar.value(), bar.minimum()) << "the first step is in view";
    EXPECT_FALSE(table.selectionModel()->hasSelection());

    // Forward: the cell of the step played is in view, the last one too.
    auto shownCell = [&table]() {
        const QModelIndex cell = table.selectionModel()->currentIndex();
        return cell.isValid() && table.viewport()->rect().intersects(table.visualRect(cell));
    };
    for (int i = 0; i < engine().m_moveCount; ++i) {
        w.m_pNextAction->trigger();
        drain();
        ASSERT_TRUE(shownCell()) << "step " << i + 1;
    }
    // And back to the start.
    w.m_pFirstAction->trigger();
    drain();
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(bar.value(), bar.minimum());
}
