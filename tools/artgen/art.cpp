/*
 * Draws board-game artwork with QPainter: text and chess figures as font outlines, wooden discs,
 * stones, plates and chequered boards, along with seeded noise. loadFonts() has to succeed first,
 * because textPath(), and through it the figures and centred text, read the fonts it stores in a
 * shared array. Glyphs become paths, which are scaled, moved and then filled, so the text drawing
 * functions never call the painter's own text output. The shape painters build up layers from back
 * to front, starting with the shadow, and restore the painter's state when done. Random values and
 * noise depend only on their seeds and coordinates, so equal input gives an equal picture.
 */
#include "art.h"

#include <QFile>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QVector>

#include <cmath>
#include <cstdio>

namespace art {

namespace {

// Outlines are taken at this size and scaled: no hinting, so every size is the same shape.
constexpr qreal kRefPx = 200.0;

struct FontFile {
    Face face;
    const char* path;
};
const FontFile kFontFiles[] = {
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {Face::SerifBold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
    {Face::Cjk, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

// Indexed by the numeric value of Face, so those values must stay within 0 to 3. A further face
// needs a larger array and a row in the table above.
QRawFont g_fonts[4];

}  // namespace

// Stops at the first font that is missing or unreadable, names it on stderr and returns false.
// Faces read before that stay loaded.
bool loadFonts()
{
    for (const FontFile& f : kFontFiles) {
        if (!QFile::exists(f.path)) {
            std::fprintf(stderr, "artgen: font file missing: %s\n", f.path);
            return false;
        }
        QRawFont raw(QString::fromLatin1(f.path), kRefPx, QFont::PreferNoHinting);
        if (!raw.isValid()) {
            std::fprintf(stderr, "artgen: cannot read font: %s\n", f.path);
            return false;
        }
        g_fonts[static_cast<int>(f.face)] = raw;
    }
    return true;
}

// Before loadFonts() has run, this gives a default, invalid font. The reference is to the shared
// array, so it stays usable for the whole run.
const QRawFont& font(Face face) { return g_fonts[static_cast<int>(face)]; }

// Lays the glyphs side by side from x = 0 on the baseline y = 0, moving on by each glyph's advance
// without kerning. The result is then scaled from the reference size: px = 50 gives a factor of 50
// / 200 = 0.25.
QPainterPath textPath(Face face, const QString& text, qreal px)
{
    const QRawFont& raw = font(face);
    const QVector<quint32> glyphs = raw.glyphIndexesForString(text);
    const QVector<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QPainterPath out;
    qreal x = 0;
    for (int i = 0; i < glyphs.size(); ++i) {
        QPainterPath g = raw.pathForGlyph(glyphs[i]);
        out.addPath(g.translated(x, 0));
        x += advances[i].x();
    }
    // With winding fill, glyphs that overlap stay solid where they cross. The odd-even rule would
    // cut a hole there.
    out.setFillRule(Qt::WindingFill);
    const qreal k = px / kRefPx;
    return QTransform::fromScale(k, k).map(out);
}

// Scales by the smaller of the two ratios, which keeps the proportions. A 100 by 50 path in a 50
// by 50 box gets min(0.5, 1) = 0.5 and ends up 50 by 25, centred.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box)
{
    const QRectF b = path.boundingRect();
    // A path with no width or no height would mean a division by zero, so it comes back unchanged
    // and unplaced.
    if (b.isEmpty())
        return path;
    const qreal k = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    // Qt applies the last call to the points first: the path's centre goes to the origin, is
    // scaled there, and then moves to the centre of the box.
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Fills each contour on its own and unites them. A hole lies inside its outer contour, so it
// disappears and only the outer shape remains.
QPainterPath silhouette(const QPainterPath& path)
{
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        QPainterPath sub;
        sub.addPolygon(poly);
        sub.closeSubpath();
        out = out.united(sub);
    }
    return out;
}

QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the fill is needed before anything is drawn over it.
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped, so callers have to keep it
// within 0 to 1.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Up to 1 the factor darkens by multiplying; above 1 it blends towards white. A channel of 100
// becomes 50 at 0.5 and about 178 at 1.5, and from 2 on the colour is white. Alpha is kept.
QColor shade(const QColor& c, qreal f)
{
    if (f <= 1.0)
        return QColor::fromRgbF(c.redF() * f, c.greenF() * f, c.blueF() * f, c.alphaF());
    const qreal t = std::min(1.0, f - 1.0);
    return mix(c, QColor(255, 255, 255, c.alpha()), t);
}

QColor rgbF(double r, double g, double b)
{
    // QColor rejects components outside 0 to 1, so they are clamped first.
    return QColor::fromRgbF(std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0));
}

// ---------------------------------------------------------------------------------------
// Noise

uint32_t hash32(uint32_t x)
{
    // Each step can be undone, as the multipliers are odd and the arithmetic wraps at 32 bits, so
    // different inputs never share a result. Zero maps to zero.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t Rng::next()
{
    // The low bits of such a linear sequence repeat after short periods. Returning the hash of the
    // state, not the state itself, hides that.
    m_state = m_state * 1664525u + 1013904223u;
    return hash32(m_state);
}

// Uses the upper 24 bits, so the result is at least 0 and below 1: the largest value is 1 -
// 1/2^24.
double Rng::uniform() { return (next() >> 8) / double(1u << 24); }

// Both periods must be positive, because lattice() takes remainders by them.
Noise::Noise(uint32_t seed, int periodX, int periodY) : m_seed(seed), m_px(periodX), m_py(periodY) {}

double Noise::lattice(int x, int y) const
{
    // The remainder of a negative number is negative in C++, so the period is added before a
    // second remainder. With period 8, x = -1 gives -1, then 7, the same point as x = 7, and the
    // tile joins without a seam.
    const int px = ((x % m_px) + m_px) % m_px;
    const int py = ((y % m_py) + m_py) % m_py;
    const uint32_t h = hash32(m_seed ^ hash32(uint32_t(px) * 73856093u ^ uint32_t(py) * 19349663u));
    return (h >> 8) / double(1u << 24);
}

double Noise::at(double x, double y) const
{
    // floor, not truncation, keeps cells equal below zero: x = -0.25 lies in cell -1 at offset
    // 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = x - fx, ty = y - fy;
    // The curve runs from 0 to 1 with zero slope at both ends, so neighbouring cells meet without
    // a visible crease. 0.5 stays 0.5.
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double u = fade(tx), v = fade(ty);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

double Noise::fbm(double x, double y, int octaves, double persistence) const
{
    double sum = 0, amp = 1, norm = 0;
    int scale = 1;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is its own periodic field with a period `scale` times longer in lattice
        // units, so the sum keeps the tile period.
        Noise octave(hash32(m_seed + uint32_t(i) * 977u), m_px * scale, m_py * scale);
        sum += amp * octave.at(x * scale, y * scale);
        norm += amp;
        amp *= persistence;
        scale *= 2;
    }
    // Dividing by the summed weights keeps the result in the range of a single octave. Three
    // octaves at persistence 0.5 weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or
    // this is 0 / 0.
    return sum / norm;
}

// ---------------------------------------------------------------------------------------
// Shapes

void dropShadow(QPainter& p, const QPainterPath& path, qreal dx, qreal dy, qreal alpha)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    const QPainterPath moved = path.translated(dx, dy);
    // Three outlines of width 3.6, 2.4 and 1.2 overlap, so the shadow is densest near the edge and
    // fades outwards. At alpha 0.28 each has opacity 23 of 255 and the fill has 71. The widths do
    // not grow with the shape.
    for (int i = 3; i >= 1; --i) {
        QPen pen(QColor(0, 0, 0, int(255 * alpha / 3)));
        pen.setWidthF(i * 1.2);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPath(moved);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(255 * alpha)));
    p.drawPath(moved);
    p.restore();
}

void woodDisc(QPainter& p, const QPointF& c, qreal r, const DiscStyle& s)
{
    p.save();
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    if (s.shadow)
        dropShadow(p, disc, r * 0.05, r * 0.09, 0.28);
    // Body: light from the upper left.
    QRadialGradient body(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    body.setColorAt(0.0, shade(s.light, 1.08));
    body.setColorAt(0.55, s.light);
    body.setColorAt(1.0, s.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(disc);
    // Turned rings.
    if (s.grainSeed) {
        // A seed of 0 means no rings. Any other seed gives the same rings each time.
        Rng rng(s.grainSeed);
        // The pen is at least 0.6 wide, so on a disc with a radius below about 6 the outermost
        // ring could pass the edge without the clip.
        p.setClipPath(disc);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 7; ++i) {
            // Radius, opacity and width are drawn from the generator in this order. Changing the
            // order or the number of draws changes the picture for a given seed.
            const qreal rr = r * rng.range(0.15, 0.95);
            QPen pen(QColor(s.dark.red(), s.dark.green(), s.dark.blue(), int(rng.range(14, 34))));
            pen.setWidthF(std::max(0.6, r * rng.range(0.015, 0.04)));
            p.setPen(pen);
            p.drawEllipse(c, rr, rr);
        }
        p.setClipping(false);
    }
    // Bevel: a bright upper edge and a dark lower edge.
    QLinearGradient bevel(c - QPointF(0, r), c + QPointF(0, r));
    bevel.setColorAt(0.0, QColor(255, 255, 255, 150));
    bevel.setColorAt(0.5, QColor(255, 255, 255, 0));
    bevel.setColorAt(1.0, QColor(0, 0, 0, 70));
    QPen bevelPen(QBrush(bevel), std::max(1.0, r * 0.07));
    p.setPen(bevelPen);
    p.setBrush(Qt::NoBrush);
    // Centred at 0.955 r, the bevel covers about 0.92 r to 0.99 r. The rim after it covers 0.955 r
    // to r, so it ends at the disc's edge and overlaps the bevel's outer part. Very small discs
    // use the minimum widths instead.
    p.drawEllipse(c, r - r * 0.045, r - r * 0.045);
    QPen rim(s.rim, std::max(0.8, r * 0.045));
    p.setPen(rim);
    p.drawEllipse(c, r - r * 0.0225, r - r * 0.0225);
    p.restore();
}

void plate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, qreal radius)
{
    p.save();
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    dropShadow(p, path, 0, 1, 0.18);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The outline is derived from the lower colour, darkened to 70 percent, so it suits any pair
    // of colours.
    p.setPen(QPen(shade(bottom, 0.7), 1));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

QRectF cellRect(const QRectF& r, int rows, int cols, int row, int col)
{
    // Sizes are not rounded, so the cells fill the rectangle without a gap. In an 80 by 80 board
    // of 8 by 8, row 1 and column 2 start 20 to the right and 10 down.
    const qreal cw = r.width() / cols, ch = r.height() / rows;
    return QRectF(r.left() + col * cw, r.top() + row * ch, cw, ch);
}

QPointF cellCentre(const QRectF& r, int rows, int cols, int row, int col)
{
    return cellRect(r, rows, cols, row, col).center();
}

QSizeF board(QPainter& p, const QRectF& r, int rows, int cols, const QColor& a, const QColor& b, const QColor& frame)
{
    p.save();
    QPainterPath outline;
    outline.addRect(r);
    dropShadow(p, outline, 0, 1, 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRect(r);
    // The first colour already covers the whole board, so only cells with an odd row plus column
    // are painted over and the upper left one keeps the first colour. An invalid second colour
    // gives a plain board.
    if (b.isValid()) {
        p.setBrush(b);
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                if ((row + col) % 2)
                    p.drawRect(cellRect(r, rows, cols, row, col));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(frame, 1));
    p.drawRect(r);
    p.restore();
    return QSizeF(r.width() / cols, r.height() / rows);
}

void stone(QPainter& p, const QPointF& c, qreal rad, const QColor& colour)
{
    p.save();
    QPainterPath path;
    path.addEllipse(c, rad, rad);
    dropShadow(p, path, rad * 0.08, rad * 0.14, 0.25);
    const bool darkStone = colour.lightnessF() < 0.45;
    QRadialGradient g(c - QPointF(rad * 0.35, rad * 0.4), rad * 1.4);
    // A factor above 1 blends towards white, so even a pure black stone gets a visible highlight.
    // Multiplying would leave it black.
    g.setColorAt(0, darkStone ? shade(colour, 1.45) : shade(colour, 1.5));
    g.setColorAt(0.45, colour);
    g.setColorAt(1, shade(colour, darkStone ? 0.6 : 0.72));
    p.setBrush(g);
    p.setPen(QPen(shade(colour, 0.5), std::max(0.6, rad * 0.08)));
    p.drawPath(path);
    p.restore();
}

namespace {

// The black chess glyph (six code points after the white one) at the reference size. Both
// colours are drawn from it, so a white and a black piece have the same shape: its holes are
// the inner lines of the figure.
QPainterPath glyphOutline(QChar whiteGlyph)
{
    // For example, the white king U+2654 leads to the black king U+265A.
    return textPath(Face::Sans, QString(QChar(whiteGlyph.unicode() + 6)), kRefPx);
}

void paintFigure(QPainter& p, const QPainterPath& glyph, bool dark, qreal unit)
{
    const QPainterPath body = silhouette(glyph);
    // What the silhouette has and the glyph lacks are the holes, which are painted last as the
    // inner lines in a contrasting colour.
    const QPainterPath lines = body.subtracted(glyph);
    const QRectF b = body.boundingRect();
    const QPen contour(dark ? QColor(12, 11, 10) : QColor(30, 28, 26), unit * (dark ? 1.0 : 1.6), Qt::SolidLine,
                       Qt::RoundCap, Qt::RoundJoin);
    p.save();
    if (dark) {
        // A faint light edge keeps the figure apart from dark squares.
        p.setBrush(Qt::NoBrush);
        // Drawn before the contour, which is 1.0 unit wide, so of this 2.6 unit stroke a border of
        // 0.8 unit shows outside it.
        p.setPen(QPen(QColor(255, 250, 240, 70), unit * 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(body);
        QLinearGradient g(b.topLeft(), b.bottomRight());
        g.setColorAt(0, QColor(84, 78, 72));
        g.setColorAt(1, QColor(22, 20, 19));
        p.setPen(contour);
        p.setBrush(g);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 206, 192));
        p.drawPath(lines);
    } else {
        QLinearGradient g(b.topLeft(), b.bottomRight());
        g.setColorAt(0, QColor(255, 255, 253));
        g.setColorAt(1, QColor(226, 220, 208));
        p.setPen(contour);
        p.setBrush(g);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 28, 26));
        p.drawPath(lines);
    }
    p.restore();
}

}  // namespace

void figure(QPainter& p, QChar whiteGlyph, const QRectF& box, bool dark, qreal outlineScale)
{
    const QPainterPath glyph = fitPath(glyphOutline(whiteGlyph), box);
    // A box 48 high gives a line unit of 1. The lower limit of 0.5 takes effect below a height of
    // 24, and the caller's scale is applied after it.
    paintFigure(p, glyph, dark, std::max(0.5, box.height() / 48.0) * outlineScale);
}

// Unlike figure(), this does not fit the glyph to a box. Figures drawn at one scale keep their
// relative sizes, and each stands with its lowest point on the baseline, centred on cx.
void figureAt(QPainter& p, QChar whiteGlyph, qreal scale, qreal cx, qreal baseline, bool dark)
{
    QPainterPath g = glyphOutline(whiteGlyph);
    const QRectF ref = g.boundingRect();
    QTransform t;
    t.translate(cx, baseline);
    t.scale(scale, scale);
    t.translate(-ref.center().x(), -ref.bottom());
    g = t.map(g);
    // The line unit follows the em size, not the figure's own height, so a pawn and a king at one
    // scale have equal lines. A scale of 0.24 gives 200 * 0.24 / 48 = 1.
    paintFigure(p, g, dark, std::max(0.5, kRefPx * scale / 48.0));
}

void centredText(QPainter& p, Face face, const QString& text, const QRectF& box, const QColor& colour, qreal bold)
{
    // Set at one em = the box height, so characters keep their relative sizes; shrunk only
    // when the ink would not fit; centred by the ink.
    QPainterPath path = textPath(face, text, box.height());
    QRectF ink = path.boundingRect();
    // Text without ink, such as spaces, draws nothing and would otherwise divide by zero below.
    if (ink.isEmpty())
        return;
    // The 1.0 prevents enlarging. Ink 60 wide in a box 30 wide gives 0.5.
    const qreal k = std::min({1.0, box.width() / ink.width(), box.height() / ink.height()});
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-ink.center().x(), -ink.center().y());
    path = t.map(path);
    p.save();
    // The stroke thickens the characters by half its width on each side. It is added after the
    // fit, so it is not scaled and may reach slightly beyond the box.
    if (bold > 0)
        p.setPen(QPen(colour, bold, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

}  // namespace art
