// Speed of Camelot: whole-turn perft from the start and the shared search's nodes per
// second at each level, from the start after a few moves.
//
//   zuvel-camelotbench [perft depth]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/games/camelot/camelot.h"
#include "engine/zu.h"
#include "engine/perft.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    // Missing gives 3; zero, negative or unreadable text gives 1.
    const int depth = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // Seeded before any game is prepared, so random choices repeat from run to run.
    zu::random().seed(1);
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard)
        return 1;
    XEngine& engine = core->m_engine;
    engine.m_animate = false;
    engine.m_interactive = false;
    engine.m_timeLimit = 0;

    STONE side = 0;
    std::string why;
    // On failure why receives the reason. The side handed back is not used: the count below passes
    // 0.
    if (!zu::preparePerft(g_ZU.m_camelot, nullptr, side, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    for (int d = 1; d <= depth; ++d) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto nodes = g_ZU.m_camelot.perftTurns(0, d);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The floor of 1e-9 seconds avoids a division by zero when a shallow depth finishes within
        // one clock tick.
        std::printf("perft depth %d nodes %llu ms %.1f nodes/s %.0f\n", d, static_cast<unsigned long long>(nodes),
                    s * 1000, nodes / std::max(s, 1e-9));
    }

    core->setGame(&g_ZU.m_camelot);
    g_ZU.m_camelot.onInit();
    for (int level = 1; level <= g_ZU.m_camelot.m_levelCount; ++level) {
        // Each level starts over and replays the same four moves, so the levels differ in depth
        // and not in position.
        engine.startNewGame();
        for (char const* m : {"d7-b7", "e10-e9", "f7-f8", "h10-h9"}) {
            XMove x;
            // The text is turned into cell indices, and those into cells. doMove takes the
            // destination first, the reverse of the order in the text.
            core->m_pBoard->fromString(m, 0, x);
            engine.doMove(MOVE_REPLAY, core->m_pBoard->cell(x.to), core->m_pBoard->cell(x.from));
        }
        g_ZU.m_camelot.m_level = level;
        // Depth grows linearly with the level; a factor of 2 and an offset of 1 would give level 3
        // a depth of 7.
        const int searchDepth = level * g_ZU.m_camelot.m_depthFactor + g_ZU.m_camelot.m_depthOffset;
        const auto t0 = std::chrono::steady_clock::now();
        // The rate divides m_nodes by the time of this one search, so it relies on the count
        // starting afresh with each call.
        const double value = engine.search(searchDepth);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("search level %d depth %d nodes %d ms %.1f nodes/s %.0f value %.0f\n", level, searchDepth,
                    engine.m_nodes, s * 1000, engine.m_nodes / std::max(s, 1e-9), value);
    }
    return 0;
}
