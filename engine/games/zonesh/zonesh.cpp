#include "engine/games/zonesh/zonesh.h"

#include "base/myMessages.h"

Zonesh::Zonesh()
{
    m_gameCode = 209;
    m_hasRules = false;
    m_rows = 6;
    m_cols = 6;
    m_gameGroup = 5;
    m_name = MSG_GAME_ZONESH;
    m_levelCount = 11;
}
