// The xiangqi search measured.
//
//   zuvel-xiangqibench [SECONDS]         speed: the top level with SECONDS a move (default 1)
//                                        from the start and two middle-game positions, by
//                                        algorithm and table: nodes, depth finished, nodes/s
//   zuvel-xiangqibench depth [LEVEL]     the same at LEVEL (1 to 8, default 5) without a time
//                                        limit: the node counts repeat from run to run, and a
//                                        change that alters them alters the search
//   zuvel-xiangqibench levels [SECONDS]  the first move from the start at every level with
//                                        SECONDS a move (default 30, the window's shortest)
//   zuvel-xiangqibench selfplay [GAMES]  computer against computer at levels 1 and 3, GAMES
//                                        games each (default 10) from different first moves:
//                                        how each game ended
//
// Nodes are the positions the search visits, full-width and capture nodes alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace {

const char* const START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";
const char* const POSITIONS[] = {
    START,
    "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1",
    "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1",
};
// Matched to POSITIONS by index. A new position needs a name here and a higher bound in the loop
// of speed().
const char* const NAMES[] = {"start", "middle1", "middle2"};
// Indexed by the value put into m_searchAlgorithm, so the order must follow the SEARCH_ constants
// of BaseGame, and there must be SEARCH_ALGORITHMS names.
const char* const ALGORITHMS[] = {"alpha-beta", "NegaScout", "MTD(f)"};

// Cells are numbered row by row, nine to a row. Cell 22 has column 22 % 9 = 4, which is 'e', and
// row 22 / 9 + 1 = 3, so it prints as "e3".
std::string cellName(int cell) { return std::string(1, char('a' + cell % 9)) + std::to_string(cell / 9 + 1); }

struct Bench {
    // The three pointers are borrowed from the XBase singleton and set by main before any method
    // runs; Bench deletes none of them.
    Xiangqi* game = nullptr;
    XEngine* engine = nullptr;
    BaseBoard* board = nullptr;

    bool load(const char* fen)
    {
        STONE side = 0;
        std::string why;
        if (!zu::preparePerft(*game, fen, side, why)) {
            std::fprintf(stderr, "%s: %s\n", fen, why.c_str());
            return false;
        }
        // preparePerft sets up the board but hands the side to move back in `side`, so the engine
        // is told here. The move counters go to 0 so that the position counts as the start of a
        // game.
        engine->m_side = side;
        engine->m_moveIndex = engine->m_moveCount = 0;
        return true;
    }
    // Searches the loaded position; milliseconds taken.
    long long search()
    {
        const auto start = std::chrono::steady_clock::now();
        game->search();
        // The cast cuts off fractions: a search of 0.8 ms returns 0, which is why callers divide
        // by at least 1.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    std::string move() const
    {
        // The search leaves its move in the board's m_from and m_to. Both must be set for a move
        // to be shown; otherwise the text is "none".
        return board->m_from && board->m_to ? cellName(board->m_from->m_index) + "-" + cellName(board->m_to->m_index)
                                            : std::string("none");
    }
};

// With `seconds` 0 the level's whole depth is searched.
int speed(Bench& b, int seconds, int level)
{
    if (seconds > 0)
        std::printf("level %d, %d s a move\n", level + 1, seconds);
    else
        std::printf("level %d, no time limit\n", level + 1);
    std::printf("%-8s %-10s %5s %10s %6s %6s %10s\n", "position", "algorithm", "table", "nodes", "depth", "ms",
                "nodes/s");
    // The limit and the level stay the same for the whole table; the position, the algorithm and
    // the use of the table change from run to run.
    b.engine->m_timeLimit = seconds;
    b.game->m_level = level;
    double nodes = 0, ms = 0;
    for (int p = 0; p < 3; ++p)
        for (int algorithm = 0; algorithm < BaseGame::SEARCH_ALGORITHMS; ++algorithm)
            for (bool table : {true, false}) {
                // So a position takes five runs, two each for alpha-beta and NegaScout and one for
                // MTD(f), which makes fifteen rows for the three positions.
                if (algorithm == BaseGame::SEARCH_MTDF && table)
                    continue;  // MTD(f) runs without the table
                // The position is loaded again for each run, so that every search starts from the
                // same board, side and move counters.
                if (!b.load(POSITIONS[p]))
                    return 1;
                b.game->m_searchAlgorithm = algorithm;
                b.game->m_useTT = table;
                const long long t = b.search();
                const double n = static_cast<double>(b.game->searchNodes());
                nodes += n;
                ms += static_cast<double>(t);
                // A search too short to measure is taken as 1 ms: 900 nodes in 0 ms print as
                // 900000 nodes/s.
                std::printf("%-8s %-10s %5s %10.0f %6d %6lld %10.0f\n", NAMES[p], ALGORITHMS[algorithm],
                            table ? "yes" : "no", n, b.game->completedDepth(), t, n * 1000.0 / (t > 0 ? t : 1));
                std::fflush(stdout);
            }
    std::printf("all: %.0f nodes in %.0f ms, %.0f nodes/s\n", nodes, ms, nodes * 1000.0 / (ms > 0 ? ms : 1));
    return 0;
}

// Prints one row per level. Algorithm and table are fixed, so the rows differ by what m_level
// changes in the search.
int levels(Bench& b, int seconds)
{
    std::printf("the first move from the start, %d s a move\n", seconds);
    std::printf("%5s %6s %10s %8s %10s %s\n", "level", "depth", "nodes", "ms", "nodes/s", "move");
    b.engine->m_timeLimit = seconds;
    b.game->m_searchAlgorithm = BaseGame::SEARCH_ALPHA_BETA;
    b.game->m_useTT = true;
    // Levels count from 0 inside the game and from 1 in the output, hence the `level + 1` in the
    // row below.
    for (int level = 0; level < b.game->m_levelCount; ++level) {
        if (!b.load(START))
            return 1;
        b.game->m_level = level;
        const long long t = b.search();
        const double n = static_cast<double>(b.game->searchNodes());
        std::printf("%5d %6d %10.0f %8lld %10.0f %s\n", level + 1, b.game->completedDepth(), n, t,
                    n * 1000.0 / (t > 0 ? t : 1), b.move().c_str());
        std::fflush(stdout);
    }
    return 0;
}

int selfplay(Bench& b, int games)
{
    // Checks once that the start position can be set up; the games themselves begin with
    // startNewGame.
    if (!b.load(START))
        return 1;
    b.game->m_openings.clear();
    b.game->m_openingsLoaded = true;  // no book: the first moves below vary the games
    b.engine->m_timeLimit = 0;
    b.game->m_searchAlgorithm = BaseGame::SEARCH_ALPHA_BETA;
    b.game->m_useTT = true;
    std::printf("computer against computer, %d games a level\n", games);
    // These are the levels 1 and 3 of the output, counted from 0.
    for (int level : {0, 2}) {
        int won = 0, drawn = 0, limit = 0;
        long long plies = 0;
        // Each game seeds its own generator with 1000 * level + g, so the third game at level
        // index 2 has the seed 2002 and its random first moves repeat from run to run.
        for (int g = 0; g < games; ++g) {
            b.engine->startNewGame();
            b.game->m_level = level;
            // Two random first moves for each side.
            std::mt19937 random(static_cast<unsigned>(1000 * level + g));
            MoveCode code = MOVE_DONE;
            int n = 0;
            // `n` counts single moves, not pairs, and runs on into the searched part. The loop
            // also ends early when a random move finishes the game.
            for (; n < 4 && code == MOVE_DONE; ++n) {
                std::vector<std::pair<int, int>> moves;
                int targets[xq::MAX_TARGETS];
                // Collects all legal moves of the side to move: generateMoveFrom proposes targets
                // for one cell, and isLegal drops those that the rules forbid in this position.
                for (int from = 0; from < xq::CELLS; ++from) {
                    if (b.board->m_cells[from].m_stone != b.engine->m_side)
                        continue;
                    const int k = b.game->generateMoveFrom(targets, from);
                    for (int i = 0; i < k; ++i)
                        if (b.game->isLegal(from, targets[i], b.engine->m_side))
                            moves.emplace_back(from, targets[i]);
                }
                const auto m = moves[random() % moves.size()];
                // The pairs hold (from, to), while doMove takes the target first.
                code = b.engine->doMove(MOVE_REAL, &b.board->m_cells[m.second], &b.board->m_cells[m.first]);
            }
            while (code == MOVE_DONE) {
                b.game->search();
                if (!b.board->m_to)
                    break;
                code = b.engine->doMove(MOVE_REAL, b.board->m_to, b.board->m_from);
                ++n;
            }
            // The engine gives one code for both kinds of draw. A draw once HISTORY_USED moves
            // have been played is put down to the move limit, an earlier one to repetition.
            const bool atLimit = code == MOVE_DRAWN && n >= XEngine::HISTORY_USED;
            // The comparisons yield 0 or 1, so a finished game raises one of the three counters. A
            // loss counts as won too, since one of the two sides has won either way.
            won += code == MOVE_WON || code == MOVE_LOST;
            drawn += code == MOVE_DRAWN && !atLimit;
            limit += atLimit;
            plies += n;
            // The final position is printed for games that ran into the limit, so that one can see
            // what kept them from ending.
            if (atLimit)
                std::printf("%s\n", b.game->fen().c_str());
            std::printf("level %d game %d: %s after %d moves\n", level + 1, g + 1,
                        atLimit                 ? "drawn at the move limit"
                        : code == MOVE_DRAWN    ? "drawn by repetition"
                        : code == MOVE_REJECTED ? "a move refused"
                                                : "won",
                        n);
            std::fflush(stdout);
        }
        std::printf("level %d: %d won, %d drawn by repetition, %d at the move limit, %.0f moves a game\n", level + 1,
                    won, drawn, limit, games > 0 ? double(plies) / games : 0.0);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Bench b;
    // dynamic_cast gives null for a game of another class as well as for none found, so the one
    // test below covers both.
    b.game = XBase::me() ? dynamic_cast<Xiangqi*>(zu::findPerftGame("Xiangqi")) : nullptr;
    if (!b.game) {
        std::fprintf(stderr, "no xiangqi game\n");
        return 1;
    }
    b.engine = &XBase::me()->m_engine;
    b.board = XBase::me()->m_pBoard;
    b.engine->m_animate = false;
    b.engine->m_interactive = false;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "levels")
        return levels(b, argc > 2 ? std::max(1, std::atoi(argv[2])) : 30);
    if (mode == "selfplay")
        return selfplay(b, argc > 2 ? std::max(1, std::atoi(argv[2])) : 10);
    // The level from the command line counts from 1 and is clamped before 1 is taken off: the
    // default 5 becomes index 4, and 12 with eight levels becomes index 7.
    if (mode == "depth")
        return speed(b, 0, std::clamp(argc > 2 ? std::atoi(argv[2]) : 5, 1, b.game->m_levelCount) - 1);
    // Any other first argument is read as seconds. Text that is no number gives 0 and is raised to
    // 1, so it runs the speed table with one second a move.
    return speed(b, argc > 1 ? std::max(1, std::atoi(argv[1])) : 1, b.game->m_levelCount - 1);
}
