// The sokoban solver: a breadth-first search over whole positions (the player's cell and
// the boxes' cells) that finds a solution with the fewest player steps. It is bounded in
// states and in time and can be stopped from another thread; it touches no board.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sokoban {

struct SolverLimits {
    long maxStates = 2000000;  // positions kept; the search gives up when it would keep more
    long maxMillis = 30000;    // wall-clock time; 0 or less: no time limit
};

struct SolverResult {
    bool solved = false;
    std::string path;    // u, r, d, l for a step, upper case for a step that pushes a box
    std::string reason;  // why there is no path: "no solution", "bound reached", ...
    long states = 0;     // positions kept
    int moves = 0;
    int pushes = 0;
    double millis = 0.0;
    std::size_t bytes = 0;  // memory the search held at its end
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
