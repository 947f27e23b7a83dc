// A finished game as the person meets it again: opened from its file it shows the final
// position with nothing selected, its players, the winner's text and its time as saved; from
// the game-over page a click shows the final position and the next starts a new game.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>

#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/cell.h"
#include "engine/xengine.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "store/attributes.h"
#include "store/zuDB.h"
#include "support/recordingGraphics.h"
#include "support/sqliteProbe.h"
#include "view/myXText.h"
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

    // The letters of the game-over page as the board lays it out now, without blanks.
    static std::string endPage()
    {
        zutest::RecordingGraphics g{600, 600};
        mylb::MyXText text;
        text.m_graphics = &g;
        text.setSize(600, 600);
        text.drawText(mylb::getText("end_text"));
        std::string words;
        for (std::string const& t : g.texts())
            for (char c : t)
                if (c != ' ')
                    words += c;
        return words;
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
    // The file's players are shown; the person's own settings (persons here) stay.
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    EXPECT_EQ(board().m_players[1].m_isComputer, 0);
    EXPECT_EQ(window().m_pPlayerCombo->currentIndex(), 0) << "the players setting as it was";
    EXPECT_EQ(window().m_pPlayerLabel[0]->text(), "Man");
    EXPECT_EQ(window().m_pPlayerLabel[1]->text(), "Zuvel") << "the computer by the name the file gives it";
    EXPECT_EQ(engine().m_status, "Zuvel has won");
    EXPECT_EQ(engine().m_winPlayer, 0) << "the computer won";
    EXPECT_EQ(g_ZU.m_chess.getGameTime(), 75);
    EXPECT_NE(endPage().find("took1minuteand15seconds"), std::string::npos) << endPage();
}

// A finished game opened from a file shows the file's players and winner and leaves the
// person's players alone: in the store and from the next game on.
TEST_F(FinishedGame, AFinishedGamesPlayersLeaveThePersonsPlayersAlone)
{
    choose(g_ZU.m_chess);
    window().m_pPlayerCombo->setCurrentIndex(1);
    window().playerSelectionChanged(1);  // Man-Computer: the person plays White
    ASSERT_EQ(board().m_players[1].m_isComputer, 1);
    const std::string path = (m_dir.path() + "/fools.zu").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[GAME]\nTYPE=1\nNAME_X=Zuvel\nLevelX=2\nNAME_O=Bob\nResult=1\n[MOVE]\nf2-f3,e7-e5,g2-g4,d8-h4\n");
    }
    appl().fileNames = {path};
    clickMenu(window().m_pFileMenu, window().m_pOpenAction);
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    EXPECT_EQ(board().m_players[1].m_isComputer, 1);
    EXPECT_EQ(window().m_pPlayerCombo->currentIndex(), 1);
    EXPECT_EQ(window().m_pPlayerLabel[0]->text(), "Zuvel");
    EXPECT_EQ(window().m_pPlayerLabel[1]->text(), "Bob");
    EXPECT_EQ(engine().m_status, "Bob has won");
    EXPECT_EQ(engine().m_winPlayer, 1) << "a person beat the computer";
    EXPECT_EQ(endPage().find("took"), std::string::npos) << "the file does not say how long: " << endPage();

    // Saved again, the file keeps its players; the store keeps the person's.
    const std::string again = (m_dir.path() + "/again.zu").toStdString();
    appl().fileNames = {again};
    clickMenu(window().m_pFileMenu, window().m_pSaveAction);
    QFile saved(QString::fromStdString(again));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::string text = saved.readAll().toStdString();
    for (char const* line : {"NAME_X=Zuvel\n", "NAME_O=Bob\n", "LevelX=2\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find("LevelO"), std::string::npos) << text;
    EXPECT_EQ(text.find("GameTime"), std::string::npos) << text;
    const std::string db = windowtest::startedCoreDatabase();
    zu::setPathToDB(db.c_str());
    zu::saveAttributes();
    zu::setPathToDB("");
    EXPECT_EQ(zutest::dbValue(db, "select attr_value from tblApplAttr where attr_name = 'who_0'"), "man");
    EXPECT_EQ(zutest::dbValue(db, "select attr_value from tblApplAttr where attr_name = 'who_1'"), "computer");

    // The next game by two clicks on the board: the person plays White again.
    core().setMode(MODE_GAME_OVER);
    click(cellNamed("e2"));
    drain();
    click(cellNamed("e2"));
    drain();
    ASSERT_FALSE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(window().m_pPlayerLabel[0]->text(), "Man");
    EXPECT_EQ(window().m_pPlayerLabel[1]->text(), "Computer");
    EXPECT_EQ(engine().m_side, 0);
    EXPECT_FALSE(engine().m_computerDue) << "White is the person's";
}

// A real PGN names persons: its players and its winner are shown, and no length.
TEST_F(FinishedGame, APgnsGameOverPageNamesItsPlayersAndNoLength)
{
    choose(g_ZU.m_chess);
    const std::string path = (m_dir.path() + "/game.pgn").toStdString();
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Event \"Club\"]\n[White \"Ann\"]\n[Black \"Ben\"]\n[Result \"0-1\"]\n\n"
                   "1. f3 e5 2. g4 Qh4# 0-1\n");
    }
    appl().fileNames = {path};
    clickMenu(window().m_pFileMenu, window().m_pOpenAction);
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    ASSERT_EQ(core().m_mode.load(), MODE_GAME_OVER);
    EXPECT_EQ(engine().m_status, "Ben has won");
    EXPECT_EQ(window().m_pPlayerLabel[0]->text(), "Ann");
    EXPECT_EQ(window().m_pPlayerLabel[1]->text(), "Ben");
    const std::string page = endPage();
    EXPECT_NE(page.find("Benhaswon"), std::string::npos) << page;
    EXPECT_EQ(page.find("took"), std::string::npos) << page;
    EXPECT_EQ(page.find("seconds"), std::string::npos) << page;
}

// The first click on the game-over page shows the final position with "Click to start", the
// second starts the next game. Opening a file from that page leaves one Cancel button in the
// tool bars.
TEST_F(FinishedGame, TwoClicksFromTheGameOverPageStartTheNextGameAndOneCancelStands)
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

    // The finished game again: its page, then a click on the board shows the final position
    // without Cancel, and the next starts a new game.
    appl().fileNames = {finished};
    clickMenu(window().m_pFileMenu, window().m_pOpenAction);
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    core().setMode(MODE_GAME_OVER);
    (void)widget().grab();
    drain();
    EXPECT_EQ(cancels(), 1);
    click(cellNamed("e4"));
    drain();
    EXPECT_EQ(core().m_mode.load(), MODE_WAIT_NEW_GAME);
    EXPECT_TRUE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(engine().m_moveIndex, 4) << "the final position";
    EXPECT_EQ(window().m_pPromptLabel->text(), QString::fromUtf8(mylb::getMessage(MSG_CLICK_TO_START)));
    (void)widget().grab();
    drain();
    EXPECT_LE(cancels(), 1);
    click(cellNamed("e4"));
    drain();
    EXPECT_FALSE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY);
    EXPECT_EQ(engine().m_moveIndex, 0) << "a new game";
    (void)widget().grab();
    drain();
    EXPECT_EQ(cancels(), 0) << "the board in play has no Cancel";
}

// A finished game shown again after another game says that a click starts the next one.
TEST_F(FinishedGame, AFinishedGameShownAgainSaysAClickStartsTheNext)
{
    foolsMate();
    (void)widget().grab();
    drain();
    choose(g_ZU.m_othello);
    EXPECT_NE(window().m_pPromptLabel->text(), QString::fromUtf8(mylb::getMessage(MSG_CLICK_TO_START)));
    window().m_pGameActions[g_ZU.m_chess.m_gameCode]->trigger();
    drain();
    (void)widget().grab();
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(engine().m_moveIndex, 4) << "the final position";
    EXPECT_EQ(window().m_pPromptLabel->text(), QString::fromUtf8(mylb::getMessage(MSG_CLICK_TO_START)));
    click(cellNamed("e4"));
    drain();
    EXPECT_FALSE(g_ZU.m_chess.m_gameOver);
    EXPECT_EQ(engine().m_moveIndex, 0) << "a new game";
}

// A finished game is archived as it ends: Save in database says so before it asks for names.
TEST_F(FinishedGame, SaveInDatabaseSaysAtOnceThatTheGameIsArchivedAlready)
{
    const std::string db = windowtest::startedCoreDatabase();
    zu::setPathToDB(db.c_str());
    foolsMate();
    const std::string archived = zutest::dbValue(db, "select count(*) from tblGameArchive");
    ASSERT_NE(archived, "0");
    appl().boxes.clear();
    clickMenu(window().m_pFileMenu, window().m_saveInDBAction);
    drain();
    EXPECT_FALSE(window().m_databaseGame.isVisible()) << "no names are asked for";
    ASSERT_EQ(appl().boxes.size(), 1u);
    EXPECT_EQ(appl().boxes[0].kind, "message");
    EXPECT_EQ(appl().boxes[0].text, "This game is in the archive already.");
    EXPECT_EQ(zutest::dbValue(db, "select count(*) from tblGameArchive"), archived);

    // A game the archive does not hold asks for names as before.
    choose(g_ZU.m_chess);
    drag("e2", "e4");
    appl().boxes.clear();
    clickMenu(window().m_pFileMenu, window().m_saveInDBAction);
    drain();
    EXPECT_TRUE(window().m_databaseGame.isVisible());
    EXPECT_TRUE(appl().boxes.empty());
    window().m_databaseGame.hide();
    zu::setPathToDB("");
}
