#include "engine/games/entropy/entropy.h"

#include "base/myMessages.h"

Entropy::Entropy()
{
    m_gameCode = 201;
    m_hasRules = false;
    m_rows = 5;
    m_cols = 5;
    m_gameGroup = 17;
    m_name = MSG_GAME_ENTROPY;
    m_levelCount = 5;
}
