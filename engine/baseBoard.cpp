/*
 * Builds the board as a graph of cells from a game's geometry and offers the helpers that walk it.
 * initBoard checks the geometry, then either empties the existing cells or builds a square,
 * hexagonal or hex-row graph, places the cells for drawing and hands over to the game's own
 * set-up. Cells live in one fixed array and link to their neighbours by pointers into it, so cell
 * indices and links hold until the next rebuild. Square boards of up to 64 cells also get bit
 * masks derived from those links.
 */
#include "engine/baseBoard.h"

#include <algorithm>
#include <vector>

#include "engine/baseGame.h"
#include "engine/my64.h"
#include "engine/xbase.h"

BaseBoard* BaseBoard::pMe = nullptr;

// ---------------------------------------------------------------------------------------
// Geometry limits

BoardGeometry BoardGeometry::of(BaseGame const& game)
{
    BoardGeometry g;
    g.dimension = game.m_dimension;
    g.dimensionType = game.m_dimensionType;
    g.rows = game.m_rows;
    g.cols = game.m_cols;
    g.hexShortRow = game.m_hexShortRow;
    g.hexLongRow = game.m_hexLongRow;
    return g;
}

// Gives the number of cells the geometry asks for, or -1 when it cannot be built. The sum is not
// yet held against MAX_CELLS; isValid does that.
int BoardGeometry::cellCount() const
{
    if (dimension != 4 && dimension != 6 && dimension != 8)
        return -1;
    if (dimension != 6) {
        if (dimensionType < 0 || dimensionType > 3)
            return -1;
        if (rows < 1 || cols < 1 || rows > MAX_BOARD_SIDE || cols > MAX_BOARD_SIDE)
            return -1;
        return rows * cols;
    }
    if (isHexagonShaped()) {
        // Rows of short, short + 1, ..., long, ..., short cells.
        if (hexShortRow < 1 || hexLongRow < hexShortRow || hexLongRow > MAX_CELLS)
            return -1;
        const int growing = hexLongRow - hexShortRow;
        // The rows above the longest are summed once and doubled for those below. For a short row
        // of 5 and a long one of 9, growing is 4, the upper rows hold 5 + 6 + 7 + 8 = 26, and 2 *
        // 26 + 9 gives 61.
        return 2 * (growing * hexShortRow + growing * (growing - 1) / 2) + hexLongRow;
    }
    if (rows < 1 || cols < 1 || rows > MAX_BOARD_SIDE || cols > MAX_BOARD_SIDE)
        return -1;
    return rows * cols;
}

bool BoardGeometry::isValid(std::string* why) const
{
    // Sides within their limit can still ask for too many cells: 25 by 25 makes 625, which passes
    // cellCount and is refused here.
    const int count = cellCount();
    if (count >= 1 && count <= MAX_CELLS)
        return true;
    if (why) {
        if (dimension != 4 && dimension != 6 && dimension != 8)
            *why = "the neighbour count must be 4, 6 or 8";
        else if (count > MAX_CELLS)
            *why = "the board would have more than 576 cells";
        else if (isHexagonShaped())
            *why = "a hexagon needs a short row of at least 1 and a long row no shorter";
        else
            *why = "rows and columns must lie between 1 and 30";
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Construction

BaseBoard::BaseBoard()
{
    m_players[0].m_isComputer = 0;
    m_players[1].m_isComputer = 1;
    // The board constructed last becomes the shared one.
    pMe = this;
    for (int i = 0; i < 64; ++i) {
        m_bit[i] = std::uint64_t(1) << i;
        m_notBit[i] = ~m_bit[i];
        m_bitToCell[i] = -1;
        m_cellToBit[i] = -1;
    }
    zu::init64Board(m_bit, m_notBit);
}

BaseBoard::~BaseBoard()
{
    // A board constructed later may have taken the pointer over; it must survive the end of this
    // one.
    if (pMe == this)
        pMe = nullptr;
}

void BaseBoard::setDimensionType(DimensionType type)
{
    m_dimensionType = type;
    // Types 1 and 2 use their own tables of four directions. The other types link eight, even when
    // m_dimension is 4, so walks that must respect the neighbour count have to stop at
    // m_dimension.
    m_links = (type == 1 || type == 2) ? 4 : 8;
}

// Takes the next unused slot and wipes what an earlier board left in it. Returns null when the
// array is full.
CELL* BaseBoard::createCell()
{
    if (m_count >= MAX_CELLS)
        return nullptr;
    CELL& c = m_cells[m_count];
    c = CELL();
    c.m_index = m_count;
    ++m_count;
    return &c;
}

// Gives the direction that leads back. On hex boards it lies three further round, so 1 and 4
// belong together; square boards look it up in a table.
int BaseBoard::relatedIndex(int direction) const
{
    if (m_dimension == 6)
        return direction < 3 ? direction + 3 : direction - 3;
    return (direction >= 0 && direction < 8) ? RELATED[direction] : direction;
}

// Links `from` to its neighbour in a direction and the neighbour back to it, creating the cell if
// needed. Returns 0 on success and -1 for a bad direction or a full board.
int BaseBoard::add(CELL& from, int direction, int dimension)
{
    if (direction < 0 || direction >= (dimension == 6 ? 6 : 8))
        return -1;
    int da = 0, db = 0;
    if (dimension == 4 || dimension == 8) {
        da = DR[direction];
        db = DC[direction];
    } else if (dimension == 6) {
        da = HEX_DA[direction];
        db = HEX_DB[direction];
    }
    const int a = from.m_gridRow + da;
    const int b = from.m_gridCol + db;
    CELL* target = nullptr;
    // A cell may already stand at that grid position, reached earlier from another side. It has to
    // be reused, or two cells would share one place.
    for (int i = 0; i < m_count && !target; ++i)
        if (m_cells[i].m_gridRow == a && m_cells[i].m_gridCol == b)
            target = &m_cells[i];
    if (!target) {
        target = createCell();
        if (!target)
            return -1;
    }
    target->m_gridRow = a;
    target->m_gridCol = b;
    from.m_next[direction] = target;
    const int back = dimension == 6 ? (direction + 3) % 6 : RELATED[direction];
    target->m_next[back] = &from;
    return 0;
}

// Fills in a neighbour only where the link is still empty; false also means that the direction was
// already taken.
bool BaseBoard::createClosedCell(int cellIndex, int direction)
{
    if (cellIndex < 0 || cellIndex >= m_count || direction < 0 || direction >= 8)
        return false;
    CELL& c = m_cells[cellIndex];
    if (c.m_next[direction])
        return false;
    return add(c, direction, m_dimension) == 0;
}

// Counts the links made, which can exceed the number of new cells, since add joins up with a cell
// that already stands there.
int BaseBoard::createAllClosedCells(int cellIndex)
{
    int created = 0;
    for (int d = 0; d < m_dimension; ++d)
        if (createClosedCell(cellIndex, d))
            ++created;
    return created;
}

// ---------------------------------------------------------------------------------------
// Building the cell graph

bool BaseBoard::initBoard()
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->getGame() : nullptr;
    return game ? initBoard(*game) : false;
}

// Sets the board up for a game. False means the geometry was refused and the board before is
// untouched.
bool BaseBoard::initBoard(BaseGame& game)
{
    // Refuse what no board kind can hold, before anything changes.
    if (!BoardGeometry::of(game).isValid())
        return false;

    // A piece still sliding on the board before is not the new board's: it would hold
    // every click back until a slide that is no longer drawn ends.
    resetAnimation();
    m_layout = game.m_layout;
    m_fixedTop = game.m_fixedTop;
    m_stackCount = 0;
    m_stackOverflows = 0;
    m_setupState = 0;
    // These point at cells of the position before, which is about to be emptied or rebuilt.
    m_from = m_to = m_lastTo = m_lastFrom = nullptr;
    m_pressX = m_pressY = -1;
    // Shared by all cells, so it follows the board set up last.
    CELL::m_dimension = game.m_dimension;
    game.m_pBoard = this;

    // The same geometry only empties the cells.
    const bool same = m_count > 0 && m_rows == game.m_rows && m_cols == game.m_cols &&
                      m_dimension == game.m_dimension && m_dimensionType == game.m_dimensionType &&
                      m_hexShortRow == game.m_hexShortRow && m_hexLongRow == game.m_hexLongRow &&
                      m_hexOddShift == game.m_hexOddShift && m_links == game.m_expectedLinks;
    // Links, drawing positions and masks depend on the geometry alone and can stay. m_links is
    // part of the comparison because two games of equal size may join their cells differently.
    if (same) {
        emptyCells();
        m_to = m_from = nullptr;
    } else {
        // The builders read these members, not the game, so they have to be set first.
        m_dimension = game.m_dimension;
        setDimensionType(game.m_dimensionType);
        m_hexShortRow = game.m_hexShortRow;
        m_hexLongRow = game.m_hexLongRow;
        m_hexOddShift = game.m_hexOddShift;
        m_rows = game.m_rows;
        m_cols = game.m_cols;
        // Clears the whole array, not just the first m_count cells, so that no links of a larger
        // board before survive.
        for (CELL& c : m_cells)
            c = CELL();
        for (auto& row : m_cellAt)
            std::fill(std::begin(row), std::end(row), 0);
        std::fill(std::begin(m_rowMask), std::end(m_rowMask), 0);
        std::fill(std::begin(m_colMask), std::end(m_colMask), 0);
        for (auto* table : {m_stepDown, m_stepUp, m_diagDown, m_diagUp, m_down, m_up, m_near, m_area})
            std::fill(table, table + 64, 0);
        m_allCells = 0;
        std::fill(std::begin(m_bitToCell), std::end(m_bitToCell), -1);
        std::fill(std::begin(m_cellToBit), std::end(m_cellToBit), -1);
        // The hex builders grow outwards from cell 0, which therefore already counts; buildSquare
        // sets the count back to 0.
        m_count = 1;

        if (m_dimension != 6)
            buildSquare();
        else if (m_rows == 0 || m_cols == 0)
            buildHexagon();
        else
            buildHexRows();

        findCellLocation(m_output);
        emptyCells();
        m_to = m_from = nullptr;
        // With 64 cells the cell index serves as bit number. Smaller boards need a translation,
        // and larger ones do not fit in 64 bits and keep their masks cleared.
        if (m_dimension == 4 || m_dimension == 8) {
            if (m_count == 64)
                setBits64();
            else if (m_count < 64)
                setBitsForSmallBoard();
        }
    }

    // Done on both paths and last, because the game's own set-up may rely on a finished, empty
    // board.
    game.m_cellCount = m_count;
    game.calculateCorners();
    game.onBoardSetup();
    return true;
}

// Numbers the cells row by row, so the index is r * m_cols + c. Linking waits for a second pass,
// since a cell also points to neighbours with higher numbers that m_cellAt must know by then.
void BaseBoard::buildSquare()
{
    m_count = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            CELL& cell = m_cells[m_count];
            cell.m_index = m_count;
            cell.m_gridRow = cell.m_row = r;
            cell.m_gridCol = cell.m_col = c;
            cell.m_value = 0;
            m_cellAt[r][c] = m_count;
            ++m_count;
        }
    }
    int const* dr = DR;
    int const* dc = DC;
    if (m_dimensionType == 1) {
        dr = DR_ROOK;
        dc = DC_ROOK;
    } else if (m_dimensionType == 2) {
        dr = DR_BISHOP;
        dc = DC_BISHOP;
    }
    auto onBoard = [this](int r, int c) { return r >= 0 && r < m_rows && c >= 0 && c < m_cols; };
    for (int i = 0; i < m_count; ++i) {
        CELL& cell = m_cells[i];
        const int r = cell.m_row;
        const int c = cell.m_col;
        for (int d = 0; d < m_links; ++d)
            cell.m_next[d] = onBoard(r + dr[d], c + dc[d]) ? &m_cells[m_cellAt[r + dr[d]][c + dc[d]]] : nullptr;
        // Knight's moves that stay on the board are packed to the front. There are at most eight
        // for nine slots, so a null always ends the list, and the loops over m_horse rely on it. A
        // corner of an 8 by 8 board has two.
        int k = 0;
        for (int h = 0; h < 8; ++h)
            if (onBoard(r + DR_HORSE[h], c + DC_HORSE[h]))
                cell.m_horse[k++] = &m_cells[m_cellAt[r + DR_HORSE[h]][c + DC_HORSE[h]]];
        for (; k < 9; ++k)
            cell.m_horse[k] = nullptr;
    }
}

// Lays out a hexagon row by row: first the short row, then growing rows, then shrinking ones. A
// short row of 2 and a long one of 3 give the rows 0-1, 2-3-4 and 5-6, seven cells as cellCount
// predicts.
void BaseBoard::buildHexagon()
{
    CELL& first = m_cells[0];
    first.m_index = 0;
    first.m_gridRow = (m_hexShortRow - m_hexLongRow) / 2;
    first.m_gridCol = -m_hexShortRow;

    std::vector<int> row{0};
    while (static_cast<int>(row.size()) < m_hexShortRow) {
        if (add(m_cells[row.back()], 1, 6) != 0)
            return;
        row.push_back(m_cells[row.back()].m_next[1]->m_index);
    }
    std::vector<int> next;
    while (static_cast<int>(row.size()) < m_hexLongRow) {
        next.clear();
        // A growing row begins one cell further out, in direction 3 from the front of the row
        // above; direction 2 from each cell above gives the rest.
        if (add(m_cells[row.front()], 3, 6) != 0)
            return;
        next.push_back(m_cells[row.front()].m_next[3]->m_index);
        for (int k : row) {
            if (add(m_cells[k], 2, 6) != 0)
                return;
            next.push_back(m_cells[k].m_next[2]->m_index);
        }
        row.swap(next);
    }
    while (static_cast<int>(row.size()) > m_hexShortRow) {
        next.clear();
        // The last cell is left out, which makes each row one shorter than the one above.
        for (std::size_t k = 0; k + 1 < row.size(); ++k) {
            if (add(m_cells[row[k]], 2, 6) != 0)
                return;
            next.push_back(m_cells[row[k]].m_next[2]->m_index);
        }
        row.swap(next);
    }
    linkHexCells();
}

// Lays out rows of equal length on the hex grid. Cells must be created strictly in row order,
// because each row finds the one above at (r - 1) * m_cols: with 3 columns, cell 4 grows from cell
// 1.
void BaseBoard::buildHexRows()
{
    CELL& first = m_cells[0];
    first.m_index = 0;
    first.m_gridRow = 0;
    first.m_gridCol = 0;
    for (int c = 1; c < m_cols; ++c)
        if (add(m_cells[c - 1], 1, 6) != 0)
            return;
    for (int r = 1; r < m_rows; ++r) {
        // With the shift, odd rows step down in direction 3 and even ones in 2, so the left edge
        // zigzags; without it the rows lean steadily to one side.
        const int direction = (m_hexOddShift && (r % 2) == 1) ? 3 : 2;
        for (int c = 0; c < m_cols; ++c)
            if (add(m_cells[(r - 1) * m_cols + c], direction, 6) != 0)
                return;
    }
    for (int i = 0; i < m_count; ++i) {
        m_cells[i].m_row = i / m_cols;
        m_cells[i].m_col = i % m_cols;
    }
    m_count = m_rows * m_cols;
    linkHexCells();
}

// Links the cells afresh from their grid positions. While building, add joined just the pairs it
// walked along, so neighbours that merely came to lie side by side would be missing. Every pair is
// compared, which is affordable because it happens once per rebuild.
void BaseBoard::linkHexCells()
{
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        std::fill(std::begin(c.m_next), std::end(c.m_next), nullptr);
        c.m_value = c.m_value2 = 0;
    }
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        for (int j = 0; j < m_count; ++j) {
            if (i == j)
                continue;
            CELL& o = m_cells[j];
            const int da = o.m_gridRow - c.m_gridRow;
            const int db = o.m_gridCol - c.m_gridCol;
            for (int d = 0; d < 6; ++d)
                if (da == HEX_DA[d] && db == HEX_DB[d])
                    c.m_next[d] = &o;
        }
    }
}

// Clears what a game put on the cells; links, grid positions and masks stay.
void BaseBoard::emptyCells()
{
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        c.m_stone = STONE_FREE;
        c.m_type = 0;
        c.m_available = CELL_AVAILABLE;
        c.m_value = c.m_value2 = 0;
        c.m_animation = ANIMATION_NONE;
        c.m_animationSteps = 0;
        // What the game before marked (Halma's camps) or numbered is not this game's.
        c.m_mark = 0;
        c.m_moveNumber = 0;
    }
}

void BaseBoard::reset()
{
    emptyCells();
    m_from = m_to = nullptr;
}

// ---------------------------------------------------------------------------------------
// Small helpers

CELL* BaseBoard::isCell(int column, int row)
{
    // Searches by grid position, not by index, and the column comes first in the arguments. On hex
    // boards the grid is skewed and may hold negative numbers. Null means no cell is there.
    for (int i = 0; i < m_count; ++i)
        if (m_cells[i].m_gridRow == row && m_cells[i].m_gridCol == column)
            return &m_cells[i];
    return nullptr;
}

bool BaseBoard::checkForQueenMove(CELL const* from, CELL const* to) const
{
    if (!from || !to)
        return false;
    for (int d = 0; d < m_dimension; ++d) {
        // The second condition ends the walk on boards whose lines close into a ring.
        for (CELL const* c = from->m_next[d]; c && c != from; c = c->m_next[d]) {
            // Tested before the stone, so an occupied target still counts as reached; only stones
            // in between block the way.
            if (c == to)
                return true;
            if (c->m_stone != STONE_FREE)
                break;
        }
    }
    return false;
}

// Writes `mark` into the free cells that a piece on `cell` could reach. Stones stop the walk and
// are not marked themselves.
void BaseBoard::selectClosedCell(CELL& cell, int kind, TypeAvailable mark)
{
    if (kind == 6) {
        // Kind 6 jumps, so nothing in between matters, and the list ends at its first null.
        for (int k = 0; cell.m_horse[k]; ++k)
            if (cell.m_horse[k]->m_stone == STONE_FREE)
                cell.m_horse[k]->m_available = mark;
        return;
    }
    // Type 0 boards may hold more links than their neighbour count allows, so the count limits
    // them; the other types use exactly their own links.
    const int directions = m_dimensionType == 0 ? m_dimension : m_links;
    for (int d = 0; d < directions; ++d) {
        // Kind 20 goes beyond the first cell only in the odd directions, kind 21 only in
        // the even ones.
        const bool beyond = m_dimensionType != 0 || !((kind == 20 && d % 2 == 0) || (kind == 21 && d % 2 == 1));
        for (CELL* c = cell.m_next[d]; c && c != &cell && c->m_stone == STONE_FREE; c = c->m_next[d]) {
            c->m_available = mark;
            if (!beyond)
                break;
        }
    }
}

// The pointer belongs to the player's record and holds only while that name is unchanged. An empty
// name falls back to a word for the kind of player, a bad side to an empty string.
char const* BaseBoard::getPlayerName(int side) const
{
    if (side < 0 || side > 1)
        return "";
    PlayerRecord const& p = m_players[side];
    if (!p.m_name.empty())
        return p.m_name.c_str();
    return p.m_isComputer ? "Computer" : "Man";
}

// Checks the graph for a cell that is its own neighbour, which would trap a walk along the links.
bool BaseBoard::checkMe() const
{
    for (int i = 0; i < m_count; ++i)
        for (CELL const* n : m_cells[i].m_next)
            if (n && n->m_index == m_cells[i].m_index)
                return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Block configurations

bool BaseBoard::setBlockConfiguration(char const* codes)
{
    // No configuration is a valid choice and closes nothing.
    if (!codes)
        return true;
    auto close = [this](int index) {
        if (index >= 0 && index < m_count)
            m_cells[index].m_stone = STONE_CLOSED;
    };
    if (m_dimension == 6) {
        // The rows above and below the longest mirror each other, so the middle index is the
        // middle cell: 3 of 0 to 6 in a hexagon of seven.
        const int centre = m_count / 2;
        int axis = 0;
        int distance = 0;
        for (char const* p = codes; *p; ++p) {
            const char ch = *p;
            // A letter just chooses the axis for the digits after it. In "b2" the letter sets axis
            // 1 and the digit closes the cells two steps from the centre in directions 1 and 4; a
            // 0 closes the centre itself.
            if (ch == 'a' || ch == 'b' || ch == 'c') {
                axis = ch - 'a';
                continue;
            }
            if (ch >= '0' && ch <= '4')
                distance = ch - '0';
            for (int direction : {axis, axis + 3}) {
                CELL* c = &m_cells[centre];
                // The walk may leave the board, which makes c null and closes nothing on that
                // side.
                for (int k = 0; k < distance && c; ++k)
                    c = c->m_next[direction];
                if (c)
                    close(c->m_index);
            }
        }
        return false;
    }
    // Each code names one cell near the top left corner or on a middle line, and its mirror images
    // are closed with it.
    for (char const* p = codes; *p; ++p) {
        int r, c;
        switch (*p) {
        case 'a':
            r = 1;
            c = 0;
            break;
        case 'b':
            r = 2;
            c = 0;
            break;
        case 'c':
            r = 2;
            c = 1;
            break;
        case 'd':
            r = 0;
            c = 1;
            break;
        case 'e':
            r = 0;
            c = 2;
            break;
        case 'f':
            r = 1;
            c = 2;
            break;
        case 'g':
            r = 1;
            c = 1;
            break;
        case 'h':
            r = 2;
            c = 2;
            break;
        case '1':
            r = m_rows / 2;
            c = 0;
            break;
        case '2':
            r = m_rows / 2;
            c = 1;
            break;
        case '3':
            r = m_rows / 2;
            c = 2;
            break;
        case '4':
            r = 0;
            c = m_cols / 2;
            break;
        case '5':
            r = 1;
            c = m_cols / 2;
            break;
        case '6':
            r = 2;
            c = m_cols / 2;
            break;
        case 'x':
            r = m_rows / 2;
            c = m_rows / 2;
            break;
        default:
            // An unknown code ends the reading, but cells closed by the codes before it stay
            // closed.
            return false;
        }
        // Small boards lack some of the named cells; such a code is skipped and the rest still
        // count.
        if (r >= m_rows || c >= m_cols)
            continue;
        // Mirrors the cell in both directions. On 8 by 8, 'a' is row 1, column 0 and closes cells
        // 8, 15, 48 and 55. On a middle line of odd length some images coincide, which does no
        // harm.
        const int rr = m_rows - 1 - r;
        const int cc = m_cols - 1 - c;
        close(r * m_cols + c);
        close(r * m_cols + cc);
        close(rr * m_cols + c);
        close(rr * m_cols + cc);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Bit masks

void BaseBoard::setBits64()
{
    // Here the cell index is the bit number, so no translation table is needed. A missing
    // neighbour gives 0 and can be combined without a test.
    auto bitOf = [this](CELL const* c) { return c ? m_bit[c->m_index] : 0; };
    for (int i = 0; i < 64; ++i) {
        CELL& cell = m_cells[i];
        cell.m_ownBit = m_bit[i];
        cell.m_horseBits = 0;
        for (int k = 0; cell.m_horse[k]; ++k)
            cell.m_horseBits |= bitOf(cell.m_horse[k]);
        for (int d = 0; d < 8; ++d) {
            cell.m_rayBits[d] = 0;
            // Rays stop at the neighbour count, so with 4 neighbours the diagonal rays stay empty.
            // The near masks further down follow all eight links.
            if (d < m_dimension)
                for (CELL const* c = cell.m_next[d]; c && c != &cell; c = c->m_next[d])
                    cell.m_rayBits[d] |= bitOf(c);
        }
        for (int l = 0; l < 4; ++l)
            cell.m_lineBits[l] = cell.m_rayBits[2 * l] | cell.m_rayBits[2 * l + 1];
        cell.m_nearBits = cell.m_orthoBits = cell.m_diagBits = 0;
        cell.m_rowNearBits = cell.m_colNearBits = 0;
        cell.m_stepDownBits = cell.m_stepDown2Bits = cell.m_downBits = 0;
        cell.m_stepUpBits = cell.m_stepUp2Bits = cell.m_upBits = 0;
        cell.m_diagDownBits = cell.m_diagDown2Bits = cell.m_diagUpBits = cell.m_diagUp2Bits = 0;
        m_area[i] = 0;
        for (int d = 0; d < 8; ++d) {
            CELL const* n = cell.m_next[d];
            if (!n)
                continue;
            const std::uint64_t nb = bitOf(n);
            // The cell two steps on, or 0 at the edge. The masks with a 2 in their name hold both
            // steps and take no account of stones between them.
            const std::uint64_t mb = bitOf(n->m_next[d]);
            m_area[i] |= nb | mb;
            cell.m_nearBits |= nb;
            (d < 4 ? cell.m_orthoBits : cell.m_diagBits) |= nb;
            if (d == 2 || d == 3)
                cell.m_rowNearBits |= nb;
            if (d == 0 || d == 1)
                cell.m_colNearBits |= nb;
            if (d == 1) {
                cell.m_stepDownBits |= nb;
                cell.m_stepDown2Bits |= nb | mb;
                cell.m_downBits |= nb;
            } else if (d == 0) {
                cell.m_stepUpBits |= nb;
                cell.m_stepUp2Bits |= nb | mb;
                cell.m_upBits |= nb;
            } else if (d == 5 || d == 7) {
                cell.m_diagDownBits |= nb;
                cell.m_diagDown2Bits |= nb | mb;
                cell.m_downBits |= nb;
            } else if (d == 4 || d == 6) {
                cell.m_diagUpBits |= nb;
                cell.m_diagUp2Bits |= nb | mb;
                cell.m_upBits |= nb;
            }
        }
        // Together with the knight's moves the area becomes the 5 by 5 block around the cell,
        // without its centre: 8 + 8 + 8 = 24 bits well inside an ordinary 8 by 8 board.
        m_area[i] |= cell.m_horseBits;
        // The side masks join the steps along the row with those in one direction of play; the
        // "All" forms add the diagonals.
        cell.m_sideDownBits = cell.m_rowNearBits | cell.m_stepDownBits;
        cell.m_sideAllDownBits = cell.m_sideDownBits | cell.m_diagDownBits;
        cell.m_sideUpBits = cell.m_rowNearBits | cell.m_stepUpBits;
        cell.m_sideAllUpBits = cell.m_sideUpBits | cell.m_diagUpBits;
        // Copies by bit number, so that code holding just a bit index needs no cell.
        m_near[i] = cell.m_nearBits;
        m_stepDown[i] = cell.m_stepDownBits;
        m_stepUp[i] = cell.m_stepUpBits;
        m_diagDown[i] = cell.m_diagDownBits;
        m_diagUp[i] = cell.m_diagUpBits;
        m_down[i] = m_stepDown[i] | m_diagDown[i];
        m_up[i] = m_stepUp[i] | m_diagUp[i];
    }
    m_allCells = 0;
    for (int i = 0; i < 64; ++i)
        m_allCells |= m_bit[i];
    for (int k = 0; k < 8; ++k) {
        // Row k covers bits 8k to 8k + 7, so row 2 is bits 16 to 23; column 3 is bits 3, 11 and so
        // on up to 59.
        m_rowMask[k] = std::uint64_t(0xFF) << (8 * k);
        m_colMask[k] = 0;
        for (int r = 0; r < 8; ++r)
            m_colMask[k] |= m_bit[8 * r + k];
    }
}

// Lays a smaller board into the top left corner of an 8 by 8 bit grid, so that rows stay eight
// bits apart whatever the board's width.
void BaseBoard::setBitsForSmallBoard()
{
    std::fill(std::begin(m_bitToCell), std::end(m_bitToCell), -1);
    std::fill(std::begin(m_cellToBit), std::end(m_cellToBit), -1);
    for (int k = 0; k < m_count; ++k) {
        CELL const& c = m_cells[k];
        // A board of fewer than 64 cells can still be longer than 8 on one side; cells beyond that
        // get no bit and keep -1 in m_cellToBit.
        if (c.m_row >= 0 && c.m_row < 8 && c.m_col >= 0 && c.m_col < 8) {
            // On a 6 by 6 board, cell 7 lies at row 1, column 1 and gets bit 9. Index and bit
            // differ here, so code must translate through the two tables.
            const int p = 8 * c.m_row + c.m_col;
            m_bitToCell[p] = k;
            m_cellToBit[k] = p;
        }
    }
    // Usable only after the loop above has filled m_cellToBit. Cells without a bit give 0 and drop
    // out of the masks.
    auto bitOf = [this](CELL const* c) {
        if (!c || c->m_index < 0 || c->m_index >= 64 || m_cellToBit[c->m_index] < 0)
            return std::uint64_t(0);
        return m_bit[m_cellToBit[c->m_index]];
    };
    std::fill(std::begin(m_near), std::end(m_near), 0);
    std::fill(std::begin(m_area), std::end(m_area), 0);
    m_allCells = 0;
    for (int k = 0; k < m_count; ++k) {
        CELL& cell = m_cells[k];
        cell.m_ownBit = bitOf(&cell);
        m_allCells |= cell.m_ownBit;
        cell.m_nearBits = 0;
        for (CELL const* n : cell.m_next)
            cell.m_nearBits |= bitOf(n);
        // Rays and lines are formed as in setBits64, but with translated bits.
        for (int d = 0; d < 8; ++d) {
            cell.m_rayBits[d] = 0;
            if (d < m_dimension)
                for (CELL const* c = cell.m_next[d]; c && c != &cell; c = c->m_next[d])
                    cell.m_rayBits[d] |= bitOf(c);
        }
        for (int l = 0; l < 4; ++l)
            cell.m_lineBits[l] = cell.m_rayBits[2 * l] | cell.m_rayBits[2 * l + 1];
    }
}
