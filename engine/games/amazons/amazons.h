// Amazons: a turn is two half moves. One amazon moves like a chess queen over free cells,
// then shoots an arrow like a queen from where it landed; the arrow's cell is closed for
// good. A side whose four amazons all stand without a free neighbour has lost.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/baseGame.h"
#include "engine/xengine.h"

class Amazons : public BaseGame {
public:
    static constexpr STONE_TYPE AMAZON = 8;  // drawn as a queen
    static constexpr int OWNERSHIP_MENU = 17;

    Amazons();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getMaxMovesForSearch(int level) const override;
    void onMoveEnd() override;
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool hasPerft() const override { return true; }
    // Whole turns: a queen move with its arrow is one.
    std::uint64_t perftTurns(STONE side, int depth) override;

    void createOpenings();
    // The free cells a queen on the cell reaches.
    int queenTargets(CELL const& cell, int* out) const;
    int phase() const { return m_phase; }
    int movingAmazon() const { return m_moving; }
    int amazon(STONE side, int k) const { return m_amazons[side == 1 ? 1 : 0][k]; }
    std::uint64_t key() const { return m_key; }
    int closedCells() const { return m_closed; }
    int freeCells() const { return m_free; }
    // The kept arrays, counts and key agree with the board.
    bool stateAgrees() const;
    int m_ownership = 0;  // 0 nothing, 1 ownership, 2 range shown in the cells

private:
    void syncBits();
    std::uint64_t positionKey() const;
    int blockedAmazons(STONE side) const;
    void queenDistances(STONE side, int* dist) const;
    double evaluate(STONE mover) const;
    void showOwnership(STONE side);
    std::uint64_t perft(STONE side, int depth);

    struct Saved {
        int amazons[2][4] = {};
        int moving = 0, phase = 0, closed = 0, free = 0;
        std::uint64_t key = 0;
    };
    Saved save() const;
    void load(Saved const& s);

    Saved m_saved[XEngine::LEVELS + 1];
    int m_amazons[2][4] = {};
    int m_moving = 0;
    int m_phase = 0;  // 0 a queen move is due, 1 the moving amazon's arrow
    int m_closed = 0, m_free = 0;
    std::uint64_t m_key = 0;
    double m_weights[4] = {};  // territory, mobility, inactive amazons, weak amazons
    XEngine* m_engine = nullptr;
    MyMenuP m_ownershipMenu;
    bool m_menuBuilt = false;
};
