// Blue and Gray on 9 x 9: each side has a captain and seventeen guards. The captain walks a
// fixed winding path of 17 steps from the middle of its first row to the centre cell, and
// reaching the centre wins. Guards step to any empty neighbour but the centre and capture an
// adjacent enemy guard by jumping over it orthogonally; captures are compulsory and a
// capturing guard goes on while it can. A side left without a move loses.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class GrayBlue : public BaseGame {
public:
    static constexpr STONE_TYPE GUARD = 4;
    static constexpr STONE_TYPE CAPTAIN = 8;
    static constexpr int CENTRE = 40;
    static constexpr int PATH_CELLS = 18;
    enum Weight { CAPTAIN_MOVES, PROGRESS, TO_CAPTAIN, TOTAL, BALANCE, BLOCK, INVALID_BLOCK, WEIGHTS };

    GrayBlue();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override { return m_advance ? 0 : 1; }
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    int getStoneInfo(STONE side) const override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool mustCapture(STONE side) override;
    CELL* continuingPiece() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Every legal step of the side (a capture chain is one step per move, result 2).
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The value of the position for the side.
    double eval(STONE side) const;
    // The cell of a side's captain path at a step (0 the start, 17 the centre).
    static int pathCell(STONE side, int step);
    int captainStep(STONE side) const;

    struct Record {
        std::uint64_t key = 0;
        int captain[2] = {-1, -1};
        int pending = -1;  // the guard that must go on capturing
    };
    Record const& record() const { return m_rec; }

    bool m_advance = false;  // a lead of more than three path steps wins
    MyMenuP m_advanceMenu;

private:
    bool canCapture(int cell, STONE side) const;
    bool anyCapture(STONE side) const;
    bool hasMove(STONE side) const;
    // How often the position with this key stood after a move of the side to move.
    int repeats(std::uint64_t key, int moveIndex) const;
    void targetsOf(int from, STONE side, bool capturesOnly, zu::MoveList& out) const;
    void syncRecord();

    Record m_rec;
    Record m_saved[XEngine::LEVELS];
    int m_step[2][81];  // path step of each cell, -1 off the path
    double m_w[WEIGHTS] = {10, 8000, 10, 18000, 1, 2, 1};
    bool m_menuBuilt = false;
    XEngine* m_engine = nullptr;
};
