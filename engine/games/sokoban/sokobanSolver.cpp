#include "engine/games/sokoban/sokobanSolver.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/games/sokoban/sokobanMatching.h"
#include "engine/games/sokoban/sokobanMaze.h"
#include "engine/games/sokoban/sokobanPush.h"
#include "engine/games/sokoban/sokobanTable.h"

namespace sokoban {

namespace {

using Clock = std::chrono::steady_clock;

// The shares of the bound the search for the fewest pushes and then the one for the fewest
// steps may use; without a solution of the first, the greedy search takes over with the rest.
constexpr double PUSHES_SHARE = 0.25;
constexpr double STEPS_SHARE = 0.5;
// Priorities of the search for the fewest steps: the bound breaks ties of the total.
constexpr int STEPS_TIES = 64;
constexpr int NO_CEILING = 1 << 30;
// The greedy search expands by pushes made plus this many times the bound: a weighted A*,
// which on hard levels finds solutions far sooner than the bound alone would steer it.
constexpr int GREEDY_WEIGHT_TENTHS = 20;
// Expansions between two looks at the stop flag, the clock and the memory.
constexpr int POLL_EVERY = 256;
constexpr std::uint8_t BOX = 1, HELD = 2;  // board marks: a box, a box taken as wall
// Positions a corral deadlock search may visit, the slots of its table of them, and the
// results it keeps (one a slot, a later one taking the place of an earlier).
constexpr int CORRAL_STATES = 64;
constexpr std::size_t FENCE_SLOTS = 4 * CORRAL_STATES;
constexpr std::size_t CORRAL_CACHE = 1 << 16;

enum class Mode {
    Steps,   // A* over pushes, each costing the walk to it and itself: the fewest steps
    Pushes,  // A* on the lower bound: the first solution taken has the fewest pushes
    Greedy,  // weighted towards the bound, with goal-room macros: any solution
};

enum class Outcome { Solved, Exhausted, Bound, Stopped, TimeUp };

struct Push {
    int box;  // index into the box list
    int direction;
};

class Search {
public:
    Search(Maze const& maze, StartPosition const& start, Mode mode, long budget, std::size_t maxBytes,
           Clock::time_point deadline, bool timed, std::atomic<bool> const* stop, int ceiling)
        : m_maze(maze),
          m_start(start),
          m_mode(mode),
          m_budget(budget),
          m_maxBytes(maxBytes),
          m_deadline(deadline),
          m_timed(timed),
          m_stop(stop),
          m_ceiling(ceiling),
          m_words(std::max<int>(1, (static_cast<int>(maze.liveCells.size()) + 63) / 64)),
          m_table(m_words),
          m_board(maze.cells, 0),
          m_corralMark(maze.cells, 0),
          m_corralLabel(maze.cells, 0),
          m_fenceBoard(maze.cells, 0),
          m_fenceSeen(FENCE_SLOTS, 0)
    {
        // Every buffer at its full size now: expanding a position allocates nothing.
        m_n = static_cast<int>(start.boxes.size());
        m_cost.resize(static_cast<std::size_t>(m_n) * m_n);
        m_key.resize(m_words);
        m_childKey.resize(m_words);
        m_boxes.reserve(m_n);
        m_fence.reserve(m_n);
        m_pushes.reserve(m_n * DIRECTIONS);
        m_corralPushes.reserve(m_n * DIRECTIONS);
        m_todo.reserve(maze.cells);
        m_corralGoal.reserve(maze.cells);
        m_fenceNext.resize(m_n + 1);
        m_fenceChild.resize(m_n + 1);
        m_fenceStates.reserve(static_cast<std::size_t>(CORRAL_STATES + 1) * (m_n + 1));
        for (Reach* r : {&m_reach, &m_childReach, &m_fenceReach})
            r->fill(maze, m_board.data(), start.keeper);
        m_matching.solve(m_n, m_cost.data());
        buildRoomMasks();
        m_fixedBytes = maze.bytes() + bufferBytes();
    }

    Outcome run(bool rootSolved);
    std::string const& path() const { return m_path; }
    long positions() const { return m_table.size(); }
    std::size_t peakBytes() const { return m_peakBytes; }

private:
    // Reads a record back onto the board.
    void decode(std::uint32_t i)
    {
        m_table.key(i, m_key.data());
        m_boxes.clear();
        for (int w = 0; w < m_words; ++w)
            for (std::uint64_t bits = m_key[w]; bits; bits &= bits - 1) {
                const int cell = m_maze.liveCells[w * 64 + __builtin_ctzll(bits)];
                m_boxes.push_back(cell);
                m_board[cell] = BOX;
            }
    }
    void clearBoard()
    {
        for (int c : m_boxes)
            m_board[c] = 0;
    }
    void setBit(std::uint64_t* key, int cell, bool on) const
    {
        const int i = m_maze.liveIndex[cell];
        const std::uint64_t bit = std::uint64_t(1) << (i & 63);
        if (on)
            key[i >> 6] |= bit;
        else
            key[i >> 6] &= ~bit;
    }

    // A row of the bound's table: the pushes from a box's cell to each goal.
    void fillCostRow(int row, int cell)
    {
        for (int g = 0; g < m_n; ++g) {
            const std::uint16_t d = m_maze.pushes(g, cell);
            m_cost[static_cast<std::size_t>(row) * m_n + g] = d == FAR ? Matching::FORBIDDEN : d;
        }
    }

    bool frozen(std::uint8_t* board, int cell, bool& offGoal) const;
    bool corralDead(int k);
    bool pushesInto(std::vector<Push>& pushes);
    void expand(std::uint32_t i, int keeper);
    void child(std::uint32_t parent, int boxIndex, int direction);
    bool goalRoomMacro(int& cell, int& keeper, int& pushes);
    void buildRoomMasks();
    bool rebuildPath(std::uint32_t goal);
    bool overBudget();
    bool roomInOrder(int r) const;
    int priority(int g, int h) const;
    // All the memory the search holds: what grows with it and what was fixed at the start.
    std::size_t heldBytes() const
    {
        return m_fixedBytes + m_table.bytes() + m_open.bytes() + m_corralCache.capacity() * sizeof(std::uint64_t) +
               m_route.bytes();
    }
    std::size_t bufferBytes() const;
    bool ringIntact(int cell) const;
    int childRegion(int from, int cell, int keeper, int pushes);

    Maze const& m_maze;
    StartPosition const& m_start;
    Mode m_mode;
    long m_budget;
    std::size_t m_maxBytes;
    Clock::time_point m_deadline;
    bool m_timed;
    std::atomic<bool> const* m_stop;
    int m_ceiling;  // only solutions of fewer steps (or pushes) than this are looked for

    int m_words;
    int m_n = 0;
    PositionTable m_table;
    OpenList m_open;
    Matching m_matching;
    Reach m_reach, m_childReach;
    std::vector<std::uint8_t> m_board;        // BOX on the cells of the position being expanded
    std::vector<std::uint32_t> m_corralMark;  // corral labels of that position, stamped
    std::vector<int> m_corralLabel, m_todo;
    std::vector<std::uint8_t> m_corralGoal;  // per corral: it holds a goal
    std::vector<Push> m_pushes, m_corralPushes;
    int m_chosenCorral = -1;
    // The corral deadlock search: its boxes, board, region, states and what it found.
    std::vector<int> m_fence;
    std::vector<std::uint8_t> m_fenceBoard;
    Reach m_fenceReach;
    std::vector<std::uint16_t> m_fenceStates, m_fenceNext, m_fenceChild;
    std::vector<std::uint64_t> m_fenceSeen;    // hashes of its states, open addressing
    std::vector<std::uint64_t> m_corralCache;  // hash with the result in its lowest bit
    std::uint32_t m_corralStamp = 0;
    std::vector<int> m_boxes;  // its boxes' cells
    std::vector<int> m_cost;   // its bound's table, a row per box
    std::vector<std::uint64_t> m_key, m_childKey;
    std::vector<std::vector<std::uint8_t>> m_roomMask;  // per goal room and direction in
    BoxRoute m_route;
    std::size_t m_fixedBytes = 0;  // the maze and the buffers, which keep their size
    int m_parentRegion = 0;        // the smallest cell of the expanded position's region
    std::uint32_t m_found = PositionTable::NONE;
    bool m_full = false;  // the bound of positions or memory was reached
    std::size_t m_peakBytes = 0;
    std::string m_path;
};

// A box that can never move again, nor can the boxes that hold it. `offGoal` is set when one
// of them stands off a goal, which makes the position dead.
bool Search::frozen(std::uint8_t* board, int cell, bool& offGoal) const
{
    Maze const& m = m_maze;
    board[cell] = HELD;
    bool held = false;
    bool blocked[2] = {false, false};
    for (int axis = 0; axis < 2; ++axis) {
        const int a = cell + m.step[axis], b = cell - m.step[axis];
        if (m.wall[a] || m.wall[b] || board[a] == HELD || board[b] == HELD)
            blocked[axis] = true;
        else if (!m.live[a] && !m.live[b])
            blocked[axis] = true;
        else
            blocked[axis] = (board[a] == BOX && frozen(board, a, held)) || (board[b] == BOX && frozen(board, b, held));
        if (!blocked[axis])
            break;
    }
    board[cell] = BOX;
    if (!blocked[0] || !blocked[1])
        return false;
    offGoal = offGoal || held || !m.goal[cell];
    return true;
}

// Corral deadlocks: the fence boxes of a corral alone, every other box taken away (which can
// only make the pushes easier), are searched for a way to stand all on goals or to let the
// keeper into the corral. When none is found among all the positions they can reach, the
// position is dead. Searches that grow too large decide nothing; results are remembered.
bool Search::corralDead(int k)
{
    Maze const& m = m_maze;
    auto inCorral = [&](int cell) { return m_corralMark[cell] == m_corralStamp && m_corralLabel[cell] == k; };
    std::vector<int>& fence = m_fence;
    fence.clear();
    for (int b : m_boxes)
        for (int d = 0; d < DIRECTIONS; ++d)
            if (inCorral(b + m.step[d])) {
                fence.push_back(b);
                break;
            }
    const int size = static_cast<int>(fence.size());
    if (size == 0)
        return false;
    std::uint8_t* board = m_fenceBoard.data();
    std::fill(m_fenceBoard.begin(), m_fenceBoard.end(), 0);
    for (int b : fence)
        board[b] = BOX;
    const int region = m_fenceReach.fill(m, board, m_parentRegion);
    // A state's hash, never 0 (which marks an empty slot) and even (the cache keeps the
    // result in the lowest bit).
    auto hashOf = [&](std::uint16_t const* state) {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (int i = 0; i <= size; ++i)
            h = (h ^ state[i]) * 0xff51afd7ed558ccdull;
        h = (h ^ (h >> 29)) & ~std::uint64_t(1);
        return h ? h : 2;
    };
    // A state: the keeper's region, then the boxes' cells in order.
    std::vector<std::uint16_t>& states = m_fenceStates;
    states.assign(1, static_cast<std::uint16_t>(region));
    for (int b : fence)
        states.push_back(static_cast<std::uint16_t>(b));
    const std::uint64_t startHash = hashOf(states.data());
    if (m_corralCache.empty())
        m_corralCache.assign(CORRAL_CACHE, 0);
    std::uint64_t& known = m_corralCache[startHash & (CORRAL_CACHE - 1)];
    if ((known & ~std::uint64_t(1)) == startHash)
        return (known & 1) != 0;
    std::fill(m_fenceSeen.begin(), m_fenceSeen.end(), 0);
    auto firstSeen = [&](std::uint64_t h) {
        for (std::size_t slot = h & (FENCE_SLOTS - 1);; slot = (slot + 1) & (FENCE_SLOTS - 1)) {
            if (m_fenceSeen[slot] == h)
                return false;
            if (m_fenceSeen[slot] == 0) {
                m_fenceSeen[slot] = h;
                return true;
            }
        }
    };
    firstSeen(startHash);
    int seen = 1;
    std::uint16_t* next = m_fenceNext.data();
    std::uint16_t* child = m_fenceChild.data();
    bool dead = true;
    for (std::size_t head = 0; dead && head * (size + 1) < states.size(); ++head) {
        std::fill(m_fenceBoard.begin(), m_fenceBoard.end(), 0);
        std::copy(&states[head * (size + 1)], &states[head * (size + 1)] + size + 1, next);
        for (int i = 1; i <= size; ++i)
            board[next[i]] = BOX;
        m_fenceReach.fill(m, board, next[0]);
        for (int i = 1; i <= size && dead; ++i) {
            const int box = next[i];
            for (int d = 0; d < DIRECTIONS && dead; ++d) {
                const int ahead = box + m.step[d];
                if (!m_fenceReach.has(box - m.step[d]) || m.wall[ahead] || board[ahead] || !m.live[ahead])
                    continue;
                board[box] = 0;
                board[ahead] = BOX;
                bool offGoal = false;
                if (!(frozen(board, ahead, offGoal) && offGoal)) {
                    bool placed = true;
                    for (int j = 1; j <= size; ++j)
                        placed = placed && m.goal[j == i ? ahead : next[j]];
                    if (placed) {
                        dead = false;
                    } else {
                        std::copy(next, next + size + 1, child);
                        child[0] = static_cast<std::uint16_t>(m_childReach.fill(m, board, box));
                        child[i] = static_cast<std::uint16_t>(ahead);
                        std::sort(child + 1, child + size + 1);
                        if (firstSeen(hashOf(child))) {
                            if (++seen > CORRAL_STATES)
                                dead = false;  // too large to tell
                            else
                                states.insert(states.end(), child, child + size + 1);
                        }
                    }
                }
                board[ahead] = 0;
                board[box] = BOX;
            }
        }
    }
    known = startHash | (dead ? 1 : 0);
    return dead;
}

// Corrals: floor the keeper cannot reach, fenced by boxes and walls. When a fence box can
// only ever be pushed into its corral, and the keeper can make every such push now, some
// push into that corral must come first in every solution, and can be made now without
// costing a push more: only those pushes need trying. The fewest such pushes of one corral
// go to `pushes`; false when no corral qualifies. A corral that qualifies with no push at
// all makes the position dead.
bool Search::pushesInto(std::vector<Push>& pushes)
{
    Maze const& m = m_maze;
    if (++m_corralStamp == 0) {
        std::fill(m_corralMark.begin(), m_corralMark.end(), 0);
        m_corralStamp = 1;
    }
    auto corralOf = [&](int cell) { return m_corralMark[cell] == m_corralStamp ? m_corralLabel[cell] : -1; };
    // Step 1. Label the corrals next to the boxes the keeper touches.
    m_corralGoal.clear();
    for (int c : m_reach.cells())
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int box = c + m.step[d];
            if (m_board[box] != BOX)
                continue;
            for (int e = 0; e < DIRECTIONS; ++e) {
                const int s = box + m.step[e];
                if (m.wall[s] || m_board[s] || m_reach.has(s) || corralOf(s) >= 0)
                    continue;
                const int id = static_cast<int>(m_corralGoal.size());
                bool goal = false;
                m_todo.assign(1, s);
                m_corralMark[s] = m_corralStamp;
                m_corralLabel[s] = id;
                while (!m_todo.empty()) {
                    const int x = m_todo.back();
                    m_todo.pop_back();
                    goal = goal || m.goal[x];
                    for (int f = 0; f < DIRECTIONS; ++f) {
                        const int y = x + m.step[f];
                        if (!m.wall[y] && !m_board[y] && corralOf(y) < 0) {
                            m_corralMark[y] = m_corralStamp;
                            m_corralLabel[y] = id;
                            m_todo.push_back(y);
                        }
                    }
                }
                m_corralGoal.push_back(goal);
            }
        }
    // Step 2. Test each corral's fence.
    auto fences = [&](int cell, int k) {
        if (m_board[cell] != BOX)
            return false;
        for (int e = 0; e < DIRECTIONS; ++e)
            if (corralOf(cell + m.step[e]) == k)
                return true;
        return false;
    };
    bool found = false;
    for (int k = 0; k < static_cast<int>(m_corralGoal.size()); ++k) {
        bool unfinished = m_corralGoal[k] != 0, ok = true;
        m_corralPushes.clear();
        for (int i = 0; i < m_n && ok; ++i) {
            const int b = m_boxes[i];
            if (!fences(b, k))
                continue;
            unfinished = unfinished || !m.goal[b];
            for (int d = 0; d < DIRECTIONS && ok; ++d) {
                const int ahead = b + m.step[d], behind = b - m.step[d];
                // Pushes never made: onto a dead cell, from inside the corral, or against a
                // fence box (which stays until the corral is entered).
                if (m.wall[ahead] || m.wall[behind] || !m.live[ahead] || corralOf(behind) == k || fences(ahead, k) ||
                    fences(behind, k))
                    continue;
                if (corralOf(ahead) != k || !m_reach.has(behind))
                    ok = false;  // a push out of the corral, or one into it not to be made now
                else
                    m_corralPushes.push_back({i, d});
            }
        }
        if (!ok || !unfinished)
            continue;
        if (!found || m_corralPushes.size() < pushes.size()) {
            pushes = m_corralPushes;
            m_chosenCorral = k;
            found = true;
        }
        if (pushes.empty())
            break;
    }
    return found;
}

std::size_t Search::bufferBytes() const
{
    std::size_t b =
        m_board.capacity() + m_fenceBoard.capacity() + m_corralGoal.capacity() +
        m_corralMark.capacity() * sizeof(std::uint32_t) + (m_key.capacity() + m_childKey.capacity()) * 8 +
        (m_corralLabel.capacity() + m_todo.capacity() + m_fence.capacity() + m_boxes.capacity() + m_cost.capacity()) *
            sizeof(int) +
        (m_pushes.capacity() + m_corralPushes.capacity()) * sizeof(Push) +
        (m_fenceStates.capacity() + m_fenceNext.capacity() + m_fenceChild.capacity()) * 2 + m_fenceSeen.capacity() * 8 +
        m_reach.bytes() + m_childReach.bytes() + m_fenceReach.bytes() + m_matching.bytes();
    for (auto const& mask : m_roomMask)
        b += mask.capacity();
    return b;
}

void Search::buildRoomMasks()
{
    Maze const& m = m_maze;
    m_roomMask.assign(m.rooms.size() * DIRECTIONS, {});
    for (std::size_t r = 0; r < m.rooms.size(); ++r)
        for (int d = 0; d < DIRECTIONS; ++d) {
            std::vector<std::uint8_t>& mask = m_roomMask[r * DIRECTIONS + d];
            mask.assign(m.cells, 0);
            for (int c : m.rooms[r].cells)
                mask[c] = 1;
            const int e = m.rooms[r].entrance;
            mask[e] = 1;
            if (!m.wall[e - m.step[d]])
                mask[e - m.step[d]] = 1;
        }
}

// A box just pushed onto a goal room's entrance goes on to the room's next goal in its
// order, when the room holds nothing but the goals filled before it.
bool Search::goalRoomMacro(int& cell, int& keeper, int& pushes)
{
    Maze const& m = m_maze;
    const int r = m.entranceOf[cell];
    if (r < 0)
        return false;
    GoalRoom const& room = m.rooms[r];
    int inside = 0;
    for (int b : m_boxes)
        inside += m.roomOf[b] == r;
    if (inside >= static_cast<int>(room.fillOrder.size()) || !roomInOrder(r))
        return false;
    const int target = room.fillOrder[inside];
    int in = -1;
    for (int d = 0; d < DIRECTIONS; ++d)
        if (cell - m.step[d] == keeper)
            in = d;
    if (in < 0)
        return false;
    std::vector<std::uint8_t> const& allowed = m_roomMask[r * DIRECTIONS + in];
    m_board[cell] = 0;
    auto leaves = [&](int at) {
        m_board[target] = BOX;
        m_childReach.fill(m, m_board.data(), at, allowed.data());
        m_board[target] = 0;
        return m_childReach.has(cell);
    };
    const bool routed = m_route.find(m, m_board.data(), cell, target, keeper, allowed.data(), leaves);
    m_board[cell] = BOX;
    if (!routed)
        return false;
    m_board[cell] = 0;
    m_board[target] = BOX;
    keeper = target - m.step[m_route.directions().back()];
    cell = target;
    pushes += static_cast<int>(m_route.directions().size());
    return true;
}

// Whether taking `cell` out of the floor leaves its free neighbours joined around it.
bool Search::ringIntact(int cell) const
{
    Maze const& m = m_maze;
    auto free = [&](int c) { return !m.wall[c] && !m_board[c]; };
    int side[DIRECTIONS], group[DIRECTIONS];
    for (int d = 0; d < DIRECTIONS; ++d) {
        side[d] = free(cell + m.step[d]);
        group[d] = d;
    }
    // Neighbours next to each other round the ring meet through the corner between them.
    for (int d = 0; d < DIRECTIONS; ++d) {
        const int e = (d + 1) % DIRECTIONS;
        if (side[d] && side[e] && free(cell + m.step[d] + m.step[e])) {
            const int from = group[e], to = group[d];
            for (int& g : group)
                if (g == from)
                    g = to;
        }
    }
    int joined = -1;
    for (int d = 0; d < DIRECTIONS; ++d) {
        if (!side[d])
            continue;
        if (joined >= 0 && group[d] != joined)
            return false;
        joined = group[d];
    }
    return true;
}

// The region of the keeper after the pushes that took a box from `from` to `cell`. After a
// single push the region is mostly the one before: the box's old cell joins it, and the new
// cell leaves it without cutting it. Otherwise the region is filled anew.
int Search::childRegion(int from, int cell, int keeper, int pushes)
{
    Maze const& m = m_maze;
    if (pushes == 1 && cell != m_parentRegion) {
        bool joins = false;
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int n = from + m.step[d];
            joins = joins || (n != cell && !m.wall[n] && !m_board[n] && !m_reach.has(n));
        }
        if (!joins && (!m_reach.has(cell) || ringIntact(cell)))
            return std::min(m_parentRegion, from);
    }
    return m_childReach.fill(m, m_board.data(), keeper);
}

int Search::priority(int g, int h) const
{
    if (m_mode == Mode::Steps)  // among equal totals the position nearer the goals first
        return (g + h) * STEPS_TIES + std::min(h, STEPS_TIES - 1);
    return m_mode == Mode::Greedy ? (10 * g + GREEDY_WEIGHT_TENTHS * h) / 10 : g + h;
}

// Whether the boxes in a goal room stand on the first of its goals in its order.
bool Search::roomInOrder(int r) const
{
    Maze const& m = m_maze;
    GoalRoom const& room = m.rooms[r];
    int inside = 0;
    for (int b : m_boxes)
        inside += m.roomOf[b] == r;
    if (inside > static_cast<int>(room.fillOrder.size()))
        return false;
    for (int i = 0; i < inside; ++i)
        if (m_board[room.fillOrder[i]] != BOX)
            return false;
    return true;
}

bool Search::overBudget()
{
    if (static_cast<long>(m_table.size()) >= m_budget)
        m_full = true;
    return m_full;
}

// One push of box `boxIndex` in `direction` from the position on the board, carried on
// through a tunnel or into a goal room, and the position it leads to recorded.
void Search::child(std::uint32_t parent, int boxIndex, int direction)
{
    Maze const& m = m_maze;
    const int from = m_boxes[boxIndex];
    int cell = from + m.step[direction];
    int keeper = from;
    int pushes = 1;
    const bool rooms = m_mode == Mode::Greedy && !m.rooms.empty();
    // A box pushed from a goal room's entrance into the room goes on to the room's next goal.
    int entering = from, behind = from - m.step[direction], none = 0;
    const bool entered = rooms && m.entranceOf[from] >= 0 && m.roomOf[cell] == m.entranceOf[from] &&
                         goalRoomMacro(entering, behind, none);
    if (entered) {
        cell = entering;
        keeper = behind;
        pushes = none;
    } else {
        m_board[from] = 0;
        m_board[cell] = BOX;
    }
    // Step 1. A box in a straight tunnel, off a goal, with the keeper behind it in the
    // tunnel too, is pushed on: leaving it there only blocks the way.
    while (!entered && m_mode != Mode::Steps && !m.goal[cell] && m.inTunnel(cell, direction) &&
           m.inTunnel(keeper, direction) && !(rooms && m.entranceOf[cell] >= 0)) {
        const int ahead = cell + m.step[direction];
        if (m.wall[ahead] || m_board[ahead] || !m.live[ahead])
            break;
        m_board[cell] = 0;
        m_board[ahead] = BOX;
        keeper = cell;
        cell = ahead;
        ++pushes;
    }
    // Step 2. Goal rooms are filled in their order (greedy search only).
    if (rooms && !entered)
        goalRoomMacro(cell, keeper, pushes);
    // Step 3. Freeze deadlocks.
    bool offGoal = false;
    if (!(frozen(m_board.data(), cell, offGoal) && offGoal)) {
        // Step 4. Known already? A shorter way to a known position puts it back into the
        // list (also when it was expanded already, as the bound need not be consistent).
        std::copy(m_key.begin(), m_key.end(), m_childKey.begin());
        setBit(m_childKey.data(), from, false);
        setBit(m_childKey.data(), cell, true);
        // The search for the fewest steps keeps the keeper's cell and counts his walk.
        const bool steps = m_mode == Mode::Steps;
        const int region = steps ? from : childRegion(from, cell, keeper, pushes);
        const std::uint64_t hash = m_table.hashOf(m_childKey.data(), region);
        const int g = m_table.g(parent) + pushes + (steps ? m_reach.steps(from - m.step[direction]) : 0);
        const std::uint32_t at = m_table.find(m_childKey.data(), region, hash);
        if (at != PositionTable::NONE) {
            if (m_mode != Mode::Greedy && g < m_table.g(at) && g + m_table.h(at) < m_ceiling) {
                m_table.setG(at, g);
                m_table.setParent(at, parent);
                m_table.setClosed(at, false);
                m_open.push(priority(g, m_table.h(at)), at);
            }
        } else if (!overBudget()) {
            // Step 5. The bound, with this box's row changed; none when some box can be
            // given no goal.
            fillCostRow(boxIndex, cell);
            const int h = m_matching.solveChangedRow(boxIndex, m_cost.data());
            fillCostRow(boxIndex, from);
            if (h >= 0 && g + h < m_ceiling) {
                const std::uint32_t added = m_table.add(m_childKey.data(), region, hash, g, h, parent);
                if (m_mode == Mode::Greedy && h == 0)
                    m_found = added;
                m_open.push(priority(g, h), added);
            }
        }
    }
    m_board[cell] = 0;
    m_board[from] = BOX;
}

void Search::expand(std::uint32_t i, int keeper)
{
    Maze const& m = m_maze;
    decode(i);
    for (int b = 0; b < m_n; ++b)
        fillCostRow(b, m_boxes[b]);
    m_matching.solve(m_n, m_cost.data());
    m_parentRegion =
        m_mode == Mode::Steps ? m_reach.measure(m, m_board.data(), keeper) : m_reach.fill(m, m_board.data(), keeper);
    std::vector<Push>& pushes = m_pushes;
    pushes.clear();
    // A corral whose pushes cannot all be made now, or lead nowhere, makes the position
    // dead. Only the search over pushes may take the corral's pushes alone: doing them
    // first can cost the keeper steps.
    const bool cornered = pushesInto(pushes);
    if (cornered && (pushes.empty() || corralDead(m_chosenCorral))) {
        pushes.clear();
    } else if (!cornered || m_mode == Mode::Steps) {
        pushes.clear();
        for (int b = 0; b < m_n; ++b)
            for (int d = 0; d < DIRECTIONS; ++d) {
                const int box = m_boxes[b], ahead = box + m.step[d];
                if (m_reach.has(box - m.step[d]) && !m.wall[ahead] && !m_board[ahead] && m.live[ahead])
                    pushes.push_back({b, d});
            }
    }
    // The box moved last is pushed on first (its children come last, and equal priorities
    // are taken latest first): solutions then walk less between pushes.
    const std::uint32_t parent = m_table.parent(i);
    if (parent != PositionTable::NONE) {
        m_table.key(parent, m_childKey.data());
        int moved = -1;
        for (int w = 0; w < m_words && moved < 0; ++w)
            if (const std::uint64_t come = m_key[w] & ~m_childKey[w])
                moved = m_maze.liveCells[w * 64 + __builtin_ctzll(come)];
        // In place, keeping the order (std::stable_partition takes a buffer of its own).
        int last = 0;
        Push movedPushes[DIRECTIONS];
        std::size_t kept = 0;
        for (Push const& p : pushes) {
            if (m_boxes[p.box] == moved)
                movedPushes[last++] = p;
            else
                pushes[kept++] = p;
        }
        std::copy(movedPushes, movedPushes + last, pushes.begin() + kept);
    }
    for (Push const& p : pushes) {
        // Boxes placed in a goal room in its order stay there (greedy search only).
        if (m_mode == Mode::Greedy && m.roomOf[m_boxes[p.box]] >= 0 && roomInOrder(m.roomOf[m_boxes[p.box]]))
            continue;
        child(i, p.box, p.direction);
        if (m_found != PositionTable::NONE || m_full)
            break;
    }
    clearBoard();
}

Outcome Search::run(bool rootSolved)
{
    Maze const& m = m_maze;
    // The start: its region, its bound. A start that is solved already must be left and
    // come back to, so its record can never be met again.
    for (int c : m_start.boxes)
        m_board[c] = BOX;
    m_boxes = m_start.boxes;
    for (int b = 0; b < m_n; ++b)
        fillCostRow(b, m_boxes[b]);
    const int h = m_matching.solve(m_n, m_cost.data());
    std::fill(m_key.begin(), m_key.end(), 0);
    for (int c : m_start.boxes)
        setBit(m_key.data(), c, true);
    const int region = rootSolved              ? 0
                       : m_mode == Mode::Steps ? m_start.keeper
                                               : m_reach.fill(m, m_board.data(), m_start.keeper);
    clearBoard();
    if (h < 0)
        return Outcome::Exhausted;
    const std::uint32_t root =
        m_table.add(m_key.data(), region, m_table.hashOf(m_key.data(), region), 0, h, PositionTable::NONE);
    const std::uint32_t start = root;
    m_open.push(priority(0, h), root);

    long expansions = 0;
    for (;;) {
        if (expansions++ % POLL_EVERY == 0) {
            m_peakBytes = std::max(m_peakBytes, heldBytes());
            if (m_stop && m_stop->load(std::memory_order_relaxed))
                return Outcome::Stopped;
            if (m_timed && Clock::now() >= m_deadline)
                return Outcome::TimeUp;
            if (heldBytes() > m_maxBytes)
                m_full = true;
        }
        int popped = 0;
        const std::uint32_t i = m_open.pop(popped);
        if (i == PositionTable::NONE)
            return m_full ? Outcome::Bound : Outcome::Exhausted;
        if (m_table.closed(i) || priority(m_table.g(i), m_table.h(i)) != popped)
            continue;
        m_table.setClosed(i, true);
        if (m_table.h(i) == 0 && i != start) {
            m_found = i;
            break;
        }
        // A solved start's record names no region; its keeper stands where the level says.
        expand(i, i == start && rootSolved ? m_start.keeper : m_table.keeper(i));
        if (m_found != PositionTable::NONE)
            break;
        if (m_full)
            return Outcome::Bound;
    }
    m_peakBytes = std::max(m_peakBytes, heldBytes());
    return rebuildPath(m_found) ? Outcome::Solved : Outcome::Exhausted;
}

// The keeper's steps of the solution ending at record `goal`: each record differs from the
// one before by one box moved; the fewest pushes that move it so are found again, with the
// keeper's walks between them. In the search for the fewest steps each record is one push,
// and its keeper's cell is the one the box left.
bool Search::rebuildPath(std::uint32_t goal)
{
    Maze const& m = m_maze;
    std::vector<std::uint32_t> chain;
    for (std::uint32_t at = goal; at != PositionTable::NONE; at = m_table.parent(at))
        chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    std::vector<std::uint8_t> board(m.cells, 0);
    for (int c : m_start.boxes)
        board[c] = BOX;
    int keeper = m_start.keeper;
    std::vector<std::uint64_t> before(m_words), after(m_words);
    std::vector<int> directions;
    Reach reach;
    BoxRoute route;
    m_path.clear();
    for (std::size_t k = 1; k < chain.size(); ++k) {
        m_table.key(chain[k - 1], before.data());
        m_table.key(chain[k], after.data());
        int from = -1, to = -1;
        for (int w = 0; w < m_words; ++w) {
            if (std::uint64_t gone = before[w] & ~after[w])
                from = m.liveCells[w * 64 + __builtin_ctzll(gone)];
            if (std::uint64_t come = after[w] & ~before[w])
                to = m.liveCells[w * 64 + __builtin_ctzll(come)];
        }
        if (from < 0 || to < 0)
            return false;
        const int region = m_table.keeper(chain[k]);
        board[from] = 0;
        auto sameRegion = [&](int at) {
            board[to] = BOX;
            const int smallest = reach.fill(m, board.data(), at);
            board[to] = 0;
            return smallest == region;
        };
        directions.clear();
        for (int d = 0; d < DIRECTIONS && m_mode == Mode::Steps; ++d)
            if (from + m.step[d] == to)
                directions.push_back(d);
        if (m_mode != Mode::Steps) {
            if (!route.find(m, board.data(), from, to, keeper, nullptr, sameRegion))
                return false;
            directions = route.directions();
        }
        if (directions.empty())
            return false;
        int box = from;
        for (int d : directions) {
            board[box] = BOX;
            const bool walked = walk(m, board.data(), keeper, box - m.step[d], m_path);
            board[box] = 0;
            if (!walked)
                return false;
            m_path.push_back(PUSH_LETTER[d]);
            keeper = box;
            box += m.step[d];
        }
        board[to] = BOX;
    }
    return true;
}

}  // namespace

SolverResult solve(std::string const& text, SolverLimits const& limits, std::atomic<bool> const* stop)
{
    const Clock::time_point started = Clock::now();
    SolverResult result;
    auto finish = [&](std::string reason) {
        result.reason = std::move(reason);
        result.millis = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        return result;
    };

    Maze maze;
    StartPosition start;
    std::string why;
    if (!buildMaze(text, maze, start, why))
        return finish(why);
    for (int b : start.boxes)
        if (!maze.live[b])
            return finish("no solution");

    // A start with every box on a goal is solved by any step that pushes nothing.
    bool rootSolved = true;
    for (int b : start.boxes)
        rootSolved = rootSolved && maze.goal[b];
    if (rootSolved) {
        std::vector<std::uint8_t> board(maze.cells, 0);
        for (int b : start.boxes)
            board[b] = BOX;
        for (int d = 0; d < DIRECTIONS; ++d) {
            const int next = start.keeper + maze.step[d];
            if (!maze.wall[next] && !board[next]) {
                result.solved = result.optimal = true;
                result.path = std::string(1, WALK_LETTER[d]);
                result.moves = 1;
                return finish("");
            }
        }
    }

    const Clock::time_point deadline = started + std::chrono::milliseconds(std::max(0L, limits.maxMillis));
    const bool timed = limits.maxMillis > 0;
    // First the fewest pushes, which are often found soon; their solution's steps are the
    // ceiling of the search for the fewest steps, which then finds fewer or shows that there
    // are none. Without a solution (a search for the fewest steps would need more positions
    // still), the greedy search has the rest.
    long used = 0;
    std::string found;
    auto take = [&](std::string const& path, bool fewest) {
        result.solved = true;
        result.optimal = fewest;
        result.path = path;
        result.moves = static_cast<int>(path.size());
        result.pushes =
            static_cast<int>(std::count_if(path.begin(), path.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
        return finish("");
    };
    for (Mode mode : {Mode::Pushes, Mode::Steps, Mode::Greedy}) {
        if (mode == Mode::Steps && found.empty())
            continue;
        if (mode == Mode::Greedy && !found.empty())
            return take(found, false);
        const double share = mode == Mode::Steps ? STEPS_SHARE : PUSHES_SHARE;
        const long budget =
            mode == Mode::Greedy ? limits.maxStates - used : std::max(1L, static_cast<long>(limits.maxStates * share));
        if (budget <= 0)
            break;
        const int ceiling = found.empty() ? NO_CEILING : static_cast<int>(found.size());
        Search search(maze, start, mode, budget, limits.maxBytes, deadline, timed, stop, ceiling);
        const Outcome outcome = search.run(rootSolved);
        used += search.positions();
        result.states = used;
        result.bytes = std::max(result.bytes, search.peakBytes());
        switch (outcome) {
        case Outcome::Solved:
            if (mode == Mode::Pushes) {
                found = search.path();
                break;
            }
            return take(search.path(), mode == Mode::Steps);
        case Outcome::Exhausted:
            // Every position that could lead to a solution (with fewer steps than the one
            // found) is seen: there is none.
            if (mode == Mode::Steps && !found.empty())
                return take(found, true);
            if (mode != Mode::Greedy)
                return finish("no solution");
            return finish("bound reached");
        case Outcome::Stopped:
            return finish("stopped");
        case Outcome::TimeUp:
            if (!found.empty())
                return take(found, false);
            return finish("time limit reached");
        case Outcome::Bound:
            break;
        }
    }
    return finish("bound reached");
}

}  // namespace sokoban
