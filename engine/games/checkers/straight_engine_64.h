// The engine of the checkers variants whose men move along rows and columns, on 8 x 8
// (Turkish, Armenian, Croda, Ossetian, Dameo and their kin). One class serves every
// variant: a variant sets the rule fields in its constructor and may narrow the men's
// capture directions in atSetup.
//
// The position is kept on the board's cells and in the cell sets of the state block. A
// capture sequence is one onMove per jump (code 2 while the same piece must go on). With
// immediate removal each captured piece leaves at once and a flying king may not turn back
// along the line it came; otherwise captured pieces stay marked (stones 7 and 8) until the
// sequence ends and may not be jumped twice.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"

class XEngine;

// One capture or move: from, to, and the captured cell (-1 for a quiet move).
struct CheckerMove {
    int from = -1;
    int to = -1;
    int captured = -1;
};

class StraightCheckersBase64 : public BaseGame {
public:
    using u64 = std::uint64_t;

    static constexpr int STACK_LEVELS = 21;
    static constexpr int MAX_MOVES = 256;
    static constexpr int WEIGHT_STEPS = 5;
    static constexpr int OPENINGS_MENU = 10;  // kind of the opening-rules submenu

    // Opening-rule bits.
    static constexpr int RULE_PILLARS = 4, RULE_STAIRS = 8, RULE_TRIDENT = 16, RULE_PLANE = 32, RULE_BALL = 64,
                         RULE_DAMEO = 128;

    // makeMove flags.
    static constexpr int FLAG_CROWNED = 2, FLAG_KING_TAKEN = 4, FLAG_LONE_MAN = 8, FLAG_CONTINUES = 16,
                         FLAG_MARKED_REMOVED = 32;

    struct State {
        int count[2] = {0, 0};  // pieces of each side on the board, marked ones not counted
        u64 side[2] = {0, 0};   // marked pieces included
        u64 kings = 0;
        u64 marked = 0;
        int forbidden = -1;     // the direction a flying capturer may not take next
        int cont = -1;          // cell of the piece that must capture again, -1 none
        u64 key = 0;            // position key of the unmarked pieces
    };

    StraightCheckersBase64();

    // The game interface.
    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    void onBoardSetup() override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override;
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    // Writes the default weights into the weight fields.
    virtual void setDefaultEV();
    // Hook at the end of onBoardSetup: a variant narrows the men's capture directions here.
    virtual void atSetup();

    void initEV();
    bool syncBits();
    double eval(STONE side) const;
    int getKills(STONE side, CheckerMove* list);
    int makeMove(int from, int to, int captured, STONE side);
    bool isKill(int cell) const;
    bool isMove(STONE side) const;
    int isEnd(STONE side) const;
    // Quiet targets of the piece on the cell.
    u64 quietTargets(int cell) const;
    // Every capture, or when there is none every quiet move, of the side; returns the count.
    int legalSteps(STONE side, CheckerMove* list);
    // Pieces taken by the longest sequence that begins with the capture.
    int getKillLevel(CheckerMove const& capture, STONE side) const;
    std::uint64_t perft(STONE side, int depth);
    void updatePhase();

    State const& state() const { return m_state; }
    State& state() { return m_state; }
    int phase() const { return m_phase; }
    unsigned captureDirections(STONE side) const { return m_captureDirs[side]; }
    unsigned stepDirections(STONE side) const { return m_stepDirs[side]; }

    // Rule fields (the engine defaults; variants set theirs).
    int m_directionCount = 4;  // 8: non-flying kings step in eight directions, diagonal captures
    int m_openingRule = 0;
    bool m_continueAfterCrowning = true;
    bool m_loneMan = false;
    bool m_diagonalFlying = false;
    int m_manPattern = 0;  // 0 straight/sideways, 1 and 4 straight/diagonal ahead, 2 all three, 3 diagonal, 5 straight
    bool m_backwardCapture = false;
    bool m_immediateRemoval = true;
    bool m_leap = false;
    bool m_lineMove = false;
    int m_crownInCapture = 1;
    int m_flyingKings = 1;
    int m_majority = 1;
    int m_firstRow = 1, m_endRow = 3;
    int m_capturedStone[2] = {STONE_FREE, STONE_FREE};
    int m_subCode = 0;

    // Weights: men, kings, advance, per phase.
    double m_menWeight[WEIGHT_STEPS] = {};
    double m_kingWeight[WEIGHT_STEPS] = {};
    double m_advanceWeight[WEIGHT_STEPS] = {};

protected:
    // Directions of the men's captures per side, one bit per direction.
    unsigned m_captureDirs[2] = {0xF, 0xF};
    unsigned m_stepDirs[2] = {0, 0};
    MyMenuP m_openingsMenu;

private:
    int step(State& s, int from, int to, int captured, STONE side) const;
    bool canCapture(State const& s, int cell, STONE side, bool king) const;
    int rawKills(State const& s, STONE side, u64 pieces, CheckerMove* list) const;
    int chainLength(State const& s, CheckerMove const& m, STONE side) const;
    std::uint64_t perftTurn(STONE side, int depth);
    bool findStep(int from, int to, STONE side, CheckerMove& found);
    void pushCell(MOVE_TYPE type, CELL* cell);
    void restartGame();

    XEngine* m_pEngine = nullptr;
    State m_state;
    State m_stack[STACK_LEVELS];
    int m_phase = 0;
    bool m_menuBuilt = false;
};
