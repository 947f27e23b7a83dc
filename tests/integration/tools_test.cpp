// The scripted session and the fuzzer's replay, run as the command-line tools they are.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "support/testenv.h"

namespace {

// Runs a built tool with the given arguments, its folders in `home`; its exit code, and
// what it wrote.
int runTool(QString const& name, QStringList const& arguments, QString const& home, std::string& out,
            int finishMs = 240000)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUVEL_HOME", home + "/data");
    env.insert("HOME", home);
    env.insert("TMPDIR", home + "/tmp");
    env.insert("XDG_RUNTIME_DIR", home + "/runtime");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home + "/tmp");
    QDir().mkpath(home + "/runtime");
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(ZUVEL_BINARY_DIR "/bench/") + name, arguments);
    EXPECT_TRUE(tool.waitForStarted(30000));
    if (!tool.waitForFinished(finishMs)) {
        ADD_FAILURE() << name.toStdString() << " did not end";
        tool.kill();
        tool.waitForFinished(10000);
        return -1;
    }
    out = tool.readAllStandardOutput().toStdString() + tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << out;
    return tool.exitCode();
}

}  // namespace

// Chess lists its moves through its own search, not the framework's list: the session
// still finds the person's moves, and the computer answers each.
TEST(Tools, TheScriptedSessionPlaysChessAsItPlaysCheckers)
{
    QTemporaryDir dir(zuvelTestHome() + "/session-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    for (char const* game : {"1", "21"}) {
        SCOPED_TRACE(game);
        std::string out;
        EXPECT_EQ(runTool("zuvel-session", {"--out", dir.path() + "/shots", "--game", game, "--moves", "4"},
                          dir.path() + "/" + game, out),
                  0)
            << out;
        // Four turns each side; a capture of several jumps is a record a jump.
        const std::size_t at = out.find("moves played ");
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_GE(std::stoi(out.substr(at + 13)), 8) << out;
    }
}

// A replayed input leaves no data folder of the run behind.
TEST(Tools, TheFuzzersReplayLeavesNoFolderBehind)
{
    QTemporaryDir dir(zuvelTestHome() + "/fuzz-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string input = dir.path().toStdString() + "/input.zu";
    std::ofstream(input) << "[GAME]\nTYPE=1\n[MOVE]\ne2-e4,e7-e5\n";
    std::string out;
    EXPECT_EQ(runTool("zuvel-fuzz",
                      {"--target", "gamefile", "--replay", QString::fromStdString(input), "--kind", "0", "--out",
                       dir.path() + "/out"},
                      dir.path(), out),
              0)
        << out;
    EXPECT_NE(out.find("zuvel-fuzz: replayed"), std::string::npos) << out;
    EXPECT_TRUE(QDir(dir.path() + "/tmp").entryList({"zuvel-fuzz-*"}, QDir::AllEntries).isEmpty());
}
