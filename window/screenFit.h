// Window geometry read from the settings is fitted to the screens before it is used: a size or
// place that a damaged or hand-edited settings file gives can never make a window that does
// not fit or that opens off every screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zu {

// The part of the screens a window may use: the available area of the screen that holds
// `near` (the primary screen when none does), or 1024 x 768 without a screen.
QRect availableArea(QPoint near = QPoint());

// A stored size made fit for `area`: a side longer than the area is cut to it, and a size
// too small to use (or none) becomes `fallback`, cut likewise.
QSize fittedSize(QSize stored, QSize fallback, QRect const& area);

// A stored top-left corner made fit for a window of `size`: kept when the title bar's
// part of the window lies on the area, else the window is centred on it.
QPoint fittedPosition(QPoint stored, QSize size, QRect const& area);

// Resizes (and, when `place` is set, moves) the widget to the stored geometry, fitted.
void applyStoredGeometry(QWidget& widget, QSize storedSize, QSize fallback, QPoint const* place = nullptr);

}  // namespace zu
