// Window geometry read from the settings is fitted to the screens before it is used: a size or
// place that a damaged or hand-edited settings file gives can never make a window that does
// not fit or that opens off every screen. The dialogs keep their places in a settings file of
// the data folder and go through the same fitting as the main window.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QSplitter;
class QWidget;

namespace mylb {

// The part of the screens a window may use: the available area of the screen that holds
// `near` (the primary screen when none does), or 1024 x 768 without a screen.
QRect availableArea(QPoint near = QPoint());

// A stored size made fit for `area`: a side longer than the area is cut to it, and a size
// too small to use (or none) becomes `fallback`, cut likewise.
QSize fittedSize(QSize stored, QSize fallback, QRect const& area);

// A stored top-left corner made fit for a window of `size`: kept when the title bar's
// part of the window lies on the area, else the window is centred on it. Any two ints are
// a stored corner: nothing overflows.
QPoint fittedPosition(QPoint stored, QSize size, QRect const& area);

// Resizes (and, when `place` is set, moves) the widget to the stored geometry, fitted.
void applyStoredGeometry(QWidget& widget, QSize storedSize, QSize fallback, QPoint const* place = nullptr);

// The dialogs' settings file: "dialogs.ini" in the resource folder, beside the main window's
// "qzu.ini", so that every setting of the program lies under its data folder. Empty without
// an application base. On the first use in the default data folder the dialogs' places an
// earlier version kept in the desktop's settings store (under the organisation's name) are
// taken over; that file is only read.
QString dialogSettingsPath();

// A dialog's place and size from its group ("pos", "size"), fitted, when one is stored;
// false (the dialog left as Qt placed it) when none is. `extraKey` names a byte array the
// dialog keeps beside them (a splitter's state), handed back in `extra`.
bool restoreDialogGeometry(QWidget& dialog, char const* group, QSize fallback, char const* extraKey = nullptr,
                           QByteArray* extra = nullptr);
// Keeps the dialog's place and size (and the extra value) in its group; the file is
// written whole or left as it was.
void saveDialogGeometry(QWidget const& dialog, char const* group, char const* extraKey = nullptr,
                        QByteArray const& extra = QByteArray());

// A splitter's stored state, restored only when it is one a splitter of this many parts
// writes (Qt reads the part count from the bytes and allocates by it before any check);
// false, the splitter left as it is, otherwise.
bool restoreSplitterState(QSplitter& splitter, QByteArray const& state);

}  // namespace mylb
