// Entropy on 5 x 5.
#pragma once

#include "engine/baseGame.h"

class Entropy : public BaseGame {
public:
    Entropy();
    void onBegin(bool) override {}
};
