// Tablut: the king escapes to the edge against a larger force.
#pragma once

#include "engine/baseGame.h"

class Tablut : public BaseGame {
public:
    Tablut();
    void onBegin(bool) override {}
};
