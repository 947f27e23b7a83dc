// A drawing surface for tests: it records every drawing call and every state hook with
// its arguments and measures text with fixed metrics.
//
// Metrics: every character is textHeight / 2 pixels wide (6 at the default height 12),
// whatever the font name, weight or slant; a UTF-8 sequence counts as one character.
// The width of "Hello" at height 12 is 30, of " " 6, of "%%%" 18.
#pragma once

#include <string>
#include <vector>

#include "base/myGraphics.h"

namespace zutest {

// One recorded call. op names the operation:
//   texture    drawRectangle with an image    args x y w h, image = its name
//   fill       drawRectangle with an item     args x y w h, colors, count, direction, border
//   ellipse    drawEllipse                    args x y w h, colors ...
//   outline    drawRectangle with a colour    args x y w h r g b penWidth
//   polygon    drawPolygon                    args x0 y0 x1 y1 ...
//   image      drawImage at its own size      args x y, image
//   imageIn    drawImage scaled               args x y w h, image
//   line       drawLine                       args x1 y1 x2 y2
//   text       drawText at a baseline         args x y, text
//   textIn     drawText into a rectangle      args x y w h, text, flags
//   hex        drawH                          args x y r
//   pen, textColor, style, font               the state hooks (no args)
// Every record also holds the surface state at the time of the call.
struct GCall {
    std::string op;
    std::vector<int> args;
    std::string text;
    unsigned int flags = 0;
    std::string image;
    std::vector<double> colors;  // fills: the item's colours, four doubles each
    int count = 0;
    int direction = 0;
    int borderWidth = 0;

    mylb::MyRGB textColor;
    mylb::MyRGB penColor;
    int penWidth = 0;
    int textHeight = 0;
    bool bold = false;
    bool italic = false;

    // op(args) and ,"text" for texts, e.g. line(5,10,15,10) or text(10,24,"Hello").
    std::string str() const;
};

class RecordingGraphics : public mylb::MyGraphics {
public:
    explicit RecordingGraphics(int width = 800, int height = 600);

    using mylb::MyGraphics::drawImage;
    using mylb::MyGraphics::drawRectangle;
    using mylb::MyGraphics::drawText;

    void drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image) override;
    void drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item) override;
    void drawRectangle(int x, int y, int w, int h, int r, int g, int b, int penWidth) override;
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
    void drawH(int x, int y, int r, mylb::BaseColorItem const& item) override;

    // The fixed metric: characters of text at a height.
    static int widthOf(char const* text, int textHeight);

    // Calls whose op is op, in order.
    std::vector<GCall> find(std::string const& op) const;
    // str() of every call, optionally only of the given ops ("line,text").
    std::vector<std::string> trace(std::string const& ops = std::string()) const;
    // The texts of the text and textIn calls, in order.
    std::vector<std::string> texts() const;
    void reset() { calls.clear(); }

    std::vector<GCall> calls;

private:
    GCall& record(char const* op, std::vector<int> args);
    void recordItem(GCall& call, mylb::BaseColorItem const& item);
};

// An image of a fixed size that counts its freeMe calls.
class FakeImage : public mylb::MyBaseImage {
public:
    FakeImage(std::string name, int width, int height) : MyBaseImage(std::move(name)), m_w(width), m_h(height) {}
    void freeMe() override { ++m_freed; }
    int getWidth() override { return m_w; }
    int getHeight() override { return m_h; }

    int m_w;
    int m_h;
    int m_freed = 0;
};

}  // namespace zutest
