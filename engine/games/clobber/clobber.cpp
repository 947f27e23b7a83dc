#include "engine/games/clobber/clobber.h"

#include "base/myMessages.h"

Clobber::Clobber()
{
    m_gameCode = 204;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 8;
    m_name = MSG_GAME_CLOBBER;
    m_levelCount = 2;
}
