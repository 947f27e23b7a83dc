/*
 * Answers questions about one cell by walking its neighbour links: counts of stones and free
 * cells, distances and directions, captures, and the class of a five-in-a-row move made there. The
 * row evaluation works in two stages that share the cells' records. checkCaptures adds to the
 * exposure counters and stores capture weights; checkCell reads both, so the captures have to be
 * up to date first. checkCell then lets readLines describe the directions, joins opposite ones
 * into axes, classifies each axis and leaves several rows at once to classifyRows.
 */
#include "engine/cell.h"

#include <algorithm>
#include <cstdlib>

const int DR[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
const int DC[8] = {0, 0, -1, 1, -1, 1, 1, -1};
const int RELATED[8] = {1, 0, 3, 2, 5, 4, 7, 6};
// With eight directions, slots i and i + 4 are opposite: slot 2 holds direction 4 and slot 6 holds
// direction 5. checkCell relies on this order when it joins two line records into an axis.
const int DIRECTION[8] = {0, 2, 4, 6, 1, 3, 5, 7};
const int DR_ROOK[4] = {-1, 0, 1, 0};
const int DC_ROOK[4] = {0, -1, 0, 1};
const int DR_BISHOP[4] = {-1, 1, 1, -1};
const int DC_BISHOP[4] = {-1, -1, 1, 1};
const int DR_HORSE[8] = {2, 2, -2, -2, 1, -1, 1, -1};
const int DC_HORSE[8] = {1, -1, 1, -1, 2, 2, -2, -2};
const int HEX_DA[6] = {-1, 0, 1, 1, 0, -1};
const int HEX_DB[6] = {1, 2, 1, -1, -2, -1};

int CELL::m_dimension = 8;
std::atomic<int> CELL::ANIMATION_STEPS_FOR_TURN{100};

namespace {
inline bool isSide(STONE s) { return s == STONE_X || s == STONE_O; }
// Without a table a class number is its own rank, so ONE_SHORT_OPEN (26) then outranks
// DOUBLE_ONE_SHORT (21); a table may order them differently.
inline int rankOf(MoveRowPos const* table, MOVE_ROW_TYPE t) { return table ? table[t].value : t; }
// Compares the class numbers themselves, not the ranks of the table.
inline void raise(int& value, int to)
{
    if (value < to)
        value = to;
}
}  // namespace

void CELL::setAnimation(ANIMATION kind)
{
    m_animation = kind;
    // The type is copied at the start, so a later change of m_type does not alter the type
    // recorded for this animation.
    m_animationType = m_type;
    const int turn = ANIMATION_STEPS_FOR_TURN.load(std::memory_order_relaxed);
    switch (kind) {
    case ANIMATION_FLASH:
        m_animationSteps = 15;
        break;
    case ANIMATION_SLIDE:
        m_animationSteps = ANIMATION_STEPS_FOR_MOVE;
        break;
    case ANIMATION_HALF_TURN:
    case ANIMATION_HALF_TURN_2:
        m_animationSteps = turn / 2;
        break;
    case ANIMATION_TURN:
        m_animationSteps = turn;
        break;
    // Any other kind keeps the step count that an earlier call left.
    default:
        break;
    }
}

int CELL::countStones(STONE s) const
{
    int n = 0;
    for (int d = 0; d < m_dimension; ++d)
        if (m_next[d] && m_next[d]->m_stone == s)
            ++n;
    return n;
}

int CELL::countHorseCells(STONE s) const
{
    int n = 0;
    // The loop depends on the closing null, which is why m_horse has nine slots for at most eight
    // targets.
    for (int k = 0; m_horse[k]; ++k)
        if (m_horse[k]->m_stone == s)
            ++n;
    return n;
}

int CELL::countKingMoves() const { return countStones(STONE_FREE); }

int CELL::countFreeCells()
{
    m_freeCount = countStones(STONE_FREE);
    return m_freeCount;
}

// Stops as soon as limit free neighbours are found, for callers that only need to know whether
// there are that many. m_freeCount then holds the capped number, not the full count.
int CELL::countFreeCells(int limit)
{
    int n = 0;
    for (int d = 0; d < m_dimension && n < limit; ++d)
        if (m_next[d] && m_next[d]->m_stone == STONE_FREE)
            ++n;
    m_freeCount = n;
    return n;
}

// Adds up the free cells along each direction until a stone, a closed cell or the edge. With four
// directions the same loop counts rook moves.
int CELL::countQueenMoves() const
{
    int n = 0;
    for (int d = 0; d < m_dimension; ++d)
        for (CELL const* c = m_next[d]; c && c->m_stone == STONE_FREE; c = c->m_next[d])
            ++n;
    return n;
}

// Positive when side s has more neighbouring stones than the other side: three against one gives
// 2.
int CELL::countDifForClosedCells(STONE s) const { return countStones(s) - countStones(s == 0 ? 1 : 0); }

// Returns the number of free neighbours and adds to beyond the free cells two steps away in a
// straight line. beyond is not reset here, so the caller must set its starting value. The two
// flags tell whether a stone or a closed cell may be stepped over; a free neighbour can always be
// passed.
int CELL::calculateFreeClosedCells(bool throughStones, bool throughClosed, int& beyond) const
{
    int free = 0;
    for (int d = 0; d < m_dimension; ++d) {
        CELL const* n = m_next[d];
        if (!n)
            continue;
        bool pass;
        if (n->m_stone == STONE_FREE) {
            ++free;
            pass = true;
        } else if (n->m_stone == STONE_CLOSED) {
            pass = throughClosed;
        } else {
            pass = throughStones;
        }
        if (pass && n->m_next[d] && n->m_next[d]->m_stone == STONE_FREE)
            ++beyond;
    }
    return free;
}

bool CELL::isFreeClosedCell() const
{
    for (int d = 0; d < m_dimension; ++d)
        if (m_next[d] && m_next[d]->m_stone == STONE_FREE)
            return true;
    return false;
}

bool CELL::isFreeHorseMove() const
{
    for (int k = 0; m_horse[k]; ++k)
        if (m_horse[k]->m_stone == STONE_FREE)
            return true;
    return false;
}

int CELL::size(CELL const* other, int kind) const
{
    if (m_dimension == 6) {
        // Hexagonal distance in doubled-width coordinates: every step changes a by at most
        // one, and a step that keeps a changes b by two.
        const int da = std::abs(m_gridRow - other->m_gridRow);
        const int db = std::abs(m_gridCol - other->m_gridCol);
        // For da = 1 and db = 5 this gives 1 + (5 - 1) / 2 = 3 steps: one diagonal step covers 1
        // in both, two horizontal ones the remaining 4. When db is below da the diagonal steps
        // suffice, and max keeps the second term from going negative.
        return da + std::max(0, (db - da) / 2);
    }
    const int dr = std::abs(m_row - other->m_row);
    const int dc = std::abs(m_col - other->m_col);
    // For an offset of 2 rows and 3 columns, kind 1 gives 5 orthogonal steps and any other kind
    // gives 3 king steps.
    return kind == 1 ? dr + dc : std::max(dr, dc);
}

bool CELL::isSameLine(CELL const* other) const { return m_row == other->m_row || m_col == other->m_col; }

bool CELL::isSameDiag(CELL const* other) const
{
    return std::abs(m_row - other->m_row) == std::abs(m_col - other->m_col);
}

bool CELL::isHorseMove(CELL const* other) const
{
    if (m_dimension != 8)
        return false;
    const int dr = m_row - other->m_row;
    const int dc = m_col - other->m_col;
    return dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc);
}

// Gives the direction in which other lies, or -1 when no straight line joins the cells. Stones in
// between are ignored, so a result does not mean that the way is free.
int CELL::getDirectionTo(CELL const* other) const
{
    if (m_dimension == 6) {
        // Hexagonal boards are searched along the links, since m_row and m_col may be 0 there. The
        // test against this ends a walk that comes back to its start.
        for (int d = 0; d < 6; ++d)
            for (CELL const* c = m_next[d]; c && c != this; c = c->m_next[d])
                if (c->m_index == other->m_index)
                    return d;
        return -1;
    }
    const int dr = other->m_row - m_row;
    const int dc = other->m_col - m_col;
    const bool below = m_row < other->m_row;
    // On square boards the cell itself also lands here and gives 0, whereas the hexagonal search
    // gives -1 for it.
    if (dc == 0)
        return below ? 1 : 0;
    if (dr == 0)
        return m_col < other->m_col ? 3 : 2;
    if (dr == dc)
        return below ? 5 : 4;
    if (dr == -dc)
        return below ? 7 : 6;
    return -1;
}

// True when a stone of s here would enclose enemy stones: some direction must hold at least one
// enemy stone and then a stone of s. A free cell, a closed cell or the edge behind the run
// encloses nothing.
bool CELL::isMoveToCapture(STONE s) const
{
    for (int d = 0; d < m_dimension; ++d) {
        int run = 0;
        CELL const* c = m_next[d];
        while (c && isSide(c->m_stone) && c->m_stone != s) {
            ++run;
            c = c->m_next[d];
        }
        if (run > 0 && c && c->m_stone == s)
            return true;
    }
    return false;
}

// Finds the runs of enemy stones that a stone of s here would capture: minRun to maxRun stones in
// one direction, closed by a stone of s. The captures and open runs of s are counted afresh, but
// the exposure counters are only added to, so calling this twice without clearing them counts the
// same capture twice.
int CELL::checkCaptures(STONE s, int minRun, int maxRun, bool allowGap)
{
    if (!isSide(s))
        return 0;
    const STONE other = (s == 0);
    m_captures[s] = 0;
    m_openRuns[s] = 0;
    for (int d = 0; d < m_dimension; ++d) {
        int run = 0;
        int captured = 0;
        CELL* gap = nullptr;
        bool gapEnd = false;  // the walk ended after a gap cell with a run worth looking at
        for (CELL* c = m_next[d]; c;) {
            if (c->m_stone == STONE_FREE) {
                if (run >= minRun) {
                    if (gap)
                        gapEnd = true;
                    else
                        m_openRuns[s] += run;
                    break;
                }
                // One free cell may be crossed, and only while the run can still grow by the stone
                // that would fill it.
                if (!allowGap || run == maxRun || gap)
                    break;
                gap = c;
                c = c->m_next[d];
            } else if (c->m_stone == s) {
                if (gap)
                    gapEnd = true;
                else if (minRun <= run && run <= maxRun)
                    captured = run;
                break;
            } else {
                // One more stone would make the run too long to capture, so the direction yields
                // nothing.
                if (run == maxRun)
                    break;
                ++run;
                c = c->m_next[d];
            }
        }
        LineInfo& line = m_lines[s][d];
        if (captured > 0) {
            m_captures[s] += captured;
            line.weight = captured;
            // The captured stones are marked under their owner's index, which is how checkCell
            // later learns that a row containing them can be broken.
            for (CELL* c = m_next[d]; c && c->m_stone == other; c = c->m_next[d])
                ++c->m_exposure[other];
        } else {
            // An enemy stone put into the gap would join the run and become capturable itself.
            // With both limits at 2, one enemy stone, a gap and a stone of s give run = 1, so the
            // gap cell is marked as exposed for the enemy.
            if (gapEnd && run < maxRun && run + 1 >= minRun)
                ++gap->m_exposure[other];
            line.weight = 0;
        }
    }
    return m_captures[s];
}

// Classifies a move of s here as if the stone were already placed, and returns the longest
// unbroken row it makes. The class goes to m_rowType[s]. m_rowType2 is raised or set, also on the
// free cells at the ends of rows, but not cleared here, so stale values would survive from an
// earlier evaluation.
int CELL::checkCell(STONE s, int N, MoveRowPos const* table, MOVE_ROW_TYPE overline)
{
    // The counts are indexed from N - 3 to N + 1, which stays inside the seven slots only for
    // these lengths.
    if (!isSide(s) || N < 3 || N > 5)
        return 0;
    const STONE other = (s == 0);
    const int dim = std::min(m_dimension, 8);
    const int half = dim / 2;
    using namespace rowclass;
    MOVE_ROW_TYPE& cls = m_rowType[s];
    // A completed row is never downgraded by a weaker class found on another axis.
    auto setClass = [&cls](MOVE_ROW_TYPE v) {
        if (cls != WIN)
            cls = v;
    };
    auto rank = [table](MOVE_ROW_TYPE t) { return rankOf(table, t); };

    cls = 0;
    m_danger[s] = false;
    // Both sides' counts are cleared, so afterwards only those of s describe this cell.
    for (auto& side : m_lengthCount)
        for (int& n : side)
            n = 0;
    int* count = m_lengthCount[s];
    const int exposure = m_exposure[s];

    // One line record per position.
    int threat[8] = {};
    CELL* openEnd[8] = {};
    readLines(s, dim, threat, openEnd);

    // The axes.
    int longest = 0;
    int brokenThrees = 0;
    for (int j = 0; j < half; ++j) {
        LineInfo const& a = m_lines[s][j];
        LineInfo const& b = m_lines[s][j + half];
        LineInfo& axis = m_axes[s][j];
        // The added 1 is the stone to be placed here; it belongs to every axis.
        axis.safeStones = a.safeStones + b.safeStones + 1;
        axis.near = a.near + b.near + 1;
        axis.total = a.total + b.total + 1;
        axis.gaps = a.gaps + b.gaps;
        axis.opens = a.opens + b.opens;
        axis.room = a.room + b.room;
        axis.weight = threat[j] + threat[j + half] - m_lines[other][j].weight - m_lines[other][j + half].weight;
        int axisThreat = axis.weight + exposure;
        // A pair blocked at one end and free at the other can be taken from the free end, so it
        // counts as threatened. The tests below only ask whether axisThreat is zero.
        if (axis.gaps == 0 && axis.total == 2 && axis.opens == 1)
            axisThreat += 1;

        const int len = axis.near;
        const int tot = axis.total;
        const int g = axis.gaps;
        const int o = axis.opens;
        longest = std::max(longest, len);

        if (len > N) {
            // The caller decides through overline what a row longer than N is worth. It gets that
            // class if nothing threatens it or if more than N of its stones are unexposed.
            setClass(axisThreat == 0 || axis.safeStones > N ? overline : OVERLINE_CAPTURABLE);
            ++count[N + 1];
        } else if (len == N) {
            if (axisThreat == 0)
                cls = WIN;
            else
                setClass(FULL_CAPTURABLE);
            ++count[N];
            m_rowType2[other] = WIN;
        } else if (o == 0 && g + tot < N) {
            // Without free ends, only the gaps could still be filled. With N = 5, three stones and
            // one gap reach 4, so the axis is dead; four stones and one gap reach 5 and are judged
            // further down.
            axis.total = 0;
            axis.safeStones = 0;
        } else if (axis.safeStones == N) {
            setClass(g >= 2 ? FULL_BROKEN_TWICE : FULL_BROKEN);
            ++count[N];
        } else if (tot >= N) {
            if (len == 4) {
                setClass(axisThreat == 0 ? ONE_SHORT_OPEN : FULL_BROKEN_CAPTURABLE);
                ++count[N - 1];
            } else if (axisThreat == 0) {
                setClass(FULL_BROKEN);
                ++count[N];
            } else {
                setClass(FULL_BROKEN_CAPTURABLE);
            }
            m_rowType2[other] = WIN;
        } else if (tot == N - 1) {
            m_danger[s] = true;
            if (axisThreat != 0) {
                if (g == 0) {
                    if (cls < ONE_SHORT_CAPTURABLE)
                        cls = ONE_SHORT_CAPTURABLE;
                    raise(m_rowType2[s], ONE_SHORT_OPEN);
                } else if (g == 1) {
                    raise(cls, ONE_SHORT_BROKEN_CAPTURABLE);
                }
            } else if (g <= 1) {
                if (o == 1) {
                    // With one free end, either direction may hold it, and the class is also noted
                    // on that cell.
                    CELL* e = openEnd[j] ? openEnd[j] : openEnd[j + half];
                    if (e)
                        raise(e->m_rowType2[s], ONE_SHORT_OPEN);
                    if (g == 0)
                        setClass(ONE_SHORT_ONE_END);
                    else
                        raise(cls, ONE_SHORT_ONE_END_BROKEN);
                    raise(m_rowType2[s], ONE_SHORT_OPEN);
                } else if (o == 2) {
                    if (g == 1) {
                        if (rank(cls) < rank(ONE_SHORT_OPEN_BROKEN))
                            cls = ONE_SHORT_OPEN_BROKEN;
                        raise(m_rowType2[s], ONE_SHORT_OPEN);
                    } else if (rank(cls) < rank(ONE_SHORT_OPEN)) {
                        cls = ONE_SHORT_OPEN;
                    }
                    for (CELL* e : {openEnd[j], openEnd[j + half]})
                        if (e)
                            raise(e->m_rowType2[other], ONE_SHORT_OPEN);
                }
                ++count[N - 1];
            }
        } else if (tot == N - 2 && o == 2 && axisThreat == 0 && axis.room > 0) {
            // Both ends are free and there is a further free cell behind at least one. Without it,
            // three stones for N = 5 could grow to four only with one end left blocked.
            if (g == 1) {
                raise(m_rowType2[s], DOUBLE_TWO_SHORT);
                raise(cls, TWO_SHORT_OPEN_BROKEN);
                ++count[N - 2];
            } else if (g == 0) {
                raise(m_rowType2[s], DOUBLE_TWO_SHORT);
                raise(cls, TWO_SHORT_OPEN);
                ++count[N - 2];
            }
        } else if (tot == N - 3 && o == 2 && axis.room == 2) {
            // These rows are too weak for a class of their own; classifyRows uses their number for
            // CROSS.
            if (g == 1)
                ++brokenThrees;
            if (axisThreat != 0)
                ++count[N - 3];
        }
    }

    // A single row one or two short is enough for danger. Combinations are considered only if the
    // cell itself is unexposed, since capturing the stone here would break all its rows at once.
    if (count[N - 1] >= 1 || count[N - 2] >= 1)
        m_danger[s] = true;

    // Combinations of lines.
    if (exposure == 0)
        classifyRows(s, N, table, brokenThrees);

    return dim < 2 ? 0 : longest;
}

// Walks each direction across at most one gap. For own, own, free, own, free, free it records near
// 2, total 3, gaps 1, opens 1 and room 1, and openEnd is the free cell after the third stone.
void CELL::readLines(STONE s, int dim, int* threat, CELL** openEnd)
{
    const int exposure = m_exposure[s];
    for (int i = 0; i < dim; ++i) {
        const int d = DIRECTION[i];
        LineInfo& line = m_lines[s][i];
        // The weight is left alone because checkCaptures stored the capture size there.
        line.safeStones = line.near = line.total = line.gaps = line.opens = line.room = 0;
        int sum = exposure;
        CELL* open = nullptr;
        bool beforeFree = true;
        for (CELL* c = m_next[d]; c; c = c->m_next[d]) {
            if (c->m_stone == s) {
                ++line.total;
                if (c->m_exposure[s] == 0)
                    ++line.safeStones;
                else
                    sum += c->m_exposure[s];
                if (beforeFree)
                    ++line.near;
                // An own stone behind the free cell turns that cell from an end into a gap.
                if (open) {
                    open = nullptr;
                    line.gaps = 1;
                }
            } else if (c->m_stone == STONE_FREE) {
                beforeFree = false;
                // The first free cell is only provisionally the end, so the walk looks one cell
                // further. A second free cell settles it.
                if (!open && !line.gaps) {
                    open = c;
                    continue;
                }
                if (open) {
                    line.room = 1;
                } else {
                    open = c;
                    if (c->m_next[d] && c->m_next[d]->m_stone == STONE_FREE)
                        line.room = 1;
                }
                break;
            } else {
                break;
            }
        }
        line.opens = open ? 1 : 0;
        openEnd[i] = open;
        threat[i] = sum;
    }
}

// Replaces the class of the best single row when the counted axes together make a stronger one.
// The cases go from the strongest pair downwards, and the first that fits is taken.
void CELL::classifyRows(STONE s, int N, MoveRowPos const* table, int brokenThrees)
{
    using namespace rowclass;
    MOVE_ROW_TYPE& cls = m_rowType[s];
    auto setClass = [&cls](MOVE_ROW_TYPE v) {
        if (cls != WIN)
            cls = v;
    };
    auto rank = [table](MOVE_ROW_TYPE t) { return rankOf(table, t); };
    int const* count = m_lengthCount[s];
    const int c1 = count[N - 1];
    const int c0 = count[N];
    const int c2 = count[N - 2];
    // Classes numbered above the fork are left as they are, whatever their rank.
    auto doubleOneShort = [&]() {
        if (cls <= FORK_ONE_AND_TWO_SHORT && rank(cls) < rank(DOUBLE_ONE_SHORT))
            cls = DOUBLE_ONE_SHORT;
    };
    if (c1 >= 2) {
        if (rank(cls) < rank(DOUBLE_ONE_SHORT))
            cls = (cls == ONE_SHORT_OPEN) ? DOUBLE_ONE_SHORT_OPEN : DOUBLE_ONE_SHORT;
    } else if (c0 + c1 >= 2) {
        doubleOneShort();
    } else if (c1 == 0 && c2 >= 2) {
        if (rank(cls) < rank(DOUBLE_TWO_SHORT))
            cls = DOUBLE_TWO_SHORT;
    } else if (c1 == 1 && c2 > 0) {
        // Exactly one row is one short here, so the class tells whether it is the one open at both
        // ends.
        if (cls == ONE_SHORT_OPEN)
            cls = FORK_OPEN_ONE_AND_TWO_SHORT;
        else
            setClass(FORK_ONE_AND_TWO_SHORT);
        m_rowType2[s] = WIN;
    } else {
        // At most one full broken row and one row two short are left here. Together they count as
        // a double, because the broken row also needs just one more stone.
        const int twos = (c1 == 1) ? 0 : c2;
        if (c0 + twos >= 2)
            doubleOneShort();
        else if (brokenThrees >= 2 && twos > 0)
            setClass(CROSS);
    }
}
