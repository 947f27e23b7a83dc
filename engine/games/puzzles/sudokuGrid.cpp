/*
 * Keeps a sudoku board as digits plus a candidate mask per cell, solves it by logical steps and
 * makes puzzles from full grids. Cells are numbered 0 to 80 row by row, and one shared table of
 * units and peers serves the bookkeeping and the strategies. A solve rebuilds the candidates, then
 * repeats single steps, strategies first and trial placements on copies last, until the board is
 * full, contradictory or stuck. The generator scrambles a fixed valid grid and empties cells while
 * that solver can still finish. In hint mode the strategies write marks and leave the board alone.
 */
#include "engine/games/puzzles/sudokuGrid.h"

#include <algorithm>
#include <cstring>

namespace sdk {

// Units 0 to 8 are the rows, 9 to 17 the columns and 18 to 26 the boxes; the strategies depend on
// this numbering. Cell 32 is row 3, column 5, so it lies in box 4 at position 2 and is stored as
// unit[3][5], unit[14][3] and unit[22][2].
Units::Units()
{
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            const int i = r * 9 + c;
            const int b = (r / 3) * 3 + c / 3;
            const int k = (r % 3) * 3 + c % 3;
            unit[r][c] = i;
            unit[9 + c][r] = i;
            unit[18 + b][k] = i;
            unitsOf[i][0] = r;
            unitsOf[i][1] = 9 + c;
            unitsOf[i][2] = 18 + b;
        }
    // Each cell gets 20 peers: 8 in its row, 8 in its column and the 4 box cells that share
    // neither. A box cell in the same row passes two of the tests but is still entered once.
    for (int i = 0; i < kCells; ++i) {
        int n = 0;
        for (int j = 0; j < kCells; ++j) {
            if (j == i)
                continue;
            const bool row = j / 9 == i / 9, col = j % 9 == i % 9;
            const bool box = (j / 27 == i / 27) && ((j % 9) / 3 == (i % 9) / 3);
            if (row || col || box)
                peers[i][n++] = j;
        }
    }
}

Units const& units()
{
    // Built on the first call and constant from then on. C++ guarantees that the construction of a
    // local static runs once even when several threads arrive together, so a worker and the window
    // can share it.
    static const Units u;
    return u;
}

namespace {

// The bit number is used directly as the digit. The builtin is undefined for 0, so the mask must
// have a bit set; simpleMove calls this after checking for exactly one.
int lowDigit(unsigned m) { return __builtin_ctz(m); }

}  // namespace

// Computes the candidates from the digits alone, so eliminations made earlier by strategies are
// lost. A filled cell keeps its own digit as its single candidate. Two equal digits among peers
// set broken and give false, but the remaining cells are still processed.
bool Board::rebuild()
{
    Units const& u = units();
    broken = false;
    for (int i = 0; i < kCells; ++i) {
        if (value[i]) {
            cand[i] = static_cast<std::uint16_t>(bit(value[i]));
            for (int p : u.peers[i])
                if (value[p] == value[i])
                    broken = true;
            continue;
        }
        unsigned m = kAll;
        for (int p : u.peers[i])
            if (value[p])
                m &= ~bit(value[p]);
        cand[i] = static_cast<std::uint16_t>(m);
    }
    return !broken;
}

// Places a digit and takes it from the open peers. A bad range or a peer holding the same digit
// gives false with the board unchanged. Candidates are only taken away here, so after a digit is
// erased or replaced, rebuild is what brings the freed ones back.
bool Board::set(int cell, int d)
{
    Units const& u = units();
    if (d < 1 || d > 9 || cell < 0 || cell >= kCells)
        return false;
    for (int p : u.peers[cell])
        if (value[p] == d)
            return false;
    value[cell] = static_cast<std::uint8_t>(d);
    cand[cell] = static_cast<std::uint16_t>(bit(d));
    for (int p : u.peers[cell])
        if (!value[p])
            cand[p] = static_cast<std::uint16_t>(cand[p] & ~bit(d));
    return true;
}

int Board::countEmpty() const
{
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        n += value[i] == 0;
    return n;
}

// Finds a dead end before the board is full: an open cell with no candidate, or a unit in which
// some digit is neither placed nor possible. If no cell of a row can take a 7 and none holds it,
// the union lacks that bit and differs from kAll.
bool Board::contradiction() const
{
    Units const& u = units();
    for (int i = 0; i < kCells; ++i)
        if (!value[i] && !cand[i])
            return true;
    for (auto const& unit : u.unit) {
        unsigned have = 0;
        for (int i : unit)
            have |= value[i] ? bit(value[i]) : cand[i];
        if (have != kAll)
            return true;
    }
    return false;
}

// An empty result means success, otherwise it is the reason for the refusal. A wrong length leaves
// values untouched, while a bad character leaves the cells before it already written, so the array
// is usable only after success. Positions in the message count from 1.
std::string parsePuzzle(std::string const& text, std::uint8_t values[kCells])
{
    if (text.size() != kCells)
        return "length " + std::to_string(text.size()) + ", not 81";
    for (int i = 0; i < kCells; ++i) {
        const char ch = text[static_cast<std::size_t>(i)];
        if (ch == '.' || ch == '0')
            values[i] = 0;
        else if (ch >= '1' && ch <= '9')
            values[i] = static_cast<std::uint8_t>(ch - '0');
        else
            return "character at " + std::to_string(i + 1);
    }
    Board b;
    std::memcpy(b.value, values, kCells);
    if (!b.rebuild())
        return "a digit twice in a row, column or box";
    return std::string();
}

// Writes an empty cell as '0', a form parsePuzzle reads back. Values must be 0 to 9 for the
// character arithmetic to give a digit.
std::string toText(std::uint8_t const values[kCells])
{
    std::string s(kCells, '0');
    for (int i = 0; i < kCells; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<char>('0' + values[i]);
    return s;
}

// ---------------------------------------------------------------------------------------
// Strategies

void Marks::clear() { std::memset(mark, 0, sizeof mark); }

void Marks::set(int cell, unsigned mask, std::uint8_t value)
{
    // A digit in several patterns keeps the strongest mark: removed, then pattern.
    for (int d = 1; d <= 9; ++d)
        if ((mask & bit(d)) && mark[cell][d] < value)
            mark[cell][d] = value;
}

// Gives the digits of one cell that carry exactly this mark, in the same mask form as the
// candidates.
unsigned Marks::with(int cell, std::uint8_t value) const
{
    unsigned m = 0;
    for (int d = 1; d <= 9; ++d)
        if (mark[cell][d] == value)
            m |= bit(d);
    return m;
}

bool Marks::empty() const
{
    for (auto const& cell : mark)
        for (std::uint8_t m : cell)
            if (m)
                return false;
    return true;
}

namespace {

// Takes the digits of `mask` from the cell's candidates, or in hint mode marks them as the
// ones the step would remove.
void drop(Board& b, Marks* hint, int cell, unsigned mask)
{
    // Masking with the candidates keeps marks off digits the cell does not have.
    if (hint)
        hint->set(cell, b.cand[cell] & mask, Marks::REMOVED);
    else
        b.cand[cell] = static_cast<std::uint16_t>(b.cand[cell] & ~mask);
}

void clearMarks(Marks* hint)
{
    if (hint)
        hint->clear();
}

}  // namespace

// Places cells with one candidate left. Without first, one sweep fills all it meets, and since set
// narrows the peers, a later cell that becomes single is filled in the same sweep while an earlier
// one waits for the next call. With first, it stops after one digit and reports its cell. In hint
// mode every single is marked and none is placed.
bool Solver::simpleMove(Board& b, Marks* hint, int* first)
{
    clearMarks(hint);
    bool changed = false;
    for (int i = 0; i < kCells; ++i) {
        if (b.value[i] || bitCount(b.cand[i]) != 1)
            continue;
        changed = true;
        if (hint) {
            hint->set(i, b.cand[i], Marks::PROPOSED);
            continue;
        }
        if (!b.set(i, lowDigit(b.cand[i]))) {
            // Returning true counts this as a step, so run comes round again, sees broken and ends
            // with CONTRADICTION.
            b.broken = true;
            return true;
        }
        if (first) {
            *first = i;
            return true;
        }
    }
    return changed;
}

// Looks for as many cells with the same candidates as there are candidates in them; those cells
// use the digits up, so the rest of the unit loses them. With masks {2,5}, {2,5} and {2,5,7}, two
// cells share two digits and the third is left with 7.
bool Solver::nakedRows(Board& b, Marks* hint)
{
    clearMarks(hint);
    bool changed = false;
    for (auto const& unit : units().unit)
        for (int a : unit) {
            if (b.value[a])
                continue;
            const unsigned m = b.cand[a];
            int same = 0;
            for (int c : unit)
                same += !b.value[c] && b.cand[c] == m;
            if (same != bitCount(m))
                continue;
            bool removed = false;
            for (int c : unit)
                if (!b.value[c] && b.cand[c] != m && (b.cand[c] & m)) {
                    // What stays in the cell is marked as well, so the hint shows the outcome
                    // beside the removal.
                    if (hint)
                        hint->set(c, b.cand[c] & ~m, Marks::PROPOSED);
                    drop(b, hint, c, m);
                    removed = true;
                }
            if (removed && hint)
                for (int c : unit)
                    if (!b.value[c] && b.cand[c] == m)
                        hint->set(c, m, Marks::PATTERN);
            changed = changed || removed;
        }
    return changed;
}

// True when n cells together hold exactly n digits, even if no two cells are alike: {1,2}, {2,3}
// and {1,3} have the union {1,2,3}, so n = 3 passes. Cells with one candidate are refused.
bool Solver::isNakedRow(std::uint16_t const* cands, int n)
{
    unsigned all = 0;
    for (int i = 0; i < n; ++i) {
        const int k = bitCount(cands[i]);
        if (k < 2 || k > n)
            return false;
        all |= cands[i];
    }
    return bitCount(all) == n;
}

// Extends nakedRows to sets whose cells hold different parts of the same n digits. The pick and
// cands arrays have four places, so n must not exceed 4. Cells with more than n candidates cannot
// belong to such a set and are left out beforehand.
bool Solver::nakedN(Board& b, int n, Marks* hint)
{
    clearMarks(hint);
    bool changed = false;
    for (auto const& unit : units().unit) {
        int cells[9], count = 0;
        for (int c : unit)
            if (!b.value[c] && bitCount(b.cand[c]) >= 2 && bitCount(b.cand[c]) <= n)
                cells[count++] = c;
        if (count < n)
            continue;
        int pick[4] = {0, 1, 2, 3};
        // Every set of n of the cells, in index order.
        for (;;) {
            std::uint16_t cands[4];
            unsigned all = 0;
            for (int k = 0; k < n; ++k) {
                // Read again for each set, because an earlier removal in this unit may have shrunk
                // a collected cell. isNakedRow then refuses it if fewer than two candidates
                // remain.
                cands[k] = b.cand[cells[pick[k]]];
                all |= cands[k];
            }
            if (isNakedRow(cands, n)) {
                bool removed = false;
                for (int c : unit) {
                    if (b.value[c])
                        continue;
                    bool inside = false;
                    for (int k = 0; k < n; ++k)
                        inside = inside || cells[pick[k]] == c;
                    if (!inside && (b.cand[c] & all)) {
                        drop(b, hint, c, all);
                        removed = true;
                    }
                }
                if (removed && hint)
                    for (int k = 0; k < n; ++k)
                        hint->set(cells[pick[k]], cands[k], Marks::PATTERN);
                changed = changed || removed;
            }
            // Advances to the next combination: the rightmost index not yet at its limit goes up
            // and those after it follow directly. With n = 3 and count = 5, {0,1,4} becomes
            // {0,2,3}, and {2,3,4} is the last.
            int k = n - 1;
            while (k >= 0 && pick[k] == count - n + k)
                --k;
            if (k < 0)
                break;
            ++pick[k];
            for (int j = k + 1; j < n; ++j)
                pick[j] = pick[j - 1] + 1;
        }
    }
    return changed;
}

// Finds a digit with one possible cell left in a unit and cuts that cell's candidates down to it.
// The digit is not placed here; simpleMove does that on the next step and updates the peers.
bool Solver::reduction(Board& b, Marks* hint)
{
    clearMarks(hint);
    bool changed = false;
    for (auto const& unit : units().unit)
        for (int d = 1; d <= 9; ++d) {
            int only = -1, count = 0;
            for (int c : unit)
                if (!b.value[c] && (b.cand[c] & bit(d))) {
                    only = c;
                    ++count;
                }
            // The second test skips a cell that is already down to this digit. Without it, another
            // unit of the same cell would report a change although nothing changed.
            if (count == 1 && bitCount(b.cand[only]) > 1) {
                if (hint)
                    hint->set(only, bit(d), Marks::PROPOSED);
                else
                    b.cand[only] = static_cast<std::uint16_t>(bit(d));
                changed = true;
            }
        }
    return changed;
}

// Two digits confined to the same two cells of a unit fill those cells, so all other candidates
// there go. If 4 and 7 are possible only at positions 2 and 6, both have the position mask 4 + 64
// = 68 and match.
bool Solver::hiddenPairs(Board& b, Marks* hint)
{
    clearMarks(hint);
    bool changed = false;
    for (auto const& unit : units().unit) {
        unsigned where[10] = {};
        for (int k = 0; k < 9; ++k)
            if (!b.value[unit[k]])
                for (int d = 1; d <= 9; ++d)
                    if (b.cand[unit[k]] & bit(d))
                        where[d] |= 1u << k;
        for (int d1 = 1; d1 <= 9; ++d1)
            for (int d2 = d1 + 1; d2 <= 9; ++d2) {
                // Digits already placed have the mask 0 and would equal each other; the count of 2
                // excludes them.
                if (where[d1] != where[d2] || bitCount(where[d1]) != 2)
                    continue;
                const unsigned pair = bit(d1) | bit(d2);
                bool removed = false;
                for (int k = 0; k < 9; ++k)
                    if (((where[d1] >> k) & 1u) && (b.cand[unit[k]] & ~pair)) {
                        drop(b, hint, unit[k], ~pair & kAll);
                        removed = true;
                    }
                if (removed && hint)
                    for (int k = 0; k < 9; ++k)
                        if ((where[d1] >> k) & 1u)
                            hint->set(unit[k], pair, Marks::PATTERN);
                changed = changed || removed;
            }
    }
    return changed;
}

// When all places for a digit in a box lie on one row or column, the digit must land there, so the
// rest of that line loses it. If box 0 can take a 3 only in cells 0 and 2, cells 3 to 8 of row 0
// lose the 3.
bool Solver::pointingPairs(Board& b, Marks* hint)
{
    clearMarks(hint);
    Units const& u = units();
    bool changed = false;
    for (int box = 0; box < 9; ++box) {
        int const* cells = u.unit[18 + box];
        for (int d = 1; d <= 9; ++d) {
            int row = -1, col = -1, count = 0;
            bool oneRow = true, oneCol = true;
            for (int k = 0; k < 9; ++k) {
                const int c = cells[k];
                if (b.value[c] || !(b.cand[c] & bit(d)))
                    continue;
                if (count == 0) {
                    row = c / 9;
                    col = c % 9;
                }
                oneRow = oneRow && c / 9 == row;
                oneCol = oneCol && c % 9 == col;
                ++count;
            }
            // With a single place both flags would be true and both lines would be cleared; that
            // case is left to reduction. From two cells on, at most one flag can hold.
            if (count < 2)
                continue;
            bool removed = false;
            auto clear = [&](int const* line) {
                for (int k = 0; k < 9; ++k) {
                    const int c = line[k];
                    // The box's own cells are skipped, since they are the pattern that justifies
                    // the removal.
                    if (u.unitsOf[c][2] == 18 + box || b.value[c] || !(b.cand[c] & bit(d)))
                        continue;
                    drop(b, hint, c, bit(d));
                    removed = true;
                }
            };
            if (oneRow)
                clear(u.unit[row]);
            if (oneCol)
                clear(u.unit[9 + col]);
            if (removed && hint)
                for (int k = 0; k < 9; ++k)
                    if (!b.value[cells[k]] && (b.cand[cells[k]] & bit(d)))
                        hint->set(cells[k], bit(d), Marks::PATTERN);
            changed = changed || removed;
        }
    }
    return changed;
}

// Two lines that can take a digit at the same two crossings use up both crossing lines. If rows 1
// and 6 allow a 5 only in columns 2 and 7, both have the mask 4 + 128 = 132, and the 5 goes from
// those columns in the other seven rows. The second round does the same with rows and columns
// exchanged.
bool Solver::xWings(Board& b, Marks* hint)
{
    clearMarks(hint);
    Units const& u = units();
    // lines 0 rows (crossing the columns), 1 columns (crossing the rows)
    for (int kind = 0; kind < 2; ++kind)
        for (int d = 1; d <= 9; ++d) {
            unsigned where[9];
            for (int l = 0; l < 9; ++l) {
                where[l] = 0;
                for (int k = 0; k < 9; ++k) {
                    const int c = u.unit[kind * 9 + l][k];
                    if (!b.value[c] && (b.cand[c] & bit(d)))
                        where[l] |= 1u << k;
                }
            }
            for (int l1 = 0; l1 < 9; ++l1) {
                if (bitCount(where[l1]) != 2)
                    continue;
                for (int l2 = l1 + 1; l2 < 9; ++l2) {
                    if (where[l2] != where[l1])
                        continue;
                    bool removed = false;
                    for (int k = 0; k < 9; ++k) {
                        if (!((where[l1] >> k) & 1u))
                            continue;
                        // The crossing line k loses d outside lines l1 and l2.
                        for (int l = 0; l < 9; ++l) {
                            if (l == l1 || l == l2)
                                continue;
                            const int c = u.unit[kind * 9 + l][k];
                            if (!b.value[c] && (b.cand[c] & bit(d))) {
                                drop(b, hint, c, bit(d));
                                removed = true;
                            }
                        }
                    }
                    if (!removed)
                        continue;
                    // The first rectangle that removes something is the step.
                    if (hint)
                        for (int k = 0; k < 9; ++k)
                            if ((where[l1] >> k) & 1u) {
                                hint->set(u.unit[kind * 9 + l1][k], bit(d), Marks::PATTERN);
                                hint->set(u.unit[kind * 9 + l2][k], bit(d), Marks::PATTERN);
                            }
                    // Leaving here also means that where is not consulted again after the
                    // candidates it was built from have changed.
                    return true;
                }
            }
        }
    return false;
}

// ---------------------------------------------------------------------------------------
// The chain

int Solver::trial(Board& b, int depth, Marks* hint)
{
    // Cells with few candidates first; below the top only cells with two.
    const int widest = depth == 0 ? 9 : 2;
    for (int k = 2; k <= widest; ++k)
        for (int i = 0; i < kCells; ++i) {
            if (b.value[i] || bitCount(b.cand[i]) != k)
                continue;
            // Each candidate of the cell is tried on a copy of the board by a solver one level
            // deeper. The outcomes are then weighed together: contradictions refute digits, two
            // solutions mean ambiguity, and a stalled trial says nothing either way. A return of 0
            // means progress.
            unsigned refuted = 0;
            int solved = 0;
            Board solution;
            for (int d = 1; d <= 9; ++d) {
                if (!(b.cand[i] & bit(d)))
                    continue;
                Board t = b;
                // Stays in force when set refuses the digit, so a candidate that clashes with a
                // placed peer counts as refuted.
                int r = CONTRADICTION;
                if (t.set(i, d)) {
                    Solver sub(m_proveUnique, m_maxTrialDepth);
                    r = sub.run(t, depth + 1);
                }
                if (r == CONTRADICTION) {
                    refuted |= bit(d);
                } else if (r == SOLVED) {
                    ++solved;
                    solution = t;
                } else if (r == AMBIGUOUS) {
                    return AMBIGUOUS;
                }
            }
            ++m_trials;
            // Both solutions differ in this very cell, so the puzzle has at least two.
            if (solved >= 2)
                return AMBIGUOUS;
            if (refuted) {
                if (hint) {
                    // The refuted digits go; a single one left is the digit proposed.
                    hint->set(i, refuted, Marks::REMOVED);
                    if (bitCount(b.cand[i] & ~refuted) == 1)
                        hint->set(i, b.cand[i] & ~refuted, Marks::PROPOSED);
                } else {
                    // If every candidate was refuted, the cell is left with none and the next
                    // check in run reports the contradiction.
                    b.cand[i] = static_cast<std::uint16_t>(b.cand[i] & ~refuted);
                }
                return 0;
            }
            // One solved trial beside stalled ones proves that a solution exists, not that it is
            // the only one. The whole result is therefore taken over only when uniqueness need not
            // be shown; otherwise the search goes on with the next cell.
            if (solved == 1 && !m_proveUnique) {
                if (hint)
                    hint->set(i, bit(solution.value[i]), Marks::PROPOSED);
                else
                    b = solution;
                return 0;
            }
        }
    return STALLED;
}

int Solver::dirtyForce(Board& b, Marks* hint) { return trial(b, 0, hint); }

// Does the first strategy that achieves something and returns its index, so each step begins again
// with the simplest. The strategies clear the marks on entry, which leaves just those of the one
// that succeeded. trial does not clear them, but xWings has done so right before it.
int Solver::step(Board& b, int depth, Marks* hint)
{
    // Check mode 1 places one digit a step and reports it.
    int placed = -1;
    const bool checking = !hint && depth == 0 && m_checkMode == 1;
    if (simpleMove(b, hint, checking ? &placed : nullptr)) {
        // placed stays -1 when simpleMove failed to set its digit, so a broken board is not
        // reported as a move.
        if (placed >= 0 && m_checkMove)
            m_checkMove(placed, b.value[placed]);
        return SIMPLE_MOVE;
    }
    if (nakedRows(b, hint))
        return NAKED_ROWS;
    if (nakedN(b, 3, hint))
        return NAKED_3_ROWS;
    if (nakedN(b, 4, hint))
        return NAKED_4_ROWS;
    if (reduction(b, hint))
        return REDUCTION;
    if (hiddenPairs(b, hint))
        return HIDDEN_PAIRS;
    if (pointingPairs(b, hint))
        return POINTING_PAIRS;
    if (xWings(b, hint))
        return X_WINGS;
    // This limit ends the recursion: with a maximum of 1, trials start from the top board only and
    // the boards under trial are solved by the strategies alone.
    if (depth < m_maxTrialDepth) {
        const int r = trial(b, depth, hint);
        return r == 0 ? DIRTY_FORCE : r;
    }
    return STALLED;
}

int Solver::run(Board& b, int depth)
{
    // Every step removes a candidate or places a digit, so the loop ends; the bound is a
    // guard only.
    for (int guard = 0; guard < 4 * kCells * 9; ++guard) {
        // Tested before full, so a completed board with a repeated digit is a contradiction and
        // not a solution.
        if (b.broken || b.contradiction())
            return CONTRADICTION;
        if (b.full())
            return SOLVED;
        const int s = step(b, depth);
        if (s < 0)
            return s;
        // Steps inside trials do not count toward the score. Each step of the main solve adds the
        // square of its strategy index, so one step with index 5 adds 25, as much as twenty-five
        // with index 1.
        if (depth == 0) {
            m_score += s * s;
            m_usedMask |= 1 << s;
        }
    }
    return STALLED;
}

// Solves in place: b ends up holding the solution, or the partly filled state in which the solver
// gave up. The counters are reset first, so one solver can be used for many boards and m_score
// belongs to the latest.
int Solver::findSolution(Board& b)
{
    m_score = 0;
    m_trials = 0;
    m_usedMask = 0;
    if (!b.rebuild())
        return CONTRADICTION;
    return run(b, 0);
}

int Solver::solve(Board& b, Marks* hint)
{
    // A single step starts from the candidates as they stand. Rebuilding them here would undo the
    // eliminations of earlier steps.
    if (!hint)
        return step(b, 0);
    // The strategies read the board only; a copy keeps it so whatever they do.
    Board copy = b;
    return step(copy, 0, hint);
}

// ---------------------------------------------------------------------------------------
// The generator

int cellsToEmpty(int level)
{
    // Levels outside 0 to 5 take the nearest end, so -1 gives 30 and 9 gives 70. The number is a
    // goal for generateProblem, which may stop short of it.
    static const int table[6] = {30, 40, 45, 50, 55, 70};
    return table[level < 0 ? 0 : level > 5 ? 5 : level];
}

// Starts from a shifted pattern that is a valid grid: rows within a band are moved by 3 and each
// band by 1 more, so row 4, column 2 gives 1 + 15 % 9 = 7. The changes that follow keep every row,
// column and box complete, so no check is needed at the end.
void Generator::generateSolution(std::uint8_t s[kCells])
{
    std::uint8_t g[9][9];
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            g[r][c] = static_cast<std::uint8_t>(1 + (3 * r + r / 3 + c) % 9);
    auto transpose = [&] {
        for (int r = 0; r < 9; ++r)
            for (int c = r + 1; c < 9; ++c)
                std::swap(g[r][c], g[c][r]);
    };
    // The same i and j pick rows and columns inside a band or stack and then whole bands. Stacks
    // are not swapped directly; a transposition turns band swaps into stack swaps.
    for (int pass = 0; pass < 60; ++pass) {
        const int i = draw(3), j = draw(3), band = draw(3);
        if (i != j) {
            std::swap(g[3 * band + i], g[3 * band + j]);  // two rows of a band
            for (int r = 0; r < 9; ++r)                   // two columns of a stack
                std::swap(g[r][3 * band + i], g[r][3 * band + j]);
            for (int k = 0; k < 3; ++k)  // two bands
                std::swap(g[3 * i + k], g[3 * j + k]);
        }
        if (draw(2))
            transpose();
    }
    // The digits are renamed as well.
    int names[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Shuffles entries 1 to 9 and leaves 0 out. Since each digit gets one new name and no two
    // share it, the grid stays valid.
    for (int k = 9; k > 1; --k)
        std::swap(names[k], names[1 + draw(k)]);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            s[r * 9 + c] = static_cast<std::uint8_t>(names[g[r][c]]);
}

// Empties cells greedily: each pass tries every remaining candidate cell and removes the one whose
// puzzle scores highest while still solvable. Returns how many were emptied, which may be below
// toEmpty, or -1 when cancelled. m_difficulty adds up the winning score of each pass.
int Generator::generateProblem(std::uint8_t const solution[kCells], std::uint8_t puzzle[kCells], int toEmpty)
{
    std::memcpy(puzzle, solution, kCells);
    m_difficulty = 0;
    int emptied = 0;
    // With uniqueness demanded, trials may only refute digits and not adopt a solution, so SOLVED
    // means the puzzle has exactly one. The depth of 1 keeps the many solves of a pass short.
    Solver solver(true, 1);
    // A cell whose removal the solver could not prove stays: with fewer digits around it
    // later, it would be harder still.
    bool stuck[kCells] = {};
    for (int pass = 0; pass < toEmpty; ++pass) {
        int order[kCells], count = 0;
        for (int i = 0; i < kCells; ++i)
            if (puzzle[i] && !stuck[i])
                order[count++] = i;
        // The shuffle decides ties: of cells with equal scores, the first in this order wins
        // because a later one must be strictly better.
        for (int k = count - 1; k > 0; --k)
            std::swap(order[k], order[draw(k + 1)]);
        // The score starts below zero so that a solve with score 0 can still be chosen.
        int best = -1, bestScore = -1;
        for (int k = 0; k < count; ++k) {
            // Checked before each solve, so a cancel waits for one solve at most. At this point
            // the last tried cell has been put back.
            if (m_cancel && m_cancel->load())
                return -1;
            const int cell = order[k];
            const std::uint8_t kept = puzzle[cell];
            puzzle[cell] = 0;
            Board b;
            // The solver works on a copy because it fills the board in; the puzzle itself differs
            // only by the one cell being tried.
            std::memcpy(b.value, puzzle, kCells);
            if (solver.findSolution(b) != Solver::SOLVED) {
                stuck[cell] = true;
            } else if (solver.m_score > bestScore) {
                best = cell;
                bestScore = solver.m_score;
            }
            puzzle[cell] = kept;
        }
        if (best < 0)
            break;  // no cell can go: the next passes would find the same
        puzzle[best] = 0;
        m_difficulty += bestScore;
        ++emptied;
    }
    return emptied;
}

}  // namespace sdk
