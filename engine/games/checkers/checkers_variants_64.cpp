#include "engine/games/checkers/checkers_variants_64.h"

#include "base/myMessages.h"

ArgentinianCheckers::ArgentinianCheckers()
{
    m_gameCode = 288;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_ARG_CHECKERS;
    m_shortName = MSG_GAME_SHORT_ARG_CHECKERS;
    m_levelCount = 10;
}

AmericanCheckersGiveAway::AmericanCheckersGiveAway()
{
    m_gameCode = 33;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_AMERICAN_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_CHECKERS;
    m_levelCount = 9;
}

AmericanCheckers::AmericanCheckers()
{
    m_gameCode = 21;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_CHECKERS;
    m_shortName = MSG_GAME_SHORT_AMERICAN_CHECKERS;
    m_levelCount = 11;
}

BrazilianCheckers::BrazilianCheckers()
{
    m_gameCode = 23;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_BR_CHECKERS;
    m_shortName = MSG_GAME_SHORT_BR_CHECKERS;
    m_levelCount = 14;
}

BrazilianGiveAwayCheckers::BrazilianGiveAwayCheckers()
{
    m_gameCode = 38;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_BR_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_BR_GIVEAWAY;
    m_levelCount = 14;
}

Brazilian2StepCheckers::Brazilian2StepCheckers()
{
    m_gameCode = 277;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 12;
    m_name = MSG_GAME_BR_CHECKERS_2STEP;
    m_shortName = MSG_GAME_SHORT_BR_CHECKERS_2STEP;
    m_levelCount = 9;
}

CzechCheckers::CzechCheckers()
{
    m_gameCode = 272;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_CZECH_CHECKERS;
    m_shortName = MSG_GAME_SHORT_CZECH_CHECKERS;
    m_levelCount = 9;
}

DiagonalCheckers::DiagonalCheckers()
{
    m_gameCode = 240;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_DG_CHECKERS;
    m_shortName = MSG_GAME_SHORT_DG_CHECKERS;
    m_levelCount = 9;
}

DiagonalCheckersGiveAway::DiagonalCheckersGiveAway()
{
    m_gameCode = 257;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_DG_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_DG_GIVEAWAY;
    m_levelCount = 14;
}

FilipinoCheckers::FilipinoCheckers()
{
    m_gameCode = 279;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_FILIPINO_CHECKERS;
    m_shortName = MSG_GAME_FILIPINO_CZECH_CHECKERS;
    m_levelCount = 10;
}

GermanCheckers::GermanCheckers()
{
    m_gameCode = 265;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_GERMAN_CHECKERS;
    m_shortName = MSG_GAME_SHORT_GERMAN_CHECKERS;
    m_levelCount = 9;
}

GermanGiveAwayCheckers::GermanGiveAwayCheckers()
{
    m_gameCode = 266;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_GERMAN_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_GERMAN_GIVEAWAY;
    m_levelCount = 14;
}

ItalianCheckers::ItalianCheckers()
{
    m_gameCode = 22;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_IT_CHECKERS;
    m_shortName = MSG_GAME_SHORT_IT_CHECKERS;
    m_levelCount = 14;
}

NorthCheckers::NorthCheckers()
{
    m_gameCode = 274;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_NORTH_CHECKERS;
    m_shortName = MSG_GAME_SHORT_NORTH_CHECKERS;
    m_levelCount = 9;
}

PoolCheckers::PoolCheckers()
{
    m_gameCode = 30;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_POOL_CHECKERS;
    m_shortName = MSG_GAME_SHORT_POOL_CHECKERS;
    m_levelCount = 10;
}

PoolCheckersGiveAway::PoolCheckersGiveAway()
{
    m_gameCode = 35;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_POOL_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_POOL_GIVEAWAY;
    m_levelCount = 14;
}

PortugueseCheckers::PortugueseCheckers()
{
    m_gameCode = 28;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_PR_CHECKERS;
    m_shortName = MSG_GAME_SHORT_PR_CHECKERS;
    m_levelCount = 9;
}

PortugueseGiveAwayCheckers::PortugueseGiveAwayCheckers()
{
    m_gameCode = 40;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_PR_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_PR_GIVEAWAY;
    m_levelCount = 14;
}

RussianCheckers::RussianCheckers()
{
    m_gameCode = 25;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_RS_CHECKERS;
    m_shortName = MSG_GAME_SHORT_RS_CHECKERS;
    m_levelCount = 11;
}

RussianGiveAwayCheckers::RussianGiveAwayCheckers()
{
    m_gameCode = 31;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_RS_GIVE_AWAY;
    m_shortName = MSG_GAME_SHORT_RS_GIVE_AWAY;
    m_levelCount = 11;
}

Russian2StepCheckers::Russian2StepCheckers()
{
    m_gameCode = 276;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 12;
    m_name = MSG_GAME_RS_2STEP_CHECKERS;
    m_shortName = MSG_GAME_SHORT_RS_2STEP_CHECKERS;
    m_levelCount = 9;
}

SpanishCheckers::SpanishCheckers()
{
    m_gameCode = 24;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_SP_CHECKERS;
    m_shortName = MSG_GAME_SHORT_SP_CHECKERS;
    m_levelCount = 9;
}

SpanishGiveAwayCheckers::SpanishGiveAwayCheckers()
{
    m_gameCode = 39;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 10;
    m_name = MSG_GAME_SP_CHECKERS_GIVEAWAY;
    m_shortName = MSG_GAME_SHORT_SP_GIVEAWAY;
    m_levelCount = 14;
}

ThaiCheckers::ThaiCheckers()
{
    m_gameCode = 239;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 4;
    m_name = MSG_GAME_TH_CHECKERS;
    m_shortName = MSG_GAME_SHORT_TH_CHECKERS;
    m_levelCount = 10;
}
