/*
 * Runs a sliding-tile board whose state lives in the cell tags; sync derives the stones and the
 * position text from them. onBegin either lays out the ordered board and waits, or rebuilds a
 * stored start through restoreGame. While the start is pending, onSelectCell turns the first click
 * into a scramble and onMove refuses slides. After that a slide swaps two tags without calling
 * sync, so the position text goes on holding the scrambled start, which is what the store and game
 * files receive.
 */
#include "engine/games/puzzles/puzzle15.h"

#include <vector>

#include "base/myGraphics.h"
#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/puzzles/puzzleBase.h"
#include "engine/myEnv.h"
#include "engine/random.h"
#include "engine/xengine.h"

namespace {

const int PUZZLE_SIZES[] = {3, 3, 4, 4, 0, 0};
// Indexed by tile number: tile 1 is 'b' and tile 16 is 'q', so 'a' stands for no tile.
const char LETTERS[] = "abcdefghijklmnopqrstuvwxyz";

// Up, down, left, right.
constexpr int REVERSE[4] = {1, 0, 3, 2};

void noteText(char const* text)
{
    MyEnv* env = MyEnv::pMe;
    if (env && env->m_enabled.load())
        env->note(text, 5);
}

}  // namespace

Puzzle15::Puzzle15()
{
    m_gameCode = 247;
    zu::setPuzzleFlags(*this);
    m_rows = 4;
    m_cols = 4;
    m_name = MSG_GAME_PUZZLE_15;
    m_levelCount = 2;
    m_dimension = 4;
    m_moveKind = MOVES_FROM_TO;
    m_showStoneNumber = true;
    m_sizes = PUZZLE_SIZES;
    m_rulesKey = "puzle_15_move";
    m_infoKey = "puzle_15_history";
    m_goalKey = "puzle_15_goal";
    m_showStoneTotal = false;  // a puzzle without pieces to count at its end
    m_fixedTop = true;
    m_helpPage = "puzzle_15";
    m_wikiPage = "15_puzzle";
}

void Puzzle15::onInit() { m_engine = XEngine::pMe; }

CELL* Puzzle15::hole() const
{
    if (!m_pBoard)
        return nullptr;
    for (int i = 0; i < m_pBoard->m_count; ++i)
        if (m_pBoard->m_cells[i].m_tag == m_pBoard->m_count)
            return &m_pBoard->m_cells[i];
    return nullptr;
}

void Puzzle15::initialPos()
{
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        m_pBoard->m_cells[i].m_tag = i + 1;
        m_pBoard->m_cells[i].m_stone = 0;
    }
    if (m_pBoard->m_count > 0)
        m_pBoard->m_cells[m_pBoard->m_count - 1].m_stone = STONE_FREE;
}

// The tags are the source here. Run it after the tags are rewritten as a whole, since it also
// replaces the remembered start; a tag outside 1..25 becomes 'a', which isSolvable refuses.
void Puzzle15::sync()
{
    const int n = m_pBoard->m_count;
    m_position.assign(static_cast<std::size_t>(n), LETTERS[0]);
    for (int i = 0; i < n; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        m_position[i] = c.m_tag >= 1 && c.m_tag <= 25 ? LETTERS[c.m_tag] : LETTERS[0];
        c.m_stone = c.m_tag == n ? STONE_FREE : 0;
        c.m_type = 0;
    }
}

// Counts the pairs of tiles standing in the wrong order, leaving the hole out. A letter out of
// range or met twice fails at once, so n accepted letters are an exact arrangement of 1..n.
bool Puzzle15::isSolvable(std::string const& letters, int cols)
{
    const int n = static_cast<int>(letters.size());
    if (cols < 1 || n < 1 || n % cols != 0)
        return false;
    std::vector<int> tiles;
    std::vector<bool> seen(static_cast<std::size_t>(n + 1), false);
    int holeRow = -1;
    for (int i = 0; i < n; ++i) {
        const int t = letters[i] - LETTERS[0];
        if (t < 1 || t > n || seen[t])
            return false;
        seen[t] = true;
        if (t == n)
            holeRow = i / cols;
        else
            tiles.push_back(t);
    }
    int inversions = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            inversions += tiles[i] > tiles[j];
    // Each slide keeps the parity of inversions plus (on even widths) the hole's row.
    const int rows = n / cols;
    // On an odd width a vertical slide passes an even number of tiles, so the parity of the
    // inversions alone decides.
    if (cols % 2 == 1)
        return inversions % 2 == 0;
    // On 4 columns a vertical slide passes three tiles and flips the parity, but the hole changes
    // row as well, which evens it out. The ordered board gives 0 + (3 - 3) = 0, solvable; with
    // tiles 14 and 15 exchanged it gives 1, not solvable.
    return (inversions + (rows - 1 - holeRow)) % 2 == 0;
}

// The text is checked in full before the first tag is written. Only tags are set, so the caller
// must run sync to bring the stones in line.
bool Puzzle15::restoreGame()
{
    const int n = m_pBoard->m_count;
    if (static_cast<int>(m_position.size()) != n || !isSolvable(m_position, m_pBoard->m_cols))
        return false;
    for (int i = 0; i < n; ++i)
        m_pBoard->m_cells[i].m_tag = m_position[i] - LETTERS[0];
    return true;
}

// Needs the ordered tags of initialPos, because the walk takes the last cell for the hole. Stones
// are left alone; sync must follow.
int Puzzle15::createPuzzle()
{
    CELL* h = &m_pBoard->m_cells[m_pBoard->m_count - 1];
    int previous = -1, steps = 0;
    while (steps < SCRAMBLE_STEPS) {
        const int d = zu::random().below(4);
        // A step straight back would undo the last one: after left (2) a draw of right (3) is
        // thrown away and not counted.
        if (previous >= 0 && d == REVERSE[previous])
            continue;
        previous = d;
        ++steps;
        // A step off the board moves nothing but still counts, so the hole makes at most
        // SCRAMBLE_STEPS real moves.
        CELL* next = h->m_next[d];
        if (next) {
            std::swap(h->m_tag, next->m_tag);
            h = next;
        }
    }
    return steps;
}

// The last cell need not be looked at: with tiles 1..n-1 in place only the hole is left for it.
bool Puzzle15::isSolved() const
{
    for (int i = 0; i + 1 < m_pBoard->m_count; ++i)
        if (m_pBoard->m_cells[i].m_tag != i + 1)
            return false;
    return true;
}

void Puzzle15::onBegin(bool restore)
{
    if (!m_pBoard)
        return;
    // A take-back, or a stored game replayed (not a game a person starts), goes on from
    // the scrambled start; an ordered start still waits for its scramble.
    XEngine const* e = XEngine::pMe;
    const bool record = e && !e->m_interactive.load();
    if ((restore || record) && restoreGame()) {
        // Taking back to the start in a person's game must not ask for a new scramble, so only a
        // replay whose stored start is still ordered stays pending.
        m_startPending = record && isSolved();
    } else {
        initialPos();
        m_startPending = true;
        noteText(mylb::getMessage(MSG_CLICK_TO_START));
    }
    sync();
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, true);
}

int Puzzle15::onSelectCell(CELL* cell, STONE)
{
    if (!m_pBoard)
        return 0;
    if (m_startPending && cell) {
        noteText("");
        createPuzzle();
        // Besides the stones this records the scrambled arrangement as the start that restoreGame
        // returns to.
        sync();
        m_pBoard->setAvailable(CELL_NOT_AVAILABLE, true);
        m_pBoard->refresh();
        m_startPending = false;
        // The click only mixed the tiles: no tile is chosen by it.
        m_pBoard->m_from = m_pBoard->m_to = nullptr;
        return 0;
    }
    // Marks of an earlier choice go first, so only the hole beside the present tile can be marked.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, true);
    if (!cell || cell->isFree())
        return 0;
    bool marked = false;
    for (int d = 0; d < 4; ++d) {
        CELL* next = cell->m_next[d];
        if (next && next->isFree()) {
            next->m_available = CELL_AVAILABLE;
            marked = true;
        }
    }
    m_markStyle = MARK_FREE;
    // Only a tile that can slide is chosen; another is told why not.
    if (!marked && m_pBoard->m_from == cell) {
        m_pBoard->m_from = m_pBoard->m_to = nullptr;
        m_pBoard->setPrompt("This tile cannot slide: it is not next to the empty cell", true, 0,
                            mylb::getIcon(MSG_CELL_IS_NOT_AVAILABLE));
    }
    return marked ? 1 : 0;
}

// Slides a tile beside the hole without a separate choice of target; the move still goes through
// the engine, which calls for the same checks as any other.
bool Puzzle15::onDoubleSelectCell(CELL* cell, STONE)
{
    if (!cell || cell->isFree() || m_startPending)
        return false;
    for (int d = 0; d < 4; ++d) {
        CELL* next = cell->m_next[d];
        if (next && next->isFree()) {
            XEngine* e = m_engine ? m_engine : XEngine::pMe;
            if (!e)
                return false;
            m_pBoard->m_from = cell;
            m_pBoard->m_to = next;
            return e->doMove(MOVE_REAL, next, cell) != MOVE_REJECTED;
        }
    }
    return false;
}

MoveCode Puzzle15::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!to || !from || !m_pBoard || !to->isFree() || from->isFree() || m_startPending)
        return MOVE_REJECTED;
    // The cells must differ by one step in exactly one direction: (2,3) to (2,2) gives dr 0, dc 1
    // and passes, while a diagonal gives 1 and 1 and is refused.
    const int dr = from->m_gridRow - to->m_gridRow, dc = from->m_gridCol - to->m_gridCol;
    if (!((dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1))))
        return MOVE_REJECTED;
    auto slide = [&] {
        std::swap(to->m_tag, from->m_tag);
        to->m_stone = 0;
        from->m_stone = STONE_FREE;
    };
    // Both cells go on the board's stack before the slide, while they still hold their old
    // contents.
    if (type == MOVE_SEARCH) {
        m_pBoard->toStack(to);
        m_pBoard->toStack(from);
    }
    slide();
    m_moveValue = 0.0;
    // Judged on the slid board, so it has to come before a classified move is put back.
    const MoveCode code = isSolved() ? MOVE_WON : MOVE_AGAIN;
    if (type == MOVE_CLASSIFY) {
        // Back: the tile returns to its cell.
        std::swap(to->m_tag, from->m_tag);
        to->m_stone = STONE_FREE;
        from->m_stone = 0;
    }
    return code;
}

void Puzzle15::getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const
{
    out.emplace_back("puzzle_position", m_position);
}

void Puzzle15::saveGameAttr() const { zu::storeFileAttrs(*this); }

void Puzzle15::loadGameAttr(char const* name, char const* value)
{
    // Checked when it is used: only a solvable arrangement of the board's tiles is taken.
    if (name && value && std::string(name) == "puzzle_position" && std::string(value).size() <= 25)
        m_position = value;
}

bool Puzzle15::loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note)
{
    for (auto const& attr : attrs) {
        if (attr.first != "puzzle_position")
            continue;
        // Without its start the file's moves mean nothing; the game in progress stays.
        const std::size_t cells = static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols);
        // Measured against the game's own rows and columns: a 4 x 4 file needs 16 letters. The
        // first bad text ends the loading before m_position is touched.
        if (attr.second.size() != cells || !isSolvable(attr.second, m_cols)) {
            note = "its puzzle position cannot be solved on its " + std::to_string(m_rows) + "x" +
                   std::to_string(m_cols) + " board";
            return false;
        }
        m_position = attr.second;
    }
    return true;
}

MyMenuP* Puzzle15::getGameMenu()
{
    createSizeMenu(m_gameMenu, m_gameMenu.m_count == 0, true);
    return &m_gameMenu;
}

mylb::BaseColorItem const* Puzzle15::getStoneColor(STONE)
{
    // Static because the item refers to this array after the call has returned.
    static double grey[4] = {0.8, 0.8, 0.8, 1.0};
    static mylb::BaseColorItem item = [] {
        mylb::BaseColorItem c;
        c.m_colors = grey;
        c.m_count = 1;
        return c;
    }();
    return &item;
}
