// Checkers on the board's cell graph alone, and its hexagonal form. Every step follows the
// cells' neighbour links, so the engine serves any board shape the board model builds; its
// rules are per-side direction tables, crowning tables and a few flags.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/games/checkers/checkers_common_64.h"

class XEngine;

// What tells a checkers variant of the larger square boards apart: its code, menu group,
// name and short name (message codes) and number of levels.
// A variant's code and names, then its group and level count where they differ from those of
// the wide boards' checkers (the large-board group, 9 levels).
struct CheckersIdentity {
    GAME_CODE code;
    int name;
    int shortName;
    int group = group_LARGE_BOARD;
    int levels = 9;

    CheckersIdentity(GAME_CODE c, int n, int s) : code(c), name(n), shortName(s) {}
    CheckersIdentity& inGroup(int g) { return group = g, *this; }
    CheckersIdentity& levelCount(int l) { return levels = l, *this; }
};

class CheckersBase : public BaseGame {
public:
    static constexpr int MAX_STEPS = 512;
    static constexpr int STACK_LEVELS = 22;
    static constexpr int DIRECTIONS = 8;
    static constexpr int FLAG_CONTINUES = 8;

    // One step: the piece on from goes to to and takes the piece on captured (-1 none).
    using Step = CheckerMove;
    // The counters kept beside the cells, copied as a whole.
    struct State {
        int count[2] = {0, 0};
        int kings[2] = {0, 0};
        bool hasCaptures = false;
        int cont = -1;  // cell of the piece that must capture again, -1 none
    };

    CheckersBase();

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
    int getMaxMovesForSearch(int level) const override;
    STONE netStoneInSetupMove(STONE stone) const override;
    bool hasPerft() const override { return m_startLists[0] != nullptr; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    void initEV();
    void setDefaultEV();
    // The counters from the cells.
    void syncCounts();
    double eval(STONE side) const;

    // The legal steps of the side (captures under the majority rule, else quiet steps).
    int legalSteps(STONE side, Step* list);
    int getKills(STONE side, Step* list);
    bool isMove(STONE side);
    bool mustCapture(STONE side) override
    {
        Step list[MAX_STEPS];
        return (side == 0 || side == 1) && getKills(side, list) > 0;
    }
    CELL* continuingPiece() override { return m_pBoard ? m_pBoard->cell(m_state.cont) : nullptr; }
    // Length (pieces taken) of the longest chain beginning with the step.
    int getKillLevel(Step const& step, STONE side);

    State const& state() const { return m_state; }
    State& state() { return m_state; }
    int phase() const { return m_phase; }

    // Rules (set by the board base and the variants).
    int m_moveDirs[2][DIRECTIONS];     // d when a man may step in direction d, else -1
    int m_captureDirs[2][DIRECTIONS];  // d when a man may capture in direction d, else -1
    std::vector<char> m_crown[2];      // by cell: 1 where a man of the side is crowned
    int const* m_ringList = nullptr;   // -1-terminated
    int const* m_startLists[2] = {nullptr, nullptr};
    bool m_giveAway = false;
    bool m_menTakeKings = true;
    int m_shortKings = 0;
    int m_majority = 0;

    // Evaluation: per-cell advance of each side and half (0, 1 or 2), weights by group and
    // phase (men, kings, advance, balance).
    std::vector<int> m_advance[2];
    std::vector<int> m_half;
    double m_weights[4][4] = {};

protected:
    // A change of one cell, to be put back.
    struct Change {
        CELL* cell;
        STONE stone;
        STONE_TYPE type;
    };
    void setCell(CELL* c, STONE stone, STONE_TYPE type, MOVE_TYPE type2);
    void undoTo(std::size_t mark);
    CELL* cellAt(int i) const;
    static bool isFreeCell(CELL const* c);

    XEngine* m_pEngine = nullptr;
    State m_state;
    State m_stack[STACK_LEVELS];
    int m_phase = 0;

private:
    CELL* victimOn(CELL* c, int d, STONE side, bool king) const;
    bool canCapture(CELL* c, STONE side, bool king);
    int rawKills(STONE side, int only, Step* list);
    int chainLength(Step const& m, STONE side);
    // Plays a step on the cells and the counters, recording every change; returns the flags.
    int applyStep(Step const& m, STONE side, MOVE_TYPE type);
    int quietSteps(CELL* c, STONE side, Step* list, int n);
    // The moves of the side's pieces on the ring cells, which move before any other: their
    // jumps over a neighbour when there are any, else their steps.
    int ringSteps(STONE side, Step* list);
    bool findStep(int from, int to, STONE side, Step& found);
    std::uint64_t perftTurn(STONE side, int depth);
    void collectTurns(STONE side, std::vector<Step>& path, std::vector<std::vector<Step>>& out,
                      std::vector<std::vector<int>>& taken);

    std::vector<Change> m_changes;
    MOVE_TYPE m_changeType = MOVE_CLASSIFY;
};

// A hexagon of hexagonal cells: rows of side, side + 1, ..., maxRow, ..., side cells, six
// directions (d + 3 mod 6 the opposite of d).
class CheckersBase6 : public CheckersBase {
public:
    CheckersBase6(int side, int maxRow, GAME_CODE code, int name, int levels);
    void onBoardSetup() override;

protected:
    int m_side;
    int m_maxRow;
    std::vector<int> m_rowStart;  // first cell of each row, and the cell count at the end
    int rowOf(int cell) const;
    void crownRowEnds(int side, bool ends);
};

// Checkers on a tower board; it sets only its category and has no board of its own.
class RussianTowerCheckers : public CheckersBase {
public:
    RussianTowerCheckers();
};
