// Sudoku: a generated 9x9 puzzle filled by choosing an empty cell and then a digit in the
// row of digits under the board.
#pragma once

#include <atomic>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/baseGame.h"
#include "engine/gameWorker.h"
#include "engine/games/puzzles/sudokuGrid.h"

class Sudoku : public BaseGame {
public:
    Sudoku();
    ~Sudoku() override;

    MoveCode onMove(MOVE_TYPE type, CELL* cell, CELL* from) override;
    void onBegin(bool restore) override;
    // A puzzle being made is given up; the busy state it held ends.
    void stopWork() override;
    // Another game is chosen: the puzzle being made is given up, so that it never lands on
    // that game's board nor keeps the window busy.
    void onLeave() override { stopWork(); }
    void giveUp() override;
    int getMoveValue(XMoveH const* move) override;
    bool isStoneInfo() const override { return false; }
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    void onFooterRowClick(int column) override;
    bool isValidFooterValue(CELL const* cell, int index) const override;
    // The puzzle (solution and givens) and the digit of every recorded move, kept by the
    // store and by game files so that a stored game is replayed on its own puzzle.
    void saveGameAttr() const override;
    void loadGameAttr(char const* name, char const* value) override;
    void getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const override;
    bool loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note) override;

    // The number of given digits and the cell count: "51 of 81 cells given".
    void getPrompt(std::stringstream& out) const;
    void setGameLevel(int level);
    // Takes a puzzle and its solution (81-digit texts) as the start of a new game.
    bool loadPuzzle(std::string const& puzzle, std::string const& solution);
    // Whether every cell holds its solution digit.
    bool isSolved() const;
    // One step of the logical solver on the digits shown, in hint mode: the grid stays and
    // m_marks shows the step. The strategy index, or the solver's negative result.
    int hint();
    // The check mode's report of a placed digit: "Free cell: N of 81" while cells are
    // free; on the last one the time figure becomes the puzzle's free cells x 60 and
    // check mode 1 ends.
    void checkMove(int cell, int digit);
    // The same prompt, for the digits as they stand.
    void generatePrompt();
    // Generation runs on a worker while a window shows the game; the engine's tests and
    // the tools generate at once.
    static void setBackgroundGeneration(bool on) { s_background = on; }
    bool isGenerating() const { return m_generating.load(); }

    sdk::Board m_grid;  // the digits shown and the candidates left by them
    std::uint8_t m_given[sdk::kCells] = {};
    std::uint8_t m_solution[sdk::kCells] = {};
    // The puzzle texts of the current game's start: solution, givens, digits.
    std::string m_solutionText, m_givenText, m_currentText;
    int m_gameLevel = 0;
    int m_lastDigit = 0;  // digit - 1 of the last entered digit
    int m_difficulty = 0;
    // Per recorded move the digit entered, '0' for an erasure.
    std::string m_moveDigits;
    sdk::Marks m_marks;    // of the last hint
    int m_checkMode = 0;   // 1 a solver step places one digit and reports it
    int m_timeFigure = 0;  // set when a checked solve ends

private:
    struct Generated {
        std::uint8_t solution[sdk::kCells];
        std::uint8_t puzzle[sdk::kCells];
        int difficulty;
    };
    static Generated generate(unsigned seed, int level, std::atomic<bool>* cancel);
    void install(Generated const& g);
    void finishGeneration(Generated const& g, int id);
    void stopWorker();
    void finishBusy();
    void showGrid();
    // The start of the current game from the puzzle texts; false (nothing changed) when
    // they are not a puzzle with its solution.
    bool restoreStart();
    void recordDigit(MOVE_TYPE type, int digit);
    static bool isPuzzleWithSolution(std::string const& given, std::string const& solution);
    bool m_menuBuilt = false;
    zu::GameWorker m_worker;
    std::atomic<bool> m_generating{false};
    int m_generationId = 0;  // the newest generation; older results are dropped
    static bool s_background;
};
