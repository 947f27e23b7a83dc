// zuvel-sokoban FILE [MAX_STATES]: solves every level of a level file in the usual text
// notation (levels separated by lines that are no map lines, ";" comment lines) with no time
// limit, and writes a line per level:
//   level N solved pushes P fewest|any moves M positions S ms T memory X MB SOLUTION
// ("fewest": no solution has fewer pushes; "any": the greedy search found it; SOLUTION in
// lurd letters, upper case for a push), or
//   level N unsolved REASON positions S ms T memory X MB
// and then a summary line for the whole file, with the most memory the process held.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/games/sokoban/sokobanSolver.h"

namespace {

bool isMapLine(std::string const& line)
{
    if (line.find('#') == std::string::npos)
        return false;
    return line.find_first_not_of("#$.@+*-_ \t") == std::string::npos;
}

double megabytes(std::size_t bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: zuvel-sokoban FILE [MAX_STATES]\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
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

    std::vector<std::string> levels;
    std::string pending, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isMapLine(line)) {
            pending += line + "\n";
            continue;
        }
        if (!pending.empty())
            levels.push_back(pending);
        pending.clear();
    }
    if (!pending.empty())
        levels.push_back(pending);

    int solved = 0, fewest = 0;
    double totalMs = 0.0;
    long totalStates = 0;
    std::size_t peak = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const sokoban::SolverResult r = sokoban::solve(levels[i], limits);
        totalMs += r.millis;
        totalStates += r.states;
        peak = std::max(peak, r.bytes);
        if (r.solved) {
            ++solved;
            fewest += r.optimal;
            std::printf("level %zu solved pushes %d %s moves %d positions %ld ms %.0f memory %.1f MB %s\n", i + 1,
                        r.pushes, r.optimal ? "fewest" : "any", r.moves, r.states, r.millis, megabytes(r.bytes),
                        r.path.c_str());
        } else {
            std::printf("level %zu unsolved %s positions %ld ms %.0f memory %.1f MB\n", i + 1, r.reason.c_str(),
                        r.states, r.millis, megabytes(r.bytes));
        }
        std::fflush(stdout);
    }
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: solved %d of %zu (%d with the fewest pushes), %ld positions in %.0f ms (%.0f per second), "
                "search memory at most %.1f MB, process at most %.1f MB\n",
                argv[1], solved, levels.size(), fewest, totalStates, totalMs,
                totalMs > 0 ? totalStates * 1000.0 / totalMs : 0.0, megabytes(peak), usage.ru_maxrss / 1024.0);
    return 0;
}
