/*
 * Loads and draws picture files, and renders checkers pieces from shapes. MyImage reads its
 * picture at once but builds brush and icon from the stored path when first asked. For the pieces
 * the order matters: init sets styles and colours, setSize renders a pixmap through drawCheckers,
 * and only then does draw show anything. Both classes own their Qt objects through raw pointers
 * and reset these to null on release.
 */
#include "view/myImage.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

// --- MyImage --------------------------------------------------------------------------

MyImage::~MyImage() { MyImage::freeMe(); }

MyImage* MyImage::load(char const* name, char const* path)
{
    if (!name)
        return this;
    m_path = path ? path : name;
    delete m_image;
    // The object exists even when the file cannot be read, so isNull has to test both the pointer
    // and the picture inside it.
    m_image = new QImage(QString::fromUtf8(m_path.c_str()));
    m_name = name;
    registerMe(m_name);
    return this;
}

void MyImage::draw(QPainter& painter, int x, int y) const
{
    if (m_image)
        painter.drawImage(QPoint(x, y), *m_image);
}

void MyImage::draw(QPainter& painter, int x, int y, int w, int h) const
{
    if (!m_image)
        return;
    // The hint is put back afterwards, so scaling one picture does not change how the caller's
    // painter draws the rest.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(x, y, w, h), *m_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void MyImage::freeMe()
{
    delete m_image;
    m_image = nullptr;
    delete m_icon;
    m_icon = nullptr;
}

int MyImage::getWidth() { return m_image ? m_image->width() : 0; }

int MyImage::getHeight() { return m_image ? m_image->height() : 0; }

bool MyImage::isNull() const { return !m_image || m_image->isNull(); }

QBrush const& MyImage::getBrush() const
{
    // The flag records the attempt, not its success, so a missing file is tried once and not at
    // every call.
    if (!m_brushReady) {
        m_brushReady = true;
        m_brush = QBrush(QPixmap(QString::fromUtf8(m_path.c_str())));
    }
    return m_brush;
}

QIcon* MyImage::getIcon()
{
    // The image keeps ownership: the pointer returned is valid until freeMe or the destructor
    // runs.
    if (!m_icon)
        m_icon = new QIcon(QString::fromUtf8(m_path.c_str()));
    return m_icon;
}

// --- MyCheckersImage ------------------------------------------------------------------

MyCheckersImage::Style MyCheckersImage::styles[2];
// Static pieces can be constructed before the application object exists, so they start without a
// pixmap; a QPixmap needs that object.
MyCheckersImage MyCheckersImage::xMan;
MyCheckersImage MyCheckersImage::xKing;
MyCheckersImage MyCheckersImage::oMan;
MyCheckersImage MyCheckersImage::oKing;
MyCheckersImage MyCheckersImage::xManKilled;
MyCheckersImage MyCheckersImage::xKingKilled;
MyCheckersImage MyCheckersImage::oManKilled;
MyCheckersImage MyCheckersImage::oKingKilled;

namespace {

MyCheckersImage* const kPieces[] = {
    &MyCheckersImage::xMan,       &MyCheckersImage::xKing,       &MyCheckersImage::oMan,
    &MyCheckersImage::oKing,      &MyCheckersImage::xManKilled,  &MyCheckersImage::xKingKilled,
    &MyCheckersImage::oManKilled, &MyCheckersImage::oKingKilled,
};

void setPiece(MyCheckersImage& piece, int style, int layers, bool killed, QColor pen, int penWidth)
{
    // setSize keeps a pixmap of matching size, so without this release a piece would go on showing
    // its former colours.
    piece.release();
    piece.m_style[0] = piece.m_style[1] = style;
    piece.m_layers = layers;
    piece.m_killed = killed;
    piece.m_penColor = pen;
    piece.m_penWidth = penWidth;
}

}  // namespace

MyCheckersImage::~MyCheckersImage()
{
    // A pixmap may only go while the application object exists; at process exit without
    // one it is left to the system.
    if (QGuiApplication::instance())
        release();
}

void MyCheckersImage::init()
{
    styles[0].colors[0] = QColor(Qt::darkGray);
    styles[0].colors[1] = QColor(Qt::white);
    styles[0].colors[2] = QColor(Qt::darkGray);
    styles[0].count = 3;
    styles[1].colors[0] = QColor(Qt::darkYellow);
    styles[1].colors[1] = QColor(Qt::yellow);
    styles[1].colors[2] = QColor(Qt::darkYellow);
    styles[1].count = 3;
    setPiece(xMan, 0, 1, false, Qt::black, 1);
    setPiece(xKing, 0, 2, false, Qt::black, 1);
    setPiece(oMan, 1, 1, false, Qt::black, 1);
    setPiece(oKing, 1, 2, false, Qt::black, 1);
    // Killed pieces get no style brush in drawCheckers; the pen colour alone tells the sides
    // apart, and style 0 is never read for them.
    setPiece(xManKilled, 0, 1, true, Qt::darkGray, 2);
    setPiece(xKingKilled, 0, 2, true, Qt::darkGray, 2);
    setPiece(oManKilled, 0, 1, true, Qt::darkYellow, 2);
    setPiece(oKingKilled, 0, 2, true, Qt::darkYellow, 2);
}

void MyCheckersImage::releaseAll()
{
    for (MyCheckersImage* piece : kPieces)
        piece->release();
}

void MyCheckersImage::release()
{
    delete m_pixmap;
    m_pixmap = nullptr;
}

void MyCheckersImage::setSize(int w, int h)
{
    // Three quarters of the cell's width, in whole numbers: an 80 x 80 cell gives a 60 x 80
    // pixmap.
    const int pw = w - w / 4;
    if (pw <= 0 || h <= 0)
        return;
    if (m_pixmap && m_pixmap->width() == pw && m_pixmap->height() == h)
        return;
    release();
    m_pixmap = new QPixmap(pw, h);
    m_pixmap->fill(Qt::transparent);
    QPainter painter(m_pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawCheckers(painter, pw, h);
}

void MyCheckersImage::drawCheckers(QPainter& painter, int w, int h) const
{
    painter.setPen(QPen(m_penColor, m_penWidth));
    // For a 60 x 80 area q is 15, r 50, t 12 and e 7. A man's y0 is then 6 + 25 = 31 and a king's
    // 12 + 25 = 37; the king's second disc starts at 49.
    const int q = w / 4;  // height of a disc's ellipse
    const int r = h - 2 * q;
    const int t = r / 4;                        // thickness of one disc
    const int e = w / 8;                        // half of q
    const int y0 = (m_layers * t) / 2 + r / 2;  // top of the upper disc

    // The side bands of the discs, upper disc first; the brush of the last disc fills them.
    QPainterPath path;
    for (int i = 0; i < m_layers; ++i) {
        const int y = y0 + i * t;
        path.moveTo(w, y);
        path.lineTo(w, y + t);
        // A sweep of -180 from angle 0 runs clockwise, from the right edge through the bottom to
        // the left.
        path.arcTo(QRectF(0, y + t - e, w, q), 0, -180);
        path.lineTo(0, y);
        // The negative width mirrors the rectangle, so this arc starts at the left edge and
        // returns to the right along the front of the upper rim.
        path.arcTo(QRectF(w, y - e, -w, q), 0, -180);
        if (!m_killed) {
            // Both the clamp on i and the mask keep the indexes within the two-element arrays.
            Style const& style = styles[m_style[i < 2 ? i : 1] & 1];
            QLinearGradient band(0, y, w, y);
            band.setColorAt(0, style.colors[0]);
            band.setColorAt(0.5, style.colors[1]);
            band.setColorAt(1, style.colors[2]);
            painter.setBrush(band);
        }
    }
    painter.drawPath(path);

    // The top face.
    if (!m_killed) {
        Style const& style = styles[m_style[0] & 1];
        QRadialGradient face(w / 2, y0 + m_layers * t - w / 16, w);
        face.setColorAt(0, style.colors[0]);
        face.setColorAt(0.5, style.colors[1]);
        face.setColorAt(1, style.colors[2]);
        painter.setBrush(face);
    }
    // Drawn after the bands, so the face lies over the upper rim. A killed piece set no brush, and
    // on the fresh painter from setSize it stays an outline.
    painter.drawEllipse(QRect(0, y0 - e, w, q));
}

void MyCheckersImage::draw(QPainter& painter, int x, int y) const
{
    if (!m_pixmap)
        return;
    const int left = x - m_pixmap->width() / 2;
    const int top = y - m_pixmap->height() / 2;
    // With a pixmap 60 wide, x = 30 gives left 0 and is drawn, while x = 29 gives -1 and is
    // skipped. The right and bottom edges are not tested.
    if (left >= 0 && top >= 0)  // a piece that fills its box up to the edge is drawn too
        painter.drawPixmap(left, top, *m_pixmap);
}
