#include "engine/games/knighttour/knightTour.h"

#include "base/myMessages.h"

KnightTour::KnightTour()
{
    m_gameCode = 291;
    m_hasRules = false;
    m_rows = 6;
    m_cols = 6;
    m_gameGroup = 7;
    m_name = MSG_GAME_KNIGHT_TOUR;
    m_levelCount = 2;
}
