#include "engine/games/troll/troll.h"

#include "base/myMessages.h"

Troll::Troll()
{
    m_gameCode = 206;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 6;
    m_name = MSG_GAME_TROLL;
    m_levelCount = 8;
}
