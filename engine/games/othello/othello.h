// Disc-flipping games: a placed disc turns every enclosed run of opposing discs.
#pragma once

#include "engine/baseGame.h"

class OthelloBase : public BaseGame {
public:
    void onBegin(bool) override {}
};

class Annexation : public OthelloBase {
public:
    Annexation();
};

class Othello : public OthelloBase {
public:
    Othello();
};

class OthelloReverse : public OthelloBase {
public:
    OthelloReverse();
};
