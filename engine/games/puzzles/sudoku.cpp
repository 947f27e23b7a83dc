/*
 * Plays a 9 x 9 number puzzle whose working state is m_grid, with the givens and the solution kept
 * beside it and the board cells filled from them. onBegin restores a stored start or makes a new
 * puzzle, on a worker when conditions allow, and finishGeneration installs the worker's result if
 * its id is still current. A digit reaches onMove through the cell's tag, the move history or the
 * digit record, is tested against the grid's candidates, and wins once the grid equals the
 * solution. Digits copied straight into m_grid.value must be followed by rebuild, so that the
 * candidates fit them.
 */
#include "engine/games/puzzles/sudoku.h"

#include <QCoreApplication>
#include <cstring>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/gameStore.h"
#include "engine/games/puzzles/puzzleBase.h"
#include "engine/levelNames.h"
#include "engine/myEnv.h"
#include "engine/myMenuP.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// When false, onBegin makes the puzzle before it returns instead of handing it to the worker.
bool Sudoku::s_background = true;

namespace {

constexpr STONE_TYPE kDigitType = 33;

std::string digits(std::uint8_t const* values) { return sdk::toText(values); }

}  // namespace

Sudoku::Sudoku()
{
    m_gameCode = 250;
    m_rows = 9;
    m_cols = 9;
    m_gameGroup = group_PUZZLES;
    m_name = MSG_GAME_SUDOKU;
    m_levelCount = 6;
    m_level = 0;
    m_dimension = 8;
    m_layout = LAYOUT_SUDOKU;
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_singlePlayer = true;
    m_computerOpponent = false;
    m_moveListAllowed = false;
    m_giveUpAllowed = true;
    m_optionsMenu = true;
    m_setupAllowed = false;
    // A filled cell is chosen again to erase it: entered digits stand on either side's stone.
    m_ownPlacement = true;
    m_opponentTarget = true;
    m_rulesKey = "sudoku_move";
    m_infoKey = "sudoku_history";
    m_goalKey = "sudoku_goal";
    m_showStoneTotal = false;  // a puzzle without pieces to count at its end
    m_fixedTop = true;
    m_helpPage = "sudoku";
    m_wikiPage = "Sudoku";
    // The base solved grid until the first puzzle is made.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            m_solution[r * 9 + c] = static_cast<std::uint8_t>(1 + (3 * r + r / 3 + c) % 9);
}

// The worker's task holds this object's pointer, so it has to stop before the members go.
Sudoku::~Sudoku() { stopWorker(); }

void Sudoku::stopWorker() { m_worker.stop(); }

void Sudoku::stopWork()
{
    // Taking the old value while clearing the flag tells whether a busy state was announced; only
    // then does finishBusy have one to end.
    const bool wasGenerating = m_generating.exchange(false);
    ++m_generationId;  // a result already queued is dropped
    stopWorker();
    if (wasGenerating)
        finishBusy();
}

// Clamps to 0..5, so 9 becomes 5, and keeps both level fields equal.
void Sudoku::setGameLevel(int level)
{
    m_gameLevel = level < 0 ? 0 : level > 5 ? 5 : level;
    m_level = m_gameLevel;
}

// Works on its arguments and locals alone, which lets the worker run it while the game object is
// in use. The full solution comes first because the puzzle is made by emptying cells of it.
Sudoku::Generated Sudoku::generate(unsigned seed, int level, std::atomic<bool>* cancel)
{
    Generated g{};
    sdk::Generator generator(seed);
    generator.m_cancel = cancel;
    generator.generateSolution(g.solution);
    generator.generateProblem(g.solution, g.puzzle, sdk::cellsToEmpty(level));
    g.difficulty = generator.m_difficulty;
    return g;
}

// Makes the puzzle current in one go: arrays, candidates, the texts restoreStart reads later, the
// store and the board. The grid starts equal to the givens.
void Sudoku::install(Generated const& g)
{
    std::memcpy(m_solution, g.solution, sdk::kCells);
    std::memcpy(m_given, g.puzzle, sdk::kCells);
    std::memcpy(m_grid.value, g.puzzle, sdk::kCells);
    m_grid.rebuild();
    m_difficulty = g.difficulty;
    m_solutionText = digits(m_solution);
    m_givenText = digits(m_given);
    m_currentText = digits(m_grid.value);
    zu::gameStore().saveSudoku(m_givenText.c_str(), m_solutionText.c_str(), m_grid.countEmpty());
    showGrid();
    MyEnv* env = MyEnv::pMe;
    if (env && env->m_enabled.load()) {
        std::stringstream text;
        getPrompt(text);
        env->note(text.str().c_str(), 5);
    }
}

bool Sudoku::loadPuzzle(std::string const& puzzle, std::string const& solution)
{
    Generated g{};
    // An empty answer from parsePuzzle counts as success. Everything is parsed into a local, so a
    // refused text leaves the present puzzle as it was.
    if (!sdk::parsePuzzle(puzzle, g.puzzle).empty() || !sdk::parsePuzzle(solution, g.solution).empty())
        return false;
    for (int i = 0; i < sdk::kCells; ++i)
        if (!g.solution[i] || (g.puzzle[i] && g.puzzle[i] != g.solution[i]))
            return false;
    install(g);
    return true;
}

// Givens and entered digits use different fields: a given 5 is shown as value 5, value2 0, stone
// 0; an entered 7 as value 0, value2 7, stone 1. An empty cell has both at 0 and a free stone.
void Sudoku::showGrid()
{
    if (!m_pBoard)
        return;
    for (int i = 0; i < sdk::kCells && i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_tag = 0;
        c.m_value = m_given[i];
        c.m_value2 = m_given[i] ? 0 : m_grid.value[i];
        c.m_stone = m_grid.value[i] ? (m_given[i] ? 0 : 1) : STONE_FREE;
        c.m_type = m_grid.value[i] ? kDigitType : 0;
    }
}

// The solution must fill all cells and every given must agree with it; nothing of the game is
// changed.
bool Sudoku::isPuzzleWithSolution(std::string const& given, std::string const& solution)
{
    std::uint8_t g[sdk::kCells], s[sdk::kCells];
    if (!sdk::parsePuzzle(given, g).empty() || !sdk::parsePuzzle(solution, s).empty())
        return false;
    for (int i = 0; i < sdk::kCells; ++i)
        if (!s[i] || (g[i] && g[i] != s[i]))
            return false;
    return true;
}

bool Sudoku::restoreStart()
{
    std::uint8_t current[sdk::kCells];
    // All three texts are checked before any array is written, so a failure leaves the grid whole.
    // The current text equals the givens, so entered digits come back only by replaying the moves.
    if (!isPuzzleWithSolution(m_givenText, m_solutionText) || !sdk::parsePuzzle(m_currentText, current).empty())
        return false;
    sdk::parsePuzzle(m_solutionText, m_solution);
    sdk::parsePuzzle(m_givenText, m_given);
    std::memcpy(m_grid.value, current, sdk::kCells);
    m_grid.rebuild();
    return true;
}

void Sudoku::onBegin(bool restore)
{
    if (!m_pBoard)
        return;
    m_pBoard->setAvailable(CELL_AVAILABLE, true);
    // The start of the current game, for its moves to be replayed; a game left while its
    // puzzle was being made has none, and gets a new one.
    if (restore && restoreStart()) {
        showGrid();
        return;
    }
    setGameLevel(m_level);
    const unsigned seed = static_cast<unsigned>(zu::random().next());
    XEngine* engine = XEngine::pMe;
    MyEnv* env = MyEnv::pMe;
    // A puzzle still being made for an earlier start is dropped.
    const int id = ++m_generationId;
    const bool wasGenerating = m_generating.exchange(false);
    stopWorker();
    // A stored game replayed (not a game a person starts) goes on on its own puzzle.
    if (engine && !engine->m_interactive.load() && restoreStart()) {
        showGrid();
        if (wasGenerating)
            finishBusy();
        return;
    }
    // Cleared only now, because the replay branch above still needs the stored texts and digits.
    m_moveDigits.clear();
    m_solutionText.clear();
    m_givenText.clear();
    m_currentText.clear();
    // The worker path needs a Qt application, an engine and an enabled environment; without any
    // one of them the puzzle is made at once below.
    const bool background = s_background && QCoreApplication::instance() && engine && env && env->m_enabled.load();
    if (!background) {
        install(generate(seed, m_gameLevel, nullptr));
        if (wasGenerating)
            finishBusy();
        return;
    }
    // The board waits empty while a worker makes the puzzle; the engine's busy state keeps
    // the window's hands off the board until the puzzle is installed on the GUI thread.
    std::memset(m_given, 0, sizeof m_given);
    std::memset(m_grid.value, 0, sizeof m_grid.value);
    m_grid.rebuild();
    showGrid();
    m_generating = true;
    engine->m_thinking = true;
    m_pBoard->setPrompt(MSG_WAIT, false, 0);
    // If an earlier generation was dropped, its busy announcement still stands and must not be
    // made twice; one finishBusy ends it.
    if (!wasGenerating)
        env->onComputer(true);
    // Copied so that the worker does not read a member that the menu can change.
    const int level = m_gameLevel;
    m_worker.start([this, seed, level, id] {
        const Generated g = generate(seed, level, m_worker.stopFlag());
        // A stopped generation may be incomplete, so its result is not passed on.
        if (m_worker.stopping())
            return;
        zu::GameWorker::handBack([this, g, id] { finishGeneration(g, id); });
    });
}

void Sudoku::finishGeneration(Generated const& g, int id)
{
    // Refuses a result that was queued before a newer start or a stopWork.
    if (id != m_generationId || !m_generating.load())
        return;
    m_worker.join();
    install(g);
    m_generating = false;
    finishBusy();
}

void Sudoku::finishBusy()
{
    if (m_pBoard) {
        m_pBoard->setPrompt(-1, false, 0);
        m_pBoard->refresh();
    }
    if (XEngine* engine = XEngine::pMe)
        engine->m_thinking = false;
    if (MyEnv* env = MyEnv::pMe) {
        env->onComputer(false);
        env->repaint();
    }
}

// Compared with the stored solution cell by cell, so a full grid with one different digit is not
// solved.
bool Sudoku::isSolved() const
{
    for (int i = 0; i < sdk::kCells; ++i)
        if (m_grid.value[i] != m_solution[i])
            return false;
    return true;
}

MoveCode Sudoku::onMove(MOVE_TYPE type, CELL* cell, CELL* from)
{
    (void)from;
    if (type == MOVE_CLASSIFY || !cell || cell->m_index < 0 || cell->m_index >= sdk::kCells)
        return MOVE_DONE;
    const int i = cell->m_index;
    if (!cell->isFree()) {
        // A given digit stays; an entered one is erased and its digit goes back to the
        // candidates of the peers.
        if (m_given[i])
            return MOVE_REJECTED;
        // An erasure is recorded as 0, which keeps the record at one character per move.
        recordDigit(type, 0);
        m_grid.value[i] = 0;
        m_grid.rebuild();
        cell->m_stone = STONE_FREE;
        cell->m_tag = 0;
        cell->m_value = cell->m_value2 = 0;
        cell->m_type = 0;
        return MOVE_DONE;
    }
    int digit = 0;
    XEngine const* engine = XEngine::pMe;
    if (type == MOVE_REPLAY) {
        if (!engine || engine->m_moveIndex < 0 || engine->m_moveIndex >= XEngine::HISTORY_SIZE)
            return MOVE_REJECTED;
        // The history holds the digit less one, as getMoveValue gives it: a 7 is stored as 6.
        digit = engine->m_history[engine->m_moveIndex].moveValue + 1;
    } else if (engine && !engine->m_interactive.load() && cell->m_tag == 0) {
        // A stored game's move text names the cell; its digit is kept beside the moves.
        const std::size_t k = static_cast<std::size_t>(engine->m_moveIndex);
        // A move beyond the record gives 0, which the range check below refuses.
        digit = engine->m_moveIndex >= 0 && k < m_moveDigits.size() ? m_moveDigits[k] - '0' : 0;
    } else {
        digit = cell->m_tag;
    }
    // The test is against the candidates, not the solution: a digit that is still possible is
    // taken here even if it is not the solution's.
    if (digit < 1 || digit > 9 || !isValidFooterValue(cell, digit - 1))
        return MOVE_REJECTED;
    if (!m_grid.set(i, digit))
        return MOVE_REJECTED;
    m_lastDigit = digit - 1;
    recordDigit(type, digit);
    cell->m_tag = 0;
    cell->m_value = 0;
    cell->m_value2 = digit;
    cell->m_stone = 1;
    cell->m_type = kDigitType;
    return isSolved() ? MOVE_WON : MOVE_DONE;
}

int Sudoku::getMoveValue(XMoveH const*) { return m_lastDigit; }

void Sudoku::recordDigit(MOVE_TYPE type, int digit)
{
    // A person's move: the record from here on is this move.
    XEngine const* engine = XEngine::pMe;
    if (type != MOVE_REAL || !engine || !engine->m_interactive.load() || engine->m_moveIndex < 0)
        return;
    // Cuts off the digits of moves that were taken back and fills any gap with '0'. With "58214"
    // at move index 3, entering 7 leaves "582" and then "5827".
    m_moveDigits.resize(static_cast<std::size_t>(engine->m_moveIndex), '0');
    m_moveDigits.push_back(static_cast<char>('0' + digit));
}

namespace {

constexpr char const* kSolutionAttr = "sudoku_solution";
constexpr char const* kGivenAttr = "sudoku_given";
constexpr char const* kDigitsAttr = "sudoku_digits";

// An empty record passes, as for a game without moves; the length is bounded by the engine's
// history.
bool isDigitRecord(std::string const& text)
{
    return text.size() <= static_cast<std::size_t>(XEngine::HISTORY_SIZE) &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void Sudoku::getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const
{
    out.emplace_back(kSolutionAttr, m_solutionText);
    out.emplace_back(kGivenAttr, m_givenText);
    out.emplace_back(kDigitsAttr, m_moveDigits);
}

void Sudoku::saveGameAttr() const { zu::storeFileAttrs(*this); }

void Sudoku::loadGameAttr(char const* name, char const* value)
{
    if (!name || !value)
        return;
    const std::string n = name, v = value;
    // Checked as a pair when the start is restored.
    if ((n == kSolutionAttr || n == kGivenAttr) && v.size() == static_cast<std::size_t>(sdk::kCells)) {
        (n == kSolutionAttr ? m_solutionText : m_givenText) = v;
        // Set on either text, so once both have arrived the current text equals the givens
        // whichever came first.
        m_currentText = m_givenText;
    } else if (n == kDigitsAttr && isDigitRecord(v)) {
        m_moveDigits = v;
    }
}

bool Sudoku::loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note)
{
    // Gathered in locals first, so a refused file changes nothing. The attributes may come in any
    // order, and a repeated one takes its last value.
    std::string solution, given, moveDigits;
    for (auto const& attr : attrs) {
        if (attr.first == kSolutionAttr)
            solution = attr.second;
        else if (attr.first == kGivenAttr)
            given = attr.second;
        else if (attr.first == kDigitsAttr)
            moveDigits = attr.second;
    }
    if (!isPuzzleWithSolution(given, solution) || !isDigitRecord(moveDigits)) {
        // Without its puzzle the file's moves mean nothing; the puzzle in progress stays.
        note = "it does not hold its sudoku puzzle (its givens with their solution)";
        return false;
    }
    // Only the texts change here; the arrays and the board follow when onBegin calls restoreStart.
    m_solutionText = solution;
    m_givenText = given;
    m_currentText = given;
    m_moveDigits = moveDigits;
    return true;
}

// The index runs 0..8 for the digits 1..9, and a filled cell takes none of them.
bool Sudoku::isValidFooterValue(CELL const* cell, int index) const
{
    if (!cell || cell->m_index < 0 || cell->m_index >= sdk::kCells || index < 0 || index > 8)
        return false;
    const int i = cell->m_index;
    return m_grid.value[i] == 0 && (m_grid.cand[i] & sdk::bit(index + 1)) != 0;
}

void Sudoku::onFooterRowClick(int column)
{
    if (!m_pBoard || !m_pBoard->m_to || column < 0 || column > 8)
        return;
    XEngine* engine = XEngine::pMe;
    if (!engine)
        return;
    // The tag carries the digit into onMove, which clears it on success. After a refusal it must
    // be cleared here, or a later move on this cell would read the old digit.
    m_pBoard->m_to->m_tag = column + 1;
    CELL* cell = m_pBoard->m_to;
    if (engine->doMove(MOVE_REAL, cell, nullptr) == MOVE_REJECTED)
        cell->m_tag = 0;
}

void Sudoku::giveUp()
{
    // While a puzzle is being made, m_solution still belongs to the one before it, so there is
    // nothing right to show.
    if (m_generating.load())
        return;
    std::memcpy(m_grid.value, m_solution, sdk::kCells);
    m_grid.rebuild();
    if (m_pBoard) {
        for (int i = 0; i < sdk::kCells && i < m_pBoard->m_count; ++i) {
            CELL& c = m_pBoard->m_cells[i];
            c.m_tag = 0;
            // The solution goes into the same two fields as in play, so givens stay apart from the
            // filled-in digits, but here every cell gets stone 1.
            c.m_value = m_given[i] ? m_solution[i] : 0;
            c.m_value2 = m_given[i] ? 0 : m_solution[i];
            c.m_stone = 1;
            c.m_type = kDigitType;
        }
        m_pBoard->refresh();
    }
    if (MyEnv* env = MyEnv::pMe)
        env->repaint();
    if (XBase* core = XBase::me())
        core->setMode(MODE_WAIT_NEW_GAME);
    m_gameOver = true;
}

int Sudoku::hint()
{
    // Proved steps only: a hint never rests on a guess.
    sdk::Solver solver;
    return solver.solve(m_grid, &m_marks);
}

void Sudoku::generatePrompt()
{
    const std::string text = "Free cell: " + std::to_string(m_grid.countEmpty()) + " of " + std::to_string(sdk::kCells);
    if (m_pBoard)
        m_pBoard->setPrompt(text.c_str(), false, 0, nullptr);
}

// While cells are empty it only renews the prompt. On a full grid it sets 60 per cell that was not
// given: 30 givens leave 51 cells and a figure of 3060.
void Sudoku::checkMove(int, int)
{
    if (m_grid.countEmpty() > 0) {
        generatePrompt();
        return;
    }
    int puzzleFree = 0;
    for (int i = 0; i < sdk::kCells; ++i)
        puzzleFree += m_given[i] == 0;
    m_timeFigure = puzzleFree * 60;
    if (m_checkMode != 2)
        m_checkMode = 0;
}

void Sudoku::getPrompt(std::stringstream& out) const
{
    int given = 0;
    for (int i = 0; i < sdk::kCells; ++i)
        given += m_given[i] != 0;
    out << given << " of " << sdk::kCells << " cells given";
}

MyMenuP* Sudoku::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        // Headed as the other games' level pages are.
        m_gameMenu.m_title = mylb::getMessage(MSG_MENU_LEVEL);
        static char const* const icons[6] = {"n1.png", "n2.png", "n3.png", "n4.png", "n5.png", "n6.png"};
        for (int level = 0; level < 6; ++level)
            if (MenuItem* item = m_gameMenu.addItem(zu::getLevelName(level))) {
                item->m_code = MSG_LEVEL_0 + level;
                item->m_icon = icons[level];
            }
        m_gameMenu.addItem(MSG_CANCEL);
    }
    // Renewed on each call because the level can change after the menu is built. The cancel item,
    // at position 6, never matches a level of 0..5.
    for (int i = 0; i < m_gameMenu.m_count; ++i)
        m_gameMenu.m_items[i].m_selected = i == m_gameLevel;
    return &m_gameMenu;
}

int Sudoku::onCommand(int, MenuItem* item)
{
    if (!item)
        return COMMAND_NOT_MINE;
    // The item's distance from the start of the menu's array is its level; the cancel item gives 6
    // and is left to the caller.
    const int position = static_cast<int>(item - m_gameMenu.m_items);
    if (position < 0 || position > 5)
        return COMMAND_NOT_MINE;
    // Choosing the present level, or choosing during generation, starts nothing but still counts
    // as handled. The level is set before the new game, since onBegin reads it.
    if (position != m_gameLevel && !m_generating.load() && mayStartNewGame()) {
        setGameLevel(position);
        if (XEngine* engine = XEngine::pMe)
            engine->startNewGame();
    }
    return COMMAND_DONE;
}
