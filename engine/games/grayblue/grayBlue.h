// Blue and Gray: a race game on 9 x 9.
#pragma once

#include "engine/baseGame.h"

class GrayBlue : public BaseGame {
public:
    GrayBlue();
    void onBegin(bool) override {}
};
