// Speed of the games searched by the shared search: the computer plays a game against itself
// at a level from the start position, and the bench prints the moves, the search nodes, the
// time and the nodes per second. Every game is seeded the same way, so the node count of a
// run repeats; a change that alters it alters the game's behaviour.
//
//   zuvel-gamebench [LEVEL [MAXMOVES [CLASSNAME...]]]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    const int maxMoves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i)
        names.emplace_back(argv[i]);
    if (names.empty())
        names = {"Breakthrough", "Ataxx", "Hexagon", "QuadWrangle", "Halma", "GrayBlue", "Tablut", "Troll"};
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard)
        return 1;
    XEngine& e = core->m_engine;
    e.m_animate = false;
    e.m_interactive = false;
    e.m_timeLimit = 0;
    for (PlayerRecord& p : core->m_pBoard->m_players)
        p.m_isComputer = 0;
    std::printf("%-14s %5s %6s %12s %10s %12s %s\n", "game", "level", "moves", "nodes", "ms", "nodes/s", "end");
    for (std::string const& name : names) {
        BaseGame* game = zu::findPerftGame(name.c_str());
        if (!game || !game->m_hasRules) {
            std::printf("%-14s not playable\n", name.c_str());
            continue;
        }
        std::srand(1);
        STONE side = 0;
        std::string why;
        if (!zu::preparePerft(*game, nullptr, side, why))
            continue;
        e.startNewGame();
        game->m_level = level;
        const int depth = std::min(level * game->m_depthFactor + game->m_depthOffset, 20);
        long long nodes = 0;
        double seconds = 0;
        int moves = 0;
        MoveCode code = MOVE_DONE;
        for (; moves < maxMoves; ++moves) {
            const auto t0 = std::chrono::steady_clock::now();
            e.search(depth);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            nodes += e.m_nodes;
            BaseBoard& b = *core->m_pBoard;
            if (e.m_rootCandidates <= 0 || !b.m_to)
                break;
            code = e.doMove(MOVE_REAL, b.m_to, b.m_from);
            if (std::getenv("GAMEBENCH_TRACE") && moves % 50 == 0) {
                std::string pos;
                b.saveToString(pos, e.m_side);
                std::printf("%4d %s  captains %d %d\n", moves, pos.c_str(), game->getStoneInfo(0), game->getStoneInfo(1));
            }
            if (code == MOVE_REJECTED || code >= MOVE_WON)
                break;
        }
        char const* ends[] = {"going on", "refused", "going on", "won", "drawn", "lost"};
        std::printf("%-14s %5d %6d %12lld %10.1f %12.0f %s\n", name.c_str(), level, moves + 1, nodes, seconds * 1000,
                    seconds > 0 ? nodes / seconds : 0.0, ends[code >= 0 && code <= 5 ? code : 0]);
        std::fflush(stdout);
    }
    return 0;
}
