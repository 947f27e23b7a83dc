// What the window shows of the game as a person plays it by mouse: a refused drag leaves no
// marks, set-up moves pieces and is cancelled or accepted without leftovers, every new game
// starts with a fresh counter, table, clocks and prompt, a click's message does not outlive
// it, one level is shown everywhere, the sides are shown by the game's own pieces, and a turn
// in parts is one entry of the move table and one step of the navigation.
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "chat/talkHost.h"
#include "engine/cell.h"
#include "engine/games/camelot/camelot.h"
#include "engine/games/gomoku/gomoku.h"
#include "engine/games/stack4/stack4.h"
#include "engine/myMenuP.h"
#include "engine/windowState.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "view/myGridModel.h"
#include "window/myThread.h"

namespace {

using windowtest::cellNamed;

class GameStateByMouse : public MouseWindowTest {
protected:
    void TearDown() override
    {
        if (board().m_setupState == 1)
            board().cancelSetupMode();
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
        MouseWindowTest::TearDown();
        engine().startNewGame();
        drain();
    }

    // The texts of the move table, cell by cell ("row,column:text"), empty cells left out.
    static std::vector<std::string> table()
    {
        MoveModel& m = window().moveModel();
        std::vector<std::string> out;
        for (int r = 0; r < m.rowCount(); ++r)
            for (int c = 0; c < 2; ++c) {
                const QString text = m.data(m.index(r, c)).toString();
                if (!text.isEmpty())
                    out.push_back(std::to_string(r) + "," + std::to_string(c) + ":" + text.toStdString());
            }
        return out;
    }
    static std::string info() { return window().m_pInfoLabel->text().toStdString(); }
    static std::string prompt() { return window().m_pPromptLabel->text().toStdString(); }
    static std::string clocks()
    {
        return window().m_pGameTimeLabel[0]->text().toStdString() + " " +
               window().m_pGameTimeLabel[1]->text().toStdString();
    }
    static std::string position()
    {
        std::string p;
        board().saveToString(p, engine().m_side);
        return p;
    }
    // Time used before the last move, as the clocks show it after a move.
    static void useTime()
    {
        core().getGame()->m_clocks[0] = 75;
        core().getGame()->m_clocks[1] = 42;
        window().setControls();
        ASSERT_EQ(clocks(), "01:15 00:42");
    }
    // What a new game shows: nothing of the game before.
    static void expectFreshWindow()
    {
        drain();
        EXPECT_EQ(info(), "Half-move: 1");
        EXPECT_TRUE(table().empty());
        EXPECT_EQ(window().moveModel().rowCount(), 1);
        QItemSelectionModel* selection = window().m_pMoveTable->selectionModel();
        EXPECT_FALSE(selection->hasSelection());
        EXPECT_FALSE(selection->currentIndex().isValid()) << "no cell of the table is marked";
        EXPECT_EQ(clocks(), "00:00 00:00");
        EXPECT_FALSE(window().m_pFirstAction->isEnabled());
        EXPECT_FALSE(window().m_pPrevAction->isEnabled());
        EXPECT_EQ(prompt(), "");
    }
    // A position of a checkers game in which `mover` takes two men in one capture: its man
    // on `path[0]` jumps over path[1] to path[2] and over path[3] to path[4]; the other side
    // keeps one man far away on `spare`. Cells are (row, column), shifted to the dark squares.
    static void setJumpPosition(STONE mover, std::vector<std::pair<int, int>> const& path, std::pair<int, int> spare,
                                std::vector<CELL*>& cells)
    {
        // The dark squares: those the start position stands on.
        int parity = 0;
        for (int i = 0; i < board().m_count; ++i)
            if (board().m_cells[i].m_stone == 0) {
                parity = (board().m_cells[i].m_row + board().m_cells[i].m_col) % 2;
                break;
            }
        std::string setup;
        board().saveToString(setup, mover);
        for (std::size_t i = 1; i < setup.size(); ++i)
            if (setup[i] != '#')
                setup[i] = '.';
        auto put = [&](std::pair<int, int> rc, char piece) {
            CELL* c = board().isCell(rc.second + parity, rc.first);
            ASSERT_TRUE(c) << rc.first << "," << rc.second;
            setup[static_cast<std::size_t>(c->m_index) + 1] = piece;
            cells.push_back(c);
        };
        const char own = mover == 0 ? 'x' : 'o', other = mover == 0 ? 'o' : 'x';
        for (std::size_t i = 0; i < path.size(); ++i)
            put(path[i], i == 0 ? own : i % 2 ? other : '.');
        put(spare, other);
        core().movesFromString("", setup, "", core().getGame()->m_notation, true);
        drain();
        ASSERT_EQ(board().m_setupState, 2);
        ASSERT_EQ(engine().m_side, mover);
    }
    static std::string nameOf(CELL const* c)
    {
        std::stringstream out;
        c->toString(out, core().getGame()->m_notation);
        return out.str();
    }
};

}  // namespace

// A drag to a cell the piece cannot reach is refused as a click there is: the message, and
// no marks left of targets nothing is selected for.
TEST_F(GameStateByMouse, ARefusedDragLeavesNoTargetMarks)
{
    struct Case {
        BaseGame* game;
        char const *from, *to, *target;  // null: a piece, a cell and a target the game lists
        char const* refusal;
    };
    const std::vector<Case> cases = {
        {&g_ZU.m_cam, "c5", "c7", "c6", "Cell is not available"},
        {&g_ZU.m_camelot, nullptr, nullptr, nullptr, "Cell is not available"},
        {&g_ZU.m_chess, "e2", "e5", "e3", "Square is not available"},
        {&g_ZU.m_americanCheckers, nullptr, nullptr, nullptr, "Square is not available"},
        {&g_ZU.m_xiangqi, nullptr, nullptr, nullptr, "Cell is not available"},
        {&g_ZU.m_breakthrough, nullptr, nullptr, nullptr, "Cell is not available"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_displayName);
        choose(*c.game);
        CELL *from = nullptr, *to = nullptr, *target = nullptr;
        if (c.from) {
            from = cellNamed(c.from);
            to = cellNamed(c.to);
            target = cellNamed(c.target);
        } else {
            GAMEMOVE moves[XEngine::MAX_MOVES];
            engine().resetMoveGroups();
            const int n = c.game->getListMoves(moves, engine().m_side);
            ASSERT_GT(n, 0);
            std::set<int> targets;
            for (int i = 0; i < n; ++i)
                if (moves[i].from == moves[0].from)
                    targets.insert(moves[i].to);
            from = board().cell(moves[0].from);
            target = board().cell(moves[0].to);
            for (int i = 0; i < board().m_count && !to; ++i)
                if (board().m_cells[i].isFree() && !targets.count(i))
                    to = &board().m_cells[i];
        }
        ASSERT_TRUE(from && to && target);
        ASSERT_TRUE(target->isFree());
        drag(from, to);
        EXPECT_EQ(engine().m_moveIndex, 0) << "refused";
        EXPECT_EQ(board().m_from, nullptr);
        EXPECT_NE(target->m_available, CELL_AVAILABLE) << "no target marked with nothing selected";
        EXPECT_EQ(prompt(), c.refusal);
        // A click on what was a target is the click on a cell nothing can reach.
        click(target);
        click(target);
        drain();
        EXPECT_EQ(engine().m_moveIndex, 0);
        EXPECT_EQ(prompt(), c.refusal);
    }
}

// Cancel gives back the game as set-up mode found it: its board, moves, counter and clocks.
TEST_F(GameStateByMouse, CancellingSetUpGivesBackTheGame)
{
    for (BaseGame* game :
         std::vector<BaseGame*>{&g_ZU.m_xiangqi, &g_ZU.m_chess, &g_ZU.m_americanCheckers, &g_ZU.m_amazons}) {
        SCOPED_TRACE(game->m_displayName);
        choose(*game);
        if (game == &g_ZU.m_xiangqi) {
            drag(cellNamed("h3"), cellNamed("e3"));
            ASSERT_EQ(engine().m_moveIndex, 1) << "h3-e3";
            ASSERT_TRUE(playListed()) << "the reply";
        } else if (game == &g_ZU.m_chess) {
            drag(cellNamed("e2"), cellNamed("e4"));
            drag(cellNamed("e7"), cellNamed("e5"));
        } else {
            playTurns(2);
        }
        ASSERT_EQ(engine().turnNumber(), 3);
        useTime();
        const std::string before = position(), shown = info(), times = clocks();
        const std::vector<std::string> moves = table();
        const int index = engine().m_moveIndex, count = engine().m_moveCount;
        ASSERT_FALSE(moves.empty());

        setupOn();
        // Something changes on the board in set-up.
        CELL *piece = nullptr, *free = nullptr;
        for (int i = 0; i < board().m_count; ++i) {
            CELL& cell = board().m_cells[i];
            if (!piece && (cell.m_stone == 0 || cell.m_stone == 1))
                piece = &cell;
            if (!free && cell.isFree())
                free = &cell;
        }
        ASSERT_TRUE(piece && free);
        drag(piece, free);
        ASSERT_NE(position(), before);

        window().m_pCancelAction->trigger();
        drain();
        EXPECT_NE(board().m_setupState, 1);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(engine().m_moveIndex, index);
        EXPECT_EQ(engine().m_moveCount, count);
        EXPECT_EQ(info(), shown);
        EXPECT_EQ(table(), moves);
        EXPECT_EQ(clocks(), times);
        EXPECT_FALSE(window().m_pSetupToolBar->isVisibleTo(&window()));
        EXPECT_TRUE(window().m_pFileToolBar->isVisibleTo(&window()));
        // And the game goes on from there.
        if (game == &g_ZU.m_chess) {
            drag(cellNamed("g1"), cellNamed("f3"));
            EXPECT_EQ(engine().m_moveIndex, index + 1);
        } else {
            EXPECT_TRUE(playListed());
        }
    }
}

// An accepted set-up is a new start: nothing of the game before it stays in the window.
TEST_F(GameStateByMouse, AfterASetUpNothingOfTheGameBeforeStays)
{
    for (BaseGame* game : std::vector<BaseGame*>{&g_ZU.m_americanCheckers, &g_ZU.m_chess}) {
        SCOPED_TRACE(game->m_displayName);
        choose(*game);
        if (game == &g_ZU.m_chess) {
            drag(cellNamed("e2"), cellNamed("e4"));
            drag(cellNamed("e7"), cellNamed("e5"));
            drag(cellNamed("g1"), cellNamed("f3"));
        } else {
            playTurns(3);
        }
        useTime();
        window().onTableMoveClicked(window().moveModel().index(0, 1));
        ASSERT_TRUE(window().m_pMoveTable->selectionModel()->hasSelection());
        setupOn();
        // The set-up position: a piece of the side to move one cell on.
        if (game == &g_ZU.m_chess) {
            drag(cellNamed("a2"), cellNamed("a3"));
        } else {
            CELL* man = nullptr;
            for (int i = 0; i < board().m_count && !man; ++i)
                if (board().m_cells[i].m_stone == 0)
                    for (CELL* next : board().m_cells[i].m_next)
                        if (next && next->isFree() && !man && next->m_row > board().m_cells[i].m_row &&
                            next->m_col != board().m_cells[i].m_col) {
                            man = &board().m_cells[i];
                            drag(man, next);
                        }
            ASSERT_TRUE(man);
        }
        window().m_doneAction.action()->trigger();
        drain();
        ASSERT_EQ(board().m_setupState, 2) << board().prompt();
        expectFreshWindow();
        EXPECT_TRUE(playListed() || game == &g_ZU.m_chess) << "play goes on from the set-up";
    }
}

// In set-up a drag moves the piece, and only it.
TEST_F(GameStateByMouse, ASetUpDragMovesThePiece)
{
    choose(g_ZU.m_chess);
    setupOn();
    const std::string before = position();
    CELL* a2 = cellNamed("a2");
    CELL* e7 = cellNamed("e7");
    drag(a2, e7);
    const std::string after = position();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 1; i < after.size(); ++i) {
        const int cell = static_cast<int>(i) - 1;
        if (cell == a2->m_index || cell == e7->m_index)
            continue;
        EXPECT_EQ(after[i], before[i]) << "cell " << cell << " keeps its piece";
    }
    EXPECT_TRUE(a2->isFree());
    EXPECT_EQ(e7->m_stone, 0);
    EXPECT_EQ(e7->m_type, 4) << "the white pawn stands on e7";
    // A drag from an empty square changes nothing.
    drag(cellNamed("e4"), cellNamed("d5"));
    EXPECT_EQ(position(), after);
}

// In checkers set-up every click on a square counts, however quickly it follows the one
// before (a quick second click arrives as a double click): man, king, the other side's man
// and king, empty. The clicks go through the window, as the system delivers them.
TEST_F(GameStateByMouse, QuickSetUpClicksEachCount)
{
    choose(g_ZU.m_americanCheckers);
    setupOn();
    window().m_pClearAction->trigger();
    drain();
    (void)widget().grab();
    CELL* square = nullptr;
    for (int i = 0; i < board().m_count && !square; ++i)
        if (board().m_cells[i].m_stone == STONE_FREE)
            square = &board().m_cells[i];
    ASSERT_TRUE(square);
    const QPoint at = widget().mapTo(&window(), centre(square));
    struct Piece {
        int stone, type;
    } const cycle[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {STONE_FREE, 0},
                       {0, 0}, {0, 1}, {1, 0}, {1, 1}, {STONE_FREE, 0}};
    for (int delay : {1, 400}) {
        SCOPED_TRACE(delay);
        for (Piece const& p : cycle) {
            QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, at, delay);
            EXPECT_EQ(square->m_stone, p.stone);
            if (p.stone != STONE_FREE) {
                EXPECT_EQ(square->m_type, p.type);
            }
        }
    }
}

// However a new game starts (a board size chosen, a click after the game's end), the window
// shows it fresh: counter, table, clocks, navigation and prompt.
TEST_F(GameStateByMouse, ANewGameStartsWithAFreshWindow)
{
    Stack4& game = g_ZU.m_stack4;
    choose(game);
    if (game.m_rows == 7) {
        ASSERT_TRUE(game.setSizes(2));
        engine().startNewGame();
        (void)widget().grab();
    }
    auto place = [](char const* name) {
        click(cellNamed(name));
        click(cellNamed(name));
        drain();
    };
    place("e1");
    ASSERT_EQ(engine().m_moveIndex, 1);
    useTime();
    rightClick(cellNamed("c5"));
    ASSERT_EQ(prompt(), "Cell is not available");

    // Game › Properties › Board Size › 7 x 7.
    window().m_pPropertiesAction->trigger();
    drain();
    MyMenuP* menu = MyMenuP::s_me;
    ASSERT_TRUE(menu);
    MenuItem* seven = nullptr;
    for (int i = 0; i < menu->m_count; ++i)
        if (menu->m_items[i].m_code == MenuItem::CODE_SIZE && menu->m_items[i].m_value == 0)
            seven = &menu->m_items[i];
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->m_label, "7 x 7");
    appl().answers.push_back(true);  // the game in progress may go
    clickItem(seven);
    ASSERT_EQ(game.m_rows, 7);
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY);
    expectFreshWindow();

    // A game to its end: four in column e; then a click shows "click to start", the next
    // starts a new game.
    (void)widget().grab();
    for (char const* name : {"e1", "a1", "e2", "a2", "e3", "a3", "e4"})
        place(name);
    ASSERT_TRUE(game.m_gameOver);
    ASSERT_EQ(core().m_mode.load(), MODE_GAME_OVER);
    useTime();
    click(cellNamed("c3"));
    drain();
    ASSERT_EQ(core().m_mode.load(), MODE_WAIT_NEW_GAME);
    click(cellNamed("c3"));
    drain();
    ASSERT_FALSE(game.m_gameOver);
    EXPECT_EQ(core().m_mode.load(), MODE_PLAY);
    expectFreshWindow();
    game.setSizes(2);
    engine().startNewGame();
}

// At a game's end the counter shows the number of the last half-move played (there is no
// next one): a mate by the second side and one by the first, and a four in a row; a step
// back shows the half-move to be played there again.
TEST_F(GameStateByMouse, AFinishedGameCountsTheHalfMovesPlayed)
{
    struct Case {
        BaseGame* game;
        std::vector<std::pair<char const*, char const*>> moves;  // from, to ("" places on to)
    } cases[] = {
        {&g_ZU.m_chess, {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}},
        {&g_ZU.m_chess,
         {{"e2", "e4"}, {"e7", "e5"}, {"f1", "c4"}, {"b8", "c6"}, {"d1", "h5"}, {"g8", "f6"}, {"h5", "f7"}}},
        {&g_ZU.m_stack4, {{"", "a1"}, {"", "b1"}, {"", "a2"}, {"", "b2"}, {"", "a3"}, {"", "b3"}, {"", "a4"}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.game->m_displayName) + " in " + std::to_string(c.moves.size()));
        choose(*c.game);
        for (auto const& [from, to] : c.moves) {
            if (*from) {
                drag(cellNamed(from), cellNamed(to));
            } else {
                click(cellNamed(to));
                click(cellNamed(to));
                drain();
            }
        }
        ASSERT_EQ(engine().m_moveIndex, static_cast<int>(c.moves.size()));
        ASSERT_TRUE(c.game->m_gameOver);
        window().setControls();
        EXPECT_EQ(info(), "Half-move: " + std::to_string(c.moves.size()));
        window().m_pPrevAction->trigger();
        drain();
        EXPECT_EQ(info(), "Half-move: " + std::to_string(c.moves.size()));
        window().m_pNextAction->trigger();
        drain();
        EXPECT_EQ(info(), "Half-move: " + std::to_string(c.moves.size()));
        engine().startNewGame();
    }
}

// Restart asks first while a game is in progress, by its tool bar button: No keeps the
// game, Yes starts a new one. At the start and at a game's end it asks nothing.
TEST_F(GameStateByMouse, RestartKeepsAGameInProgressUnlessTheQuestionIsAnsweredYes)
{
    auto asked = [] {
        int n = 0;
        for (RecordingAppl::Box const& b : appl().boxes)
            n += b.kind == "ask";
        return n;
    };
    auto restartButton = [] {
        (void)window().grab();
        QWidget* button = window().m_pFileToolBar->widgetForAction(window().m_pRestartAction);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        drain();
    };
    appl().answers.clear();
    struct Case {
        BaseGame* game;
        char const* from;
        char const* to;
    } cases[] = {
        {&g_ZU.m_chess, "e2", "e4"},
        {&g_ZU.m_russianCheckers, "c3", "d4"},
        {&g_ZU.m_ataxx, "a1", "b2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_displayName);
        choose(*c.game);
        int questions = asked();
        restartButton();
        EXPECT_EQ(asked(), questions) << "nothing to lose at the start";

        drag(cellNamed(c.from), cellNamed(c.to));
        ASSERT_EQ(engine().m_moveIndex, 1);
        const std::string played = position();
        appl().answers.push_back(false);
        restartButton();
        EXPECT_EQ(asked(), questions + 1);
        EXPECT_EQ(engine().m_moveIndex, 1) << "No keeps the game";
        EXPECT_EQ(engine().m_moveCount, 1);
        EXPECT_EQ(position(), played);

        window().m_pRestartAction->trigger();  // F5 and the Game menu ask too
        EXPECT_EQ(asked(), questions + 2);
        EXPECT_EQ(engine().m_moveIndex, 1);

        appl().answers.push_back(true);
        restartButton();
        EXPECT_EQ(asked(), questions + 3);
        EXPECT_EQ(engine().m_moveIndex, 0) << "Yes starts a new game";
        EXPECT_EQ(engine().m_moveCount, 0);
    }

    // A finished game is restarted without a question.
    choose(g_ZU.m_chess);
    for (auto const& [from, to] : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}})
        drag(cellNamed(from), cellNamed(to));
    ASSERT_TRUE(g_ZU.m_chess.m_gameOver);
    const int questions = asked();
    window().m_pRestartAction->trigger();
    drain();
    EXPECT_EQ(asked(), questions);
    EXPECT_EQ(engine().m_moveCount, 0);
}

// A click's message goes when what it spoke of is over: a new game, a menu, a turned board,
// a step through the game, or a few seconds (a dialog opened meanwhile). Chess and checkers
// speak of squares.
TEST_F(GameStateByMouse, AClickMessageDoesNotOutliveIt)
{
    choose(g_ZU.m_chess);
    drag(cellNamed("e2"), cellNamed("e4"));
    CELL* empty = cellNamed("d5");
    struct Clearing {
        char const* name;
        void (*act)();
    };
    const std::vector<Clearing> actions = {
        {"the menu opened", [] { window().m_pMenuAction->trigger(); }},
        {"the board turned",
         [] {
             window().m_pMenuAction->trigger();
             drain();
             MenuItem* options = core().m_menuMain.getItemByCode(MSG_MENU_OPTIONS);
             clickItem(options);
             clickItem(core().m_menuDisplay.getItemByCode(MSG_BOARD_COORDINATES));
             clickItem(core().m_menuCoordinates.getItemByCode(board().m_rowsFromTop ? MSG_FROM_BOTTOM : MSG_FROM_TOP));
         }},
        {"the board turned by the chat", [] { zu::talkHost().turnBoard(); }},
        {"a step back", [] { window().m_pPrevAction->trigger(); }},
        {"five seconds (a dialog looked at meanwhile)",
         [] {
             for (int i = 0; i < 5; ++i)
                 window().onSecondTimer();
         }},
        {"a new game",
         [] {
             appl().answers.push_back(true);
             window().m_pRestartAction->trigger();
         }},
    };
    for (Clearing const& a : actions) {
        SCOPED_TRACE(a.name);
        core().setMode(MODE_PLAY);
        if (engine().m_moveIndex == 0)
            drag(cellNamed("e2"), cellNamed("e4"));
        rightClick(empty);
        ASSERT_EQ(prompt(), "Square is not available");
        window().onSecondTimer();
        ASSERT_EQ(prompt(), "Square is not available") << "still there a second later";
        a.act();
        drain();
        EXPECT_EQ(prompt(), "");
        window().cancel();
        drain();
    }
    window().m_pPrevAction->trigger();
    window().m_pPrevAction->trigger();
    drain();
    window().onSecondTimer();
    EXPECT_EQ(prompt(), mylb::getMessage(MSG_BEGIN_GAME)) << "the start reached, said";

    // The computer's hint stays until the next game.
    g_ZU.m_chess.setLevel(0);
    engine().m_timeLimit = 1;
    window().m_pAdviseAction->trigger();
    for (int i = 0; i < 3000 && (engine().isBusy() || zu::isWorkerRunning()); ++i)
        QTest::qWait(2);
    drain();
    ASSERT_EQ(prompt().rfind("Suggested move", 0), 0u) << prompt();
    appl().answers.push_back(true);
    window().m_pRestartAction->trigger();
    drain();
    EXPECT_EQ(prompt(), "");
    engine().m_timeLimit = 120;

    // Checkers' squares; the cells of a board without squares.
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_americanCheckers, &g_ZU.m_internationalCheckers, &g_ZU.m_cam}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        CELL* free = nullptr;
        for (int i = 0; i < board().m_count && !free; ++i)
            if (board().m_cells[i].isFree() && board().m_cells[i].m_available != CELL_AVAILABLE)
                free = &board().m_cells[i];
        ASSERT_TRUE(free);
        rightClick(free);
        EXPECT_EQ(prompt(), g == &g_ZU.m_cam ? "Cell is not available" : "Square is not available");
    }
}

// The level the game plays at is the one the panel and the in-board menu show, whichever
// way it was chosen, and at once.
TEST_F(GameStateByMouse, OneLevelIsShownEverywhere)
{
    // Chess: 1-Baby in the panel is the level the menu marks.
    choose(g_ZU.m_chess);
    QComboBox* levels = window().m_pLevelCombo;
    levels->setCurrentIndex(0);
    emit levels->activated(0);
    ASSERT_EQ(g_ZU.m_chess.m_level, 0);
    window().m_pMenuAction->trigger();
    drain();
    clickItem(core().m_levelItem);
    auto levelItem = [](int level) -> MenuItem* {
        for (int i = 0; i < core().m_menuLevel.m_count; ++i)
            if (core().m_menuLevel.m_items[i].m_code == MenuItem::CODE_LEVEL &&
                core().m_menuLevel.m_items[i].m_value == level)
                return &core().m_menuLevel.m_items[i];
        return nullptr;
    };
    for (int level = 0; level < g_ZU.m_chess.m_levelCount; ++level)
        EXPECT_EQ(levelItem(level)->m_selected, level == 0) << level;
    // Main Menu › Level › Amateur: the panel shows it while the menu is still open.
    clickItem(levelItem(3));
    EXPECT_EQ(core().m_mode.load(), MODE_MENU);
    EXPECT_EQ(g_ZU.m_chess.m_level, 3);
    EXPECT_EQ(levels->currentIndex(), 3);
    EXPECT_EQ(levels->currentText().toStdString(), std::string("4-") + mylb::getMessage(182));
    window().cancel();
    drain();
    EXPECT_EQ(levels->currentIndex(), 3);
}

// Every game as the controls show it once chosen: the level box shows the level the game
// plays at, and the players panel, the clocks and the mark of the side to move show its
// sides by a piece the game plays with.
TEST_F(GameStateByMouse, EveryGameShowsItsLevelAndItsPieces)
{
    int checked = 0;
    for (int i = 0; i < BaseGame::m_totalGames; ++i) {
        BaseGame* g = BaseGame::m_pGames[i];
        if (!g || !g->m_hasRules || !window().m_pGameActions[g->m_gameCode])
            continue;
        window().m_pGameActions[g->m_gameCode]->trigger();
        drain();
        if (core().getGame() != g)
            continue;
        SCOPED_TRACE(g->m_displayName);
        QComboBox* levels = window().m_pLevelCombo;
        ASSERT_EQ(levels->count(), g->m_levelCount);
        if (g->m_levelCount > 0) {
            EXPECT_GE(g->m_level, 0);
            EXPECT_LT(g->m_level, g->m_levelCount) << "the game plays at one of its levels";
            EXPECT_EQ(levels->currentIndex(), g->m_level);
        }
        if (g->m_singlePlayer)
            continue;
        engine().startNewGame();
        std::set<int> types;
        for (int c = 0; c < board().m_count; ++c)
            if (board().m_cells[c].m_stone == 0 || board().m_cells[c].m_stone == 1)
                types.insert(board().m_cells[c].m_type);
        // A board that starts empty is played with the plain stones of type 0.
        if (types.empty())
            types.insert(0);
        EXPECT_TRUE(types.count(g->m_infoType)) << "drawn as piece type " << g->m_infoType;
        ++checked;
    }
    EXPECT_GT(checked, 40);
    EXPECT_EQ(g_ZU.m_chad.m_infoType, 9) << "Chad's sides are its kings";
    EXPECT_STREQ(g_ZU.m_chad.getStoneName(0), "White") << "the first player";
}

// A turn made in parts is one entry of the table, in its side's column, its parts joined as
// the game writes them; the counter counts turns; a step back or forward is a whole turn.
TEST_F(GameStateByMouse, OneTurnIsOneEntry)
{
    // Amazons: the queen move and its arrow.
    choose(g_ZU.m_amazons);
    click(cellNamed("d1"));
    click(cellNamed("d7"));
    click(cellNamed("d7"));
    click(cellNamed("d9"));
    click(cellNamed("d9"));
    drain();
    ASSERT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(table(), std::vector<std::string>{"0,0:d1-d7/d9"});
    EXPECT_EQ(info(), "Half-move: 2");
    ASSERT_TRUE(playListed());
    EXPECT_EQ(info(), "Half-move: 2") << "the queen has moved, the arrow is still to come";
    ASSERT_TRUE(playListed());
    ASSERT_EQ(engine().m_moveIndex, 4);
    ASSERT_EQ(table().size(), 2u);
    EXPECT_EQ(table()[1].rfind("0,1:", 0), 0u) << table()[1];
    EXPECT_EQ(info(), "Half-move: 3");
    window().m_pPrevAction->trigger();
    drain();
    EXPECT_EQ(engine().m_moveIndex, 2) << "back by the whole turn";
    EXPECT_EQ(info(), "Half-move: 2");
    window().m_pPrevAction->trigger();
    window().m_pNextAction->trigger();
    drain();
    EXPECT_EQ(engine().m_moveIndex, 2) << "forward by the whole turn";
    window().m_pNextAction->trigger();
    drain();
    EXPECT_EQ(engine().m_moveIndex, 4);

    // Barrier, Isola, Neutron, and two moves a turn in a checkers variant: whatever the
    // parts, one entry per turn in the column of its side.
    for (BaseGame* g :
         std::vector<BaseGame*>{&g_ZU.m_barrier, &g_ZU.m_isola, &g_ZU.m_neutron, &g_ZU.m_russian2StepCheckers}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        playTurns(3);
        // The turns, by the rule of these games: a turn ends where the side changes.
        std::vector<int> sides;
        for (int i = 0; i < engine().m_moveIndex; ++i)
            if (i == 0 || engine().m_history[i].side != engine().m_history[i - 1].side)
                sides.push_back(engine().m_history[i].side);
        ASSERT_EQ(sides.size(), 3u);
        EXPECT_GT(engine().m_moveIndex, 3) << "some turn had parts";
        const std::vector<std::string> entries = table();
        ASSERT_EQ(entries.size(), 3u);
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_EQ(entries[t].substr(2, 1), std::to_string(sides[t])) << entries[t];
        EXPECT_EQ(info(), "Half-move: 4");
    }

    // Checkers: a man takes two by mouse, c3-e5-g7.
    choose(g_ZU.m_americanCheckers);
    std::vector<CELL*> cells;
    setJumpPosition(0, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {7, 1}, cells);
    ASSERT_EQ(cells.size(), 6u);
    drag(cells[0], cells[2]);
    ASSERT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(info(), "Half-move: 1") << "the capture goes on";
    drag(cells[2], cells[4]);
    ASSERT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(table(),
              std::vector<std::string>{"0,0:" + nameOf(cells[0]) + "-" + nameOf(cells[2]) + "-" + nameOf(cells[4])});
    EXPECT_EQ(info(), "Half-move: 2");
}

// The computer's capture of several men is one entry too.
TEST_F(GameStateByMouse, TheComputersCaptureChainIsOneEntry)
{
    for (BaseGame* g : std::vector<BaseGame*>{&g_ZU.m_americanCheckers, &g_ZU.m_canadaCheckers}) {
        SCOPED_TRACE(g->m_displayName);
        choose(*g);
        const int level = g->m_level;
        g->setLevel(0);
        engine().m_timeLimit = 2;
        std::vector<CELL*> cells;
        setJumpPosition(1, {{5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}, {0, 6}, cells);
        board().m_players[1].m_isComputer = 1;
        engine().m_computerDue = true;
        // The move is due until the computer starts, and busy until its thread has ended: only
        // then is the board the GUI thread's to read again.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline && (engine().isBusy() || zu::isWorkerRunning()))
            QTest::qWait(5);
        drain();
        ASSERT_EQ(engine().m_side, 0) << "the computer has played";
        ASSERT_EQ(engine().m_moveIndex, 2) << "two jumps";
        EXPECT_EQ(table(), std::vector<std::string>{"0,1:" + nameOf(cells[0]) + "-" + nameOf(cells[2]) + "-" +
                                                    nameOf(cells[4])});
        EXPECT_EQ(info(), "Half-move: 2");
        board().m_players[1].m_isComputer = 0;
        g->setLevel(level);
        engine().m_timeLimit = 120;
    }
}

// An option that starts a new game asks before it drops a game in progress: No keeps the
// game and the option, Yes starts the new game with it; without a move nothing is asked.
TEST_F(GameStateByMouse, AnOptionThatStartsANewGameAsksBeforeDroppingOne)
{
    struct Case {
        BaseGame* game;
        char const* label;  // the option's item in the game's menu (a submenu's item after ">")
        int moves;          // placements made before
        bool yes;
        // The option as the game holds it.
        std::function<int()> option;
    };
    Stack4& stack4 = g_ZU.m_stack4;
    GomokuBase& gomoku = g_ZU.m_gomoku;
    auto rows = [&stack4] { return stack4.m_rows; };
    auto rule = [&gomoku] { return gomoku.getSubCode() & 3; };
    const Case cases[] = {
        {&stack4, "7 x 7", 2, false, rows}, {&stack4, "7 x 7", 2, true, rows}, {&stack4, "7 x 7", 0, false, rows},
        {&gomoku, ">2", 1, false, rule},    {&gomoku, ">2", 1, true, rule},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.yes ? " yes " : " no ") + std::to_string(c.moves));
        choose(*c.game);
        if (c.game == &stack4 && stack4.m_rows == 7) {
            ASSERT_TRUE(stack4.setSizes(2));
            engine().startNewGame();
        }
        if (c.game == &gomoku && (gomoku.getSubCode() & 3) != 1) {
            gomoku.setSubCode(1);
            engine().startNewGame();
        }
        (void)widget().grab();
        const int before = c.option();
        for (int i = 0; i < c.moves; ++i) {
            CELL* cell = nullptr;
            for (int k = 0; k < board().m_count && !cell; ++k)
                if (board().m_cells[k].isFree() && board().m_cells[k].m_available == CELL_AVAILABLE)
                    cell = &board().m_cells[k];
            ASSERT_TRUE(cell);
            click(cell);
            click(cell);
            drain();
        }
        ASSERT_EQ(engine().m_moveIndex, c.moves);
        const std::size_t boxes = appl().boxes.size();
        // Only this question's answer waits: an answer an earlier test left is not taken.
        appl().answers.clear();
        appl().answers.push_back(c.yes);

        window().m_pPropertiesAction->trigger();
        drain();
        std::string label = c.label;
        if (label[0] == '>') {
            // Gomoku: Opening rules > the rule at that place.
            MenuItem* rules = nullptr;
            for (int i = 0; i < MyMenuP::s_me->m_count; ++i)
                if (MyMenuP::s_me->m_items[i].m_code == MSG_OPENING_RULES)
                    rules = &MyMenuP::s_me->m_items[i];
            clickItem(rules);
            const int at = std::stoi(label.substr(1));
            ASSERT_GT(MyMenuP::s_me->m_count, at);
            clickItem(&MyMenuP::s_me->m_items[at]);
        } else {
            MenuItem* item = nullptr;
            for (int i = 0; i < MyMenuP::s_me->m_count; ++i)
                if (MyMenuP::s_me->m_items[i].m_label == label)
                    item = &MyMenuP::s_me->m_items[i];
            clickItem(item);
        }
        const bool asked = appl().boxes.size() > boxes && appl().boxes.back().kind == "ask";
        EXPECT_EQ(asked, c.moves > 0);
        if (!asked)
            appl().answers.clear();
        const bool changed = c.moves == 0 || c.yes;
        EXPECT_EQ(c.option() != before, changed);
        EXPECT_EQ(engine().m_moveIndex, changed ? 0 : c.moves) << "the game in progress stays unless Yes";
        core().setMode(MODE_PLAY);
    }
    stack4.setSizes(2);
    gomoku.setSubCode(1);
    engine().startNewGame();
}
