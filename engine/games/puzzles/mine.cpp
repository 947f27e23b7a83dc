/*
 * Runs a minefield puzzle on square or hexagonal boards, won by flagging the mines and not by
 * opening the other cells. onBegin lays the mines or takes them from the stored text, then closes
 * every cell; onMove works out whether an action flags or opens and ends in winTest, a loss or a
 * further move. A cell's state is spread over its fields: the tag marks a mine, a stone is a flag,
 * availability tells opened from closed, and the value is the shown count. The menu and sub-code
 * methods change shape and density, which take effect on the board at the next onBegin.
 */
#include "engine/games/puzzles/mine.h"

#include <algorithm>
#include <vector>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/puzzles/puzzleBase.h"
#include "engine/levelNames.h"
#include "engine/random.h"
#include "engine/xengine.h"

namespace {

const int MINE_SIZES[] = {8, 8, 9, 9, 10, 10, 11, 11, 0, 0};

constexpr int DENSITY_MENU_KIND = 7;
constexpr int GAME_MENU_KIND = 6;

// Sub-code bits.
constexpr int HEX_BITS[3] = {2, 4, 8};
// These bits share none with HEX_BITS, so one sum can carry both the shape and the density.
constexpr int DENSITY_BITS[3] = {64, 128, 256};

}  // namespace

Mine::Mine()
{
    m_minesBoard = true;
    m_gameCode = 248;
    zu::setPuzzleFlags(*this);
    m_rows = 8;
    m_cols = 8;
    m_name = MSG_GAME_MINE;
    m_levelCount = 2;
    m_dimension = 8;
    m_moveKind = MOVES_PLACE;
    m_notation = NOTATION_ALGEBRAIC;  // the square board's; the hexagons' cells are numbered
    m_ownPlacement = true;
    m_opponentTarget = true;
    m_showStoneNumber = false;
    m_infoType = 2;
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_dotSize = 0;
    m_markStyle = MARKS_NONE;
    m_sizes = MINE_SIZES;
    m_rulesKey = "mine_move";
    m_infoKey = "mine_history";
    m_goalKey = "mine_goal";
    m_showStoneTotal = false;  // a puzzle without pieces to count at its end
    m_helpPage = "mine";
    m_wikiPage = "Minesweeper_(video_game)";
}

bool Mine::isFlag(CELL const* c) { return !c->isFree(); }
bool Mine::isMine(CELL const* c) { return c->m_tag == MINE; }
bool Mine::isOpened(CELL const* c) { return c->m_available == CELL_NOT_AVAILABLE; }

// Integer division rounds down: 64 cells give 6, 8 or 10 mines for densities 0, 1 and 2. A density
// outside that range counts as 0.
int Mine::minesFor(int cells, int density)
{
    static const int divisor[3] = {10, 8, 6};
    return cells / divisor[density >= 0 && density <= 2 ? density : 0];
}

// ---------------------------------------------------------------------------------------
// Start

void Mine::onBegin(bool restore)
{
    BaseBoard* board = m_pBoard;
    if (!board)
        return;
    // The shape methods may leave m_layout as it was, so it is derived from the dimension again at
    // each start.
    m_layout = m_dimension == 6 ? LAYOUT_HEX : LAYOUT_GRID;
    board->m_layout = m_layout;
    m_flagsOnMines = 0;
    // The drawing loop below counts a mine only on a cell not yet tagged, so tags from the last
    // game must be gone first.
    board->setTagTo(0);
    const int n = board->m_count;

    // A stored game replayed (not a game a person starts) keeps the mines it was played on.
    XEngine const* e = XEngine::pMe;
    const bool record = e && !e->m_interactive.load();
    if (!record && !restore)
        m_flagMoves.clear();
    // A person's new game stops at the first test and never looks at the stored layout. A restore
    // or a replay tries it, and draws new mines only if restoreMe refuses; that refusal comes
    // before any tag is written, so the tags are still clear.
    if ((!restore && !record) || !restoreMe()) {
        m_flagMoves.clear();
        m_notation = m_dimension == 6 ? NOTATION_INDEX : NOTATION_ALGEBRAIC;
        m_mineCount = minesFor(n, m_density);
        // Keeps at least one cell free of mines, so the loop below can end. With no cells the
        // count is 0 and no random index is asked for.
        if (m_mineCount >= n)
            m_mineCount = n > 0 ? n - 1 : 0;
        int laid = 0;
        while (laid < m_mineCount) {
            CELL& c = board->m_cells[zu::random().below(n)];
            if (c.m_tag != MINE) {
                c.m_tag = MINE;
                ++laid;
            }
        }
        for (int i = 0; i < n; ++i)
            board->m_cells[i].m_value = 0;
        // Stored at once, before any move, so that a later restore or replay finds the same mines.
        saveMe();
    }
    for (int i = 0; i < n; ++i) {
        CELL& c = board->m_cells[i];
        c.m_stone = STONE_FREE;
        c.m_type = 0;
    }
    // Closes every cell again, since isOpened reads nothing but the availability.
    board->setAvailable(CELL_AVAILABLE, true);
    m_infoText = "of " + std::to_string(m_mineCount);
}

// Writes two letters per cell in index order, the first for the mine and the second for the value
// 0 to 8 as 'a' to 'i'. An 8 x 8 board gives 128 letters; restoreMe and isLayoutText depend on
// this format.
void Mine::saveMe()
{
    m_setupText.clear();
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        m_setupText.push_back(static_cast<char>('a' + (c.m_tag == MINE ? MINE : 0)));
        m_setupText.push_back(static_cast<char>('a' + (c.m_value >= 0 && c.m_value <= 8 ? c.m_value : 0)));
    }
}

bool Mine::restoreMe()
{
    BaseBoard* board = m_pBoard;
    if (!board || static_cast<int>(m_setupText.size()) != 2 * board->m_count)
        return false;  // made for another board: a new layout is drawn
    int mines = 0;
    for (int i = 0; i < board->m_count; ++i) {
        CELL& c = board->m_cells[i];
        const int tag = m_setupText[2 * i] - 'a';
        const int value = m_setupText[2 * i + 1] - 'a';
        c.m_tag = tag == MINE ? MINE : 0;
        c.m_value = value >= 0 && value <= 8 ? value : 0;
        mines += c.m_tag == MINE;
    }
    // The count comes from the layout and not from the density, which may have changed since;
    // winTest compares against it.
    m_mineCount = mines;
    return true;
}

// ---------------------------------------------------------------------------------------
// Moves

int Mine::countMines(CELL const* cell) const
{
    int n = 0;
    for (int d = 0; d < CELL::m_dimension; ++d)
        if (cell->m_next[d] && isMine(cell->m_next[d]))
            ++n;
    return n;
}

// Opens the region around a cell that has no mine beside it; the caller has checked that. Numbered
// cells at the rim are opened too, but the search does not go on from them.
void Mine::openZeroCells(CELL* start)
{
    // An explicit stack: a region may hold every cell of the board.
    std::vector<CELL*> todo{start};
    start->m_available = CELL_NOT_AVAILABLE;
    start->m_value = 0;
    while (!todo.empty()) {
        CELL* cell = todo.back();
        todo.pop_back();
        for (int d = 0; d < CELL::m_dimension; ++d) {
            CELL* next = cell->m_next[d];
            // A flagged cell stays closed under its flag: the player takes a wrong flag away.
            if (!next || isOpened(next) || isMine(next) || isFlag(next))
                continue;
            const int count = countMines(next);
            // Marked as opened before it is pushed, so that a cell reached from several neighbours
            // is put on the stack only once.
            next->m_available = CELL_NOT_AVAILABLE;
            next->m_value = count;
            if (count == 0)
                todo.push_back(next);
        }
    }
}

bool Mine::isDone() const { return winTest() == MOVE_WON; }

MoveCode Mine::winTest() const
{
    // One flag on a mine-free cell blocks the win, so a player can't win by flagging the whole
    // board.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (isFlag(&c) && !isMine(&c))
            return MOVE_AGAIN;
    }
    return m_flagsOnMines == m_mineCount ? MOVE_WON : MOVE_AGAIN;
}

// Must be asked before onMove changes the cell, because a replayed move is judged by the flag
// standing on it.
bool Mine::isFlagAction(MOVE_TYPE type, CELL const* cell) const
{
    XEngine const* e = XEngine::pMe;
    // A replayed move flags when it left a flag behind.
    if (type == MOVE_REPLAY)
        return isFlag(cell) || (e && e->m_promotionType == FLAG_TYPE);
    // A stored game's move text is replayed with the action it had.
    if (e && !e->m_interactive.load()) {
        const std::size_t i = static_cast<std::size_t>(e->m_moveIndex);
        // A move beyond the end of the record counts as opening.
        return i < m_flagMoves.size() && m_flagMoves[i] == 'f';
    }
    return m_pBoard->m_heldTime >= LONG_PRESS || m_pBoard->m_rightButton;
}

// Checks the letters only; whether the length fits the board is left to restoreMe and
// loadFileAttrs.
bool Mine::isLayoutText(std::string const& text)
{
    if (text.size() % 2 != 0 || text.size() >= static_cast<std::size_t>(MAX_MINE_SETUP_SIZE))
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2)
        if ((text[i] != 'a' && text[i] != 'a' + MINE) || text[i + 1] < 'a' || text[i + 1] > 'a' + 8)
            return false;
    return true;
}

void Mine::getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const
{
    out.emplace_back("mine_layout", m_setupText);
    out.emplace_back("mine_flags", m_flagMoves);
}

void Mine::saveGameAttr() const { zu::storeFileAttrs(*this); }

void Mine::loadGameAttr(char const* name, char const* value)
{
    if (!name || !value)
        return;
    const std::string v = value;
    if (std::string(name) == "mine_layout" && isLayoutText(v))
        m_setupText = v;
    else if (std::string(name) == "mine_flags" && v.size() < 1000 && v.find_first_not_of("fo") == std::string::npos)
        m_flagMoves = v;
}

bool Mine::loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note)
{
    // The board the file names is set by now: a hexagon of side s has 3s(s-1)+1 cells.
    const int side = hexSide();
    // Side 5 gives 3 * 5 * 4 + 1 = 61 cells, so its layout text must have 122 letters.
    const int cells = m_dimension == 6 ? 3 * side * (side - 1) + 1 : m_rows * m_cols;
    for (auto const& attr : attrs) {
        if (attr.first == "mine_flags") {
            loadGameAttr(attr.first.c_str(), attr.second.c_str());
            continue;
        }
        if (attr.first != "mine_layout")
            continue;
        // Without its mines the file's moves mean nothing; the game in progress stays.
        std::string const& text = attr.second;
        int mines = 0;
        for (std::size_t i = 0; i < text.size(); i += 2)
            mines += text[i] == 'a' + MINE;
        // A layout with no mines or with nothing but mines is refused as well, since neither
        // leaves a game to play.
        if (!isLayoutText(text) || static_cast<int>(text.size()) != 2 * cells || mines == 0 || mines == cells) {
            note = "it does not hold a mine layout of its board";
            return false;
        }
        m_setupText = text;
    }
    return true;
}

MoveCode Mine::onMove(MOVE_TYPE type, CELL* cell, CELL*)
{
    // Answered before the cell is looked at, so this call may come without one.
    if (type == MOVE_CLASSIFY)
        return MOVE_AGAIN;
    if (!cell || !m_pBoard)
        return MOVE_REJECTED;
    // An opened cell takes neither a flag nor a second opening.
    if (isOpened(cell))
        return MOVE_REJECTED;
    const bool flagAction = isFlagAction(type, cell);
    XEngine const* e = XEngine::pMe;
    if (type == MOVE_REAL && e && e->m_interactive.load()) {
        // A person's move: the record from here on is this move.
        m_flagMoves.resize(static_cast<std::size_t>(e->m_moveIndex), 'o');
        m_flagMoves.push_back(flagAction ? 'f' : 'o');
    }

    if (isFlag(cell)) {
        // Either action on a flag takes it away.
        cell->m_stone = STONE_FREE;
        cell->m_type = 0;
        if (isMine(cell)) {
            if (m_flagsOnMines > 0)
                --m_flagsOnMines;
            return MOVE_AGAIN;
        }
        // The wrong flag was the only thing in the way.
        return winTest();
    }

    if (flagAction) {
        cell->m_stone = 1;
        cell->m_type = FLAG_TYPE;
        if (!isMine(cell))
            return MOVE_AGAIN;
        // Raised only for flags on mines and lowered when such a flag goes, so that winTest need
        // not count them.
        ++m_flagsOnMines;
        return winTest();
    }

    if (isMine(cell)) {
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL& c = m_pBoard->m_cells[i];
            if (isMine(&c)) {
                c.m_stone = 0;
                c.m_type = SHOWN_MINE_TYPE;
            }
        }
        // The mine that went off is an opened cell: it is drawn apart from the others.
        cell->m_available = CELL_NOT_AVAILABLE;
        return MOVE_LOST;
    }
    const int count = countMines(cell);
    if (count > 0) {
        cell->m_available = CELL_NOT_AVAILABLE;
        cell->m_value = count;
    } else {
        openZeroCells(cell);
    }
    return MOVE_AGAIN;
}

char const* Mine::getStoneInfoText() const { return m_infoText.c_str(); }

// ---------------------------------------------------------------------------------------
// Variants

int Mine::getSubCode() const
{
    // m_density is used as an index here, so whatever sets it must keep it within 0 to 2.
    int code = DENSITY_BITS[m_density];
    const int side = hexSide();
    if (side >= 5 && side <= 7)
        code += HEX_BITS[side - 5];
    return code;
}

void Mine::setSquare()
{
    if (m_dimension != 6)
        return;
    m_dimension = 8;
    m_hexShortRow = m_hexLongRow = 0;
    m_rows = m_savedRows;
    m_cols = m_savedCols;
    m_notation = NOTATION_ALGEBRAIC;
}

bool Mine::setShapeOfTheBoard6(int side)
{
    if (side < 5 || side > 7 || hexSide() == side)
        return false;
    // The square size is saved only when leaving a square. Going from one hexagon to another would
    // otherwise save the zeros set below, and setSquare would bring back an empty board.
    if (m_dimension != 6) {
        m_savedRows = m_rows;
        m_savedCols = m_cols;
    }
    m_dimension = 6;
    m_hexShortRow = side;
    m_hexLongRow = 2 * side - 1;
    m_rows = m_cols = 0;
    m_layout = LAYOUT_HEX;
    m_notation = NOTATION_INDEX;
    return true;
}

bool Mine::setDensity(int density)
{
    if (density < 0 || density > 2 || density == m_density)
        return false;
    m_density = density;
    return true;
}

void Mine::setSubCode(int code)
{
    // 14 covers the three shape bits and 448 the three density bits. Code 132 is 4 + 128: side 6
    // with density 1. Two bits of one group, such as 6, or any foreign bit resets to a square with
    // density 0.
    const int hexPart = code & 14, densityPart = code & 448;
    const bool valid = (code & ~(14 | 448)) == 0 && (hexPart == 0 || hexPart == 2 || hexPart == 4 || hexPart == 8) &&
                       (densityPart == 0 || densityPart == 64 || densityPart == 128 || densityPart == 256);
    if (!valid) {
        setSquare();
        m_density = 0;
        return;
    }
    if (hexPart == 0)
        setSquare();
    else
        setShapeOfTheBoard6(hexPart == 2 ? 5 : hexPart == 4 ? 6 : 7);
    // A code without a density bit keeps the present density.
    if (densityPart)
        m_density = densityPart == 64 ? 0 : densityPart == 128 ? 1 : 2;
}

void Mine::onNewRectSize(int rows, int cols)
{
    // The core sets the new square size itself; a hexagon gives way to it.
    setSquare();
    m_savedRows = rows;
    m_savedCols = cols;
}

void Mine::restart()
{
    if (XEngine* e = XEngine::pMe)
        e->startNewGame();
}

// ---------------------------------------------------------------------------------------
// Menus

MyMenuP* Mine::getGameMenu()
{
    // The entries are built once, in a fixed order: hexagons at 0 to 2, the rectangle at 3, then
    // the density menu. The loops below and onCommand find them by position, so the order must not
    // change alone.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_gameMenu.m_kind = GAME_MENU_KIND;
        for (int side = 5; side <= 7; ++side) {
            MenuItem* item = m_gameMenu.addItem("");
            if (item)
                item->m_code = MSG_HEX_X;
        }
        createSizeMenu(m_sizeMenu, true, true);
        m_gameMenu.addItem(MSG_RECTANGLE, &m_sizeMenu);
        m_densityMenu.m_kind = DENSITY_MENU_KIND;
        for (int level = 0; level < 3; ++level) {
            MenuItem* item = m_densityMenu.addItem(zu::getLevelName(level));
            if (item)
                item->m_code = MSG_LEVEL_0 + level;
        }
        m_densityMenu.addItem(MSG_BACK);
        m_densityMenu.addItem(MSG_CANCEL);
        m_gameMenu.addItem(MSG_MENU_LEVEL, &m_densityMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    createSizeMenu(m_sizeMenu, false, true);
    // The labels follow the message table, which may be read after the menu was built.
    char label[64];
    for (int i = 0; i < 3; ++i)
        m_gameMenu.m_items[i].m_label = mylb::getMessage(label, sizeof label, MSG_HEX_X, 5 + i);
    for (int i = 0; i < 3; ++i)
        m_densityMenu.m_items[i].m_label = zu::getLevelName(i);
    const int side = hexSide();
    // Entry 3, the rectangle, is marked when hexSide gives 0.
    for (int i = 0; i < 4; ++i)
        m_gameMenu.m_items[i].m_selected = i < 3 ? side == 5 + i : side == 0;
    for (int i = 0; i < 3; ++i)
        m_densityMenu.m_items[i].m_selected = i == m_density;
    return &m_gameMenu;
}

int Mine::onCommand(int, MenuItem* item)
{
    if (!item || !item->m_menu)
        return COMMAND_NOT_MINE;
    MyMenuP* menu = item->m_menu;
    if (menu == &m_densityMenu && menu->m_kind == DENSITY_MENU_KIND) {
        // The position in the array is the density itself; the back and cancel entries at 3 and 4
        // are passed on as not handled.
        const int index = static_cast<int>(item - m_densityMenu.m_items);
        if (index < 0 || index > 2)
            return COMMAND_NOT_MINE;
        // The order of the tests matters: the present density asks for nothing, and a refused new
        // game leaves the setting unchanged.
        if (index != m_density && mayStartNewGame() && setDensity(index))
            restart();
        return COMMAND_DONE;
    }
    if (menu == &m_gameMenu) {
        const int index = static_cast<int>(item - m_gameMenu.m_items);
        if (index < 0 || index > 2)
            return COMMAND_NOT_MINE;
        if (hexSide() != 5 + index && mayStartNewGame() && setShapeOfTheBoard6(5 + index))
            restart();
        return COMMAND_DONE;
    }
    return COMMAND_NOT_MINE;
}
