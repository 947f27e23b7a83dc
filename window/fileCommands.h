// The file commands' helpers: the board picture's name on the desktop and the rendering of
// a widget into a PNG written whole or not at all.
#pragma once

#include <QString>

class QWidget;

namespace mylb {
class MyDate;
}

namespace zu {

// "Zuvel_" plus year-month_day_hour_minute_second (the calendar month, 1 to 12, numbers
// without leading zeros) and ".png" in the folder; when that file exists already, "-2",
// "-3" ... before ".png", so that no earlier picture is replaced.
QString boardPictureName(QString const& folder, mylb::MyDate const& date);

// Renders the widget with its background and children and writes the picture in the
// format of the name's suffix; false when nothing could be written (the target is then
// left as it was).
bool saveWidgetImage(QWidget* widget, QString const& fileName);

}  // namespace zu
