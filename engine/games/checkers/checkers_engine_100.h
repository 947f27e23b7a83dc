// The engine of the diagonal checkers variants on the 10 x 10 board: the full board
// (International draughts and its relatives) and the 80-cell board (rows 1 to 8 in play).
#pragma once

#include "engine/games/checkers/checkers_engine.h"
#include "engine/games/checkers/checkers_wide.h"

class CheckersBase100 : public CheckersWide<2> {
public:
    explicit CheckersBase100(CheckersIdentity const& id);

    void setDefaultEV() override;
    void onBoardSetup() override;
    int getMaxMovesForSearch(int level) const override;

protected:
    // Side 0's men and kings tables of the full board.
    void useStandardTables();
};
