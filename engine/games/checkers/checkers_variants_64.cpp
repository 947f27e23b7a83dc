// The diagonal 8 x 8 variants: each constructor sets the identity, the rules that differ
// from the base's, the piece-square tables, the text keys and the default weights.
#include "engine/games/checkers/checkers_variants_64.h"

#include "base/myMessages.h"

namespace {

using Set = double[CheckersBase64::WEIGHT_GROUPS][CheckersBase64::WEIGHT_STEPS];

// Default weight sets, groups in registration order (men, kings, move, block, holes,
// locked, advance, moveable men, moveable kings, first row, lone stones, tables).
constexpr Set STANDARD = {
    {120, 130, 140, 150, 160}, {360, 390, 420, 450, 480}, {10, 15, 25, 30, 40}, {20, 18, 16, 12, 10},
    {20, 10, 4, 2, 1},         {2, 6, 8, 10, 11},         {10, 20, 30, 40, 45}, {2, 2, 2, 2, 2},
    {4, 4, 4, 4, 4},           {20, 19, 18, 1, 0},        {10, 8, 6, 5, 5},     {1, 1, 1, 1, 1},
};
constexpr Set GIVEAWAY_1 = {
    {80, 50, 10, -20, -115}, {60, 70, 80, 120, 180}, {-10, -15, -25, -30, -35}, {-10, -20, -30, -40, -45},
    {10, 20, 30, 40, 45},    {1, 2, 3, 4, 4},        {1, 2, 3, 4, 5},           {2, 2, 2, 2, 2},
    {4, 4, 4, 4, 4},         {10, 9, 8, 1, 0},       {10, 20, 30, 40, 40},      {3, 2, 1, 1, 1},
};
constexpr Set GIVEAWAY_2 = {
    {-80, -90, -100, -110, -115},
    {60, 70, 80, 90, 95},
    {-10, -15, -25, -30, -35},
    {-10, -20, -30, -40, -45},
    {-10, -20, -30, -40, -45},
    {1, 2, 3, 4, 4},
    {1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2},
    {4, 4, 4, 4, 4},
    {20, 19, 18, 1, 0},
    {10, 8, 6, 5, 5},
    {1, 1, 1, 1, 1},
};
constexpr Set AMERICAN = {
    {80, 90, 100, 110, 115}, {180, 200, 220, 240, 260}, {0, 0, 0, 0, 0},  {8, 6, 4, 2, 1},
    {6, 4, 2, 1, 1},         {0, 0, 0, 0, 0},           {1, 2, 3, 4, 5},  {2, 2, 2, 2, 2},
    {4, 4, 4, 4, 4},         {20, 19, 18, 1, 0},        {10, 8, 6, 5, 5}, {1, 1, 1, 1, 1},
};
constexpr Set ITALIAN = {
    {80, 90, 100, 110, 120}, {160, 170, 180, 190, 200}, {0, 0, 0, 0, 0},  {8, 6, 4, 2, 1},
    {6, 4, 2, 1, 1},         {0, 0, 0, 0, 0},           {1, 1, 1, 1, 1},  {2, 2, 2, 2, 2},
    {4, 4, 4, 4, 4},         {20, 19, 18, 1, 0},        {10, 8, 6, 5, 5}, {1, 1, 1, 1, 1},
};

// Piece-square tables of side 0, row 0 first.
constexpr int MAN_WEIGHTS[64] = {
    1, 0, 2, 0, 2, 0, 2, 0,  //
    0, 1, 0, 3, 0, 3, 0, 3,  //
    4, 0, 4, 0, 4, 0, 2, 0,  //
    0, 1, 0, 6, 0, 8, 0, 3,  //
    6, 0, 8, 0, 6, 0, 4, 0,  //
    0, 3, 0, 5, 0, 5, 0, 3,  //
    7, 0, 7, 0, 7, 0, 6, 0,  //
    0, 8, 0, 8, 0, 8, 0, 8,  //
};
constexpr int SHORT_KING_WEIGHTS[64] = {
    -40, 0, -20, 0,   -20, 0,   5, 0,    //
    0,   1, 0,   1,   0,   1,   0, 5,    //
    -20, 0, 10,  0,   20,  0,   1, 0,    //
    0,   1, 0,   20,  0,   20,  0, -20,  //
    -20, 0, 20,  0,   20,  0,   1, 0,    //
    0,   1, 0,   10,  0,   10,  0, -20,  //
    5,   0, 1,   0,   1,   0,   1, 0,    //
    0,   5, 0,   -20, 0,   -20, 0, -40,  //
};
constexpr int KING_WEIGHTS[64] = {
    15,  0,  -20, 0,  -20, 0,  5,  0,    //
    0,   20, 0,   1,  0,   1,  0,  5,    //
    -20, 0,  30,  0,  15,  0,  1,  0,    //
    0,   1,  0,   40, 0,   1,  0,  -10,  //
    -20, 0,  10,  0,  50,  0,  1,  0,    //
    0,   1,  0,   1,  0,   40, 0,  -20,  //
    5,   0,  1,   0,  1,   0,  20, 0,    //
    0,   5,  0,   1,  0,   1,  0,  15,   //
};
constexpr int GIVEAWAY_MAN_WEIGHTS_1[64] = {
    0,  0, 0, 0, 0, 0, 0, 0,   //
    0,  0, 0, 0, 0, 0, 0, 1,   //
    1,  0, 0, 0, 1, 0, 0, 0,   //
    0,  1, 0, 1, 0, 1, 0, 2,   //
    2,  0, 0, 0, 0, 0, 1, 0,   //
    0,  0, 0, 0, 0, 0, 0, 10,  //
    10, 0, 0, 0, 0, 0, 0, 0,   //
    0,  0, 0, 0, 0, 0, 0, 0,   //
};
constexpr int GIVEAWAY_MAN_WEIGHTS_2[64] = {
    0, 0, 0, 0, 0, 0, 0, 0,   //
    1, 0, 0, 0, 0, 0, 0, 0,   //
    0, 0, 0, 5, 0, 0, 0, 1,   //
    1, 0, 1, 0, 1, 0, 1, 0,   //
    0, 1, 0, 0, 0, 0, 0, 1,   //
    5, 0, 0, 0, 0, 0, 0, 0,   //
    0, 0, 0, 0, 0, 0, 0, 10,  //
    0, 0, 0, 0, 0, 0, 0, 0,   //
};
constexpr int GIVEAWAY_CENTRE_CELL = 36;

// A variant's identity: its code and names, then what differs from the values most variants
// share (the checkers group, 9 levels, depth offset 1, no opening book, no PDN game type,
// algebraic notation for the moves and the files, named chequered cells, White first, the
// transposition table in use).
struct Identity {
    GAME_CODE m_code;
    int m_name, m_shortName;
    int m_group = group_CHECKERS, m_levels = 9, m_depthOffset = 1, m_openings = BaseGame::SHARED_SEARCH;
    PDN_GAME_TYPE m_pdn = -1;
    MoveNotation m_notation = NOTATION_ALGEBRAIC, m_fileNotation = NOTATION_ALGEBRAIC;
    int m_layout = BaseGame::LAYOUT_CHEQUERED_NAMED;
    bool m_blackFirst = false, m_tt = true;

    Identity(GAME_CODE code, int name, int shortName) : m_code(code), m_name(name), m_shortName(shortName) {}
    Identity& group(int g) { return m_group = g, *this; }
    Identity& levels(int n) { return m_levels = n, *this; }
    Identity& depthOffset(int d) { return m_depthOffset = d, *this; }
    Identity& openings(int kind) { return m_openings = kind, *this; }
    Identity& pdn(PDN_GAME_TYPE type) { return m_pdn = type, *this; }
    Identity& notation(MoveNotation n) { return m_notation = n, *this; }
    Identity& fileNotation(MoveNotation n) { return m_fileNotation = n, *this; }
    Identity& layout(int l) { return m_layout = l, *this; }
    Identity& blackFirst() { return m_blackFirst = true, *this; }
    Identity& noTranspositionTable() { return m_tt = false, *this; }
};

void setIdentity(CheckersBase64& g, Identity const& id, DiagonalRules64 const& rules)
{
    g.m_gameCode = id.m_code;
    g.m_name = id.m_name;
    g.m_shortName = id.m_shortName;
    g.m_gameGroup = id.m_group;
    g.m_levelCount = id.m_levels;
    g.m_depthOffset = id.m_depthOffset;
    g.m_openingsKind = id.m_openings;
    g.m_pdnGameType = id.m_pdn;
    g.m_notation = id.m_notation;
    g.m_fileNotation = id.m_fileNotation;
    g.m_layout = id.m_layout;
    g.m_blackFirst = id.m_blackFirst;
    g.m_useTT = id.m_tt;
    g.setRules(rules);
}

// The rules of the families, each as the reference rules and what differs from them.
using R = DiagonalRules64;
// English draughts: short kings, men capture forwards only, a capture ends on the crowning row.
constexpr R ENGLISH_RULES = R().crowningEndsCapture();
// Russian draughts: flying kings, men capture backwards, a man crowned in a capture goes on
// capturing as a king.
constexpr R RUSSIAN_RULES = R().kings(R::FLYING_KING).menCaptureBackwards();
// The international rules on 8 x 8 (Brazilian draughts): the most pieces must be taken and a
// man is crowned only where its capture ends.
constexpr R INTERNATIONAL_RULES = RUSSIAN_RULES.captureRule(R::MOST_PIECES).crownAtCaptureEnd();
// Pool checkers: Russian, but a capture ends on the crowning row.
constexpr R POOL_RULES = RUSSIAN_RULES.crowningEndsCapture();
// German draughts: flying kings that land right behind the piece they take; a capture ends on
// the crowning row.
constexpr R GERMAN_RULES = ENGLISH_RULES.kings(R::FLYING_KING_LANDING_BEHIND);
// Spanish draughts: flying kings; the most pieces, then the most kings, must be taken; men
// capture forwards only.
constexpr R SPANISH_RULES = R().kings(R::FLYING_KING).captureRule(R::MOST_PIECES_THEN_KINGS);
constexpr R PORTUGUESE_RULES = SPANISH_RULES.otherSquares();
// Italian draughts: the most pieces must be taken, short kings, men never take kings, a king
// that can capture must.
constexpr R ITALIAN_RULES =
    ENGLISH_RULES.otherSquares().captureRule(R::MOST_PIECES).menNeverTakeKings().kingCapturesFirst();
// Thai checkers: two rows of men, German kings.
constexpr R THAI_RULES = GERMAN_RULES.rowsOfMen(2);

void setTexts(CheckersBase64& g, char const* help, char const* wiki, char const* move, char const* history,
              char const* goal)
{
    g.m_helpPage = help;
    g.m_wikiPage = wiki;
    g.m_rulesKey = move;
    g.m_infoKey = history;
    g.m_goalKey = goal;
}

// Every entry of a table negated; with centre the give-away centre cell counts 1 on top.
struct Negated {
    int v[64];
    explicit Negated(int const* t, bool centre = false)
    {
        for (int c = 0; c < 64; ++c)
            v[c] = -t[c] + (centre && c == GIVEAWAY_CENTRE_CELL ? 1 : 0);
    }
};

struct Mirrored {
    int v[64];
    explicit Mirrored(int const* t) { CheckersBase64::adjustWeights(v, t); }
};

}  // namespace

// Argentinian draughts: longest capture, short-landing flying kings, men crowned only at the
// end of a capture.
ArgentinianCheckers::ArgentinianCheckers()
{
    setIdentity(*this,
                Identity(288, MSG_GAME_ARG_CHECKERS, MSG_GAME_SHORT_ARG_CHECKERS)
                    .levels(10)
                    .fileNotation(NOTATION_DRAUGHTS_MIRRORED)
                    .layout(BaseGame::LAYOUT_CHEQUERED),
                INTERNATIONAL_RULES.kings(R::FLYING_KING_LANDING_BEHIND));
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "argentinian_checkers", "", "argentinian_move", "argentinian_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_MEN, 80, 90, 100, 110, 120);
    setWeightGroup(W_KINGS, 540, 570, 600, 630, 640);
    setDefaultEvaluationValues(-1);
}

// Give-away English checkers: the side that cannot move wins.
AmericanCheckersGiveAway::AmericanCheckersGiveAway()
{
    setIdentity(*this,
                Identity(33, MSG_GAME_AMERICAN_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_CHECKERS)
                    .group(group_GIVEAWAY)
                    .openings(BaseGame::BOOK_THEN_SHARED_SEARCH)
                    .notation(NOTATION_DRAUGHTS_MIRRORED)
                    .blackFirst(),
                ENGLISH_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1).v, nullptr);
    setTexts(*this, "poddavki", "", "checkers_move", "checkers_history", "checkers_goal");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}

// English draughts / American checkers: short kings, men capture forwards only, a capture
// ends on the crowning row.
AmericanCheckers::AmericanCheckers()
{
    setIdentity(*this,
                Identity(21, MSG_GAME_CHECKERS, MSG_GAME_SHORT_AMERICAN_CHECKERS)
                    .levels(11)
                    .depthOffset(0)
                    .openings(BaseGame::BOOK_THEN_SHARED_SEARCH)
                    .pdn(21)
                    .notation(NOTATION_DRAUGHTS_MIRRORED)
                    .blackFirst(),
                ENGLISH_RULES);
    setTables(MAN_WEIGHTS, SHORT_KING_WEIGHTS);
    setTexts(*this, "checkers", "checkers", "checkers_move", "checkers_history", "checkers_goal");
    setWeights(AMERICAN);
    setDefaultEvaluationValues(-1);
}

// Brazilian draughts: the international rules on 8 x 8.
BrazilianCheckers::BrazilianCheckers()
{
    setIdentity(*this,
                Identity(23, MSG_GAME_BR_CHECKERS, MSG_GAME_SHORT_BR_CHECKERS)
                    .levels(14)
                    .depthOffset(0)
                    .pdn(26)
                    .fileNotation(NOTATION_DRAUGHTS_MIRRORED),
                INTERNATIONAL_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "br_checkers", "Brazilian_draughts", "brazilian_move", "brazilian_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_MEN, 220, 230, 240, 250, 260);
    setWeightGroup(W_KINGS, 860, 890, 820, 850, 880);
    setDefaultEvaluationValues(-1);
}

// Give-away Brazilian draughts.
BrazilianGiveAwayCheckers::BrazilianGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(38, MSG_GAME_BR_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_BR_GIVEAWAY)
                    .group(group_GIVEAWAY)
                    .levels(14)
                    .depthOffset(0),
                INTERNATIONAL_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1).v, nullptr);
    setTexts(*this, "poddavki", "", "brazilian_move", "brazilian_history", "poddavki_goal");
    setWeights(GIVEAWAY_1);
    setDefaultEvaluationValues(-1);
}

// Brazilian draughts in which each side makes two moves in a row.
Brazilian2StepCheckers::Brazilian2StepCheckers()
{
    setIdentity(*this,
                Identity(277, MSG_GAME_BR_CHECKERS_2STEP, MSG_GAME_SHORT_BR_CHECKERS_2STEP).group(group_DOUBLE_MOVE),
                INTERNATIONAL_RULES.doubleMove());
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "br_checkers_2step", "", "brazilian_doublemove_move", "checkers_brazilian_doublemove_history",
             "checkers_doublemove_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Czech draughts: flying kings, and a king that can capture must capture.
CzechCheckers::CzechCheckers()
{
    setIdentity(*this,
                Identity(272, MSG_GAME_CZECH_CHECKERS, MSG_GAME_SHORT_CZECH_CHECKERS)
                    .pdn(29)
                    .blackFirst()
                    .noTranspositionTable(),
                R().kings(R::FLYING_KING).kingCapturesFirst());
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "cz_checkers", "Czech_draughts", "checkers_czech_move", "checkers_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_MEN, 80, 90, 100, 110, 120);
    setWeightGroup(W_KINGS, 240, 270, 300, 330, 340);
    setDefaultEvaluationValues(-1);
}

// Russian rules from a start in two triangles either side of the long diagonal.
DiagonalCheckers::DiagonalCheckers()
{
    setIdentity(*this, Identity(240, MSG_GAME_DG_CHECKERS, MSG_GAME_SHORT_DG_CHECKERS),
                RUSSIAN_RULES.start(R::DIAGONAL_HALVES_START).fixedFirstMove());
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "diag_checkers", "", "shashki_move", "diagonal_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_KINGS, 460, 490, 520, 550, 580);
    setDefaultEvaluationValues(-1);
}

// Give-away diagonal checkers.
DiagonalCheckersGiveAway::DiagonalCheckersGiveAway()
{
    setIdentity(
        *this,
        Identity(257, MSG_GAME_DG_GIVEAWAY, MSG_GAME_SHORT_DG_GIVEAWAY).group(group_GIVEAWAY).levels(14).depthOffset(0),
        RUSSIAN_RULES.start(R::DIAGONAL_HALVES_START).giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1).v, nullptr);
    setTexts(*this, "poddavki", "", "shashki_move", "diagonal_history", "poddavki_goal");
    setWeights(GIVEAWAY_1);
    setDefaultEvaluationValues(-1);
}

// Filipino checkers (dama): Brazilian rules on the other colour of squares.
FilipinoCheckers::FilipinoCheckers()
{
    setIdentity(*this,
                Identity(279, MSG_GAME_FILIPINO_CHECKERS, MSG_GAME_FILIPINO_CZECH_CHECKERS)
                    .levels(10)
                    .fileNotation(NOTATION_DRAUGHTS_MIRRORED),
                INTERNATIONAL_RULES.otherSquares());
    setTables(Mirrored(MAN_WEIGHTS).v, Mirrored(KING_WEIGHTS).v);
    setTexts(*this, "filipino_checkers", "", "brazilian_move", "brazilian_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_MEN, 220, 230, 240, 250, 260);
    setWeightGroup(W_KINGS, 760, 790, 720, 750, 780);
    setDefaultEvaluationValues(-1);
}

// German draughts: flying kings that land right behind the piece they take.
GermanCheckers::GermanCheckers()
{
    setIdentity(*this, Identity(265, MSG_GAME_GERMAN_CHECKERS, MSG_GAME_SHORT_GERMAN_CHECKERS).blackFirst(),
                GERMAN_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "gr_checkers", "", "german_move", "german_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Give-away German draughts.
GermanGiveAwayCheckers::GermanGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(266, MSG_GAME_GERMAN_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_GERMAN_GIVEAWAY)
                    .group(group_GIVEAWAY)
                    .levels(14)
                    .depthOffset(0),
                GERMAN_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_2).v, nullptr);
    setTexts(*this, "poddavki", "", "german_move", "german_history", "poddavki_goal");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}

// Italian draughts: the most pieces must be taken, short kings, men never take kings.
ItalianCheckers::ItalianCheckers()
{
    setIdentity(
        *this,
        Identity(22, MSG_GAME_IT_CHECKERS, MSG_GAME_SHORT_IT_CHECKERS).levels(14).depthOffset(0).pdn(22).blackFirst(),
        ITALIAN_RULES);
    setTables(MAN_WEIGHTS, SHORT_KING_WEIGHTS);
    setTexts(*this, "it_checkers", "", "checkers_move", "checkers_history", "");
    setWeights(ITALIAN);
    setDefaultEvaluationValues(-1);
}

// Give-away Italian draughts.
ItalianGiveAwayCheckers::ItalianGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(36, MSG_GAME_IT_CHECKERS, MSG_GAME_SHORT_IT_CHECKERS).levels(14).depthOffset(0).blackFirst(),
                ITALIAN_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_2).v, nullptr);
    setTexts(*this, "poddavki", "", "checkers_move", "checkers_history", "");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}

// Northern checkers: Russian rules, but a captured king stays on the board as a man.
NorthCheckers::NorthCheckers()
{
    setIdentity(*this, Identity(274, MSG_GAME_NORTH_CHECKERS, MSG_GAME_SHORT_NORTH_CHECKERS),
                RUSSIAN_RULES.takenKingsDemoted());
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "north_checkers", "", "checkers_north_move", "checkers_north_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Pool checkers: flying kings, men capture backwards, a capture ends on the crowning row.
PoolCheckers::PoolCheckers()
{
    setIdentity(*this,
                Identity(30, MSG_GAME_POOL_CHECKERS, MSG_GAME_SHORT_POOL_CHECKERS)
                    .levels(10)
                    .openings(BaseGame::BOOK_THEN_SHARED_SEARCH)
                    .pdn(23)
                    .blackFirst(),
                POOL_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "pool", "Pool_checkers", "pool_move", "checkers_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Give-away pool checkers.
PoolCheckersGiveAway::PoolCheckersGiveAway()
{
    setIdentity(*this,
                Identity(35, MSG_GAME_POOL_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_POOL_GIVEAWAY)
                    .group(group_GIVEAWAY)
                    .levels(14)
                    .depthOffset(0),
                POOL_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1).v, nullptr);
    setTexts(*this, "poddavki", "", "pool_move", "checkers_history", "poddavki_goal");
    setWeights(GIVEAWAY_1);
    setDefaultEvaluationValues(-1);
}

// Portuguese draughts: Spanish rules on the other colour of squares.
PortugueseCheckers::PortugueseCheckers()
{
    setIdentity(
        *this,
        Identity(28, MSG_GAME_PR_CHECKERS, MSG_GAME_SHORT_PR_CHECKERS).pdn(28).layout(BaseGame::LAYOUT_CHEQUERED),
        PORTUGUESE_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "pr_checkers", "", "spanish_move", "portuguese_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Give-away Portuguese draughts.
PortugueseGiveAwayCheckers::PortugueseGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(40, MSG_GAME_PR_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_PR_GIVEAWAY)
                    .group(group_GIVEAWAY)
                    .levels(14)
                    .depthOffset(0)
                    .layout(BaseGame::LAYOUT_CHEQUERED),
                PORTUGUESE_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_2).v, nullptr);
    setTexts(*this, "poddavki", "", "spanish_move", "portuguese_history", "poddavki_goal");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}

// Russian draughts (shashki): flying kings, men capture backwards, a man crowned in a
// capture goes on capturing as a king.
RussianCheckers::RussianCheckers()
{
    setIdentity(*this,
                Identity(25, MSG_GAME_RS_CHECKERS, MSG_GAME_SHORT_RS_CHECKERS)
                    .levels(11)
                    .openings(BaseGame::BOOK_THEN_SHARED_SEARCH)
                    .pdn(25),
                RUSSIAN_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "rs_checkers", "Russian_draughts", "shashki_move", "checkers_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Poddavki: give-away Russian draughts.
RussianGiveAwayCheckers::RussianGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(31, MSG_GAME_RS_GIVE_AWAY, MSG_GAME_SHORT_RS_GIVE_AWAY)
                    .group(group_GIVEAWAY)
                    .levels(11)
                    .depthOffset(2)
                    .openings(BaseGame::BOOK_THEN_SHARED_SEARCH),
                RUSSIAN_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1, true).v, nullptr);
    setTexts(*this, "poddavki", "", "shashki_move", "podavki_history", "poddavki_goal");
    setWeights(GIVEAWAY_1);
    setDefaultEvaluationValues(-1);
}

// Russian draughts in which each side makes two moves in a row.
Russian2StepCheckers::Russian2StepCheckers()
{
    setIdentity(*this,
                Identity(276, MSG_GAME_RS_2STEP_CHECKERS, MSG_GAME_SHORT_RS_2STEP_CHECKERS).group(group_DOUBLE_MOVE),
                RUSSIAN_RULES.doubleMove());
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "rs_checkers_2step", "", "checkers_russiain_doublemove_move",
             "checkers_russiain_doublemove_history", "checkers_doublemove_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Spanish draughts: the most pieces, then the most kings, must be taken; men capture
// forwards only.
SpanishCheckers::SpanishCheckers()
{
    setIdentity(
        *this,
        Identity(24, MSG_GAME_SP_CHECKERS, MSG_GAME_SHORT_SP_CHECKERS).pdn(24).layout(BaseGame::LAYOUT_CHEQUERED),
        SPANISH_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "sp_checkers", "", "spanish_move", "checkers_history", "checkers_goal");
    setWeights(STANDARD);
    setDefaultEvaluationValues(-1);
}

// Give-away Spanish draughts.
SpanishGiveAwayCheckers::SpanishGiveAwayCheckers()
{
    setIdentity(*this,
                Identity(39, MSG_GAME_SP_CHECKERS_GIVEAWAY, MSG_GAME_SHORT_SP_GIVEAWAY)
                    .group(group_GIVEAWAY)
                    .levels(14)
                    .depthOffset(0)
                    .layout(BaseGame::LAYOUT_CHEQUERED),
                SPANISH_RULES.giveAway());
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_1).v, nullptr);
    setTexts(*this, "poddavki", "", "spanish_move", "checkers_history", "poddavki_goal");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}

// Thai checkers (mak-hos): two rows of men, kings that land right behind the piece they take.
ThaiCheckers::ThaiCheckers()
{
    setIdentity(*this,
                Identity(239, MSG_GAME_TH_CHECKERS, MSG_GAME_SHORT_TH_CHECKERS)
                    .levels(10)
                    .pdn(31)
                    .fileNotation(NOTATION_DRAUGHTS_MIRRORED)
                    .layout(BaseGame::LAYOUT_CHEQUERED)
                    .blackFirst(),
                THAI_RULES);
    setTables(MAN_WEIGHTS, KING_WEIGHTS);
    setTexts(*this, "thai_checkers", "", "thai_move", "thai_history", "checkers_goal");
    setWeights(STANDARD);
    setWeightGroup(W_MEN, 80, 90, 100, 110, 120);
    setWeightGroup(W_KINGS, 340, 370, 400, 430, 440);
    setDefaultEvaluationValues(-1);
}

// Thai checkers with the give-away tables and weights (the rules stay Thai).
ThaiGiveAwayCheckers::ThaiGiveAwayCheckers()
{
    setIdentity(*this, Identity(258, MSG_GAME_TH_CHECKERS, MSG_GAME_SHORT_TH_CHECKERS).blackFirst(), THAI_RULES);
    setTables(Negated(GIVEAWAY_MAN_WEIGHTS_2).v, nullptr);
    setTexts(*this, "poddavki", "", "thai_move", "thai_history", "checkers_goal");
    setWeights(GIVEAWAY_2);
    setDefaultEvaluationValues(-1);
}
