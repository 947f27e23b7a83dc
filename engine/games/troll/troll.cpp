/*
 * Runs a game of dropped and turned stones on two 64-bit sets, where bit i is cell i, counted row
 * by row. openCells and flips derive the moves and their effect from the sets; onMove updates sets
 * and key, decides the result, then either scores the move and takes it back or copies it to the
 * board's cells. isSetupModeDone goes the other way and fills the sets from the cells. In a search
 * the sets are saved by level and the cells by the board's stack, so both must be rewound
 * together.
 */
#include "engine/games/troll/troll.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

using u64 = std::uint64_t;

constexpr u64 COL_A = 0x0101010101010101ULL;
constexpr u64 COL_H = 0x8080808080808080ULL;
constexpr u64 ROW_1 = 0xFFULL;
// Row 0 is the lowest byte and row 7 the highest, so each side loses 16 cells and has 48 open ones
// on an empty board.
constexpr u64 ROW_8 = 0xFFULL << 56;
// Cells closed to each side's drops.
constexpr u64 CLOSED[2] = {ROW_1 | ROW_8, COL_A | COL_H};

inline int popcount(u64 b) { return __builtin_popcountll(b); }
// The builtin is undefined for zero, so callers test that the set is not empty first.
inline int lowest(u64 b) { return __builtin_ctzll(b); }

// The masks stop a sideways step from wrapping into the next row: without ~COL_H, cell 7 would
// count cell 8, at the far end of row 1, as its neighbour. Steps off the top or bottom fall out of
// the 64 bits. The result may include cells of b itself.
inline u64 orthoNeighbours(u64 b) { return (b << 8) | (b >> 8) | ((b & ~COL_H) << 1) | ((b & ~COL_A) >> 1); }

// Read in pairs: entry d of both arrays gives one direction, four straight ones first, then the
// diagonals.
constexpr int kDR[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int kDC[8] = {0, 0, -1, 1, -1, 1, 1, -1};

// Weights of the cells for each side, row 0 first.
constexpr int kCellWeight[2][64] = {
    {0,  0, 0,  0,  0,  0,  0, 0,  8, 0, 0, 0, 0, 0, 0, 8, 9, 0, 14, 15, 15, 14, 0, 9, 10, 0, 15, 20, 20, 15, 0, 10,
     10, 0, 14, 15, 15, 14, 0, 10, 9, 0, 0, 4, 0, 0, 0, 9, 8, 0, 0,  0,  0,  0,  0, 8, 0,  0, 0,  0,  0,  0,  0, 10},
    {0, 8, 9,  10, 10, 8,  9, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 14, 15, 15, 14, 0, 0, 0, 0, 15, 20, 20, 15, 0, 0,
     0, 0, 14, 15, 15, 14, 0, 0, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0, 0, 0, 8, 9,  10, 10, 8,  9, 0},
};

// Values and names follow the order of the Weight enum, by which onMove indexes m_w; a new weight
// needs its place in all three.
constexpr double kDefaults[Troll::WEIGHTS] = {0.5, 50, 5, 1, 2};
char const* const kNames[Troll::WEIGHTS] = {"Cell weight", "Max Size", "Avg Size", "Tool stones", "Tool Groups"};
// Limits by search level. The first, 50, exceeds the 48 cells a side can have open, so it cuts off
// no drop.
constexpr int kBeam[8] = {50, 15, 15, 15, 10, 10, 10, 6};
constexpr double kLosing = -29999999.0;

}  // namespace

Troll::Troll()
{
    m_againIsPass = true;  // the other side, without an open cell, passes
    m_gameCode = 206;
    m_rows = 8;
    m_cols = 8;
    m_dimension = 8;
    static const int sizes[] = {8, 8, 0, 0};
    m_sizes = sizes;
    m_gameGroup = group_OTHELLO;
    m_name = MSG_GAME_TROLL;
    m_moveKind = MOVES_PLACE;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 8;
    m_useTT = true;
    m_animationKind = ANIMATION_FLASH;
    m_rulesKey = "troll_move";
    m_infoKey = "troll_history";
    m_goalKey = "troll_goal";
    m_helpPage = "troll";
    setDefaultEvaluationValues(-1);
}

void Troll::setEV(int side) { zu::takeWeights(*this, WEIGHTS, side, m_w); }

void Troll::setDefaultEvaluationValues(int side) { zu::resetWeights(*this, {kNames, kDefaults, WEIGHTS}, side, m_w); }

void Troll::onInit() { m_engine = XEngine::pMe; }

// The cells closed to the side about to move are dotted.
void Troll::markClosed(STONE side)
{
    m_pBoard->setAvailable(CELL_AVAILABLE, true);
    m_pBoard->setAvailable(CLOSED[side & 1], CELL_NOT_AVAILABLE);
}

int Troll::onSelectCell(CELL* cell, STONE side)
{
    // Only a call without a cell refreshes the dots; a clicked cell changes nothing.
    if (!cell && m_pBoard && (side == 0 || side == 1))
        markClosed(side);
    return 0;
}

void Troll::onBegin(bool)
{
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    m_bits.sets[0] = m_bits.sets[1] = 0;
    // The empty board has key 0, and onMove builds on it by XOR with each stone dropped or turned.
    m_bits.key = 0;
    m_markStyle = MARK_UNAVAILABLE;
    markClosed(0);
}

bool Troll::isSetupModeDone()
{
    BaseBoard& b = *m_pBoard;
    // The sets are rebuilt from the cells before the checks below, which read m_bits and not the
    // board.
    m_bits.sets[0] = m_bits.sets[1] = 0;
    for (int i = 0; i < 64; ++i) {
        CELL& c = b.m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            c.m_type = 0;
            m_bits.sets[c.m_stone] |= 1ULL << i;
        } else if (c.m_stone != STONE_FREE) {
            b.setPrompt("Only stones of the two sides may stand on the board", false, 0, nullptr);
            return false;
        }
    }
    // In play this cannot arise: drops avoid these cells, and an edge cell lies between two others
    // only along that edge, where the side has no stones to turn it with.
    if ((m_bits.sets[0] & CLOSED[0]) || (m_bits.sets[1] & CLOSED[1])) {
        b.setPrompt("A stone stands on a cell closed to its side", false, 0, nullptr);
        return false;
    }
    if (joins(0) || joins(1)) {
        b.setPrompt("A side has already joined its edges", false, 0, nullptr);
        return false;
    }
    // The stones were placed without onMove, so the key is computed afresh here rather than
    // carried on.
    m_bits.key = getHashKey();
    if (m_engine)
        markClosed(m_engine->m_side);
    return true;
}

Troll::u64 Troll::openCells(STONE side) const { return ~(m_bits.sets[0] | m_bits.sets[1]) & ~CLOSED[side & 1]; }

// An empty list has two meanings, a joined side or a board where neither side can drop. A lone
// pass is listed only when the other side can still drop, so two passes never follow each other.
void Troll::legalMoves(STONE side, zu::MoveList& out) const
{
    if (joins(0) || joins(1))
        return;
    u64 open = openCells(side);
    if (!open) {
        // A side without a cell passes while the other still has one.
        if (openCells(side ^ 1))
            out.addPass();
        return;
    }
    // open & (open - 1) clears the lowest bit, so the cells come out in rising order.
    for (; open; open &= open - 1)
        out.add(lowest(open), -1);
}

// Follows enemy stones outward in eight directions and keeps a run only if it ends at an own
// stone. For a drop on 26 with enemies on 27 and 28 and an own stone on 29, bits 27 and 28 are
// returned; if 29 is empty or the run leaves the board, that direction gives nothing. The sets
// must still be as they were before the drop.
Troll::u64 Troll::flips(int cell, STONE side) const
{
    const u64 own = m_bits.sets[side], other = m_bits.sets[side ^ 1];
    const int r0 = cell / 8, c0 = cell % 8;
    u64 all = 0;
    for (int d = 0; d < 8; ++d) {
        u64 line = 0;
        int r = r0 + kDR[d], c = c0 + kDC[d];
        for (; r >= 0 && r < 8 && c >= 0 && c < 8 && (other >> (r * 8 + c) & 1); r += kDR[d], c += kDC[d])
            line |= 1ULL << (r * 8 + c);
        if (line && r >= 0 && r < 8 && c >= 0 && c < 8 && (own >> (r * 8 + c) & 1))
            all |= line;
    }
    return all;
}

// Adds neighbours within stones until a round brings nothing new; as the set can only grow, the
// loop ends. A cell without a stone gives 0.
Troll::u64 Troll::group(u64 stones, int cell) const
{
    u64 g = 1ULL << cell;
    if (!(stones & g))
        return 0;
    for (;;) {
        const u64 next = (g | orthoNeighbours(g)) & stones;
        if (next == g)
            return g;
        g = next;
    }
}

bool Troll::joins(STONE side) const
{
    const u64 own = m_bits.sets[side & 1];
    const u64 from = side == 0 ? COL_A : ROW_1;
    const u64 to = side == 0 ? COL_H : ROW_8;
    for (u64 start = own & from; start; start &= start - 1) {
        const u64 g = group(own, lowest(start));
        if (g & to)
            return true;
        start &= ~g;
    }
    return false;
}

// Measures each group once, removing it from left after the flood. Spans are differences of
// columns or rows, so a single stone has span 0 and a group across the whole board 7. For side 0
// the own direction is columns, for side 1 rows; stones of side 0 on cells 9, 10 and 11 give own
// span 2 and other span 0.
Troll::Groups Troll::analyse(STONE side) const
{
    Groups out;
    for (u64 left = m_bits.sets[side]; left;) {
        const u64 g = group(m_bits.sets[side], lowest(left));
        left &= ~g;
        int minR = 8, maxR = -1, minC = 8, maxC = -1;
        for (u64 b = g; b; b &= b - 1) {
            const int i = lowest(b);
            minR = std::min(minR, i / 8);
            maxR = std::max(maxR, i / 8);
            minC = std::min(minC, i % 8);
            maxC = std::max(maxC, i % 8);
        }
        const int own = side == 0 ? maxC - minC : maxR - minR;
        const int other = side == 0 ? maxR - minR : maxC - minC;
        ++out.count;
        out.spanTotal += own;
        out.largest = std::max(out.largest, own);
        out.largestOther = std::max(out.largestOther, other);
    }
    return out;
}

// The index is held below 64 because a larger shift would be undefined.
bool Troll::isValidMove(CELL* to, CELL* from)
{
    return to && !from && m_engine && to->m_index < 64 && (openCells(m_engine->m_side) >> to->m_index & 1);
}

// A null target means a pass. Sets and key change first and the cells last, so MOVE_CLASSIFY can
// score a drop without touching the board.
MoveCode Troll::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || from)
        return MOVE_REJECTED;
    const STONE side = e->m_side;
    const STONE opp = side ^ 1;
    // The side indexes two-element arrays below, so other values are turned away first.
    if (side < 0 || side > 1)
        return MOVE_REJECTED;
    if (!to) {
        // A pass, only for a side without an open cell.
        if (openCells(side) || !openCells(opp))
            return MOVE_REJECTED;
        if (type == MOVE_CLASSIFY)
            m_moveValue = 0;
        return MOVE_DONE;
    }
    if (!isValidMove(to, nullptr))
        return MOVE_REJECTED;
    const zu::SideBits before = m_bits;
    const int cell = to->m_index;
    // Taken before the sets change, while the enemy runs are still there to be found.
    const u64 turned = flips(cell, side);

    // The drop and the turned stones.
    m_bits.sets[side] |= (1ULL << cell) | turned;
    m_bits.sets[opp] &= ~turned;
    m_bits.key ^= g_myHashKeys.key(cell, side, 0);
    BaseBoard& b = *m_pBoard;
    for (u64 t = turned; t; t &= t - 1) {
        const int i = lowest(t);
        // A turned stone leaves the key as the opponent's and enters it as the mover's, hence two
        // terms per cell.
        m_bits.key ^= g_myHashKeys.key(i, side, 0) ^ g_myHashKeys.key(i, opp, 0);
    }

    MoveCode code = MOVE_DONE;
    // A win is tested before open cells, so a joining drop that also fills the board still wins.
    // MOVE_AGAIN means the opponent is blocked but the mover is not.
    if (joins(side))
        code = MOVE_WON;
    else if (!openCells(opp))
        code = openCells(side) ? MOVE_AGAIN : MOVE_DRAWN;

    if (type == MOVE_CLASSIFY) {
        m_moveClass = 0;
        m_forcing = 0;
        if (code == MOVE_DONE || code == MOVE_AGAIN) {
            const Groups mine = analyse(side), theirs = analyse(opp);
            // A span of 6 covers seven of the eight columns or rows, one short of a join. The move
            // is scored as lost whatever else it gains.
            if (theirs.largest >= 6) {
                m_moveClass = 3;
                m_moveValue = kLosing;
            } else {
                const u64 empty = ~(m_bits.sets[0] | m_bits.sets[1]);
                // Counts stones with at least one empty neighbour, each once however many such
                // neighbours it has.
                const int nearMine = popcount(m_bits.sets[side] & orthoNeighbours(empty));
                const int nearTheirs = popcount(m_bits.sets[opp] & orthoNeighbours(empty));
                double weights = 0;
                for (u64 s = m_bits.sets[0]; s; s &= s - 1)
                    weights += kCellWeight[0][lowest(s)];
                for (u64 s = m_bits.sets[1]; s; s &= s - 1)
                    weights -= kCellWeight[1][lowest(s)];
                // The sum was taken as side 0 minus side 1, while the terms below compare mover
                // with opponent.
                if (side == 1)
                    weights = -weights;
                // Integer division drops the fraction: spans 3 and 0 average 1. A side without
                // stones gets 0 instead of a division by zero.
                const int avgMine = mine.count ? mine.spanTotal / mine.count : 0;
                const int avgTheirs = theirs.count ? theirs.spanTotal / theirs.count : 0;
                m_moveValue = m_w[MAX_SIZE] * (mine.largest - theirs.largest) + m_w[AVG_SIZE] * (avgMine - avgTheirs) +
                              m_w[STONES] * (popcount(m_bits.sets[side]) - popcount(m_bits.sets[opp])) +
                              (theirs.largestOther - mine.largestOther) + m_w[GROUPS] * (theirs.count - mine.count) +
                              4.0 * (nearMine - nearTheirs) + m_w[CELL_WEIGHT] * weights;
            }
        }
        // The cells were never written, so restoring sets and key undoes the whole trial.
        m_bits = before;
        return code;
    }

    // The cells follow.
    if (type == MOVE_SEARCH)
        b.toStack(to);
    to->m_stone = side;
    to->m_type = 0;
    for (u64 t = turned; t; t &= t - 1) {
        CELL& c = b.m_cells[lowest(t)];
        if (type == MOVE_SEARCH)
            b.toStack(&c);
        c.m_stone = side;
        if (type == MOVE_REAL)
            c.setAnimation(ANIMATION_TURN);
    }
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_bits.key;
    // The dots show who drops next: after MOVE_AGAIN that is the mover once more. Search moves
    // leave them alone.
    if (type == MOVE_REPLAY || type == MOVE_REAL)
        markClosed(code == MOVE_AGAIN ? side : opp);
    return code;
}

int Troll::getListMoves(GAMEMOVE* list, STONE side) { return zu::listLegalMoves(*this, *m_engine, list, side); }

void Troll::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = m_bits;
}

void Troll::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    // Restores sets and key only; the cells have to be brought back from the board's stack.
    m_bits = m_saved[level];
}

int Troll::getMaxMovesForSearch(int level) const { return zu::beamWidth(level, kBeam, 8); }

std::uint64_t Troll::perftTurns(STONE side, int depth)
{
    // MOVE_AGAIN is counted as a pass by the blocked side, in line with m_againIsPass and with the
    // pass that legalMoves lists.
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses});
}
