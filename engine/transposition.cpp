#include "engine/transposition.h"

#include <cstdlib>
#include <cstring>

MyTranspositionTable::~MyTranspositionTable() { release(); }

bool MyTranspositionTable::ensure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_storage)
        return true;
    // calloc: the kernel hands out zero pages on first touch, so a fresh table costs
    // nothing until it is used, and zero is the empty slot.
    m_storage =
        static_cast<TranspositionEntry*>(std::calloc(std::size_t(m_parts) << m_bits, sizeof(TranspositionEntry)));
    if (!m_storage)
        return false;
    m_stamp = 1;
    return true;
}

void MyTranspositionTable::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_storage)
        return;
    if (++m_stamp == 0) {
        // After 2^32 - 1 emptyings the stamps come round again: wipe once for real.
        std::memset(static_cast<void*>(m_storage), 0, (std::size_t(m_parts) << m_bits) * sizeof(TranspositionEntry));
        m_stamp = 1;
    }
}

void MyTranspositionTable::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::free(m_storage);
    m_storage = nullptr;
}

void MyTranspositionTable::resize(int bits)
{
    release();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bits = bits;
    m_mask = (std::uint64_t(1) << bits) - 1;
}
