// Checkers on the board's cell graph alone, and its hexagonal form.
#pragma once

#include "engine/baseGame.h"

class CheckersBase : public BaseGame {
public:
    CheckersBase() { m_quoteCode = 21; }
    void onBegin(bool) override {}
};

// A hexagon of hexagonal cells: rows of side, side + 1, ..., maxRow, ..., side cells.
class CheckersBase6 : public CheckersBase {
public:
    CheckersBase6(int side, int maxRow)
    {
        m_gameGroup = 9;
        m_dimension = 6;
        m_rows = m_cols = 0;
        m_hexShortRow = side;
        m_hexLongRow = maxRow;
    }
};
