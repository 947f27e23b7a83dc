#include "engine/games/amazons/amazons.h"

#include "base/myMessages.h"

Amazons::Amazons()
{
    m_gameCode = 53;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 8;
    m_name = MSG_GAME_AMAZONS;
    m_levelCount = 6;
}
