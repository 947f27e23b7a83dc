/*
 * Runs MyGText, which lays out bracket markup as drawing calls, on a graphics object that records
 * the calls, and compares them with expected positions. A test builds a recorder and a TestText on
 * it, calls drawText and reads the result with trace, find or texts; reset empties the record
 * between two drawings. The numbers follow from fixed measures: a character is half as wide as the
 * text height, text starts at x 10 with its first baseline at 24, and a plain line break goes 22
 * lower. The last tests call the command parser and the HTML conversion directly.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/myGText.h"
#include "support/recordingGraphics.h"

using mylb::MyGText;
using mylb::MyTextCommand;
using zutest::FakeImage;
using zutest::RecordingGraphics;

namespace {

// Expands [game], maps the image name "logo" to "zu_logo.png", draws the item "stone"
// 20 pixels wide and knows the tag "(not_null_game)".
class TestText : public MyGText {
public:
    // Keeps a pointer to g, so the recorder must outlive the text; the tests declare it first. The
    // width sets where lines wrap.
    explicit TestText(RecordingGraphics& g, int width = 400)
    {
        m_graphics = &g;
        setSize(width, 300);
    }
    void onWebLink(char const* text) override { m_opened.push_back(text); }
    void decodeText(std::string& text) override
    {
        // Searches from the start after each replacement. It ends because the inserted word does
        // not contain the field again.
        for (size_t p; (p = text.find("[game]")) != std::string::npos;)
            text.replace(p, 6, "Chess");
    }
    void decodeImage(std::string& name) override
    {
        if (name == "logo")
            name = "zu_logo.png";
    }
    int drawItem(char const* name, int x, int y) override
    {
        // Records the call even for unknown names. The returned width moves the cursor, and 0
        // leaves it in place.
        m_items.push_back(std::string(name) + "@" + std::to_string(x) + "," + std::to_string(y));
        return std::strcmp(name, "stone") == 0 ? 20 : 0;
    }
    bool isTag(char const* tag) override { return std::strcmp(tag, "(not_null_game)") == 0; }
    bool isShowText(char const*) override { return m_showTag; }

    std::vector<std::string> m_opened;
    std::vector<std::string> m_items;
    // Answers isShowText: while false, the text after (not_null_game) is hidden.
    bool m_showTag = false;
};

std::vector<std::string> textCalls(RecordingGraphics const& g) { return g.trace("text"); }

}  // namespace

TEST(MyGText, LineBreaksAndParagraphs)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("Hello(br)World(p)Next");
    // (br): 12 + 10 lower; (p): 12 + 6 + 10 lower.
    EXPECT_EQ(textCalls(g),
              (std::vector<std::string>{"text(10,24,\"Hello\")", "text(10,46,\"World\")", "text(10,74,\"Next\")"}));
}

TEST(MyGText, WordsBreakAfterMarksOrAtBlanksAndOverflowWithoutBreaks)
{
    // At 6 pixels a character, "one two three" takes 78 of the 80 pixels and fits, while "aaaa
    // bbbb cccc" would take 84 and wraps. The blank at such a break is dropped, but "ab " keeps
    // its blank, since the bracketed words are drawn as a piece of their own.
    struct Case {
        char const* text;
        std::vector<std::string> drawn;
    } cases[] = {
        // 80 pixels (13 characters) fit between the margins of a 100-pixel text.
        {"abcdefghij,klmnopqrst", {"text(10,24,\"abcdefghij,\")", "text(10,46,\"klmnopqrst\")"}},
        {"aaaa bbbb cccc dddd", {"text(10,24,\"aaaa bbbb\")", "text(10,46,\"cccc dddd\")"}},
        {"abcdefghijklmnopqrstuvwxyz", {"text(10,24,\"abcdefghijklmnopqrstuvwxyz\")"}},
        {"one two three four five six seven",
         {"text(10,24,\"one two three\")", "text(10,46,\"four five six\")", "text(10,68,\"seven\")"}},
        // A word that does not fit after what the line holds starts the next line; a
        // line never ends with an opening bracket.
        {"ab (cdefghijklmn)", {"text(10,24,\"ab \")", "text(10,46,\"(cdefghijklmn)\")"}},
        {"abcdefghi (jklmnop)", {"text(10,24,\"abcdefghi \")", "text(10,46,\"(jklmnop)\")"}},
        // Too long for any line: it overflows up to its first break, then wraps again.
        {"abcdefghijklmnopq,rs tu", {"text(10,24,\"abcdefghijklmnopq,\")", "text(10,46,\"rs tu\")"}},
        // No wrapped line, nor a paragraph, starts with a blank.
        {"aaaa bbbb, cccc(p) dd", {"text(10,24,\"aaaa bbbb,\")", "text(10,46,\"cccc\")", "text(10,74,\"dd\")"}},
        {"abcdefghij, klmnopqrst", {"text(10,24,\"abcdefghij,\")", "text(10,46,\"klmnopqrst\")"}},
    };
    for (auto const& c : cases) {
        RecordingGraphics g;
        TestText t(g, 100);
        t.drawText(c.text);
        EXPECT_EQ(textCalls(g), c.drawn) << c.text;
    }
    RecordingGraphics g;
    TestText t(g, 100);
    t.drawText("abcdefghijklmnopqrstuvwxyz");
    // The cursor stands at 166, past the right margin at 90: an overflowing word is not clipped,
    // and what follows continues behind it.
    EXPECT_EQ(t.m_x, 10 + 26 * 6);
}

// Words in brackets are text, whatever word they start with; only a command with nothing
// but name=value attributes is markup.
TEST(MyGText, WordsInBracketsAreTextNotCommands)
{
    RecordingGraphics g;
    TestText t(g, 600);
    t.drawText("rows (a diagonal does not count), (space for two) and (circle of friends) end");
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"rows ", "(a diagonal does not count)", ", ", "(space for two)",
                                                   " and ", "(circle of friends)", " end"}));
    EXPECT_EQ(t.linkCount(), 0);
    EXPECT_TRUE(g.find("ellipse").empty());
    // Links are drawn in blue, so a blue part of 0 shows that "(a diagonal" did not switch the
    // link colour on.
    for (auto const& call : g.find("text"))
        EXPECT_EQ(call.textColor.b, 0) << call.text;
    g.reset();
    t.drawText("(a href=x)link(/a)(circle size=4, clr=red)");
    EXPECT_EQ(t.linkCount(), 1);
    EXPECT_EQ(g.find("ellipse").size(), 1u);

    // One object parses all the texts, so process must replace what the previous call left behind.
    MyTextCommand cmd;
    for (char const* markup : {"(a)", "(a )", "(a href=x)", "(circle size=4,clr=red)", "(p)"}) {
        cmd.process(markup);
        EXPECT_TRUE(cmd.isMarkup()) << markup;
    }
    // "(a b=c, d)" fails because of its last part: d has no value, so the whole bracket counts as
    // words.
    for (char const* words : {"(a capture)", "(a b=c, d)", "(table for two)"}) {
        cmd.process(words);
        EXPECT_FALSE(cmd.isMarkup()) << words;
    }
}

TEST(MyGText, WrapGivesTheCutPosition)
{
    RecordingGraphics g;
    TestText t(g, 100);
    // wrap measures from the cursor to the right margin, so the cursor has to be set first.
    t.m_x = 10;
    char fits[] = "short";
    // The full length means that everything fits.
    EXPECT_EQ(t.wrap(fits), 5);
    // A writable array, because wrap ends the text at the cut. The result 11 is the index just
    // after the comma, where the rest begins.
    char comma[] = "abcdefghij,klmnopqrst";
    EXPECT_EQ(t.wrap(comma), 11);
    EXPECT_STREQ(comma, "abcdefghij,");
    char none[] = "abcdefghijklmnopqrstuvwxyz";
    // 0 tells the caller that there is no place to break.
    EXPECT_EQ(t.wrap(none), 0);
}

TEST(MyGText, BoldHeadingsAndCommandsDrawnAsText)
{
    RecordingGraphics g;
    TestText t(g);
    // The capital (B) works like (b). "(b x)" is drawn as words since x is not a name=value pair,
    // and it is not bold because (/b) came before.
    t.drawText("(B)Big(/b)(b x)(h1)Title(/h1) end");
    auto texts = g.find("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "Big");
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[1].text, "(b x)");
    EXPECT_FALSE(texts[1].bold);
    EXPECT_EQ(texts[2].text, "Title");
    EXPECT_EQ(texts[2].textHeight, 18);
    EXPECT_EQ(texts[3].text, " end");
    EXPECT_EQ(texts[3].textHeight, 12);
    // "Big" 18, "(b x)" 30, "Title" 5 x 9 pixels at height 18.
    EXPECT_EQ(texts[3].args[0], 10 + 18 + 30 + 45);
}

TEST(MyGText, HiddenSectionsAndSubclassTags)
{
    RecordingGraphics g;
    TestText t(g);
    // (not_ios) is not honoured while hidden; (/not_ios) is.
    t.drawText("A(android)B(/ANDROID)C(/android)D(not_null_game)E(not_ios)F(/not_ios)G");
    // C stays hidden because the closing tag must match in case. G appears although its section
    // was opened by (not_null_game): (/not_ios) ends hiding started by another tag.
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"A", "D", "G"}));
    g.reset();
    t.m_showTag = true;
    t.drawText("(not_null_game)E(android)(b)x(/not_ios)y");
    // With the tag now shown, E is drawn; (android) then hides up to (/not_ios).
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"E", "y"}));
    EXPECT_TRUE(g.find("style").empty());  // the (b) was hidden
    g.reset();
    t.drawText("(large)(fi6)plain(/fi6)(/large)");
    // These tags leave no text behind, neither as markup nor as words.
    EXPECT_EQ(g.texts(), std::vector<std::string>{"plain"});
}

TEST(MyGText, KeepsAFinalOneCharacterWordAndNonAsciiText)
{
    struct Case {
        char const* text;
        std::vector<std::string> drawn;
    } cases[] = {
        {"Score: 5", {"Score: 5"}},
        {"Score:(b)5", {"Score:", "5"}},
        {"x", {"x"}},
        {"Gr\xc3\xbc\xc3\x9f"
         "e(br)\xe6\x97\xa5\xe6\x9c\xac",
         {"Gr\xc3\xbc\xc3\x9f"
          "e",
          "\xe6\x97\xa5\xe6\x9c\xac"}},
        {"a\tb\r\nc  \x01 d\\\\e\\f", {"a b c d\\ef"}},
    };
    // In the last case tabs, line ends, the control character and repeated blanks shrink to single
    // blanks; a doubled backslash gives one, and a single backslash disappears.
    for (auto const& c : cases) {
        RecordingGraphics g;
        TestText t(g);
        t.drawText(c.text);
        EXPECT_EQ(g.texts(), c.drawn) << c.text;
    }
    // Non-ASCII words are measured by characters: "Grüße" is 5 x 6 pixels.
    RecordingGraphics g;
    TestText t(g);
    // The literal is split before the e, which would otherwise be read as another digit of the hex
    // escape. The word is 7 bytes but 5 characters, so counting bytes would put the x 12 pixels
    // too far right.
    t.drawText("Gr\xc3\xbc\xc3\x9f"
               "e(space)x");
    EXPECT_EQ(g.find("text").back().args[0], 10 + 30 + 6);
}

TEST(MyGText, LinksAreRecordedAndClickedEdgesIncluded)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("Visit (a)zuvel.org(/a) now (a href=x)two(/a)(a)3(/a)(a)4(/a)(a)five(/a)");
    auto texts = g.find("text");
    // Stops here if too few texts were drawn, since the next lines index into the list.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "zuvel.org");
    EXPECT_TRUE(texts[1].textColor.b == 255 && texts[1].textColor.r == 0);
    EXPECT_EQ(texts[2].textColor.b, 0);
    ASSERT_EQ(t.linkCount(), 5);
    // "Visit " is 36 wide, "zuvel.org" 54.
    EXPECT_EQ(t.m_links[0].left, 46);
    EXPECT_EQ(t.m_links[0].top, 12);
    EXPECT_EQ(t.m_links[0].right, 100);
    EXPECT_EQ(t.m_links[0].bottom, 36);
    EXPECT_EQ(t.m_links[0].text, "zuvel.org");
    EXPECT_EQ(t.m_links[1].text, "two");
    EXPECT_EQ(t.m_links[4].text, "five");

    // The lower right corner still belongs to the link. The next two clicks miss by one pixel, to
    // the right and above, so just the first and last clicks open something.
    t.onClick(100, 36);
    t.onClick(101, 24);
    t.onClick(46, 11);
    t.onClick(t.m_links[4].left + 1, 24);
    EXPECT_EQ(t.m_opened, (std::vector<std::string>{"zuvel.org", "five"}));

    // A new text forgets the old links.
    t.drawText("plain");
    EXPECT_EQ(t.linkCount(), 0);
}

TEST(MyGText, NumberedListsMoveByAFixedIndent)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("(ul)(li)One(br)(li)Two(ul)(li)Again");
    // The text starts 18 pixels after its number. The inner list starts no new line: "Two" ends at
    // 28 + 18 = 46, where its own count begins again at 1.
    EXPECT_EQ(textCalls(g),
              (std::vector<std::string>{"text(10,24,\"1\")", "text(28,24,\"One\")", "text(10,46,\"2\")",
                                        "text(28,46,\"Two\")", "text(46,46,\"1\")", "text(64,46,\"Again\")"}));
}

TEST(MyGText, CirclesAreShadedDiscsOnTheBaseline)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("(circle size=1)(circle)(circle size=12,clr=red,clr1=0-0-255)(circle clr1=white)x");
    auto discs = g.find("ellipse");
    // Four commands give three discs: a bare (circle) draws nothing and takes no room.
    ASSERT_EQ(discs.size(), 3u);
    // Size 1 is raised to 8. The disc is centred on the baseline: 20 + 4 = 24, and for size 12
    // below, 18 + 6 = 24.
    EXPECT_EQ(discs[0].args, (std::vector<int>{10, 20, 8, 8}));
    EXPECT_EQ(discs[0].count, 2);
    EXPECT_EQ(discs[0].direction, 0);
    EXPECT_EQ(discs[0].borderWidth, 0);
    // Two colours of four parts each, red, green, blue and opacity from 0 to 1: black to white
    // when no colour is given.
    EXPECT_EQ(discs[0].colors, (std::vector<double>{0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(discs[1].args, (std::vector<int>{20, 18, 12, 12}));
    EXPECT_EQ(discs[1].colors, (std::vector<double>{1, 0, 0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(discs[2].colors, (std::vector<double>{0, 0, 0, 1, 1, 1, 1, 1}));
    // Each disc moves the cursor by its size plus 2, so 8, 12 and 8 become 10, 14 and 10.
    EXPECT_EQ(g.find("text")[0].args[0], 10 + 10 + 14 + 10);
}

TEST(MyGText, ImagesSitOnTheBaselineAndRaiseTheLine)
{
    FakeImage logo("zu_logo.png", 32, 40);
    logo.registerMe();
    FakeImage half("half.png", 40, 40);
    // A scaled image is drawn through imageIn with its target size, here 40 x 0.5 = 20 on each
    // side.
    half.m_scaled = true;
    half.m_scale = 0.5f;
    half.registerMe();

    RecordingGraphics g;
    TestText t(g);
    t.drawText("A{logo}B(br)C{half.png}{stone}{unknown}D");
    // The logo's top is 24 - 40 = -16, so it rises above the text area. The break then goes down
    // 40 + 10 instead of 12 + 10, which puts the second baseline at 74.
    EXPECT_EQ(g.trace("text,image,imageIn"),
              (std::vector<std::string>{"text(10,24,\"A\")", "image(16,-16,zu_logo.png)", "text(48,24,\"B\")",
                                        "text(10,74,\"C\")", "imageIn(16,54,20,20,half.png)", "text(56,74,\"D\")"}));
    // A name without an image is passed to drawItem. The stone moves the cursor from 36 to 56; the
    // unknown item leaves it there for "D".
    EXPECT_EQ(t.m_items, (std::vector<std::string>{"stone@36,74", "unknown@56,74"}));
}

TEST(MyGText, FieldsAreExpandedBeforeLayout)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("(b)[game](/b) rules");
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"Chess", " rules"}));
}

TEST(MyGText, TablesArePaintedOnceBelowTheCursorAndBelongToTheirText)
{
    RecordingGraphics g;
    TestText t(g);
    t.drawText("Intro(table width=200)(tr)(th)Game(/th)(th)Wins(/th)(/tr)"
               "(tr)(td)Chess(/td)(td)3(/td)(/tr)(/table)(br)After");
    // Cells at height 8 (4 pixels a character): 20 and 4 of 200, so each column gets 88
    // more; the table starts at the cursor after "Intro".
    EXPECT_EQ(g.trace("text,textIn"),
              (std::vector<std::string>{"text(10,24,\"Intro\")", "text(40,24,\"Game\")", "text(148,24,\"Wins\")",
                                        "textIn(40,44,108,20,\"Chess\")", "textIn(148,44,92,20,\"3\")",
                                        "text(10,86,\"After\")"}));
    EXPECT_EQ(t.m_tables[0].m_bottom, 64);
    EXPECT_EQ(g.find("text").back().textHeight, 12);

    // A second text shows its own table, not the first one's.
    g.reset();
    t.drawText("(table)(tr)(th)Name(/th)(/tr)(tr)(td)Ann(/td)(/tr)(/table)");
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"Name", "Ann"}));
    // Without a width the table fills the space between the margins. It takes the first slot
    // again, and the second stays empty.
    EXPECT_EQ(t.m_tables[0].m_width, 400 - 2 * 10);
    EXPECT_EQ(t.m_tables[1].m_colCount, 0);
}

TEST(MyGText, AFourthTableIsPlainText)
{
    RecordingGraphics g;
    TestText t(g, 2000);
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += "(table)(tr)(th)T" + std::to_string(i) + "(/th)(/tr)(/table)";
    t.drawText(text.c_str());
    // The fourth table's tags are swallowed and its cell text is drawn, but without a header band.
    EXPECT_EQ(g.texts(), (std::vector<std::string>{"T0", "T1", "T2", "T3"}));
    EXPECT_EQ(g.find("fill").size(), 3u);  // three header bands
}

TEST(MyGText, ApplyStyleTakesTheBackgroundBox)
{
    RecordingGraphics g;
    TestText t(g);
    t.applyStyle("");
    EXPECT_EQ(t.m_styleName, "Desert");
    // Colour parts are stored as fractions of 255.
    EXPECT_DOUBLE_EQ(t.m_colorBox.m_colors[2], 225 / 255.0);
    EXPECT_EQ(t.m_colorBox.m_colors, t.m_colorBox.m_colorStore);
}

TEST(MyTextCommand, NamesAndAttributes)
{
    MyTextCommand cmd;
    cmd.process("(circle size=4, clr = red ,clr1)");
    EXPECT_EQ(cmd.m_name, "circle");
    EXPECT_TRUE(cmd.m_nameEndsAtBlank);
    ASSERT_EQ(cmd.m_attrCount, 3);
    EXPECT_STREQ(cmd.getAttribute("SIZE"), "4");
    EXPECT_STREQ(cmd.getAttribute("clr"), "red");
    // An attribute without a value gives an empty string, one that is absent gives null, so
    // callers must test for null before reading.
    EXPECT_STREQ(cmd.getAttribute("clr1"), "");
    EXPECT_EQ(cmd.getAttribute("width"), nullptr);
    // The attribute text is returned as written, with the blanks that parsing trims from names and
    // values.
    EXPECT_STREQ(cmd.getCmdAttr(), "size=4, clr = red ,clr1");

    cmd.process("plain)");
    // Without an opening bracket the whole text becomes the name.
    EXPECT_EQ(cmd.m_name, "plain)");
    EXPECT_EQ(cmd.m_attrCount, 0);
    EXPECT_EQ(cmd.getCmdAttr(), nullptr);

    cmd.process("(a=1,b=2,c=3,d=4,e=5,f=6,g=7,h=8,i=9,j=10,k=11)");
    // The name runs up to the first blank; with no blank there are no attributes.
    EXPECT_EQ(cmd.m_name, "a=1,b=2,c=3,d=4,e=5,f=6,g=7,h=8,i=9,j=10,k=11");
    cmd.process("(x a=1,b=2,c=3,d=4,e=5,f=6,g=7,h=8,i=9,j=10,k=11)");
    // Ten attributes are kept; the eleventh, k, is dropped without an error.
    EXPECT_EQ(cmd.m_attrCount, 10);
    EXPECT_EQ(cmd.getAttribute("k"), nullptr);
    cmd.process(("(x v=" + std::string(100, 'q') + ")").c_str());
    // A value is cut to 80 characters.
    EXPECT_EQ(std::strlen(cmd.getAttribute("v")), 80u);
}

TEST(MyTextToHTML, TagsBracesAndEscapedApostrophes)
{
    // The conversion works in place, so it needs a writable array. The result fits because a tag
    // keeps its length while braces, their content and the backslash fall away.
    char text[] = "(h2)Rules(/h2)(p)A {game}(b)game(/b)\\'s } end(br)";
    const int n = mylb::myTextToHTML(text);
    EXPECT_STREQ(text, "<h2>Rules</h2><p>A <b>game</b>'s  end<br>");
    EXPECT_EQ(n, static_cast<int>(std::strlen(text)));
    char open[] = "keep {never closed";
    mylb::myTextToHTML(open);
    // A brace that is not closed removes the rest of the text.
    EXPECT_STREQ(open, "keep ");
    // Longer than the C-text replacement limit: every tag is still turned.
    std::string longText;
    for (int i = 0; i < 600; ++i)
        longText += "(b)x";
    std::vector<char> buf(longText.begin(), longText.end());
    // The function reads up to a terminator, which the copied characters lack.
    buf.push_back('\0');
    mylb::myTextToHTML(buf.data());
    EXPECT_EQ(std::string(buf.data()).find("(b)"), std::string::npos);
}
