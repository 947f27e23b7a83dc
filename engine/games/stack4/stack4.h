// Four in a row with stacking: a stone goes on the bottom row or directly on top of a
// stone; four of a side in a line in any direction win; a full board is drawn.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class Stack4 : public BaseGame {
public:
    Stack4();

    void onInit() override;
    void onBegin(bool keepHistory) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int) override {}
    void restPosition(int) override {}
    MyMenuP* getGameMenu() override;
    // A position put on the board: every stone on the bottom row or on a stone, the counts
    // in turn (the first side has as many stones as the second when it is to move, one
    // more otherwise), no four in a line yet and a free cell left.
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // A free cell on the bottom row or on top of a stone.
    bool isPlayable(CELL const* cell) const;
    // The playable cell of each column that has one, left to right (either side's).
    void legalMoves(STONE side, zu::MoveList& out) const;
    // Whether a stone of the side on the cell makes a line of m_lineLength.
    bool makesLine(CELL const* cell, STONE side) const;
    double evaluate(STONE side);

    int m_lineLength = 4;
    int m_freeCells = 0;

private:
    CELL* below(CELL const* cell) const;
    int run(CELL const* cell, int direction, STONE side) const;
    void markLines(CELL* cell, STONE side);

    XEngine* m_engine = nullptr;
    bool m_menuBuilt = false;
};
