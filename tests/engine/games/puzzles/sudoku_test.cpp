// Sudoku: the grid, the logical solver, the generator and the play.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "engine/gameStore.h"
#include "engine/games/puzzles/sudoku.h"
#include "engine/games/puzzles/sudokuGrid.h"
#include "engine/myMenuP.h"
#include "engine/xbase.h"

namespace {

// An independent reference: plain backtracking over rows, columns and boxes, counting the
// solutions up to `limit` and keeping the first one.
struct Counter {
    // The working grid in row order, 0 for a free cell; search() fills it and empties it again.
    int g[81];
    // The first full grid that search() reached; it is unset while found is 0, so readers test
    // found first.
    int first[81];
    int found = 0;
    // Two solutions are enough to tell a unique puzzle from an ambiguous one, so a result of 2
    // means "at least two".
    int limit = 2;
    // Tells whether d may stand in cell i. Cell i itself is among the cells compared, so it has to
    // be free at the call: a cell already holding d would clash with itself.
    bool fits(int i, int d) const
    {
        const int r = i / 9, c = i % 9;
        for (int k = 0; k < 9; ++k) {
            if (g[r * 9 + k] == d || g[k * 9 + c] == d)
                return false;
            // The top left cell of the box plus k split into row and column. For i = 40, r and c
            // are 4, the box starts at 3,3, and k = 5 gives br = 4, bc = 5, which is cell 41.
            const int br = r / 3 * 3 + k / 3, bc = c / 3 * 3 + k % 3;
            if (g[br * 9 + bc] == d)
                return false;
        }
        return true;
    }
    // Branches on the free cell with the fewest fitting digits and recurses, restoring g on the
    // way back. It stops as soon as limit solutions are found, so an almost empty grid does not
    // run through its enormous number of solutions.
    void search()
    {
        if (found >= limit)
            return;
        // 10 is above the highest possible count of 9, so the first free cell is taken whatever
        // its count. The scan ends early at a cell with count 0: that cell becomes best, the digit
        // loop below places nothing in it, and the branch dies at once.
        int best = -1, bestCount = 10;
        for (int i = 0; i < 81 && bestCount > 0; ++i) {
            if (g[i])
                continue;
            int n = 0;
            for (int d = 1; d <= 9; ++d)
                n += fits(i, d);
            if (n < bestCount) {
                best = i;
                bestCount = n;
            }
        }
        // No free cell is left. Each digit was tested with fits() before it was placed, so the
        // full grid is a solution, provided the givens did not clash to begin with; countSolutions
        // checks that.
        if (best < 0) {
            // The counter rises for each solution, but the copy is made only while it was still 0,
            // so first keeps the earliest one.
            if (found++ == 0)
                std::memcpy(first, g, sizeof g);
            return;
        }
        for (int d = 1; d <= 9 && found < limit; ++d)
            if (fits(best, d)) {
                g[best] = d;
                search();
                // Freed again before the next digit is tried; otherwise fits() would compare
                // against the old digit and the caller would get back a changed grid.
                g[best] = 0;
            }
    }
};

// Returns 0, 1 or 2, where 2 stands for two or more. The solution text is written only when one
// was found, so with a result of 0 the caller's string stays as it was.
int countSolutions(std::uint8_t const* values, std::string* solution = nullptr)
{
    Counter c;
    for (int i = 0; i < 81; ++i)
        c.g[i] = values[i];
    // The search tests only the digits it places itself, so two equal givens in one unit would go
    // unnoticed. Each given is lifted out, tested against the rest and put back, since fits()
    // needs its cell free.
    for (int i = 0; i < 81; ++i)
        if (c.g[i]) {
            const int d = c.g[i];
            c.g[i] = 0;
            const bool ok = c.fits(i, d);
            c.g[i] = d;
            if (!ok)
                return 0;
        }
    c.search();
    if (solution && c.found > 0) {
        solution->assign(81, '0');
        for (int i = 0; i < 81; ++i)
            (*solution)[static_cast<std::size_t>(i)] = static_cast<char>('0' + c.first[i]);
    }
    return c.found;
}

// Collects the digits of each row, column and box as bits. A unit has nine cells, so the full set
// of nine digits can appear only when none is repeated or absent.
bool validSolution(std::uint8_t const* s)
{
    for (auto const& unit : sdk::units().unit) {
        unsigned seen = 0;
        for (int i : unit)
            seen |= 1u << s[i];
        if (seen != sdk::kAll)
            return false;
    }
    return true;
}

// Published puzzles, most of them among the hardest known.
const char* const kPublished[] = {
    "003020600900305001001806400008102900700000008006708200002609500800203009005010300",
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..",
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
    "..............3.85..1.2.......5.7.....4...1...9.......5......73..2.1........4...9",
};

}  // namespace

TEST(SudokuGrid, PuzzleTextsAreReadOrRefusedWithTheReason)
{
    struct Case {
        std::string text;
        bool ok;
        char const* reason;
    };
    // A valid text from which the faulty ones are derived by a single change, so the expected
    // reason is the one fault present.
    const std::string good = kPublished[0];
    std::string badChar = good;
    // Index 40 is reported as character 41: the fault text counts from one.
    badChar[40] = 'x';
    std::string twice = good;
    twice[0] = '6';  // 6 stands in the first row already
    const Case cases[] = {
        {good, true, ""},
        {std::string(81, '0'), true, ""},
        {std::string(81, '.'), true, ""},
        {good.substr(0, 80), false, "length"},
        {good + "1", false, "length"},
        {badChar, false, "character at 41"},
        {twice, false, "twice"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t v[81];
        const std::string fault = sdk::parsePuzzle(c.text, v);
        EXPECT_EQ(fault.empty(), c.ok) << fault;
        // The reason has to occur somewhere in the fault text, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(fault.find(c.reason), std::string::npos) << fault;
    }
    sdk::Board empty;
    ASSERT_TRUE(sdk::parsePuzzle(std::string(81, '0'), empty.value).empty());
    // parsePuzzle is given just the value array; rebuild() derives the candidates from it. With no
    // digit on the board every cell keeps all nine.
    empty.rebuild();
    for (int i = 0; i < 81; ++i)
        EXPECT_EQ(empty.cand[i], sdk::kAll);
}

TEST(SudokuGrid, APlacementPrunesThePeersAndRefusesAClash)
{
    sdk::Board b;
    b.rebuild();
    ASSERT_TRUE(b.set(0, 5));
    for (int p : sdk::units().peers[0])
        EXPECT_FALSE(b.cand[p] & sdk::bit(5)) << p;
    EXPECT_TRUE(b.cand[80] & sdk::bit(5)) << "not a peer";
    EXPECT_FALSE(b.set(8, 5)) << "same row";
    EXPECT_FALSE(b.set(72, 5)) << "same column";
    // Cell 20 is row 2, column 2: it shares the box of cell 0 but neither its row nor its column,
    // so the box rule alone can refuse it. Cells 8 and 72 test the row and the column in the same
    // way, from other boxes.
    EXPECT_FALSE(b.set(20, 5)) << "same box";
    // A refused set() must leave the cell free, not merely return false.
    EXPECT_EQ(b.value[8], 0);
    EXPECT_TRUE(b.set(80, 5));
}

TEST(SudokuSolver, NakedSubsetTest)
{
    auto m = [](std::initializer_list<int> ds) {
        unsigned x = 0;
        for (int d : ds)
            x |= sdk::bit(d);
        return static_cast<std::uint16_t>(x);
    };
    struct Case {
        std::vector<std::uint16_t> cells;
        bool naked;
    };
    // The expected answers follow one rule: n cells are naked when their candidates together hold
    // exactly n digits. {1,2}, {2,3}, {1,3} unite to three digits in three cells; {1,2}, {2,3},
    // {3,4}, {1,5} unite to five digits in four cells and fail. No cell needs to hold the whole
    // set.
    const Case cases[] = {
        {{m({1, 2}), m({2, 3}), m({1, 3})}, true},
        {{m({1, 2}), m({1, 2}), m({3, 4})}, false},
        {{m({1, 2}), m({1, 2, 3, 4}), m({1, 3})}, false},
        {{m({1, 9}), m({2, 9}), m({1, 2, 9})}, true},
        {{m({1, 2, 3}), m({1, 2, 3}), m({4, 5})}, false},  // five digits in three cells
        {{m({1, 2}), m({2, 3}), m({3, 4}), m({1, 4})}, true},
        {{m({1, 2}), m({2, 3}), m({3, 4}), m({1, 5})}, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(sdk::Solver::isNakedRow(c.cells.data(), static_cast<int>(c.cells.size())), c.naked);
}

TEST(SudokuSolver, ScoresTheStepsItNeeds)
{
    std::uint8_t solution[81];
    sdk::Generator(3).generateSolution(solution);
    ASSERT_TRUE(validSolution(solution));
    sdk::Board b;
    std::memcpy(b.value, solution, 81);
    // With a single cell free, its peers already hold the other eight digits, so one candidate
    // remains. The candidates are not rebuilt here: findSolution gets a board with just its values
    // set.
    b.value[40] = 0;
    sdk::Solver solver;
    EXPECT_EQ(solver.findSolution(b), sdk::Solver::SOLVED);
    EXPECT_EQ(solver.m_score, 0) << "one naked single";
    EXPECT_EQ(b.value[40], solution[40]);
}

TEST(SudokuSolver, PublishedPuzzlesAreSolvedRightOrLeftUnsolved)
{
    // Counts the runs with proof only, so a puzzle adds at most one although it is tried twice.
    int solved = 0;
    for (char const* text : kPublished) {
        SCOPED_TRACE(text);
        sdk::Board b;
        ASSERT_TRUE(sdk::parsePuzzle(text, b.value).empty());
        std::string reference;
        ASSERT_EQ(countSolutions(b.value, &reference), 1) << "a published puzzle has one solution";
        for (bool prove : {true, false}) {
            // findSolution writes its digits into the board it is given, so each run starts from a
            // fresh copy.
            sdk::Board t = b;
            sdk::Solver solver(prove, 2);
            const int r = solver.findSolution(t);
            if (r == sdk::Solver::SOLVED) {
                EXPECT_EQ(sdk::toText(t.value), reference);
                solved += prove;
            } else {
                EXPECT_EQ(r, sdk::Solver::STALLED) << "a puzzle with one solution is neither broken nor ambiguous";
                // A stalled run may leave digits behind. Whatever it placed must still belong to
                // the one solution, or a later step would build on a wrong digit.
                for (int i = 0; i < 81; ++i) {
                    if (t.value[i]) {
                        EXPECT_EQ(t.value[i], reference[static_cast<std::size_t>(i)] - '0')
                            << "a digit of an unsolved grid";
                    }
                }
            }
        }
    }
    EXPECT_GE(solved, 3);
    std::printf("published hard puzzles solved with proof: %d of %zu\n", solved, std::size(kPublished));
}

TEST(SudokuSolver, AHintShowsTheStepItWouldTakeAndChangesNothing)
{
    // Every step of the published puzzles and of generated ones, hinted first, then taken.
    // A hint proposes only solution digits and marks for removal only digits that are not
    // the solution's, by the backtracking reference.
    std::vector<std::string> puzzles(std::begin(kPublished), std::end(kPublished));
    for (int level = 0; level < 6; level += 2) {
        std::uint8_t solution[81], puzzle[81];
        sdk::Generator generator(static_cast<unsigned>(40 + level));
        generator.generateSolution(solution);
        generator.generateProblem(solution, puzzle, sdk::cellsToEmpty(level));
        puzzles.push_back(sdk::toText(puzzle));
    }
    // One bit per strategy number that was taken, gathered over all the puzzles and compared with
    // the whole chain at the end.
    unsigned seen = 0;
    for (std::string const& text : puzzles) {
        SCOPED_TRACE(text);
        sdk::Board b;
        ASSERT_TRUE(sdk::parsePuzzle(text, b.value).empty());
        std::string reference;
        ASSERT_EQ(countSolutions(b.value, &reference), 1);
        b.rebuild();
        sdk::Solver solver;
        // The step limit keeps a solver that reports steps without progress from looping for ever;
        // the check for a full board after the loop then fails.
        for (int steps = 0; steps < 2000 && !b.full(); ++steps) {
            const sdk::Board before = b;
            sdk::Marks marks;
            // With marks, solve() describes its next step and leaves the board alone; the same
            // call without marks, a few lines below, carries the step out. Both start from an
            // identical board, so they have to name the same strategy.
            const int hinted = solver.solve(b, &marks);
            ASSERT_EQ(std::memcmp(b.value, before.value, sizeof b.value), 0);
            ASSERT_EQ(std::memcmp(b.cand, before.cand, sizeof b.cand), 0) << "the hint changes nothing";
            const int taken = solver.solve(b);
            ASSERT_EQ(hinted, taken) << "the hint names the step that is taken";
            // A negative result means that no strategy applies. It has to leave the loop before
            // the shift below, since shifting by a negative count is undefined.
            if (taken < 0)
                break;
            seen |= 1u << taken;
            // shown records that the hint marked something at all; sharedWithTheStep records that
            // at least one mark matches what the step really did. Without the second, a hint could
            // display a correct but different step.
            bool shown = false, sharedWithTheStep = false;
            for (int i = 0; i < 81; ++i) {
                const unsigned right = sdk::bit(reference[static_cast<std::size_t>(i)] - '0');
                const unsigned proposed = marks.with(i, sdk::Marks::PROPOSED);
                const unsigned removed = marks.with(i, sdk::Marks::REMOVED);
                ASSERT_EQ(removed & right, 0u) << "cell " << i << " loses its solution digit, step " << taken;
                // A digit marked for removal must have been a candidate before the step, so the
                // hint cannot strike out something the cell did not show.
                ASSERT_EQ(removed & ~static_cast<unsigned>(before.cand[i]), 0u) << "only candidates go";
                if (taken == sdk::Solver::SIMPLE_MOVE || taken == sdk::Solver::REDUCTION) {
                    ASSERT_TRUE(proposed == 0 || proposed == right) << "cell " << i;
                    shown = shown || proposed != 0;
                    // Placed or kept alone: the proposed digit is what the step leaves.
                    if (proposed)
                        sharedWithTheStep = sharedWithTheStep || b.cand[i] == proposed;
                } else {
                    // nakedRows is exempt because it also marks as proposed the digits that the
                    // other cells of the unit keep, usually several per cell.
                    // HintMarksOfTheSimplePatterns shows this: digits 3 to 9 are proposed beside
                    // the pair 1, 2.
                    if (proposed && taken != sdk::Solver::NAKED_ROWS) {
                        ASSERT_EQ(proposed, right) << "cell " << i;
                    }
                    shown = shown || removed != 0;
                    // Non-zero when a digit marked for removal is in fact gone from the cell after
                    // the step.
                    sharedWithTheStep = sharedWithTheStep || (removed & ~static_cast<unsigned>(b.cand[i])) != 0;
                }
            }
            ASSERT_TRUE(shown) << "step " << taken;
            ASSERT_TRUE(sharedWithTheStep) << "the hint shows the step taken, step " << taken;
        }
        EXPECT_TRUE(b.full()) << "the chain solves these";
    }
    // These puzzles need every strategy of the chain.
    for (int s = sdk::Solver::SIMPLE_MOVE; s <= sdk::Solver::DIRTY_FORCE; ++s)
        EXPECT_TRUE(seen & (1u << s)) << "strategy " << s;
}

TEST(SudokuSolver, HintMarksOfTheSimplePatterns)
{
    // One free cell: the naked single is proposed, the cell stays free.
    std::uint8_t solution[81];
    sdk::Generator(3).generateSolution(solution);
    sdk::Board b;
    std::memcpy(b.value, solution, 81);
    b.value[40] = 0;
    b.rebuild();
    sdk::Marks marks;
    marks.mark[7][3] = sdk::Marks::REMOVED;  // a mark left from before goes
    EXPECT_TRUE(sdk::Solver::simpleMove(b, &marks));
    EXPECT_EQ(b.value[40], 0);
    // Compares the whole table of 81 cells by nine digits, so the stale mark on cell 7 and any
    // stray extra mark would both show.
    for (int i = 0; i < 81; ++i)
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(marks.mark[i][d], i == 40 && d == solution[40] ? sdk::Marks::PROPOSED : 0) << i << " " << d;

    // A naked pair in row 0 (cells 0 and 4 hold {1,2}, in two boxes): the rest of the row
    // loses 1 and 2, marked for removal; the pair is the pattern; the others' digits are
    // kept.
    sdk::Board p;
    p.rebuild();
    // The candidates are narrowed by hand while the values stay free. Cells 0 and 4 lie in
    // different columns and boxes, so row 0 is the one unit in which they form a pair.
    p.cand[0] = p.cand[4] = static_cast<std::uint16_t>(sdk::bit(1) | sdk::bit(2));
    const sdk::Board before = p;
    EXPECT_TRUE(sdk::Solver::nakedRows(p, &marks));
    EXPECT_EQ(std::memcmp(p.cand, before.cand, sizeof p.cand), 0);
    const unsigned pair = sdk::bit(1) | sdk::bit(2);
    EXPECT_EQ(marks.with(0, sdk::Marks::PATTERN), pair);
    EXPECT_EQ(marks.with(4, sdk::Marks::PATTERN), pair);
    // These seven cells still hold all nine candidates, so each splits cleanly into 1 and 2
    // removed and 3 to 9 kept.
    for (int c : {1, 2, 3, 5, 6, 7, 8}) {
        EXPECT_EQ(marks.with(c, sdk::Marks::REMOVED), pair) << c;
        EXPECT_EQ(marks.with(c, sdk::Marks::PROPOSED), sdk::kAll & ~pair) << c;
    }
    // Cell 9 shares a column and a box with cell 0, but neither unit contains both cells of the
    // pair, so nothing may be removed there.
    EXPECT_EQ(marks.with(9, sdk::Marks::REMOVED), 0u) << "row 1 is another unit";
}

TEST(SudokuSolver, CheckModeReportsEachPlacedDigit)
{
    // Mode 1: a step places one digit and reports it; modes 0 and 2 place every single
    // of a sweep.
    std::uint8_t solution[81];
    sdk::Generator(8).generateSolution(solution);
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        sdk::Board b;
        std::memcpy(b.value, solution, 81);
        for (int i = 0; i < 81; i += 9)
            b.value[i] = 0;  // column 0 free: nine naked singles
        b.rebuild();
        sdk::Solver solver;
        solver.m_checkMode = mode;
        std::vector<int> reported;
        solver.m_checkMove = [&](int cell, int digit) {
            EXPECT_EQ(digit, solution[cell]);
            reported.push_back(cell);
        };
        int steps = 0;
        // The bound of 20 is above the nine steps mode 1 needs and ends the loop if a step places
        // nothing.
        while (!b.full() && steps < 20) {
            ASSERT_EQ(solver.solve(b), sdk::Solver::SIMPLE_MOVE);
            ++steps;
        }
        // Nine free cells, each the only gap in its row: one digit per step takes nine steps in
        // mode 1, while a full sweep finishes in one. The callback is expected to fire in mode 1
        // alone.
        EXPECT_EQ(steps, mode == 1 ? 9 : 1);
        EXPECT_EQ(reported.size(), mode == 1 ? 9u : 0u);
    }
}

TEST(SudokuSolver, RandomGridsAreSolvedOnlyWhenTheSolutionIsTheOnlyOne)
{
    // Cells emptied at random: many of these grids have several solutions.
    std::mt19937 random(11);
    sdk::Generator generator(5);
    int solvedCount = 0, ambiguous = 0, total = 0;
    for (int round = 0; round < 1500; ++round) {
        std::uint8_t solution[81];
        generator.generateSolution(solution);
        sdk::Board b;
        std::memcpy(b.value, solution, 81);
        // Between 40 and 59 draws. The cells are drawn with repetition, so a grid may have fewer
        // free cells than this number.
        const int empty = 40 + static_cast<int>(random() % 20);
        for (int k = 0; k < empty; ++k)
            b.value[random() % 81] = 0;
        std::string reference;
        // At least 1 here, because the grid was cut from a full solution, and capped at 2 by the
        // counter.
        const int count = countSolutions(b.value, &reference);
        sdk::Board t = b;
        sdk::Solver solver(true, 1);
        const int r = solver.findSolution(t);
        ++total;
        // Each verdict is checked in one direction: SOLVED requires a single solution, AMBIGUOUS
        // requires two or more. A solver that gives up is accepted in either case, as it claims
        // nothing.
        if (r == sdk::Solver::SOLVED) {
            ASSERT_EQ(count, 1) << sdk::toText(b.value);
            ASSERT_EQ(sdk::toText(t.value), reference);
            ++solvedCount;
        }
        if (r == sdk::Solver::AMBIGUOUS) {
            ASSERT_GE(count, 2) << sdk::toText(b.value);
            ++ambiguous;
        }
        // Partly filled grids are checked as well, but only where the solution is unique; with
        // several solutions the reference is just one of them and a differing digit proves
        // nothing.
        for (int i = 0; i < 81; ++i) {
            if (t.value[i] && count == 1) {
                ASSERT_EQ(t.value[i], reference[static_cast<std::size_t>(i)] - '0');
            }
        }
    }
    // Without these two checks the loop would also pass for a solver that never reached a verdict.
    EXPECT_GT(solvedCount, 0);
    EXPECT_GT(ambiguous, 0);
    std::printf("random grids: %d, solved %d, found ambiguous %d\n", total, solvedCount, ambiguous);
}

class SudokuLevels : public ::testing::TestWithParam<int> {};

TEST_P(SudokuLevels, GeneratedPuzzlesHaveOneSolutionAndAgreeWithIt)
{
    // Number of puzzles per level, indexed by the test parameter, so the Range(0, 6) at the
    // instantiation must not outgrow these six entries.
    const int perLevel[6] = {20, 12, 8, 4, 2, 1};
    const int level = GetParam();
    sdk::Generator generator(100 + static_cast<unsigned>(level));
    for (int k = 0; k < perLevel[level]; ++k) {
        std::uint8_t solution[81], puzzle[81];
        generator.generateSolution(solution);
        ASSERT_TRUE(validSolution(solution));
        // Returns how many cells were really emptied, which may fall short of the number asked
        // for.
        const int empty = generator.generateProblem(solution, puzzle, sdk::cellsToEmpty(level));
        SCOPED_TRACE(sdk::toText(puzzle));
        EXPECT_LE(empty, sdk::cellsToEmpty(level));
        if (level < 4) {
            EXPECT_EQ(empty, sdk::cellsToEmpty(level));
        }
        // Below level 4 the target must be met exactly, as checked above. From level 4 on a puzzle
        // may stop early, but not under 45 free cells: a target of 55 accepts 45 to 55.
        EXPECT_GE(empty, std::min(45, sdk::cellsToEmpty(level)));
        for (int i = 0; i < 81; ++i) {
            if (puzzle[i]) {
                ASSERT_EQ(puzzle[i], solution[i]);
            }
        }
        std::string reference;
        ASSERT_EQ(countSolutions(puzzle, &reference), 1);
        EXPECT_EQ(reference, sdk::toText(solution));
    }
}

INSTANTIATE_TEST_SUITE_P(Sudoku, SudokuLevels, ::testing::Range(0, 6));

// ---------------------------------------------------------------------------------------
// Play

namespace {

// Stands in for the game store and keeps what the game writes, so a test can compare it or feed it
// back. The texts are copied into strings, so they outlive the pointers passed in.
class RecordingStore : public zu::GameStore {
public:
    void saveSudoku(char const* puzzle, char const* solution, int freeCells) override
    {
        m_puzzle = puzzle;
        m_solution = solution;
        m_free = freeCells;
    }
    void saveGameAttr(BaseGame const*, char const* name, char const* value) override
    {
        m_attrs.emplace_back(name, value);
    }
    std::string m_puzzle, m_solution;
    // No puzzle can have -1 free cells, so a save that never happened cannot pass for a real
    // count.
    int m_free = -1;
    std::vector<std::pair<std::string, std::string>> m_attrs;
};

// The solution of kPublished[0], which the fixture loads together with it.
const std::string kSolution = "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// Gives each test a Sudoku game on a fixed puzzle. Background generation is a static switch, hence
// the destructor turns it on again for the tests that follow.
struct SudokuPlay : ::testing::Test {
    SudokuPlay()
    {
        Sudoku::setBackgroundGeneration(false);
        scope.engine().startNewGame();
        // Loaded after startNewGame, because a new game brings its own puzzle and would replace
        // this one.
        EXPECT_TRUE(scope.game().loadPuzzle(kPublished[0], kSolution));
    }
    ~SudokuPlay() override { Sudoku::setBackgroundGeneration(true); }
    EngineScope<Sudoku> scope{std::make_unique<Sudoku>()};
    Sudoku& game() { return scope.game(); }
    // A cell chosen, then a digit of the row under the board.
    MoveCode enter(int cell, int digit)
    {
        scope.board().m_to = scope.cell(cell);
        const int before = scope.engine().m_moveIndex;
        game().onFooterRowClick(digit - 1);
        // The move index tells whether a move was played. If it did not advance, m_lastCode still
        // belongs to an earlier move, so the rejection is reported from the index instead.
        return scope.engine().m_moveIndex == before ? MOVE_REJECTED : scope.engine().m_lastCode;
    }
    int digitAt(int cell) { return game().m_grid.value[cell]; }
};

}  // namespace

TEST_F(SudokuPlay, AWrongDigitErasedLetsTheRightOneIn)
{
    // Cell 0 wants 4; 5 fits its row, column and box as well.
    ASSERT_TRUE(game().isValidFooterValue(scope.cell(0), 4));
    // The footer is addressed by index, one less than the digit: index 4 is digit 5 and index 3 is
    // digit 4.
    ASSERT_TRUE(game().isValidFooterValue(scope.cell(0), 3));
    ASSERT_TRUE(game().isValidFooterValue(scope.cell(1), 4));
    const int before = scope.engine().m_moveIndex;
    EXPECT_EQ(enter(0, 5), MOVE_DONE);
    EXPECT_EQ(digitAt(0), 5);
    EXPECT_EQ(scope.engine().m_moveIndex, before + 1);
    EXPECT_EQ(scope.cell(0)->m_value2, 5);
    // Cell 1 wants 8: its peer now holds 5, so 5 is refused there.
    EXPECT_FALSE(game().isValidFooterValue(scope.cell(1), 4));
    EXPECT_EQ(enter(1, 5), MOVE_REJECTED);
    // Erase: the cell clicked twice plays the erasing move.
    scope.board().m_to = nullptr;
    // The first call chooses the cell and the second, on the same cell, erases. The choice left by
    // enter() was cleared above so that this counts as the first click.
    scope.board().selectCell(scope.cell(0), scope.cell(0));
    scope.board().selectCell(scope.cell(0), scope.cell(0));
    EXPECT_EQ(digitAt(0), 0);
    EXPECT_TRUE(scope.cell(0)->isFree());
    EXPECT_TRUE(game().isValidFooterValue(scope.cell(1), 4)) << "the erased digit is a candidate again";
    enter(0, 4);
    EXPECT_EQ(digitAt(0), 4);
}

TEST_F(SudokuPlay, ADigitThatIsNotACandidateIsRefused)
{
    // Cell 0's row holds 3 and 2, its column 9, its box 1: all refused, nothing changes.
    for (int digit : {3, 2, 9, 1}) {
        const int before = scope.engine().m_moveIndex;
        EXPECT_FALSE(game().isValidFooterValue(scope.cell(0), digit - 1));
        EXPECT_EQ(enter(0, digit), MOVE_REJECTED);
        EXPECT_EQ(scope.engine().m_moveIndex, before);
        EXPECT_TRUE(scope.cell(0)->isFree());
        EXPECT_EQ(scope.cell(0)->m_tag, 0);
    }
    // A given digit is never erased.
    ASSERT_FALSE(scope.cell(2)->isFree());
    // A move onto a filled cell with no source is the erasing move. It is accepted for an entered
    // digit and must be refused for a given one.
    EXPECT_EQ(scope.engine().doMove(MOVE_REAL, scope.cell(2), nullptr), MOVE_REJECTED);
    EXPECT_EQ(digitAt(2), 3);
    // A digit row click with no cell chosen does nothing.
    scope.board().m_to = nullptr;
    const int before = scope.engine().m_moveIndex;
    // Index 3 is digit 4, which cell 0 would accept, so nothing but the missing choice stops the
    // move.
    game().onFooterRowClick(3);
    EXPECT_EQ(scope.engine().m_moveIndex, before);
}

TEST_F(SudokuPlay, SolvedOnlyWhenEveryDigitIsRight)
{
    std::vector<int> empty;
    for (int i = 0; i < 81; ++i)
        if (!digitAt(i))
            empty.push_back(i);
    // Two cells are held back below, so the list must be longer than that; the loop compares k + 2
    // with the size because size() - 2 would wrap round for a shorter list.
    ASSERT_GT(empty.size(), 2u);
    // Fill all but the last two right.
    for (std::size_t k = 0; k + 2 < empty.size(); ++k)
        ASSERT_EQ(enter(empty[k], kSolution[static_cast<std::size_t>(empty[k])] - '0'), MOVE_DONE) << empty[k];
    EXPECT_FALSE(game().m_gameOver);
    const int a = empty[empty.size() - 2], b = empty.back();
    enter(a, kSolution[static_cast<std::size_t>(a)] - '0');
    EXPECT_EQ(enter(b, kSolution[static_cast<std::size_t>(b)] - '0'), MOVE_WON);
    EXPECT_TRUE(game().isSolved());
    EXPECT_TRUE(game().m_gameOver);
}

TEST_F(SudokuPlay, AReplayedClashIsRefused)
{
    // A recorded move whose digit a peer holds now: refused, the cell stays empty.
    XEngine& e = scope.engine();
    e.m_history[e.m_moveIndex].moveValue = 2;  // digit 3, given in row 0
    // onMove is called directly and reads the digit from the history entry at the current move
    // index, which is why that entry is filled first.
    EXPECT_EQ(game().onMove(MOVE_REPLAY, scope.cell(0), nullptr), MOVE_REJECTED);
    EXPECT_TRUE(scope.cell(0)->isFree());
    EXPECT_EQ(digitAt(0), 0);
    // Take-back replays the recorded digits from the start.
    enter(0, 4);
    enter(1, 8);
    ASSERT_EQ(e.m_moveIndex, 2);
    e.back(false, 1);
    EXPECT_EQ(digitAt(0), 4);
    EXPECT_EQ(digitAt(1), 0);
    EXPECT_TRUE(scope.cell(1)->isFree());
}

TEST_F(SudokuPlay, GiveUpShowsTheSolution)
{
    ASSERT_EQ(enter(0, 5), MOVE_DONE);  // a wrong digit
    game().giveUp();
    for (int i = 0; i < 81; ++i) {
        CELL const* c = scope.cell(i);
        // A digit may sit in either field, and the sum checks both at once. Had the wrong 5 stayed
        // in m_value2 of cell 0 beside the right 4, the sum would be 9.
        EXPECT_EQ(c->m_value + c->m_value2, kSolution[static_cast<std::size_t>(i)] - '0');
        EXPECT_FALSE(c->isFree());
    }
    EXPECT_EQ(XBase::me()->m_mode.load(), MODE_WAIT_NEW_GAME);
    EXPECT_TRUE(game().m_gameOver);
}

TEST_F(SudokuPlay, NewPuzzlesAreStoredAndTheLevelMenuStartsOne)
{
    RecordingStore store;
    zu::setGameStore(&store);
    game().setGameLevel(0);
    scope.engine().startNewGame();
    // The store is a local object, so it is detached as soon as the puzzle has been recorded.
    zu::setGameStore(nullptr);
    ASSERT_EQ(store.m_puzzle.size(), 81u);
    EXPECT_EQ(store.m_solution, game().m_solutionText);
    EXPECT_EQ(store.m_puzzle, game().m_givenText);
    EXPECT_EQ(store.m_free, 30);
    std::stringstream prompt;
    game().getPrompt(prompt);
    // 81 cells less the 30 free ones of level 0.
    EXPECT_EQ(prompt.str(), "51 of 81 cells given");

    MyMenuP* menu = game().getGameMenu();
    ASSERT_EQ(menu->m_count, 7);
    EXPECT_TRUE(menu->m_items[0].m_selected);
    const std::string before = game().m_givenText;
    EXPECT_EQ(game().onCommand(0, &menu->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().m_givenText, before) << "the current level starts nothing";
    EXPECT_EQ(game().onCommand(0, &menu->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_EQ(game().m_gameLevel, 1);
    EXPECT_EQ(game().m_grid.countEmpty(), 40);
    EXPECT_EQ(countSolutions(game().m_given), 1);
    EXPECT_TRUE(game().getGameMenu()->m_items[1].m_selected);
}

TEST_F(SudokuPlay, HintAndCheckModeOnTheGame)
{
    // The hint marks the step on the digits shown; the grid and the board stay.
    const int freeBefore = game().m_grid.countEmpty();
    const int step = game().hint();
    EXPECT_GE(step, 0);
    EXPECT_FALSE(game().m_marks.empty());
    EXPECT_EQ(game().m_grid.countEmpty(), freeBefore);
    for (int i = 0; i < 81; ++i) {
        const unsigned proposed = game().m_marks.with(i, sdk::Marks::PROPOSED);
        if (step == sdk::Solver::SIMPLE_MOVE || step == sdk::Solver::REDUCTION) {
            EXPECT_TRUE(proposed == 0 || proposed == sdk::bit(kSolution[static_cast<std::size_t>(i)] - '0')) << i;
        }
        // A cell is free on the board exactly when the grid holds 0 there; the hint must not pull
        // the two apart.
        EXPECT_TRUE(scope.cell(i)->isFree() == (game().m_grid.value[i] == 0)) << i;
    }

    // The check mode's prompt counts the free cells; the last digit sets the time figure
    // to the puzzle's free cells x 60 and ends mode 1, not mode 2.
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Loaded anew for each mode, since the previous round filled the grid to the end.
        ASSERT_TRUE(game().loadPuzzle(kPublished[0], kSolution));
        const int puzzleFree = game().m_grid.countEmpty();
        game().m_checkMode = mode;
        game().m_timeFigure = 0;
        game().generatePrompt();
        EXPECT_EQ(scope.board().prompt(), "Free cell: " + std::to_string(puzzleFree) + " of 81");
        sdk::Solver solver;
        // This solver stays in mode 1, so it reports each placed digit, while the game's own mode
        // is the one under test. The callback passes the digits to checkMove.
        solver.m_checkMode = 1;
        solver.m_checkMove = [this](int cell, int digit) { game().checkMove(cell, digit); };
        std::string last;
        while (!game().m_grid.full()) {
            ASSERT_GE(solver.solve(game().m_grid), 0);
            // A step that only removes candidates leaves the prompt alone, so the count is
            // compared just when the text changes, and not after the last digit.
            if (scope.board().prompt() != last) {
                last = scope.board().prompt();
                if (!game().m_grid.full()) {
                    EXPECT_EQ(last, "Free cell: " + std::to_string(game().m_grid.countEmpty()) + " of 81");
                }
            }
        }
        EXPECT_EQ(sdk::toText(game().m_grid.value), kSolution);
        // The puzzle has 32 givens and so 49 free cells, which makes the figure 49 x 60 = 2940.
        EXPECT_EQ(game().m_timeFigure, puzzleFree * 60);
        EXPECT_EQ(game().m_checkMode, mode == 1 ? 0 : 2);
    }
}

TEST_F(SudokuPlay, AStoredGameGoesOnOnItsOwnPuzzleAtTheNextStart)
{
    // Cell 1 wants 8, cell 0 wants 4; 5 fits cell 0 too and is erased.
    ASSERT_EQ(enter(1, 8), MOVE_DONE);
    ASSERT_EQ(enter(0, 5), MOVE_DONE);
    ASSERT_EQ(scope.engine().doMove(MOVE_REAL, scope.cell(0), nullptr), MOVE_DONE);
    ASSERT_EQ(enter(0, 4), MOVE_DONE);
    // Copied now, because starting the next game replaces the grid these digits are compared with
    // at the end.
    std::vector<std::uint8_t> digits(game().m_grid.value, game().m_grid.value + 81);
    RecordingStore store;
    zu::setGameStore(&store);
    game().saveGameAttr();
    zu::setGameStore(nullptr);
    ASSERT_EQ(store.m_attrs.size(), 3u);
    game().saveGame();
    const std::string moves = game().m_moves;

    // The next start: another puzzle first, then the stored attributes and moves.
    scope.engine().startNewGame();
    // The new puzzle has to differ from the stored one, otherwise the final comparison would pass
    // without anything being restored.
    ASSERT_NE(sdk::toText(game().m_given), kPublished[0]);
    for (auto const& attr : store.m_attrs)
        game().loadGameAttr(attr.first.c_str(), attr.second.c_str());
    // The attributes bring back the puzzle first; loadGame then plays the recorded moves on it. In
    // the other order the moves would meet the givens of a different puzzle.
    game().m_moves = moves;
    game().loadGame();
    // The erasing move counts too: 8 in cell 1, 5 in cell 0, its erasure, then 4 in cell 0.
    EXPECT_EQ(scope.engine().m_moveIndex, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(game().m_grid.value, game().m_grid.value + 81), digits);
    EXPECT_EQ(game().m_solutionText, kSolution);
}
