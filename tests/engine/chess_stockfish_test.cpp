// Our perft against Debian's stockfish ("go perft") in positions reached by
// seeded random games: an independent check of the move generator, of the FEN
// we write, and of make/unmake along whole games.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <map>
#include <random>

#include "chess_testutil.h"
#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"

namespace {

const char* const STOCKFISH = "/usr/games/stockfish";

// A UCI engine on a pipe: one perft per request.
class UciPerft
{
public:
    bool start()
    {
        m_process.setProgram(STOCKFISH);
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

    ~UciPerft()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        send("quit");
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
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

} // namespace

TEST(ChessStockfish, PerftAgreesAlongRandomGames)
{
    if (!QFileInfo(STOCKFISH).isExecutable())
        GTEST_SKIP() << STOCKFISH << " is not installed";
    UciPerft stockfish;
    ASSERT_TRUE(stockfish.start());

    const char* const starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    };
    std::mt19937 rng(31337);
    int compared = 0;
    for (int game = 0; game < 24; ++game) {
        auto board = chesstest::boardFromFEN(starts[game % 6]);
        ASSERT_TRUE(board);
        for (int ply = 0; ply < 200; ++ply) {
            if (ply % 4 == 0) {
                const int depth = ply % 20 == 0 ? 4 : 3;
                const std::string fen = board->toFEN();
                std::map<std::string, std::uint64_t> theirs;
                std::uint64_t theirTotal = 0;
                ASSERT_TRUE(stockfish.perft(fen, depth, theirs, theirTotal)) << fen;
                const std::uint64_t ours = board->perft(depth);
                if (ours != theirTotal) {
                    // Name the first root move that differs.
                    for (const auto& entry : chess::perftDivide(*board, depth)) {
                        const auto it = theirs.find(entry.first);
                        if (it == theirs.end() || it->second != entry.second)
                            ADD_FAILURE() << fen << " " << entry.first << ": ours " << entry.second << ", stockfish "
                                          << (it == theirs.end() ? std::string("none") : std::to_string(it->second));
                        if (it != theirs.end())
                            theirs.erase(it);
                    }
                    for (const auto& missing : theirs)
                        ADD_FAILURE() << fen << " " << missing.first << " only stockfish";
                    FAIL() << fen << " depth " << depth << ": ours " << ours << ", stockfish " << theirTotal;
                }
                ++compared;
            }
            const ChessMove move = chesstest::randomLegalMove(*board, rng);
            if (move.isNull())
                break;
            board->makeMove(move);
        }
    }
    EXPECT_GT(compared, 300);
}
