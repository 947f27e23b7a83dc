// Evaluation of the diagonal 8 x 8 engine: material, advance, piece-square tables,
// opposition and structure, each weighted per game phase, and the king endings (two kings
// against one, three kings against one by pattern).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "engine/games/checkers/checkers_board_64.h"
#include "engine/games/checkers/checkers_engine_64.h"
#include "engine/my64.h"

using namespace ck64;

namespace {

// Indexed by WeightGroup, so the order must follow the enum. Each text is a format with exactly
// one integer, the step number that initEV fills in, and must fit its 64-character buffer.
char const* const WEIGHT_NAMES[CheckersBase64::WEIGHT_GROUPS] = {
    "Total checkers, step - %d",
    "Total queens, step - %d",
    "Move, step - %d",
    "Block, step - %d",
    "Holes, step - %d",
    "Locked, step - %d",
    "Advance, step - %d",
    "Moveable checkers, step - %d",
    "Moveable queens, step - %d",
    "# stones in the first row, step - %d",
    "# lone stones, step - %d",
    "Weight, step - %d",
};

// Cells whose neighbour in a direction is in x (no wrap over the side columns).
inline u64 withNext4(u64 x) { return (x << 9) & ~COL0; }  // row - 1, column - 1
// With cell 18 in x the result holds cell 9. Cell 16 would shift to cell 7, on the opposite side
// of the board, and the column mask drops it.
inline u64 withNext5(u64 x) { return (x >> 9) & ~COL7; }  // row + 1, column + 1
inline u64 withNext6(u64 x) { return (x << 7) & ~COL7; }  // row - 1, column + 1
inline u64 withNext7(u64 x) { return (x >> 7) & ~COL0; }  // row + 1, column - 1

// Both neighbours along one diagonal line in x.
inline u64 between(u64 x) { return (withNext4(x) & withNext5(x)) | (withNext6(x) & withNext7(x)); }

// Number of king steps between two cells when a step may go in any of eight directions: cells 0
// and 26 are 3 rows and 2 columns apart, which gives 3.
inline int kingDistance(int a, int b)
{
    const int dr = std::abs(rowOf(a) - rowOf(b)), dc = std::abs(colOf(a) - colOf(b));
    return dr > dc ? dr : dc;
}

// Three kings against one: patterns of the kings' cells and the lone king's cell.
struct PetrovPattern {
    u64 kings;
    // A negative value ends the table.
    int lone;
    int score;
};
// Shared by all engine objects. initPetrov must run before trPetrov reads it, because the scan
// stops only at the entry with lone -1, which a zero-filled table does not have.
PetrovPattern g_petrov[12];

// Ten times this value is the base score of the lone king's cell. The table is unchanged by a turn
// of 180 degrees, so it serves a lone king of either side.
constexpr int LONE_VALUE[64] = {
    1, 0, 3, 0, 4, 0, 2, 0,  //
    0, 1, 0, 3, 0, 2, 0, 2,  //
    3, 0, 1, 0, 2, 0, 2, 0,  //
    0, 3, 0, 1, 0, 2, 0, 4,  //
    4, 0, 2, 0, 1, 0, 3, 0,  //
    0, 2, 0, 2, 0, 1, 0, 3,  //
    2, 0, 2, 0, 3, 0, 1, 0,  //
    0, 2, 0, 4, 0, 3, 0, 1,  //
};

// Evaluated at compile time for the masks below. Cell numbers must lie in 0 to 63, as a larger
// shift is undefined.
constexpr u64 cells(std::initializer_list<int> list)
{
    u64 v = 0;
    for (int c : list)
        v |= u64(1) << c;
    return v;
}
constexpr u64 LONG_DIAGONAL = cells({0, 9, 18, 27, 36, 45, 54, 63});
// Two parallel diagonals, 6 to 48 and 15 to 57, without the cells 27 and 36 where they cross the
// long diagonal. No cell is therefore in both masks.
constexpr u64 DOUBLE_DIAGONALS = cells({6, 13, 15, 20, 22, 29, 34, 41, 43, 48, 50, 57});
constexpr u64 DOUBLE_CORNERS = cells({6, 15, 48, 57});
constexpr u64 TRIANGLES = cells({2, 11, 16, 25, 38, 47, 52, 61});
constexpr u64 EDGE_MIDDLES = cells({4, 31, 32, 59});

}  // namespace

void CheckersBase64::initPetrov()
{
    // The level is read once here, so the scores stay fixed until the next call. At level 3 the
    // three grades are 20600, 30600 and 40600.
    const int L = searchLevel();
    const int A = 20000 + 200 * L, B = 30000 + 200 * L, C = 40000 + 200 * L;
    const PetrovPattern table[] = {
        {cells({18, 20, 43}), 59, A}, {cells({20, 43, 45}), 4, A},  {cells({18, 29, 34}), 31, A},
        {cells({29, 34, 45}), 32, A}, {cells({18, 20, 25}), 59, B}, {cells({11, 18, 34}), 31, B},
        {cells({18, 25, 41}), 50, C}, {cells({29, 45, 52}), 32, C}, {cells({13, 18, 25}), 31, C},
        {cells({11, 18, 20}), 4, C},  {cells({11, 18, 41}), 59, C}, {0, -1, 0},
    };
    // Eleven patterns and the end entry make up the 12; a new pattern needs both this bound and
    // the size of g_petrov raised.
    for (int i = 0; i < 12; ++i)
        g_petrov[i] = table[i];
}

// Scores the ending for the side with three kings, then turns the sign when that side is side 1
// (strong false). A lone king on the long diagonal scores 0 before anything else is tried. An
// exact pattern comes next; failing that, three kings of which none holds the long diagonal get
// -20000, and the remaining cases are graded by where the lone king stands.
int CheckersBase64::trPetrov(int a, int b, int c, int lone, bool strong) const
{
    auto result = [strong](int v) { return strong ? v : -v; };
    if (LONG_DIAGONAL & bit(lone))
        return 0;
    const int base = 10 * LONE_VALUE[lone];
    const u64 three = bit(a) | bit(b) | bit(c);
    for (int i = 0; g_petrov[i].lone >= 0; ++i)
        if (g_petrov[i].kings == three && g_petrov[i].lone == lone)
            return result(base + g_petrov[i].score);
    // Keep the two kings off the long diagonal.
    if (LONG_DIAGONAL & bit(b))
        b = a;
    else if (LONG_DIAGONAL & bit(c))
        c = a;
    else if (!(LONG_DIAGONAL & bit(a)))
        return result(-20000);
    // A king still on the long diagonal fails these tests, since the two masks share no cell.
    const bool e1 = (DOUBLE_DIAGONALS & bit(b)) != 0;
    const bool e2 = (DOUBLE_DIAGONALS & bit(c)) != 0;
    if (DOUBLE_DIAGONALS & bit(lone)) {
        // Kings on 0, 6 and 48 against a lone king on 13 give 20 + 275 + 25 + 250 + 250 = 820.
        int v = base + ((DOUBLE_CORNERS & bit(b)) ? 275 : 250);
        if (DOUBLE_CORNERS & bit(c))
            v += 25;
        if (e1)
            v += 250;
        if (e2)
            v += 250;
        return result(v);
    }
    if (TRIANGLES & bit(lone)) {
        // Kings on 18, 20 and 29 against a lone king on 2 give 30 + 800 + 50 + 50 = 930.
        int v = base + 800;
        if (e1 && e2) {
            if (b == 20 || c == 20)
                v += 50;
            if (b == 29 || c == 29)
                v += 50;
        }
        return result(v);
    }
    // The 1500 needs both kings on the double diagonals: with the lone king on cell 4 the score is
    // then 1540, with only one of them there 40.
    if ((EDGE_MIDDLES & bit(lone)) && e1)
        return result(e2 ? base + 1500 : base);
    return result(base);
}

// Sums all terms from side 0's view and turns the sign at the end for side 1. The weights are read
// through w() at the current m_phase, so updatePhase has to run first.
double CheckersBase64::eval(STONE side) const
{
    const State& s = m_state;
    const u64 W = s.side[0] & ~s.marked, B = s.side[1] & ~s.marked;
    const u64 K = s.kings;
    const u64 Wm = W & ~K, Bm = B & ~K, Wk = W & K, Bk = B & K;
    // Marked pieces are left out of W and B but still occupy their cells here, as they do on the
    // board.
    const u64 free = ~(s.side[0] | s.side[1]);
    double v = 0;
    // The sum is cut towards zero after each term, so the order of the terms matters: 10 plus 0.6
    // twice stays 10.
    auto add = [&v](double term) { v = std::trunc(v + term); };

    // Steps 1 to 4: material, advance and the tables (side 1 reads side 0's turned tables).
    add((popCount(Wm) - popCount(Bm)) * w(W_MEN));
    add((popCount(Wk) - popCount(Bk)) * w(W_KINGS));
    int advance = 0, table = 0;
    for (u64 p = Wm; p; p &= p - 1) {
        advance += zu::RANKS_X[lowBit(p)];
        table += m_manTable[0][lowBit(p)];
    }
    for (u64 p = Bm; p; p &= p - 1) {
        advance -= zu::RANKS_O[lowBit(p)];
        // Side 1's piece on cell 56 reads entry 7 of side 0's table, the cell it would have with
        // the board turned.
        table -= m_manTable[0][63 - lowBit(p)];
    }
    for (u64 p = Wk; p; p &= p - 1)
        table += m_kingTable[0][lowBit(p)];
    for (u64 p = Bk; p; p &= p - 1)
        table -= m_kingTable[0][63 - lowBit(p)];
    add(advance * w(W_ADVANCE));
    add(table * w(W_TABLES));

    // Step 5: opposition.
    add((popCount((W | B) & EVEN_COLS) % 2 == 1) ? w(W_MOVE) : -w(W_MOVE));

    // Step 6: kings only.
    if (!(Wm | Bm) && Wk && Bk) {
        const int nW = popCount(Wk), nB = popCount(Bk);
        if (nW == 2 && nB == 1) {
            const int lone = lowBit(Bk), k1 = lowBit(Wk), k2 = lowBit(Wk & (Wk - 1));
            // Each step of distance costs the pair 20 points, which draws both kings towards the
            // lone one: distances 2 and 3 give -100.
            add(-20.0 * (kingDistance(lone, k1) + kingDistance(lone, k2)));
        } else if (nW == 1 && nB == 2) {
            const int lone = lowBit(Wk), k1 = lowBit(Bk), k2 = lowBit(Bk & (Bk - 1));
            add(20.0 * (kingDistance(lone, k1) + kingDistance(lone, k2)));
        } else if (m_kingKind == 1 && ((nW == 3 && nB == 1) || (nW == 1 && nB == 3))) {
            const u64 three = nW == 3 ? Wk : Bk;
            // The lowest, the next and the highest set bit, so a < b < c; this holds because
            // exactly three kings are present.
            const int a = lowBit(three), b = lowBit(three & (three - 1)), c = 63 - __builtin_clzll(three);
            add(trPetrov(a, b, c, lowBit(nW == 3 ? Bk : Wk), nW == 3));
        }
    }

    // Step 7: structure.
    add((popCount(W & between(W)) - popCount(B & between(B))) * 3.0 * w(W_BLOCK));
    // A piece counts as backed when at least one own piece stands diagonally behind it; two behind
    // it still count once.
    const int backedW = popCount(W & (withNext4(W) | withNext6(W)));
    const int backedB = popCount(B & (withNext5(B) | withNext7(B)));
    add((backedW - backedB) * w(W_BLOCK));
    // On a side column a piece has a single diagonal ahead, so one enemy there counts it as
    // locked. The cell beyond that enemy is not examined.
    const int lockedW = popCount((W & COL0 & withNext5(B)) | (W & COL7 & withNext7(B)));
    const int lockedB = popCount((B & COL0 & withNext6(W)) | (B & COL7 & withNext4(W)));
    add((lockedW - lockedB) * w(W_LOCKED));
    // A hole is a free cell with two pieces of one side facing each other across it, such as cell
    // 18 between 9 and 27.
    const u64 inner = free & ~EDGE;
    add(-(popCount(inner & between(W)) - popCount(inner & between(B))) * w(W_HOLES));
    const u64 freeAheadW = withNext5(free) | withNext7(free);
    const u64 freeAheadB = withNext4(free) | withNext6(free);
    add((popCount(Wm & freeAheadW) - popCount(Bm & freeAheadB)) * w(W_MOVEABLE_MEN));
    // Kings are measured by the cells ahead of them only, like men.
    add((popCount(Wk & freeAheadW) - popCount(Bk & freeAheadB)) * w(W_MOVEABLE_KINGS));
    if (popCount(W & ROW0) <= 1)
        add(-w(W_FIRST_ROW));
    if (popCount(B & ROW7) <= 1)
        add(w(W_FIRST_ROW));

    return side == 0 ? v : -v;
}

// ---------------------------------------------------------------------------------------
// Weights

void CheckersBase64::setWeightGroup(int group, double s1, double s2, double s3, double s4, double s5)
{
    // Position i is the phase number w() reads, so s1 serves phase 0 and s5 phase 4.
    const double v[WEIGHT_STEPS] = {s1, s2, s3, s4, s5};
    for (int i = 0; i < WEIGHT_STEPS; ++i)
        weight(group, i) = v[i];
}

void CheckersBase64::setWeights(double const (*set)[WEIGHT_STEPS])
{
    for (int g = 0; g < WEIGHT_GROUPS; ++g)
        for (int i = 0; i < WEIGHT_STEPS; ++i)
            weight(g, i) = set[g][i];
}

// A null table stands for all zeros.
void CheckersBase64::setTables(int const* men, int const* kings)
{
    for (int c = 0; c < 64; ++c) {
        m_manTable[0][c] = men ? men[c] : 0;
        m_kingTable[0][c] = kings ? kings[c] : 0;
    }
    // Needs a pass of its own: entry 0 reads entry 63, which the first loop fills last.
    for (int c = 0; c < 64; ++c) {
        m_manTable[1][c] = m_manTable[0][63 - c];
        m_kingTable[1][c] = m_kingTable[0][63 - c];
    }
}

void CheckersBase64::initEV()
{
    // Registers once only. The weights in force at that moment are handed over with the names, so
    // a variant must set its own before this call.
    if (!m_vecEAttributes.empty())
        return;
    char name[64];
    for (int g = 0; g < WEIGHT_GROUPS; ++g) {
        for (int i = 0; i < WEIGHT_STEPS; ++i) {
            std::snprintf(name, sizeof name, WEIGHT_NAMES[g], i + 1);
            addEA(name, m_weights[g * WEIGHT_STEPS + i]);
        }
    }
}

void CheckersBase64::setEV(int side)
{
    if (side < 0 || side > 1)
        return;
    // Takes the shorter of the two lengths, so extra attributes are ignored and weights without
    // one keep their value. Attributes map to weights by position, in the order initEV adds them.
    const int n =
        static_cast<int>(m_vecEAttributes.size()) < WEIGHTS ? static_cast<int>(m_vecEAttributes.size()) : WEIGHTS;
    for (int i = 0; i < n; ++i)
        m_weights[i] = m_vecEAttributes[i].m_value[side];
}

// Resets the chosen weight sets to the variant's defaults (the values registered by the
// constructor), whatever set was put in force since.
void CheckersBase64::setDefaultEvaluationValues(int side)
{
    if (m_vecEAttributes.empty()) {
        initEV();
        return;
    }
    for (EvalAttribute& a : m_vecEAttributes) {
        // Side 0 resets the first set, side 1 the second, and a negative side both. m_weights
        // itself changes only when setEV or setDefaultEV copies the values over.
        if (side <= 0)
            a.m_value[0] = a.m_default;
        if (side == 1 || side < 0)
            a.m_value[1] = a.m_default;
    }
}

void CheckersBase64::setDefaultEV()
{
    // With nothing registered the count is 0 and the weights stay as they are.
    const int n =
        static_cast<int>(m_vecEAttributes.size()) < WEIGHTS ? static_cast<int>(m_vecEAttributes.size()) : WEIGHTS;
    for (int i = 0; i < n; ++i)
        m_weights[i] = m_vecEAttributes[i].m_default;
}

void CheckersBase64::adjustWeights(int* target, int const* source)
{
    // Mirrors each row, which moves a table to the other colour of squares: column 1 goes to
    // column 6. The arrays must be distinct, since in place the right half would read cells
    // already overwritten.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            target[8 * r + c] = source[8 * r + 7 - c];
}
