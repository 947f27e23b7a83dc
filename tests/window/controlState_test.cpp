// The control state as tables over the game flags, the modes and the move history.
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <functional>

#include "engine/launchers.h"
#include "engine/levelNames.h"
#include "window/stoneWidget.h"
#include "windowFixture.h"

namespace {

// Puts the game flags, the mode and the move history into a known state, lets the main window
// update itself, and reads back which widgets are shown, enabled, selected or labelled. A game is
// configured first and then handed to a CurrentGame scope; history and engine state are set after
// that, and setControls, onNewMode or onComputer follows where an update is needed. Rows of a
// table run against the same window, so a row has to set whatever it depends on. The larger tables
// use SCOPED_TRACE, so a failure names its row.
class ControlStateTest : public WindowTest {
protected:
    // Runs before each test body, so a test that expects a visible move table does not depend on
    // how the option was left earlier.
    void SetUp() override { window().m_showMoves = true; }
};

// Uses isHidden() instead of isVisible(): isVisible() is also false when a parent is not on
// screen, while isHidden() tells only whether this widget itself was hidden. The checks therefore
// hold without the main window being displayed.
bool shown(QWidget* w) { return !w->isHidden(); }

// Filled by position, so the order of the eight flags matters in every row. The puzzle flag does
// double duty: it states the kind of game and, negated, the expected state of the player, time and
// summary boxes and of the advise and explain actions.
struct FlagCase {
    char const* name;
    std::function<void(TestGame&)> set;
    // Expected after a new game.
    bool puzzle, wiki, engines, properties, giveUp, moveTable, showMovesEnabled, showControlsEnabled;
};

}  // namespace

// The expectations follow directly on the creation of the scope, with no explicit update call, so
// they check that a change of game alone refreshes the window.
TEST_F(ControlStateTest, NewGameFitsTheWindowToTheGameFlags)
{
    const std::vector<FlagCase> cases = {
        {"plain", [](TestGame&) {}, false, false, false, false, false, true, true, true},
        {"puzzle",
         [](TestGame& g) {
             // The row sets both flags: one player and no computer opponent. This is the only row
             // where the control boxes are expected to be hidden and their toggle disabled.
             g.m_singlePlayer = true;
             g.m_computerOpponent = false;
         },
         true, false, false, false, false, true, true, false},
        {"wiki and engines",
         [](TestGame& g) {
             g.m_wikiPage = "Chess";
             g.m_externalEngines = true;
         },
         false, true, true, false, false, true, true, true},
        {"properties and give up",
         [](TestGame& g) {
             g.m_optionsMenu = true;
             g.m_giveUpAllowed = true;
         },
         false, false, false, true, true, true, true, true},
        {"no move list", [](TestGame& g) { g.m_showMoves = false; }, false, false, false, false, false, false, false,
         true},
        {"no move table", [](TestGame& g) { g.m_moveListAllowed = false; }, false, false, false, false, false, false,
         false, true},
    };
    MainWindow& w = window();
    for (FlagCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = CurrentGame::make();
        // The flags must be set before the next line, because the move leaves the local pointer
        // null and the window already adapts to the game when the scope is made.
        c.set(*game);
        CurrentGame scope(std::move(game));
        EXPECT_EQ(w.windowTitle(), "Zuvel:Test Game");
        EXPECT_EQ(w.m_wikipediaAction->isVisible(), c.wiki);
        EXPECT_EQ(w.m_engineManagerAction->isVisible(), c.engines);
        EXPECT_EQ(w.m_pPropertiesAction->isVisible(), c.properties);
        EXPECT_EQ(w.m_giveUpAction->isVisible(), c.giveUp);
        EXPECT_FALSE(w.m_pOpeningsMenu->menuAction()->isVisible()) << "the test game has no openings";
        // The casts give the list a single element type; without them the range-for could not
        // deduce one from the different widget classes.
        for (QWidget* box : {static_cast<QWidget*>(w.m_pControls), static_cast<QWidget*>(w.m_pPlayersBox),
                             static_cast<QWidget*>(w.m_pTimePerMoveBox), static_cast<QWidget*>(w.m_pGameTimeBox)})
            EXPECT_EQ(shown(box), !c.puzzle);
        EXPECT_EQ(shown(w.m_pSummaryBox), !c.puzzle);
        EXPECT_EQ(w.m_pAdviseAction->isVisible(), !c.puzzle);
        EXPECT_EQ(w.m_pExplainAction->isVisible(), !c.puzzle);
        EXPECT_EQ(w.m_pPlayerCombo->isEnabled(), !c.puzzle);
        EXPECT_EQ(shown(w.m_pMoveTable), c.moveTable);
        EXPECT_EQ(w.m_pShowMovesAction->isEnabled(), c.showMovesEnabled);
        EXPECT_EQ(w.m_pShowControlsAction->isEnabled(), c.showControlsEnabled);
        EXPECT_FALSE(shown(w.m_pDrops[0]));
        EXPECT_FALSE(shown(w.m_pEngineCombo)) << "no engine names: no engine row";
        EXPECT_FALSE(shown(w.m_pEngineLabel));
        EXPECT_FALSE(shown(w.m_pEngineButton));

        // A later control update keeps the puzzle's controls toggle off.
        w.setControls();
        EXPECT_EQ(w.m_pShowControlsAction->isEnabled(), c.showControlsEnabled);
    }
}

// The title is the display name after "Zuvel:", and " - " plus the info text follows when the game
// supplies one.
TEST_F(ControlStateTest, TitleInfoShogiPanelsAndTheEngineRow)
{
    MainWindow& w = window();
    struct InfoGame : TestGame {
        char const* getTitleInfo() const override { return "level 3"; }
    };
    {
        auto g = std::make_unique<InfoGame>();
        // This game is built directly and not through CurrentGame::make, so its board size and
        // name are given here.
        g->m_rows = g->m_cols = 4;
        g->m_displayName = "Info";
        CurrentGame scope(std::move(g));
        EXPECT_EQ(w.windowTitle(), "Zuvel:Info - level 3");
    }
    {
        auto g = CurrentGame::make(2);
        g->m_handPanels = true;
        g->m_engineNames = {"Stockfish", "Fairy"};
        CurrentGame scope(std::move(g));
        EXPECT_TRUE(shown(w.m_pDrops[0]));
        EXPECT_TRUE(shown(w.m_pDrops[1]));
        EXPECT_EQ(w.m_pDrops[0]->width(), 60);
        // Two engine names give three entries, since the program's own engine comes first. A list
        // name therefore sits one place after its position in m_engineNames: "Fairy" is name 1 and
        // entry 2.
        ASSERT_EQ(w.m_pEngineCombo->count(), 3);
        // The first entry carries the application's name, with "Zuvel" as the fallback when that
        // name is empty.
        EXPECT_EQ(w.m_pEngineCombo->itemText(0).toStdString(), appl().m_name.empty() ? "Zuvel" : appl().m_name);
        EXPECT_EQ(w.m_pEngineCombo->itemText(1), "Stockfish");
        EXPECT_EQ(w.m_pEngineCombo->itemText(2), "Fairy");
        EXPECT_EQ(w.m_pEngineCombo->currentIndex(), 0);
        EXPECT_TRUE(shown(w.m_pEngineCombo));
        EXPECT_TRUE(shown(w.m_pEngineButton));
        // Index 0 is the built-in engine; a name missing from the engine list chooses none.
        emit w.m_pEngineCombo->activated(2);
        EXPECT_EQ(scope.game().m_externalEngine, nullptr);
    }
    // A following game without hand panels must hide them again; the state of the previous game
    // may not stick.
    CurrentGame other(CurrentGame::make());
    EXPECT_FALSE(shown(w.m_pDrops[0]));
}

// Covers the local modes with a table, then the two server modes that share one set of
// expectations, and finally the way back to normal play.
TEST_F(ControlStateTest, ModeChangesSwitchToolBarsAndControls)
{
    struct ModeCase {
        GAME_MODE mode;
        int extra;  // 0 none, 1 an in-board text is shown, 2 the board is in set-up mode
        bool cancel;
        int file;  // the "File" tool bar shown (1), hidden (0) or left as it was (-1)
        bool controls, netInfo, moveTable;
    };
    // MODE_TEXT appears twice because the mode alone does not decide: without an in-board text the
    // tool bars are as in play, with one they are as in the menu. In set-up mode both bars are
    // hidden.
    const std::vector<ModeCase> cases = {
        {MODE_PLAY, 0, false, true, true, false, true},          {MODE_GAME_OVER, 0, true, false, true, false, true},
        {MODE_WAIT_NEW_GAME, 0, false, true, true, false, true}, {MODE_MENU, 0, true, false, true, false, true},
        {MODE_TEXT, 0, false, true, true, false, true},          {MODE_TEXT, 1, true, false, true, false, true},
        {MODE_PLAY, 2, false, false, true, false, true},         {MODE_SERVER_PUZZLE, 0, true, -1, false, true, true},
        {MODE_OPTIMIZE, 0, false, true, true, false, true},
    };
    MainWindow& w = window();
    auto g = CurrentGame::make(2);
    g->m_handPanels = true;
    CurrentGame scope(std::move(g));
    for (ModeCase const& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " extra " << c.extra);
        // Each bar starts opposite to what the row expects, so a pass proves that onNewMode
        // switched it. With file at -1 the bar starts shown and must still be shown, which checks
        // that it was left alone.
        w.m_pCancelToolBar->setVisible(!c.cancel);
        w.m_pFileToolBar->setVisible(c.file != 1);
        // The text is static and outlives the row's local state; each pass ends with
        // CurrentGame::reset() before the next row starts.
        if (c.extra == 1)
            MyMenuP::s_text = "(b)Rules(/b)";
        board().m_setupState = c.extra == 2 ? 1 : 0;
        // Starts as a computer player so that a change can be seen: MODE_SERVER_PUZZLE must turn
        // it into a person, the other rows must leave it at 1.
        board().m_players[0].m_isComputer = 1;
        // The mode is stored in the core as well as passed on, because setControls() takes no
        // argument and its result depends on the core's mode. The two should agree.
        core().m_mode = c.mode;
        w.onNewMode(c.mode);
        EXPECT_EQ(shown(w.m_pCancelToolBar), c.cancel);
        EXPECT_EQ(shown(w.m_pFileToolBar), c.file != 0);
        // Play, waiting for a new game, optimizing and a text mode without text keep the hands
        // visible. Any extra state hides them, so MODE_TEXT gives true with extra 0 and false with
        // extra 1.
        const bool drops =
            c.mode != MODE_GAME_OVER && c.mode != MODE_MENU && c.mode != MODE_SERVER_PUZZLE && c.extra == 0;
        EXPECT_EQ(shown(w.m_pDrops[0]), drops) << "shogi shows its hands only on the playing board";
        EXPECT_EQ(w.m_pPlayerCombo->isEnabled(), c.controls);
        EXPECT_EQ(w.m_pLevelCombo->isEnabled(), c.controls);
        EXPECT_EQ(shown(w.m_pTimePerMoveBox), c.controls);
        EXPECT_EQ(shown(w.m_pSummaryBox), c.controls);
        EXPECT_EQ(shown(w.m_pNetInfoBox), c.netInfo);
        EXPECT_EQ(shown(w.m_pMoveTable), c.moveTable);
        EXPECT_EQ(board().m_players[0].m_isComputer, c.mode == MODE_SERVER_PUZZLE ? 0 : 1);
        CurrentGame::reset();
    }
    // Observing and playing on the server leave the tool bars, hide the move table and make
    // both players persons.
    for (GAME_MODE mode : {MODE_SERVER_OBSERVE, MODE_SERVER_PLAY}) {
        SCOPED_TRACE(mode);
        // The bars are put in the state that must survive, while the player combo and player 1 are
        // set to values that the mode change must undo.
        w.m_pCancelToolBar->hide();
        w.m_pFileToolBar->show();
        w.m_pPlayerCombo->setCurrentIndex(1);
        board().m_players[1].m_isComputer = 1;
        core().m_mode = mode;
        w.onNewMode(mode);
        EXPECT_FALSE(shown(w.m_pCancelToolBar));
        EXPECT_TRUE(shown(w.m_pFileToolBar));
        EXPECT_EQ(w.m_pPlayerCombo->currentIndex(), 0);
        EXPECT_EQ(board().m_players[1].m_isComputer, 0);
        EXPECT_FALSE(shown(w.m_pMoveTable));
        EXPECT_TRUE(shown(w.m_pNetInfoBox));
        EXPECT_FALSE(w.m_pPlayerCombo->isEnabled());
        EXPECT_EQ(w.m_pGameTimeBox->title(), "Time left");
        for (QAction* a : {w.m_pShowControlsAction, w.m_pShowMovesAction, w.m_pAdviseAction, w.m_pExplainAction,
                           w.m_pRestartAction, w.m_pMenuAction, w.m_pOpenAction, w.m_pSaveOpeningAction,
                           w.m_pBrowseOpeningsAction, w.m_pNewGameMenu->menuAction()})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        EXPECT_FALSE(w.m_pPrevAction->isVisible());
    }
    // Leaving the server modes must bring back the title of the time box and the disabled menus.
    core().m_mode = MODE_PLAY;
    w.onNewMode(MODE_PLAY);
    EXPECT_EQ(w.m_pGameTimeBox->title(), "Game's time");
    EXPECT_TRUE(w.m_pNewGameMenu->menuAction()->isEnabled());
    // The server modes hid the move table without clearing the user's choice, so the action is
    // still checked afterwards.
    EXPECT_TRUE(w.m_pShowMovesAction->isChecked());
}

// QSize(0, 0) stands for no size to return to.
TEST_F(ControlStateTest, ModeChangeRemembersTheSizeToReturnTo)
{
    MainWindow& w = window();
    CurrentGame scope(CurrentGame::make());
    w.resize(900, 640);
    w.onNewMode(MODE_GAME_OVER);
    EXPECT_EQ(w.m_restoreSize, QSize(0, 0)) << "the size did not change";
    w.m_restoreSize = QSize(0, 0);
    w.onNewMode(MODE_MENU);
    EXPECT_EQ(w.m_restoreSize, QSize(0, 0)) << "the menu forgets it";
    w.onNewMode(MODE_SERVER_PLAY);
    EXPECT_EQ(w.m_restoreSize, QSize(0, 0)) << "server games do not remember it";
    w.m_restoreSize = QSize(860, 620);
    // The stored size is applied by the timer tick, not by the mode change, and is then cleared,
    // so a later tick has nothing left to apply.
    w.onSecondTimer();
    EXPECT_EQ(w.size(), QSize(860, 620));
    EXPECT_EQ(w.m_restoreSize, QSize(0, 0));
    // The last mode passed was a server mode, which disables much of the window; this puts it back
    // into play.
    w.onNewMode(MODE_PLAY);
}

TEST_F(ControlStateTest, InfoTextAndNavigationFollowTheHistory)
{
    MainWindow& w = window();
    // The enabled flags follow two comparisons: First and Previous need applied above firstIndex,
    // Next and Last need applied below moves. With 2 of 5 applied and first index 0 all four are
    // on; with 2 of 2 applied and first index 2 all four are off. The flags of hidden actions are
    // not compared.
    struct NavCase {
        char const* name;
        int moves, applied, firstIndex;
        bool keeps, showsFirst;
        GAME_MODE mode;
        bool firstVisible, restVisible;
        bool first, prev, next, last;  // enabled, when visible
    };
    const std::vector<NavCase> cases = {
        {"all applied", 5, 5, 0, true, false, MODE_PLAY, true, true, true, true, false, false},
        {"at the start", 5, 0, 0, true, false, MODE_PLAY, true, true, false, false, true, true},
        {"in the middle", 5, 2, 0, true, false, MODE_PLAY, true, true, true, true, true, true},
        {"first index 2", 2, 2, 2, true, false, MODE_PLAY, true, true, false, false, false, false},
        {"no move list", 3, 3, 0, false, false, MODE_PLAY, false, false, false, false, false, false},
        {"shows First", 3, 3, 0, false, true, MODE_PLAY, true, false, true, false, false, false},
        {"puzzle bot", 4, 2, 0, false, false, MODE_SERVER_PUZZLE, false, true, true, true, true, true},
    };
    for (NavCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = CurrentGame::make();
        g->m_protectedMoves = c.firstIndex;
        g->m_showMoves = c.keeps;
        g->m_showFirst = c.showsFirst;
        CurrentGame scope(std::move(g));
        // All four start disabled, so an enabled one can only come from the update, and a row
        // whose actions stay hidden can be checked for no change.
        for (QAction* a : {w.m_pFirstAction, w.m_pPrevAction, w.m_pNextAction, w.m_pLastAction})
            a->setEnabled(false);
        std::vector<int> sides;
        for (int i = 0; i < c.moves; ++i)
            sides.push_back(i % 2);
        CurrentGame::setHistory(sides, c.applied);
        // The mode is switched for the one update only and put back at once, so the next row's
        // change of game happens in play mode.
        core().m_mode = c.mode;
        w.setControls();
        core().m_mode = MODE_PLAY;
        // The label gives the number of the half-move to come, not of the last one made: 5 applied
        // moves read "Half-move: 6". The server puzzle shows its prefix without a number.
        EXPECT_EQ(w.m_pInfoLabel->text().toStdString(),
                  c.mode == MODE_SERVER_PUZZLE ? "Move: " : "Half-move: " + std::to_string(c.applied + 1));
        EXPECT_EQ(w.m_pFirstAction->isVisible(), c.firstVisible);
        for (QAction* a : {w.m_pPrevAction, w.m_pNextAction, w.m_pLastAction})
            EXPECT_EQ(a->isVisible(), c.restVisible);
        // Qt reports a hidden action as disabled; the enabled state counts where it shows.
        if (c.firstVisible || c.restVisible) {
            if (c.firstVisible) {
                EXPECT_EQ(w.m_pFirstAction->isEnabled(), c.first);
            }
            if (c.restVisible) {
                EXPECT_EQ(w.m_pPrevAction->isEnabled(), c.prev);
                EXPECT_EQ(w.m_pNextAction->isEnabled(), c.next);
                EXPECT_EQ(w.m_pLastAction->isEnabled(), c.last);
            }
        } else {
            EXPECT_FALSE(w.m_pFirstAction->isEnabled()) << "left unchanged";
        }
    }
}

// The column is the side and the row is the turn. For sides 0, 1, 0, 1, 0 with all 5 applied, the
// last move has index 4 and is side 0's third turn, so it sits in row 2, column 0.
TEST_F(ControlStateTest, MoveTableSelectsTheLastAppliedMove)
{
    MainWindow& w = window();
    CurrentGame scope(CurrentGame::make());
    struct SelCase {
        std::vector<int> sides;
        int applied;
        int row, col;  // -1: no selection
    };
    // Sides 1, 1 show that a game may start with side 1: both moves share row 0, column 1, and the
    // cell to the left has no move.
    const std::vector<SelCase> cases = {
        {{0, 1, 0, 1, 0}, 5, 2, 0},
        {{0, 1, 0, 1, 0}, 0, -1, -1},
        {{0, 1, 0, 1, 0}, 4, 1, 1},
        // Moves of one side in a row are the parts of one turn, one entry of the table.
        {{0, 0, 1}, 3, 0, 1},
        {{0, 0, 1}, 2, 0, 0},
        {{1, 1}, 2, 0, 1},
        {{0, 1, 1}, 3, 0, 1},
    };
    for (SelCase const& c : cases) {
        CurrentGame::setHistory(c.sides, c.applied);
        w.setControls();
        QModelIndexList selected = w.m_pMoveTable->selectionModel()->selectedIndexes();
        if (c.row < 0) {
            EXPECT_TRUE(selected.isEmpty());
            // With no move applied there is no selected index to look at, so the checks below must
            // be skipped.
            continue;
        }
        // An assertion that ends the test, because the next lines read element 0 of the list.
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].row(), c.row);
        EXPECT_EQ(selected[0].column(), c.col);
        // A cell holding several moves answers with the last of them: for sides 1, 1 it is move 1,
        // which equals applied - 1.
        const int move = w.moveModel().moveGrid().getMoveNo(c.row, c.col);
        EXPECT_EQ(move, c.applied - 1) << "the highlighted cell holds the last applied move";
    }
    // The table shows the moves two to a row.
    CurrentGame::setHistory({0, 1, 0, 1, 0});
    w.setControls();
    // Five moves reach only as far as row 2, whose right cell is still empty; the model reports
    // one row beyond that.
    EXPECT_EQ(w.moveModel().rowCount(), 4);
    EXPECT_FALSE(w.moveModel().data(w.moveModel().index(2, 0)).toString().isEmpty());
    EXPECT_TRUE(w.moveModel().data(w.moveModel().index(2, 1)).toString().isEmpty());
    EXPECT_EQ(w.moveModel().headerData(1, Qt::Horizontal).toString(), "2nd\nplayer");
}

// The value is seen from the side that made the last move. A value of 3.0 by side 1 gives side 1
// the star, -3.0 by side 1 gives it to side 0, and 0.0 gives none.
TEST_F(ControlStateTest, StrongerSideGetsTheStar)
{
    MainWindow& w = window();
    auto g = CurrentGame::make();
    g->m_moveValueShown = true;
    CurrentGame scope(std::move(g));
    struct StarCase {
        double value;
        int side;
        int star;  // side whose label has the star, -1 none
    };
    const std::string star = "  <img src=\":/images/star.png\">";
    for (StarCase c : std::vector<StarCase>{{3.0, 1, 1}, {-3.0, 1, 0}, {0.0, 1, -1}, {2.5, 0, 0}}) {
        CurrentGame::setHistory({0, 1, 0});
        // Index 2 is the last of the three moves. Side and value are written after setHistory,
        // which sets up the entries being changed.
        engine().m_history[2].side = c.side;
        engine().m_history[2].value = c.value;
        board().m_players[1].m_isComputer = 1;
        w.setControls();
        for (int side = 0; side < 2; ++side) {
            const std::string name = side == 1 ? "Computer" : "Man";
            if (side == c.star) {
                EXPECT_EQ(w.m_pPlayerLabel[side]->text().toStdString(), name + star);
                EXPECT_EQ(w.m_pPlayerLabel[side]->toolTip(), "Has stronger position");
            } else {
                EXPECT_EQ(w.m_pPlayerLabel[side]->text().toStdString(), name);
                EXPECT_TRUE(w.m_pPlayerLabel[side]->toolTip().isEmpty());
            }
        }
    }
    // Without the game's flag, or before any move, there is no star.
    CurrentGame::setHistory({});
    w.setControls();
    EXPECT_EQ(w.m_pPlayerLabel[1]->text(), "Computer");
}

// The level, player and engine combos are driven by emitting activated, which Qt sends only for a
// user's choice; the time combo reacts to a mere change of its index.
TEST_F(ControlStateTest, CombosChangeLevelPlayersTimeAndEngine)
{
    MainWindow& w = window();
    auto g = CurrentGame::make();
    g->m_levelCount = 3;
    g->m_level = 1;
    CurrentGame scope(std::move(g));
    ASSERT_EQ(w.m_pLevelCombo->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.m_pLevelCombo->itemText(i).toStdString(),
                  std::to_string(i + 1) + "-" + zu::getLevelName(scope.game(), i));
    EXPECT_EQ(w.m_pLevelCombo->currentIndex(), 1);
    emit w.m_pLevelCombo->activated(2);
    EXPECT_EQ(scope.game().m_level, 2);
    // Moves the combo away from the game's level without touching the game, so that the refused
    // call has something to put right.
    w.m_pLevelCombo->setCurrentIndex(0);
    w.levelSelectionChanged(-1);
    EXPECT_EQ(w.m_pLevelCombo->currentIndex(), 2) << "a refused level shows the game's level again";

    // The thinking-time list.
    const char* labels[] = {"0:30", "1:00", "1:30", "2:00", "2:30", "3:00",
                            "3:30", "4:00", "4:30", "5:00", "5:30", "10:00"};
    // The first eleven entries rise in steps of 30 seconds, so entry i is (i + 1) * 30, up to 330;
    // the last one jumps to 600.
    const int seconds[] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 600};
    ASSERT_EQ(w.m_pTimeCombo->count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(w.m_pTimeCombo->itemText(i), labels[i]);
        w.m_pTimeCombo->setCurrentIndex(i);
        EXPECT_EQ(engine().m_timeLimit, seconds[i]);
    }
    engine().m_thinking = true;
    // Entry 10 would mean 330 seconds. The combo moves but the limit keeps the 600 set by the last
    // pass of the loop.
    w.m_pTimeCombo->setCurrentIndex(10);
    EXPECT_EQ(engine().m_timeLimit, 600) << "ignored while the computer searches";
    emit w.m_pLevelCombo->activated(0);
    EXPECT_EQ(scope.game().m_level, 2);
    engine().m_thinking = false;
    // The index has to differ from the present 10, or Qt would send no change signal and the limit
    // would stay at 600.
    w.m_pTimeCombo->setCurrentIndex(3);
    EXPECT_EQ(engine().m_timeLimit, 120);

    // Players: "Computer-Man" with side 0 to move starts the computer at once.
    int launched = 0;
    // The replacement only counts and reports success, so no search runs and m_thinking stays set
    // until the test clears it. It holds a reference to the local counter and must be removed
    // before the test returns.
    zu::setZuThreadStarter([&launched]() {
        ++launched;
        return true;
    });
    scope.game().m_gameOver = false;
    engine().m_side = 0;
    emit w.m_pPlayerCombo->activated(1);
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    EXPECT_EQ(board().m_players[1].m_isComputer, 1);
    EXPECT_EQ(launched, 0) << "Man-Computer with side 0 to move waits for the person";
    EXPECT_EQ(w.m_pPlayerLabel[1]->text(), "Computer");
    // Entry 2 makes side 0 the computer, and side 0 is to move, so the choice itself starts the
    // search and the count goes from 0 to 1.
    emit w.m_pPlayerCombo->activated(2);
    EXPECT_EQ(board().m_players[0].m_isComputer, 1);
    EXPECT_EQ(board().m_players[1].m_isComputer, 0);
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(engine().m_thinking);
    emit w.m_pPlayerCombo->activated(0);
    EXPECT_EQ(board().m_players[0].m_isComputer, 1) << "ignored while the computer searches";
    // No search is there to finish, so its end is played by hand: first the flag is cleared, then
    // onComputer(false) is called. Only then is a new choice of players accepted again.
    engine().m_thinking = false;
    drain();
    w.onComputer(false);
    emit w.m_pPlayerCombo->activated(0);
    EXPECT_EQ(board().m_players[0].m_isComputer, 0);
    zu::setZuThreadStarter({});
}

TEST_F(ControlStateTest, BusyStateDisablesItsListAndComesBack)
{
    MainWindow& w = window();
    CurrentGame scope(CurrentGame::make());
    // Two moves with one applied leave a move to go forward to, so Next has a reason to be enabled
    // once the window is idle again.
    CurrentGame::setHistory({0, 1}, 1);
    engine().m_timeLimit = 30;
    // The flag must be set before onComputer(true); as the end of this test shows, the call leaves
    // the controls enabled when no search is running.
    engine().m_thinking = true;
    w.onComputer(true);
    // The countdown starts from the engine's time limit in seconds.
    EXPECT_EQ(w.m_countdown, 30);
    for (QAction* a : {w.m_pFirstAction, w.m_pPrevAction, w.m_pNextAction, w.m_pLastAction, w.m_pRestartAction,
                       w.m_pExplainAction, w.m_pAdviseAction, w.m_pOpenAction, w.m_pSaveAction, w.m_pMenuAction,
                       w.m_pClearAction, w.m_pNewGameMenu->menuAction(), w.m_pOpeningsMenu->menuAction()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    for (QWidget* widget : {static_cast<QWidget*>(w.m_pMoveTable), static_cast<QWidget*>(w.m_pClearSummaryButton),
                            static_cast<QWidget*>(w.m_pTimeCombo), static_cast<QWidget*>(w.m_pLevelCombo),
                            static_cast<QWidget*>(w.m_pPlayerCombo)})
        EXPECT_FALSE(widget->isEnabled());
    // The engine choice is the exception and stays usable during a search.
    EXPECT_TRUE(w.m_pEngineCombo->isEnabled());
    engine().m_thinking = false;
    w.onComputer(false);
    EXPECT_TRUE(w.m_pNextAction->isEnabled());
    EXPECT_TRUE(w.m_pTimeCombo->isEnabled());
    EXPECT_TRUE(w.m_pMenuAction->isEnabled());

    // A search that ended before its busy state began leaves the window usable.
    w.onComputer(true);
    EXPECT_TRUE(w.m_pTimeCombo->isEnabled());
    EXPECT_TRUE(w.m_pMenuAction->isEnabled());
}

TEST_F(ControlStateTest, SmallSlotsAndTheSummary)
{
    MainWindow& w = window();
    CurrentGame scope(CurrentGame::make());
    w.setShowMoves(false);
    EXPECT_FALSE(shown(w.m_pMoveTable));
    EXPECT_FALSE(w.m_pShowMovesAction->isChecked());
    w.showHideMoves();
    EXPECT_TRUE(shown(w.m_pMoveTable));
    EXPECT_TRUE(w.m_pShowMovesAction->isChecked());

    // The starting state is read, not assumed; toggling twice must lead back to it, and the flag
    // has to follow the widget each time.
    const bool before = shown(w.m_pControls);
    w.showHideControls();
    EXPECT_EQ(shown(w.m_pControls), !before);
    EXPECT_EQ(w.m_showControls, !before);
    w.showHideControls();
    EXPECT_EQ(w.m_showControls, before);

    // Give up asks first; "No" changes nothing.
    struct GiveUpGame : TestGame {
        void giveUp() override { ++givenUp; }
        int givenUp = 0;
    };
    auto g = std::make_unique<GiveUpGame>();
    g->m_rows = g->m_cols = 3;
    g->m_gameCode = 9001;  // the core switches only to a game of another code
    // Keeps a plain pointer for reading the counter, since ownership moves to the scope on the
    // next line. It is valid as long as that scope lives.
    GiveUpGame* game = g.get();
    CurrentGame giving(std::move(g));
    // Boxes left from earlier would spoil the count of two below.
    appl().boxes.clear();
    // The answers are used in order: the first call to giveUp() is refused, the second confirmed.
    // Both calls ask, hence two boxes but only one game given up.
    appl().answers = {false, true};
    w.giveUp();
    EXPECT_EQ(game->givenUp, 0);
    w.giveUp();
    EXPECT_EQ(game->givenUp, 1);
    ASSERT_EQ(appl().boxes.size(), 2u);
    EXPECT_EQ(appl().boxes[0].kind, "ask");
    EXPECT_EQ(appl().boxes[0].text, "Are you sure you want to give up?");

    // The summary shows the store's five counters in bold.
    w.setSummaryControls();
    for (QLabel* label : w.m_pSummaryLabel)
        EXPECT_EQ(label->text(), "<b>0</b>");
    EXPECT_EQ(w.m_pSummaryBox->title(), "Summary:");
    EXPECT_EQ(w.m_pClearSummaryButton->text(), "Clear");
    EXPECT_EQ(w.m_pClearSummaryButton->toolTip(), "Clear summary");
}

// The hours appear only from 3600 seconds on, so 3599 is still "59:59". For 3725 the parts are 1
// hour, 2 minutes and 5 seconds, each padded to two digits.
TEST_F(ControlStateTest, ClockTexts)
{
    struct Clock {
        int seconds;
        char const* text;
    };
    for (Clock c : std::vector<Clock>{{0, "00:00"},
                                      {65, "01:05"},
                                      {3599, "59:59"},
                                      {3600, "01:00:00"},
                                      {3725, "01:02:05"},
                                      {36000, "10:00:00"}}) {
        std::ostringstream out;
        MainWindow::writeTimeText(out, c.seconds);
        EXPECT_EQ(out.str(), c.text);
    }
    MainWindow& w = window();
    CurrentGame scope(CurrentGame::make());
    // One clock is below an hour and one above, which shows that each label chooses its format on
    // its own and belongs to the player of the same index.
    scope.game().m_clocks[0] = 65;
    scope.game().m_clocks[1] = 3725;
    w.setGameTime();
    EXPECT_EQ(w.m_pGameTimeLabel[0]->text(), "01:05");
    EXPECT_EQ(w.m_pGameTimeLabel[1]->text(), "01:02:05");
}
