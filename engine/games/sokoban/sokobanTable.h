// The solver's memory: the positions met so far, packed into fixed records, and the list
// of positions still to expand, ordered by a small whole-number priority.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace sokoban {

// A record holds the boxes as bits over the live cells, the smallest cell of the keeper's
// region, the pushes that reached it, its lower bound, a flag and the record it was reached
// from. Records sit in chunks that never move; an open-addressing table of record numbers
// finds them again by their hash.
class PositionTable {
public:
    static constexpr std::uint32_t NONE = 0xffffffffu;

    explicit PositionTable(int words) : m_words(words), m_stride(words * 8 + TAIL) { m_slots.assign(1u << 12, NONE); }

    std::uint32_t size() const { return m_size; }

    std::uint64_t hashOf(std::uint64_t const* key, int keeper) const
    {
        std::uint64_t h = 0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(keeper + 1);
        for (int i = 0; i < m_words; ++i) {
            h ^= key[i] + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdull;
        }
        return h ^ (h >> 31);
    }

    std::uint32_t find(std::uint64_t const* key, int keeper, std::uint64_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
            const std::uint32_t at = m_slots[s];
            if (at == NONE)
                return NONE;
            if (this->keeper(at) == keeper && std::memcmp(record(at), key, m_words * 8) == 0)
                return at;
        }
    }

    // Adds a record known not to be there; returns its number.
    std::uint32_t add(std::uint64_t const* key, int keeper, std::uint64_t hash, int g, int h, std::uint32_t parent)
    {
        if ((m_size + 1) * 10 > m_slots.size() * 7)
            grow();
        if ((m_size >> CHUNK_BITS) >= m_chunks.size())
            m_chunks.emplace_back(new unsigned char[(std::size_t(1) << CHUNK_BITS) * m_stride]);
        const std::uint32_t at = m_size++;
        unsigned char* r = record(at);
        std::memcpy(r, key, m_words * 8);
        const std::uint16_t k = static_cast<std::uint16_t>(keeper);
        std::memcpy(r + m_words * 8, &k, 2);
        setG(at, g);
        setH(at, h);
        setClosed(at, false);
        setParent(at, parent);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t s = hash & mask;
        while (m_slots[s] != NONE)
            s = (s + 1) & mask;
        m_slots[s] = at;
        return at;
    }

    void key(std::uint32_t i, std::uint64_t* out) const { std::memcpy(out, record(i), m_words * 8); }
    int keeper(std::uint32_t i) const { return field16(i, 0); }
    int g(std::uint32_t i) const { return field16(i, 2); }
    int h(std::uint32_t i) const { return field16(i, 4); }
    bool closed(std::uint32_t i) const { return record(i)[m_words * 8 + 6] != 0; }
    std::uint32_t parent(std::uint32_t i) const
    {
        std::uint32_t p;
        std::memcpy(&p, record(i) + m_words * 8 + 7, 4);
        return p;
    }
    void setG(std::uint32_t i, int v) { setField16(i, 2, v); }
    void setH(std::uint32_t i, int v) { setField16(i, 4, v); }
    void setClosed(std::uint32_t i, bool v) { record(i)[m_words * 8 + 6] = v ? 1 : 0; }
    void setParent(std::uint32_t i, std::uint32_t p) { std::memcpy(record(i) + m_words * 8 + 7, &p, 4); }

    std::size_t bytes() const
    {
        return m_chunks.size() * (std::size_t(1) << CHUNK_BITS) * m_stride + m_slots.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr int TAIL = 11;  // keeper 2, g 2, h 2, flag 1, parent 4
    static constexpr int CHUNK_BITS = 14;

    unsigned char* record(std::uint32_t i) const
    {
        return m_chunks[i >> CHUNK_BITS].get() + std::size_t(i & ((1u << CHUNK_BITS) - 1)) * m_stride;
    }
    int field16(std::uint32_t i, int offset) const
    {
        std::uint16_t v;
        std::memcpy(&v, record(i) + m_words * 8 + offset, 2);
        return v;
    }
    void setField16(std::uint32_t i, int offset, int value)
    {
        const std::uint16_t v = static_cast<std::uint16_t>(value);
        std::memcpy(record(i) + m_words * 8 + offset, &v, 2);
    }
    void grow()
    {
        std::vector<std::uint32_t> slots(m_slots.size() * 2, NONE);
        const std::size_t mask = slots.size() - 1;
        std::vector<std::uint64_t> k(m_words);
        for (std::uint32_t i = 0; i < m_size; ++i) {
            key(i, k.data());
            std::size_t s = hashOf(k.data(), keeper(i)) & mask;
            while (slots[s] != NONE)
                s = (s + 1) & mask;
            slots[s] = i;
        }
        m_slots.swap(slots);
    }

    int m_words, m_stride;
    std::uint32_t m_size = 0;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    std::vector<std::uint32_t> m_slots;
};

// Record numbers waiting to be expanded, a bucket per priority, the lowest taken first and,
// within a bucket, the latest first.
class OpenList {
public:
    void push(int priority, std::uint32_t i)
    {
        if (priority >= static_cast<int>(m_buckets.size()))
            m_buckets.resize(priority + 1);
        m_buckets[priority].push_back(i);
        m_lowest = std::min(m_lowest, priority);
        ++m_count;
    }
    // The next record and its priority, or NONE when the list is empty.
    std::uint32_t pop(int& priority)
    {
        if (m_count == 0)
            return PositionTable::NONE;
        while (m_buckets[m_lowest].empty())
            ++m_lowest;
        priority = m_lowest;
        const std::uint32_t i = m_buckets[m_lowest].back();
        m_buckets[m_lowest].pop_back();
        --m_count;
        return i;
    }
    std::size_t bytes() const
    {
        std::size_t b = m_buckets.capacity() * sizeof(m_buckets[0]);
        for (auto const& v : m_buckets)
            b += v.capacity() * sizeof(std::uint32_t);
        return b;
    }

private:
    std::vector<std::vector<std::uint32_t>> m_buckets;
    int m_lowest = 0;
    std::size_t m_count = 0;
};

}  // namespace sokoban
