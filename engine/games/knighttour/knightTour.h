// The knight's tour puzzle: visit every cell once with knight jumps.
#pragma once

#include "engine/baseGame.h"

class KnightTour : public BaseGame {
public:
    KnightTour();
    void onBegin(bool) override {}
};
