// Sokoban: push every box onto a goal cell.
#pragma once

#include "engine/baseGame.h"

class Sokoban : public BaseGame {
public:
    Sokoban();
    ~Sokoban() override;
    void onBegin(bool) override {}

    // Reads the level-set list and every listed level file; start-up calls it once, after
    // the message table is loaded. No level sets are compiled in yet, so it finds none.
    void load();

    static Sokoban* pMe;  // the one sokoban game
};
