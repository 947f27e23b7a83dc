// The sudoku grid, its logical solver and its puzzle generator. Plain data and functions
// with no link to the board or the window: the game, the benchmark and the tests use them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace sdk {

constexpr int kCells = 81;
constexpr unsigned kAll = 0x3FE;  // candidate bits 1 .. 9

// Cells of the 27 units (rows, columns, boxes) and the 20 peers of each cell.
struct Units {
    int unit[27][9];
    int peers[kCells][20];
    int unitsOf[kCells][3];
    Units();
};
Units const& units();

inline int bitCount(unsigned m) { return __builtin_popcount(m); }
inline unsigned bit(int d) { return 1u << d; }

// Values (0 empty) and candidate sets of the 81 cells.
struct Board {
    std::uint8_t value[kCells] = {};
    std::uint16_t cand[kCells] = {};
    bool broken = false;  // a placement met a peer holding the same digit

    // Every empty cell gets the digits that no peer holds; false when two peers hold
    // the same digit.
    bool rebuild();
    // Places d and takes it from the peers' candidates; false (and nothing changes) when a
    // peer holds d already.
    bool set(int cell, int d);
    int countEmpty() const;
    bool full() const { return countEmpty() == 0; }
    // An empty cell without candidates, or a digit with no place left in a unit.
    bool contradiction() const;
};

// Hint marks per cell and digit, left by a strategy run in hint mode, which changes
// nothing: 1 the digit a hint proposes (or a candidate the step keeps in a cell it
// examined), 2 a candidate of the cells that form the pattern, 3 a candidate the step
// would remove.
struct Marks {
    static constexpr std::uint8_t PROPOSED = 1, PATTERN = 2, REMOVED = 3;
    std::uint8_t mark[kCells][10] = {};
    void clear();
    // Every digit of the mask in that cell gets the mark, unless it has a stronger one.
    void set(int cell, unsigned mask, std::uint8_t value);
    // The digits of the cell with that mark, as candidate bits.
    unsigned with(int cell, std::uint8_t value) const;
    bool empty() const;
};

// Reads 81 characters ('1'..'9' a digit, '0' or '.' empty). Empty text on success, else
// the reason.
std::string parsePuzzle(std::string const& text, std::uint8_t values[kCells]);
std::string toText(std::uint8_t const values[kCells]);

// The logical solver: a chain of strategies, each a sound deduction, ending with a trial
// placement that keeps a digit only when it is proved.
class Solver {
public:
    enum Strategy {
        SIMPLE_MOVE = 0,   // naked singles
        NAKED_ROWS = 1,    // equal candidate sets
        NAKED_3_ROWS = 2,  // naked triples
        NAKED_4_ROWS = 3,  // naked quads
        REDUCTION = 4,     // hidden singles
        HIDDEN_PAIRS = 5,
        POINTING_PAIRS = 6,
        X_WINGS = 7,
        DIRTY_FORCE = 8,  // trial placement
    };
    // Results of findSolution.
    static constexpr int SOLVED = 0;
    static constexpr int STALLED = -1;
    static constexpr int AMBIGUOUS = -2;
    static constexpr int CONTRADICTION = -3;

    // With `proveUnique` a trial digit is kept only when every other candidate of its cell
    // is refuted, so a solved grid is the puzzle's only solution; without it a trial that
    // leads to a complete grid is kept as well.
    explicit Solver(bool proveUnique = true, int maxTrialDepth = 2)
        : m_proveUnique(proveUnique), m_maxTrialDepth(maxTrialDepth)
    {
    }

    // Solves the board in place; the difficulty score is the sum of the squares of the
    // strategy indexes of the steps taken.
    int findSolution(Board& board);
    // One step: the index of the strategy that changed something, or a negative result.
    // With `hint` the board stays as it is and the step is shown by the marks instead.
    int solve(Board& board, Marks* hint = nullptr);

    // Check mode 1: each step places at most one digit and reports it to m_checkMove
    // (the cell and the digit) before the step ends. Modes 0 and 2 place every digit of
    // a sweep.
    int m_checkMode = 0;
    std::function<void(int cell, int digit)> m_checkMove;

    int m_score = 0;
    int m_trials = 0;    // trial placements taken (kept or refuted)
    int m_usedMask = 0;  // bit per strategy index used

    // The strategies, public for the tests: true when they changed something (in hint
    // mode: marked something; every strategy but the trial clears the marks first).
    // simpleMove with `first` places one digit only and gives its cell there.
    static bool simpleMove(Board& b, Marks* hint = nullptr, int* first = nullptr);
    static bool nakedRows(Board& b, Marks* hint = nullptr);
    static bool nakedN(Board& b, int n, Marks* hint = nullptr);
    static bool reduction(Board& b, Marks* hint = nullptr);
    static bool hiddenPairs(Board& b, Marks* hint = nullptr);
    static bool pointingPairs(Board& b, Marks* hint = nullptr);
    static bool xWings(Board& b, Marks* hint = nullptr);
    int dirtyForce(Board& b, Marks* hint = nullptr);
    // Whether n cells' candidates form a naked subset: each has 2 to n candidates and
    // together they hold exactly n digits.
    static bool isNakedRow(std::uint16_t const* cands, int n);

private:
    int run(Board& board, int depth);
    int step(Board& board, int depth, Marks* hint = nullptr);
    int trial(Board& board, int depth, Marks* hint = nullptr);
    bool m_proveUnique;
    int m_maxTrialDepth;
    int m_depth = 0;
};

// Builds solved grids and puzzles.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}
    // A shuffled solved grid.
    void generateSolution(std::uint8_t solution[kCells]);
    // Empties up to `toEmpty` cells of the solved grid, each time the cell whose removal
    // leaves the hardest puzzle the solver still proves; returns the empty count (-1 when
    // cancelled).
    int generateProblem(std::uint8_t const solution[kCells], std::uint8_t puzzle[kCells], int toEmpty);
    int m_difficulty = 0;
    std::atomic<bool>* m_cancel = nullptr;

private:
    int draw(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    std::mt19937 m_random;
};

// Cells to empty at each game level.
int cellsToEmpty(int level);

}  // namespace sdk
