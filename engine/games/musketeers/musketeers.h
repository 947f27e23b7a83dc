// Three Musketeers: three pieces against many.
#pragma once

#include "engine/baseGame.h"

class Musketeers : public BaseGame {
public:
    Musketeers();
    void onBegin(bool) override {}
};
