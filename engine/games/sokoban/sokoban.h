// Sokoban: push every box onto a goal cell.
#pragma once

#include "engine/baseGame.h"

class Sokoban : public BaseGame {
public:
    Sokoban();
    void onBegin(bool) override {}
};
