#include "engine/games/breakthrough/breakthrough.h"

#include "base/myMessages.h"

Breakthrough::Breakthrough()
{
    m_gameCode = 208;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 5;
    m_name = MSG_GAME_BREAKTHROUGH;
    m_levelCount = 8;
}
