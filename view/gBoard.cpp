/*
 * Paints the whole playing area: the background, then the end page, a menu, a text page or the
 * board, chosen in draw() from the application mode and the menu texts. drawBoard() first copies
 * the core's game, engine, layout, selected cells and last move into members, and the drawing
 * steps after it read those members, so they depend on that call having succeeded. It then paints
 * from the bottom up: board picture, grid, extras, marks, stones, move lines, coordinates and the
 * information line. Colours come from g_curStyle, and steps that change the pen, the text height
 * or a shared colour item put the old value back.
 */
#include "view/gBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/myMenuP.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "view/boardColorScheme.h"

GBoard* GBoard::me = nullptr;

namespace {

// Board kinds that get grid lines: all but the chequered, hexagonal, morris and the two
// unused kinds.
bool hasGrid(int kind)
{
    // The list names the exceptions, so a kind added later gets grid lines unless it is entered
    // here.
    switch (kind) {
    case BaseGame::LAYOUT_CHEQUERED:
    case BaseGame::LAYOUT_CHEQUERED_NAMED:
    case BaseGame::LAYOUT_CHEQUERED_SWAPPED:
    case BaseGame::LAYOUT_NO_LAST_MOVE:
    case BaseGame::LAYOUT_HEX:
    case BaseGame::LAYOUT_NO_PICTURE:
    case BaseGame::LAYOUT_MORRIS:
    case BaseGame::LAYOUT_MORRIS_DIAGONALS:
        return false;
    default:
        return true;
    }
}

constexpr STONE_TYPE TYPE_HIDDEN = 33;  // cells of this drawn type show nothing

// The boards drawn as one rectangle.
bool isPlainKind(int kind)
{
    // These are range tests on the values of the layout constants, so reordering the constants
    // changes which boards count as plain. The morris kinds are inside the second range: they get
    // the plain rectangle first and their lines later from drawMorris().
    return (kind >= BaseGame::LAYOUT_SHOGI && kind <= BaseGame::LAYOUT_GRID) ||
           (kind >= BaseGame::LAYOUT_XIANGQI && kind <= BaseGame::LAYOUT_MORRIS_DIAGONALS);
}

// The game's cell name in its move notation.
std::string cellName(CELL const& cell, MoveNotation notation)
{
    std::stringstream out;
    cell.toString(out, notation);
    return out.str();
}

}  // namespace

// The newest board becomes the one reached through GBoard::me, which the drop panels use to draw
// their pieces.
GBoard::GBoard()
{
    m_dropPanels[0].m_side = 0;
    m_dropPanels[1].m_side = 1;
    m_dropPanels[0].m_size = m_dropPanels[1].m_size = 30;
    me = this;
}

GBoard::~GBoard()
{
    // A board built later may have taken over the pointer; destroying this one must not clear it
    // then.
    if (me == this)
        me = nullptr;
}

// The text drawer has its own pointer to the surface and must follow, or pages would go to the old
// one. The former surface is returned so that a caller can put it back.
mylb::MyGraphics* GBoard::set(mylb::MyGraphics* g)
{
    mylb::MyGraphics* before = m_pGraphics;
    m_pGraphics = g;
    m_text.m_graphics = g;
    return before;
}

void GBoard::onNewMode() {}

// The answer false means nothing was drawn, and drawStone() then goes on to its plain shapes.
bool GBoard::drawCheckers(mylb::MyGraphics*, STONE, STONE_TYPE, int, int, int, int) { return false; }

// --- the whole area ---------------------------------------------------------------------

void GBoard::drawTextPage(char const* text, mylb::IRect const& rect)
{
    // The absolute values accept a rectangle whose edges are given in reverse, as on surfaces
    // where y grows upwards.
    const int height = std::abs(rect.bottom - rect.top);
    m_text.setSize(std::abs(rect.right - rect.left), height);
    // A page longer than the area is set in smaller type, with its line gaps in step, until
    // it fits.
    const int textHeight = m_text.m_defaultTextHeight;
    const int lineGap = m_text.m_lineGap;
    // The gap is worked out from the original gap and height at every step, so rounding does not
    // add up: gap 6 at height 20 becomes 6 * 15 / 20 = 4 at height 15. At MIN_PAGE_TEXT_HEIGHT the
    // loop stops even if the page is still too long.
    while (m_text.m_defaultTextHeight > MIN_PAGE_TEXT_HEIGHT && m_text.measure(text) > height) {
        --m_text.m_defaultTextHeight;
        m_text.m_lineGap = lineGap * m_text.m_defaultTextHeight / textHeight;
    }
    m_text.drawText(text);
    // The reduced values belong to this page alone; left in place, they would make the next page
    // start smaller.
    m_text.m_defaultTextHeight = textHeight;
    m_text.m_lineGap = lineGap;
}

void GBoard::draw(mylb::IRect const& rect)
{
    mylb::MyGraphics* g = m_pGraphics;
    if (!g)
        return;
    const int savedTextHeight = m_text.m_defaultTextHeight;
    // Every paint starts from the surface's own pen and text: what a game's hook, a menu or
    // a text page set last time does not colour this one.
    g->setState(mylb::MyGraphicsState());
    // The right and bottom edges are inclusive: the whole area is covered, so nothing of
    // an earlier picture stays at its edge.
    g->drawRectangle(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                     std::abs(rect.right - rect.left) + 1, std::abs(rect.bottom - rect.top) + 1,
                     static_cast<mylb::BaseColorItem const&>(g_curStyle->m_background));

    // Starting from the current mode means that a pass in which no branch draws a page, such as
    // menu mode without a menu, keeps the mode and does not call onNewMode().
    BoardMode mode = m_boardMode;
    XBase* core = XBase::me();
    // The mode is loaded once, so the tests below agree with one another even if it changes during
    // the paint.
    const GAME_MODE appMode = core ? core->m_mode.load() : MODE_PLAY;
    if (appMode == MODE_GAME_OVER) {
        BaseGame const* game = core ? core->m_pGame : nullptr;
        drawTextPage(mylb::getText(game && game->m_singlePlayer ? "end_solitaire_text" : "end_text"), rect);
        mode = BOARD_MODE_TEXT;
    } else if (appMode == MODE_MENU) {
        if (MyMenuP* menu = sg::getMenu()) {
            menu->draw(g, rect);
            mode = BOARD_MODE_MENU;
        }
    } else if (MyMenuP::s_text.empty()) {
        // The board shows when both the menu text and the text code are empty; a text code alone
        // brings up the page stored under it.
        if (MyMenuP::s_textCode.empty()) {
            drawBoard();
            mode = BOARD_MODE_BOARD;
        } else {
            drawTextPage(mylb::getText(MyMenuP::s_textCode), rect);
            mode = BOARD_MODE_TEXT;
        }
    }
    // The hook runs after the new picture has been painted, with m_boardMode already updated, and
    // not on repaints in the same mode.
    if (mode != m_boardMode) {
        m_boardMode = mode;
        onNewMode();
    }
    m_text.m_defaultTextHeight = savedTextHeight;
}

// --- the board ----------------------------------------------------------------------------

bool GBoard::isBoardRow(int row) const
{
    // A negative bound leaves that end open: first 2 and last 7 accept rows 2 to 7, while first -1
    // and last -1 accept every row.
    const int first = m_pGame->m_firstPlayRow;
    const int last = m_pGame->m_lastPlayRow;
    return (first < 0 || row >= first) && (last < 0 || row <= last);
}

void GBoard::drawBoard()
{
    // Snapshot of the core.
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    mylb::MyGraphics* g = m_pGraphics;
    m_pGame = core ? core->m_pGame : nullptr;
    m_pEngine = core ? &core->m_engine : nullptr;
    // With no board, game or surface the layout is set to null, which helpers such as
    // hexHalfWidth() and isRaisedMineCell() test for, and the last-move pointers do not keep cells
    // of an earlier board.
    if (!board || !m_pGame || !g) {
        m_pLayout = nullptr;
        m_pLastFrom = m_pLastTo = nullptr;
        return;
    }
    m_pLayout = &board->m_output;
    m_pSelectedFrom = board->m_from;
    m_pSelectedTo = board->m_to;
    m_boardKind = board->m_layout;
    m_isGrid = hasGrid(m_boardKind);

    // The last move applied.
    int lastFromIndex = -1, lastToIndex = -1;
    // The index counts the moves applied, so the last one sits just before it: index 3 reads
    // m_history[2]. The upper test keeps the read inside the array.
    const int index = m_pEngine->m_moveIndex;
    if (index > 0 && index <= XEngine::HISTORY_SIZE) {
        lastFromIndex = m_pEngine->m_history[index - 1].from;
        lastToIndex = m_pEngine->m_history[index - 1].to;
    }
    // While a position is being set up, the last move is not marked and no move lines are drawn.
    const bool setup = board->m_setupState == 1;
    CELL* lastFrom = setup ? nullptr : board->cell(lastFromIndex);
    CELL* lastTo = setup ? nullptr : board->cell(lastToIndex);
    m_pLastFrom = lastFrom;
    m_pLastTo = lastTo;
    // Lines need a game whose moves go from cell to cell, and either a last move with both ends
    // known or a piece already picked up.
    bool lineFlag =
        !setup && m_pGame->m_moveKind == BaseGame::MOVES_FROM_TO && ((lastFromIndex >= 0 && lastToIndex >= 0) || m_pSelectedFrom != nullptr);

    // The board picture by kind.
    const int kind = m_boardKind;
    // The picture comes first because its filled areas would cover the grid and everything else.
    // LAYOUT_NO_LAST_MOVE gets no picture here and also switches the move lines off.
    if (kind == BaseGame::LAYOUT_CHEQUERED || kind == BaseGame::LAYOUT_CHEQUERED_NAMED ||
        kind == BaseGame::LAYOUT_CHEQUERED_SWAPPED)
        drawCheckeredBoard(lastFrom, lastTo);
    else if (isPlainKind(kind))
        drawPlainBoard(lastFromIndex, lastToIndex);
    else if (kind == BaseGame::LAYOUT_NO_LAST_MOVE)
        lineFlag = false;
    else if (kind == BaseGame::LAYOUT_HEX)
        drawHexBoard();
    else if (kind == BaseGame::LAYOUT_SUDOKU)
        drawSudokuBoard();

    // drawGrid() returns at once for kinds without a grid, so it can be called for every board.
    drawGrid();
    drawExtras();
    if (kind == BaseGame::LAYOUT_MORRIS || kind == BaseGame::LAYOUT_MORRIS_DIAGONALS)
        drawMorris(lastFrom, lastTo, lastFromIndex, lastToIndex);
    else if (kind == BaseGame::LAYOUT_PATHS)
        drawGrayBluePaths();
    // The cell layers; the move lines lie under the marks of the cells a piece may go to.
    drawMark();
    drawStones(0);
    drawMoveLines(lineFlag, lastFrom, lastTo, setup);
    drawAvailableMark();
    drawBoardCoord();
    drawInfoLine();
}

void GBoard::drawCheckeredBoard(CELL const* lastFrom, CELL const* lastTo)
{
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    BoardColorScheme& s = *g_curStyle;
    const int cw = o.cellWidth, ch = o.cellHeight;
    int top = o.top, height = o.bottom - o.top;
    const int r0 = m_pGame->m_firstPlayRow;
    // Rows outside play are cut off equally at both ends: with first row 2 and cells 40 high, the
    // top moves down by 80 and the height drops by 160.
    if (r0 > 0) {
        top += r0 * ch;
        height -= 2 * r0 * ch;
    }
    g.drawRectangle(o.left, top, o.right - o.left, height, static_cast<mylb::BaseColorItem const&>(s.m_board));
    // The dark cells: LAYOUT_CHEQUERED_SWAPPED swaps them; elsewhere they are the game's (the cells its men
    // stand on, in draughts always the dark ones).
    const int oddA = m_boardKind == BaseGame::LAYOUT_CHEQUERED_SWAPPED ? 1 : m_pGame->m_darkParity;
    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        if (!isBoardRow(c.m_row))
            continue;
        // Cells whose row and column add up to the chosen parity take the A colours. With oddA 1,
        // row 0 column 1 is an A cell and row 0 column 0 a B cell.
        const bool parityA = (c.m_row + c.m_col) % 2 == oddA;
        const int x = c.m_centerX - cw / 2, y = c.m_centerY - ch / 2;
        mylb::MyBaseImage* tile = parityA ? s.m_tileA : s.m_tileB;
        if (tile) {
            g.drawRectangle(x, y, cw, ch, *tile);
            g.drawRectangle(x, y, cw, ch, 0, 0, 0, 1);
        } else {
            g.drawRectangle(x, y, cw, ch, static_cast<mylb::BaseColorItem const&>(parityA ? s.m_cellA : s.m_cellB));
        }
    }
    // The frames need a second pass: drawn along with the cells, they would be partly covered by
    // neighbours filled afterwards.
    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        if (!isBoardRow(c.m_row))
            continue;
        // Cells are compared by address, so a null selection or last move simply matches nothing.
        if (&c != m_pSelectedFrom && &c != m_pSelectedTo && &c != lastFrom && &c != lastTo)
            continue;
        const bool parityA = (c.m_row + c.m_col) % 2 == oddA;
        g.drawBorder(c.m_centerX - cw / 2, c.m_centerY - ch / 2, cw, ch, parityA ? s.m_frameA : s.m_frameB);
    }
}

// Selected cells are filled before those of the last move, so a cell that is both ends up with the
// last-move colour on top. Null cells are skipped, which covers a missing selection and a move
// without a starting cell.
void GBoard::fillCellsOf(int lastFrom, int lastTo)
{
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard* board = XBase::me()->m_pBoard;
    BoardColorScheme& s = *g_curStyle;
    const int cw = m_pLayout->cellWidth, ch = m_pLayout->cellHeight;
    for (CELL const* c : {static_cast<CELL const*>(m_pSelectedFrom), static_cast<CELL const*>(m_pSelectedTo)})
        if (c)
            g.drawRectangle(c->m_left, c->m_top, cw, ch, static_cast<mylb::BaseColorItem const&>(s.m_selectedCell));
    for (int index : {lastTo, lastFrom})
        if (CELL const* c = board->cell(index))
            g.drawRectangle(c->m_left, c->m_top, cw, ch, static_cast<mylb::BaseColorItem const&>(s.m_lastMoveCell));
}

void GBoard::drawPlainBoard(int lastFrom, int lastTo)
{
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BoardColorScheme& s = *g_curStyle;
    if (s.m_tileBoard) {
        g.drawRectangle(o.left, o.top, o.right - o.left, o.bottom - o.top, *s.m_tileBoard);
        g.drawRectangle(o.left, o.top, o.right - o.left, o.bottom - o.top, 0, 0, 0, 1);
    } else {
        g.drawRectangle(o.left, o.top, o.right - o.left, o.bottom - o.top,
                        static_cast<mylb::BaseColorItem const&>(s.m_board));
    }
    // The fills go on before drawGrid() runs, so the grid lines stay visible across the
    // highlighted cells.
    fillCellsOf(lastFrom, lastTo);
}

int GBoard::hexHalfWidth() const
{
    // Neighbours in a row stand one cell width and a pixel from the middle of their edge.
    return m_pLayout ? m_pLayout->cellWidth + 1 : 0;
}

void GBoard::drawHexBoard()
{
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    BoardColorScheme& s = *g_curStyle;
    const int cw = m_pLayout->cellWidth;
    // Hexagons as wide as the cells stand apart: one that reaches its neighbours leaves no
    // gap between them.
    const int half = hexHalfWidth();
    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        const bool selected = &c == m_pSelectedFrom || &c == m_pSelectedTo;
        g.drawH(c.m_centerX, c.m_centerY, half, selected ? s.m_selectedCell : s.m_board);
    }
    if (!m_pGame->m_hexCellNames)
        return;
    // The names of the free cells in small type in their top corner, inside the edges and
    // above the mark in the middle; a piece hides its cell's name.
    const int height = std::max(7, cw * 7 / 20);
    const int saved = g.setTextHeight(height);
    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        // A cell of the hidden type shows no piece, so it keeps its name even when a stone is
        // recorded there.
        if (c.m_drawnStone != STONE_FREE && c.m_drawnType != TYPE_HIDDEN)
            continue;
        const std::string name = cellName(c, m_pGame->m_notation);
        // With cell width 40 and text height 14 the box starts 24 + 7 = 31 above the centre and
        // ends 17 above it, which leaves the middle clear.
        g.drawText(c.m_centerX - half, c.m_centerY - cw * 3 / 5 - height / 2, 2 * half, height, name.c_str(),
                   TEXT_CENTRED);
    }
    g.setTextHeight(saved);
}

void GBoard::drawSudokuBoard()
{
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BoardColorScheme& s = *g_curStyle;
    const int cw = o.cellWidth, ch = o.cellHeight;
    // The nine 3 by 3 boxes alternate in colour: corners and centre have an even r + c and take
    // cell colour A, the other four take B.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.drawRectangle(o.left + 3 * cw * c, o.top + 3 * ch * r, 3 * cw, 3 * ch,
                            static_cast<mylb::BaseColorItem const&>((r + c) % 2 == 0 ? s.m_cellA : s.m_cellB));
    // The chosen cell gets a 6 by 6 dot at its centre instead of a full fill, so the colour of its
    // box stays visible.
    if (CELL const* t = m_pSelectedTo)
        g.drawRectangle(t->m_centerX - 3, t->m_centerY - 3, 6, 6,
                        static_cast<mylb::BaseColorItem const&>(s.m_availableMark));
}

void GBoard::drawGrid()
{
    if (!m_isGrid || !m_pLayout)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    const int kind = m_boardKind;
    const int cw = o.cellWidth, ch = o.cellHeight;
    // On inset boards the lines start half a cell in and run through the cell centres, so pieces
    // stand on the crossings; on the others the lines are the cell borders.
    const bool inset =
        kind == BaseGame::LAYOUT_LINES || kind == BaseGame::LAYOUT_PENTE || kind == BaseGame::LAYOUT_XIANGQI;
    // One line per row or column leaves the far edges open; LAYOUT_GRID adds the closing lines, so
    // 8 rows get 9.
    const int extra = kind == BaseGame::LAYOUT_GRID ? 1 : 0;

    // Horizontal lines, one per row.
    const int hx0 = inset ? o.left + ch / 2 : o.left;
    const int hx1 = inset ? o.right - ch / 2 : o.right;
    int y = inset ? o.top + ch / 2 : o.top;
    for (int i = 0; i < board.m_rows + extra; ++i, y += ch)
        g.drawLine(hx0, y, hx1, y);

    // Vertical lines, one per column; xiangqi leaves the river open.
    const int vy0 = inset ? o.top + ch / 2 : o.top;
    const int vy1 = inset ? o.bottom - ch / 2 : o.bottom;
    int riverY = 0;
    if (kind == BaseGame::LAYOUT_XIANGQI) {
        // Cells are numbered nine to a row, so 36 and 45 begin the rows on either side of the
        // river. The numbering direction decides which of them is the upper bank; the lines stop
        // there and resume one cell height lower.
        CELL* bank = const_cast<BaseBoard&>(board).cell(board.m_rowsFromTop ? 36 : 45);
        riverY = bank ? bank->m_centerY + 1 : 0;
    }
    int x = inset ? o.left + cw / 2 : o.left;
    for (int i = 0; i < board.m_cols + extra; ++i, x += cw) {
        if (kind == BaseGame::LAYOUT_XIANGQI) {
            g.drawLine(x, vy0, x, riverY);
            g.drawLine(x, riverY + ch, x, vy1);
        } else {
            g.drawLine(x, vy0, x, vy1);
        }
    }

    // The palaces.
    if (kind == BaseGame::LAYOUT_XIANGQI) {
        // Two diagonals cross each palace. Cell 3 is row 0, column 3, and cell 23 is row 2, column
        // 5; the last two calls do the same in rows 7 to 9.
        lineBetween(3, 23);
        lineBetween(5, 21);
        lineBetween(86, 66);
        lineBetween(84, 68);
    }
}

// Joins the centres of two cells given by index. A pair with a missing cell draws nothing, so
// tables of fixed indices need no checks of their own.
void GBoard::lineBetween(int a, int b)
{
    BaseBoard* board = XBase::me()->m_pBoard;
    CELL const* ca = board->cell(a);
    CELL const* cb = board->cell(b);
    if (ca && cb)
        m_pGraphics->drawLine(ca->m_centerX, ca->m_centerY, cb->m_centerX, cb->m_centerY);
}

bool GBoard::isRaisedMineCell(CELL const& c) const
{
    if (!m_pLayout || !m_pGame || !m_pGame->m_minesBoard || c.m_available != CELL_NOT_AVAILABLE)
        return false;
    // Below these widths the raised shape would be too small: a hexagon is drawn with cw - 8, at
    // least 5 here, and a square with cw - 16, at least 10.
    return m_pGame->m_dimension == 6 ? m_pLayout->cellWidth >= 13 : m_pLayout->cellWidth >= 26;
}

void GBoard::drawExtras()
{
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BaseBoard* board = XBase::me()->m_pBoard;
    BoardColorScheme& s = *g_curStyle;
    const int kind = m_boardKind;
    const int cw = o.cellWidth, ch = o.cellHeight;

    // Names are written when play starts at the first row; the cells that are never available stay
    // blank.
    if ((kind == BaseGame::LAYOUT_CHEQUERED_NAMED || kind == BaseGame::LAYOUT_CHEQUERED_SWAPPED) &&
        m_pGame->m_firstPlayRow < 1) {
        // Cell names in the cells.
        for (int i = 0; i < board->m_count; ++i) {
            CELL const& c = board->m_cells[i];
            if (c.m_available != CELL_NEVER_AVAILABLE)
                g.drawText(c.m_left + 4, c.m_top + g.m_textHeight + 4, cellName(c, m_pGame->m_notation).c_str());
        }
    } else if (m_pGame->m_minesBoard) {
        // The raised cells of the minesweeper.
        const int width = s.m_frameA.m_borderWidth;
        // The frame item belongs to the shared colour scheme, so its width is borrowed for this
        // loop and restored after it. The change must come before the copy below, which takes over
        // the width of 1.
        s.m_frameA.m_borderWidth = 1;
        const bool hex = m_pGame->m_dimension == 6;
        // The mine that was opened lies on red.
        static double red[4] = {0.9, 0.1, 0.1, 1.0};
        // The copy shares the frame colour but points to red for its fill. The array is static, so
        // the pointer stays valid, and a stop count of 0 is used for a single solid colour.
        mylb::BaseColorItem blast = s.m_frameA;
        blast.m_colors = red;
        blast.m_count = 0;
        for (int i = 0; i < board->m_count; ++i) {
            CELL const& c = board->m_cells[i];
            if (!isRaisedMineCell(c))
                continue;
            const bool mine = c.m_drawnStone == 0 && c.m_drawnType != 0;
            mylb::BaseColorItem const& fill = mine ? blast : s.m_frameA;
            if (hex)
                g.drawH(c.m_centerX, c.m_centerY, cw - 8, fill);
            else
                g.drawRectangle(c.m_centerX - cw / 2 + 8, c.m_centerY - ch / 2 + 8, cw - 16, ch - 16, fill);
        }
        s.m_frameA.m_borderWidth = width;
    } else if (kind == BaseGame::LAYOUT_PENTE && (board->m_rows == 19 || board->m_rows == 15)) {
        // Star points of the pente boards.
        static const int big[][2] = {{3, 3},  {15, 3}, {3, 15}, {15, 15}, {3, 9},  {9, 3},
                                     {9, 15}, {15, 9}, {6, 6},  {6, 12},  {12, 6}, {12, 12}};
        static const int small[][2] = {{3, 3}, {11, 3}, {3, 11}, {11, 11}};
        const bool nineteen = board->m_rows == 19;
        const int n = nineteen ? 12 : 4;
        for (int k = 0; k < n; ++k) {
            const int* rc = nineteen ? big[k] : small[k];
            // The table is picked by the number of rows alone, so a board with fewer columns must
            // skip the points beyond its edge: 15 rows by 10 columns leaves out {3, 11} and {11,
            // 11}. The test also keeps the lookup inside m_cellAt.
            if (rc[0] >= MAX_BOARD_SIDE || rc[1] >= MAX_BOARD_SIDE || rc[1] >= board->m_cols)
                continue;
            CELL const* c = board->cell(board->m_cellAt[rc[0]][rc[1]]);
            if (c)
                g.drawEllipse(c->m_centerX - 5, c->m_centerY - 5, 10, 10, s.m_frameB);
        }
    }
}

void GBoard::drawMorris(CELL const* lastFrom, CELL const* lastTo, int lastFromIndex, int lastToIndex)
{
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard* board = XBase::me()->m_pBoard;
    BoardColorScheme& s = *g_curStyle;
    const int n = board->m_cols;
    const int N = board->m_count;
    // The index pairs follow from the side n and the cell count N. With n = 7 and N = 49 the first
    // four join the corners 0, 6, 48 and 42, the next four the ring 8, 12, 40, 36, then the ring
    // 16, 18, 32, 30. The last four join the middles of the sides across the rings, such as 3 to
    // 17 and 23 to 21.
    const int pairs[][2] = {
        {0, n - 1},
        {n - 1, N - 1},
        {0, N - n},
        {N - 1, N - n},
        {n + 1, 2 * n - 2},
        {2 * n - 2, N - n - 2},
        {n + 1, N - 2 * n + 1},
        {N - n - 2, N - 2 * n + 1},
        {2 * n + 2, 3 * n - 3},
        {3 * n - 3, N - 2 * n - 3},
        {2 * n + 2, N - 3 * n + 2},
        {N - 2 * n - 3, N - 3 * n + 2},
        {n / 2, n / 2 + 2 * n},
        {N - n / 2 - 1, N - n / 2 - 1 - 2 * n},
        {N / 2 - 1, N / 2 - n / 2},
        {N / 2 + 1, N / 2 + n / 2},
    };
    for (auto const& p : pairs)
        lineBetween(p[0], p[1]);
    // Unlike the pairs above, these corner lines use fixed numbers that fit a board of 7 by 7: 0
    // to 16 runs from row 0, column 0 to row 2, column 2.
    if (m_boardKind == BaseGame::LAYOUT_MORRIS_DIAGONALS) {
        lineBetween(0, 16);
        lineBetween(6, 18);
        lineBetween(42, 30);
        lineBetween(48, 32);
    }
    const int r = m_pGame->m_dotSize;
    // The discs are drawn after the lines so that they cover the joints. Cells that are never
    // available are no points of the board and get none.
    for (int i = N - 1; i >= 0; --i) {
        CELL const& c = board->m_cells[i];
        if (c.m_available == CELL_NEVER_AVAILABLE)
            continue;
        g.drawEllipse(c.m_centerX - r, c.m_centerY - r, 2 * r, 2 * r, s.m_neutral);
        if (&c == m_pSelectedFrom || &c == m_pSelectedTo || &c == lastFrom || &c == lastTo)
            g.drawEllipse(c.m_centerX - r / 2, c.m_centerY - r / 2, r, r, s.m_availableMark);
    }
    fillCellsOf(lastFromIndex, lastToIndex);
}

void GBoard::drawGrayBluePaths()
{
    // Each path lists 18 cells of a 9 by 9 board and is drawn as 17 lines, ending in the centre
    // cell 40. The second is the first turned by half a circle: its entries are 80 minus those
    // above, as 76 = 80 - 4.
    static const int paths[2][18] = {
        {4, 12, 21, 30, 38, 28, 37, 36, 46, 54, 55, 64, 56, 66, 57, 58, 48, 40},
        {76, 68, 59, 50, 42, 52, 43, 44, 34, 26, 25, 16, 24, 14, 23, 22, 32, 40},
    };
    for (auto const& path : paths)
        for (int k = 0; k + 1 < 18; ++k)
            lineBetween(path[k], path[k + 1]);
    BaseBoard* board = XBase::me()->m_pBoard;
    if (CELL const* c = board->cell(40)) {
        // The centre mark is a tenth of the cell width but at least 4: width 70 gives 7, width 30
        // gives 4.
        const int side = std::max(m_pLayout->cellWidth / 10, 4);
        m_pGraphics->drawRectangle(c->m_centerX - side / 2, c->m_centerY - side / 2, side, side,
                                   static_cast<mylb::BaseColorItem const&>(g_curStyle->m_centreMark));
    }
}

// A false result from the game's drawLine() means its own lines replace the standard ones.
// Otherwise the last move is drawn, then the line of the current selection. Without lineFlag the
// selection line appears just before the first move and outside setup.
void GBoard::drawMoveLines(bool lineFlag, CELL const* lastFrom, CELL const* lastTo, bool setup)
{
    bool selection = false;
    if (lineFlag) {
        // The game's own lines leave the pen as they found it.
        const mylb::MyGraphicsState before = m_pGraphics->state();
        const bool more = m_pGame->drawLine(m_pGraphics);
        m_pGraphics->setState(before);
        if (!more)
            return;
        if (lastFrom && lastTo)
            drawMoveLine(lastFrom->m_centerX, lastFrom->m_centerY, lastTo->m_centerX, lastTo->m_centerY, 0);
        selection = true;
    } else {
        selection = !setup && m_pEngine->m_moveIndex == 0;
    }
    if (selection && m_pSelectedFrom && m_pSelectedTo)
        drawMoveLine(m_pSelectedFrom->m_centerX, m_pSelectedFrom->m_centerY, m_pSelectedTo->m_centerX,
                     m_pSelectedTo->m_centerY, 1);
}

void GBoard::drawMoveLine(int x1, int y1, int x2, int y2, int selection)
{
    mylb::MyGraphics& g = *m_pGraphics;
    const int savedWidth = g.m_penWidth;
    const mylb::MyRGB savedColor = g.m_penColor;
    // A last move is drawn twice as thick as a selection; m_lineFactor scales both.
    g.m_penWidth = (selection ? 1 : 2) * m_lineFactor;
    mylb::MyRGB const& c = selection ? g_curStyle->m_selectionLine : g_curStyle->m_lastMoveLine;
    g.setPenColor(c.r, c.g, c.b);
    g.drawLine(x1, y1, x2, y2);

    // The arrow head at the middle of the line.
    const int dx = x2 - x1, dy = y2 - y1;
    const int mx = x1 + dx / 2, my = y1 + dy / 2;
    const int L = (m_pLayout ? m_pLayout->cellWidth : 0) / 4;
    // Two strokes run back from the middle, half as far sideways as along the line. For (0,0) to
    // (80,0) with cell width 40, L is 10 and the angle 0, so from (40,0) they reach (30,5) and
    // (30,-5). A line of no length is harmless, since atan2 of two zeros gives 0.
    const double a = std::atan2(static_cast<double>(dy / 2), static_cast<double>(dx / 2));
    const double cs = std::cos(a), sn = std::sin(a);
    g.drawLine(mx, my, mx + static_cast<int>(-L * cs - L * sn / 2), my + static_cast<int>(L * cs / 2 - L * sn));
    g.drawLine(mx, my, mx + static_cast<int>(L * sn / 2 - L * cs), my - static_cast<int>(L * sn + L * cs / 2));

    g.m_penWidth = savedWidth;
    g.setPenColor(savedColor.r, savedColor.g, savedColor.b);
}

void GBoard::drawInfoLine()
{
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    const int cw = o.cellWidth, ch = o.cellHeight;
    int top = o.bottom;
    // Sudoku has an extra row drawn below the board, so the information line moves down by one
    // cell height.
    if (m_boardKind == BaseGame::LAYOUT_SUDOKU) {
        drawRow();
        top = o.bottom + ch;
    }
    const bool mines = m_pGame->m_minesBoard;
    if (!mines && !m_pGame->isStoneInfo())
        return;

    const int saved = g.setTextHeight(std::max(12, ch / 3));
    // The small pieces are half a cell wide, up to 25: cell width 40 gives 20, width 60 gives 25.
    const int s = cw / 2 <= 25 ? cw / 2 : 25;
    int x, y;
    // On hexagonal boards the line is placed from the bottom left corner of the whole area,
    // elsewhere from the lower edge of the board.
    if (m_pGame->m_dimension == 6) {
        x = s;
        y = o.height - s;
    } else {
        x = o.left;
        y = top + s;
    }
    // y is the middle of the line, where the pieces are centred; text is placed by its baseline,
    // half a text height lower.
    const int baseline = y + g.m_textHeight / 2;
    // Room for four digits is reserved whatever the count, so the parts beside it do not shift as
    // the number grows.
    const int w0000 = g.getTextWidth("0000");
    char number[16];
    char const* info = m_pGame->getStoneInfoText();
    if (mines) {
        drawStone(&g, m_pGame->m_infoType, 1, x + w0000, y, s, s, 0);
        std::snprintf(number, sizeof number, "%d", m_pGame->getStoneInfo(1));
        const int tx = x + w0000 + s;
        g.drawText(tx, baseline, number);
        // The count and its text read as words of one line, one blank apart.
        if (info)
            g.drawText(tx + g.getTextWidth(number) + g.getTextWidth(" "), baseline, info);
    } else {
        // The text comes first and pushes the counts right by its width and two digits; without a
        // text they start at x.
        if (info) {
            g.drawText(x, baseline, info);
            x += g.getTextWidth(info) + g.getTextWidth("00");
        }
        if (m_pGame->isStoneCountInfo()) {
            drawStone(&g, m_pGame->m_infoType, 0, x, y, s, s, 0);
            std::snprintf(number, sizeof number, "%d", m_pGame->getStoneInfo(0));
            g.drawText(x + s, baseline, number);
            // A one-player puzzle has no second side to count.
            if (!m_pGame->m_singlePlayer) {
                // The second count starts after the first piece, its four digits and a gap of one
                // piece: with x 10, s 20 and digits 40 wide, the piece is centred at 90 and its
                // number starts at 110.
                const int x1 = x + s + w0000 + s;
                drawStone(&g, m_pGame->m_infoType, 1, x1, y, s, s, 0);
                std::snprintf(number, sizeof number, "%d", m_pGame->getStoneInfo(1));
                g.drawText(x1 + s, baseline, number);
            }
        }
    }
    g.setTextHeight(saved);
}
