// Sudoku.
#pragma once

#include "engine/baseGame.h"

class Sudoku : public BaseGame {
public:
    Sudoku();
    void onBegin(bool) override {}
};
