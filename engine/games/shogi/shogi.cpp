#include "engine/games/shogi/shogi.h"

#include "base/myMessages.h"

Shogi::Shogi()
{
    m_gameCode = 2;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 3;
    m_name = MSG_GAME_SHOGI;
    m_levelCount = 7;
}
