// Matching pairs: its settings only; it accepts no move. The application does not build
// it, so it is not offered.
#pragma once

#include "engine/games/puzzles/puzzleBase.h"

class MatchingPairs : public InertPuzzle {
public:
    MatchingPairs();
};
