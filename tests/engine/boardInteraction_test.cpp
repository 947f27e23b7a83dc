// Hit tests, the prompt line, the set-up mode and the bulk setters of the board.
#include <gtest/gtest.h>

#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/my64.h"
#include "engine/xbase.h"
#include "probeGame.h"
#include "support/recordingEnv.h"

namespace {

// Binds a recording environment to the core for the life of the object.
class BoundEnv {
public:
    // The message texts are loaded before the environment is bound, so a prompt set by number can
    // be turned into its text. Tests declare this object ahead of their ProbeScope: locals are
    // destroyed in reverse order, so the environment is still there while the scope is torn down.
    BoundEnv()
    {
        mylb::loadMessages();
        XBase::me()->m_pEnv = &env;
    }
    // The core holds a plain pointer into this object. It is cleared here because the env member
    // is destroyed right after this body.
    ~BoundEnv() { XBase::me()->m_pEnv = nullptr; }
    RecordingEnv env;
};

}  // namespace

TEST(BoardHitTest, StrictlyInsideElseNearestCentreWithinOneCellWidth)
{
    ProbeScope s(8, 8, 1);
    BaseBoard& b = s.board();
    // The pixel positions below are worked out from a cell width of 41, so the test stops here if
    // the layout gives another one.
    ASSERT_EQ(b.m_output.cellWidth, 41);
    CELL& c = s.cell(2, 3);
    ASSERT_EQ(c.m_left, 91 + 3 * 41);
    ASSERT_EQ(c.m_top, 36 + 2 * 41);

    // With 41 pixels from one left edge to the next, offsets 1 and 40 are the outermost points
    // that still lie strictly inside.
    EXPECT_EQ(b.findCell(c.m_left + 1, c.m_top + 1), &c);
    EXPECT_EQ(b.findCell(c.m_left + 40, c.m_top + 40), &c);
    // On the shared edge of (2, 2) and (2, 3) neither square holds the point strictly; the
    // nearer centre wins.
    EXPECT_EQ(b.findCell(c.m_left, c.m_centerY), &c);
    EXPECT_EQ(b.findCell(c.m_left - 1, c.m_centerY), &s.cell(2, 2));
    // Beside the frame: the nearest centre when it lies within one cell width.
    EXPECT_EQ(b.findCell(91 - 20, s.y(0, 0)), &s.cell(0, 0));
    // The centre of (0, 0) lies about 20 pixels right of the frame at 91. A point 20 pixels
    // outside is about 40 away and within the reach of 41; one 30 pixels outside is about 50 away
    // and finds nothing.
    EXPECT_EQ(b.findCell(91 - 30, s.y(0, 0)), nullptr);
    EXPECT_EQ(b.findCell(5, 5), nullptr);

    // Another layout record's cell size decides the squares; the reach stays the board's.
    OutputAttributes small = b.m_output;
    // With 10 pixel squares the first point, 20 right and 5 down, is outside the square and about
    // 15 from the centre. It is found only because the reach is still 41; a reach of 10 would miss
    // it.
    small.cellWidth = small.cellHeight = 10;
    EXPECT_EQ(b.findCell(c.m_left + 20, c.m_top + 5, &small), &c) << "nearest centre";
    EXPECT_EQ(b.findCell(c.m_left + 5, c.m_top + 5, &small), &c);
}

TEST(BoardHitTest, HexagonalBoardsHitByCentresOnly)
{
    TestGameScope scope(TestGame::hexagon(5, 9));
    ASSERT_TRUE(scope.init());
    BaseBoard& b = scope.board();
    b.setSizes(500, 400);
    // The top-left corner of the view lies far from every centre.
    EXPECT_EQ(b.findCell(3, 3), nullptr);
    // The board has 61 cells, so 61 / 2 gives index 30, the middle cell of the middle row.
    CELL& centre = b.m_cells[b.m_count / 2];
    EXPECT_EQ(b.findCell(centre.m_centerX + 2, centre.m_centerY - 1), &centre);
}

TEST(BoardHitTest, PieceRowsGiveColumnsZeroToNineEdgesIncluded)
{
    ProbeScope s(8, 8, 1);
    BaseBoard& b = s.board();
    // The footer row is 90 pixels wide and its columns step every 10. For example, x = 145 is 45
    // pixels in and gives column 4, 189 still gives 8, and column 9 is reached only at the right
    // edge, 190.
    b.m_footerRect = {100, 300, 190, 320};
    b.m_headerRect = {200, 10, 290, 30};
    struct Case {
        int x, y, footer;
    } cases[] = {{100, 310, 0}, {101, 310, 0}, {110, 310, 1}, {145, 310, 4},  {189, 310, 8},  {190, 310, 9},
                 {150, 300, 5}, {150, 320, 5}, {99, 310, -1}, {191, 310, -1}, {150, 299, -1}, {150, 321, -1}};
    for (Case const& c : cases) {
        EXPECT_EQ(b.findFooterRowValue(c.x, c.y), c.footer) << c.x << "," << c.y;
        // The header rectangle is the footer's moved by 100 to the right and 290 up, so the same
        // cases serve both rows when the point is moved alike.
        EXPECT_EQ(b.findHeaderRowValue(c.x + 100, c.y - 290), c.footer) << "header " << c.x << "," << c.y;
    }
    // A row of no width: only its one column.
    b.m_footerRect = {100, 300, 100, 320};
    EXPECT_EQ(b.findFooterRowValue(100, 310), 0);
    EXPECT_EQ(b.findFooterRowValue(101, 310), -1);
}

TEST(BoardPrompt, MessageTextsIconsAndTheEightyCharacterLimit)
{
    BoundEnv bound;
    ProbeScope s(8, 8, 1);
    BaseBoard& b = s.board();

    // Counted once the scope stands, so that calls made while the game was set up do not matter;
    // the checks below compare differences.
    const auto shown = bound.env.count("onSetPrompt");
    b.setPrompt(MSG_SELECT_YOUR_STONE);
    EXPECT_EQ(b.m_promptCode, MSG_SELECT_YOUR_STONE);
    EXPECT_EQ(b.prompt(), "Select your stone");
    ASSERT_EQ(bound.env.count("onSetPrompt"), shown + 1);
    // The recorded text is the prompt, a bar and the icon name. Without an icon nothing follows
    // the bar.
    EXPECT_EQ(bound.env.calls.back().text, "Select your stone|");

    b.setPrompt(MSG_CELL_IS_NOT_AVAILABLE, true, 0);
    EXPECT_EQ(bound.env.calls.back().text,
              std::string("Cell is not available|") + mylb::getIcon(MSG_CELL_IS_NOT_AVAILABLE));

    b.setPrompt(MSG_WAIT, false, 1);
    EXPECT_EQ(b.m_promptCode, MSG_CELL_IS_NOT_AVAILABLE) << "only line 0 exists";
    EXPECT_EQ(bound.env.count("onSetPrompt"), shown + 2);

    // A code of -1 empties the line and is itself kept as the code.
    b.setPrompt(-1, false, 0);
    EXPECT_EQ(b.prompt(), "");
    EXPECT_EQ(b.m_promptCode, -1);

    const std::string hundred(100, 'z');
    // A prompt given as text has no message number, so the code stays -1. The limit cuts the text
    // alone; the icon name is passed on whole.
    b.setPrompt(hundred.c_str(), true, 0, "computer.png");
    EXPECT_EQ(b.prompt(), hundred.substr(0, 80));
    EXPECT_EQ(b.m_promptCode, -1);
    EXPECT_EQ(bound.env.calls.back().text, hundred.substr(0, 80) + "|computer.png");

    // Eighty characters, not bytes; a character is never split.
    const std::string accented = std::string(79, 'a') + "\xC3\xA9" + "bc";
    // The accented letter takes two bytes, so the first 80 characters fill 81 bytes. A cut at 80
    // bytes would leave half a letter; the right cut drops just "bc".
    b.setPrompt(accented.c_str(), false, 0, nullptr);
    EXPECT_EQ(b.prompt(), std::string(79, 'a') + "\xC3\xA9");
}

TEST(BoardSetupMode, EnterRefuseAndAccept)
{
    BoundEnv bound;
    ProbeScope s(3, 3, 1);
    BaseBoard& b = s.board();
    ProbeGame& g = s.game();
    // Type 4 and stone 1 differ from what a reset would leave by chance, so the checks after
    // entering show that the stone goes back to 0 and the type comes from the game.
    g.m_firstSetupType = 4;
    b.m_setupStone = 1;

    g.m_setupAllowed = false;
    EXPECT_FALSE(b.setSetupMode(1)) << "a game without set-up mode";
    EXPECT_EQ(g.count("setupBegin"), 0);
    g.m_setupAllowed = true;
    ASSERT_TRUE(b.setSetupMode(1));
    EXPECT_EQ(b.m_setupState, 1);
    EXPECT_EQ(b.m_setupStone, 0);
    EXPECT_EQ(b.m_setupType, 4);
    EXPECT_EQ(g.count("setupBegin"), 1);
    ASSERT_EQ(bound.env.count("onSetupMode"), 1);
    EXPECT_EQ(bound.env.calls.back().value, 1);

    // A position the game refuses keeps the mode and says so: a side without pieces by
    // name, else the plain refusal.
    g.setupAccepted = false;
    // One piece of side 0 on cell 0 and nothing else, so side 1 is the side the prompt must name.
    for (int i = 0; i < b.m_count; ++i)
        b.m_cells[i].m_stone = i == 0 ? 0 : STONE_FREE;
    EXPECT_FALSE(b.setSetupMode(0));
    EXPECT_EQ(b.prompt(), std::string(g.getStoneName(1)) + " has no pieces");
    // Now both sides own a piece, which rules out the named message and leaves the plain refusal.
    b.m_cells[2].m_stone = 1;
    EXPECT_FALSE(b.setSetupMode(0));
    EXPECT_EQ(b.m_setupState, 1);
    EXPECT_EQ(b.m_promptCode, MSG_INVALID_SETUP);
    EXPECT_EQ(b.prompt(), "Invalid move");
    // A refused exit reaches neither the game's setupEnd nor the environment, whose single
    // onSetupMode call is the one from entering.
    EXPECT_EQ(g.count("setupEnd"), 0);
    EXPECT_EQ(bound.env.count("onSetupMode"), 1);
    // With the game's reason, the reason is shown; a later plain refusal shows no stale one.
    g.setupReason = "a side has two kings";
    // Asking for mode 2 runs into the same refusal as asking for mode 0, and state 1 is kept.
    EXPECT_FALSE(b.setSetupMode(2));
    EXPECT_EQ(b.m_setupState, 1);
    EXPECT_EQ(b.prompt(), "a side has two kings");
    g.setupReason.clear();
    EXPECT_FALSE(b.setSetupMode(2));
    EXPECT_EQ(b.prompt(), "Invalid move");

    // Accepted: the position becomes the start, side o to move first.
    g.setupAccepted = true;
    b.m_cells[0].m_stone = b.m_cells[2].m_stone = STONE_FREE;
    // Pretends that four moves were played, so that the reset to zero on acceptance can be seen.
    s.engine().m_moveIndex = s.engine().m_moveCount = 4;
    b.m_from = &s.cell(0, 0);
    b.m_setupSide = 1;
    b.m_cells[4].m_stone = 0;
    b.m_cells[4].m_type = 0;
    b.m_cells[8].m_stone = 1;
    b.m_cells[8].m_type = 1;
    ASSERT_TRUE(b.setSetupMode(0));
    EXPECT_EQ(b.m_setupState, 0);
    EXPECT_EQ(s.engine().m_moveCount, 0);
    EXPECT_EQ(s.engine().m_moveIndex, 0) << "later moves are recorded from the start";
    EXPECT_EQ(s.engine().m_side, 1);
    EXPECT_EQ(g.m_setupSide, 1);
    EXPECT_EQ(b.m_from, nullptr);
    // The first character is the side to move, o for side 1, and the nine cells follow in index
    // order. Cell 4 holds x, stone 0 of type 0; cell 8 holds O, where the capital comes from type
    // 1.
    EXPECT_EQ(g.m_setup, "o....x...O");
    EXPECT_EQ(g.m_moves, "");
    EXPECT_EQ(g.count("setupEnd"), 1);
    EXPECT_EQ(b.m_cells[8].m_drawnStone, 1) << "refreshed";
    EXPECT_EQ(b.m_totals[0], 1);
    // Index 2 counts the free cells: nine less the two pieces.
    EXPECT_EQ(b.m_totals[2], 7);
    ASSERT_GE(bound.env.calls.size(), 2u);
    // The order matters: the environment hears that the mode has ended before it hears of the new
    // position.
    EXPECT_EQ(bound.env.calls[bound.env.calls.size() - 2].op, "onSetupMode");
    EXPECT_EQ(bound.env.calls[bound.env.calls.size() - 2].value, 0);
    EXPECT_EQ(bound.env.calls.back().op, "onPositionChanged") << "the window shows the new start";
}

TEST(BoardSetters, RefreshTotalsAndMarks)
{
    ProbeScope s(8, 8, 0);
    BaseBoard& b = s.board();
    b.m_cells[0].m_stone = 0;
    b.m_cells[1].m_stone = 1;
    b.m_cells[1].m_type = 9;
    b.m_cells[2].m_stone = 11;
    b.m_cells[3].m_stone = 3;
    // The stones set above differ from what was last drawn. The refresh copies stone and type into
    // the drawn fields and recounts the totals, after which nothing is pending.
    EXPECT_TRUE(b.isRefresh());
    b.refresh();
    EXPECT_FALSE(b.isRefresh());
    EXPECT_EQ(b.m_cells[1].m_drawnType, 9);
    EXPECT_EQ(b.m_totals[0], 1);
    EXPECT_EQ(b.m_totals[1], 1);
    // Totals are indexed by stone value. Four of the 64 cells were given other values, which
    // leaves 60 free ones.
    EXPECT_EQ(b.m_totals[2], 60);
    EXPECT_EQ(b.m_totals[3], 1);
    EXPECT_EQ(b.m_totals[11], 1);

    b.setBoardTo(STONE_CLOSED);
    EXPECT_EQ(b.m_totals[3], 64);
    EXPECT_EQ(b.m_totals[2], 0);
    EXPECT_EQ(b.m_cells[63].m_stone, STONE_CLOSED);
    // Value 12 has no counter of its own, so after this call every total is zero although all
    // cells hold a stone value.
    b.setBoardTo(12);
    for (int t : b.m_totals)
        EXPECT_EQ(t, 0);
    b.setBoardTo(STONE_FREE);

    b.m_cells[5].m_available = CELL_NEVER_AVAILABLE;
    // The second argument tells whether lasting marks may be overwritten: false passes over cell
    // 5, true replaces its mark too.
    b.setAvailable(CELL_NOT_AVAILABLE, false);
    EXPECT_EQ(b.m_cells[4].m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(b.m_cells[5].m_available, CELL_NEVER_AVAILABLE) << "a lasting mark stays";
    b.setAvailable(CELL_AVAILABLE, true);
    EXPECT_EQ(b.m_cells[5].m_available, CELL_AVAILABLE);

    // This overload takes a bit set and marks the cells whose bits are set, here the first and the
    // last. Counting over the whole board shows that no other cell was touched.
    b.setAvailable(zu::MY_BITSET[0] | zu::MY_BITSET[63], CELL_NEVER_AVAILABLE);
    int marked = 0;
    for (int i = 0; i < b.m_count; ++i)
        marked += b.m_cells[i].m_available == CELL_NEVER_AVAILABLE;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(b.m_cells[63].m_available, CELL_NEVER_AVAILABLE);

    b.setGroupTo(7);
    b.setTagTo(-3);
    EXPECT_EQ(b.m_cells[10].m_group, 7);
    EXPECT_EQ(b.m_cells[63].m_tag, -3);
}
