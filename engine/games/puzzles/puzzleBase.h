// What the one-player puzzles share: their flags, and a puzzle class that accepts no move.
#pragma once

#include "engine/baseGame.h"

namespace zu {

// A puzzle: the puzzles group, one player, no computer opponent, no set-up, no move list,
// its own options menu.
inline void setPuzzleFlags(BaseGame& game)
{
    game.m_gameGroup = 7;
    game.m_singlePlayer = true;
    game.m_computerOpponent = false;
    game.m_setupAllowed = false;
    game.m_showMoves = false;
    game.m_optionsMenu = true;
}

}  // namespace zu

// A puzzle whose game operations are empty: every move returns 0 and changes nothing.
class InertPuzzle : public BaseGame {
public:
    int onSelectCell(CELL*, STONE) override { return 0; }
    MoveCode onMove(MOVE_TYPE, CELL*, CELL*) override { return MOVE_DONE; }
    int getListMoves(GAMEMOVE*, STONE) override { return 0; }
    void savePosition(int) override {}
    void restPosition(int) override {}
    void onBegin(bool) override {}
};
