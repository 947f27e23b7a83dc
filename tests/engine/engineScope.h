// Makes a test game current on the core's board with the engine in a known state, and
// puts the previous game, the players and the engine's switches back afterwards.
#pragma once

#include <memory>
#include <utility>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

template <class Game> class EngineScope {
public:
    explicit EngineScope(std::unique_ptr<Game> game) : m_game(std::move(game)), m_previous(XBase::me()->getGame())
    {
        XEngine& e = engine();
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_animate = false;
        e.m_interactive = true;
        e.m_endHandling = true;
        e.m_timeLimit = 0;
        e.m_optimMode = 0;
        e.m_computerDue = false;
        e.m_thinking = false;
        for (int i = 0; i < 2; ++i) {
            m_kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        XBase::me()->setGame(m_game.get());
        board().initBoard(*m_game);
    }
    ~EngineScope()
    {
        XEngine& e = engine();
        e.m_animate = true;
        e.m_interactive = true;
        e.m_endHandling = true;
        e.m_timeLimit = 120;
        e.m_optimMode = 0;
        e.m_computerDue = false;
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_searchLevel = XEngine::ROOT_LEVEL;  // outside a search, moves are listed at the root
        e.resetMoveGroups();
        for (int i = 0; i < 2; ++i)
            board().m_players[i].m_isComputer = m_kinds[i];
        board().resetAnimation();
        XBase::me()->setMode(MODE_PLAY);
        XBase::me()->setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }
    EngineScope(EngineScope const&) = delete;
    EngineScope& operator=(EngineScope const&) = delete;

    Game& game() { return *m_game; }
    BaseBoard& board() { return *XBase::me()->m_pBoard; }
    XEngine& engine() { return XBase::me()->m_engine; }
    CELL* cell(int index) { return board().cell(index); }

private:
    std::unique_ptr<Game> m_game;
    BaseGame* m_previous;
    int m_kinds[2] = {0, 0};
};

#include <thread>
#include <vector>

#include "engine/launchers.h"

// Worker threads the engine asks for while it lives: real threads that run the engine's
// thread bodies, joined by the test (the test thread plays the window's part).
class WorkerThreads {
public:
    WorkerThreads()
    {
        zu::setZuThreadStarter([this] {
            ++m_started;
            m_threads.emplace_back([] { XEngine::pMe->runThread(); });
            return true;
        });
        zu::setZuOptimizeThreadStarter([this] {
            m_threads.emplace_back([] { XEngine::pMe->runOptimization(); });
            return true;
        });
    }
    ~WorkerThreads()
    {
        join();
        zu::setZuThreadStarter({});
        zu::setZuOptimizeThreadStarter({});
    }
    WorkerThreads(WorkerThreads const&) = delete;
    WorkerThreads& operator=(WorkerThreads const&) = delete;

    void join()
    {
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
        m_threads.clear();
    }
    int started() const { return m_started; }

    // The window's part of a computer-against-computer game: launch, wait for the worker,
    // launch the next due move, until none is due. Returns the number of moves launched.
    int playOut(XEngine& engine)
    {
        engine.runComputer(MOVE_REAL);
        int launched = 1;
        for (;;) {
            join();
            if (!engine.startComputer())
                return launched;
            ++launched;
        }
    }

private:
    std::vector<std::thread> m_threads;
    int m_started = 0;
};
