// Checkers on the hexagon of 61 cells.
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
