// Debian's fairy-stockfish on a pipe, spoken to over USI, as an independent judge of the
// shogi code: per-move and total perft counts of a position given as SFEN.
#pragma once

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace shogitest {

constexpr const char* FAIRY_STOCKFISH = "/usr/games/fairy-stockfish";

class UsiPeer
{
public:
    bool start()
    {
        m_process.setProgram(FAIRY_STOCKFISH);
        m_process.setArguments(QStringList());
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        send("usi");
        if (!waitFor("usiok"))
            return false;
        send("isready");
        return waitFor("readyok");
    }

    ~UsiPeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        send("quit");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // Per-move counts (USI move names) and the total; false when the engine did not answer.
    bool perft(const std::string& sfen, int depth, std::map<std::string, std::uint64_t>& divide, std::uint64_t& total)
    {
        divide.clear();
        send("position sfen " + sfen);
        send("go perft " + std::to_string(depth));
        std::string line;
        while (readLine(line)) {
            if (line.rfind("Nodes searched:", 0) == 0) {
                total = std::stoull(line.substr(15));
                return true;
            }
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos && colon >= 4 && colon <= 5)
                divide[line.substr(0, colon)] = std::stoull(line.substr(colon + 2));
        }
        return false;
    }

private:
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

    QProcess m_process;
};

} // namespace shogitest
