/*
 * Saves the evaluation weights of a game and loads them back. A row in tblGameEA belongs to a
 * variant and a place in m_vecEAttributes, and this place, not the name, links the two on both
 * ways. The tests change the list between calls to show what follows from that, then make a save
 * fail halfway.
 */
#include <gtest/gtest.h>

#include "store/gameEA.h"
#include "storeWorld.h"

using storetest::TestGame;

namespace {

class WeightTest : public storetest::WorldTest {
protected:
    // The order of the calls fixes the index under which a weight is stored.
    void addWeight(BaseGame& game, char const* name, double v0, double v1)
    {
        EvalAttribute a;
        a.m_name = name;
        a.m_value[0] = v0;
        a.m_value[1] = v1;
        game.m_vecEAttributes.push_back(a);
    }
    std::string rows()
    {
        return value("select group_concat(ea_index || ':' || name || '=' || value_0 || '/' || value_1, ' ')"
                     " from (select * from tblGameEA order by game_var_id, ea_index)");
    }
};

}  // namespace

TEST_F(WeightTest, InsertThenUpdateByIndex)
{
    addWeight(*m_game, "mobility", 1.0, 2.0);
    addWeight(*m_game, "centre", 1.0 / 3.0, 150.0);
    addWeight(*m_game, "edge", 1234567.0, -0.5);
    EXPECT_TRUE(zu::saveGameEA(*m_game));
    // Six significant digits, as the stream's default form writes them.
    EXPECT_EQ(rows(), "0:mobility=1.0/2.0 1:centre=0.333333/150.0 2:edge=1234570.0/-0.5");

    // Values change and the names in the list too: rows are found by position, names stay.
    m_game->m_vecEAttributes[0].m_value[0] = 7.25;
    m_game->m_vecEAttributes[1].m_name = "renamed";
    // Index 3 has no row yet, so this save inserts one row and updates three.
    addWeight(*m_game, "tempo", 0.125, 8.0);
    EXPECT_TRUE(zu::saveGameEA(*m_game));
    EXPECT_EQ(rows(), "0:mobility=7.25/2.0 1:centre=0.333333/150.0 2:edge=1234570.0/-0.5 3:tempo=0.125/8.0");

    // Loading goes by position into whatever list the game has now.
    TestGame fewer(7, 8, 8);
    addWeight(fewer, "a", 0, 0);
    addWeight(fewer, "b", 0, 0);
    // Four rows are stored but the list has two entries; the surplus rows are ignored and the list
    // does not grow.
    EXPECT_TRUE(zu::loadGameEA(fewer));
    ASSERT_EQ(fewer.m_vecEAttributes.size(), 2u);
    EXPECT_EQ(fewer.m_vecEAttributes[0].m_value[0], 7.25);
    EXPECT_EQ(fewer.m_vecEAttributes[1].m_value[0], 0.333333);
    EXPECT_EQ(fewer.m_vecEAttributes[1].m_value[1], 150.0);
    EXPECT_EQ(fewer.m_vecEAttributes[1].m_name, "b");

    // A variant without rows leaves the weights as they are and gets no row.
    TestGame other(7, 10, 10);
    addWeight(other, "a", 4.0, 5.0);
    // Having no rows counts as success; false is kept for a store that fails.
    EXPECT_TRUE(zu::loadGameEA(other));
    EXPECT_EQ(other.m_vecEAttributes[0].m_value[1], 5.0);
    EXPECT_EQ(intValue("select count(*) from tblDFGameVar"), 1);
    EXPECT_FALSE(getXDB()->isConnected());
}

TEST_F(WeightTest, FailedSaveKeepsTheOldRowsWhole)
{
    addWeight(*m_game, "a", 1.0, 1.0);
    addWeight(*m_game, "b", 2.0, 2.0);
    ASSERT_TRUE(zu::saveGameEA(*m_game));
    // Only index 1 is refused, so the update of index 0 can go through first and then has to be
    // undone.
    ASSERT_TRUE(run("create trigger refuse before update of value_0 on tblGameEA when new.ea_index = 1"
                    " begin select raise(abort, 'refused'); end"));
    m_game->m_vecEAttributes[0].m_value[0] = 10.0;
    m_game->m_vecEAttributes[1].m_value[0] = 20.0;
    EXPECT_FALSE(zu::saveGameEA(*m_game));
    EXPECT_EQ(rows(), "0:a=1.0/1.0 1:b=2.0/2.0");
    EXPECT_NE(logText().find("saveGameEA failed"), std::string::npos);

    zu::setPathToDB(path("none.db").c_str());
    EXPECT_FALSE(zu::saveGameEA(*m_game));
    EXPECT_FALSE(zu::loadGameEA(*m_game));
    // A failed load leaves the weights in memory untouched.
    EXPECT_EQ(m_game->m_vecEAttributes[1].m_value[0], 20.0);
}
