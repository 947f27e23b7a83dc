// The shared transposition tables of the search, one per side to move. The entries are
// allocated on first use (2 x 2^21 of them), not at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/zuTypes.h"

struct TranspositionEntry {
    std::uint64_t key = 0;
    bool valid = false;
    double value = 0.0;  // seen from the side that made the move leading here
    int level = 0;
    int bound = 0;       // 0 exact, 1 lower bound, 2 upper bound
};

class MyTranspositionTable {
public:
    struct Table {
        TranspositionEntry* entries = nullptr;
        int mask = 0;
        std::uint64_t size = 0;
    };

    static constexpr int BITS = 21;

    // Allocates both tables when they do not exist yet; false when memory is short.
    bool ensure();
    void clear();    // empties both tables (allocating them first)
    void release();
    bool isAllocated() const { return m_storage != nullptr; }
    Table& table(STONE side) { return m_tables[side == 0 ? 0 : 1]; }

    int m_bits = BITS;
    std::uint64_t m_size = std::uint64_t(1) << BITS;
    Table m_tables[2];

private:
    std::unique_ptr<TranspositionEntry[]> m_storage;
    std::mutex m_mutex;
};

extern MyTranspositionTable g_myTranspositionTable;
