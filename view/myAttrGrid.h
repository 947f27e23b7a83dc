// The painted grid over one game's evaluation weights: a row per weight with its name and
// its values in weight set 0 and weight set 1. A double click on a value asks for a new one.
#pragma once

#include "base/myGrid.h"

class BaseGame;

class MyAttrGrid : public mylb::MyGridBase {
public:
    static constexpr int NAME_COLUMN = 0;
    static constexpr int EDIT_BUFFER = 255;

    MyAttrGrid();

    // Column 0 the name, column 1 or 2 the value of set column - 1 in six digits.
    void getData(int row, int col, char* buf, int len) override;
    // Asks for a new value of the cell's weight (the input box offers the value at full
    // precision, so confirming it unchanged changes nothing), stores it, lets the game take
    // the set over and calls repaint(). Cancel or an empty text changes nothing.
    void onCellLeftDoubleClick(int row, int col) override;
    // One row per weight of m_pGame; none without a game.
    void redraw() override;
    // Called after a value was changed; the owner's views follow it.
    virtual void repaint();

    // The weight set a column shows, -1 for the name column and beyond the columns.
    static int setOfColumn(int col) { return col == 1 || col == 2 ? col - 1 : -1; }

    BaseGame* m_pGame = nullptr;  // not owned; set before the grid is drawn
};
