// The list of every picture the program shows: the board painter's loads in their load order
// (groups A to I), then the pictures that the window, its dialogs, the message table and the
// help pages name. Each entry knows how to draw itself.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace art {

struct Picture {
    QString group;        // "A".."I": the painter's load groups; otherwise who shows the picture
    QString name;         // registry name of the load, "-" when nothing registers the picture
    QString path;         // resource path exactly as the program names it
    bool absent = false;  // a load of a file that the resources deliberately do not hold
    std::function<QImage()> draw;
};

const std::vector<Picture>& catalogue();

// The file of a resource path, relative to the resource folder: ":/images/a//b.png" gives
// "images/a/b.png".
QString fileOf(const QString& resourcePath);

// The manifest text: a header and one line per entry, "group name path [absent]".
QString manifestText();

}  // namespace art
