// The window over the started core: the "New Game" menu built from the categories and the
// registered games, and a person choosing each game from it and making a move by mouse.
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <set>

#include "base/myUrl.h"
#include "engine/cell.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/webLinks.h"
#include "engine/windowState.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "store/storeFixture.h"
#include "store/zuDB.h"
#include "support/testenv.h"
#include "view/myImage.h"
#include "view/widgetBoard.h"
#include "window/qtxEnv.h"

namespace {

class PlayWindowTest : public MouseWindowTest {
protected:
    // The middle of a button of the row under the board (1 to 9, left to right).
    static QPoint footerButton(int column)
    {
        BoardRect const& r = board().m_footerRect;
        const int width = r.right - r.left;
        return QPoint(r.left + (2 * (column - 1) + 1) * width / 18, (r.top + r.bottom) / 2);
    }
};

// Collects the warnings of QAbstractItemModelTester (and any other).
class ModelWarnings {
public:
    ModelWarnings()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&ModelWarnings::handler);
    }
    ~ModelWarnings() { qInstallMessageHandler(m_previous); }
    static std::vector<std::string> const& messages() { return s_messages; }

private:
    static void handler(QtMsgType type, QMessageLogContext const&, QString const& text)
    {
        // The offscreen platform's notices (sizes, raising a note window) are not the model's.
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith("This plugin does not support"))
            s_messages.push_back(text.toStdString());
    }
    static inline std::vector<std::string> s_messages;
    QtMessageHandler m_previous = nullptr;
};

std::vector<BaseGame*> registeredGames()
{
    std::vector<BaseGame*> games;
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        games.push_back(BaseGame::m_pGames[i]);
    return games;
}

}  // namespace

TEST_F(PlayWindowTest, NewGameMenuHoldsEveryRegisteredGameWithItsIcon)
{
    MainWindow& w = window();
    std::set<BaseGame*> listed;
    int topMenus = 0;
    for (int i = 0; i < GAME_CATEGORIES; ++i) {
        GameCategory& category = core().m_categories[i];
        SCOPED_TRACE(i);
        if (category.m_games.empty()) {
            EXPECT_EQ(category.m_qmenu, nullptr);
            continue;
        }
        ASSERT_NE(category.m_qmenu, nullptr);
        EXPECT_EQ(category.m_qmenu->title().toStdString(), mylb::getMessage(category.m_name));
        // A sub-category sits in its parent's submenu, a top category in "New Game".
        QMenu* parent = category.m_parent ? category.m_parent->m_qmenu : w.m_pNewGameMenu;
        EXPECT_TRUE(parent->actions().contains(category.m_qmenu->menuAction()));
        topMenus += category.m_parent ? 0 : 1;
        std::vector<std::string> names;
        for (BaseGame* g : category.m_games) {
            names.push_back(g->m_displayName);
            listed.insert(g);
        }
        std::vector<std::string> entries;
        for (QAction* a : category.m_qmenu->actions())
            if (!a->menu())
                entries.push_back(a->text().toStdString());
        EXPECT_EQ(entries, names) << "the games in registration order";
    }
    EXPECT_EQ(core().m_categories[14].m_qmenu, nullptr);
    EXPECT_GT(topMenus, 0);

    const std::vector<BaseGame*> games = registeredGames();
    EXPECT_EQ(games.size(), 83u);
    for (BaseGame* g : games) {
        SCOPED_TRACE(g->m_displayName);
        EXPECT_TRUE(listed.count(g)) << "every registered game is in a category submenu";
        ASSERT_TRUE(g->m_gameCode >= 0 && g->m_gameCode < MainWindow::GAME_SLOTS);
        QAction* entry = w.m_pGameActions[g->m_gameCode];
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text().toStdString(), g->m_displayName);
        if (g->m_hasRules) {
            EXPECT_EQ(entry->statusTip(), entry->text());
        }
        EXPECT_FALSE(entry->icon().pixmap(16, 16).isNull()) << "icon " << mylb::getIcon(g->m_name);
    }
}

TEST_F(PlayWindowTest, EveryGameCanBeChosenFromTheMenuAndPlayedByMouse)
{
    MainWindow& w = window();
    int played = 0;
    std::vector<std::string> withoutMoves;
    for (BaseGame* g : registeredGames()) {
        SCOPED_TRACE(g->m_displayName);
        QAction* entry = w.m_pGameActions[g->m_gameCode];
        if (!g->m_hasRules) {
            // Listed but not offered: the entry is greyed and says why.
            EXPECT_FALSE(entry->isEnabled());
            EXPECT_NE(entry->toolTip().toStdString().find("not playable"), std::string::npos);
            withoutMoves.push_back(g->m_displayName);
            continue;
        }
        EXPECT_TRUE(entry->isEnabled());
        entry->trigger();
        waitWhileBusy();
        ASSERT_EQ(core().getGame(), g);
        EXPECT_EQ(w.windowTitle().toStdString().rfind(std::string("Zuvel:") + g->m_displayName, 0), 0u);
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        engine().m_computerDue = false;
        engine().startNewGame();
        waitWhileBusy();
        (void)widget().grab();  // lays the cells out for the widget's size

        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        const int n = g->getListMoves(moves, engine().m_side);
        if (n <= 0) {
            // Only chess lists nothing here, played by its own engine, and the puzzles (among them
            // the games whose digits come from the row under the board): their own window tests
            // play them.
            if (!g->m_singlePlayer) {
                EXPECT_TRUE(std::string(g->m_displayName).find("Chess") != std::string::npos || g->m_layout == 10)
                    << "a game with rules lists moves";
            }
            continue;
        }
        // The first listed move that a person can give with the mouse.
        const int before = engine().m_moveIndex;
        const STONE mover = engine().m_side;
        bool moved = false;
        for (int i = 0; i < n && !moved; ++i) {
            CELL* to = board().cell(moves[i].to);
            CELL* from = moves[i].from >= 0 ? board().cell(moves[i].from) : nullptr;
            if (!to)
                continue;
            if (from) {
                // A drag from the piece to its target.
                QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(from));
                QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(to));
            } else {
                // A placement: the first click marks the cell, the second places.
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(to));
                if (engine().m_moveIndex == before)
                    QTest::mouseClick(&widget(), Qt::LeftButton, {}, centre(to));
            }
            moved = engine().m_moveIndex > before;
        }
        EXPECT_TRUE(moved) << "a legal move by mouse";
        drain();
        if (moved) {
            ++played;
            // The counter counts turns: the first part of a turn in parts leaves it at 1.
            const bool turnGoesOn =
                engine().m_side == mover && !g->m_gameOver && !g->m_againIsPass && !g->m_singlePlayer;
            // A two-player game counts each side's turn, a puzzle its moves.
            const std::string label = g->m_singlePlayer ? "Move: " : "Half-move: ";
            // A game that ended with this move counts the one move played.
            EXPECT_EQ(w.m_pInfoLabel->text().toStdString(), label + (turnGoesOn || g->m_gameOver ? "1" : "2"));
        }
    }
    EXPECT_GT(played, 0);
    std::string list;
    for (std::string const& name : withoutMoves)
        list += name + ", ";
    std::printf("played by mouse: %d games; not offered yet: %s\n", played, list.c_str());
}

using windowtest::cellNamed;

TEST_F(PlayWindowTest, ChessMoveByMouseIsAnimatedAndAnsweredByTheComputer)
{
    MainWindow& w = window();
    BaseGame* chess = core().getGame(1);
    ASSERT_NE(chess, nullptr);
    w.m_pGameActions[1]->trigger();
    ASSERT_EQ(core().getGame(), chess);
    EXPECT_EQ(w.windowTitle().toStdString(), std::string("Zuvel:") + chess->m_displayName);
    engine().startNewGame();
    engine().m_animate = true;
    (void)widget().grab();

    ModelWarnings warnings;
    QAbstractItemModelTester tester(&w.moveModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    CELL* e2 = cellNamed("e2");
    CELL* e4 = cellNamed("e4");
    ASSERT_TRUE(e2 && e4);
    ASSERT_EQ(e2->m_type, 4) << "a white pawn";
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(e2));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(e4));
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(e4->m_stone, 0);
    EXPECT_EQ(e4->m_type, 4);
    // The 10 ms tick slides the pawn until the animation ends.
    for (int i = 0; i < 200 && board().m_animating; ++i)
        widget().animate();
    EXPECT_FALSE(board().m_animating);

    // The reply: with the computer on side 1, the next tick starts it on a worker thread.
    const int limit = engine().m_timeLimit;
    const int level = chess->m_level;
    engine().m_timeLimit = 1;
    chess->setLevel(0);
    board().m_players[1].m_isComputer = 1;
    engine().m_computerDue = true;
    widget().animate();
    // The history is the worker's until the busy state ends: read only after that.
    const bool thinking = engine().m_thinking;
    EXPECT_TRUE(thinking || engine().m_moveIndex == 2) << "neither thinking nor answered";
    for (int i = 0; i < 600 && (engine().isBusy() || engine().m_moveIndex < 2); ++i) {
        QTest::qWait(10);
        widget().animate();
    }
    drain();
    EXPECT_EQ(engine().m_moveIndex, 2) << "the computer answered";
    EXPECT_FALSE(engine().m_thinking);
    EXPECT_TRUE(w.m_pTimeCombo->isEnabled()) << "the busy state ended on the GUI thread";
    EXPECT_EQ(w.moveModel().rowCount(), 2);
    EXPECT_FALSE(w.moveModel().data(w.moveModel().index(0, 1)).toString().isEmpty()) << "two moves in the first row";
    QModelIndexList selected = w.m_pMoveTable->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], w.moveModel().index(0, 1));
    for (int i = 0; i < 200 && board().m_animating; ++i)
        widget().animate();

    // A click on the first move of the table takes the reply back.
    w.onTableMoveClicked(w.moveModel().index(0, 0));
    EXPECT_EQ(engine().m_moveIndex, 1);
    w.onTableMoveClicked(w.moveModel().index(0, 1));
    EXPECT_EQ(engine().m_moveIndex, 2);
    w.onTableMoveClicked(w.moveModel().index(5, 1));
    EXPECT_EQ(engine().m_moveIndex, 2) << "an empty cell changes nothing";

    engine().m_timeLimit = limit;
    chess->setLevel(level);
    engine().startNewGame();
    w.setControls();
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

TEST_F(PlayWindowTest, InBoardMenuOpensFromTheActionAndClosesByItsItems)
{
    MainWindow& w = window();
    w.m_pGameActions[1]->trigger();
    w.m_pFileToolBar->show();
    w.m_pCancelToolBar->hide();

    w.m_pMenuAction->trigger();
    EXPECT_EQ(core().m_mode, MODE_MENU);
    EXPECT_TRUE(w.m_pFileToolBar->isHidden()) << "the menu shows the Cancel tool bar instead";
    EXPECT_FALSE(w.m_pCancelToolBar->isHidden());
    MyMenuP* menu = sg::getMenu();
    ASSERT_NE(menu, nullptr);
    (void)widget().grab();
    EXPECT_EQ(w.painter().boardMode(), BOARD_MODE_MENU);

    // The release on "Cancel" is handled by the core: the board comes back.
    MenuItem* cancel = menu->getItemByCode(MSG_CANCEL);
    ASSERT_NE(cancel, nullptr);
    const QPoint at(cancel->m_x + cancel->m_w / 2, cancel->m_y + cancel->m_h / 2);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(menu->m_hovered, cancel);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, at);
    EXPECT_EQ(core().m_mode, MODE_PLAY);
    EXPECT_FALSE(w.m_pFileToolBar->isHidden());
    EXPECT_TRUE(w.m_pCancelToolBar->isHidden());

    // The game's page on the maker's site is opened by the window.
    std::vector<std::string> opened;
    mylb::UrlHandler previous = mylb::setOpenUrlHandler([&opened](QUrl const& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    core().selectMenu(0);
    MyMenuP::s_me = &core().m_menuHelp;
    (void)widget().grab();
    MenuItem* web = core().m_menuHelp.getItemByCode(MSG_GAME_WEB);
    ASSERT_NE(web, nullptr);
    core().m_menuHelp.m_clicked = nullptr;  // a click after one on the same item is a double click
    const QPoint webAt(web->m_x + web->m_w / 2, web->m_y + web->m_h / 2);
    QTest::mousePress(&widget(), Qt::LeftButton, {}, webAt);
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, webAt);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], zu::urlForGameInfo());
    mylb::setOpenUrlHandler(previous);
    core().setMode(MODE_PLAY);
}

TEST_F(PlayWindowTest, AfterAnUncleanEndTheLastPositionIsOfferedBack)
{
    MainWindow& w = window();
    w.m_pGameActions[1]->trigger();
    ASSERT_EQ(core().getGame()->m_gameCode, 1);
    QTemporaryDir logs(zuvelTestHome() + "/logs-XXXXXX");
    const std::string previousLogs = appl().m_logFolder;
    appl().m_logFolder = logs.path().toStdString();
    const std::string mv = appl().m_logFolder + "/mv.txt";

    // The move log as the previous run left it: one move played.
    core().movesFromString("e2-e4", "", "", core().getGame()->m_notation, true);
    ASSERT_EQ(engine().m_moveIndex, 1);
    ASSERT_TRUE(zu::saveFile(mv.c_str(), false));
    QFile log(QString::fromStdString(mv));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray lastRun = log.readAll();
    log.close();
    engine().startNewGame();
    ASSERT_EQ(engine().m_moveIndex, 0);

    struct Case {
        bool crashed;
        bool answer;
        int asked;
        int moves;
    };
    for (Case c : std::vector<Case>{{false, true, 0, 0}, {true, false, 1, 0}, {true, true, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "crashed " << c.crashed << " answer " << c.answer);
        engine().startNewGame();
        // The new game has rewritten the log: the previous run's stands there again.
        ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
        log.write(lastRun);
        log.close();
        appl().m_crashed = c.crashed;
        appl().boxes.clear();
        appl().answers = {c.answer};
        {
            TakeBack back;
            MainWindow restored;
            EXPECT_TRUE(QTXEnv::me().m_enabled) << "enabled once the question is answered";
        }
        ASSERT_EQ(static_cast<int>(appl().boxes.size()), c.asked);
        if (c.asked) {
            EXPECT_EQ(appl().boxes[0].text, "Zuvel did not end properly last time. Restore the last position?");
            EXPECT_TRUE(appl().boxes[0].title.empty());
        }
        EXPECT_EQ(engine().m_moveIndex, c.moves);
    }
    // Every change of the position rewrites the move log.
    QFile::remove(QString::fromStdString(mv));
    QTXEnv::me().onPositionChanged();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(mv)));
    drain();

    appl().m_crashed = false;
    appl().answers.clear();
    appl().m_logFolder = previousLogs;
    QTXEnv::me().m_enabled = true;
    engine().startNewGame();
}

// Sudoku: the puzzle is made on a worker while the window stays busy, then a cell and a
// digit of the row under the board are clicked.
TEST_F(PlayWindowTest, SudokuIsMadeOnAWorkerAndPlayedByMouse)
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
    // A sudoku chosen again goes on with its own puzzle; a new game makes a new one.
    if (!sudoku->isGenerating()) {
        waitWhileBusy();
        engine().startNewGame();
    }
    // The start returns at once; the window is busy until the puzzle is on the board.
    EXPECT_TRUE(sudoku->isGenerating());
    EXPECT_TRUE(engine().isBusy());
    drain();
    if (sudoku->isGenerating()) {
        EXPECT_TRUE(zu::isBoardInUse()) << "the board waits for the puzzle";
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
                QTest::mouseClick(&widget(), Qt::LeftButton, {}, footerButton(d));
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
        QTest::mouseClick(&widget(), Qt::LeftButton, {}, footerButton(right));
        ASSERT_EQ(sudoku->m_grid.value[i], right) << i;
        drain();
    }
    EXPECT_TRUE(wrongTried);
    EXPECT_TRUE(sudoku->isSolved());
    EXPECT_TRUE(sudoku->m_gameOver);
}

// A sudoku left while its puzzle is being made gives the puzzle up: the next game's board
// is free at once and nothing of the sudoku lands on it; chosen again, the sudoku makes a
// new puzzle rather than showing an empty grid.
TEST_F(PlayWindowTest, ASudokuLeftWhileItsPuzzleIsMadeLeavesTheNextGameAlone)
{
    MainWindow& w = window();
    auto* sudoku = dynamic_cast<Sudoku*>(core().getGame(250));
    ASSERT_NE(sudoku, nullptr);
    BaseGame& chess = g_ZU.m_chess;
    w.m_pGameActions[250]->trigger();
    if (!sudoku->isGenerating()) {
        waitWhileBusy();
        engine().startNewGame();
    }
    ASSERT_TRUE(sudoku->isGenerating());
    w.m_pGameActions[chess.m_gameCode]->trigger();
    ASSERT_EQ(core().getGame(), &chess);
    EXPECT_FALSE(sudoku->isGenerating());
    EXPECT_FALSE(zu::isBoardInUse()) << "the chess board takes clicks at once";
    engine().startNewGame();
    std::vector<STONE> stones;
    for (int k = 0; k < board().m_count; ++k)
        stones.push_back(board().m_cells[k].m_stone);
    for (int i = 0; i < 20; ++i) {
        drain();
        QTest::qWait(5);
    }
    std::vector<STONE> after;
    for (int k = 0; k < board().m_count; ++k)
        after.push_back(board().m_cells[k].m_stone);
    EXPECT_EQ(after, stones) << "no puzzle put on the chess board";

    w.m_pGameActions[250]->trigger();
    ASSERT_EQ(core().getGame(), sudoku);
    waitWhileBusy();
    EXPECT_FALSE(sudoku->isGenerating());
    EXPECT_GE(sudoku->m_grid.countEmpty(), 17) << "a puzzle, not an empty grid";
    EXPECT_LE(sudoku->m_grid.countEmpty(), 64);
}
