// Speed of the small two-player games: perft from the start (whole turns per second) and
// the shared search's nodes per second over the first moves of a computer-against-computer
// game at a fixed depth.
//
//   zuvel-smallgames [search-depth]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

struct Case {
    char const* cls;
    int perftDepth;
};

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    // With no argument the depth is 4. atoi gives 0 for text that is no number, and max raises
    // that and negative values to 1, so the search gets a depth of at least 1.
    const int searchDepth = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard) {
        std::fprintf(stderr, "no core\n");
        return 1;
    }
    XEngine& e = core->m_engine;
    e.m_animate = false;
    e.m_interactive = false;
    // A limit of 0 leaves the fixed depth as the bound, so the figures don't depend on a clock
    // cutting the search short.
    e.m_timeLimit = 0;
    const Case cases[] = {{"Barrier", 4},  {"Clobber", 4}, {"Cavalieri_all_assalto", 4}, {"Zonesh", 6}, {"Entropy", 4},
                          {"Bluenile", 6}, {"CatsDogs", 3}};
    std::printf("%-24s %6s %14s %10s %12s   %6s %12s %10s %12s\n", "game", "perft", "nodes", "ms", "nodes/s", "search",
                "nodes", "ms", "nodes/s");
    for (Case const& c : cases) {
        BaseGame* game = zu::findPerftGame(c.cls);
        STONE side = 0;
        std::string why;
        if (!game || !zu::preparePerft(*game, nullptr, side, why)) {
            std::fprintf(stderr, "%s: %s\n", c.cls, why.c_str());
            continue;
        }
        auto start = std::chrono::steady_clock::now();
        // preparePerft has set up the board and filled in `side`, so it must come before this
        // call. The clock starts after it, which keeps the set-up out of the time.
        const std::uint64_t nodes = game->perftTurns(side, c.perftDepth);
        const double perftSeconds = seconds(start);

        // The search: a fresh game, the computer plays both sides for up to 20 moves.
        const bool blocks = game->m_useBlocks;
        // The game object is shared and outlives this loop, so the flag is saved above and put
        // back after the moves.
        game->m_useBlocks = false;
        e.startNewGame();
        long long searched = 0;
        double searchSeconds = 0;
        for (int move = 0; move < 20 && !game->m_gameOver; ++move) {
            start = std::chrono::steady_clock::now();
            e.search(searchDepth);
            searchSeconds += seconds(start);
            // The node count is added after each search, before the tests that may end the game,
            // so a last search that finds no move still counts in both totals.
            searched += e.m_nodes;
            BaseBoard& b = *core->m_pBoard;
            if (e.m_rootCandidates <= 0 || !b.m_to)
                break;
            // Result codes from MOVE_WON upwards end the run; a lower code lets the next search
            // start from the new position.
            if (e.doMove(MOVE_REAL, b.m_to, b.m_from) >= MOVE_WON)
                break;
        }
        game->m_useBlocks = blocks;
        // The 1e-9 floor avoids a division by zero: 500 nodes in an unmeasurably short time print
        // as 500 / 1e-9, not as infinity.
        std::printf("%-24s %6d %14llu %10.0f %12.0f   %6d %12lld %10.0f %12.0f\n", c.cls, c.perftDepth,
                    static_cast<unsigned long long>(nodes), perftSeconds * 1000, nodes / std::max(perftSeconds, 1e-9),
                    searchDepth, searched, searchSeconds * 1000, searched / std::max(searchSeconds, 1e-9));
    }
    return 0;
}
