// The evaluation-weight grid and the weight texts: the short form the grid shows, the full
// form that reads back exactly, the C library's reading of a field, the splitting of a
// weight file's first line, and the edit of a value through the input box.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "support/recordingAppl.h"
#include "view/myAttrGrid.h"
#include "view/weightText.h"

namespace {

// The C library's %.*g in the "C" locale, the reference for the number form.
std::string printfG(double value, int digits)
{
    // The tests ask for six digits only, so sign, digits and exponent fit well within 64 bytes and
    // nothing is cut.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Compares the stored bytes because == would take -0.0 and 0.0 for the same value.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A game that notes which weight set it is told to take over, in call order, so a test can check
// both that the call came and that it came once.
class WeightGame : public BaseGame {
public:
    void onBegin(bool) override {}
    void setEV(int side) override { evSets.push_back(side); }
    std::vector<int> evSets;
};

// Counts the repaints instead of passing them on to the base class, so an edit can be checked for
// whether it asked for a redraw.
class GridWithRepaint : public MyAttrGrid {
public:
    void repaint() override { ++repaints; }
    int repaints = 0;
};

std::string cell(MyAttrGrid& grid, int row, int col)
{
    // The buffer starts uninitialised, so getData has to write a terminated string even for a cell
    // outside the grid, where the tests expect "". The size passed leaves out the byte for the
    // terminator.
    char buffer[512];
    grid.getData(row, col, buffer, sizeof buffer - 1);
    return buffer;
}

}  // namespace

TEST(WeightText, TheShortFormIsSixDigitsOfPrintfG)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},
                 {1234567, "1.23457e+06"},
                 {2.50, "2.5"},
                 {1e6, "1e+06"},
                 {2.5e-05, "2.5e-05"},
                 {100, "100"},
                 {-3, "-3"},
                 {0.5, "0.5"},
                 {1.0 / 3, "0.333333"},
                 {0, "0"}};
    // Each value is checked against the written text and against printf, so a mistake in the table
    // cannot hide behind the reference or the other way round.
    for (auto const& c : cases) {
        EXPECT_EQ(zu::weightShortText(c.value), c.text) << c.value;
        EXPECT_EQ(zu::weightShortText(c.value), printfG(c.value, 6));
    }
}

TEST(WeightText, TheFullFormReadsBackExactlyAndKeepsTheShortFormWhereSixDigitsSuffice)
{
    // Values that six digits hold are written as before, so older files and newer ones agree.
    for (double v : {0.5, 100.0, -3.0, 1e6, 2.5e-05, 1.5, -0.25, 0.0, 150.0, 1.5e7})
        EXPECT_EQ(zu::weightText(v), printfG(v, 6)) << v;
    // Six digits would give 1.23457e+06, which reads back as 1234570, so the full form has to use
    // the seventh digit.
    EXPECT_EQ(zu::weightText(1234567.0), "1234567");
    // The sum is not the double nearest to 0.3, and it takes 17 significant digits to tell the two
    // apart.
    EXPECT_EQ(zu::weightText(0.1 + 0.2), "0.30000000000000004");
    // Random doubles of every magnitude come back bit for bit through the C library's strtod.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // These are powers of two: 2^300 is about 2e90, so the values stay far from overflow.
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::ldexp(mantissa(random), exponent(random));
        const std::string text = zu::weightText(v);
        EXPECT_TRUE(sameBits(std::strtod(text.c_str(), nullptr), v)) << text;
    }
    // The sign of zero is part of the value and has to survive in the text.
    EXPECT_EQ(zu::weightText(-0.0), "-0");
}

TEST(WeightText, TheFullFormIgnoresTheLocale)
{
    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    // Both conversions run while the comma locale is active; their results are kept and judged
    // later.
    const std::string written = zu::weightText(0.1 + 0.2);
    const double read = zu::weightFromText("2.5");
    // Restored before the skip below, which leaves the test at once and would otherwise hand the
    // comma locale to the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(written, "0.30000000000000004");
    EXPECT_EQ(read, 2.5);
}

TEST(WeightText, AFieldIsReadAsTheCLibraryReadsIt)
{
    // Leading blanks are skipped and reading stops at the first character that does not fit, so
    // "12abc" gives 12; a text with no number at its start gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.5", 1.5},  {"  -0.25", -0.25},   {" x", 0}, {"", 0},    {"12abc", 12},
                 {"1e3", 1000}, {"2.5e-05", 2.5e-05}, {"+7", 7}, {"\t3", 3}, {".5", 0.5}};
    for (auto const& c : cases)
        EXPECT_EQ(zu::weightFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(WeightText, TheFirstLineSplitsAtCommasWithoutEmptyFields)
{
    // An empty field is dropped, but a field that holds something other than a number still takes
    // a place as 0: "1,,2" gives two values and "1, x,3" gives three.
    const struct {
        std::string line;
        std::size_t limit;
        std::vector<double> values;
    } cases[] = {
        {"1,,2", 10, {1, 2}},
        {"1, x,3", 10, {1, 0, 3}},
        {",1,", 10, {1}},
        {",,,", 10, {}},
        {"", 10, {}},
        {"1,2\n3,4,", 10, {1, 2}},  // only the first line counts
        {"1,2,3,4,", 2, {1, 2}},    // fields beyond the weights are not taken
        {"5,6", 0, {}},
        {"2,0.5,-3,", 10, {2, 0.5, -3}},
    };
    for (auto const& c : cases) {
        zu::WeightLineReader reader(c.limit);
        reader.feed(c.line.data(), c.line.size());
        EXPECT_EQ(reader.finish(), c.values) << '"' << c.line << '"';
    }
    // A line handed over in pieces, cut inside a number, reads the same as in one piece.
    const std::string line = "1.25,-300,4e-07,";
    // Cut 7 hands over "1.25,-3" and then "00,4e-07,", so a reader that closed a field at the end
    // of each piece would give -3 and 0 instead of -300. The first and last cuts feed an empty
    // piece.
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
        zu::WeightLineReader reader(10);
        reader.feed(line.data(), cut);
        reader.feed(line.data() + cut, line.size() - cut);
        EXPECT_EQ(reader.finish(), (std::vector<double>{1.25, -300, 4e-07})) << cut;
    }
}

TEST(AttrGrid, ShowsNameAndBothSetsOfEveryWeight)
{
    WeightGame game;
    game.addEA("men", {0.1, 2.50});
    game.addEA("kings", {1234567, -3});
    MyAttrGrid grid;
    EXPECT_EQ(grid.m_colCount, 3);
    EXPECT_EQ(grid.m_cols[0].m_title, "Name");
    EXPECT_EQ(grid.m_cols[1].m_title, "1");
    EXPECT_EQ(grid.m_cols[2].m_title, "2");

    grid.redraw();
    EXPECT_EQ(grid.m_rowCount, 0) << "no game: an empty grid";
    EXPECT_EQ(cell(grid, 0, 0), "");

    grid.m_pGame = &game;
    grid.redraw();
    EXPECT_EQ(grid.m_rowCount, 2);
    EXPECT_EQ(cell(grid, 0, 0), "men");
    EXPECT_EQ(cell(grid, 0, 1), "0.1");
    EXPECT_EQ(cell(grid, 0, 2), "2.5");
    EXPECT_EQ(cell(grid, 1, 1), "1.23457e+06");
    EXPECT_EQ(cell(grid, 1, 2), "-3");
    EXPECT_EQ(cell(grid, 2, 1), "") << "beyond the weights";
    EXPECT_EQ(cell(grid, 0, 3), "");
    char small[4];
    // Three characters and the terminator fill the four bytes, so "1.23457e+06" comes out as
    // "1.2".
    grid.getData(1, 1, small, 3);
    EXPECT_STREQ(small, "1.2") << "cut to the buffer";

    WeightGame empty;
    grid.m_pGame = &empty;
    grid.redraw();
    EXPECT_EQ(grid.m_rowCount, 0);
}

class AttrGridEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six digits hold neither value of the first weight, which is what the test of the offered
        // text relies on.
        game.addEA("a", {1234567, 1.0 / 3});
        game.addEA("b", {5, 6});
        grid.m_pGame = &game;
        grid.redraw();
    }
    double value(int row, int set) const { return game.m_vecEAttributes[row].m_value[set]; }

    RecordingAppl appl;
    WeightGame game;
    GridWithRepaint grid;
};

TEST_F(AttrGridEdit, ANewValueIsStoredInTheColumnsSetAndTheGameTakesTheSetOver)
{
    appl.inputs = {"2.75"};
    // Column 0 is the name, so column 2 edits set 1, and setEV receives the set index and not the
    // column.
    grid.onCellLeftDoubleClick(1, 2);
    EXPECT_EQ(value(1, 1), 2.75);
    EXPECT_EQ(value(1, 0), 5);
    EXPECT_EQ(game.evSets, std::vector<int>{1});
    EXPECT_EQ(grid.repaints, 1);
    ASSERT_EQ(appl.boxes.size(), 1u);
    EXPECT_EQ(appl.boxes[0].kind, "input");
    EXPECT_FALSE(appl.boxes[0].hasTitle);
    EXPECT_EQ(appl.boxes[0].text, "6") << "the current value is offered";

    appl.inputs = {"x"};
    grid.onCellLeftDoubleClick(1, 1);
    EXPECT_EQ(value(1, 0), 0) << "a text that is no number stores 0";
    EXPECT_EQ(game.evSets, (std::vector<int>{1, 0}));
}

TEST_F(AttrGridEdit, CancelAnEmptyTextAndTheNameColumnChangeNothing)
{
    grid.onCellLeftDoubleClick(0, 1);  // the queue is empty: cancelled
    appl.inputs = {""};
    // An empty answer still opens a box but counts as a cancel, unlike "x", which is stored as 0.
    grid.onCellLeftDoubleClick(0, 1);
    appl.inputs = {"9"};
    grid.onCellLeftDoubleClick(0, 0);
    grid.onCellLeftDoubleClick(5, 1);
    EXPECT_EQ(value(0, 0), 1234567);
    EXPECT_EQ(grid.repaints, 0);
    EXPECT_TRUE(game.evSets.empty());
    EXPECT_EQ(appl.boxes.size(), 2u) << "no box for the name column or a row beyond the weights";
}

TEST_F(AttrGridEdit, ConfirmingTheOfferedTextKeepsTheValueExactly)
{
    // The grid shows six digits, but the input box offers the whole value.
    EXPECT_EQ(cell(grid, 0, 1), "1.23457e+06");
    for (int set : {0, 1}) {
        const double before = value(0, set);
        // With no answer queued the next box is cancelled, so the offer can be read without
        // changing the weight.
        appl.inputs.clear();
        grid.onCellLeftDoubleClick(0, set + 1);  // cancelled: only look at the offer
        const std::string offered = appl.boxes.back().text;
        appl.inputs = {offered};
        grid.onCellLeftDoubleClick(0, set + 1);
        EXPECT_TRUE(sameBits(value(0, set), before)) << offered;
    }
    // Each set opens two boxes, one cancelled and one confirmed, so box 0 is the first offer for
    // set 0 and box 2 the first for set 1.
    EXPECT_EQ(appl.boxes[0].text, "1234567");
    EXPECT_EQ(appl.boxes[2].text, "0.3333333333333333");
}
