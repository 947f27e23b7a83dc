// The small widgets beside the board: one side's piece of the current game, and one side's
// shogi pieces in hand, from which the side to move picks a piece to drop.
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/games/shogi/shogi.h"
#include "engine/zu.h"
#include "view/dropStonePanel.h"
#include "view/gBoard.h"
#include "view/myQTGraphics.h"
#include "window/stoneWidget.h"
#include "windowFixture.h"

namespace {

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// What the widget paints, without any background.
QImage painted(QWidget& widget)
{
    QImage image = blank(widget.size());
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// A blank image of that size with the program's drawing surface on it.
struct ImageSurface {
    explicit ImageSurface(QSize size) : image(blank(size)), painter(&image)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        g.m_pPainter = &painter;
        g.m_width = size.width();
        g.m_height = size.height();
    }
    QImage take()
    {
        painter.end();
        return image;
    }

    QImage image;
    QPainter painter;
    MyQTGraphics g;
};

// The painter's piece drawn straight onto an image of that size.
QImage expectedPiece(QSize size, STONE_TYPE type, STONE side, int x, int y, int s)
{
    ImageSurface surface(size);
    GBoard::me->drawStone(&surface.g, type, side, x, y, s, s, 0);
    return surface.take();
}

// The rows that hold any painted pixel.
std::pair<int, int> paintedRows(QImage const& image)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

class StoneWidgetTest : public WindowTest {
protected:
    void SetUp() override { m_previous = core().getGame(); }
    void TearDown() override
    {
        core().setGame(m_previous);
        if (m_previous)
            board().initBoard();
    }
    BaseGame* m_previous = nullptr;
};

}  // namespace

TEST_F(StoneWidgetTest, ThePieceOfTheCurrentGameFillsTheSmallerSide)
{
    ASSERT_NE(GBoard::me, nullptr);
    StoneWidget widget(1, nullptr);
    widget.resize(40, 80);
    EXPECT_EQ(widget.minimumSize(), QSize(34, 34));

    core().setGame(&g_ZU.m_chess);
    ASSERT_EQ(g_ZU.m_chess.m_infoType, 9);
    const QImage king = painted(widget);
    EXPECT_EQ(king, expectedPiece(widget.size(), 9, 1, 20, 40, 40)) << "a black king at (20, 40) in 40 x 40";
    const auto rows = paintedRows(king);
    ASSERT_GE(rows.first, 0) << "something is drawn";
    EXPECT_GE(rows.first, 20);
    EXPECT_LT(rows.second, 60);

    // After another game the widget shows that game's piece.
    core().setGame(&g_ZU.m_americanCheckers);
    ASSERT_EQ(g_ZU.m_americanCheckers.m_infoType, 0);
    const QImage man = painted(widget);
    EXPECT_EQ(man, expectedPiece(widget.size(), 0, 1, 20, 40, 40));
    EXPECT_NE(man, king);

    StoneWidget white(0, nullptr);
    white.resize(40, 80);
    EXPECT_NE(painted(white), man) << "the other side's piece";
}

namespace {

// A piece of `type` for `side` as the board draws it on its cells: the only piece on the
// board, on a cell of s x s centred on (x, y), drawn by the painter's piece layer.
QImage boardPiece(QSize size, STONE_TYPE type, STONE side, int x, int y, int s)
{
    ImageSurface surface(size);

    GBoard& view = *GBoard::me;
    BaseBoard& b = *XBase::me()->m_pBoard;
    BaseGame& game = *XBase::me()->getGame();
    std::vector<CELL> kept(b.m_cells, b.m_cells + b.m_count);
    for (int i = 0; i < b.m_count; ++i)
        b.m_cells[i].m_drawnStone = STONE_FREE;
    CELL& c = b.m_cells[0];
    c.m_drawnStone = side;
    c.m_drawnType = type;
    c.m_centerX = x;
    c.m_centerY = y;
    c.m_animation = ANIMATION_NONE;
    OutputAttributes layout = b.m_output;
    // A cell whose piece fills the box of s: a square one of that size.
    const int dimension = game.m_dimension;
    game.m_dimension = 8;
    layout.cellWidth = layout.cellHeight = s;
    const bool tag = game.m_showTag, number = game.m_showStoneNumber, move = game.m_showMoveNumber;
    game.m_showTag = game.m_showStoneNumber = game.m_showMoveNumber = false;
    mylb::MyGraphics* previous = view.set(&surface.g);
    OutputAttributes* previousLayout = view.m_pLayout;
    BaseGame* previousGame = view.m_pGame;
    view.m_pLayout = &layout;
    view.m_pGame = &game;
    view.drawStones(0);
    view.m_pLayout = previousLayout;
    view.m_pGame = previousGame;
    view.set(previous);
    game.m_dimension = dimension;
    game.m_showTag = tag;
    game.m_showStoneNumber = number;
    game.m_showMoveNumber = move;
    std::copy(kept.begin(), kept.end(), b.m_cells);
    return surface.take();
}

bool anyPainted(QImage const& image) { return paintedRows(image).first >= 0; }

// A checkers man beside the board: the picture file of its folder (tiny in a box of 25 or
// less, else by the board's cell width), centred on (x, y) at its own size when smaller
// than the box, else scaled into it.
QImage checkersPicture(QSize size, BaseGame const& game, STONE side, int x, int y, int s, int cellWidth)
{
    const bool black = (side == 0) == game.m_blackFirst;
    char const* folder = s <= 25           ? "tiny"
                         : cellWidth < 41  ? "small"
                         : cellWidth < 57  ? "regular"
                         : cellWidth < 73  ? "large"
                         : cellWidth < 81  ? "huge"
                         : cellWidth < 105 ? "xhuge"
                                           : "xxhuge";
    const QImage picture(QString(":/images/checkers/%1/checker_%2.png").arg(folder, black ? "black" : "white"));
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (picture.width() < s && picture.height() < s) {
        p.drawImage(QPoint(x - picture.width() / 2, y - picture.height() / 2), picture);
    } else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(x - s / 2, y - s / 2, s, s), picture);
    }
    p.end();
    return image;
}

}  // namespace

// The players box and the game's time box show each side's piece as the board draws it,
// in every game that has two sides; a checkers man there is the picture of its folder.
TEST_F(StoneWidgetTest, ThePanelShowsEachSideWithTheBoardsOwnPicture)
{
    MainWindow& w = window();
    (void)w.grab();  // lays the panel out
    int games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* game = BaseGame::m_pGames[i];
        if (game->m_singlePlayer)
            continue;
        core().setGame(game);
        (void)w.grab();  // lays out the panels the game shows (a puzzle before hid them)
        ++games;
        for (STONE side = 0; side < 2; ++side) {
            for (StoneWidget* widget : {w.m_pPlayerStone[side], w.m_pTimeStone[side]}) {
                SCOPED_TRACE("game " + std::to_string(game->m_gameCode) + ", side " + std::to_string(side) + ", " +
                             std::to_string(widget->width()) + " x " + std::to_string(widget->height()));
                const QImage panel = painted(*widget);
                const int s = std::min(widget->width(), widget->height());
                const int x = widget->width() / 2, y = widget->height() / 2;
                const QImage expected =
                    game->m_pieceFamily == 1
                        ? checkersPicture(widget->size(), *game, side, x, y, s, board().m_output.cellWidth)
                        : boardPiece(widget->size(), game->m_infoType, side, x, y, s);
                EXPECT_TRUE(anyPainted(expected)) << "the board draws the piece";
                EXPECT_TRUE(panel == expected) << "the panel draws another picture than the board";
            }
        }
    }
    EXPECT_GT(games, 40);
}

namespace {

class DropsTest : public WindowTest {
protected:
    void SetUp() override
    {
        shogi = DropStonePanel::shogi();
        ASSERT_NE(shogi, nullptr);
        std::fill(&shogi->m_hand[0][0], &shogi->m_hand[0][0] + 2 * Shogi::HAND_KINDS, 0);
        shogi->m_hand[0][0] = 2;  // two pawns
        shogi->m_hand[0][3] = 1;  // a rook
        panel().m_selected = -1;
        widget.setGeometry(12, 30, 60, 300);
        (void)widget.grab();  // lays the hand out
        ASSERT_GE(panel().m_entries.size(), 3u);
    }
    void TearDown() override
    {
        std::fill(&shogi->m_hand[0][0], &shogi->m_hand[0][0] + 2 * Shogi::HAND_KINDS, 0);
        panel().m_selected = -1;
        shogi->selectDrops(Shogi::NO_DROP);
        engine().m_side = 0;
    }
    static DropStonePanel& panel() { return GBoard::me->dropPanel(0); }
    QPoint centreOf(int i) const
    {
        DropStonePanel::Entry const& e = panel().m_entries[static_cast<std::size_t>(i)];
        return QPoint(e.x + panel().m_size / 2, e.y + panel().m_size / 2);
    }

    Shogi* shogi = nullptr;
    QWidget parent;
    WidgetShogiDrops widget{0, &parent};
};

}  // namespace

TEST_F(DropsTest, TheSideToMovePicksAPieceAndASecondReleaseClearsIt)
{
    // Not this side's turn: nothing.
    engine().m_side = 1;
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(panel().m_selected, -1);

    engine().m_side = 0;
    QTest::mousePress(&widget, Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(panel().m_selected, -1) << "a press does nothing";
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(panel().m_selected, 2);
    EXPECT_EQ(shogi->m_dropType, 16) << "the rook is chosen for a drop";
    EXPECT_EQ(panel().m_originX, 12);
    EXPECT_EQ(panel().m_originY, 30);
    EXPECT_EQ(engine().m_dropX, 12 + panel().m_entries[2].x) << "the drop starts from the piece's place";

    // Between the pieces: nothing changes.
    const DropStonePanel::Entry& e = panel().m_entries[0];
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(e.x + panel().m_size / 2, e.y + panel().m_size + 4));
    EXPECT_EQ(panel().m_selected, 2);

    QTest::mouseRelease(&widget, Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(panel().m_selected, -1);
    EXPECT_EQ(shogi->m_dropType, Shogi::NO_DROP);
}
