// The xiangqi evaluation: material by game phase, piece-square sums, and the cannon,
// horse and chariot terms, with twelve named weights.
#include <algorithm>

#include "engine/games/xiangqi/xiangqi.h"

using zu::u128Integer;
using namespace xq;

namespace {

// Tables of side 0, row 0 first; side 1 reads row 9 - r.
constexpr int PAWN_T[90] = {
    0,  0,  0,  0,  0,   0,  0,  0,  0,   //
    0,  0,  0,  0,  0,   0,  0,  0,  0,   //
    0,  0,  0,  0,  0,   0,  0,  0,  0,   //
    0,  0,  -2, 0,  4,   0,  -2, 0,  2,   //
    2,  0,  8,  0,  8,   0,  8,  0,  2,   //
    6,  12, 18, 18, 20,  18, 18, 12, 6,   //
    10, 20, 30, 34, 40,  34, 30, 20, 10,  //
    14, 26, 42, 60, 80,  60, 42, 26, 14,  //
    18, 36, 56, 80, 120, 80, 56, 36, 18,  //
    0,  3,  6,  9,  12,  9,  6,  3,  0,
};
// The two halves mirror each other row for row, so pieceSquare reads this table by plain cell for
// either side and no flip is needed. An edit to one half must be repeated in the other, or the
// sides would be valued differently.
constexpr int ELEPHANT_T[90] = {
    0, 0, 4, 0, 0, 0, 4, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    1, 0, 0, 0, 6, 0, 0, 0, 1,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 2, 0, 0, 0, 2, 0, 0,  //
    0, 0, 2, 0, 0, 0, 2, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    1, 0, 0, 0, 6, 0, 0, 0, 1,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 4, 0, 0, 0, 4, 0, 0,
};
// Also symmetric between the halves and read without mirroring; a change at row 0 needs the same
// change at row 9.
constexpr int ADVISOR_T[90] = {
    0, 0, 0, 3, 0, 3, 0, 0, 0,  //
    0, 0, 0, 0, 5, 0, 0, 0, 0,  //
    0, 0, 0, 1, 0, 1, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 0, 0, 0, 0, 0, 0,  //
    0, 0, 0, 1, 0, 1, 0, 0, 0,  //
    0, 0, 0, 0, 5, 0, 0, 0, 0,  //
    0, 0, 0, 3, 0, 3, 0, 0, 0,
};
constexpr int HORSE_T[90] = {
    4,  8,  16, 12, 4,  12, 16, 8,  4,   //
    4,  10, 28, 16, 8,  16, 28, 10, 4,   //
    12, 14, 16, 20, 18, 20, 16, 14, 12,  //
    8,  24, 18, 24, 20, 24, 18, 24, 8,   //
    6,  16, 14, 18, 16, 18, 14, 16, 6,   //
    4,  12, 16, 14, 12, 14, 16, 12, 4,   //
    2,  6,  8,  6,  10, 6,  8,  6,  2,   //
    4,  2,  8,  8,  4,  8,  8,  2,  4,   //
    0,  2,  4,  4,  -2, 4,  4,  2,  0,   //
    0,  -4, 0,  0,  0,  0,  0,  -4, 0,
};
constexpr int CANNON_T[90] = {
    6,  4, 0,  -10, -12, -10, 0,  4, 6,   //
    2,  2, 0,  -4,  -14, -4,  0,  2, 2,   //
    2,  2, 0,  -10, -8,  0,   0,  2, 2,   //
    0,  0, -2, 4,   10,  1,   -2, 0, 0,   //
    0,  0, 0,  2,   8,   2,   0,  0, 0,   //
    -2, 0, 4,  2,   6,   2,   4,  0, -2,  //
    0,  0, 0,  2,   4,   2,   0,  0, 0,   //
    4,  0, 8,  6,   6,   4,   8,  0, 4,   //
    0,  2, 4,  6,   6,   4,   4,  2, 0,   //
    0,  0, 2,  6,   6,   6,   2,  0, 0,
};
constexpr int CHARIOT_T[90] = {
    14, 14, 12, 18, 16, 18, 12, 14, 14,  //
    16, 20, 18, 24, 26, 24, 18, 20, 16,  //
    12, 12, 12, 18, 18, 18, 12, 12, 12,  //
    12, 18, 16, 22, 22, 22, 16, 18, 12,  //
    12, 14, 12, 18, 18, 18, 12, 14, 12,  //
    12, 16, 14, 20, 20, 20, 14, 16, 12,  //
    6,  10, 8,  14, 14, 14, 8,  10, 6,   //
    4,  8,  6,  14, 12, 14, 6,  8,  4,   //
    8,  4,  8,  16, 8,  16, 8,  4,  8,   //
    -2, 10, 6,  14, 12, 14, 6,  10, -2,
};
// Read by plain cell as well: within the palace files, rows 7-9 repeat rows 2-0, so both kings get
// the same values.
constexpr int KING_T[90] = {
    0, 0, 0, 30, 35, 30, 0, 0, 0,  //
    0, 0, 0, 15, 15, 15, 0, 0, 0,  //
    0, 0, 0, 1,  1,  1,  0, 2, 0,  //
    0, 0, 0, 0,  0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0,  0, 0, 0,  //
    0, 0, 0, 0,  0,  0,  0, 0, 0,  //
    0, 0, 0, 1,  1,  1,  0, 0, 0,  //
    0, 0, 0, 15, 15, 15, 0, 0, 0,  //
    0, 0, 0, 30, 35, 30, 0, 0, 0,
};

// Weights by name, in registration order, with their defaults.
struct Weight {
    // The name under which initEV registers the weight with addEA.
    char const* name;
    double value;
};
// Entry i is the default of m_w[i], so the order here, the order of the enum below and the
// registration order must agree. The first three entries double as the material multipliers of the
// phases.
constexpr Weight WEIGHTS[12] = {
    {"Material - phase 1", 30}, {"Material - phase 2", 40}, {"Material - phase 3", 50}, {"Cannon against king", 20},
    {"Linked cannons", 5},      {"Horse/Cannon", 10},       {"Linked horses", 5},       {"Horse blocker", 50},
    {"Horse mobility", 10},     {"Cannon mobility", 2},     {"Chariot mobility", 5},    {"Weak rook", 1},
};
// Indexes into m_w. Inserting or moving a name shifts every later weight, so WEIGHTS and the loops
// that count to 12 have to change with it.
enum {
    W_MAT1,
    W_MAT2,
    W_MAT3,
    W_CANNON_KING,
    W_LINKED_CANNONS,
    W_HORSE_CANNON,
    W_LINKED_HORSES,
    W_HORSE_BLOCKER,
    W_HORSE_MOBILITY,
    W_CANNON_MOBILITY,
    W_CHARIOT_MOBILITY,
    W_WEAK_ROOK
};

}  // namespace

int xq::pieceSquare(STONE_TYPE type, STONE side, int cell)
{
    // Flips the row and keeps the file, so that side 1 reads the tables from its own end. For side
    // 1 on cell 64 (row 7, file 1) this gives (9 - 7) * 9 + 1 = 19, which is row 2, file 1.
    const int mirrored = side == 0 ? cell : (ROWS - 1 - cell / FILES) * FILES + cell % FILES;
    switch (type) {
    case PAWN:
        return PAWN_T[mirrored];
    case ELEPHANT:
        return ELEPHANT_T[cell];
    case ADVISOR:
        return ADVISOR_T[cell];
    case HORSE:
        return HORSE_T[mirrored];
    case CANNON:
        return CANNON_T[mirrored];
    case CHARIOT:
        return CHARIOT_T[mirrored];
    case KING:
        return KING_T[cell];
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// Weights

void Xiangqi::initEV()
{
    for (Weight const& w : WEIGHTS)
        addEA(w.name, w.value);
    setDefaultEV();
    // eval takes the material multiplier from m_phaseWeight and not from m_w, so the first three
    // weights need this copy to have an effect there.
    for (int i = 0; i < 3; ++i)
        m_phaseWeight[i] = m_w[i];
}

void Xiangqi::setDefaultEV()
{
    for (int i = 0; i < 12; ++i)
        m_w[i] = WEIGHTS[i].value;
}

void Xiangqi::setDefaultEvaluationValues(int side)
{
    // An incomplete attribute list cannot be addressed by index. It is emptied first so that
    // initEV registers the twelve from index 0 and leaves no partial entries in front of them.
    if (m_vecEAttributes.size() < 12) {
        m_vecEAttributes.clear();
        initEV();
        return;
    }
    setDefaultEV();
    for (int i = 0; i < 12; ++i) {
        EvalAttribute& a = m_vecEAttributes[i];
        a.m_default = WEIGHTS[i].value;
        // A negative side resets both columns, 0 or 1 only its own; the defaults and the weights
        // in force are reset in each case.
        if (side < 1)
            a.m_value[0] = WEIGHTS[i].value;
        if (side < 0 || side == 1)
            a.m_value[1] = WEIGHTS[i].value;
    }
}

void Xiangqi::setEV(int side)
{
    // With an unknown side or an incomplete list the weights already in force stay as they are.
    if (side < 0 || side > 1 || m_vecEAttributes.size() < 12)
        return;
    // There is one set of weights in force, shared by both colours: after this call eval weighs
    // the features of both sides with the values of this side.
    for (int i = 0; i < 12; ++i)
        m_w[i] = m_vecEAttributes[i].m_value[side];
    for (int i = 0; i < 3; ++i)
        m_phaseWeight[i] = m_w[i];
}

// ---------------------------------------------------------------------------------------
// Mobility

int Xiangqi::countMoves(int cell, int& linked) const
{
    const std::uint8_t v = m_pos.sq[cell];
    // This test must come before the decoding: EMPTY >> 3 is 31, which would index far outside the
    // two-element side arrays.
    if (v == EMPTY)
        return 0;
    // An entry of 11, for example, is 1 * 8 + 3: side 1, type PAWN + 3, a horse.
    const int side = v >> 3;
    const XiangqiPos& p = m_pos;
    auto own = [&](int c) { return p.sq[c] != EMPTY && (p.sq[c] >> 3) == side; };
    const CellMoves& m = m_moves[cell];
    // The complement also sets the 19 unused high bits of each word, so this serves as a mask for
    // other sets and must not be counted directly.
    const u128Integer notOwn(~p.pieces[side].m_lo, ~p.pieces[side].m_hi);
    int n = 0;
    switch ((v & 7) + PAWN) {
    case PAWN:
        return cellCount(m.pawn[side] & p.targetMask);
    case ELEPHANT:
        // A move counts when the cell passed over is free and the target holds no piece of the
        // same side. As in the other cases, king safety is not looked at.
        for (int i = 0; i < m.elephantCount[side]; ++i)
            n += p.sq[m.elephant[side][i].via] == EMPTY && !own(m.elephant[side][i].to);
        return n;
    case ADVISOR:
        for (int i = 0; i < m.advisorCount[side]; ++i)
            n += !own(m.advisor[side][i]);
        return n;
    case HORSE:
        // Only the horse case writes this output. It is reset on each call, so a flag from an
        // earlier horse does not carry over.
        linked = 0;
        for (int i = 0; i < m.horseCount; ++i) {
            // An occupied leg rules out the move and the link alike.
            if (p.sq[m.horse[i].via] != EMPTY)
                continue;
            // A piece of any kind on the side's own target cell makes the link, not just another
            // horse.
            if (own(m.horse[i].to))
                linked = 1;
            else
                ++n;
        }
        return n;
    case CANNON: {
        // The free cells before the screen, and the piece beyond it when it is the other
        // side's.
        u128Integer reach;
        zu::Board128::me.cannonMove(reach, p.occupied, notOwn, cell);
        return cellCount(reach);
    }
    case CHARIOT: {
        // The free cells before the first piece, and that piece when it is the other side's.
        u128Integer reach;
        zu::Board128::me.rookMove(reach, p.occupied, notOwn, cell);
        return cellCount(reach);
    }
    case KING:
        return cellCount(m_palace[side] & p.targetMask);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------
// The evaluation

double Xiangqi::eval(STONE me, STONE other) const
{
    const XiangqiPos& p = m_pos;
    zu::Board128 const& b = zu::Board128::me;
    // eval does not work out the phase itself: callers such as staticEval and beamCut set m_phase
    // first. A value out of range falls back to the opening, which keeps the index into
    // m_phaseWeight valid.
    const int phase = m_phase >= 0 && m_phase <= 2 ? m_phase : 0;
    // Each feature counted for `me` less `other`, then weighed once.
    int cannonKing = 0, cannonMobility = 0, linkedCannons = 0, cannons = 0, horseCannon = 0;
    int chariotMobility = 0, weakRook = 0;
    for (int side = 0; side < 2; ++side) {
        const int sign = side == me ? 1 : -1;
        int cells[16];
        // Cannons (the first two in cell order).
        const int n = std::min(listCells(p.cannons[side], cells), 2);
        if (n > 0) {
            const int enemyKing = p.king[side ^ 1];
            for (int i = 0; i < n; ++i) {
                // The king index is -1 when none is recorded, hence the guard. Sharing a line with
                // the king is enough; the pieces between are not examined.
                if (enemyKing >= 0 && has(b.m_crossBits[enemyKing], cells[i]))
                    cannonKing += sign;
                u128Integer reach;
                // Cannon mobility is counted with the chariot's slide, so captures over a screen
                // do not enter it, unlike the count in countMoves.
                b.rookMove(reach, p.occupied, p.targetMask, cells[i]);
                cannonMobility += sign * cellCount(reach);
            }
            if (n == 2 && has(b.m_crossBits[cells[0]], cells[1]))
                linkedCannons += sign;
            // Each cannon is worth one plain point, added below without a weight.
            cannons += sign * n;
            // Applies only to a side that still has a cannon. With the default weight, cannons
            // without any horse cost their side 10.
            if (p.horses[side].isEmpty())
                horseCannon -= sign;
        }
        // Chariots.
        const int k = listCells(p.chariots[side], cells);
        const u128Integer notOwn(~p.pieces[side].m_lo, ~p.pieces[side].m_hi);
        for (int i = 0; i < k; ++i) {
            // Each of the two sets is judged alone and must be fully occupied, by pieces of either
            // colour. A chariot shut in on both counts twice.
            for (u128Integer const& pair : {b.m_sideBits[cells[i]], b.m_verticalBits[cells[i]]})
                if ((pair & p.occupied) == pair)
                    weakRook -= sign;
            u128Integer reach;
            b.rookMove(reach, p.occupied, notOwn, cells[i]);
            chariotMobility += sign * cellCount(reach);
        }
    }
    // Horses: mobility and blockers of every horse, the linked flag of the side's last one.
    int linked[2] = {0, 0}, blockers[2] = {0, 0}, mobility[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        int cells[16];
        const int n = listCells(p.horses[side], cells);
        for (int i = 0; i < n; ++i) {
            mobility[side] += countMoves(cells[i], linked[side]);
            // Neighbours of either colour count. By default each costs 50, so a horse with two
            // occupied neighbours loses 100, on top of the moves that countMoves no longer finds
            // over those legs.
            blockers[side] += cellCount(u128Integer::m_orthogonalBits[cells[i]] & p.occupied);
        }
    }
    // Every term is a difference between the sides, so swapping `me` and `other` on the same
    // record and phase negates the result, as the negamax search needs. By default a lead of 2
    // material units is worth 2 * 30 = 60 in phase 0 and 2 * 50 = 100 in phase 2. Blockers are
    // subtracted because they are a burden, while weakRook already carries its minus sign.
    return double(p.material[me] - p.material[other]) * m_phaseWeight[phase] +
           double(p.positional[me] - p.positional[other]) + cannonKing * m_w[W_CANNON_KING] +
           cannonMobility * m_w[W_CANNON_MOBILITY] + linkedCannons * m_w[W_LINKED_CANNONS] + double(cannons) +
           horseCannon * m_w[W_HORSE_CANNON] + (linked[me] - linked[other]) * m_w[W_LINKED_HORSES] -
           (blockers[me] - blockers[other]) * m_w[W_HORSE_BLOCKER] +
           (mobility[me] - mobility[other]) * m_w[W_HORSE_MOBILITY] + chariotMobility * m_w[W_CHARIOT_MOBILITY] +
           weakRook * m_w[W_WEAK_ROOK];
}
