// A peer engine program on a pipe (Debian's stockfish, fairy-stockfish), as an independent
// judge for the tests and the benches: the handshake of its protocol and the per-move and
// total perft counts ("go perft") of a position.
#pragma once

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace enginetest {

class EnginePeer {
public:
    // Starts the program and waits for the answer to the protocol's greeting ("uci" and
    // "uciok", "usi" and "usiok") and for "readyok".
    bool start(const char* program, const std::string& hello, const std::string& answer)
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList());
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        send(hello);
        if (!waitFor(answer))
            return false;
        send("isready");
        return waitFor("readyok");
    }

    ~EnginePeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        send("quit");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // Per-move counts and the total of "position POSITION" ("fen ...", "sfen ..."); false
    // when the engine did not answer.
    bool perftOf(const std::string& position, int depth, std::map<std::string, std::uint64_t>& divide,
                 std::uint64_t& total)
    {
        divide.clear();
        send("position " + position);
        send("go perft " + std::to_string(depth));
        std::string line;
        while (readLine(line)) {
            if (line.rfind("Nodes searched:", 0) == 0) {
                total = std::stoull(line.substr(15));
                return true;
            }
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos && colon >= 4 && colon <= 6)
                divide[line.substr(0, colon)] = std::stoull(line.substr(colon + 2));
        }
        return false;
    }

    void send(const std::string& line)
    {
        m_process.write((line + "\n").c_str());
        m_process.waitForBytesWritten(3000);
    }

    bool readLine(std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!m_process.canReadLine()) {
            if (std::chrono::steady_clock::now() > deadline || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(1000);
        }
        line = m_process.readLine().trimmed().toStdString();
        return true;
    }

    bool waitFor(const std::string& word)
    {
        std::string line;
        while (readLine(line))
            if (line == word)
                return true;
        return false;
    }

private:
    QProcess m_process;
};

}  // namespace enginetest
