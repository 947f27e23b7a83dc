// A finished game as the person meets it again: opened from its file it shows the final
// position with nothing selected, its players, the winner's text and its time as saved; a
// click on the game-over page starts the next game at once.
#include <QComboBox>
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
    EXPECT_EQ(window().m_pPlayerCombo->currentIndex(), 1) << "the panel shows the players";
    EXPECT_EQ(engine().m_status, won);
    EXPECT_EQ(g_ZU.m_chess.getGameTime(), 75);
}

// The game-over page says a click on the board starts a new game: one click does. Opening a
// file from that page leaves one Cancel button in the tool bars.
TEST_F(FinishedGame, OneClickOnTheGameOverPageStartsTheNextGameAndOneCancelStands)
{
    auto cancels = []() {
        int shown = 0;
        for (QToolBar* bar : window().findChildren<QToolBar*>())
            if (!bar->isHidden() && bar->actions().contains(window().m_pCancelAction))
                ++shown;
        return shown;
    };
    foolsMate();
    (void)widget().grab();
    drain();
    ASSERT_EQ(core().m_mode.load(), MODE_GAME_OVER);
    EXPECT_EQ(cancels(), 1) << "the game-over page";

    // A saved game opened from the game-over page, finished or not.
    const std::string finished = (m_dir.path() + "/finished.zu").toStdString();
    appl().fileNames = {finished};
    clickMenu(window().m_pFileMenu, window().m_pSaveAction);
    const std::string open = (m_dir.path() + "/open.zu").toStdString();
    {
        QFile file(QString::fromStdString(open));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[GAME]\nTYPE=1\n[MOVE]\ne2-e4,e7-e5\n");
    }
    for (std::string const& path : {finished, open}) {
        SCOPED_TRACE(path);
        (void)widget().grab();
        drain();
        appl().fileNames = {path};
        clickMenu(window().m_pFileMenu, window().m_pOpenAction);
        (void)widget().grab();
        drain();
        EXPECT_LE(cancels(), 1);
        EXPECT_EQ(cancels(), core().m_mode.load() == MODE_PLAY ? 0 : 1) << core().m_mode.load();
    }

    // The finished game again: its page, then one click on the board.
    appl().fileNames = {finished};
    clickMenu(window().m_pFileMenu, window().m_pOpenAction);
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    core().setMode(MODE_GAME_OVER);
    (void)widget().grab();
    drain();
    click(cellNamed("e4"));
    drain();
    EXPECT_FALSE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY);
    EXPECT_EQ(engine().m_moveIndex, 0) << "a new game";
    (void)widget().grab();
    drain();
    EXPECT_EQ(cancels(), 0) << "the board in play has no Cancel";
}
