#include "engine/levelNames.h"

#include "base/myMessages.h"
#include "engine/baseGame.h"

namespace {

constexpr int LEVEL_NAMES = 16;  // messages 179 .. 194

// Row = level count (1 or less uses row 1), entry = level index; one entry more than the
// count, ended by -1. Counts of 13 and more name each level by itself.
const int LEVEL_TABLE[13][14] = {
    {0, 7, -1},
    {0, 7, -1},
    {0, 5, 9, -1},
    {0, 3, 6, 9, -1},
    {0, 3, 5, 6, 9, -1},
    {0, 3, 5, 6, 9, 11, -1},
    {0, 3, 5, 6, 9, 11, 12, -1},
    {0, 2, 3, 5, 6, 9, 11, 12, -1},
    {0, 2, 3, 5, 6, 8, 9, 11, 12, -1},
    {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, -1},
    {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, -1},
    {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, -1},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1},
};

}  // namespace

namespace zu {

char const* getLevelName(int level)
{
    if (level < 0 || level > LEVEL_NAMES)
        return "";
    return mylb::getMessage(MSG_LEVEL_0 + level);
}

char const* getLevelName(BaseGame const& game, int level)
{
    if (level < 0)
        return "";
    const int count = game.m_levelCount;
    if (count >= 13)
        return level < LEVEL_NAMES ? getLevelName(level) : "";
    int const* row = LEVEL_TABLE[count < 1 ? 1 : count];
    for (int i = 0; i <= level; ++i)
        if (row[i] < 0)
            return "";
    return getLevelName(row[level]);
}

}  // namespace zu
