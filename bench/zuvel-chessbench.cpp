// Chess engine benchmark: perft node counts and times per depth, and the
// search's nodes per second at a fixed depth.
//
//   zuvel-chessbench                         start position: perft to 6, search to 6 and to 9
//   zuvel-chessbench perft  [FEN] [DEPTH]    perft for every depth 1..DEPTH
//   zuvel-chessbench divide [FEN] [DEPTH]    perft per root move
//   zuvel-chessbench search [DEPTH] [FEN]    one search to a fixed depth, no time limit
//
// A change that alters a node count changes behaviour; one that keeps it does not.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/games/chess/chessBoard.h"
#include "engine/games/chess/chessMovegen.h"
#include "engine/games/chess/chessSearch.h"
#include "engine/random.h"

namespace {

const char* const START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool load(ChessBoard& board, const std::string& fen)
{
    std::string error;
    if (board.fromFEN(fen, &error))
        return true;
    std::fprintf(stderr, "bad FEN \"%s\": %s\n", fen.c_str(), error.c_str());
    return false;
}

int runPerft(const std::string& fen, int depth)
{
    auto board = std::make_unique<ChessBoard>();
    if (!load(*board, fen))
        return 2;
    std::printf("perft %s\n", board->toFEN().c_str());
    double total = 0;
    for (int d = 1; d <= depth; ++d) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t nodes = board->perft(d);
        const double ms = msSince(start);
        total += ms;
        std::printf("depth %2d  nodes %12llu  ms %10.1f  Mnps %8.1f\n", d, static_cast<unsigned long long>(nodes), ms,
                    ms > 0 ? static_cast<double>(nodes) / ms / 1000.0 : 0.0);
    }
    std::printf("total ms %.1f\n", total);
    return 0;
}

int runDivide(const std::string& fen, int depth)
{
    auto board = std::make_unique<ChessBoard>();
    if (!load(*board, fen))
        return 2;
    std::uint64_t total = 0;
    for (const auto& entry : chess::perftDivide(*board, depth)) {
        std::printf("%s: %llu\n", entry.first.c_str(), static_cast<unsigned long long>(entry.second));
        total += entry.second;
    }
    std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(total));
    return 0;
}

int runSearch(int depth, const std::string& fen)
{
    auto board = std::make_unique<ChessBoard>();
    if (!load(*board, fen))
        return 2;
    board->m_maxDepth = depth;
    board->m_timeLimitMs = 1000ULL * 3600;  // depth decides, not the clock
    const auto start = std::chrono::steady_clock::now();
    const ChessMove best = board->think();
    const double ms = msSince(start);
    std::string line;
    for (int i = 0; i < chess::MAX_PLY && !board->m_resultLine[i].isNull(); ++i)
        line += (i ? " " : "") + board->m_resultLine[i].text();
    std::printf("search %s\n", board->toFEN().c_str());
    std::printf("depth %d  best %s  score %d  nodes %llu  ms %.1f  knps %.0f\n", board->m_completedDepth,
                best.text().c_str(), board->m_lastScore, static_cast<unsigned long long>(board->m_nodeCount), ms,
                ms > 0 ? static_cast<double>(board->m_nodeCount) / ms : 0.0);
    std::printf("line %s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    // The games' random choices repeat from run to run; the seed is said first.
    zu::random().seed(1);
    std::printf("random seed %u\n", zu::random().seedValue());
    if (mode.empty()) {
        const int rc = runPerft(START_FEN, 6);
        if (rc)
            return rc;
        runSearch(6, START_FEN);
        return runSearch(9, START_FEN);  // long enough for a steady rate
    }
    if (mode == "perft" || mode == "divide") {
        const std::string fen = argc > 2 ? argv[2] : START_FEN;
        const int depth = argc > 3 ? std::atoi(argv[3]) : 5;
        if (depth < 1 || depth > 12) {
            std::fprintf(stderr, "depth must be 1..12\n");
            return 2;
        }
        return mode == "perft" ? runPerft(fen, depth) : runDivide(fen, depth);
    }
    if (mode == "search") {
        const int depth = argc > 2 ? std::atoi(argv[2]) : 6;
        if (depth < 1 || depth > chess::SEARCH_PLY_LIMIT) {
            std::fprintf(stderr, "depth must be 1..%d\n", chess::SEARCH_PLY_LIMIT);
            return 2;
        }
        return runSearch(depth, argc > 3 ? argv[3] : START_FEN);
    }
    std::fprintf(stderr, "usage: %s [perft|divide FEN DEPTH | search DEPTH [FEN]]\n", argv[0]);
    return 2;
}
