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

// The rules of a diagonal 8 x 8 variant as named fields, with the values of the reference
// rules. Each call below gives the record with one rule changed, so that a variant reads as
// the rules of its family and what differs from them.
struct DiagonalRules64 {
    static constexpr int SHORT_KING = 0, FLYING_KING = 1, FLYING_KING_LANDING_BEHIND = 2;
    static constexpr int ANY_CAPTURE = 0, MOST_PIECES = 1, MOST_PIECES_THEN_KINGS = 2;
    static constexpr int ROWS_START = 0, TRIANGLES_START = 1, DIAGONAL_HALVES_START = 2;

    int m_rowsOfMen = 3;
    int m_parity = 0;       // playable cells: (row + column) mod 2 == parity
    int m_captureRule = 0;  // ANY_CAPTURE, MOST_PIECES, MOST_PIECES_THEN_KINGS
    int m_kingKind = 0;     // SHORT_KING, FLYING_KING, FLYING_KING_LANDING_BEHIND
    bool m_backwardCapture = false;
    bool m_continueAfterCrowning = true;
    bool m_crownInCapture = true;
    bool m_giveAway = false;
    int m_setupKind = 0;  // ROWS_START, TRIANGLES_START, DIAGONAL_HALVES_START
    bool m_menTakeKings = true;
    bool m_takenKingDemoted = false;
    bool m_kingCaptureFirst = false;
    bool m_randomFirstMove = true;
    bool m_doubleMove = false;

    constexpr DiagonalRules64 rowsOfMen(int rows) const { return with(&DiagonalRules64::m_rowsOfMen, rows); }
    // The other colour of squares.
    constexpr DiagonalRules64 otherSquares() const { return with(&DiagonalRules64::m_parity, 1); }
    constexpr DiagonalRules64 captureRule(int rule) const { return with(&DiagonalRules64::m_captureRule, rule); }
    constexpr DiagonalRules64 kings(int kind) const { return with(&DiagonalRules64::m_kingKind, kind); }
    constexpr DiagonalRules64 menCaptureBackwards() const { return with(&DiagonalRules64::m_backwardCapture, true); }
    // A capture ends on the crowning row.
    constexpr DiagonalRules64 crowningEndsCapture() const
    {
        return with(&DiagonalRules64::m_continueAfterCrowning, false);
    }
    // A man is crowned only where its capture ends.
    constexpr DiagonalRules64 crownAtCaptureEnd() const { return with(&DiagonalRules64::m_crownInCapture, false); }
    // The side that cannot move wins.
    constexpr DiagonalRules64 giveAway() const { return with(&DiagonalRules64::m_giveAway, true); }
    constexpr DiagonalRules64 start(int kind) const { return with(&DiagonalRules64::m_setupKind, kind); }
    constexpr DiagonalRules64 menNeverTakeKings() const { return with(&DiagonalRules64::m_menTakeKings, false); }
    // A captured king stays on the board as a man.
    constexpr DiagonalRules64 takenKingsDemoted() const { return with(&DiagonalRules64::m_takenKingDemoted, true); }
    // A king that can capture must capture.
    constexpr DiagonalRules64 kingCapturesFirst() const { return with(&DiagonalRules64::m_kingCaptureFirst, true); }
    // The computer's first move is not drawn at random.
    constexpr DiagonalRules64 fixedFirstMove() const { return with(&DiagonalRules64::m_randomFirstMove, false); }
    // Each side makes two moves in a row.
    constexpr DiagonalRules64 doubleMove() const { return with(&DiagonalRules64::m_doubleMove, true); }

private:
    template <class T> constexpr DiagonalRules64 with(T DiagonalRules64::*field, T value) const
    {
        DiagonalRules64 r = *this;
        r.*field = value;
        return r;
    }
};

class CheckersBase64 : public Checkers64Common<CheckersBase64, DiagonalState64>, public DiagonalRules64 {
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

    // The rule fields are those of DiagonalRules64; a variant sets its record.
    void setRules(DiagonalRules64 const& rules) { static_cast<DiagonalRules64&>(*this) = rules; }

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
    // The capture rules of the common capture scan: kings and men take along the diagonals,
    // men ahead only unless they take backwards; no direction is ever forbidden.
    static constexpr unsigned FLYING_CAPTURE_DIRECTIONS = 0xF0;
    bool fliesToCapture(bool king) const { return king && m_kingKind != SHORT_KING; }
    unsigned shortCaptureDirections(STONE side, bool king) const
    {
        // Ahead: directions 5 and 7 for side 0, 4 and 6 for side 1.
        return king || m_backwardCapture ? 0xF0u : side == 0 ? 0xA0u : 0x50u;
    }
    static int forbiddenDirection(State const&) { return -1; }
    // A man that may not take kings passes over them.
    u64 shortCapturePrey(State const& s, u64 victims, bool king) const
    {
        return king || m_menTakeKings ? victims : victims & ~s.kings;
    }
    bool landsRightBehind() const { return m_kingKind == FLYING_KING_LANDING_BEHIND; }
    int keepLandings(State const& s, STONE side, int cell, int victim, CheckerMove64* list, int first, int n) const;
    int chainLength(State const& s, CheckerMove64 const& step, STONE side, int& kings, int depth) const;
};

extern template class Checkers64Common<CheckersBase64, DiagonalState64>;
