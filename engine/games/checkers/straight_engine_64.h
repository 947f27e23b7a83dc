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

#include "engine/games/checkers/checkers_common_64.h"

// The position of the orthogonal engine.
struct StraightState64 {
    int count[2] = {0, 0};           // pieces of each side on the board, marked ones not counted
    std::uint64_t side[2] = {0, 0};  // marked pieces included
    std::uint64_t kings = 0;
    std::uint64_t marked = 0;
    int forbidden = -1;     // the direction a flying capturer may not take next
    int cont = -1;          // cell of the piece that must capture again, -1 none
    std::uint64_t key = 0;  // position key of the unmarked pieces
};

class StraightCheckersBase64 : public Checkers64Common<StraightCheckersBase64, StraightState64> {
public:
    using State = StraightState64;

    static constexpr int MAX_MOVES = MAX_STEPS;
    static constexpr int WEIGHT_STEPS = 5;
    static constexpr int OPENINGS_MENU = 10;  // kind of the opening-rules submenu

    // Opening-rule bits.
    static constexpr int RULE_PILLARS = 4, RULE_STAIRS = 8, RULE_TRIDENT = 16, RULE_PLANE = 32, RULE_BALL = 64,
                         RULE_DAMEO = 128;

    // makeMove flags.
    static constexpr int FLAG_CROWNED = 2, FLAG_KING_TAKEN = 4, FLAG_LONE_MAN = 8, FLAG_CONTINUES = 16,
                         FLAG_MARKED_REMOVED = 32;

    StraightCheckersBase64();

    // The game interface.
    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    void onBoardSetup() override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void onBegin(bool keepHistory) override;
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
    bool isKill(int cell) const;
    int isEnd(STONE side) const;
    // Quiet targets of the piece on the cell.
    u64 quietTargets(int cell) const;
    // Pieces taken by the longest sequence that begins with the capture.
    int getKillLevel(CheckerMove const& capture, STONE side) const;
    void updatePhase();

    unsigned captureDirections(STONE side) const { return m_captureDirs[side]; }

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
    friend class Checkers64Common<StraightCheckersBase64, StraightState64>;

    // The piece a step of the search takes; whether the side moves again after a step (never).
    int searchCaptured(int from, int to, STONE other) const;
    bool turnGoesOn(State&) const { return false; }
    int step(State& s, int from, int to, int captured, STONE side) const;
    // The capture rules of the common capture scan: a flying king takes along rows and
    // columns and lands on any free cell beyond; men take kings; when taken pieces leave at
    // once, no capture goes back along the line of the one before (the state's forbidden
    // direction).
    static constexpr unsigned FLYING_CAPTURE_DIRECTIONS = 0x0F;
    bool fliesToCapture(bool king) const { return king && m_flyingKings; }
    // The directions in which a piece captures one step at a time, one bit per direction.
    unsigned shortCaptureDirections(STONE side, bool king) const;
    static int forbiddenDirection(State const& s) { return s.forbidden; }
    static u64 shortCapturePrey(State const&, u64 victims, bool) { return victims; }
    static bool landsRightBehind() { return false; }
    static int keepLandings(State const&, STONE, int, int, CheckerMove*, int, int n) { return n; }
    int chainLength(State const& s, CheckerMove const& m, STONE side) const;
    void restartGame();

    bool m_menuBuilt = false;
};

extern template class Checkers64Common<StraightCheckersBase64, StraightState64>;
