// Walking and pushing on a fixed arrangement of boxes: the cells the keeper can walk to, the
// keeper's shortest walk, and the fewest pushes that take one box somewhere while the
// others stand still (goal-room macros, the order of a goal room, rebuilding a solution).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/games/sokoban/sokobanMaze.h"

namespace sokoban {

// The cells the keeper reaches from one cell; each fill is stamped, so none needs clearing.
class Reach {
public:
    // Fills from `from` over floor that `occupied` does not mark (and, when `allowed` is
    // given, that it marks); returns the smallest cell reached, which names the region.
    int fill(Maze const& m, std::uint8_t const* occupied, int from, std::uint8_t const* allowed = nullptr);
    bool has(int c) const { return m_mark[c] == m_stamp; }
    // The cells of the last fill, in the order reached.
    struct Cells {
        int const* first;
        int const* last;
        int const* begin() const { return first; }
        int const* end() const { return last; }
    };
    Cells cells() const { return {m_list.data(), m_list.data() + m_count}; }

private:
    std::vector<std::uint32_t> m_mark;
    std::uint32_t m_stamp = 0;
    std::vector<int> m_list;
    int m_count = 0;
};

// The keeper's shortest walk from one cell to another as lurd letters appended to `path`
// (trying up, right, down, left in turn); false when there is none.
bool walk(Maze const& m, std::uint8_t const* occupied, int from, int to, std::string& path);

// Fewest pushes of the box on `from` that bring it onto `to`, the keeper starting on
// `keeper` and every other box (marked in `occupied`, which must not mark `from`) standing
// still; the pushes' directions go to `directions`. `accept`, when given, must approve the
// keeper's cell after the last push. Cells outside `allowed` (when given) are used by
// neither. False when no such pushes exist within `maxStates` states of the box.
bool routeBox(Maze const& m, std::uint8_t const* occupied, int from, int to, int keeper,
              std::uint8_t const* allowed, std::function<bool(int)> const& accept, std::vector<int>& directions,
              int maxStates = 1 << 20);

// Finds the order in which boxes pushed in through the entrance fill every goal of a goal
// room, deepest first where that works; false when no order is found.
bool orderGoalRoom(Maze const& m, GoalRoom& room);

}  // namespace sokoban
