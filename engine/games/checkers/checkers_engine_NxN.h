// The engine of the 12 x 12 checkers variants; N is the number of 64-bit words of its
// cell sets.
#pragma once

#include "engine/baseGame.h"

template <int N>
class CheckersBaseNxN : public BaseGame {
public:
    CheckersBaseNxN() { m_quoteCode = 21; }
    void onBegin(bool) override {}
};
