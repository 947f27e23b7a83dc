// Command and message icons: simple glyphs drawn on a 32-unit grid and scaled to their size.
#include "icons.h"
#include "art.h"
#include "families.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>

namespace art {

// ---------------------------------------------------------------------------------------
// Palette and primitives shared with the game icons.

const Tone kBlue{QColor(92, 156, 232), QColor(36, 92, 176)};
const Tone kGreen{QColor(110, 196, 96), QColor(40, 128, 50)};
const Tone kRed{QColor(240, 106, 90), QColor(176, 36, 30)};
const Tone kAmber{QColor(255, 210, 92), QColor(220, 146, 24)};
const Tone kGrey{QColor(196, 200, 208), QColor(110, 116, 128)};
const Tone kPaper{QColor(255, 255, 252), QColor(222, 222, 214)};
const Tone kWoodTone{QColor(232, 196, 130), QColor(168, 116, 56)};
const Tone kSteel{QColor(120, 128, 140), QColor(52, 58, 68)};

// Paints one path with a vertical gradient and, for a positive pen width, an outline in a shade of
// the tone's bottom colour. The brush and pen stay set on the painter afterwards, so code that
// draws directly after a call has to set its own; several drawings below switch to Qt::NoPen or
// Qt::NoBrush for that reason.
void fill(QPainter& p, const QPainterPath& path, const Tone& t, qreal pen)
{
    // The gradient runs over the path's own bounding box, so the full tone is spread over a shape
    // of any height. A rotated shape is mapped before it gets here, which keeps its shading
    // vertical on the grid instead of turning with the shape.
    const QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, t.top);
    g.setColorAt(1, t.bottom);
    p.setBrush(g);
    // In Qt a pen of width 0 still draws a one-pixel cosmetic line, so a width of zero has to
    // select Qt::NoPen to get a shape without an outline.
    if (pen > 0)
        p.setPen(QPen(shade(t.bottom, 0.62), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

QPainterPath ellipse(const QPointF& c, qreal rx, qreal ry)
{
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

// Joins the points in the given order and closes the figure, so callers leave out the repeated
// first point. The order matters: it traces the outline, and concave shapes such as the roof of
// the home icon depend on it. An empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> pts)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& q : pts) {
        if (first)
            p.moveTo(q);
        else
            p.lineTo(q);
        first = false;
    }
    p.closeSubpath();
    return p;
}

// A straight arrow from a to b with a shaft of width w and a head of length and half width hl.
QPainterPath arrow(const QPointF& a, const QPointF& b, qreal w, qreal hl)
{
    // The arrow is built lying along the x axis from the origin, then turned and moved into place.
    // The head takes hl off the length and reaches hl * 0.75 to each side. From (16, 7) to (16,
    // 24.5) with hl 7.5, the length is 17.5, the shaft 10 and the head 5.625 to each side.
    const QLineF l(a, b);
    const qreal len = l.length();
    QPainterPath p;
    p.moveTo(0, -w / 2);
    // The distance from a to b has to be greater than hl, otherwise len - hl turns negative and
    // the shaft runs backwards past its own start.
    p.lineTo(len - hl, -w / 2);
    p.lineTo(len - hl, -hl * 0.75);
    p.lineTo(len, 0);
    p.lineTo(len - hl, hl * 0.75);
    p.lineTo(len - hl, w / 2);
    p.lineTo(0, w / 2);
    p.closeSubpath();
    // QTransform applies the last operation first, so points are rotated about the origin and then
    // carried to a. The angle is negated because QLineF::angle() counts counter-clockwise while a
    // positive rotate() turns clockwise on a y-down surface. A line straight down has angle 270,
    // and rotate(-270) turns the x axis to point down.
    QTransform t;
    t.translate(a.x(), a.y());
    t.rotate(-l.angle());
    return t.map(p);
}

// An arc arrow around c of radius r from angle a0 sweeping span degrees (Qt angles,
// counter-clockwise positive), shaft width w, head at the end.
QPainterPath arcArrow(const QPointF& c, qreal r, qreal a0, qreal span, qreal w, qreal head)
{
    // The arc is turned into a closed band that can be filled and outlined like any other shape.
    // Flat caps end the band exactly at a0 and at a0 + span, so the base of the head meets it
    // without a bulge.
    QPainterPathStroker st;
    st.setWidth(w);
    st.setCapStyle(Qt::FlatCap);
    QPainterPath arc;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    arc.arcMoveTo(box, a0);
    arc.arcTo(box, a0, span);
    QPainterPath out = st.createStroke(arc);
    const qreal end = (a0 + span) * M_PI / 180.0;
    // The sine is subtracted because Qt's angles grow counter-clockwise while y grows downwards.
    // This point is the middle of the head's base, not its sharp end, which lies a further head *
    // 1.1 along the tangent.
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    // Tangent in the direction of travel.
    const qreal dir = span >= 0 ? 1 : -1;
    // This is the derivative of the point on the circle, reversed for a negative span. For an end
    // at 170 degrees reached clockwise it is about (0.17, -0.98): on the left side of the circle,
    // heading up. The normal below points outwards, which lets the base of the head extend by head
    // to both sides of the band.
    const QPointF tan(-std::sin(end) * dir, -std::cos(end) * dir);
    const QPointF nrm(std::cos(end), -std::sin(end));
    QPainterPath h = polygon({tip + nrm * head, tip + tan * head * 1.1, tip - nrm * head});
    // Uniting the band with its head, then simplifying, leaves one outline. Filled separately, the
    // two would show a pen line across the joint and each would get its own gradient.
    out = out.united(h);
    return out.simplified();
}

// A round button of a colour with a white sign in it.
void roundButton(QPainter& p, const QPointF& c, qreal r, const Tone& t)
{
    const QPainterPath disc = ellipse(c, r, r);
    dropShadow(p, disc, 0, 0.8, 0.22);
    // The centre of the gradient sits up and to the left of the disc, which makes the button look
    // lit from that side. Callers draw their sign after this function returns, so the sign lies
    // over the gloss and is not tinted by it.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.45), r * 1.6);
    g.setColorAt(0, shade(t.top, 1.2));
    g.setColorAt(0.5, t.top);
    g.setColorAt(1, t.bottom);
    p.setBrush(g);
    p.setPen(QPen(shade(t.bottom, 0.7), 1.0));
    p.drawPath(disc);
    // Gloss.
    QPainterPath gloss = ellipse(c - QPointF(0, r * 0.42), r * 0.7, r * 0.42);
    // The gloss ellipse reaches from 0.84 r above the centre down to the centre, and the gradient
    // covers the same stretch. The white has faded to nothing where the ellipse ends, so no lower
    // edge shows. If the ellipse is moved, these end points have to move with it.
    QLinearGradient gg(c - QPointF(0, r * 0.85), c);
    gg.setColorAt(0, QColor(255, 255, 255, 120));
    gg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawPath(gloss);
}

// Fills with plain white instead of a gradient. A positive outline adds a translucent black line
// that darkens whatever lies beneath; zero gives no line at all, for signs on the coloured
// buttons.
void white(QPainter& p, const QPainterPath& path, qreal outline)
{
    p.setBrush(Qt::white);
    p.setPen(outline > 0 ? QPen(QColor(0, 0, 0, 60), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                         : QPen(Qt::NoPen));
    p.drawPath(path);
}

// A person: head and shoulders, centred at x, standing on bottom, h high.
void person(QPainter& p, qreal x, qreal bottom, qreal h, const Tone& shirt)
{
    const qreal headR = h * 0.2;
    QPainterPath body;
    // The path takes the left, right, top and centre of this rectangle; its height of 0.78 h has
    // no effect, because the sides end at bottom.
    const QRectF torso(x - h * 0.36, bottom - h * 0.52, h * 0.72, h * 0.78);
    body.moveTo(torso.left(), bottom);
    body.lineTo(torso.left(), torso.top() + h * 0.2);
    body.quadTo(torso.left(), torso.top(), torso.center().x(), torso.top());
    body.quadTo(torso.right(), torso.top(), torso.right(), torso.top() + h * 0.2);
    body.lineTo(torso.right(), bottom);
    body.closeSubpath();
    fill(p, body, shirt, 0.9);
    // The head is drawn after the body because it overlaps the shoulders a little: its lower edge
    // is 0.484 h above bottom, the shoulders reach 0.52 h. Its top is at 0.916 h, so a person with
    // bottom 30 and h 27 reaches up to about y 5.3.
    const QPainterPath head = ellipse(QPointF(x, bottom - h * 0.52 - headR * 0.9), headR, headR * 1.08);
    fill(p, head, Tone{QColor(255, 222, 190), QColor(222, 170, 128)}, 0.9);
}

// A monitor with a stand; the screen rectangle is returned for the caller to draw on.
QRectF monitor(QPainter& p, const QRectF& r)
{
    // The screen takes the top 74 percent of the height; the stand and foot share the rest. For
    // the 26 by 25 rectangle of the computer icon the screen is 18.5 high.
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.74);
    fill(p, rounded(screen, r.width() * 0.06), kSteel, 0.9);
    // The frame is measured from the width on all four sides, so it is equally thick around the
    // glass. At width 26 it is 2.08, which leaves a glass of 21.84 by 14.34. The result is in the
    // same coordinates as r, so a caller can place things relative to it directly.
    const QRectF glass = screen.adjusted(r.width() * 0.08, r.width() * 0.08, -r.width() * 0.08, -r.width() * 0.08);
    QLinearGradient g(glass.topLeft(), glass.bottomRight());
    g.setColorAt(0, QColor(150, 200, 255));
    g.setColorAt(1, QColor(40, 90, 170));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(glass);
    const QPainterPath stand = polygon({QPointF(r.center().x() - r.width() * 0.1, screen.bottom()),
                                        QPointF(r.center().x() + r.width() * 0.1, screen.bottom()),
                                        QPointF(r.center().x() + r.width() * 0.16, r.bottom() - r.height() * 0.06),
                                        QPointF(r.center().x() - r.width() * 0.16, r.bottom() - r.height() * 0.06)});
    fill(p, stand, kSteel, 0.8);
    // The foot comes last and starts at 90 percent of the height, while the stand ends at 94
    // percent, so the foot hides the stand's lower edge.
    fill(p,
         rounded(
             QRectF(r.center().x() - r.width() * 0.3, r.bottom() - r.height() * 0.1, r.width() * 0.6, r.height() * 0.1),
             1),
         kSteel, 0.8);
    return glass;
}

QPainterPath star(const QPointF& c, qreal outer, qreal inner, int points)
{
    QPainterPath p;
    // Corners alternate between the outer and the inner radius, two for each point. The start at
    // -90 degrees puts the first tip at the top, as y grows downwards. Five points give ten
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const qreal r = i % 2 ? inner : outer;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QPainterPath gear(const QPointF& c, qreal r, int teeth, qreal hole)
{
    QPainterPath p;
    const int n = teeth * 4;
    // Each tooth takes four corners: two on the outer radius for its top, two at 0.76 r for the
    // gap after it. Eight teeth give 32 corners 11.25 degrees apart; the half step added to the
    // angle puts the first tooth's top between 5.625 and 16.875 degrees.
    for (int i = 0; i < n; ++i) {
        const qreal a = 2 * M_PI * i / n;
        const qreal rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76;
        const QPointF q(c.x() + rr * std::cos(a + M_PI / n), c.y() + rr * std::sin(a + M_PI / n));
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    // The hole is cut out of the path rather than painted over, so whatever lies behind the gear
    // shows through it.
    return p.subtracted(ellipse(c, hole, hole));
}

QPainterPath magnifier(const QPointF& c, qreal r, qreal handle)
{
    QPainterPath ring = ellipse(c, r, r).subtracted(ellipse(c, r * 0.72, r * 0.72));
    // The handle starts at about 0.96 r from the centre, inside the ring's band from 0.72 r to r,
    // so the union is one connected shape. With centre 13, r 10.5 and handle 10 it runs from 20.14
    // to 30.14 on both axes, and its corners just reach 32, the edge of the grid. The real length
    // is handle * 1.41.
    const QPointF a = c + QPointF(r * 0.68, r * 0.68);
    // A head of 0.01 is too small to see, so arrow() serves here as a way to draw a slanted bar.
    QPainterPath h = arrow(a, a + QPointF(handle, handle), r * 0.5, 0.01);
    return ring.united(h);
}

void globe(QPainter& p, const QPointF& c, qreal r)
{
    const QPainterPath disc = ellipse(c, r, r);
    dropShadow(p, disc, 0, 0.8, 0.2);
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    g.setColorAt(0, QColor(160, 214, 255));
    g.setColorAt(0.55, QColor(60, 140, 220));
    g.setColorAt(1, QColor(24, 70, 150));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 60, 120), 0.9));
    p.drawPath(disc);
    // Land masses, loosely.
    p.save();
    // The corners of the land polygons lie within the disc; what needs the clip are the lines.
    // They end on the rim, and the default square cap would carry them past it.
    p.setClipPath(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 180, 90));
    p.drawPath(
        polygon({c + QPointF(-r * 0.7, -r * 0.5), c + QPointF(-r * 0.1, -r * 0.75), c + QPointF(r * 0.05, -r * 0.35),
                 c + QPointF(-r * 0.25, -r * 0.05), c + QPointF(-r * 0.2, r * 0.4), c + QPointF(-r * 0.55, r * 0.2)}));
    p.drawPath(polygon({c + QPointF(r * 0.25, r * 0.05), c + QPointF(r * 0.8, -r * 0.15),
                        c + QPointF(r * 0.7, r * 0.55), c + QPointF(r * 0.35, r * 0.7)}));
    // The brush has to go before drawEllipse(), otherwise the meridian ellipse would be filled
    // with the green of the land.
    p.setBrush(Qt::NoBrush);
    // The lower limit keeps the lines visible on a small globe: radius 8.5 would give 0.51 and
    // gets 0.6, radius 13 gives 0.78.
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max(0.6, r * 0.06)));
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    // This also removes the clip, which the google and fics icons rely on: both go on to draw
    // beyond the globe.
    p.restore();
}

// ---------------------------------------------------------------------------------------
// The icons, each drawn on the 32-unit grid.

namespace {

using Draw = std::function<void(QPainter&)>;

void folder(QPainter& p, bool open)
{
    const QPainterPath back =
        polygon({QPointF(3, 7), QPointF(12, 7), QPointF(14.5, 9.5), QPointF(29, 9.5), QPointF(29, 26), QPointF(3, 26)});
    fill(p, back, Tone{QColor(240, 190, 80), QColor(196, 132, 30)}, 1);
    if (open) {
        // The open folder is layered from back to front: back with tab, sheet, slanted front. The
        // sheet spans y 6 to 21 and the front starts at 14, so the upper part of the sheet stays
        // visible, with 3.5 units rising above the back's edge at 9.5.
        fill(p, rounded(QRectF(7, 6, 17, 15), 1), kPaper, 0.8);
        const QPainterPath front = polygon({QPointF(6.5, 14), QPointF(31, 14), QPointF(27, 26), QPointF(3, 26)});
        fill(p, front, Tone{QColor(255, 222, 120), QColor(232, 168, 48)}, 1);
    } else {
        fill(p, rounded(QRectF(3, 12, 26, 14), 1.5), Tone{QColor(255, 218, 110), QColor(228, 160, 40)}, 1);
    }
}

void mediaButtons(QPainter& p, int kind)
{
    // kind 0 first, 1 prev, 2 next, 3 last.
    const bool right = kind >= 2;
    // x0 is the left and x1 the right end in both directions; the point is at x1 when facing right
    // and at x0 when facing left. The numbers for one direction are the other's mirrored about x
    // 16: 4 to 15 becomes 17 to 28.
    auto tri = [&](qreal x0, qreal x1) {
        return right ? polygon({QPointF(x0, 7), QPointF(x1, 16), QPointF(x0, 25)})
                     : polygon({QPointF(x1, 7), QPointF(x0, 16), QPointF(x1, 25)});
    };
    QPainterPath path;
    // The double triangles overlap by one unit and the bar touches the point of the outer one, so
    // uniting them gives a single shape with one shadow, one gradient and no lines at the joints.
    if (kind == 1 || kind == 2)
        path = right ? tri(9, 25) : tri(7, 23);
    else if (right)
        path = tri(4, 15).united(tri(14, 25)).united(rounded(QRectF(25, 7, 4, 18), 1));
    else
        path = tri(7, 18).united(tri(17, 28)).united(rounded(QRectF(3, 7, 4, 18), 1));
    dropShadow(p, path, 0, 0.8, 0.2);
    fill(p, path, kBlue, 1.1);
}

// Here s is about the full width: the mark spans 1.02 s by 0.72 s, to which the pen adds w. In
// crossMark() s is half the width, so the two are not interchangeable: a check of 15 is 15.3 wide,
// a cross of 5.5 is 11 wide.
void checkMark(QPainter& p, const QPointF& c, qreal s, const QColor& colour, qreal w)
{
    QPainterPath m;
    m.moveTo(c + QPointF(-0.5 * s, 0.02 * s));
    m.lineTo(c + QPointF(-0.15 * s, 0.36 * s));
    m.lineTo(c + QPointF(0.52 * s, -0.36 * s));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(m);
}

// Sets the pen but not the brush, which is enough because lines are never filled.
void crossMark(QPainter& p, const QPointF& c, qreal s, const QColor& colour, qreal w)
{
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
    p.drawLine(c + QPointF(s, -s), c + QPointF(-s, s));
}

void face(QPainter& p, bool happy)
{
    // Drawn on the 32 grid, shown at 48.
    const QPointF c(16, 15.5);
    const QPainterPath head = ellipse(c, 13.5, 13.5);
    dropShadow(p, head, 0, 0.8, 0.25);
    // The gradient's centre lies 6.4 units from the centre of the face, so the farthest point of
    // the rim is 19.9 away. With a radius of 20 the darkest colour is reached right at the lower
    // right edge.
    QRadialGradient g(c - QPointF(4, 5), 20);
    if (happy) {
        g.setColorAt(0, QColor(255, 240, 140));
        g.setColorAt(0.6, QColor(255, 204, 40));
        g.setColorAt(1, QColor(230, 150, 10));
    } else {
        g.setColorAt(0, QColor(230, 236, 250));
        g.setColorAt(0.6, QColor(160, 184, 230));
        g.setColorAt(1, QColor(96, 120, 186));
    }
    p.setBrush(g);
    p.setPen(QPen(happy ? QColor(170, 100, 0) : QColor(60, 80, 140), 1));
    p.drawPath(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(QPointF(11.5, 12), 1.7, 2.3);
    p.drawEllipse(QPointF(20.5, 12), 1.7, 2.3);
    // A quadratic curve goes only halfway to its control point. The smile runs from y 18 down to
    // 21.75, although its control point is at 25.5; the sad mouth rises from 22.5 to 19.75.
    QPainterPath mouth;
    if (happy) {
        mouth.moveTo(9, 18);
        mouth.quadTo(16, 25.5, 23, 18);
    } else {
        mouth.moveTo(10, 22.5);
        mouth.quadTo(16, 17, 22, 22.5);
    }
    // The mouth is an open path, and drawPath() would fill the area between the curve and its
    // chord if a brush were still set.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 40, 20), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
    if (!happy) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 190, 255));
        // The tear is a triangle united with a circle. The triangle's base and the circle are both
        // 3 wide around x 22.5, so they join into one drop under the right eye.
        p.drawPath(polygon({QPointF(22.5, 14.5), QPointF(24, 18), QPointF(21, 18)})
                       .united(ellipse(QPointF(22.5, 18.3), 1.5, 1.5)));
    }
}

// Registered under two names that differ in size. The order gives the depth: frame, board, knight,
// disc, character.
void appLogo(QPainter& p)
{
    // A wooden board corner with a white knight and a red xiangqi disc: many games, one box.
    const QRectF r(2, 2, 28, 28);
    QPainterPath frame = rounded(r, 6);
    dropShadow(p, frame, 0, 1, 0.3);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(40, 110, 120));
    g.setColorAt(1, QColor(16, 52, 70));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 36, 48), 1));
    p.drawPath(frame);
    p.save();
    p.setClipPath(frame);
    const QRectF b(7, 7, 18, 18);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            p.setPen(Qt::NoPen);
            p.setBrush((row + col) % 2 ? QColor(150, 92, 44) : QColor(236, 204, 150));
            p.drawRect(cellRect(b, 3, 3, row, col));
        }
    p.setBrush(Qt::NoBrush);
    // The board's border is drawn after the squares, otherwise they would cover its inner half.
    p.setPen(QPen(QColor(90, 56, 24), 0.8));
    p.drawRect(b);
    p.restore();
    figure(p, QChar(0x2658), QRectF(4.5, 4.5, 15, 17), false);
    // The disc covers the lower right corner of the board and extends beyond it, from 15.5 to
    // 27.5. The box of the character is centred on the same point, (21.5, 21.5); move both
    // together.
    woodDisc(p, QPointF(21.5, 21.5), 6, {QColor(242, 218, 168), QColor(196, 150, 90), QColor(112, 78, 42), 0, true});
    centredText(p, Face::Cjk, QString::fromUtf8("帥"), QRectF(18, 18, 7, 7), QColor(176, 30, 24), 0.3);
}

void floppy(QPainter& p)
{
    const QPainterPath body = polygon({QPointF(4, 4), QPointF(25, 4), QPointF(28, 7), QPointF(28, 28), QPointF(4, 28)});
    fill(p, body, kBlue, 1);
    fill(p, rounded(QRectF(9, 4, 13, 9), 0.8), kGrey, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 66, 76));
    p.drawRect(QRectF(17, 5.5, 3, 6));
    fill(p, rounded(QRectF(8, 16, 16, 12), 1), kPaper, 0.8);
    p.setPen(QPen(QColor(150, 150, 160), 0.8));
    p.drawLine(QPointF(10.5, 19.5), QPointF(21.5, 19.5));
    p.drawLine(QPointF(10.5, 22.5), QPointF(21.5, 22.5));
}

void bulb(QPainter& p)
{
    const QPointF c(16, 12.5);
    QPainterPath glass = ellipse(c, 8, 8.5);
    // The neck starts inside the ellipse, so the union leaves one outline for the glass. The metal
    // cap is drawn afterwards from y 22, exactly where the neck ends, and covers the line there.
    glass = glass.united(polygon({QPointF(11.5, 17), QPointF(20.5, 17), QPointF(19, 22), QPointF(13, 22)}));
    QRadialGradient g(c - QPointF(2.5, 3), 11);
    g.setColorAt(0, QColor(255, 255, 220));
    g.setColorAt(0.6, QColor(255, 226, 80));
    g.setColorAt(1, QColor(236, 170, 20));
    dropShadow(p, glass, 0, 0.8, 0.2);
    p.setBrush(g);
    p.setPen(QPen(QColor(170, 110, 0), 1));
    p.drawPath(glass);
    fill(p, rounded(QRectF(12.5, 22, 7, 6), 1.5), kGrey, 0.9);
    p.setPen(QPen(QColor(120, 126, 136), 0.8));
    p.drawLine(QPointF(12.8, 24), QPointF(19.2, 24));
    p.drawLine(QPointF(12.8, 26), QPointF(19.2, 26));
    p.setPen(QPen(QColor(200, 120, 0), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 17), QPointF(15, 13));
    p.drawLine(QPointF(18, 17), QPointF(17, 13));
}

void speech(QPainter& p, const QRectF& r, const Tone& t, bool tailLeft)
{
    QPainterPath bubble = rounded(r, r.height() * 0.35);
    // The tail sits a quarter of the width in from its side and its tip leans towards the middle
    // of the bubble. For the rectangle (3, 3, 26, 20) with a left tail, tx is 9.5, the base runs
    // from 7.5 to 12.5 and the tip is at (13, 28).
    const qreal tx = tailLeft ? r.left() + r.width() * 0.25 : r.right() - r.width() * 0.25;
    const qreal dir = tailLeft ? -1 : 1;
    // The base starts one unit inside the bubble so that the union leaves no seam. The tip goes 5
    // units below r, so r has to end at least that far above the bottom of the grid; the quote
    // icon ends at 24 and its tail at 29.
    bubble = bubble.united(polygon({QPointF(tx - 3 * dir, r.bottom() - 1), QPointF(tx + 2 * dir, r.bottom() - 1),
                                    QPointF(tx - 3.5 * dir, r.bottom() + 5)}));
    dropShadow(p, bubble, 0, 0.8, 0.2);
    fill(p, bubble, t, 1);
}

void hourglass(QPainter& p)
{
    fill(p, rounded(QRectF(7, 3, 18, 3.5), 1.2), kWoodTone, 0.9);
    fill(p, rounded(QRectF(7, 25.5, 18, 3.5), 1.2), kWoodTone, 0.9);
    QPainterPath glass;
    // The outline runs clockwise from the upper left and returns to its starting point with the
    // last curve, so it needs no closing call. The waist at y 16 is 3 wide. The ends at 6.5 and
    // 25.5 meet the inner edges of the two wooden bars.
    glass.moveTo(9, 6.5);
    glass.lineTo(23, 6.5);
    glass.cubicTo(23, 12, 17.5, 14, 17.5, 16);
    glass.cubicTo(17.5, 18, 23, 20, 23, 25.5);
    glass.lineTo(9, 25.5);
    glass.cubicTo(9, 20, 14.5, 18, 14.5, 16);
    glass.cubicTo(14.5, 14, 9, 12, 9, 6.5);
    p.setBrush(QColor(220, 240, 255, 200));
    p.setPen(QPen(QColor(90, 110, 140), 0.9));
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 176, 60));
    // The sand is drawn over the translucent glass and has to stay within its curves by its
    // coordinates, as there is no clip. The falling line starts at the tip of the upper heap and
    // ends inside the lower one, which joins the two.
    p.drawPath(polygon({QPointF(11.5, 10), QPointF(20.5, 10), QPointF(16, 15)}));
    p.drawPath(polygon({QPointF(16, 19), QPointF(21.8, 25), QPointF(10.2, 25)}));
    p.setPen(QPen(QColor(236, 176, 60), 0.8));
    p.drawLine(QPointF(16, 15), QPointF(16, 24));
}

void clockFace(QPainter& p, const QPointF& c, qreal r)
{
    const QPainterPath disc = ellipse(c, r, r);
    dropShadow(p, disc, 0, 0.6, 0.2);
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.5);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(210, 214, 222));
    p.setBrush(g);
    // Line widths follow the radius, with lower limits so that a small clock keeps visible lines.
    // At radius 13.5 the rim is 2.16 units, well above its limit.
    p.setPen(QPen(QColor(60, 80, 120), std::max(1.0, r * 0.16)));
    p.drawPath(disc);
    p.setPen(QPen(QColor(60, 64, 72), std::max(0.6, r * 0.08)));
    // i counts hours, and the step of 3 leaves the marks at 12, 3, 6 and 9. Using (sin, -cos) puts
    // zero at the top and runs clockwise: i = 3 gives (1, 0), the right side.
    for (int i = 0; i < 12; i += 3) {
        const qreal a = i * M_PI / 6;
        p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * r * 0.72,
                   c + QPointF(std::sin(a), -std::cos(a)) * r * 0.84);
    }
    p.setPen(QPen(QColor(30, 32, 36), std::max(0.9, r * 0.13), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r * 0.6));
    p.drawLine(c, c + QPointF(r * 0.45, r * 0.1));
    p.setPen(QPen(QColor(210, 40, 30), std::max(0.6, r * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(-r * 0.3, r * 0.55));
}

void documentSheet(QPainter& p, const QRectF& r)
{
    // The fold's size comes from the width and serves both axes, so the cut corner is at 45
    // degrees. The grey triangle below uses the same three values and fills exactly the inner side
    // of the cut.
    const qreal f = r.width() * 0.28;
    QPainterPath sheet = polygon({r.topLeft(), QPointF(r.right() - f, r.top()), QPointF(r.right(), r.top() + f),
                                  r.bottomRight(), r.bottomLeft()});
    dropShadow(p, sheet, 0, 0.6, 0.18);
    fill(p, sheet, kPaper, 0.9);
    fill(p,
         polygon(
             {QPointF(r.right() - f, r.top()), QPointF(r.right(), r.top() + f), QPointF(r.right() - f, r.top() + f)}),
         kGrey, 0.6);
    p.setPen(QPen(QColor(150, 156, 170), 0.9));
    // The ruled lines start below the fold, which keeps them clear of it, and stop 2 units above
    // the bottom edge. A 16 by 20 sheet with its top at 3 has a fold of 4.48, so the lines fall at
    // 9.98, 12.98, 15.98 and 18.98.
    for (qreal y = r.top() + f + 2.5; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

void robotHead(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(90, 96, 110), 1.1));
    // The antenna is drawn before the head and ends at the head's top edge. The red ball is
    // centred 1 unit below the top of r with radius 1.8, so it rises 0.8 above r and needs some
    // room there.
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.18), QPointF(r.center().x(), r.top()));
    fill(p, ellipse(QPointF(r.center().x(), r.top() + 1), 1.8, 1.8), kRed, 0.6);
    const QRectF head(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.62);
    fill(p, rounded(head, r.width() * 0.18), kGrey, 1);
    fill(p,
         rounded(QRectF(head.left() + head.width() * 0.14, head.top() + head.height() * 0.2, head.width() * 0.72,
                        head.height() * 0.36),
                 2),
         Tone{QColor(50, 60, 80), QColor(20, 26, 40)}, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 230, 255));
    // The eyes lie at 0.38 of the head's height, the middle of the dark visor, which spans 0.2 to
    // 0.56.
    const qreal ey = head.top() + head.height() * 0.38;
    p.drawEllipse(QPointF(head.left() + head.width() * 0.33, ey), head.width() * 0.08, head.width() * 0.08);
    p.drawEllipse(QPointF(head.left() + head.width() * 0.67, ey), head.width() * 0.08, head.width() * 0.08);
    p.setPen(QPen(QColor(80, 86, 100), 0.9));
    for (int i = 0; i < 4; ++i) {
        const qreal x = head.left() + head.width() * (0.3 + i * 0.13);
        p.drawLine(QPointF(x, head.bottom() - head.height() * 0.24), QPointF(x, head.bottom() - head.height() * 0.1));
    }
    fill(p, rounded(QRectF(r.left() + r.width() * 0.2, head.bottom(), r.width() * 0.6, r.height() * 0.2), 2), kSteel,
         0.8);
}

void miniBoard(QPainter& p, const QRectF& r, int n)
{
    board(p, r, n, n, QColor(240, 216, 170), QColor(176, 120, 64), QColor(100, 64, 30));
}

const std::map<QString, Draw>& drawings()
{
    // Built on the first call and kept for the rest of the run. The keys are the names
    // commandIcon() looks up, and a name entered twice gives one entry without any warning. Each
    // function gets a painter already scaled to the grid and may leave pen and brush as it likes,
    // since the painter is used for one picture.
    static const std::map<QString, Draw> m = {
        {"folder_closed", [](QPainter& p) { folder(p, false); }},
        {"open_box", [](QPainter& p) { folder(p, true); }},
        {"exit",
         [](QPainter& p) {
             fill(p, rounded(QRectF(4, 3, 15, 26), 1.2), kWoodTone, 1);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(48, 36, 28));
             p.drawRect(QRectF(6.5, 5.5, 10, 21));
             fill(p, polygon({QPointF(6.5, 5.5), QPointF(13, 7.5), QPointF(13, 28.5), QPointF(6.5, 26.5)}),
                  Tone{QColor(210, 150, 90), QColor(150, 90, 40)}, 0.8);
             const QPainterPath a = arrow(QPointF(14, 16), QPointF(30, 16), 4.5, 7);
             dropShadow(p, a, 0, 0.8, 0.2);
             fill(p, a, kRed, 1);
         }},
        {"first", [](QPainter& p) { mediaButtons(p, 0); }},
        {"prev", [](QPainter& p) { mediaButtons(p, 1); }},
        {"next", [](QPainter& p) { mediaButtons(p, 2); }},
        {"last", [](QPainter& p) { mediaButtons(p, 3); }},
        {"back",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kBlue);
             white(p, arrow(QPointF(23.5, 16), QPointF(8, 16), 4.5, 7.5), 0);
         }},
        {"restart",
         [](QPainter& p) {
             // The negative span makes the arrow run clockwise: from 110 degrees through 300 to
             // -190, which is 170. That leaves a gap of 60 degrees, part of which the head fills,
             // as it extends 6.05 units past the end of the band.
             const QPainterPath a = arcArrow(QPointF(16, 16), 9.5, 110, -300, 4.2, 5.5);
             dropShadow(p, a, 0, 0.8, 0.2);
             fill(p, a, kGreen, 1);
         }},
        {"open",
         [](QPainter& p) {
             folder(p, true);
             const QPainterPath a = arrow(QPointF(22, 16), QPointF(22, 1.5), 3.6, 6);
             fill(p, a, kGreen, 0.9);
         }},
        {"save", floppy},
        {"advise", bulb},
        {"menu",
         [](QPainter& p) {
             fill(p, rounded(QRectF(3, 3, 26, 26), 5), kGrey, 1);
             for (int i = 0; i < 3; ++i)
                 white(p, rounded(QRectF(8, 9 + i * 5.5, 16, 3), 1.5), 0.6);
         }},
        {"help",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kBlue);
             centredText(p, Face::SansBold, "?", QRectF(8, 7.5, 16, 17), Qt::white);
         }},
        {"question",
         [](QPainter& p) {
             fill(p, rounded(QRectF(3, 3, 26, 26), 6), Tone{QColor(170, 140, 230), QColor(96, 64, 170)}, 1);
             centredText(p, Face::SerifBold, "?", QRectF(8, 6.5, 16, 19), Qt::white);
         }},
        {"why",
         [](QPainter& p) {
             speech(p, QRectF(3, 3, 26, 20), kAmber, true);
             centredText(p, Face::SansBold, "?", QRectF(10, 5.5, 12, 15), QColor(120, 70, 0));
         }},
        {"grid",
         [](QPainter& p) {
             fill(p, rounded(QRectF(3, 5, 26, 22), 1.5), kPaper, 1);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(92, 140, 210));
             p.drawRect(QRectF(3.5, 5.5, 25, 5));
             p.setPen(QPen(QColor(140, 146, 160), 0.8));
             // Three lines make four rows below the header: they lie at 14.7, 18.9 and 23.1, and
             // the sheet's edge at 27 closes the last row.
             for (int i = 1; i < 4; ++i)
                 p.drawLine(QPointF(3.5, 10.5 + i * 4.2), QPointF(28.5, 10.5 + i * 4.2));
             p.drawLine(QPointF(11, 5.5), QPointF(11, 26.5));
             p.drawLine(QPointF(20, 5.5), QPointF(20, 26.5));
         }},
        {"controls",
         [](QPainter& p) {
             // The y positions of the three knobs, from left to right, on sliders at x 8, 16 and
             // 24. The array has to hold one entry for each pass of the loop.
             const qreal knob[] = {10, 20, 14};
             for (int i = 0; i < 3; ++i) {
                 const qreal x = 8 + i * 8;
                 fill(p, rounded(QRectF(x - 1.2, 4, 2.4, 24), 1.2), kSteel, 0);
                 fill(p, rounded(QRectF(x - 3.5, knob[i] - 2.5, 7, 5), 1.5), i == 1 ? kBlue : kGrey, 0.9);
             }
         }},
        {"property",
         [](QPainter& p) {
             const QPainterPath g = gear(QPointF(16, 16), 13, 8, 4.5);
             dropShadow(p, g, 0, 0.8, 0.22);
             fill(p, g, kGrey, 1);
         }},
        {"stop",
         [](QPainter& p) {
             QPainterPath oct;
             for (int i = 0; i < 8; ++i) {
                 // Starting at 22.5 degrees turns the octagon so that it has flat sides at the
                 // top, bottom, left and right instead of corners.
                 const qreal a = M_PI / 8 + i * M_PI / 4;
                 const QPointF q(16 + 13.5 * std::cos(a), 16 + 13.5 * std::sin(a));
                 i ? oct.lineTo(q) : oct.moveTo(q);
             }
             oct.closeSubpath();
             dropShadow(p, oct, 0, 0.8, 0.25);
             fill(p, oct, kRed, 1);
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
             // Read from the right: the centre is moved to the origin, the shape shrunk, then
             // moved back. Scaling without the two moves would pull the line towards the upper
             // left corner. The corners of the white line lie at radius 11.34 instead of 13.5.
             p.drawPath(QTransform().translate(16, 16).scale(0.84, 0.84).translate(-16, -16).map(oct));
             white(p, rounded(QRectF(8, 13.5, 16, 5), 1.5), 0);
         }},
        {"google",
         [](QPainter& p) {
             // The globe comes first because the ring has to cover its rim: the globe's radius is
             // 8.5, and the ring's band runs from 7.92 to 11.
             globe(p, QPointF(13, 13), 8.5);
             const QPainterPath m = magnifier(QPointF(13, 13), 11, 9);
             fill(p, m, kSteel, 0.9);
         }},
        {"wikipedia",
         [](QPainter& p) {
             const QPointF c(16, 16);
             const QPainterPath disc = ellipse(c, 13, 13);
             dropShadow(p, disc, 0, 0.8, 0.2);
             QRadialGradient g(c - QPointF(4, 5), 20);
             g.setColorAt(0, Qt::white);
             g.setColorAt(1, QColor(176, 180, 190));
             p.setBrush(g);
             p.setPen(QPen(QColor(90, 94, 104), 1));
             p.drawPath(disc);
             p.setPen(QPen(QColor(130, 134, 144), 0.6));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(c, 6, 13);
             p.drawLine(QPointF(3, 16), QPointF(29, 16));
             centredText(p, Face::SerifBold, "W", QRectF(6, 9, 20, 14), QColor(30, 30, 34));
         }},
        {"engine",
         [](QPainter& p) {
             // The pins are lines right across the grid, drawn before the chip. The body covers
             // them from 6 to 26, so that 3.5 units stick out on each side. Flat caps keep them
             // from growing longer.
             p.setPen(QPen(QColor(170, 150, 80), 1.6, Qt::SolidLine, Qt::FlatCap));
             for (int i = 0; i < 4; ++i) {
                 const qreal t = 10 + i * 4;
                 p.drawLine(QPointF(t, 2.5), QPointF(t, 29.5));
                 p.drawLine(QPointF(2.5, t), QPointF(29.5, t));
             }
             fill(p, rounded(QRectF(6, 6, 20, 20), 2.5), Tone{QColor(80, 86, 98), QColor(30, 34, 42)}, 1);
             fill(p, rounded(QRectF(10, 10, 12, 12), 1), kGrey, 0.6);
             figure(p, QChar(0x2658), QRectF(11.5, 11, 9, 10), true);
         }},
        {"clear",
         [](QPainter& p) {
             QTransform t;
             // The eraser is built around the origin, so the rotation turns it about its middle
             // before it is moved to (16, 17). The blue end reuses the same left edge, height and
             // corner radius, which makes it fit over the pink body exactly.
             t.translate(16, 17);
             t.rotate(-35);
             const QPainterPath body = t.map(rounded(QRectF(-11, -6, 22, 12), 2.5));
             dropShadow(p, body, 0, 1, 0.22);
             fill(p, body, Tone{QColor(255, 150, 160), QColor(214, 70, 90)}, 1);
             fill(p, t.map(rounded(QRectF(-11, -6, 8, 12), 2.5)), Tone{QColor(120, 170, 240), QColor(50, 100, 190)}, 1);
             p.setPen(QPen(QColor(150, 156, 170), 1, Qt::DashLine));
             p.drawLine(QPointF(4, 29), QPointF(28, 29));
         }},
        {"change_player",
         [](QPainter& p) {
             stone(p, QPointF(10, 10), 6, QColor(40, 40, 44));
             stone(p, QPointF(22, 22), 6, QColor(246, 244, 236));
             // The two arcs cover 20 to 75 and 200 to 255 degrees, half a turn apart, which puts
             // them in the two corners the stones leave free.
             fill(p, arcArrow(QPointF(16, 16), 11, 20, 55, 2.6, 3.6), kGreen, 0.7);
             fill(p, arcArrow(QPointF(16, 16), 11, 200, 55, 2.6, 3.6), kGreen, 0.7);
         }},
        {"talk",
         [](QPainter& p) {
             speech(p, QRectF(2, 3, 19, 14), kBlue, true);
             speech(p, QRectF(11, 12, 19, 13), kGreen, false);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             for (int i = 0; i < 3; ++i)
                 p.drawEllipse(QPointF(16 + i * 4, 18.5), 1.3, 1.3);
         }},
        {"database",
         [](QPainter& p) {
             // Drawn from the bottom segment to the top one, as each segment bulges 3.2 units
             // below its base and has to overlap the lid of the one beneath. In the opposite order
             // the lids would cut into the segments above them.
             for (int i = 2; i >= 0; --i) {
                 const qreal y = 7 + i * 7;
                 QPainterPath seg;
                 seg.addRect(QRectF(6, y, 20, 7));
                 seg = seg.united(ellipse(QPointF(16, y + 7), 10, 3.2));
                 fill(p, seg, kBlue, 1);
                 fill(p, ellipse(QPointF(16, y), 10, 3.2), Tone{QColor(170, 206, 250), QColor(110, 160, 230)}, 1);
             }
         }},
        {"list",
         [](QPainter& p) {
             fill(p, rounded(QRectF(4, 3, 24, 26), 2), kPaper, 1);
             for (int i = 0; i < 4; ++i) {
                 const qreal y = 8.5 + i * 5;
                 fill(p, ellipse(QPointF(9, y), 1.7, 1.7), kBlue, 0);
                 p.setPen(QPen(QColor(110, 116, 130), 1.6, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(13, y), QPointF(24, y));
             }
         }},
        {"android",
         [](QPainter& p) {
             fill(p, rounded(QRectF(8, 2, 16, 28), 3), kSteel, 1);
             const QRectF screen(10, 5.5, 12, 19);
             p.setPen(Qt::NoPen);
             // Five rows of 3.8 and three columns of 4 fill the 12 by 19 screen exactly; a
             // different number of squares needs a different square size.
             for (int r = 0; r < 5; ++r)
                 for (int c = 0; c < 3; ++c) {
                     p.setBrush((r + c) % 2 ? QColor(170, 110, 60) : QColor(240, 214, 170));
                     p.drawRect(QRectF(screen.left() + c * 4, screen.top() + r * 3.8, 4, 3.8));
                 }
             fill(p, ellipse(QPointF(16, 27.2), 1.3, 1.3), kGrey, 0);
         }},
        {"desktop",
         [](QPainter& p) {
             // The sun and the hills are placed from the edges of the returned glass, so they move
             // along if the monitor's rectangle changes.
             const QRectF glass = monitor(p, QRectF(3, 4, 26, 25));
             p.save();
             p.setClipRect(glass);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 230, 110));
             p.drawEllipse(QPointF(glass.right() - 4, glass.top() + 3.5), 2.2, 2.2);
             p.setBrush(QColor(70, 160, 80));
             p.drawPath(polygon({QPointF(glass.left(), glass.bottom()), QPointF(glass.left() + 6, glass.top() + 6),
                                 QPointF(glass.left() + 10, glass.top() + 10),
                                 QPointF(glass.left() + 14, glass.top() + 5), QPointF(glass.right(), glass.bottom())}));
             p.restore();
         }},
        {"web-browser", [](QPainter& p) { globe(p, QPointF(16, 16), 13); }},
        {"star",
         [](QPainter& p) {
             // The centre is at 17 rather than 16 because a five-pointed star reaches a full
             // radius upwards but only 0.81 of it downwards: here from y 2 to about 29.1, which
             // looks centred.
             const QPainterPath s = star(QPointF(16, 17), 15, 6.2, 5);
             dropShadow(p, s, 0, 0.8, 0.25);
             fill(p, s, kAmber, 1.3);
         }},
        {"fics",
         [](QPainter& p) {
             globe(p, QPointF(17, 14), 12);
             figure(p, QChar(0x2658), QRectF(2, 12, 15, 18), false, 1.4);
         }},
        {"time", [](QPainter& p) { clockFace(p, QPointF(16, 16), 13.5); }},
        {"home",
         [](QPainter& p) {
             fill(p, rounded(QRectF(8, 14, 16, 14), 0.8), kPaper, 1);
             fill(p,
                  polygon({QPointF(3, 16), QPointF(16, 4), QPointF(29, 16), QPointF(26, 18.5), QPointF(16, 9.5),
                           QPointF(6, 18.5)}),
                  kRed, 1);
             fill(p, rounded(QRectF(13.5, 19.5, 5.5, 8.5), 0.6), kWoodTone, 0.8);
             fill(p, rounded(QRectF(21, 5, 3.5, 7), 0.5), kRed, 0.8);
         }},
        {"redo",
         [](QPainter& p) {
             // Runs clockwise over the top from 170 to 20 degrees, so the head sits on the right
             // and points down. The circle's centre is low, at y 19, because just the upper part
             // of the circle is used.
             const QPainterPath a = arcArrow(QPointF(16, 19), 10, 170, -150, 4.2, 5.5);
             dropShadow(p, a, 0, 0.8, 0.2);
             fill(p, a, kGreen, 1);
         }},
        {"swap",
         [](QPainter& p) {
             fill(p, arrow(QPointF(4, 11), QPointF(28, 11), 4, 7), kBlue, 1);
             fill(p, arrow(QPointF(28, 21), QPointF(4, 21), 4, 7), kGreen, 1);
         }},
        {"copy",
         [](QPainter& p) {
             documentSheet(p, QRectF(4, 3, 16, 20));
             documentSheet(p, QRectF(12, 9, 16, 20));
         }},
        {"warning",
         [](QPainter& p) {
             QPainterPath t = polygon({QPointF(16, 2.5), QPointF(30, 28), QPointF(2, 28)});
             QPainterPathStroker st;
             st.setWidth(3);
             st.setJoinStyle(Qt::RoundJoin);
             // Uniting the triangle with its own stroke, 3 wide with round joins, rounds the
             // corners and enlarges it by 1.5 on each side: the bottom edge moves from 28 to 29.5.
             // Simplifying removes the stroke's inner edges, which would otherwise be outlined as
             // well.
             t = t.united(st.createStroke(t)).simplified();
             dropShadow(p, t, 0, 0.8, 0.25);
             fill(p, t, kAmber, 1.1);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 30, 10));
             p.drawPath(polygon({QPointF(14.3, 10), QPointF(17.7, 10), QPointF(17, 20.5), QPointF(15, 20.5)}));
             p.drawEllipse(QPointF(16, 24), 1.9, 1.9);
         }},
        {"wait", hourglass},
        {"quote",
         [](QPainter& p) {
             speech(p, QRectF(2, 3, 28, 21), kPaper, true);
             centredText(p, Face::SerifBold, QString::fromUtf8("\u201C\u201D"), QRectF(7, 7, 18, 18),
                         QColor(70, 110, 190));
         }},
        {"zu", appLogo},
        {"zu_logo", appLogo},
        {"info",
         [](QPainter& p) {
             documentSheet(p, QRectF(6, 3, 20, 26));
             roundButton(p, QPointF(21, 22), 7, kBlue);
             centredText(p, Face::SerifBold, "i", QRectF(18, 17, 6, 10), Qt::white);
         }},
        {"information",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kBlue);
             centredText(p, Face::SerifBold, "i", QRectF(11, 6.5, 10, 19), Qt::white);
         }},
        {"giveup",
         [](QPainter& p) {
             fill(p, rounded(QRectF(6, 3, 2.6, 27), 1.2), kWoodTone, 0.8);
             // The lower edge is the upper one shifted down by 12.5 and run backwards, so the
             // cloth is equally high along its wave. A change to one curve has to be made to the
             // other too.
             QPainterPath flag;
             flag.moveTo(8.6, 5);
             flag.cubicTo(14, 2.5, 19, 8, 28, 5.5);
             flag.lineTo(28, 18);
             flag.cubicTo(19, 20.5, 14, 15, 8.6, 17.5);
             flag.closeSubpath();
             dropShadow(p, flag, 0, 0.8, 0.2);
             fill(p, flag, kPaper, 1);
         }},
        {"seek",
         [](QPainter& p) {
             figure(p, QChar(0x2659), QRectF(7, 5.5, 12, 14), false);
             fill(p, magnifier(QPointF(13, 13), 10.5, 10), kSteel, 0.9);
         }},
        {"unseek",
         [](QPainter& p) {
             fill(p, magnifier(QPointF(13, 13), 10.5, 10), kSteel, 0.9);
             crossMark(p, QPointF(13, 13), 4, QColor(210, 40, 30), 2.6);
         }},
        {"find",
         [](QPainter& p) {
             // The tint for the glass has radius 8, slightly more than the ring's inner radius of
             // 7.56. It therefore has to be drawn first, and the ring hides its edge.
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 230, 255, 160));
             p.drawEllipse(QPointF(13, 13), 8, 8);
             fill(p, magnifier(QPointF(13, 13), 10.5, 10), kSteel, 0.9);
         }},
        {"guest",
         [](QPainter& p) {
             person(p, 14, 30, 26, kGrey);
             roundButton(p, QPointF(24, 9), 6.5, kAmber);
             centredText(p, Face::SansBold, "?", QRectF(21, 5, 6, 8.5), QColor(110, 60, 0));
         }},
        {"run",
         [](QPainter& p) {
             // Each sword is modelled upright around the origin with its tip at y -16, then turned
             // about the centre of the grid. Turned by 45 degrees the tip lands near (27.3, 4.7).
             // The second sword lies over the first where they cross.
             auto sword = [&](qreal angle) {
                 QTransform t;
                 t.translate(16, 16);
                 t.rotate(angle);
                 fill(p,
                      t.map(polygon(
                          {QPointF(-1.4, -14), QPointF(0, -16), QPointF(1.4, -14), QPointF(1.4, 6), QPointF(-1.4, 6)})),
                      kGrey, 0.8);
                 fill(p, t.map(rounded(QRectF(-5, 6, 10, 2.2), 1)), kAmber, 0.7);
                 fill(p, t.map(rounded(QRectF(-1.3, 8.2, 2.6, 6), 1)), kWoodTone, 0.7);
             };
             sword(45);
             sword(-45);
         }},
        {"refresh",
         [](QPainter& p) {
             // Two counter-clockwise arcs of 150 degrees, half a turn apart, leave gaps of 30
             // degrees. The heads extend 5.5 units at radius 10, about 29 degrees, so a longer
             // span or a bigger head would run into the other arc.
             fill(p, arcArrow(QPointF(16, 16), 10, 100, 150, 3.8, 5), kBlue, 1);
             fill(p, arcArrow(QPointF(16, 16), 10, 280, 150, 3.8, 5), kBlue, 1);
         }},
        {"select",
         [](QPainter& p) {
             fill(p, rounded(QRectF(4, 4, 24, 24), 4), kPaper, 1.1);
             checkMark(p, QPointF(16, 16), 16, QColor(40, 150, 60), 4);
         }},
        {"cancel",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kRed);
             crossMark(p, QPointF(16, 16), 5.5, Qt::white, 3.8);
         }},
        {"yes",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kGreen);
             checkMark(p, QPointF(16.5, 16.5), 15, Qt::white, 3.8);
         }},
        {"right",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kGreen);
             white(p, arrow(QPointF(8, 16), QPointF(24.5, 16), 4.5, 7.5), 0);
         }},
        {"update_me",
         [](QPainter& p) {
             roundButton(p, QPointF(16, 16), 13, kGreen);
             white(p, arrow(QPointF(16, 7), QPointF(16, 24.5), 4.5, 7.5), 0);
         }},
        {"face_smile", [](QPainter& p) { face(p, true); }},
        {"face_sad", [](QPainter& p) { face(p, false); }},
        {"book",
         [](QPainter& p) {
             QPainterPath left;
             left.moveTo(16, 8);
             left.cubicTo(12, 5, 6, 5, 2.5, 7);
             left.lineTo(2.5, 26);
             left.cubicTo(6, 24, 12, 24, 16, 27);
             left.closeSubpath();
             // This matrix maps x to 32 - x, a mirror about the spine at x 16, so the right page
             // follows any change to the left one.
             QPainterPath rightPage = QTransform(-1, 0, 0, 1, 32, 0).map(left);
             // The cover is the shape of both pages, lowered by 1.2 and drawn first; what remains
             // of it below the paper is a red strip.
             fill(p, left.united(rightPage).translated(0, 1.2), kRed, 1);
             fill(p, left, kPaper, 0.9);
             fill(p, rightPage, kPaper, 0.9);
             p.setPen(QPen(QColor(150, 156, 170), 0.8));
             for (int i = 0; i < 4; ++i) {
                 p.drawLine(QPointF(5.5, 11 + i * 3.5), QPointF(13.5, 11.5 + i * 3.5));
                 p.drawLine(QPointF(18.5, 11.5 + i * 3.5), QPointF(26.5, 11 + i * 3.5));
             }
         }},
        {"optim",
         [](QPainter& p) {
             fill(p, rounded(QRectF(3, 4, 26, 24), 2), kPaper, 1);
             p.setPen(QPen(QColor(190, 196, 206), 0.7));
             for (int i = 1; i < 4; ++i)
                 p.drawLine(QPointF(4, 4 + i * 6), QPointF(28, 4 + i * 6));
             QPainterPath line;
             line.moveTo(6, 24);
             line.lineTo(11, 19);
             line.lineTo(15, 21);
             line.lineTo(21, 12);
             // Without this, drawPath() would fill the area under the open curve, as the brush of
             // the paper is still set.
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(QColor(40, 150, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawPath(line);
             fill(p, arrow(QPointF(19.5, 14), QPointF(26.5, 6.5), 2.4, 5.5), kGreen, 0.6);
         }},
        {"ev",
         [](QPainter& p) {
             // A weight: the evaluation weights.
             fill(p, ellipse(QPointF(16, 7), 4.5, 4.5).subtracted(ellipse(QPointF(16, 7), 2.2, 2.2)), kSteel, 0.9);
             const QPainterPath w = polygon({QPointF(9, 11), QPointF(23, 11), QPointF(28, 28), QPointF(4, 28)});
             dropShadow(p, w, 0, 0.8, 0.22);
             fill(p, w, kSteel, 1);
             centredText(p, Face::SansBold, "kg", QRectF(9, 16, 14, 8), QColor(230, 232, 236));
         }},
        {"compare",
         [](QPainter& p) {
             // A balance: two weight sets weighed against each other.
             fill(p, polygon({QPointF(14.5, 7), QPointF(17.5, 7), QPointF(18.5, 26), QPointF(13.5, 26)}), kWoodTone,
                  0.8);
             fill(p, rounded(QRectF(9, 25.5, 14, 3), 1.2), kWoodTone, 0.8);
             QTransform t;
             t.translate(16, 8);
             t.rotate(-8);
             fill(p, t.map(rounded(QRectF(-13, -1.1, 26, 2.2), 1)), kSteel, 0.6);
             // The beam is tilted by 8 degrees, and its hanging points go through the same
             // transform: the left one lands at about (4.6, 9.6), the right one at (27.4, 6.4).
             // The strings and pans are then built from these points in plain grid coordinates, so
             // they hang straight down while the beam is tilted.
             const QPointF l = t.map(QPointF(-11.5, 0)), r = t.map(QPointF(11.5, 0));
             p.setPen(QPen(QColor(90, 96, 110), 0.7));
             for (const QPointF& e : {l, r}) {
                 p.drawLine(e, e + QPointF(-4, 9));
                 p.drawLine(e, e + QPointF(4, 9));
             }
             QPainterPath panL;
             panL.moveTo(l + QPointF(-5, 9));
             panL.quadTo(l + QPointF(0, 14), l + QPointF(5, 9));
             panL.closeSubpath();
             // A copy moved by the distance between the two hanging points, so both pans have the
             // same shape.
             QPainterPath panR = panL.translated(r - l);
             fill(p, panL, kBlue, 0.8);
             fill(p, panR, kRed, 0.8);
         }},
        {"man", [](QPainter& p) { person(p, 16, 30, 27, kBlue); }},
        {"man_man",
         [](QPainter& p) {
             // The figure at the back is drawn first and is smaller, so the blue one in front
             // overlaps it.
             person(p, 21, 29, 22, kGreen);
             person(p, 11, 30, 24, kBlue);
         }},
        {"man_computer",
         [](QPainter& p) {
             monitor(p, QRectF(14, 6, 17, 17));
             person(p, 9.5, 30, 22, kBlue);
         }},
        {"computer_man",
         [](QPainter& p) {
             person(p, 22.5, 30, 22, kBlue);
             // Here the monitor comes last and overlaps the person; in man_computer the order is
             // the reverse and the person stands in front.
             monitor(p, QRectF(1, 6, 17, 17));
         }},
        {"computer", [](QPainter& p) { monitor(p, QRectF(3, 4, 26, 25)); }},
        {"robot", [](QPainter& p) { robotHead(p, QRectF(5, 3, 22, 27)); }},
        {"target",
         [](QPainter& p) {
             const QPointF c(15, 17);
             const QPainterPath disc = ellipse(c, 12.5, 12.5);
             dropShadow(p, disc, 0, 0.8, 0.2);
             // Drawn from the largest circle to the smallest, as each covers the middle of the one
             // before. The radii are 12.5, 9.3, 6.1 and 2.9, alternating red and white, with an
             // outline on the outermost alone.
             for (int i = 0; i < 4; ++i) {
                 const qreal r = 12.5 - i * 3.2;
                 p.setPen(i == 0 ? QPen(QColor(140, 20, 20), 0.9) : QPen(Qt::NoPen));
                 p.setBrush(i % 2 ? QColor(250, 250, 246) : QColor(214, 44, 36));
                 p.drawEllipse(c, r, r);
             }
             fill(p, arrow(QPointF(30, 2), QPointF(15.5, 16.5), 1.8, 5), kSteel, 0.6);
             fill(p, polygon({QPointF(30, 2), QPointF(31, 6), QPointF(27.5, 5.5), QPointF(26.5, 3)}), kGreen, 0.5);
         }},
        {"from_down_to_top",
         [](QPainter& p) {
             miniBoard(p, QRectF(3, 3, 18, 26), 4);
             // The arrow starts at the end of the board where the 1 stands. The icon for the
             // opposite direction swaps both, and they have to agree for the picture to make
             // sense.
             fill(p, arrow(QPointF(26, 28), QPointF(26, 4), 3.6, 6.5), kBlue, 0.9);
             centredText(p, Face::SansBold, "1", QRectF(5, 22, 5, 6), QColor(30, 30, 30));
         }},
        {"from_top_to_down",
         [](QPainter& p) {
             miniBoard(p, QRectF(3, 3, 18, 26), 4);
             fill(p, arrow(QPointF(26, 4), QPointF(26, 28), 3.6, 6.5), kBlue, 0.9);
             centredText(p, Face::SansBold, "1", QRectF(5, 4, 5, 6), QColor(30, 30, 30));
         }},
    };
    return m;
}

// Pictures that are not 32 pixels: faces and the logo sit in text pages, the prompt icons in
// the status bar, the star beside a player's name.
int sizeOf(const QString& name)
{
    // The exceptions to the usual 32 pixels. A new icon needs an entry here just when its size
    // differs, and the name has to match the key in drawings() exactly; a misspelt one quietly
    // falls back to 32.
    static const std::map<QString, int> sizes = {
        {"face_smile", 48}, {"face_sad", 48}, {"zu", 48},   {"zu_logo", 96}, {"warning", 24},
        {"wait", 24},       {"quote", 24},    {"star", 16}, {"time", 20},
    };
    const auto it = sizes.find(name);
    return it == sizes.end() ? 32 : it->second;
}

}  // namespace

// Looks the drawing up by name, makes a square image of the size for that name and runs the
// drawing on it. An unknown name gives a null QImage, which callers can detect with isNull().
QImage commandIcon(const QString& name)
{
    const auto& m = drawings();
    const auto it = m.find(name);
    if (it == m.end())
        return {};
    const int size = sizeOf(name);
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    // Maps the 32-unit grid to the real size, line widths included. At 48 pixels a pen of 1
    // becomes 1.5 pixels wide, at 16 pixels just half a pixel, so small icons need heavier lines
    // in grid units.
    p.scale(size / 32.0, size / 32.0);
    it->second(p);
    return img;
}

QImage levelBadge(int n, int size)
{
    // From green (easy) through amber and red to violet ("Impossible").
    static const QColor stops[] = {QColor(76, 175, 80), QColor(250, 190, 40), QColor(230, 70, 50),
                                   QColor(130, 50, 170)};
    // Spreads levels 1 to 17 over the three intervals between the four colours, so t runs from 0
    // to 3. Level 9 gives 1.5, halfway between amber and red. Levels outside that range would put
    // the mixing fraction outside 0 to 1.
    const qreal t = (n - 1) / 16.0 * 3.0;
    // Level 17 gives t = 3, which would make i + 1 index past the last colour. Limited to 2, the
    // interval stays the last one and the fraction becomes 1, its far end.
    const int i = std::min(2, int(t));
    const QColor base = mix(stops[i], stops[i + 1], t - i);
    QImage img = canvas(size, size);
    QPainter p(&img);
    prepare(p);
    p.scale(size / 32.0, size / 32.0);
    roundButton(p, QPointF(16, 16), 13.5, Tone{shade(base, 1.15), shade(base, 0.72)});
    const QString text = QString::number(n);
    // Two digits get a wider and lower box than one, 19 by 13 against 11 by 15. Both are centred
    // on (16, 16), the centre of the button.
    const QRectF box = text.size() == 1 ? QRectF(10.5, 8.5, 11, 15) : QRectF(6.5, 9.5, 19, 13);
    p.save();
    // The outline is made at a large fixed size and then fitted to the box, so the box decides how
    // big the number appears. Working with a path also lets the digits cast a shadow like the
    // other shapes.
    QPainterPath path = textPath(Face::SansBold, text, 100);
    path = fitPath(path, box);
    dropShadow(p, path, 0, 0.8, 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.restore();
    return img;
}

}  // namespace art
