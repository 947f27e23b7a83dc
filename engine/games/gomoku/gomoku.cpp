#include "engine/games/gomoku/gomoku.h"

#include "base/myMessages.h"

Gomoku::Gomoku()
{
    m_gameCode = 100;
    m_hasRules = false;
    m_rows = 15;
    m_cols = 15;
    m_gameGroup = 2;
    m_name = MSG_GAME_GOMOKU;
    m_levelCount = 9;
}

KPente::KPente()
{
    m_gameCode = 103;
    m_hasRules = false;
    m_rows = 15;
    m_cols = 15;
    m_gameGroup = 2;
    m_name = MSG_GAME_KERYO_PENTE;
    m_levelCount = 7;
}

Pente::Pente()
{
    m_gameCode = 102;
    m_hasRules = false;
    m_rows = 19;
    m_cols = 19;
    m_gameGroup = 2;
    m_name = MSG_GAME_PENTE;
    m_levelCount = 9;
}

Renju::Renju()
{
    m_gameCode = 101;
    m_hasRules = false;
    m_rows = 15;
    m_cols = 15;
    m_gameGroup = 2;
    m_name = MSG_GAME_RENJU;
    m_levelCount = 9;
}
