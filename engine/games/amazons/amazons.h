// Amazons: a queen moves, then shoots an arrow that closes a cell; the side left without a move loses.
#pragma once

#include "engine/baseGame.h"

class Amazons : public BaseGame {
public:
    Amazons();
    void onBegin(bool) override {}
};
