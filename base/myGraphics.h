// The abstract 2-D drawing surface, the colour items that fill areas, point and
// rectangle records, colour names, and the abstract image with its registry by name.
// Nothing here depends on a window toolkit; the toolkit surface lives in view/.
#pragma once

#include <map>
#include <string>

namespace mylb {

// A colour: red, green, blue (0-255) and a fourth byte the colour setters keep.
struct MyRGB {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
};

template <class T> struct MyPoint {
    T x{};
    T y{};
};

// An integer rectangle; right and bottom are inclusive.
struct IRect {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// How an area is filled and framed. The item does not own its colours.
struct BaseColorItem {
    // Consecutive colours of four doubles each (red, green, blue, alpha; 0.0-1.0).
    double* m_colors = nullptr;
    // Red, green, blue of the frame (0.0-1.0); null means black.
    double* m_borderColor = nullptr;
    // Gradient direction: 0 top to bottom, 1 left to right, 2 top-left to bottom-right.
    int m_direction = 0;
    // 0 or 1 fills with the first colour; 2 or more is a gradient with colour k at
    // k/(count-1).
    int m_count = 0;
    // Width of the frame drawRectangle draws after the fill; 0 means none.
    int m_borderWidth = 0;
};

// A colour item with storage of its own for two colours and one border colour.
// A copy gets storage of its own too, holding the same values.
class MyColorBox : public BaseColorItem {
public:
    MyColorBox();
    MyColorBox(MyColorBox const& other);
    MyColorBox& operator=(MyColorBox const& other);

    // Sets colour i (0 or 1); components 0.0-1.0.
    void setColor(int i, double r, double g, double b, double alpha = 1.0);
    void setBorderColor(double r, double g, double b);
    // Two opaque colours given in 255ths, as a gradient of count 2.
    void setGradient(int r1, int g1, int b1, int r2, int g2, int b2, int direction);

    double m_colorStore[8];
    double m_borderStore[4];
};

class MyBaseImage;

// What the drawing operations draw with: pen colour and width, text colour, height and style.
// A default-made state is the surface's own start: black pen of width 1, black text of
// height 12, neither bold nor italic.
struct MyGraphicsState {
    MyRGB pen;
    int penWidth = 1;
    MyRGB text;
    int textHeight = 12;
    bool bold = false;
    bool italic = false;
};

class MyGraphics {
public:
    MyGraphics();
    virtual ~MyGraphics();

    // Fills the rectangle with the image repeated as a texture.
    virtual void drawRectangle(int x, int y, int w, int h, MyBaseImage const& image) = 0;
    // Fills the rectangle with the item, then frames it when the item has a border
    // width. The base body (reached only by an explicit call) draws the outline in
    // black with the item's border width (0 taken as 1).
    virtual void drawRectangle(int x, int y, int w, int h, BaseColorItem const& item) = 0;
    // Fills the ellipse inscribed in the rectangle.
    virtual void drawEllipse(int x, int y, int w, int h, BaseColorItem const& item) = 0;
    // The outline of the rectangle (last pixel x+w-1, y+h-1).
    virtual void drawRectangle(int x, int y, int w, int h, int r, int g, int b, int penWidth) = 0;
    virtual void drawPolygon(MyPoint<int>* points, int count, BaseColorItem& item) = 0;
    // At the image's own size, top-left corner at (x, y).
    virtual void drawImage(MyBaseImage* image, int x, int y) = 0;
    // Scaled into the rectangle.
    virtual void drawImage(MyBaseImage* image, int x, int y, int w, int h) = 0;
    // In the pen colour and pen width.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // y is the baseline.
    virtual void drawText(int x, int y, char const* text) = 0;
    // Inside the rectangle; flags are the toolkit's alignment flags, 0 is top-left.
    virtual void drawText(int x, int y, int w, int h, char const* text, unsigned int flags) = 0;
    virtual void onPenColorChange() = 0;
    virtual void onTextColorChange() = 0;
    virtual void onTextStyleChange() = 0;
    // Takes over m_textHeight as the font's pixel size.
    virtual void setFontValues() = 0;
    virtual int getTextWidth(char const* text) = 0;
    // The hexagon centred on (x, y) with corners (x, y+r), (x+r, y+r/2), (x+r, y-r/2),
    // (x, y-r), (x-r, y-r/2), (x-r, y+r/2).
    virtual void drawH(int x, int y, int r, BaseColorItem const& item) = 0;
    // Fills the whole surface (m_width x m_height) with the item.
    virtual void clear(BaseColorItem const& item);

    // The state in force, and a state put in force (every change hook is called, so the
    // toolkit's painter takes it over).
    MyGraphicsState state() const;
    void setState(MyGraphicsState const& state);

    // The setters return the colour in force before the call; the pointer stays valid
    // until the next colour change.
    MyRGB* setPenColor(int r, int g, int b);
    MyRGB* setTextColor(int r, int g, int b);
    // Returns the height in force before the call.
    int setTextHeight(int h);
    void setFontName(char const* name);
    // Draws one character and returns its width.
    int drawChar(int x, int y, char c);
    // A triangle outline: with up false the base runs from (x-size, y) to (x+size, y)
    // and the apex is (x, y+size); with up true the base runs from (x+size, y+size) to
    // (x-size, y+size) and the apex is (x, y).
    void drawTr(int x, int y, int size, bool up);
    // The outline of the rectangle in the item's border colour and width (0 taken as 1).
    void drawBorder(int x, int y, int w, int h, BaseColorItem const& item);
    // A shaft from (x1, y1) to (x2, y2) with an arrow head at (x1, y1).
    void drawArrow(int x1, int y1, int x2, int y2);
    // Fills with outer, then the rectangle inset by d with inner, and draws a light
    // grey 3-D edge with pen width 2 (pen width and colour are left changed).
    void draw3DBorder(int x, int y, int w, int h, int d, MyColorBox& outer, MyColorBox& inner);

    int m_width = 0;
    int m_height = 0;
    std::string m_fontName;
    int m_textHeight = 12;
    bool m_bold = false;
    bool m_italic = false;
    // When true, setPenColor and setTextColor call their hook even for an unchanged
    // colour.
    bool m_alwaysNotify = false;
    MyRGB m_textColor;
    MyRGB m_penColor;
    // The colour the last text or pen colour change replaced (one slot for both).
    MyRGB m_prevColor;
    int m_penWidth = 1;
    int m_curX = 0;
    int m_curY = 0;

private:
    void lineTo(int x1, int y1, int x2, int y2);
};

// The member draw3DBorder with frame width 15, an opaque black outer and an opaque
// cyan inner box; n is not read.
void draw3DBorder(MyGraphics& g, int x, int y, int w, int h, int n);

// Sets r, g, b from a colour name (red, darkred, green, darkgreen, blue, darkblue,
// yellow, white, gray, lightgray; any case) or from decimal numbers joined by "-"
// ("255-128-0"); anything unreadable gives 0.
void stringToColor(char const* text, int& r, int& g, int& b);

// An image known by name. The registry does not own its images; an image leaves the
// registry when it is destroyed.
class MyBaseImage {
public:
    MyBaseImage() = default;
    explicit MyBaseImage(std::string name) : m_name(std::move(name)) {}
    MyBaseImage(MyBaseImage const&) = delete;
    MyBaseImage& operator=(MyBaseImage const&) = delete;
    virtual ~MyBaseImage();

    // Releases the image data.
    virtual void freeMe() {}
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;

    // Enters the image under its name (replacing an image of that name).
    void registerMe();
    void registerMe(std::string const& name);

    // The registered image of that name, or null.
    static MyBaseImage* findMyImage(std::string const& name);
    // freeMe on every registered image in name order; the entries stay.
    static void freeAll();
    // The registry by name (names compared bytewise). It exists from first use to the
    // end of the process, so images of any lifetime may register.
    static std::map<std::string, MyBaseImage*>& registry();

    std::string m_name;
    float m_scale = 1.0f;
    // When set, the rich text multiplies width and height by m_scale.
    bool m_scaled = false;
};

}  // namespace mylb
