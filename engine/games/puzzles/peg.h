// Peg solitaire: its game code only; it accepts no move. The application does not build
// it, so it is not offered.
#pragma once

#include "engine/games/puzzles/puzzleBase.h"

class Peg : public InertPuzzle {
public:
    Peg();
};
