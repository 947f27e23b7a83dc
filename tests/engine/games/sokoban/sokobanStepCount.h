// An independent reference for the tests: the fewest keeper steps that solve a small level,
// by a plain breadth-first search over steps (a position being the boxes and the keeper's
// cell), with no pruning at all. Slow and simple on purpose.
#pragma once

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "sokobanChecker.h"

namespace soktest {

// The fewest steps, -1 when the level cannot be solved, -2 when more than `maxPositions`
// positions would be needed to tell. As in the game, a level whose boxes stand on their
// goals at the start still needs a step.
inline int fewestSteps(std::string const& level, std::size_t maxPositions = 1000000)
{
    const Grid g = gridOf(level);
    const int w = g.w, h = g.h;
    std::vector<char> const &wall = g.wall, &goal = g.goal;
    // A position: a character per cell, ' ' or '$', then the keeper's cell in two more.
    const int cells = w * h;
    std::string start(cells + 2, ' ');
    auto setKeeper = [&](std::string& p, int at) {
        p[cells] = static_cast<char>(at / 128);
        p[cells + 1] = static_cast<char>(at % 128);
    };
    for (int at : g.boxes)
        start[at] = '$';
    setKeeper(start, g.keeper);
    auto keeperOf = [&](std::string const& p) { return p[cells] * 128 + p[cells + 1]; };
    auto solved = [&](std::string const& p) {
        for (int c = 0; c < cells; ++c)
            if ((p[c] == '$') != (goal[c] != 0))
                return false;
        return true;
    };
    const int step[4] = {-w, 1, w, -1};
    std::unordered_set<std::string> seen{start};
    std::deque<std::pair<std::string, int>> queue{{start, 0}};
    while (!queue.empty()) {
        const auto [p, done] = queue.front();
        queue.pop_front();
        const int keeper = keeperOf(p);
        for (int d : step) {
            const int next = keeper + d;
            if (wall[next])
                continue;
            std::string q = p;
            if (q[next] == '$') {
                const int beyond = next + d;
                if (wall[beyond] || q[beyond] == '$')
                    continue;
                q[next] = ' ';
                q[beyond] = '$';
            }
            setKeeper(q, next);
            if (!seen.insert(q).second)
                continue;
            if (solved(q))
                return done + 1;
            if (seen.size() > maxPositions)
                return -2;
            queue.emplace_back(q, done + 1);
        }
    }
    return -1;
}

}  // namespace soktest
