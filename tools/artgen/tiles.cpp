// Cell and board textures of the six colour schemes, and the style commands' icons.
// Every texture is a function of (x, y) built from periodic noise and waves with whole
// periods over the tile, so the tiles repeat without seams.
#include "art.h"
#include "families.h"

#include <QLinearGradient>

#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int N = kTileSize;

// Channels are meant for 0 to 1, but the operators below don't clamp. Textures may overshoot while
// they mix, and render() limits the result once at the end.
struct Rgb {
    double r, g, b;
};
Rgb operator*(const Rgb& c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb lerp(const Rgb& a, const Rgb& b, double t) { return a * (1 - t) + b * t; }
Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

using Shader = std::function<Rgb(double x, double y)>;

// Calls the shader once per pixel, at the pixel's centre, and stores the clamped and rounded
// colour. A channel of 1.04 becomes 255 and 0.5 becomes 128. The format has no alpha, so the tiles
// are opaque.
QImage render(const Shader& f)
{
    QImage img(N, N, QImage::Format_RGB32);
    for (int y = 0; y < N; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < N; ++x) {
            const Rgb c = f(x + 0.5, y + 0.5);
            auto q = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            line[x] = qRgb(q(c.r), q(c.g), q(c.b));
        }
    }
    return img;
}

// Per-pixel speckle that repeats with the tile (it is indexed by the pixel itself).
double speckle(uint32_t seed, double x, double y)
{
    // The cast drops the half that render() adds, so 10.5 gives pixel 10. The remainder wraps
    // coordinates past the edge back into the tile.
    const uint32_t ix = uint32_t(int(x)) % N, iy = uint32_t(int(y)) % N;
    // The shift keeps the upper 24 bits of the hash, and dividing by 2 to the 24th gives a value
    // from 0 up to but not including 1.
    return (hash32(seed ^ (ix * 7919u + iy * 104729u)) >> 8) / double(1u << 24);
}

// A plane wave with a whole number of periods across the tile in x and y.
double wave(double x, double y, int kx, int ky, double warp) { return std::sin(kTwoPi * (kx * x + ky * y) / N + warp); }

// Brightness is varied around 1 by three layers: wide blotches, a bent ripple and pixel grain. The
// wave lies between -1 and 1, so a ripple of 0.035 shifts brightness by at most 3.5 percent either
// way.
QImage sand(const Rgb& base, uint32_t seed, double ripple)
{
    Noise n(seed, 4);
    return render([=](double x, double y) {
        // Over the tile u and v run from 0 to 4, the same 4 given to Noise. The two numbers have
        // to change together or the edges stop matching; the other textures follow the same rule.
        const double u = x / N * 4, v = y / N * 4;
        const double blot = n.fbm(u, v, 3) - 0.5;
        const double rip = wave(x, y, 1, 3, 2.5 * n.fbm(u + 7, v + 3, 2));
        const double grain = speckle(seed, x, y) - 0.5;
        const double f = 1 + 0.07 * blot + ripple * rip + 0.05 * grain;
        return base * f;
    });
}

QImage felt(const Rgb& base, uint32_t seed)
{
    Noise n(seed, 8);
    return render([=](double x, double y) {
        const double u = x / N * 8, v = y / N * 8;
        const double fibre = n.fbm(u, v, 4, 0.6) - 0.5;
        const double grain = speckle(seed, x, y) - 0.5;
        const double f = 1 + 0.10 * fibre + 0.035 * grain;
        return base * f;
    });
}

QImage marble(const Rgb& base, const Rgb& vein, uint32_t seed, int kx, int ky, double strength)
{
    Noise n(seed, 4);
    return render([=](double x, double y) {
        const double u = x / N * 4, v = y / N * 4;
        const double turb = n.fbm(u, v, 3, 0.5);
        const double s = wave(x, y, kx, ky, 4.0 * turb);
        // Veins appear where the wave crosses zero, and the high power keeps them thin: before
        // strength is applied, |s| = 0 gives 1, 0.1 gives about 0.39 and 0.5 only 0.002.
        const double veinAmt = std::pow(1 - std::fabs(s), 9) * strength;
        const double cloud = n.fbm(u + 11, v + 5, 3) - 0.5;
        Rgb c = base * (1 + 0.06 * cloud);
        return lerp(c, vein, std::clamp(veinAmt, 0.0, 1.0));
    });
}

QImage water(const Rgb& base, uint32_t seed)
{
    Noise n(seed, 4);
    return render([=](double x, double y) {
        const double u = x / N * 4, v = y / N * 4;
        const double warp = 3.0 * n.fbm(u, v, 3);
        const double a = wave(x, y, 2, 1, warp);
        const double b = wave(x, y, -1, 2, warp * 1.3 + 1);
        // The product is zero wherever either wave crosses zero, so the light lines of both waves
        // form a net. White is mixed in there at its maximum of 16 percent and fades out as the
        // product nears 1.
        const double caustic = std::pow(std::fabs(a * b), 0.6);
        const double depth = n.fbm(u + 3, v + 9, 2) - 0.5;
        Rgb c = base * (1 + 0.08 * depth);
        return lerp(c, Rgb{1, 1, 1}, 0.16 * (1 - caustic));
    });
}

// Wood grain: growth rings crossing the tile `rings` times, bent by noise.
QImage wood(const Rgb& light, const Rgb& dark, uint32_t seed, int rings, bool alongX)
{
    Noise n(seed, 4);
    // Fine streaks along the grain: 16 lattice cells across it, 4 along it.
    Noise fine(seed + 17, alongX ? 4 : 16, alongX ? 16 : 4);
    return render([=](double x, double y) {
        const double a = alongX ? y : x;
        const double u = x / N * 4, v = y / N * 4;
        const double bend = 0.6 * n.fbm(u, v, 3);
        // The ring count has to be whole: from one edge to the other t then grows by exactly that
        // number, and the fraction taken from it below is the same on both sides.
        const double t = rings * a / N + bend;
        const double ring = t - std::floor(t);
        // Late wood (dark) is a narrow band of each ring.
        const double late = std::pow(std::sin(3.14159265 * ring), 10);
        const double streak = fine.fbm(x / N * (alongX ? 4 : 16), y / N * (alongX ? 16 : 4), 2) - 0.5;
        // About 4 percent of the pixels fall under the threshold and are darkened by 6 percent.
        const double pore = speckle(seed, x, y) < 0.04 ? 1 : 0;
        Rgb c = lerp(light, dark, 0.5 * late + 0.3 * (streak + 0.5));
        return c * (1 - 0.06 * pore);
    });
}

}  // namespace

QColor schemeBoardColour(int scheme)
{
    static const QColor board[] = {QColor(250, 224, 197), QColor(51, 184, 26),  QColor(230, 230, 255),
                                   QColor(255, 165, 13),  QColor(51, 166, 255), QColor(204, 166, 0)};
    return board[std::clamp(scheme, 0, 5)];
}

// The result may be a null image: schemes 1, 2 and 3 have textures for the dark and light cells
// only, so callers must test the other kinds. Scheme ids outside 0 to 4 end in the wood branch.
// The seed depends only on the arguments, so repeated calls give the same picture.
QImage schemeTile(int scheme, Tile kind)
{
    const uint32_t seed = 101 + uint32_t(scheme) * 31 + uint32_t(kind) * 7;
    switch (scheme) {
    case 0:  // desert: sand
        if (kind == Tile::Dark)
            return sand(rgb255(238, 178, 112), seed, 0.035);
        if (kind == Tile::Light)
            return sand(rgb255(252, 230, 204), seed, 0.02);
        return sand(rgb255(236, 208, 172), seed, 0.012);
    case 1:  // forest: felt
        if (kind == Tile::Dark)
            return felt(rgb255(98, 168, 44), seed);
        if (kind == Tile::Light)
            return felt(rgb255(204, 236, 196), seed);
        return {};
    case 2:  // winter: ice and snow
        if (kind == Tile::Dark)
            return marble(rgb255(156, 164, 236), rgb255(226, 232, 255), seed, 1, 2, 0.55);
        if (kind == Tile::Light)
            return marble(rgb255(240, 242, 252), rgb255(196, 204, 236), seed, 2, 1, 0.35);
        return {};
    case 3:  // orange: marble
        if (kind == Tile::Dark)
            return marble(rgb255(236, 150, 42), rgb255(186, 96, 24), seed, 1, 1, 0.4);
        if (kind == Tile::Light)
            return marble(rgb255(250, 214, 86), rgb255(255, 244, 200), seed, 1, -2, 0.6);
        return {};
    case 4:  // sea: water
        if (kind == Tile::Dark)
            return water(rgb255(28, 160, 222), seed);
        if (kind == Tile::Light)
            return water(rgb255(96, 222, 226), seed);
        return water(rgb255(48, 150, 232), seed);
    default:  // wood
        if (kind == Tile::Dark)
            return wood(rgb255(156, 86, 36), rgb255(96, 46, 14), seed, 5, false);
        if (kind == Tile::Light)
            return wood(rgb255(232, 198, 122), rgb255(190, 146, 70), seed, 5, false);
        // The board's grain runs along x and the cells' along y, which keeps them apart although
        // both are wood.
        return wood(rgb255(206, 160, 64), rgb255(150, 100, 30), seed, 4, true);
    }
}

QImage schemeIcon(int scheme)
{
    const int s = 32;
    QImage img = canvas(s, s);
    QPainter p(&img);
    prepare(p);
    const QImage back = schemeTile(scheme, Tile::Background);
    const QRectF outer(1.5, 1.5, s - 3, s - 3);
    QPainterPath frame;
    frame.addRoundedRect(outer, 4, 4);
    dropShadow(p, frame, 0, 1, 0.25);
    // Schemes without a background texture fall back to their plain board colour.
    if (!back.isNull())
        p.setBrush(QBrush(back));
    else
        p.setBrush(schemeBoardColour(scheme));
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.drawPath(frame);
    const QImage dark = schemeTile(scheme, Tile::Dark), light = schemeTile(scheme, Tile::Light);
    const qreal c = 11;
    const QPointF o(5, 5);
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) {
            // Two cells of 11 pixels starting at 5 end at 27, leaving the same 5-pixel margin on
            // both sides of the 32-pixel icon.
            const QRectF cell(o.x() + col * c, o.y() + r * c, c, c);
            p.setPen(Qt::NoPen);
            p.setBrush(QBrush((r + col) % 2 ? light : dark));
            p.drawRect(cell);
        }
    // Without this the outline's rectangle would be filled and cover the four cells.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawRect(QRectF(o, QSizeF(2 * c, 2 * c)));
    return img;
}

}  // namespace art
