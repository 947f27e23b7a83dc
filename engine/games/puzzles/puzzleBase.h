// What the one-player puzzles share: their flags, and a puzzle class that accepts no move.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/baseGame.h"

namespace zu {

// A puzzle: the puzzles group, one player, no computer opponent, no set-up, no move list,
// its own options menu.
inline void setPuzzleFlags(BaseGame& game)
{
    game.m_gameGroup = group_PUZZLES;
    game.m_singlePlayer = true;
    game.m_computerOpponent = false;
    game.m_setupAllowed = false;
    game.m_showMoves = false;
    game.m_optionsMenu = true;
}

// The store keeps what a game file keeps of the puzzle's start, under the same names.
inline void storeFileAttrs(BaseGame const& game)
{
    std::vector<std::pair<std::string, std::string>> attrs;
    game.getFileAttrs(attrs);
    for (auto const& attr : attrs)
        game.storeGameAttr(attr.first.c_str(), attr.second.c_str());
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
