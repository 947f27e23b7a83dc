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
    char const* name;
    double value;
};
constexpr Weight WEIGHTS[12] = {
    {"Material - phase 1", 30}, {"Material - phase 2", 40}, {"Material - phase 3", 50}, {"Cannon against king", 20},
    {"Linked cannons", 5},      {"Horse/Cannon", 10},       {"Linked horses", 5},       {"Horse blocker", 50},
    {"Horse mobility", 10},     {"Cannon mobility", 2},     {"Chariot mobility", 5},    {"Weak rook", 1},
};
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
    if (m_vecEAttributes.size() < 12) {
        m_vecEAttributes.clear();
        initEV();
        return;
    }
    setDefaultEV();
    for (int i = 0; i < 12; ++i) {
        EvalAttribute& a = m_vecEAttributes[i];
        a.m_default = WEIGHTS[i].value;
        if (side < 1)
            a.m_value[0] = WEIGHTS[i].value;
        if (side < 0 || side == 1)
            a.m_value[1] = WEIGHTS[i].value;
    }
}

void Xiangqi::setEV(int side)
{
    if (side < 0 || side > 1 || m_vecEAttributes.size() < 12)
        return;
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
    if (v == EMPTY)
        return 0;
    const int side = v >> 3;
    const XiangqiPos& p = m_pos;
    auto own = [&](int c) { return p.sq[c] != EMPTY && (p.sq[c] >> 3) == side; };
    const CellMoves& m = m_moves[cell];
    int n = 0;
    switch ((v & 7) + PAWN) {
    case PAWN:
        return (m.pawn[side] & p.targetMask).count();
    case ELEPHANT:
        for (int i = 0; i < m.elephantCount[side]; ++i)
            n += p.sq[m.elephant[side][i].via] == EMPTY && !own(m.elephant[side][i].to);
        return n;
    case ADVISOR:
        for (int i = 0; i < m.advisorCount[side]; ++i)
            n += !own(m.advisor[side][i]);
        return n;
    case HORSE:
        linked = 0;
        for (int i = 0; i < m.horseCount; ++i) {
            if (p.sq[m.horse[i].via] != EMPTY)
                continue;
            if (own(m.horse[i].to))
                linked = 1;
            else
                ++n;
        }
        return n;
    case CANNON:
    case CHARIOT: {
        const bool cannon = (v & 7) + PAWN == CANNON;
        const int r0 = cell / FILES, f0 = cell % FILES;
        static constexpr int DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto const& d : DIRS) {
            int r = r0 + d[0], f = f0 + d[1];
            while (r >= 0 && r < ROWS && f >= 0 && f < FILES && p.sq[r * FILES + f] == EMPTY) {
                ++n;
                r += d[0];
                f += d[1];
            }
            if (r < 0 || r >= ROWS || f < 0 || f >= FILES)
                continue;
            if (!cannon) {
                n += !own(r * FILES + f);
                continue;
            }
            // Beyond the screen: the next piece, when it is the other side's.
            for (r += d[0], f += d[1]; r >= 0 && r < ROWS && f >= 0 && f < FILES; r += d[0], f += d[1]) {
                const std::uint8_t w = p.sq[r * FILES + f];
                if (w == EMPTY)
                    continue;
                n += (w >> 3) != side;
                break;
            }
        }
        return n;
    }
    case KING:
        return (m_palace[side] & p.targetMask).count();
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
    const int phase = m_phase >= 0 && m_phase <= 2 ? m_phase : 0;
    double score = double(p.material[me] - p.material[other]) * m_phaseWeight[phase] +
                   double(p.positional[me] - p.positional[other]);
    auto sign = [me](int side) { return side == me ? 1.0 : -1.0; };

    // Cannons.
    for (int side = 0; side < 2; ++side) {
        int cells[16];
        const int n = std::min(listCells(p.cannons[side], cells), 2);
        if (n == 0)
            continue;
        const int enemyKing = p.king[side ^ 1];
        for (int i = 0; i < n; ++i) {
            if (enemyKing >= 0 && has(b.m_crossBits[enemyKing], cells[i]))
                score += sign(side) * m_w[W_CANNON_KING];
            u128Integer reach;
            b.rookMove(reach, p.occupied, p.targetMask, cells[i]);
            score += sign(side) * m_w[W_CANNON_MOBILITY] * reach.count();
        }
        if (n == 2 && has(b.m_crossBits[cells[0]], cells[1]))
            score += sign(side) * m_w[W_LINKED_CANNONS];
        score += sign(side) * n;
        if (p.horses[side].isEmpty())
            score -= sign(side) * m_w[W_HORSE_CANNON];
    }

    // Horses.
    int linked[2] = {0, 0}, blockers[2] = {0, 0}, mobility[2] = {0, 0};
    for (int side : {me, other}) {
        int cells[16];
        const int n = listCells(p.horses[side], cells);
        for (int i = 0; i < n; ++i) {
            int l = 0;
            mobility[side] += countMoves(cells[i], l);
            linked[side] = l;
            blockers[side] += (u128Integer::m_orthogonalBits[cells[i]] & p.occupied).count();
        }
    }
    score += (linked[me] - linked[other]) * m_w[W_LINKED_HORSES] -
             (blockers[me] - blockers[other]) * m_w[W_HORSE_BLOCKER] +
             (mobility[me] - mobility[other]) * m_w[W_HORSE_MOBILITY];

    // Chariots.
    for (int side : {me, other}) {
        int cells[16];
        const int n = listCells(p.chariots[side], cells);
        for (int i = 0; i < n; ++i) {
            for (u128Integer const& pair : {b.m_sideBits[cells[i]], b.m_verticalBits[cells[i]]})
                if ((pair & p.occupied) == pair)
                    score -= sign(side) * m_w[W_WEAK_ROOK];
            int l = 0;
            score += sign(side) * m_w[W_CHARIOT_MOBILITY] * countMoves(cells[i], l);
        }
    }
    return score;
}
