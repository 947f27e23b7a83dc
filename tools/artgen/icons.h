// Palette and small vector primitives shared by the command icons, the game icons and the
// single game pieces.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace art {

// A colour as a top-to-bottom gradient.
struct Tone {
    QColor top, bottom;
};
extern const Tone kBlue, kGreen, kRed, kAmber, kGrey, kPaper, kWoodTone, kSteel;

// Fills path with the tone's gradient and, when pen > 0, outlines it in a darker shade.
void fill(QPainter& p, const QPainterPath& path, const Tone& t, qreal pen);
QPainterPath rounded(const QRectF& r, qreal radius);
QPainterPath ellipse(const QPointF& c, qreal rx, qreal ry);
QPainterPath polygon(std::initializer_list<QPointF> pts);
QPainterPath arrow(const QPointF& a, const QPointF& b, qreal w, qreal hl);
QPainterPath arcArrow(const QPointF& c, qreal r, qreal a0, qreal span, qreal w, qreal head);
QPainterPath star(const QPointF& c, qreal outer, qreal inner, int points);
QPainterPath gear(const QPointF& c, qreal r, int teeth, qreal hole);
QPainterPath magnifier(const QPointF& c, qreal r, qreal handle);
void roundButton(QPainter& p, const QPointF& c, qreal r, const Tone& t);
void white(QPainter& p, const QPainterPath& path, qreal outline);
void person(QPainter& p, qreal x, qreal bottom, qreal h, const Tone& shirt);
QRectF monitor(QPainter& p, const QRectF& r);
void globe(QPainter& p, const QPointF& c, qreal r);

}  // namespace art
