// The four Camelot variants: their tables, openings and default weights.
#include "engine/games/camelot/camelot.h"

namespace {

// Supplies four board variants with their data: cells outside the playing area, start cells,
// search widths, sizes, opening moves and evaluation weights. A constructor hands its set to
// setVariant, which calls the matching init function to put the table pointers into a
// CamelotVersion and then the class's setDefaultEV for the weights. The cell tables describe one
// half of the board and end at -1, since the loops that read them stop at the first negative
// entry; cell i stands for its mirror, cells - 1 - i, as well.
constexpr int CAMELOT_OFF[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 22, 23, 24, 35, -1};
constexpr int CAMELOT_MEN[] = {63, 64, 65, 66, 67, 68, 76, 77, 78, 79, -1};
constexpr int CAMELOT_KNIGHTS[] = {62, 69, 75, 80, -1};

constexpr int CAM_OFF[] = {0, 1, 2, 4, 5, 6, 7, 8, 12, 13, 14, 20, -1};
// Row 8, columns 1 to 5 of the 7-wide board. These belong to side 1, so the mirrors 33 down to 29
// give side 0 its men on row 4.
constexpr int CAM_MEN[] = {57, 58, 59, 60, 61, -1};
constexpr int CAM_KNIGHTS[] = {65, 67, -1};

constexpr int CAMETTE_OFF[] = {0, 1, 3, 4, 5, 9, -1};
constexpr int CAMETTE_MEN[] = {11, 12, 13, -1};
constexpr int CAMETTE_KNIGHTS[] = {7, -1};

constexpr int CHIVALRY_OFF[] = {0,  1,  2,  3,  4,  5,  8,  9,  10, 11, 12, 13, 14,
                                15, 16, 25, 26, 27, 28, 29, 40, 41, 42, 55, -1};
constexpr int CHIVALRY_MEN[] = {74, 75, 76, 77, 78, 79, 88, 89, 90, 91, 92, 93, -1};
constexpr int CHIVALRY_KNIGHTS[] = {72, 73, 80, 81, 86, 87, 94, 95, -1};

// Indexed by 20 - level, clamped to 0..21, so 22 entries are needed: level 20 reads 29, level 13
// reads 8, and level 11 or lower reads 2.
constexpr int WIDE[22] = {29, 19, 19, 15, 15, 12, 12, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int WIDE_FEW[22] = {29, 29, 29, 25, 25, 15, 15, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int CHIVALRY_WIDE[22] = {19, 19, 19, 15, 15, 12, 12, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int SMALL_WIDE[22] = {49, 49, 39, 35, 35, 25, 25, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

constexpr int CAMELOT_SIZES[] = {16, 12, 0, 0};
constexpr int CAM_SIZES[] = {13, 7, 0, 0};
constexpr int CAMETTE_SIZES[] = {7, 5, 0, 0};
constexpr int CHIVALRY_SIZES[] = {16, 14, 0, 0};

// Moves of side 0 as text, ended by nullptr because setVariant counts up to it. openingMove drops
// an entry that does not match a legal step without a capture.
char const* const CAMELOT_OPENINGS[] = {
    "d7-b7", "d7-d5", "d7-f5", "d7-b5", "i7-k7", "i7-i5", "i7-k5", "i7-g5", "g6-i8", "j6-h8", "e7-c5", "e7-e5", "e7-c7",
    "e7-g5", "f7-f5", "f7-j5", "f7-j7", "f7-h5", "f7-b7", "f7-d5", "g7-g5", "g7-k7", "g7-i5", "g7-c5", "g7-c7", "g7-e5",
    "h7-j5", "h7-h5", "h7-j7", "h7-f5", "d6-d8", "d6-f8", "d6-b6", "e6-e8", "e6-c8", "e6-g8", "f6-f8", "f6-d8", "f6-h8",
    "g6-g8", "g6-e8", "g6-i8", "h6-h8", "h6-f8", "h6-j8", "i6-i8", "i6-g8", "i6-k6", nullptr};
char const* const CAM_OPENINGS[] = {"f5-e6", "b5-c6", "d5-d6", "b5-c6", nullptr};
char const* const CAMETTE_OPENINGS[] = {"d3-e3", "b3-a3", "c3-d2", "c3-b2", "c3-e3", "c3-a3",
                                        "d3-d2", "b3-b2", "d3-c4", "b3-c4", nullptr};
char const* const CHIVALRY_OPENINGS[] = {"h7-h8", "g7-g8", "i7-i8", nullptr};

// Stores pointers without copying, so the tables must outlive the version; the ones passed here
// have static storage.
void fill(CamelotVersion& v, int const* off, int const* men, int const* knights, int listed, int const* wide,
          int const* few)
{
    v.offBoardCells = off;
    v.manCells = men;
    v.knightCells = knights;
    v.listedSide = listed;
    v.maxMoves = wide;
    v.maxMovesFew = few;
}

// The order is fixed by eval: 0 scales material, 1 the squared distances, 2 the nearest piece, 3
// the pieces in the target castle.
void setWeights(double* w, double pawns, double advance, double best, double castle)
{
    w[0] = pawns;
    w[1] = advance;
    w[2] = best;
    w[3] = castle;
}

}  // namespace

void CamelotVersion::initCamelot(CamelotVersion& v)
{
    fill(v, CAMELOT_OFF, CAMELOT_MEN, CAMELOT_KNIGHTS, 0, WIDE, WIDE_FEW);
}
void CamelotVersion::initCam(CamelotVersion& v) { fill(v, CAM_OFF, CAM_MEN, CAM_KNIGHTS, 1, SMALL_WIDE, SMALL_WIDE); }
void CamelotVersion::initCamette(CamelotVersion& v)
{
    fill(v, CAMETTE_OFF, CAMETTE_MEN, CAMETTE_KNIGHTS, 0, SMALL_WIDE, SMALL_WIDE);
}
void CamelotVersion::initChivalry(CamelotVersion& v)
{
    fill(v, CHIVALRY_OFF, CHIVALRY_MEN, CHIVALRY_KNIGHTS, 0, CHIVALRY_WIDE, WIDE_FEW);
}

char const* const* getCamelotOpenings() { return CAMELOT_OPENINGS; }
char const* const* getCamOpenings() { return CAM_OPENINGS; }
char const* const* getCametteOpenings() { return CAMETTE_OPENINGS; }
char const* const* getChivalryOpenings() { return CHIVALRY_OPENINGS; }

Camelot::Camelot()
{
    // The rows and columns must agree with the cell tables, as mirrors are taken from their
    // product: 16 x 12 gives 192 cells, so cell 0 pairs with 191.
    setVariant(292, MSG_GAME_CAMELOT, 16, 12, CAMELOT_SIZES, 64, 2, 12, 5, "camelot", &CamelotVersion::initCamelot,
               getCamelotOpenings());
}
void Camelot::setDefaultEV() { setWeights(m_weights, 300, 1, 10, 300); }

Cam::Cam()
{
    setVariant(293, MSG_GAME_CAM, 13, 7, CAM_SIZES, 46, 1, 6, 7, "cam", &CamelotVersion::initCam, getCamOpenings());
}
void Cam::setDefaultEV() { setWeights(m_weights, 200, 1, 10, 250); }

Camette::Camette()
{
    setVariant(295, MSG_GAME_CAMETTE, 7, 5, CAMETTE_SIZES, 64, 1, 4, 8, "camette", &CamelotVersion::initCamette,
               getCametteOpenings());
}
void Camette::setDefaultEV() { setWeights(m_weights, 80, 1, 10, 200); }

Chivalry::Chivalry()
{
    setVariant(294, MSG_GAME_CHIVALRY, 16, 14, CHIVALRY_SIZES, 56, 2, 10, 7 - 1, "chivalry",
               &CamelotVersion::initChivalry, getChivalryOpenings());
}
void Chivalry::setDefaultEV() { setWeights(m_weights, 300, 1, 30, 300); }
