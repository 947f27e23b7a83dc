// The registry of games: which games exist, in which order, with which identity, and the
// names of their levels.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "base/myMessages.h"
#include "engine/baseGame.h"
#include "engine/games/camelot/camelot.h"
#include "engine/levelNames.h"
#include "engine/xbase.h"
#include "engine/zu.h"

namespace {

// One row of expected values for a registered game. The rows of the table are filled by position,
// so the order of these fields must not change without the table.
struct Identity {
    char const* cls;
    int code;
    int rows, cols;  // 0, 0 for a cell graph
    int group;
    // Numbers of messages, not texts. The text behind the first one is what the last field holds.
    int name, shortName;
    int levels;
    char const* displayed;
};

// The games in registry order: the application object's game members, the four games of the
// Camelot family last.
const Identity GAMES[] = {
    {"Annexation", 241, 10, 10, 6, 7, -1, 9, "Annexation"},
    {"ArgentinianCheckers", 288, 8, 8, 4, 11, 12, 10, "Argentinian Checkers"},
    {"ArmenianCheckers", 267, 8, 8, 11, 13, 14, 9, "Armenian Checkers"},
    {"AmericanCheckersGiveAway", 33, 8, 8, 10, 82, 83, 9, "Checkers Giveaway"},
    {"Amazons", 53, 10, 10, 8, 8, -1, 6, "Amazons"},
    {"AmericanCheckers", 21, 8, 8, 4, 80, 81, 11, "Checkers"},
    {"Ataxx", 52, 7, 7, 6, 16, -1, 7, "Ataxx"},
    {"Barrier", 207, 7, 7, 8, 19, -1, 9, "Barrier"},
    {"Bluenile", 233, 0, 0, 8, 24, -1, 6, "Blue Nile"},
    {"BrazilianCheckers", 23, 8, 8, 4, 44, 45, 14, "Brazilian Checkers"},
    {"BrazilianGiveAwayCheckers", 38, 8, 8, 10, 46, 47, 14, "Brazilian Giveaway"},
    {"Brazilian2StepCheckers", 277, 8, 8, 12, 48, 49, 9, "Doublemove Brazilian Checkers"},
    {"Breakthrough", 208, 8, 8, 5, 27, -1, 8, "Breakthrough"},
    {"CanadaCheckers", 27, 12, 12, 13, 50, 51, 8, "Canadian Checkers"},
    {"MalaysianCheckers", 59, 12, 12, 13, 86, 87, 8, "Malaysian/Singaporean Checkers"},
    {"Cavalieri_all_assalto", 213, 8, 8, 5, 36, -1, 8, "Cavalieri All Assalto"},
    {"Chad", 289, 12, 12, 3, 37, -1, 6, "Chad"},
    {"CrowdedCheckers", 280, 10, 10, 13, 78, 79, 9, "Crowded Checkers"},
    {"CatsDogs", 203, 8, 8, 8, 35, -1, 7, "Cats and Dogs"},
    {"Checkers80Cells", 244, 10, 10, 13, 88, 89, 12, "80 Cells Checkers"},
    {"Checkers80GiveAwayCells", 256, 10, 10, 10, 90, 91, 9, "80 Cells Giveaway"},
    {"CrodaCheckers", 270, 8, 8, 11, 54, 54, 9, "Croda"},
    {"Chess", 1, 8, 8, 3, 123, -1, 11, "Chess"},
    {"CzechCheckers", 272, 8, 8, 4, 55, 56, 9, "Czech Checkers"},
    {"Clobber", 204, 8, 8, 8, 129, -1, 2, "Clobber"},
    {"DameoCheckers", 278, 8, 8, 11, 135, 135, 8, "Dameo"},
    {"DiagonalCheckers", 240, 8, 8, 4, 57, 58, 9, "Diagonal Checkers"},
    {"DiagonalCheckersGiveAway", 257, 8, 8, 10, 59, 60, 14, "Diagonal Giveaway"},
    {"FilipinoCheckers", 279, 8, 8, 4, 61, 62, 10, "Filipino Checkers"},
    {"GermanCheckers", 265, 8, 8, 4, 67, 68, 9, "German Checkers"},
    {"GermanGiveAwayCheckers", 266, 8, 8, 10, 69, 70, 14, "German Giveaway"},
    {"Gomoku", 100, 15, 15, 2, 170, -1, 9, "Gomoku"},
    {"GrayBlue", 268, 9, 9, 5, 171, -1, 7, "Blue and Gray"},
    {"Halma", 221, 8, 8, 5, 151, -1, 7, "Halma"},
    {"Hexagon", 225, 0, 0, 6, 158, -1, 6, "Hexagon"},
    {"HexDame", 253, 0, 0, 9, 159, 159, 6, "HexDame"},
    {"InternationalCheckers", 20, 10, 10, 13, 71, 72, 9, "International Checkers"},
    {"InternationalGiveAwayCheckers", 34, 10, 10, 10, 73, 77, 9, "International Giveaway"},
    {"Isola", 298, 7, 7, 8, 162, -1, 8, "Isola"},
    {"ItalianCheckers", 22, 8, 8, 4, 74, 75, 14, "Italian Checkers"},
    {"Entropy", 201, 5, 5, 17, 140, -1, 5, "Entropy"},
    {"KnightTour", 291, 6, 6, 7, 174, -1, 2, "Knight's Tour"},
    {"Loa", 54, 8, 8, 17, 196, -1, 8, "Lines of Action"},
    {"Musketeers", 212, 5, 5, 16, 203, -1, 9, "3 Musketeers"},
    {"KPente", 103, 15, 15, 2, 172, -1, 7, "Keryo-Pente"},
    {"Neutron", 297, 5, 5, 5, 204, -1, 9, "Neutron"},
    {"NineMenMorris", 285, 7, 7, 0, 207, -1, 8, "Nine Men's Morris"},
    {"TwleveMenMorris", 286, 7, 7, 0, 208, -1, 8, "Twelve Men's Morris"},
    {"Mine", 248, 8, 8, 7, 200, -1, 2, "Minesweeper"},
    {"Puzzle15", 247, 4, 4, 7, 230, -1, 2, "Puzzle 15"},
    {"NorthCheckers", 274, 8, 8, 4, 94, 95, 9, "Northern Checkers"},
    {"Othello", 50, 8, 8, 6, 220, -1, 11, "Othello"},
    {"Pente", 102, 19, 19, 2, 222, -1, 9, "Pente"},
    {"OssetianCheckers", 271, 8, 8, 11, 96, 97, 8, "Ossetian Checkers"},
    {"OthelloReverse", 51, 8, 8, 6, 221, -1, 11, "Reverse Othello"},
    {"PoolCheckers", 30, 8, 8, 4, 98, 99, 10, "Pool Checkers"},
    {"PoolCheckersGiveAway", 35, 8, 8, 10, 100, 101, 14, "Pool Giveaway"},
    {"PortugueseCheckers", 28, 8, 8, 4, 104, 105, 9, "Portuguese Checkers"},
    {"PortugueseGiveAwayCheckers", 40, 8, 8, 10, 102, 103, 14, "Portuguese Giveaway"},
    {"PskovCheckers", 255, 0, 0, 9, 228, 228, 7, "Pskov Checkers"},
    {"QuadWrangle", 210, 7, 7, 6, 231, -1, 7, "Quad Wrangle"},
    {"Renju", 101, 15, 15, 2, 235, -1, 9, "Renju"},
    {"RussianCheckers", 25, 8, 8, 4, 108, 109, 11, "Russian Checkers"},
    {"RussianGiveAwayCheckers", 31, 8, 8, 10, 106, 107, 11, "Russian Giveaway"},
    {"Russian2StepCheckers", 276, 8, 8, 12, 110, 111, 9, "Doublemove Russian Checkers"},
    {"Sokoban", 263, 4, 4, 7, 249, -1, 2, "Sokoban"},
    {"SpanishCheckers", 24, 8, 8, 4, 112, 113, 9, "Spanish Checkers"},
    {"SpanishGiveAwayCheckers", 39, 8, 8, 10, 114, 115, 14, "Spanish Giveaway"},
    {"SparseCheckers", 282, 10, 10, 13, 116, 117, 9, "Sparse Checkers"},
    {"SriLankaCheckers", 58, 12, 12, 13, 84, 85, 8, "Sri Lanka Checkers"},
    {"Shogi", 2, 9, 9, 3, 248, -1, 7, "Shogi"},
    {"Stack4", 120, 9, 9, 1, 253, -1, 9, "Stack 4"},
    {"Sudoku", 250, 9, 9, 7, 257, -1, 6, "Sudoku"},
    {"Tablut", 223, 9, 9, 16, 259, -1, 8, "Tablut"},
    {"ThaiCheckers", 239, 8, 8, 4, 118, 119, 10, "Thai Checkers"},
    {"Troll", 206, 8, 8, 6, 270, -1, 8, "Troll"},
    {"TurkishCheckers", 32, 8, 8, 11, 120, 121, 11, "Turkish Checkers"},
    {"Zonesh", 209, 6, 6, 5, 297, -1, 11, "Zonesh"},
    {"Xiangqi", 245, 10, 9, 3, 296, -1, 8, "Xiangqi"},
    {"Camelot", 292, 16, 12, 15, 31, -1, 5, "Camelot"},
    {"Cam", 293, 13, 7, 15, 33, -1, 7, "Cam"},
    {"Camette", 295, 7, 5, 15, 32, -1, 8, "Camette"},
    {"Chivalry", 294, 16, 14, 15, 34, -1, 6, "Chivalry"},
};

// Returns the class name as written in the source, taken from the object's dynamic type, so a game
// registered under the wrong class shows up even when its numbers agree.
std::string className(BaseGame const& game)
{
    int status = 0;
    // The demangled name is allocated with malloc and belongs to the caller.
    char* name = abi::__cxa_demangle(typeid(game).name(), nullptr, nullptr, &status);
    // The text is copied before the buffer is freed. If demangling fails, the raw type name is
    // returned, which then simply does not match the table.
    std::string result = status == 0 && name ? name : typeid(game).name();
    std::free(name);
    return result;
}

}  // namespace

TEST(Registry, HoldsTheGamesInOrderWithTheirIdentity)
{
    // The displayed names are compared as texts, so the messages have to be loaded first.
    mylb::loadMessages();
    // The registry is an array that ends with a null pointer, which other loops here rely on. Both
    // checks stop the test on failure, because the loop below uses one index for the registry and
    // the table.
    ASSERT_EQ(BaseGame::m_totalGames, 83);
    ASSERT_EQ(BaseGame::m_pGames[83], nullptr);
    std::set<int> codes;
    for (int i = 0; i < 83; ++i) {
        Identity const& want = GAMES[i];
        BaseGame const* game = BaseGame::m_pGames[i];
        // Checked before anything else, since the class name is read through the pointer.
        ASSERT_NE(game, nullptr) << i;
        SCOPED_TRACE(want.cls);
        EXPECT_EQ(className(*game), want.cls);
        EXPECT_EQ(game->m_gameCode, want.code);
        EXPECT_EQ(game->m_gameGroup, want.group);
        EXPECT_EQ(game->m_name, want.name);
        EXPECT_EQ(game->m_shortName, want.shortName);
        EXPECT_EQ(game->m_levelCount, want.levels);
        EXPECT_STREQ(mylb::getMessage(game->m_name), want.displayed);
        // Four rows of the table have 0 for their size: Bluenile, Hexagon, HexDame and
        // PskovCheckers. Their boards are described by the lengths of the short and long rows
        // instead.
        if (want.rows == 0) {
            // The cell graphs are hexagons with rows of 5 to 9 cells.
            EXPECT_EQ(game->m_rows, 0);
            EXPECT_EQ(game->m_cols, 0);
            EXPECT_EQ(game->m_dimension, 6);
            EXPECT_EQ(game->m_hexShortRow, 5);
            EXPECT_EQ(game->m_hexLongRow, 9);
        } else {
            EXPECT_EQ(game->m_rows, want.rows);
            EXPECT_EQ(game->m_cols, want.cols);
            // Turkish and Ossetian checkers, Clobber, Cats and dogs, Tablut, Sokoban, the Three
            // Musketeers and the fifteen puzzle link each cell to its four orthogonal neighbours.
            const bool orthogonal = want.code == 32 || want.code == 271 || want.code == 204 || want.code == 203 ||
                                    want.code == 223 || want.code == 263 || want.code == 212 || want.code == 247;
            // On a square board the dimension is the number of directions in which a cell has
            // neighbours: 4 without the diagonals, 8 with them. A new game that links cells only
            // orthogonally has to be added to the list of codes above.
            EXPECT_EQ(game->m_dimension, orthogonal ? 4 : 8);
        }
        // The set refuses a code it already holds, which catches two games sharing one; a lookup
        // by code could find only one of them.
        EXPECT_TRUE(codes.insert(game->m_gameCode).second) << "code used twice";
        EXPECT_LE(game->m_gameGroup, group_MISC);
        // Looking the code up must lead back to this very object, not just to one with equal
        // values.
        EXPECT_EQ(XBase::me()->getGame(want.code), game);
        // Every level has a name, the first is always the lowest.
        EXPECT_STREQ(zu::getLevelName(*game, 0), "Baby");
        // The number of levels has to stay within what the name table covers; a count that is too
        // high would show up as an empty name.
        for (int level = 0; level < game->m_levelCount; ++level)
            EXPECT_STRNE(zu::getLevelName(*game, level), "") << level;
    }
    // The addresses tie the order to the application object's own members: the first game, the
    // first of the Camelot family at index 79 and the last game at 82.
    EXPECT_EQ(BaseGame::m_pGames[0], &g_ZU.m_annexation);
    EXPECT_EQ(BaseGame::m_pGames[79], &g_ZU.m_camelot);
    EXPECT_EQ(BaseGame::m_pGames[82], &g_ZU.m_chivalry);
    // One global object serves both as the application and, through its base class, as the core,
    // so both access paths must give the same address.
    EXPECT_EQ(ZU::s_pZU, &g_ZU);
    EXPECT_EQ(XBase::me(), &g_ZU);
    EXPECT_EQ(XBase::me()->m_pBoard, &g_ZU.m_board);
    // An unknown code gives null rather than some default game.
    EXPECT_EQ(XBase::me()->getGame(12345), nullptr);
}

TEST(Registry, NineMenMorrisIsBuiltWithoutAndTwelveMenWithTheTwelveMenRules)
{
    // The two games have separate objects and a flag for the rule set; mixing up the flag would
    // give one of them the other's rules without changing its name or code.
    EXPECT_FALSE(g_ZU.m_nineMenMorris.m_twelveMen);
    EXPECT_TRUE(g_ZU.m_twleveMenMorris.m_twelveMen);
}

// The facts the window, the view and the game files used to read from these game codes.
TEST(Registry, TheGamesThatNeedTheWindowsHelpSayWhichByTheirFlags)
{
    struct Facts {
        // The defaults describe a game that needs no help from the window, so only the exceptions
        // have to be listed below.
        SetupPicker picker = PICKER_NONE;
        bool hand = false, asks = false, mines = false, blocks = false, san = false;
    };
    // The keys are the codes from the table of games: 1 Chess, 2 Shogi, 245 Xiangqi, 248 Mine, 52
    // Ataxx, 203 CatsDogs and 225 Hexagon. The values follow the order of the fields: picker,
    // hand, asks, mines, blocks, san.
    const std::map<GAME_CODE, Facts> special = {
        {1, {PICKER_CHESS, false, false, false, false, true}},
        {2, {PICKER_SHOGI, true, true, false, false, false}},
        {245, {PICKER_XIANGQI, false, false, false, false, false}},
        {248, {PICKER_NONE, false, false, true, false, false}},
        {52, {PICKER_NONE, false, false, false, true, false}},
        {203, {PICKER_NONE, false, false, false, true, false}},
        {225, {PICKER_NONE, false, false, false, true, false}},
    };
    // Runs to the null pointer at the end of the registry, so a game added later is checked as
    // well.
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame const& g = *BaseGame::m_pGames[i];
        SCOPED_TRACE(g.className());
        auto it = special.find(g.m_gameCode);
        // A game that is not listed must have every flag off, so a flag set by mistake fails here
        // too.
        const Facts want = it == special.end() ? Facts{} : it->second;
        EXPECT_EQ(g.m_piecePicker, want.picker);
        EXPECT_EQ(g.m_handPanels, want.hand);
        EXPECT_EQ(g.m_asksPromotion, want.asks);
        EXPECT_EQ(g.m_minesBoard, want.mines);
        EXPECT_EQ(g.m_blockKeys, want.blocks);
        EXPECT_EQ(g.m_pgnInSan, want.san);
        // This flag is off for every registered game, so it has no column in the facts.
        EXPECT_FALSE(g.m_neutralCentreDisc);
    }
}

// A game whose pieces take by moving onto an enemy piece marks those targets as it marks
// the empty ones.
TEST(Registry, TheGamesThatTakeOnTheirTargetCellMarkThoseTargets)
{
    constexpr int OCCUPIED_TARGETS = 16;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame const& g = *BaseGame::m_pGames[i];
        // Both flags have to be set: the piece may land on an occupied cell, and that cell may
        // hold an enemy piece. Games with only one of them, or neither, are not held to the rule.
        if (!g.m_occupiedTarget || !g.m_opponentTarget)
            continue;
        SCOPED_TRACE(g.className());
        // The mark style is a set of bits, so only this one is tested and the others may be
        // anything.
        EXPECT_NE(g.m_markStyle & OCCUPIED_TARGETS, 0);
    }
}

TEST(Registry, FindsGamesByDisplayedNameWithoutRegardToCase)
{
    mylb::loadMessages();
    // The lookup goes by the display names, so these are filled in from the messages before the
    // first search.
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        BaseGame::m_pGames[i]->m_displayName = mylb::getMessage(BaseGame::m_pGames[i]->m_name);
    EXPECT_EQ(XBase::me()->getGameForName("lines of ACTION"), &g_ZU.m_loa);
    EXPECT_EQ(XBase::me()->getGameForName("Chivalry"), &g_ZU.m_chivalry);
    EXPECT_EQ(XBase::me()->getGameForName("Nothing"), nullptr);
    // A missing name is answered like an unknown one.
    EXPECT_EQ(XBase::me()->getGameForName(nullptr), nullptr);
    // The name the give-away form of Checkers went by is still found, beside its own.
    EXPECT_EQ(XBase::me()->getGameForName("Checkers Giveaway"), &g_ZU.m_americanCheckersGiveAway);
    EXPECT_EQ(XBase::me()->getGameForName("American giveaway"), &g_ZU.m_americanCheckersGiveAway);
    EXPECT_EQ(XBase::me()->getGameForName("AMERICAN GIVEAWAY"), &g_ZU.m_americanCheckersGiveAway);
    // The whole name has to match: the first word alone finds nothing, although two names that are
    // accepted above begin with it.
    EXPECT_EQ(XBase::me()->getGameForName("American"), nullptr);
}

TEST(Registry, AGameThatIsDestroyedLeavesTheRegistry)
{
    // A minimal game. Constructing one is enough to enter it in the registry, as the count below
    // shows.
    struct Temporary : BaseGame {
        void onBegin(bool) override {}
    };
    // The count is read at run time, so the test does not depend on how many games exist.
    const int before = BaseGame::m_totalGames;
    {
        auto a = std::make_unique<Temporary>();
        auto b = std::make_unique<Temporary>();
        EXPECT_EQ(BaseGame::m_totalGames, before + 2);
        EXPECT_EQ(BaseGame::m_pGames[before], a.get());
        // The older of the two goes first, which leaves a gap in the middle. The later game has to
        // move down into it: with 83 games before, it goes from index 84 to 83, and 84 becomes the
        // null end again.
        a.reset();
        EXPECT_EQ(BaseGame::m_pGames[before], b.get());
        EXPECT_EQ(BaseGame::m_pGames[before + 1], nullptr);
    }
    // Both are gone when the block ends, so the registry is left as it was found for the tests
    // that follow.
    EXPECT_EQ(BaseGame::m_totalGames, before);
    EXPECT_EQ(BaseGame::m_pGames[before], nullptr);
}

TEST(LevelNames, FollowTheLevelCount)
{
    // A game that has nothing but a level count. Each one is in the registry for as long as it
    // lives, so they are kept as short-lived locals.
    struct Levels : BaseGame {
        explicit Levels(int n) { m_levelCount = n; }
        void onBegin(bool) override {}
    };
    // Joins the names of levels 0 to count - 1 with commas, so that one comparison checks both the
    // choice and the order of the names.
    auto names = [](int count) {
        Levels game(count);
        std::string all;
        for (int level = 0; level < count; ++level)
            all += std::string(level ? "," : "") + zu::getLevelName(game, level);
        return all;
    };
    EXPECT_EQ(names(1), "Baby");
    // Names are spread over the scale, not taken from its start: with two levels the second is
    // already Intermediate, while with nine levels Intermediate is the fifth.
    EXPECT_EQ(names(2), "Baby,Intermediate");
    EXPECT_EQ(names(6), "Baby,Amateur,Intermediate,Advanced,Professional,Expert");
    EXPECT_EQ(names(9), "Baby,Beginner,Freshman,Amateur,Intermediate,Advanced,Senior,Professional,Expert");
    EXPECT_EQ(names(14), "Baby,Beginner,Freshman,Amateur,Apprentice,Intermediate,Advanced,Skilled,Senior,"
                         "Professional,Master,Expert,Whiz,Guru");
    // The range takes in a count of 0, which still gives the lowest name for level 0, and counts
    // beyond the 14 levels that are the most in the table of games.
    for (int count = 0; count <= 16; ++count) {
        Levels game(count);
        EXPECT_STREQ(zu::getLevelName(game, 0), "Baby") << count;
        // One name more than the count exists below 13 levels; beyond the table nothing.
        EXPECT_STREQ(zu::getLevelName(game, count < 13 ? std::max(count, 1) + 1 : 16), "") << count;
        // A negative level gives an empty name and must not reach in front of the table.
        EXPECT_STREQ(zu::getLevelName(game, -1), "");
    }
    // Without a game the level is an index into the full list of names, whose last entry is 16.
    EXPECT_STREQ(zu::getLevelName(16), "Impossible");
    EXPECT_STREQ(zu::getLevelName(17), "");
}
