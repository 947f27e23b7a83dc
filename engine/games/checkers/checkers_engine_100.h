// The engine of the diagonal checkers variants on the 10 x 10 board.
#pragma once

#include "engine/baseGame.h"

class CheckersBase100 : public BaseGame {
public:
    CheckersBase100() { m_quoteCode = 21; }
    void onBegin(bool) override {}
};
