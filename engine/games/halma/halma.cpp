#include "engine/games/halma/halma.h"

#include "base/myMessages.h"

Halma::Halma()
{
    m_gameCode = 221;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 5;
    m_name = MSG_GAME_HALMA;
    m_levelCount = 7;
}
