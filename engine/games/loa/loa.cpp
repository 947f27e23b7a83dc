#include "engine/games/loa/loa.h"

#include "base/myMessages.h"

Loa::Loa()
{
    m_gameCode = 54;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 17;
    m_name = MSG_GAME_LOA;
    m_levelCount = 8;
}
