// Peg solitaire: its game code only; it accepts no move. The application does not build
// it, so it is not offered.
#pragma once

#include "engine/baseGame.h"

class Peg : public BaseGame {
public:
    Peg();

    int onSelectCell(CELL*, STONE) override { return 0; }
    MoveCode onMove(MOVE_TYPE, CELL*, CELL*) override { return MOVE_DONE; }
    int getListMoves(GAMEMOVE*, STONE) override { return 0; }
    void savePosition(int) override {}
    void restPosition(int) override {}
    void onBegin(bool) override {}
};
