// The started core's main window for tests that play by mouse: shown at a fixed size, no
// animation, both sides played by hand (the second side the computer again afterwards);
// a press, drag, menu item or listed move given as real mouse events on the board widget.
#pragma once

#include <QTest>

#include "base/myMessages.h"
#include "engine/cell.h"
#include "engine/myMenuP.h"
#include "startedCore.h"
#include "view/widgetBoard.h"
#include "windowFixture.h"

class MouseWindowTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        windowtest::startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    explicit MouseWindowTest(int height = 600) : m_height(height) {}

    void SetUp() override
    {
        window().show();
        window().resize(950, m_height);
        m_animate = engine().m_animate.load();
        engine().m_animate = false;
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
    }
    void TearDown() override
    {
        engine().m_animate = m_animate;
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        board().m_players[1].m_isComputer = 1;
        core().setMode(MODE_PLAY);
    }

    // Chooses the game from its menu entry and starts a new game laid out for the widget.
    void choose(BaseGame& game)
    {
        window().m_pGameActions[game.m_gameCode]->trigger();
        drain();
        ASSERT_EQ(core().getGame(), &game);
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        engine().m_computerDue = false;
        engine().startNewGame();
        (void)widget().grab();
    }

    static WidgetBoard& widget() { return *window().boardWidget(); }
    static QPoint centre(CELL const* c) { return QPoint(c->m_centerX, c->m_centerY); }
    static void click(CELL const* c, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(&widget(), button, {}, centre(c));
    }
    static void drag(CELL const* from, CELL const* to)
    {
        (void)widget().grab();
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(from));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(to));
        drain();
    }
    static void rightClick(CELL const* c)
    {
        QTest::mouseClick(&widget(), Qt::RightButton, {}, centre(c));
        drain();
    }
    // A click on an item of the in-board menu, where the menu was drawn.
    static void clickItem(MenuItem const* item)
    {
        (void)widget().grab();
        ASSERT_TRUE(item);
        ASSERT_GT(item->m_w, 0) << item->m_label << " is drawn";
        const QPoint at(item->m_x + item->m_w / 2, item->m_y + item->m_h / 2);
        QTest::mousePress(&widget(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, at);
        drain();
    }
    // Main Menu › Set Up Position › On.
    static void setupOn()
    {
        window().m_pMenuAction->trigger();
        drain();
        clickItem(core().m_setupItem);
        clickItem(core().m_menuSetup.getItemByCode(MSG_ON));
        ASSERT_EQ(board().m_setupState, 1);
    }
    // The first move the game lists for the side to move that does not end the game, given
    // by mouse: a drag from the piece, or two clicks on a cell for a placement. False when
    // none could be given.
    static bool playListed()
    {
        BaseGame* g = core().getGame();
        (void)widget().grab();  // the cells where the widget now draws them
        GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        int n = g->getListMoves(moves, engine().m_side);
        if (n == -2) {
            // The list stopped at a winning move: the moves the board offers instead, each
            // piece of the side to its marked cells.
            n = 0;
            const STONE side = engine().m_side;
            for (int c = 0; c < board().m_count; ++c) {
                if (board().m_cells[c].m_stone != side)
                    continue;
                g->onSelectCell(&board().m_cells[c], side);
                for (int t = 0; t < board().m_count && n < XEngine::MAX_MOVES; ++t)
                    if (board().m_cells[t].m_available == CELL_AVAILABLE && t != c) {
                        moves[n].from = c;
                        moves[n++].to = t;
                    }
            }
            g->onSelectCell(nullptr, side);
        }
        const int before = engine().m_moveIndex;
        for (int i = 0; i < n && engine().m_moveIndex == before; ++i) {
            CELL* to = board().cell(moves[i].to);
            CELL* from = moves[i].from >= 0 ? board().cell(moves[i].from) : nullptr;
            if (!to || engine().doMove(MOVE_CLASSIFY, to, from) >= MOVE_WON)
                continue;
            if (from) {
                drag(from, to);
            } else {
                click(to);
                if (engine().m_moveIndex == before)
                    click(to);
                drain();
            }
        }
        return engine().m_moveIndex > before;
    }
    // Whole turns played by mouse until `turns` turns stand in the history.
    static void playTurns(int turns)
    {
        for (int guard = 0; guard < 40 && engine().turnNumber() <= turns; ++guard)
            ASSERT_TRUE(playListed()) << "a listed move by mouse";
        ASSERT_EQ(engine().turnNumber(), turns + 1);
    }

    bool m_animate = true;

private:
    int m_height;
};
