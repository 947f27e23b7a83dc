// Speed of the xiangqi search: nodes per second of each algorithm, with and without the
// transposition table, at fixed levels from a few positions. Nodes are what the search
// counts (every move taken at an expanded node, every move valued at the horizon); the
// capture search below the horizon is not counted.
//
//   zuvel-xiangqibench [max level]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int maxLevel = argc > 1 ? std::max(0, std::min(7, std::atoi(argv[1]))) : 2;
    Xiangqi* game = XBase::me() ? dynamic_cast<Xiangqi*>(zu::findPerftGame("Xiangqi")) : nullptr;
    if (!game) {
        std::fprintf(stderr, "no xiangqi game\n");
        return 1;
    }
    XEngine& engine = XBase::me()->m_engine;
    engine.m_animate = false;
    engine.m_interactive = false;
    engine.m_timeLimit = 0;
    const char* const positions[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1",
        "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1",
        "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1",
    };
    const char* const names[] = {"alpha-beta", "NegaScout", "MTD(f)"};
    std::printf("%-10s %-10s %5s %5s %10s %8s %10s\n", "position", "algorithm", "table", "level", "nodes", "ms",
                "nodes/s");
    long long allNodes = 0, allMs = 0;
    for (int p = 0; p < 3; ++p) {
        for (int algorithm = 0; algorithm < 3; ++algorithm) {
            for (bool table : {false, true}) {
                if (algorithm == 2 && table)
                    continue;  // MTD(f) runs without the table
                for (int level = 0; level <= maxLevel; ++level) {
                    STONE side = 0;
                    std::string why;
                    if (!zu::preparePerft(*game, positions[p], side, why)) {
                        std::fprintf(stderr, "%s: %s\n", positions[p], why.c_str());
                        return 1;
                    }
                    engine.m_side = side;
                    engine.m_moveIndex = engine.m_moveCount = 0;
                    game->m_searchAlgorithm = algorithm;
                    game->m_useTT = table;
                    game->m_level = level;
                    const auto start = std::chrono::steady_clock::now();
                    game->search();
                    const long long ms =
                        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count();
                    allNodes += engine.m_nodes;
                    allMs += ms;
                    std::printf("%-10d %-10s %5s %5d %10d %8lld %10.0f\n", p, names[algorithm], table ? "yes" : "no",
                                level, engine.m_nodes, ms, engine.m_nodes * 1000.0 / (ms > 0 ? ms : 1));
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("all: %lld nodes in %lld ms, %.0f nodes/s\n", allNodes, allMs,
                allNodes * 1000.0 / (allMs > 0 ? allMs : 1));
    return 0;
}
