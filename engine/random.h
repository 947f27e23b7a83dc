// The one random generator of play: the games' random choices, the opening taken from a
// book, the random first moves and the optimiser's mutations all draw from it. The move
// driver owns it (XEngine::m_random) and seeds it from the clock; a test or a benchmark
// sets its seed to repeat a run.
#pragma once

#include <mutex>

#include "engine/hashKeys.h"

namespace zu {

class Random {
public:
    explicit Random(unsigned seed = 1) { this->seed(seed); }
    Random(Random const&) = delete;
    Random& operator=(Random const&) = delete;

    // Starts the sequence of `seed` again.
    void seed(unsigned seed);
    unsigned seedValue() const;
    int next();        // 0 .. 2^31 - 1
    int below(int n);  // 0 .. n - 1; 0 when n < 1

private:
    // The search thread draws from it beside the GUI thread.
    mutable std::mutex m_mutex;
    GlibcRandom m_generator;
    unsigned m_seed = 1;
};

// The move driver's generator; before a move driver exists, one with seed 1.
Random& random();

}  // namespace zu
