// Cavalieri all'assalto: a race of knights on 8 x 8. Every piece moves and takes like a
// chess knight; a side wins by bringing a knight to the far row or by taking every enemy
// knight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class Cavalieri_all_assalto : public BaseGame {
public:
    Cavalieri_all_assalto();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    static constexpr STONE_TYPE KNIGHT = 6;
    static constexpr double MATERIAL = 70, DISTANCE = -15, PROGRESS = 2, MOBILITY = 1, SAFETY = 0.5;
    static constexpr double SAFE_ADVANCE = 15000000.0;

    int goalRow(STONE side) const { return side == 0 ? m_rows - 1 : 0; }
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasMove(STONE side) const;
    // The statistics of the side to move and its opponent, as the move list gathers them.
    void gather(STONE side);

private:
    struct Stats {
        int knights[2] = {0, 0};
        int mobility[2] = {0, 0};
        int distance[2] = {0, 0};
        int attacks[2][64] = {};
        int threat = -1;
        STONE mover = 0;
    };
    double value(CELL const* to, CELL const* from, STONE mover, int& moveClass) const;
    int countKnights(STONE side) const;

    Stats m_stats;
    XEngine* m_pEngine = nullptr;
};
