// An independent reference for the tests: the fewest pushes that solve a small level, by a
// plain breadth-first search over pushes (a position being the boxes and the keeper's
// region), with no pruning at all. Slow and simple on purpose.
#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sokobanChecker.h"

namespace soktest {

// The fewest pushes, -1 when the level cannot be solved, -2 when more than `maxPositions`
// positions would be needed to tell.
inline int fewestPushes(std::string const& level, std::size_t maxPositions = 2000000)
{
    const Grid g = gridOf(level);
    const int w = g.w, h = g.h;
    std::vector<char> const &wall = g.wall, &goal = g.goal;
    std::vector<int> const& boxes = g.boxes;
    const int keeper = g.keeper;
    const int step[4] = {-w, 1, w, -1};
    // Floor outside the level's walls: the keeper fills it too, but it leads nowhere.
    auto region = [&](int from, std::set<int> const& bx, std::vector<char>& seen) {
        seen.assign(w * h, 0);
        std::vector<int> todo{from};
        seen[from] = 1;
        int smallest = from;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            for (int d : step) {
                const int n = c + d;
                if (n < 0 || n >= w * h || wall[n] || bx.count(n) || seen[n])
                    continue;
                seen[n] = 1;
                smallest = std::min(smallest, n);
                todo.push_back(n);
            }
        }
        return smallest;
    };
    auto solved = [&](std::set<int> const& bx) {
        for (int b : bx)
            if (!goal[b])
                return false;
        return true;
    };
    using Position = std::pair<std::set<int>, int>;
    std::set<int> start(boxes.begin(), boxes.end());
    if (solved(start))
        return 0;
    std::vector<char> seen;
    std::map<Position, int> pushes;
    std::deque<Position> queue;
    Position first{start, region(keeper, start, seen)};
    pushes[first] = 0;
    queue.push_back(first);
    while (!queue.empty()) {
        const Position p = queue.front();
        queue.pop_front();
        const int done = pushes[p];
        region(p.second, p.first, seen);
        for (int b : p.first)
            for (int d : step) {
                const int behind = b - d, ahead = b + d;
                if (!seen[behind] || wall[ahead] || p.first.count(ahead))
                    continue;
                std::set<int> next = p.first;
                next.erase(b);
                next.insert(ahead);
                std::vector<char> after;
                Position q{next, region(b, next, after)};
                if (pushes.count(q))
                    continue;
                if (solved(next))
                    return done + 1;
                if (pushes.size() >= maxPositions)
                    return -2;
                pushes[q] = done + 1;
                queue.push_back(q);
            }
    }
    return -1;
}

}  // namespace soktest
