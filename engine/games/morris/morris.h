// Nine and twelve men's morris.
#pragma once

#include "engine/baseGame.h"

class NineMenMorris : public BaseGame {
public:
    explicit NineMenMorris(bool twelveMen);
    void onBegin(bool) override {}

    bool m_twelveMen = false;
};

// Twelve men's morris is nine men's morris with the twelve-men rules.
class TwleveMenMorris : public NineMenMorris {
public:
    TwleveMenMorris();
};
