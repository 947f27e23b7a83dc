#include "engine/games/puzzles/sudoku.h"

#include "base/myMessages.h"

Sudoku::Sudoku()
{
    m_gameCode = 250;
    m_hasRules = false;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 7;
    m_name = MSG_GAME_SUDOKU;
    m_levelCount = 6;
}
