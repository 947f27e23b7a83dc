/*
 * Keeps the drawing state of a surface and builds compound shapes from its line and rectangle
 * calls. Setters store a new colour, height or font and then call a hook such as onPenColorChange
 * or setFontValues, so code that writes a field directly must call the hook itself. Colour boxes
 * hold their colours as fractions from 0 to 1, and stringToColor turns names or numbers into
 * components. Images are found by name through one registry shared by the whole program.
 */
#include "base/myGraphics.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace mylb {

// --- MyColorBox ---------------------------------------------------------------------

MyColorBox::MyColorBox() : m_colorStore{}, m_borderStore{}
{
    // Both pointers lead into this object's own arrays, so code that holds only a BaseColorItem
    // can read the colours.
    m_colors = m_colorStore;
    m_borderColor = m_borderStore;
}

MyColorBox::MyColorBox(MyColorBox const& other) : BaseColorItem(other)
{
    std::memcpy(m_colorStore, other.m_colorStore, sizeof m_colorStore);
    std::memcpy(m_borderStore, other.m_borderStore, sizeof m_borderStore);
    // Set again after the base copy; left pointing at other's arrays, they would dangle once other
    // is gone.
    m_colors = m_colorStore;
    m_borderColor = m_borderStore;
}

MyColorBox& MyColorBox::operator=(MyColorBox const& other)
{
    // The pointers are left alone, as they already lead to this object's arrays. The test also
    // keeps memcpy from copying a block onto itself.
    if (this != &other) {
        m_direction = other.m_direction;
        m_count = other.m_count;
        m_borderWidth = other.m_borderWidth;
        std::memcpy(m_colorStore, other.m_colorStore, sizeof m_colorStore);
        std::memcpy(m_borderStore, other.m_borderStore, sizeof m_borderStore);
    }
    return *this;
}

void MyColorBox::setColor(int i, double r, double g, double b, double alpha)
{
    if (i < 0 || i > 1)
        return;
    // Four numbers per colour: colour 1 takes the entries 4 to 7.
    double* c = m_colorStore + 4 * i;
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = alpha;
}

void MyColorBox::setBorderColor(double r, double g, double b)
{
    m_borderStore[0] = r;
    m_borderStore[1] = g;
    m_borderStore[2] = b;
}

void MyColorBox::setGradient(int r1, int g1, int b1, int r2, int g2, int b2, int direction)
{
    setColor(0, r1 / 255.0, g1 / 255.0, b1 / 255.0, 1.0);
    setColor(1, r2 / 255.0, g2 / 255.0, b2 / 255.0, 1.0);
    m_count = 2;
    m_direction = direction;
}

// --- MyGraphics ---------------------------------------------------------------------

MyGraphics::MyGraphics() : m_fontName("Arriel") {}

MyGraphics::~MyGraphics() = default;

void MyGraphics::drawRectangle(int x, int y, int w, int h, BaseColorItem const& item)
{
    drawRectangle(x, y, w, h, 0, 0, 0, item.m_borderWidth ? item.m_borderWidth : 1);
}

void MyGraphics::clear(BaseColorItem const& item) { drawRectangle(0, 0, m_width, m_height, item); }

namespace {

MyRGB* changeColor(MyRGB& colour, MyRGB& prev, bool alwaysNotify, int r, int g, int b, bool& notify)
{
    // Compares after the cut to a byte, so 256 counts as 0. An unchanged colour returns itself and
    // leaves prev as it was; a changed one returns prev, which now holds the old value.
    if (colour.r == static_cast<unsigned char>(r) && colour.g == static_cast<unsigned char>(g) &&
        colour.b == static_cast<unsigned char>(b)) {
        notify = alwaysNotify;
        return &colour;
    }
    prev.r = colour.r;
    prev.g = colour.g;
    prev.b = colour.b;
    colour.r = static_cast<unsigned char>(r);
    colour.g = static_cast<unsigned char>(g);
    colour.b = static_cast<unsigned char>(b);
    notify = true;
    return &prev;
}

}  // namespace

MyRGB* MyGraphics::setPenColor(int r, int g, int b)
{
    bool notify = false;
    // The pen and the text share m_prevColor, so the returned colour holds only until the next
    // change of either. Copy it, or use state(), to restore it later.
    MyRGB* before = changeColor(m_penColor, m_prevColor, m_alwaysNotify, r, g, b, notify);
    if (notify)
        onPenColorChange();
    return before;
}

MyRGB* MyGraphics::setTextColor(int r, int g, int b)
{
    bool notify = false;
    MyRGB* before = changeColor(m_textColor, m_prevColor, m_alwaysNotify, r, g, b, notify);
    if (notify)
        onTextColorChange();
    return before;
}

MyGraphicsState MyGraphics::state() const
{
    // A copy by value, so saved states can be nested. The font name and the current point are not
    // part of it.
    MyGraphicsState s;
    s.pen = m_penColor;
    s.penWidth = m_penWidth;
    s.text = m_textColor;
    s.textHeight = m_textHeight;
    s.bold = m_bold;
    s.italic = m_italic;
    return s;
}

void MyGraphics::setState(MyGraphicsState const& s)
{
    // The fields are written directly and every hook is called, even when nothing differs. The pen
    // width is reported through onPenColorChange, so it has to be set before that call.
    m_penColor = s.pen;
    m_penWidth = s.penWidth;
    onPenColorChange();
    m_textColor = s.text;
    onTextColorChange();
    m_bold = s.bold;
    m_italic = s.italic;
    onTextStyleChange();
    m_textHeight = s.textHeight;
    setFontValues();
}

int MyGraphics::setTextHeight(int h)
{
    const int before = m_textHeight;
    // The font is set up again only on a real change, so repeated calls with the same height cost
    // little. The old height is returned for the caller to restore.
    if (h != m_textHeight) {
        m_textHeight = h;
        setFontValues();
    }
    return before;
}

void MyGraphics::setFontName(char const* name)
{
    if (!name || m_fontName == name)
        return;
    m_fontName = name;
    setFontValues();
}

int MyGraphics::drawChar(int x, int y, char c)
{
    // Holds one byte, so a character that takes several bytes in UTF-8 has to go through drawText.
    const char text[2] = {c, '\0'};
    drawText(x, y, text);
    return getTextWidth(text);
}

void MyGraphics::lineTo(int x1, int y1, int x2, int y2)
{
    drawLine(x1, y1, x2, y2);
    m_curX = x2;
    m_curY = y2;
}

void MyGraphics::drawTr(int x, int y, int size, bool up)
{
    // With up the tip is at (x, y) and the base lies size below it; otherwise the base is at y and
    // the tip below. Size 5 at (10, 10) pointing up has the corners (15, 15), (5, 15) and (10,
    // 10).
    if (up) {
        lineTo(x + size, y + size, x - size, y + size);
        lineTo(x - size, y + size, x, y);
        lineTo(x, y, x + size, y + size);
    } else {
        lineTo(x - size, y, x + size, y);
        lineTo(x + size, y, x, y + size);
        lineTo(x, y + size, x - size, y);
    }
}

namespace {

int component(double const* colour, int i)
{
    if (!colour)
        return 0;
    double v = colour[i] * 255.0;
    // Written as a negation so that NaN gives 0 as well. The result is truncated: 0.5 gives 127.
    if (!(v > 0.0))
        return 0;
    return v >= 255.0 ? 255 : static_cast<int>(v);
}

}  // namespace

void MyGraphics::drawBorder(int x, int y, int w, int h, BaseColorItem const& item)
{
    drawRectangle(x, y, w, h, component(item.m_borderColor, 0), component(item.m_borderColor, 1),
                  component(item.m_borderColor, 2), item.m_borderWidth ? item.m_borderWidth : 1);
}

void MyGraphics::drawArrow(int x1, int y1, int x2, int y2)
{
    // The angle runs from the tail (x2, y2) to the tip (x1, y1). The head's corners lie 10 back
    // from the tip and 5 to either side: tip (100, 50) and tail (0, 50) give (90, 55) and (90,
    // 45).
    const double a = std::atan2(static_cast<double>(y1 - y2), static_cast<double>(x1 - x2));
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int ax = x1 + static_cast<int>(-10 * c - 5 * s);
    const int ay = y1 + static_cast<int>(5 * c - 10 * s);
    const int bx = x1 + static_cast<int>(5 * s - 10 * c);
    const int by = y1 - static_cast<int>(5 * c + 10 * s);
    lineTo(x1, y1, x2, y2);
    lineTo(x1, y1, ax, ay);
    lineTo(ax, ay, bx, by);
    lineTo(bx, by, x1, y1);
}

void MyGraphics::draw3DBorder(int x, int y, int w, int h, int d, MyColorBox& outer, MyColorBox& inner)
{
    // The casts choose the overload that takes a BaseColorItem. The inner box is inset by d on
    // each side, so d = 15 turns a width of 200 into 170.
    drawRectangle(x, y, w, h, static_cast<BaseColorItem const&>(outer));
    drawRectangle(x + d, y + d, w - 2 * d, h - 2 * d, static_cast<BaseColorItem const&>(inner));
    // The hook is called here because setPenColor may skip it when the pen is already this grey.
    // Width and colour stay set afterwards.
    if (m_penWidth != 2) {
        m_penWidth = 2;
        onPenColorChange();
    }
    setPenColor(192, 192, 192);
    drawLine(x + d, y + h - d - 1, x + w - d, y + h - d - 1);
    drawLine(x + w - d, y + d, x + w - d, y + h - d);
    drawLine(x - 1, y - 1, x - 1, y + h - 1);
    drawLine(x - 1, y - 1, x + w - 1, y - 1);
}

void draw3DBorder(MyGraphics& g, int x, int y, int w, int h, int /*n*/)
{
    MyColorBox outer;
    // The first argument is the colour's index: the outer box is opaque black and the inner one
    // opaque cyan, inset by 15.
    outer.setColor(0, 0, 0, 0, 1);
    outer.m_count = 1;
    MyColorBox inner;
    inner.setColor(0, 0, 1, 1, 1);
    inner.m_count = 1;
    g.draw3DBorder(x, y, w, h, 15, outer, inner);
}

// --- colour names -------------------------------------------------------------------

namespace {

struct NamedColour {
    char const* name;
    int r, g, b;
};

constexpr NamedColour kNamedColours[] = {
    {"red", 255, 0, 0},      {"darkred", 127, 0, 0},       {"green", 0, 255, 0},    {"darkgreen", 0, 127, 0},
    {"blue", 0, 0, 255},     {"darkblue", 0, 0, 127},      {"yellow", 255, 255, 0}, {"white", 255, 255, 255},
    {"gray", 127, 127, 127}, {"lightgray", 192, 192, 192},
};

// A decimal number as atoi reads it, clamped to the int range.
int readInt(char const* text)
{
    errno = 0;
    // Text without a leading number gives 0. strtol stops at the limits of long, which the tests
    // below narrow to those of int.
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

void stringToColor(char const* text, int& r, int& g, int& b)
{
    // Parts that are missing stay 0: "10-20" gives 10, 20, 0, and null gives black.
    r = g = b = 0;
    if (!text)
        return;
    for (auto const& c : kNamedColours) {
        if (strcasecmp(text, c.name) == 0) {
            r = c.r;
            g = c.g;
            b = c.b;
            return;
        }
    }
    std::string copy(text, strnlen(text, 80));
    int* out[3] = {&r, &g, &b};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The dash separates, so it cannot be a minus sign: "-5" reads as an empty first part, 0,
        // and then 5. Values above 255 are passed on as they are.
        const size_t dash = copy.find('-', start);
        *out[i] = readInt(copy.substr(start, dash == std::string::npos ? std::string::npos : dash - start).c_str());
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
}

// --- images -------------------------------------------------------------------------

std::map<std::string, MyBaseImage*>& MyBaseImage::registry()
{
    // Never destroyed, so an image that outlives static destruction can still leave it.
    static auto* images = new std::map<std::string, MyBaseImage*>;
    return *images;
}

MyBaseImage::~MyBaseImage()
{
    auto& images = registry();
    // Goes through the whole map and compares pointers, because one image may be registered under
    // several names, or under one that m_name no longer holds.
    for (auto it = images.begin(); it != images.end();) {
        if (it->second == this)
            it = images.erase(it);
        else
            ++it;
    }
}

// The registry does not own the image, and a later image of the same name takes over the entry.
void MyBaseImage::registerMe() { registry()[m_name] = this; }

void MyBaseImage::registerMe(std::string const& name) { registry()[name] = this; }

MyBaseImage* MyBaseImage::findMyImage(std::string const& name)
{
    auto& images = registry();
    // Uses find because operator[] would insert a null entry, which freeAll would then call freeMe
    // on.
    auto it = images.find(name);
    return it == images.end() ? nullptr : it->second;
}

void MyBaseImage::freeAll()
{
    // freeMe must not destroy an image, as the destructor would erase entries while this loop
    // walks them. An image with two names is called twice.
    for (auto& entry : registry())
        entry.second->freeMe();
}

}  // namespace mylb
