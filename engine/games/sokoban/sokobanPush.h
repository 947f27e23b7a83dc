// Walking and pushing on a fixed arrangement of boxes: the cells the keeper can walk to and
// his fewest steps to them, the keeper's shortest walk, and the fewest pushes that take one
// box somewhere while the others stand still (goal-room macros, the order of a goal room,
// rebuilding a solution).
#pragma once

#include <cstdint>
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
    // The same, keeping the keeper's fewest steps to each cell reached for `steps`.
    int measure(Maze const& m, std::uint8_t const* occupied, int from);
    bool has(int c) const { return m_mark[c] == m_stamp; }
    // Steps from the cell of the last measure to `c`, which it reached.
    int steps(int c) const { return m_steps[c]; }
    // The cells of the last fill, in the order reached.
    struct Cells {
        int const* first;
        int const* last;
        int const* begin() const { return first; }
        int const* end() const { return last; }
    };
    Cells cells() const { return {m_list.data(), m_list.data() + m_count}; }
    std::size_t bytes() const;

private:
    template <bool MEASURE>
    int flood(Maze const& m, std::uint8_t const* occupied, int from, std::uint8_t const* allowed);

    std::vector<std::uint32_t> m_mark;
    std::uint32_t m_stamp = 0;
    std::vector<int> m_list;
    std::vector<std::uint16_t> m_steps;
    int m_count = 0;
};

// The keeper's shortest walk from one cell to another as lurd letters appended to `path`
// (trying up, right, down, left in turn); false when there is none.
bool walk(Maze const& m, std::uint8_t const* occupied, int from, int to, std::string& path);

// A reference to a test of the keeper's cell, taken without a copy.
class KeeperTest {
public:
    template <class F>
    KeeperTest(F const& f)  // NOLINT: made from any callable
        : m_f(&f), m_call([](void const* p, int c) { return (*static_cast<F const*>(p))(c); })
    {
    }
    bool operator()(int c) const { return m_call(m_f, c); }

private:
    void const* m_f;
    bool (*m_call)(void const*, int);
};

// Fewest pushes of one box from cell to cell while the others stand still. Its buffers are
// kept from one search to the next.
class BoxRoute {
public:
    // Pushes of the box on `from` that bring it onto `to`, the keeper starting on `keeper`
    // and every other box (marked in `occupied`, which must not mark `from`) standing still;
    // `accept` must approve the keeper's cell after the last push. Cells outside `allowed`
    // (when given) are used by neither. The search marks the box on `occupied` as it goes
    // and leaves it as it was. False when no such pushes exist; else their directions are
    // in `directions()`.
    bool find(Maze const& m, std::uint8_t* occupied, int from, int to, int keeper, std::uint8_t const* allowed,
              KeeperTest accept);
    std::vector<int> const& directions() const { return m_directions; }
    std::size_t bytes() const;

private:
    // A state is the box's cell and the direction of the push that brought it there (the
    // keeper stands one cell behind); m_came holds the state before it, START for the first.
    void pushesFrom(Maze const& m, std::uint8_t* occupied, std::uint8_t const* allowed, int box, int keeper,
                    int parent);

    std::vector<int> m_came;
    std::vector<std::uint32_t> m_seen;  // stamped: the state has been queued in this search
    std::uint32_t m_stamp = 0;
    std::vector<int> m_queue;
    std::vector<int> m_directions;
    Reach m_reach;
};

// Finds the order in which boxes pushed in through the entrance fill every goal of a goal
// room, deepest first where that works; false when no order is found.
bool orderGoalRoom(Maze const& m, GoalRoom& room);

}  // namespace sokoban
