// Checkers variants of the 12 x 12 engine.
#pragma once

#include "engine/games/checkers/checkers_engine_NxN.h"

class CanadaCheckers : public CheckersBaseNxN<3> {
public:
    CanadaCheckers();
};

// Canadian rules, the side left without a move wins; not built by the application.
class CanadaGiveAwayCheckers : public CheckersBaseNxN<3> {
public:
    CanadaGiveAwayCheckers();
    void setDefaultEV() override;
};

class MalaysianCheckers : public CheckersBaseNxN<3> {
public:
    MalaysianCheckers();
};

class SriLankaCheckers : public CheckersBaseNxN<3> {
public:
    SriLankaCheckers();
};
