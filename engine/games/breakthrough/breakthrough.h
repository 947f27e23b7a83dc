// Breakthrough: the first side to bring a piece to the far row wins.
#pragma once

#include "engine/baseGame.h"

class Breakthrough : public BaseGame {
public:
    Breakthrough();
    void onBegin(bool) override {}
};
