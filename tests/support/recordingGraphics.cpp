/*
 * Replaces painting with a log: each drawing call or state hook goes through record(), which
 * appends an entry with a copy of the current colours, pen and font state. The caller then adds
 * what is special to its operation, such as an image name, a text or the colours of an item. Tests
 * read the log back as entries, as strings or as bare texts, in call order. Text widths come from
 * a fixed rule, so layouts do not depend on installed fonts.
 */
#include "support/recordingGraphics.h"

#include <sstream>

namespace zutest {

// Colours, flags and the surface state are left out, so two fills that differ only in colour give
// the same string.
std::string GCall::str() const
{
    std::ostringstream out;
    out << op << '(';
    for (size_t i = 0; i < args.size(); ++i)
        out << (i ? "," : "") << args[i];
    // Texts are quoted even when empty, so a null text drawn at 1,2 reads text(1,2,"").
    if (op == "text" || op == "textIn")
        out << ",\"" << text << '"';
    if (!image.empty())
        out << (args.empty() ? "" : ",") << image;
    out << ')';
    return out.str();
}

RecordingGraphics::RecordingGraphics(int width, int height)
{
    m_width = width;
    m_height = height;
    m_alwaysNotify = false;
}

// The returned reference points into calls and holds only until the next entry is added, since
// growth may move the entries. Callers therefore fill it in at once.
GCall& RecordingGraphics::record(char const* op, std::vector<int> args)
{
    GCall call;
    call.op = op;
    call.args = std::move(args);
    call.textColor = m_textColor;
    call.penColor = m_penColor;
    call.penWidth = m_penWidth;
    call.textHeight = m_textHeight;
    call.bold = m_bold;
    call.italic = m_italic;
    calls.push_back(std::move(call));
    return calls.back();
}

void RecordingGraphics::recordItem(GCall& call, mylb::BaseColorItem const& item)
{
    call.count = item.m_count;
    call.direction = item.m_direction;
    call.borderWidth = item.m_borderWidth;
    // At least one colour is read even for a count below 1, while call.count keeps the original
    // number. A count of 3 copies 12 doubles, so m_colors must hold four for each colour.
    const int n = item.m_count < 1 ? 1 : item.m_count;
    if (item.m_colors)
        call.colors.assign(item.m_colors, item.m_colors + 4 * n);
}

void RecordingGraphics::drawRectangle(int x, int y, int w, int h, mylb::MyBaseImage const& image)
{
    record("texture", {x, y, w, h}).image = image.m_name;
}

void RecordingGraphics::drawRectangle(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    recordItem(record("fill", {x, y, w, h}), item);
}

void RecordingGraphics::drawEllipse(int x, int y, int w, int h, mylb::BaseColorItem const& item)
{
    recordItem(record("ellipse", {x, y, w, h}), item);
}

void RecordingGraphics::drawRectangle(int x, int y, int w, int h, int r, int g, int b, int penWidth)
{
    record("outline", {x, y, w, h, r, g, b, penWidth});
}

void RecordingGraphics::drawPolygon(mylb::MyPoint<int>* points, int count, mylb::BaseColorItem& item)
{
    std::vector<int> args;
    // Null points leave the args empty, but the call is still recorded with its item.
    for (int i = 0; points && i < count; ++i) {
        args.push_back(points[i].x);
        args.push_back(points[i].y);
    }
    recordItem(record("polygon", std::move(args)), item);
}

void RecordingGraphics::drawImage(mylb::MyBaseImage* image, int x, int y)
{
    record("image", {x, y}).image = image ? image->m_name : std::string();
}

void RecordingGraphics::drawImage(mylb::MyBaseImage* image, int x, int y, int w, int h)
{
    record("imageIn", {x, y, w, h}).image = image ? image->m_name : std::string();
}

void RecordingGraphics::drawLine(int x1, int y1, int x2, int y2) { record("line", {x1, y1, x2, y2}); }

void RecordingGraphics::drawText(int x, int y, char const* text) { record("text", {x, y}).text = text ? text : ""; }

void RecordingGraphics::drawText(int x, int y, int w, int h, char const* text, unsigned int flags)
{
    GCall& call = record("textIn", {x, y, w, h});
    call.text = text ? text : "";
    call.flags = flags;
}

void RecordingGraphics::onPenColorChange() { record("pen", {}); }
void RecordingGraphics::onTextColorChange() { record("textColor", {}); }
void RecordingGraphics::onTextStyleChange() { record("style", {}); }
void RecordingGraphics::setFontValues() { record("font", {}); }

int RecordingGraphics::widthOf(char const* text, int textHeight)
{
    int chars = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); p && *p; ++p)
        if ((*p & 0xC0) != 0x80)
            ++chars;
    return chars * (textHeight / 2);
}

int RecordingGraphics::getTextWidth(char const* text) { return widthOf(text, m_textHeight); }

void RecordingGraphics::drawH(int x, int y, int r, mylb::BaseColorItem const& item)
{
    recordItem(record("hex", {x, y, r}), item);
}

std::vector<GCall> RecordingGraphics::find(std::string const& op) const
{
    std::vector<GCall> out;
    for (auto const& c : calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

std::vector<std::string> RecordingGraphics::trace(std::string const& ops) const
{
    std::vector<std::string> out;
    // The commas around both sides force whole names to match: "line,text" becomes ",line,text,",
    // which does not contain ",textIn,". A space after a comma in ops would prevent the match.
    const std::string wanted = "," + ops + ",";
    for (auto const& c : calls)
        if (ops.empty() || wanted.find("," + c.op + ",") != std::string::npos)
            out.push_back(c.str());
    return out;
}

std::vector<std::string> RecordingGraphics::texts() const
{
    std::vector<std::string> out;
    for (auto const& c : calls)
        if (c.op == "text" || c.op == "textIn")
            out.push_back(c.text);
    return out;
}

}  // namespace zutest
