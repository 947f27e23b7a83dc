// One main window per test suite, built over the core with a recording application object
// that answers every question; and a scope that makes a test game current with chosen flags.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/xbase.h"
#include "support/recordingAppl.h"
#include "support/testGame.h"
#include "window/mainWindow.h"
#include "window/qtxEnv.h"

class WindowTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        mylb::loadMessages();
        s_appl = std::make_unique<RecordingAppl>();
        s_window = std::make_unique<MainWindow>();
        g_pWindow = s_window.get();
    }
    static void TearDownTestSuite()
    {
        g_pWindow = nullptr;
        s_window.reset();
        s_appl.reset();
    }

    // Declared before a second window in the same scope: once that window is gone, the
    // suite's window takes the core back as its constructor had it (the environment with
    // its call queue, the window agent, the game menus of the categories).
    class TakeBack {
    public:
        TakeBack()
        {
            for (int i = 0; i < GAME_CATEGORIES; ++i)
                m_menus[i] = core().m_categories[i].m_qmenu;
        }
        ~TakeBack()
        {
            for (int i = 0; i < GAME_CATEGORIES; ++i)
                core().m_categories[i].m_qmenu = m_menus[i];
            g_pWindow = s_window.get();
            QTXEnv::me().bind(s_window.get());
            QTXEnv::me().m_enabled = true;
            s_window->m_qzu.install();
        }
        TakeBack(TakeBack const&) = delete;
        TakeBack& operator=(TakeBack const&) = delete;

    private:
        QMenu* m_menus[GAME_CATEGORIES] = {};
    };

    static MainWindow& window() { return *s_window; }
    static RecordingAppl& appl() { return *s_appl; }
    static XBase& core() { return *XBase::me(); }
    static BaseBoard& board() { return *XBase::me()->m_pBoard; }
    static XEngine& engine() { return XBase::me()->m_engine; }

    // Runs the calls the environment posted.
    static void drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A game may make its start on a worker (a sudoku puzzle): waits until it is on the
    // board, so the next step (or test) finds the core at rest.
    static void waitWhileBusy()
    {
        for (int i = 0; i < 1000 && engine().isBusy(); ++i)
            QTest::qWait(10);
        drain();
    }

    // The actions of a menu or tool bar by text; "-" for a separator, ">title" for a submenu.
    static std::vector<std::string> texts(QList<QAction*> const& actions)
    {
        std::vector<std::string> out;
        for (QAction* a : actions) {
            if (a->isSeparator())
                out.push_back("-");
            else if (a->menu())
                out.push_back(">" + a->menu()->title().toStdString());
            else if (!a->text().isEmpty())
                out.push_back(a->text().toStdString());
            else
                out.push_back("[widget]");
        }
        return out;
    }

    // A menu of the menu bar opened by a click on its title, then its entry clicked, as a
    // person chooses "File › Save".
    static void clickMenu(QMenu* menu, QAction* entry)
    {
        ASSERT_TRUE(menu && entry);
        QMenuBar* bar = window().menuBar();
        const QRect title = bar->actionGeometry(menu->menuAction());
        ASSERT_FALSE(title.isEmpty()) << menu->title().toStdString() << " is in the menu bar";
        QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
        drain();
        ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString() << " opened";
        const QRect where = menu->actionGeometry(entry);
        ASSERT_FALSE(where.isEmpty()) << entry->text().toStdString() << " is in its menu";
        ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, where.center());
        drain();
    }

private:
    static inline std::unique_ptr<RecordingAppl> s_appl;
    static inline std::unique_ptr<MainWindow> s_window;
};

// A test game current in the core (and so in the window) for the scope's life; the engine's
// history and the players are emptied before and after.
class CurrentGame {
public:
    explicit CurrentGame(std::unique_ptr<TestGame> game) : m_game(std::move(game)), m_previous(XBase::me()->getGame())
    {
        reset();
        switchTo(m_game.get());
        XBase::me()->m_pBoard->initBoard();
    }
    ~CurrentGame()
    {
        reset();
        XBase::me()->setMode(MODE_PLAY);
        switchTo(m_previous);
        if (m_previous)
            XBase::me()->m_pBoard->initBoard();
    }
    CurrentGame(CurrentGame const&) = delete;
    CurrentGame& operator=(CurrentGame const&) = delete;

    TestGame& game() { return *m_game; }

    static void reset()
    {
        XEngine& e = XBase::me()->m_engine;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_side = 0;
        for (PlayerRecord& p : XBase::me()->m_pBoard->m_players)
            p.m_isComputer = 0;
        XBase::me()->m_pBoard->m_setupState = 0;
        MyMenuP::s_text.clear();
        MyMenuP::s_textCode.clear();
        // A note the game before left for the window's timer ("Victory") is not this game's.
        if (MyEnv* env = MyEnv::pMe) {
            std::string text;
            int code = 0;
            env->takeNote(text, code);
        }
    }
    // Records moves by the given sides (each to the cell of its index), `applied` of them now
    // applied (all when negative).
    static void setHistory(std::vector<int> const& sides, int applied = -1)
    {
        XEngine& e = XBase::me()->m_engine;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            e.m_history[i] = XMoveH();
            e.m_history[i].to = static_cast<int>(i);
            e.m_history[i].side = sides[i];
        }
        e.m_moveCount = static_cast<int>(sides.size());
        e.m_moveIndex = applied < 0 ? e.m_moveCount : applied;
        // The other side moves after the last applied move.
        e.m_side = e.m_moveIndex > 0 && sides[static_cast<std::size_t>(e.m_moveIndex) - 1] == 0 ? 1 : 0;
    }

    static std::unique_ptr<TestGame> make(int code = 9000)
    {
        auto g = TestGame::square(4, 4);
        g->m_gameCode = code;
        g->m_displayName = "Test Game";
        return g;
    }

private:
    // The core takes a game of the current one's code for the current one, so a test game
    // that shares the code of a real one goes in (and out) by way of no game.
    static void switchTo(BaseGame* game)
    {
        XBase& core = *XBase::me();
        BaseGame* current = core.getGame();
        if (game && current && current != game && current->m_gameCode == game->m_gameCode) {
            current->saveGame();
            core.setGame(nullptr);
        }
        core.setGame(game);
    }

    std::unique_ptr<TestGame> m_game;
    BaseGame* m_previous;
};
