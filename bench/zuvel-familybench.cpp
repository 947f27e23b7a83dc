// Speed of the shared search on the games played through it: the computer plays both
// sides at one level for a number of moves; prints the nodes the search counted, the time
// and the nodes per second.
//
//   zuvel-familybench [LEVEL [MOVES [CLASS...]]]   (default: level 2, 30 moves, the games below)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::atoi(argv[1]) : 2;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 30;
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i)
        names.push_back(argv[i]);
    if (names.empty())
        names = {"Othello", "OthelloReverse", "Annexation", "Gomoku", "Renju", "Pente", "KPente",
                 "Amazons", "Loa", "Musketeers"};
    XBase* core = XBase::me();
    if (!core || level < 0 || level > 20 || moves <= 0) {
        std::fprintf(stderr, "usage: zuvel-familybench [LEVEL [MOVES [CLASS...]]]\n");
        return 2;
    }
    XEngine& e = core->m_engine;
    BaseBoard& board = *core->m_pBoard;
    e.m_animate = false;
    e.m_interactive = false;
    e.m_timeLimit = 0;
    for (std::string const& name : names) {
        BaseGame* game = nullptr;
        for (int i = 0; BaseGame::m_pGames[i]; ++i)
            if (BaseGame::m_pGames[i]->className() == name)
                game = BaseGame::m_pGames[i];
        if (!game) {
            std::fprintf(stderr, "zuvel-familybench: no game %s\n", name.c_str());
            continue;
        }
        core->setGame(game);
        game->onInit();
        e.startNewGame();
        game->m_level = level;
        long long nodes = 0;
        int played = 0;
        const auto start = std::chrono::steady_clock::now();
        for (; played < moves && !game->m_gameOver; ++played) {
            e.search(std::min(20, level * game->m_depthFactor + game->m_depthOffset));
            nodes += e.m_nodes;
            if (e.m_rootCandidates <= 0 || !board.m_to)
                break;
            e.doMove(MOVE_REAL, board.m_to, board.m_from);
        }
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-15s level %d moves %3d nodes %10lld ms %7.0f nodes/s %10.0f\n", name.c_str(), level, played,
                    nodes, s * 1000.0, s > 0 ? nodes / s : 0.0);
        std::fflush(stdout);
    }
    core->setGame(nullptr);
    return 0;
}
