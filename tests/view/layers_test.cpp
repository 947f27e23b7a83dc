// The layers drawn cell by cell: piece order and animations, numbers on pieces, marks,
// availability marks, the side indicator and coordinates by orientation, the sudoku row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "paintFixture.h"

namespace {

using zutest::GCall;

// The centres of the pieces drawn as shapes (ellipses), in drawing order, inside the board.
std::vector<std::pair<int, int>> pieceCentres(zutest::RecordingGraphics const& g, OutputAttributes const& o)
{
    // An ellipse is recorded as left, top, width and height, so left 30 and width 20 give the
    // centre 40. Ellipses centred on or beyond the board's edges are dropped, which keeps a side
    // indicator out of the list.
    std::vector<std::pair<int, int>> out;
    for (GCall const& e : g.find("ellipse")) {
        const int x = e.args[0] + e.args[2] / 2, y = e.args[1] + e.args[3] / 2;
        if (x > o.left && x < o.right && y > o.top && y < o.bottom)
            out.push_back({x, y});
    }
    return out;
}

struct Layers : ::testing::Test {
    void SetUp() override
    {
        // The scope is made here and not in a constructor so that ASSERT_TRUE can stop the test: a
        // fatal failure in SetUp skips the test body.
        scope = std::make_unique<PaintScope>(std::make_unique<PaintGame>(6, 8, 8));
        ASSERT_TRUE(scope->ok());
        scope->game().m_singlePlayer = true;  // no side indicator unless a test wants one
    }
    // Tests call this repeatedly and look at one frame at a time, so drawBoard has to start a
    // fresh recording. The blinking test depends on it: its third frame must hold no ellipse
    // although the second had one.
    void paint() { p.drawBoard(); }
    // Selects by the top left corner and not by the centre as pieceCentres does. It returns whole
    // calls, so that a test can also check sizes and colours.
    std::vector<GCall> boardEllipses()
    {
        std::vector<GCall> out;
        OutputAttributes const& o = scope->layout();
        for (GCall const& e : p.graphics.find("ellipse"))
            if (e.args[0] >= o.left && e.args[1] >= o.top && e.args[0] < o.right && e.args[1] < o.bottom)
                out.push_back(e);
        return out;
    }
    std::unique_ptr<PaintScope> scope;
    RecordingPainter p;
};

TEST_F(Layers, PiecesFromTheLastCellToTheFirst)
{
    PaintScope& s = *scope;
    s.put(0, 0, 0);
    s.put(3, 4, 1);
    s.put(7, 7, 0);
    s.put(2, 2, 2);      // free: nothing
    s.put(5, 5, 1, 33);  // hidden type: nothing
    paint();
    const auto centres = pieceCentres(p.graphics, s.layout());
    // An assertion and not an expectation, because the lines below index the list. The piece at
    // (3, 4) comes between the two that are checked.
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_EQ(centres[0], std::make_pair(s.cell(7, 7).m_centerX, s.cell(7, 7).m_centerY));
    EXPECT_EQ(centres[2], std::make_pair(s.cell(0, 0).m_centerX, s.cell(0, 0).m_centerY));
}

TEST_F(Layers, BlinkingAlternatesAndEndsHidden)
{
    PaintScope& s = *scope;
    s.put(4, 4, 0);
    CELL& c = s.cell(4, 4);
    c.m_animation = ANIMATION_FLASH;
    // The test does not touch the counter between frames, so painting itself counts the blink
    // down. Frames 1 to 3 go hidden, shown, hidden. The fourth would be shown by turns, but the
    // last frame of a blink hides the piece; the fifth is an ordinary drawing again.
    c.m_animationSteps = 4;
    std::vector<bool> shown;
    for (int i = 0; i < 5; ++i) {
        paint();
        shown.push_back(!boardEllipses().empty());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(c.m_animation, ANIMATION_NONE);
    EXPECT_EQ(c.m_drawnStone, 0);
    // A captured piece blinks back and forth too.
    s.put(4, 4, 1);
    // Here the drawn value starts at 8 while the cell holds side 1. One paint flips it to 1 and
    // shows the piece, whereas the blink above starts with a hidden frame.
    c.m_drawnStone = 8;
    c.m_animation = ANIMATION_FLASH;
    c.m_animationSteps = 3;
    paint();
    EXPECT_EQ(c.m_drawnStone, 1);
    EXPECT_EQ(boardEllipses().size(), 1u);
}

TEST_F(Layers, ShrinkingEndsBelowThreeSteps)
{
    PaintScope& s = *scope;
    s.put(4, 4, 1);
    CELL& c = s.cell(4, 4);
    c.m_animation = ANIMATION_HALF_TURN;
    // The step count doubles as the size in pixels, less a quarter as for other pieces: 12 - 12 /
    // 4 = 9.
    c.m_animationSteps = 12;
    paint();
    ASSERT_EQ(boardEllipses().size(), 1u);
    EXPECT_EQ(boardEllipses()[0].args[2], 12 - 12 / 4);
    EXPECT_EQ(c.m_animation, ANIMATION_HALF_TURN);  // the board model counts the steps
    c.m_animationSteps = 2;
    // Set to the other side on purpose, so that the check at the end proves the last frame
    // restores the cell's own stone.
    c.m_drawnStone = 0;
    paint();
    ASSERT_EQ(boardEllipses().size(), 1u);
    EXPECT_EQ(boardEllipses()[0].args[3], 2 - 2 / 4);  // drawn once more at 2 pixels
    EXPECT_EQ(c.m_animation, ANIMATION_NONE);
    EXPECT_EQ(c.m_drawnStone, 1);
}

TEST_F(Layers, TurningShowsTheOtherSideThenNarrowsBack)
{
    PaintScope& s = *scope;
    s.put(4, 4, 0);
    CELL& c = s.cell(4, 4);
    const int h = s.layout().stoneSize;
    const int size = s.layout().cellWidth;
    // A piece takes three quarters of its cell, rounded up by the integer division: 40 gives 30,
    // 41 gives 31.
    const int w = size - size / 4;
    c.m_animation = ANIMATION_TURN;
    struct Step {
        int k;
        int width;
        SchemeColor const* side;
    };
    BoardColorScheme const& st = *g_curStyle;
    // Steps count down from 2 * h. Above h the other side is shown, w - (2 * h - k) wide; below h
    // the own side is shown, w - k wide, so it widens again as k falls. With w = 30, five steps in
    // gives 25 and k = 3 gives 27. At k = h the own side has its full width.
    const Step steps[] = {{2 * h, w - 0, &st.m_stone[1]},
                          {2 * h - 5, w - 5, &st.m_stone[1]},
                          {h, w, &st.m_stone[0]},
                          {h - 1, w - (h - 1), &st.m_stone[0]},
                          {3, w - 3, &st.m_stone[0]}};
    for (Step const& step : steps) {
        c.m_animationSteps = step.k;
        paint();
        auto drawn = boardEllipses();
        ASSERT_EQ(drawn.size(), 1u) << step.k;
        // Just below h the formula can drop under zero when h - 1 exceeds w; the drawn width then
        // stays at 0.
        EXPECT_EQ(drawn[0].args[2], std::max(0, step.width)) << step.k;
        EXPECT_TRUE(sameColors(drawn[0], *step.side)) << step.k;
    }
}

TEST_F(Layers, SlidingPieceIsDrawnAtItsAnimatedPoint)
{
    PaintScope& s = *scope;
    s.put(4, 4, 0);
    CELL& c = s.cell(4, 4);
    c.m_animation = ANIMATION_SLIDE;
    // While sliding, the centre comes from these two fields and not from the cell, so the piece
    // can be anywhere between cells. The point must lie on the board, or boardEllipses would leave
    // it out.
    c.m_animX = 123;
    c.m_animY = 150;
    paint();
    const auto drawn = boardEllipses();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].args[0] + drawn[0].args[2] / 2, 123);
    EXPECT_EQ(drawn[0].args[1] + drawn[0].args[3] / 2, 150);
}

TEST_F(Layers, NumbersOnPieces)
{
    PaintScope& s = *scope;
    s.game().m_showStoneNumber = true;
    s.put(4, 4, 0);
    s.put(2, 2, 1);
    s.cell(4, 4).m_tag = 7;
    s.cell(2, 2).m_tag = 15;
    // A colour of its own for side 1, so that the number 15 can be told by its blue value of 30
    // from the number on side 0.
    g_curStyle->m_stoneText[1] = {10, 20, 30, 0};
    paint();
    const int th = s.layout().stoneSize / 3;
    std::vector<std::string> numbers;
    for (GCall const& t : p.graphics.find("text")) {
        // Tags are drawn at a third of the stone size; texts of another height are not tags.
        if (t.textHeight != th)
            continue;
        numbers.push_back(t.text);
        CELL const& c = t.text == "7" ? s.cell(4, 4) : s.cell(2, 2);
        // The text starts half its width left of the centre and its foot lies half its height
        // below, so with th = 12 the foot is 6 pixels under the centre.
        EXPECT_EQ(t.args[0], c.m_centerX - zutest::RecordingGraphics::widthOf(t.text.c_str(), th) / 2);
        EXPECT_EQ(t.args[1], c.m_centerY + th / 2);
        if (t.text == "7") {
            EXPECT_EQ(t.textColor.r, 255);
        } else {
            EXPECT_EQ(t.textColor.b, 30);
        }
    }
    // The same order as the pieces: the cell nearer the end of the board is drawn first.
    EXPECT_EQ(numbers, (std::vector<std::string>{"7", "15"}));
    // The move number instead in the five-in-a-row games.
    s.game().m_showStoneNumber = false;
    s.game().m_showMoveNumber = true;
    s.cell(4, 4).m_moveNumber = 3;
    paint();
    // Larger than a tag, as large as three digits allow on the stone.
    const int cell = s.layout().cellWidth;
    bool three = false;
    for (GCall const& t : p.graphics.find("text"))
        three |= t.text == "3" && t.textHeight > th &&
                 zutest::RecordingGraphics::widthOf("888", t.textHeight) <= cell * 4 / 5;
    EXPECT_TRUE(three);
}

TEST_F(Layers, ShaktiDiscUnderEachPiece)
{
    PaintScope& s = *scope;
    s.game().m_neutralCentreDisc = true;
    s.put(4, 4, 0);
    paint();
    // The disc has the diameter of a piece, so a cell of 40 gives 30 and a box starting 15 left of
    // and above the centre. The box and the neutral colour must both match.
    const int size = s.layout().cellWidth, d = size - size / 4;
    CELL const& c = s.cell(4, 4);
    bool disc = false;
    for (GCall const& f : p.graphics.find("fill"))
        disc |= f.args == std::vector<int>{c.m_centerX - d / 2, c.m_centerY - d / 2, d, d} &&
                sameColors(f, g_curStyle->m_neutral);
    EXPECT_TRUE(disc);
}

TEST_F(Layers, AvailabilityMarksByFlags)
{
    PaintScope& s = *scope;
    const int r = s.game().m_dotSize;
    s.put(0, 0, 0);                                   // occupied, mark 0
    s.cell(1, 1).m_available = CELL_NOT_AVAILABLE;    // free, mark 1
    s.cell(2, 2).m_available = CELL_NEVER_AVAILABLE;  // free, mark 4: never
    // Repaints with the given flags and counts the dots, told from other fills by their width and
    // colour together.
    auto marks = [&](int flags) {
        s.game().m_markStyle = flags;
        paint();
        int n = 0;
        for (GCall const& f : p.graphics.find("fill"))
            n += f.args[2] == r && sameColors(f, g_curStyle->m_availableMark) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(marks(0), 0);
    EXPECT_EQ(marks(4), 64 - 3);  // free cells with mark 0
    EXPECT_EQ(marks(16), 1);      // the occupied cell
    EXPECT_EQ(marks(64), 1);      // the cell marked 1
    // The flags add up: 61 free cells, 1 occupied and 1 marked 1 make 63. The missing one is the
    // cell marked 4, which no flag here brings in.
    EXPECT_EQ(marks(4 | 16 | 64), 63);
}

TEST_F(Layers, CellMarksByStyle)
{
    PaintScope& s = *scope;
    const int cw = s.layout().cellWidth;
    CELL& c = s.cell(3, 3);
    const int x = c.m_centerX, y = c.m_centerY;
    // Mark 8 is the second of the upper six, so it takes colour index 1, the same as mark 2.
    c.m_mark = 8;  // marks 7 to 12 reuse the six colours
    // Returns the first shape in the mark's colour, as its kind, its offset from the cell's centre
    // and its width. Offsets keep the expected values free of the board's position.
    auto first = [&](int style) {
        s.game().m_cellMarkStyle = style;
        paint();
        for (GCall const& call : p.graphics.calls)
            if ((call.op == "fill" || call.op == "ellipse") && sameColors(call, g_curStyle->m_mark[1]))
                return call.op + " " + std::to_string(call.args[0] - x) + "," + std::to_string(call.args[1] - y) + "," +
                       std::to_string(call.args[2]);
        return std::string("none");
    };
    auto at = [](std::string op, int dx, int dy, int w) {
        return op + " " + std::to_string(dx) + "," + std::to_string(dy) + "," + std::to_string(w);
    };
    // With a cell of 40, style 1 is a square of 20 starting at -10, style 2 one of 6 starting at
    // -3, and style 3 one of 38 starting at -19, which leaves a pixel free on each side.
    EXPECT_EQ(first(1), at("fill", -cw / 4, -cw / 4, cw / 2));
    EXPECT_EQ(first(2), at("fill", -cw / 12, -cw / 12, cw / 6));
    EXPECT_EQ(first(3), at("fill", 1 - cw / 2, 1 - cw / 2, cw - 2));
    EXPECT_EQ(first(5), at("ellipse", -cw / 4, -cw / 4, cw / 2));
    EXPECT_EQ(first(4), "none");
    // Style 3 adds an ellipse for marks 7 to 12.
    s.game().m_cellMarkStyle = BaseGame::CELL_MARK_FRAME;
    paint();
    EXPECT_FALSE(boardEllipses().empty());
    // Style 6: the two number fields as text, black and grey.
    c.m_mark = 0;
    c.m_value = 4;
    c.m_value2 = 9;
    s.game().m_cellMarkStyle = BaseGame::CELL_MARK_NUMBERS;
    paint();
    std::vector<std::string> texts;
    for (GCall const& t : p.graphics.find("text"))
        if ((t.text == "4" || t.text == "9") && std::abs(t.args[0] - x) < cw && std::abs(t.args[1] - y) < cw) {
            texts.push_back(t.text + (t.textColor.r == 127 ? " grey" : t.textColor.r == 0 ? " black" : " ?"));
            EXPECT_EQ(t.textHeight, cw / 2);
        }
    EXPECT_EQ(texts, (std::vector<std::string>{"4 black", "9 grey"}));
}

// --- coordinates ----------------------------------------------------------------------------

struct Labels {
    std::vector<std::string> rows, cols;
};

// Sorts the boxed texts by place: those starting left of the board are row labels, the rest column
// labels. Both lists keep the drawing order, which the expected values rely on.
Labels labels(PaintScope& s, zutest::RecordingGraphics const& g)
{
    Labels out;
    OutputAttributes const& o = s.layout();
    for (GCall const& t : g.find("textIn")) {
        if (t.args[0] < o.left)
            out.rows.push_back(t.text);
        else
            out.cols.push_back(t.text);
    }
    return out;
}

TEST(Coordinates, ByKindAndOrientation)
{
    using V = std::vector<std::string>;
    struct Case {
        int kind, rows, cols;
        bool fromTop;
        V rowLabels, colLabels;
    };
    // Labels are listed from the top down and from left to right. Turning kind 0 reverses rows and
    // columns alike, while kind 6 counts its rows from the top and still runs its columns from a
    // to h. Kind 3 has letters on the rows and digits on the columns, and turning reverses both.
    const Case cases[] = {
        {0, 8, 8, false, {"8", "7", "6", "5", "4", "3", "2", "1"}, {"a", "b", "c", "d", "e", "f", "g", "h"}},
        {0, 8, 8, true, {"1", "2", "3", "4", "5", "6", "7", "8"}, {"h", "g", "f", "e", "d", "c", "b", "a"}},
        {6, 8, 8, true, {"1", "2", "3", "4", "5", "6", "7", "8"}, {"a", "b", "c", "d", "e", "f", "g", "h"}},
        {3, 9, 9, false, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, {"9", "8", "7", "6", "5", "4", "3", "2", "1"}},
        {3, 9, 9, true, {"i", "h", "g", "f", "e", "d", "c", "b", "a"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.fromTop ? " from the top" : " from the bottom"));
        // A new scope for each case, because the orientation is given when the board is set up.
        PaintScope s(std::make_unique<PaintGame>(c.kind, c.rows, c.cols), 400, 400, c.fromTop);
        s.game().m_singlePlayer = true;
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        const Labels l = labels(s, p.graphics);
        EXPECT_EQ(l.rows, c.rowLabels);
        EXPECT_EQ(l.cols, c.colLabels);
    }
}

TEST(Coordinates, PlacesAndMarkedLabels)
{
    PaintScope s(std::make_unique<PaintGame>(0, 8, 8));
    s.game().m_singlePlayer = true;
    ASSERT_TRUE(s.ok());
    // A red value of 200 singles out the marked labels in the checks below.
    g_curStyle->m_coordTextMarked = {200, 0, 0, 0};
    // Row index 1 is labelled 2 and column index 2 is labelled c, since both count from zero at
    // the corner a1.
    s.board().m_from = &s.cell(1, 2);  // c2
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    // The font does not go below 12 pixels: a cell of 30 gives 12 and not 10, a cell of 45 gives
    // 15.
    const int th = std::max(12, o.cellWidth / 3);
    const int w = g_curStyle->m_board.m_borderWidth;
    const int w9 = zutest::RecordingGraphics::widthOf("9", th);
    std::vector<std::string> marked;
    // A row's number in a box as high as its row, right-aligned a digit from the frame; a
    // column's letter centred in a box as wide as its column, its foot above the frame.
    const unsigned int rightMiddle = 0x82, centred = 0x84;
    for (GCall const& t : p.graphics.find("textIn")) {
        EXPECT_EQ(t.textHeight, th);
        if (t.textColor.r == 200)
            marked.push_back(t.text);
        if (t.text == "8") {
            // The box ends one digit's width before the frame: it starts two widths out and is one
            // wide.
            EXPECT_EQ(t.args, (std::vector<int>{o.left - w - 2 * w9, o.top, w9, o.cellHeight}));
            EXPECT_EQ(t.flags, rightMiddle);
        }
        if (t.text == "a") {
            // A box twice the font's size, its middle half a letter above the foot line.
            EXPECT_EQ(t.args, (std::vector<int>{o.left, o.top - 2 - w - th - th / 2, o.cellWidth, 2 * th}));
            EXPECT_EQ(t.flags, centred);
        }
    }
    // One label of each sort, the row's first because rows are drawn before columns.
    EXPECT_EQ(marked, (std::vector<std::string>{"2", "c"}));
    // Turned: the same cell, its labels marked where they are drawn now.
    s.board().setRowStartFromTop(true);
    p.drawBoard();
    marked.clear();
    for (GCall const& t : p.graphics.find("textIn"))
        if (t.textColor.r == 200)
            marked.push_back(t.text);
    EXPECT_EQ(marked, (std::vector<std::string>{"2", "c"}));
    // Shogi's row letters are never marked.
    s.game().m_layout = BaseGame::LAYOUT_SHOGI;
    s.board().m_layout = BaseGame::LAYOUT_SHOGI;
    p.drawBoard();
    for (GCall const& t : p.graphics.find("textIn")) {
        if (t.args[0] < o.left) {
            EXPECT_EQ(t.textColor.r, 0) << t.text;
        }
    }
}

TEST(Coordinates, LabelsOfBoardRowsOnly)
{
    PaintScope s(std::make_unique<PaintGame>(2, 10, 10));
    // Rows 0 and 9 lie outside the played rows. Labels count from the first played row, so row
    // index 8 is labelled 8 and the two outer rows get none.
    s.game().m_firstPlayRow = 1;
    s.game().m_lastPlayRow = 8;
    s.game().m_singlePlayer = true;
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();
    const Labels l = labels(s, p.graphics);
    EXPECT_EQ(l.rows, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(l.cols.size(), 10u);
    // The column letters stand above the first board row.
    OutputAttributes const& o = s.layout();
    for (GCall const& t : p.graphics.find("textIn")) {
        if (t.args[0] >= o.left) {
            // The usual middle of a column label, moved down by one cell height because row 0 is
            // not played.
            EXPECT_EQ(t.args[1] + t.args[3] / 2,
                      o.top - 2 - g_curStyle->m_board.m_borderWidth + o.cellHeight - t.textHeight / 2);
        }
    }
}

TEST(Coordinates, ABoardAsWideAsItsAreaKeepsItsRowLabelsInside)
{
    struct Case {
        int rows, cols, width, height;
    };
    // Areas about as wide as tall or taller, where the board would fill the width; and a
    // wide one, which has room to spare.
    const Case cases[] = {{8, 8, 505, 585}, {8, 8, 300, 520}, {10, 10, 505, 640}, {8, 8, 700, 400}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PaintScope s(std::make_unique<PaintGame>(0, c.rows, c.cols), c.width, c.height);
        s.game().m_singlePlayer = true;
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        OutputAttributes const& o = s.layout();
        int rowLabels = 0;
        for (GCall const& t : p.graphics.find("textIn"))
            if (t.args[0] < o.left) {
                ++rowLabels;
                EXPECT_GE(t.args[0], 0) << t.text;
            }
        // Without this count the test would pass even if no row label had been drawn.
        EXPECT_EQ(rowLabels, c.rows);
        EXPECT_LE(o.right, c.width);
        // The cells must be larger than if a whole cell were kept free on every side. For 505 x
        // 585 that size is min(50, 58) = 50, so the room for labels has to cost less than that.
        EXPECT_GT(o.cellWidth, std::min(c.width / (c.cols + 2), c.height / (c.rows + 2)));
    }
}

TEST(SideIndicator, LeftOfTheBoardOrInTheCorner)
{
    {
        PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
        ASSERT_TRUE(s.ok());
        XBase::me()->m_engine.m_side = 1;
        RecordingPainter p;
        p.drawBoard();
        OutputAttributes const& o = s.layout();
        const int w = g_curStyle->m_board.m_borderWidth;
        // Half the smaller of a cell and the free strip left of the board, so the indicator fits a
        // narrow strip. If that smaller value is 40, d is 20 and the disc is 15 wide.
        const int d = std::min(o.cellWidth, o.left - o.marginX) / 2;
        const int ds = d - d / 4;
        bool found = false;
        // The disc's centre lies d left of the frame's outer edge, level with its top. The colour
        // is that of side 1, set in the engine above.
        for (GCall const& e : p.graphics.find("ellipse"))
            found |= e.args == std::vector<int>{o.left - d - w - ds / 2, o.top - w - ds / 2, ds, ds} &&
                     sameColors(e, g_curStyle->m_stone[1]);
        EXPECT_TRUE(found);
        // In set-up mode the set-up side is shown.
        s.board().m_setupState = 1;
        // Side 0 differs from the engine's side 1, so the colour shows which of the two was used.
        s.board().m_setupSide = 0;
        p.drawBoard();
        found = false;
        for (GCall const& e : p.graphics.find("ellipse"))
            found |= e.args[1] == o.top - w - ds / 2 && sameColors(e, g_curStyle->m_stone[0]);
        EXPECT_TRUE(found);
    }
    {
        PaintScope s(PaintGame::hexagon(8, 5, 9), 600, 600);
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        // On the hexagon the disc is centred at twice the left reserve from both edges of the
        // area: a reserve of 20 gives a disc of 15 whose box starts at 33.
        const int m = s.layout().leftReserve, ms = m - m / 4;
        bool corner = false;
        for (GCall const& e : p.graphics.find("ellipse"))
            corner |= e.args == std::vector<int>{2 * m - ms / 2, 2 * m - ms / 2, ms, ms};
        EXPECT_TRUE(corner);
        // No coordinates on hexagonal boards: the only texts are the cell names.
        EXPECT_EQ(static_cast<int>(p.graphics.texts().size()), s.board().m_count);
    }
    {
        PaintScope s(std::make_unique<PaintGame>(6, 8, 8));
        s.game().m_singlePlayer = true;
        ASSERT_TRUE(s.ok());
        RecordingPainter p;
        p.drawBoard();
        // The board is empty and has a single player, so neither a piece nor an indicator may
        // leave an ellipse.
        EXPECT_TRUE(p.graphics.find("ellipse").empty());
    }
}

// --- sudoku -------------------------------------------------------------------------------

TEST(SudokuRow, ButtonsDigitsAndTheStoredRectangle)
{
    PaintScope s(std::make_unique<PaintGame>(10, 9, 9), 400, 440);
    s.game().m_singlePlayer = true;
    ASSERT_TRUE(s.ok());
    RecordingPainter p;
    p.drawBoard();
    OutputAttributes const& o = s.layout();
    const int cw = o.cellWidth, ch = o.cellHeight;
    // A reference into the board, read after drawBoard. The row starts 2 pixels below the board,
    // is one cell high and spans the nine columns.
    BoardRect const& row = s.board().m_footerRect;
    EXPECT_EQ(row.top, o.bottom + 2);
    EXPECT_EQ(row.bottom, o.bottom + 2 + ch);
    EXPECT_EQ(row.left, s.board().m_cells[0].m_left);
    EXPECT_EQ(row.right, s.board().m_cells[8].m_left + cw);
    // Gives one letter per digit in drawing order, B for black and g for another colour. The box
    // must match a button in top, width and height, which leaves out the board's other labels.
    auto digits = [&]() {
        std::string out;
        // Each digit centred on its button.
        for (GCall const& t : p.graphics.find("textIn"))
            if (t.args[1] == o.bottom + 2 && t.args[2] == cw && t.args[3] == ch && t.flags == GBoard::TEXT_CENTRED)
                out += t.textColor.r == 0 ? 'B' : 'g';
        return out;
    };
    // Without a target cell no digit is offered as allowed.
    EXPECT_EQ(digits(), "ggggggggg");
    int buttons = 0;
    for (GCall const& f : p.graphics.find("fill"))
        buttons += f.args[1] == o.bottom + 2 && sameColors(f, g_curStyle->m_rowButton) ? 1 : 0;
    EXPECT_EQ(buttons, 9);
    // With a target cell the allowed digits (here the odd ones, index 0, 2, ...) turn black,
    // and the target gets its small square.
    s.board().m_to = &s.cell(4, 4);
    p.drawBoard();
    EXPECT_EQ(digits(), "BgBgBgBgB");
    bool square = false;
    // A square of 6 pixels around the centre, starting 3 left of and above it.
    for (GCall const& f : p.graphics.find("fill"))
        square |= f.args == std::vector<int>{s.cell(4, 4).m_centerX - 3, s.cell(4, 4).m_centerY - 3, 6, 6};
    EXPECT_TRUE(square);
    // The blocks alternate between the two cell colours.
    int blocks = 0;
    for (GCall const& f : p.graphics.find("fill"))
        blocks += f.args[2] == 3 * cw && f.args[3] == 3 * ch ? 1 : 0;
    EXPECT_EQ(blocks, 9);
}

}  // namespace
