#include "engine/games/checkers/checkers_variants_NxN.h"

#include "base/myMessages.h"

CanadaCheckers::CanadaCheckers() : CheckersBaseNxN({27, 13, MSG_GAME_CN_CHECKERS, MSG_GAME_SHORT_CN_CHECKERS, 8}) {}

MalaysianCheckers::MalaysianCheckers()
    : CheckersBaseNxN({59, 13, MSG_GAME_MALAYSIAN_CHECKERS, MSG_GAME_SHORT_MALAYSIAN_CHECKERS, 8})
{
}

SriLankaCheckers::SriLankaCheckers()
    : CheckersBaseNxN({58, 13, MSG_GAME_SRILANKA_CHECKERS, MSG_GAME_SHORT_SRILANKA_CHECKERS, 8})
{
}
