// Speed of the games' searches: the computer plays a game against itself at a level from the
// start position, each move chosen and played as the program plays a computer move (the
// shared search, or the game's own where it has one; no opening book), and the bench prints
// the moves, the search nodes, the time and the nodes per second. Every game is seeded the
// same way, so the node count of a run repeats; a change that alters it alters the game's
// behaviour.
//
//   zuvel-gamebench [LEVEL [MAXMOVES [CLASSNAME...]]]
//   (default: level 2; the games below, each to its own move count)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/perft.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

BaseGame* gameNamed(std::string const& name)
{
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        if (BaseGame::m_pGames[i]->className() == name)
            return BaseGame::m_pGames[i];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::atoi(argv[1]) : 2;
    const int maxMoves = argc > 2 ? std::atoi(argv[2]) : 0;
    std::vector<std::pair<std::string, int>> games;
    for (int i = 3; i < argc; ++i)
        games.emplace_back(argv[i], maxMoves);
    if (games.empty()) {
        for (char const* name :
             {"Breakthrough", "Ataxx", "Hexagon", "QuadWrangle", "Halma", "GrayBlue", "Tablut", "Troll"})
            games.emplace_back(name, maxMoves > 0 ? maxMoves : 400);
        for (char const* name : {"Othello", "OthelloReverse", "Annexation", "Gomoku", "Renju", "Pente", "KPente",
                                 "Amazons", "Loa", "Musketeers"})
            games.emplace_back(name, maxMoves > 0 ? maxMoves : 30);
    }
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard || level < 1 || level > 20 || (argc > 2 && maxMoves <= 0)) {
        std::fprintf(stderr, "usage: zuvel-gamebench [LEVEL [MAXMOVES [CLASSNAME...]]]\n");
        return 2;
    }
    XEngine& e = core->m_engine;
    e.m_animate = false;
    e.m_interactive = false;
    e.m_timeLimit = 0;
    for (PlayerRecord& p : core->m_pBoard->m_players)
        p.m_isComputer = 0;
    std::printf("%-14s %5s %6s %12s %10s %12s %s\n", "game", "level", "moves", "nodes", "ms", "nodes/s", "end");
    for (auto const& [name, moveCount] : games) {
        BaseGame* game = gameNamed(name);
        if (!game || !game->m_hasRules) {
            std::printf("%-14s not playable\n", name.c_str());
            continue;
        }
        zu::random().seed(1);  // the games draw their random choices from the move driver's generator
        STONE side = 0;
        std::string why;
        if (!zu::preparePerft(*game, nullptr, side, why))
            continue;
        e.startNewGame();
        e.m_useOpenings = false;
        game->m_level = level;
        long long nodes = 0;
        double seconds = 0;
        int moves = 0;
        MoveCode code = MOVE_DONE;
        for (; moves < moveCount && !game->m_gameOver; ++moves) {
            // The driver hands the move to the game with the kind its search chose (a drop's
            // piece, a promotion), as for every computer move.
            const auto t0 = std::chrono::steady_clock::now();
            code = e.computer(MOVE_REAL);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            nodes += e.m_nodes;
            if (code == MOVE_REJECTED || code >= MOVE_WON)
                break;
        }
        char const* ends[] = {"going on", "refused", "going on", "won", "drawn", "lost"};
        std::printf("%-14s %5d %6d %12lld %10.1f %12.0f %s\n", name.c_str(), level, moves + 1, nodes, seconds * 1000,
                    seconds > 0 ? nodes / seconds : 0.0, ends[code >= 0 && code <= 5 ? code : 0]);
        std::fflush(stdout);
    }
    core->setGame(nullptr);
    return 0;
}
