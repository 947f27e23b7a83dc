#include "engine/games/checkers/checkers_variants_NxN.h"

#include "base/myMessages.h"

CanadaCheckers::CanadaCheckers()
{
    m_gameCode = 27;
    m_hasRules = false;
    m_rows = 12;
    m_cols = 12;
    m_gameGroup = 13;
    m_name = MSG_GAME_CN_CHECKERS;
    m_shortName = MSG_GAME_SHORT_CN_CHECKERS;
    m_levelCount = 8;
}

MalaysianCheckers::MalaysianCheckers()
{
    m_gameCode = 59;
    m_hasRules = false;
    m_rows = 12;
    m_cols = 12;
    m_gameGroup = 13;
    m_name = MSG_GAME_MALAYSIAN_CHECKERS;
    m_shortName = MSG_GAME_SHORT_MALAYSIAN_CHECKERS;
    m_levelCount = 8;
}

SriLankaCheckers::SriLankaCheckers()
{
    m_gameCode = 58;
    m_hasRules = false;
    m_rows = 12;
    m_cols = 12;
    m_gameGroup = 13;
    m_name = MSG_GAME_SRILANKA_CHECKERS;
    m_shortName = MSG_GAME_SHORT_SRILANKA_CHECKERS;
    m_levelCount = 8;
}
