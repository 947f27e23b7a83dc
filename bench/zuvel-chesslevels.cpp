// zuvel-chesslevels [SECONDS]: one computer move of the chess game at every level, through
// the move driver as the program makes it, from a few positions, with the thinking time
// (default 2 s). Prints per level and position the depth asked and finished, the time
// taken, the nodes and the move; "over" marks a move that took longer than the limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/games/chess/chess.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 2;
    XBase* core = XBase::me();
    Chess* chess = core ? dynamic_cast<Chess*>(core->getGame(1)) : nullptr;
    if (!chess || seconds < 0) {
        std::fprintf(stderr, "usage: zuvel-chesslevels [SECONDS]\n");
        return 2;
    }
    core->setGame(chess);
    core->m_pBoard->initBoard();
    chess->onInit();
    XEngine& e = core->m_engine;
    e.m_animate = false;
    e.m_interactive = false;
    e.m_timeLimit = seconds;
    chess->m_openingsKind = BaseGame::OWN_SEARCH;  // the search only: the book would answer at once

    struct Position {
        const char* name;
        const char* fen;
    };
    const Position positions[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
        {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
        {"middle", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 2 8"},
        {"ending", "8/5pk1/6p1/3R4/7P/6P1/r4PK1/8 b - - 3 41"},
    };
    std::printf("%-5s %-9s %5s %5s %8s %12s  %s\n", "level", "position", "depth", "done", "ms", "nodes", "move");
    int over = 0;
    for (int level = 0; level < chess->m_levelCount; ++level) {
        chess->m_level = level;
        for (const Position& p : positions) {
            e.startNewGame();
            if (!chess->loadFEN(p.fen))
                return 1;
            const auto start = std::chrono::steady_clock::now();
            const MoveCode code = e.computer(MOVE_REAL);
            const long long ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            const XMoveH& m = e.m_history[0];
            const bool late = seconds > 0 && ms > 1000LL * seconds;
            over += late;
            std::printf("%-5d %-9s %5d %5d %8lld %12d  %s%s%s\n", level, p.name, chess->m_engine->m_maxDepth,
                        chess->m_engine->m_completedDepth, ms, e.m_nodes,
                        code == MOVE_REJECTED ? "none" : chess::SQUARENAME[m.from],
                        code == MOVE_REJECTED ? "" : chess::SQUARENAME[m.to], late ? "  over" : "");
            std::fflush(stdout);
        }
    }
    return over ? 1 : 0;
}
