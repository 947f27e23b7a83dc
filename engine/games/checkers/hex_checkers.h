// Checkers on hexagonal boards: HexDame and Pskov checkers on the hexagon of 61 cells, and
// Kruzno on the hexagon of 91 cells (not built by the application).
#pragma once

#include "engine/games/checkers/checkers_engine.h"

class HexDame : public CheckersBase6 {
public:
    HexDame();
};

class PskovCheckers : public CheckersBase6 {
public:
    PskovCheckers();
};

class KruznoCheckers : public CheckersBase6 {
public:
    KruznoCheckers();
};
