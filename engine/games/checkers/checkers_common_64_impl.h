// Member definitions of Checkers64Common; included only by the file that instantiates it
// for an engine, next to that engine's generator so that the calls into it can be inlined.
#pragma once

#include <cassert>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/games/checkers/checkers_common_64.h"
#include "engine/xengine.h"

// Runs the 8 x 8 position held in m_state as sets of cells. legalSteps puts the engine's capture
// steps ahead of the quiet ones, and selection, move checking and perft all draw on that list.
// canCapture and rawKills scan directions for victims and ask the engine for the rules of the
// variant. To play a step, stepToPlay finds the captured cell, placeStep changes the cells and
// returns a record, and takeBack needs that record to restore cells and state together.
// savePosition and restPosition copy the whole state by level.
template <class Derived, class State> Checkers64Common<Derived, State>::Checkers64Common()
{
    m_moveKind = MOVES_FROM_TO;
    m_pieceFamily = PIECES_CHECKERS;
    m_sizes = ck64::BOARD_SIZES;
    m_notation = NOTATION_ALGEBRAIC;
    m_rows = 8;
    m_cols = 8;
    m_firstSetupType = 0;
    m_lastSetupType = 1;
    m_quoteCode = 21;
    m_useTT = true;
}

template <class Derived, class State> void Checkers64Common<Derived, State>::onInit()
{
    m_pEngine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

template <class Derived, class State> void Checkers64Common<Derived, State>::savePosition(int level)
{
    // Levels outside 0 to 20 are ignored here and in restPosition, so neither reaches beyond
    // m_stack.
    if (level >= 0 && level < STACK_LEVELS)
        m_stack[level] = m_state;
}

template <class Derived, class State> void Checkers64Common<Derived, State>::restPosition(int level)
{
    if (level >= 0 && level < STACK_LEVELS)
        m_state = m_stack[level];
}

// ---------------------------------------------------------------------------------------
// The list of legal steps

template <class Derived, class State> int Checkers64Common<Derived, State>::legalSteps(STONE side, CheckerMove* list)
{
    // One capture is enough to rule out every quiet step. While a chain is going on (cont >= 0) an
    // empty list is returned as it is, because a quiet step may not follow a capture in the same
    // turn.
    int n = self().getKills(side, list);
    if (n > 0 || m_state.cont >= 0)
        return n;
    // p &= p - 1 clears the lowest set bit, so each piece is visited once. Marked pieces have been
    // taken but still stand on the board, and they may not move.
    for (u64 p = m_state.side[side] & ~m_state.marked; p; p &= p - 1) {
        const int c = ck64::lowBit(p);
        for (u64 t = self().quietTargets(c); t && n < MAX_STEPS; t &= t - 1)
            list[n++] = {c, ck64::lowBit(t), -1};
    }
    return n;
}

template <class Derived, class State> bool Checkers64Common<Derived, State>::isMove(STONE side) const
{
    // Stops at the first piece with a quiet step or a capture, so no list is built. The cell of a
    // running chain is not looked at.
    for (u64 p = m_state.side[side] & ~m_state.marked; p; p &= p - 1) {
        const int c = ck64::lowBit(p);
        if (self().quietTargets(c) || canCapture(m_state, c, side, (m_state.kings & ck64::bit(c)) != 0))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Captures

namespace ck64 {
// A set of directions, one bit each, without the forbidden one (-1 none).
inline unsigned directionsBut(unsigned dirs, int forbidden) { return forbidden < 0 ? dirs : dirs & ~(1u << forbidden); }
// The result is undefined for an empty set, so the callers loop only while the mask is not zero.
inline int lowDirection(unsigned dirs) { return __builtin_ctz(dirs); }
}  // namespace ck64

template <class Derived, class State>
bool Checkers64Common<Derived, State>::canCapture(State const& s, int cell, STONE side, bool king) const
{
    // occ keeps the marked pieces while victims leaves them out: a piece already taken still
    // blocks a line but cannot be taken again.
    const u64 occ = s.side[0] | s.side[1];
    const u64 victims = s.side[side ^ 1] & ~s.marked;
    const Derived& rules = self();
    if (rules.fliesToCapture(king)) {
        for (unsigned m = ck64::directionsBut(Derived::FLYING_CAPTURE_DIRECTIONS, rules.forbiddenDirection(s)); m;
             m &= m - 1) {
            const int d = ck64::lowDirection(m);
            const int x = ck64::flyingVictim(cell, d, victims, occ);
            // A flying king needs a free cell behind the victim; without one this direction gives
            // no capture.
            if (x >= 0 && ck64::freeBeyond(x, d, occ))
                return true;
        }
        return false;
    }
    const u64 prey = rules.shortCapturePrey(s, victims, king);
    for (unsigned m = ck64::directionsBut(rules.shortCaptureDirections(side, king), rules.forbiddenDirection(s)); m;
         m &= m - 1)
        if (ck64::shortVictim(cell, ck64::lowDirection(m), prey, occ) >= 0)
            return true;
    return false;
}

template <class Derived, class State>
int Checkers64Common<Derived, State>::rawKills(State const& s, STONE side, u64 pieces, CheckerMove* list) const
{
    const u64 occ = s.side[0] | s.side[1];
    const u64 victims = s.side[side ^ 1] & ~s.marked;
    const Derived& rules = self();
    const int forbidden = rules.forbiddenDirection(s);
    int n = 0;
    for (u64 p = pieces; p; p &= p - 1) {
        const int c = ck64::lowBit(p);
        const bool king = (s.kings & ck64::bit(c)) != 0;
        if (!rules.fliesToCapture(king)) {
            const u64 prey = rules.shortCapturePrey(s, victims, king);
            for (unsigned m = ck64::directionsBut(rules.shortCaptureDirections(side, king), forbidden); m; m &= m - 1) {
                const int d = ck64::lowDirection(m);
                const int x = ck64::shortVictim(c, d, prey, occ);
                // The landing is the cell right behind the victim and is not tested here, so
                // shortVictim must report only victims that have a free cell behind them.
                if (x >= 0 && n < MAX_STEPS)
                    list[n++] = {c, ck64::GEO.next[x][d], x};
            }
            continue;
        }
        for (unsigned m = ck64::directionsBut(Derived::FLYING_CAPTURE_DIRECTIONS, forbidden); m; m &= m - 1) {
            const int d = ck64::lowDirection(m);
            const int x = ck64::flyingVictim(c, d, victims, occ);
            if (x < 0)
                continue;
            const int first = n;
            // Each free cell behind the victim is a landing of its own: three free cells give
            // three entries with the same from and captured. When the cell behind is occupied or
            // off the board the loop adds nothing, which is why freeBeyond is not asked here.
            for (int l = ck64::GEO.next[x][d]; l >= 0 && !(occ & ck64::bit(l)) && n < MAX_STEPS;
                 l = ck64::GEO.next[l][d]) {
                list[n++] = {c, l, x};
                if (rules.landsRightBehind())
                    break;
            }
            // Works only on the entries of this line, and that range may be empty. The count it
            // returns replaces n, so the next line overwrites the dropped landings.
            n = rules.keepLandings(s, side, c, x, list, first, n);
        }
    }
    return n;
}

template <class Derived, class State>
int Checkers64Common<Derived, State>::makeMove(int from, int to, int captured, STONE side)
{
    const int flags = self().step(m_state, from, to, captured, side);
    // The key is written after the step, so the history holds the new position. perftTurn calls
    // step directly and so leaves the history alone.
    ck64::writeHistoryKey(m_state.key);
    return flags;
}

template <class Derived, class State> std::uint64_t Checkers64Common<Derived, State>::perftTurn(STONE side, int depth)
{
    if (depth == 0)
        return 1;
    // Depth counts turns, not steps. At depth 1 a first capture that can go on in two ways calls
    // this again with depth 1 and adds 2. A side without a step adds 0.
    CheckerMove steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    const State saved = m_state;
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        const int flags = self().step(m_state, steps[i].from, steps[i].to, steps[i].captured, side);
        if ((flags & Derived::FLAG_CONTINUES) || self().turnGoesOn(m_state))
            total += perftTurn(side, depth);
        else
            total += depth == 1 ? 1 : perftTurn(side ^ 1, depth - 1);  // a finished turn is a leaf at depth 1
        // The whole block is copied back, which also covers anything turnGoesOn changed through
        // its reference.
        m_state = saved;
    }
    return total;
}

template <class Derived, class State> std::uint64_t Checkers64Common<Derived, State>::perft(STONE side, int depth)
{
    return perftTurn(side, depth);
}

// ---------------------------------------------------------------------------------------
// Selection

template <class Derived, class State>
bool Checkers64Common<Derived, State>::findStep(int from, int to, STONE side, CheckerMove& found)
{
    return findListedStep(*this, from, to, side, found);
}

template <class Derived, class State> int Checkers64Common<Derived, State>::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    // Comes before the tests, so that a refused selection does not leave the targets of the
    // previous one showing.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_index < 0 || cell->m_index > 63 || (side != 0 && side != 1))
        return 0;
    // During a chain only the piece that is capturing can be selected.
    if (m_state.cont >= 0 && cell->m_index != m_state.cont)
        return 0;
    if (!(m_state.side[side] & ~m_state.marked & ck64::bit(cell->m_index)))
        return 0;
    CheckerMove steps[MAX_STEPS];
    const int n = legalSteps(side, steps);
    u64 targets = 0;
    for (int i = 0; i < n; ++i) {
        if (steps[i].from != cell->m_index)
            continue;
        assert(m_pBoard->m_cells[steps[i].to].m_stone == STONE_FREE && "cl.m_stone == STONE_FREE");
        targets |= ck64::bit(steps[i].to);
    }
    m_pBoard->setAvailable(targets, CELL_AVAILABLE);
    // The selection succeeds even when the piece has no legal step; the target set is then empty.
    return 1;
}

template <class Derived, class State> bool Checkers64Common<Derived, State>::isValidMove(CELL* to, CELL* from)
{
    if (!to || !from || from->m_index > 63 || to->m_index > 63)
        return false;
    // The side is read from the piece itself, so this does not tell whose turn it is; stepToPlay
    // checks that for played moves.
    const STONE side = from->m_stone;
    CheckerMove m;
    return (side == 0 || side == 1) && findStep(from->m_index, to->m_index, side, m);
}

// ---------------------------------------------------------------------------------------
// Execution on the cells

template <class Derived, class State>
bool Checkers64Common<Derived, State>::stepToPlay(MOVE_TYPE type, CELL* to, CELL* from, int& captured)
{
    if (!m_pBoard || !to || !from || to->m_index > 63 || from->m_index > 63)
        return false;
    const STONE side = from->m_stone;
    if (side != 0 && side != 1)
        return false;
    if (type == MOVE_SEARCH) {
        // The search skips the generator here, so the captured cell has to be worked out from the
        // two ends of the step.
        captured = self().searchCaptured(from->m_index, to->m_index, side ^ 1);
        return true;
    }
    // A real or replayed move must belong to the side the engine has to move. The test applies
    // only while this game is the engine's current one.
    if ((type == MOVE_REPLAY || type == MOVE_REAL) && m_pEngine && m_pEngine->m_game == this &&
        m_pEngine->m_side != side)
        return false;
    CheckerMove m;
    if (!findStep(from->m_index, to->m_index, side, m))
        return false;
    captured = m.captured;
    return true;
}

template <class Derived, class State>
typename Checkers64Common<Derived, State>::Before
Checkers64Common<Derived, State>::placeStep(MOVE_TYPE type, CELL* to, CELL* from, int captured, STONE mark)
{
    // m_state is copied into the record here, so this must be called before the step changes the
    // state block; otherwise takeBack would restore the changed one.
    return ckcells::placeStep(*m_pBoard, m_state, type, to, from, captured, mark);
}

template <class Derived, class State> void Checkers64Common<Derived, State>::takeBack(Before const& b)
{
    ckcells::takeBack(b, m_state);
}

template <class Derived, class State> void Checkers64Common<Derived, State>::pushCell(MOVE_TYPE type, CELL* cell)
{
    ckcells::pushCell(*m_pBoard, type, cell);
}

template <class Derived, class State>
bool Checkers64Common<Derived, State>::isRepeated(MOVE_TYPE type, STONE mover) const
{
    // A record being replayed goes on past a repetition (it ends live play only).
    if (XEngine::pMe && XEngine::pMe->m_replayingRecord)
        return false;
    // Other move types get false, so a step that is only tried out never ends as a draw.
    return (type == MOVE_REAL || type == MOVE_REPLAY) && ck64::repetitions(m_state.key, mover) >= 2;
}
