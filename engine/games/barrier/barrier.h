// Barrier: each side has one stone, dropped first on a free cell, then moved in two parts
// like a knight taken apart (one cell and two cells, the second part at right angles to the
// first). Every cell the stone leaves, and every free cell it jumps, becomes a barrier. A
// side left without a whole move loses.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Barrier : public BaseGame {
public:
    Barrier();

    int onSelectCell(CELL* cell, STONE side) override;
    bool onDoubleSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getSubCode() const override;
    void setSubCode(int code) override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Sub code bits: set while the switch is off.
    static constexpr int NO_JUMP_BARRIER = 2;
    static constexpr int NO_JUMP_STONE = 4;

    // The parts a stone has: one-cell parts, two-cell parts (for the phase and the axis of
    // the first part) and its free neighbours in all eight directions.
    struct Parts {
        int one = 0, two = 0, free = 0;
    };
    Parts analyzeMove(CELL const* stone, int phase, int direction) const;
    // Whether the stone has a whole move: a first part that a second part can follow.
    bool hasWholeMove(CELL const* stone) const;
    // The legal parts of the side to move now (drops while its stone is not placed).
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The game's own record: both stone cells, the phase and the first part's direction.
    std::vector<int> record() const { return {m_stone[0], m_stone[1], m_phase, m_direction}; }
    int phase() const { return m_phase; }
    CELL* stoneOf(STONE side) const;

    bool m_jumpBarrier = false;
    bool m_jumpStone = false;

private:
    struct Saved {
        int stone[2] = {-1, -1};
        int phase = 0, direction = 0;
    };
    bool passable(CELL const* c) const;
    // Calls f(target, length, direction) for every part the stone has in the phase.
    template <class F> void forParts(CELL const* stone, int phase, int direction, F f) const;
    bool isPart(CELL const* stone, CELL const* to, int& length, int& direction) const;

    int m_stone[2] = {-1, -1};
    int m_phase = 0;       // 0 a move starts; 1 the first part was one cell; 2 it was two
    int m_direction = 0;   // direction of the first part
    int m_placeCell = -1;  // the computer's drop
    Saved m_saved[XEngine::LEVELS];
    XEngine* m_pEngine = nullptr;
    MyMenuP m_barrierMenu, m_stoneMenu, m_sizeMenu;
    bool m_menuBuilt = false;
};
