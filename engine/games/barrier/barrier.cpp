#include "engine/games/barrier/barrier.h"

#include "base/myMessages.h"

Barrier::Barrier()
{
    m_gameCode = 207;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 8;
    m_name = MSG_GAME_BARRIER;
    m_levelCount = 9;
}
