#include "engine/games/bluenile/bluenile.h"

#include "base/myMessages.h"

Bluenile::Bluenile()
{
    m_gameCode = 233;
    m_hasRules = false;
    m_dimension = 6;
    m_hexShortRow = 5;
    m_hexLongRow = 9;
    m_gameGroup = 8;
    m_name = MSG_GAME_BLUENILE;
    m_levelCount = 6;
}
