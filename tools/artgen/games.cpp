// Game icons (48 x 48): a small drawing of each game's board and pieces. The checkers variants
// share one board drawing and tell themselves apart by board size, start layout and a flag or
// badge; the giveaway and doublemove variants carry a badge of their own.
#include "art.h"
#include "families.h"
#include "icons.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace art {

namespace {

// Draws the 48 x 48 game icons and the two 128 x 128 title pictures. gameDrawings() fills a map
// from icon name to a painter function, and gameIcon() builds that map once, looks the name up and
// runs the function on a fresh canvas. The checkers variants are described by a CheckersLook that
// drawCheckers() turns into board, men, flag and badges, while the other games call the board,
// stone and figure helpers directly. Drawing goes from back to front on one shared QPainter, and
// the helpers leave their pen and brush behind, so a drawing sets both again before its own
// shapes.
constexpr int kIcon = 48;
const QRectF kBoard(3.5, 3.5, 41, 41);

const QColor kLightSq(240, 217, 172);
const QColor kDarkSq(178, 122, 66);
const QColor kFrame(96, 60, 28);
const QColor kManDark(58, 42, 34);
const QColor kManLight(248, 240, 222);

using Painter = std::function<void(QPainter&)>;

// ---------------------------------------------------------------------------------------
// Pieces on small boards

// A flat checkers man: disc, rim, inner groove.
void man(QPainter& p, const QPointF& c, qreal r, const QColor& body)
{
    // Lightness decides which rim, groove and gradient a man gets, so a strong colour can count as
    // dark: the red (200, 40, 32) has lightness 0.45 and takes the dark rim, while kManLight at
    // about 0.92 takes the light one.
    const bool dark = body.lightnessF() < 0.5;
    // The gradient starts up and to the left of the middle, as if lit from there. The offset is
    // about 0.46 r, so the far edge of the disc lies 1.46 r away and still falls inside the
    // gradient radius of 1.5 r.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.5);
    g.setColorAt(0, shade(body, dark ? 1.5 : 1.04));
    g.setColorAt(1, shade(body, dark ? 0.7 : 0.8));
    p.setBrush(g);
    // The rim has a floor of 0.5 so that it does not vanish on small men; r * 0.16 takes over only
    // above a radius of 3.125.
    p.setPen(QPen(dark ? QColor(12, 8, 6) : QColor(110, 96, 70), std::max(0.5, r * 0.16)));
    p.drawEllipse(c, r, r);
    // Small men stay plain because a groove would blur into the rim. An 8-column board gives 5.125
    // * 0.42 = 2.15, just below the limit, while the men of radius 2.3 and 2.4 on the round boards
    // get one.
    if (r >= 2.2) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dark ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 45), std::max(0.4, r * 0.1)));
        p.drawEllipse(c, r * 0.58, r * 0.58);
    }
}

// Draws one man per (row, column) pair, counted from zero. The radius comes from the cell width
// alone, so cells must be at least about as high as they are wide: 8 rows by 10 columns gives
// cells of 4.1 x 5.125 and fits.
void menAt(QPainter& p, const QRectF& r, int rows, int cols, const std::vector<std::pair<int, int>>& cells,
           const QColor& colour, qreal scale = 0.4)
{
    const qreal cw = r.width() / cols;
    for (const auto& [row, col] : cells)
        man(p, cellCentre(r, rows, cols, row, col), cw * scale, colour);
}

// The counterpart of menAt() for glossy stones, with the same cell pairs and the same radius rule.
// The default scale of 0.42 leaves 0.08 of the cell width free on each side of a stone.
void stonesAt(QPainter& p, const QRectF& r, int rows, int cols, const std::vector<std::pair<int, int>>& cells,
              const QColor& colour, qreal scale = 0.42)
{
    const qreal cw = r.width() / cols;
    for (const auto& [row, col] : cells)
        stone(p, cellCentre(r, rows, cols, row, col), cw * scale, colour);
}

// A board of lines (go, gomoku, pente): n lines each way inside r, stones sit on crossings.
QPointF crossing(const QRectF& r, int n, int row, int col)
{
    // n lines have n - 1 gaps, so n must be at least 2. The step is taken from the width and used
    // for rows as well, which requires a square r. With 9 lines over 36 units the step is 4.5, and
    // crossing (4, 4) of a grid starting at 6 lands on (24, 24).
    const qreal step = r.width() / (n - 1);
    return QPointF(r.left() + col * step, r.top() + row * step);
}

// Separates the wooden plate (area) from the rectangle that carries the lines (grid), so the lines
// can keep a margin or run right to the edge. Callers that place stones must hand the same grid
// and n to crossing(), otherwise the stones miss the lines.
void lineBoard(QPainter& p, const QRectF& area, const QRectF& grid, int n, const QColor& wood)
{
    QPainterPath outline;
    outline.addRect(area);
    dropShadow(p, outline, 0, 1, 0.22);
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, shade(wood, 1.12));
    g.setColorAt(1, shade(wood, 0.9));
    p.setBrush(g);
    p.setPen(QPen(shade(wood, 0.5), 1));
    p.drawRect(area);
    p.setPen(QPen(QColor(60, 40, 20, 200), 0.6));
    for (int i = 0; i < n; ++i) {
        // t is the x of the vertical line and u the y of the horizontal one. Dividing by n - 1
        // puts the first and last line exactly on the edges of grid.
        const qreal t = grid.left() + i * grid.width() / (n - 1);
        const qreal u = grid.top() + i * grid.height() / (n - 1);
        p.drawLine(QPointF(t, grid.top()), QPointF(t, grid.bottom()));
        p.drawLine(QPointF(grid.left(), u), QPointF(grid.right(), u));
    }
}

// ---------------------------------------------------------------------------------------
// Flags and badges (bottom-right corner)

const QRectF kFlag(26, 31, 19, 13);

// Gives a flag drawing its surroundings: a shadow beneath, a clip to r and no pen, so the callback
// needs only brushes and may overrun r. Whatever pen, brush or clip it leaves behind is undone
// before the frame is drawn.
void flagFrame(QPainter& p, const QRectF& r, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    QPainterPath path;
    path.addRect(r);
    dropShadow(p, path, 0, 1, 0.35);
    p.save();
    // Needed by flags that paint past their edges, such as the slanted Frisian bands that start
    // left of r and the stripes that are made a little too long.
    p.setClipRect(r);
    p.setPen(Qt::NoPen);
    draw(p, r);
    // The clip has to go before the two frame lines, because they lie 0.4 and 1.1 outside r and
    // would be cut away.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255), 1.2));
    p.drawRect(r.adjusted(-0.4, -0.4, 0.4, 0.4));
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.6));
    p.drawRect(r.adjusted(-1.1, -1.1, 1.1, 1.1));
}

// Stacks stripes from top to bottom with heights in proportion to weights. Without weights all are
// equal; with weights there must be one for each colour, since both lists are read by the same
// index. On a flag 13 high, {1, 2, 1} gives 3.25, 6.5 and 3.25.
void hStripes(QPainter& p, const QRectF& r, std::initializer_list<QColor> colours,
              std::initializer_list<qreal> weights = {})
{
    std::vector<QColor> c(colours);
    std::vector<qreal> w(weights);
    if (w.empty())
        w.assign(c.size(), 1.0);
    qreal total = 0;
    for (qreal x : w)
        total += x;
    qreal y = r.top();
    for (size_t i = 0; i < c.size(); ++i) {
        const qreal h = r.height() * w[i] / total;
        p.setBrush(c[i]);
        // The extra 0.3 runs under the next stripe, so antialiasing leaves no pale seam between
        // two colours. y advances by h alone, so the overlap does not add up, and the last
        // stripe's excess falls to the clip of flagFrame().
        p.drawRect(QRectF(r.left(), y, r.width(), h + 0.3));
        y += h;
    }
}

// The same scheme as hStripes(), from left to right. On a flag 19 wide, the weights {2, 3} give
// 7.6 and 11.4. The list of weights must again be empty or as long as the list of colours.
void vStripes(QPainter& p, const QRectF& r, std::initializer_list<QColor> colours,
              std::initializer_list<qreal> weights = {})
{
    std::vector<QColor> c(colours);
    std::vector<qreal> w(weights);
    if (w.empty())
        w.assign(c.size(), 1.0);
    qreal total = 0;
    for (qreal x : w)
        total += x;
    qreal x = r.left();
    for (size_t i = 0; i < c.size(); ++i) {
        const qreal wd = r.width() * w[i] / total;
        p.setBrush(c[i]);
        p.drawRect(QRectF(x, r.top(), wd + 0.3, r.height()));
        x += wd;
    }
}

using Flag = std::function<void(QPainter&, const QRectF&)>;

const QColor kFlagRed(206, 32, 40), kFlagWhite(255, 255, 255), kFlagBlue(0, 56, 160);

// Builds the table of flag drawings. The keys are the names that CheckersLook::flag holds, so
// renaming one means changing the variants that use it. Each function counts on being called
// through flagFrame(), with the pen off and the clip set, and derives its sizes mostly from r.
std::map<QString, Flag> flags()
{
    std::map<QString, Flag> f;
    f["argentina"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(116, 172, 223), kFlagWhite, QColor(116, 172, 223)});
        p.setBrush(QColor(246, 180, 14));
        p.drawEllipse(r.center(), r.height() * 0.13, r.height() * 0.13);
    };
    f["armenia"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(217, 0, 18), QColor(0, 51, 160), QColor(242, 168, 0)});
    };
    f["brazil"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(0, 151, 57));
        p.drawRect(r);
        p.setBrush(QColor(254, 221, 0));
        p.drawPath(polygon({QPointF(r.center().x(), r.top() + 1.5), QPointF(r.right() - 1.8, r.center().y()),
                            QPointF(r.center().x(), r.bottom() - 1.5), QPointF(r.left() + 1.8, r.center().y())}));
        p.setBrush(QColor(0, 39, 118));
        p.drawEllipse(r.center(), r.height() * 0.24, r.height() * 0.24);
    };
    f["canada"] = [](QPainter& p, const QRectF& r) {
        vStripes(p, r, {kFlagRed, kFlagWhite, kFlagRed}, {1, 2, 1});
        p.setBrush(kFlagRed);
        const QPointF c = r.center();
        const qreal s = r.height() * 0.3;
        // The leaf outline runs from the tip down the right side to the stem and back up the left
        // with mirrored x values, so a change to a point on one side needs the same change on the
        // other. With s = 3.9 it is about 8.6 high on a flag of 13.
        p.drawPath(
            polygon({c + QPointF(0, -s * 1.1), c + QPointF(s * 0.3, -s * 0.4), c + QPointF(s, -s * 0.6),
                     c + QPointF(s * 0.75, s * 0.15), c + QPointF(s * 0.15, s * 0.45), c + QPointF(s * 0.15, s * 1.1),
                     c + QPointF(-s * 0.15, s * 1.1), c + QPointF(-s * 0.15, s * 0.45),
                     c + QPointF(-s * 0.75, s * 0.15), c + QPointF(-s, -s * 0.6), c + QPointF(-s * 0.3, -s * 0.4)}));
    };
    f["srilanka"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(255, 190, 41));
        p.drawRect(r);
        // The yellow ground stays visible as a border of 1.2. Inside it the green and orange bars
        // fill the first 28 percent, the field starts at 32 percent, and the gap between them
        // shows the ground again.
        const QRectF in = r.adjusted(1.2, 1.2, -1.2, -1.2);
        p.setBrush(QColor(0, 134, 98));
        p.drawRect(QRectF(in.left(), in.top(), in.width() * 0.14, in.height()));
        p.setBrush(QColor(255, 118, 0));
        p.drawRect(QRectF(in.left() + in.width() * 0.14, in.top(), in.width() * 0.14, in.height()));
        p.setBrush(QColor(141, 39, 49));
        p.drawRect(QRectF(in.left() + in.width() * 0.32, in.top(), in.width() * 0.68, in.height()));
        p.setBrush(QColor(255, 190, 41));
        p.drawEllipse(QPointF(in.left() + in.width() * 0.66, in.center().y()), in.height() * 0.22, in.height() * 0.3);
    };
    f["frisian"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(kFlagWhite);
        p.drawRect(r);
        p.setBrush(QColor(0, 92, 170));
        // Four slanted bands, the first starting 20 percent of the width left of the flag so that
        // the lower left corner is also covered. Each band is 16 percent wide, leans right by 30
        // percent from top to bottom and follows the last at 36 percent.
        for (int i = 0; i < 4; ++i) {
            const qreal x = r.left() - r.width() * 0.2 + i * r.width() * 0.36;
            p.drawPath(polygon({QPointF(x, r.top()), QPointF(x + r.width() * 0.16, r.top()),
                                QPointF(x + r.width() * 0.46, r.bottom()), QPointF(x + r.width() * 0.3, r.bottom())}));
        }
        p.setBrush(QColor(218, 22, 30));
        p.drawEllipse(QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3), 1.3, 1.3);
        p.drawEllipse(QPointF(r.left() + r.width() * 0.66, r.top() + r.height() * 0.66), 1.3, 1.3);
    };
    f["malaysia"] = [](QPainter& p, const QRectF& r) {
        // Seven stripes stand in for the full number at this size. Even indices are red, so red
        // lies at both top and bottom, and the canton of 4/7 of the height ends exactly on a
        // stripe border.
        for (int i = 0; i < 7; ++i) {
            p.setBrush(i % 2 ? kFlagWhite : QColor(204, 0, 1));
            p.drawRect(QRectF(r.left(), r.top() + i * r.height() / 7, r.width(), r.height() / 7 + 0.3));
        }
        const QRectF canton(r.left(), r.top(), r.width() * 0.5, r.height() * 4 / 7);
        p.setBrush(QColor(1, 0, 102));
        p.drawRect(canton);
        p.setBrush(QColor(255, 204, 0));
        const QPointF c = canton.center();
        // A crescent is a disc minus a smaller disc. The canton is about 7.4 high, so the radii
        // are about 2.7 and 2.2; as the larger one sits 1 to the left, what remains is open to the
        // right, where the star goes.
        p.drawPath(ellipse(c - QPointF(1, 0), canton.height() * 0.36, canton.height() * 0.36)
                       .subtracted(ellipse(c - QPointF(0, 0), canton.height() * 0.3, canton.height() * 0.3)));
        p.drawPath(star(c + QPointF(canton.width() * 0.25, 0), canton.height() * 0.22, canton.height() * 0.09, 5));
    };
    f["czech"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {kFlagWhite, QColor(215, 20, 26)});
        p.setBrush(QColor(17, 69, 126));
        p.drawPath(polygon({r.topLeft(), QPointF(r.center().x(), r.center().y()), r.bottomLeft()}));
    };
    f["germany"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(10, 10, 10), QColor(221, 0, 0), QColor(255, 206, 0)});
    };
    f["italy"] = [](QPainter& p, const QRectF& r) {
        vStripes(p, r, {QColor(0, 146, 70), kFlagWhite, QColor(206, 43, 55)});
    };
    f["ossetia"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {kFlagWhite, QColor(220, 20, 30), QColor(255, 200, 0)});
    };
    f["portugal"] = [](QPainter& p, const QRectF& r) {
        vStripes(p, r, {QColor(0, 102, 0), QColor(255, 0, 0)}, {2, 3});
        p.setBrush(QColor(255, 204, 0));
        // The emblem is centred at 40 percent of the width, which is the border between the 2 : 3
        // stripes above.
        const QPointF c(r.left() + r.width() * 0.4, r.center().y());
        p.drawEllipse(c, r.height() * 0.26, r.height() * 0.26);
        p.setBrush(kFlagWhite);
        p.drawRect(QRectF(c.x() - 1.4, c.y() - 1.8, 2.8, 3.4));
    };
    f["russia"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {kFlagWhite, QColor(0, 57, 166), QColor(213, 43, 30)});
    };
    f["spain"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(198, 11, 30), QColor(255, 196, 0), QColor(198, 11, 30)}, {1, 2, 1});
    };
    f["thailand"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(165, 25, 49), kFlagWhite, QColor(45, 42, 74), kFlagWhite, QColor(165, 25, 49)},
                 {1, 1, 2, 1, 1});
    };
    f["turkey"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(227, 10, 23));
        p.drawRect(r);
        p.setBrush(kFlagWhite);
        const QPointF c(r.left() + r.width() * 0.38, r.center().y());
        const qreal R = r.height() * 0.3;
        // The cut-out disc has radius 0.8 R and is moved right by 0.3 R. It reaches 1.1 R on the
        // right, past the outer disc, so the crescent is open there, and leaves a thickness of 0.5
        // R on the left.
        p.drawPath(ellipse(c, R, R).subtracted(ellipse(c + QPointF(R * 0.3, 0), R * 0.8, R * 0.8)));
        p.drawPath(star(c + QPointF(R * 1.25, 0), R * 0.45, R * 0.18, 5));
    };
    f["philippines"] = [](QPainter& p, const QRectF& r) {
        hStripes(p, r, {QColor(0, 56, 168), QColor(206, 17, 38)});
        p.setBrush(kFlagWhite);
        p.drawPath(polygon({r.topLeft(), QPointF(r.left() + r.width() * 0.45, r.center().y()), r.bottomLeft()}));
        p.setBrush(QColor(252, 209, 22));
        p.drawEllipse(QPointF(r.left() + r.width() * 0.15, r.center().y()), 1.4, 1.4);
    };
    f["usa"] = [](QPainter& p, const QRectF& r) {
        for (int i = 0; i < 7; ++i) {
            p.setBrush(i % 2 ? kFlagWhite : QColor(178, 34, 52));
            p.drawRect(QRectF(r.left(), r.top() + i * r.height() / 7, r.width(), r.height() / 7 + 0.3));
        }
        // The canton covers 45 percent of the width and 4/7 of the height, so its lower edge meets
        // a stripe border. Six dots at fixed steps of 2.7 and 3 suggest the stars; these offsets
        // are in pixels and do not follow the size of r.
        p.setBrush(QColor(60, 59, 110));
        p.drawRect(QRectF(r.left(), r.top(), r.width() * 0.45, r.height() * 4 / 7));
        p.setBrush(kFlagWhite);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawEllipse(QPointF(r.left() + 1.6 + i * 2.7, r.top() + 1.8 + j * 3), 0.6, 0.6);
    };
    f["croatia"] = [](QPainter& p, const QRectF& r) {
        // The red and white chequered shield.
        p.setBrush(kFlagWhite);
        p.drawRect(r);
        const int n = 5;
        // The shield is 11.7 x 11.8 on a 13-high flag, so its 5 x 5 cells are almost square.
        // Taking the even sums makes the four corners red and gives 13 red cells over the white
        // ground.
        const QRectF s(r.center().x() - r.height() * 0.45, r.top() + 0.6, r.height() * 0.9, r.height() - 1.2);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((i + j) % 2 == 0) {
                    p.setBrush(QColor(230, 20, 30));
                    p.drawRect(cellRect(s, n, n, i, j));
                }
    };
    f["north"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(20, 40, 90));
        p.drawRect(r);
        p.setBrush(QColor(255, 250, 220));
        p.drawPath(star(r.center(), r.height() * 0.42, r.height() * 0.1, 4));
    };
    f["world"] = [](QPainter& p, const QRectF& r) {
        p.setBrush(QColor(70, 150, 210));
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
        // This flag draws lines, so it switches on a pen of its own; the restore in flagFrame()
        // removes it again. The narrow ellipse inside the circle is the meridian that makes it
        // read as a globe.
        p.setPen(QPen(kFlagWhite, 0.9));
        const QPointF c = r.center();
        const qreal R = r.height() * 0.38;
        p.drawEllipse(c, R, R);
        p.drawEllipse(c, R * 0.45, R);
        p.drawLine(c - QPointF(R, 0), c + QPointF(R, 0));
    };
    return f;
}

// Adds a white ring just outside the button, which keeps the badge apart from the men and squares
// beneath it. It leaves a white pen and no brush set.
void roundBadge(QPainter& p, const QPointF& c, qreal r, const Tone& t)
{
    roundButton(p, c, r, t);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.1));
    p.drawEllipse(c, r + 0.2, r + 0.2);
}

// Giveaway: who loses all pieces wins; a red badge with a turning arrow.
void giveawayBadge(QPainter& p)
{
    // The badges keep to separate corners: this one at the top right, the doublemove badge at the
    // top left, the "80" badge at the bottom left and the flag at the bottom right. One icon can
    // therefore carry several of them without overlap.
    const QPointF c(38, 10);
    roundBadge(p, c, 8, kRed);
    white(p, arcArrow(c, 4.3, 120, -290, 2, 2.8), 0);
}

// Doublemove: an amber badge "x2".
void doubleBadge(QPainter& p)
{
    const QPointF c(10, 10);
    roundBadge(p, c, 8, kAmber);
    centredText(p, Face::SansBold, QString::fromUtf8("×2"), QRectF(4, 6, 12, 8), QColor(90, 50, 0));
}

// ---------------------------------------------------------------------------------------
// Checkers variants

enum class Layout {
    Diagonal,  // men on the dark squares of the first rows
    Straight,  // men on every square of rows 1..k (Turkish, Armenian, Croda, ...)
    Gothic,    // men on every square of rows 0..k-1, plain board
    Dameo,     // 8, 6, 4 men in a trapezoid
    Corners,   // diagonal checkers: triangles in two corners
    Sparse,    // every other dark square of the first rows
};

// Everything drawCheckers() needs for one icon; the defaults give an 8 x 8 brown board with three
// rows of men and no flag. An empty flag means none, otherwise it must be a key of flags().
// menRows is not read for the Dameo and Corners layouts, which have fixed shapes.
struct CheckersLook {
    int rows = 8, cols = 8, menRows = 3;
    Layout layout = Layout::Diagonal;
    QString flag;
    bool giveaway = false, twoStep = false;
    QColor top = kManDark, bottom = kManLight;
    QColor light = kLightSq, dark = kDarkSq;
};

// Paints one variant in layers: board, grid lines if plain, men of both sides, flag, then badges.
// The flag and badges may cover men in the corners, so they must come last.
void drawCheckers(QPainter& p, const CheckersLook& look)
{
    const bool plain = look.layout == Layout::Gothic;
    // These layouts put men on squares of both colours, so the board below gets two close shades
    // instead of the strong light and dark pair of the diagonal games.
    const bool straight = look.layout == Layout::Straight || look.layout == Layout::Dameo || plain;
    // An invalid second colour asks board() for a single flat colour. The Gothic board then has no
    // visible cells, which is why the grid lines are drawn separately below.
    board(p, kBoard, look.rows, look.cols, plain ? QColor(214, 206, 190) : look.light,
          plain ? QColor() : (straight ? look.light.darker(112) : look.dark), plain ? QColor(70, 70, 74) : kFrame);
    if (plain) {
        p.setPen(QPen(QColor(90, 90, 96, 160), 0.5));
        // Starts at 1 and stops before cols, because the outer edges already belong to the frame;
        // 8 columns need 7 inner lines.
        for (int i = 1; i < look.cols; ++i) {
            const qreal x = kBoard.left() + i * kBoard.width() / look.cols;
            p.drawLine(QPointF(x, kBoard.top()), QPointF(x, kBoard.bottom()));
        }
        for (int i = 1; i < look.rows; ++i) {
            const qreal y = kBoard.top() + i * kBoard.height() / look.rows;
            p.drawLine(QPointF(kBoard.left(), y), QPointF(kBoard.right(), y));
        }
    }
    std::vector<std::pair<int, int>> top, bottom;
    const int R = look.rows, C = look.cols;
    // Turns a cell half round the board for the other side: on 8 x 8, (0, 1) becomes (7, 6). When
    // rows + cols is even, as on the boards used here, the parity of row + column stays the same,
    // so a man on a dark square is mirrored to a dark square.
    auto mirror = [&](int r, int c) { bottom.push_back({R - 1 - r, C - 1 - c}); };
    switch (look.layout) {
    case Layout::Diagonal:
        // Only cells with an odd sum of row and column take a man. That gives 12 men a side on 8 x
        // 8 with three rows, 20 on 10 x 10 with four and 30 on 12 x 12 with five.
        for (int r = 0; r < look.menRows; ++r)
            for (int c = 0; c < C; ++c)
                if ((r + c) % 2)
                    top.push_back({r, c}), mirror(r, c);
        break;
    case Layout::Sparse:
        // The second condition keeps every other dark square and shifts the choice from row to
        // row. On 10 columns rows 0 and 2 keep columns 1, 5 and 9, rows 1 and 3 keep 2 and 6, so
        // each side has 10 men instead of 20.
        for (int r = 0; r < look.menRows; ++r)
            for (int c = 0; c < C; ++c)
                if ((r + c) % 2 && (c / 2 + r) % 2 == 0)
                    top.push_back({r, c}), mirror(r, c);
        break;
    case Layout::Straight:
        // Counting starts at row 1, so the back row stays empty. With two rows on 8 x 8, men stand
        // on rows 1 and 2 and, mirrored, on 5 and 6, which makes 16 a side.
        for (int r = 1; r <= look.menRows; ++r)
            for (int c = 0; c < C; ++c)
                top.push_back({r, c}), mirror(r, c);
        break;
    case Layout::Gothic:
        for (int r = 0; r < look.menRows; ++r)
            for (int c = 0; c < C; ++c)
                top.push_back({r, c}), mirror(r, c);
        break;
    case Layout::Dameo:
        // Each row loses one cell at both ends: columns 0 to 7, then 1 to 6, then 2 to 5, which is
        // 18 men a side.
        for (int r = 0; r < 3; ++r)
            for (int c = r; c < C - r; ++c)
                top.push_back({r, c}), mirror(r, c);
        break;
    case Layout::Corners:
        // Collects the dark squares near the top right corner. With 8 columns row 0 takes columns
        // 3, 5 and 7, row 1 takes 4 and 6, row 2 takes 5 and 7, and row 3 takes 6, so 8 men;
        // mirror() puts the other side in the bottom left corner.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < C; ++c)
                if ((r + c) % 2 && c >= C - 1 - (3 - r) * 2 - 1 && r + (C - 1 - c) <= 4)
                    top.push_back({r, c}), mirror(r, c);
        break;
    }
    // On 12 columns a cell is only about 3.4 wide, so the men fill more of it: the radius is 1.50,
    // against 1.72 on 10 columns with the smaller factor.
    const qreal scale = C >= 12 ? 0.44 : 0.42;
    menAt(p, kBoard, R, C, top, look.top, scale);
    menAt(p, kBoard, R, C, bottom, look.bottom, scale);
    if (!look.flag.isEmpty()) {
        // The table is built when the first icon with a flag is drawn and kept for later ones.
        // at() throws std::out_of_range for a name that flags() does not hold, so a misspelt flag
        // stops the run instead of giving an icon without one.
        static const std::map<QString, Flag> all = flags();
        flagFrame(p, kFlag, all.at(look.flag));
    }
    if (look.giveaway)
        giveawayBadge(p);
    if (look.twoStep)
        doubleBadge(p);
}

// Shorthand for a square board of n x n in the standard diagonal layout and colours. Callers that
// need something else, such as more columns or another layout, change the returned value before
// capturing it.
CheckersLook diag(int n, int menRows, const QString& flag, bool giveaway = false, bool twoStep = false)
{
    CheckersLook l;
    l.rows = l.cols = n;
    l.menRows = menRows;
    l.flag = flag;
    l.giveaway = giveaway;
    l.twoStep = twoStep;
    return l;
}

// Shorthand for an 8 x 8 board in the Straight layout; menRows counts the filled rows from row 1
// on, so the default 2 fills rows 1 and 2.
CheckersLook straight(const QString& flag, int menRows = 2)
{
    CheckersLook l;
    l.layout = Layout::Straight;
    l.menRows = menRows;
    l.flag = flag;
    return l;
}

// The opening rules of the straight checkers: (row, column) cells of side 0 on 8 x 8.
void openingRule(QPainter& p, const std::vector<std::pair<int, int>>& cells)
{
    board(p, kBoard, 8, 8, kLightSq, kLightSq.darker(112), kFrame);
    std::vector<std::pair<int, int>> other;
    // The other side is reflected across the middle line and keeps its column, unlike the half
    // turn in drawCheckers(). For an uneven pattern this matters: (0, 0) faces (7, 0) and not (7,
    // 7). Cells must lie in rows 0 to 3, or the two sides would overlap.
    for (const auto& [r, c] : cells)
        other.push_back({7 - r, c});
    menAt(p, kBoard, 8, 8, cells, kManDark);
    menAt(p, kBoard, 8, 8, other, kManLight);
}

// Scans an 8 x 8 board row by row and lists the cells for which pred(row, column) holds, so an
// opening can be written as a condition instead of a list of cells.
std::vector<std::pair<int, int>> cellsWhere(const std::function<bool(int, int)>& pred)
{
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (pred(r, c))
                out.push_back({r, c});
    return out;
}

// ---------------------------------------------------------------------------------------
// Hexagonal boards

QPointF hexCentre(const QPointF& origin, qreal size, int q, int r)
{
    // Pointy-top axial coordinates.
    return origin + QPointF(size * std::sqrt(3.0) * (q + r / 2.0), size * 1.5 * r);
}

// Corners lie at -30, 30, 90 degrees and so on, which puts one corner straight up and one straight
// down. This matches hexCentre(): the cell is sqrt(3) * size wide, just the distance between two
// centres in a row, so neighbours share an edge.
QPainterPath hexCell(const QPointF& c, qreal size)
{
    QPainterPath p;
    for (int i = 0; i < 6; ++i) {
        const qreal a = M_PI / 180 * (60 * i - 30);
        const QPointF q(c.x() + size * std::cos(a), c.y() + size * std::sin(a));
        i ? p.lineTo(q) : p.moveTo(q);
    }
    p.closeSubpath();
    return p;
}

// A hexagon of side n cells; calls cell(q, r, centre) for each.
void hexBoard(QPainter& p, int n, qreal size, const QColor& a, const QColor& b,
              const std::function<void(int, int, const QPointF&)>& cell = {})
{
    const QPointF origin(24, 24);
    QPainterPath all;
    for (int q = -(n - 1); q <= n - 1; ++q)
        for (int r = -(n - 1); r <= n - 1; ++r) {
            // Limiting q, r and q + r to the same range cuts the square of coordinates down to a
            // hexagon of 3n(n - 1) + 1 cells: 37 for n = 4 and 61 for n = 5. The same test must
            // stand in all three passes.
            if (std::abs(q + r) > n - 1)
                continue;
            all.addPath(hexCell(hexCentre(origin, size, q, r), size));
        }
    // The cells are merged first and cast one shadow together. Shadows drawn cell by cell would
    // darken the neighbours already painted.
    dropShadow(p, all.simplified(), 0, 1, 0.25);
    for (int q = -(n - 1); q <= n - 1; ++q)
        for (int r = -(n - 1); r <= n - 1; ++r) {
            if (std::abs(q + r) > n - 1)
                continue;
            const QPointF c = hexCentre(origin, size, q, r);
            // Colours the cells in three shades so that no two neighbours match: a step to a
            // neighbour changes q - r by 1 or 2 either way, which is not a multiple of 3. Adding 3
            // is needed because % keeps the sign in C++; for q = -1, r = 0 it turns -1 into 2.
            const int shadeIdx = ((q - r) % 3 + 3) % 3;
            p.setBrush(shadeIdx == 0 ? a : (shadeIdx == 1 ? b : mix(a, b, 0.5)));
            p.setPen(QPen(QColor(60, 40, 20, 160), 0.5));
            p.drawPath(hexCell(c, size));
        }
    // Pieces are drawn in a pass of their own, after the last cell, so that no later cell can
    // paint over one. An empty function, the default, skips the pass. The callback runs before
    // hexBoard() returns, so it may capture the painter by reference.
    if (cell)
        for (int q = -(n - 1); q <= n - 1; ++q)
            for (int r = -(n - 1); r <= n - 1; ++r)
                if (std::abs(q + r) <= n - 1)
                    cell(q, r, hexCentre(origin, size, q, r));
}

// ---------------------------------------------------------------------------------------
// Camelot family: the board is a rectangle with cut corners and a castle at each end.

void camelotBoard(QPainter& p, int rows, int cols, int cut, int castle, const QRectF& area)
{
    // The board has rows + 2 lines of cells, because the castles stick out beyond the first and
    // last row. The tighter direction sets the cell size: 8 x 8 in an area of 42 x 44 gives
    // min(5.25, 4.4) = 4.4. The point o then centres the whole in area.
    const qreal cell = std::min(area.width() / cols, area.height() / (rows + 2));
    const QPointF o(area.center().x() - cell * cols / 2, area.center().y() - cell * (rows + 2) / 2);
    auto exists = [&](int r, int c) {
        // The castle is centred on the columns: with 8 columns and castle 2 the middle is 3.5, so
        // columns 3 and 4 exist. castle and cols should be both even or both odd, otherwise the
        // number of cells comes out different from castle.
        if (r == 0 || r == rows + 1)
            return std::abs(c - (cols - 1) / 2.0) < castle / 2.0;
        // rr and cc are the distances to the nearest end row and side column, and a small sum
        // means a corner. A cut of 2 removes three cells at each corner, a cut of 1 only the
        // corner cell itself.
        const int rr = std::min(r - 1, rows - r);
        const int cc = std::min(c, cols - 1 - c);
        return rr + cc >= cut;
    };
    QPainterPath all;
    for (int r = 0; r < rows + 2; ++r)
        for (int c = 0; c < cols; ++c)
            if (exists(r, c))
                all.addRect(QRectF(o.x() + c * cell, o.y() + r * cell, cell, cell));
    // Merging the squares leaves just the outer contour, which serves twice: for the shadow now
    // and for the border line after the cells are painted.
    all = all.simplified();
    dropShadow(p, all, 0, 1, 0.25);
    for (int r = 0; r < rows + 2; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!exists(r, c))
                continue;
            const bool castleCell = r == 0 || r == rows + 1;
            p.setPen(Qt::NoPen);
            p.setBrush(castleCell ? QColor(226, 176, 60)
                                  : ((r + c) % 2 ? QColor(120, 150, 96) : QColor(176, 200, 140)));
            p.drawRect(QRectF(o.x() + c * cell, o.y() + r * cell, cell, cell));
        }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 60, 40), 0.8));
    p.drawPath(all);
    // Men in the middle of a row each side of the centre line, knights (ringed in gold) at its ends.
    const int total = rows + 2;
    // Picks two rows at equal distance from the middle with a gap between them. Ten lines give
    // rows 3 and 6 with two free rows between; nine give rows 3 and 5 with one.
    const int topRow = (total - 1) / 2 - 1;
    const qreal r = cell * 0.42;
    for (int side = 0; side < 2; ++side) {
        const int row = side ? total - 1 - topRow : topRow;
        const QColor col = side ? QColor(246, 240, 228) : QColor(52, 44, 40);
        int first = 0, last = cols - 1;
        // Moves inwards to the first existing cell, then to the last one, since cut corners can
        // shorten a row. Both loops need at least one cell in the row, which holds for the middle
        // rows used here.
        while (!exists(row, first))
            ++first;
        while (!exists(row, last))
            --last;
        // The outermost cell at each end stays empty, and the first and last man of what is left
        // are the knights. On a full row of 8 the men stand on columns 1 to 6, with knights on 1
        // and 6.
        for (int c = first + 1; c <= last - 1; ++c) {
            const QPointF centre(o.x() + (c + 0.5) * cell, o.y() + (row + 0.5) * cell);
            const bool knight = c == first + 1 || c == last - 1;
            stone(p, centre, r, col);
            if (knight) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(230, 170, 30), std::max(0.7, cell * 0.16)));
                p.drawEllipse(centre, r * 0.62, r * 0.62);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The icons

std::map<QString, Painter> gameDrawings()
{
    // The keys are the file base names that gameIcon() is asked for, and assigning a key twice
    // would keep only the later drawing. The functions outlive this one, so local looks and helper
    // functions are captured by value; a reference to them would dangle.
    std::map<QString, Painter> m;

    // Checkers on diagonal boards.
    {
        CheckersLook american = diag(8, 3, "");
        american.top = QColor(200, 40, 32);
        american.bottom = QColor(40, 40, 44);
        american.light = QColor(236, 226, 200);
        american.dark = QColor(60, 120, 70);
        m["checkers"] = [american](QPainter& p) { drawCheckers(p, american); };
        // A copy with only the badge switched on, so the plain and the giveaway icon cannot drift
        // apart in colours or layout.
        CheckersLook americanGive = american;
        americanGive.giveaway = true;
        m["checkers_giveaway"] = [americanGive](QPainter& p) { drawCheckers(p, americanGive); };
    }
    // One row of the table below: icon name, side of the square board, rows of men, key of the
    // flag in flags() and the two badges. A new national variant on a diagonal board needs only a
    // row here, plus a flag drawing if its key is new.
    struct Variant {
        const char* name;
        int n, menRows;
        const char* flag;
        bool giveaway, twoStep;
    };
    const Variant variants[] = {
        {"checkers_pool", 8, 3, "usa", false, false},
        {"checkers_pool_giveaway", 8, 3, "usa", true, false},
        {"argentina", 8, 3, "argentina", false, false},
        {"checkers_br", 8, 3, "brazil", false, false},
        {"checkers_br_giveaway", 8, 3, "brazil", true, false},
        {"checkers_br_2step", 8, 3, "brazil", false, true},
        {"cn_checkers", 12, 5, "canada", false, false},
        {"cn_checkers_giveaway", 12, 5, "canada", true, false},
        {"sri_lanka_checkers", 12, 5, "srilanka", false, false},
        {"malaysia_checkers", 12, 5, "malaysia", false, false},
        {"frisian_checkers", 10, 4, "frisian", false, false},
        {"czech_checkers", 8, 3, "czech", false, false},
        {"germany_checkers", 8, 3, "germany", false, false},
        {"germany_checkers_giveaway", 8, 3, "germany", true, false},
        {"checkers_in", 10, 4, "world", false, false},
        {"checkers_in_giveaway", 10, 4, "world", true, false},
        {"checkers_italian", 8, 3, "italy", false, false},
        {"north_checkers", 8, 3, "north", false, false},
        {"portugal_checkers", 8, 3, "portugal", false, false},
        {"portugal_checkers_giveaway", 8, 3, "portugal", true, false},
        {"checkers_rs", 8, 3, "russia", false, false},
        {"checkers_rs_2step", 8, 3, "russia", false, true},
        {"checkers_rs_giveaway", 8, 3, "russia", true, false},
        {"checkers_sp", 8, 3, "spain", false, false},
        {"checkers_sp_giveaway", 8, 3, "spain", true, false},
        {"thai", 8, 2, "thailand", false, false},
        {"filipino", 8, 3, "philippines", false, false},
    };
    for (const Variant& v : variants) {
        // The look is built now and copied into the function, so nothing in the map points back
        // into the table. The drawing itself happens only when the icon is asked for.
        const CheckersLook look = diag(v.n, v.menRows, v.flag, v.giveaway, v.twoStep);
        m[v.name] = [look](QPainter& p) { drawCheckers(p, look); };
    }
    {
        CheckersLook l80 = diag(8, 3, "");
        // Eight rows by ten columns make the 80 cells. The cells are therefore higher than wide,
        // 5.125 against 4.1, and the men are sized by the width.
        l80.cols = 10;
        m["checkers_80_cells"] = [l80](QPainter& p) {
            drawCheckers(p, l80);
            // The number sits at the bottom left because the giveaway copy below needs the top
            // right corner for its own badge.
            roundBadge(p, QPointF(10, 38), 8, kBlue);
            centredText(p, Face::SansBold, "80", QRectF(5, 34.5, 10, 7), Qt::white);
        };
        CheckersLook l80g = l80;
        l80g.giveaway = true;
        m["checkers_80_cells_giveaway"] = [l80g](QPainter& p) {
            drawCheckers(p, l80g);
            roundBadge(p, QPointF(10, 38), 8, kBlue);
            centredText(p, Face::SansBold, "80", QRectF(5, 34.5, 10, 7), Qt::white);
        };
        CheckersLook crowded = diag(10, 4, "");
        crowded.layout = Layout::Diagonal;
        crowded.menRows = 4;
        m["crowded_checkers"] = [crowded](QPainter& p) {
            CheckersLook c = crowded;
            c.menRows = 4;
            drawCheckers(p, c);
            // A fifth row: crowded means the board is nearly full.
            std::vector<std::pair<int, int>> a, b;
            for (int col = 0; col < 10; ++col)
                if ((4 + col) % 2) {
                    a.push_back({4, col});
                    b.push_back({5, 9 - col});
                }
            // Of the five men collected for each extra row only the first two are drawn: (4, 1)
            // and (4, 3) for the dark side, (5, 8) and (5, 6) for the light one. They go on top of
            // the rows that drawCheckers() has already painted.
            menAt(p, kBoard, 10, 10, {a.begin(), a.begin() + 2}, kManDark);
            menAt(p, kBoard, 10, 10, {b.begin(), b.begin() + 2}, kManLight);
        };
        CheckersLook sparse = diag(10, 4, "");
        sparse.layout = Layout::Sparse;
        m["checkers_sparse"] = [sparse](QPainter& p) { drawCheckers(p, sparse); };
        CheckersLook corners = diag(8, 4, "");
        corners.layout = Layout::Corners;
        m["diag_checkers"] = [corners](QPainter& p) { drawCheckers(p, corners); };
        CheckersLook cornersG = corners;
        cornersG.giveaway = true;
        m["diag_checkers_giveaway"] = [cornersG](QPainter& p) { drawCheckers(p, cornersG); };
        CheckersLook gothic;
        gothic.layout = Layout::Gothic;
        gothic.menRows = 2;
        m["gothic_checkers"] = [gothic](QPainter& p) { drawCheckers(p, gothic); };
        CheckersLook dameo;
        dameo.layout = Layout::Dameo;
        m["dameo"] = [dameo](QPainter& p) { drawCheckers(p, dameo); };
    }
    // Straight (orthogonal) checkers.
    m["armenia"] = [](QPainter& p) { drawCheckers(p, straight("armenia")); };
    m["turkish_checkers"] = [](QPainter& p) { drawCheckers(p, straight("turkey")); };
    m["ossetian"] = [](QPainter& p) { drawCheckers(p, straight("ossetia")); };
    m["croda"] = [](QPainter& p) { drawCheckers(p, straight("croatia")); };

    // The opening rules of the straight checkers.
    m["dama_classic"] = [](QPainter& p) { openingRule(p, cellsWhere([](int r, int) { return r == 1 || r == 2; })); };
    // This pattern and the other opening rules each place 16 men a side. Here it is four rows of
    // two columns at each edge; a changed condition should keep the total.
    m["columns"] = [](QPainter& p) {
        openingRule(p, cellsWhere([](int r, int c) { return r <= 3 && (c <= 1 || c >= 6); }));
    };
    m["stairs"] = [](QPainter& p) {
        // Blocks of 2 x 2 alternate like steps: columns 0-1 and 4-5 in rows 0 and 1, columns 2-3
        // and 6-7 in rows 2 and 3. The pattern is uneven from left to right, so the reflection in
        // openingRule() makes equal columns face each other.
        openingRule(p, cellsWhere([](int r, int c) {
                        return (r <= 1 && (c == 0 || c == 1 || c == 4 || c == 5)) ||
                               ((r == 2 || r == 3) && (c == 2 || c == 3 || c == 6 || c == 7));
                    }));
    };
    m["trident"] = [](QPainter& p) {
        openingRule(p, cellsWhere([](int r, int c) {
                        return r == 0 || ((r == 1 || r == 2) && (c == 0 || c == 3 || c == 4 || c == 7));
                    }));
    };
    m["plane"] = [](QPainter& p) {
        openingRule(p, cellsWhere([](int r, int c) {
                        return (r == 0 && (c == 3 || c == 4)) || (r == 1 && c >= 2 && c <= 5) || r == 2 ||
                               (r == 3 && (c == 3 || c == 4));
                    }));
    };
    m["ball_in_columns"] = [](QPainter& p) {
        openingRule(p, cellsWhere([](int r, int c) {
                        return (r <= 3 && (c == 0 || c == 7)) || (r == 0 && (c == 3 || c == 4)) ||
                               (r == 1 && c >= 2 && c <= 5) || (r == 2 && (c == 3 || c == 4));
                    }));
    };

    // Checkers on cell graphs.
    m["hexdame"] = [](QPainter& p) {
        hexBoard(p, 5, 2.75, QColor(240, 217, 172), QColor(178, 122, 66), [&p](int q, int r, const QPointF& c) {
            // s is the third hexagon coordinate, with q + r + s = 0. The limit on s trims the
            // third row at one end: for r = -2 the cell q = 4 has s = -2 and stays empty. This
            // leaves 5 + 6 + 6 = 17 men, and the light side has the opposite signs.
            const int s = -q - r;
            if (r <= -2 && s >= -1)
                man(p, c, 2.0, kManDark);
            else if (r >= 2 && s <= 1)
                man(p, c, 2.0, kManLight);
        });
    };
    m["pskov_checkers"] = [](QPainter& p) {
        // A round board of linked points.
        const QPointF c(24, 24);
        const QPainterPath disc = ellipse(c, 21, 21);
        dropShadow(p, disc, 0, 1, 0.25);
        fill(p, disc, Tone{kLightSq, QColor(214, 180, 120)}, 1);
        p.setPen(QPen(QColor(110, 70, 30), 0.7));
        p.setBrush(Qt::NoBrush);
        for (int ring = 1; ring <= 3; ++ring)
            p.drawEllipse(c, ring * 6.0, ring * 6.0);
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            // The spokes start at the inner ring and end at the outer one, at radii 6 and 18, so
            // the middle of the board stays open.
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 6, c + QPointF(std::cos(a), std::sin(a)) * 18);
        }
        for (int ring = 2; ring <= 3; ++ring)
            for (int i = 0; i < 12; ++i) {
                const qreal a = i * M_PI / 6;
                const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * (ring * 6.0);
                // The angle grows clockwise on screen because y points down, so points 1 to 5 are
                // the lower half and 7 to 11 the upper. Points 0 and 6 lie on the horizontal line
                // between the sides and stay free, which leaves 10 men for each.
                if (i >= 1 && i <= 5)
                    man(p, q, 2.4, kManLight);
                else if (i >= 7 && i <= 11)
                    man(p, q, 2.4, kManDark);
            }
    };
    m["kruzno"] = [](QPainter& p) {
        // A circular board: rings and spokes, men on the crossings.
        const QPointF c(24, 24);
        const QPainterPath disc = ellipse(c, 21, 21);
        dropShadow(p, disc, 0, 1, 0.25);
        QRadialGradient g(c, 21);
        g.setColorAt(0, QColor(250, 232, 196));
        g.setColorAt(1, QColor(206, 160, 96));
        p.setBrush(g);
        p.setPen(QPen(kFrame, 1));
        p.drawPath(disc);
        p.setBrush(Qt::NoBrush);
        for (int ring = 0; ring < 4; ++ring) {
            // The rings have radii 5, 9.5, 14 and 18.5, drawn in turn with a thick and a thin
            // line. The spokes and men below repeat these numbers and must change with them.
            const qreal r = 5 + ring * 4.5;
            p.setPen(QPen(QColor(120, 76, 30), ring % 2 ? 0.6 : 1.0));
            p.drawEllipse(c, r, r);
        }
        for (int i = 0; i < 8; ++i) {
            // An eighth of pi turns the spokes by 22.5 degrees so that none lies on the horizontal
            // middle line. The first four are then all in the lower half and the last four in the
            // upper one.
            const qreal a = i * M_PI / 4 + M_PI / 8;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 5, c + QPointF(std::cos(a), std::sin(a)) * 18.5);
        }
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4 + M_PI / 8;
            // Men stand only on the two outer rings, two on each spoke and so 8 a side. The
            // outermost reach 18.5 + 2.3 = 20.8, just inside the disc of radius 21.
            for (int ring = 2; ring < 4; ++ring) {
                const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * (5 + ring * 4.5);
                man(p, q, 2.3, i < 4 ? kManLight : kManDark);
            }
        }
    };

    // Chess and its kin.
    m["chess"] = [](QPainter& p) {
        // The board fills only the lower part of the icon, so the king and queen rise above its
        // top edge.
        board(p, QRectF(3.5, 13.5, 41, 31), 3, 4, kLightSq, kDarkSq, kFrame);
        // The characters from U+2654 to U+2659 are the white chess figures. figure() takes the
        // white form for both sides and the flag after the box selects the dark filling.
        figure(p, QChar(0x2654), QRectF(4, 2, 20, 30), false, 1.2);
        figure(p, QChar(0x2655), QRectF(24, 6, 20, 27), true, 1.2);
    };
    m["amazon"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, kLightSq, kDarkSq, kFrame);
        const QRectF c1 = cellRect(kBoard, 6, 6, 1, 1), c2 = cellRect(kBoard, 6, 6, 4, 4);
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{1, 4}, {2, 3}, {3, 1}, {4, 2}}) {
            const QRectF cell = cellRect(kBoard, 6, 6, r, c).adjusted(1, 1, -1, -1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(170, 40, 30));
            p.drawEllipse(cell.center(), cell.width() * 0.3, cell.width() * 0.3);
        }
        // The boxes are larger than the cell, above all at the top, so the queens stand out of
        // their squares: a cell of 6.8 becomes a box of about 12.8 x 14.8.
        figure(p, QChar(0x2655), c1.adjusted(-3, -5, 3, 3), false);
        figure(p, QChar(0x2655), c2.adjusted(-3, -5, 3, 3), true);
        // Drawn after the queens so that it lies on top. It starts 5 to the lower right of the
        // light queen's centre and ends on (3, 3), one of the squares left without a dot.
        fill(p, arrow(c1.center() + QPointF(5, 5), cellRect(kBoard, 6, 6, 3, 3).center(), 1.4, 3.5), kRed, 0.4);
    };
    m["breakthrough"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, kLightSq, kDarkSq, kFrame);
        for (int side = 0; side < 2; ++side)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 6; ++c) {
                    // Side 0 fills rows 0 and 1 with dark pawns, side 1 fills rows 4 and 5 with
                    // light ones, and rows 2 and 3 stay free between them.
                    const QRectF cell = cellRect(kBoard, 6, 6, side ? 4 + r : r, c);
                    figure(p, QChar(0x2659), cell.adjusted(0.2, 0, -0.2, 0), side == 0, 0.7);
                }
    };
    m["cavalieri_all_assalto"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, kLightSq, kDarkSq, kFrame);
        for (int side = 0; side < 2; ++side)
            for (int c = 0; c < 6; c += 1) {
                const QRectF cell = cellRect(kBoard, 6, 6, side ? 5 : 0, c);
                figure(p, QChar(0x2658), cell.adjusted(-0.3, -0.6, 0.3, 0.2), side == 0, 0.7);
            }
        const QRectF mid = cellRect(kBoard, 6, 6, 2, 2);
        figure(p, QChar(0x2658), mid.adjusted(-1, -2, 8, 8), false);
    };
    m["chad"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, QColor(236, 230, 214), QColor(200, 190, 170), kFrame);
        for (int side = 0; side < 2; ++side) {
            // Spans from the upper left corner of one cell to the lower right corner of another,
            // so each castle covers 2 x 2 cells in the middle columns. The filling is translucent
            // and lets the squares show through.
            const QRectF castle(cellRect(kBoard, 6, 6, side ? 4 : 0, 2).topLeft(),
                                cellRect(kBoard, 6, 6, side ? 5 : 1, 3).bottomRight());
            p.setPen(QPen(QColor(140, 40, 30), 1.2));
            p.setBrush(QColor(214, 120, 90, 120));
            p.drawRect(castle);
        }
        figure(p, QChar(0x2654), QRectF(15, 2, 9, 13), true);
        figure(p, QChar(0x2656), QRectF(24, 4.5, 8, 10), true);
        figure(p, QChar(0x2654), QRectF(24, 32, 9, 13), false);
        figure(p, QChar(0x2656), QRectF(16, 34.5, 8, 10), false);
    };
    m["shakti"] = [](QPainter& p) {
        board(p, kBoard, 5, 5, QColor(250, 236, 200), QColor(214, 160, 90), kFrame);
        const QPointF c(24, 25);
        // A grain seed of 0 leaves out the wood rings, which keeps the disc a smooth ground for
        // the queen drawn over it.
        woodDisc(p, c, 12, {QColor(255, 214, 110), QColor(210, 140, 20), QColor(150, 90, 10), 0, true});
        figure(p, QChar(0x2655), QRectF(15, 14, 18, 20), false);
        figure(p, QChar(0x2658), cellRect(kBoard, 5, 5, 0, 0).adjusted(0, -1, 0, 0), true, 0.8);
        figure(p, QChar(0x2658), cellRect(kBoard, 5, 5, 4, 4).adjusted(0, -1, 0, 0), false, 0.8);
    };
    m["knight_tour"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, kLightSq, kDarkSq, kFrame);
        // Each step is a real knight's move, two squares one way and one the other, for example
        // (5, 0) to (3, 1) and (5, 4) to (4, 2). Keep that when changing a point, and keep the
        // last one on the square where the knight is drawn.
        const int path[][2] = {{5, 0}, {3, 1}, {1, 0}, {0, 2}, {1, 4}, {3, 5}, {5, 4}, {4, 2}};
        QPainterPath line;
        for (int i = 0; i < 8; ++i) {
            const QPointF q = cellCentre(kBoard, 6, 6, path[i][0], path[i][1]);
            i ? line.lineTo(q) : line.moveTo(q);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 110, 200), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
        // Stops one short, because the knight covers the last point.
        for (int i = 0; i < 7; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 110, 200));
            p.drawEllipse(cellCentre(kBoard, 6, 6, path[i][0], path[i][1]), 1.6, 1.6);
        }
        figure(p, QChar(0x2658), cellRect(kBoard, 6, 6, 4, 2).adjusted(-2, -4, 2, 1), false);
    };

    // Xiangqi and shogi.
    m["xiangqi"] = [](QPainter& p) {
        const QRectF area(2.5, 2.5, 43, 43);
        lineBoard(p, area, QRectF(6, 6, 36, 36), 5, QColor(236, 196, 128));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 196, 128));
        // Opens the river by painting wood over the middle line at y = 24 and the inner verticals.
        // The strip runs from 6.5 to 41.5, so the border lines at x = 6 and 42 survive, and the
        // two lines below close it as banks.
        p.drawRect(QRectF(6.5, 21.5, 35, 5));
        p.setPen(QPen(QColor(60, 40, 20, 200), 0.6));
        p.drawLine(QPointF(6, 21), QPointF(42, 21));
        p.drawLine(QPointF(6, 27), QPointF(42, 27));
        // The arguments are size, kind 6 (general), side and style 0 with Chinese characters. Red
        // goes to the lower left and black to the upper right, so the two pieces of 22 fit on the
        // board without overlapping much of each other.
        const QImage red = xiangqiPiece(22, 6, false, 0), black = xiangqiPiece(22, 6, true, 0);
        p.drawImage(QPointF(3, 24), red);
        p.drawImage(QPointF(23, 2), black);
    };
    m["xiangqi_western"] = [](QPainter& p) { p.drawImage(QPointF(0, 0), xiangqiPiece(48, 6, false, 1)); };
    m["xiangqi_alfaerie"] = [](QPainter& p) { p.drawImage(QPointF(0, 0), xiangqiPiece(48, 6, false, 2)); };
    m["shogi"] = [](QPainter& p) {
        const QRectF area(2.5, 2.5, 43, 43);
        // The grid equals the plate here, because shogi pieces stand in cells and not on
        // crossings. Five lines give 4 x 4 cells of 10.75.
        lineBoard(p, area, QRectF(2.5, 2.5, 43, 43), 5, QColor(238, 200, 120));
        // Kind 1 is the king, drawn turned round for gote, and kind 7 below is the rook for the
        // side nearest the viewer.
        p.drawImage(QPointF(1, 1), shogiPiece(26, 1, true, 0));
        p.drawImage(QPointF(21, 21), shogiPiece(27, 7, false, 0));
    };

    // Five in a row.
    auto lines = [](QPainter& p, int n) {
        // The grid rectangle (6, 6, 36, 36) is repeated by the drawings that use this helper when
        // they call crossing(). It has to be the same there, or the stones leave the lines.
        lineBoard(p, QRectF(2.5, 2.5, 43, 43), QRectF(6, 6, 36, 36), n, QColor(230, 186, 110));
    };
    m["gomoku"] = [lines](QPainter& p) {
        lines(p, 9);
        for (int i = 0; i < 5; ++i)
            stone(p, crossing(QRectF(6, 6, 36, 36), 9, 6 - i, 2 + i), 2.6, QColor(30, 30, 34));
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{5, 2}, {4, 4}, {2, 5}, {6, 6}})
            stone(p, crossing(QRectF(6, 6, 36, 36), 9, r, c), 2.6, QColor(248, 248, 244));
    };
    m["renju"] = [lines](QPainter& p) {
        lines(p, 9);
        const QRectF g(6, 6, 36, 36);
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{2, 2}, {2, 6}, {6, 2}, {6, 6}, {4, 4}}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 40, 20));
            p.drawEllipse(crossing(g, 9, r, c), 0.9, 0.9);
        }
        // The black stones surround (4, 4) on four sides and leave that point free; the red cross
        // is drawn there last, over the star point.
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 3}, {4, 5}, {3, 4}, {5, 4}})
            stone(p, crossing(g, 9, r, c), 2.6, QColor(30, 30, 34));
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{3, 3}, {5, 5}, {2, 4}})
            stone(p, crossing(g, 9, r, c), 2.6, QColor(248, 248, 244));
        // The forbidden point of black.
        const QPointF x = crossing(g, 9, 4, 4);
        p.setPen(QPen(QColor(220, 30, 30), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(x + QPointF(-2, -2), x + QPointF(2, 2));
        p.drawLine(x + QPointF(2, -2), x + QPointF(-2, 2));
    };
    m["pente"] = [lines](QPainter& p) {
        lines(p, 9);
        const QRectF g(6, 6, 36, 36);
        // Together with the yellow list this sets up row 4: red on column 2, yellow on 3 and 4,
        // red on 5. The blue frame below depends on just this pair, so moving these stones means
        // moving the frame.
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 2}, {4, 5}, {2, 6}, {6, 3}})
            stone(p, crossing(g, 9, r, c), 2.7, QColor(220, 40, 40));
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{4, 3}, {4, 4}, {3, 5}, {5, 2}})
            stone(p, crossing(g, 9, r, c), 2.7, QColor(250, 206, 40));
        // A capture: the pair between two red stones.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 110, 220), 1.1));
        const QPointF a = crossing(g, 9, 4, 3), b = crossing(g, 9, 4, 4);
        // The frame reaches 3.6 beyond both stone centres. Its height is 7.2, so a corner radius
        // of 3.6 rounds the ends to half circles.
        p.drawRoundedRect(QRectF(a.x() - 3.6, a.y() - 3.6, b.x() - a.x() + 7.2, 7.2), 3.6, 3.6);
    };
    m["krpente"] = [lines](QPainter& p) {
        lines(p, 9);
        const QRectF g(6, 6, 36, 36);
        // The green stones (1, 6) and (5, 2) close both ends of the diagonal (2, 5), (3, 4), (4,
        // 3) of purple stones listed next.
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{1, 6}, {5, 2}, {2, 2}, {6, 5}})
            stone(p, crossing(g, 9, r, c), 2.7, QColor(40, 150, 80));
        for (const auto& [r, c] : std::vector<std::pair<int, int>>{{2, 5}, {3, 4}, {4, 3}, {6, 2}})
            stone(p, crossing(g, 9, r, c), 2.7, QColor(140, 60, 190));
        // Keryo-pente captures three.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(230, 60, 40), 1.1));
        QPainterPath band;
        band.moveTo(crossing(g, 9, 2, 5));
        band.lineTo(crossing(g, 9, 4, 3));
        // The frame is slanted, so it cannot be a rounded rectangle. The stroker turns the line
        // between the end stones into an outline 7.4 wide with round ends, which is then drawn
        // without filling.
        QPainterPathStroker st;
        st.setWidth(7.4);
        st.setCapStyle(Qt::RoundCap);
        p.drawPath(st.createStroke(band));
    };
    m["stack4"] = [](QPainter& p) {
        const QRectF frame(3, 5, 42, 38);
        const QPainterPath body = rounded(frame, 3);
        dropShadow(p, body, 0, 1, 0.3);
        QPainterPath holes;
        const int cols = 6, rows = 5;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                holes.addEllipse(QPointF(frame.left() + 4.2 + c * 6.7, frame.top() + 4.8 + r * 7.1), 2.7, 2.7);
        // The holes are cut out of the body, so the frame has real openings. The stones placed
        // later have radius 2.8 against 2.7 for a hole and so cover its rim. Both loops use the
        // same formula for the centres and must be changed together.
        fill(p, body.subtracted(holes), kBlue, 1);
        // Rows run from top to bottom; 0 is empty, 1 red and 2 yellow. Each disc rests on another
        // one or on the floor of the frame, which a changed table should keep.
        const int filled[rows][cols] = {
            {0, 0, 0, 0, 0, 0}, {0, 0, 0, 2, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 2, 2, 1, 0, 0}, {1, 2, 1, 2, 1, 0}};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (filled[r][c])
                    stone(p, QPointF(frame.left() + 4.2 + c * 6.7, frame.top() + 4.8 + r * 7.1), 2.8,
                          filled[r][c] == 1 ? QColor(220, 40, 40) : QColor(250, 210, 40));
        fill(p, rounded(QRectF(1, 42, 8, 4), 1), kBlue, 0.8);
        fill(p, rounded(QRectF(39, 42, 8, 4), 1), kBlue, 0.8);
    };

    // Disc flipping and clone games.
    auto othelloBoard = [](QPainter& p, int n) {
        // The invalid second colour gives a plain green board, so the inner grid lines are added
        // here, n - 1 in each direction.
        board(p, kBoard, n, n, QColor(40, 140, 70), QColor(), QColor(20, 70, 30));
        p.setPen(QPen(QColor(10, 60, 25), 0.6));
        for (int i = 1; i < n; ++i) {
            const qreal t = kBoard.left() + i * kBoard.width() / n;
            p.drawLine(QPointF(t, kBoard.top()), QPointF(t, kBoard.bottom()));
            p.drawLine(QPointF(kBoard.left(), kBoard.top() + i * kBoard.height() / n),
                       QPointF(kBoard.right(), kBoard.top() + i * kBoard.height() / n));
        }
    };
    m["othello"] = [othelloBoard](QPainter& p) {
        othelloBoard(p, 6);
        stonesAt(p, kBoard, 6, 6, {{2, 2}, {3, 3}, {3, 1}}, QColor(248, 248, 244));
        stonesAt(p, kBoard, 6, 6, {{2, 3}, {3, 2}, {1, 3}}, QColor(28, 28, 30));
    };
    m["reverse_othello"] = [othelloBoard](QPainter& p) {
        othelloBoard(p, 6);
        stonesAt(p, kBoard, 6, 6, {{2, 2}, {3, 3}, {4, 2}}, QColor(28, 28, 30));
        stonesAt(p, kBoard, 6, 6, {{2, 3}, {3, 2}, {2, 4}}, QColor(248, 248, 244));
        giveawayBadge(p);
    };
    m["annexation"] = [othelloBoard](QPainter& p) {
        othelloBoard(p, 8);
        stonesAt(p, kBoard, 8, 8, {{2, 2}, {3, 3}, {4, 4}, {2, 5}, {5, 2}}, QColor(248, 248, 244), 0.44);
        stonesAt(p, kBoard, 8, 8, {{3, 4}, {4, 3}, {5, 5}, {2, 3}}, QColor(28, 28, 30), 0.44);
        fill(p, arrow(QPointF(9, 39), QPointF(20, 28), 2, 5), kAmber, 0.6);
    };
    auto ataxxBoard = [](QPainter& p) {
        board(p, kBoard, 7, 7, QColor(206, 214, 228), QColor(186, 196, 214), QColor(70, 80, 100));
    };
    m["ataxx"] = [ataxxBoard](QPainter& p) {
        ataxxBoard(p);
        stonesAt(p, kBoard, 7, 7, {{0, 0}, {6, 6}, {1, 1}, {0, 1}, {5, 5}}, QColor(220, 50, 50), 0.4);
        stonesAt(p, kBoard, 7, 7, {{0, 6}, {6, 0}, {1, 5}, {5, 1}, {4, 3}}, QColor(40, 110, 220), 0.4);
        fill(p, arcArrow(cellCentre(kBoard, 7, 7, 2, 3), 5, 200, -130, 1.4, 2.6), kGreen, 0.4);
    };
    m["quadwrangle"] = [ataxxBoard](QPainter& p) {
        ataxxBoard(p);
        stonesAt(p, kBoard, 7, 7, {{1, 1}, {3, 2}, {5, 5}}, QColor(220, 50, 50), 0.4);
        stonesAt(p, kBoard, 7, 7, {{1, 5}, {4, 4}, {5, 1}}, QColor(40, 110, 220), 0.4);
        // The arrows go over the stones along a row and a column. The first ends on (1, 4), next
        // to the blue stone on (1, 5).
        fill(p, arrow(cellCentre(kBoard, 7, 7, 1, 1), cellCentre(kBoard, 7, 7, 1, 4), 1.6, 3.4), kGreen, 0.4);
        fill(p, arrow(cellCentre(kBoard, 7, 7, 3, 2), cellCentre(kBoard, 7, 7, 6, 2), 1.6, 3.4), kGreen, 0.4);
    };
    m["hexagon"] = [](QPainter& p) {
        // Seven cells of size 3.9 are about 47.3 wide, nearly the whole icon, so a larger size
        // would be cut off. The six corner cells alternate between red and blue, and each colour
        // has one more stone further inside.
        hexBoard(p, 4, 3.9, QColor(206, 214, 228), QColor(170, 182, 206), [&p](int q, int r, const QPointF& c) {
            if ((q == -3 && r == 0) || (q == 3 && r == -3) || (q == 0 && r == 3) || (q == -2 && r == 0))
                stone(p, c, 2.6, QColor(220, 50, 50));
            else if ((q == 3 && r == 0) || (q == -3 && r == 3) || (q == 0 && r == -3) || (q == 2 && r == -1))
                stone(p, c, 2.6, QColor(40, 110, 220));
        });
    };
    m["troll"] = [](QPainter& p) {
        board(p, kBoard, 8, 8, QColor(232, 226, 210), QColor(210, 202, 184), QColor(90, 84, 70));
        // The two owners' edges.
        p.setPen(Qt::NoPen);
        // The edge strips are one cell deep and shortened by a cell at both ends. That leaves the
        // four corners to neither owner; they are painted dark below.
        const qreal c = kBoard.width() / 8;
        p.setBrush(QColor(220, 60, 50, 170));
        p.drawRect(QRectF(kBoard.left(), kBoard.top() + c, c, kBoard.height() - 2 * c));
        p.drawRect(QRectF(kBoard.right() - c, kBoard.top() + c, c, kBoard.height() - 2 * c));
        p.setBrush(QColor(50, 100, 220, 170));
        p.drawRect(QRectF(kBoard.left() + c, kBoard.top(), kBoard.width() - 2 * c, c));
        p.drawRect(QRectF(kBoard.left() + c, kBoard.bottom() - c, kBoard.width() - 2 * c, c));
        p.setBrush(QColor(60, 56, 50));
        for (const auto& [r, cc] : std::vector<std::pair<int, int>>{{0, 0}, {0, 7}, {7, 0}, {7, 7}})
            p.drawRect(cellRect(kBoard, 8, 8, r, cc));
        stonesAt(p, kBoard, 8, 8, {{3, 1}, {3, 2}, {3, 3}, {4, 4}, {4, 5}}, QColor(220, 60, 50));
        stonesAt(p, kBoard, 8, 8, {{1, 4}, {2, 4}, {5, 3}, {6, 3}}, QColor(50, 100, 220));
    };

    // Race, capture and blocking games.
    m["halma"] = [](QPainter& p) {
        board(p, kBoard, 8, 8, QColor(236, 230, 214), QColor(214, 206, 188), QColor(90, 84, 70));
        std::vector<std::pair<int, int>> a, b;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (r + c <= 3) {
                    a.push_back({r, c});
                    b.push_back({7 - r, 7 - c});
                }
        p.setPen(Qt::NoPen);
        // The faint colour marks the camps and goes under the stones. Each tint matches the stones
        // drawn on it later: red for b, blue for a.
        p.setBrush(QColor(220, 60, 50, 60));
        for (const auto& [r, c] : b)
            p.drawRect(cellRect(kBoard, 8, 8, r, c));
        p.setBrush(QColor(50, 100, 220, 60));
        for (const auto& [r, c] : a)
            p.drawRect(cellRect(kBoard, 8, 8, r, c));
        stonesAt(p, kBoard, 8, 8, a, QColor(50, 100, 220), 0.38);
        stonesAt(p, kBoard, 8, 8, b, QColor(220, 60, 50), 0.38);
    };
    m["zonesh"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, QColor(236, 230, 214), QColor(214, 206, 188), QColor(90, 84, 70));
        std::vector<std::pair<int, int>> a, b;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c)
                if (r + c <= 3) {
                    a.push_back({r, c});
                    b.push_back({5 - r, 5 - c});
                }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 120, 60, 90));
        for (const auto& cells : {a, b})
            for (const auto& [r, c] : cells)
                p.drawRect(cellRect(kBoard, 6, 6, r, c));
        p.setBrush(QColor(230, 180, 40));
        p.drawPath(star(cellCentre(kBoard, 6, 6, 0, 0), 3.6, 1.5, 5));
        p.drawPath(star(cellCentre(kBoard, 6, 6, 5, 5), 3.6, 1.5, 5));
        // Skips the first cell of each list. The loops above start at r = 0, c = 0, so that cell
        // is the corner, (0, 0) or (5, 5), where the star has just been drawn; nine stones remain
        // for each side.
        stonesAt(p, kBoard, 6, 6, {a.begin() + 1, a.end()}, QColor(40, 40, 44), 0.38);
        stonesAt(p, kBoard, 6, 6, {b.begin() + 1, b.end()}, QColor(246, 244, 236), 0.38);
    };
    m["bluegray"] = [](QPainter& p) {
        board(p, kBoard, 9, 9, QColor(236, 232, 222), QColor(218, 214, 204), QColor(90, 90, 96));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 180, 40));
        p.drawPath(star(cellCentre(kBoard, 9, 9, 4, 4), 3.2, 1.4, 5));
        std::vector<std::pair<int, int>> a, b;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 9; ++c)
                if (!(r == 0 && c == 4)) {
                    a.push_back({r, c});
                    b.push_back({8 - r, c});
                }
        stonesAt(p, kBoard, 9, 9, a, QColor(120, 126, 138), 0.4);
        stonesAt(p, kBoard, 9, 9, b, QColor(40, 90, 200), 0.4);
        stone(p, cellCentre(kBoard, 9, 9, 0, 4), 2.6, QColor(230, 180, 40));
        stone(p, cellCentre(kBoard, 9, 9, 8, 4), 2.6, QColor(230, 180, 40));
    };
    m["clobber"] = [](QPainter& p) {
        board(p, kBoard, 6, 6, QColor(226, 220, 206), QColor(206, 198, 182), QColor(90, 84, 70));
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                // Two cells stay empty, so that the board looks as if play has begun. The others
                // alternate in colour like the squares.
                if ((r == 2 && c == 3) || (r == 4 && c == 1))
                    continue;
                stone(p, cellCentre(kBoard, 6, 6, r, c), 2.8, (r + c) % 2 ? QColor(246, 244, 236) : QColor(40, 40, 44));
            }
    };
    m["entropy"] = [](QPainter& p) {
        board(p, kBoard, 5, 5, QColor(232, 236, 224), QColor(214, 220, 204), QColor(80, 90, 70));
        stonesAt(p, kBoard, 5, 5, {{0, 0}, {0, 2}, {0, 4}, {1, 1}, {1, 3}, {2, 0}, {3, 2}}, QColor(60, 150, 80), 0.36);
        stonesAt(p, kBoard, 5, 5, {{4, 0}, {4, 2}, {4, 4}, {3, 1}, {3, 3}, {2, 4}, {1, 2}}, QColor(150, 70, 190), 0.36);
    };
    m["isola"] = [](QPainter& p) {
        board(p, kBoard, 7, 7, QColor(236, 230, 214), QColor(214, 206, 188), QColor(90, 84, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 56, 50));
        for (const auto& [r, c] :
             std::vector<std::pair<int, int>>{{1, 2}, {2, 4}, {3, 1}, {3, 3}, {4, 5}, {5, 2}, {2, 2}})
            p.drawRect(cellRect(kBoard, 7, 7, r, c).adjusted(0.5, 0.5, -0.5, -0.5));
        figure(p, QChar(0x2659), cellRect(kBoard, 7, 7, 1, 4).adjusted(-1.5, -3, 1.5, 1), false);
        figure(p, QChar(0x2659), cellRect(kBoard, 7, 7, 4, 2).adjusted(-1.5, -3, 1.5, 1), true);
    };
    m["barrier"] = [](QPainter& p) {
        board(p, kBoard, 7, 7, QColor(236, 230, 214), QColor(214, 206, 188), QColor(90, 84, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(80, 76, 70));
        for (const auto& [r, c] :
             std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 3}, {3, 3}, {5, 4}, {4, 4}, {4, 5}})
            p.drawRect(cellRect(kBoard, 7, 7, r, c).adjusted(0.4, 0.4, -0.4, -0.4));
        stonesAt(p, kBoard, 7, 7, {{3, 4}}, QColor(220, 60, 50), 0.42);
        stonesAt(p, kBoard, 7, 7, {{2, 1}}, QColor(50, 100, 220), 0.42);
    };
    m["bluenile"] = [](QPainter& p) {
        hexBoard(p, 4, 3.9, QColor(236, 224, 190), QColor(214, 196, 150), [&p](int q, int r, const QPointF& c) {
            // Each cell of the river touches the next one, for example (-1, 0), (0, 0), (0, 1).
            // The table is static because the callback runs for each of the 37 cells, and the
            // index parity gives the two alternating blues.
            static const int river[][2] = {{-3, 1}, {-2, 1}, {-1, 0}, {0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, -1}};
            for (int i = 0; i < 8; ++i)
                if (river[i][0] == q && river[i][1] == r)
                    stone(p, c, 2.7, i % 2 ? QColor(40, 120, 220) : QColor(80, 170, 240));
        });
    };
    m["neutron"] = [](QPainter& p) {
        board(p, kBoard, 5, 5, QColor(232, 228, 218), QColor(212, 206, 194), QColor(90, 84, 70));
        std::vector<std::pair<int, int>> a, b;
        for (int c = 0; c < 5; ++c) {
            a.push_back({0, c});
            b.push_back({4, c});
        }
        stonesAt(p, kBoard, 5, 5, a, QColor(40, 40, 44), 0.38);
        stonesAt(p, kBoard, 5, 5, b, QColor(246, 244, 236), 0.38);
        stone(p, cellCentre(kBoard, 5, 5, 2, 2), 3.6, QColor(60, 190, 90));
    };
    m["loa"] = [](QPainter& p) {
        board(p, kBoard, 8, 8, kLightSq, kDarkSq, kFrame);
        std::vector<std::pair<int, int>> a, b;
        // Runs from 1 to 6 so that the corners stay empty. One side takes the top and bottom rows,
        // the other the left and right columns, 12 stones each.
        for (int i = 1; i < 7; ++i) {
            a.push_back({0, i});
            a.push_back({7, i});
            b.push_back({i, 0});
            b.push_back({i, 7});
        }
        stonesAt(p, kBoard, 8, 8, a, QColor(40, 40, 44), 0.4);
        stonesAt(p, kBoard, 8, 8, b, QColor(246, 244, 236), 0.4);
    };
    m["tablut"] = [](QPainter& p) {
        board(p, kBoard, 9, 9, QColor(232, 226, 206), QColor(), QColor(90, 84, 70));
        p.setPen(QPen(QColor(120, 110, 90, 160), 0.5));
        for (int i = 1; i < 9; ++i) {
            const qreal t = kBoard.left() + i * kBoard.width() / 9;
            p.drawLine(QPointF(t, kBoard.top()), QPointF(t, kBoard.bottom()));
            p.drawLine(QPointF(kBoard.left(), kBoard.top() + i * kBoard.height() / 9),
                       QPointF(kBoard.right(), kBoard.top() + i * kBoard.height() / 9));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 160, 90));
        p.drawRect(cellRect(kBoard, 9, 9, 4, 4));
        std::vector<std::pair<int, int>> att, def;
        // Three attackers in the middle of each edge, plus the four in front of them added below,
        // make 16. The defenders stand on the arms of a cross at distance 1 and 2 from the centre,
        // 8 in all, with the centre itself left to the king.
        for (int i = 3; i <= 5; ++i) {
            att.push_back({0, i});
            att.push_back({8, i});
            att.push_back({i, 0});
            att.push_back({i, 8});
        }
        att.push_back({1, 4});
        att.push_back({7, 4});
        att.push_back({4, 1});
        att.push_back({4, 7});
        for (int i = 2; i <= 6; ++i)
            if (i != 4) {
                def.push_back({4, i});
                def.push_back({i, 4});
            }
        stonesAt(p, kBoard, 9, 9, att, QColor(40, 40, 44), 0.38);
        stonesAt(p, kBoard, 9, 9, def, QColor(246, 244, 236), 0.38);
        figure(p, QChar(0x2654), cellRect(kBoard, 9, 9, 4, 4).adjusted(-1.5, -3, 1.5, 0.8), false);
    };
    m["nine_men_morris"] = [](QPainter& p) {
        const QRectF area(2.5, 2.5, 43, 43);
        lineBoard(p, area, QRectF(0, 0, 1, 1), 2, QColor(236, 206, 150));
        p.setPen(QPen(QColor(70, 46, 20), 1.1));
        p.setBrush(Qt::NoBrush);
        // Three squares with sides 34, 22 and 10, all centred on (24, 24). The points used below
        // follow from this: corners at 7, 13 and 19 and, on the far side, at 29, 35 and 41.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(7 + i * 6, 7 + i * 6, 34 - i * 12, 34 - i * 12));
        // The four lines join the middles of the sides from the outer to the inner square and stop
        // there, so the centre stays open.
        p.drawLine(QPointF(24, 7), QPointF(24, 19));
        p.drawLine(QPointF(24, 29), QPointF(24, 41));
        p.drawLine(QPointF(7, 24), QPointF(19, 24));
        p.drawLine(QPointF(29, 24), QPointF(41, 24));
        stone(p, QPointF(7, 7), 3, QColor(40, 40, 44));
        stone(p, QPointF(24, 7), 3, QColor(40, 40, 44));
        stone(p, QPointF(41, 7), 3, QColor(40, 40, 44));
        stone(p, QPointF(13, 35), 3, QColor(246, 244, 236));
        stone(p, QPointF(35, 24), 3, QColor(246, 244, 236));
        stone(p, QPointF(19, 19), 3, QColor(246, 244, 236));
    };
    m["twelve_men_morris"] = [](QPainter& p) {
        const QRectF area(2.5, 2.5, 43, 43);
        lineBoard(p, area, QRectF(0, 0, 1, 1), 2, QColor(236, 206, 150));
        p.setPen(QPen(QColor(70, 46, 20), 1.1));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(7 + i * 6, 7 + i * 6, 34 - i * 12, 34 - i * 12));
        p.drawLine(QPointF(24, 7), QPointF(24, 19));
        p.drawLine(QPointF(24, 29), QPointF(24, 41));
        p.drawLine(QPointF(7, 24), QPointF(19, 24));
        p.drawLine(QPointF(29, 24), QPointF(41, 24));
        // These four lines along the corners are what sets this board apart from the nine men's
        // one. The dark stones on (7, 7), (13, 13) and (19, 19) form a row on the first of them.
        p.drawLine(QPointF(7, 7), QPointF(19, 19));
        p.drawLine(QPointF(41, 7), QPointF(29, 19));
        p.drawLine(QPointF(7, 41), QPointF(19, 29));
        p.drawLine(QPointF(41, 41), QPointF(29, 29));
        stone(p, QPointF(7, 7), 3, QColor(40, 40, 44));
        stone(p, QPointF(13, 13), 3, QColor(40, 40, 44));
        stone(p, QPointF(19, 19), 3, QColor(40, 40, 44));
        stone(p, QPointF(41, 41), 3, QColor(246, 244, 236));
        stone(p, QPointF(35, 24), 3, QColor(246, 244, 236));
        stone(p, QPointF(24, 35), 3, QColor(246, 244, 236));
    };
    m["catsdogs"] = [](QPainter& p) {
        board(p, kBoard, 4, 4, QColor(200, 226, 160), QColor(170, 204, 130), QColor(70, 100, 50));
        // Both pictures are scaled to 24 x 24 and share the strip from 21 to 27 in the middle; the
        // dog is drawn second and lies in front there.
        p.drawImage(QRectF(3, 3, 24, 24), catPicture());
        p.drawImage(QRectF(21, 21, 24, 24), dogPicture());
    };
    m["musketeers3"] = [](QPainter& p) {
        board(p, kBoard, 5, 5, QColor(236, 230, 214), QColor(214, 206, 188), QColor(90, 84, 70));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) {
                const QPointF centre = cellCentre(kBoard, 5, 5, r, c);
                // The three musketeers stand on two opposite corners and the centre. The soldiers
                // fill the remaining cells with an even sum, except in row 2, which leaves 8 of
                // them.
                const bool musketeer = (r == 0 && c == 4) || (r == 2 && c == 2) || (r == 4 && c == 0);
                if (musketeer) {
                    stone(p, centre, 3.6, QColor(40, 80, 200));
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(255, 214, 90));
                    p.drawPath(star(centre, 2.6, 1.1, 5));
                } else if ((r + c) % 2 == 0 && r != 2) {
                    stone(p, centre, 3.0, QColor(210, 50, 40));
                }
            }
    };
    m["macbeth"] = [](QPainter& p) {
        // A tartan board under a crown.
        board(p, kBoard, 6, 6, QColor(60, 100, 70), QColor(), QColor(30, 50, 30));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            // One offset serves the vertical and the horizontal stripe, which works because kBoard
            // starts at the same x and y. The stripes are translucent, so they look stronger where
            // they cross.
            const qreal t = kBoard.left() + (i + 0.5) * kBoard.width() / 6;
            p.setBrush(QColor(180, 40, 40, 110));
            p.drawRect(QRectF(t - 1, kBoard.top(), 2, kBoard.height()));
            p.drawRect(QRectF(kBoard.left(), t - 1, kBoard.width(), 2));
        }
        QPainterPath crown = polygon({QPointF(10, 30), QPointF(12, 14), QPointF(18, 22), QPointF(24, 10),
                                      QPointF(30, 22), QPointF(36, 14), QPointF(38, 30)});
        // Points and band become one shape, so the shadow and the outline go round the whole crown
        // and no line runs between the two parts.
        crown = crown.united(rounded(QRectF(10, 30, 28, 6), 1.5));
        dropShadow(p, crown, 0, 1, 0.35);
        fill(p, crown, Tone{QColor(255, 226, 110), QColor(200, 140, 20)}, 1);
        fill(p, ellipse(QPointF(24, 33), 2.2, 2.2), kRed, 0.5);
        fill(p, ellipse(QPointF(16, 33), 1.6, 1.6), kBlue, 0.5);
        fill(p, ellipse(QPointF(32, 33), 1.6, 1.6), kBlue, 0.5);
    };

    // Camelot family.
    // The four boards keep their outlines (wide, wider, narrow, small) with fewer cells.
    m["camelot"] = [](QPainter& p) { camelotBoard(p, 8, 8, 2, 2, QRectF(3, 2, 42, 44)); };
    // The numbers are rows, columns, corner cut and castle width. Ten columns in 44 and ten lines
    // in 44 both give 4.4, so this board fills its area in both directions.
    m["chivalry"] = [](QPainter& p) { camelotBoard(p, 8, 10, 2, 4, QRectF(2, 2, 44, 44)); };
    m["cam"] = [](QPainter& p) { camelotBoard(p, 7, 5, 1, 1, QRectF(6, 2, 36, 44)); };
    m["camette"] = [](QPainter& p) { camelotBoard(p, 5, 5, 1, 1, QRectF(6, 4, 36, 40)); };

    // Puzzles.
    m["mine"] = [](QPainter& p) {
        const QRectF area(3.5, 3.5, 41, 41);
        board(p, area, 4, 4, QColor(214, 218, 226), QColor(), QColor(90, 96, 110));
        // '.' is a covered cell, F a flag, M a mine and a digit an open cell. The digits agree
        // with the picture: the 2 on (1, 1) counts the flag on (0, 1) and the mine on (2, 2). Keep
        // them consistent when changing the field.
        const char* cells[4] = {"1F..", "12..", ".1M2", "..11"};
        // Indexed by the digit itself, so entry 0 only fills the place. A digit above 3 in the
        // field would need a further colour here.
        static const QColor numColour[] = {QColor(), QColor(40, 80, 220), QColor(30, 140, 50), QColor(210, 40, 30)};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const QRectF cell = cellRect(area, 4, 4, r, c);
                const char ch = cells[r][c];
                if (ch == '.') {
                    fill(p, rounded(cell.adjusted(0.8, 0.8, -0.8, -0.8), 1),
                         Tone{QColor(238, 240, 246), QColor(170, 176, 190)}, 0.6);
                } else if (ch == 'F') {
                    fill(p, rounded(cell.adjusted(0.8, 0.8, -0.8, -0.8), 1),
                         Tone{QColor(238, 240, 246), QColor(170, 176, 190)}, 0.6);
                    p.drawImage(cell.adjusted(1, 1, -1, -1), flagPicture(16));
                } else if (ch == 'M') {
                    p.drawImage(cell.adjusted(0.5, 0.5, -0.5, -0.5), minePicture(16));
                } else {
                    centredText(p, Face::SansBold, QString(QChar(ch)), cell.adjusted(2.5, 2, -2.5, -2),
                                numColour[ch - '0']);
                }
            }
    };
    m["puzzle_15"] = [](QPainter& p) {
        const QRectF area(3, 3, 42, 42);
        fill(p, rounded(area, 3), kWoodTone, 1);
        const QRectF in = area.adjusted(2, 2, -2, -2);
        // Counts to 15 and so leaves the last of the 16 cells open, where the wood shows as the
        // gap. i / 4 is the row and i % 4 the column.
        for (int i = 0; i < 15; ++i) {
            const QRectF cell = cellRect(in, 4, 4, i / 4, i % 4).adjusted(0.6, 0.6, -0.6, -0.6);
            fill(p, rounded(cell, 1.5), Tone{QColor(250, 244, 232), QColor(214, 200, 176)}, 0.6);
            centredText(p, Face::SansBold, QString::number(i + 1), cell.adjusted(1.5, 2.3, -1.5, -2.3),
                        QColor(150, 40, 30));
        }
    };
    m["sudoku"] = [](QPainter& p) {
        const QRectF area(3.5, 3.5, 41, 41);
        board(p, area, 9, 9, QColor(252, 252, 248), QColor(), QColor(40, 44, 60));
        p.setPen(QPen(QColor(150, 156, 176), 0.4));
        for (int i = 1; i < 9; ++i) {
            const qreal t = area.left() + i * area.width() / 9;
            const qreal u = area.top() + i * area.height() / 9;
            p.setPen(QPen(i % 3 ? QColor(160, 166, 186) : QColor(40, 44, 60), i % 3 ? 0.4 : 1.0));
            p.drawLine(QPointF(t, area.top()), QPointF(t, area.bottom()));
            p.drawLine(QPointF(area.left(), u), QPointF(area.right(), u));
        }
        // Each string is one row and must have exactly nine characters, with a space for an empty
        // cell, since the loop reads by column index.
        const char* rows[9] = {"5 3  7   ", "6  195   ", " 98    6 ", "8   6   3", "4  8 3  1",
                               "7   2   6", " 6    28 ", "   419  5", "    8  79"};
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c)
                if (rows[r][c] != ' ')
                    centredText(p, Face::SansBold, QString(QChar(rows[r][c])),
                                cellRect(area, 9, 9, r, c).adjusted(0.9, 0.7, -0.9, -0.7),
                                (r + c) % 4 ? QColor(30, 34, 50) : QColor(30, 100, 210));
    };

    return m;
}

}  // namespace

// Returns a null image for an unknown name and reports no error; the catalogue uses this to try
// the command icons next. The map of drawings is built on the first call and shared by later ones,
// while each call gives a newly painted image.
QImage gameIcon(const QString& name)
{
    static const std::map<QString, Painter> drawings = gameDrawings();
    const auto it = drawings.find(name);
    // The lookup uses find(), which neither adds an entry nor runs a missing function. Only after
    // this check may it->second be called, and the canvas is not even made for an unknown name.
    if (it == drawings.end())
        return {};
    QImage img = canvas(kIcon, kIcon);
    QPainter p(&img);
    prepare(p);
    it->second(p);
    return img;
}

// Paints a title picture with its own coordinates on a canvas of 128, not an enlarged icon. Only
// "chess" is tested, so any other text gives the xiangqi picture and never a null image.
QImage gamePicture(const QString& which)
{
    const int s = 128;
    QImage img = canvas(s, s);
    QPainter p(&img);
    prepare(p);
    if (which == "chess") {
        const QRectF b(6, 52, 116, 70);
        board(p, b, 3, 5, kLightSq, kDarkSq, kFrame);
        // The figures go from back to front: rook, king, queen, pawn. Their boxes overlap, for
        // instance the king's ends at 76 and the queen's starts at 66, so the order decides who
        // stands in front.
        figure(p, QChar(0x2656), QRectF(10, 62, 22, 30), true);
        figure(p, QChar(0x2654), QRectF(26, 8, 50, 88), false, 1.3);
        figure(p, QChar(0x2655), QRectF(66, 18, 48, 80), true, 1.3);
        figure(p, QChar(0x2659), QRectF(98, 86, 20, 28), false);
    } else {
        const QRectF area(4, 4, 120, 120);
        lineBoard(p, area, QRectF(14, 14, 100, 100), 5, QColor(236, 196, 128));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 196, 128));
        // The same river as in the small icon: five lines over 100 lie 25 apart, the middle one at
        // y = 64 is painted over from 56 to 72, and the strip stops 1 short of the border lines at
        // 14 and 114. The text and the banks follow on top.
        p.drawRect(QRectF(15, 56, 98, 16));
        p.setPen(QPen(QColor(60, 40, 20, 200), 1));
        p.drawLine(QPointF(14, 55), QPointF(114, 55));
        p.drawLine(QPointF(14, 73), QPointF(114, 73));
        centredText(p, Face::Cjk, QString::fromUtf8("楚河  漢界"), QRectF(24, 57, 80, 14), QColor(110, 70, 30));
        // Kinds 6, 5 and 3 are general, horse and cannon. In each corner the smaller piece is
        // drawn in a box that overlaps the general's; the red horse comes after its general, and
        // the black cannon after its own, so both lie in front.
        p.drawImage(QPointF(2, 72), xiangqiPiece(52, 6, false, 0));
        p.drawImage(QPointF(40, 80), xiangqiPiece(40, 5, false, 0));
        p.drawImage(QPointF(72, 2), xiangqiPiece(52, 6, true, 0));
        p.drawImage(QPointF(42, 8), xiangqiPiece(40, 3, true, 0));
    }
    return img;
}

}  // namespace art
