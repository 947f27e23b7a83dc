// The store keys evaluation weights by their names: each game registers its weights under
// exactly these names, with these defaults, in the order its evaluation reads them.
#include <gtest/gtest.h>

#include "engine/zu.h"

// Checks that five games register their evaluation weights with fixed names, order and default
// values. A table pairs each game of g_ZU with its expected list; one loop then overwrites a
// value, asks the game for its defaults and compares each entry by index. The games are global
// objects, so the loop works on their live weight tables.
TEST(GameWeights, NamesAndDefaultsOfTheNewGames)
{
    struct Weight {
        char const* name;
        double value;
    };
    struct Case {
        BaseGame* game;
        std::vector<Weight> weights;
    } const cases[] = {
        {&g_ZU.m_breakthrough,
         {{"Total Stones", 900},
          {"Progress", 2},
          {"Advance", 5},
          {"Frontier", 2},
          {"Balance", 5},
          {"Single ", -40},
          {"Single 2", -80},
          {"pass Value", 110}}},
        {&g_ZU.m_halma, {{"Home Size", 30}, {"Camp Size", 50}, {"Move to home", 200}}},
        {&g_ZU.m_grayBlue,
         {{"If captain has moves", 10},
          {"Progress", 8000},
          {"To captain", 10},
          {"Total", 18000},
          {"Balance", 1},
          {"Block", 2},
          {"Invalid block", 1}}},
        {&g_ZU.m_amazons,
         {{"Queen ownerships adjustment", 10},
          {"Queen ownerships", 50},
          {"Queen ownerships block adjustment", 0.2},
          {"Queen balance", 1},
          {"King ownerships  adjustment", 10},
          {"King ownerships", 20},
          {"King ownerships block adjustment", -0.05},
          {"King balance", 1},
          {"My cell only", 25},
          {"Inactive amazons", 700},
          {"Weak amazons - 1", 600},
          {"Weak amazons - 2", 500},
          {"Weak amazons - 3", 400},
          {"Weak amazons - 4", 300},
          {"Total moves", 1},
          {"Square balance", 4}}},
        {&g_ZU.m_troll,
         {{"Cell weight", 0.5}, {"Max Size", 50}, {"Avg Size", 5}, {"Tool stones", 1}, {"Tool Groups", 2}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_gameCode);
        // The size is asserted before entry 0 is touched. A mismatch ends the whole test, so the
        // games further down the table are then not checked.
        ASSERT_EQ(c.game->m_vecEAttributes.size(), c.weights.size());
        // A changed set goes back to the defaults, and the defaults are registered once.
        c.game->m_vecEAttributes[0].m_value[1] = 12345;
        // The call must refill the entries without appending: m_halma has 3 weights before it and
        // 3 after it, not 6.
        c.game->setDefaultEvaluationValues(-1);
        ASSERT_EQ(c.game->m_vecEAttributes.size(), c.weights.size());
        for (std::size_t i = 0; i < c.weights.size(); ++i) {
            // Names must match to the last character: "Single " ends in a blank and "King
            // ownerships  adjustment" holds two in a row.
            EXPECT_EQ(c.game->m_vecEAttributes[i].m_name, c.weights[i].name);
            // Each weight has two value slots, and the defaults must reach both; slot 1 of entry 0
            // held 12345 until the reset.
            EXPECT_DOUBLE_EQ(c.game->m_vecEAttributes[i].m_value[0], c.weights[i].value);
            EXPECT_DOUBLE_EQ(c.game->m_vecEAttributes[i].m_value[1], c.weights[i].value);
        }
    }
}
