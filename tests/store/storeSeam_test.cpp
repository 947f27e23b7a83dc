// The framework's store interface leads to the SQLite store whenever the store is linked.
#include <gtest/gtest.h>

#include "engine/gameStore.h"
#include "storeFixture.h"

namespace {

using StoreSeam = storetest::StoreTest;

TEST_F(StoreSeam, TheFrameworkReachesTheSqliteStore)
{
    zu::GameStore& store = zu::gameStore();
    EXPECT_FALSE(store.isConnected());
    ASSERT_TRUE(store.connect(false));
    EXPECT_TRUE(getXDB()->isConnected()) << "the interface opened the store's own connection";
    EXPECT_TRUE(store.isConnected());
    store.disconnect();
    EXPECT_FALSE(getXDB()->isConnected());
    EXPECT_TRUE(store.readAttributes().games.empty()) << "a fresh database has no game rows";
    run("insert into tblDFGame (game_code, game_name, computer_level) values (1, 'Chess', 3)");
    // No connect() has followed the disconnect above, so readAttributes() has to open the store by
    // itself.
    const zu::StoredSettings settings = store.readAttributes();
    ASSERT_TRUE(settings.read);
    ASSERT_EQ(settings.games.size(), 1u);
    EXPECT_EQ(settings.games[0].code, 1);
    EXPECT_EQ(settings.games[0].level, 3);
    // SQLite creates no folders, so nothing can be opened at this path. The read flag is what
    // tells this failure from a database without games, whose list is empty as well.
    const std::string nowhere = path("no-such-folder") + "/x.db";
    zu::setPathToDB(nowhere.c_str());
    EXPECT_FALSE(store.readAttributes().read) << "without a store nothing is read, and nothing will be applied";
}

}  // namespace
