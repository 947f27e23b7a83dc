// The engine of the diagonal checkers variants on the 8 x 8 board.
#pragma once

#include "engine/baseGame.h"

class CheckersBase64 : public BaseGame {
public:
    CheckersBase64() { m_quoteCode = 21; }
    void onBegin(bool) override {}
};
