// Pictures from files and the checkers pieces drawn from shapes.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "view/myImage.h"

namespace {

TEST(MyImage, MissingFileStillRegistersAndDrawsNothing)
{
    // load returns the object itself and enters the name in the registry even when no file is
    // found, so the lookup succeeds and yields a null picture of width 0.
    MyImage image;
    EXPECT_EQ(image.load("no-such-picture", ":/images/no/such.png"), &image);
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("no-such-picture"), &image);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(image.getWidth(), 0);
    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        // The inner block destroys the painter, which finishes the painting before the canvas is
        // read.
        QPainter p(&canvas);
        image.draw(p, 0, 0);
        image.draw(p, 0, 0, 20, 20);
        p.fillRect(0, 0, 20, 20, image.getBrush());
    }
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::white));
}

TEST(MyImage, PathDefaultsToTheNameAndASecondLoadAddsAName)
{
    MyImage image;
    image.load(":/images/chess/w_king.png", nullptr);
    EXPECT_EQ(image.path(), ":/images/chess/w_king.png");
    EXPECT_EQ(image.getWidth(), 40);
    // The second load swaps the 40-pixel picture for the 96-pixel one in the same object, while
    // the earlier name goes on leading to it.
    image.load("second-name", ":/images/chess/96/w_king.png");
    EXPECT_EQ(image.getWidth(), 96);
    EXPECT_EQ(mylb::MyBaseImage::findMyImage(":/images/chess/w_king.png"), &image);
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("second-name"), &image);
    image.freeMe();
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("second-name"), &image);  // the entry stays
}

TEST(MyImage, LeavesTheRegistryWhenDestroyed)
{
    {
        MyImage image;
        image.load("short-lived", ":/images/chess/w_king.png");
        // Without this check the last lookup would also pass if the name had not been registered
        // at all.
        ASSERT_NE(mylb::MyBaseImage::findMyImage("short-lived"), nullptr);
        EXPECT_NE(image.getIcon(), nullptr);
        EXPECT_EQ(image.getIcon(), image.getIcon());
    }
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("short-lived"), nullptr);
}

class CheckersPieces : public ::testing::Test {
protected:
    // The pieces are static members shared by the tests, so they are set up and released around
    // each test.
    void SetUp() override { MyCheckersImage::init(); }
    void TearDown() override { MyCheckersImage::releaseAll(); }
};

TEST_F(CheckersPieces, PixmapIsThreeQuartersWideAndKeptForTheSameSize)
{
    MyCheckersImage& man = MyCheckersImage::xMan;
    man.setSize(40, 40);
    ASSERT_NE(man.pixmap(), nullptr);
    EXPECT_EQ(man.pixmap()->width(), 30);
    EXPECT_EQ(man.pixmap()->height(), 40);
    // The pointer is kept to show that setting the same size again does not replace the pixmap. At
    // 60 the width follows the new size: 60 * 3 / 4 = 45.
    QPixmap const* first = man.pixmap();
    man.setSize(40, 40);
    EXPECT_EQ(man.pixmap(), first);
    man.setSize(60, 60);
    EXPECT_EQ(man.pixmap()->width(), 45);
}

TEST_F(CheckersPieces, DrawnOnlyWhenLeftAndTopEdgesLieInside)
{
    MyCheckersImage& man = MyCheckersImage::oMan;
    man.setSize(40, 40);  // 30 x 40
    auto paints = [&](int x, int y) {
        QImage canvas(100, 100, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels; clearing them lets any alpha other than 0 count
        // as painted.
        canvas.fill(Qt::transparent);
        {
            QPainter p(&canvas);
            man.draw(p, x, y);
        }
        for (int row = 0; row < 100; ++row)
            for (int col = 0; col < 100; ++col)
                if (canvas.pixelColor(col, row).alpha() != 0)
                    return true;
        return false;
    };
    // x and y are the centre of the piece, so its left edge is x - 15 and its top edge y - 20. One
    // pixel outside drops the whole piece instead of clipping it.
    EXPECT_TRUE(paints(50, 50));
    EXPECT_FALSE(paints(14, 50));  // left edge at -1
    EXPECT_TRUE(paints(15, 50));   // left edge at 0: a piece filling its box to the edge
    EXPECT_FALSE(paints(50, 19));  // top edge at -1
    EXPECT_TRUE(paints(50, 20));
}

TEST_F(CheckersPieces, CapturedKingIsOutlinesOnly)
{
    auto centre = [](MyCheckersImage& piece) {
        piece.setSize(80, 80);
        const QImage img = piece.pixmap()->toImage();
        // 60 x 80: the top face spans rows 30 to 45, the upper disc's band lies below it.
        return std::make_pair(img.pixelColor(img.width() / 2, 37), img.pixelColor(img.width() / 2, 52));
    };
    const auto king = centre(MyCheckersImage::xKing);
    EXPECT_EQ(king.first.alpha(), 255);
    EXPECT_EQ(king.second.alpha(), 255);
    const auto killed = centre(MyCheckersImage::xKingKilled);
    // The two points that are opaque on the live king are see-through here, so the faces are not
    // filled.
    EXPECT_EQ(killed.first.alpha(), 0);
    EXPECT_EQ(killed.second.alpha(), 0);
    // A king stands taller than a man.
    auto rows = [](MyCheckersImage& piece) {
        piece.setSize(80, 80);
        const QImage img = piece.pixmap()->toImage();
        // Counts the painted pixels down the middle column, a measure of the height of the drawn
        // shape.
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(img.width() / 2, y).alpha() > 0;
        return n;
    };
    EXPECT_GT(rows(MyCheckersImage::oKing), rows(MyCheckersImage::oMan));
}

}  // namespace
