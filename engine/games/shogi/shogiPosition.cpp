#include "engine/games/shogi/shogiPosition.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/hashKeys.h"

namespace shogi {

using zu::Board128;

namespace {

enum StepKind { S_PAWN = 0, S_KNIGHT, S_SILVER, S_GOLD, S_KING, STEP_KINDS };

u128Integer s_step[2][STEP_KINDS][CELLS];
u128Integer s_forward[2][CELLS];  // the cells of the file ahead of the cell for that side
u128Integer s_file[COLS];
u128Integer s_zone[2];
u128Integer s_pawnLanceRows[2];  // where a pawn or a lance may be dropped
u128Integer s_knightRows[2];     // where a knight may be dropped
u128Integer s_all;
int s_kingDistance[CELLS][CELLS];
bool s_tablesBuilt = false;

// The base letter of each piece type (promoted kinds take their base kind's letter).
char baseLetter(STONE_TYPE t)
{
    switch (unpromoted(t)) {
    case KING:
        return 'K';
    case PAWN:
        return 'P';
    case KNIGHT:
        return 'N';
    case BISHOP:
        return 'B';
    case ROOK:
        return 'R';
    case LANCE:
        return 'L';
    case GOLD:
        return 'G';
    case SILVER:
        return 'S';
    default:
        return '?';
    }
}

STONE_TYPE typeOfLetter(char upper)
{
    switch (upper) {
    case 'K':
        return KING;
    case 'P':
        return PAWN;
    case 'N':
        return KNIGHT;
    case 'B':
        return BISHOP;
    case 'R':
        return ROOK;
    case 'L':
        return LANCE;
    case 'G':
        return GOLD;
    case 'S':
        return SILVER;
    default:
        return 0;
    }
}

inline int lowest(u128Integer const& s) { return s.m_lo ? __builtin_ctzll(s.m_lo) : 45 + __builtin_ctzll(s.m_hi); }

template <class F> inline void forEachCell(u128Integer s, F f)
{
    for (zu::u64 w = s.m_lo; w; w &= w - 1)
        f(__builtin_ctzll(w));
    for (zu::u64 w = s.m_hi; w; w &= w - 1)
        f(45 + __builtin_ctzll(w));
}

inline std::uint64_t cellKey(int cell, STONE side, STONE_TYPE type)
{
    return g_myHashKeys[cell][g_hashIndex[side][type]];
}

// The pieces of each kind in a shogi set (promoted pieces counted as their kind).
constexpr int SET_PIECES[TYPE_END] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 18, 4, 2, 2, 4, 4, 4};

inline std::uint64_t handKey(STONE side, int kind, int count)
{
    return g_myHashKeys[CELLS + 18 * kind + count][g_hashIndex[side][HAND_FIRST + kind]];
}

void fillDistance(int origin, int depth, int cell, bool* visited)
{
    static const int DR[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
    static const int DC[8] = {0, 0, -1, 1, -1, 1, 1, -1};
    auto neighbour = [](int c, int link) {
        const int r = rowOf(c) + DR[link], f = colOf(c) + DC[link];
        return r >= 0 && r < ROWS && f >= 0 && f < COLS ? r * COLS + f : -1;
    };
    for (;;) {
        visited[cell] = true;
        s_kingDistance[origin][cell] = depth;
        for (int link = 0; link < 7; ++link) {
            const int nb = neighbour(cell, link);
            if (nb >= 0 && !visited[nb])
                fillDistance(origin, depth + 1, nb, visited);
        }
        const int next = neighbour(cell, 7);
        if (next < 0 || visited[next])
            return;
        cell = next;
        ++depth;
    }
}

void buildTables()
{
    auto bit = [](int r, int c) { return u128Integer::cell(r * COLS + c); };
    s_all.clear();
    for (u128Integer& f : s_file)
        f.clear();
    for (int side = 0; side < 2; ++side) {
        s_zone[side].clear();
        s_pawnLanceRows[side].clear();
        s_knightRows[side].clear();
    }
    for (int cell = 0; cell < CELLS; ++cell) {
        const int r = rowOf(cell), c = colOf(cell);
        s_all |= bit(r, c);
        s_file[c] |= bit(r, c);
        for (int side = 0; side < 2; ++side) {
            const int fw = side == 0 ? 1 : -1;
            auto add = [&](StepKind k, int dr, int dc) {
                const int rr = r + dr * fw, cc = c + dc;
                if (rr >= 0 && rr < ROWS && cc >= 0 && cc < COLS)
                    s_step[side][k][cell] |= bit(rr, cc);
            };
            for (auto& k : s_step[side])
                k[cell].clear();
            add(S_PAWN, 1, 0);
            add(S_KNIGHT, 2, -1);
            add(S_KNIGHT, 2, 1);
            for (int dc = -1; dc <= 1; ++dc) {
                add(S_SILVER, 1, dc);
                add(S_GOLD, 1, dc);
            }
            add(S_SILVER, -1, -1);
            add(S_SILVER, -1, 1);
            add(S_GOLD, 0, -1);
            add(S_GOLD, 0, 1);
            add(S_GOLD, -1, 0);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (dr || dc)
                        add(S_KING, dr, dc);
            s_forward[side][cell].clear();
            for (int rr = r + fw; rr >= 0 && rr < ROWS; rr += fw)
                s_forward[side][cell] |= bit(rr, c);
            if (inZone(side, r))
                s_zone[side] |= bit(r, c);
            if (!isDeadRow(side, PAWN, r))
                s_pawnLanceRows[side] |= bit(r, c);
            if (!isDeadRow(side, KNIGHT, r))
                s_knightRows[side] |= bit(r, c);
        }
    }
    s_tablesBuilt = true;
}

bool s_distanceBuilt = false;

void buildDistances()
{
    for (int origin = 0; origin < CELLS; ++origin) {
        bool visited[CELLS] = {};
        fillDistance(origin, 0, origin, visited);
    }
    s_distanceBuilt = true;
}

inline u128Integer occupied(Position const& p) { return p.m_occ[0] | p.m_occ[1]; }

inline u128Integer goldMovers(Position const& p, STONE s)
{
    auto const& b = p.m_bb[s];
    return b[GOLD] | b[P_PAWN] | b[P_SILVER] | b[P_LANCE] | b[P_KNIGHT];
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Piece tables

const int BOARD_VALUE[TYPE_END] = {0,   0,   0,   0,    0,   0,   0,   0,    0,    0,   0,   0,   4000,
                                   100, 450, 890, 1040, 430, 690, 640, 1150, 1300, 670, 670, 630, 640};
const int ZONE_BONUS[TYPE_END] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 80, 50, 50, 0, 80, 0, 0, 0, 0, 0, 0};
const int HAND_VALUE[TYPE_END] = {0,   0,   0,    0,    0,   0,   0,   0, 0, 0, 0, 0, 0,
                                  115, 510, 1110, 1270, 480, 780, 720, 0, 0, 0, 0, 0, 0};

STONE_TYPE promoted(STONE_TYPE t)
{
    switch (t) {
    case PAWN:
        return P_PAWN;
    case KNIGHT:
        return P_KNIGHT;
    case BISHOP:
        return P_BISHOP;
    case ROOK:
        return P_ROOK;
    case LANCE:
        return P_LANCE;
    case SILVER:
        return P_SILVER;
    default:
        return t;
    }
}

STONE_TYPE unpromoted(STONE_TYPE t)
{
    switch (t) {
    case P_PAWN:
        return PAWN;
    case P_KNIGHT:
        return KNIGHT;
    case P_BISHOP:
        return BISHOP;
    case P_ROOK:
        return ROOK;
    case P_LANCE:
        return LANCE;
    case P_SILVER:
        return SILVER;
    default:
        return t;
    }
}

bool isDeadRow(STONE side, STONE_TYPE type, int row)
{
    const int last = side == 0 ? ROWS - 1 : 0;
    const int nextToLast = side == 0 ? ROWS - 2 : 1;
    if (type == PAWN || type == LANCE)
        return row == last;
    if (type == KNIGHT)
        return row == last || row == nextToLast;
    return false;
}

void ensureGeometry()
{
    if (Board128::me.setSize(45, ROWS, COLS) || !Board128::me.m_built)
        Board128::me.init();
    if (!s_tablesBuilt)
        buildTables();
    if (!s_distanceBuilt)
        buildDistances();
}

int kingDistance(int origin, int cell)
{
    if (!s_distanceBuilt)
        buildDistances();
    return origin >= 0 && origin < CELLS && cell >= 0 && cell < CELLS ? s_kingDistance[origin][cell] : 0;
}

// ---------------------------------------------------------------------------------------
// Cells, hands and the key

void Position::clear()
{
    for (int s = 0; s < 2; ++s) {
        m_occ[s].clear();
        for (u128Integer& b : m_bb[s])
            b.clear();
        std::fill(std::begin(m_hand[s]), std::end(m_hand[s]), 0);
        m_king[s] = -1;
    }
    std::fill(std::begin(m_side), std::end(m_side), static_cast<std::int8_t>(STONE_FREE));
    std::fill(std::begin(m_type), std::end(m_type), static_cast<std::int8_t>(0));
    m_key = 0;
}

void Position::put(int cell, STONE side, STONE_TYPE type)
{
    const u128Integer b = u128Integer::cell(cell);
    m_occ[side] |= b;
    m_bb[side][type] |= b;
    m_side[cell] = static_cast<std::int8_t>(side);
    m_type[cell] = static_cast<std::int8_t>(type);
    m_key ^= cellKey(cell, side, type);
    if (type == KING)
        m_king[side] = cell;
}

void Position::removeAt(int cell)
{
    const STONE side = m_side[cell];
    const STONE_TYPE type = m_type[cell];
    const u128Integer b = u128Integer::cell(cell);
    m_occ[side] = m_occ[side].andNot(b);
    m_bb[side][type] = m_bb[side][type].andNot(b);
    m_key ^= cellKey(cell, side, type);
    m_side[cell] = STONE_FREE;
    m_type[cell] = 0;
    if (type == KING && m_king[side] == cell)
        m_king[side] = -1;
}

void Position::addToHand(STONE side, int kind, int delta)
{
    int& c = m_hand[side][kind];
    if (c > 0)
        m_key ^= handKey(side, kind, c);
    c += delta;
    if (c > 0)
        m_key ^= handKey(side, kind, c);
}

int Position::handTotal(STONE side) const
{
    int n = 0;
    for (int c : m_hand[side])
        n += c > 0 ? c : 0;
    return n;
}

std::uint64_t Position::computeKey() const
{
    std::uint64_t key = 0;
    for (int cell = 0; cell < CELLS; ++cell)
        if (m_type[cell])
            key ^= cellKey(cell, m_side[cell], m_type[cell]);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < HAND_KINDS; ++k)
            if (m_hand[s][k] > 0)
                key ^= handKey(s, k, m_hand[s][k]);
    return key;
}

bool Position::operator==(const Position& o) const
{
    for (int s = 0; s < 2; ++s) {
        if (m_occ[s] != o.m_occ[s] || m_king[s] != o.m_king[s])
            return false;
        for (int t = FIRST_TYPE; t < TYPE_END; ++t)
            if (m_bb[s][t] != o.m_bb[s][t])
                return false;
        if (!std::equal(std::begin(m_hand[s]), std::end(m_hand[s]), std::begin(o.m_hand[s])))
            return false;
    }
    return m_key == o.m_key && std::equal(std::begin(m_side), std::end(m_side), std::begin(o.m_side)) &&
           std::equal(std::begin(m_type), std::end(m_type), std::begin(o.m_type));
}

// ---------------------------------------------------------------------------------------
// Attacks

bool Position::attacked(int k, STONE by) const
{
    auto const& b = m_bb[by];
    const STONE me = by ^ 1;
    if ((s_step[me][S_PAWN][k] & b[PAWN]).notEmpty() || (s_step[me][S_KNIGHT][k] & b[KNIGHT]).notEmpty() ||
        (s_step[me][S_SILVER][k] & b[SILVER]).notEmpty() ||
        (s_step[me][S_GOLD][k] & goldMovers(*this, by)).notEmpty() ||
        (s_step[0][S_KING][k] & (b[KING] | b[P_BISHOP] | b[P_ROOK])).notEmpty())
        return true;
    const u128Integer occ = occupied(*this);
    const u128Integer rooks = b[ROOK] | b[P_ROOK];
    const u128Integer lances = b[LANCE] & s_forward[me][k];
    if ((rooks | lances).notEmpty()) {
        u128Integer reach;
        Board128::me.rookMove(reach, occ, s_all, k);
        if ((reach & (rooks | lances)).notEmpty())
            return true;
    }
    const u128Integer bishops = b[BISHOP] | b[P_BISHOP];
    if (bishops.notEmpty()) {
        u128Integer reach;
        Board128::me.bishopMove(reach, occ, bishops, k);
        if (reach.notEmpty())
            return true;
    }
    return false;
}

u128Integer Position::pinnedOf(STONE side) const
{
    u128Integer pinned;
    const int k = m_king[side];
    if (k < 0)
        return pinned;
    const STONE o = side ^ 1;
    auto const& b = m_bb[o];
    const u128Integer occ = occupied(*this);
    const u128Integer rooks = b[ROOK] | b[P_ROOK] | (b[LANCE] & s_forward[side][k]);
    const u128Integer bishops = b[BISHOP] | b[P_BISHOP];
    // An own piece is pinned when taking it away opens the king's line to a slider.
    auto pinsAlong = [&](auto slide, const u128Integer& sliders) {
        if (sliders.isEmpty())
            return;
        u128Integer reach;
        slide(reach, occ);
        forEachCell(reach & m_occ[side], [&](int c) {
            u128Integer through;
            slide(through, occ ^ u128Integer::cell(c));
            if ((through.andNot(reach) & sliders).notEmpty())
                pinned.set(c);
        });
    };
    pinsAlong([&](u128Integer& out, const u128Integer& o) { Board128::me.rookMove(out, o, s_all, k); }, rooks);
    pinsAlong([&](u128Integer& out, const u128Integer& o) { Board128::me.bishopMove(out, o, s_all, k); }, bishops);
    return pinned;
}

// ---------------------------------------------------------------------------------------
// Moves

int Position::generateFrom(Move* out, int from, const u128Integer& targets) const
{
    const STONE s = m_side[from];
    const STONE_TYPE t = m_type[from];
    u128Integer reach;
    switch (t) {
    case KING:
        reach = s_step[s][S_KING][from];
        break;
    case PAWN:
        reach = s_step[s][S_PAWN][from];
        break;
    case KNIGHT:
        reach = s_step[s][S_KNIGHT][from];
        break;
    case SILVER:
        reach = s_step[s][S_SILVER][from];
        break;
    case GOLD:
    case P_PAWN:
    case P_SILVER:
    case P_LANCE:
    case P_KNIGHT:
        reach = s_step[s][S_GOLD][from];
        break;
    case BISHOP:
    case P_BISHOP:
        Board128::me.bishopMove(reach, occupied(*this), s_all, from);
        if (t == P_BISHOP)
            reach |= s_step[s][S_KING][from];
        break;
    case ROOK:
    case P_ROOK:
        Board128::me.rookMove(reach, occupied(*this), s_all, from);
        if (t == P_ROOK)
            reach |= s_step[s][S_KING][from];
        break;
    case LANCE:
        Board128::me.rookMove(reach, occupied(*this), s_forward[s][from], from);
        break;
    default:
        return 0;
    }
    reach &= targets;
    int n = 0;
    if (!canPromote(t)) {
        forEachCell(reach, [&](int to) { out[n++] = Move{from, to, t, 0.0}; });
        return n;
    }
    const bool fromZone = inZone(s, rowOf(from));
    const STONE_TYPE up = promoted(t);
    forEachCell(reach, [&](int to) {
        const int row = rowOf(to);
        if (!isDeadRow(s, t, row))
            out[n++] = Move{from, to, t, 0.0};
        if (fromZone || inZone(s, row))
            out[n++] = Move{from, to, up, 0.0};
    });
    return n;
}

int Position::generateDrops(Move* out, STONE side, STONE_TYPE type) const
{
    u128Integer cells = s_all.andNot(occupied(*this));
    if (type == PAWN || type == LANCE)
        cells &= s_pawnLanceRows[side];
    else if (type == KNIGHT)
        cells &= s_knightRows[side];
    if (type == PAWN)
        forEachCell(m_bb[side][PAWN], [&](int c) { cells = cells.andNot(s_file[colOf(c)]); });
    int n = 0;
    forEachCell(cells, [&](int to) { out[n++] = Move{-1, to, type, 0.0}; });
    return n;
}

int Position::generate(Move* out, STONE side) const
{
    int n = 0;
    for (int k = 0; k < HAND_KINDS; ++k)
        if (m_hand[side][k] > 0)
            n += generateDrops(out + n, side, HAND_FIRST + k);
    const u128Integer targets = s_all.andNot(m_occ[side]);
    forEachCell(m_occ[side], [&](int from) { n += generateFrom(out + n, from, targets); });
    return n;
}

int Position::generateCaptures(Move* out, STONE side) const
{
    int n = 0;
    const u128Integer targets = m_occ[side ^ 1];
    forEachCell(m_occ[side], [&](int from) { n += generateFrom(out + n, from, targets); });
    return n;
}

void Position::make(const Move& m, STONE side, Undo& u)
{
    u.from = m.from;
    u.to = m.to;
    if (m.from < 0) {
        u.moved = m.type;
        u.captured = 0;
        addToHand(side, m.type - HAND_FIRST, -1);
    } else {
        u.moved = m_type[m.from];
        u.captured = m_type[m.to];
        removeAt(m.from);
        if (u.captured) {
            removeAt(m.to);
            addToHand(side, unpromoted(u.captured) - HAND_FIRST, 1);
        }
    }
    put(m.to, side, m.type);
}

void Position::unmake(const Undo& u, STONE side)
{
    removeAt(u.to);
    if (u.from < 0) {
        addToHand(side, u.moved - HAND_FIRST, 1);
        return;
    }
    put(u.from, side, u.moved);
    if (u.captured) {
        addToHand(side, unpromoted(u.captured) - HAND_FIRST, -1);
        put(u.to, side ^ 1, u.captured);
    }
}

bool Position::isPawnDropMate(const Move& m, STONE side)
{
    const int enemyKing = m_king[side ^ 1];
    if (m.from >= 0 || m.type != PAWN || enemyKing < 0 || !s_step[side][S_PAWN][m.to].has(enemyKing))
        return false;
    Undo u;
    make(m, side, u);
    const bool mate = !hasLegalMove(side ^ 1);
    unmake(u, side);
    return mate;
}

bool Position::isLegal(const Move& m, STONE side)
{
    Undo u;
    make(m, side, u);
    const bool safe = !inCheck(side);
    unmake(u, side);
    return safe && !isPawnDropMate(m, side);
}

int Position::legalMoves(Move* out, STONE side)
{
    Move all[MAX_MOVES];
    const int n = generate(all, side);
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (isLegal(all[i], side))
            out[k++] = all[i];
    return k;
}

bool Position::hasLegalMove(STONE side)
{
    Move all[MAX_MOVES];
    // Board moves first: most positions have one at once, and pawn drops (which may ask
    // for a mate test of their own) come last.
    const u128Integer targets = s_all.andNot(m_occ[side]);
    bool found = false;
    forEachCell(m_occ[side], [&](int from) {
        if (found)
            return;
        const int n = generateFrom(all, from, targets);
        for (int i = 0; i < n && !found; ++i) {
            Undo u;
            make(all[i], side, u);
            found = !inCheck(side);
            unmake(u, side);
        }
    });
    for (int k = HAND_KINDS - 1; k >= 0 && !found; --k) {
        if (m_hand[side][k] <= 0)
            continue;
        const int n = generateDrops(all, side, HAND_FIRST + k);
        for (int i = 0; i < n && !found; ++i)
            found = isLegal(all[i], side);
    }
    return found;
}

std::uint64_t Position::perft(STONE side, int depth)
{
    if (depth <= 0)
        return 1;
    if (depth == 1)
        return perftLeaves(side);
    Move list[MAX_MOVES];
    const int n = generate(list, side);
    std::uint64_t total = 0;
    for (int i = 0; i < n; ++i) {
        Undo u;
        make(list[i], side, u);
        if (!inCheck(side)) {
            bool legal = true;
            if (list[i].from < 0 && list[i].type == PAWN && m_king[side ^ 1] >= 0 &&
                s_step[side][S_PAWN][list[i].to].has(m_king[side ^ 1]))
                legal = hasLegalMove(side ^ 1);
            if (legal)
                total += perft(side ^ 1, depth - 1);
        }
        unmake(u, side);
    }
    return total;
}

std::uint64_t Position::perftLeaves(STONE side)
{
    Move list[MAX_MOVES];
    if (inCheck(side) || m_king[side] < 0) {
        const int n = generate(list, side);
        std::uint64_t count = 0;
        for (int i = 0; i < n; ++i)
            count += isLegal(list[i], side) ? 1 : 0;
        return count;
    }
    // Not in check: a drop never uncovers the own king, and a piece that is not pinned
    // cannot either; only king moves, pinned pieces and the checking pawn drop are tried.
    std::uint64_t count = 0;
    const u128Integer free = s_all.andNot(occupied(*this));
    const int enemyKing = m_king[side ^ 1];
    for (int k = 0; k < HAND_KINDS; ++k) {
        if (m_hand[side][k] <= 0)
            continue;
        const STONE_TYPE type = HAND_FIRST + k;
        u128Integer cells = free;
        if (type == PAWN || type == LANCE)
            cells &= s_pawnLanceRows[side];
        else if (type == KNIGHT)
            cells &= s_knightRows[side];
        if (type == PAWN) {
            forEachCell(m_bb[side][PAWN], [&](int c) { cells = cells.andNot(s_file[colOf(c)]); });
            if (enemyKing >= 0) {
                const u128Integer front = s_step[side ^ 1][S_PAWN][enemyKing] & cells;
                if (front.notEmpty() && isPawnDropMate(Move{-1, lowest(front), PAWN, 0.0}, side))
                    --count;
            }
        }
        count += static_cast<std::uint64_t>(cells.count());
    }
    const u128Integer pinned = pinnedOf(side);
    const u128Integer targets = s_all.andNot(m_occ[side]);
    const int king = m_king[side];
    forEachCell(m_occ[side], [&](int from) {
        const int n = generateFrom(list, from, targets);
        if (from != king && !pinned.has(from)) {
            count += static_cast<std::uint64_t>(n);
            return;
        }
        for (int i = 0; i < n; ++i) {
            Undo u;
            make(list[i], side, u);
            count += inCheck(side) ? 0 : 1;
            unmake(u, side);
        }
    });
    return count;
}

// ---------------------------------------------------------------------------------------
// SFEN

std::string Position::sfen(STONE side, int moveNumber) const
{
    std::ostringstream out;
    for (int r = ROWS - 1; r >= 0; --r) {
        int run = 0;
        for (int c = 0; c < COLS; ++c) {
            const int cell = r * COLS + c;
            if (!m_type[cell]) {
                ++run;
                continue;
            }
            if (run)
                out << run;
            run = 0;
            const char letter = baseLetter(m_type[cell]);
            if (isPromotedType(m_type[cell]))
                out << '+';
            out << (m_side[cell] == 0 ? letter : static_cast<char>(std::tolower(letter)));
        }
        if (run)
            out << run;
        if (r > 0)
            out << '/';
    }
    out << ' ' << (side == 0 ? 'b' : 'w') << ' ';
    static const int ORDER[HAND_KINDS] = {0, 1, 4, 6, 5, 2, 3};  // p n l s g b r
    bool any = false;
    for (int k : ORDER) {
        for (int s = 1; s >= 0; --s) {
            const int count = m_hand[s][k];
            if (count <= 0)
                continue;
            any = true;
            if (count > 1)
                out << count;
            const char letter = baseLetter(HAND_FIRST + k);
            out << (s == 0 ? letter : static_cast<char>(std::tolower(letter)));
        }
    }
    if (!any)
        out << '-';
    out << ' ' << moveNumber;
    return out.str();
}

bool Position::fromSfen(const std::string& text, STONE& sideOut, int& moveNumber, std::string& why)
{
    std::istringstream in(text);
    std::string boardText, sideText, handText, numberText, extra;
    in >> boardText >> sideText >> handText >> numberText >> extra;
    if (boardText.empty()) {
        why = "the SFEN text is empty";
        return false;
    }
    if (!extra.empty()) {
        why = "the SFEN text has more than four fields";
        return false;
    }
    Position p;
    p.clear();
    int row = ROWS - 1, col = 0;
    bool plus = false;
    int count[TYPE_END] = {};
    for (char ch : boardText) {
        if (ch == '/') {
            if (col != COLS || plus) {
                why = "row " + std::to_string(ROWS - row) + " of the board does not hold 9 cells";
                return false;
            }
            if (--row < 0) {
                why = "the board has more than 9 rows";
                return false;
            }
            col = 0;
        } else if (ch >= '1' && ch <= '9') {
            if (plus) {
                why = "a '+' stands before a number";
                return false;
            }
            col += ch - '0';
            if (col > COLS) {
                why = "row " + std::to_string(ROWS - row) + " of the board holds more than 9 cells";
                return false;
            }
        } else if (ch == '+') {
            if (plus) {
                why = "two '+' in a row";
                return false;
            }
            plus = true;
        } else {
            STONE_TYPE type = typeOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            if (!type) {
                why = std::string("'") + ch + "' is no shogi piece";
                return false;
            }
            if (plus) {
                if (!canPromote(type)) {
                    why = std::string("'") + ch + "' has no promoted form";
                    return false;
                }
                type = promoted(type);
                plus = false;
            }
            if (col >= COLS) {
                why = "row " + std::to_string(ROWS - row) + " of the board holds more than 9 cells";
                return false;
            }
            const STONE side = std::isupper(static_cast<unsigned char>(ch)) ? 0 : 1;
            const int cell = row * COLS + col;
            if (type == KING && p.m_king[side] >= 0) {
                why = "a side has two kings";
                return false;
            }
            if (isDeadRow(side, type, row)) {
                why = "a piece stands where it could never move again";
                return false;
            }
            p.put(cell, side, type);
            ++count[unpromoted(type)];
            ++col;
        }
    }
    if (row != 0 || col != COLS || plus) {
        why = "the board does not have 9 rows of 9 cells";
        return false;
    }
    STONE side = 0;
    if (sideText == "b")
        side = 0;
    else if (sideText == "w")
        side = 1;
    else {
        why = sideText.empty() ? "the side to move is missing" : "the side to move is \"" + sideText + "\", not b or w";
        return false;
    }
    if (handText.empty()) {
        why = "the pieces in hand are missing (\"-\" for none)";
        return false;
    }
    if (handText != "-") {
        int number = 0;
        bool hasNumber = false;
        for (char ch : handText) {
            if (ch >= '0' && ch <= '9') {
                number = number * 10 + (ch - '0');
                hasNumber = true;
                if (number > 18) {
                    why = "a count in hand is above 18";
                    return false;
                }
                continue;
            }
            const STONE_TYPE type = typeOfLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
            if (!type || type == KING) {
                why = std::string("'") + ch + "' is no piece that can be in hand";
                return false;
            }
            if (hasNumber && number < 1) {
                why = "a count in hand is 0";
                return false;
            }
            const int n = hasNumber ? number : 1;
            // Checked as the hand is read: a count past a set's pieces names no hand key.
            if (count[type] + n > SET_PIECES[type]) {
                why = "there are more pieces of a kind than a shogi set holds";
                return false;
            }
            const STONE owner = std::isupper(static_cast<unsigned char>(ch)) ? 0 : 1;
            p.addToHand(owner, type - HAND_FIRST, n);
            count[type] += n;
            number = 0;
            hasNumber = false;
        }
        if (hasNumber) {
            why = "the pieces in hand end with a count";
            return false;
        }
    }
    for (int t = KING; t <= SILVER; ++t) {
        if (count[t] > SET_PIECES[t]) {
            why = "there are more pieces of a kind than a shogi set holds";
            return false;
        }
    }
    for (int s = 0; s < 2; ++s) {
        u128Integer files;
        bool twice = false;
        forEachCell(p.m_bb[s][PAWN], [&](int c) {
            twice = twice || files.has(colOf(c));
            files.set(colOf(c));
        });
        if (twice) {
            why = "a side has two unpromoted pawns on one file";
            return false;
        }
    }
    if (p.inCheck(side ^ 1)) {
        why = "the side that is not to move is in check";
        return false;
    }
    moveNumber = 1;
    if (!numberText.empty()) {
        char* end = nullptr;
        const long n = std::strtol(numberText.c_str(), &end, 10);
        if (!end || *end || n < 1 || n > 100000) {
            why = "the move number \"" + numberText + "\" is not a number from 1";
            return false;
        }
        moveNumber = static_cast<int>(n);
    }
    *this = p;
    sideOut = side;
    return true;
}

// ---------------------------------------------------------------------------------------
// Evaluation

namespace {

struct MinoCells {
    int king[3], gold[2], silver;
};
const MinoCells MINO[2] = {{{14, 15, 16}, {13, 5}, 15}, {{64, 65, 66}, {67, 77}, 65}};

}  // namespace

int minoCastleScore(const Position& pos, STONE side)
{
    const MinoCells& m = MINO[side];
    for (int c : m.king)
        if (pos.m_side[c] == side && pos.m_type[c] == ROOK)
            return 0;
    const int king = pos.m_king[side];
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (m.king[i] == king)
            index = i;
    if (index < 0)
        return 0;
    int golds = 0;
    for (int c : m.gold)
        golds += pos.m_side[c] == side && pos.m_type[c] == GOLD ? 1 : 0;
    const int silver = pos.m_side[m.silver] == side && pos.m_type[m.silver] == SILVER ? 8 : 0;
    return 10 + 10 * index + 6 * golds + silver;
}

int yaguraCastleScore(const Position& pos, STONE side)
{
    const int king = pos.m_king[side];
    if (side == 0)
        return king == 12 ? 10 : king == 11 ? 20 : king == 10 ? 30 : 0;
    return king == 78 ? 10 : king == 79 ? 20 : king == 80 ? 30 : 0;
}

int Position::eval(STONE me, STONE other, int historyCount) const
{
    int material[2] = {0, 0}, freePawns[2] = {0, 0}, bishopMobility[2] = {0, 0}, rookMobility[2] = {0, 0};
    int distance[2] = {0, 0};
    const u128Integer occ = occupied(*this);
    u128Integer pawnFiles[2];
    for (int s = 0; s < 2; ++s)
        forEachCell(m_bb[s][PAWN], [&](int c) { pawnFiles[s] |= s_file[colOf(c)]; });
    for (int s = 0; s < 2; ++s) {
        const int enemyKing = m_king[s ^ 1];
        forEachCell(m_occ[s], [&](int c) {
            const STONE_TYPE t = m_type[c];
            material[s] += BOARD_VALUE[t];
            if (inZone(s, rowOf(c)))
                material[s] += ZONE_BONUS[t];
            if (enemyKing >= 0)
                distance[s] += s_kingDistance[c][enemyKing];
        });
        forEachCell(m_bb[s][PAWN], [&](int c) {
            if (!pawnFiles[s ^ 1].has(c))
                ++freePawns[s];
        });
        forEachCell(m_bb[s][BISHOP], [&](int c) {
            u128Integer r;
            Board128::me.bishopMoveClean(r, occ, c);
            bishopMobility[s] += r.count();
        });
        forEachCell(m_bb[s][ROOK], [&](int c) {
            u128Integer r;
            Board128::me.rookMoveClean(r, occ, c);
            rookMobility[s] += r.count();
        });
        for (int k = 0; k < HAND_KINDS; ++k)
            material[s] += m_hand[s][k] * HAND_VALUE[HAND_FIRST + k];
    }
    int score = material[me] - material[other] + freePawns[me] - freePawns[other] +
                5 * (bishopMobility[me] - bishopMobility[other] + rookMobility[me] - rookMobility[other]) +
                distance[other] - distance[me];
    if (historyCount < 40)
        score += 6 * (minoCastleScore(*this, me) - minoCastleScore(*this, other));
    return score;
}

}  // namespace shogi
