#include "engine/games/checkers/hex_checkers.h"

#include "base/myMessages.h"

HexDame::HexDame() : CheckersBase6(5, 9)
{
    m_gameCode = 253;
    m_hasRules = false;
    m_name = MSG_GAME_HEXDAME;
    m_shortName = MSG_GAME_HEXDAME;
    m_levelCount = 6;
}

PskovCheckers::PskovCheckers() : CheckersBase6(5, 9)
{
    m_gameCode = 255;
    m_hasRules = false;
    m_name = MSG_GAME_PSKOV_CHECKERS;
    m_shortName = MSG_GAME_PSKOV_CHECKERS;
    m_levelCount = 7;
}
