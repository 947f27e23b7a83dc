// Minesweeper.
#pragma once

#include "engine/baseGame.h"

class Mine : public BaseGame {
public:
    Mine();
    void onBegin(bool) override {}
};
