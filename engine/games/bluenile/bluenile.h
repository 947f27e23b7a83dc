// Blue Nile: stones dropped one next to the last form a river; the last possible drop wins.
#pragma once

#include "engine/baseGame.h"

class Bluenile : public BaseGame {
public:
    Bluenile();
    void onBegin(bool) override {}
};
