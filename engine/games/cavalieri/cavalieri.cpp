#include "engine/games/cavalieri/cavalieri.h"

#include "base/myMessages.h"

Cavalieri_all_assalto::Cavalieri_all_assalto()
{
    m_gameCode = 213;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 5;
    m_name = MSG_GAME_CAVALIERI_ALL_ASSALTO;
    m_levelCount = 8;
}
