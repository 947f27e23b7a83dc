// Cats and dogs: a placement game where no piece may stand next to an enemy piece.
#pragma once

#include "engine/baseGame.h"

class CatsDogs : public BaseGame {
public:
    CatsDogs();
    void onBegin(bool) override {}
};
