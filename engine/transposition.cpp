#include "engine/transposition.h"

#include <algorithm>
#include <new>

bool MyTranspositionTable::ensure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_storage)
        return true;
    m_storage.reset(new (std::nothrow) TranspositionEntry[2 * m_size]);
    if (!m_storage)
        return false;
    for (int t = 0; t < 2; ++t) {
        m_tables[t].entries = m_storage.get() + t * m_size;
        m_tables[t].size = m_size;
        m_tables[t].mask = static_cast<int>(m_size - 1);
    }
    return true;
}

void MyTranspositionTable::clear()
{
    if (!ensure())
        return;
    std::fill(m_storage.get(), m_storage.get() + 2 * m_size, TranspositionEntry{});
}

void MyTranspositionTable::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_storage.reset();
    for (Table& t : m_tables)
        t = Table{};
}
