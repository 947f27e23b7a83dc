#include "engine/games/tablut/tablut.h"

#include "base/myMessages.h"

Tablut::Tablut()
{
    m_gameCode = 223;
    m_hasRules = false;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = 16;
    m_name = MSG_GAME_TABLUT;
    m_levelCount = 2;
}
