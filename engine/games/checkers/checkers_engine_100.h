// The engine of the diagonal checkers variants on the 10 x 10 board.
#pragma once

#include "engine/games/checkers/checkers_engine.h"

class CheckersBase100 : public BaseGame {
public:
    explicit CheckersBase100(CheckersIdentity const& id) { id.applyTo(*this, 10); }
    void onBegin(bool) override {}
};
