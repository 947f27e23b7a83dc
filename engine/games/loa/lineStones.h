// The stones of Lines of Action and of Foa as two 64-bit sets (bit i = cell i) with their
// counts: the state both keep beside the cells, copied whole to save and restore it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/plainGame.h"
#include "engine/zuTypes.h"

struct LineStones {
    std::uint64_t sets[2] = {0, 0};
    int counts[2] = {0, 0};

    static constexpr std::uint64_t bit(int i) { return std::uint64_t(1) << i; }

    // Read from the cells of the board (a board of at most 64 cells).
    void read(BaseBoard const* board)
    {
        sets[0] = sets[1] = 0;
        counts[0] = counts[1] = 0;
        for (int i = 0; board && i < board->m_count; ++i) {
            STONE const s = board->m_cells[i].m_stone;
            if (s == 0 || s == 1) {
                sets[s] |= bit(i);
                ++counts[s];
            }
        }
    }

    // A stone of `side` moves from one cell to another, taking the other side's stone there
    // when `capture`.
    void move(STONE side, int from, int to, bool capture)
    {
        sets[side] = (sets[side] & ~bit(from)) | bit(to);
        if (capture) {
            sets[side ^ 1] &= ~bit(to);
            --counts[side ^ 1];
        }
    }
};

// The move path that both games share: the side that moves, then the stone on its new cell.
namespace zu {

// The side of a move of the side to move's stone to a cell it does not hold, or -1 when it
// is none; or when a person's or a recorded move goes to a cell that `targets(from, out)`
// (room for `ROOM` cells) does not list.
template <int ROOM, class Targets>
int lineMover(XEngine const* e, BaseBoard const* board, MOVE_TYPE type, CELL const* to, CELL const* from,
              Targets const& targets)
{
    const int mover = board ? pieceMover(e, to, from) : -1;
    if (mover < 0 || type < MOVE_REPLAY)
        return mover;
    int cells[ROOM];
    const int n = targets(from->m_index, cells);
    return std::find(cells, cells + n, to->m_index) == cells + n ? -1 : mover;
}

// The stone of `side` goes from one cell to the other as a piece of `type`; with `stack` the
// two cells are kept on the search's stack first.
inline void placeLineStone(BaseBoard& board, CELL* to, CELL* from, STONE side, STONE_TYPE type, bool stack)
{
    if (stack) {
        board.toStack(to);
        board.toStack(from);
    }
    to->m_stone = side;
    to->m_type = type;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
}

}  // namespace zu
