// The engine of the diagonal checkers variants on the 8 x 8 board (Russian, Brazilian,
// Pool, American, Italian, Spanish and the others). One class serves every variant: a
// variant's constructor sets the rule fields, tables and weights.
//
// The position is kept twice: on the board's cells (drawn, selected, played by onMove) and
// in the cell sets of the state block below (move generation and evaluation). A capture
// chain is played one step per onMove (code 2 while the same piece must capture again);
// the pieces it has taken stay on the board, marked (stones 7 and 8), until it ends.
#pragma once

#include <cstdint>

#include "engine/games/checkers/checkers_common_64.h"

using CheckerMove64 = CheckerMove;

// The position of the diagonal engine, copied as a whole.
struct DiagonalState64 {
    std::uint64_t side[2] = {0, 0};  // pieces of each side (pieces taken by the running chain included)
    std::uint64_t kings = 0;
    std::uint64_t marked = 0;  // pieces taken by the running chain, still on the board
    int cont = -1;             // cell of the piece that must capture again, -1 none
    int halfMove = 0;          // double-move games: 1 after the first of the two moves
    std::uint64_t key = 0;     // xor of the position keys of the unmarked pieces
};

class CheckersBase64 : public Checkers64Common<CheckersBase64, DiagonalState64> {
public:
    using State = DiagonalState64;

    static constexpr int MAX_KILLS = MAX_STEPS;
    static constexpr int WEIGHT_GROUPS = 12;
    static constexpr int WEIGHT_STEPS = 5;
    static constexpr int WEIGHTS = WEIGHT_GROUPS * WEIGHT_STEPS;
    // Weight groups, in registration order.
    enum WeightGroup {
        W_MEN,
        W_KINGS,
        W_MOVE,
        W_BLOCK,
        W_HOLES,
        W_LOCKED,
        W_ADVANCE,
        W_MOVEABLE_MEN,
        W_MOVEABLE_KINGS,
        W_FIRST_ROW,
        W_LONE,
        W_TABLES
    };

    // makeMove flags.
    static constexpr int FLAG_CROWNED = 2;     // the man reached its crowning row with this step
    static constexpr int FLAG_KING_TAKEN = 4;  // the captured piece was a king
    static constexpr int FLAG_CONTINUES = 8;   // the same piece must capture again

    CheckersBase64();

    // The game interface.
    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    void onBoardSetup() override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getMaxMovesForSearch(int level) const override;
    STONE netStoneInSetupMove(STONE stone) const override;
    // Hook at the end of onBoardSetup.
    virtual void afterBoardSetup();

    // Weights.
    void initEV();
    // Writes the registered defaults into the weight fields.
    void setDefaultEV();

    // Rebuilds the state block from the cells; false when the cells hold no valid position.
    bool syncBits();
    double eval(STONE side) const;

    // Move generation on the state block.
    int getKills(STONE side, CheckerMove64* list);
    int isEnd(STONE side) const;
    bool isActivePos(STONE side) const;
    // Whether the piece on the cell can capture, the cell `except` not counting as a victim.
    bool isKill(int cell, int except) const;
    // Quiet targets of the piece on a cell (no capture), as a cell set.
    u64 quietTargets(int cell) const;
    // Length (pieces taken) of the longest chain beginning with the step; `kings` gets the
    // most kings such a chain takes.
    int getKillLevel(CheckerMove64 const& step, STONE side, int& kings) const;

    int trPetrov(int a, int b, int c, int lone, bool strong) const;
    static void initPetrov();
    static void adjustWeights(int* target, int const* source);

    void setState(State const& s) { m_state = s; }
    // Sets the phase from the state block as the move list does.
    void updatePhase(STONE side);

    // Rule fields (the base's values are those of the reference rules; variants set theirs).
    int m_rowsOfMen = 3;
    int m_parity = 0;       // playable cells: (row + column) mod 2 == parity
    int m_captureRule = 0;  // 0 any capture, 1 the most pieces, 2 the most pieces then kings
    int m_kingKind = 0;     // 0 short king, 1 flying king, 2 flying king landing right behind
    bool m_backwardCapture = false;
    bool m_continueAfterCrowning = true;
    bool m_crownInCapture = true;
    bool m_giveAway = false;
    int m_setupKind = 0;  // 0 rows, 1 triangles, 2 diagonal halves
    bool m_menTakeKings = true;
    bool m_takenKingDemoted = false;
    bool m_kingCaptureFirst = false;
    bool m_randomFirstMove = true;
    bool m_doubleMove = false;

    // Evaluation data: piece-square tables per side and the weights, group by group.
    int m_manTable[2][64] = {};
    int m_kingTable[2][64] = {};
    double m_weights[WEIGHTS] = {};

protected:
    double& weight(int group, int step) { return m_weights[group * WEIGHT_STEPS + step]; }
    double w(int group) const { return m_weights[group * WEIGHT_STEPS + m_phase]; }
    void setWeightGroup(int group, double s1, double s2, double s3, double s4, double s5);
    void setWeights(double const (*set)[WEIGHT_STEPS]);
    // Side 0's tables (side 1 plays on them turned by 180 degrees).
    void setTables(int const* men, int const* kings);

private:
    friend class Checkers64Common<CheckersBase64, DiagonalState64>;

    // The piece a step of the search takes; whether the side moves again after a step.
    int searchCaptured(int from, int to, STONE other) const;
    bool turnGoesOn(State& s) const
    {
        if (m_doubleMove && s.halfMove == 0) {
            s.halfMove = 1;
            return true;
        }
        s.halfMove = 0;
        return false;
    }
    int step(State& s, int from, int to, int captured, STONE side) const;
    bool canCapture(State const& s, int cell, STONE side, bool king) const;
    int rawKills(State const& s, STONE side, u64 pieces, CheckerMove64* list) const;
    int chainLength(State const& s, CheckerMove64 const& step, STONE side, int& kings, int depth) const;
};

extern template class Checkers64Common<CheckersBase64, DiagonalState64>;
