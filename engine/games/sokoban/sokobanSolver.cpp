#include "engine/games/sokoban/sokobanSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <vector>

namespace sokoban {

namespace {

// Up, right, down, left: the order in which the search tries the steps.
const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};
const char WALK[4] = {'u', 'r', 'd', 'l'};
const char PUSH[4] = {'U', 'R', 'D', 'L'};

struct Level {
    int width = 0, height = 0;
    std::vector<char> wall, goal;
    std::vector<std::uint16_t> boxes;  // sorted cells
    int player = -1;
    int goals = 0;
};

bool parse(std::string const& text, Level& level, std::string& why)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (!row.empty())
            rows.push_back(row);
        start = end + 1;
    }
    int width = 0;
    for (std::string const& r : rows)
        width = std::max(width, static_cast<int>(r.size()));
    const long cells = static_cast<long>(width) * static_cast<long>(rows.size());
    if (cells == 0) {
        why = "empty level";
        return false;
    }
    if (cells > 65000) {
        why = "level too large";
        return false;
    }
    level.width = width;
    level.height = static_cast<int>(rows.size());
    level.wall.assign(cells, 0);
    level.goal.assign(cells, 0);
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const int c = y * width + x;
            switch (rows[y][x]) {
            case '#':
                level.wall[c] = 1;
                break;
            case '$':
                level.boxes.push_back(static_cast<std::uint16_t>(c));
                break;
            case '*':
                level.boxes.push_back(static_cast<std::uint16_t>(c));
                level.goal[c] = 1;
                break;
            case '.':
                level.goal[c] = 1;
                break;
            case '@':
                level.player = c;
                break;
            case '+':
                level.player = c;
                level.goal[c] = 1;
                break;
            default:
                break;
            }
        }
    for (char g : level.goal)
        level.goals += g;
    if (level.player < 0) {
        why = "no player";
        return false;
    }
    std::sort(level.boxes.begin(), level.boxes.end());
    return true;
}

// Cells from which a box can still be pushed onto some goal when no other box is in the
// way: pulled backwards from every goal. A box elsewhere can never be placed.
std::vector<char> liveCells(Level const& level)
{
    const int w = level.width, h = level.height;
    std::vector<char> live(level.wall.size(), 0);
    std::vector<int> todo;
    for (int c = 0; c < static_cast<int>(live.size()); ++c)
        if (level.goal[c] && !level.wall[c]) {
            live[c] = 1;
            todo.push_back(c);
        }
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int x = c % w, y = c / w;
        for (int d = 0; d < 4; ++d) {
            // The box came from one cell back, pushed by a player standing two cells back.
            const int bx = x - DX[d], by = y - DY[d];
            const int px = x - 2 * DX[d], py = y - 2 * DY[d];
            if (!inside(bx, by) || !inside(px, py))
                continue;
            const int b = by * w + bx, p = py * w + px;
            if (level.wall[b] || level.wall[p] || live[b])
                continue;
            live[b] = 1;
            todo.push_back(b);
        }
    }
    return live;
}

// The visited positions: records of (player, boxes...) kept side by side, found again
// through an open-addressing table of record numbers.
class PositionSet {
public:
    explicit PositionSet(int boxes) : m_width(boxes + 1) { m_slots.assign(1u << 16, EMPTY); }

    long size() const { return static_cast<long>(m_parent.size()); }
    std::uint16_t const* record(long i) const { return &m_data[static_cast<std::size_t>(i) * m_width]; }
    std::uint32_t parent(long i) const { return m_parent[i]; }
    char letter(long i) const { return m_letter[i]; }

    // Adds the record unless it is there; true when added.
    bool add(std::uint16_t const* rec, std::uint32_t parent, char letter)
    {
        if ((m_parent.size() + 1) * 2 > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t s = hash(rec) & mask;; s = (s + 1) & mask) {
            const std::uint32_t at = m_slots[s];
            if (at == EMPTY) {
                m_slots[s] = static_cast<std::uint32_t>(m_parent.size());
                m_data.insert(m_data.end(), rec, rec + m_width);
                m_parent.push_back(parent);
                m_letter.push_back(letter);
                return true;
            }
            if (std::equal(rec, rec + m_width, record(at)))
                return false;
        }
    }

    std::size_t bytes() const
    {
        return m_data.capacity() * sizeof(std::uint16_t) + m_parent.capacity() * sizeof(std::uint32_t) +
               m_letter.capacity() + m_slots.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::uint32_t EMPTY = 0xffffffffu;

    std::size_t hash(std::uint16_t const* rec) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < m_width; ++i)
            h = (h ^ rec[i]) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    void grow()
    {
        std::vector<std::uint32_t> slots(m_slots.size() * 2, EMPTY);
        const std::size_t mask = slots.size() - 1;
        for (std::uint32_t i = 0; i < m_parent.size(); ++i) {
            std::size_t s = hash(record(i)) & mask;
            while (slots[s] != EMPTY)
                s = (s + 1) & mask;
            slots[s] = i;
        }
        m_slots.swap(slots);
    }

    int m_width;
    std::vector<std::uint16_t> m_data;
    std::vector<std::uint32_t> m_parent;
    std::vector<char> m_letter;
    std::vector<std::uint32_t> m_slots;
};

}  // namespace

SolverResult solve(std::string const& text, SolverLimits const& limits, std::atomic<bool> const* stop)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    SolverResult result;
    auto finish = [&](std::string reason) {
        result.reason = std::move(reason);
        result.millis = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        return result;
    };

    Level level;
    std::string why;
    if (!parse(text, level, why))
        return finish(why);
    const int n = static_cast<int>(level.boxes.size());
    if (n != level.goals)
        return finish("no solution (boxes and goals differ)");

    const std::vector<char> live = liveCells(level);
    const int w = level.width;
    const int cells = static_cast<int>(level.wall.size());
    std::vector<char> box(cells, 0);

    PositionSet seen(n);
    std::vector<std::uint16_t> rec(n + 1);
    rec[0] = static_cast<std::uint16_t>(level.player);
    std::copy(level.boxes.begin(), level.boxes.end(), rec.begin() + 1);
    seen.add(rec.data(), 0xffffffffu, 0);

    auto onGoals = [&](std::uint16_t const* r) {
        for (int i = 1; i <= n; ++i)
            if (!level.goal[r[i]])
                return false;
        return true;
    };
    auto pathTo = [&](long i) {
        std::string path;
        for (long at = i; seen.parent(at) != 0xffffffffu; at = seen.parent(at))
            path.push_back(seen.letter(at));
        std::reverse(path.begin(), path.end());
        return path;
    };

    for (long head = 0; head < seen.size(); ++head) {
        if ((head & 1023) == 0) {
            if (stop && stop->load(std::memory_order_relaxed)) {
                result.states = seen.size();
                result.bytes = seen.bytes();
                return finish("stopped");
            }
            if (limits.maxMillis > 0 &&
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count() >=
                    limits.maxMillis) {
                result.states = seen.size();
                result.bytes = seen.bytes();
                return finish("time limit reached");
            }
        }
        std::copy(seen.record(head), seen.record(head) + n + 1, rec.begin());
        for (int i = 1; i <= n; ++i)
            box[rec[i]] = 1;
        const int player = rec[0];
        const int px = player % w, py = player / w;
        for (int d = 0; d < 4; ++d) {
            const int nx = px + DX[d], ny = py + DY[d];
            if (nx < 0 || ny < 0 || nx >= w || ny >= level.height)
                continue;
            const int next = ny * w + nx;
            if (level.wall[next])
                continue;
            std::vector<std::uint16_t> child(rec);
            char letter = WALK[d];
            if (box[next]) {
                const int bx = nx + DX[d], by = ny + DY[d];
                if (bx < 0 || by < 0 || bx >= w || by >= level.height)
                    continue;
                const int beyond = by * w + bx;
                if (level.wall[beyond] || box[beyond] || !live[beyond])
                    continue;
                for (int i = 1; i <= n; ++i)
                    if (child[i] == next)
                        child[i] = static_cast<std::uint16_t>(beyond);
                std::sort(child.begin() + 1, child.end());
                letter = PUSH[d];
            }
            child[0] = static_cast<std::uint16_t>(next);
            if (seen.size() >= limits.maxStates) {
                for (int i = 1; i <= n; ++i)
                    box[rec[i]] = 0;
                result.states = seen.size();
                result.bytes = seen.bytes();
                return finish("bound reached");
            }
            if (!seen.add(child.data(), static_cast<std::uint32_t>(head), letter))
                continue;
            if (onGoals(child.data())) {
                result.solved = true;
                result.path = pathTo(seen.size() - 1);
                result.moves = static_cast<int>(result.path.size());
                result.pushes = static_cast<int>(
                    std::count_if(result.path.begin(), result.path.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
                result.states = seen.size();
                result.bytes = seen.bytes();
                return finish("");
            }
        }
        for (int i = 1; i <= n; ++i)
            box[rec[i]] = 0;
    }
    result.states = seen.size();
    result.bytes = seen.bytes();
    return finish("no solution");
}

void solveSokoban(std::string const& level)
{
    const SolverResult r = solve(level);
    std::cout << level << "\n\n" << (r.solved ? r.path : std::string("No solution")) << "\n";
}

}  // namespace sokoban
