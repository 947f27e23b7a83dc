/*
 * Lays out and draws text with bracketed markup on the surface in m_graphics. drawText cleans the
 * text, lets the subclass expand it, then scans it character by character, gathering a word that a
 * bracket or brace hands to drawString, execute or drawImageNamed. These share the cursor (m_x,
 * m_y), the tallest item of the line and the shown and in-table flags, which drawText resets for
 * every text. measure takes the same path with m_measuring set, so both break lines alike. onClick
 * works on the links the last layout recorded, while myTextToHTML stands apart and rewrites a
 * buffer in place.
 */
#include "base/myGText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "base/myString.h"

namespace mylb {

// --- MyTextCommand ------------------------------------------------------------------

void MyTextCommand::process(char const* text)
{
    // Everything from an earlier command is reset first, so one object can parse several texts.
    // "(circle size=8,clr=red)" gives the name "circle" and the attributes size=8 and clr=red.
    m_text = text ? text : "";
    m_attrCount = 0;
    m_nameEndsAtBlank = false;
    m_attrStart = std::string::npos;
    const size_t n = m_text.size();
    // The length test also keeps n - 2 below from wrapping around; "()" passes and gives an empty
    // name.
    if (n < 2 || m_text.front() != '(' || m_text.back() != ')') {
        m_buffer.clear();
        m_name = m_text;
        return;
    }
    m_buffer = m_text.substr(1, n - 2);
    const size_t blank = m_buffer.find_first_of(" \t");
    if (blank == std::string::npos) {
        m_name = m_buffer;
        return;
    }
    m_name = m_buffer.substr(0, blank);
    m_nameEndsAtBlank = true;
    const size_t rest = m_buffer.find_first_not_of(' ', blank + 1);
    // With nothing but blanks after the name, as in "(a )", m_attrStart stays npos and the command
    // counts as having no attributes.
    if (rest == std::string::npos)
        return;
    m_attrStart = rest;
    getAttributes(m_buffer.substr(rest));
}

void MyTextCommand::getAttributes(std::string const& text)
{
    size_t start = 0;
    // Appends at m_attrCount, which process has set to 0. For "size=8,clr=red" the first comma is
    // at 6, so the first piece is "size=8" and the next starts at 7.
    while (m_attrCount < MAX_ATTRIBUTES) {
        const size_t comma = text.find(',', start);
        const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        Attribute& attr = m_attributes[m_attrCount++];
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) {
            attr.name = piece.substr(0, MAX_ATTRIBUTE_TEXT);
            attr.value.clear();
        } else {
            // The first "=" splits the piece, so a value may hold further ones. The cut comes
            // before the trim, so leading blanks count towards the 80 characters.
            attr.name = trim(piece.substr(0, eq).substr(0, MAX_ATTRIBUTE_TEXT));
            attr.value = trim(piece.substr(eq + 1).substr(0, MAX_ATTRIBUTE_TEXT));
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
}

char const* MyTextCommand::getCmdAttr() const
{
    // The pointer leads into m_buffer and holds only until the next process call.
    return m_attrStart == std::string::npos ? nullptr : m_buffer.c_str() + m_attrStart;
}

bool MyTextCommand::isMarkup() const
{
    char const* attrs = getCmdAttr();
    if (!attrs)
        return true;
    // Reads the raw text because m_attributes cannot tell "big" from "big=" and drops pieces after
    // the tenth. One piece without "=" is enough to make the whole command plain words.
    for (char const* piece = attrs; piece;) {
        char const* comma = std::strchr(piece, ',');
        const std::string part(piece, comma ? comma : piece + std::strlen(piece));
        if (part.find('=') == std::string::npos)
            return false;
        piece = comma ? comma + 1 : nullptr;
    }
    return true;
}

char const* MyTextCommand::getAttribute(char const* name) const
{
    // When a name occurs twice, the first one wins.
    for (int i = 0; i < m_attrCount; ++i)
        if (strcasecmp(m_attributes[i].name.c_str(), name) == 0)
            return m_attributes[i].value.c_str();
    return nullptr;
}

// --- MyGText ------------------------------------------------------------------------

MyGText::MyGText() = default;

MyGText::~MyGText() = default;

void MyGText::applyStyle(std::string const& name)
{
    MyStyle const* style = MyStyle::getStyle(name);
    // The assignment copies the colours into m_colorBox's own storage, so later changes to the
    // style do not reach it.
    m_styleName = style->m_name;
    m_colorBox = style->m_background;
}

void MyGText::setSize(int w, int h)
{
    m_width = w;
    m_height = h;
}

void MyGText::newLine()
{
    // With a text height of 12, a gap of 10 and an image 40 high on the line, the baseline moves
    // down by 50; without the image by 22.
    m_y += std::max(m_maxItemHeight, m_textHeight) + m_lineGap;
    m_x = m_margin;
    m_maxItemHeight = 0;
}

namespace {

// A line may break after one of these marks, or before an opening bracket.
bool isMark(char c) { return c == ')' || c == ',' || c == '.' || c == ';'; }

// Where a line may break at word[i]: after a mark, before a bracket or at a blank (which
// the line does not keep); 0 when not there.
size_t cutAt(std::string const& word, size_t i)
{
    // A mark stays on the line it ends: in "a,b" the comma at 1 gives 2. A blank or bracket goes
    // to the remainder, so its own index is returned; at index 0 that equals "no break".
    if (isMark(word[i]))
        return i + 1;
    if (word[i] == ' ' || word[i] == '(')
        return i;
    return 0;
}

// Commands match in any case, so "(BR)" works like "(br)".
bool sameText(std::string const& a, char const* b) { return strcasecmp(a.c_str(), b) == 0; }

bool isIgnoredWord(std::string const& w) { return w == "(large)" || w == "(/large)" || w == "(fi6)" || w == "(/fi6)"; }

}  // namespace

size_t MyGText::breakPosition(std::string const& word)
{
    const int limit = m_width - m_margin;
    // The rightmost break whose leading part fits: the parts grow with the break, so the
    // search ends at the first that does not fit.
    size_t best = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const size_t cut = cutAt(word, i);
        // A cut at the very end is no break, as callers have already found the whole word too
        // wide. In "a, b" the comma and the blank both give 2, and the second is skipped to save a
        // width measurement.
        if (cut == 0 || cut >= word.size() || cut == best)
            continue;
        if (m_x + m_graphics->getTextWidth(word.substr(0, cut).c_str()) > limit)
            break;
        best = cut;
    }
    return best;
}

size_t MyGText::firstBreak(std::string const& word)
{
    for (size_t i = 0; i < word.size(); ++i) {
        const size_t cut = cutAt(word, i);
        if (cut > 0 && cut < word.size())
            return cut;
    }
    return 0;
}

int MyGText::wrap(char* text)
{
    if (!text || !m_graphics)
        return 0;
    const std::string word(text);
    if (m_x + m_graphics->getTextWidth(text) <= m_width - m_margin)
        return static_cast<int>(word.size());
    // With no fitting break the cut is 0 and text becomes empty. The character at the cut is
    // overwritten by the terminator, so a caller that goes on with the remainder needs its own
    // copy.
    const size_t cut = breakPosition(word);
    text[cut] = '\0';
    return static_cast<int>(cut);
}

void MyGText::drawString(std::string const& word)
{
    if (!m_graphics || word.empty() || isIgnoredWord(word))
        return;
    MyGraphics& g = *m_graphics;
    const int limit = m_width - m_margin;
    std::string rest = word;
    // Each pass returns, moves a part-filled line on to a fresh one, or removes at least one
    // character, so the loop ends.
    for (;;) {
        // A line never starts with a blank.
        if (m_x <= m_margin)
            rest.erase(0, rest.find_first_not_of(' '));
        // A word of blanks alone at the line start is gone by now: the search gives npos, and
        // erase then removes everything.
        if (rest.empty())
            return;
        const int w = g.getTextWidth(rest.c_str());
        if (m_x + w <= limit) {
            if (!m_measuring)
                g.drawText(m_x, m_y, rest.c_str());
            m_x += w;
            return;
        }
        size_t cut = breakPosition(rest);
        // With a width of 200 and a margin of 10 the limit is 190. If the cursor is at 150 and the
        // first part is 60 wide, nothing fits, and the same text is tried again from x = 10.
        if (cut == 0 && m_x > m_margin) {
            // Nothing fits after what the line holds: the word starts the next line.
            newLine();
            continue;
        }
        if (cut == 0) {
            // Not even the first part fits a whole line: it goes beyond the margin.
            cut = firstBreak(rest);
            // Without any break the word is drawn whole. The cursor ends beyond the limit, so the
            // next word drawn starts a new line.
            if (cut == 0) {
                if (!m_measuring)
                    g.drawText(m_x, m_y, rest.c_str());
                m_x += w;
                return;
            }
        }
        if (!m_measuring)
            g.drawText(m_x, m_y, rest.substr(0, cut).c_str());
        newLine();
        // The next line starts with the next word, not with the blanks before it.
        rest.erase(0, rest.find_first_not_of(' ', cut));
        if (rest.empty())
            return;
    }
}

void MyGText::onClick(int x, int y)
{
    for (auto const& link : m_links) {
        if (link.left <= x && x <= link.right && link.top <= y && y <= link.bottom) {
            // The text handed over belongs to m_links, which the next drawText or measure clears.
            onWebLink(link.text.c_str());
            return;
        }
    }
}

void MyGText::drawImageNamed(std::string name)
{
    MyGraphics& g = *m_graphics;
    decodeImage(name);
    MyBaseImage* image = MyBaseImage::findMyImage(name);
    if (!image) {
        // An item is about two text heights wide; it is drawn only to know its width.
        m_x += m_measuring ? 2 * m_textHeight : drawItem(name.c_str(), m_x, m_y);
        return;
    }
    // The image stands on the baseline, so its top is at m_y - h. Scaled sizes are truncated: 25
    // at a scale of 0.5 gives 12.
    int w = image->getWidth();
    int h = image->getHeight();
    if (image->m_scaled) {
        w = static_cast<int>(w * image->m_scale);
        h = static_cast<int>(h * image->m_scale);
        if (!m_measuring)
            g.drawImage(image, m_x, m_y - h, w, h);
    } else if (!m_measuring) {
        g.drawImage(image, m_x, m_y - h);
    }
    m_x += w;
    // newLine and "(p)" move the baseline down by at least this height.
    m_maxItemHeight = std::max(m_maxItemHeight, h);
}

void MyGText::drawCircle(MyTextCommand const& cmd)
{
    char const* size = cmd.getAttribute("size");
    const int n = size ? std::atoi(size) : 8;
    // A size that is not a number reads as 0, so it draws nothing and leaves the cursor where it
    // is.
    if (n < 2)
        return;
    int top[3] = {0, 0, 0};
    int bottom[3] = {255, 255, 255};
    // clr colours both ends of the gradient and clr1 then replaces the lower one, so clr alone
    // gives a plain disc. Without either, the disc runs from black to white.
    if (char const* clr = cmd.getAttribute("clr")) {
        stringToColor(clr, top[0], top[1], top[2]);
        std::copy(top, top + 3, bottom);
    }
    if (char const* clr1 = cmd.getAttribute("clr1"))
        stringToColor(clr1, bottom[0], bottom[1], bottom[2]);
    MyColorBox disc;
    disc.setGradient(top[0], top[1], top[2], bottom[0], bottom[1], bottom[2], 0);
    if (!m_measuring)
        m_graphics->drawEllipse(m_x, m_y - n / 2, n, n, disc);
    m_x += n + 2;
}

void MyGText::execute(std::string const& word)
{
    MyGraphics& g = *m_graphics;
    MyTextCommand cmd;
    cmd.process(word.c_str());
    // This test comes before the name is looked at, so "(a capture)" does not open a link although
    // its name is "a".
    if (!cmd.isMarkup()) {
        // Words in brackets, such as "(a capture counts as one move)": text.
        drawString(word);
        return;
    }
    std::string const& name = cmd.m_name;
    // Each finished table uses up a slot. Once all three are used this is null, the table commands
    // do nothing, m_inTable stays false and the cell words are drawn as ordinary text.
    MyGTextGrid* table = m_tableCount < MAX_TABLES ? &m_tables[m_tableCount] : nullptr;

    if (sameText(word, tag_p)) {
        // A line break plus half a text height: at height 12 and gap 10 the baseline moves 28,
        // against 22 for "(br)".
        m_y += std::max(m_maxItemHeight, m_textHeight) + m_textHeight / 2 + m_lineGap;
        m_x = m_margin;
        m_maxItemHeight = 0;
    } else if (sameText(word, tag_br)) {
        newLine();
    } else if (sameText(word, tag_b_s) || sameText(word, tag_b_e)) {
        // m_bold is written directly, so the surface has to be told through onTextStyleChange.
        g.m_bold = sameText(word, tag_b_s);
        g.onTextStyleChange();
    } else if (sameText(word, tag_h1_s) || sameText(word, tag_h2_s) || sameText(word, tag_h3_s)) {
        // Only one height is saved, so headings do not nest. From a default of 12 the three levels
        // give 18, 16 and 14; drawText passes the new height to the surface after this method
        // returns.
        m_savedTextHeight = m_textHeight;
        m_textHeight = m_defaultTextHeight + (sameText(word, tag_h1_s) ? 6 : sameText(word, tag_h2_s) ? 4 : 2);
    } else if (sameText(word, tag_h1_e) || sameText(word, tag_h2_e) || sameText(word, tag_h3_e)) {
        m_textHeight = m_savedTextHeight;
    } else if (sameText(name, "a")) {
        g.setTextColor(0, 0, 255);
        m_linkStartX = m_x;
        m_linkStartY = m_y;
    } else if (sameText(name, "/a")) {
        MyTextLink link;
        link.left = m_linkStartX;
        link.top = m_linkStartY - g.m_textHeight;
        link.right = m_x;
        link.bottom = m_y + g.m_textHeight;
        // In "(a)Home(/a)" drawText stored "Home" in m_pendingLink when it met the bracket of
        // "(/a)", before this command ran.
        link.text = m_pendingLink;
        m_links.push_back(std::move(link));
        g.setTextColor(0, 0, 0);
    } else if (sameText(name, "space")) {
        m_x += g.getTextWidth(" ");
    } else if (sameText(word, "(ul)")) {
        m_listCounter = 0;
    } else if (sameText(word, "(li)")) {
        ++m_listCounter;
        if (!m_measuring)
            g.drawText(m_x, m_y, std::to_string(m_listCounter).c_str());
        // The step is the same for every number, so the texts after 1 and after 10 start equally
        // far from their numbers.
        m_x += g.getTextWidth("%%%");
    } else if (sameText(name, "circle")) {
        drawCircle(cmd);
    } else if (sameText(name, "table")) {
        if (table) {
            table->clear();
            char const* width = cmd.getAttribute("width");
            const int w = width ? std::atoi(width) : 0;
            table->m_left = m_x;
            table->m_top = m_y;
            // Without a usable width the table takes m_width less the cursor's x on both sides:
            // 280 for a width of 300 and x = 10.
            table->setSize(w > 0 ? w : m_width - 2 * m_x, 0);
            m_inTable = true;
        }
    } else if (sameText(name, "th") || sameText(name, "/tr") || sameText(name, "td")) {
        // structure only
    } else if (sameText(name, "/th")) {
        // The closing tag adds the cell, because m_lastCell then holds the words between the two
        // tags.
        if (table)
            table->addCol(m_lastCell);
    } else if (sameText(name, "tr")) {
        if (table)
            table->startRow();
    } else if (sameText(name, "/td")) {
        if (table)
            table->addData(m_lastCell);
    } else if (sameText(name, "/table")) {
        if (table) {
            table->redraw();
            if (!m_measuring) {
                table->paint(g);
                m_y = table->m_bottom;
            }
            m_x = 0;
            ++m_tableCount;
            m_inTable = false;
        }
    } else if (sameText(word, "(android)")) {
        m_shown = false;
    } else if (sameText(word, "(not_ios)")) {
        m_shown = true;
    } else if (isIgnoredWord(word)) {
        // ignored
    } else {
        drawString(word);
    }
}

void MyGText::drawText(char const* text)
{
    if (!m_graphics)
        return;
    MyGraphics& g = *m_graphics;
    m_textHeight = m_defaultTextHeight;
    g.setTextHeight(m_textHeight);

    // Normalise: tabs and line feeds become blanks, other control characters go, two
    // backslashes give one and any other backslash goes. Bytes of 128 and above (UTF-8)
    // stay.
    std::string buf;
    for (char const* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\t' || c == '\n')
            buf += ' ';
        else if (c == '\\') {
            if (p[1] == '\\') {
                buf += '\\';
                ++p;
            }
        } else if (c < 32 || c == 127)
            continue;
        else
            buf += static_cast<char>(c);
    }
    // Runs after the cleaning and before the scan, so markup it puts in is executed like the rest,
    // while control characters it adds are not removed.
    decodeText(buf);

    // Bold and the text colour belong to the surface and are not reset here, so an unclosed "(b)"
    // carries over into the next text.
    m_links.clear();
    m_x = m_margin;
    m_y = m_top;
    m_maxItemHeight = 0;
    m_listCounter = 0;
    m_shown = true;
    m_inTable = false;
    m_tableCount = 0;
    m_savedTextHeight = m_defaultTextHeight;
    m_lastCell.clear();
    m_pendingLink.clear();
    // Every text lays out its own tables.
    for (auto& table : m_tables)
        table.clear();

    std::string word;
    for (size_t i = 0; i < buf.size(); ++i) {
        const char c = buf[i];
        switch (c) {
        case ' ':
            // Only the last blank of a run is kept.
            if (i + 1 >= buf.size() || buf[i + 1] != ' ')
                word += ' ';
            break;
        case '(':
            // Must come before word is restarted: "(/td)", "(/th)" and "(/a)" use the text in
            // front of them. A bracket left open is flushed as text too: "(see (b)" draws "(see "
            // first.
            m_lastCell = word;
            if (m_shown) {
                m_pendingLink = word;
                // Inside a table the words are its cells, painted by the table.
                if (!m_inTable)
                    drawString(word);
            }
            word = "(";
            break;
        case ')':
            word += ')';
            // Show and hide tags are tested before m_shown, otherwise a hidden section could never
            // be ended. Other commands inside it are not executed.
            if (isTag(word.c_str())) {
                m_shown = isShowText(word.c_str());
            } else if (word == "(/android)" || word == "(/not_ios)") {
                m_shown = true;
            } else if (!m_shown) {
                break;  // hidden: the word goes on
            } else {
                // A ")" without an opening bracket gets here too, and execute draws such a word as
                // text.
                execute(word);
                g.setTextHeight(m_textHeight);
            }
            word.clear();
            break;
        case '{':
            if (m_shown && !m_inTable)
                drawString(word);
            word.clear();
            break;
        case '}':
            if (m_shown)
                drawImageNamed(word);
            word.clear();
            break;
        default:
            word += c;
        }
    }
    if (m_shown && !m_inTable)
        drawString(word);
}

int MyGText::measure(char const* text)
{
    if (!m_graphics)
        return 0;
    // Even when measuring, commands change the surface's height, bold and colours, so these are
    // saved and put back. m_links and the cursor are not: afterwards they hold the measured
    // layout.
    const MyGraphicsState state = m_graphics->state();
    m_measuring = true;
    drawText(text);
    m_measuring = false;
    m_graphics->setState(state);
    // The last line's baseline and the descent below it.
    return m_y + std::max(m_maxItemHeight, m_textHeight) / 3;
}

// --- HTML ---------------------------------------------------------------------------

int myTextToHTML(char* text)
{
    if (!text)
        return 0;
    static char const* const kPairs[][2] = {
        {"(p)", "<p>"},     {"(br)", "<br>"}, {"(b)", "<b>"},     {"(/b)", "</b>"}, {"(h1)", "<h1>"},
        {"(/h1)", "</h1>"}, {"(h2)", "<h2>"}, {"(/h2)", "</h2>"}, {"(h3)", "<h3>"}, {"(/h3)", "</h3>"},
    };
    std::string s(text);
    // Every replacement is as long as its pattern, so the text never grows.
    for (auto const& pair : kPairs)
        replace(s, pair[0], pair[1], 100, s.size());

    // out never passes the read position, so the result and its terminator fit the caller's
    // buffer. A "{" without a "}" drops the rest of the text.
    size_t out = 0;
    bool inBraces = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (inBraces) {
            if (c == '}')
                inBraces = false;
            continue;
        }
        if (c == '{') {
            inBraces = true;
            continue;
        }
        if (c == '}')
            continue;
        // Only the backslash is skipped; the apostrophe is copied on the next pass.
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == '\'')
            continue;
        text[out++] = c;
    }
    text[out] = '\0';
    return static_cast<int>(out);
}

}  // namespace mylb
