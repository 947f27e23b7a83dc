// Cats and dogs on 8 x 8: one side drops cats, the other dogs, one animal a turn, on a free
// cell that is not straight next to an enemy animal. The side that leaves the other no such
// cell wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class CatsDogs : public BaseGame {
public:
    CatsDogs();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Tag bits of a free cell: an orthogonal neighbour holds a side-1 (1) or side-0 (2) animal.
    static int blockingBit(STONE side) { return side == 0 ? 1 : 2; }
    // Whether a free cell is open to the side in the position as it stands.
    bool isOpen(CELL const* cell, STONE side) const;
    // Writes the tags of the free cells and counts the cells open to each side.
    void analyseBoard();
    void legalMoves(STONE side, zu::MoveList& out) const;

private:
    int tagOf(CELL const* cell) const;
    void countOpen(int open[2]) const;

    int m_open[2] = {0, 0};  // counted by the last analysis
    XEngine* m_pEngine = nullptr;
};
