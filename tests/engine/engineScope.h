// Makes a test game current on the core's board with the engine in a known state, and
// puts the previous game, the players and the engine's switches back afterwards.
#pragma once

#include <memory>
#include <utility>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

template <class Game>
class EngineScope {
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
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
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
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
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
};
