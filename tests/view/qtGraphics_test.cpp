// The Qt drawing surface, probed pixel by pixel on an image without antialiasing.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "view/myImage.h"
#include "view/myQTGraphics.h"

namespace {

// A surface bound to a painter on a white image.
struct Canvas {
    explicit Canvas(int w = 100, int h = 100) : image(w, h, QImage::Format_ARGB32)
    {
        image.fill(Qt::white);
        painter.begin(&image);
        g.m_pPainter = &painter;
        g.m_width = w;
        g.m_height = h;
    }
    QColor at(int x, int y)
    {
        painter.end();
        const QColor c = image.pixelColor(x, y);
        painter.begin(&image);
        return c;
    }
    bool isWhite(int x, int y) { return at(x, y) == QColor(Qt::white); }
    QImage image;
    QPainter painter;
    MyQTGraphics g;
};

// A solid item with a frame.
struct Item : mylb::BaseColorItem {
    Item(double r, double gr, double b, int width)
    {
        stops[0] = r, stops[1] = gr, stops[2] = b, stops[3] = 1;
        stops[4] = 0, stops[5] = 0, stops[6] = 1, stops[7] = 1;
        frame[0] = 1, frame[1] = 0, frame[2] = 0;
        m_colors = stops;
        m_borderColor = frame;
        m_count = 0;
        m_borderWidth = width;
    }
    double stops[8];
    double frame[3];
};

TEST(QtSurface, ColourComponentsTruncateAndClamp)
{
    EXPECT_EQ(MyQTGraphics::toByte(0.0), 0);
    EXPECT_EQ(MyQTGraphics::toByte(0.5), 127);
    EXPECT_EQ(MyQTGraphics::toByte(229 / 255.0), 229);
    EXPECT_EQ(MyQTGraphics::toByte(1.0), 255);
    EXPECT_EQ(MyQTGraphics::toByte(1.5), 255);
    EXPECT_EQ(MyQTGraphics::toByte(-0.2), 0);
}

TEST(QtSurface, FrameOutsideForPositiveInsideForNegativeWidth)
{
    {
        // Width -2: lines along (x + 1, y + 1) .. (x + w - 1, y + h - 1), 2 pixels wide.
        Canvas c;
        Item item(0, 1, 0, -2);
        c.g.drawRectangle(20, 20, 40, 40, item);
        EXPECT_EQ(c.at(21, 40), QColor(255, 0, 0));
        EXPECT_EQ(c.at(59, 40), QColor(255, 0, 0));
        EXPECT_EQ(c.at(40, 21), QColor(255, 0, 0));
        EXPECT_EQ(c.at(40, 40), QColor(0, 255, 0));
        EXPECT_TRUE(c.isWhite(17, 40));  // nothing outside
    }
    {
        // Width 10: lines along (x - 5, y - 5) .. (x + w + 5, y + h + 5), 10 pixels wide.
        Canvas c;
        Item item(0, 1, 0, 10);
        c.g.drawRectangle(30, 30, 40, 40, item);
        EXPECT_EQ(c.at(25, 50), QColor(255, 0, 0));
        EXPECT_EQ(c.at(21, 50), QColor(255, 0, 0));
        EXPECT_EQ(c.at(75, 50), QColor(255, 0, 0));
        EXPECT_EQ(c.at(50, 50), QColor(0, 255, 0));
        EXPECT_TRUE(c.isWhite(15, 50));
    }
}

TEST(QtSurface, GradientOfDirectionOneReachesItsEndAtTheHeight)
{
    Canvas c(200, 40);
    Item item(1, 0, 0, 0);
    item.m_count = 2;
    item.m_direction = 1;  // red to blue, left to right over 20 pixels
    c.g.drawRectangle(0, 0, 200, 20, item);
    EXPECT_GT(c.at(2, 10).red(), 200);
    // Past the height the gradient pads in its last colour.
    EXPECT_EQ(c.at(30, 10), QColor(0, 0, 255));
    EXPECT_EQ(c.at(190, 10), QColor(0, 0, 255));
}

TEST(QtSurface, EllipseWithoutFrameGetsAnOutlineInTheLastColour)
{
    Canvas c;
    Item item(0, 1, 0, 0);
    item.m_count = 2;
    item.m_borderColor = nullptr;
    c.g.drawEllipse(20, 20, 60, 60, item);
    // The outline's leftmost pixel on the middle row carries the second colour (blue).
    const QColor edge = c.at(20, 50);
    EXPECT_EQ(edge.blue(), 255);
    EXPECT_EQ(edge.red(), 0);
    EXPECT_TRUE(c.isWhite(10, 50));
}

TEST(QtSurface, PolygonDrawsNothingAndEmptyTextHasNoWidth)
{
    Canvas c;
    Item item(0, 0, 0, 3);
    mylb::MyPoint<int> points[3] = {{10, 10}, {90, 10}, {50, 90}};
    c.g.drawPolygon(points, 3, item);
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7)
            ASSERT_TRUE(c.isWhite(x, y));
    EXPECT_EQ(c.g.getTextWidth(""), 0);
    EXPECT_EQ(c.g.getTextWidth(nullptr), 0);
    EXPECT_GT(c.g.getTextWidth("Hello"), 0);
}

TEST(QtSurface, TextWidthFollowsTheTextHeightWithoutAPainter)
{
    MyQTGraphics g;
    EXPECT_EQ(g.m_font.pixelSize(), 10);
    const int small = g.getTextWidth("0000");
    g.setTextHeight(30);
    EXPECT_EQ(g.m_font.pixelSize(), 30);
    EXPECT_GT(g.getTextWidth("0000"), 2 * small);
}

TEST(QtSurface, OutlineAndLinesUseTheirPens)
{
    Canvas c;
    // The painter's rectangle (10, 10) .. (39, 39) strokes its right edge at x + w.
    c.g.drawRectangle(10, 10, 30, 30, 0, 0, 255, 1);
    EXPECT_EQ(c.at(10, 20), QColor(0, 0, 255));
    EXPECT_EQ(c.at(40, 20), QColor(0, 0, 255));
    EXPECT_TRUE(c.isWhite(41, 20));
    EXPECT_TRUE(c.isWhite(20, 20));  // not filled
    // The pen colour reaches a fresh painter even when it did not change.
    c.g.setPenColor(0, 128, 0);
    c.g.setPenColor(0, 128, 0);
    c.g.drawLine(60, 60, 90, 60);
    EXPECT_EQ(c.at(75, 60), QColor(0, 128, 0));
    // A text colour set afterwards does not colour lines, nor the pen colour text.
    c.g.setTextColor(200, 0, 0);
    c.g.drawLine(60, 70, 90, 70);
    EXPECT_EQ(c.at(75, 70), QColor(0, 128, 0));
    c.g.setPenColor(0, 0, 200);
    c.g.setTextHeight(40);
    c.g.drawText(0, 98, "MMM");
    bool red = false, blue = false;
    for (int x = 0; x < 60; ++x)
        for (int y = 60; y < 100; ++y) {
            const QColor p = c.at(x, y);
            red = red || (p.red() > 150 && p.blue() < 50);
            blue = blue || (p.blue() > 150 && p.red() < 50);
        }
    EXPECT_TRUE(red);
    EXPECT_FALSE(blue);
}

TEST(QtSurface, HexagonIsFilledAndFramed)
{
    Canvas c;
    Item item(0, 1, 0, 1);
    item.m_count = 1;
    c.g.drawH(50, 50, 20, item);
    EXPECT_EQ(c.at(50, 50), QColor(0, 255, 0));
    EXPECT_EQ(c.at(50, 30), QColor(255, 0, 0));  // the top corner (x, y - w) on the frame
    EXPECT_TRUE(c.isWhite(50, 25));
    EXPECT_TRUE(c.isWhite(72, 50));
}

TEST(QtSurface, ImagesAndTextures)
{
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString path = QDir::tempPath() + "/zuvel-red-tile.png";
    ASSERT_TRUE(red.save(path));
    MyImage tile;
    tile.load("qt-surface-red", path.toUtf8().constData());
    Canvas c;
    c.g.drawRectangle(10, 10, 20, 20, static_cast<mylb::MyBaseImage const&>(tile));
    EXPECT_EQ(c.at(15, 15), QColor(Qt::red));
    EXPECT_EQ(c.at(29, 29), QColor(Qt::red));
    EXPECT_TRUE(c.isWhite(31, 15));
    c.g.drawImage(&tile, 50, 50);
    EXPECT_EQ(c.at(53, 53), QColor(Qt::red));
    EXPECT_TRUE(c.isWhite(55, 55));
    c.g.drawImage(&tile, 60, 60, 20, 20);
    EXPECT_EQ(c.at(78, 78), QColor(Qt::red));
    QFile::remove(path);
}

}  // namespace
