// The fixed part of a sokoban level as the solver sees it: walls, goals, the cells a box
// may stand on without being lost at once (every other cell is a simple deadlock), the
// fewest pushes from each cell to each goal on an empty floor, straight tunnels and goal
// rooms. Built once per solve; the search only reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sokoban {

// Up, right, down, left: the order of the lurd letters and of every loop over directions.
constexpr int DIRECTIONS = 4;
constexpr char WALK_LETTER[DIRECTIONS] = {'u', 'r', 'd', 'l'};
constexpr char PUSH_LETTER[DIRECTIONS] = {'U', 'R', 'D', 'L'};

constexpr std::uint16_t FAR = 0xffff;  // no way from a cell to a goal

// A room whose goals are reached through one entrance cell only: boxes come in one by one
// and are pushed straight to the goal whose turn it is.
struct GoalRoom {
    int entrance = -1;           // the cell a box passes to come in
    std::vector<int> cells;      // the room beyond the entrance
    std::vector<int> fillOrder;  // its goals, the first to be filled first
};

struct Maze {
    // The level with a border of wall around it; cell = row * width + column.
    int width = 0, height = 0, cells = 0;
    int step[DIRECTIONS] = {0, 0, 0, 0};
    std::vector<std::uint8_t> wall;  // walls and every cell the keeper can never reach
    std::vector<std::uint8_t> goal;
    std::vector<std::uint8_t> live;  // a box here can still reach some goal
    std::vector<int> liveIndex;      // cell -> its number among the live cells, or -1
    std::vector<int> liveCells;      // live cells in cell order
    std::vector<int> goals;          // goal cells in cell order
    // distance[g * cells + c]: fewest pushes that take a box from c onto goals[g] with no
    // other box in the way, FAR when none do.
    std::vector<std::uint16_t> distance;
    // tunnel[c * 2 + axis]: c has a wall on both sides across that axis (0 vertical pushes,
    // 1 horizontal), so a box there can only move along it.
    std::vector<std::uint8_t> tunnel;
    std::vector<GoalRoom> rooms;
    std::vector<int> roomOf;      // cell -> index of the goal room it belongs to, or -1
    std::vector<int> entranceOf;  // cell -> index of the goal room it is the entrance of, or -1

    bool inTunnel(int c, int d) const { return tunnel[c * 2 + (d & 1)] != 0; }
    std::uint16_t pushes(int goalIndex, int c) const
    {
        return distance[static_cast<std::size_t>(goalIndex) * cells + c];
    }
    // The memory its tables take.
    std::size_t bytes() const;
};

struct StartPosition {
    std::vector<int> boxes;  // cells, ascending
    int keeper = -1;
};

// Reads a level in the usual notation ("#" wall, "$" box, "*" box on goal, "." goal, "@"
// keeper, "+" keeper on goal, anything else floor; empty rows skipped, short rows padded
// with floor) and analyses it. False with the reason when it cannot be solved at all or
// cannot be read: "empty level", "level too large", "no player", "no solution (boxes and
// goals differ)", "no solution" (a box or goal the keeper can never reach).
bool buildMaze(std::string const& text, Maze& maze, StartPosition& start, std::string& why);

}  // namespace sokoban
