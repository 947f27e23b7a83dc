/*
 * Checks that the test home exists and that ZUVEL_HOME names the zuvel entry in it.
 */
#include "support/testenv.h"
#include <QDir>
#include <gtest/gtest.h>

TEST(TestEnvironment, HomeIsTemporary)
{
    EXPECT_FALSE(zuvelTestHome().isEmpty());
    EXPECT_TRUE(QDir(zuvelTestHome()).exists());
    EXPECT_EQ(qgetenv("ZUVEL_HOME"), (zuvelTestHome() + "/zuvel").toLocal8Bit());
}
