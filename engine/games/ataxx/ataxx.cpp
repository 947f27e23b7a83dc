#include "engine/games/ataxx/ataxx.h"

#include "base/myMessages.h"

Ataxx::Ataxx()
{
    m_blockKeys = true;
    m_gameCode = 52;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 6;
    m_name = MSG_GAME_ATAXX;
    m_levelCount = 7;
}

Hexagon::Hexagon()
{
    m_blockKeys = true;
    m_gameCode = 225;
    m_hasRules = false;
    m_dimension = 6;
    m_hexShortRow = 5;
    m_hexLongRow = 9;
    m_gameGroup = 6;
    m_name = MSG_GAME_HEXAGON;
    m_levelCount = 6;
}

QuadWrangle::QuadWrangle()
{
    m_gameCode = 210;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 6;
    m_name = MSG_GAME_QUADWRANGLE;
    m_levelCount = 7;
}
