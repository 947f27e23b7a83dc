// A person plays sudoku in the window: the puzzle is made on a worker while the window
// stays busy, then a cell and a digit of the row under the board are clicked.
#include <QTest>

#include "engine/cell.h"
#include "engine/games/puzzles/sudoku.h"
#include "startedCore.h"
#include "view/widgetBoard.h"
#include "windowFixture.h"

namespace {

using windowtest::startCoreOnce;

class SudokuWindowTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 600);
        m_animate = engine().m_animate.load();
        engine().m_animate = false;
    }
    void TearDown() override
    {
        engine().m_animate = m_animate;
        core().setMode(MODE_PLAY);
    }
    static WidgetBoard& widget() { return *window().boardWidget(); }
    static QPoint centre(CELL const* c) { return QPoint(c->m_centerX, c->m_centerY); }
    static void waitWhileBusy()
    {
        for (int i = 0; i < 1000 && engine().isBusy(); ++i)
            QTest::qWait(10);
        drain();
    }
    // The middle of the digit's button in the row under the board.
    static QPoint digitButton(int digit)
    {
        BoardRect const& r = board().m_footerRect;
        const int width = r.right - r.left;
        return QPoint(r.left + (2 * (digit - 1) + 1) * width / 18, (r.top + r.bottom) / 2);
    }
    bool m_animate = true;
};

}  // namespace

TEST_F(SudokuWindowTest, APuzzleIsMadeOnAWorkerAndPlayedByMouse)
{
    MainWindow& w = window();
    Sudoku* sudoku = nullptr;
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        if (BaseGame::m_pGames[i]->m_gameCode == 250)
            sudoku = dynamic_cast<Sudoku*>(BaseGame::m_pGames[i]);
    ASSERT_NE(sudoku, nullptr);
    ASSERT_TRUE(sudoku->m_hasRules);
    sudoku->setGameLevel(4);
    w.m_pGameActions[250]->trigger();
    // The start returns at once; the window is busy until the puzzle is on the board.
    EXPECT_TRUE(sudoku->isGenerating());
    EXPECT_TRUE(engine().isBusy());
    drain();
    if (sudoku->isGenerating()) {
        EXPECT_FALSE(w.m_pRestartAction->isEnabled()) << "the controls wait";
    }
    waitWhileBusy();
    ASSERT_EQ(core().getGame(), sudoku);
    ASSERT_FALSE(sudoku->isGenerating());
    EXPECT_TRUE(w.m_pRestartAction->isEnabled());
    EXPECT_GE(sudoku->m_grid.countEmpty(), 45);
    EXPECT_LE(sudoku->m_grid.countEmpty(), 55);
    (void)widget().grab();

    // Every empty cell in turn: a wrong digit first where one fits, erased, then the right one.
    bool wrongTried = false;
    for (int i = 0; i < 81; ++i) {
        CELL* c = board().cell(i);
        if (!c->isFree())
            continue;
        const int right = sudoku->m_solution[i];
        if (!wrongTried) {
            for (int d = 1; d <= 9 && !wrongTried; ++d) {
                if (d == right || !sudoku->isValidFooterValue(c, d - 1))
                    continue;
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
                (void)widget().grab();
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, digitButton(d));
                ASSERT_EQ(sudoku->m_grid.value[i], d) << "a wrong digit that fits is taken";
                // Clicked twice, the cell is emptied again.
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
                ASSERT_EQ(sudoku->m_grid.value[i], 0);
                ASSERT_TRUE(c->isFree());
                wrongTried = true;
            }
        }
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(c));
        (void)widget().grab();
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, digitButton(right));
        ASSERT_EQ(sudoku->m_grid.value[i], right) << i;
        drain();
    }
    EXPECT_TRUE(wrongTried);
    EXPECT_TRUE(sudoku->isSolved());
    EXPECT_TRUE(sudoku->m_gameOver);
}
