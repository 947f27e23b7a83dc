// Chess: the game class; the engine lives beside it in this folder.
#pragma once

#include "engine/baseGame.h"

class Chess : public BaseGame {
public:
    Chess();
    void onBegin(bool) override {}
};
