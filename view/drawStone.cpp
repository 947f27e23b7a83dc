// One piece: a picture of the image set chosen by the game's piece-drawing kind, the piece
// and the size it gets, or a drawn shape.
#include <algorithm>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "view/boardColorScheme.h"
#include "view/gBoard.h"

namespace {

STONE swapSides(STONE s)
{
    switch (s) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 4:
        return 5;
    case 5:
        return 4;
    case 7:
        return 8;
    case 8:
        return 7;
    default:
        return s;
    }
}

// Checkers folders in table order.
constexpr int FOLDER_REGULAR = 0, FOLDER_TINY = 1, FOLDER_SMALL = 2, FOLDER_LARGE = 3, FOLDER_HUGE = 4,
              FOLDER_XHUGE = 5, FOLDER_XXHUGE = 6;

// The folder of a checkers picture beside the board: tiny for a small box, else by the
// board's cell width, so that the pieces beside the board match those on it.
int checkersFolder(int w, int h, int cellWidth)
{
    if (std::max(w, h) <= 25)
        return FOLDER_TINY;
    if (cellWidth < 41)
        return FOLDER_SMALL;
    if (cellWidth < 57)
        return FOLDER_REGULAR;
    if (cellWidth < 73)
        return FOLDER_LARGE;
    if (cellWidth < 81)
        return FOLDER_HUGE;
    if (cellWidth < 105)
        return FOLDER_XHUGE;
    return FOLDER_XXHUGE;
}

// Shogi kinds 12..25 in the table order p, k, g, s, l, n, b, r, pp, ps, pb, pr, pl, pn.
constexpr int kShogiSlot[14] = {1, 0, 5, 6, 7, 4, 2, 3, 10, 11, 8, 9, 12, 13};
// Xiangqi kinds 26..32 in the table order pawn, advisor, minister, cannon, chariots, horse,
// general.
constexpr int kXiangqiSlot[7] = {0, 2, 1, 5, 3, 4, 6};

bool isOpaque(mylb::BaseColorItem const& item)
{
    const int n = item.m_count < 1 ? 1 : item.m_count;
    for (int i = 0; i < n; ++i)
        if (item.m_colors[4 * i + 3] < 1.0)
            return false;
    return true;
}

// The board's colour, solid and opaque (the mean of its stops).
mylb::BaseColorItem const& boardUnderlay(mylb::BaseColorItem const& board)
{
    static SchemeColor underlay;
    const int n = board.m_count < 1 ? 1 : board.m_count;
    double rgb[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            rgb[k] += board.m_colors[4 * i + k] / n;
    underlay.reset(0, 0, 0);
    underlay.setStop(0, rgb[0], rgb[1], rgb[2], 1.0);
    return underlay;
}

}  // namespace

namespace zu {

// The size class of a chess picture for a box of w x h.
int chessSizeClass(int w, int h)
{
    if (w <= 44 || h <= 44)
        return 0;
    if (w <= 76 || h <= 76)
        return 1;
    return w <= 98 ? 2 : 3;
}

}  // namespace zu

void GBoard::drawStone(mylb::MyGraphics* g, STONE_TYPE type, STONE stone, int x, int y, int w, int h, int squeeze)
{
    XBase* core = XBase::me();
    BaseGame* game = core ? core->m_pGame : nullptr;
    if (!g || stone == STONE_FREE || w == 0 || h == 0 || !game)
        return;
    BoardColorScheme& scheme = *g_curStyle;

    if (stone == 11) {
        g->drawRectangle(x - w / 2, y - h / 2, w, h + 1, static_cast<mylb::BaseColorItem const&>(scheme.m_stone11));
        return;
    }
    if (!game->m_blackFirst)
        stone = swapSides(stone);

    // A picture by the piece-drawing kind.
    BaseBoard const* board = core->m_pBoard;
    mylb::MyBaseImage* picture = nullptr;
    bool alwaysScaled = false;
    bool askCheckers = false;
    const int kind = game->m_pieceFamily;
    const int style = game->m_pieceSet;
    switch (kind) {
    case BaseGame::PIECES_CHECKERS:
        // Beside the board the pictures; on the board, and for other stones, the hook.
        if (m_offBoard && (stone == 0 || stone == 1 || stone == 7 || stone == 8)) {
            const int folder = checkersFolder(w, h, board ? board->m_output.cellWidth : 0);
            const int king = type == 0 ? 0 : 1;
            if (stone == 0 || stone == 1)
                picture = m_checkersImages[folder][2 * king + stone];
            else
                picture = m_checkersKilledImages[folder][king + (stone == 7 ? 0 : 2)];
        }
        askCheckers = picture == nullptr;
        break;
    case BaseGame::PIECES_CHESS:
        if ((stone == 0 || stone == 1) && type >= 4 && type <= 9)
            picture = m_chessImages[zu::chessSizeClass(w, h)][2 * (type - 4) + stone];
        break;
    case BaseGame::PIECES_SHOGI: {
        if (board && !board->m_rowsFromTop)
            stone = stone == 0 ? 1 : 0;
        if ((stone == 0 || stone == 1) && type >= 12 && type <= 25) {
            const bool large = w > 70 && h > 70;
            int set = 4;
            if (style == 0)
                set = large ? 2 : 0;
            else if (style == 1)
                set = large ? 3 : 1;
            else
                alwaysScaled = true;
            picture = m_shogiImages[set][2 * kShogiSlot[type - 12] + stone];
        }
        break;
    }
    case BaseGame::PIECES_CATS_DOGS:
        picture = stone == 0 ? m_dogImage : stone == 1 ? m_catImage : nullptr;
        break;
    case BaseGame::PIECES_MUSKETEERS:
        picture = stone == 0 ? m_musketeerImage : stone == 1 ? m_soldierImage : nullptr;
        break;
    case BaseGame::PIECES_SOKOBAN:
        picture = stone == 0 ? m_sokobanImage : stone == 1 ? m_treasureImage : nullptr;
        break;
    case BaseGame::PIECES_XIANGQI:
        if ((stone == 0 || stone == 1) && type >= 26 && type <= 32) {
            const int s = style >= 0 && style <= 2 ? style : 0;
            const int limit = s == 0 ? 65 : 63;
            const bool large = w >= limit && h >= limit;
            int column = 8;  // alfaerie
            if (s == 0)
                column = large ? 0 : 2;
            else if (s == 1)
                column = large ? 4 : 6;
            else
                alwaysScaled = true;
            picture = m_xiangqiImages[10 * kXiangqiSlot[type - 26] + column + stone];
        }
        break;
    default:  // BaseGame::PIECES_SHAPES, BaseGame::PIECES_FOA and any later kind
        if (type == 2 || type == 3) {
            const int size = w < 17 || h < 17 ? 2 : w < 25 || h < 25 ? 1 : 0;
            picture = type == 3 ? m_flagImages[size] : m_mineImages[size];
        }
        break;
    }

    // Placing the picture.
    if (picture) {
        int pw = picture->getWidth();
        int ph = picture->getHeight();
        if (picture->m_scaled) {
            pw = static_cast<int>(pw * picture->m_scale);
            ph = static_cast<int>(ph * picture->m_scale);
        }
        if (!alwaysScaled && pw < w && ph < h)
            g->drawImage(picture, x - pw / 2, y - ph / 2);
        else
            g->drawImage(picture, x - w / 2, y - h / 2, w, h);
        return;
    }
    if (askCheckers && drawCheckers(g, stone, type, x, y, w, h))
        return;

    // Shapes.
    const int ws = std::max(0, w - w / 4 - squeeze);
    const int hs = h - h / 4;
    const int left = x - ws / 2, top = y - hs / 2;
    // A see-through stone lets the board's colour through, not the lines under it.
    if (type != 34 && (stone == 0 || stone == 1 || stone == 4 || stone == 5) &&
        !isOpaque(scheme.m_stone[stone == 1 || stone == 5 ? 1 : 0]))
        g->drawEllipse(left, top, ws, hs, boardUnderlay(scheme.m_board));
    if (type == 34) {
        g->drawEllipse(left, top, ws, hs, scheme.m_neutral);
    } else if (stone == 1 || stone == 5) {
        SchemeColor& side = scheme.m_stone[1];
        side.m_borderWidth = stone == 5 ? 2 : 0;
        g->drawEllipse(left, top, ws, hs, side);
        side.m_borderWidth = 0;
    } else if (stone == 0 || stone == 4) {
        SchemeColor& side = scheme.m_stone[0];
        side.m_borderWidth = stone == 4 ? 2 : 0;
        g->drawEllipse(left, top, ws, hs, side);
        side.m_borderWidth = 0;
        if (type == 1)
            g->drawEllipse(x - ws / 4, y - hs / 4, ws / 2, hs / 2, scheme.m_stone[1]);
    } else if (stone == 3) {
        g->drawRectangle(left, top, ws, hs, static_cast<mylb::BaseColorItem const&>(scheme.m_neutral));
    }
}
