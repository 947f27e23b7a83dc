// Speed of the shared search: nodes per second on m,n,k-games at fixed depths, with and
// without the transposition tables. Nodes are what the search counts (every candidate
// valued at a leaf, every candidate taken at an expanded node). A change that alters the
// node count alters the search's behaviour.
//
//   zuvel-searchbench [repeats]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/baseBoard.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "tests/support/mnkGame.h"

namespace {

struct Case {
    char const* name;
    int rows, cols, k, depth;
    int opening[4];  // cells played before the search, -1 ends
};

}  // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // The games' random choices repeat from run to run; the seed is said first.
    zu::random().seed(1);
    std::printf("random seed %u\n", zu::random().seedValue());
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard) {
        std::fprintf(stderr, "no core\n");
        return 1;
    }
    XEngine& engine = core->m_engine;
    engine.m_animate = false;
    engine.m_interactive = false;
    engine.m_timeLimit = 0;

    const Case cases[] = {
        {"tic-tac-toe, whole game", 3, 3, 3, 9, {-1}},   {"4x4 four in a row", 4, 4, 4, 7, {-1}},
        {"4x4 three in a row", 4, 4, 3, 7, {5, -1}},     {"5x5 four in a row", 5, 5, 4, 5, {12, -1}},
        {"6x6 five in a row", 6, 6, 5, 4, {14, 21, -1}},
    };

    std::printf("%-26s %5s %3s %14s %10s %12s %14s\n", "position", "depth", "TT", "nodes", "ms", "nodes/s", "value");
    long long allNodes = 0;
    double allSeconds = 0;
    for (Case const& c : cases) {
        for (bool table : {false, true}) {
            auto game = std::make_unique<MnkGame>(c.rows, c.cols, c.k);
            game->m_useTT = table;
            core->setGame(game.get());
            core->m_pBoard->initBoard(*game);
            long long nodes = 0;
            double value = 0;
            double best = 1e300;
            for (int r = 0; r < repeats; ++r) {
                engine.startNewGame();
                for (int cell : c.opening) {
                    if (cell < 0)
                        break;
                    engine.doMove(MOVE_REPLAY, core->m_pBoard->cell(cell), nullptr);
                }
                const auto t0 = std::chrono::steady_clock::now();
                value = engine.search(c.depth);
                const auto t1 = std::chrono::steady_clock::now();
                best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
                nodes = engine.m_nodes;
            }
            allNodes += nodes;
            allSeconds += best;
            std::printf("%-26s %5d %3s %14lld %10.1f %12.0f %14.0f\n", c.name, c.depth, table ? "yes" : "no", nodes,
                        best * 1000.0, nodes / best, value);
            core->setGame(nullptr);
        }
    }
    std::printf("total: %lld nodes in %.3f s, %.0f nodes/s (best of %d)\n", allNodes, allSeconds, allNodes / allSeconds,
                repeats);
    return 0;
}
