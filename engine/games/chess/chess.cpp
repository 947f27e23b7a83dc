#include "engine/games/chess/chess.h"

#include "base/myMessages.h"

Chess::Chess()
{
    m_gameCode = 1;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 3;
    m_name = MSG_GAME_CHESS;
    m_levelCount = 11;
}
