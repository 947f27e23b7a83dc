// The started core's main window for tests that play by mouse: shown at a fixed size, no
// animation, both sides played by hand (the second side the computer again afterwards).
#pragma once

#include <QTest>

#include "engine/cell.h"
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
    }

    bool m_animate = true;

private:
    int m_height;
};
