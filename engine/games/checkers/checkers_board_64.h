// Geometry of the 8 x 8 checkers boards and the few engine fields the checkers engines use.
// Cell c = 8 x row + column is bit c of a cell set; directions are the board model's
// (0 row-1, 1 row+1, 2 column-1, 3 column+1, 4 row-1 column-1, 5 row+1 column+1,
// 6 row-1 column+1, 7 row+1 column-1; d and d ^ 1 are opposite).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

#include "engine/gameMove.h"
#include "engine/hashKeys.h"
#include "engine/xengine.h"

namespace ck64 {

using u64 = std::uint64_t;

inline constexpr int BOARD_SIZES[4] = {8, 8, 0, 0};

inline constexpr int DROW[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
inline constexpr int DCOL[8] = {0, 0, -1, 1, -1, 1, 1, -1};

inline constexpr u64 bit(int c) { return u64(1) << c; }
inline constexpr int rowOf(int c) { return c >> 3; }
inline constexpr int colOf(int c) { return c & 7; }

struct Geometry {
    int next[64][8] = {};     // neighbour in a direction, -1 off the board
    u64 nextBit[64][8] = {};  // the same as a set (0 off the board)
    u64 ray[64][8] = {};      // every cell beyond the cell in a direction
};

constexpr Geometry makeGeometry()
{
    Geometry g{};
    for (int c = 0; c < 64; ++c) {
        for (int d = 0; d < 8; ++d) {
            const int r = rowOf(c) + DROW[d], k = colOf(c) + DCOL[d];
            const bool on = r >= 0 && r < 8 && k >= 0 && k < 8;
            g.next[c][d] = on ? 8 * r + k : -1;
            g.nextBit[c][d] = on ? bit(8 * r + k) : 0;
            u64 ray = 0;
            for (int rr = rowOf(c) + DROW[d], kk = colOf(c) + DCOL[d]; rr >= 0 && rr < 8 && kk >= 0 && kk < 8;
                 rr += DROW[d], kk += DCOL[d])
                ray |= bit(8 * rr + kk);
            g.ray[c][d] = ray;
        }
    }
    return g;
}

inline constexpr Geometry GEO = makeGeometry();

inline constexpr u64 ROW0 = 0x00000000000000FFULL;
inline constexpr u64 ROW7 = 0xFF00000000000000ULL;
inline constexpr u64 COL0 = 0x0101010101010101ULL;
inline constexpr u64 COL7 = 0x8080808080808080ULL;
inline constexpr u64 EDGE = ROW0 | ROW7 | COL0 | COL7;
inline constexpr u64 EVEN_COLS = 0x5555555555555555ULL;  // columns 0, 2, 4, 6
// The row on which a man of each side is crowned.
inline constexpr u64 CROWN_ROW[2] = {ROW7, ROW0};

// The position key of a piece on a cell.
inline u64 pieceKey(int cell, int side, bool king) { return g_myHashKeys.key(cell, side, king ? 1 : 0); }

inline int popCount(u64 v) { return __builtin_popcountll(v); }
inline int lowBit(u64 v) { return __builtin_ctzll(v); }

// The first occupied cell beyond the cell in a direction, -1 when there is none.
inline int firstOccupied(int cell, int d, u64 occ)
{
    int x = GEO.next[cell][d];
    while (x >= 0 && !(occ & bit(x)))
        x = GEO.next[x][d];
    return x;
}
// The captures of both 64-cell engines. Whether the cell beyond `x` along `d` is on the
// board and free.
inline bool freeBeyond(int x, int d, u64 occ) { return GEO.next[x][d] >= 0 && !(occ & GEO.nextBit[x][d]); }
// The piece a short capture from `cell` along `d` takes: the neighbour when it is one of
// `victims` and the cell beyond it is free (the landing), else -1.
inline int shortVictim(int cell, int d, u64 victims, u64 occ)
{
    const int x = GEO.next[cell][d];
    return x >= 0 && (victims & bit(x)) && freeBeyond(x, d, occ) ? x : -1;
}
// The piece a flying king on `cell` takes along `d`: the first piece on the line when it is
// one of `victims`, else -1. Its landings are the free cells beyond it, up to the next piece.
inline int flyingVictim(int cell, int d, u64 victims, u64 occ)
{
    const int x = firstOccupied(cell, d, occ);
    return x >= 0 && (victims & bit(x)) ? x : -1;
}
// The first cell of the set on the line from `from` towards `to` (to excluded), -1 none.
inline int firstOnLine(int from, int to, int d, u64 set)
{
    for (int c = GEO.next[from][d]; c >= 0 && c != to; c = GEO.next[c][d])
        if (set & bit(c))
            return c;
    return -1;
}

// Diagonal neighbours "ahead" of a side: row + 1 for side 0, row - 1 for side 1.
inline u64 diagAhead(int side, int c)
{
    return side == 0 ? (GEO.nextBit[c][5] | GEO.nextBit[c][7]) : (GEO.nextBit[c][4] | GEO.nextBit[c][6]);
}
inline u64 diagAround(int c) { return GEO.nextBit[c][4] | GEO.nextBit[c][5] | GEO.nextBit[c][6] | GEO.nextBit[c][7]; }

// Moves the search expands per node, from a table by 20 minus the level.
inline int searchWidth(int const (&widths)[21], int level)
{
    const int i = 20 - level;
    return widths[i < 0 ? 0 : i > 20 ? 20 : i];
}

// The engine fields the checkers engines read and write, in one place.
inline int searchLevel() { return XEngine::pMe ? XEngine::pMe->m_searchLevel : 20; }
inline int historyIndex() { return XEngine::pMe ? XEngine::pMe->m_moveIndex : 0; }
inline void writeHistoryKey(u64 key)
{
    XEngine* e = XEngine::pMe;
    if (e && e->m_moveIndex >= 0 && e->m_moveIndex < XEngine::HISTORY_SIZE)
        e->m_history[e->m_moveIndex].key = key;
}
// How often the game has already reached this position with the same side to move: the
// records of the moves played so far that the same side made and that left this key.
inline int repetitions(u64 key, int mover)
{
    XEngine const* e = XEngine::pMe;
    if (!e)
        return 0;
    int n = 0;
    for (int i = 0; i < e->m_moveIndex && i < XEngine::HISTORY_SIZE; ++i)
        if (e->m_history[i].key == key && e->m_history[i].side == mover)
            ++n;
    return n;
}

// The search expands nodes with captures below its depth limit.
inline void setForcedMove()
{
    if (XEngine::pMe)
        XEngine::pMe->m_activeFound = true;
}
// A long computation returns early once the search is told to stop.
inline bool isSearchStopped() { return XEngine::pMe && XEngine::pMe->isStopRequested(); }

// The move list of a checkers engine, filled candidate by candidate: a move that wins ends
// the list at once (entry 0, LIST_WON); moves that lose (give-away) are kept only while
// nothing better is listed, and below the root a list of nothing but losing moves is
// LIST_LOST; the first
// move of a game is one candidate drawn at random.
class MoveListBuilder {
public:
    MoveListBuilder(GAMEMOVE* list, bool giveAway) : m_list(list), m_giveAway(giveAway) {}

    // False when the list is complete (the move wins).
    bool add(int to, int from, int active, bool over, double value)
    {
        const double win = WIN_VALUE + searchLevel();
        if (over && !m_giveAway) {
            m_list[0] = {to, from, active, 0, win};
            m_won = true;
            return false;
        }
        if (over) {
            if (!m_good)
                m_list[m_count++] = {to, from, active, 0, -win};
        } else {
            if (!m_good) {
                m_count = 0;
                m_good = true;
            }
            m_list[m_count++] = {to, from, active, 0, value};
        }
        return true;
    }
    int finish(bool captures, bool setupMode)
    {
        if (m_won)
            return LIST_WON;
        if (captures)
            setForcedMove();
        if (m_count > 0 && !m_good && searchLevel() != XEngine::ROOT_LEVEL)
            return LIST_LOST;
        if (m_count > 1 && historyIndex() == 0 && !setupMode) {
            m_list[0] = m_list[std::rand() % m_count];
            return 1;
        }
        return m_count;
    }

private:
    GAMEMOVE* m_list;
    bool m_giveAway;
    int m_count = 0;
    bool m_good = false;
    bool m_won = false;
};

}  // namespace ck64
