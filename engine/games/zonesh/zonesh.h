// Zonesh: a race game on 6 x 6.
#pragma once

#include "engine/baseGame.h"

class Zonesh : public BaseGame {
public:
    Zonesh();
    void onBegin(bool) override {}
};
