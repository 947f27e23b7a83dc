// Board pieces: checkers, chess, xiangqi and shogi.
#include "art.h"
#include "families.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

const QColor kXiangqiRed(176, 30, 24);
// Also the colour of unpromoted shogi signs and the outline of the white cannon figure.
const QColor kInk(26, 24, 22);

// ---------------------------------------------------------------------------------------
// Checkers

// The colours of the board's own men: side 0 ("black") silver, side 1 ("white") yellow.
DiscStyle checkersStyle(bool dark)
{
    // The flag names the side, not the brightness: the dark side gets the pale silver disc.
    if (dark)
        return {QColor(226, 226, 230), QColor(120, 120, 126), QColor(56, 56, 60), 0, true};
    return {QColor(255, 240, 40), QColor(150, 136, 0), QColor(92, 82, 0), 0, true};
}

// A crown of three points with small balls, filling box.
QPainterPath crownPath(const QRectF& b)
{
    // All points are fractions of the box, mapped by P, so the crown stretches with it: in a box
    // 100 wide with its left edge at 10, x = 0.50 lands on 60.
    QPainterPath path;
    const qreal w = b.width(), h = b.height();
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    path.moveTo(P(0.08, 0.30));
    path.lineTo(P(0.30, 0.56));
    path.lineTo(P(0.50, 0.18));
    path.lineTo(P(0.70, 0.56));
    path.lineTo(P(0.92, 0.30));
    path.lineTo(P(0.84, 0.80));
    path.lineTo(P(0.16, 0.80));
    path.closeSubpath();
    path.addRect(QRectF(P(0.16, 0.84), P(0.84, 0.96)));
    // The radius follows the width in both directions, so the balls stay round in a box that is
    // not square.
    const qreal br = 0.075 * w;
    path.addEllipse(P(0.08, 0.26), br, br);
    path.addEllipse(P(0.50, 0.13), br, br);
    path.addEllipse(P(0.92, 0.26), br, br);
    // The balls overlap the points. The default odd-even rule would leave holes there; winding
    // fill counts the overlap as inside, and simplified() merges the outlines so that a pen
    // follows only the outer edge.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

QImage greyed(const QImage& src, qreal opacity)
{
    // Without premultiplication, so that qGray() sees the true colour; premultiplied values would
    // make translucent edge pixels too dark.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const int g = qGray(c);
            // Maps 0..255 to 40..230: black gives 40, 128 gives 135 and white gives 230, so
            // neither end reaches full black or white.
            const int lg = 40 + g * 190 / 255;  // flatter, dark pieces stay darker
            line[x] = qRgba(lg, lg, lg, int(qAlpha(c) * opacity));
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage checkersPiece(int size, bool dark, bool king, bool killed)
{
    QImage img = canvas(size, size);
    {
        // The inner block ends this painter before the image is returned or read by greyed().
        QPainter p(&img);
        prepare(p);
        const qreal s = size;
        const qreal r = s * 0.42;
        const qreal thick = std::max(1.5, s * 0.07);
        // The top face is raised by half the thickness so that face and side together are centred.
        // At size 48, r is 20.16 and thick 3.36: the face starts at 2.16 and the side ends at
        // 45.84, leaving 2.16 above and below.
        const QPointF c(s * 0.5, s * 0.5 - thick * 0.5);
        const DiscStyle st = checkersStyle(dark);
        // The side of the disc, seen below its top face.
        QPainterPath side;
        // A full disc of the same radius, moved down by the thickness; the top face drawn later
        // covers all of it but the lower crescent.
        side.addEllipse(c + QPointF(0, thick), r, r);
        dropShadow(p, side, s * 0.01, s * 0.03, 0.3);
        // Runs from left to right, brightest at about a third of the width and darker towards both
        // edges, which makes the side look curved.
        QLinearGradient sideGrad(c.x() - r, 0, c.x() + r, 0);
        sideGrad.setColorAt(0, shade(st.dark, 0.75));
        sideGrad.setColorAt(0.35, st.dark);
        sideGrad.setColorAt(1, shade(st.dark, 0.55));
        p.setPen(QPen(st.rim, std::max(0.8, s * 0.02)));
        p.setBrush(sideGrad);
        p.drawPath(side);
        DiscStyle top = st;
        // The side has already cast the shadow; a second one from the top face would darken the
        // side.
        top.shadow = false;
        top.grainSeed = dark ? 71 : 0;
        woodDisc(p, c, r, top);
        // Turned grooves: a dark line with a light line inside it.
        auto groove = [&](qreal rr) {
            // The light ring lies one pen width inside the dark one, so the two touch without
            // covering each other.
            const qreal w = std::max(0.7, s * 0.018);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 0, 0, dark ? 120 : 70), w));
            p.drawEllipse(c, rr, rr);
            p.setPen(QPen(QColor(255, 255, 255, dark ? 50 : 150), w));
            p.drawEllipse(c, rr - w, rr - w);
        };
        groove(r * 0.74);
        // In small sizes the second ring would crowd the centre: at 24 pixels its radius would be
        // under 5.
        if (size >= 28)
            groove(r * 0.46);
        if (king) {
            const qreal cw = r * 1.05;
            // The box reaches from 0.46 r above the centre to 0.38 r below it, so the crown sits
            // slightly high on the face.
            const QRectF box(c.x() - cw / 2, c.y() - cw * 0.44, cw, cw * 0.8);
            QPainterPath crown = crownPath(box);
            QLinearGradient gold(box.topLeft(), box.bottomLeft());
            gold.setColorAt(0, QColor(255, 226, 120));
            gold.setColorAt(1, QColor(200, 142, 30));
            dropShadow(p, crown, 0, s * 0.012, 0.35);
            p.setPen(QPen(QColor(110, 70, 10), std::max(0.7, s * 0.02), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(gold);
            p.drawPath(crown);
        }
    }
    if (!killed)
        return img;
    // The greying comes before the cross, which thus keeps its red and its own opacity. Fully
    // opaque pixels of the piece drop to an alpha of 158.
    QImage out = greyed(img, 0.62);
    QPainter p(&out);
    prepare(p);
    const qreal s = size, m = s * 0.2;
    QPen pen(QColor(150, 22, 18, 230), std::max(1.5, s * 0.075), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(m, m), QPointF(s - m, s - m));
    p.drawLine(QPointF(s - m, m), QPointF(m, s - m));
    return out;
}

// ---------------------------------------------------------------------------------------
// Chess

QImage chessPiece(int size, int kind, bool black)
{
    // Indexed by kind, which must be 0 to 5: pawn, bishop, knight, rook, queen, king. These are
    // Unicode's outlined figures; the solid one of each lies 6 code points higher.
    static const ushort kGlyphs[] = {0x2659, 0x2657, 0x2658, 0x2656, 0x2655, 0x2654};
    // One scale per size so that the king stands taller than the pawn, as on a real board.
    qreal maxH = 0, maxW = 0;
    // Measures all six solid figures whichever piece is asked for, so every kind and both sides
    // get the same scale at a given size.
    for (ushort g : kGlyphs) {
        const QRectF b = textPath(Face::Sans, QString(QChar(g + 6)), 200).boundingRect();
        maxH = std::max(maxH, b.height());
        maxW = std::max(maxW, b.width());
    }
    const qreal s = size;
    // The tighter limit wins. With maxH 150 and maxW 140 at size 72, the height gives 64.8 / 150 =
    // 0.432 and the width 0.463, so 0.432 is used.
    const qreal scale = std::min(0.9 * s / maxH, 0.9 * s / maxW);
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    // Centres the tallest figure vertically; shorter ones stand on the same line instead of being
    // centred themselves. The example above gives 36 + 32.4 = 68.4.
    const qreal baseline = s * 0.5 + maxH * scale * 0.5;
    // A faint contact shadow under the foot.
    p.setPen(Qt::NoPen);
    // The gradient is round but the ellipse is only a thin slice of it, so the shadow fades mainly
    // to the left and right.
    QRadialGradient foot(QPointF(s * 0.5, baseline), s * 0.32);
    foot.setColorAt(0, QColor(0, 0, 0, 60));
    foot.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(foot);
    p.drawEllipse(QPointF(s * 0.5, baseline), s * 0.32, s * 0.05);
    figureAt(p, QChar(kGlyphs[kind]), scale, s * 0.5, baseline, black);
    return img;
}

// ---------------------------------------------------------------------------------------
// Xiangqi

namespace {

// A cannon on its carriage, filling box: barrel, muzzle, wheel with hub.
QPainterPath cannonPath(const QRectF& b)
{
    const qreal w = b.width(), h = b.height();
    auto P = [&](qreal x, qreal y) { return QPointF(b.left() + x * w, b.top() + y * h); };
    // The barrel is built lying flat around the origin, so that it can be tilted about its own
    // middle.
    QPainterPath barrel;
    barrel.addRoundedRect(QRectF(-0.40 * w, -0.085 * h, 0.80 * w, 0.17 * h), 0.06 * w, 0.06 * w);
    barrel.addRoundedRect(QRectF(0.30 * w, -0.115 * h, 0.12 * w, 0.23 * h), 0.03 * w, 0.03 * w);
    barrel.addEllipse(QPointF(-0.42 * w, 0), 0.07 * w, 0.07 * w);
    QTransform t;
    // QTransform applies the later call first: the barrel is rotated, then moved into place. In
    // the other order its offset would be swung round as well. With y pointing down, -24 degrees
    // lifts the right-hand end, the muzzle.
    t.translate(P(0.47, 0.42).x(), P(0.47, 0.42).y());
    t.rotate(-24);
    QPainterPath path = t.map(barrel);
    QPainterPath carriage;
    carriage.moveTo(P(0.18, 0.62));
    carriage.lineTo(P(0.62, 0.50));
    carriage.lineTo(P(0.66, 0.64));
    carriage.lineTo(P(0.24, 0.76));
    carriage.closeSubpath();
    path.addPath(carriage);
    QPainterPath wheel;
    wheel.addEllipse(P(0.44, 0.72), 0.19 * w, 0.19 * w);
    path.addPath(wheel);
    path.addRect(QRectF(P(0.06, 0.90), P(0.94, 0.97)));
    // Barrel, carriage and wheel overlap; they are merged into one outline before anything is cut
    // out.
    path.setFillRule(Qt::WindingFill);
    path = path.simplified();
    // The hub and spokes as holes.
    QPainterPath hub;
    // Cutting a circle of 0.11 w from the wheel of 0.19 w leaves a rim 0.08 w thick, and also
    // removes the part of the carriage behind it. The small solid hub is then put back in the
    // middle.
    hub.addEllipse(P(0.44, 0.72), 0.11 * w, 0.11 * w);
    QPainterPath inner;
    inner.addEllipse(P(0.44, 0.72), 0.045 * w, 0.045 * w);
    return path.subtracted(hub).united(inner);
}

// The two character tables and kXiangqiGlyphs share one order of kinds, so they must be changed
// together. The cannon, kind 3, has no chess figure and a glyph of 0; xiangqiPiece() tests for it
// before using that table.
const char* const kXiangqiRedChars[] = {"兵", "仕", "相", "炮", "俥", "傌", "帥"};
const char* const kXiangqiBlackChars[] = {"卒", "士", "象", "砲", "車", "馬", "將"};
// Western figures for the seven kinds: pawn, advisor, minister (as the bishop), cannon (drawn),
// chariot (rook), horse (knight), general (king).
const ushort kXiangqiGlyphs[] = {0x2659, 0x2655, 0x2657, 0, 0x2656, 0x2658, 0x2654};

// Both sides share this wood; only the ink of the ring and the sign tells them apart.
DiscStyle xiangqiWood() { return {QColor(242, 218, 168), QColor(196, 150, 90), QColor(112, 78, 42), 0, true}; }

}  // namespace

QImage xiangqiPiece(int size, int kind, bool black, int style)
{
    // kind must be 0 to 6, as it indexes the tables directly. Style 0 gives characters on a disc,
    // 2 a figure without a disc, and other values a western symbol on a disc.
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    const qreal s = size;
    const QColor ink = black ? kInk : kXiangqiRed;
    if (style == 2) {
        // "Alfaerie": a figurine without a disc, white or black like the chess pieces.
        const QRectF box(s * 0.08, s * 0.06, s * 0.84, s * 0.86);
        if (kind == 3) {
            // The cannon is built in a 100 x 100 space and then fitted, into a box whose top is
            // lowered so that it is not as tall as the other figures may be.
            QPainterPath c = fitPath(cannonPath(QRectF(0, 0, 100, 100)), box.adjusted(0, s * 0.06, 0, 0));
            dropShadow(p, c, 0, s * 0.015, 0.2);
            p.setPen(QPen(black ? QColor(12, 11, 10) : kInk, std::max(0.8, s * 0.03), Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
            p.setBrush(black ? QColor(40, 37, 34) : QColor(250, 248, 240));
            p.drawPath(c);
        } else {
            // The advisor is the weakest of the figures: drawn a little smaller.
            const qreal k = kind == 1 ? 0.86 : 1.0;
            // Shrinks about the middle of the bottom edge, so the smaller figure still stands on
            // the common line. At size 100 the advisor's box runs from 18.04 to 92 instead of from
            // 6 to 92.
            const QRectF b(box.center().x() - box.width() * k / 2, box.bottom() - box.height() * k, box.width() * k,
                           box.height() * k);
            figure(p, QChar(kXiangqiGlyphs[kind]), b, black);
        }
        return img;
    }
    const qreal r = s * 0.445;
    // Slightly up and left of the middle: 0.045 s stays free on the left, 0.065 s on the right,
    // 0.04 s above and 0.07 s below.
    const QPointF c(s * 0.49, s * 0.485);
    woodDisc(p, c, r, xiangqiWood());
    // The engraved ring in the side's colour.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, std::max(1.0, s * 0.03)));
    p.drawEllipse(c, r * 0.80, r * 0.80);
    if (style == 0) {
        const QString ch = QString::fromUtf8(black ? kXiangqiBlackChars[kind] : kXiangqiRedChars[kind]);
        // Half the diagonal of this box is 0.79 r, just inside the ring at 0.80 r, so even a
        // character that fills its corners keeps to the ring.
        const qreal box = r * 1.12;
        centredText(p, Face::Cjk, ch, QRectF(c.x() - box / 2, c.y() - box / 2, box, box), ink, std::max(0.5, s * 0.02));
        return img;
    }
    // Plain western symbols on the disc.
    const qreal box = r * 1.15;
    const QRectF b(c.x() - box / 2, c.y() - box / 2, box, box);
    // Both sides use the solid figures, 6 code points above the outlined ones, since the symbol is
    // one flat shape in the side's ink. The advisor's box is inset less at the bottom, so it
    // shrinks mostly from the top and sides.
    QPainterPath sym;
    if (kind == 3)
        sym = fitPath(cannonPath(QRectF(0, 0, 100, 100)), b);
    else
        sym = fitPath(textPath(Face::Sans, QString(QChar(kXiangqiGlyphs[kind] + 6)), 200),
                      kind == 1 ? b.adjusted(box * 0.06, box * 0.06, -box * 0.06, -box * 0.02) : b);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(sym);
    return img;
}

// ---------------------------------------------------------------------------------------
// Shogi

namespace {

// p, k, g, s, l, n, b, r, pp, ps, pb, pr, pl, pn
const char* const kShogiOne[] = {"歩", "王", "金", "銀", "香", "桂", "角", "飛", "と", "全", "馬", "龍", "杏", "圭"};
// The shogi tables share one order: 0 to 7 unpromoted, 8 to 13 promoted. A promoted kind is not
// its base plus 8: the bishop is 6 and its promoted form 10. King and gold have none.
const char* const kShogiTwo[] = {"歩兵", "王将", "金将", "銀将", "香車", "桂馬", "角行",
                                 "飛車", "と金", "成銀", "龍馬", "龍王", "成香", "成桂"};
const char* const kShogiLetters[] = {"P", "K", "G", "S", "L", "N", "B", "R", "+P", "+S", "+B", "+R", "+L", "+N"};
// Koma come in sizes: the king largest, the pawn smallest.
const qreal kShogiScale[] = {0.80, 0.94, 0.88, 0.88, 0.84, 0.86, 0.91, 0.91, 0.80, 0.88, 0.91, 0.91, 0.84, 0.86};

// Rests on the order of the tables above, where the promoted kinds come last.
bool promoted(int kind) { return kind >= 8; }

// The five-sided koma, pointing up, centred on the origin, h high.
QPainterPath komaPath(qreal h)
{
    // The width at the base; shogiPiece() computes the same 0.84 again for its boxes and grain, so
    // the two must change together. With h = 50 the base is 42 wide at y = 25, and the shoulders
    // lie at x = -16.38 and 16.38, y = -15.
    const qreal w = h * 0.84;
    QPainterPath path;
    path.moveTo(0, -h / 2);
    path.lineTo(w * 0.39, -h / 2 + h * 0.20);
    path.lineTo(w * 0.5, h / 2);
    path.lineTo(-w * 0.5, h / 2);
    path.lineTo(-w * 0.39, -h / 2 + h * 0.20);
    path.closeSubpath();
    return path;
}

// The symbol of the alfaerie set: chess figures where chess has the piece, letters otherwise.
QPainterPath alfaerieSymbol(int kind, const QRectF& box)
{
    ushort glyph = 0;
    // For kinds 0 to 13 the expression equals kind itself, for example 10 gives 2 + 8, so the case
    // labels are plain kind numbers.
    switch (kind % 8 + (kind >= 8 ? 8 : 0)) {
    case 0:
    case 8:
        glyph = 0x265F;
        break;  // pawn, tokin
    case 1:
        glyph = 0x265A;
        break;  // king
    case 5:
    case 13:
        glyph = 0x265E;
        break;  // knight
    case 6:
    case 10:
        glyph = 0x265D;
        break;  // bishop, horse
    case 7:
    case 11:
        glyph = 0x265C;
        break;  // rook, dragon
    default:
        break;
    }
    // A glyph of 0 means that chess has no matching figure, and a letter is used.
    if (glyph)
        return fitPath(textPath(Face::Sans, QString(QChar(glyph)), 200), box);
    // Filled only for the kinds that get this far: 2, 3, 4, 9 and 12. A promoted silver has the
    // same S as a plain one; shogiPiece() tells them apart by colour and mark.
    static const char* const letters[] = {"", "", "G", "S", "L", "", "", "", "", "S", "", "", "L", ""};
    return fitPath(textPath(Face::SerifBold, QString::fromLatin1(letters[kind]), 200),
                   box.adjusted(box.width() * 0.1, box.height() * 0.08, -box.width() * 0.1, -box.height() * 0.08));
}

}  // namespace

QImage shogiPiece(int size, int kind, bool gote, int set)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    const qreal s = size;
    // At size 72 a pawn is 57.6 high and a king 67.68.
    const qreal h = s * kShogiScale[kind];
    const QPointF centre(s * 0.5, s * 0.49);
    // The koma and its signs are laid out around the origin, so half a turn for gote needs no
    // second set of coordinates.
    QTransform place;
    place.translate(centre.x(), centre.y());
    if (gote)
        place.rotate(180);
    const QPainterPath koma = komaPath(h);
    // The shadow falls the same way for both sides.
    dropShadow(p, place.map(koma), s * 0.015, s * 0.03, 0.3);
    // Set only after the shadow, which was drawn from an already mapped path with an offset in
    // image directions. From here on gradient, grain and signs turn with the piece.
    p.setTransform(place);
    const qreal w = h * 0.84;
    const bool alfaerie = set == 2;
    QLinearGradient wood(0, -h / 2, 0, h / 2);
    if (alfaerie) {
        wood.setColorAt(0, QColor(250, 247, 238));
        wood.setColorAt(1, QColor(226, 220, 204));
    } else {
        wood.setColorAt(0, QColor(247, 224, 160));
        wood.setColorAt(1, QColor(222, 182, 104));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawPath(koma);
    if (!alfaerie) {
        // Grain running along the piece.
        p.save();
        // The lines start anywhere across the base width, so near the narrower top some would run
        // outside the koma.
        p.setClipPath(koma);
        // The seed depends on the kind alone, so both sides and all sizes of a piece start from
        // the same random sequence.
        Rng rng(1000 + kind);
        for (int i = 0; i < 9; ++i) {
            const qreal x = rng.range(-w * 0.5, w * 0.5);
            const qreal bend = rng.range(-w * 0.08, w * 0.08);
            QPainterPath line;
            line.moveTo(x, -h / 2);
            // The two control points lean to opposite sides, which gives each line a gentle S
            // shape.
            line.cubicTo(x + bend, -h / 6, x - bend, h / 6, x + bend * 0.5, h / 2);
            p.setPen(QPen(QColor(160, 110, 50, int(rng.range(18, 40))), std::max(0.5, s * rng.range(0.006, 0.016))));
            p.setBrush(Qt::NoBrush);
            p.drawPath(line);
        }
        // Drops the clip, which would otherwise cut off the outer half of the edge line drawn
        // below.
        p.restore();
    }
    // Bevel and edge.
    QPainterPath inner = QTransform::fromScale(0.93, 0.95).map(koma);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, alfaerie ? 120 : 90), std::max(0.6, s * 0.015)));
    p.drawPath(inner);
    // Drawn after the wood, grain and bevel, so that the edge lies on top of them.
    p.setPen(QPen(alfaerie ? QColor(96, 92, 84) : QColor(132, 92, 40), std::max(0.8, s * 0.022), Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(koma);

    const QColor ink = promoted(kind) ? QColor(184, 26, 20) : kInk;
    const qreal bold = std::max(0.3, s * 0.008);
    if (alfaerie) {
        // Starts at -0.20 h, below the shoulders at -0.30 h, where the koma is wide enough for the
        // symbol and the space above stays free for the mark.
        const QRectF box(-w * 0.33, -h * 0.20, w * 0.66, h * 0.58);
        QPainterPath sym = alfaerieSymbol(kind, box);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(sym);
        if (promoted(kind)) {
            // A small mark at the point tells promoted pieces apart at a glance.
            p.setBrush(ink);
            p.drawEllipse(QPointF(0, -h * 0.30), s * 0.035, s * 0.035);
        }
        return img;
    }
    // The character takes -0.26 h to 0.16 h and the letter 0.22 h to 0.41 h, so they cannot touch
    // and the letter stays above the base at 0.50 h.
    if (set == 1) {
        // Kanji with the western letter under it.
        centredText(p, Face::Cjk, QString::fromUtf8(kShogiOne[kind]), QRectF(-w * 0.30, -h * 0.26, w * 0.60, h * 0.42),
                    ink, bold);
        centredText(p, Face::SansBold, QString::fromLatin1(kShogiLetters[kind]),
                    QRectF(-w * 0.26, h * 0.22, w * 0.52, h * 0.19), ink);
        return img;
    }
    // Two characters need the height: at 72 pixels both are drawn, at 48 the single short form
    // gets one larger box.
    if (size >= 60) {
        const QString two = QString::fromUtf8(kShogiTwo[kind]);
        // Each of these characters is one UTF-16 unit, so left(1) and mid(1, 1) take whole
        // characters. The boxes end at 0.06 h and start at 0.09 h, leaving a narrow gap.
        centredText(p, Face::Cjk, two.left(1), QRectF(-w * 0.30, -h * 0.26, w * 0.60, h * 0.32), ink, bold);
        centredText(p, Face::Cjk, two.mid(1, 1), QRectF(-w * 0.30, h * 0.09, w * 0.60, h * 0.32), ink, bold);
    } else {
        centredText(p, Face::Cjk, QString::fromUtf8(kShogiOne[kind]), QRectF(-w * 0.33, -h * 0.20, w * 0.66, h * 0.56),
                    ink, bold);
    }
    return img;
}

}  // namespace art
