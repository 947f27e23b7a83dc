// zuvel-checkersbench [DEPTH [GAME...]]: nodes per second of the shared search on checkers,
// from the start position of a few variants (first move not drawn at random), or of the games
// named by class, at a fixed depth (default 6). The node counts change only when the search or the games change.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/perft.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int depth = argc > 1 ? std::atoi(argv[1]) : 6;
    if (depth < 1 || depth > 20) {
        std::fprintf(stderr, "usage: zuvel-checkersbench [DEPTH 1..20]\n");
        return 2;
    }
    // The games' random choices repeat from run to run; the seed is said first.
    zu::random().seed(1);
    std::printf("random seed %u\n", zu::random().seedValue());
    XBase* core = XBase::me();
    XEngine& engine = core->m_engine;
    engine.m_timeLimit = 0;
    std::vector<char const*> games = {"AmericanCheckers", "RussianCheckers", "BrazilianCheckers",
                                      "ItalianCheckers",  "PoolCheckers",    "RussianGiveAwayCheckers",
                                      "TurkishCheckers",  "DameoCheckers"};
    if (argc > 2)
        games.assign(argv + 2, argv + argc);
    long long totalNodes = 0;
    double totalMs = 0;
    for (char const* name : games) {
        BaseGame* game = zu::findPerftGame(name);
        STONE side = 0;
        std::string why;
        if (!game || !zu::preparePerft(*game, nullptr, side, why)) {
            std::fprintf(stderr, "%s: %s\n", name, why.c_str());
            continue;
        }
        engine.m_side = 0;
        engine.m_moveIndex = 1;  // past the first move, which some games draw at random
        const auto start = std::chrono::steady_clock::now();
        const double score = engine.search(depth);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        totalNodes += engine.m_nodes;
        totalMs += ms;
        std::printf("%-26s depth %d nodes %9d ms %8.1f nps %10.0f score %g\n", name, depth, engine.m_nodes, ms,
                    ms > 0 ? engine.m_nodes * 1000.0 / ms : 0.0, score);
        std::fflush(stdout);
        engine.m_moveIndex = 0;
    }
    std::printf("total nodes %lld ms %.1f nps %.0f\n", totalNodes, totalMs,
                totalMs > 0 ? totalNodes * 1000.0 / totalMs : 0.0);
    return 0;
}
