// Debian's stockfish on a pipe, as an independent judge of the chess code for the tests and
// the benches: perft counts ("go perft") and the position a list of moves leads to ("d").
#pragma once

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace chesstest {

constexpr const char* STOCKFISH = "/usr/games/stockfish";

class UciPeer
{
public:
    // Starts the engine (stockfish, or another UCI program such as fairy-stockfish).
    bool start(const char* program = STOCKFISH)
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList());
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        send("uci");
        if (!waitFor("uciok"))
            return false;
        send("isready");
        return waitFor("readyok");
    }

    ~UciPeer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        send("quit");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    void setOption(const std::string& name, const std::string& value)
    {
        send("setoption name " + name + " value " + value);
        send("isready");
        waitFor("readyok");
    }

    // Per-move counts and the total; false when the engine did not answer.
    bool perft(const std::string& fen, int depth, std::map<std::string, std::uint64_t>& divide, std::uint64_t& total)
    {
        divide.clear();
        send("position fen " + fen);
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

    // The FEN of the position after `moves` (coordinate moves separated by blanks) from
    // `position` ("startpos" or "fen ..."); empty when the engine did not answer.
    std::string fenAfter(const std::string& position, const std::string& moves)
    {
        send("position " + position + (moves.empty() ? "" : " moves " + moves));
        send("d");
        std::string line;
        while (readLine(line))
            if (line.rfind("Fen: ", 0) == 0)
                return line.substr(5);
        return std::string();
    }

private:
    void send(const std::string& line)
    {
        m_process.write((line + "\n").c_str());
        m_process.waitForBytesWritten(3000);
    }

    bool readLine(std::string& line)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

} // namespace chesstest
