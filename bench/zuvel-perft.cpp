// zuvel-perft GAME DEPTH [POSITION]: perft of a registered game from its start position or
// from a position string (for Chess a FEN), one line "depth N nodes M ms T" per depth. Capture chains and
// other moves in several steps count as one turn.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/baseGame.h"
#include "engine/perft.h"
#include "engine/xbase.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zuvel-perft GAME DEPTH [POSITION]\ngames:");
        for (BaseGame* g : zu::perftGames())
            std::fprintf(stderr, " %s", g->className().c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    BaseGame* game = XBase::me() ? zu::findPerftGame(argv[1]) : nullptr;
    if (!game) {
        std::fprintf(stderr, "zuvel-perft: no perft for the game \"%s\"\n", argv[1]);
        return 2;
    }
    char* end = nullptr;
    const long depth = std::strtol(argv[2], &end, 10);
    if (end == argv[2] || *end || depth < 0 || depth > 30) {
        std::fprintf(stderr, "zuvel-perft: the depth must be a number from 0 to 30\n");
        return 2;
    }
    STONE side = 0;
    std::string why;
    if (!zu::preparePerft(*game, argc > 3 ? argv[3] : nullptr, side, why)) {
        std::fprintf(stderr, "zuvel-perft: %s\n", why.c_str());
        return 1;
    }
    for (int d = 1; d <= depth; ++d) {
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t nodes = game->perftTurns(side, d);
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        std::printf("depth %d nodes %llu ms %lld\n", d, static_cast<unsigned long long>(nodes),
                    static_cast<long long>(ms));
        std::fflush(stdout);
    }
    return 0;
}
