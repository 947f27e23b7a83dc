#include "engine/games/musketeers/musketeers.h"

#include "base/myMessages.h"

Musketeers::Musketeers()
{
    m_gameCode = 212;
    m_hasRules = false;
    m_rows = 5;
    m_cols = 5;
    m_gameGroup = 16;
    m_name = MSG_GAME_MUSKETEERS;
    m_levelCount = 9;
}
