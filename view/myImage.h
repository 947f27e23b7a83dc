// Pictures of the board view: MyImage, a picture file (usually a resource) registered by
// name, with the texture brush and the icon made from the same file; MyCheckersImage, the
// checkers men and kings drawn from shapes and kept as one pixmap per size.
#pragma once

#include <QBrush>
#include <QColor>
#include <string>

#include "base/myGraphics.h"

class QIcon;
class QImage;
class QPainter;
class QPixmap;

class MyImage : public mylb::MyBaseImage {
public:
    MyImage() = default;
    ~MyImage() override;

    // Loads the picture from path (from name when path is null) and registers the image
    // under name. A file that cannot be read leaves an empty picture; the name is still
    // registered. Loading again replaces picture and path and adds the second name.
    MyImage* load(char const* name, char const* path);

    // At its own size, top-left corner at (x, y); nothing without a picture.
    void draw(QPainter& painter, int x, int y) const;
    // Scaled into the rectangle; nothing without a picture.
    void draw(QPainter& painter, int x, int y, int w, int h) const;

    // Releases picture and icon; the registry entries stay.
    void freeMe() override;
    // The picture's size; 0 without a picture.
    int getWidth() override;
    int getHeight() override;

    // A texture brush of the file, made on the first call (empty when the file is missing).
    QBrush const& getBrush() const;
    // The icon of the file, made on the first call.
    QIcon* getIcon();

    bool isNull() const;
    std::string const& path() const { return m_path; }

private:
    std::string m_path;
    QImage* m_image = nullptr;
    QIcon* m_icon = nullptr;
    mutable QBrush m_brush;
    mutable bool m_brushReady = false;
};

// A checkers piece: one shaded disc for a man, two stacked discs for a king, or their
// outlines for a captured piece still on the board.
class MyCheckersImage {
public:
    struct Style {
        QColor colors[3];
        int count = 3;
    };

    MyCheckersImage() = default;
    ~MyCheckersImage();
    MyCheckersImage(MyCheckersImage const&) = delete;
    MyCheckersImage& operator=(MyCheckersImage const&) = delete;

    // Sets the two styles and the eight pieces.
    static void init();
    // Releases the pixmaps of the eight pieces (while the application still exists).
    static void releaseAll();

    // Renders the piece for a cell of w x h into a pixmap of (w - w/4) x h, unless a
    // pixmap of that size is already there.
    void setSize(int w, int h);
    // The drawing recipe into a w x h area.
    void drawCheckers(QPainter& painter, int w, int h) const;
    // The pixmap centred on (x, y), only when its left and top edges lie inside the surface.
    void draw(QPainter& painter, int x, int y) const;
    void release();

    QPixmap const* pixmap() const { return m_pixmap; }

    static Style styles[2];
    static MyCheckersImage xMan, xKing, oMan, oKing;
    static MyCheckersImage xManKilled, xKingKilled, oManKilled, oKingKilled;

    QPixmap* m_pixmap = nullptr;
    int m_style[2] = {0, 0};
    int m_layers = 1;
    QColor m_penColor = Qt::black;
    int m_penWidth = 1;
    bool m_killed = false;
};
