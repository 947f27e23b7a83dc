// The small widgets beside the board: one side's piece of the current game, and one side's
// shogi pieces in hand, from which the side to move picks a piece to drop.
#include <QPainter>
#include <QTest>

#include <algorithm>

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

// The painter's piece drawn straight onto an image of that size.
QImage expectedPiece(QSize size, STONE_TYPE type, STONE side, int x, int y, int s)
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    MyQTGraphics g;
    g.m_pPainter = &painter;
    g.m_width = size.width();
    g.m_height = size.height();
    GBoard::me->drawStone(&g, type, side, x, y, s, s, 0);
    return image;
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
