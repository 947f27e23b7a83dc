#include "engine/games/isola/isola.h"

#include "base/myMessages.h"

Isola::Isola()
{
    m_gameCode = 298;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 8;
    m_name = MSG_GAME_ISOLA;
    m_levelCount = 8;
}
