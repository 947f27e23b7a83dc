/*
 * Carries out the drawing calls of the base surface on the Qt painter in m_pPainter. With no
 * painter bound the drawing calls return without effect, while the font hooks still update m_font,
 * which text measuring reads. Filled shapes take their colours from a BaseColorItem through
 * stopColor, addStops and frameColor. Shape calls that change the pen or brush put the old ones
 * back, whereas lines and text set their own pen first and leave it on the painter.
 */
#include "view/myQTGraphics.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdlib>

#include "view/myImage.h"

namespace {

// The colours lie in one flat array, four components to a stop, so stop 2 reads elements 8 to 11.
// The array's length is not known here: the caller must keep i within it. Without an array the
// colour is opaque black.
QColor stopColor(mylb::BaseColorItem const& item, int i)
{
    if (!item.m_colors)
        return QColor(0, 0, 0);
    double const* c = item.m_colors + 4 * i;
    return QColor(MyQTGraphics::toByte(c[0]), MyQTGraphics::toByte(c[1]), MyQTGraphics::toByte(c[2]),
                  MyQTGraphics::toByte(c[3]));
}

// A border colour has three components and no alpha, so a border is opaque.
QColor frameColor(mylb::BaseColorItem const& item)
{
    double const* c = item.m_borderColor;
    if (!c)
        return QColor(0, 0, 0);
    return QColor(MyQTGraphics::toByte(c[0]), MyQTGraphics::toByte(c[1]), MyQTGraphics::toByte(c[2]));
}

// The first colour at 0; with two stops the second at 1; with n of 3 or more colours 1 .. n-1
// at k / (n - 1), the position advancing by a single-precision step.
void addStops(QGradient& gradient, mylb::BaseColorItem const& item)
{
    gradient.setColorAt(0, stopColor(item, 0));
    const int n = item.m_count;
    // A count of 0 or 1 adds no further stop, which leaves one flat colour.
    if (n == 2) {
        gradient.setColorAt(1, stopColor(item, 1));
    } else if (n >= 3) {
        // With four colours the step is 1/3 and the stops fall near 0.333, 0.667 and 1. The summed
        // steps can round to slightly more than 1, a position QGradient refuses, so the position
        // is capped to keep the last colour.
        const float step = 1.0f / static_cast<float>(n - 1);
        float pos = step;
        for (int k = 1; k < n; ++k, pos += step)
            gradient.setColorAt(pos > 1.0f ? 1.0 : pos, stopColor(item, k));
    }
}

QString utf8(char const* text) { return QString::fromUtf8(text ? text : ""); }

}  // namespace

MyQTGraphics::MyQTGraphics()
{
    m_font.setPixelSize(10);
    // The painter may differ from one paint to the next: an unchanged colour must still
    // reach it.
    m_alwaysNotify = true;
}

int MyQTGraphics::toByte(double c)
{
    const double v = c * 255.0;
    // Written as a negated test so that a NaN, which fails every comparison, gives 0 just as
    // negative values do.
    if (!(v > 0.0))
        return 0;
    const int i = static_cast<int>(v);
    return i > 255 ? 255 : i;
}

void MyQTGraphics::drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image)
{
    // The pointer form of the cast gives null for a picture of another class, where a reference
    // cast would throw.
    auto const* picture = dynamic_cast<MyImage const*>(&image);
    if (!m_pPainter || !picture)
        return;
    m_pPainter->fillRect(QRect(x, y, w, h), picture->getBrush());
}

void MyQTGraphics::drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    if (!m_pPainter)
        return;
    QPainter& p = *m_pPainter;
    const QRect rect(x, y, w, h);
    if (item.m_count == 0) {
        p.fillRect(rect, stopColor(item, 0));
    } else {
        QPointF end(x, y);
        // The gradient runs down, to the right or along the diagonal, with its length taken from
        // h. For a 200 by 50 rectangle in direction 1 the blend ends at x + 50, and Qt's default
        // pad spread fills the remaining 150 pixels with the last colour.
        switch (item.m_direction) {
        case 0:
            end = QPointF(x, y + h);
            break;
        case 1:
            end = QPointF(x + h, y);  // over the height, not the width
            break;
        case 2:
            end = QPointF(x + h, y + h);
            break;
        default:
            break;
        }
        QLinearGradient gradient(QPointF(x, y), end);
        addStops(gradient, item);
        p.fillRect(rect, gradient);
    }
    const int W = item.m_borderWidth;
    if (W != 0) {
        const QPen before = p.pen();
        p.setPen(QPen(frameColor(item), std::abs(W)));
        // The sign of the width chooses the side of the edge. With W = 4 the lines run 2 pixels
        // outside the rectangle, from x - 2 to x + w + 2, so the frame surrounds it. With W = -4,
        // d is -2 and they run from x + 2 to x + w - 2, so the frame lies inside.
        const int d = W / 2;
        const int x0 = x - d, y0 = y - d;
        const int x1 = x0 + w + W, y1 = y0 + h + W;
        p.drawLine(x0, y0, x1, y0);
        p.drawLine(x1, y0, x1, y1);
        p.drawLine(x1, y1, x0, y1);
        p.drawLine(x0, y1, x0, y0);
        p.setPen(before);
    }
}

void MyQTGraphics::drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    if (!m_pPainter)
        return;
    QPainter& p = *m_pPainter;
    // The gradient spreads from (x, y), the corner of the bounding box, and reaches its end at the
    // longer side's distance. No more than the first two colours are used.
    QRadialGradient gradient(QPointF(x, y), w > h ? w : h);
    gradient.setColorAt(0, stopColor(item, 0));
    const bool two = item.m_count >= 2;
    if (two)
        gradient.setColorAt(1, stopColor(item, 1));
    // Pen and brush are saved because both are replaced below and later calls on the same painter
    // would inherit them.
    const QPen before = p.pen();
    const QBrush brushBefore = p.brush();
    if (item.m_borderWidth != 0)
        p.setPen(QPen(frameColor(item), std::abs(item.m_borderWidth)));
    else
        p.setPen(QPen(stopColor(item, two ? 1 : 0), 1));
    p.setBrush(gradient);
    // A QRect built from two points includes both corners, hence the - 1: x = 10 and w = 5 give
    // columns 10 to 14.
    p.drawEllipse(QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)));
    p.setBrush(brushBefore);
    p.setPen(before);
}

void MyQTGraphics::drawRectangle(int x, int y, int w, int h, int r, int g, int b, int width)
{
    if (!m_pPainter)
        return;
    QPainter& p = *m_pPainter;
    const QPen before = p.pen();
    const QBrush brushBefore = p.brush();
    // The mask keeps the low byte, so QColor gets components in its valid range; 256 becomes 0
    // rather than 255.
    p.setPen(QPen(QColor(r & 255, g & 255, b & 255), width));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1)));
    p.setBrush(brushBefore);
    p.setPen(before);
}

void MyQTGraphics::drawPolygon(mylb::MyPoint<int>*, int, mylb::BaseColorItem&) {}

void MyQTGraphics::drawImage(mylb::MyBaseImage* image, int x, int y)
{
    // Casting a null pointer gives null, so the one test below covers a missing image and one of
    // another class.
    auto* picture = dynamic_cast<MyImage*>(image);
    if (m_pPainter && picture)
        picture->draw(*m_pPainter, x, y);
}

void MyQTGraphics::drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h)
{
    auto* picture = dynamic_cast<MyImage*>(image);
    if (m_pPainter && picture)
        picture->draw(*m_pPainter, x, y, w, h);
}

// Qt draws lines and text with one pen; the surface keeps a pen colour for lines and a text
// colour for text, so each drawing call takes its own.
void MyQTGraphics::usePen() { m_pPainter->setPen(QPen(QColor(m_penColor.r, m_penColor.g, m_penColor.b), m_penWidth)); }

// Uses the painter unchecked, as usePen does: callers test m_pPainter first.
void MyQTGraphics::useTextPen() { m_pPainter->setPen(QPen(QColor(m_textColor.r, m_textColor.g, m_textColor.b), 1)); }

void MyQTGraphics::drawLine(int x1, int y1, int x2, int y2)
{
    if (!m_pPainter)
        return;
    usePen();
    m_pPainter->drawLine(x1, y1, x2, y2);
}

void MyQTGraphics::drawText(int x, int y, char const* text)
{
    if (!m_pPainter)
        return;
    useTextPen();
    // Qt takes y as the baseline of the text, not its top.
    m_pPainter->drawText(x, y, utf8(text));
}

void MyQTGraphics::drawText(int x, int y, int w, int h, char const* text, unsigned int flags)
{
    if (!m_pPainter)
        return;
    useTextPen();
    // The flags reach Qt unchanged, so callers must pass Qt's own alignment and text flags.
    m_pPainter->drawText(QRect(x, y, w, h), static_cast<int>(flags), utf8(text));
}

void MyQTGraphics::onPenColorChange()
{
    if (m_pPainter)
        usePen();
}

void MyQTGraphics::onTextColorChange()
{
    if (m_pPainter)
        useTextPen();
}

void MyQTGraphics::onTextStyleChange()
{
    // On QFont's integer scale 50 is normal and 75 is bold.
    m_font.setWeight(m_bold ? 75 : 50);
    m_font.setItalic(m_italic);
    // The painter keeps its own copy of the font, so a change to m_font has no effect on drawing
    // until it is set again.
    if (m_pPainter)
        m_pPainter->setFont(m_font);
}

void MyQTGraphics::setFontValues()
{
    // QFont refuses a pixel size of zero or less; the size set before stays in force.
    if (m_textHeight > 0)
        m_font.setPixelSize(m_textHeight);
    if (m_pPainter)
        m_pPainter->setFont(m_font);
}

int MyQTGraphics::getTextWidth(char const* text)
{
    if (!text || !*text)
        return 0;
    return QFontMetrics(m_font).horizontalAdvance(utf8(text));
}

// Fills a hexagon centred on (x, y) with corners at the top and bottom; w is half its width and
// half its height. For w = 20 at (100, 100) the corners are (100, 120), (120, 110), (120, 90),
// (100, 80), (80, 90) and (80, 110).
void MyQTGraphics::drawH(int x, int y, int w, mylb::BaseColorItem const& item)
{
    if (!m_pPainter)
        return;
    QPainter& p = *m_pPainter;
    // Floating point keeps the half pixel of an odd size: w = 15 puts the side corners 7.5 from
    // the centre.
    const float fw = static_cast<float>(w);
    QPainterPath path;
    path.moveTo(x, y + fw);
    path.lineTo(x + fw, y + fw * 0.5f);
    path.lineTo(x + fw, y - fw * 0.5f);
    path.lineTo(x, y - fw);
    path.lineTo(x - fw, y - fw * 0.5f);
    path.lineTo(x - fw, y + fw * 0.5f);
    path.closeSubpath();
    // The blend starts at the centre and runs to the upper left, so the lower right half keeps the
    // first colour.
    QLinearGradient gradient(QPointF(x, y), QPointF(x - w, y - w));
    addStops(gradient, item);
    p.fillPath(path, gradient);
    // The border width serves as a switch here: whatever its value, the outline is 1 wide.
    if (item.m_borderWidth != 0) {
        const QPen before = p.pen();
        const QBrush brushBefore = p.brush();
        p.setPen(QPen(frameColor(item), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(brushBefore);
        p.setPen(before);
    }
}
