// Transposition tables: one probe and one store for every search that keeps one.
//
// A table holds 2^bits slots in each of its parts: the shared one (`g_myTranspositionTable`,
// for the shared search and xiangqi) one part per side to move, 2^21 slots each; shogi's own
// one part of 2^20 with the side mixed into its keys. A slot is indexed by the low bits of
// the position key and used only for that very key. The slots are allocated on first use
// (lazily zeroed memory, so only the slots a search touches take pages), not at start-up;
// emptying a table starts a new stamp instead of rewriting every slot.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>

// One slot. Empty memory (all zero) is an empty slot.
struct TranspositionEntry {
    enum Bound : std::uint8_t { EXACT = 0, LOWER = 1, UPPER = 2 };

    std::uint64_t key;
    double value;         // from the view of the side to move in the position
    std::uint32_t stamp;  // the slot holds a result while this equals the table's stamp
    std::int16_t depth;   // how deep the position was searched
    std::uint16_t move;   // the best move found there in the game's own code, 0 none (for ordering)
    std::uint8_t bound;   // how far the value can be trusted
};
static_assert(sizeof(TranspositionEntry) == 32, "a slot is half a cache line");

// Scores beyond `band` (wins and losses by their distance) moved by `shift`, the rest as they
// stand: a search whose wins count the plies to them keeps them in the table counted from
// the node that stores them, and counts them back from the node that finds them.
struct MateShift {
    double band = HUGE_VAL;
    double shift = 0.0;
    double operator()(double v) const { return v > band ? v + shift : v < -band ? v - shift : v; }
};

// What a probe found.
struct TranspositionProbe {
    TranspositionEntry* slot = nullptr;  // where this position's result goes; null without a table
    bool found = false;                  // the slot holds this position's result from this search
    bool cut = false;                    // and it stands for the position's value: `value`
    double value = 0.0;
    std::uint16_t move = 0;  // the move found with it, 0 none
};

class MyTranspositionTable {
public:
    static constexpr int BITS = 21;
    // A depth no stored result reaches: a probe for the move alone.
    static constexpr int NO_CUT = INT_MAX;

    explicit MyTranspositionTable(int bits = BITS, int parts = 2) : m_bits(bits), m_parts(parts) {}
    ~MyTranspositionTable();
    MyTranspositionTable(MyTranspositionTable const&) = delete;
    MyTranspositionTable& operator=(MyTranspositionTable const&) = delete;

    // Allocates the slots when they do not exist yet; false when memory is short.
    bool ensure();
    // Empties every slot (nothing to do while they do not exist).
    void clear();
    void release();
    // Releases the slots; the next `ensure` allocates 2^bits in each part.
    void resize(int bits);
    int bits() const { return m_bits; }

    TranspositionEntry* slot(std::uint64_t key, int part = 0) const
    {
        return m_storage ? m_storage + ((std::uint64_t(part) << m_bits) | (key & m_mask)) : nullptr;
    }
    void prefetch(std::uint64_t key, int part = 0) const
    {
        if (m_storage)
            __builtin_prefetch(slot(key, part));
    }

    // Looks the position `key` up in `part`. Its stored value, read through `fromTable`,
    // stands for the position's when it is this search's result for this key, from at least
    // `depth` deep, and either exact or a bound that already decides the window alpha..beta.
    TranspositionProbe probe(std::uint64_t key, int part, int depth, double alpha, double beta,
                             MateShift fromTable = {}) const
    {
        TranspositionProbe p;
        p.slot = slot(key, part);
        if (!p.slot || p.slot->stamp != m_stamp || p.slot->key != key)
            return p;
        TranspositionEntry const& e = *p.slot;
        p.found = true;
        p.move = e.move;
        if (e.depth < depth)
            return p;
        const double v = fromTable(e.value);
        if (e.bound == TranspositionEntry::EXACT || (e.bound == TranspositionEntry::LOWER && v >= beta) ||
            (e.bound == TranspositionEntry::UPPER && v <= alpha)) {
            p.cut = true;
            p.value = v;
        }
        return p;
    }

    // Stores a node's result in its slot: `value`, found with the window alpha0..beta, kept
    // through `toTable`, with the depth searched and the best move (0: the slot keeps the move
    // it has for this key). With `keepDeeper` a deeper result for the same key stays.
    void store(TranspositionEntry& e, std::uint64_t key, double value, int depth, double alpha0, double beta,
               std::uint16_t move, bool keepDeeper, MateShift toTable = {}) const
    {
        const bool same = e.stamp == m_stamp && e.key == key;
        if (keepDeeper && same && e.depth > depth)
            return;
        e.key = key;
        e.stamp = m_stamp;
        e.value = toTable(value);
        e.depth = static_cast<std::int16_t>(depth);
        e.move = move ? move : same ? e.move : 0;
        e.bound = value <= alpha0 ? TranspositionEntry::UPPER
                  : value >= beta ? TranspositionEntry::LOWER
                                  : TranspositionEntry::EXACT;
    }

    // Marks the slot as this key's, holding nothing yet (it is filled when the node ends).
    static void claim(TranspositionEntry& e, std::uint64_t key)
    {
        e.key = key;
        e.stamp = 0;
    }

private:
    TranspositionEntry* m_storage = nullptr;
    int m_bits;
    int m_parts;
    std::uint64_t m_mask = (std::uint64_t(1) << m_bits) - 1;
    std::uint32_t m_stamp = 1;
    std::mutex m_mutex;
};

extern MyTranspositionTable g_myTranspositionTable;
