#include "engine/games/xiangqi/xiangqi.h"

#include "base/myMessages.h"

Xiangqi::Xiangqi()
{
    m_piecePicker = PICKER_XIANGQI;
    m_gameCode = 245;
    m_hasRules = false;
    m_rows = 10;
    m_cols = 9;
    m_gameGroup = 3;
    m_name = MSG_GAME_XIANGQI;
    m_levelCount = 8;
}
