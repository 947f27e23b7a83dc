/*
 * Checks that both launchers return false while no main window exists.
 */
#include <gtest/gtest.h>

#include "engine/launchers.h"
#include "window/mainWindow.h"

namespace {

TEST(Launchers, DoNothingWithoutAMainWindow)
{
    // A fatal check, so nothing is launched if a window is set.
    ASSERT_EQ(g_pWindow, nullptr);
    EXPECT_FALSE(launchZuThread());
    EXPECT_FALSE(launchZuOptimizeThread());
}

}  // namespace
