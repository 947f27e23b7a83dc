// A second, naive Camelot generator written from the rules: a plain array of cells,
// whole turns found by recursion. The tests compare the game's counts with it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace camref {

// Counts the whole turns of the Camelot family on plain copied positions. emptyBoard and place
// turn a Variant into a Pos; Gen takes a Pos, settles the capture duty first, then tries steps,
// canters and jumps on fresh copies, and hands a completed turn to finish, which switches the
// side, marks the end of the game and drops duplicates. perft repeats this on the resulting
// positions. Sides are 0 and 1, so `s ^ 1` is the opponent throughout, and OFF and EMPTY match
// neither.
enum { OFF = -1, WHITE = 0, BLACK = 1, EMPTY = 2 };

struct Variant {
    const char* name;
    int rows, cols;
    std::vector<int> widths;  // playable cells per row, centred
    const char* white;        // side 0's start: "m" man / "k" knight and cell names
    const char* black;
};

inline std::vector<Variant> variants()
{
    return {
        {"Camelot",
         16,
         12,
         {2, 8, 10, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 10, 8, 2},
         "md6 me6 mf6 mg6 mh6 mi6 me7 mf7 mg7 mh7 kc6 kj6 kd7 ki7",
         "me10 mf10 mg10 mh10 md11 me11 mf11 mg11 mh11 mi11 kd10 ki10 kc11 kj11"},
        {"Cam",
         13,
         7,
         {1, 3, 5, 7, 7, 7, 7, 7, 7, 7, 5, 3, 1},
         "mb5 mc5 md5 me5 mf5 kc4 ke4",
         "mb9 mc9 md9 me9 mf9 kc10 ke10"},
        {"Camette", 7, 5, {1, 3, 5, 5, 5, 3, 1}, "mb3 mc3 md3 kc2", "mb5 mc5 md5 kc6"},
        {"Chivalry",
         16,
         14,
         {2, 8, 10, 12, 14, 14, 14, 14, 14, 14, 14, 14, 12, 10, 8, 2},
         "me6 mf6 mg6 mh6 mi6 mj6 me7 mf7 mg7 mh7 mi7 mj7 kc6 kd6 kk6 kl6 kc7 kd7 kk7 kl7",
         "me10 mf10 mg10 mh10 mi10 mj10 me11 mf11 mg11 mh11 mi11 mj11 kc10 kd10 kk10 kl10 kc11 kd11 kk11 kl11"},
    };
}

// A position held by value: a turn is tried on a copy, so nothing has to be undone. `cell` and
// `knight` run in parallel, row by row from row 1, and `knight` counts only where a piece stands.
struct Pos {
    int rows = 0, cols = 0;
    std::vector<int> cell;  // OFF, WHITE, BLACK, EMPTY
    std::vector<bool> knight;
    int side = 0;

    int at(int r, int c) const { return r < 0 || c < 0 || r >= rows || c >= cols ? OFF : cell[r * cols + c]; }
    // On the 12 columns of Camelot d6 gives (6 - 1) x 12 + 3 = 63; rows of two digits work too.
    int index(std::string const& name) const { return (std::stoi(name.substr(1)) - 1) * cols + (name[0] - 'a'); }
    // Castle of side s: the playable cells of its first row (side 0) or last row (side 1).
    bool inCastle(int i, int s) const
    {
        const int r = i / cols;
        // The index is not checked here, so a computed cell has to pass at() first, as the move
        // loops do.
        return cell[i] != OFF && (s == 0 ? r == 0 : r == rows - 1);
    }
    int castleCells() const
    {
        int n = 0;
        for (int c = 0; c < cols; ++c)
            n += cell[c] != OFF;
        return n;
    }
    int count(int s) const
    {
        int n = 0;
        for (int v : cell)
            n += v == s;
        return n;
    }
    // The position string of the game: side letter, then per cell.
    std::string text() const
    {
        std::string t(1, side == 0 ? 'x' : 'o');
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const int v = cell[i];
            // Has to agree letter for letter with the game's own text, since the tests compare the
            // two and feed this one to setPerftText. Small letters are side 0, capitals side 1.
            t += v == OFF ? '#' : v == EMPTY ? '.' : knight[i] ? (v == 0 ? 'n' : 'N') : (v == 0 ? 'p' : 'P');
        }
        return t;
    }
};

inline Pos emptyBoard(Variant const& v)
{
    Pos p;
    p.rows = v.rows;
    p.cols = v.cols;
    p.cell.assign(v.rows * v.cols, OFF);
    p.knight.assign(v.rows * v.cols, false);
    for (int r = 0; r < v.rows; ++r) {
        // Camelot's row 1 has w = 2 and first = (12 - 2) / 2 = 5, which gives the cells f1 and g1.
        // A width must be even or odd as `cols` is, or the row could not be centred.
        const int w = v.widths[r], first = (v.cols - w) / 2;
        for (int c = first; c < first + w; ++c)
            p.cell[r * v.cols + c] = EMPTY;
    }
    return p;
}

// Places "mXN"/"kXN" tokens for a side.
inline void place(Pos& p, int side, std::string const& tokens)
{
    std::istringstream in(tokens);
    std::string t;
    while (in >> t) {
        const int i = p.index(t.substr(1));
        p.cell[i] = side;
        p.knight[i] = t[0] == 'k';
    }
}

inline Pos start(Variant const& v)
{
    Pos p = emptyBoard(v);
    place(p, 0, v.white);
    place(p, 1, v.black);
    return p;
}

// DR8[d] and DC8[d] belong together. Their order sets the order of the turns, and so which turn a
// seeded random pick meets.
const int DR8[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
const int DC8[8] = {0, 0, -1, 1, -1, 1, 1, -1};

// `after` already has the opponent to move. An ended turn is counted but not followed further.
struct Turn {
    Pos after;
    bool ended = false;
};

class Gen {
public:
    explicit Gen(Pos const& p) : m_p(p) {}

    // A piece of side s on cell i could capture now (never from its target castle).
    static bool canCapture(Pos const& p, int i, int s)
    {
        if (p.inCastle(i, s ^ 1))
            return false;
        const int r = i / p.cols, c = i % p.cols;
        for (int d = 0; d < 8; ++d)
            if (p.at(r + DR8[d], c + DC8[d]) == (s ^ 1) && p.at(r + 2 * DR8[d], c + 2 * DC8[d]) == EMPTY)
                return true;
        return false;
    }
    // The pieces that may move: the one in its own castle alone, never those in the target castle.
    static std::vector<int> movers(Pos const& p, int s)
    {
        std::vector<int> own, all;
        for (int i = 0; i < static_cast<int>(p.cell.size()); ++i) {
            if (p.cell[i] != s)
                continue;
            if (p.inCastle(i, s))
                own.push_back(i);
            if (!p.inCastle(i, s ^ 1))
                all.push_back(i);
        }
        // One entry is enough: steps and canters can't enter the own castle, and after a jump into
        // it that piece alone may move on the next turn, so in play no second piece joins it.
        if (!own.empty())
            return {own.front()};
        return all;
    }
    // Searches outwards from `from`, leap by leap over own pieces, and returns a landing cell once
    // however many ways lead there. For d7 with own men on d6 and c6 it finds d5 and b5, and from
    // d5 over c6 also b7.
    static std::vector<int> canterTargets(Pos const& p, int from)
    {
        const int s = p.cell[from];
        std::vector<int> out;
        std::set<int> seen{from};
        std::vector<int> todo{from};
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int r = i / p.cols, c = i % p.cols;
            for (int d = 0; d < 8; ++d) {
                const int over = (r + DR8[d]) * p.cols + c + DC8[d];
                // The moving piece has left its cell, though p still shows it there, so it can't
                // serve as the piece leapt over.
                if (p.at(r + DR8[d], c + DC8[d]) != s || over == from)
                    continue;
                if (p.at(r + 2 * DR8[d], c + 2 * DC8[d]) != EMPTY)
                    continue;
                const int land = (r + 2 * DR8[d]) * p.cols + c + 2 * DC8[d];
                if (p.inCastle(land, s) || !seen.insert(land).second)
                    continue;
                out.push_back(land);
                todo.push_back(land);
            }
        }
        return out;
    }
    static bool hasQuietMove(Pos const& p, int s)
    {
        for (int i : movers(p, s)) {
            const int r = i / p.cols, c = i % p.cols;
            for (int d = 0; d < 8; ++d) {
                const int n = p.at(r + DR8[d], c + DC8[d]);
                if (n == EMPTY && !p.inCastle((r + DR8[d]) * p.cols + c + DC8[d], s))
                    return true;
            }
            if (!canterTargets(p, i).empty())
                return true;
        }
        return false;
    }
    // The duty comes from the pieces that may move: while a piece stands in its own castle, a
    // capture open to another one does not count.
    static bool mustCapture(Pos const& p, int s)
    {
        for (int i : movers(p, s))
            if (canCapture(p, i, s))
                return true;
        return false;
    }

    // Every distinct whole turn of the side to move.
    std::vector<Turn> turns()
    {
        m_seen.clear();
        m_out.clear();
        const Pos& p = m_p;
        const int s = p.side;
        const bool must = mustCapture(p, s);
        for (int i : movers(p, s)) {
            m_start = i;
            if (!must) {
                const int r = i / p.cols, c = i % p.cols;
                for (int d = 0; d < 8; ++d) {
                    const int to = (r + DR8[d]) * p.cols + c + DC8[d];
                    if (p.at(r + DR8[d], c + DC8[d]) == EMPTY && !p.inCastle(to, s))
                        finish(moved(p, i, to, -1), to, false);
                }
            }
            if (!must || p.knight[i]) {
                for (int to : canterTargets(p, i)) {
                    Pos q = moved(p, i, to, -1);
                    const bool charge = p.knight[i] && canCapture(q, to, s);
                    if (must && !charge)
                        continue;
                    // A move is written by its two cells: where a jump lands, the step
                    // is that jump, not a canter to the same cell.
                    if (must && jumpLands(p, i, to))
                        continue;
                    // A knight that lands where it can capture has to go on, even if there was no
                    // duty before the canter; the canter and its jumps make one turn.
                    if (charge)
                        jumps(q, to);
                    else
                        finish(q, to, false);
                }
            }
            if (must)
                jumps(p, i);
        }
        return m_out;
    }

private:
    static bool jumpLands(Pos const& p, int from, int to)
    {
        const int r = from / p.cols, c = from % p.cols, s = p.cell[from];
        for (int d = 0; d < 8; ++d)
            if (p.at(r + DR8[d], c + DC8[d]) == (s ^ 1) && p.at(r + 2 * DR8[d], c + 2 * DC8[d]) == EMPTY &&
                (r + 2 * DR8[d]) * p.cols + c + 2 * DC8[d] == to)
                return true;
        return false;
    }
    // `over` is the captured cell, or -1 for none. The side to move stays as it was, so a chain
    // can go on from the copy; finish switches it.
    static Pos moved(Pos const& p, int from, int to, int over)
    {
        Pos q = p;
        q.cell[to] = q.cell[from];
        q.knight[to] = q.knight[from];
        q.cell[from] = EMPTY;
        q.knight[from] = false;
        if (over >= 0) {
            q.cell[over] = EMPTY;
            q.knight[over] = false;
        }
        return q;
    }
    static bool castleWon(Pos const& q, int s)
    {
        for (int i = 0; i < static_cast<int>(q.cell.size()); ++i)
            if (q.inCastle(i, s ^ 1) && q.cell[i] != s)
                return false;
        return true;
    }
    // The piece on `at` must jump (a chain, or the end of a charge).
    void jumps(Pos const& p, int at)
    {
        const int s = p.side;
        const int r = at / p.cols, c = at % p.cols;
        for (int d = 0; d < 8; ++d) {
            if (p.at(r + DR8[d], c + DC8[d]) != (s ^ 1) || p.at(r + 2 * DR8[d], c + 2 * DC8[d]) != EMPTY)
                continue;
            const int over = (r + DR8[d]) * p.cols + c + DC8[d];
            const int to = (r + 2 * DR8[d]) * p.cols + c + 2 * DC8[d];
            Pos q = moved(p, at, to, over);
            // The chain stops when side s has won, has landed in the target castle or has no
            // further capture; otherwise it must go on, with one branch per direction. A jump
            // removes a piece, so the recursion ends.
            if (q.count(s ^ 1) == 0 || castleWon(q, s) || q.inCastle(to, s ^ 1) || !canCapture(q, to, s))
                finish(q, to, true);
            else
                jumps(q, to);
        }
    }
    void finish(Pos q, int /*to*/, bool /*jumped*/)
    {
        const int s = q.side;
        bool ended = q.count(s ^ 1) == 0 || castleWon(q, s);
        q.side = s ^ 1;
        if (!ended && !mustCapture(q, s ^ 1) && !hasQuietMove(q, s ^ 1))
            ended = true;
        // Two routes of one piece to the same position are one turn, such as the same captures
        // made in another order. m_start keeps turns of different pieces apart.
        if (m_seen.insert({m_start, q.text()}).second)
            m_out.push_back({q, ended});
    }

    Pos m_p;
    int m_start = -1;
    std::set<std::pair<int, std::string>> m_seen;
    std::vector<Turn> m_out;
};

// A turn that ends the game counts at depth 1 but adds nothing to a deeper count. perftTurns has
// to follow the same convention for the comparisons to hold.
inline std::uint64_t perft(Pos const& p, int depth)
{
    if (depth == 0)
        return 1;
    const std::vector<Turn> t = Gen(p).turns();
    if (depth == 1)
        return t.size();
    std::uint64_t n = 0;
    for (Turn const& x : t)
        if (!x.ended)
            n += perft(x.after, depth - 1);
    return n;
}

}  // namespace camref
