// The layers the board painter draws cell by cell: marks, pieces with their animations and
// numbers, availability marks, the side indicator with the coordinates, the sudoku digit row.
#include <algorithm>
#include <cstdio>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "view/boardColorScheme.h"
#include "view/gBoard.h"

namespace {

constexpr STONE_TYPE TYPE_HIDDEN = 33;  // cells of this drawn type show nothing
char const* const kLetters = "abcdefghijklmnopqrstuvwxyz";

mylb::BaseColorItem const& item(SchemeColor const& c) { return c; }

// The captured form of a side's stone and back.
STONE blinkSwap(STONE s)
{
    switch (s) {
    case 0:
        return 7;
    case 7:
        return 0;
    case 1:
        return 8;
    case 8:
        return 1;
    default:
        return s;
    }
}

// The text centred on x with its baseline half the text height below y.
void drawCentred(mylb::MyGraphics& g, int x, int y, char const* text)
{
    g.drawText(x - g.getTextWidth(text) / 2, y + g.m_textHeight / 2, text);
}

void setTextColor(mylb::MyGraphics& g, mylb::MyRGB const& c) { g.setTextColor(c.r, c.g, c.b); }

// The toolkit's flags for text at the right of its box, centred vertically.
constexpr unsigned int TEXT_RIGHT_CENTRED = 0x82;

// Pixels of the rim round an availability mark.
constexpr int MARK_RIM = 2;

// White round a dark item, black round a light one.
mylb::BaseColorItem const& contrastOf(mylb::BaseColorItem const& it)
{
    static SchemeColor white, black;
    white.reset(0, 0, 0);
    white.setStop(0, 1, 1, 1);
    black.reset(0, 0, 0);
    black.setStop(0, 0, 0, 0);
    const int n = it.m_count < 1 ? 1 : it.m_count;
    double light = 0;
    for (int i = 0; i < n; ++i)
        light += (0.299 * it.m_colors[4 * i] + 0.587 * it.m_colors[4 * i + 1] + 0.114 * it.m_colors[4 * i + 2]) / n;
    return light < 0.5 ? white : black;
}

// The same as a text colour: white on a dark item, black on a light one.
mylb::MyRGB textColourOn(mylb::BaseColorItem const& it)
{
    double const* c = contrastOf(it).m_colors;
    return c[0] > 0.5 ? mylb::MyRGB{255, 255, 255, 0} : mylb::MyRGB{};
}

}  // namespace

void GBoard::drawMark()
{
    if (!m_pLayout || !m_pGame)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    BoardColorScheme const& s = *g_curStyle;
    const int cw = m_pLayout->cellWidth, ch = m_pLayout->cellHeight;
    const int style = m_pGame->m_cellMarkStyle;

    if (style == BaseGame::CELL_MARK_NUMBERS) {
        const int saved = g.setTextHeight(ch >= 20 ? ch / 2 : 8);
        const mylb::MyRGB color = g.m_textColor;
        char text[16];
        for (int i = 0; i < board.m_count; ++i) {
            CELL const& c = board.m_cells[i];
            if (c.m_value == 0 && c.m_value2 == 0)
                continue;
            if (c.m_value != 0) {
                // A minesweeper's count stands on its raised cell in white on a dark
                // colour, in black on a light one.
                const mylb::MyRGB ink = isRaisedMineCell(c) ? textColourOn(s.m_frameA) : mylb::MyRGB{};
                g.setTextColor(ink.r, ink.g, ink.b);
                std::snprintf(text, sizeof text, "%d", c.m_value);
                drawCentred(g, c.m_centerX, c.m_centerY, text);
            }
            if (c.m_value2 != 0) {
                g.setTextColor(127, 127, 127);
                std::snprintf(text, sizeof text, "%d", c.m_value2);
                drawCentred(g, c.m_centerX, c.m_centerY, text);
            }
        }
        g.setTextHeight(saved);
        setTextColor(g, color);
        return;
    }

    for (int i = 0; i < board.m_count; ++i) {
        CELL const& c = board.m_cells[i];
        // The mark number; games that keep it in the first number field use that.
        const int v = c.m_mark != 0 ? c.m_mark : c.m_value;
        if (v <= 0 || v > 12)
            continue;
        SchemeColor const& color = s.m_mark[v <= 6 ? v - 1 : v - 7];
        const int x = c.m_centerX, y = c.m_centerY;
        switch (style) {
        case BaseGame::CELL_MARK_SQUARE:
            g.drawRectangle(x - cw / 4, y - ch / 4, cw / 2, ch / 2, item(color));
            break;
        case BaseGame::CELL_MARK_SMALL_SQUARE:
            // A rim of the opposite lightness: the dot shows on light and dark cells alike.
            g.drawRectangle(x - cw / 12 - MARK_RIM, y - ch / 12 - MARK_RIM, cw / 6 + 2 * MARK_RIM,
                            ch / 6 + 2 * MARK_RIM, contrastOf(color));
            g.drawRectangle(x - cw / 12, y - ch / 12, cw / 6, ch / 6, item(color));
            break;
        case BaseGame::CELL_MARK_FRAME: {
            // On a selected cell or a cell of the last move the colour stays inside a band
            // of the highlight drawn under it, so both show.
            const bool lit = &c == m_pSelectedFrom || &c == m_pSelectedTo || &c == m_pLastFrom || &c == m_pLastTo;
            const int inset = lit ? std::max(HIGHLIGHT_BAND, cw / 5) : 1;
            g.drawRectangle(x + inset - cw / 2, y + inset - ch / 2, cw - 2 * inset, ch - 2 * inset, item(color));
            // Inside the filled rectangle, its outline too: off the grid lines.
            if (v >= 7)
                g.drawEllipse(x + 2 - cw / 2, y + 2 - ch / 2, cw / 2 - 3, ch / 2 - 3, color);
            break;
        }
        case BaseGame::CELL_MARK_DISC:
            g.drawEllipse(x - cw / 4, y - ch / 4, cw / 2, ch / 2, color);
            break;
        default:
            break;
        }
    }
}

int GBoard::pieceBox(BaseGame const& game, int cellSize) { return game.m_dimension == 6 ? cellSize * 3 / 2 : cellSize; }

int GBoard::pieceSize() const
{
    if (!m_pLayout || !m_pGame)
        return 0;
    return pieceBox(*m_pGame, std::min(m_pLayout->cellWidth, m_pLayout->cellHeight));
}

void GBoard::drawStones(int /*which*/)
{
    if (!m_pLayout || !m_pGame)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard& board = *XBase::me()->m_pBoard;
    BoardColorScheme const& scheme = *g_curStyle;
    const int s = pieceSize();
    if (s <= 0)
        return;
    const int half = m_pLayout->stoneSize;  // the half-animation length
    // Move numbers as large as three digits allow on a stone, never below the old size.
    int numberHeight = half / 3;
    if (m_pGame->m_showMoveNumber && !m_pGame->m_showTag && !m_pGame->m_showStoneNumber) {
        const int saved = g.m_textHeight;
        int h = s * 9 / 20;
        for (; h > numberHeight; --h) {
            g.setTextHeight(h);
            if (g.getTextWidth("888") <= s * 4 / 5)
                break;
        }
        g.setTextHeight(saved);
        numberHeight = std::max(numberHeight, h);
    }
    m_offBoard = false;
    for (int i = board.m_count - 1; i >= 0; --i) {
        CELL& c = board.m_cells[i];
        if (c.m_drawnType == TYPE_HIDDEN || c.m_drawnStone == STONE_FREE)
            continue;
        int x = c.m_centerX, y = c.m_centerY;
        int size = s, squeeze = 0;
        STONE stone = c.m_drawnStone;
        bool shown = true;
        bool centreDisc = false;
        switch (c.m_animation) {
        case ANIMATION_FLASH: {
            const int before = c.m_animationSteps;
            c.m_drawnStone = blinkSwap(c.m_drawnStone);
            --c.m_animationSteps;
            if (before < 2) {
                c.m_drawnStone = c.m_stone;
                c.m_animation = ANIMATION_NONE;
                shown = false;
            } else {
                shown = c.m_drawnStone == 0 || c.m_drawnStone == 1;
            }
            stone = c.m_drawnStone;
            break;
        }
        case ANIMATION_SLIDE:
            x = c.m_animX;
            y = c.m_animY;
            break;
        case ANIMATION_HALF_TURN:
            size = c.m_animationSteps;
            if (c.m_animationSteps < 3) {
                c.m_animation = ANIMATION_NONE;
                c.m_drawnStone = c.m_stone;
                stone = c.m_drawnStone;
                centreDisc = true;
            }
            break;
        case ANIMATION_TURN: {
            const int k = c.m_animationSteps;
            if (k > half) {
                stone = stone == 0 ? 1 : 0;
                squeeze = 2 * half - k;
            } else if (k < half) {
                squeeze = k;
            }
            break;
        }
        case ANIMATION_NONE:
            centreDisc = true;
            break;
        default:
            break;
        }
        if (centreDisc && m_pGame->m_neutralCentreDisc) {
            const int d = s - s / 4;
            g.drawRectangle(c.m_centerX - d / 2, c.m_centerY - d / 2, d, d, item(scheme.m_neutral));
        }
        if (!shown)
            continue;
        drawStone(&g, c.m_drawnType, stone, x, y, size, size, squeeze);

        // Numbers on the pieces.
        int number = 0;
        bool numbered = false;
        if (m_pGame->m_showTag || m_pGame->m_showStoneNumber) {
            number = c.m_tag;
            numbered = true;
        } else if (m_pGame->m_showMoveNumber) {
            number = c.m_moveNumber;
            numbered = true;
        }
        if (numbered) {
            const int saved = g.setTextHeight(numberHeight);
            if (stone == 0 || stone == 4)
                setTextColor(g, scheme.m_stoneText[0]);
            else if (stone == 1 || stone == 5)
                setTextColor(g, scheme.m_stoneText[1]);
            char text[16];
            std::snprintf(text, sizeof text, "%d", number);
            drawCentred(g, x, y, text);
            g.setTextHeight(saved);
        }
    }
    m_offBoard = true;
}

void GBoard::drawAvailableMark()
{
    if (!m_pLayout || !m_pGame)
        return;
    const int s = std::min(m_pLayout->cellWidth, m_pLayout->cellHeight);
    if (s <= 0)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    const int flags = m_pGame->m_markStyle;
    const int r = m_pGame->m_dotSize;
    if (r <= 0)
        return;
    mylb::BaseColorItem const& markItem = item(g_curStyle->m_availableMark);
    mylb::BaseColorItem const& rim = contrastOf(markItem);
    for (int i = board.m_count - 1; i >= 0; --i) {
        CELL const& c = board.m_cells[i];
        if (c.m_drawnType == TYPE_HIDDEN)
            continue;
        bool mark = false;
        if (c.m_available == CELL_NOT_AVAILABLE)
            mark = (flags & BaseGame::MARK_UNAVAILABLE) != 0;
        else if (c.m_available == CELL_AVAILABLE)
            mark = c.m_drawnStone == STONE_FREE ? (flags & BaseGame::MARK_FREE) != 0
                                                : (flags & BaseGame::MARK_OCCUPIED) != 0;
        if (!mark)
            continue;
        // A rim of the opposite lightness: the mark shows on dark and light pieces alike.
        const int x = c.m_centerX - r / 2, y = c.m_centerY - r / 2;
        g.drawRectangle(x - MARK_RIM, y - MARK_RIM, r + 2 * MARK_RIM, r + 2 * MARK_RIM, rim);
        g.drawRectangle(x, y, r, r, markItem);
    }
}

void GBoard::drawBoardCoord()
{
    if (!m_pLayout || !m_pGame)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BaseBoard const& board = *XBase::me()->m_pBoard;
    BoardColorScheme const& scheme = *g_curStyle;
    const int saved = g.m_textHeight;
    const int cw = o.cellWidth, ch = o.cellHeight;
    const int L = o.left, T = o.top;
    const int w = scheme.m_board.m_borderWidth;
    const bool hex = m_pGame->m_dimension == 6;

    // The side to move.
    if (!m_pGame->m_singlePlayer) {
        const STONE side = board.m_setupState == 1 ? board.m_setupSide : m_pEngine->m_side;
        if (hex) {
            const int m = o.leftReserve;
            drawStone(&g, m_pGame->m_infoType, side, 2 * m, 2 * m, m, m, 0);
        } else {
            const int d = std::min(cw, L - o.marginX) / 2;
            drawStone(&g, m_pGame->m_infoType, side, L - d - w, T - w, d, d, 0);
        }
    }
    if (hex) {
        g.setTextHeight(saved);
        return;
    }

    // Row labels.
    g.setTextHeight(std::max(12, cw / 3));
    const bool fromTop = board.drawsRowsFromTop();
    const int rows = board.m_rows, cols = board.m_cols;
    const int r0 = std::max(m_pGame->m_firstPlayRow, 0);
    const int e = m_pGame->m_lastPlayRow >= 0 ? m_pGame->m_lastPlayRow + 1 : rows;
    const int w9 = g.getTextWidth("9");
    const int x = L - w - 2 * w9 - (e > 9 ? w9 : 0);
    // Each label stands in the middle of its row, its right edge a digit from the frame.
    const int labelWidth = L - w - w9 - x;
    int y = T + (r0 > 0 ? r0 * ch : 0) + ch / 2;
    auto selectedRow = [&](CELL const* c, int r) { return c && (fromTop ? c->m_row == r : rows - 1 - c->m_row == r); };
    char text[16];
    for (int r = r0; r < e; ++r, y += ch) {
        if (m_boardKind == BaseGame::LAYOUT_SHOGI) {
            const int letter = fromTop ? cols - 1 - r : r;
            text[0] = letter >= 0 && letter < 26 ? kLetters[letter] : '?';
            text[1] = '\0';
            setTextColor(g, scheme.m_coordText);
        } else {
            std::snprintf(text, sizeof text, "%d", fromTop ? r + 1 - r0 : e - r);
            const bool marked = selectedRow(m_pSelectedFrom, r) || selectedRow(m_pSelectedTo, r);
            setTextColor(g, marked ? scheme.m_coordTextMarked : scheme.m_coordText);
        }
        g.drawText(x, y - ch / 2, labelWidth, ch, text, TEXT_RIGHT_CENTRED);
    }

    // Column labels.
    const int cy = T - 2 - w + (r0 > 0 ? r0 * ch : 0);
    const bool halfTurn =
        fromTop && (m_boardKind == BaseGame::LAYOUT_CHEQUERED || m_boardKind == BaseGame::LAYOUT_CHEQUERED_NAMED ||
                    m_boardKind == BaseGame::LAYOUT_SHOGI);
    for (int c = 0; c < cols; ++c) {
        int index = c;
        if (m_boardKind == BaseGame::LAYOUT_SHOGI) {
            std::snprintf(text, sizeof text, "%d", fromTop ? c + 1 : cols - c);
        } else {
            if ((m_boardKind == BaseGame::LAYOUT_CHEQUERED || m_boardKind == BaseGame::LAYOUT_CHEQUERED_NAMED) &&
                fromTop)
                index = cols - 1 - c;
            text[0] = index >= 0 && index < 26 ? kLetters[index] : '?';
            text[1] = '\0';
        }
        // The cells of this screen column (a turned board shows its columns reversed).
        const int column = halfTurn ? cols - 1 - c : c;
        const bool marked =
            (m_pSelectedFrom && m_pSelectedFrom->m_col == column) || (m_pSelectedTo && m_pSelectedTo->m_col == column);
        setTextColor(g, marked ? scheme.m_coordTextMarked : scheme.m_coordText);
        // Centred on its column, its foot on the line above the frame; the box leaves room
        // for the letters' tails (g, j, p, q, y), which a box of the font's size cuts off.
        const int th = g.m_textHeight;
        g.drawText(L + c * cw, cy - th - th / 2, cw, 2 * th, text, TEXT_CENTRED);
    }
    g.setTextHeight(saved);
}

void GBoard::drawRow()
{
    if (!m_pLayout || !m_pGame)
        return;
    mylb::MyGraphics& g = *m_pGraphics;
    OutputAttributes const& o = *m_pLayout;
    BaseBoard& board = *XBase::me()->m_pBoard;
    const int cw = o.cellWidth, ch = o.cellHeight;
    const int ox = o.originX, oy = o.originY;
    const int y = o.bottom + oy + 2;
    const int cols = std::min(board.m_cols, board.m_count);
    if (cols <= 0)
        return;
    board.m_footerRect.top = y;
    board.m_footerRect.bottom = y + ch;
    board.m_footerRect.left = ox + board.m_cells[0].m_left;
    board.m_footerRect.right = ox + board.m_cells[cols - 1].m_left + cw;

    const int saved = g.setTextHeight(ch / 2);
    const mylb::MyRGB color = g.m_textColor;
    char text[16];
    for (int c = 0; c < cols; ++c) {
        const int x = ox + board.m_cells[c].m_left;
        g.drawRectangle(x, y, cw, ch, item(g_curStyle->m_rowButton));
        const bool allowed = m_pSelectedTo && m_pGame->isValidFooterValue(m_pSelectedTo, c);
        if (allowed)
            g.setTextColor(0, 0, 0);
        else
            g.setTextColor(192, 192, 192);
        std::snprintf(text, sizeof text, "%d", c + 1);
        g.drawText(x, y, cw, ch, text, TEXT_CENTRED);
    }
    setTextColor(g, color);
    g.setTextHeight(saved);
}
