// Four in a row with stacking.
#pragma once

#include "engine/baseGame.h"

class Stack4 : public BaseGame {
public:
    Stack4();
    void onBegin(bool) override {}
};
