// Checkers variants of the 10 x 10 engine (full board and the 80-cell board).
#pragma once

#include "engine/games/checkers/checkers_engine_100.h"

class CrowdedCheckers : public CheckersBase100 {
public:
    CrowdedCheckers();
};

class Checkers80Cells : public CheckersBase100 {
public:
    Checkers80Cells();
};

class Checkers80GiveAwayCells : public CheckersBase100 {
public:
    Checkers80GiveAwayCells();
};

class InternationalCheckers : public CheckersBase100 {
public:
    InternationalCheckers();
};

class InternationalGiveAwayCheckers : public CheckersBase100 {
public:
    InternationalGiveAwayCheckers();
};

class SparseCheckers : public CheckersBase100 {
public:
    SparseCheckers();
};
