#include "engine/games/sokoban/sokobanMaze.h"

#include <algorithm>
#include <functional>

#include "engine/games/sokoban/sokobanLevels.h"
#include "engine/games/sokoban/sokobanPush.h"

namespace sokoban {

namespace {

constexpr long MAX_CELLS = 65000;  // cells are kept in 16 bits
// Above this many cells the analyses that fill the floor once per cell are left out: the
// sides of a cell all count as joined (the distances stay lower bounds) and no goal rooms
// are looked for.
constexpr int THOROUGH_CELLS = 4096;

// Cells reachable from `from` over floor, with `blocked` (or -1) taken as wall.
std::vector<std::uint8_t> floodFloor(Maze const& m, int from, int blocked)
{
    std::vector<std::uint8_t> seen(m.cells, 0);
    if (from < 0 || m.wall[from] || from == blocked)
        return seen;
    std::vector<int> todo{from};
    seen[from] = 1;
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = c + m.step[d];
            if (!m.wall[n] && n != blocked && !seen[n]) {
                seen[n] = 1;
                todo.push_back(n);
            }
        }
    }
    return seen;
}

// side[c * 4 + d]: a label of the part of the floor the neighbour of c in direction d lies
// in once c itself is blocked; two sides with one label are joined around c.
std::vector<std::uint8_t> sidesAround(Maze const& m)
{
    std::vector<std::uint8_t> side(static_cast<std::size_t>(m.cells) * DIRECTIONS, 0);
    if (m.cells > THOROUGH_CELLS)
        return side;
    std::vector<int> label(m.cells, -1), todo;
    for (int c = 0; c < m.cells; ++c) {
        if (m.wall[c])
            continue;
        int next = 0;
        std::vector<int> touched;
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int s = c + m.step[d];
            if (m.wall[s] || label[s] >= 0)
                continue;
            label[s] = next;
            touched.push_back(s);
            todo.assign(1, s);
            while (!todo.empty()) {
                const int x = todo.back();
                todo.pop_back();
                for (int e = 0; e < DIRECTIONS; ++e) {
                    const int y = x + m.step[e];
                    if (!m.wall[y] && y != c && label[y] < 0) {
                        label[y] = next;
                        touched.push_back(y);
                        todo.push_back(y);
                    }
                }
            }
            ++next;
        }
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int s = c + m.step[d];
            side[c * DIRECTIONS + d] = m.wall[s] ? 0xff : static_cast<std::uint8_t>(label[s]);
        }
        for (int x : touched)
            label[x] = -1;
    }
    return side;
}

// Fewest pushes from every cell onto one goal on an empty floor: a search backwards over
// pulls, a state being the box's cell and the side the keeper stands on.
void distancesTo(Maze& m, int goalIndex, std::vector<std::uint8_t> const& side)
{
    const int g = m.goals[goalIndex];
    std::vector<std::uint16_t> best(static_cast<std::size_t>(m.cells) * DIRECTIONS, FAR);
    std::vector<int> layer, next;
    for (int d = 0; d < DIRECTIONS; ++d)
        if (!m.wall[g + m.step[d]]) {
            best[g * DIRECTIONS + d] = 0;
            layer.push_back(g * DIRECTIONS + d);
        }
    std::uint16_t* out = &m.distance[static_cast<std::size_t>(goalIndex) * m.cells];
    for (std::uint16_t depth = 0; !layer.empty(); ++depth) {
        next.clear();
        for (int state : layer) {
            const int x = state / DIRECTIONS, d = state % DIRECTIONS;
            out[x] = std::min(out[x], depth);
            // The keeper walks round to side e of the box, then pulls it one cell that way.
            for (int e = 0; e < DIRECTIONS; ++e) {
                if (side[x * DIRECTIONS + e] != side[x * DIRECTIONS + d])
                    continue;
                const int to = x + m.step[e], keeper = to + m.step[e];
                if (m.wall[to] || m.wall[keeper])
                    continue;
                const int s = to * DIRECTIONS + e;
                if (best[s] != FAR)
                    continue;
                best[s] = static_cast<std::uint16_t>(depth + 1);
                next.push_back(s);
            }
        }
        layer.swap(next);
    }
}

// Goal rooms: the floor beyond a cell that the keeper's floor hangs on, holding goals but no
// box and not the keeper at the start. The largest such rooms are kept; each gets an order
// in which boxes pushed in through the entrance fill all its goals.
void findGoalRooms(Maze& m, StartPosition const& start)
{
    m.roomOf.assign(m.cells, -1);
    m.entranceOf.assign(m.cells, -1);
    if (m.cells > THOROUGH_CELLS)
        return;
    std::vector<std::uint8_t> isBox(m.cells, 0);
    for (int b : start.boxes)
        isBox[b] = 1;
    std::vector<std::pair<int, std::vector<int>>> found;  // entrance, room cells
    for (int e = 0; e < m.cells; ++e) {
        if (m.wall[e] || e == start.keeper || isBox[e] || m.goal[e])
            continue;
        const std::vector<std::uint8_t> near = floodFloor(m, start.keeper, e);
        std::vector<int> room;
        bool goal = false, box = false;
        for (int c = 0; c < m.cells; ++c)
            if (!m.wall[c] && c != e && !near[c]) {
                room.push_back(c);
                goal = goal || m.goal[c];
                box = box || isBox[c];
            }
        if (room.empty() || !goal || box)
            continue;
        // The part beyond must hang on e alone as one piece.
        if (floodFloor(m, room.front(), e) != [&] {
                std::vector<std::uint8_t> r(m.cells, 0);
                for (int c : room)
                    r[c] = 1;
                return r;
            }())
            continue;
        found.emplace_back(e, std::move(room));
    }
    std::sort(found.begin(), found.end(),
              [](auto const& a, auto const& b) { return a.second.size() > b.second.size(); });

    for (auto& f : found) {
        const int e = f.first;
        bool inside = m.roomOf[e] >= 0;
        for (int c : f.second)
            inside = inside || m.roomOf[c] >= 0;
        if (inside)
            continue;
        GoalRoom room;
        room.entrance = e;
        room.cells = f.second;
        if (!orderGoalRoom(m, room))
            continue;
        const int index = static_cast<int>(m.rooms.size());
        for (int c : room.cells)
            m.roomOf[c] = index;
        m.entranceOf[e] = index;
        m.rooms.push_back(std::move(room));
    }
}

}  // namespace

std::size_t Maze::bytes() const
{
    std::size_t b =
        wall.capacity() + goal.capacity() + live.capacity() + tunnel.capacity() +
        (liveIndex.capacity() + liveCells.capacity() + goals.capacity() + roomOf.capacity() + entranceOf.capacity()) *
            sizeof(int) +
        distance.capacity() * sizeof(std::uint16_t);
    for (GoalRoom const& r : rooms)
        b += (r.cells.capacity() + r.fillOrder.capacity()) * sizeof(int);
    return b;
}

bool buildMaze(std::string const& text, Maze& m, StartPosition& start, std::string& why)
{
    std::vector<std::string> rows = splitLines(text);
    rows.erase(std::remove(rows.begin(), rows.end(), std::string()), rows.end());
    int columns = 0;
    for (std::string const& r : rows)
        columns = std::max(columns, static_cast<int>(r.size()));
    if (columns == 0 || rows.empty()) {
        why = "empty level";
        return false;
    }
    m = Maze();
    m.width = columns + 2;
    m.height = static_cast<int>(rows.size()) + 2;
    if (static_cast<long>(m.width) * m.height > MAX_CELLS) {
        why = "level too large";
        return false;
    }
    m.cells = m.width * m.height;
    m.step[0] = -m.width;
    m.step[1] = 1;
    m.step[2] = m.width;
    m.step[3] = -1;
    m.wall.assign(m.cells, 1);
    m.goal.assign(m.cells, 0);
    start = StartPosition();
    std::vector<int> boxes;
    int goalCount = 0;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < columns; ++x) {
            const int c = (y + 1) * m.width + x + 1;
            const char ch = x < static_cast<int>(rows[y].size()) ? rows[y][x] : ' ';
            m.wall[c] = ch == '#';
            if (ch == '$' || ch == '*')
                boxes.push_back(c);
            if (ch == '.' || ch == '*' || ch == '+') {
                m.goal[c] = 1;
                ++goalCount;
            }
            if (ch == '@' || ch == '+')
                start.keeper = c;
        }
    if (start.keeper < 0) {
        why = "no player";
        return false;
    }
    if (static_cast<int>(boxes.size()) != goalCount) {
        why = "no solution (boxes and goals differ)";
        return false;
    }

    // Floor the keeper can never reach is wall to the solver; a box there stays where it is.
    const std::vector<std::uint8_t> reach = floodFloor(m, start.keeper, -1);
    for (int c = 0; c < m.cells; ++c) {
        if (reach[c] || m.wall[c])
            continue;
        const bool box = std::find(boxes.begin(), boxes.end(), c) != boxes.end();
        if (box != (m.goal[c] != 0)) {
            why = "no solution";
            return false;
        }
        m.wall[c] = 1;
        m.goal[c] = 0;
    }
    for (int b : boxes)
        if (!m.wall[b])
            start.boxes.push_back(b);
    std::sort(start.boxes.begin(), start.boxes.end());
    for (int c = 0; c < m.cells; ++c)
        if (m.goal[c])
            m.goals.push_back(c);

    const std::vector<std::uint8_t> side = sidesAround(m);
    m.distance.assign(static_cast<std::size_t>(m.goals.size()) * m.cells, FAR);
    for (int g = 0; g < static_cast<int>(m.goals.size()); ++g)
        distancesTo(m, g, side);
    m.live.assign(m.cells, 0);
    m.liveIndex.assign(m.cells, -1);
    for (int c = 0; c < m.cells; ++c) {
        if (m.wall[c])
            continue;
        for (int g = 0; g < static_cast<int>(m.goals.size()) && !m.live[c]; ++g)
            m.live[c] = m.pushes(g, c) != FAR;
        if (m.live[c]) {
            m.liveIndex[c] = static_cast<int>(m.liveCells.size());
            m.liveCells.push_back(c);
        }
    }
    m.tunnel.assign(static_cast<std::size_t>(m.cells) * 2, 0);
    for (int c = 0; c < m.cells; ++c)
        if (!m.wall[c]) {
            m.tunnel[c * 2 + 0] = m.wall[c - 1] && m.wall[c + 1];
            m.tunnel[c * 2 + 1] = m.wall[c - m.width] && m.wall[c + m.width];
        }
    findGoalRooms(m, start);
    return true;
}

}  // namespace sokoban
