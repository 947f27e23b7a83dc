#include "engine/games/catsdogs/catsDogs.h"

#include "base/myMessages.h"

CatsDogs::CatsDogs()
{
    m_blockKeys = true;
    m_gameCode = 203;
    m_hasRules = false;
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = 8;
    m_name = MSG_GAME_CATSDOGS;
    m_levelCount = 7;
}
