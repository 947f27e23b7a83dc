#include "engine/games/puzzles/puzzle15.h"

#include "base/myMessages.h"

Puzzle15::Puzzle15()
{
    m_gameCode = 247;
    m_hasRules = false;
    m_rows = 4;
    m_cols = 4;
    m_gameGroup = 7;
    m_name = MSG_GAME_PUZZLE_15;
    m_levelCount = 2;
}
