/*
 * Keeps a shogi position as bitboards, per-cell arrays, hand counts, a hash key and running
 * evaluation totals, and generates, tests, plays and takes back moves on it. Nearly all of this
 * reads file-level tables that ensureGeometry fills, so it has to run before a position is set up
 * or read from SFEN. make saves the key, totals and king cells in an Undo and updates them step by
 * step; unmake must take back the latest move with that same Undo. Generated moves may still leave
 * the own king attacked or mate by a pawn drop, which isSafe, isLegal and hasLegalMove sort out.
 * SFEN input is built in a scratch position and copied over once it passes its checks.
 */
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

// Indexed by side, step kind and start cell. Read backwards it also answers who attacks a cell:
// the cells from which one side's piece steps onto k are the steps of the other side's same piece
// from k.
u128Integer s_step[2][STEP_KINDS][CELLS];
u128Integer s_forward[2][CELLS];  // the cells of the file ahead of the cell for that side
u128Integer s_file[COLS];
u128Integer s_zone[2];
u128Integer s_pawnLanceRows[2];  // where a pawn or a lance may be dropped
u128Integer s_knightRows[2];     // where a knight may be dropped
u128Integer s_all;
u128Integer s_rookLines[CELLS];    // the row and file of the cell, the cell left out
u128Integer s_bishopLines[CELLS];  // its two diagonals, the cell left out
// Empty for neighbouring cells and for two cells that share no row, file or diagonal, so a
// knight's check has nothing between it and the king.
u128Integer s_between[CELLS][CELLS];  // cells strictly between two cells of one line
u128Integer s_line[CELLS][CELLS];     // the whole line through two cells of one line
int s_pieceValue[2][TYPE_END][CELLS];  // board value plus the zone bonus where it applies
// Per cell, its line of each kind (row, file, diagonal along which row and file grow,
// diagonal along which the row grows as the file falls) and its position on it; and per
// position and occupancy of a line, the free cells reached from that position both ways.
struct LinePlace {
    std::uint8_t line, bit;
};
LinePlace s_linePlace[CELLS][4];
// First index is the slider's position on its line, second the line's occupancy as a 9-bit mask.
// The slider's own bit has no influence on the count.
std::uint8_t s_freeRun[COLS][1 << COLS];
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

// The shogi sets hold rows 0-4 (45 cells) in the low word.
constexpr int LOW_CELLS = 45;

inline u128Integer bitOf(int cell)
{
    return cell < LOW_CELLS ? u128Integer(1ULL << cell, 0) : u128Integer(0, 1ULL << (cell - LOW_CELLS));
}

// The cell must lie in 0..80: a negative cell, such as the from of a drop, would be a negative
// shift. Callers therefore test from before asking.
inline bool hasCell(u128Integer const& s, int cell)
{
    return cell < LOW_CELLS ? (s.m_lo >> cell) & 1 : (s.m_hi >> (cell - LOW_CELLS)) & 1;
}

// At most one cell.
inline bool isSingleOrEmpty(u128Integer const& s)
{
    // w & (w - 1) drops the lowest set bit, so 0 remains when at most one bit was set. For an
    // empty set the high word gives 0 & all ones = 0, which counts as true.
    return s.m_lo ? (s.m_lo & (s.m_lo - 1)) == 0 && s.m_hi == 0 : (s.m_hi & (s.m_hi - 1)) == 0;
}

// The set must not be empty, because the result of __builtin_ctzll(0) is undefined.
inline int lowest(u128Integer const& s)
{
    return s.m_lo ? __builtin_ctzll(s.m_lo) : LOW_CELLS + __builtin_ctzll(s.m_hi);
}

// Visits cells in ascending order. The set is taken by value, so the callback may change the set
// it came from without disturbing the walk.
template <class F> inline void forEachCell(u128Integer s, F f)
{
    for (zu::u64 w = s.m_lo; w; w &= w - 1)
        f(__builtin_ctzll(w));
    for (zu::u64 w = s.m_hi; w; w &= w - 1)
        f(45 + __builtin_ctzll(w));
}

// The framework's position keys of shogi's cells and hands, gathered into small tables.
std::uint64_t s_cellKey[2][TYPE_END][CELLS];
// Counts run from 0 to 18, since a set has 18 pawns. The entry for 0 is filled but never mixed
// into a key, as an empty hand slot contributes nothing.
std::uint64_t s_handKey[2][HAND_KINDS][19];

inline std::uint64_t cellKey(int cell, STONE side, STONE_TYPE type) { return s_cellKey[side][type][cell]; }

inline std::uint64_t handKey(STONE side, int kind, int count) { return s_handKey[side][kind][count]; }

// The pieces of each kind in a shogi set (promoted pieces counted as their kind).
constexpr int SET_PIECES[TYPE_END] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 18, 4, 2, 2, 4, 4, 4};

// Depth-first walk that stores the length of the path by which each cell is first reached, so the
// numbers depend on the order of the directions. From cell 0 the walk climbs the file to cell 72
// at depth 8, steps to 73 at 9 and comes down to cell 1 at depth 17. Reordering DR and DC changes
// the table and with it the evaluation.
void fillDistance(int origin, int depth, int cell, bool* visited)
{
    static const int DR[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
    static const int DC[8] = {0, 0, -1, 1, -1, 1, 1, -1};
    auto neighbour = [](int c, int link) {
        const int r = rowOf(c) + DR[link], f = colOf(c) + DC[link];
        return r >= 0 && r < ROWS && f >= 0 && f < COLS ? r * COLS + f : -1;
    };
    // The eighth direction is followed by looping instead of recursing. It is looked at after the
    // other seven have returned, so the visiting order is the same as with a recursive call.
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

// Fills all tables but the distances. The hash keys are copied here, so the framework's
// g_myHashKeys and g_hashIndex must hold their final values before the first call.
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
            // Side 0 advances towards higher rows and side 1 towards lower ones. Steps are written
            // once from side 0's view and only the row offset is flipped; column offsets come in
            // symmetric pairs and need no flip.
            const int fw = side == 0 ? 1 : -1;
            auto add = [&](StepKind k, int dr, int dc) {
                const int rr = r + dr * fw, cc = c + dc;
                // Steps that leave the board are dropped here, so users of s_step need no edge
                // tests.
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
            // Folding the bonus in lets put and make adjust the material with a single lookup. A
            // pawn counts 100 in general and 100 + 100 = 200 inside its promotion zone.
            for (int t = 0; t < TYPE_END; ++t)
                s_pieceValue[side][t][cell] = BOARD_VALUE[t] + (inZone(side, r) ? ZONE_BONUS[t] : 0);
        }
    }
    // Lines: for every cell and direction, the cells walked from it; each one walked gets
    // the cells passed before it and the whole line through both.
    // Directions in opposite pairs (d and d ^ 1).
    static const int DR[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
    static const int DC[8] = {0, 0, -1, 1, -1, 1, 1, -1};
    for (int a = 0; a < CELLS; ++a) {
        s_rookLines[a].clear();
        s_bishopLines[a].clear();
        for (int b = 0; b < CELLS; ++b) {
            s_between[a][b].clear();
            s_line[a][b].clear();
        }
    }
    // The cells from a to the edge in direction d, without a itself. Occupancy plays no part.
    auto ray = [&](int a, int d) {
        u128Integer cells;
        for (int r = rowOf(a) + DR[d], c = colOf(a) + DC[d]; r >= 0 && r < ROWS && c >= 0 && c < COLS;
             r += DR[d], c += DC[d])
            cells |= bit(r, c);
        return cells;
    };
    for (int a = 0; a < CELLS; ++a) {
        for (int d = 0; d < 8; ++d) {
            // d ^ 1 is the opposite direction, so the two rays and the cell itself make up the
            // full line. This works only while DR and DC keep opposites next to each other, and
            // the d < 4 test below needs the straight directions first.
            const u128Integer whole = ray(a, d) | ray(a, d ^ 1) | bit(rowOf(a), colOf(a));
            (d < 4 ? s_rookLines[a] : s_bishopLines[a]) |= ray(a, d);
            u128Integer passed;
            for (int r = rowOf(a) + DR[d], c = colOf(a) + DC[d]; r >= 0 && r < ROWS && c >= 0 && c < COLS;
                 r += DR[d], c += DC[d]) {
                // Stored before the walked cell joins the passed ones, so both ends stay out. From
                // cell 0 along its row, cell 1 gets the empty set and cell 3 gets cells 1 and 2.
                s_between[a][r * COLS + c] = passed;
                s_line[a][r * COLS + c] = whole;
                passed |= bit(r, c);
            }
        }
    }
    for (int cell = 0; cell < CELLS; ++cell) {
        const int r = rowOf(cell), c = colOf(cell);
        s_linePlace[cell][0] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c)};
        s_linePlace[cell][1] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
        s_linePlace[cell][2] = {static_cast<std::uint8_t>(r - c + ROWS - 1), static_cast<std::uint8_t>(std::min(r, c))};
        s_linePlace[cell][3] = {static_cast<std::uint8_t>(r + c),
                                static_cast<std::uint8_t>(r - std::max(0, r + c - (COLS - 1)))};
    }
    for (int side = 0; side < 2; ++side) {
        for (int t = 0; t < TYPE_END; ++t)
            for (int cell = 0; cell < CELLS; ++cell)
                s_cellKey[side][t][cell] = g_myHashKeys[cell][g_hashIndex[side][t]];
        // Kinds lie 18 rows apart while 19 counts are copied, so count 0 of one kind falls on the
        // row of count 18 of the kind before: 81 + 18 = 99 for both. That does no harm to the keys
        // because count 0 is never used.
        for (int k = 0; k < HAND_KINDS; ++k)
            for (int count = 0; count < 19; ++count)
                s_handKey[side][k][count] = g_myHashKeys[CELLS + 18 * k + count][g_hashIndex[side][HAND_FIRST + k]];
    }
    // Counts the free cells on both sides up to the first occupied one, which is not counted
    // itself. At position 4 with bits 2 and 7 set, cells 5 and 6 are free upwards and cell 3
    // downwards, giving 3.
    for (int at = 0; at < COLS; ++at) {
        for (unsigned occ = 0; occ < (1u << COLS); ++occ) {
            int n = 0;
            for (int b = at + 1; b < COLS && !(occ >> b & 1); ++b)
                ++n;
            for (int b = at - 1; b >= 0 && !(occ >> b & 1); --b)
                ++n;
            s_freeRun[at][occ] = static_cast<std::uint8_t>(n);
        }
    }
    s_tablesBuilt = true;
}

// Kept apart from s_tablesBuilt because kingDistance may be called before ensureGeometry and then
// builds this table alone.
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

// Promoted pawns, silvers, lances and knights move as golds, so attack tests treat the five kinds
// as one set.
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

// Kinds without a promoted form, and kinds already promoted, come back unchanged.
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

// Also used to find the hand slot of a captured piece, since a promoted piece goes to hand as its
// base kind. Base kinds come back unchanged.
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

// True where an unpromoted piece of this kind could never move again: the last row for pawns and
// lances, the last two for knights. Drops, unpromoted moves and SFEN input are all refused there.
// Promoted kinds fall through to false.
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

// Must run before pieces are put on a position: with unfilled tables, place would mark the wrong
// line bits and the key and totals would miss their shares. Repeated calls are cheap, as each part
// is rebuilt only when needed.
void ensureGeometry()
{
    // setSize comes first in the condition so that it runs on every call, even when the board is
    // already built. The 45 is the same word split as LOW_CELLS, on which bitOf and hasCell
    // depend.
    if (Board128::me.setSize(45, ROWS, COLS) || !Board128::me.m_built)
        Board128::me.init();
    if (!s_tablesBuilt)
        buildTables();
    if (!s_distanceBuilt)
        buildDistances();
}

// A cell outside the board, such as the -1 of a missing king, gives 0.
int kingDistance(int origin, int cell)
{
    if (!s_distanceBuilt)
        buildDistances();
    return origin >= 0 && origin < CELLS && cell >= 0 && cell < CELLS ? s_kingDistance[origin][cell] : 0;
}

// ---------------------------------------------------------------------------------------
// Cells, hands, the key and the running totals of the evaluation

namespace {

inline int distanceTo(int cell, int king) { return king >= 0 ? s_kingDistance[cell][king] : 0; }

// The positions past a line's end, which always count as occupied.
std::uint16_t lineEndMask(int kind, int line)
{
    const int length = kind < 2 ? (line < ROWS ? COLS : 0) : COLS - std::abs(line - (ROWS - 1));
    return static_cast<std::uint16_t>(((1u << COLS) - 1) & ~((1u << length) - 1));
}

}  // namespace

// Leaves an empty board with key 0 and no kings, a king cell of -1 meaning none. It has to run
// before the first put, since put and place only add to what is there.
void Position::clear()
{
    for (int s = 0; s < 2; ++s) {
        m_occ[s].clear();
        for (u128Integer& b : m_bb[s])
            b.clear();
        std::fill(std::begin(m_hand[s]), std::end(m_hand[s]), 0);
        std::fill(std::begin(m_pawnsOnFile[s]), std::end(m_pawnsOnFile[s]), std::uint8_t(0));
        m_king[s] = -1;
        m_material[s] = m_distance[s] = 0;
        m_pawnFiles[s] = 0;
    }
    // The bits past each line's end are set once here. place and lift touch only bits of real
    // cells, so the end bits survive and stop the counting in s_freeRun at the edge.
    for (int kind = 0; kind < 4; ++kind)
        for (int line = 0; line < 2 * ROWS - 1; ++line)
            m_lineOcc[kind][line] = lineEndMask(kind, line);
    std::fill(std::begin(m_side), std::end(m_side), static_cast<std::int8_t>(STONE_FREE));
    std::fill(std::begin(m_type), std::end(m_type), static_cast<std::int8_t>(0));
    m_key = 0;
}

// Updates the piece sets, the cell arrays, the line occupancy and the pawn files, but not the key,
// the totals or m_king; those belong to the caller. The cell must be empty, otherwise the old
// piece stays behind in its sets.
inline void Position::place(int cell, STONE side, STONE_TYPE type)
{
    const u128Integer b = bitOf(cell);
    m_occ[side] |= b;
    m_bb[side][type] |= b;
    m_side[cell] = static_cast<std::int8_t>(side);
    m_type[cell] = static_cast<std::int8_t>(type);
    for (int kind = 0; kind < 4; ++kind) {
        const LinePlace p = s_linePlace[cell][kind];
        m_lineOcc[kind][p.line] |= static_cast<std::uint16_t>(1u << p.bit);
    }
    // Only unpromoted pawns are counted. The file bit goes up with the first pawn on the file and
    // lift takes it down with the last.
    if (type == PAWN) {
        const int f = colOf(cell);
        if (m_pawnsOnFile[side][f]++ == 0)
            m_pawnFiles[side] |= 1u << f;
    }
}

// The reverse of place. It takes side and kind from the cell arrays, so the cell must hold a
// piece, and callers that still need those values must read them first.
inline void Position::lift(int cell)
{
    const STONE side = m_side[cell];
    const STONE_TYPE type = m_type[cell];
    const u128Integer b = bitOf(cell);
    m_occ[side] = m_occ[side].andNot(b);
    m_bb[side][type] = m_bb[side][type].andNot(b);
    m_side[cell] = STONE_FREE;
    m_type[cell] = 0;
    for (int kind = 0; kind < 4; ++kind) {
        const LinePlace p = s_linePlace[cell][kind];
        m_lineOcc[kind][p.line] &= static_cast<std::uint16_t>(~(1u << p.bit));
    }
    if (type == PAWN) {
        const int f = colOf(cell);
        if (--m_pawnsOnFile[side][f] == 0)
            m_pawnFiles[side] &= ~(1u << f);
    }
}

// m_distance[o] sums the distances of o's pieces, its king included, to this side's king. A king
// move changes every term at once, so the sum is taken afresh here, whereas other moves adjust one
// or two terms.
void Position::kingMoved(STONE side)
{
    // Every enemy piece's distance is to this king.
    const STONE o = side ^ 1;
    const int king = m_king[side];
    int sum = 0;
    if (king >= 0)
        forEachCell(m_occ[o], [&](int c) { sum += s_kingDistance[c][king]; });
    m_distance[o] = sum;
}

// Pieces may be put in any order. While the enemy king is missing a piece adds distance 0, and
// putting that king later recomputes the sum for the pieces already there. The cell must be empty.
void Position::put(int cell, STONE side, STONE_TYPE type)
{
    place(cell, side, type);
    m_key ^= cellKey(cell, side, type);
    m_material[side] += s_pieceValue[side][type][cell];
    m_distance[side] += distanceTo(cell, m_king[side ^ 1]);
    if (type == KING) {
        m_king[side] = cell;
        kingMoved(side);
    }
}

void Position::removeAt(int cell)
{
    const STONE side = m_side[cell];
    const STONE_TYPE type = m_type[cell];
    // The key and totals are reduced before lift, which wipes the side and kind they depend on.
    m_key ^= cellKey(cell, side, type);
    m_material[side] -= s_pieceValue[side][type][cell];
    m_distance[side] -= distanceTo(cell, m_king[side ^ 1]);
    lift(cell);
    // Without a king there is nothing to measure to, so the enemy's distance sum drops to 0, in
    // line with distanceTo for a missing king.
    if (type == KING && m_king[side] == cell) {
        m_king[side] = -1;
        m_distance[side ^ 1] = 0;
    }
}

// The key holds one entry per kind for the exact count, not one per piece. Going from 2 to 3 pawns
// takes out the key of 2 and brings in the key of 3, and adds 115 to the material.
void Position::addToHand(STONE side, int kind, int delta)
{
    int& c = m_hand[side][kind];
    if (c > 0)
        m_key ^= handKey(side, kind, c);
    c += delta;
    if (c > 0)
        m_key ^= handKey(side, kind, c);
    m_material[side] += delta * HAND_VALUE[HAND_FIRST + kind];
}

// Does what addToHand does, in inline form for make, which passes +1 or -1.
inline void Position::handStep(STONE side, int kind, int delta)
{
    int& c = m_hand[side][kind];
    m_key ^= (c > 0 ? handKey(side, kind, c) : 0) ^ (c + delta > 0 ? handKey(side, kind, c + delta) : 0);
    c += delta;
    m_material[side] += delta * HAND_VALUE[HAND_FIRST + kind];
}

int Position::handTotal(STONE side) const
{
    int n = 0;
    for (int c : m_hand[side])
        n += c > 0 ? c : 0;
    return n;
}

// Builds the key from scratch by the same rules as the incremental updates, so it should equal
// m_key at any time. The side to move is not part of it: equal boards and hands share a key
// whoever moves.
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

// Compares the derived data as well as the pieces and hands, so it also tells whether make
// followed by unmake has restored everything.
bool Position::operator==(const Position& o) const
{
    for (int s = 0; s < 2; ++s) {
        if (m_occ[s] != o.m_occ[s] || m_king[s] != o.m_king[s] || m_material[s] != o.m_material[s] ||
            m_distance[s] != o.m_distance[s] || m_pawnFiles[s] != o.m_pawnFiles[s])
            return false;
        for (int t = FIRST_TYPE; t < TYPE_END; ++t)
            if (m_bb[s][t] != o.m_bb[s][t])
                return false;
        if (!std::equal(std::begin(m_hand[s]), std::end(m_hand[s]), std::begin(o.m_hand[s])) ||
            !std::equal(std::begin(m_pawnsOnFile[s]), std::end(m_pawnsOnFile[s]), std::begin(o.m_pawnsOnFile[s])))
            return false;
    }
    if (!std::equal(&m_lineOcc[0][0], &m_lineOcc[0][0] + 4 * (2 * ROWS - 1), &o.m_lineOcc[0][0]))
        return false;
    return m_key == o.m_key && std::equal(std::begin(m_side), std::end(m_side), std::begin(o.m_side)) &&
           std::equal(std::begin(m_type), std::end(m_type), std::begin(o.m_type));
}

// ---------------------------------------------------------------------------------------
// Attacks

u128Integer Position::attackers(int k, STONE by) const
{
    auto const& b = m_bb[by];
    const STONE me = by ^ 1;
    u128Integer a = (s_step[me][S_PAWN][k] & b[PAWN]) | (s_step[me][S_KNIGHT][k] & b[KNIGHT]) |
                    (s_step[me][S_SILVER][k] & b[SILVER]) | (s_step[me][S_GOLD][k] & goldMovers(*this, by)) |
                    (s_step[0][S_KING][k] & (b[KING] | b[P_BISHOP] | b[P_ROOK]));
    const u128Integer occ = occupied(*this);
    // Only sliders already on a row or file of k are passed as targets, which skips the line
    // lookup in most positions. A lance counts only if it stands ahead of k from the defender's
    // view, since it moves forward only.
    const u128Integer lines = (b[ROOK] | b[P_ROOK] | (b[LANCE] & s_forward[me][k])) & s_rookLines[k];
    if (lines.notEmpty()) {
        u128Integer reach;
        Board128::me.rookMove(reach, occ, lines, k);
        a |= reach;
    }
    const u128Integer diagonals = (b[BISHOP] | b[P_BISHOP]) & s_bishopLines[k];
    // Writes into the set already gathered, so it relies on bishopMove adding to its output. The
    // rook call above gets a set of its own instead.
    if (diagonals.notEmpty())
        Board128::me.bishopMove(a, occ, diagonals, k);
    return a;
}

// The same tests as attackers, but it stops at the first hit and tries the plain table lookups
// before the lines. A change to how a piece attacks has to be made in both.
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
    const u128Integer lines = (b[ROOK] | b[P_ROOK] | (b[LANCE] & s_forward[me][k])) & s_rookLines[k];
    if (lines.notEmpty()) {
        u128Integer reach;
        Board128::me.rookMove(reach, occ, lines, k);
        if (reach.notEmpty())
            return true;
    }
    const u128Integer diagonals = (b[BISHOP] | b[P_BISHOP]) & s_bishopLines[k];
    if (diagonals.notEmpty()) {
        u128Integer reach;
        Board128::me.bishopMove(reach, occ, diagonals, k);
        if (reach.notEmpty())
            return true;
    }
    return false;
}

// Finds pieces that alone stand between the king and a slider of `sliders` aimed at it. With the
// king's own side as blockers these are pinned pieces, with the sliders' side they can uncover a
// check. Without a king the result is empty.
u128Integer Position::lineBlockers(int king, STONE sliders, STONE blockers) const
{
    u128Integer found;
    if (king < 0)
        return found;
    auto const& b = m_bb[sliders];
    const STONE kingSide = sliders ^ 1;
    const u128Integer aiming = (s_rookLines[king] & (b[ROOK] | b[P_ROOK] | (b[LANCE] & s_forward[kingSide][king]))) |
                               (s_bishopLines[king] & (b[BISHOP] | b[P_BISHOP]));
    if (aiming.isEmpty())
        return found;
    const u128Integer occ = occupied(*this);
    forEachCell(aiming, [&](int c) {
        // Two or more pieces in between shield each other, and none means the line is open
        // already. With a king on cell 4 and a rook on 40, the cells between are 13, 22 and 31; a
        // lone piece on 22 is reported if it belongs to `blockers`.
        const u128Integer between = s_between[king][c] & occ;
        if (between.notEmpty() && isSingleOrEmpty(between) && (between & m_occ[blockers]).notEmpty())
            found |= between;
    });
    return found;
}

u128Integer Position::pinnedOf(STONE side) const { return lineBlockers(m_king[side], side ^ 1, side); }

// Collects once per position what isSafe and givesCheck need for many moves. The context describes
// the board as it stands, so it has to be prepared again after a make that is not taken back.
void Position::prepare(STONE side, MoveContext& ctx) const
{
    const STONE o = side ^ 1;
    ctx.ownKing = m_king[side];
    ctx.enemyKing = m_king[o];
    ctx.inCheck = ctx.ownKing >= 0 && attacked(ctx.ownKing, o);
    ctx.pinned = pinnedOf(side);
    const int ek = ctx.enemyKing;
    if (ek < 0) {
        for (u128Integer& c : ctx.checkCells)
            c.clear();
        ctx.discoverers.clear();
        return;
    }
    // A piece of `side` on these cells reaches the enemy king: the steps of the enemy's own
    // pieces from its king, and the lines from it as they stand.
    const u128Integer occ = occupied(*this);
    u128Integer rook, bishop;
    Board128::me.rookMove(rook, occ, s_all, ek);
    Board128::me.bishopMove(bishop, occ, s_all, ek);
    auto const& step = s_step[o];
    const u128Integer gold = step[S_GOLD][ek], king = step[S_KING][ek];
    // Indexed by the kind a piece has after the move, so a promoting move is looked up as its
    // promoted kind. A lance shares the rook's lines but only on the side the enemy king faces.
    u128Integer* c = ctx.checkCells;
    c[KING] = king;
    c[PAWN] = step[S_PAWN][ek];
    c[KNIGHT] = step[S_KNIGHT][ek];
    c[SILVER] = step[S_SILVER][ek];
    c[GOLD] = c[P_PAWN] = c[P_SILVER] = c[P_LANCE] = c[P_KNIGHT] = gold;
    c[BISHOP] = bishop;
    c[P_BISHOP] = bishop | king;
    c[ROOK] = rook;
    c[P_ROOK] = rook | king;
    c[LANCE] = rook & s_forward[o][ek];
    ctx.discoverers = lineBlockers(ek, side, side);
}

// Takes a move from the generators and tells whether the own king is safe after it. It does not
// look for mate by a pawn drop, which isLegal covers.
bool Position::isSafe(const Move& m, STONE side, const MoveContext& ctx)
{
    if (ctx.ownKing < 0)
        return true;
    if (!ctx.inCheck && m.from != ctx.ownKing) {
        // A drop or a piece that shields nothing cannot uncover the king; a pinned piece
        // may move along its line.
        if (m.from < 0 || !hasCell(ctx.pinned, m.from))
            return true;
        return hasCell(s_line[m.from][ctx.ownKing], m.to);
    }
    // King moves and replies to a check are played out. This matters for a king stepping back
    // along a checker's line: only after the move is the cell behind it seen as attacked.
    Undo u;
    make(m, side, u);
    const bool safe = !attacked(m_king[side], side ^ 1);
    unmake(u, side);
    return safe;
}

// Both ways of checking are table lookups: the piece attacks the king from its new cell, or it
// leaves a line that it alone was blocking.
bool Position::givesCheck(const Move& m, const MoveContext& ctx) const
{
    if (ctx.enemyKing < 0)
        return false;
    if (hasCell(ctx.checkCells[m.type], m.to))
        return true;
    // Leaving a line to the king open, unless the piece stays on it.
    return m.from >= 0 && hasCell(ctx.discoverers, m.from) && !hasCell(s_line[m.from][ctx.enemyKing], m.to);
}
// The version without a prepared context. A piece that is not on a row, file or diagonal of the
// king cannot uncover it, so out of check such moves and drops pass at once and the rest are
// played out.
bool Position::isSafeQuick(const Move& m, STONE side, bool inCheck)
{
    const int king = m_king[side];
    if (king < 0 || (!inCheck && m.from != king &&
                     (m.from < 0 || !hasCell(s_rookLines[king] | s_bishopLines[king], m.from))))
        return true;
    Undo u;
    make(m, side, u);
    const bool safe = !attacked(m_king[side], side ^ 1);
    unmake(u, side);
    return safe;
}

// A quick filter: false is certain, true only means that the move needs a full test. Every
// one-cell step and long line onto the king comes from its rows, files and diagonals, so the
// knight's cells are the one addition needed.
bool Position::mayGiveCheck(const Move& m, STONE side) const
{
    const int ek = m_king[side ^ 1];
    if (ek < 0)
        return false;
    const u128Integer lines = s_rookLines[ek] | s_bishopLines[ek];
    return hasCell(lines | s_step[side ^ 1][S_KNIGHT][ek], m.to) || (m.from >= 0 && hasCell(lines, m.from));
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
        // A lance is handled as a rook whose targets are limited to the cells ahead of it.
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
    // A move can yield two entries, unpromoted first. On a dead row only the promoted one is
    // written, so a pawn of side 0 going from row 7 to row 8 must promote. Starting in the zone is
    // enough to promote, even when the piece leaves it.
    forEachCell(reach, [&](int to) {
        const int row = rowOf(to);
        if (!isDeadRow(s, t, row))
            out[n++] = Move{from, to, t, 0.0};
        if (fromZone || inZone(s, row))
            out[n++] = Move{from, to, up, 0.0};
    });
    return n;
}

// Looks at neither the hand nor the kings: callers check that the piece is in hand, and a pawn
// drop that mates is still among the results.
int Position::generateDrops(Move* out, STONE side, STONE_TYPE type) const
{
    u128Integer cells = s_all.andNot(occupied(*this));
    if (type == PAWN || type == LANCE)
        cells &= s_pawnLanceRows[side];
    else if (type == KNIGHT)
        cells &= s_knightRows[side];
    // A file that holds an unpromoted pawn of the same side is closed to another. Promoted pawns
    // sit in a different set and so do not close it.
    if (type == PAWN)
        forEachCell(m_bb[side][PAWN], [&](int c) { cells = cells.andNot(s_file[colOf(c)]); });
    int n = 0;
    forEachCell(cells, [&](int to) { out[n++] = Move{-1, to, type, 0.0}; });
    return n;
}

// `out` needs room for all moves of a position, which the callers provide with MAX_MOVES. Drops
// come first, then moves on the board; own-king safety is left to the caller.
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

// Drops cannot capture, so hands are not looked at. A capture that may promote gives both forms.
int Position::generateCaptures(Move* out, STONE side) const
{
    int n = 0;
    const u128Integer targets = m_occ[side ^ 1];
    forEachCell(m_occ[side], [&](int from) { n += generateFrom(out + n, from, targets); });
    return n;
}

// The move must fit the position: an own piece on `from`, or one in hand for a drop, and no own
// piece on `to`. Legality is not tested, so callers can play a move and then ask whether the king
// is attacked.
void Position::make(const Move& m, STONE side, Undo& u)
{
    u.from = m.from;
    u.to = m.to;
    // Saved before anything changes. unmake copies these values back instead of reversing the
    // sums, which also spares a second walk over the pieces after a king move.
    u.key = m_key;
    for (int s = 0; s < 2; ++s) {
        u.material[s] = m_material[s];
        u.distance[s] = m_distance[s];
        u.king[s] = m_king[s];
    }
    const STONE o = side ^ 1;
    if (m.from < 0) {
        u.moved = m.type;
        u.captured = 0;
        handStep(side, m.type - HAND_FIRST, -1);
    } else {
        // The kind is read from the board because m.type is the kind after the move and may be the
        // promoted one. Both kinds must be read before lift clears the cells.
        const STONE_TYPE moved = m_type[m.from];
        const STONE_TYPE captured = m_type[m.to];
        u.moved = moved;
        u.captured = captured;
        m_key ^= cellKey(m.from, side, moved);
        m_material[side] -= s_pieceValue[side][moved][m.from];
        m_distance[side] -= distanceTo(m.from, m_king[o]);
        lift(m.from);
        // Taking a plain silver outside its promotion zone costs the enemy 640 and gives the mover
        // 720, the value in hand. The captured piece's distance is taken off against the mover's
        // king as it was before the move; if the king itself captures, kingMoved replaces the sum
        // below.
        if (captured) {
            m_key ^= cellKey(m.to, o, captured);
            m_material[o] -= s_pieceValue[o][captured][m.to];
            m_distance[o] -= distanceTo(m.to, m_king[side]);
            lift(m.to);
            handStep(side, unpromoted(captured) - HAND_FIRST, 1);
        }
    }
    m_key ^= cellKey(m.to, side, m.type);
    m_material[side] += s_pieceValue[side][m.type][m.to];
    m_distance[side] += distanceTo(m.to, m_king[o]);
    place(m.to, side, m.type);
    // Comes last so that the sum in kingMoved runs over the enemy pieces without the one just
    // captured.
    if (m.type == KING) {
        m_king[side] = m.to;
        kingMoved(side);
    }
}

// `side` is the side that made the move. The target cell must be cleared first, because a captured
// piece goes back onto it.
void Position::unmake(const Undo& u, STONE side)
{
    // The cells and hands step back; the totals and the key are those saved.
    lift(u.to);
    if (u.from < 0) {
        // The hand counts are changed directly, not through handStep, since the key and material
        // are overwritten from the Undo below.
        ++m_hand[side][u.moved - HAND_FIRST];
    } else {
        place(u.from, side, u.moved);
        if (u.captured) {
            --m_hand[side][unpromoted(u.captured) - HAND_FIRST];
            // The Undo keeps the kind as it stood on the board, so a promoted piece comes back
            // promoted although it went to hand as its base kind.
            place(u.to, side ^ 1, u.captured);
        }
    }
    m_key = u.key;
    for (int s = 0; s < 2; ++s) {
        m_material[s] = u.material[s];
        m_distance[s] = u.distance[s];
        m_king[s] = u.king[s];
    }
}

// Looks only at pawn drops straight in front of the enemy king and asks whether the enemy has a
// legal reply. Although hasLegalMove may call back here through isLegal, this ends: after such a
// check no cell lies between pawn and king, so the inner call returns before it tries any drops.
bool Position::isPawnDropMate(const Move& m, STONE side)
{
    const int enemyKing = m_king[side ^ 1];
    if (m.from >= 0 || m.type != PAWN || enemyKing < 0 || !hasCell(s_step[side][S_PAWN][m.to], enemyKing))
        return false;
    Undo u;
    make(m, side, u);
    const bool mate = !hasLegalMove(side ^ 1);
    unmake(u, side);
    return mate;
}

// Full test of a generated move: the own king must not be attacked afterwards, and a pawn drop
// must not mate. The costlier mate test is skipped when the first one fails.
bool Position::isLegal(const Move& m, STONE side)
{
    Undo u;
    make(m, side, u);
    const bool safe = !inCheck(side);
    unmake(u, side);
    return safe && !isPawnDropMate(m, side);
}

// Keeps the order of generate. The position is changed and restored for each candidate, hence the
// method is not const.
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

// Stops at the first legal move, which makes it far cheaper than counting legalMoves when testing
// for mate.
bool Position::hasLegalMove(STONE side)
{
    // The moves of one piece (at most 20 targets, each with and without promotion) or the
    // drops of one kind.
    Move some[CELLS];
    const STONE o = side ^ 1;
    const int king = m_king[side];
    const u128Integer targets = s_all.andNot(m_occ[side]);
    auto safeAfter = [&](const Move& m) {
        Undo u;
        make(m, side, u);
        const bool safe = !inCheck(side);
        unmake(u, side);
        return safe;
    };
    // The king's own steps first: a checked king most often escapes.
    const u128Integer checkers = king >= 0 ? attackers(king, o) : u128Integer();
    if (king >= 0) {
        const int n = generateFrom(some, king, targets);
        for (int i = 0; i < n; ++i)
            if (safeAfter(some[i]))
                return true;
    }
    // Against two checkers at once no capture or block helps, and the king's own moves have just
    // failed.
    if (!isSingleOrEmpty(checkers))
        return false;
    // In check, another piece must take the checker or step between; out of check any move
    // of a piece that shields nothing will do, and a pinned one may move along its line.
    u128Integer aim = targets, dropCells = s_all.andNot(occupied(*this));
    if (checkers.notEmpty()) {
        const int c = lowest(checkers);
        // The cells between king and checker are the only ones where a drop helps. For a
        // neighbouring checker or a knight the set is empty, so only taking the checker remains.
        dropCells = s_between[king][c];
        aim = dropCells | bitOf(c);
    }
    const u128Integer pinned = pinnedOf(side);
    bool found = false;
    forEachCell(m_occ[side].andNot(king >= 0 ? bitOf(king) : u128Integer()), [&](int from) {
        if (found)
            return;
        const int n = generateFrom(some, from, aim);
        const bool free = checkers.isEmpty() && !hasCell(pinned, from);
        // Out of check the first move of an unpinned piece settles it, and a pinned one must stay
        // on the line through its king. In check each move is played out, because a pinned piece
        // could take the checker and still expose the king. Pins exist only if there is a king, so
        // s_line is never asked with king -1.
        for (int i = 0; i < n && !found; ++i)
            found = free || (checkers.isEmpty() ? hasCell(s_line[from][king], some[i].to) : safeAfter(some[i]));
    });
    if (found || dropCells.isEmpty())
        return found;
    for (int k = 0; k < HAND_KINDS && !found; ++k) {
        if (m_hand[side][k] <= 0)
            continue;
        const int n = generateDrops(some, side, HAND_FIRST + k);
        // Out of check a drop cannot expose the king, so any kind but a pawn is accepted as it is.
        // Pawns go through isLegal because the drop may be a forbidden mate.
        for (int i = 0; i < n && !found; ++i)
            found = hasCell(dropCells, some[i].to) &&
                    (HAND_FIRST + k == PAWN ? isLegal(some[i], side) : checkers.isEmpty() || safeAfter(some[i]));
    }
    return found;
}

// Counts the legal move sequences of the given length, a usual check of move generation. Depth 0
// counts the position itself as 1, and the last level is counted by perftLeaves without
// descending.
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
            // The pawn drop has already been made here, so the enemy's replies are asked for
            // directly; isPawnDropMate would make the move a second time.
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

// Gives the number of legal moves, mostly by counting sets. In check, or without an own king, the
// shortcuts below are not used and each move is tested.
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
                // The one cell from which a pawn of `side` attacks the enemy king. If the drop
                // there would mate, it is taken off in advance. The unsigned count may wrap below
                // 0 for a moment, but that cell is among those added next: 0 - 1 + 30 gives 29.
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
        // An unpinned piece other than the king cannot expose it, so its moves count as generated,
        // with promoting and plain forms counted separately.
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
    // SFEN starts at side 1's edge, so rows run from 8 down to 0 with columns ascending. Empty
    // cells are collected in `run` and written as a number before the next piece or at the row's
    // end; an empty row becomes 9.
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
    // Hand slots in the order they are written. For each kind side 1 comes before side 0, and a
    // count is written only above 1: three pawns of side 1 give 3p.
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

namespace {

// The board field: the pieces put on `p`, counted by their unpromoted kind.
bool readSfenBoard(const std::string& boardText, Position& p, int* count, std::string& why)
{
    int row = ROWS - 1, col = 0;
    bool plus = false;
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
            // The cast to unsigned char is needed because std::toupper is undefined for negative
            // values, which a plain char may hold.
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
            // A second king would overwrite m_king. A side without a king is accepted and keeps
            // -1, which the rest of the code handles.
            if (type == KING && p.m_king[side] >= 0) {
                why = "a side has two kings";
                return false;
            }
            // Tested with the promoted kind, so a promoted pawn may stand on the last row while a
            // plain one may not.
            if (isDeadRow(side, type, row)) {
                why = "a piece stands where it could never move again";
                return false;
            }
            p.put(cell, side, type);
            ++count[unpromoted(type)];
            ++col;
        }
    }
    // The last row has no '/' after it, so its length is checked here, along with the number of
    // rows and a '+' left over at the end.
    if (row != 0 || col != COLS || plus) {
        why = "the board does not have 9 rows of 9 cells";
        return false;
    }
    return true;
}

// The hand field other than "-": the pieces added to the hands of `p` and to `count`.
bool readSfenHand(const std::string& handText, Position& p, int* count, std::string& why)
{
    int number = 0;
    bool hasNumber = false;
    for (char ch : handText) {
        if (ch >= '0' && ch <= '9') {
            number = number * 10 + (ch - '0');
            hasNumber = true;
            // Checked after each digit, so a long run of digits is refused before `number` can
            // overflow.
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
        // hasNumber tells a written 0, which is refused, from a missing count, which means 1.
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
    return true;
}

// What the whole position must be: no more pieces of a kind than a set holds, no two
// unpromoted pawns of a side on a file, the side not to move not in check.
bool sfenPositionHolds(Position const& p, int const* count, STONE side, std::string& why)
{
    // Needed in addition to the check while reading the hands, because the board reader counts
    // pieces without limiting them and the hand field may be "-".
    for (int t = KING; t <= SILVER; ++t) {
        if (count[t] > SET_PIECES[t]) {
            why = "there are more pieces of a kind than a shogi set holds";
            return false;
        }
    }
    for (int s = 0; s < 2; ++s) {
        // Used here as a small set of column numbers, not of board cells.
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
    // With the waiting side in check the mover could capture a king, and a king has no slot in the
    // hand for make to use.
    if (p.inCheck(side ^ 1)) {
        why = "the side that is not to move is in check";
        return false;
    }
    return true;
}

}  // namespace

// Board, side and hands are required; the move number may be left out and is then 1. On failure it
// returns false with the reason in `why`. The position and sideOut are written only at the end, so
// a refused text leaves both as they were.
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
    int count[TYPE_END] = {};
    if (!readSfenBoard(boardText, p, count, why))
        return false;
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
    if (handText != "-" && !readSfenHand(handText, p, count, why))
        return false;
    if (!sfenPositionHolds(p, count, side, why))
        return false;
    moveNumber = 1;
    if (!numberText.empty()) {
        char* end = nullptr;
        const long n = std::strtol(numberText.c_str(), &end, 10);
        // *end is non-zero when something follows the digits, as in 12x. A number too large for
        // long comes back from strtol as the largest long and fails the upper bound.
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
// Cell numbers are row * 9 + column: side 0's king cells 14 to 16 are row 1, columns 5 to 7. The
// silver's cell is also the middle king cell, so the silver can score only when the king stands on
// one of the outer two.
const MinoCells MINO[2] = {{{14, 15, 16}, {13, 5}, 15}, {{64, 65, 66}, {67, 77}, 65}};

}  // namespace

// Zero unless the king stands on one of its three cells, and also zero if an own unpromoted rook
// occupies one of them. The highest score is 10 + 20 + 12 + 8 = 50: third king cell, both golds
// and the silver.
int minoCastleScore(const Position& pos, STONE side)
{
    const MinoCells& m = MINO[side];
    const int king = pos.m_king[side];
    int index = -1;
    for (int i = 0; i < 3; ++i)
        if (m.king[i] == king)
            index = i;
    if (index < 0)
        return 0;
    for (int c : m.king)
        if (pos.m_side[c] == side && pos.m_type[c] == ROOK)
            return 0;
    int golds = 0;
    for (int c : m.gold)
        golds += pos.m_side[c] == side && pos.m_type[c] == GOLD ? 1 : 0;
    const int silver = pos.m_side[m.silver] == side && pos.m_type[m.silver] == SILVER ? 8 : 0;
    return 10 + 10 * index + 6 * golds + silver;
}

// Depends on the king's cell alone; the pieces around it are not looked at.
int yaguraCastleScore(const Position& pos, STONE side)
{
    const int king = pos.m_king[side];
    if (side == 0)
        return king == 12 ? 10 : king == 11 ? 20 : king == 10 ? 30 : 0;
    return king == 78 ? 10 : king == 79 ? 20 : king == 80 ? 30 : 0;
}

// Counts the pawns on files where the side has an unpromoted pawn and the enemy has none. With
// files 1 and 2 against file 1, only the pawn on file 2 counts. files & (files - 1) removes the
// file just handled.
int Position::freePawns(STONE side) const
{
    int n = 0;
    for (unsigned files = m_pawnFiles[side] & ~m_pawnFiles[side ^ 1]; files; files &= files - 1)
        n += m_pawnsOnFile[side][__builtin_ctz(files)];
    return n;
}

// Counts the empty cells that unpromoted bishops and rooks can slide to; cells reached by
// capturing are left out, and so are promoted sliders and lances. Each line takes one lookup in
// s_freeRun with the occupancy kept by place and lift.
int Position::sliderMobility(STONE side) const
{
    int n = 0;
    auto run = [&](int c, int kind) {
        const LinePlace p = s_linePlace[c][kind];
        n += s_freeRun[p.bit][m_lineOcc[kind][p.line]];
    };
    forEachCell(m_bb[side][BISHOP], [&](int c) {
        run(c, 2);
        run(c, 3);
    });
    forEachCell(m_bb[side][ROOK], [&](int c) {
        run(c, 0);
        run(c, 1);
    });
    return n;
}

// The score from the view of `me`. All terms are differences, so swapping the sides negates it for
// the same historyCount. A larger distance sum counts against its owner, which rewards pieces with
// low distances to the enemy king. One cell of slider mobility weighs 5, a free pawn 1.
int Position::eval(STONE me, STONE other, int historyCount) const
{
    int score = m_material[me] - m_material[other] + freePawns(me) - freePawns(other) +
                5 * (sliderMobility(me) - sliderMobility(other)) + m_distance[other] - m_distance[me];
    // The castle term applies only while historyCount is below 40. A full castle score of 50 is
    // then worth 300, about three pawns on the board.
    if (historyCount < 40)
        score += 6 * (minoCastleScore(*this, me) - minoCastleScore(*this, other));
    return score;
}

}  // namespace shogi
