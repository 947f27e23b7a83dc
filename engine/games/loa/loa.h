// Lines of Action: join all of one's pieces into one group.
#pragma once

#include "engine/baseGame.h"

class Loa : public BaseGame {
public:
    Loa();
    void onBegin(bool) override {}
};
