#include "engine/games/checkers/straight_variants_64.h"

#include "base/myMessages.h"

ArmenianCheckers::ArmenianCheckers()
{
    m_gameCode = 267;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 11;
    m_name = MSG_GAME_AR_CHECKERS;
    m_shortName = MSG_GAME_SHORT_AR_CHECKERS;
    m_levelCount = 9;
}

CrodaCheckers::CrodaCheckers()
{
    m_gameCode = 270;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 11;
    m_name = MSG_GAME_CRODA;
    m_shortName = MSG_GAME_CRODA;
    m_levelCount = 9;
}

DameoCheckers::DameoCheckers()
{
    m_gameCode = 278;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 11;
    m_name = MSG_GAME_DAMEO;
    m_shortName = MSG_GAME_DAMEO;
    m_levelCount = 8;
}

OssetianCheckers::OssetianCheckers()
{
    m_gameCode = 271;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 11;
    m_name = MSG_GAME_OSSETIAN_CHECKERS;
    m_shortName = MSG_GAME_SHORT_OSSETIAN_CHECKERS;
    m_levelCount = 8;
}

TurkishCheckers::TurkishCheckers()
{
    m_gameCode = 32;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 11;
    m_name = MSG_GAME_TR_CHECKERS;
    m_shortName = MSG_GAME_SHORT_TR_CHECKERS;
    m_levelCount = 11;
}
