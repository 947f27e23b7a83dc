// The hexagonal variants: start cells, men's directions, crowning cells and the majority rule.
#include "engine/games/checkers/hex_checkers.h"

#include "base/myMessages.h"

namespace {

constexpr int HEXDAME_0[] = {5, 11, 18, 26, 35, 43, 50, 12, 19, 27, 36, 44, 20, 28, 37, 29, -1};
constexpr int HEXDAME_1[] = {10, 17, 25, 34, 42, 49, 55, 16, 24, 33, 41, 48, 23, 32, 40, 31, -1};
constexpr int PSKOV_0[] = {0,  5,  11, 18, 26, 35, 43, 50, 56, 1,  6,  12, 19,
                           27, 36, 44, 51, 57, 13, 20, 28, 37, 45, 29, -1};
constexpr int PSKOV_1[] = {4,  10, 17, 25, 34, 42, 49, 55, 60, 3,  9,  16, 24,
                           33, 41, 48, 54, 59, 15, 23, 32, 40, 47, 31, -1};
constexpr int KRUZNO_0[] = {7, 8, 9, 10, 11, 15, 16, 17, 18, 24, 25, 26, -1};
constexpr int KRUZNO_1[] = {83, 82, 81, 80, 79, 75, 74, 73, 72, 66, 65, 64, -1};
constexpr int KRUZNO_RING[] = {0,  1,  2,  3,  4,  5,  12, 20, 29, 39, 50, 60, 69, 77, 84, 90,
                               89, 88, 87, 86, 85, 78, 70, 61, 51, 40, 30, 21, 13, 6,  -1};

// Men of side 0 move towards the ends of the rows, men of side 1 towards their starts.
void forwardMen(CheckersBase& g)
{
    for (int d = 0; d < 6; ++d) {
        g.m_moveDirs[0][d] = d < 3 ? d : -1;
        g.m_moveDirs[1][d] = d >= 3 ? d : -1;
    }
}

}  // namespace

// HexDame: a man is crowned on any cell of the far edge; the most pieces must be taken.
HexDame::HexDame() : CheckersBase6(5, 9, 253, MSG_GAME_HEXDAME, 6)
{
    forwardMen(*this);
    crownRowEnds(0, true);
    crownRowEnds(1, false);
    m_majority = 1;
    m_startLists[0] = HEXDAME_0;
    m_startLists[1] = HEXDAME_1;
    m_helpPage = "hexdame";
    m_wikiPage = "Hexdame";
}

// Pskov checkers: a man is crowned only on the far end of the middle row; any capture may
// be chosen.
PskovCheckers::PskovCheckers() : CheckersBase6(5, 9, 255, MSG_GAME_PSKOV_CHECKERS, 7)
{
    forwardMen(*this);
    m_crown[0][34] = 1;
    m_crown[1][26] = 1;
    m_startLists[0] = PSKOV_0;
    m_startLists[1] = PSKOV_1;
    m_helpPage = "pskovcheckers";
}

// Kruzno: men move in every direction and are never crowned; the pieces on the outer ring
// move before any other.
KruznoCheckers::KruznoCheckers() : CheckersBase6(6, 11, 254, MSG_GAME_KRUZNO, 7)
{
    m_shortName = MSG_GAME_SHORT_KRUZNO;
    m_startLists[0] = KRUZNO_0;
    m_startLists[1] = KRUZNO_1;
    m_ringList = KRUZNO_RING;
    m_cellMarkStyle = CELL_MARK_SQUARE;
    m_helpPage = "kruzno";
}
