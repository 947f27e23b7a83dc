// Shogi: the game class with its pieces in hand and drops.
#pragma once

#include "engine/baseGame.h"

class Shogi : public BaseGame {
public:
    Shogi();
    void onBegin(bool) override {}
};
