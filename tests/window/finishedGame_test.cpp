// A finished game as the person meets it again: opened from its file it shows the final
// position with nothing selected, its players, the winner's text and its time as saved; a
// click on the game-over page starts the next game at once.
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <string>
#include <vector>

#include "engine/cell.h"
#include "engine/xengine.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "window/mainWindow.h"

namespace {

using windowtest::cellNamed;

class FinishedGame : public MouseWindowTest {
protected:
    void TearDown() override
    {
        MouseWindowTest::TearDown();
        core().setMode(MODE_PLAY);
        engine().startNewGame();
        drain();
    }
    static void drag(char const* from, char const* to)
    {
        (void)widget().grab();
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(cellNamed(from)));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(cellNamed(to)));
        drain();
    }
    // Fool's mate, every move by mouse: Black mates on h4.
    void foolsMate()
    {
        choose(g_ZU.m_chess);
        drag("f2", "f3");
        drag("e7", "e5");
        drag("g2", "g4");
        drag("d8", "h4");
        ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    }
    static std::vector<int> marked()
    {
        std::vector<int> out;
        for (int i = 0; i < board().m_count; ++i)
            if (board().m_cells[i].m_available == CELL_AVAILABLE)
                out.push_back(i);
        return out;
    }

    QTemporaryDir m_dir{zuvelTestHome() + "/finished-XXXXXX"};
};

}  // namespace

TEST_F(FinishedGame, OpenedFromItsFileItShowsNoSelectionAndItsPlayersAndTime)
{
    foolsMate();
    EXPECT_EQ(board().m_from, nullptr) << "the mated position shows nothing selected";
    EXPECT_EQ(board().m_to, nullptr);
    EXPECT_TRUE(marked().empty()) << "nor the targets of the piece that moved last";

    // Saved as the computer's win over the person, after 75 seconds.
    board().m_players[1].m_isComputer = 1;
    engine().nameWinner();
    const std::string won = engine().m_status;
    ASSERT_EQ(won, mylb::getMessage(MSG_COMPUTER_IS_WINNER));
    g_ZU.m_chess.m_startTime = g_ZU.m_chess.m_endTime - 75;
    const std::string path = (m_dir.path() + "/mate.zu").toStdString();
    appl().fileNames = {path};
    clickMenu(window().m_pFileMenu, window().m_pSaveAction);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));

    // Another game with persons on both sides; then the file.
    choose(g_ZU.m_othello);
    appl().boxes.clear();
    appl().fileNames = {path};
    clickMenu(window().m_pFileMenu, window().m_pOpenAction);
    ASSERT_EQ(appl().boxes.size(), 1u) << "opened without a warning";
    ASSERT_EQ(core().getGame(), &g_ZU.m_chess);
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(engine().m_moveIndex, 4);
    EXPECT_EQ(board().m_from, nullptr);
    EXPECT_EQ(board().m_to, nullptr);
    EXPECT_TRUE(marked().empty());
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    EXPECT_NE(board().m_players[1].m_isComputer, 0);
    EXPECT_EQ(engine().m_status, won);
    EXPECT_EQ(g_ZU.m_chess.getGameTime(), 75);
}
