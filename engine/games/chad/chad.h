// Chad: rooks and a king confined to its castle on 12 x 12.
#pragma once

#include "engine/baseGame.h"

class Chad : public BaseGame {
public:
    Chad();
    void onBegin(bool) override {}
};
