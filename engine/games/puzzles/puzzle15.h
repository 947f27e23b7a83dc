// The fifteen puzzle.
#pragma once

#include "engine/baseGame.h"

class Puzzle15 : public BaseGame {
public:
    Puzzle15();
    void onBegin(bool) override {}
};
