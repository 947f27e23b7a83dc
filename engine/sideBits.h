// The stones of the two sides of a board of at most 64 cells as sets (bit i = cell i), with
// the position's key: the state such a game keeps beside its cells, copied whole to save
// and restore it.
#pragma once

#include <cstdint>

namespace zu {

struct SideBits {
    std::uint64_t sets[2] = {0, 0};
    std::uint64_t key = 0;
};

}  // namespace zu
