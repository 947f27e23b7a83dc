// Checkers on the board's cell graph alone, and its hexagonal form.
#pragma once

#include "engine/baseGame.h"

// What tells a checkers variant of the larger square boards apart: its code, menu group,
// name and short name (message codes) and number of levels.
struct CheckersIdentity {
    GAME_CODE code;
    int group;
    int name;
    int shortName;
    int levels;

    void applyTo(BaseGame& g, int size) const
    {
        g.m_quoteCode = 21;
        g.m_gameCode = code;
        g.m_rows = size;
        g.m_cols = size;
        g.m_gameGroup = group;
        g.m_name = name;
        g.m_shortName = shortName;
        g.m_levelCount = levels;
        g.m_hasRules = false;
    }
};

class CheckersBase : public BaseGame {
public:
    CheckersBase()
    {
        m_quoteCode = 21;
        m_hasRules = false;
    }
    void onBegin(bool) override {}
};

// A hexagon of hexagonal cells: rows of side, side + 1, ..., maxRow, ..., side cells. The
// variant gives its code, name (its short name too) and number of levels.
class CheckersBase6 : public CheckersBase {
public:
    CheckersBase6(int side, int maxRow, GAME_CODE code, int name, int levels)
    {
        m_gameCode = code;
        m_name = name;
        m_shortName = name;
        m_levelCount = levels;
        m_gameGroup = 9;
        m_dimension = 6;
        m_rows = m_cols = 0;
        m_hexShortRow = side;
        m_hexLongRow = maxRow;
    }
};
