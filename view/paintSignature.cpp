/*
 * Reduces one pass of drawing calls to a 64-bit hash. A pass begins with reset(); the overrides
 * then feed an operation tag and their arguments through addAll and add into mix, and value()
 * gives the result. The order of calls counts as well as their content. Pictures enter by address,
 * so the number has meaning only while those objects live. The text width cache is kept from one
 * pass to the next.
 */
#include "view/paintSignature.h"

#include <cstring>

namespace {

// Operation tags, so that two different calls with the same numbers differ.
enum Op : std::int64_t {
    TILE = 1,
    RECTANGLE,
    ELLIPSE,
    OUTLINE,
    POLYGON,
    IMAGE,
    SCALED_IMAGE,
    LINE,
    TEXT,
    BOXED_TEXT,
    PEN,
    TEXT_COLOUR,
    TEXT_STYLE,
    FONT,
    HEXAGON,
};

}  // namespace

void PaintSignature::reset(int width, int height)
{
    // With no painter the inherited font hooks update just m_font, which getTextWidth needs.
    m_pPainter = nullptr;
    m_hash = START;
    // Default state keeps colours and fonts left by the last pass out of this one. It is set after
    // the hash restarts, so anything the change hooks add counts towards the new pass.
    setState(mylb::MyGraphicsState{});
    m_width = width;
    m_height = height;
    addAll({width, height});
}

// The shifted copies of the hash make the result depend on order. For one starting hash two
// different n cannot collide, because adding, xor and multiplying by an odd number can each be
// undone modulo 2^64.
std::uint64_t PaintSignature::mix(std::uint64_t hash, std::int64_t n)
{
    hash ^= static_cast<std::uint64_t>(n) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * FNV_PRIME;
}

void PaintSignature::add(std::int64_t n) { m_hash = mix(m_hash, n); }

void PaintSignature::add(double d)
{
    std::int64_t bits = 0;
    // The bit pattern is taken because converting to an integer would turn 0.25 and 0.5 both into
    // 0.
    std::memcpy(&bits, &d, sizeof bits);
    add(bits);
}

void PaintSignature::add(char const* text)
{
    if (!text)
        text = "";
    for (char const* c = text; *c; ++c) {
        // The cast keeps a byte above 127 from being sign-extended where char is signed.
        m_hash ^= static_cast<unsigned char>(*c);
        m_hash *= FNV_PRIME;
    }
    // The length marks where a text ends, so "ab" then "c" feeds different numbers from "a" then
    // "bc".
    add(static_cast<std::int64_t>(std::strlen(text)));
}

void PaintSignature::add(mylb::BaseColorItem const& item)
{
    addAll({item.m_direction, item.m_count, item.m_borderWidth});
    // The first colour is drawn even when the count is 0, so at least one stop is included. Three
    // stops read 12 doubles, which m_colors must hold.
    const int stops = item.m_count > 1 ? item.m_count : 1;
    if (item.m_colors)
        for (int i = 0; i < 4 * stops; ++i)
            add(item.m_colors[i]);
    if (item.m_borderColor)
        for (int i = 0; i < 3; ++i)
            add(item.m_borderColor[i]);
}

void PaintSignature::addText(char const* text)
{
    add(text);
    // The same words in another colour, size or style make a different picture, so the text state
    // goes in with them.
    addAll({m_textColor.r, m_textColor.g, m_textColor.b, m_textHeight, m_bold, m_italic});
}

void PaintSignature::addAll(std::initializer_list<std::int64_t> values)
{
    for (std::int64_t v : values)
        add(v);
}

void PaintSignature::drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image)
{
    addAll({TILE, x, y, w, h, reinterpret_cast<std::intptr_t>(&image)});
}

void PaintSignature::drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    addAll({RECTANGLE, x, y, w, h});
    add(item);
}

void PaintSignature::drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    addAll({ELLIPSE, x, y, w, h});
    add(item);
}

void PaintSignature::drawRectangle(int x, int y, int w, int h, int r, int g, int b, int width)
{
    addAll({OUTLINE, x, y, w, h, r, g, b, width});
}

void PaintSignature::drawPolygon(mylb::MyPoint<int>* points, int count, mylb::BaseColorItem& item)
{
    addAll({POLYGON, count});
    // With null points no corner is read, though the count is still part of the number.
    for (int i = 0; points && i < count; ++i)
        addAll({points[i].x, points[i].y});
    add(item);
}

void PaintSignature::drawImage(mylb::MyBaseImage* image, int x, int y)
{
    addAll({IMAGE, reinterpret_cast<std::intptr_t>(image), x, y});
}

void PaintSignature::drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h)
{
    addAll({SCALED_IMAGE, reinterpret_cast<std::intptr_t>(image), x, y, w, h});
}

void PaintSignature::drawLine(int x1, int y1, int x2, int y2)
{
    // A line is drawn with the surface's pen, so its colour and width belong to the call.
    addAll({LINE, x1, y1, x2, y2, m_penColor.r, m_penColor.g, m_penColor.b, m_penWidth});
}

int PaintSignature::getTextWidth(char const* text)
{
    if (!text || !*text)
        return 0;
    // Measuring is the costly part of a pass: each text is measured once per font.
    std::string key = std::to_string(m_textHeight) + (m_bold ? "b" : "") + (m_italic ? "i" : "") + '|' + text;
    // The key holds the values m_font is set from: "Ab" at height 12 in bold is stored under
    // "12b|Ab".
    auto found = m_widths.find(key);
    if (found != m_widths.end())
        return found->second;
    // The test precedes the insertion, so the map holds at most MAX_WIDTHS + 1 entries. Clearing
    // it costs no more than measuring again.
    if (m_widths.size() > MAX_WIDTHS)
        m_widths.clear();
    const int width = MyQTGraphics::getTextWidth(text);
    m_widths.emplace(std::move(key), width);
    return width;
}

void PaintSignature::drawText(int x, int y, char const* text)
{
    addAll({TEXT, x, y});
    addText(text);
}

void PaintSignature::drawText(int x, int y, int w, int h, char const* text, unsigned int flags)
{
    addAll({BOXED_TEXT, x, y, w, h, flags});
    addText(text);
}

void PaintSignature::onPenColorChange() { addAll({PEN, m_penColor.r, m_penColor.g, m_penColor.b, m_penWidth}); }

void PaintSignature::onTextColorChange() { addAll({TEXT_COLOUR, m_textColor.r, m_textColor.g, m_textColor.b}); }

void PaintSignature::onTextStyleChange()
{
    // The base hook has to run so that later widths are measured with the new weight and slant.
    MyQTGraphics::onTextStyleChange();
    addAll({TEXT_STYLE, m_bold, m_italic});
}

void PaintSignature::setFontValues()
{
    MyQTGraphics::setFontValues();
    add(FONT);
    add(m_fontName.c_str());
    // Without the cast an int would match the std::int64_t and double overloads equally well and
    // the call would not compile.
    add(static_cast<std::int64_t>(m_textHeight));
}

void PaintSignature::drawH(int x, int y, int w, mylb::BaseColorItem const& item)
{
    addAll({HEXAGON, x, y, w});
    add(item);
}
