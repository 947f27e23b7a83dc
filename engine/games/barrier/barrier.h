// Barrier: a blocking game on 7 x 7 whose moves come in two parts.
#pragma once

#include "engine/baseGame.h"

class Barrier : public BaseGame {
public:
    Barrier();
    void onBegin(bool) override {}
};
