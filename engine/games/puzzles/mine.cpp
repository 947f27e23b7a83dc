#include "engine/games/puzzles/mine.h"

#include "base/myMessages.h"

Mine::Mine()
{
    m_minesBoard = true;
    m_gameCode = 248;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 7;
    m_name = MSG_GAME_MINE;
    m_levelCount = 2;
}
