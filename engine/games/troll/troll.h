// Troll on 8 x 8.
#pragma once

#include "engine/baseGame.h"

class Troll : public BaseGame {
public:
    Troll();
    void onBegin(bool) override {}
};
