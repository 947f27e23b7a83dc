#include "engine/games/grayblue/grayBlue.h"

#include "base/myMessages.h"

GrayBlue::GrayBlue()
{
    m_gameCode = 268;
    m_hasRules = false;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 5;
    m_name = MSG_GAME_BLUEGRAY;
    m_levelCount = 7;
}
