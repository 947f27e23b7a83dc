// The framework alone: the interfaces the upper layers install answer with their defaults,
// so that perft, the benchmarks and these tests run without the store, the view or a window.
#include <gtest/gtest.h>

#include "engine/boardStyles.h"
#include "engine/gameStore.h"
#include "engine/launchers.h"
#include "engine/storedSettings.h"
#include "engine/xbase.h"
#include "engine/zu.h"

namespace {

TEST(Seams, WithoutTheUpperLayersNothingIsStoredAndNoColourIsGiven)
{
    zu::GameStore& store = zu::gameStore();
    EXPECT_FALSE(store.connect(false));
    EXPECT_FALSE(store.isConnected());
    EXPECT_FALSE(store.readAttributes().read);
    EXPECT_EQ(store.setCurrentGame(), nullptr);
    EXPECT_FALSE(store.saveEndedGame(g_ZU.m_chess, 0, 0, 1, 0));
    EXPECT_EQ(zu::boardStyles().stoneColor(0), nullptr);
    EXPECT_EQ(g_ZU.m_chess.getStoneColor(1), nullptr);
    EXPECT_FALSE(launchZuThread());
    EXPECT_FALSE(launchZuOptimizeThread());
}

// What a test installs is what the framework calls, and null brings the default back.
TEST(Seams, AnInstalledStoreIsTheOneTheCoreAsks)
{
    struct Recording : zu::GameStore {
        bool connect(bool) override { return true; }
        zu::StoredSettings readAttributes() override
        {
            zu::StoredSettings s;
            s.read = true;
            s.application = {{"cmptime", "33"}};
            return s;
        }
    } recording;
    zu::setGameStore(&recording);
    EXPECT_TRUE(zu::gameStore().connect(false));
    const int before = g_ZU.m_engine.m_timeLimit;
    zu::applyStoredSettings(g_ZU, zu::gameStore().readAttributes());
    EXPECT_EQ(g_ZU.m_engine.m_timeLimit, 33);
    g_ZU.m_engine.m_timeLimit = before;
    zu::setGameStore(nullptr);
    EXPECT_FALSE(zu::gameStore().connect(false));
}

}  // namespace
