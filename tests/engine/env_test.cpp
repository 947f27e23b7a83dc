// The environment interface as the core uses it.
#include <gtest/gtest.h>

#include "engine/myEnv.h"
#include "engine/xbase.h"
#include "support/recordingAppl.h"
#include "support/recordingEnv.h"

// Passes by getting through: with no environment bound, a sound and two mode changes must return
// without reaching for one.
TEST(Environment, TheCoreSkipsCallsWhileNoEnvironmentIsBound)
{
    XBase& core = *XBase::me();
    // Holds as long as every earlier test that bound an environment has unbound it again.
    ASSERT_EQ(core.m_pEnv, nullptr);
    core.m_sound = true;
    core.sound(3);
    core.setMode(MODE_MENU);
    core.setMode(MODE_PLAY);
    core.m_sound = false;
    SUCCEED();
}

TEST(Environment, ModeChangesAndSoundsReachTheBoundEnvironment)
{
    XBase& core = *XBase::me();
    MyEnv* fallback = MyEnv::pMe;
    {
        // Constructing an environment makes it MyEnv::pMe, and its destructor gives the place
        // back. The core's own pointer is separate and must be set and cleared by hand inside this
        // block.
        RecordingEnv env;
        EXPECT_EQ(MyEnv::pMe, &env);
        EXPECT_FALSE(env.m_enabled);
        EXPECT_EQ(env.m_noteSeconds, 5);
        core.m_pEnv = &env;
        core.setMode(MODE_MENU);
        core.setMode(MODE_MENU);
        EXPECT_EQ(env.count("onNewMode"), 1) << "only a change is told";
        core.setMode(MODE_PLAY);
        core.m_sound = false;
        core.sound(3);
        EXPECT_EQ(env.count("onSound"), 0);
        core.m_sound = true;
        core.sound(3);
        ASSERT_EQ(env.count("onSound"), 1);
        EXPECT_EQ(env.calls.back().value, 3);
        core.m_sound = false;
        core.m_pEnv = nullptr;
    }
    EXPECT_EQ(MyEnv::pMe, fallback) << "the stand-in environment takes over again";
    ASSERT_NE(MyEnv::pMe, nullptr);
    std::stringstream out;
    // The fallback answers false to a command and to a stone selection, so callers need no null
    // check on pMe.
    EXPECT_FALSE(MyEnv::pMe->command("fics", out));
    EXPECT_FALSE(MyEnv::pMe->selectStone(nullptr));
}

// Reading the flag also clears it, so a second reader of the same request gets false.
TEST(Environment, TheRefreshFlagIsReadOnce)
{
    XBase& core = *XBase::me();
    core.setRefresh();
    EXPECT_TRUE(core.isRefresh());
    EXPECT_FALSE(core.isRefresh());
}

TEST(Environment, TheApplicationsNotesReachTheBoundEnvironment)
{
    XBase& core = *XBase::me();
    RecordingAppl appl;
    appl.note("before", 2);  // no environment bound: nothing to reach
    RecordingEnv env;
    core.m_pEnv = &env;
    // The null arguments add nothing to the text, and the remaining parts are joined with a space.
    appl.note("You lost connection to", nullptr, "server", nullptr);
    core.m_pEnv = nullptr;
    ASSERT_EQ(env.count("note"), 1);
    EXPECT_EQ(env.calls.back().text, "You lost connection to server");
    EXPECT_EQ(env.calls.back().value, 5);
}
