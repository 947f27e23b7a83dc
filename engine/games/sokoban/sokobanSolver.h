// The sokoban solver. It searches over pushes (the keeper's walks between them are filled in
// afterwards), a position being the boxes and the region the keeper can walk in. First an
// A* search on a lower bound of the pushes still needed, which returns a solution with the
// fewest pushes; when that search reaches its share of the bound, a greedy search with goal
// room macros looks for any solution with the rest. Bounded in positions, memory and time,
// it can be stopped from another thread and touches no board.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sokoban {

struct SolverLimits {
    long maxStates = 2000000;            // positions kept, both searches together
    long maxMillis = 30000;              // wall-clock time; 0 or less: no time limit
    std::size_t maxBytes = 96u << 20;    // memory the positions may take
};

struct SolverResult {
    bool solved = false;
    bool optimal = false;  // the solution has the fewest pushes any solution can have
    std::string path;      // u, r, d, l for a step, upper case for a step that pushes a box
    std::string reason;    // why there is no path: "no solution", "bound reached", ...
    long states = 0;       // positions kept, both searches together
    int moves = 0;
    int pushes = 0;
    double millis = 0.0;
    std::size_t bytes = 0;  // the most memory the search held at one time
};

// Solves one level given in the usual text notation ("#" wall, "$" box, "*" box on goal,
// "." goal, "@" player, "+" player on goal, anything else floor; rows separated by line
// feeds, empty rows skipped, short rows padded with floor). The level counts as solved only
// after a step: a level whose boxes already stand on their goals needs one step that keeps
// them there. `stop`, when given, ends the search as soon as it is set.
SolverResult solve(std::string const& level, SolverLimits const& limits = SolverLimits(),
                   std::atomic<bool> const* stop = nullptr);

// Writes the level, an empty line and the solution (or "No solution") to the standard output.
void solveSokoban(std::string const& level);

}  // namespace sokoban
