#include "engine/games/stack4/stack4.h"

#include "base/myMessages.h"

Stack4::Stack4()
{
    m_gameCode = 120;
    m_hasRules = false;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 1;
    m_name = MSG_GAME_STACK4;
    m_levelCount = 9;
}
