// Lines of Action: a stone moves in a straight line exactly as many cells as there are
// stones on that line, over its own stones but not the opponent's, and may land on an
// opponent's stone, taking it. The first side to join all its stones into one group wins.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/baseGame.h"
#include "engine/games/loa/lineStones.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Loa : public BaseGame {
public:
    static constexpr int SETUP_MENU = 13;

    Loa();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getSubCode() const override { return m_variant; }
    void setSubCode(int code) override;
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // The line moves of the stone on the cell, at most one in each of the eight directions:
    // exactly as many cells as the line holds stones, over own stones, not over the enemy's.
    static int lineTargets(CELL const& cell, int* out);
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool canMove(STONE side) const;
    // Whether all of the side's stones form one group (a single stone does).
    bool isConnected(STONE side) const;
    std::uint64_t stones(STONE side) const { return m_stones.sets[side == 1 ? 1 : 0]; }
    std::uint64_t key() const { return m_key; }
    bool stateAgrees() const;
    int m_variant = 0;  // 0 Classic, 1 Eggs

private:
    void syncBits();
    int targetCells(int from, int* out) const;
    void placeStart();
    int groupSize(int cell, std::uint64_t set) const;
    double evaluate(STONE mover) const;

    struct Saved {
        LineStones stones;
        std::uint64_t key = 0;
    };
    Saved m_saved[XEngine::LEVELS + 1];
    LineStones m_stones;
    std::uint64_t m_key = 0;
    XEngine* m_engine = nullptr;
    MyMenuP m_sizeMenu, m_setupMenu;
    bool m_menuBuilt = false;
};
