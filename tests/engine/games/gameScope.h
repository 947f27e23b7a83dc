// What the game tests' scopes share: the core's board and engine, the position as text,
// and a scope that makes a game current with the engine quiet, giving back the previous
// game and the engine's side and move index afterwards.
#pragma once

#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace gamescope {

inline BaseBoard& board() { return *XBase::me()->m_pBoard; }
inline XEngine& engine() { return XBase::me()->m_engine; }

inline std::string positionText()
{
    std::string p;
    board().saveToString(p, engine().m_side);
    return p;
}

class EngineScope {
public:
    explicit EngineScope(BaseGame& game) : m_game(game), m_previous(XBase::me()->getGame())
    {
        XEngine& e = engine();
        m_side = e.m_side;
        m_moveIndex = e.m_moveIndex;
        e.m_animate = false;
        e.m_interactive = false;
        e.m_timeLimit = 0;
    }
    ~EngineScope()
    {
        XEngine& e = engine();
        e.m_animate = true;
        e.m_interactive = true;
        e.m_timeLimit = 120;
        e.m_side = m_side;
        e.m_moveIndex = m_moveIndex;
        e.m_moveCount = 0;
        XBase::me()->setMode(MODE_PLAY);
        XBase::me()->setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }
    EngineScope(EngineScope const&) = delete;
    EngineScope& operator=(EngineScope const&) = delete;

protected:
    BaseGame& m_game;

private:
    BaseGame* m_previous;
    STONE m_side = 0;
    int m_moveIndex = 0;
};

}  // namespace gamescope
