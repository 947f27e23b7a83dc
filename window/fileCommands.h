// The file commands' helpers: the kinds of game file offered, the board picture's folder
// and name, and the rendering of a widget into a PNG written whole or not at all.
#pragma once

#include <QString>

class QWidget;

namespace mylb {
class MyDate;
}

namespace zu {

// The kinds of file the save dialog offers (the own format) and the open dialog reads.
QString saveGameFilter();
QString openGameFilter();

// The folder the board picture is first offered in: the person's pictures folder, else the
// home folder. Nothing is created.
QString boardPictureFolder();

// "Zuvel_" plus year-month-day_hour-minute-second (the calendar month, 1 to 12, every number
// of two digits but the year's four) and ".png" in the folder; when that file exists already,
// "-2", "-3" ... before ".png", so that no earlier picture is replaced.
QString boardPictureName(QString const& folder, mylb::MyDate const& date);

// Renders the widget with its background and children and writes the picture in the
// format of the name's suffix; false when nothing could be written (the target is then
// left as it was).
bool saveWidgetImage(QWidget* widget, QString const& fileName);

}  // namespace zu
