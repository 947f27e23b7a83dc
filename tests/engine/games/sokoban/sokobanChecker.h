// An independent sokoban replayer for the tests: reads a level in the usual notation and
// plays a lurd solution on it step by step, refusing any step the rules forbid (into a
// wall, a push into a wall or a box, a lower-case letter that would push, an upper-case one
// that pushes nothing).
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace soktest {

// The level's rows, empty lines left out.
inline std::vector<std::string> levelRows(std::string const& level)
{
    std::vector<std::string> rows;
    std::string row;
    for (char c : level + "\n") {
        if (c == '\n') {
            if (!row.empty())
                rows.push_back(row);
            row.clear();
        } else {
            row += c;
        }
    }
    return rows;
}

// A level on a grid with a wall round it: cell y * w + x, walls, goals, boxes, the keeper.
struct Grid {
    int w = 0, h = 0;
    std::vector<char> wall, goal;
    std::vector<int> boxes;
    int keeper = -1;
};

inline Grid gridOf(std::string const& level)
{
    const std::vector<std::string> rows = levelRows(level);
    std::size_t width = 0;
    for (auto const& r : rows)
        width = std::max(width, r.size());
    Grid g;
    g.w = static_cast<int>(width) + 2;
    g.h = static_cast<int>(rows.size()) + 2;
    g.wall.assign(g.w * g.h, 1);
    g.goal.assign(g.w * g.h, 0);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const char c = x < static_cast<int>(rows[y].size()) ? rows[y][x] : ' ';
            const int at = (y + 1) * g.w + x + 1;
            g.wall[at] = c == '#';
            g.goal[at] = c == '.' || c == '*' || c == '+';
            if (c == '$' || c == '*')
                g.boxes.push_back(at);
            if (c == '@' || c == '+')
                g.keeper = at;
        }
    return g;
}

struct Replay {
    bool solved = false;
    std::string error;  // the first step refused and why
    int pushes = 0;
};

inline Replay replay(std::string const& level, std::string const& solution)
{
    const std::vector<std::string> rows = levelRows(level);
    std::set<std::pair<int, int>> walls, goals, boxes;
    std::pair<int, int> me{-1, -1};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c == '#')
                walls.insert({x, y});
            if (c == '.' || c == '*' || c == '+')
                goals.insert({x, y});
            if (c == '$' || c == '*')
                boxes.insert({x, y});
            if (c == '@' || c == '+')
                me = {x, y};
        }
    Replay r;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const char c = solution[i];
        int dx = 0, dy = 0;
        switch (c) {
        case 'u':
        case 'U':
            dy = -1;
            break;
        case 'd':
        case 'D':
            dy = 1;
            break;
        case 'l':
        case 'L':
            dx = -1;
            break;
        case 'r':
        case 'R':
            dx = 1;
            break;
        default:
            r.error = "letter " + std::to_string(i) + " is not a step";
            return r;
        }
        const std::pair<int, int> next{me.first + dx, me.second + dy};
        if (walls.count(next)) {
            r.error = "step " + std::to_string(i) + " into a wall";
            return r;
        }
        const bool push = boxes.count(next) > 0;
        if (push != (c >= 'A' && c <= 'Z')) {
            r.error = "step " + std::to_string(i) +
                      (push ? " pushes but is lower case" : " is upper case but pushes nothing");
            return r;
        }
        if (push) {
            const std::pair<int, int> beyond{next.first + dx, next.second + dy};
            if (walls.count(beyond) || boxes.count(beyond)) {
                r.error = "step " + std::to_string(i) + " pushes into a wall or a box";
                return r;
            }
            boxes.erase(next);
            boxes.insert(beyond);
            ++r.pushes;
        }
        me = next;
    }
    r.solved = !goals.empty() && boxes == goals;
    if (!r.solved)
        r.error = "the boxes do not all stand on goals at the end";
    return r;
}

}  // namespace soktest
