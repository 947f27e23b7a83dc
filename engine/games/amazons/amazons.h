// Amazons: a turn is two half moves. One amazon moves like a chess queen over free cells,
// then shoots an arrow like a queen from where it landed; the arrow's cell is closed for
// good. A side whose four amazons all stand without a free neighbour has lost.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Amazons : public BaseGame {
public:
    static constexpr STONE_TYPE AMAZON = 8;  // drawn as a queen
    static constexpr int OWNERSHIP_MENU = 17;
    static constexpr int MIN_JUDGED = 12;  // half moves judged in full at a deep level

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
    // The free cells a queen on the cell reaches, into room for MAX_QUEEN_TARGETS.
    static constexpr int MAX_QUEEN_TARGETS = 100;
    int queenTargets(CELL const& cell, int* out) const;
    // The half moves of the side: its queen moves, or the moving amazon's arrows.
    void legalMoves(STONE side, zu::MoveList& out) const;
    int phase() const { return m_phase; }
    int movingAmazon() const { return m_moving; }
    int amazon(STONE side, int k) const { return m_amazons[side == 1 ? 1 : 0][k]; }
    std::uint64_t key() const { return m_key; }
    int closedCells() const { return m_closed; }
    int stage() const { return m_stage; }
    int freeCells() const { return m_free; }
    // The kept arrays, counts and key agree with the board.
    bool stateAgrees() const;
    int m_ownership = 0;  // 0 nothing, 1 ownership, 2 range shown in the cells

private:
    void syncBits();
    std::uint64_t positionKey() const;
    int blockedAmazons(STONE side) const;
    void queenDistances(STONE side, int* dist) const;
    void kingDistances(STONE side, int* dist) const;
    // The derived factors follow the weights and the closed cells.
    void setForEval();
    int countOwnerships(bool arrow, int moving);
    double eval() const;
    void showOwnership(STONE side);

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
    double m_weights[16] = {};
    struct Factors {
        double queenBalance = 0, queenSum = 0, kingBalance = 0, kingSum = 0, inactive = 0, weak[4] = {};
    } m_factors;
    // What the evaluation counts for the position after a half move.
    struct Counts {
        int totalMoves[2] = {0, 0}, inactive[2] = {0, 0}, weak[2][4] = {}, isolated[2] = {0, 0};
        int queenMin[2] = {999, 999}, queenMax[2] = {0, 0}, kingMin[2] = {999, 999}, kingMax[2] = {0, 0};
        int owned[2] = {0, 0};
        int queenBalance = 0, kingBalance = 0, territory = 0;
        double queenSum = 0, kingSum = 0;
    } m_counts;
    int m_squareBalance = 0;
    int m_stage = 0;  // 0 below 21 arrows, 1 below 50, 2 from 50
    int m_queenLimit = 5, m_kingLimit = 10;
    XEngine* m_engine = nullptr;
    MyMenuP m_ownershipMenu;
    bool m_menuBuilt = false;
};
