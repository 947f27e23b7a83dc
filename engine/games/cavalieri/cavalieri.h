// Cavalieri all'assalto: a race of knights.
#pragma once

#include "engine/baseGame.h"

class Cavalieri_all_assalto : public BaseGame {
public:
    Cavalieri_all_assalto();
    void onBegin(bool) override {}
};
