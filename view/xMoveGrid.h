// The moves of the current game as a two-column grid, one column per side: a row normally
// holds a turn of the first player and the reply of the second. A turn made in parts (the
// records of one side in a row, XEngine::joinsTurn) is one cell, its parts joined as the
// game writes a turn. A one-player puzzle's moves stand in one column. It reads the
// engine's history at every request.
#pragma once

#include "base/myGrid.h"

class XMoveGrid : public mylb::MyGridBase {
public:
    XMoveGrid();

    // The turn in the cell written in the current game's notation; empty when none.
    void getData(int row, int col, char* buf, int len) override;
    // Sets the columns for the current game and recounts the rows.
    void redraw() override;

    // History index of the last record of the turn shown in the cell, -1 when none.
    int getMoveNo(int row, int col) const;
    // The row count redraw would set.
    int getMoveRows() const;
    // Where the turn holding history record `move` stands; false when there is no such move.
    bool getCellOfMove(int move, int& row, int& col) const;

private:
    void setColumns(bool oneColumn);
};
