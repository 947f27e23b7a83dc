// Clobber: a stone moves only by taking an adjacent enemy stone.
#pragma once

#include "engine/baseGame.h"

class Clobber : public BaseGame {
public:
    Clobber();
    void onBegin(bool) override {}
};
