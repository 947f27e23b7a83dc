// Clone-and-convert games: a stone clones or jumps, and turns the opposing stones next to its target.
#pragma once

#include "engine/baseGame.h"

class AtaxxBase : public BaseGame {
public:
    void onBegin(bool) override {}
};

class Ataxx : public AtaxxBase {
public:
    Ataxx();
};

class Hexagon : public AtaxxBase {
public:
    Hexagon();
};

class QuadWrangle : public AtaxxBase {
public:
    QuadWrangle();
};
