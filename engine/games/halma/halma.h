// Halma: pieces step or chain jumps into the opposite camp.
#pragma once

#include "engine/baseGame.h"

class Halma : public BaseGame {
public:
    Halma();
    void onBegin(bool) override {}
};
