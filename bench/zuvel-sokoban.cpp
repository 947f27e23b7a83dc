// zuvel-sokoban FILE [MAX_STATES]: solves every level of a level file with no time limit.
// The file is read as the game reads its level sets: a level the game leaves out is left out
// here too, with the reader's line "level N of FILE ...: left out". Then a line per level:
//   level N solved steps M pushes P fewest|perhaps positions S ms T memory X MB SOLUTION
// ("fewest": no solution has fewer steps; "perhaps": found by the searches that take over
// when proving it takes too long; SOLUTION in lurd letters, upper case for a push), or
//   level N unsolved REASON positions S ms T memory X MB
// and then a summary line for the whole file, with the most memory the process held.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/games/sokoban/sokobanLevels.h"
#include "engine/games/sokoban/sokobanSolver.h"

namespace {

double megabytes(std::size_t bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zuvel-sokoban FILE [MAX_STATES]\n");
        return 2;
    }
    sokoban::SokobanGroup group;
    group.m_fileName = argv[1];
    std::string text;
    if (!sokoban::readWholeFile(argv[1], text)) {
        std::fprintf(stderr, "zuvel-sokoban: cannot open %s\n", argv[1]);
        return 1;
    }
    sokoban::SolverLimits limits;
    limits.maxMillis = 0;
    if (argc > 2) {
        char* end = nullptr;
        const long states = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end || states <= 0) {
            std::fprintf(stderr, "zuvel-sokoban: MAX_STATES must be a positive number\n");
            return 2;
        }
        limits.maxStates = states;
    }

    group.readText(text);
    for (std::string const& problem : group.m_problems)
        std::printf("%s\n", problem.c_str());

    int solved = 0, fewest = 0;
    double totalMs = 0.0;
    long totalStates = 0;
    std::size_t peak = 0;
    for (sokoban::SokobanLevel const& level : group.m_levels) {
        const sokoban::SolverResult r = sokoban::solve(level.map, limits);
        totalMs += r.millis;
        totalStates += r.states;
        peak = std::max(peak, r.bytes);
        if (r.solved) {
            ++solved;
            fewest += r.optimal;
            std::printf("level %d solved steps %d pushes %d %s positions %ld ms %.0f memory %.1f MB %s\n", level.number,
                        r.moves, r.pushes, r.optimal ? "fewest" : "perhaps", r.states, r.millis, megabytes(r.bytes),
                        r.path.c_str());
        } else {
            std::printf("level %d unsolved %s positions %ld ms %.0f memory %.1f MB\n", level.number, r.reason.c_str(),
                        r.states, r.millis, megabytes(r.bytes));
        }
        std::fflush(stdout);
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: solved %d of %zu (%d with the fewest steps), %ld positions in %.0f ms (%.0f per second), "
                "search memory at most %.1f MB, process at most %.1f MB\n",
                argv[1], solved, group.m_levels.size(), fewest, totalStates, totalMs,
                totalMs > 0 ? totalStates * 1000.0 / totalMs : 0.0, megabytes(peak), usage.ru_maxrss / 1024.0);
    return 0;
}
