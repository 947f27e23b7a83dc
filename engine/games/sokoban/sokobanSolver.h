// The sokoban solver. It searches over pushes, the keeper's walks between them filled in
// afterwards, with three searches in turn, each on a share of the bound:
// - an A* search for the fewest pushes (a position being the boxes and the region the keeper
//   can walk in, the bound a matching of boxes to goals);
// - once that found a solution, an A* search for the fewest steps, each push costing the walk
//   to it and itself (a position being the boxes and the keeper's cell, the same bound). It
//   looks only for fewer steps than that solution has, so running out of positions below
//   them shows the solution to have the fewest;
// - when the first found none, a greedy search with goal-room macros for any solution.
// Bounded in positions, memory and time, it can be stopped from another thread and touches
// no board.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sokoban {

struct SolverLimits {
    long maxStates = 2000000;          // positions kept, all the searches together
    long maxMillis = 30000;            // wall-clock time; 0 or less: no time limit
    std::size_t maxBytes = 96u << 20;  // memory the solve may hold
};

struct SolverResult {
    bool solved = false;
    bool optimal = false;  // the solution has the fewest steps any solution can have
    std::string path;      // u, r, d, l for a step, upper case for a step that pushes a box
    std::string reason;    // why there is no path: "no solution", "bound reached", ...
    long states = 0;       // positions kept, all the searches together
    int moves = 0;
    int pushes = 0;
    double millis = 0.0;
    std::size_t bytes = 0;  // the most memory the solve held at one time
};

// Solves one level given in the usual text notation ("#" wall, "$" box, "*" box on goal,
// "." goal, "@" player, "+" player on goal, anything else floor; rows separated by line
// feeds, empty rows skipped, short rows padded with floor). The level counts as solved only
// after a step: a level whose boxes already stand on their goals needs one step that keeps
// them there. `stop`, when given, ends the search as soon as it is set.
SolverResult solve(std::string const& level, SolverLimits const& limits = SolverLimits(),
                   std::atomic<bool> const* stop = nullptr);

}  // namespace sokoban
