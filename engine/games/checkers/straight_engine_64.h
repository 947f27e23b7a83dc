// The engine of the checkers variants whose men move along rows and columns, on 8 x 8.
#pragma once

#include "engine/baseGame.h"

class StraightCheckersBase64 : public BaseGame {
public:
    StraightCheckersBase64() { m_quoteCode = 21; }
    void onBegin(bool) override {}
};
