// Checkers variants of the 12 x 12 engine.
#pragma once

#include "engine/games/checkers/checkers_engine_NxN.h"

class CanadaCheckers : public CheckersBaseNxN<3> {
public:
    CanadaCheckers();
};

class MalaysianCheckers : public CheckersBaseNxN<3> {
public:
    MalaysianCheckers();
};

class SriLankaCheckers : public CheckersBaseNxN<3> {
public:
    SriLankaCheckers();
};
