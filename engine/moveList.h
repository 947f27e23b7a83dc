// A game's legal moves, written into room its caller provides: the engine's buffer of the
// search level being listed (or of the turn part being counted), a few moves on the stack
// where only the first matters, or a list of its own outside the search.
#pragma once

#include <vector>

#include "engine/gameMove.h"
#include "engine/zuTypes.h"

namespace zu {

class MoveList {
public:
    MoveList(GAMEMOVE* room, int capacity) : m_moves(room), m_capacity(capacity > 0 ? capacity : 0) {}

    // A move to `to` from `from` (-1: a placement or drop) producing the piece type `type`;
    // a move past the room is dropped (full() tells a generator it may stop).
    void add(int to, int from, STONE_TYPE type = 0)
    {
        if (m_count >= m_capacity)
            return;
        GAMEMOVE& m = m_moves[m_count++];
        m.to = to;
        m.from = from;
        m.active = 0;
        m.type = type;
        m.value = 0.0;
    }
    // A pass: no cells.
    void addPass() { add(-1, -1); }

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool full() const { return m_count >= m_capacity; }
    void clear() { m_count = 0; }
    GAMEMOVE const& operator[](int i) const { return m_moves[i]; }
    GAMEMOVE const* begin() const { return m_moves; }
    GAMEMOVE const* end() const { return m_moves + m_count; }

    // Whether the list holds the move from `from` to `to`.
    bool contains(int to, int from) const
    {
        for (GAMEMOVE const& m : *this)
            if (m.to == to && m.from == from)
                return true;
        return false;
    }

private:
    GAMEMOVE* m_moves;
    int m_capacity;
    int m_count = 0;
};

namespace detail {
struct MoveRoom {
    explicit MoveRoom(int capacity) : room(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}
    std::vector<GAMEMOVE> room;
};
template <int N> struct MoveArrayRoom {
    GAMEMOVE room[N];
};
}  // namespace detail

// A move list with room for N moves on the stack, for the few moves of one piece.
template <int N> class MoveArray : private detail::MoveArrayRoom<N>, public MoveList {
public:
    MoveArray() : MoveList(this->room, N) {}
    MoveArray(MoveArray const&) = delete;
    MoveArray& operator=(MoveArray const&) = delete;
};

// A move list with room of its own, for the few places outside the search that look at
// every move (a selection's targets, a set-up check, tests).
class OwnMoveList : private detail::MoveRoom, public MoveList {
public:
    explicit OwnMoveList(int capacity = MAX_POSITION_MOVES) : MoveRoom(capacity), MoveList(room.data(), capacity) {}
    OwnMoveList(OwnMoveList const&) = delete;
    OwnMoveList& operator=(OwnMoveList const&) = delete;
};

}  // namespace zu
