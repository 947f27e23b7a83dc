// The engine of the 12 x 12 checkers variants; N is the number of 64-bit words of its
// cell sets.
#pragma once

#include "engine/games/checkers/checkers_engine.h"

template <int N>
class CheckersBaseNxN : public BaseGame {
public:
    explicit CheckersBaseNxN(CheckersIdentity const& id) { id.applyTo(*this, 12); }
    void onBegin(bool) override {}
};
