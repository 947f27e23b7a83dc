// Checkers variants of the 10 x 10 engine (full board and the 80-cell board).
#pragma once

#include "engine/games/checkers/checkers_engine_100.h"

// The give-away weights: every group but Advance negated.
class CheckersGiveAway100 : public CheckersBase100 {
public:
    using CheckersBase100::CheckersBase100;
    void setDefaultEV() override;
};

class CrowdedCheckers : public CheckersBase100 {
public:
    CrowdedCheckers();
};

class Checkers80Cells : public CheckersBase100 {
public:
    Checkers80Cells();
};

class Checkers80GiveAwayCells : public CheckersGiveAway100 {
public:
    Checkers80GiveAwayCells();
};

class InternationalCheckers : public CheckersBase100 {
public:
    InternationalCheckers();
};

class InternationalGiveAwayCheckers : public CheckersGiveAway100 {
public:
    InternationalGiveAwayCheckers();
};

class SparseCheckers : public CheckersBase100 {
public:
    SparseCheckers();
};

// Frisian draughts as far as this engine plays it (International rules, a man crowned in a
// capture going on as a king); not built by the application.
class FrisianCheckers : public CheckersBase100 {
public:
    FrisianCheckers();
};
