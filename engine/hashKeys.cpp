/*
 * Builds a table of 64-bit keys and the index table that turns a stone and piece type into a
 * column. The key constructor owns its generator and draws five numbers per key, cell by cell, so
 * the order of draws fixes the keys: another column count would change those of later cells.
 */
#include "engine/hashKeys.h"

int g_hashIndex[STONE_VALUES][STONE_TYPE_COUNT];

namespace zu {

GlibcRandom::GlibcRandom(unsigned seed)
{
    // Same initialisation as glibc's srandom_r for TYPE_3: 31 words from a linear
    // congruential generator, then 310 discarded outputs.
    m_r[0] = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; ++i) {
        // Gives 16807 * r modulo 2147483647 by quotient and remainder; seed 1 makes the second
        // word 16807.
        const std::int64_t hi = m_r[i - 1] / 127773;
        const std::int64_t lo = m_r[i - 1] % 127773;
        std::int64_t word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        m_r[i] = static_cast<std::int32_t>(word);
    }
    m_front = 3;  // fptr = &state[SEP_3]
    m_rear = 0;   // rptr = &state[0]
    for (int i = 0; i < 310; ++i)
        next();
}

int GlibcRandom::next()
{
    // Added as unsigned because the sum may wrap, which is undefined for signed integers.
    std::uint32_t value = static_cast<std::uint32_t>(m_r[m_front]) + static_cast<std::uint32_t>(m_r[m_rear]);
    m_r[m_front] = static_cast<std::int32_t>(value);
    const int result = static_cast<int>(value >> 1);
    if (++m_front >= 31) {
        m_front = 0;
        ++m_rear;
    } else if (++m_rear >= 31) {
        m_rear = 0;
    }
    return result;
}

}  // namespace zu

MyHashKeys::MyHashKeys()
{
    for (int s = 0; s < STONE_VALUES; ++s)
        for (int t = 0; t < STONE_TYPE_COUNT; ++t)
            g_hashIndex[s][t] = s * STONE_TYPE_COUNT + t;
    zu::GlibcRandom random(1);
    for (auto& row : m_keys) {
        for (std::uint64_t& key : row) {
            std::uint64_t r[5];
            for (std::uint64_t& v : r)
                v = static_cast<std::uint64_t>(random.next());
            // The 31-bit draws overlap at steps of 15 bits; of the fifth only the low four bits
            // survive the shift.
            key = r[0] ^ (r[1] << 15) ^ (r[2] << 30) ^ (r[3] << 45) ^ (r[4] << 60);
        }
    }
}
