// Every 8 x 8 checkers variant against the rule, identity, text and weight tables of the
// variants: one row per class.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/myMessages.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/games/checkers/straight_variants_64.h"
#include "engine/xbase.h"

namespace {

// Holds expected values for the checkers variants as two constant tables and compares live game
// objects with them field by field. A row names its game by a numeric code, which leads to the
// object in the XBase registry or to a local one built in the test. Weights and rule lists are
// kept as short texts in the rows: weightSet and numbers expand them into vectors before the
// comparison, and checkTables probes the positional tables. The registry's objects are shared with
// whatever else runs in the process, so the tests read state that earlier code may have set. No
// moves are played here.
struct Diagonal {
    char const* cls;
    // Rows are filled by position and these twelve fields are plain ints, so two swapped numbers
    // still compile and show up only as a failed comparison. name and shortName are numeric text
    // codes, not strings; the printable name is cls.
    int code, name, shortName, group, levels, depthOffset, openings, pdn, notation, fileNotation, layout;
    // tt is the expected m_useTT; CzechCheckers is the one row that has it false.
    bool blackFirst, tt;
    // rows, parity, capture rule, king kind, backward capture, continue after crowning row,
    // crown in capture, give-away, set-up kind, men take kings, taken king demoted,
    // king capture first, random first move, double move
    char const* rules;
    // The five text keys stand here as help, wiki, move, history, goal. Straight orders its keys
    // differently, so a row can't be copied from one table to the other unchanged. An empty text
    // is an expected value too and is compared like the rest.
    char const* help;
    char const* wiki;
    char const* move;
    char const* history;
    char const* goal;
    // A pair such as "220 860" gives the first step of men and of kings; weightSet chooses the
    // remaining steps from it.
    char const* weights;  // standard, giveaway1, giveaway2, american, italian, or "standard men,kings"
    char const* tables;   // MK, MS, MKr, G1, G2, C1 (see tableOk)
};

// To read a rules text, follow the field order given in the struct: the first row's "3 0 0 1 1 1 1
// 0 0 1 0 0 1 0" means three rows of men, parity 0, capture rule 0, king kind 1, then backward
// capture, continuing after the crowning row and crowning in capture on, give-away off, set-up
// kind 0, men take kings on, no demotion, no king-first rule, random first move on, double move
// off. A new row needs a code that the registry resolves to a CheckersBase64, or a local object
// chosen in the test.
const Diagonal DIAGONAL[] = {
    {"RussianCheckers",
     25,
     108,
     109,
     4,
     11,
     1,
     1,
     25,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 0 0 1 0 0 1 0",
     "rs_checkers",
     "Russian_draughts",
     "shashki_move",
     "checkers_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"BrazilianCheckers",
     23,
     44,
     45,
     4,
     14,
     0,
     0,
     26,
     0,
     5,
     1,
     false,
     true,
     "3 0 1 1 1 1 0 0 0 1 0 0 1 0",
     "br_checkers",
     "Brazilian_draughts",
     "brazilian_move",
     "brazilian_history",
     "checkers_goal",
     "220 860",
     "MK"},
    {"PoolCheckers",
     30,
     98,
     99,
     4,
     10,
     1,
     1,
     23,
     0,
     0,
     1,
     true,
     true,
     "3 0 0 1 1 0 1 0 0 1 0 0 1 0",
     "pool",
     "Pool_checkers",
     "pool_move",
     "checkers_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"AmericanCheckers",
     21,
     80,
     81,
     4,
     11,
     0,
     1,
     21,
     5,
     0,
     1,
     true,
     true,
     "3 0 0 0 0 0 1 0 0 1 0 0 1 0",
     "checkers",
     "checkers",
     "checkers_move",
     "checkers_history",
     "checkers_goal",
     "american",
     "MS"},
    {"ItalianCheckers",
     22,
     74,
     75,
     4,
     14,
     0,
     0,
     22,
     0,
     0,
     1,
     true,
     true,
     "3 1 1 0 0 0 1 0 0 0 0 1 1 0",
     "it_checkers",
     "",
     "checkers_move",
     "checkers_history",
     "",
     "italian",
     "MS"},
    {"SpanishCheckers",
     24,
     112,
     113,
     4,
     9,
     1,
     0,
     24,
     0,
     0,
     0,
     false,
     true,
     "3 0 2 1 0 1 1 0 0 1 0 0 1 0",
     "sp_checkers",
     "",
     "spanish_move",
     "checkers_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"PortugueseCheckers",
     28,
     104,
     105,
     4,
     9,
     1,
     0,
     28,
     0,
     0,
     0,
     false,
     true,
     "3 1 2 1 0 1 1 0 0 1 0 0 1 0",
     "pr_checkers",
     "",
     "spanish_move",
     "portuguese_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"ThaiCheckers",
     239,
     118,
     119,
     4,
     10,
     1,
     0,
     31,
     0,
     5,
     0,
     true,
     true,
     "2 0 0 2 0 0 1 0 0 1 0 0 1 0",
     "thai_checkers",
     "",
     "thai_move",
     "thai_history",
     "checkers_goal",
     "80 340",
     "MK"},
    {"GermanCheckers",
     265,
     67,
     68,
     4,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     true,
     true,
     "3 0 0 2 0 0 1 0 0 1 0 0 1 0",
     "gr_checkers",
     "",
     "german_move",
     "german_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"CzechCheckers",
     272,
     55,
     56,
     4,
     9,
     1,
     0,
     29,
     0,
     0,
     1,
     true,
     false,
     "3 0 0 1 0 1 1 0 0 1 0 1 1 0",
     "cz_checkers",
     "Czech_draughts",
     "checkers_czech_move",
     "checkers_history",
     "checkers_goal",
     "80 240",
     "MK"},
    {"DiagonalCheckers",
     240,
     57,
     58,
     4,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 0 2 1 0 0 0 0",
     "diag_checkers",
     "",
     "shashki_move",
     "diagonal_history",
     "checkers_goal",
     "120 460",
     "MK"},
    {"NorthCheckers",
     274,
     94,
     95,
     4,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 0 0 1 1 0 1 0",
     "north_checkers",
     "",
     "checkers_north_move",
     "checkers_north_history",
     "checkers_goal",
     "standard",
     "MK"},
    {"FilipinoCheckers",
     279,
     61,
     62,
     4,
     10,
     1,
     0,
     -1,
     0,
     5,
     1,
     false,
     true,
     "3 1 1 1 1 1 0 0 0 1 0 0 1 0",
     "filipino_checkers",
     "",
     "brazilian_move",
     "brazilian_history",
     "checkers_goal",
     "220 760",
     "MKr"},
    {"ArgentinianCheckers",
     288,
     11,
     12,
     4,
     10,
     1,
     0,
     -1,
     0,
     5,
     0,
     false,
     true,
     "3 0 1 2 1 1 0 0 0 1 0 0 1 0",
     "argentinian_checkers",
     "",
     "argentinian_move",
     "argentinian_history",
     "checkers_goal",
     "80 540",
     "MK"},
    {"Russian2StepCheckers",
     276,
     110,
     111,
     12,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 0 0 1 0 0 1 1",
     "rs_checkers_2step",
     "",
     "checkers_russiain_doublemove_move",
     "checkers_russiain_doublemove_history",
     "checkers_doublemove_goal",
     "standard",
     "MK"},
    {"Brazilian2StepCheckers",
     277,
     48,
     49,
     12,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 1 1 1 1 0 0 0 1 0 0 1 1",
     "br_checkers_2step",
     "",
     "brazilian_doublemove_move",
     "checkers_brazilian_doublemove_history",
     "checkers_doublemove_goal",
     "standard",
     "MK"},
    {"RussianGiveAwayCheckers",
     31,
     106,
     107,
     10,
     11,
     2,
     1,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "shashki_move",
     "podavki_history",
     "poddavki_goal",
     "giveaway1",
     "C1"},
    {"BrazilianGiveAwayCheckers",
     38,
     46,
     47,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 1 1 1 1 0 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "brazilian_move",
     "brazilian_history",
     "poddavki_goal",
     "giveaway1",
     "G1"},
    {"PoolCheckersGiveAway",
     35,
     100,
     101,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 0 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "pool_move",
     "checkers_history",
     "poddavki_goal",
     "giveaway1",
     "G1"},
    {"AmericanCheckersGiveAway",
     33,
     82,
     83,
     10,
     9,
     1,
     1,
     -1,
     5,
     0,
     1,
     true,
     true,
     "3 0 0 0 0 0 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "checkers_move",
     "checkers_history",
     "checkers_goal",
     "giveaway2",
     "G1"},
    {"GermanGiveAwayCheckers",
     266,
     69,
     70,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 2 0 0 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "german_move",
     "german_history",
     "poddavki_goal",
     "giveaway2",
     "G2"},
    {"DiagonalCheckersGiveAway",
     257,
     59,
     60,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     1,
     false,
     true,
     "3 0 0 1 1 1 1 1 2 1 0 0 1 0",
     "poddavki",
     "",
     "shashki_move",
     "diagonal_history",
     "poddavki_goal",
     "giveaway1",
     "G1"},
    {"SpanishGiveAwayCheckers",
     39,
     114,
     115,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     0,
     false,
     true,
     "3 0 2 1 0 1 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "spanish_move",
     "checkers_history",
     "poddavki_goal",
     "giveaway2",
     "G1"},
    {"PortugueseGiveAwayCheckers",
     40,
     102,
     103,
     10,
     14,
     0,
     0,
     -1,
     0,
     0,
     0,
     false,
     true,
     "3 1 2 1 0 1 1 1 0 1 0 0 1 0",
     "poddavki",
     "",
     "spanish_move",
     "portuguese_history",
     "poddavki_goal",
     "giveaway2",
     "G2"},
    {"ItalianGiveAwayCheckers",
     36,
     74,
     75,
     4,
     14,
     0,
     0,
     -1,
     0,
     0,
     1,
     true,
     true,
     "3 1 1 0 0 0 1 1 0 0 0 1 1 0",
     "poddavki",
     "",
     "checkers_move",
     "checkers_history",
     "",
     "giveaway2",
     "G2"},
    {"ThaiGiveAwayCheckers",
     258,
     118,
     119,
     4,
     9,
     1,
     0,
     -1,
     0,
     0,
     1,
     true,
     true,
     "2 0 0 2 0 0 1 0 0 1 0 0 1 0",
     "poddavki",
     "",
     "thai_move",
     "thai_history",
     "checkers_goal",
     "giveaway2",
     "G2"},
};

// The weight sets, steps 1 to 5 of the twelve groups.
std::vector<std::vector<double>> weightSet(std::string const& name)
{
    // Twelve groups of five steps, in the order of the group names listed in the diagonal test:
    // index 0 is men, 1 kings, 2 Move, and so on to 11, Weight. The named sets and the number
    // pairs below either replace this list whole or start from a copy of it.
    std::vector<std::vector<double>> standard = {
        {120, 130, 140, 150, 160}, {360, 390, 420, 450, 480}, {10, 15, 25, 30, 40}, {20, 18, 16, 12, 10},
        {20, 10, 4, 2, 1},         {2, 6, 8, 10, 11},         {10, 20, 30, 40, 45}, {2, 2, 2, 2, 2},
        {4, 4, 4, 4, 4},           {20, 19, 18, 1, 0},        {10, 8, 6, 5, 5},     {1, 1, 1, 1, 1}};
    // The named sets must be handled before the text is parsed as numbers, because a word would
    // not parse and would end in the last material branch.
    if (name == "standard")
        return standard;
    // The men's value changes sign within this set: it falls from 80 at step 1 to -115 at step 5,
    // while kings stay positive and rise. Nothing is taken over from the standard set.
    if (name == "giveaway1")
        return {{80, 50, 10, -20, -115}, {60, 70, 80, 120, 180}, {-10, -15, -25, -30, -35}, {-10, -20, -30, -40, -45},
                {10, 20, 30, 40, 45},    {1, 2, 3, 4, 4},        {1, 2, 3, 4, 5},           {2, 2, 2, 2, 2},
                {4, 4, 4, 4, 4},         {10, 9, 8, 1, 0},       {10, 20, 30, 40, 40},      {3, 2, 1, 1, 1}};
    // Differs from giveaway1 above all in that men are negative from the first step on, -80 down
    // to -115. The last three groups equal the standard ones, but they are written out because the
    // list is returned whole.
    if (name == "giveaway2")
        return {{-80, -90, -100, -110, -115},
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
                {1, 1, 1, 1, 1}};
    // The two sets share their changes to groups 2 to 5 and differ in men, kings and Advance.
    // Groups 7 to 11 are not touched and so keep the standard values.
    if (name == "american" || name == "italian") {
        auto set = standard;
        // The men's steps agree up to 110; the fifth is 115 for american and 120 for italian.
        set[0] = name == "american" ? std::vector<double>{80, 90, 100, 110, 115}
                                    : std::vector<double>{80, 90, 100, 110, 120};
        set[1] = name == "american" ? std::vector<double>{180, 200, 220, 240, 260}
                                    : std::vector<double>{160, 170, 180, 190, 200};
        // Move and, further down, Locked are expected to be zero, so these two groups must exist
        // in the attributes but carry no weight.
        set[2] = {0, 0, 0, 0, 0};
        set[3] = {8, 6, 4, 2, 1};
        set[4] = {6, 4, 2, 1, 1};
        set[5] = {0, 0, 0, 0, 0};
        set[6] = name == "american" ? std::vector<double>{1, 2, 3, 4, 5} : std::vector<double>{1, 1, 1, 1, 1};
        return set;
    }
    // Standard but the two material groups.
    std::istringstream in(name);
    // Both start at zero, which is also what a text that isn't a number leaves behind. Such a text
    // would reach the final branch with kings 0 and yield king steps 0, 30, 60, 90, 100, so a
    // mistyped set name appears as weight mismatches and not as an error here.
    double men = 0, kings = 0;
    in >> men >> kings;
    auto set = standard;
    // The men's number picks the branch. The kings' number selects between two lists here, is not
    // consulted for 120, and is the base of the computed steps in the last branch.
    if (men == 220) {
        set[0] = {220, 230, 240, 250, 260};
        // The king steps do not follow a single increment, for example 860, 890, 820, so both
        // lists are spelled out instead of being computed from the first value.
        set[1] =
            kings == 860 ? std::vector<double>{860, 890, 820, 850, 880} : std::vector<double>{760, 790, 720, 750, 780};
    } else if (men == 120) {
        // Men are left alone because the standard group already starts at 120 and runs to 160.
        // Kings rise by 30 a step from 460 to 580.
        set[1] = {460, 490, 520, 550, 580};
    } else {
        // Reached by the pairs that start with 80, but the men's steps are fixed here and not
        // derived from the number: another first number would get 80 to 120 as well.
        set[0] = {80, 90, 100, 110, 120};
        const double k0 = kings;
        // The last step adds only 10 to the one before it. For "80 340" the kings get 340, 370,
        // 400, 430, 440.
        set[1] = {k0, k0 + 30, k0 + 60, k0 + 90, k0 + 100};
    }
    return set;
}

// Spot values of the side-0 tables that tell the source tables apart.
void checkTables(CheckersBase64 const& g, std::string const& kind)
{
    // Cells are numbered 8 x row + column from 0, so 29 is row 3, column 5 and 36 is row 4, column
    // 4. The probes read side 0; side 1's men are covered by the turn check at the end.
    int const* men = g.m_manTable[0];
    int const* kings = g.m_kingTable[0];
    // The two kinds agree on the probed men's cells, so it is the king table that separates them:
    // corner 15 against -40, and 50 against 20 on cell 36.
    if (kind == "MK" || kind == "MS") {
        EXPECT_EQ(men[29], 8);  // row 3, column 5
        EXPECT_EQ(men[57], 8);
        EXPECT_EQ(kings[0], kind == "MK" ? 15 : -40);  // the corner
        EXPECT_EQ(kings[36], kind == "MK" ? 50 : 20);
    } else if (kind == "MKr") {
        // In this kind the columns are mirrored within a row, column c becoming 7 - c. That moves
        // the 8 of cell 29 to cell 26 (7 - 5 = 2) and the king's corner value 15 from cell 0 to
        // cell 7.
        EXPECT_EQ(men[7], 1);   // row 0 reversed
        EXPECT_EQ(men[26], 8);  // row 3, column 2 <- column 5
        EXPECT_EQ(kings[7], 15);
    } else {
        // The remaining kinds G1, G2 and C1 expect a king table of zeros over the whole board, so
        // the men's table has to tell them apart.
        for (int c = 0; c < 64; ++c)
            EXPECT_EQ(kings[c], 0);
        // G1 and C1 share the probes on cells 15 and 47; cell 36 is the one that separates them, 1
        // for C1 and 0 for G1.
        if (kind == "G1" || kind == "C1") {
            EXPECT_EQ(men[15], -1);
            EXPECT_EQ(men[47], -10);
            EXPECT_EQ(men[36], kind == "C1" ? 1 : 0);
        } else {
            // This is the branch for G2, but a kind text not named above would land here too.
            EXPECT_EQ(men[8], -1);
            EXPECT_EQ(men[19], -5);
            EXPECT_EQ(men[55], -10);
        }
    }
    // Side 1 plays on the turned side-0 tables.
    for (int c = 0; c < 64; ++c)
        EXPECT_EQ(g.m_manTable[1][c], men[63 - c]);
}

// Expected values of one StraightCheckersBase64 variant. There is no goal, group or depth offset
// field, because the test expects the same values of these from the whole table.
struct Straight {
    char const* cls;
    // dimension is 4 or 8 depending on the row, although expectIdentity wants m_rows to be 8 for
    // both.
    int code, name, shortName, dimension, levels;
    bool blackFirst, options;
    int pdn;
    // The keys come as move, history, help, wiki, whereas expectIdentity takes help and wiki
    // first; the call in the test puts them in that order.
    char const* move;
    char const* history;
    char const* help;
    char const* wiki;
    // man pattern, diagonal flying, direction count, opening rule, continue after crowning
    // row, backward capture, immediate removal, leap, line move, crown in capture, flying
    // kings, majority, first row, end row, captured stones
    char const* rules;
    // Bit d set means that direction d is open to capturing men. 0xE is binary 1110, directions 1
    // to 3 without 0, and 0xD is 1101, without direction 1. With the eight directions of the
    // Gothic row, 0xAE holds 1, 2, 3, 5, 7 and 0x5D holds 0, 2, 3, 4, 6.
    unsigned capture0, capture1;  // men's capture directions, one bit per direction
    // The test derives the later steps: men rise by 10 and kings by 30. A row with 300 and 900
    // therefore ends at 340 and 1020.
    double men1, kings1;          // the first step of the material weights
};

// Some columns move together. Rows with backward capture 1 have 0xF for both sides, those with 0
// lack directions in the masks. Rows with immediate removal expect 2 as both captured stones, the
// others 7 and 8, the stones that the helpers' cellsAgree expects on marked pieces. A changed rule
// usually means editing these columns as a set.
const Straight STRAIGHT[] = {
    {"ArmenianCheckers", 267, 13, 14, 8, 9, false, false, -1, "armenian_move", "armenian_history", "armenian_checkers",
     "Armenian_draughts", "2 1 4 0 1 0 1 0 0 1 1 1 1 3 2 2", 0xE, 0xD, 300, 900},
    {"TurkishCheckers", 32, 120, 121, 4, 11, false, true, 30, "checkers_move", "checkers_history", "turkish_checkers",
     "Turkish_draughts", "0 0 4 0 1 0 1 0 0 1 1 1 1 3 2 2", 0xE, 0xD, 300, 900},
    {"CrodaCheckers", 270, 54, 54, 8, 9, false, false, -1, "croda_move", "croda_history", "croda", "",
     "1 0 4 0 0 1 0 0 0 0 1 1 0 3 7 8", 0xF, 0xF, 500, 1200},
    {"OssetianCheckers", 271, 96, 97, 4, 8, true, false, -1, "ossetian_move", "ossetian_history", "ossetian_checkers",
     "", "0 0 4 0 1 1 1 1 0 1 1 0 1 3 2 2", 0xF, 0xF, 300, 900},
    {"HarzdameCheckers", 275, 63, 64, 4, 8, true, false, -1, "checkers_move", "checkers_history", "harsdame", "",
     "0 0 4 0 1 1 1 1 0 1 1 0 1 3 2 2", 0xF, 0xF, 300, 900},
    {"DameoCheckers", 278, 135, 135, 8, 8, false, false, -1, "croda_move", "dameo_history", "dameo", "",
     "4 1 4 128 0 1 0 0 1 1 1 1 0 3 7 8", 0xF, 0xF, 300, 900},
    {"GothicCheckers", 281, 92, 93, 8, 8, false, true, -1, "gothic_move", "gothic_history", "gothic_checkers", "",
     "3 1 8 0 0 0 0 0 0 1 0 0 0 2 7 8", 0xAE, 0x5D, 300, 900},
};

// The cast yields null when the game found is not a T and also when the lookup itself gives null,
// so callers must check before use. The pointer refers to the registry's own object: don't delete
// it, and expect changes made through it to stay visible to later tests.
template <class T> T* registered(GAME_CODE code) { return dynamic_cast<T*>(XBase::me()->getGame(code)); }

// The numbers of a text such as "3 0 1".
std::vector<int> numbers(char const* text)
{
    // Extraction skips white space, so the spacing in the tables is free.
    std::istringstream in(text);
    std::vector<int> out;
    // The loop ends at the first thing that isn't an int as well as at the end of the text. A
    // stray character therefore shortens the vector, and the comparison with the full field list
    // then fails on size.
    for (int x; in >> x;)
        out.push_back(x);
    return out;
}

// What every game names the same way: its name codes, levels, first side, PDN type and texts.
void expectIdentity(BaseGame const& g, int name, int shortName, int levels, bool blackFirst, int pdn, char const* help,
                    char const* wiki, char const* move, char const* history, char const* goal)
{
    // These are EXPECT checks, so one wrong field doesn't hide the next and a row reports its
    // mismatches together. The caller's SCOPED_TRACE says which variant they belong to.
    EXPECT_EQ(g.m_name, name);
    EXPECT_EQ(g.m_shortName, shortName);
    EXPECT_EQ(g.m_levelCount, levels);
    EXPECT_EQ(g.m_blackFirst, blackFirst);
    EXPECT_EQ(g.m_pdnGameType, pdn);
    EXPECT_EQ(g.m_helpPage, help);
    EXPECT_EQ(g.m_wikiPage, wiki);
    EXPECT_EQ(g.m_rulesKey, move);
    EXPECT_EQ(g.m_infoKey, history);
    EXPECT_EQ(g.m_goalKey, goal);
    // The last three values are constants common to both tables and so have no column in the rows.
    // A variant that needs another value here would need a new parameter.
    EXPECT_EQ(g.m_quoteCode, 21);
    EXPECT_EQ(g.m_rows, 8);
    EXPECT_EQ(g.m_moveKind, 1);
}

}  // namespace

// Walks the diagonal table and, for a row, checks identity first, then the rule fields, the sixty
// weights and finally the positional tables.
TEST(CheckersVariants, DiagonalVariantsMatchTheirTables)
{
    // Two variants exist without being registered.
    ItalianGiveAwayCheckers italianGiveAway;
    // Both locals are declared outside the loop so that the pointer picked in it stays valid for
    // the whole row.
    ThaiGiveAwayCheckers thaiGiveAway;
    for (Diagonal const& v : DIAGONAL) {
        // Adds the class name to failures raised in this pass, including those from the helper
        // functions, which otherwise show only the helper's own line.
        SCOPED_TRACE(v.cls);
        // The codes 36 and 258 select the local objects. The inner choice pairs a derived pointer
        // with a CheckersBase64 pointer, which gives the expression its common base type.
        CheckersBase64* g = v.code == 36    ? &italianGiveAway
                            : v.code == 258 ? &thaiGiveAway
                                            : registered<CheckersBase64>(v.code);
        // A fatal check, since g is dereferenced right after it. It leaves the test function, so
        // the rows after a missing variant are not examined in that run.
        ASSERT_NE(g, nullptr);
        expectIdentity(*g, v.name, v.shortName, v.levels, v.blackFirst, v.pdn, v.help, v.wiki, v.move, v.history,
                       v.goal);
        EXPECT_EQ(g->m_gameGroup, v.group);
        EXPECT_EQ(g->m_depthOffset, v.depthOffset);
        EXPECT_EQ(g->m_openingsKind, v.openings);
        EXPECT_EQ(g->m_notation, v.notation);
        EXPECT_EQ(g->m_fileNotation, v.fileNotation);
        EXPECT_EQ(g->m_layout, v.layout);
        EXPECT_EQ(g->m_useTT, v.tt);
        EXPECT_EQ(g->m_dimension, 8);

        // The rule fields in the order of the table's comment.
        const std::vector<int> rules = {g->m_rowsOfMen,       g->m_parity,           g->m_captureRule,
                                        g->m_kingKind,        g->m_backwardCapture,  g->m_continueAfterCrowning,
                                        g->m_crownInCapture,  g->m_giveAway,         g->m_setupKind,
                                        g->m_menTakeKings,    g->m_takenKingDemoted, g->m_kingCaptureFirst,
                                        g->m_randomFirstMove, g->m_doubleMove};
        // Comparing whole vectors catches a missing or surplus number in the text as well as a
        // wrong one. The order of the initialiser above must stay in step with the comment on
        // Diagonal's rules.
        EXPECT_EQ(rules, numbers(v.rules));

        const auto set = weightSet(v.weights);
        // Twelve groups of five steps. This has to be fatal because the loops below index up to 59
        // without a bounds check.
        ASSERT_EQ(g->m_vecEAttributes.size(), 60u);
        // The position in this list is the group index of weightSet, so the two must be reordered
        // together.
        char const* groups[12] = {"Total checkers",
                                  "Total queens",
                                  "Move",
                                  "Block",
                                  "Holes",
                                  "Locked",
                                  "Advance",
                                  "Moveable checkers",
                                  "Moveable queens",
                                  "# stones in the first row",
                                  "# lone stones",
                                  "Weight"};
        for (int gr = 0; gr < 12; ++gr) {
            for (int s = 0; s < 5; ++s) {
                // Attributes are stored group by group. Group 1, step index 2 is attribute 7 and
                // must be named "Total queens, step - 3", as the printed step counts from 1.
                EvalAttribute const& a = g->m_vecEAttributes[gr * 5 + s];
                EXPECT_EQ(a.m_name, std::string(groups[gr]) + ", step - " + std::to_string(s + 1));
                // The default and both m_value entries must hold the same number, so a weight
                // changed on the shared game object and not restored would fail here. Exact
                // comparison of doubles works because the expected weights are small whole
                // numbers.
                EXPECT_EQ(a.m_default, set[gr][s]) << a.m_name;
                EXPECT_EQ(a.m_value[0], set[gr][s]) << a.m_name;
                EXPECT_EQ(a.m_value[1], set[gr][s]) << a.m_name;
            }
        }
        checkTables(*g, v.tables);
    }
}

// Does the same for the StraightCheckersBase64 table, with fifteen weights instead of sixty and
// without positional tables, then tries Gothic's sub-code switch on the local object.
TEST(CheckersVariants, OrthogonalVariantsMatchTheirTables)
{
    // These two are checked on local objects chosen by the codes 275 and 281. For gothic this also
    // keeps the sub-code changes at the end away from the registry.
    HarzdameCheckers harzdame;
    GothicCheckers gothic;
    for (Straight const& v : STRAIGHT) {
        SCOPED_TRACE(v.cls);
        StraightCheckersBase64* g = v.code == 275   ? &harzdame
                                    : v.code == 281 ? &gothic
                                                    : registered<StraightCheckersBase64>(v.code);
        ASSERT_NE(g, nullptr);
        // The comparisons come after the board set-up call, so the rows state what the fields hold
        // once it has run. For registered variants it acts on the shared object.
        g->onBoardSetup();
        expectIdentity(*g, v.name, v.shortName, v.levels, v.blackFirst, v.pdn, v.help, v.wiki, v.move, v.history,
                       "checkers_goal");
        EXPECT_EQ(g->m_dimension, v.dimension);
        EXPECT_EQ(g->m_optionsMenu, v.options);
        EXPECT_EQ(g->m_gameGroup, 11);
        EXPECT_EQ(g->m_depthOffset, 1);
        EXPECT_TRUE(g->m_useTT);
        EXPECT_EQ(g->m_notation, 0);

        // The rule fields in the order of the table's comment.
        const std::vector<int> rules = {g->m_manPattern,
                                        g->m_diagonalFlying,
                                        g->m_directionCount,
                                        g->m_openingRule,
                                        g->m_continueAfterCrowning,
                                        g->m_backwardCapture,
                                        g->m_immediateRemoval,
                                        g->m_leap,
                                        g->m_lineMove,
                                        g->m_crownInCapture,
                                        g->m_flyingKings,
                                        g->m_majority,
                                        g->m_firstRow,
                                        g->m_endRow,
                                        g->m_capturedStone[0],
                                        g->m_capturedStone[1]};
        EXPECT_EQ(rules, numbers(v.rules));
        // The masks are asked for per side through the method, as the side decides which
        // directions are open: the Turkish row expects 0xE for side 0 and 0xD for side 1.
        EXPECT_EQ(g->captureDirections(0), v.capture0);
        EXPECT_EQ(g->captureDirections(1), v.capture1);

        // Three groups of five, men at 0 to 4, kings at 5 to 9 and Advance at 10 to 14; fatal for
        // the sake of the indexing below.
        ASSERT_EQ(g->m_vecEAttributes.size(), 15u);
        // Advance weights are shared by the whole table, which is why Straight has no field for
        // them.
        const double advance[5] = {10, 20, 30, 40, 50};
        for (int s = 0; s < 5; ++s) {
            EXPECT_EQ(g->m_vecEAttributes[s].m_name, "Total checkers, step - " + std::to_string(s + 1));
            EXPECT_EQ(g->m_vecEAttributes[5 + s].m_name, "Total queens, step - " + std::to_string(s + 1));
            EXPECT_EQ(g->m_vecEAttributes[10 + s].m_name, "Advance, step - " + std::to_string(s + 1));
            // Step index s counts from 0, so Croda's men run 500, 510 up to 540 and its kings
            // 1200, 1230 up to 1320.
            EXPECT_EQ(g->m_vecEAttributes[s].m_default, v.men1 + 10 * s);
            EXPECT_EQ(g->m_vecEAttributes[5 + s].m_default, v.kings1 + 30 * s);
            EXPECT_EQ(g->m_vecEAttributes[10 + s].m_default, advance[s]);
        }
    }
    // Gothic's menu changes the man move without a new game.
    EXPECT_EQ(gothic.m_manPattern, 3);
    // No set-up call follows, so the new pattern must be in force as soon as setSubCode returns.
    // Going back to 0 afterwards checks that the switch also works in the other direction.
    gothic.setSubCode(1);
    EXPECT_EQ(gothic.m_manPattern, 2);
    gothic.setSubCode(0);
    EXPECT_EQ(gothic.m_manPattern, 3);
}
