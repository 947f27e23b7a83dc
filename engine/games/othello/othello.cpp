/*
 * Plays the disc-turning games: onMove turns the enclosed lines, and the classes at the end choose
 * board, starting discs and cell weights. An 8 by 8 board also keeps its discs as two bitboards
 * for speed; other boards work from the cells alone. m_discs, m_free and m_key mirror the cells:
 * onMove updates them step by step, and syncBits must rebuild them after a change made elsewhere.
 * getListMoves offers the candidate cells to the engine; in classify mode onMove makes the move,
 * values it with classifyValue and takes it back.
 */
#include "engine/games/othello/othello.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/my64.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

using zu::u64;

// Indexed by cell number, row by row. A corner is worth most, as its disc cannot be turned; the
// cells next to it are negative because a disc there can open the corner to the opponent.
constexpr int CELL_WEIGHTS_8[64] = {
    500,  -240, 85, 69, 69, 85, -240, 500,   //
    -240, -130, 49, 23, 23, 49, -130, -240,  //
    85,   49,   1,  9,  9,  1,  49,   85,    //
    69,   23,   9,  32, 32, 9,  23,   69,    //
    69,   23,   9,  32, 32, 9,  23,   69,    //
    85,   49,   1,  9,  9,  1,  49,   85,    //
    -240, -130, 49, 23, 23, 49, -130, -240,  //
    500,  -240, 85, 69, 69, 85, -240, 500,
};

// The zeros cover the four blocked 3 by 3 areas that isAnnexationBlock describes. The eight ends
// of the remaining cross carry the 500, and the cells next to them inwards the -10.
constexpr int CELL_WEIGHTS_10[100] = {
    0,   0,   0, 500, 1,  1,  500, 0, 0,   0,    //
    0,   0,   0, -10, -1, -1, -10, 0, 0,   0,    //
    0,   0,   0, 1,   1,  1,  1,   0, 0,   0,    //
    500, -10, 1, 1,   1,  1,  1,   1, -10, 500,  //
    1,   -1,  1, 1,   1,  1,  1,   1, -1,  1,    //
    1,   -1,  1, 1,   1,  1,  1,   1, -1,  1,    //
    500, -10, 1, 1,   1,  1,  1,   1, -10, 500,  //
    0,   0,   0, 1,   1,  1,  1,   0, 0,   0,    //
    0,   0,   0, -10, -1, -1, -10, 0, 0,   0,    //
    0,   0,   0, 500, 1,  1,  500, 0, 0,   0,
};

// classifyValue reads these by index: cells, mobility, frontier, stable discs, edges, disc total,
// parity.
constexpr double DEFAULT_WEIGHTS[7] = {1.0, 10.0, 32.0, 900.0, 2.0, 1.0, 10.0};
// The registered weights and the field each one fills (the edge weight has no name).
constexpr char const* WEIGHT_NAMES[6] = {"Cell weight", "Mobility", "Frontier", "Stable", "Total", "Parity"};
constexpr int WEIGHT_FIELDS[6] = {0, 1, 2, 3, 5, 6};

constexpr int MACBETH_CLOSED[19] = {7, 9, 11, 22, 24, 26, 28, 41, 43, 45, 47, 49, 62, 64, 66, 68, 79, 81, 83};

inline int popCount(u64 b) { return __builtin_popcountll(b); }
// The one must be widened before the shift, as i runs up to 63.
inline u64 bit(int i) { return u64(1) << i; }

// The edge table, built once: a positional sum along the edge with the corner and its
// neighbour weighted most, a penalty for a disc beside an empty corner, then the values
// that fix the character of the common shapes.
std::array<int, OthelloBase::EDGE_CODES> buildEdgeTable()
{
    std::array<int, OthelloBase::EDGE_CODES> t{};
    constexpr int W[8] = {40, -12, 6, 3, 3, 6, -12, 40};
    for (int code = 0; code < OthelloBase::EDGE_CODES; ++code) {
        int digits[8];
        // The code is a base-3 number with the first cell of the edge as its lowest digit: 5 = 2 +
        // 1 * 3 gives digits 2, 1 and then zeros. Digit 1 is a disc of the side asked about, 2 one
        // of the opponent, 0 neither.
        for (int k = 0, c = code; k < 8; ++k, c /= 3)
            digits[k] = c % 3;
        int v = 0;
        for (int k = 0; k < 8; ++k)
            v += digits[k] == 1 ? W[k] : digits[k] == 2 ? -W[k] : 0;
        // A disc beside an empty corner gives the corner away; a run from an own corner holds.
        if (digits[0] == 0 && digits[1] == 1)
            v -= 15;
        if (digits[0] == 0 && digits[1] == 2)
            v += 15;
        if (digits[7] == 0 && digits[6] == 1)
            v -= 15;
        if (digits[7] == 0 && digits[6] == 2)
            v += 15;
        // The run is counted from digit 0, the corner where the reading starts. Digits 1, 1 and
        // six zeros give 40 - 12 = 28, and the run of two adds 8, so code 4 gets 36.
        for (int k = 0; k < 8 && digits[k] == 1; ++k)
            v += 4;
        for (int k = 0; k < 8 && digits[k] == 2; ++k)
            v -= 4;
        t[code] = std::max(-300, std::min(200, v));
    }
    // Digits not listed count as zero: {1, 2} is 1 + 2 * 3 = 7, and {1, 1, 1, 1} is 1 + 3 + 9 + 27
    // = 40.
    auto codeOf = [](std::initializer_list<int> digits) {
        int c = 0, p = 1;
        for (int d : digits) {
            c += d * p;
            p *= 3;
        }
        return c;
    };
    // These replace the computed sums, so they have to come after the loop. Each holds for the one
    // reading direction: the mirrored shape has another code and keeps its sum.
    t[0] = 0;
    t[codeOf({1})] = -7;
    t[codeOf({2})] = 5;
    t[codeOf({0, 1})] = 10;
    t[codeOf({1, 2})] = -42;
    t[codeOf({1, 1, 1, 1, 1, 1, 1, 1})] = 0;
    t[codeOf({2, 2, 2, 2, 2, 2, 2, 2})] = -100;
    t[codeOf({1, 1, 1, 1})] = -21;
    return t;
}

}  // namespace

// One pointer is shared by the games, so a start has to choose its table anew.
int const* OthelloBase::s_cellWeights = CELL_WEIGHTS_8;

int const* OthelloBase::edgeTable()
{
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even with several threads.
    static const std::array<int, EDGE_CODES> table = buildEdgeTable();
    return table.data();
}

OthelloBase::OthelloBase()
{
    m_againIsPass = true;  // the other side, without a disc to play, passes
    m_gameGroup = group_OTHELLO;
    m_rows = m_cols = 8;
    m_dimension = 8;
    m_moveKind = MOVES_PLACE;
    m_optionsMenu = false;
    m_markStyle = MARK_FREE;
    m_cellMarkStyle = CELL_MARK_SQUARE;
    m_notation = NOTATION_ALGEBRAIC;
    m_animationKind = ANIMATION_FLASH;
    m_rulesKey = "othello_move";
    m_infoKey = "othello_history";
    m_goalKey = "othello_goal";
    setDefaultEvaluationValues(-1);
}

void OthelloBase::setDefaultEV() { std::copy(DEFAULT_WEIGHTS, DEFAULT_WEIGHTS + 7, m_weights); }

void OthelloBase::setDefaultEvaluationValues(int side)
{
    setDefaultEV();
    // The first call registers the six named weights. Later calls reset their values: side 0 the
    // first column, side 1 the second, a negative side both. m_weights goes back to the defaults
    // in each case.
    if (m_vecEAttributes.empty()) {
        for (int i = 0; i < 6; ++i)
            addEA(WEIGHT_NAMES[i], m_weights[WEIGHT_FIELDS[i]]);
        return;
    }
    for (int i = 0; i < 6 && i < static_cast<int>(m_vecEAttributes.size()); ++i) {
        if (side <= 0)
            m_vecEAttributes[i].m_value[0] = DEFAULT_WEIGHTS[WEIGHT_FIELDS[i]];
        if (side == 1 || side < 0)
            m_vecEAttributes[i].m_value[1] = DEFAULT_WEIGHTS[WEIGHT_FIELDS[i]];
    }
}

void OthelloBase::setEV(int side)
{
    const int s = side == 1 ? 1 : 0;
    // Index 4 is not among WEIGHT_FIELDS, so the edge weight keeps its default of 2.0 whatever the
    // attributes say.
    for (int i = 0; i < 6 && i < static_cast<int>(m_vecEAttributes.size()); ++i)
        m_weights[WEIGHT_FIELDS[i]] = m_vecEAttributes[i].m_value[s];
}

void OthelloBase::onInit() { m_engine = XEngine::pMe; }

void OthelloBase::savePosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    // The cells are not saved here, only the counters that mirror them, so the two must be
    // restored together. A level out of range is ignored.
    m_saved[level] = {m_free, {m_discs[0], m_discs[1]}, m_key};
}

void OthelloBase::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    Saved const& s = m_saved[level];
    m_free = s.free;
    m_discs[0] = s.discs[0];
    m_discs[1] = s.discs[1];
    m_key = s.key;
}

// ---------------------------------------------------------------------------------------
// Start and set-up

void OthelloBase::onStart()
{
    m_engine = XEngine::pMe;
    // A game with another board replaces this table after onStart has returned.
    setWeight(CELL_WEIGHTS_8);
    calculateCorners();
    m_edgeLength = zu::setCorners(m_cornerRecords, *this);
    // Opposite directions form one axis: six directions make three, eight make four.
    m_axes = m_dimension == 6 ? 3 : 4;
    m_activeFlag = 0;
    // Bit i stands for cell i, which needs exactly 64 cells in eight rows of eight. This must be
    // settled before syncBits, which fills the bitboards only when it is set.
    m_bitPath =
        m_pBoard && m_pBoard->m_rows == 8 && m_pBoard->m_cols == 8 && m_dimension == 8 && m_pBoard->m_count == 64;
    m_cornerMask = m_bitPath ? bit(0) | bit(7) | bit(56) | bit(63) : 0;
    m_stable[0] = m_stable[1] = 0;
    syncBits();
}

void OthelloBase::syncBits()
{
    if (!m_pBoard)
        return;
    // Closed and blocked cells count neither as free nor as discs. Off the bit path both bitboards
    // stay zero, and only the free count, the key and the totals are renewed.
    m_discs[0] = m_discs[1] = 0;
    m_free = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            ++m_free;
        else if (m_bitPath && (c.m_stone == 0 || c.m_stone == 1))
            m_discs[c.m_stone] |= bit(i);
    }
    m_key = getHashKey();
    m_pBoard->calculateTotals();
}

void OthelloBase::placeCentre(int r0, int c0)
{
    BaseBoard& b = *m_pBoard;
    // Clears the whole board, so blocked cells must be written afterwards. The arguments name the
    // lower right of the four centre cells: (4, 4) puts side 1 on (3, 3) and (4, 4), side 0 on (3,
    // 4) and (4, 3).
    b.setBoardTo(STONE_FREE);
    b.m_cells[b.m_cellAt[r0 - 1][c0 - 1]].m_stone = 1;
    b.m_cells[b.m_cellAt[r0][c0]].m_stone = 1;
    b.m_cells[b.m_cellAt[r0 - 1][c0]].m_stone = 0;
    b.m_cells[b.m_cellAt[r0][c0 - 1]].m_stone = 0;
}

bool OthelloBase::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        // Closed cells are accepted on the six-direction board only; another unknown stone refuses
        // the position.
        if (c.m_stone == 0 || c.m_stone == 1)
            c.m_type = 0;
        else if (c.m_stone != STONE_FREE && !(c.m_stone == STONE_CLOSED && m_dimension == 6))
            return false;
    }
    // canPlace may read the bitboards, so they are rebuilt from the edited cells first. A position
    // where neither side can place is refused.
    syncBits();
    return canPlace(0) || canPlace(1);
}

void OthelloBase::onSetupModeEnd()
{
    syncBits();
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard)
        return;
    // The side to move that has no placement passes at once.
    const STONE side = m_pBoard->m_setupState == 1 ? static_cast<STONE>(m_pBoard->m_setupSide) : e->m_side;
    if (!canPlace(side) && canPlace(side ^ 1)) {
        // The engine, the board and the game each hold the side to move, so the three change
        // together.
        e->m_side = side ^ 1;
        m_pBoard->m_setupSide = side ^ 1;
        m_setupSide = side ^ 1;
    }
}

// ---------------------------------------------------------------------------------------
// Legal cells

int OthelloBase::legalCells(STONE side, CELL** out)
{
    int n = 0;
    if (!m_pBoard || (side != 0 && side != 1))
        return 0;
    if (m_bitPath) {
        // The lowest set bit gives the cell number and moves &= moves - 1 removes it, so the cells
        // come in rising order: bits 2 and 4 give cell 2, then cell 4.
        for (u64 moves = zu::genOthelloMoves(m_discs[side], m_discs[side ^ 1]); moves; moves &= moves - 1)
            out[n++] = &m_pBoard->m_cells[__builtin_ctzll(moves)];
        return n;
    }
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE && c.isMoveToCapture(side))
            out[n++] = &c;
    }
    return n;
}

bool OthelloBase::canPlace(STONE side)
{
    // Reads the bitboards and not the cells, so they must be in step; side must be 0 or 1, as it
    // is used as an index.
    if (m_bitPath)
        return zu::genOthelloMoves(m_discs[side], m_discs[side ^ 1]) != 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE && c.isMoveToCapture(side))
            return true;
    }
    return false;
}

// Counts the free cells and discs afresh without changing anything. It also compares the key that
// onMove updates by steps with one made in full, so it shows whether the two ways still match.
bool OthelloBase::stateAgrees() const
{
    if (!m_pBoard)
        return false;
    int free = 0;
    u64 d[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            ++free;
        else if (m_bitPath && (c.m_stone == 0 || c.m_stone == 1))
            d[c.m_stone] |= bit(i);
    }
    return free == m_free && d[0] == m_discs[0] && d[1] == m_discs[1] && m_key == getHashKey();
}

int OthelloBase::onSelectCell(CELL*, STONE side)
{
    if (!m_pBoard || m_pBoard->m_setupState == 1)
        return 0;
    // The bitboards are brought in step with the cells before the targets are worked out.
    if (m_bitPath)
        syncBits();
    zu::markLegalTargets(*this, side, false);
    return 0;
}

// ---------------------------------------------------------------------------------------
// Moves

MoveCode OthelloBase::endCode(int d) const
{
    // d is the mover's discs less the opponent's.
    if (d == 0)
        return MOVE_DRAWN;
    const bool moverAhead = d > 0;
    // The comparison works as an exclusive or: with d = 6 the mover has won, but with m_reverse
    // set true != true is false and the mover has lost.
    return moverAhead != m_reverse ? MOVE_WON : MOVE_LOST;
}

MoveCode OthelloBase::onMove(MOVE_TYPE type, CELL* to, CELL*)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!to || !e || !m_pBoard || to->m_stone != STONE_FREE)
        return MOVE_REJECTED;
    BaseBoard& b = *m_pBoard;
    const STONE m = e->m_side == 1 ? 1 : 0;
    const STONE o = m ^ 1;
    m_moveValue = 0.0;
    if (m_bitPath) {
        m_mover = m;
        m_opponent = o;
    }
    const bool push = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
    // The stack height and the copy of the mirrored state are taken before the first change;
    // classify mode returns to exactly these.
    const int mark = b.m_stackCount;
    const Saved before{m_free, {m_discs[0], m_discs[1]}, m_key};
    u64 key = m_key;
    int turned = 0;
    // Each direction is walked twice. The first walk only looks, since the discs may be turned
    // only when one of the mover's discs closes the line.
    for (int d = 0; d < m_dimension; ++d) {
        CELL* c = to->m_next[d];
        int k = 0;
        while (c && c->m_stone == o) {
            c = c->m_next[d];
            ++k;
        }
        // With two opposing discs and then one of the mover's, k is 2 and both turn. A line
        // without opposing discs, or one that ends at the edge or on a free or closed cell, is
        // left as it is.
        if (k == 0 || !c || c->m_stone != m)
            continue;
        for (c = to->m_next[d]; c->m_stone == o; c = c->m_next[d]) {
            // The cell has to be stacked before its stone changes, or undoing would restore the
            // turned disc.
            if (push)
                b.toStack(c);
            c->m_stone = m;
            if (type == MOVE_REAL)
                c->setAnimation(ANIMATION_TURN);
            if (m_bitPath) {
                m_discs[m] |= bit(c->m_index);
                m_discs[o] &= ~bit(c->m_index);
            }
            // Takes one colour's key out and puts the other's in. The same expression serves both
            // directions of the change, because exclusive or does not depend on which was present.
            key ^= g_myHashKeys.key(c->m_index, 0, 0) ^ g_myHashKeys.key(c->m_index, 1, 0);
            ++turned;
        }
    }
    // Until a line is closed nothing has been changed or stacked, so a refusal here needs no
    // undoing.
    if (turned == 0)
        return MOVE_REJECTED;
    if (push)
        b.toStack(to);
    to->m_stone = m;
    to->m_type = 0;
    if (m_bitPath)
        m_discs[m] |= bit(to->m_index);
    key ^= g_myHashKeys.key(to->m_index, m, 0);

    // Census of the position after the move.
    int mobM = 0, mobO = 0, d = 0, oDiscs = 0, frM = 0, frO = 0;
    double weightSum = 0.0;
    // Cells beyond the table weigh nothing. A hex board has m_rows 0 and so gets the limit 0; a
    // null table is covered as well.
    const int weightCells = m_bitPath ? 64 : (m_rows > 0 ? m_rows * m_cols : 0);
    auto weightOf = [&](int i) { return s_cellWeights && i < weightCells ? s_cellWeights[i] : 0; };
    if (m_bitPath) {
        mobM = popCount(zu::genOthelloMoves(m_discs[m], m_discs[o]));
        mobO = popCount(zu::genOthelloMoves(m_discs[o], m_discs[m]));
    }
    for (int i = 0; i < b.m_count; ++i) {
        CELL& c = b.m_cells[i];
        // Tag 1 is what an earlier classified move's stability count left behind. Tag 2, set by
        // the scan in getListMoves, stays, since those discs are stable for the whole list.
        if (c.m_tag == 1)
            c.m_tag = 0;
        if (c.m_stone == STONE_FREE) {
            if (!m_bitPath) {
                mobM += c.isMoveToCapture(m);
                mobO += c.isMoveToCapture(o);
            }
        } else if (c.m_stone == m) {
            ++d;
            weightSum += weightOf(i);
            frM += c.isFreeClosedCell();
        } else if (c.m_stone == o) {
            --d;
            ++oDiscs;
            weightSum -= weightOf(i);
            frO += c.isFreeClosedCell();
        }
    }

    MoveCode code;
    // When neither side can place, the game ends on the disc count, even with free cells left.
    if (mobM == 0 && mobO == 0)
        code = endCode(d);
    else if (oDiscs == 0)
        code = m_reverse ? MOVE_LOST : MOVE_WON;
    else if (mobO > 0)
        code = MOVE_DONE;
    else {
        // The opponent has no placement but the mover has one, so the same side goes on.
        code = MOVE_AGAIN;
        if (type == MOVE_REAL)
            b.setPrompt(e->isOponentHuman() ? MSG_MOVE_AGAIN : MSG_YOU_PASS_MOVE, false, 0);
    }

    const int index = std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE);
    // The key after the move is written in classify mode too, although m_key itself is put back
    // there.
    e->m_history[index].key = key;

    if (type == MOVE_CLASSIFY) {
        // The value needs the turned discs on the board and in the bitboards, so it is worked out
        // before the undoing. For codes above MOVE_AGAIN it stays 0.0.
        if (code <= MOVE_AGAIN)
            m_moveValue = classifyValue(m, o, d, before.free, mobM, mobO, frM, frO, weightSum);
        b.fromStack(mark);
        m_free = before.free;
        m_discs[0] = before.discs[0];
        m_discs[1] = before.discs[1];
        m_key = before.key;
        return code;
    }
    m_key = key;
    // A placement fills one free cell, however many discs it turns.
    --m_free;
    return code;
}

double OthelloBase::classifyValue(STONE m, STONE o, int d, int F, int mobM, int mobO, int frM, int frO,
                                  double weightSum)
{
    const int N = m_pBoard->m_count;
    // F is the free count before the move. Once it has been below m_levelCount the flag stays set
    // until the next onStart; with 11 that begins at 10 free cells.
    if (F < m_levelCount)
        m_activeFlag = 1;
    m_forcing = m_activeFlag;
    m_stable[0] = m_stable[1] = 0;
    // Stable discs grow from the corners, so the count is skipped while no corner holds a disc.
    if (m_bitPath) {
        if ((m_discs[0] | m_discs[1]) & m_cornerMask)
            stable8();
    } else if (m_dimension == 6) {
        stable6(1);
    } else if (uncoveredCornerCount() < 4) {
        stable(1);
    }
    m_moveClass = 0;
    for (STONE s = 0; s < 2; ++s) {
        // Stable discs cannot be turned any more, so more than half the cells settles the disc
        // majority: 33 on a board of 64. Class 2 means the mover has it, 3 the opponent.
        if (m_stable[s] > N / 2) {
            m_moveClass = s == m ? 2 : 3;
            break;
        }
    }
    double const* w = m_weights;
    double value = w[0] * weightSum + w[1] * (mobM - mobO) - w[2] * (frM - frO) + w[3] * (m_stable[m] - m_stable[o]);
    if (m_bitPath) {
        value += w[4] * (checkEdge(m) - checkEdge(o));
        // With the four corners taken the disc lead counts by its square, d * abs(d) keeping the
        // sign. For N = 64, F = 20, d = 6 and weight 1 this is 44 * 36 = 1584, and for d = -6 it
        // is -1584.
        if (((m_discs[0] | m_discs[1]) & m_cornerMask) == m_cornerMask)
            value += w[5] * (N - F) * d * std::abs(d);
        else
            value += (w[5] - F / 5) * d;
    } else {
        // F / 5 is a whole number, so the factor moves in steps. With weight 1 and F = 40 it is 1
        // - 8 = -7, and a disc lead costs; from F = 4 down it is 1, and the lead pays.
        value += (w[5] - F / 5) * d;
    }
    // F still includes the cell just filled, so an even F means that an odd number of free cells
    // is left to the opponent.
    value += F % 2 == 0 ? w[6] : -w[6];
    return m_reverse ? -value : value;
}

int OthelloBase::uncoveredCornerCount() const
{
    int n = 0;
    // A corner that does not exist counts as uncovered, like one that is free or blocked.
    for (int k = 0; k < 4; ++k)
        if (!m_corners[k] || (m_corners[k]->m_stone != 0 && m_corners[k]->m_stone != 1))
            ++n;
    return n;
}

int OthelloBase::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!m_pBoard || !e)
        return 0;
    // Old tags would pass for stable discs in the scans below, so they are wiped first.
    m_pBoard->setTagTo(0);
    // The stability pre-scan marks the discs it finds on the board; only the position on
    // the board shows them, so below the root it is skipped.
    if (m_dimension == 6)
        stable6(2);
    else if (m_gameCode != 50 && e->m_searchLevel == XEngine::ROOT_LEVEL)
        stable(2);
    int n = 0;
    if (m_bitPath) {
        syncBits();
        // The mirrored state is put back after each candidate, so that the next one starts from
        // the same position whatever the trial left there.
        const Saved kept{m_free, {m_discs[0], m_discs[1]}, m_key};
        for (u64 moves = zu::genOthelloMoves(m_discs[side], m_discs[side ^ 1]); moves; moves &= moves - 1) {
            n = e->addMoveToList(list, n, &m_pBoard->m_cells[__builtin_ctzll(moves)], nullptr, 0);
            m_free = kept.free;
            m_discs[0] = kept.discs[0];
            m_discs[1] = kept.discs[1];
            m_key = kept.key;
            // A winning move makes the rest of the list needless.
            if (n == LIST_WON)
                return LIST_WON;
        }
        return n;
    }
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL* c = &m_pBoard->m_cells[i];
        if (c->m_stone != STONE_FREE)
            continue;
        // Here free cells are offered without a legality test; onMove rejects those that turn
        // nothing.
        n = e->addMoveToList(list, n, c, nullptr, 0);
        if (n == LIST_WON)
            return LIST_WON;
    }
    return n;
}

// ---------------------------------------------------------------------------------------
// Evaluation helpers

int OthelloBase::checkEdge(STONE side) const
{
    if (!m_bitPath)
        return 0;
    int const* table = edgeTable();
    BaseBoard const& b = *m_pBoard;
    auto digit = [&](int r, int c) {
        const STONE s = b.m_cells[r * 8 + c].m_stone;
        return s == side ? 1 : (s == 0 || s == 1) ? 2 : 0;
    };
    int sum = 0;
    int codes[4] = {0, 0, 0, 0};
    // The edges are read clockwise, each from its own corner, so a corner disc enters two codes:
    // an own disc on cell 0 adds 1 to codes[0] and 3 to the power 7 = 2187 to codes[3].
    for (int k = 0, p = 1; k < 8; ++k, p *= 3) {
        codes[0] += digit(0, k) * p;      // top row from the top-left corner
        codes[1] += digit(k, 7) * p;      // right column from the top-right corner
        codes[2] += digit(7, 7 - k) * p;  // bottom row from the bottom-right corner
        codes[3] += digit(7 - k, 0) * p;  // left column from the bottom-left corner
    }
    for (int code : codes)
        sum += table[code];
    return sum;
}

void OthelloBase::stable8()
{
    u64 seeds[2] = {0, 0};
    for (int corner : {0, 56, 63, 7}) {
        for (STONE s = 0; s < 2; ++s) {
            if (!(m_discs[s] & bit(corner)))
                continue;
            // The opponent's discs serve as blockers, so the rays run along the two edges up to
            // the first of them. With own discs on 0, 1 and 2 and an opposing one on 3, the top
            // edge gives three.
            seeds[s] |= bit(corner) | (zu::rookAttacks(corner, m_discs[s ^ 1]) & m_discs[s]);
        }
    }
    // The seeds are sets of cells, so a disc reached from two corners counts once.
    m_stable[0] = popCount(seeds[0]);
    m_stable[1] = popCount(seeds[1]);
}

bool OthelloBase::isStable(CELL& cell, int mark)
{
    const STONE s = cell.m_stone;
    if (s != 0 && s != 1)
        return false;
    // A tagged disc was found earlier; it is confirmed but not added to m_stable again.
    if (cell.m_tag != 0)
        return true;
    // An anchor is a neighbour of the same colour already tagged as stable. The result therefore
    // depends on the order of the scan, which has to work inwards from the corners.
    auto anchors = [&](CELL const* c) { return c && c->m_tag != 0 && c->m_stone == s; };
    auto blocks = [&](CELL const* c) { return c && (c->m_stone == 0 || c->m_stone == 1) && !anchors(c); };
    auto meetsFree = [&](CELL const* c, int d) {
        for (; c; c = c->m_next[d])
            if (c->m_stone == STONE_FREE)
                return true;
        return false;
    };
    static constexpr int SQUARE_AXES[4] = {0, 2, 4, 6};
    for (int a = 0; a < m_axes; ++a) {
        // A direction is paired with its opposite: a and a + 3 on the six-direction board, so 2
        // goes with 5, and an even number with the next odd one otherwise.
        const int fwd = m_dimension == 6 ? a : SQUARE_AXES[a];
        const int bwd = m_dimension == 6 ? (a + 3) % 6 : fwd ^ 1;
        CELL const* f = cell.m_next[fwd];
        CELL const* g = cell.m_next[bwd];
        const bool fwdOpen = !anchors(f) && meetsFree(f, fwd);
        const bool bwdFree = !anchors(g) && meetsFree(g, bwd);
        // A disc can be turned along an axis when both sides are open, or when opposing or
        // unproved discs stand on both sides and one of the lines still reaches a free cell.
        if (fwdOpen && bwdFree)
            return false;
        const bool lineOpen = fwdOpen || bwdFree;
        if (blocks(f) && blocks(g) && lineOpen)
            return false;
    }
    // Reached only when no axis failed. The tag makes this disc an anchor for those examined
    // later.
    cell.m_tag = mark;
    ++m_stable[s];
    return true;
}

int OthelloBase::stable(int mark)
{
    m_stable[0] = m_stable[1] = 0;
    if (!m_pBoard || m_rows <= 0 || m_cols <= 0)
        return 0;
    BaseBoard& b = *m_pBoard;
    const int N = b.m_count;
    auto at = [&](int r, int c) -> CELL* {
        if (r < 0 || c < 0 || r >= m_rows || c >= m_cols)
            return nullptr;
        return &b.m_cells[b.m_cellAt[r][c]];
    };
    auto occupied = [](CELL const* c) { return c && (c->m_stone == 0 || c->m_stone == 1); };
    for (int r = 0;; ++r) {
        bool anyStable = false, anyNew = false;
        for (int i = 0; i < m_cols; ++i) {
            for (int k = 0; k < 4; ++k) {
                // The four corners are worked at once by mirroring: on 8 by 8, r = 0 and i = 1
                // give (0, 1), (7, 1), (0, 6) and (7, 6). The transposed cell below covers the
                // columns in the same way.
                const int pr = k == 0 || k == 2 ? r : m_rows - 1 - r;
                const int pc = k < 2 ? i : m_cols - 1 - i;
                CELL* p = at(pr, pc);
                if (!occupied(p))
                    continue;
                if (p->m_tag != 0) {
                    anyStable = true;
                    // m_stable was zeroed on entry, so a disc tagged by a scan with another mark
                    // has to be added here.
                    if (p->m_tag != mark)
                        ++m_stable[p->m_stone];
                } else if (r == 0 && i == 0) {
                    // No line passes through a corner, so its disc is stable without a test and
                    // starts the chain.
                    p->m_tag = mark;
                    ++m_stable[p->m_stone];
                    anyStable = true;
                } else if (isStable(*p, mark)) {
                    p->m_value = 1;
                    anyStable = true;
                } else {
                    break;
                }
                if (pr != pc) {
                    CELL* t = at(pc, pr);
                    if (occupied(t) && t->m_tag == 0) {
                        if (isStable(*t, mark)) {
                            t->m_value = 1;
                            anyNew = true;
                        }
                    } else if (occupied(t) && t->m_tag != mark) {
                        ++m_stable[t->m_stone];
                    }
                }
            }
        }
        // Stops when a round has found nothing stable, since later rows would have no anchors,
        // when one side holds more than half the cells, or at the last row.
        if ((!anyStable && !anyNew) || m_stable[0] > N / 2 || m_stable[1] > N / 2 || r + 1 >= m_rows)
            break;
    }
    return m_stable[0] + m_stable[1];
}

int OthelloBase::stable6(int mark)
{
    m_stable[0] = m_stable[1] = 0;
    if (!m_pBoard)
        return 0;
    for (MyCorner const& corner : m_cornerRecords) {
        CELL const* c = corner.m_corner;
        if (!c || (c->m_stone != 0 && c->m_stone != 1))
            continue;
        // The corner disc itself is the one; the two edges add their discs of the same colour.
        int count = 1;
        for (int const* edge : {corner.m_edge1, corner.m_edge2}) {
            for (int k = 0; edge && k < m_edgeLength; ++k) {
                CELL* e = m_pBoard->cell(edge[k]);
                if (!e || e->m_stone != c->m_stone)
                    continue;
                // Two corners can share an edge. A disc carrying this call's mark has been counted
                // already, while one tagged by another scan still counts.
                if (e->m_tag == 0) {
                    e->m_tag = mark;
                    ++count;
                } else if (e->m_tag != mark) {
                    ++count;
                }
            }
        }
        m_stable[c->m_stone] += count;
    }
    return m_stable[0] + m_stable[1];
}

// ---------------------------------------------------------------------------------------
// Perft: every placement is a turn, a forced pass is one turn, an ended game has none.

std::uint64_t OthelloBase::perftTurns(STONE side, int depth)
{
    if (!m_engine)
        m_engine = XEngine::pMe;
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses},
                          [this](STONE s) { return canPlace(s ^ 1); });
}

void OthelloBase::legalMoves(STONE side, zu::MoveList& out)
{
    CELL* cells[MAX_CELLS];
    const int n = legalCells(side, cells);
    // A placement has no cell of origin, hence the -1.
    for (int i = 0; i < n; ++i)
        out.add(cells[i]->m_index, -1);
}

// ---------------------------------------------------------------------------------------
// The variants

Othello::Othello()
{
    m_gameCode = 50;
    m_name = MSG_GAME_OTHELLO;
    m_levelCount = 11;
    m_depthOffset = 1;
    m_useTT = true;
    m_helpPage = "othello";
    m_wikiPage = "Reversi";  // the encyclopedia's "Othello" is the play
}

void Othello::onBegin(bool)
{
    // onStart decides on the bit path before there are discs to read; placeCentre then writes the
    // cells, so the state must be synchronised once more. The game begins with 60 free cells.
    onStart();
    placeCentre(4, 4);
    syncBits();
    if (m_pBoard)
        m_pBoard->selectCell(nullptr, nullptr);
}

// The root level and the three below it search up to 15 moves, deeper levels 6.
int Othello::getMaxMovesForSearch(int level) const { return XEngine::ROOT_LEVEL - level < 4 ? 15 : 6; }

OthelloReverse::OthelloReverse()
{
    m_gameCode = 51;
    m_name = MSG_GAME_ANTI_OTHELLO;
    m_levelCount = 11;
    m_depthOffset = 1;
    m_useTT = true;
    // This flag turns round the result in endCode and the sign of the value in classifyValue; the
    // moves themselves stay the same.
    m_reverse = true;
    m_helpPage = "reverse_othello";
}

void OthelloReverse::onBegin(bool)
{
    onStart();
    placeCentre(4, 4);
    syncBits();
    if (m_pBoard)
        m_pBoard->selectCell(nullptr, nullptr);
}

Annexation::Annexation()
{
    m_gameCode = 241;
    m_name = MSG_GAME_ANNEXATION;
    m_rows = m_cols = 10;
    m_levelCount = 9;
    m_helpPage = "othello";
    m_helpOverride = "annexation";
}

namespace {
// Four corner areas of 3 by 3 take 36 of the 100 cells and leave a cross of 64: (2, 7) is blocked,
// (3, 0) is not.
bool isAnnexationBlock(int r, int c) { return (r < 3 || r > 6) && (c < 3 || c > 6); }
}  // namespace

void Annexation::onBegin(bool)
{
    onStart();
    // The centre is placed first because it clears the board and would wipe the blocked cells.
    placeCentre(5, 5);
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i)
        if (isAnnexationBlock(b.m_cells[i].m_row, b.m_cells[i].m_col))
            b.m_cells[i].m_stone = BLOCKED;
    // Must follow onStart, which has installed the 8 by 8 table.
    setWeight(CELL_WEIGHTS_10);
    syncBits();
    b.selectCell(nullptr, nullptr);
}

int Annexation::stable(int)
{
    // Stability is not counted on this board: the tags are wiped and both counts are zero.
    if (m_pBoard)
        m_pBoard->setTagTo(0);
    m_stable[0] = m_stable[1] = 0;
    return 0;
}

bool Annexation::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != 100)
        return false;
    // The blocked corners come back as written free cells; a disc there is refused.
    for (int i = 0; i < 100; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (!isAnnexationBlock(c.m_row, c.m_col))
            continue;
        if (c.m_stone == 0 || c.m_stone == 1)
            return false;
        c.m_stone = BLOCKED;
    }
    // A blocked stone outside the corner areas becomes free, so the shape of the board is the same
    // whatever was set up.
    for (int i = 0; i < 100; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == BLOCKED && !isAnnexationBlock(c.m_row, c.m_col))
            c.m_stone = STONE_FREE;
    }
    bool blocked = true;
    for (int i = 0; i < 100 && blocked; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == BLOCKED)
            continue;
        if (c.m_stone == 0 || c.m_stone == 1)
            c.m_type = 0;
        else if (c.m_stone != STONE_FREE)
            blocked = false;
    }
    if (!blocked)
        return false;
    syncBits();
    return canPlace(0) || canPlace(1);
}

MacBeth::MacBeth()
{
    m_gameCode = 238;
    m_name = MSG_GAME_MACBETH;
    // With no rows or columns the square-board helpers have nothing to work on, and the six
    // directions choose stable6 for stability.
    m_rows = m_cols = 0;
    m_dimension = 6;
    m_hexShortRow = 6;
    m_hexLongRow = 11;
    m_levelCount = 9;
    m_layout = LAYOUT_HEX;
    m_rulesKey = "macbeth_move";
    m_infoKey = "macbeth_history";
    m_goalKey = "macbeth_goal";
    m_helpPage = "macbeth";
}

void MacBeth::onBegin(bool)
{
    onStart();
    // Without a table the cell-weight term of the value is zero.
    setWeight(nullptr);
    BaseBoard& b = *m_pBoard;
    b.setBoardTo(STONE_FREE);
    // A closed cell is neither free nor a disc, so nothing can be placed there and a line of discs
    // ends at it.
    for (int i : MACBETH_CLOSED)
        if (CELL* c = b.cell(i))
            c->m_stone = STONE_CLOSED;
    for (int i : {34, 46, 55})
        if (CELL* c = b.cell(i))
            c->m_stone = 0;
    for (int i : {35, 44, 56})
        if (CELL* c = b.cell(i))
            c->m_stone = 1;
    // The bitboards stay empty on this board; the call is needed for the free count, the key and
    // the totals.
    syncBits();
    b.selectCell(nullptr, nullptr);
}
