#include "engine/games/sokoban/sokobanPush.h"

#include <algorithm>

namespace sokoban {

int Reach::fill(Maze const& m, std::uint8_t const* occupied, int from, std::uint8_t const* allowed)
{
    if (static_cast<int>(m_mark.size()) != m.cells) {
        m_mark.assign(m.cells, 0);
        m_stamp = 0;
        m_list.assign(m.cells, 0);
    }
    if (++m_stamp == 0) {
        std::fill(m_mark.begin(), m_mark.end(), 0);
        m_stamp = 1;
    }
    // A cell is taken once, so the list never outgrows the level.
    int* list = m_list.data();
    std::uint32_t* mark = m_mark.data();
    std::uint8_t const* wall = m.wall.data();
    const std::uint32_t stamp = m_stamp;
    int count = 0;
    mark[from] = stamp;
    list[count++] = from;
    int smallest = from;
    for (int i = 0; i < count; ++i) {
        const int c = list[i];
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = c + m.step[d];
            if (wall[n] || occupied[n] || mark[n] == stamp || (allowed && !allowed[n]))
                continue;
            mark[n] = stamp;
            list[count++] = n;
            smallest = n < smallest ? n : smallest;
        }
    }
    m_count = count;
    return smallest;
}

bool walk(Maze const& m, std::uint8_t const* occupied, int from, int to, std::string& path)
{
    if (from == to)
        return true;
    std::vector<int> came(m.cells, -1);
    std::vector<int> todo{from};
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

bool routeBox(Maze const& m, std::uint8_t const* occupied, int from, int to, int keeper,
              std::uint8_t const* allowed, std::function<bool(int)> const& accept, std::vector<int>& directions,
              int maxStates)
{
    directions.clear();
    if (from == to)
        return !accept || accept(keeper);
    std::vector<std::uint8_t> board(occupied, occupied + m.cells);
    // A state is the box's cell and the direction of the push that brought it there (the
    // keeper stands one cell behind); came[] holds the state before it, START for the first.
    constexpr int NONE = -1, START = -2;
    std::vector<int> came(static_cast<std::size_t>(m.cells) * DIRECTIONS, NONE);
    std::vector<int> queue;
    Reach reach;
    auto pushesFrom = [&](int box, int keeperCell, int parent) {
        board[box] = 1;
        reach.fill(m, board.data(), keeperCell, allowed);
        board[box] = 0;
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int behind = box - m.step[d], ahead = box + m.step[d];
            if (!reach.has(behind) || m.wall[ahead] || board[ahead] || !m.live[ahead] || (allowed && !allowed[ahead]))
                continue;
            const int s = ahead * DIRECTIONS + d;
            if (came[s] != NONE)
                continue;
            came[s] = parent;
            queue.push_back(s);
        }
    };
    pushesFrom(from, keeper, START);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (static_cast<int>(queue.size()) > maxStates)
            return false;
        const int s = queue[head];
        const int box = s / DIRECTIONS, d = s % DIRECTIONS;
        if (box == to && (!accept || accept(box - m.step[d]))) {
            for (int at = s; at != START; at = came[at])
                directions.push_back(at % DIRECTIONS);
            std::reverse(directions.begin(), directions.end());
            return true;
        }
        pushesFrom(box, box - m.step[d], s);
    }
    return false;
}

bool orderGoalRoom(Maze const& m, GoalRoom& room)
{
    const int e = room.entrance;
    std::vector<std::uint8_t> inRoom(m.cells, 0);
    for (int c : room.cells)
        inRoom[c] = 1;
    // The keeper pushes the box from the entrance straight into the room.
    int outside = -1;
    for (int d = 0; d < DIRECTIONS && outside < 0; ++d)
        if (inRoom[e + m.step[d]] && !m.wall[e - m.step[d]] && !inRoom[e - m.step[d]])
            outside = e - m.step[d];
    std::vector<int> goals;
    for (int c : room.cells)
        if (m.goal[c])
            goals.push_back(c);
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
    std::stable_sort(goals.begin(), goals.end(), [&](int a, int b) { return depth[a] > depth[b]; });

    std::vector<std::uint8_t> board(m.cells, 0);
    std::vector<std::uint32_t> failed;  // sets of filled goals known to lead nowhere
    std::vector<int> order, directions;
    int routes = 0;
    Reach reach;
    std::function<bool(std::uint32_t)> fill = [&](std::uint32_t filled) -> bool {
        if (filled == (1u << goals.size()) - 1)
            return true;
        if (std::find(failed.begin(), failed.end(), filled) != failed.end())
            return false;
        for (std::size_t i = 0; i < goals.size(); ++i) {
            if (filled & (1u << i) || ++routes > MAX_ROUTES)
                continue;
            const int g = goals[i];
            // After the box is in place the keeper must still get out.
            auto leaves = [&](int keeper) {
                board[g] = 1;
                reach.fill(m, board.data(), keeper, allowed.data());
                board[g] = 0;
                return reach.has(e);
            };
            if (!routeBox(m, board.data(), e, g, outside, allowed.data(), leaves, directions))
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
    room.fillOrder = order;
    return true;
}

}  // namespace sokoban
