#include "engine/games/sokoban/sokoban.h"

#include "base/myMessages.h"

Sokoban* Sokoban::pMe = nullptr;

Sokoban::Sokoban()
{
    pMe = this;
    m_gameCode = 263;
    m_hasRules = false;
    m_rows = 4;
    m_cols = 4;
    m_gameGroup = 7;
    m_name = MSG_GAME_SOKOBAN;
    m_levelCount = 2;
}

Sokoban::~Sokoban()
{
    if (pMe == this)
        pMe = nullptr;
}

void Sokoban::load() {}
