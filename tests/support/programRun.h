// The built program started as a child process on a data folder of the test's, and the
// text files it leaves there.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <fstream>
#include <sstream>
#include <string>

namespace zutest {

// Under the thread sanitizer, whose runtime keeps its own table of the program's signal
// handlers, the program starts with the file-size signal ignored already; elsewhere it is
// the program's own ignoring that lets a write past the limit fail.
#if defined(__SANITIZE_THREAD__)
inline const QString IGNORE_FILE_SIZE_SIGNAL = QStringLiteral("trap '' XFSZ; ");
#else
inline const QString IGNORE_FILE_SIZE_SIGNAL;
#endif

// Runs the built program offscreen with `home` as its defaults folder until it quits by
// itself `quitAfterMs` after its start; its exit code. A program that does not start, does
// not end within `finishMs` or crashes fails the test. With `fileSizeBlocks` of 0 or more
// the program cannot make any file longer than that many 512-byte blocks (the program
// ignores the signal, so writes past it fail as on a full disk); `errors` receives what it
// wrote to stderr; `more` are further arguments.
inline int runProgram(std::string const& home, int quitAfterMs = 500, int finishMs = 120000, int fileSizeBlocks = -1,
                      std::string* errors = nullptr, QStringList const& more = QStringList())
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZUVEL_HOME", QString::fromStdString(home));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    const QString binary = QStringLiteral(ZUVEL_BINARY_DIR "/zuvel");
    const QStringList arguments = QStringList{"--quit-after", QString::number(quitAfterMs)} + more;
    if (fileSizeBlocks >= 0)
        program.start("/bin/sh", QStringList{"-c",
                                             IGNORE_FILE_SIZE_SIGNAL + "ulimit -f " + QString::number(fileSizeBlocks) +
                                                 "; exec \"$0\" \"$@\"",
                                             binary} +
                                     arguments);
    else
        program.start(binary, arguments);
    EXPECT_TRUE(program.waitForStarted(30000));
    if (!program.waitForFinished(finishMs)) {
        ADD_FAILURE() << "the program did not end within " << finishMs << " ms";
        program.kill();
        program.waitForFinished(10000);
        return -1;
    }
    const std::string stderrText = program.readAllStandardError().toStdString();
    if (errors)
        *errors = stderrText;
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << stderrText;
    return program.exitCode();
}

// The whole text of a file; empty when it cannot be read.
inline std::string fileText(std::string const& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zutest
