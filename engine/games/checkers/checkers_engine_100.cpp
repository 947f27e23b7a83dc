// The 10 x 10 engine: its weights, tables, Olimpik cells and search widths.
#include "engine/games/checkers/checkers_engine_100.h"

namespace {

// Both width tables agree in their first eight entries and part from the ninth, 30 here against 10
// in the smaller table, so the full board keeps more moves there.
constexpr int FULL_WIDTHS[21] = {50, 50, 50, 50, 50, 50, 50, 50, 30, 20, 15, 10, 10, 6, 6, 6, 6, 6, 6, 6, 6};
constexpr int SMALL_WIDTHS[21] = {50, 50, 50, 50, 50, 50, 50, 50, 10, 6, 6, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2};

// Side 0's tables, row 0 first.
constexpr int MEN[100] = {
    -40, 0,  -20, 0,   30, 0,   -20, 0,   5,  0,    //
    0,   10, 0,   1,   0,  1,   0,   1,   0,  -5,   //
    -5,  0,  15,  0,   15, 0,   15,  0,   1,  0,    //
    0,   20, 0,   20,  0,  20,  0,   20,  0,  -20,  //
    -10, 0,  35,  0,   35, 0,   35,  0,   0,  0,    //
    0,   10, 0,   35,  0,  35,  0,   35,  0,  -10,  //
    -5,  0,  15,  0,   15, 0,   15,  0,   15, 0,    //
    0,   20, 0,   20,  0,  20,  0,   20,  0,  15,   //
    25,  0,  25,  0,   25, 0,   25,  0,   20, 0,    //
    0,   5,  0,   -20, 0,  -20, 0,   -20, 0,  5,    //
};
// Indexed by row * 10 + column. Pieces stand where row + column is even, so the other entries stay
// 0; cell 44 (row 4, column 4) holds 40.
constexpr int KINGS[100] = {
    5,   0,  -20, 0,   -20, 0,   -20, 0,   5,  0,    //
    0,   10, 0,   1,   0,   1,   0,   1,   0,  5,    //
    -20, 0,  20,  0,   5,   0,   5,   0,   1,  0,    //
    0,   1,  0,   30,  0,   10,  0,   1,   0,  -20,  //
    -20, 0,  5,   0,   40,  0,   30,  0,   0,  0,    //
    0,   1,  0,   30,  0,   40,  0,   1,   0,  -20,  //
    -20, 0,  1,   0,   10,  0,   30,  0,   1,  0,    //
    0,   1,  0,   1,   0,   1,   0,   10,  0,  -20,  //
    5,   0,  1,   0,   1,   0,   1,   0,   10, 0,    //
    0,   5,  0,   -20, 0,   -20, 0,   -20, 0,  5,    //
};

}  // namespace

CheckersBase100::CheckersBase100(CheckersIdentity const& id) : CheckersWide<2>(10)
{
    m_gameCode = id.code;
    m_gameGroup = id.group;
    m_name = id.name;
    m_shortName = id.shortName;
    m_levelCount = id.levels;
    m_hasRules = false;
    // Static, since m_sizes still refers to the array after the constructor returns.
    static constexpr int SIZES[4] = {10, 10, 0, 0};
    m_sizes = SIZES;
    // Twenty is one side's full start in International draughts: four rows of five men.
    m_maxSetupPieces = 20;
    // A starting value only; onBoardSetup picks the table again by the board in play.
    m_widths = FULL_WIDTHS;
    m_sideHoles = true;
    nameWeights({{W_MEN, "Total checkers, step - %d"},
                 {W_KINGS, "Total queens, step - %d"},
                 {W_TAIL, "Tail, step - %d"},
                 {W_CROSS, "Cross, step - %d"},
                 {W_HOLES, "Holes, step - %d"},
                 {W_FORWARD, "Not jump moves, step - %d"},
                 {W_ISOLATED, "Isolated, step - %d"},
                 {W_BALANCE, "Balance, step - %d"},
                 {W_OLIMPIK, "Olimpik, step - %d"},
                 {W_ADVANCE, "Advance, step - %d"}},
                true);
    // During construction an override in a derived variant is not reached, so a variant with its
    // own weights has to set them in its own constructor.
    CheckersBase100::setDefaultEV();
    setDefaultEvaluationValues(-1);
}

void CheckersBase100::setDefaultEV()
{
    // Five values per group, one for each numbered step in the labels. A king stays worth exactly
    // three men throughout, from 900 against 300 to 1020 against 340.
    setWeightGroup(W_MEN, 300, 310, 320, 330, 340);
    setWeightGroup(W_KINGS, 900, 930, 960, 990, 1020);
    setWeightGroup(W_TAIL, 6, 5, 4, 3, 2);
    setWeightGroup(W_CROSS, 7, 6, 5, 4, 3);
    setWeightGroup(W_HOLES, 5, 4, 3, 2, 1);
    setWeightGroup(W_FORWARD, 1, 2, 3, 4, 5);
    setWeightGroup(W_ISOLATED, 30, 20, 15, 10, 5);
    setWeightGroup(W_BALANCE, 20, 15, 10, 8, 5);
    setWeightGroup(W_OLIMPIK, 20, 15, 10, 5, 0);
    // The only group whose sign changes: negative in the first two steps, positive from the third.
    setWeightGroup(W_ADVANCE, -20, -15, 1, 5, 10);
}

void CheckersBase100::onBoardSetup()
{
    CheckersWide<2>::onBoardSetup();
    // Row 0 is in play only on the full board; the 80-cell board starts at row 1.
    const bool full = m_firstPlayRow == 0;
    m_widths = full ? FULL_WIDTHS : SMALL_WIDTHS;
    // The second side's cells are the first's turned half round, 99 - c: 19 gives 80 and 28 gives
    // 71. On the 80-cell board -1 stands for no cell.
    m_olimpik[0][0] = full ? 19 : -1;
    m_olimpik[0][1] = full ? 28 : -1;
    m_olimpik[1][0] = full ? 71 : -1;
    m_olimpik[1][1] = full ? 80 : -1;
}

int CheckersBase100::getMaxMovesForSearch(int level) const { return CheckersWide<2>::getMaxMovesForSearch(level); }

// The constructor loads no tables, so a variant that wants these must call this itself.
void CheckersBase100::useStandardTables() { setTables(MEN, KINGS); }
