// Troll: a connection game on an 8 x 8 board that starts empty. Each turn a side drops a
// stone on an empty cell open to it; enemy stones closed in on a line between the new stone
// and another own stone turn to the mover. Side 0 joins the left and right edges and may not
// drop on the first and last rows, side 1 joins the top and bottom and may not drop on the
// first and last columns; the corners are closed to both. A group of orthogonally connected
// stones from one own edge to the other wins.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/sideBits.h"
#include "engine/xengine.h"

class Troll : public BaseGame {
public:
    using u64 = std::uint64_t;
    enum Weight { CELL_WEIGHT, MAX_SIZE, AVG_SIZE, STONES, GROUPS, WEIGHTS };

    Troll();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    // Nothing is selected in a drop game; the cells closed to the side to move are dotted.
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getMaxMovesForSearch(int level) const override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // The cells open to a side's drops (free and allowed).
    u64 openCells(STONE side) const;
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The stones a drop of the side on the cell turns.
    u64 flips(int cell, STONE side) const;
    // The group of the side's stones orthogonally connected to the cell, grown until it
    // stops changing.
    u64 group(u64 stones, int cell) const;
    // Whether a group of the side joins its two edges.
    bool joins(STONE side) const;

    u64 stones(STONE side) const { return m_bits.sets[side & 1]; }
    u64 key() const { return m_bits.key; }

private:
    struct Groups {
        int count = 0, spanTotal = 0, largest = 0, largestOther = 0;
    };
    Groups analyse(STONE side) const;
    void markClosed(STONE side);

    zu::SideBits m_bits;  // the stones of each side and the key
    zu::SideBits m_saved[XEngine::LEVELS] = {};
    double m_w[WEIGHTS] = {0.5, 50, 5, 1, 2};
    XEngine* m_engine = nullptr;
};
