/*
 * Plays sokoban as a one-player game on the shared board: level files become groups of maps, a map
 * becomes stones and goal marks, and each step or push is checked before it changes the cells.
 * m_currentGroup and the group's m_currentLevel say what a new game loads, while m_playGroup and
 * m_playLevel name the level on the board; onBegin copies the first pair into the second. The
 * solver runs on a worker thread over a copy of the map and leaves its result under m_resultMutex.
 * onSolverFinished turns that into m_solution, which playSolution feeds to the engine as ordinary
 * moves.
 */
#include "engine/games/sokoban/sokoban.h"

#include <algorithm>
#include <iostream>

#include "base/myMessages.h"
#include "base/myString.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/myEnv.h"
#include "engine/xengine.h"

Sokoban* Sokoban::pMe = nullptr;

namespace {

constexpr STONE PLAYER = 0;
constexpr STONE BOX = 1;
// Goals live in a cell's m_mark and pieces in its m_stone, so a goal stays in place while the
// keeper or a box stands on it.
constexpr int GOAL_MARK = 8;
constexpr int STORED_GROUPS = 5;  // groups whose place the sub code keeps
// Five bits hold levels 0 to 31. With three bits for the group, five groups take 3 + 5 * 5 = 28
// bits, so the code stays a positive int.
constexpr int LEVEL_BITS = 5;

// Steps of the solver's letters: u, r, d, l as board directions.
int directionOf(char letter)
{
    // The numbers index a cell's m_next and so must follow its order of neighbours. Capitals map
    // like small letters because onMove finds out for itself whether a step pushes a box. The -1
    // for other letters makes playSolution give up.
    switch (letter) {
    case 'u':
    case 'U':
        return 0;
    case 'd':
    case 'D':
        return 1;
    case 'l':
    case 'L':
        return 2;
    case 'r':
    case 'R':
        return 3;
    default:
        return -1;
    }
}

void logLine(std::string const& text) { std::cout << "Sokoban> " << text << std::endl; }

}  // namespace

Sokoban::Sokoban()
{
    // The first instance becomes the shared one; a later instance leaves it alone, and the
    // destructor clears the pointer only if it is its own.
    if (!pMe)
        pMe = this;
    m_gameCode = 263;
    // A size to start with; loadLevel replaces it with the size of each level before the board is
    // set up.
    m_rows = 4;
    m_cols = 4;
    m_gameGroup = group_PUZZLES;
    m_name = MSG_GAME_SOKOBAN;
    m_levelCount = 2;
    m_dimension = 4;
    m_expectedLinks = 4;
    m_moveKind = MOVES_FROM_TO;
    m_notation = NOTATION_ALGEBRAIC;
    m_optionsMenu = true;
    m_markStyle = MARK_TARGETS;
    m_cellMarkStyle = CELL_MARK_FRAME;
    m_pieceFamily = PIECES_SOKOBAN;  // the keeper and the boxes drawn as pictures
    m_singlePlayer = true;
    m_computerOpponent = false;
    m_occupiedTarget = true;
    m_opponentTarget = true;
    m_setupAllowed = false;
    m_moveListAllowed = true;
    m_rulesKey = "sokoban_move";
    m_infoKey = "sokoban_history";
    m_goalKey = "sokoban_goal";
    m_showStoneTotal = false;  // a puzzle without pieces to count at its end
    m_fixedTop = true;
    m_helpPage = "sokoban";
    m_wikiPage = "Sokoban";
}

Sokoban::~Sokoban()
{
    // The worker's task uses this object's members, so it has to end before they are destroyed.
    m_worker.stop();
    if (pMe == this)
        pMe = nullptr;
}

// ---------------------------------------------------------------------------------------
// Level sets

void Sokoban::load() { loadFromFile(LIST_FILE); }

void Sokoban::loadFromFile(char const* listPath)
{
    std::string text;
    std::vector<std::string> files;
    // Cleared here and not in loadGroups, so that a list that cannot be opened is logged together
    // with the problems of the level files. loadGroups runs even then, with no files, and sets
    // m_loaded, which keeps onBegin from reading again at every start.
    m_problems.clear();
    if (!sokoban::readWholeFile(listPath ? listPath : "", text))
        m_problems.push_back(std::string("cannot open the level list ") + (listPath ? listPath : ""));
    else
        files = sokoban::readList(text);
    loadGroups(files);
}

void Sokoban::loadGroups(std::vector<std::string> const& files)
{
    m_loaded = true;
    m_groups.clear();
    m_groupCount = 0;
    m_currentGroup = 0;
    // The set menu shows the groups' labels, so getGameMenu has to build it anew after a load.
    m_menuBuilt = false;
    for (std::string const& file : files) {
        if (m_groupCount >= sokoban::MAX_GROUPS) {
            m_problems.push_back("the level list names more than " + std::to_string(sokoban::MAX_GROUPS) +
                                 " files: " + file + " and the rest are left out");
            break;
        }
        SokobanGroup g;
        g.m_fileName = file;
        g.loadFromFile();
        // The problems are copied before the group is moved away. A group without levels is stored
        // all the same, which keeps the indexes in step with the list and with the places in the
        // sub code.
        m_problems.insert(m_problems.end(), g.m_problems.begin(), g.m_problems.end());
        m_groups.push_back(std::move(g));
        ++m_groupCount;
    }
    for (std::string const& p : m_problems)
        logLine(p);
    // The first group with levels is current; a kept place is applied once groups exist.
    for (int i = 0; i < m_groupCount; ++i)
        if (!m_groups[i].m_levels.empty()) {
            m_currentGroup = i;
            break;
        }
    // Runs after the default group is chosen, so a kept place overrides it. If there are still no
    // groups, setSubCode just keeps the code for the next load.
    if (m_pendingSubCode >= 0)
        setSubCode(m_pendingSubCode);
}

int Sokoban::getSubCode() const
{
    // Packs the place into one number: the group in bits 0 to 2, then five bits for the level of
    // each of the first five groups. With group 1 current, group 0 at level 4 and group 1 at level
    // 2, the code is 1 + (4 << 3) + (2 << 8) = 545. A level of 32 or more leaves its bits zero and
    // reads back as level 0.
    int code = std::min(m_currentGroup, 7);
    for (int i = 0; i < STORED_GROUPS && i < m_groupCount; ++i) {
        const int level = m_groups[i].m_currentLevel;
        if (level >= 0 && level < (1 << LEVEL_BITS))
            code |= level << (3 + LEVEL_BITS * i);
    }
    return code;
}

void Sokoban::setSubCode(int code)
{
    if (code < 0)
        return;
    // Without groups there is nothing to check the code against, so it waits in m_pendingSubCode
    // until loadGroups applies it.
    if (m_groupCount == 0) {
        m_pendingSubCode = code;
        return;
    }
    m_pendingSubCode = -1;
    for (int i = 0; i < STORED_GROUPS && i < m_groupCount; ++i) {
        // Undoes the packing of getSubCode: from 545, group 1 gets (545 >> 8) & 31 = 2. A level
        // the set no longer has falls back to 0.
        const int level = (code >> (3 + LEVEL_BITS * i)) & ((1 << LEVEL_BITS) - 1);
        SokobanGroup& g = m_groups[i];
        g.m_currentLevel = level < static_cast<int>(g.m_levels.size()) ? level : 0;
    }
    const int group = code & 7;
    // A group that is missing or empty is passed over, and the current group stays as it was.
    if (group < m_groupCount && !m_groups[group].m_levels.empty())
        m_currentGroup = group;
}

SokobanLevel const* Sokoban::playedLevel() const
{
    // Both indexes are checked at each call because the groups can be reloaded while a level is on
    // the board. The pointer goes into m_groups, so it must not be kept across a load.
    if (m_playGroup < 0 || m_playGroup >= m_groupCount)
        return nullptr;
    SokobanGroup const& g = m_groups[m_playGroup];
    if (m_playLevel < 0 || m_playLevel >= static_cast<int>(g.m_levels.size()))
        return nullptr;
    return &g.m_levels[m_playLevel];
}

// ---------------------------------------------------------------------------------------
// The board

void Sokoban::onBegin(bool keepHistory)
{
    // Start-up reads the sets; a program that skipped that reads them on first use.
    if (!m_loaded)
        load();
    // With keepHistory the level on the board stays, even though a win has already moved
    // m_currentLevel on; otherwise the current place is taken. Both play indexes stay at -1 when
    // the current group has no levels.
    if (!keepHistory || !playedLevel()) {
        m_playGroup = m_playLevel = -1;
        if (m_currentGroup >= 0 && m_currentGroup < m_groupCount && !m_groups[m_currentGroup].m_levels.empty()) {
            SokobanGroup& g = m_groups[m_currentGroup];
            if (g.m_currentLevel < 0 || g.m_currentLevel >= static_cast<int>(g.m_levels.size()))
                g.m_currentLevel = 0;
            m_playGroup = m_currentGroup;
            m_playLevel = g.m_currentLevel;
        }
    }
    // A solution fits one level only, so it is dropped as soon as another level is on the board.
    if (m_solutionGroup != m_playGroup || m_solutionLevel != m_playLevel)
        m_solution.clear();
    SokobanLevel const* level = playedLevel();
    if (!level) {
        if (m_pBoard) {
            for (int i = 0; i < m_pBoard->m_count; ++i)
                m_pBoard->m_cells[i].m_mark = 0;
            m_pBoard->setPrompt("No sokoban levels could be read", true, 0, nullptr);
        }
        return;
    }
    loadLevel(*level);
}

void Sokoban::loadLevel(SokobanLevel const& level)
{
    // The size is set first because initBoard is handed this game to set the board up from.
    m_rows = level.rows;
    m_cols = level.cols;
    if (!m_pBoard || !m_pBoard->initBoard(*this))
        return;
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_mark = 0;
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
        b.m_cells[i].m_available = CELL_NOT_AVAILABLE;
    }
    int row = 0, col = 0;
    CELL* player = nullptr;
    // Reads the usual sokoban letters row by row, where '*' and '+' are a box and the keeper on a
    // goal. The line "#@$.#" gives wall, keeper, box, goal, wall.
    for (char ch : level.map) {
        if (ch == '\n') {
            ++row;
            col = 0;
            continue;
        }
        CELL* c = b.isCell(col, row);
        // The column moves on before the check for a missing cell, so a letter without a cell
        // still takes up its place and the rest of the row does not shift.
        ++col;
        if (!c)
            continue;
        switch (ch) {
        case '#':
            c->m_stone = STONE_CLOSED;
            break;
        case '$':
            c->m_stone = BOX;
            break;
        case '*':
            c->m_stone = BOX;
            c->m_mark = GOAL_MARK;
            break;
        case '.':
            c->m_mark = GOAL_MARK;
            break;
        case '@':
            c->m_stone = PLAYER;
            player = c;
            break;
        case '+':
            c->m_stone = PLAYER;
            c->m_mark = GOAL_MARK;
            player = c;
            break;
        default:
            break;
        }
    }
    // Cells the keeper can never reach (outside the walls) are never targets.
    std::vector<char> reached(b.m_count, 0);
    // A flood fill from the keeper over the four directions. Only walls stop it: boxes can be
    // moved, so floor behind them counts as reached. Without a keeper in the map nothing is
    // reached and the whole board is marked never available.
    std::vector<CELL*> todo;
    if (player) {
        reached[player->m_index] = 1;
        todo.push_back(player);
    }
    while (!todo.empty()) {
        CELL* c = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            CELL* n = c->m_next[d];
            if (n && n->m_stone != STONE_CLOSED && !reached[n->m_index]) {
                reached[n->m_index] = 1;
                todo.push_back(n);
            }
        }
    }
    for (int i = 0; i < b.m_count; ++i)
        if (!reached[i])
            b.m_cells[i].m_available = CELL_NEVER_AVAILABLE;
    b.refresh();
}

bool Sokoban::isSolvedBoard() const
{
    // Solved means that every goal holds a box; boxes left over elsewhere do not matter. A board
    // without goals never counts as solved, which is what the flag is for.
    bool any = false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_mark == GOAL_MARK) {
            any = true;
            if (c.m_stone != BOX)
                return false;
        }
    }
    return any;
}

int Sokoban::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_stone != PLAYER)
        return 0;
    // Marks the free cells in each direction up to the first obstacle, and that obstacle too if it
    // is a box with free floor behind it. onMove and getListMoves walk by the same rule, so a
    // change to one has to be made in all three.
    for (int d = 0; d < 4; ++d) {
        CELL* c = cell->m_next[d];
        while (c && c->isFree()) {
            c->m_available = CELL_AVAILABLE;
            c = c->m_next[d];
        }
        if (c && c->m_stone == BOX && c->m_next[d] && c->m_next[d]->isFree())
            c->m_available = CELL_AVAILABLE;
    }
    return 1;
}

// Moves the keeper along a straight line in a single move, pushing at most one box by one cell.
// With the keeper in column 1, free floor in 2 and 3, a box in 4 and free floor in 5, the target 4
// puts the box in 5, the keeper in 4 and frees column 1.
MoveCode Sokoban::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from || to == from || from->m_stone != PLAYER)
        return MOVE_REJECTED;
    // The target lies on a straight line over free floor, or is the box that ends it and
    // has free floor behind it.
    int direction = -1;
    CELL* beyond = nullptr;
    for (int d = 0; d < 4 && direction < 0; ++d) {
        CELL* c = from->m_next[d];
        while (c && c->isFree() && c != to)
            c = c->m_next[d];
        // The walk ended at a wall, a box or the edge before meeting the target, so the next
        // direction is tried.
        if (c != to)
            continue;
        if (to->isFree()) {
            direction = d;
        } else if (to->m_stone == BOX && to->m_next[d] && to->m_next[d]->isFree()) {
            direction = d;
            beyond = to->m_next[d];
        }
    }
    if (direction < 0)
        return MOVE_REJECTED;
    // The cells go on the board's stack before any stone changes, as afterwards their old contents
    // would be lost. A push changes three cells, a plain step two.
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        m_pBoard->toStack(to);
        m_pBoard->toStack(from);
        if (beyond)
            m_pBoard->toStack(beyond);
    }
    if (beyond) {
        beyond->m_stone = BOX;
        beyond->m_type = 0;
    }
    to->m_stone = PLAYER;
    to->m_type = 0;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    m_moveValue = 0.0;
    // The keeper has no opponent, so an unsolved board hands the turn back to the same side.
    if (!isSolvedBoard())
        return MOVE_AGAIN;
    // Only a real move advances the set; a move tried for classifying or searching must not.
    // m_playLevel stays on the solved level, so the next new game loads the following one while
    // the board still belongs to this one. In a set of 10, level 9 leads to (9 + 1) % 10 = 0.
    if (type == MOVE_REAL && m_playGroup >= 0 && m_playGroup < m_groupCount) {
        // The group moves on to its next level, after the last back to the first.
        SokobanGroup& g = m_groups[m_playGroup];
        const int n = static_cast<int>(g.m_levels.size());
        if (n > 0)
            g.m_currentLevel = (m_playLevel + 1) % n;
    }
    return MOVE_WON;
}

int Sokoban::getListMoves(GAMEMOVE* list, STONE)
{
    // Every step and push the keeper may make; the puzzle is never searched, so the moves
    // are listed as they are, a solving one among them.
    if (!m_pBoard)
        return 0;
    CELL* player = nullptr;
    // A board has one keeper, so the scan stops at the first one found.
    for (int i = 0; i < m_pBoard->m_count && !player; ++i)
        if (m_pBoard->m_cells[i].m_stone == PLAYER)
            player = &m_pBoard->m_cells[i];
    if (!player)
        return 0;
    int n = 0;
    auto add = [&](CELL* to) {
        GAMEMOVE& m = list[n++];
        m = GAMEMOVE();
        m.to = to->m_index;
        m.from = player->m_index;
    };
    for (int d = 0; d < 4; ++d) {
        CELL* c = player->m_next[d];
        while (c && c->isFree()) {
            add(c);
            c = c->m_next[d];
        }
        if (c && c->m_stone == BOX && c->m_next[d] && c->m_next[d]->isFree())
            add(c);
    }
    return n;
}

std::string Sokoban::boardText() const
{
    // Writes the board in the letters loadLevel reads, so the text can be compared with a level's
    // map. A place without a cell prints as a space.
    std::string text;
    if (!m_pBoard)
        return text;
    for (int r = 0; r < m_rows; ++r) {
        std::string line;
        for (int c = 0; c < m_cols; ++c) {
            CELL const* cell = nullptr;
            for (int i = 0; i < m_pBoard->m_count; ++i)
                if (m_pBoard->m_cells[i].m_gridRow == r && m_pBoard->m_cells[i].m_gridCol == c)
                    cell = &m_pBoard->m_cells[i];
            char ch = ' ';
            if (cell) {
                const bool goal = cell->m_mark == GOAL_MARK;
                if (cell->m_stone == STONE_CLOSED)
                    ch = '#';
                else if (cell->m_stone == BOX)
                    ch = goal ? '*' : '$';
                else if (cell->m_stone == PLAYER)
                    ch = goal ? '+' : '@';
                else if (goal)
                    ch = '.';
            }
            line += ch;
        }
        // Drops trailing spaces. In a row of spaces only, find_last_not_of gives npos, npos + 1
        // wraps to 0 and the whole row is erased, leaving an empty line.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Menus

void Sokoban::buildMenus()
{
    for (MyMenuP* menu : {&m_setMenu, &m_levelMenu, &m_gameMenu}) {
        // Emptied first, because the menus are built again after each load and would otherwise
        // gather double entries.
        menu->m_count = 0;
        menu->m_hovered = menu->m_clicked = nullptr;
    }
    m_setMenu.m_kind = SET_MENU;
    m_levelMenu.m_kind = LEVEL_MENU;
    for (int i = 0; i < m_groupCount; ++i)
        if (m_setMenu.itemCount() < MyMenuP::MAX_ITEMS - 2)
            m_setMenu.addItem(m_groups[i].label().c_str());
    m_setMenu.addItem(MSG_BACK);
    m_setMenu.addItem(MSG_CANCEL);
    for (int code : {MSG_FIRST, MSG_PREV, MSG_NEXT, MSG_LAST, MSG_BACK, MSG_CANCEL})
        m_levelMenu.addItem(code);
    m_gameMenu.m_title = "Properties";
    m_gameMenu.addItem(MSG_SET, &m_setMenu);
    m_gameMenu.addItem("Level", &m_levelMenu);
    // Icons of their own, so that their labels stand in line with the others.
    m_solveItem = m_gameMenu.addItem("Solve");
    if (m_solveItem)
        m_solveItem->m_icon = "computer.png";
    m_playItem = m_gameMenu.addItem("Play solution");
    if (m_playItem)
        m_playItem->m_icon = "next.png";
    m_gameMenu.addItem(MSG_CANCEL);
    m_menuBuilt = true;
}

void Sokoban::markMenus()
{
    // The last two entries are Back and Cancel, so 5 items mean 3 groups to mark. With an empty
    // set menu the bound is -2 and the loop does nothing, which lets selectGroup call this before
    // the menus are built.
    const int groups = std::min(m_groupCount, m_setMenu.itemCount() - 2);
    for (int i = 0; i < groups; ++i)
        m_setMenu.m_items[i].m_selected = i == m_currentGroup;
    if (m_solveItem)
        m_solveItem->m_label = isSolving() ? "Stop solving" : "Solve";
    if (m_playItem)
        m_playItem->m_shown = !m_solution.empty();
}

MyMenuP* Sokoban::getGameMenu()
{
    if (!m_menuBuilt)
        buildMenus();
    // Done at each request, since the chosen set, the solver's state and the solution change
    // without the menus being rebuilt.
    markMenus();
    return &m_gameMenu;
}

int Sokoban::onCommand(int, MenuItem* item)
{
    if (!item)
        return COMMAND_NOT_MINE;
    if (item->m_menu == &m_setMenu) {
        // The groups come first in the set menu and in their own order, so an item's offset in the
        // array is its group's index.
        const int index = static_cast<int>(item - m_setMenu.m_items);
        if (index >= 0 && index < m_groupCount)
            selectGroup(index);
        return COMMAND_DONE;
    }
    if (item == m_solveItem) {
        if (isSolving())
            stopSolver();
        else
            startSolver();
        return COMMAND_DONE;
    }
    if (item == m_playItem) {
        playSolution();
        return COMMAND_DONE;
    }
    SokobanGroup* g = group(m_currentGroup);
    if (!g || g->m_levels.empty())
        return COMMAND_DONE;
    const int n = static_cast<int>(g->m_levels.size());
    // Counts from the level on the board if it belongs to the current set, because a win has
    // already moved m_currentLevel on. After solving level 4 that field is 5, and Next should give
    // 5, not 6.
    const int at = m_playGroup == m_currentGroup && m_playLevel >= 0 ? m_playLevel : g->m_currentLevel;
    switch (item->m_code) {
    case MSG_FIRST:
        selectLevel(0);
        break;
    case MSG_PREV:
        // Adding n before the subtraction keeps the remainder from going negative: from level 0 of
        // 10 it gives 9.
        selectLevel((at + n - 1) % n);
        break;
    case MSG_NEXT:
        selectLevel((at + 1) % n);
        break;
    case MSG_LAST:
        selectLevel(n - 1);
        break;
    default:
        return COMMAND_NOT_MINE;
    }
    return COMMAND_DONE;
}

void Sokoban::showPrompt(std::string const& text)
{
    if (m_pBoard)
        m_pBoard->setPrompt(text.c_str(), true, 0, nullptr);
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
}

bool Sokoban::selectGroup(int index)
{
    SokobanGroup* g = group(index);
    if (!g)
        return false;
    if (g->m_levels.empty()) {
        showPrompt("The set \"" + g->label() + "\" has no levels to play");
        return false;
    }
    // Choosing the set that is already being played must not restart the level and lose the moves
    // made.
    if (index == m_currentGroup && m_playGroup == index)
        return true;
    m_currentGroup = index;
    markMenus();
    XEngine* e = XEngine::pMe;
    // If the engine is busy or shows another game, the choice is only recorded, and the next new
    // game picks it up in onBegin.
    if (e && e->m_game == this && !e->isBusy())
        e->startNewGame();
    return true;
}

void Sokoban::selectLevel(int level)
{
    SokobanGroup* g = group(m_currentGroup);
    if (!g || level < 0 || level >= static_cast<int>(g->m_levels.size()))
        return;
    g->m_currentLevel = level;
    XEngine* e = XEngine::pMe;
    if (e && e->m_game == this && !e->isBusy())
        e->startNewGame();
}

// ---------------------------------------------------------------------------------------
// The solver

bool Sokoban::startSolver()
{
    SokobanLevel const* level = playedLevel();
    if (!level || m_solving.load())
        return false;
    {
        // The last search's answer is still on its way to the window: one search at a time.
        std::lock_guard<std::mutex> lock(m_resultMutex);
        // m_solving is already false at this point, but onSolverFinished has yet to read
        // m_solvedGroup and m_solvedLevel. Starting now would overwrite them and credit the old
        // answer to the new level.
        if (m_resultFresh)
            return false;
    }
    m_solvedGroup = m_playGroup;
    m_solvedLevel = m_playLevel;
    // Set before the worker starts; set afterwards, it could overwrite the false of a search that
    // ended at once.
    m_solving = true;
    // The worker gets copies of the map and the limits, so a reload of the groups or a change of
    // m_limits does not touch a running search.
    const std::string text = level->map;
    const sokoban::SolverLimits limits = m_limits;
    showPrompt("Solving level " + std::to_string(m_playLevel + 1) + "... (stop it under Game › Properties)");
    m_worker.start([this, text, limits] {
        sokoban::SolverResult r = sokoban::solve(text, limits, m_worker.stopFlag());
        {
            // The order matters: the result is stored first, then m_solving is cleared, and only
            // then is the finish handed back, because onSolverFinished returns at once while
            // m_solving is set or no fresh result is there.
            std::lock_guard<std::mutex> lock(m_resultMutex);
            m_result = r;
            m_resultFresh = true;
        }
        m_solving = false;
        zu::GameWorker::handBack([this] { onSolverFinished(); });
    });
    markMenus();
    return true;
}

// Only asks for the stop and does not wait. m_solving stays set until the worker's task is
// through, and its result still arrives by way of onSolverFinished.
void Sokoban::stopSolver() { m_worker.requestStop(); }

void Sokoban::onLeave() { stopSolver(); }

void Sokoban::waitForSolver() { m_worker.join(); }

sokoban::SolverResult Sokoban::lastResult() const
{
    // The worker writes m_result under the same mutex, so the caller gets a whole copy and no
    // reference.
    std::lock_guard<std::mutex> lock(m_resultMutex);
    return m_result;
}

void Sokoban::onSolverFinished()
{
    if (m_solving.load())
        return;
    m_worker.join();
    sokoban::SolverResult r;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (!m_resultFresh)
            return;
        // Taking the flag down uses the result up: a second call finds nothing to report, and
        // startSolver may run again.
        m_resultFresh = false;
        r = m_result;
    }
    logLine("level " + std::to_string(m_solvedLevel + 1) +
            (r.solved ? " solved: " + r.path : " unsolved: " + r.reason) + " (" + std::to_string(r.states) +
            " positions)");
    // What is said goes to the level the solver was given, while it is on the board.
    const bool shown =
        m_solvedGroup == m_playGroup && m_solvedLevel == m_playLevel && XEngine::pMe && XEngine::pMe->m_game == this;
    if (r.solved) {
        // Kept even when another level is on the board by now, together with its place, so that
        // playSolution can go back to that level.
        m_solution = r.path;
        m_solutionGroup = m_solvedGroup;
        m_solutionLevel = m_solvedLevel;
        if (shown)
            showPrompt("Solution: " + mylb::counted(r.moves, "step") + ", " +
                       mylb::counted(r.pushes, "push", "pushes") +
                       (r.optimal ? " (the fewest steps)" : " (perhaps not the fewest)") + "; Play solution shows it");
    } else if (shown) {
        showPrompt("No solution found: " + r.reason + " after " + std::to_string(r.states) + " positions");
    }
    markMenus();
}

bool Sokoban::playSolution()
{
    XEngine* e = XEngine::pMe;
    if (m_solution.empty() || !e || e->m_game != this || e->isBusy())
        return false;
    SokobanGroup* g = group(m_solutionGroup);
    if (!g || m_solutionLevel >= static_cast<int>(g->m_levels.size()))
        return false;
    // Works on a copy, since onBegin may clear m_solution when a level starts.
    const std::string path = m_solution;
    // The current place is pointed at the solved level first, so that the new game loads that one
    // and not the level chosen last.
    m_currentGroup = m_solutionGroup;
    g->m_currentLevel = m_solutionLevel;
    e->startNewGame();
    // Switched off while the moves are replayed; the old value is put back after the loop, which
    // is left by break and not by return so that this always happens.
    const bool interactive = e->m_interactive.exchange(false);
    bool played = true;
    for (char letter : path) {
        CELL* player = nullptr;
        for (int i = 0; i < m_pBoard->m_count && !player; ++i)
            if (m_pBoard->m_cells[i].m_stone == PLAYER)
                player = &m_pBoard->m_cells[i];
        const int d = directionOf(letter);
        // Each letter is a move of one cell. Where the neighbour is a box, onMove makes it a push,
        // so "rR" can be a step to the right and then a push to the right.
        CELL* next = player && d >= 0 ? player->m_next[d] : nullptr;
        if (!next || e->doMove(MOVE_REAL, next, player) == MOVE_REJECTED) {
            played = false;
            break;
        }
    }
    e->m_interactive = interactive;
    m_solution = path;  // the level's start keeps it for another showing
    // Takes the replayed moves back, so the level stands at its start with the solution ahead to
    // step through.
    e->takeBackAll(true);
    showPrompt(played ? "The solution is loaded: Forward steps through it" : "The solution does not fit this level");
    return played;
}
