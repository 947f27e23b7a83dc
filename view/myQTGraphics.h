// The drawing surface on a Qt painter. The owner binds the painter of one paint event
// (m_pPainter) before drawing; the surface never owns it. Text width and the font hooks
// work without a painter.
#pragma once

#include <QFont>

#include "base/myGraphics.h"

class QPainter;

class MyQTGraphics : public mylb::MyGraphics {
public:
    MyQTGraphics();

    using mylb::MyGraphics::drawRectangle;

    void drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image) override;
    void drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawRectangle(int x, int y, int w, int h, int r, int g, int b, int width) override;
    void drawPolygon(mylb::MyPoint<int>* points, int count, mylb::BaseColorItem& item) override;
    void drawImage(mylb::MyBaseImage* image, int x, int y) override;
    void drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawText(int x, int y, char const* text) override;
    void drawText(int x, int y, int w, int h, char const* text, unsigned int flags) override;
    void onPenColorChange() override;
    void onTextColorChange() override;
    void onTextStyleChange() override;
    void setFontValues() override;
    int getTextWidth(char const* text) override;
    void drawH(int x, int y, int w, mylb::BaseColorItem const& item) override;

    // A colour component 0..1 as 0..255.
    static int toByte(double c);

    QPainter* m_pPainter = nullptr;
    QFont m_font;

private:
    void usePen();
    void useTextPen();
};
