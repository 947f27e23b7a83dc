/*
 * Draws numbers from one seeded sequence, holding the mutex for each access to the generator and
 * its seed.
 */
#include "engine/random.h"

#include "engine/xengine.h"

namespace zu {

void Random::seed(unsigned seed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seed = seed;
    m_generator = GlibcRandom(seed);
}

unsigned Random::seedValue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seed;
}

int Random::next()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generator.next();
}

// Takes no lock itself: next() does, and a std::mutex must not be locked twice by one thread.
int Random::below(int n) { return n < 1 ? 0 : next() % n; }

Random& random()
{
    if (XEngine* engine = XEngine::pMe)
        return engine->m_random;
    static Random early;
    return early;
}

}  // namespace zu
