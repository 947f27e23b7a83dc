// Xiangqi: the game class.
#pragma once

#include "engine/baseGame.h"

class Xiangqi : public BaseGame {
public:
    Xiangqi();
    void onBegin(bool) override {}
};
