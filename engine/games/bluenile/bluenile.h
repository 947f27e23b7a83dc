// Blue Nile on the hexagonal board of 61 cells: the sides drop stones in turn. The first
// stone may go anywhere; every later one goes next to the stone dropped last, on a free
// cell that touches no other stone, so the stones wind like a river. Whoever makes the
// last possible drop wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Bluenile : public BaseGame {
public:
    Bluenile();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Whether a stone may go on the cell, the stone `after` having been dropped last.
    bool isMove(CELL const* cell, CELL const* after) const;
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The longest river that can follow a drop on the cell, looking `depth` drops deep.
    int evaluate(CELL* cell, int depth);
    void selectAvailable();
    int lastCell() const { return m_last; }

    static constexpr int LOOK_AHEAD = 5;

private:
    int m_last = -1;
    int m_saved[XEngine::LEVELS] = {};
    XEngine* m_pEngine = nullptr;
};
