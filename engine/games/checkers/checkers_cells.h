// A checkers step placed on the board's cells (pushed on the board's change stack in the
// search) and put back, shared by the checkers engines whatever their state block.
#pragma once

#include "engine/baseBoard.h"
#include "engine/cell.h"

namespace ckcells {

// The cells and the state block as they were before a step changed them.
template <class State> struct Before {
    State state;
    CELL* from;
    CELL* to;
    CELL* cap;
    STONE side;
    STONE_TYPE fromType;
    STONE toStone;
    STONE_TYPE toType;
    STONE capStone;
    STONE_TYPE capType;
};

inline void pushCell(BaseBoard& board, MOVE_TYPE type, CELL* cell)
{
    if (type == MOVE_SEARCH)
        board.toStack(cell);
}

// Moves the piece on the cells and marks the captured piece with `mark` (a free mark frees
// it); returns what it changed.
template <class State>
Before<State> placeStep(BaseBoard& board, State const& state, MOVE_TYPE type, CELL* to, CELL* from, int captured,
                        STONE mark)
{
    CELL* cap = captured >= 0 ? &board.m_cells[captured] : nullptr;
    const Before<State> b{state,
                          from,
                          to,
                          cap,
                          from->m_stone,
                          from->m_type,
                          to->m_stone,
                          to->m_type,
                          cap ? cap->m_stone : STONE(STONE_FREE),
                          cap ? cap->m_type : STONE_TYPE(0)};
    pushCell(board, type, from);
    pushCell(board, type, to);
    to->m_stone = b.side;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    if (cap) {
        pushCell(board, type, cap);
        cap->m_stone = mark;
        if (mark == STONE_FREE)
            cap->m_type = 0;
    }
    return b;
}

// Undoes placeStep on the cells and gives back the state block as it was.
template <class State> void takeBack(Before<State> const& b, State& state)
{
    b.from->m_stone = b.side;
    b.from->m_type = b.fromType;
    b.to->m_stone = b.toStone;
    b.to->m_type = b.toType;
    if (b.cap) {
        b.cap->m_stone = b.capStone;
        b.cap->m_type = b.capType;
    }
    state = b.state;
}

}  // namespace ckcells
