// The stones of Lines of Action and of Foa as two 64-bit sets (bit i = cell i) with their
// counts: the state both keep beside the cells, copied whole to save and restore it.
#pragma once

#include <cstdint>

#include "engine/baseBoard.h"
#include "engine/cell.h"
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
