// Shared drawing helpers of the picture generator: canvases, pinned fonts, seeded noise and
// the few shapes (discs, boards, badges) that several picture families use.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdint>

namespace art {

// Fonts are loaded from their files so that every machine draws the same outlines.
enum class Face { Sans, SansBold, SerifBold, Cjk };

// Loads the four font files; false (with a message on stderr) when one is missing.
bool loadFonts();
const QRawFont& font(Face face);

// The outline of text set in one line at pixel size px, its baseline at y = 0, starting at x = 0.
QPainterPath textPath(Face face, const QString& text, qreal px);
// The path moved and scaled (aspect kept) so that its bounding box is centred in box and fills
// it in the limiting direction.
QPainterPath fitPath(const QPainterPath& path, const QRectF& box);
// The path as one filled region: every sub-path filled on its own and united, so that the
// holes of a glyph (the inner lines of a chess figure) are closed.
QPainterPath silhouette(const QPainterPath& path);

// A transparent canvas of w x h and a painter on it with antialiasing on.
QImage canvas(int w, int h);
void prepare(QPainter& p);

// Colour helpers.
QColor mix(const QColor& a, const QColor& b, qreal t);
QColor shade(const QColor& c, qreal f);  // f < 1 darker, f > 1 lighter
QColor rgbF(double r, double g, double b);

// Seeded, periodic value noise: the same seed gives the same field on every run, and the field
// repeats every `period` units in x and y, so textures built from it tile without seams.
class Noise {
public:
    Noise(uint32_t seed, int period) : Noise(seed, period, period) {}
    Noise(uint32_t seed, int periodX, int periodY);
    double at(double x, double y) const;  // 0..1, smooth
    double fbm(double x, double y, int octaves, double persistence = 0.5) const;

private:
    double lattice(int x, int y) const;
    uint32_t m_seed;
    int m_px, m_py;
};
uint32_t hash32(uint32_t x);
// A small seeded generator for scattering (grain lines, sand specks).
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
    uint32_t next();
    double uniform();  // 0..1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t m_state;
};

// A soft shadow of path: a few widening, fading copies under it, shifted by (dx, dy).
void dropShadow(QPainter& p, const QPainterPath& path, qreal dx, qreal dy, qreal alpha);

// A wooden disc seen from above (xiangqi pieces, checkers men, badges): radial shading, a rim
// and a soft shadow. grainSeed != 0 adds faint turned-wood rings.
struct DiscStyle {
    QColor light, dark, rim;
    uint32_t grainSeed = 0;
    bool shadow = true;
};
void woodDisc(QPainter& p, const QPointF& c, qreal r, const DiscStyle& s);

// Rounded plate used behind game and command icons.
void plate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, qreal radius);

// A board of rows x cols cells drawn into r, alternating a and b (b == invalid: plain a) with a
// thin frame. Returns the cell size.
QSizeF board(QPainter& p, const QRectF& r, int rows, int cols, const QColor& a, const QColor& b, const QColor& frame);
QRectF cellRect(const QRectF& r, int rows, int cols, int row, int col);
QPointF cellCentre(const QRectF& r, int rows, int cols, int row, int col);

// A glossy stone (go, othello, pente) of radius rad centred on c.
void stone(QPainter& p, const QPointF& c, qreal rad, const QColor& colour);

// A figure glyph (chess) filled light with a dark outline, or dark with light inner lines,
// fitted into box; the white glyph's outlines give the drawing in both cases.
void figure(QPainter& p, QChar whiteGlyph, const QRectF& box, bool dark, qreal outlineScale = 1.0);
// The same, placed by a fixed scale and baseline (chess sets share one scale per size).
void figureAt(QPainter& p, QChar whiteGlyph, qreal scale, qreal cx, qreal baseline, bool dark);

// Text set at one em = box height (shrunk to fit), centred in box by its ink, filled with
// colour, optionally thickened by a stroke of `bold` pixels.
void centredText(QPainter& p, Face face, const QString& text, const QRectF& box, const QColor& colour, qreal bold = 0);

}  // namespace art
