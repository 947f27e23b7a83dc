/*
 * Breadth-first searches over a maze held as a flat array of cells, stacked in three layers. The
 * flood finds where the keeper can stand; the box search runs it once per box state it expands, to
 * learn which sides of the box he can push from; the goal-room ordering backtracks over sets of
 * filled goals and asks the box search for a route to each. The search objects keep their buffers
 * and tell old entries from new by a stamp, so their answers hold only until the next search on
 * the same object. Neighbours are read without a bounds check, so each cell searched from needs
 * its neighbours inside the arrays.
 */
#include "engine/games/sokoban/sokobanPush.h"

#include <algorithm>
#include <functional>

namespace sokoban {

template <bool MEASURE>
int Reach::flood(Maze const& m, std::uint8_t const* occupied, int from, std::uint8_t const* allowed)
{
    // Stamps make old marks harmless, so the buffers are rebuilt only when the number of cells
    // changes.
    if (static_cast<int>(m_mark.size()) != m.cells) {
        m_mark.assign(m.cells, 0);
        m_stamp = 0;
        m_list.assign(m.cells, 0);
        m_steps.assign(m.cells, 0);
    }
    // Zero means never marked. When the counter wraps, old marks could equal a stamp about to be
    // reused, so they are wiped first.
    if (++m_stamp == 0) {
        std::fill(m_mark.begin(), m_mark.end(), 0);
        m_stamp = 1;
    }
    // A cell is taken once, so the list never outgrows the level.
    int* list = m_list.data();
    std::uint32_t* mark = m_mark.data();
    std::uint16_t* steps = m_steps.data();
    std::uint8_t const* wall = m.wall.data();
    const std::uint32_t stamp = m_stamp;
    int count = 0;
    // The start is taken without testing it against walls, boxes or `allowed`, so it always
    // belongs to the region.
    mark[from] = stamp;
    list[count++] = from;
    if (MEASURE)
        steps[from] = 0;
    int smallest = from;
    // The list is queue and result in one: `i` reads while `count` grows, which yields the cells
    // in order of distance.
    for (int i = 0; i < count; ++i) {
        const int c = list[i];
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = c + m.step[d];
            if (wall[n] || occupied[n] || mark[n] == stamp || (allowed && !allowed[n]))
                continue;
            mark[n] = stamp;
            list[count++] = n;
            if (MEASURE)
                steps[n] = static_cast<std::uint16_t>(steps[c] + 1);
            // The smallest cell does not depend on where in the region the fill began: a region of
            // cells 12, 13 and 20 gives 12 from each of them.
            smallest = n < smallest ? n : smallest;
        }
    }
    m_count = count;
    return smallest;
}

int Reach::fill(Maze const& m, std::uint8_t const* occupied, int from, std::uint8_t const* allowed)
{
    return flood<false>(m, occupied, from, allowed);
}

int Reach::measure(Maze const& m, std::uint8_t const* occupied, int from)
{
    return flood<true>(m, occupied, from, nullptr);
}

std::size_t Reach::bytes() const
{
    return m_mark.capacity() * sizeof(std::uint32_t) + m_list.capacity() * sizeof(int) +
           m_steps.capacity() * sizeof(std::uint16_t);
}

bool walk(Maze const& m, std::uint8_t const* occupied, int from, int to, std::string& path)
{
    if (from == to)
        return true;
    std::vector<int> came(m.cells, -1);
    std::vector<int> todo{from};
    // The start is its own predecessor, which marks it visited; the trace back stops there before
    // following it.
    came[from] = from;
    for (std::size_t i = 0; i < todo.size() && came[to] < 0; ++i) {
        const int c = todo[i];
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = c + m.step[d];
            if (m.wall[n] || occupied[n] || came[n] >= 0)
                continue;
            came[n] = c;
            todo.push_back(n);
        }
    }
    // `path` is still untouched here, so a failed walk adds nothing to it.
    if (came[to] < 0)
        return false;
    std::string back;
    for (int c = to; c != from; c = came[c]) {
        const int before = came[c];
        for (int d = 0; d < DIRECTIONS; ++d)
            if (before + m.step[d] == c)
                back.push_back(WALK_LETTER[d]);
    }
    path.append(back.rbegin(), back.rend());
    return true;
}

void BoxRoute::pushesFrom(Maze const& m, std::uint8_t* occupied, std::uint8_t const* allowed, int box, int keeper,
                          int parent)
{
    // The box blocks the keeper's walk, so it is marked for the fill only; callers get the board
    // back unchanged.
    occupied[box] = 1;
    m_reach.fill(m, occupied, keeper, allowed);
    occupied[box] = 0;
    for (int d = 0; d < DIRECTIONS; ++d) {
        const int behind = box - m.step[d], ahead = box + m.step[d];
        if (!m_reach.has(behind) || m.wall[ahead] || occupied[ahead] || !m.live[ahead] || (allowed && !allowed[ahead]))
            continue;
        // With four directions, a box pushed to cell 25 in direction 2 is state 102; 102 / 4 gives
        // back 25 and 102 % 4 gives 2.
        const int s = ahead * DIRECTIONS + d;
        if (m_seen[s] == m_stamp)
            continue;
        // Marked when queued, not when expanded: the first parent to arrive lies on a route of
        // fewest pushes and is never replaced.
        m_seen[s] = m_stamp;
        m_came[s] = parent;
        m_queue.push_back(s);
    }
}

bool BoxRoute::find(Maze const& m, std::uint8_t* occupied, int from, int to, int keeper, std::uint8_t const* allowed,
                    KeeperTest accept)
{
    m_directions.clear();
    // No push is needed, yet the keeper's cell must still pass; the directions stay empty.
    if (from == to)
        return accept(keeper);
    const std::size_t states = static_cast<std::size_t>(m.cells) * DIRECTIONS;
    if (m_seen.size() != states) {
        m_seen.assign(states, 0);
        m_came.assign(states, 0);
        m_queue.reserve(states);
        m_stamp = 0;
    }
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    // Each state is queued once, so the queue never outgrows its reserve.
    constexpr int START = -1;
    m_queue.clear();
    pushesFrom(m, occupied, allowed, from, keeper, START);
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
        const int s = m_queue[head];
        const int box = s / DIRECTIONS, d = s % DIRECTIONS;
        // A refused arrival does not end the search: the box may reach `to` by a push from another
        // side, leaving the keeper elsewhere.
        if (box == to && accept(box - m.step[d])) {
            for (int at = s; at != START; at = m_came[at])
                m_directions.push_back(at % DIRECTIONS);
            std::reverse(m_directions.begin(), m_directions.end());
            return true;
        }
        pushesFrom(m, occupied, allowed, box, box - m.step[d], s);
    }
    return false;
}

std::size_t BoxRoute::bytes() const
{
    return m_came.capacity() * sizeof(int) + m_seen.capacity() * sizeof(std::uint32_t) +
           (m_queue.capacity() + m_directions.capacity()) * sizeof(int) + m_reach.bytes();
}

bool orderGoalRoom(Maze const& m, GoalRoom& room)
{
    const int e = room.entrance;
    std::vector<std::uint8_t> inRoom(m.cells, 0);
    for (int c : room.cells)
        inRoom[c] = 1;
    // The keeper pushes the box from the entrance straight into the room.
    int outside = -1;
    // Looks for a direction that leads from the entrance into the room and has open floor outside
    // the room on the opposite side, where the keeper starts each push.
    for (int d = 0; d < DIRECTIONS && outside < 0; ++d)
        if (inRoom[e + m.step[d]] && !m.wall[e - m.step[d]] && !inRoom[e - m.step[d]])
            outside = e - m.step[d];
    std::vector<int> goals;
    for (int c : room.cells)
        if (m.goal[c])
            goals.push_back(c);
    // The goal limit lets a set of filled goals fit the bits of a 32-bit number; the route limit
    // bounds the backtracking.
    constexpr int MAX_ROOM_GOALS = 30, MAX_ROUTES = 4000;
    if (outside < 0 || goals.empty() || static_cast<int>(goals.size()) > MAX_ROOM_GOALS)
        return false;
    std::vector<std::uint8_t> allowed(inRoom);
    allowed[e] = allowed[outside] = 1;
    // Deepest goals first: farthest walk from the entrance.
    std::vector<int> depth(m.cells, -1), todo{e};
    depth[e] = 0;
    for (std::size_t i = 0; i < todo.size(); ++i)
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = todo[i] + m.step[d];
            if (inRoom[n] && depth[n] < 0) {
                depth[n] = depth[todo[i]] + 1;
                todo.push_back(n);
            }
        }
    // Goals at equal depth keep their order in the room's cell list; goals the walk did not reach
    // have depth -1 and come last.
    std::stable_sort(goals.begin(), goals.end(), [&](int a, int b) { return depth[a] > depth[b]; });

    std::vector<std::uint8_t> board(m.cells, 0);
    std::vector<std::uint32_t> failed;  // sets of filled goals known to lead nowhere
    std::vector<int> order;
    int routes = 0;
    Reach reach;
    BoxRoute route;
    // `board` and `order` mirror `filled` on entry; a choice that leads nowhere is undone in both
    // before the next goal is tried.
    std::function<bool(std::uint32_t)> fill = [&](std::uint32_t filled) -> bool {
        if (filled == (1u << goals.size()) - 1)
            return true;
        // What can still be filled depends on the set, not on the order that made it: goals 0 then
        // 2 and goals 2 then 0 both give 5.
        if (std::find(failed.begin(), failed.end(), filled) != failed.end())
            return false;
        for (std::size_t i = 0; i < goals.size(); ++i) {
            // Past the limit every remaining goal is skipped and the recursion unwinds, so false
            // can also mean that the search gave up.
            if (filled & (1u << i) || ++routes > MAX_ROUTES)
                continue;
            const int g = goals[i];
            // After the box is in place the keeper must still get out.
            auto leaves = [&](int keeper) {
                // The route search moves the box without marking it at its target, so it is put
                // there just for this test.
                board[g] = 1;
                reach.fill(m, board.data(), keeper, allowed.data());
                board[g] = 0;
                return reach.has(e);
            };
            if (!route.find(m, board.data(), e, g, outside, allowed.data(), leaves))
                continue;
            board[g] = 1;
            order.push_back(g);
            if (fill(filled | (1u << i)))
                return true;
            order.pop_back();
            board[g] = 0;
        }
        failed.push_back(filled);
        return false;
    };
    if (!fill(0))
        return false;
    // Written only on success; a failed search leaves the room's order as it was.
    room.fillOrder = order;
    return true;
}

}  // namespace sokoban
