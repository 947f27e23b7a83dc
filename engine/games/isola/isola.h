// Isola: a king step, then the removal of a free cell; a king without a free neighbour loses.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Isola : public BaseGame {
public:
    Isola();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isAnimateDrop() override { return false; }
    int getMaxMovesForSearch(int level) const override;
    MyMenuP* getGameMenu() override;
    // A position put on the board: one king a side among free and removed cells, as many
    // cells removed as turns played (an even number with the first side to move, odd
    // otherwise). A side to move whose king is shut in has lost at once.
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    // Set-up clicks go: side 0's king, side 1's, a removed cell, free.
    STONE netStoneInSetupMove(STONE stone) const override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // The steps of the side's king (phase 0) or the cells it may remove (phase 1, no source
    // cell).
    void legalMoves(STONE side, zu::MoveList& out) const;
    int freeNeighbours(int cell) const;

    int m_kings[2] = {0, 0};
    int m_phase = 0;  // 0: the side to move steps its king; 1: it removes a cell

private:
    struct Saved {
        int phase = 0;
        int kings[2] = {0, 0};
    };
    // One entry per cell.
    void distances(int from, int* out) const;

    XEngine* m_engine = nullptr;
    Saved m_saved[XEngine::LEVELS];
    double m_movesWeight = 10.0, m_ownershipWeight = 1.0;
    bool m_menuBuilt = false;
};
