// Entry point of every test binary: one QApplication, offscreen, with every folder the
// program or Qt writes to pointed at a temp folder of this process.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/testenv.h"

namespace {
QTemporaryDir* g_home = nullptr;
}

QString zuvelTestHome() { return g_home ? g_home->path() : QString(); }

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + "/zuvel-test-XXXXXX");
    g_home = &home;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("ZUVEL_HOME", root + "/zuvel");
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    g_home = nullptr;
    return rc;
}
