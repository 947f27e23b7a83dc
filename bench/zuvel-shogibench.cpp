// Speed of the shogi search: nodes and nodes per second at each level on the start and on
// two middle-game positions (pieces in hand), with the transposition table on and off.
//
//   zuvel-shogibench [max level]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/games/shogi/shogi.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int maxLevel = argc > 1 ? std::max(1, std::min(7, std::atoi(argv[1]))) : 4;
    Shogi* game = dynamic_cast<Shogi*>(zu::findPerftGame("Shogi"));
    if (!game) {
        std::fprintf(stderr, "no shogi game\n");
        return 1;
    }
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
                if (!zu::preparePerft(*game, sfen, side, why)) {
                    std::fprintf(stderr, "%s: %s\n", sfen, why.c_str());
                    return 1;
                }
                game->m_useTT = tt;
                shogi::Move best;
                double score = 0;
                const auto start = std::chrono::steady_clock::now();
                game->chooseMove(level, best, score);
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                std::printf("%-8d %5d %3s %12d %10.1f %12.0f %d-%d:%d\n", index, level, tt ? "on" : "off",
                            game->m_nodes, ms, game->m_nodes / std::max(ms, 0.001) * 1000.0, best.from, best.to,
                            best.type);
                std::fflush(stdout);
            }
        }
    }
    game->m_useTT = true;
    return 0;
}
