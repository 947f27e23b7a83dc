// Pieces of the smaller games: cats and dogs, three musketeers, sokoban, minesweeper.
#include "art.h"
#include "families.h"
#include "icons.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace art {

namespace {

// Drawn on a 72-unit grid.
constexpr int kPieceSize = 72;

// Every picture here goes through this helper: the callback draws in grid units and the painter
// scales them to the requested pixels. With size 16 and grid 32 the factor is 0.5, so a pen 3
// units wide covers 1.5 pixels. The grid is a qreal, so the division keeps its fraction.
QImage onGrid(int size, qreal grid, const std::function<void(QPainter&)>& draw)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    p.scale(size / grid, size / grid);
    draw(p);
    return img;
}

// Layers iris, pupil and glint in that order, as each covers part of the one before. For r = 5 the
// iris reaches 5 by 5.5 units from the centre, a slit pupil 1.4 by 4.75 and a round one 3 by 3.25,
// so both stay inside it. The painter is left with no pen and a whitish brush, so a caller that
// strokes lines next has to set its own pen.
void eye(QPainter& p, const QPointF& c, qreal r, const QColor& iris, bool slit)
{
    p.setPen(QPen(QColor(30, 26, 20), 1));
    p.setBrush(iris);
    p.drawEllipse(c, r, r * 1.1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 18, 16));
    if (slit)
        p.drawEllipse(c, r * 0.28, r * 0.95);
    else
        p.drawEllipse(c, r * 0.6, r * 0.65);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.4), r * 0.25, r * 0.25);
}

}  // namespace

// The face is mirrored about x = 36: partner points have x values that add up to 72, such as the
// eye centres 26.5 and 45.5. A point moved on one side needs the same change on the other.
QImage catPicture()
{
    return onGrid(kPieceSize, 72, [](QPainter& p) {
        const Tone fur{QColor(250, 180, 90), QColor(206, 118, 40)};
        QPainterPath head = ellipse(QPointF(36, 40), 25, 22);
        // The ears are merged into the head path before shadow and fill, so the silhouette gets a
        // single shadow and a single outline. Filled separately, the shapes would show seams where
        // the ears enter the ellipse.
        head = head.united(polygon({QPointF(13, 30), QPointF(15, 6), QPointF(31, 21)}));
        head = head.united(polygon({QPointF(59, 30), QPointF(57, 6), QPointF(41, 21)}));
        dropShadow(p, head, 0.8, 1.6, 0.28);
        fill(p, head, fur, 1.6);
        fill(p, polygon({QPointF(17.5, 25), QPointF(18.5, 12.5), QPointF(27, 21)}),
             Tone{QColor(255, 190, 190), QColor(230, 140, 140)}, 0);
        fill(p, polygon({QPointF(54.5, 25), QPointF(53.5, 12.5), QPointF(45, 21)}),
             Tone{QColor(255, 190, 190), QColor(230, 140, 140)}, 0);
        // Stripes on the forehead.
        p.setPen(QPen(QColor(170, 90, 26), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36, 20), QPointF(36, 27));
        p.drawLine(QPointF(30, 21), QPointF(31.5, 27));
        p.drawLine(QPointF(42, 21), QPointF(40.5, 27));
        fill(p, ellipse(QPointF(36, 50), 13, 9), Tone{QColor(255, 244, 226), QColor(236, 214, 186)}, 0);
        eye(p, QPointF(26.5, 37), 5, QColor(150, 200, 60), true);
        eye(p, QPointF(45.5, 37), 5, QColor(150, 200, 60), true);
        fill(p, polygon({QPointF(32.5, 45), QPointF(39.5, 45), QPointF(36, 49)}),
             Tone{QColor(240, 120, 140), QColor(200, 70, 90)}, 0.8);
        p.setPen(QPen(QColor(60, 40, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
        // The brush has to be off here, because drawPath would otherwise close the open mouth
        // curve and fill it. The curve dips from the left corner, rises to the nose tip at (36,
        // 49) and mirrors itself to the right corner.
        p.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        mouth.moveTo(31, 52);
        mouth.quadTo(36, 55, 36, 49);
        mouth.quadTo(36, 55, 41, 52);
        p.drawPath(mouth);
        p.setPen(QPen(QColor(70, 60, 50, 200), 0.9));
        // The whiskers fan out: their inner ends lie 2.5 units apart and their outer ends 5. For i
        // = -1 the line climbs from y = 47.5 to 42, for i = 1 only from 52.5 to 52.
        for (int i = -1; i <= 1; ++i) {
            p.drawLine(QPointF(26, 50 + i * 2.5), QPointF(6, 47 + i * 5));
            p.drawLine(QPointF(46, 50 + i * 2.5), QPointF(66, 47 + i * 5));
        }
    });
}

// The stacking order carries the picture: the ears go down first and the head is filled over their
// inner edges, so they seem to grow from behind it. Patch, muzzle, eyes and nose follow, each
// lying on what is already there.
QImage dogPicture()
{
    return onGrid(kPieceSize, 72, [](QPainter& p) {
        const Tone fur{QColor(214, 170, 118), QColor(150, 100, 56)};
        const Tone ear{QColor(120, 76, 40), QColor(74, 44, 20)};
        QPainterPath head = ellipse(QPointF(36, 36), 21, 23);
        dropShadow(p, head, 0.8, 1.6, 0.28);
        // Floppy ears.
        QPainterPath left;
        left.moveTo(19, 20);
        left.cubicTo(6, 22, 4, 44, 11, 52);
        left.cubicTo(17, 56, 21, 46, 22, 34);
        left.closeSubpath();
        // The matrix maps x to 72 - x and keeps y, so the right ear is an exact reflection about
        // the middle of the grid; the start point (19, 20) lands on (53, 20). Only the left ear
        // needs editing.
        const QPainterPath right = QTransform(-1, 0, 0, 1, 72, 0).map(left);
        dropShadow(p, left.united(right), 0.8, 1.6, 0.25);
        fill(p, left, ear, 1.4);
        fill(p, right, ear, 1.4);
        fill(p, head, fur, 1.6);
        fill(p, ellipse(QPointF(44, 31), 7, 8), Tone{QColor(246, 236, 220), QColor(222, 204, 180)}, 0);
        QPainterPath muzzle = ellipse(QPointF(36, 50), 13, 10);
        fill(p, muzzle, Tone{QColor(250, 240, 226), QColor(226, 206, 180)}, 1.1);
        eye(p, QPointF(28, 33), 4.2, QColor(90, 56, 26), false);
        eye(p, QPointF(44, 33), 4.2, QColor(90, 56, 26), false);
        fill(p, ellipse(QPointF(36, 45.5), 5.5, 4), Tone{QColor(70, 60, 60), QColor(20, 16, 16)}, 0);
        p.setPen(QPen(QColor(50, 36, 26), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        // Two subpaths: a short stem below the nose, then the smile. The smile is lowest at its
        // middle, at y = 55.5, halfway between its corners at 53 and its control point at 58.
        mouth.moveTo(36, 49);
        mouth.lineTo(36, 53);
        mouth.moveTo(30, 53);
        mouth.quadTo(36, 58, 42, 53);
        p.drawPath(mouth);
        // Cutting the second ellipse away hollows the top of the tongue. At x = 36 the cut reaches
        // down to y = 57.5, so the tongue spans 57.5 to 62 there and hangs just under the smile.
        fill(p, ellipse(QPointF(36, 58.5), 3, 3.5).subtracted(ellipse(QPointF(36, 55.5), 4, 2)), kRed, 0.6);
    });
}

QImage musketeerPicture()
{
    // A royal-blue piece with the musketeer's plumed hat.
    return onGrid(kPieceSize, 72, [](QPainter& p) {
        woodDisc(p, QPointF(35.5, 35), 31, {QColor(84, 128, 220), QColor(28, 52, 130), QColor(16, 30, 80), 0, true});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(240, 200, 80), 1.8));
        p.drawEllipse(QPointF(35.5, 35), 25, 25);
        // Plume.
        QPainterPath plume;
        // The plume is drawn before the crown because its root at y = 30 must disappear under the
        // hat, whose top reaches y = 26 at the middle.
        plume.moveTo(30, 30);
        plume.cubicTo(26, 14, 40, 8, 56, 12);
        plume.cubicTo(46, 14, 40, 20, 38, 30);
        plume.closeSubpath();
        fill(p, plume, Tone{QColor(255, 255, 255), QColor(210, 214, 230)}, 1);
        // Hat: crown and wide brim.
        QPainterPath crown;
        crown.moveTo(24, 38);
        crown.cubicTo(24, 22, 47, 22, 47, 38);
        crown.closeSubpath();
        fill(p, crown, Tone{QColor(70, 60, 56), QColor(26, 22, 20)}, 1.2);
        // The brim spans y 34.5 to 45.5 and so hides the crown's straight lower edge at y = 38.
        // The band goes on last, over the place where crown and brim meet.
        fill(p, ellipse(QPointF(35.5, 40), 20, 5.5), Tone{QColor(70, 60, 56), QColor(26, 22, 20)}, 1.2);
        fill(p, rounded(QRectF(24.5, 33, 22, 4), 1.5), kAmber, 0.6);
        // Crossed rapiers below.
        p.setPen(QPen(QColor(226, 230, 238), 1.8, Qt::SolidLine, Qt::RoundCap));
        // The blades mirror each other about x = 35.5, the centre of the disc, and cross at (35.5,
        // 52). The two short gold strokes cut across their lower ends as hilts.
        p.drawLine(QPointF(22, 58), QPointF(49, 46));
        p.drawLine(QPointF(49, 58), QPointF(22, 46));
        p.setPen(QPen(QColor(240, 200, 80), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 54), QPointF(26, 59));
        p.drawLine(QPointF(47, 54), QPointF(45, 59));
    });
}

QImage soldierPicture()
{
    // A red piece with the cardinal's guard's helmet and halberd.
    return onGrid(kPieceSize, 72, [](QPainter& p) {
        woodDisc(p, QPointF(35.5, 35), 31, {QColor(226, 80, 64), QColor(130, 24, 20), QColor(80, 14, 10), 0, true});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(250, 236, 210), 1.8));
        p.drawEllipse(QPointF(35.5, 35), 25, 25);
        // Halberd behind.
        p.setPen(QPen(QColor(120, 80, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        // The shaft comes before the helmet, so that the brim, which reaches x = 55, passes in
        // front of it. Face and helmet are centred on x = 33 rather than on the disc's 35.5, which
        // leaves room for the weapon on the right.
        p.drawLine(QPointF(52, 60), QPointF(52, 14));
        fill(p, polygon({QPointF(52, 8), QPointF(55.5, 16), QPointF(52, 19), QPointF(48.5, 16)}), kGrey, 0.8);
        fill(p, polygon({QPointF(52.5, 18), QPointF(60, 16), QPointF(61, 25), QPointF(52.5, 24)}), kGrey, 0.8);
        // Morion helmet: dome, comb and up-turned brim, over a shadowed face.
        const Tone steel{QColor(240, 242, 248), QColor(132, 138, 154)};
        fill(p, ellipse(QPointF(33, 47), 9, 8.5), Tone{QColor(250, 214, 178), QColor(214, 160, 120)}, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 36, 24));
        p.drawEllipse(QPointF(29.5, 46.5), 1.4, 1.6);
        p.drawEllipse(QPointF(36.5, 46.5), 1.4, 1.6);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 50, 30), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(29, 52), QPointF(37, 52));
        QPainterPath dome;
        dome.moveTo(19, 40);
        dome.cubicTo(19, 21, 47, 21, 47, 40);
        dome.closeSubpath();
        fill(p, dome, steel, 1.2);
        fill(p, polygon({QPointF(28, 26), QPointF(33, 15), QPointF(38, 26)}), steel, 1);
        QPainterPath brim;
        brim.moveTo(11, 34);
        // Two curves between the same tips enclose a crescent. Their middles lie at y = 40.5 and
        // 42.5, so the brim is 2 units thick there and thins to nothing at both ends.
        brim.quadTo(33, 47, 55, 34);
        brim.quadTo(33, 51, 11, 34);
        fill(p, brim, steel, 1.2);
    });
}

QImage sokobanWorker()
{
    return onGrid(64, 64, [](QPainter& p) {
        // Seen from the front: cap, face, overalls.
        const QPainterPath shadow = ellipse(QPointF(32, 60), 16, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(shadow);
        // The body is built from the feet up so that each part hides the joint below it: the legs
        // start at y = 43 while the torso, drawn over them, runs down to 49.
        fill(p, rounded(QRectF(19, 43, 9, 16), 3), Tone{QColor(70, 110, 200), QColor(30, 60, 140)}, 1);
        fill(p, rounded(QRectF(36, 43, 9, 16), 3), Tone{QColor(70, 110, 200), QColor(30, 60, 140)}, 1);
        fill(p, rounded(QRectF(16, 27, 32, 22), 7), Tone{QColor(80, 130, 220), QColor(34, 70, 160)}, 1.2);
        fill(p, rounded(QRectF(24, 30, 16, 11), 2), Tone{QColor(240, 190, 60), QColor(210, 140, 20)}, 0.8);
        fill(p, rounded(QRectF(9, 29, 8, 16), 4), Tone{QColor(255, 222, 190), QColor(222, 170, 128)}, 1);
        fill(p, rounded(QRectF(47, 29, 8, 16), 4), Tone{QColor(255, 222, 190), QColor(222, 170, 128)}, 1);
        fill(p, ellipse(QPointF(32, 17), 10.5, 10.5), Tone{QColor(255, 222, 190), QColor(222, 170, 128)}, 1.1);
        QPainterPath cap;
        cap.moveTo(21.5, 15);
        cap.cubicTo(21.5, 2, 42.5, 2, 42.5, 15);
        cap.closeSubpath();
        // Dome and peak become one path, so no outline runs between them. The peak ends at y =
        // 16.5, which keeps it clear of the eyes at 19.
        cap = cap.united(rounded(QRectF(19, 12.5, 26, 4), 2));
        fill(p, cap, kRed, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 20));
        p.drawEllipse(QPointF(28, 19), 1.5, 1.8);
        p.drawEllipse(QPointF(36, 19), 1.5, 1.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 50, 30), 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath smile;
        smile.moveTo(28.5, 23);
        smile.quadTo(32, 26, 35.5, 23);
        p.drawPath(smile);
    });
}

QImage sokobanTreasure()
{
    return onGrid(64, 64, [](QPainter& p) {
        // A treasure chest, seen from the front.
        const Tone wood{QColor(176, 110, 56), QColor(110, 60, 24)};
        QPainterPath lid;
        lid.moveTo(8, 26);
        lid.cubicTo(8, 8, 56, 8, 56, 26);
        lid.closeSubpath();
        QPainterPath box = rounded(QRectF(8, 26, 48, 30), 2);
        // Box and lid share the edge at y = 26 and cast one shadow as a union; two separate
        // shadows would darken where they overlap.
        dropShadow(p, box.united(lid), 0.8, 1.8, 0.3);
        fill(p, box, wood, 1.3);
        fill(p, lid, Tone{QColor(196, 128, 66), QColor(130, 76, 32)}, 1.3);
        p.setPen(QPen(QColor(90, 50, 20, 160), 1));
        // Two lines, at y = 36 and 46, split the 30-unit box front into three equal planks. They
        // are drawn before the gold bands, which cover them where they cross.
        for (int i = 1; i < 3; ++i)
            p.drawLine(QPointF(9, 26 + i * 10), QPointF(55, 26 + i * 10));
        const Tone gold{QColor(255, 226, 110), QColor(200, 140, 20)};
        fill(p, rounded(QRectF(14, 11, 6, 45), 1), gold, 0.8);
        fill(p, rounded(QRectF(44, 11, 6, 45), 1), gold, 0.8);
        fill(p, rounded(QRectF(7, 24, 50, 4), 1), gold, 0.8);
        fill(p, rounded(QRectF(27, 22, 10, 12), 2), gold, 0.9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 36, 10));
        p.drawEllipse(QPointF(32, 26.5), 1.6, 1.6);
        p.drawRect(QRectF(31.3, 27, 1.4, 4));
    });
}

QImage minePicture(int size)
{
    return onGrid(size, 32, [size](QPainter& p) {
        const QPointF c(16, 16.5);
        // Below 20 pixels there is no room for eight thin spikes, so only the four upright and
        // level ones are drawn, with a thicker pen. At size 16 the 3.4 units come to 1.7 pixels.
        const int spikes = size < 20 ? 4 : 8;
        p.setPen(QPen(QColor(30, 32, 36), size < 20 ? 3.4 : 2.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < spikes; ++i) {
            // The product is already floating point when it is divided, so no angle is truncated:
            // with 8 spikes, i = 1 gives 45 degrees.
            const qreal a = i * M_PI * 2 / spikes;
            // Spikes start at radius 8, inside the body's 9.5, so the body drawn afterwards hides
            // their inner ends. Tips reach 13.5 plus half the pen width, which stays within the
            // 32-unit grid.
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 8, c + QPointF(std::cos(a), std::sin(a)) * 13.5);
        }
        const QPainterPath body = ellipse(c, 9.5, 9.5);
        // The gradient centre sits up and to the left, under the glint drawn last, so the ball
        // looks lit from that side.
        QRadialGradient g(c - QPointF(3.5, 3.5), 13);
        g.setColorAt(0, QColor(140, 146, 158));
        g.setColorAt(0.4, QColor(50, 54, 62));
        g.setColorAt(1, QColor(10, 10, 12));
        p.setBrush(g);
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(c - QPointF(3.5, 3.5), 2.4, 2.4);
    });
}

QImage flagPicture(int size)
{
    return onGrid(size, 32, [size](QPainter& p) {
        const bool tiny = size < 20;
        fill(p, rounded(QRectF(7, 25.5, 18, 4), 1.2), Tone{QColor(70, 70, 76), QColor(20, 20, 24)}, 0);
        fill(p, rounded(QRectF(11, 22.5, 10, 4), 1.2), Tone{QColor(70, 70, 76), QColor(20, 20, 24)}, 0);
        p.setPen(QPen(QColor(40, 40, 44), tiny ? 3 : 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15.5, 3), QPointF(15.5, 24));
        // The cloth starts at x = 16.5, within the pole's pen width around 15.5, so no gap shows
        // between them at either thickness.
        const QPainterPath flag = polygon({QPointF(16.5, 3), QPointF(29, 9), QPointF(16.5, 15.5)});
        fill(p, flag, kRed, tiny ? 0 : 1);
    });
}

}  // namespace art
