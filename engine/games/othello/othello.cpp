#include "engine/games/othello/othello.h"

#include "base/myMessages.h"

Annexation::Annexation()
{
    m_gameCode = 241;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 6;
    m_name = MSG_GAME_ANNEXATION;
    m_levelCount = 9;
}

Othello::Othello()
{
    m_gameCode = 50;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 6;
    m_name = MSG_GAME_OTHELLO;
    m_levelCount = 11;
}

OthelloReverse::OthelloReverse()
{
    m_gameCode = 51;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 6;
    m_name = MSG_GAME_ANTI_OTHELLO;
    m_levelCount = 11;
}
