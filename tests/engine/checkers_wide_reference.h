// A plain reference for the checkers engines of the larger boards: whole turns found by
// walking every capture path on an array of cells, with the rules written out directly
// (no cell sets, no pruning of landings). Used to check the engines' steps and counts on
// random positions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace ckref {

struct Rules {
    int size = 10;
    int firstRow = 0, lastRow = 9;
    int parity = 0;
    bool flying = true;
    bool backward = true;  // men capture backwards
    bool majority = true;
    int crownRule = 0;  // 0 crowned and goes on as a king, 1 crowned and stops, 2 goes on as a man
};

// -1 free; otherwise side x 2 + king.
using Board = std::vector<int>;

struct Turn {
    int from, to;
    std::vector<int> taken;  // sorted
    int first = -1;          // the first landing

    Board after;
    bool operator<(Turn const& o) const
    {
        return std::tie(from, to, taken, after) < std::tie(o.from, o.to, o.taken, o.after);
    }
};

class Reference {
public:
    explicit Reference(Rules const& r) : m_r(r) {}

    bool on(int row, int col) const
    {
        return row >= m_r.firstRow && row <= m_r.lastRow && col >= 0 && col < m_r.size && (row + col) % 2 == m_r.parity;
    }
    bool crowning(int side, int cell) const { return cell / m_r.size == (side == 0 ? m_r.lastRow : m_r.firstRow); }

    // Every distinct turn of the side (captures under the rules, else quiet moves); with
    // `everyPath` a turn reached by several paths is listed once per path.
    std::vector<Turn> turns(Board const& b, int side, bool everyPath = false) const
    {
        std::vector<Turn> caps;
        for (int c = 0; c < static_cast<int>(b.size()); ++c) {
            if (b[c] < 0 || b[c] / 2 != side)
                continue;
            Board t = b;
            t[c] = -1;
            std::vector<int> taken;
            capture(t, side, c, c, -1, (b[c] & 1) != 0, taken, caps);
        }
        if (!caps.empty()) {
            if (m_r.majority) {
                std::size_t best = 0;
                for (Turn const& t : caps)
                    best = std::max(best, t.taken.size());
                caps.erase(
                    std::remove_if(caps.begin(), caps.end(), [&](Turn const& t) { return t.taken.size() != best; }),
                    caps.end());
            }
            if (everyPath)
                return caps;
            std::set<Turn> unique(caps.begin(), caps.end());
            return {unique.begin(), unique.end()};
        }
        std::vector<Turn> quiet;
        for (int c = 0; c < static_cast<int>(b.size()); ++c) {
            if (b[c] < 0 || b[c] / 2 != side)
                continue;
            const bool king = b[c] & 1;
            for (int d = 0; d < 4; ++d) {
                if (!king && !ahead(side, d))
                    continue;
                for (int t = step(c, d); t >= 0 && b[t] < 0; t = step(t, d)) {
                    Turn m{c, t, {}, t, b};
                    m.after[c] = -1;
                    m.after[t] = side * 2 + ((king || crowning(side, t)) ? 1 : 0);
                    quiet.push_back(m);
                    if (!king || !m_r.flying)
                        break;
                }
            }
        }
        return quiet;
    }

    std::uint64_t perft(Board const& b, int side, int depth) const
    {
        if (depth == 0)
            return 1;
        const std::vector<Turn> list = turns(b, side);
        if (depth == 1)
            return list.size();
        std::uint64_t n = 0;
        for (Turn const& t : list)
            n += perft(t.after, side ^ 1, depth - 1);
        return n;
    }

private:
    static constexpr int DR[4] = {-1, 1, -1, 1};
    static constexpr int DC[4] = {-1, 1, 1, -1};

    bool ahead(int side, int d) const { return side == 0 ? DR[d] > 0 : DR[d] < 0; }
    int step(int cell, int d) const
    {
        const int r = cell / m_r.size + DR[d], c = cell % m_r.size + DC[d];
        return on(r, c) ? r * m_r.size + c : -1;
    }

    // The landings of one capture from `at` in direction d (victim in *victim), none when
    // there is no capture that way.
    std::vector<int> landings(Board const& b, std::vector<int> const& taken, int side, int at, bool king, int d,
                              int* victim) const
    {
        std::vector<int> out;
        if (!king && !m_r.backward && !ahead(side, d))
            return out;
        int x = step(at, d);
        if (king && m_r.flying)
            while (x >= 0 && b[x] < 0)
                x = step(x, d);
        if (x < 0 || b[x] < 0 || b[x] / 2 == side || std::count(taken.begin(), taken.end(), x))
            return out;
        *victim = x;
        for (int l = step(x, d); l >= 0 && b[l] < 0; l = step(l, d)) {
            out.push_back(l);
            if (!king || !m_r.flying)
                break;
        }
        return out;
    }

    bool canGoOn(Board const& b, std::vector<int> const& taken, int side, int at, bool king) const
    {
        for (int d = 0; d < 4; ++d) {
            int v = -1;
            if (!landings(b, taken, side, at, king, d, &v).empty())
                return true;
        }
        return false;
    }

    // b holds the taken pieces still (they block) and not the moving piece.
    void capture(Board const& b, int side, int origin, int at, int first, bool king, std::vector<int>& taken,
                 std::vector<Turn>& out) const
    {
        for (int d = 0; d < 4; ++d) {
            int victim = -1;
            std::vector<int> lands = landings(b, taken, side, at, king, d, &victim);
            // A flying king that can go on capturing from some of the landings must land on one
            // of them.
            if (lands.size() > 1) {
                std::vector<int> onward;
                taken.push_back(victim);
                for (int l : lands)
                    if (canGoOn(b, taken, side, l, true))
                        onward.push_back(l);
                taken.pop_back();
                if (!onward.empty())
                    lands = onward;
            }
            for (int l : lands) {
                taken.push_back(victim);
                bool k = king;
                bool stop = false;
                if (!king && crowning(side, l)) {
                    if (m_r.crownRule == 0)
                        k = true;
                    else if (m_r.crownRule == 1)
                        k = stop = true;
                }
                if (!stop && canGoOn(b, taken, side, l, k)) {
                    capture(b, side, origin, l, first < 0 ? l : first, k, taken, out);
                } else {
                    Turn t{origin, l, taken, first < 0 ? l : first, b};
                    for (int x : taken)
                        t.after[x] = -1;
                    t.after[l] = side * 2 + ((k || crowning(side, l)) ? 1 : 0);
                    std::sort(t.taken.begin(), t.taken.end());
                    out.push_back(t);
                }
                taken.pop_back();
            }
        }
    }

    Rules m_r;
};

}  // namespace ckref
