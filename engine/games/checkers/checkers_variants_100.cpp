#include "engine/games/checkers/checkers_variants_100.h"

#include "base/myMessages.h"

CrowdedCheckers::CrowdedCheckers()
    : CheckersBase100({280, 13, MSG_GAME_CHECKERS_CROWDED, MSG_GAME_SHORT_CHECKERS_CROWDED, 9})
{
}

Checkers80Cells::Checkers80Cells() : CheckersBase100({244, 13, MSG_GAME_80_CHECKERS, MSG_GAME_SHORT_80_CHECKERS, 12}) {}

Checkers80GiveAwayCells::Checkers80GiveAwayCells()
    : CheckersBase100({256, 10, MSG_GAME_80_GIVEAWAY, MSG_GAME_SHORT_80_GIVEAWAY, 9})
{
}

InternationalCheckers::InternationalCheckers()
    : CheckersBase100({20, 13, MSG_GAME_IN_CHECKERS, MSG_GAME_SHORT_IN_CHECKERS, 9})
{
}

InternationalGiveAwayCheckers::InternationalGiveAwayCheckers()
    : CheckersBase100({34, 10, MSG_GAME_IN_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_IN_GIVEAWAY, 9})
{
}

SparseCheckers::SparseCheckers()
    : CheckersBase100({282, 13, MSG_GAME_SPARSE_CHECKERS, MSG_GAME_SHORT_SPARSE_CHECKERS, 9})
{
}
