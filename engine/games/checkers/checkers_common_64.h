// What the two 8 x 8 checkers engines (diagonal and orthogonal) have in common: the state
// block and its stack, selection and validation through the list of legal steps, the quiet
// part of that list, a step played on the cells and taken back, repetition and perft.
//
// Derived is the engine and State its position block. The engine's own generator is reached
// by static dispatch (no virtual call on the move-generation path); it provides
//   int getKills(STONE, CheckerMove*), u64 quietTargets(int) const,
//   int step(State&, int from, int to, int captured, STONE) const, FLAG_CONTINUES,
//   int searchCaptured(int from, int to, STONE other) const (the piece a searched step takes),
//   bool turnGoesOn(State&) const (after a finished step: whether the same side moves again),
// and the capture rules the common capture scan asks (directions one bit each):
//   bool fliesToCapture(bool king) const (the piece takes as a flying king),
//   FLYING_CAPTURE_DIRECTIONS, unsigned shortCaptureDirections(STONE, bool king) const,
//   int forbiddenDirection(State const&) const (the direction the capturer may not take, -1),
//   u64 shortCapturePrey(State const&, u64 victims, bool king) const (what a short capture may take),
//   bool landsRightBehind() const (a flying king lands only on the cell beyond its victim),
//   int keepLandings(State const&, STONE, int cell, int victim, CheckerMove*, int first, int n) const
//   (the flying king's landings list[first..n) narrowed by the variant; returns the new n).
// The member definitions are in checkers_common_64_impl.h, instantiated once per engine in
// the engine's move-generation file.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/games/checkers/checkers_cells.h"

class XEngine;

// One step: the piece on from goes to to and takes the piece on captured (-1 for a quiet step).
// No member initialisers: the step buffers of the generator (256 steps, one per node and
// per chain level) are filled only as far as they are used.
struct CheckerMove {
    int from;
    int to;
    int captured;
};

// The step from `from` to `to` among the side's legal steps (Game::legalSteps, at most
// Game::MAX_STEPS); false when the generator does not list it.
template <class Game> bool findListedStep(Game& game, int from, int to, STONE side, CheckerMove& found)
{
    CheckerMove steps[Game::MAX_STEPS];
    const int n = game.legalSteps(side, steps);
    for (int i = 0; i < n; ++i) {
        if (steps[i].from == from && steps[i].to == to) {
            found = steps[i];
            return true;
        }
    }
    return false;
}

template <class Derived, class State> class Checkers64Common : public BaseGame {
public:
    using u64 = std::uint64_t;

    static constexpr int STACK_LEVELS = 21;
    static constexpr int MAX_STEPS = 256;

    Checkers64Common();

    void onInit() override;
    int onSelectCell(CELL* cell, STONE side) override;
    bool isValidMove(CELL* to, CELL* from) override;
    void savePosition(int level) override;
    void restPosition(int level) override;

    // Every capture step, or when there is none every quiet step, of the side (a step is
    // {from, to, captured or -1}); returns the count.
    int legalSteps(STONE side, CheckerMove* list);
    bool isMove(STONE side) const;
    bool mustCapture(STONE side) override
    {
        CheckerMove list[MAX_STEPS];
        return (side == 0 || side == 1) && self().getKills(side, list) > 0;
    }
    CELL* continuingPiece() override { return m_pBoard ? m_pBoard->cell(state().cont) : nullptr; }
    // One step on the state block, its key written into the game history; returns the flags.
    int makeMove(int from, int to, int captured, STONE side);
    // Whole turns (capture chains expanded) from the state block for `side` to move.
    std::uint64_t perft(STONE side, int depth);
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override { return perft(side, depth); }

    State const& state() const { return m_state; }
    State& state() { return m_state; }
    int phase() const { return m_phase; }

protected:
    // The cells and the state block as they were before onMove changed them.
    using Before = ckcells::Before<State>;

    bool findStep(int from, int to, STONE side, CheckerMove& found);
    // The step onMove is given, checked: false when it is not to be played, else the
    // captured cell or -1. A step from outside the search is played only when the generator
    // lists it; the search plays only listed steps.
    bool stepToPlay(MOVE_TYPE type, CELL* to, CELL* from, int& captured);
    // Moves the piece on the cells and marks the captured piece with `mark` (pushed on the
    // board's stack in the search); returns what it changed.
    Before placeStep(MOVE_TYPE type, CELL* to, CELL* from, int captured, STONE mark);
    // Undoes placeStep and every change of the state block since.
    void takeBack(Before const& b);
    void pushCell(MOVE_TYPE type, CELL* cell);
    // A played game is drawn when a position comes up for the third time with the same side
    // to move (the search does not look at it).
    bool isRepeated(MOVE_TYPE type, STONE mover) const;
    // Whether the piece on the cell can capture (as a king when `king`), taken pieces not
    // counting as victims.
    bool canCapture(State const& s, int cell, STONE side, bool king) const;
    // Every capture step of the pieces, one per landing of a flying king; returns the count.
    int rawKills(State const& s, STONE side, u64 pieces, CheckerMove* list) const;
    // Rebuilds the state block and its key from the cells, `readCell(index, cell)` putting
    // each cell's piece in m_state; false when the board is not the 8 x 8 one.
    template <class ReadCell> bool readCells(ReadCell readCell)
    {
        m_state = State();
        if (!m_pBoard || m_pBoard->m_count != 64)
            return false;
        for (int i = 0; i < 64; ++i)
            readCell(i, m_pBoard->m_cells[i]);
        m_state.key = getHashKey();
        return true;
    }

    XEngine* m_pEngine = nullptr;
    State m_state;
    State m_stack[STACK_LEVELS];
    int m_phase = 0;

private:
    std::uint64_t perftTurn(STONE side, int depth);
    Derived& self() { return static_cast<Derived&>(*this); }
    Derived const& self() const { return static_cast<Derived const&>(*this); }
};
