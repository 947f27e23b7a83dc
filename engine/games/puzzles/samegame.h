// Same game: a board of coloured cells; a click on a group of at least two touching cells
// of one colour removes it, the cells above fall into the gap and cells slide left into
// empty places. Clearing the board solves it; a board with no group left is lost.
//
// A cell's first number field holds its colour (1..4, 0 empty); the tag is the working
// copy used while groups are measured. Every cell holds stone 1.
//
// The class is complete but the application does not build it, so it is not offered.
#pragma once

#include <string>

#include "engine/baseGame.h"

class SameGame : public BaseGame {
public:
    static constexpr int COLOURS = 4;

    SameGame();

    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    void onBegin(bool restore) override;
    int getSubCode() const override { return 0; }
    void setSubCode(int) override {}
    MyMenuP* getGameMenu() override;
    int onCommand(int, MenuItem*) override { return 0; }

    // Size of the group of the cell's colour that holds the cell, counted over the tags
    // (which it clears); 0 for an empty cell.
    int checkCellSize(CELL* cell);
    // Empties the group of that colour that holds the cell.
    void checkCell(CELL* cell, int colour);
    // Lets every coloured cell fall along the fall direction and slide along link 2 until
    // none has an empty neighbour either way.
    void colapse();
    // One round of falls along the link; whether anything moved.
    bool colapse(int direction);
    bool collapseCell(CELL* cell, int direction);
    // The first cell of that colour, or null.
    CELL* findByMark(int colour) const;
    void saveMe();
    void restoreMe();

    int fallDirection() const { return m_fall; }
    int groupMinimum() const { return m_groupMin; }
    int colourCount(int colour) const { return colour >= 1 && colour <= COLOURS ? m_counts[colour - 1] : 0; }

private:
    void copyColoursToTags();
    bool passOnce(int direction);

    std::string m_colours;  // one byte per cell: its colour at the start
    int m_fall = 1;         // link 0 (up) or 1 (down)
    int m_groupMin = 2;
    int m_colourCount = COLOURS;
    int m_counts[COLOURS] = {};
};
