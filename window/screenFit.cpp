/*
 * Corrects stored window geometry against the screen it is meant for. applyStoredGeometry picks
 * the area first, then fits the size to it and then the position, since the position test needs
 * the final size.
 */
#include "window/screenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zu {

namespace {
constexpr int MIN_SIDE = 120;     // narrower than this a window is of no use
constexpr int TITLE_HEIGHT = 40;  // the strip by which a window is dragged
}  // namespace

QRect availableArea(QPoint near)
{
    QScreen* screen = QGuiApplication::screenAt(near);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || screen->availableGeometry().isEmpty())
        return QRect(0, 0, 1024, 768);
    return screen->availableGeometry();
}

QSize fittedSize(QSize stored, QSize fallback, QRect const& area)
{
    const QSize limit = area.size();
    // One side below 120 discards both: a stored 100 x 500 becomes the fallback. The lower bound
    // below is itself limited by the area, so an area 90 wide gives width 90, not 120.
    if (!stored.isValid() || stored.width() < MIN_SIDE || stored.height() < MIN_SIDE)
        stored = fallback;
    // A side longer than the area is cut to it.
    return stored.boundedTo(limit).expandedTo(
        QSize(std::min(MIN_SIDE, limit.width()), std::min(MIN_SIDE, limit.height())));
}

QPoint fittedPosition(QPoint stored, QSize size, QRect const& area)
{
    const QRect title(stored, QSize(size.width(), std::min(TITLE_HEIGHT, size.height())));
    // A 400 wide window at x = -300 shows 100 pixels on an area starting at 0, fewer than 120, so
    // it is centred.
    if (area.intersects(title) && area.intersected(title).width() >= std::min(MIN_SIDE, size.width()))
        return stored;
    return QPoint(area.x() + std::max(0, (area.width() - size.width()) / 2),
                  area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void applyStoredGeometry(QWidget& widget, QSize storedSize, QSize fallback, QPoint const* place)
{
    const QRect area = availableArea(place ? *place : QPoint());
    const QSize size = fittedSize(storedSize, fallback, area);
    widget.resize(size);
    if (place)
        widget.move(fittedPosition(*place, size, area));
}

}  // namespace zu
