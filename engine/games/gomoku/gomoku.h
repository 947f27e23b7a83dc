// The five-in-a-row family.
#pragma once

#include "engine/baseGame.h"

class GomokuBase : public BaseGame {
public:
    void onBegin(bool) override {}
};

class Gomoku : public GomokuBase {
public:
    Gomoku();
};

class KPente : public GomokuBase {
public:
    KPente();
};

class Pente : public GomokuBase {
public:
    Pente();
};

class Renju : public GomokuBase {
public:
    Renju();
};
