// Neutron: a turn moves the neutron, then one of the mover's own pieces; every move slides
// as far as it can in one of eight directions. The neutron brought onto a side's winning
// row wins for it; a side that cannot move the neutron at the start of its turn loses.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Neutron : public BaseGame {
public:
    static constexpr STONE_TYPE NEUTRON = 34;
    static constexpr int GOAL_MENU = 23;
    static constexpr int OWN_HOME_MENU = 24;
    static constexpr int ENEMY_HOME_MENU = 25;
    static constexpr int WIN_AT_HOME = 2, TO_OWN_HOME = 4, TO_ENEMY_HOME = 8;

    Neutron();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    int getSubCode() const override { return m_subCode; }
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    bool isStoneInfo() const override { return false; }
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    // A position put on the board: one neutron, off both home rows (there the game is
    // over), and each side's pieces, as many as the board has columns, none on a row its
    // side may not enter. The side to move starts its turn with the neutron.
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    // Set-up clicks go: a piece of side 0, of side 1, the neutron, free.
    bool nextSetupPiece(CELL& cell) override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // The moves of the phase: the neutron's slides (phase 0) or those of the side's pieces.
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasMove(STONE side) const;
    // Where a slide from the cell in the direction stops; -1 when it cannot start.
    int slide(int from, int direction, bool piece, STONE side) const;
    // The options from the three flags (and the sub code they make).
    void applyOptions();
    int optionsCode() const;

    int m_phase = 1;  // 0: the side to move moves the neutron; 1: one of its pieces
    int m_neutron = 0;
    bool m_winAtHome = false, m_toOwnHome = true, m_toEnemyHome = true;
    int m_subCode = TO_OWN_HOME | TO_ENEMY_HOME;
    int m_winRow[2] = {0, 0}, m_loseRow[2] = {0, 0};

private:
    struct Saved {
        int phase = 0, neutron = 0;
    };
    bool allowed(int cell, STONE side) const;
    double evaluate(STONE s) const;
    // The slides of the neutron or of a piece, at most one in each of the eight directions.
    void slides(int from, STONE side, zu::MoveList& out) const;
    void markMenus();

    XEngine* m_engine = nullptr;
    Saved m_saved[XEngine::LEVELS];
    double m_freedomWeight = 1.0, m_neutronWeight = 10.0, m_winWeight = 40.0;
    MyMenuP m_goalMenu, m_ownHomeMenu, m_enemyHomeMenu, m_sizeMenu;
    bool m_menuBuilt = false;
};
