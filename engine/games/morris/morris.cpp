#include "engine/games/morris/morris.h"

#include "base/myMessages.h"

NineMenMorris::NineMenMorris(bool twelveMen) : m_twelveMen(twelveMen)
{
    m_gameCode = 285;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 0;
    m_name = MSG_GAME_NINE_MEN_MORRIS;
    m_levelCount = 8;
}

TwleveMenMorris::TwleveMenMorris() : NineMenMorris(true)
{
    m_gameCode = 286;
    m_hasRules = false;
    m_rows = 7;
    m_cols = 7;
    m_gameGroup = 0;
    m_name = MSG_GAME_TWELVE_MEN_MORRIS;
    m_levelCount = 8;
}
