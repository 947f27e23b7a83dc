/*
 * Checks the drawing helpers of MyGraphics, the colour boxes, the colour parser and the image
 * registry against a surface that logs each backend call instead of painting. A test calls a
 * helper and compares trace() with the expected strings, so the number and the order of calls
 * matter as much as their arguments. find() returns the logged calls of one kind together with the
 * pen, text height and colours in force at that moment. reset() empties the log between two phases
 * of one test, while fields such as the pen width live on in the surface.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/myGraphics.h"
#include "support/recordingGraphics.h"

using mylb::MyRGB;
using zutest::FakeImage;
using zutest::RecordingGraphics;

namespace {

bool sameRGB(MyRGB const& c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

}  // namespace

TEST(MyGraphics, DefaultsOfTheSurface)
{
    RecordingGraphics g;
    EXPECT_EQ(g.m_fontName, "Arriel");
    EXPECT_EQ(g.m_textHeight, 12);
    EXPECT_EQ(g.m_penWidth, 1);
    EXPECT_FALSE(g.m_bold);
    EXPECT_TRUE(sameRGB(g.m_textColor, 0, 0, 0));
    EXPECT_TRUE(sameRGB(g.m_penColor, 0, 0, 0));
}

TEST(MyGraphics, PenColourChangeKeepsThePreviousColourAndItsFourthByte)
{
    RecordingGraphics g;
    // The fourth bytes 77 and 5 differ on purpose: they show that a change copies only r, g and b
    // into the slot and leaves both a values where they were.
    g.m_penColor = {10, 20, 30, 77};
    g.m_prevColor.a = 5;
    MyRGB* before = g.setPenColor(1, 2, 3);
    EXPECT_EQ(before, &g.m_prevColor);
    EXPECT_TRUE(sameRGB(*before, 10, 20, 30));
    EXPECT_EQ(before->a, 5);
    EXPECT_TRUE(sameRGB(g.m_penColor, 1, 2, 3));
    EXPECT_EQ(g.m_penColor.a, 77);
    EXPECT_EQ(g.trace(), std::vector<std::string>{"pen()"});
}

TEST(MyGraphics, UnchangedPenColourNotifiesOnlyWhenAskedAndReturnsTheCurrentColour)
{
    // The pen starts black, so setting black is no change. The result then points at m_penColor
    // instead of the previous-colour slot, and the slot keeps its 9, 9, 9 in both modes.
    for (bool always : {false, true}) {
        RecordingGraphics g;
        g.m_alwaysNotify = always;
        g.m_prevColor = {9, 9, 9, 0};
        MyRGB* before = g.setPenColor(0, 0, 0);
        EXPECT_EQ(before, &g.m_penColor);
        EXPECT_TRUE(sameRGB(g.m_prevColor, 9, 9, 9));
        EXPECT_EQ(g.calls.size(), always ? 1u : 0u);
    }
}

TEST(MyGraphics, PenAndTextChangesShareOnePreviousColourSlot)
{
    RecordingGraphics g;
    // The result points into the surface and is not a copy. A caller that wants to restore a
    // colour later must save the three values before the next pen or text colour change overwrites
    // them.
    MyRGB* pen = g.setPenColor(200, 0, 0);
    EXPECT_TRUE(sameRGB(*pen, 0, 0, 0));
    g.setTextColor(0, 0, 255);
    g.setTextColor(0, 255, 0);
    // The slot now holds the text colour that the last change replaced.
    EXPECT_TRUE(sameRGB(*pen, 0, 0, 255));
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"pen()", "textColor()", "textColor()"}));
}

TEST(MyGraphics, TextHeightAndFontName)
{
    RecordingGraphics g;
    EXPECT_EQ(g.setTextHeight(12), 12);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(g.setTextHeight(18), 12);
    EXPECT_EQ(g.m_textHeight, 18);
    // Naming the font already in force adds no entry: the two font() calls in the trace belong to
    // the height 18 and to the new name.
    g.setFontName("Arriel");
    g.setFontName("DejaVu Sans");
    EXPECT_EQ(g.m_fontName, "DejaVu Sans");
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"font()", "font()"}));
}

TEST(MyGraphics, DrawCharDrawsAndMeasures)
{
    RecordingGraphics g;
    // The result is the width of the character: half the text height, 12 / 2 = 6.
    EXPECT_EQ(g.drawChar(3, 4, 'Q'), 6);
    EXPECT_EQ(g.trace(), std::vector<std::string>{"text(3,4,\"Q\")"});
}

TEST(MyGraphics, TrianglesPointDownAndUpAndLeaveTheCurrentPointAtTheBaseStart)
{
    RecordingGraphics g;
    // The first argument is the centre of the base and the third its half width, so the base runs
    // from 10 - 5 to 10 + 5. Pointing down, the base lies at y 10 and the tip at 15; pointing up,
    // the two swap, so both shapes fill the same band.
    g.drawTr(10, 10, 5, false);
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"line(5,10,15,10)", "line(15,10,10,15)", "line(10,15,5,10)"}));
    EXPECT_EQ(g.m_curX, 5);
    EXPECT_EQ(g.m_curY, 10);
    g.reset();
    g.drawTr(10, 10, 5, true);
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"line(15,15,5,15)", "line(5,15,10,10)", "line(10,10,15,15)"}));
    EXPECT_EQ(g.m_curX, 15);
    EXPECT_EQ(g.m_curY, 15);
}

TEST(MyGraphics, ArrowHeadSitsBehindTheTipOnBothSidesOfTheShaft)
{
    RecordingGraphics g;
    // Pointing right: the tip at (100, 50), the tail to its left.
    g.drawArrow(100, 50, 40, 50);
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"line(100,50,40,50)", "line(100,50,90,55)", "line(90,55,90,45)",
                                                   "line(90,45,100,50)"}));
    EXPECT_EQ(g.m_curX, 100);
    EXPECT_EQ(g.m_curY, 50);

    // Any direction: both back corners lie about 11.18 pixels from the tip.
    g.reset();
    g.drawArrow(0, 0, -30, -40);
    auto lines = g.find("line");
    ASSERT_EQ(lines.size(), 4u);
    for (int k : {1, 2}) {
        const double dx = lines[k].args[2], dy = lines[k].args[3];
        EXPECT_NEAR(std::hypot(dx, dy), std::hypot(10.0, 5.0), 1.5);
    }
}

TEST(MyGraphics, BordersUseTheBorderColourAndAtLeastWidthOne)
{
    RecordingGraphics g;
    mylb::MyColorBox box;
    g.drawBorder(1, 2, 3, 4, box);
    // Components are limited to 1.0 and then cut to whole numbers: 0.5 * 255 = 127.5 becomes 127,
    // and 2.0 becomes 255.
    box.setBorderColor(1.0, 0.5, 2.0);
    box.m_borderWidth = 3;
    g.drawBorder(1, 2, 3, 4, box);
    mylb::BaseColorItem bare;
    g.drawBorder(0, 0, 5, 5, bare);
    // The qualified call picks the base class version, which takes the width 3 from the box but
    // not its border colour, so the last outline is black.
    g.MyGraphics::drawRectangle(7, 8, 9, 10, static_cast<mylb::BaseColorItem const&>(box));
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"outline(1,2,3,4,0,0,0,1)", "outline(1,2,3,4,255,127,255,3)",
                                                   "outline(0,0,5,5,0,0,0,1)", "outline(7,8,9,10,0,0,0,3)"}));
}

TEST(MyGraphics, ThreeDBorderFillsTwiceThenDrawsFourGreyLines)
{
    RecordingGraphics g;
    // The second fill is inset by 15 on every side: 100 + 15, 50 + 15, 200 - 30 and 80 - 30.
    mylb::draw3DBorder(g, 100, 50, 200, 80, 99);
    EXPECT_EQ(g.trace(), (std::vector<std::string>{"fill(100,50,200,80)", "fill(115,65,170,50)", "pen()", "pen()",
                                                   "line(115,114,285,114)", "line(285,65,285,115)",
                                                   "line(99,49,99,129)", "line(99,49,299,49)"}));
    auto fills = g.find("fill");
    EXPECT_EQ(fills[0].colors, (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(fills[1].colors, (std::vector<double>{0, 1, 1, 1}));
    auto lines = g.find("line");
    EXPECT_EQ(lines[0].penWidth, 2);
    EXPECT_TRUE(sameRGB(lines[0].penColor, 192, 192, 192));
    // The pen width stays at 2 after the call; a caller that draws on with another width has to
    // set it again.
    EXPECT_EQ(g.m_penWidth, 2);
}

TEST(MyGraphics, ClearFillsTheWholeSurface)
{
    RecordingGraphics g(640, 480);
    mylb::MyColorBox box;
    g.clear(box);
    EXPECT_EQ(g.trace(), std::vector<std::string>{"fill(0,0,640,480)"});
}

TEST(MyColorBox, ACopyHoldsTheSameColoursInStorageOfItsOwn)
{
    mylb::MyColorBox a;
    a.setGradient(255, 0, 0, 0, 0, 255, 1);
    mylb::MyColorBox b(a);
    // m_colors points into the box's own m_colorStore. A memberwise copy would leave b pointing
    // into a, and the pointer would dangle once a is gone.
    EXPECT_NE(b.m_colors, a.m_colors);
    EXPECT_EQ(b.m_colors, b.m_colorStore);
    // Each colour takes four values scaled to 0..1, so index 0 is the red of the first colour and
    // index 6 the blue of the second.
    EXPECT_DOUBLE_EQ(b.m_colors[0], 1.0);
    EXPECT_DOUBLE_EQ(b.m_colors[6], 1.0);
    EXPECT_EQ(b.m_count, 2);
    EXPECT_EQ(b.m_direction, 1);
    mylb::MyColorBox c;
    // Assignment is a path separate from the copy constructor and must also keep the pointer on
    // its own store.
    c = a;
    EXPECT_EQ(c.m_colors, c.m_colorStore);
    EXPECT_DOUBLE_EQ(c.m_colors[3], 1.0);
}

TEST(StringToColor, NamesAndNumbers)
{
    // Missing parts count as 0, as in "10-20". In " 7-x-+9-4" the leading blank and the plus sign
    // are accepted, x gives 0 and the fourth part is ignored. Unknown names give black.
    struct Case {
        char const* text;
        int r, g, b;
    } cases[] = {
        {"LightGray", 192, 192, 192}, {"red", 255, 0, 0}, {"DARKBLUE", 0, 0, 127}, {"255-128-0", 255, 128, 0},
        {"10-20", 10, 20, 0},         {"200", 200, 0, 0}, {"", 0, 0, 0},           {" 7-x-+9-4", 7, 0, 9},
        {"purple", 0, 0, 0},
    };
    for (auto const& c : cases) {
        // No case expects -1, so an output that the parser leaves unwritten fails the comparison.
        int r = -1, g = -1, b = -1;
        mylb::stringToColor(c.text, r, g, b);
        EXPECT_EQ(r, c.r) << c.text;
        EXPECT_EQ(g, c.g) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
    }
}

TEST(MyBaseImage, RegistryFindsReplacesFreesAndForgetsDestroyedImages)
{
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("never.png"), nullptr);
    {
        FakeImage a("a.png", 32, 32), b("b.png", 16, 16), other("a.png", 8, 8);
        a.registerMe();
        b.registerMe();
        EXPECT_EQ(mylb::MyBaseImage::findMyImage("a.png"), &a);
        // A second image with the same name takes over the entry. The first is only forgotten, not
        // freed, which is why a.m_freed is still 0 after freeAll().
        other.registerMe();
        EXPECT_EQ(mylb::MyBaseImage::findMyImage("a.png"), &other);
        mylb::MyBaseImage::freeAll();
        EXPECT_EQ(a.m_freed, 0);
        EXPECT_EQ(other.m_freed, 1);
        EXPECT_EQ(b.m_freed, 1);
        // freeAll() releases the images but keeps their entries, so a freed image can still be
        // found by name.
        EXPECT_EQ(mylb::MyBaseImage::findMyImage("b.png"), &b);
    }
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("a.png"), nullptr);
    EXPECT_EQ(mylb::MyBaseImage::findMyImage("b.png"), nullptr);
    // All three images are destroyed by now. An entry left behind would make this call reach into
    // a dead object.
    mylb::MyBaseImage::freeAll();
}

TEST(RecordingGraphics, FixedMetrics)
{
    RecordingGraphics g;
    EXPECT_EQ(g.getTextWidth("Hello"), 30);
    EXPECT_EQ(g.getTextWidth(""), 0);
    EXPECT_EQ(g.getTextWidth("\xc3\xa9t\xc3\xa9"), 18);  // "été": three characters
    g.setTextHeight(18);
    EXPECT_EQ(g.getTextWidth("ab"), 18);
}
