// Zonesh: a race on 6 x 6. Each side starts with ten stones in the triangle of its home
// corner; a stone steps one cell onto a free cell or an enemy stone, which it takes. Inside
// its own home zone a stone steps only straight, outside it also diagonally. A side wins by
// reaching the opposite corner or by taking every enemy stone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class Zonesh : public BaseGame {
public:
    Zonesh();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    bool isHome(CELL const* cell, STONE side) const;
    // King steps from the cell to the side's goal corner (the enemy's home corner).
    int sizeToGoal(CELL const* cell, STONE side) const;
    int targetCell(STONE side) const;
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasMove(STONE side) const;

private:
    struct Stats {
        int stones[2] = {0, 0};
        int distance[2] = {0, 0};
        int home[2] = {0, 0};
    };
    Stats gather() const;
    bool canStep(CELL const* from, CELL const* to) const;

    Stats m_stats;
    XEngine* m_pEngine = nullptr;
};
