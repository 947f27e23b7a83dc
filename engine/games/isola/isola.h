// Isola: a king step, then the removal of a free cell; a king without a free neighbour loses.
#pragma once

#include "engine/baseGame.h"

class Isola : public BaseGame {
public:
    Isola();
    void onBegin(bool) override {}
};
