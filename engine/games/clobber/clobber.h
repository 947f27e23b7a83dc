// Clobber: the board starts full; a stone moves only by taking an orthogonally adjacent
// enemy stone, onto its cell. The side that leaves its opponent without a capture wins.
// In cannibal clobber a stone may also take an own stone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class Clobber : public BaseGame {
public:
    Clobber();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override;
    void setSubCode(int code) override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    static constexpr int ALTERNATE = 0;
    static constexpr int FACE_OFF = 1;
    static constexpr int CANNIBAL = 2;  // sub code bit

    // Per side: captures on the board, and stones that have none.
    struct Counts {
        int captures[2] = {0, 0};
        int idle[2] = {0, 0};
    };
    Counts countAvailableStones() const;
    bool hasCapture(STONE side) const;
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool isTarget(CELL const* from, CELL const* to) const;

    int m_startLayout = ALTERNATE;
    bool m_cannibal = false;

private:
    XEngine* m_pEngine = nullptr;
    MyMenuP m_sizeMenu, m_layoutMenu, m_cannibalMenu;
    bool m_menuBuilt = false;
};
