// The moves of the current game as a two-column grid, one column per side: a row normally
// holds a move of the first player and the reply of the second. It reads the engine's
// history at every request.
#pragma once

#include "base/myGrid.h"

class XMoveGrid : public mylb::MyGridBase {
public:
    XMoveGrid();

    // The move in the cell written in the current game's notation; empty when none.
    void getData(int row, int col, char* buf, int len) override;
    // Recounts the rows.
    void redraw() override;

    // History index of the move shown in the cell, -1 when none.
    int getMoveNo(int row, int col) const;
    // The row count redraw would set.
    int getMoveRows() const;
    // Where the move of history index `move` stands; false when there is no such move.
    bool getCellOfMove(int move, int& row, int& col) const;
};
