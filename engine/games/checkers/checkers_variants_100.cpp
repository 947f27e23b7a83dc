#include "engine/games/checkers/checkers_variants_100.h"

#include "base/myMessages.h"

CrowdedCheckers::CrowdedCheckers()
{
    m_gameCode = 280;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 13;
    m_name = MSG_GAME_CHECKERS_CROWDED;
    m_shortName = MSG_GAME_SHORT_CHECKERS_CROWDED;
    m_levelCount = 9;
}

Checkers80Cells::Checkers80Cells()
{
    m_gameCode = 244;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 13;
    m_name = MSG_GAME_80_CHECKERS;
    m_shortName = MSG_GAME_SHORT_80_CHECKERS;
    m_levelCount = 12;
}

Checkers80GiveAwayCells::Checkers80GiveAwayCells()
{
    m_gameCode = 256;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 10;
    m_name = MSG_GAME_80_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_80_GIVEAWAY;
    m_levelCount = 9;
}

InternationalCheckers::InternationalCheckers()
{
    m_gameCode = 20;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 13;
    m_name = MSG_GAME_IN_CHECKERS;
    m_shortName = MSG_GAME_SHORT_IN_CHECKERS;
    m_levelCount = 9;
}

InternationalGiveAwayCheckers::InternationalGiveAwayCheckers()
{
    m_gameCode = 34;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 10;
    m_name = MSG_GAME_IN_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_IN_GIVEAWAY;
    m_levelCount = 9;
}

SparseCheckers::SparseCheckers()
{
    m_gameCode = 282;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 10;
    m_gameGroup = 13;
    m_name = MSG_GAME_SPARSE_CHECKERS;
    m_shortName = MSG_GAME_SHORT_SPARSE_CHECKERS;
    m_levelCount = 9;
}
