// The shogi computer player measured.
//
//   zuvel-shogibench [LEVEL]
//       Search speed: nodes, time and nodes per second of the search at each depth up to
//       LEVEL (default 5) on the start and on two middle-game positions (pieces in hand),
//       with the transposition table on and off, no time limit.
//   zuvel-shogibench levels [SECONDS]
//       The first move from the start at every level (1 to 7, no opening book) with
//       SECONDS a move (default 30, the shortest thinking time the window offers): its
//       time, the depth that finished and the nodes.
//   zuvel-shogibench play LEVEL GAMES [SECONDS]
//       GAMES computer-against-computer games at LEVEL (1 to 7) from the start, opening
//       book first as in the program, SECONDS a move (default 30), each game's random
//       seed its number: how each ended (mate, no move, repetition, perpetual check or
//       the move limit) and after how many plies.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/baseBoard.h"
#include "engine/games/shogi/shogi.h"
#include "engine/perft.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int speed(Shogi& game, int maxLevel)
{
    XEngine& engine = XBase::me()->m_engine;
    engine.m_timeLimit = 0;
    const char* const positions[] = {
        "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
        "lnsgk1snl/1r4g2/p1pppp1pp/6R2/1p3b3/2P6/PP1PPPP1P/1SG6/LN2KGSNL b 2PB 17",
        "ln3gsnl/1r1g2kb1/p1p+Ppp1pp/6p2/1p7/2P6/PPB1PPPPP/3R2K2/LNSG1GSNL b PS 19",
    };
    std::printf("%-8s %5s %3s %12s %10s %12s %s\n", "position", "level", "tt", "nodes", "ms", "nodes/s", "move");
    int index = 0;
    for (const char* sfen : positions) {
        ++index;
        for (int level = 1; level <= maxLevel; ++level) {
            for (bool tt : {true, false}) {
                STONE side = 0;
                std::string why;
                if (!zu::preparePerft(game, sfen, side, why)) {
                    std::fprintf(stderr, "%s: %s\n", sfen, why.c_str());
                    return 1;
                }
                game.m_useTT = tt;
                shogi::Move best;
                double score = 0;
                const auto start = std::chrono::steady_clock::now();
                game.chooseMove(level, best, score);
                const double ms = msSince(start);
                std::printf("%-8d %5d %3s %12d %10.1f %12.0f %d-%d:%d\n", index, level, tt ? "on" : "off",
                            game.m_nodes, ms, game.m_nodes / std::max(ms, 0.001) * 1000.0, best.from, best.to,
                            best.type);
                std::fflush(stdout);
            }
        }
    }
    game.m_useTT = true;
    return 0;
}

int levels(Shogi& game, int seconds)
{
    XEngine& engine = XBase::me()->m_engine;
    std::printf("the first move from the start, %d s a move\n", seconds);
    std::printf("%5s %8s %6s %12s %s\n", "level", "ms", "depth", "nodes", "move");
    for (int level = 1; level <= game.m_levelCount; ++level) {
        engine.startNewGame();
        engine.m_useOpenings = false;
        engine.m_timeLimit = seconds;
        game.m_level = level - 1;
        const auto start = std::chrono::steady_clock::now();
        engine.computer(MOVE_CLASSIFY);  // the hint: searched as a move is, not played
        const double ms = msSince(start);
        const shogi::SearchResult& r = game.lastSearch();
        std::printf("%5d %8.0f %6d %12llu %d-%d:%d\n", level, ms, r.depth, static_cast<unsigned long long>(r.nodes),
                    r.best.from, r.best.to, r.best.type);
        std::fflush(stdout);
    }
    return 0;
}

int play(Shogi& game, int level, int games, int seconds)
{
    XEngine& engine = XBase::me()->m_engine;
    game.m_displayName = "Shogi";  // the opening file is found by the game's name
    int ended[6] = {}, wins[3] = {};
    static const char* const HOW[] = {"mate", "no move", "repetition", "perpetual check", "move limit", "refused"};
    for (int n = 1; n <= games; ++n) {
        zu::random().seed(static_cast<unsigned>(n));
        engine.startNewGame();
        engine.m_timeLimit = seconds;
        game.m_level = level - 1;
        MoveCode code = MOVE_DONE;
        double slowest = 0;
        while (!game.m_gameOver.load()) {
            const auto start = std::chrono::steady_clock::now();
            code = engine.computer(MOVE_REAL);
            slowest = std::max(slowest, msSince(start));
            if (code == MOVE_REJECTED)
                break;
        }
        // The side that made the last move, and how the game ended by the rules.
        const STONE mover = engine.m_side;
        int how = 5, winner = 2;
        if (code == MOVE_WON || code == MOVE_LOST) {
            winner = code == MOVE_WON ? mover : mover ^ 1;
            if (game.m_pos.hasLegalMove(mover ^ 1))
                how = 3;  // a fourth repetition with one side checking throughout
            else
                how = game.m_pos.inCheck(mover ^ 1) ? 0 : 1;
        } else if (code == MOVE_DRAWN) {
            how = engine.m_recordMoves ? 2 : 4;
        }
        ++ended[how];
        ++wins[winner];
        std::printf("game %d plies %d %s by %s (longest move %.0f ms)\n", n, engine.m_moveIndex,
                    winner == 2 ? "drawn" : winner == 0 ? "Sente won" : "Gote won", HOW[how], slowest);
        std::fflush(stdout);
    }
    std::printf("level %d: Sente %d, Gote %d, drawn %d;", level, wins[0], wins[1], wins[2]);
    for (int i = 0; i < 6; ++i)
        std::printf(" %s %d%s", HOW[i], ended[i], i < 5 ? "," : "\n");
    return ended[4] + ended[5] > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Shogi* game = dynamic_cast<Shogi*>(zu::findPerftGame("Shogi"));
    if (!game) {
        std::fprintf(stderr, "no shogi game\n");
        return 1;
    }
    XEngine& engine = XBase::me()->m_engine;
    engine.m_animate = false;
    engine.m_interactive = false;
    STONE side = 0;
    std::string why;
    if (!zu::preparePerft(*game, nullptr, side, why)) {  // shogi becomes the current game
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "levels")
        return levels(*game, argc > 2 ? std::max(1, std::atoi(argv[2])) : 30);
    if (mode == "play") {
        const int level = argc > 2 ? std::atoi(argv[2]) : 0;
        const int games = argc > 3 ? std::atoi(argv[3]) : 0;
        if (level < 1 || level > game->m_levelCount || games < 1) {
            std::fprintf(stderr, "usage: zuvel-shogibench play LEVEL GAMES [SECONDS]\n");
            return 2;
        }
        return play(*game, level, games, argc > 4 ? std::max(1, std::atoi(argv[4])) : 30);
    }
    return speed(*game, argc > 1 ? std::max(1, std::min(7, std::atoi(argv[1]))) : 5);
}
