// A person plays each Camelot variant by mouse against the computer in the window; the
// game saved to a file and opened again shows the same board and moves.
#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <string>

#include "engine/cell.h"
#include "engine/games/camelot/camelot.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"
#include "support/testenv.h"
#include "view/widgetBoard.h"
#include "window/mainWindow.h"
#include "window/myThread.h"

namespace {

// Fixture in which every test gets a fresh MainWindow, while the application object serves the
// whole suite and the engine is reached through the XBase singleton. What a test changes in the
// engine therefore outlasts its window, and TearDown has to put it back. The int parameter is the
// game code of the variant to play.
class CamelotPlayTest : public ::testing::TestWithParam<int> {
public:
    static void SetUpTestSuite() { s_appl = windowtest::startedAppl(); }
    static void TearDownTestSuite() { s_appl.reset(); }

protected:
    void SetUp() override
    {
        zu::setPathToDB(windowtest::startedCoreDatabase().c_str());
        // Read before the test lowers the limit to 1; TearDown writes this value back.
        m_timeLimit = engine().m_timeLimit.load();
        m_window = std::make_unique<MainWindow>();
        g_pWindow = m_window.get();
        m_window->show();
        m_window->resize(950, 700);
    }
    void TearDown() override
    {
        m_window->close();
        // The global points at the window this fixture owns, so it is cleared before the window is
        // destroyed and never dangles.
        g_pWindow = nullptr;
        m_window.reset();
        engine().m_timeLimit = m_timeLimit;
        engine().m_animate = true;
        XBase::me()->setMode(MODE_PLAY);
        zu::setPathToDB("");
    }

    static XEngine& engine() { return XBase::me()->m_engine; }
    static BaseBoard& board() { return *XBase::me()->m_pBoard; }
    static std::string position()
    {
        std::string p;
        board().saveToString(p, engine().m_side);
        return p;
    }
    WidgetBoard& widget() { return *m_window->boardWidget(); }

    // The person's move, dragged by mouse: the first step the game lists.
    bool personMove()
    {
        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        const int n = XBase::me()->getGame()->getListMoves(moves, engine().m_side);
        // The move index shows whether the drag was accepted. While it has not risen, the loop
        // tries the next listed move; false means that no listed move could be dragged.
        const int before = engine().m_moveIndex;
        for (int i = 0; i < n; ++i) {
            CELL* to = board().cell(moves[i].to);
            CELL* from = board().cell(moves[i].from);
            if (!to || !from)
                continue;
            QTest::mousePress(&widget(), Qt::LeftButton, {}, QPoint(from->m_centerX, from->m_centerY));
            QTest::mouseRelease(&widget(), Qt::LeftButton, {}, QPoint(to->m_centerX, to->m_centerY));
            if (engine().m_moveIndex > before)
                return true;
        }
        return false;
    }
    // Polls until the computer has answered and side 0 is to move again, or the game is over;
    // gives up with false after 60 seconds. QTest::qWait runs the event loop, so queued work on
    // this thread goes on between the polls.
    bool waitForPerson()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The engine, the worker and the pending controls must all be at rest at the same moment.
        // The game-over case is needed because side 0 may never get another turn, and the wait
        // would run to its deadline.
        auto settled = [this] {
            return !engine().isBusy() && !zu::isWorkerRunning() && !m_window->m_controlsPending &&
                   (XBase::me()->getGame()->m_gameOver || engine().m_side == 0);
        };
        while (std::chrono::steady_clock::now() < deadline) {
            QTest::qWait(2);
            if (!settled())
                continue;
            // Events still in the queue can start new work, so they are handled first and the
            // condition is tested a second time before it is believed.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            if (settled())
                return true;
        }
        return false;
    }

    std::unique_ptr<MainWindow> m_window;
    int m_timeLimit = 120;
    static inline std::unique_ptr<RecordingAppl> s_appl;
};

// The cast gives null when the game is not a CamelotBase of this N, and the check then passes. For
// the matching N the board must pass its own check, and the hash key kept in the state must equal
// the one getHashKey returns.
template <int N> bool consistentIf(BaseGame* g)
{
    auto* c = dynamic_cast<CamelotBase<N>*>(g);
    return !c || (c->checkBoard("window") && c->m_state.m_hashKey == c->getHashKey());
}
bool consistent(BaseGame* g)
{
    return consistentIf<1>(g) && consistentIf<2>(g) && consistentIf<3>(g) && consistentIf<4>(g);
}

}  // namespace

TEST_P(CamelotPlayTest, APersonPlaysByMouseAndTheSavedGameReopens)
{
    const GAME_CODE code = GetParam();
    ASSERT_TRUE(m_window->m_pGameActions[code]);
    EXPECT_TRUE(m_window->m_pGameActions[code]->isEnabled());
    m_window->m_pGameActions[code]->trigger();
    BaseGame* game = XBase::me()->getGame();
    ASSERT_EQ(game->m_gameCode, code);
    game->setLevel(1);
    engine().m_timeLimit = 1;
    engine().startNewGame();
    m_window->playerSelectionChanged(1);  // the person against the computer
    engine().m_animate = false;
    (void)widget().grab();

    int personMoves = 0;
    // Ends after six moves of the person or earlier with the game, so a short game is no failure.
    while (!game->m_gameOver && personMoves < 6) {
        ASSERT_TRUE(personMove()) << position();
        ++personMoves;
        ASSERT_TRUE(waitForPerson());
        ASSERT_TRUE(consistent(game)) << position();
    }
    // More than one move means that the computer has answered at least once.
    EXPECT_GT(engine().m_moveIndex, 1);

    // Saved and opened again: the same board, the same moves.
    QTemporaryDir dir(zuvelTestHome() + "/camelot-XXXXXX");
    const std::string path = dir.path().toStdString() + "/game.zu";
    const std::string saved = position();
    const int moves = engine().m_moveIndex;
    ASSERT_TRUE(zu::saveFile(path.c_str(), false));
    engine().startNewGame();
    // The fresh game must differ from the saved position, otherwise the comparison after loading
    // would pass even if nothing had been loaded.
    ASSERT_NE(position(), saved);
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    EXPECT_EQ(XBase::me()->getGame(), game);
    EXPECT_EQ(engine().m_moveIndex, moves);
    EXPECT_EQ(position(), saved);
    EXPECT_TRUE(consistent(game));
}

INSTANTIATE_TEST_SUITE_P(Variants, CamelotPlayTest, ::testing::Values(292, 293, 295, 294));
