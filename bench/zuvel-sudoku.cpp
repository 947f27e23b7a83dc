// The sudoku solver and generator from the command line.
//   zuvel-sudoku solve                    puzzles on standard input, one per line
//   zuvel-sudoku generate LEVEL COUNT [SEED]
// `solve` writes the 81 digits of each solution, "unsolved" when the logical solver cannot
// finish, or "invalid: REASON"; on standard error the time and the count solved.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/games/puzzles/sudokuGrid.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int solveAll()
{
    std::string line;
    int count = 0, solved = 0, trials = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::getline(std::cin, line)) {
        // Lines from a file with CR LF ends keep their '\r' after getline. It and trailing blanks
        // go before the parser sees the line.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        // Counted before parsing, so refused puzzles are in the total: ten lines with two
        // malformed and seven solved give "10 puzzles, 7 solved".
        ++count;
        sdk::Board board;
        // An empty string means success, and board.value then holds the puzzle; otherwise the
        // string is the reason to print.
        const std::string fault = sdk::parsePuzzle(line, board.value);
        if (!fault.empty()) {
            std::cout << "invalid: " << fault << '\n';
            continue;
        }
        // A fresh solver for each puzzle, so that m_usedMask below tells of this puzzle alone.
        sdk::Solver solver(false, 2);
        const int r = solver.findSolution(board);
        if (r == sdk::Solver::SOLVED) {
            ++solved;
            // `&` binds tighter than `?:`, so this adds 1 when the DIRTY_FORCE bit is set and 0
            // otherwise. The test stands in the solved branch, so `trials` is a part of `solved`.
            trials += solver.m_usedMask & (1 << sdk::Solver::DIRTY_FORCE) ? 1 : 0;
            std::cout << sdk::toText(board.value) << '\n';
        } else if (r == sdk::Solver::CONTRADICTION) {
            std::cout << "invalid: no solution\n";
        } else if (r == sdk::Solver::AMBIGUOUS) {
            std::cout << "invalid: more than one solution\n";
        } else {
            std::cout << "unsolved\n";
        }
    }
    // The time covers reading the input and writing the answers as well as solving, so a slow pipe
    // shows in the figure per puzzle.
    const double s = secondsSince(start);
    std::fprintf(stderr, "solve: %d puzzles, %d solved (%d needed a trial placement), %.3f s, %.3f ms per puzzle\n",
                 count, solved, trials, s, count ? 1000.0 * s / count : 0.0);
    return 0;
}

int generate(int level, int count, unsigned seed)
{
    // One generator serves the whole run. Built inside the loop it would start from the same seed
    // for each puzzle.
    sdk::Generator generator(seed);
    const auto start = std::chrono::steady_clock::now();
    long empty = 0;
    for (int k = 0; k < count; ++k) {
        std::uint8_t solution[sdk::kCells], puzzle[sdk::kCells];
        generator.generateSolution(solution);
        // The return value is summed as the number of cells emptied, because it may differ from
        // the number asked for; the summary prints the average.
        empty += generator.generateProblem(solution, puzzle, sdk::cellsToEmpty(level));
        std::string text = sdk::toText(puzzle);
        // toText writes an empty cell as '0'; the output shows it as '.'.
        for (char& c : text)
            if (c == '0')
                c = '.';
        std::cout << text << '\n';
    }
    const double s = secondsSince(start);
    // A COUNT of 0 is allowed, so both averages are guarded against dividing by it and print as 0.
    std::fprintf(stderr, "generate: level %d, %d puzzles, %.1f empty cells on average, %.3f s, %.3f ms per puzzle\n",
                 level, count, count ? double(empty) / count : 0.0, s, count ? 1000.0 * s / count : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "solve") == 0)
        return solveAll();
    if (argc >= 4 && std::strcmp(argv[1], "generate") == 0) {
        const int level = std::atoi(argv[2]), count = std::atoi(argv[3]);
        // Without SEED the seed is 1, not the time, so repeated runs start the generator alike.
        const unsigned seed = argc >= 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1u;
        if (level < 0 || level > 5 || count < 0) {
            std::fprintf(stderr, "LEVEL is 0 to 5, COUNT at least 0\n");
            return 2;
        }
        return generate(level, count, seed);
    }
    std::fprintf(stderr, "usage: zuvel-sudoku solve < puzzles\n       zuvel-sudoku generate LEVEL COUNT [SEED]\n");
    return 2;
}
