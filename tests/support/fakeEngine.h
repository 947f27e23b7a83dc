// A scripted fake engine program: a shell script that greets, answers "uci" and "isready",
// runs a given shell command for "go" and leaves at "quit"; it can write every line it
// reads to a file, so a test sees exactly what the engine was told.
#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace enginetest {

// Writes the script to `path` and returns the path; `onGo` is the shell command run for a
// line beginning with "go"; with a `transcript`, each line read is appended to that file.
inline std::string writeFakeEngine(QString const& path, std::string const& onGo, bool executable = true,
                                   std::string const& transcript = std::string())
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::string();
    const std::string record = transcript.empty() ? "" : "  printf '%s\\n' \"$line\" >> '" + transcript + "'\n";
    const std::string script = "#!/bin/sh\n"
                               "echo 'fake engine 1.0'\n"
                               "while read -r line; do\n" +
                               record +
                               "  case \"$line\" in\n"
                               "    uci) echo 'id name fake'; echo uciok;;\n"
                               "    isready) echo readyok;;\n"
                               "    go*) " +
                               onGo +
                               ";;\n"
                               "    quit) exit 0;;\n"
                               "  esac\n"
                               "done\n";
    f.write(script.c_str());
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path.toStdString();
}

}  // namespace enginetest
