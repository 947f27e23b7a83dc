#include "engine/games/neutron/neutron.h"

#include "base/myMessages.h"

Neutron::Neutron()
{
    m_gameCode = 297;
    m_hasRules = false;
    m_rows = 5;
    m_cols = 5;
    m_gameGroup = 5;
    m_name = MSG_GAME_NEUTRON;
    m_levelCount = 9;
}
