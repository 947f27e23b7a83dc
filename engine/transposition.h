// The shared transposition tables of the search, one per side to move, 2^21 entries each.
// They are allocated on first use (lazily zeroed memory, so only the slots a search
// touches take pages), not at start-up; emptying them starts a new stamp instead of
// rewriting every entry.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/zuTypes.h"

// One slot. Empty memory (all zero) is an empty slot. The value is seen from the side that
// made the move leading to the position, and the bound says how far it can be trusted.
struct TranspositionEntry {
    enum Bound : std::uint8_t { EXACT = 0, LOWER = 1, UPPER = 2 };

    std::uint64_t key;
    double value;
    std::uint32_t stamp;  // the slot holds a value while this equals the table's stamp
    std::int16_t level;   // level of the node that stored it
    std::uint16_t move;   // the best move found there in the game's own code, 0 none (for ordering)
    std::uint8_t bound;
};

class MyTranspositionTable {
public:
    struct Table {
        TranspositionEntry* entries = nullptr;
        int mask = 0;
        std::uint64_t size = 0;
    };

    static constexpr int BITS = 21;

    MyTranspositionTable() = default;
    ~MyTranspositionTable();
    MyTranspositionTable(MyTranspositionTable const&) = delete;
    MyTranspositionTable& operator=(MyTranspositionTable const&) = delete;

    // Allocates both tables when they do not exist yet; false when memory is short.
    bool ensure();
    // Empties both tables (nothing to do while they do not exist).
    void clear();
    void release();
    bool isAllocated() const { return m_storage != nullptr; }
    Table& table(STONE side) { return m_tables[side == 0 ? 0 : 1]; }

    bool isValid(TranspositionEntry const& e) const { return e.stamp == m_stamp; }
    void setValid(TranspositionEntry& e) const { e.stamp = m_stamp; }
    static void invalidate(TranspositionEntry& e) { e.stamp = 0; }

    int m_bits = BITS;
    std::uint64_t m_size = std::uint64_t(1) << BITS;
    Table m_tables[2];

private:
    TranspositionEntry* m_storage = nullptr;
    std::uint32_t m_stamp = 1;
    std::mutex m_mutex;
};

extern MyTranspositionTable g_myTranspositionTable;
