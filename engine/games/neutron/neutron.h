// Neutron: each turn moves the neutral piece, then one's own.
#pragma once

#include "engine/baseGame.h"

class Neutron : public BaseGame {
public:
    Neutron();
    void onBegin(bool) override {}
};
