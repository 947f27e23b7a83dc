/*
 * Plays a colour-group removal game on the cells' m_value, with m_tag as a scratch copy that
 * measuring uses up. onBegin deals random colours, evens out their counts and remembers the deal,
 * or puts a remembered deal back. onMove measures the clicked group, empties it if it is large
 * enough, lets the rest collapse, then measures what is left to decide between going on, won and
 * lost. Each measuring round must start with copyColoursToTags, or groups counted earlier would be
 * missing.
 */
#include "engine/games/puzzles/samegame.h"

#include <vector>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/puzzles/puzzleBase.h"
#include "engine/random.h"

namespace {

const int SAME_SIZES[] = {9, 9, 9, 10, 9, 11, 9, 12, 10, 10, 10, 11, 10, 12, 11, 11, 11, 12, 12, 12, 0, 0};

constexpr int LEFT = 2;
// Upper bound that ends the evening out even if the counts never settle.
constexpr int EVENING_ROUNDS = 1000;

}  // namespace

SameGame::SameGame()
{
    m_gameCode = 252;
    zu::setPuzzleFlags(*this);
    m_name = MSG_GAME_SAMEGAME;
    m_rows = 9;
    m_cols = 9;
    m_dimension = 4;
    m_moveKind = MOVES_PLACE;
    m_ownPlacement = true;
    // Every cell holds a stone: a click must be allowed onto it.
    m_opponentTarget = true;
    m_cellMarkStyle = CELL_MARK_DISC;
    m_markStyle = MARKS_NONE;
    m_sizes = SAME_SIZES;
    m_helpPage = "samegame";
}

void SameGame::copyColoursToTags()
{
    for (int i = 0; i < m_pBoard->m_count; ++i)
        m_pBoard->m_cells[i].m_tag = m_pBoard->m_cells[i].m_value;
}

void SameGame::saveMe()
{
    m_colours.clear();
    for (int i = 0; i < m_pBoard->m_count; ++i)
        m_colours.push_back(static_cast<char>(m_pBoard->m_cells[i].m_value));
}

// A missing byte or a colour outside 1..COLOURS becomes an empty cell, so no unknown colour
// reaches the board.
void SameGame::restoreMe()
{
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        const int c = i < static_cast<int>(m_colours.size()) ? m_colours[i] : 0;
        m_pBoard->m_cells[i].m_value = c >= 1 && c <= COLOURS ? c : 0;
    }
}

void SameGame::onBegin(bool restore)
{
    BaseBoard* board = m_pBoard;
    if (!board)
        return;
    // The link that leads down the screen depends on which side the board counts its rows from.
    m_fall = board->m_rowsFromTop ? 1 : 0;
    const int n = board->m_count;
    for (int i = 0; i < n; ++i) {
        board->m_cells[i].m_stone = 1;
        board->m_cells[i].m_type = 0;
    }
    board->setAvailable(CELL_AVAILABLE, true);
    // A remembered deal of another board size does not fit cell by cell, so a new one is dealt
    // instead.
    if (restore && static_cast<int>(m_colours.size()) == n) {
        restoreMe();
        return;
    }
    for (int& c : m_counts)
        c = 0;
    for (int i = 0; i < n; ++i) {
        const int colour = zu::random().below(COLOURS) + 1;
        board->m_cells[i].m_value = colour;
        ++m_counts[colour - 1];
    }
    // Evening out: two colours whose counts are not multiples of the group minimum
    // exchange a cell, until at most one such colour is left.
    for (int round = 0; round < EVENING_ROUNDS; ++round) {
        int odd[2] = {-1, -1}, found = 0;
        for (int c = 0; c < m_colourCount && found < 2; ++c)
            if (m_counts[c] % m_groupMin != 0)
                odd[found++] = c;
        if (found < 2)
            break;
        // The colour with fewer cells gains, the first one on a tie. With counts 21, 20, 19, 21
        // and a minimum of 2, colour index 2 takes one cell from index 0, giving 20, 20, 20, 21;
        // one uneven colour is left and the loop ends.
        const int to = m_counts[odd[1]] < m_counts[odd[0]] ? odd[1] : odd[0];
        const int from = to == odd[0] ? odd[1] : odd[0];
        for (int i = 0; i < n && m_counts[to] % m_groupMin != 0; ++i) {
            CELL& cell = board->m_cells[i];
            if (cell.m_value == from + 1) {
                cell.m_value = to + 1;
                --m_counts[from];
                ++m_counts[to];
            }
        }
    }
    saveMe();
}

// Flood fill over the four links with a list instead of recursion. A tag is cleared when its cell
// is queued, not when it is taken out, so a cell reached from two sides counts once.
int SameGame::checkCellSize(CELL* start)
{
    if (!start || start->m_tag == 0)
        return 0;
    const int colour = start->m_value;
    std::vector<CELL*> todo{start};
    start->m_tag = 0;
    int size = 0;
    while (!todo.empty()) {
        CELL* c = todo.back();
        todo.pop_back();
        ++size;
        for (int d = 0; d < 4; ++d) {
            CELL* next = c->m_next[d];
            if (next && next->m_tag != 0 && next->m_tag == colour) {
                next->m_tag = 0;
                todo.push_back(next);
            }
        }
    }
    return size;
}

void SameGame::checkCell(CELL* start, int colour)
{
    // Colour 0 must be refused: emptied cells would match it again and the fill would never end.
    if (!start || colour == 0 || start->m_value != colour)
        return;
    std::vector<CELL*> todo{start};
    start->m_value = 0;
    while (!todo.empty()) {
        CELL* c = todo.back();
        todo.pop_back();
        for (int d = 0; d < 4; ++d) {
            CELL* next = c->m_next[d];
            if (next && next->m_value == colour) {
                next->m_value = 0;
                todo.push_back(next);
            }
        }
    }
}

bool SameGame::collapseCell(CELL* cell, int direction)
{
    if (!cell || cell->m_value == 0 || direction < 0 || direction > 3)
        return false;
    CELL* next = cell->m_next[direction];
    if (!next || next->m_value != 0)
        return false;
    next->m_value = cell->m_value;
    cell->m_value = 0;
    return true;
}

bool SameGame::passOnce(int direction)
{
    bool moved = false;
    for (int i = 0; i < m_pBoard->m_count; ++i)
        moved |= collapseCell(&m_pBoard->m_cells[i], direction);
    return moved;
}

// Repeats whole passes because a cell that moves leaves a gap for its neighbour to enter on a
// later pass.
bool SameGame::colapse(int direction)
{
    bool moved = false;
    while (passOnce(direction))
        moved = true;
    return moved;
}

// Falling and sliding alternate, since a cell that slid left may now stand over an empty cell and
// have to fall again. The loop ends after a round in which neither moved anything.
void SameGame::colapse()
{
    for (;;) {
        const bool fell = colapse(m_fall);
        const bool slid = colapse(LEFT);
        if (!fell && !slid)
            return;
    }
}

CELL* SameGame::findByMark(int colour) const
{
    for (int i = 0; i < m_pBoard->m_count; ++i)
        if (m_pBoard->m_cells[i].m_value == colour)
            return &m_pBoard->m_cells[i];
    return nullptr;
}

MoveCode SameGame::onMove(MOVE_TYPE type, CELL* cell, CELL*)
{
    if (type == MOVE_CLASSIFY)
        return MOVE_AGAIN;
    if (!cell || !m_pBoard)
        return MOVE_REJECTED;
    copyColoursToTags();
    // A click on an empty cell or a lone one removes nothing, but the board is still judged below.
    if (checkCellSize(cell) >= m_groupMin) {
        checkCell(cell, cell->m_value);
        colapse();
    }
    // Measuring the clicked group cleared its tags, and the collapse moved colours, so the copy is
    // taken afresh.
    copyColoursToTags();
    bool coloured = false;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL* c = &m_pBoard->m_cells[i];
        if (c->m_value == 0)
            continue;
        coloured = true;
        // One copy serves the whole scan: a cell of a group already found too small has tag 0 and
        // measures 0.
        if (checkCellSize(c) >= m_groupMin)
            return MOVE_AGAIN;
    }
    return coloured ? MOVE_LOST : MOVE_WON;
}

MyMenuP* SameGame::getGameMenu()
{
    createSizeMenu(m_gameMenu, m_gameMenu.m_count == 0, true);
    return &m_gameMenu;
}
