// Position keys: one random 64-bit key per cell and (stone, piece type) pair, the same in
// every run. The key of a position is the xor of the keys of its occupied cells.
#pragma once

#include <cstdint>

#include "engine/zuTypes.h"

namespace zu {

// The additive-feedback generator of the GNU C library's rand() (its default TYPE_3
// state), seeded with 1 as an unseeded rand() is. The key table is drawn from it, so the
// keys do not depend on whoever used rand() before.
class GlibcRandom {
public:
    explicit GlibcRandom(unsigned seed = 1);
    int next();  // 0 .. 2^31 - 1

private:
    std::int32_t m_r[31];
    int m_front = 0;  // index of r[i - 31]
    int m_rear = 0;   // index of r[i - 3]
};

}  // namespace zu

constexpr int HASH_STONES = 20;                               // stones 0..19
constexpr int HASH_COLUMNS = HASH_STONES * STONE_TYPE_COUNT;  // 700

class MyHashKeys {
public:
    MyHashKeys();  // fills g_hashIndex and the key table
    std::uint64_t const* operator[](int cell) const { return m_keys[cell]; }
    std::uint64_t key(int cell, STONE stone, STONE_TYPE type) const
    {
        return m_keys[cell][stone * STONE_TYPE_COUNT + type];
    }

    std::uint64_t m_keys[MAX_CELLS][HASH_COLUMNS];
};

extern MyHashKeys g_myHashKeys;
extern int g_hashIndex[STONE_VALUES][STONE_TYPE_COUNT];  // [s][t] = s x 35 + t
