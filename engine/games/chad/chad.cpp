#include "engine/games/chad/chad.h"

#include "base/myMessages.h"

Chad::Chad()
{
    m_gameCode = 289;
    m_hasRules = false;
    m_rows = 12;
    m_cols = 12;
    m_gameGroup = 3;
    m_name = MSG_GAME_CHAD;
    m_levelCount = 6;
}
