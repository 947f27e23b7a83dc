// Matching pairs: its settings only; it accepts no move. The application does not build
// it, so it is not offered.
#pragma once

#include "engine/baseGame.h"

class MatchingPairs : public BaseGame {
public:
    MatchingPairs();

    int onSelectCell(CELL*, STONE) override { return 0; }
    MoveCode onMove(MOVE_TYPE, CELL*, CELL*) override { return MOVE_DONE; }
    int getListMoves(GAMEMOVE*, STONE) override { return 0; }
    void savePosition(int) override {}
    void restPosition(int) override {}
    void onBegin(bool) override {}
};
