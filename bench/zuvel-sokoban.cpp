// zuvel-sokoban FILE [MAX_STATES]: solves every level of a level file in the usual text
// notation (levels separated by blank lines, ";" comment lines) and writes one line per level:
// "level N solved pushes P moves M ms T SOLUTION" (lurd letters, upper case for a push) or
// "level N unsolved REASON". A summary line (solved levels, positions per second, the most
// memory one search held) goes to the standard error.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

    int solved = 0;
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
            std::printf("level %zu solved pushes %d moves %d ms %.0f %s\n", i + 1, r.pushes, r.moves, r.millis,
                        r.path.c_str());
        } else {
            std::printf("level %zu unsolved %s\n", i + 1, r.reason.c_str());
        }
        std::fflush(stdout);
    }
    std::fprintf(stderr, "solved %d of %zu, %ld positions in %.0f ms (%.0f per second), at most %zu bytes\n", solved,
                 levels.size(), totalStates, totalMs, totalMs > 0 ? totalStates * 1000.0 / totalMs : 0.0, peak);
    return 0;
}
