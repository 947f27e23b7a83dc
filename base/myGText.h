// Rich text on the drawing surface: words with line breaks at the right margin,
// paragraphs, bold, headings, clickable links, numbered lists, coloured discs, inline
// images and items, tables, and sections shown or hidden by tags.
//
// The markup: commands in parentheses ("(p)", "(br)", "(b)", "(/b)", "(h1)".."(/h3)",
// "(a)".."(/a)", "(space)", "(ul)", "(li)", "(circle size=N,clr=C,clr1=C1)",
// "(table width=W)", "(th)", "(/th)", "(tr)", "(/tr)", "(td)", "(/td)", "(/table)",
// "(android)", "(/android)", "(not_ios)", "(/not_ios)"), images and items in braces
// ("{name}") and fields in brackets ("[field]") that the subclass expands first.
#pragma once

#include <string>
#include <vector>

#include "base/myGraphics.h"
#include "base/myGrid.h"

namespace mylb {

// One clickable area; the bounds are inclusive.
struct MyTextLink {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string text;
};

// A parsed command: "(name attr=value, attr2=value2)".
class MyTextCommand {
public:
    static constexpr int MAX_ATTRIBUTES = 10;
    static constexpr size_t MAX_ATTRIBUTE_TEXT = 80;

    struct Attribute {
        std::string name;
        std::string value;
    };

    // A text of two or more characters in brackets is split into its name (up to the
    // first blank or tab) and attributes; any other text is a name without attributes.
    void process(char const* text);
    // Splits at every "," into name=value pairs (each part cut to 80 characters and
    // trimmed); a piece without "=" is a name (cut, not trimmed) with an empty value.
    // At most ten attributes are kept.
    void getAttributes(std::string const& text);
    // The attribute text after the name, or null when there is none.
    char const* getCmdAttr() const;
    // Whether the text after the name is only name=value attributes (or nothing): "(a)"
    // and "(circle size=8)" are markup, "(a capture counts as one)" is words in brackets.
    bool isMarkup() const;
    // The value of the attribute of that name (any case), or null.
    char const* getAttribute(char const* name) const;

    std::string m_text;    // the whole command text
    std::string m_buffer;  // the text between the brackets
    std::string m_name;
    Attribute m_attributes[MAX_ATTRIBUTES];
    int m_attrCount = 0;
    bool m_nameEndsAtBlank = false;

private:
    size_t m_attrStart = std::string::npos;
};

class MyGText {
public:
    static constexpr char const* tag_p = "(p)";
    static constexpr char const* tag_br = "(br)";
    static constexpr char const* tag_b_s = "(b)";
    static constexpr char const* tag_b_e = "(/b)";
    static constexpr char const* tag_h1_s = "(h1)";
    static constexpr char const* tag_h1_e = "(/h1)";
    static constexpr char const* tag_h2_s = "(h2)";
    static constexpr char const* tag_h2_e = "(/h2)";
    static constexpr char const* tag_h3_s = "(h3)";
    static constexpr char const* tag_h3_e = "(/h3)";
    static constexpr int MAX_TABLES = 3;

    MyGText();
    virtual ~MyGText();

    // The user clicked a link; text is the link's visible text.
    virtual void onWebLink(char const* text) = 0;
    // Expands the [field] markup of the normalised text before layout.
    virtual void decodeText(std::string& text) = 0;
    // May rewrite an image name before it is looked up.
    virtual void decodeImage(std::string& name) = 0;
    // Draws a named item that is not a registered image at (x, baseline y); returns its
    // width.
    virtual int drawItem(char const* /*name*/, int /*x*/, int /*y*/) { return 0; }
    // For a tag of the subclass: whether the text after it is shown.
    virtual bool isShowText(char const* /*tag*/) { return true; }
    // Whether a bracketed word is a show/hide tag of the subclass (exact case).
    virtual bool isTag(char const* /*tag*/) { return false; }

    // Takes the first colour box of the named style (an empty name means Desert).
    void applyStyle(std::string const& name);
    void setSize(int w, int h);
    void newLine();
    // Where text has to be cut so that the part before it fits the line at the cursor:
    // its whole length when it fits, 0 when no break position fits. Ends the text there.
    int wrap(char* text);
    // Calls onWebLink for the first recorded link that holds the point.
    void onClick(int x, int y);
    // Draws one word (which may hold blanks) at the cursor, breaking lines as needed.
    void drawString(std::string const& word);
    // Lays out and draws a whole text.
    void drawText(char const* text);
    // Lays out a text as drawText would, drawing nothing (images and items count by their
    // width, tables by nothing); returns the bottom of its last line.
    int measure(char const* text);

    int linkCount() const { return static_cast<int>(m_links.size()); }

    int m_textHeight = 12;
    int m_defaultTextHeight = 12;
    std::vector<MyTextLink> m_links;  // the links of the last drawText
    int m_maxItemHeight = 0;          // the tallest image on the current line
    MyGraphics* m_graphics = nullptr;
    MyColorBox m_colorBox;
    std::string m_styleName;
    MyGTextGrid m_tables[MAX_TABLES];
    int m_linkStartX = 0;
    int m_linkStartY = 0;
    int m_x = 0;
    int m_y = 0;  // the baseline of the current line
    int m_width = 0;
    int m_height = 0;
    int m_lineGap = 10;
    int m_margin = 10;  // left margin, and the right margin's distance from m_width
    int m_top = 24;     // baseline of the first line
    int m_listCounter = 0;

private:
    // The break position of a word that does not fit at the cursor (0 when none).
    size_t breakPosition(std::string const& word);
    // The first break position of a word, whether it fits or not (0 when none).
    static size_t firstBreak(std::string const& word);
    // Executes a complete command; any other bracketed word is drawn as text.
    void execute(std::string const& word);
    void drawImageNamed(std::string name);
    void drawCircle(MyTextCommand const& cmd);

    // State of one drawText.
    bool m_measuring = false;
    bool m_shown = true;
    bool m_inTable = false;
    int m_tableCount = 0;
    int m_savedTextHeight = 12;
    std::string m_lastCell;
    std::string m_pendingLink;
};

// Turns the markup into HTML in place: (p), (br), (b), (/b), (h1)..(/h3) become tags,
// every {...} section is left out, and a backslash before an apostrophe is dropped.
// Returns the new length.
int myTextToHTML(char* text);

}  // namespace mylb
