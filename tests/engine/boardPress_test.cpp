// Presses and releases on the board: the selection state machine per move kind, long
// presses on the monotonic clock, swipes, piece rows and the set-up clicks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "probeGame.h"
#include "support/recordingEnv.h"

namespace {

std::int64_t g_now = 0;
std::int64_t testClock() { return g_now; }

// A probe game in play with persons on both sides, moves shown without animation, a
// recording environment with sounds on and a press clock the test sets.
class Play {
public:
    Play(int rows, int cols, int moveKind) : s(rows, cols, moveKind)
    {
        mylb::loadMessages();
        XBase& core = *XBase::me();
        core.m_pEnv = &env;
        core.m_sound = true;
        core.setMode(MODE_PLAY);
        for (PlayerRecord& p : s.board().m_players)
            kinds.push_back(p.m_isComputer), p.m_isComputer = 0;
        animate = s.engine().m_animate.exchange(false);
        s.game().m_gameOver = false;
        BaseBoard::setPressClock(testClock);
        g_now = 1000000;
    }
    ~Play()
    {
        XBase& core = *XBase::me();
        BaseBoard::setPressClock(nullptr);
        s.engine().m_animate = animate;
        s.engine().m_thinking = false;
        s.engine().m_computerDue = false;
        s.board().m_players[0].m_isComputer = kinds[0];
        s.board().m_players[1].m_isComputer = kinds[1];
        core.setMode(MODE_PLAY);
        core.m_sound = false;
        core.m_pEnv = nullptr;
    }

    // A press and a release on cells, held for `ms` milliseconds.
    bool drag(int r1, int c1, int r2, int c2, int ms = 100)
    {
        s.board().onCellDown(s.x(r1, c1), s.y(r1, c1), false);
        g_now += ms;
        return s.board().onCellUp(s.x(r2, c2), s.y(r2, c2));
    }
    bool click(int r, int c, int ms = 100) { return drag(r, c, r, c, ms); }
    bool pressAt(int x1, int y1, int x2, int y2)
    {
        s.board().onCellDown(x1, y1, false);
        g_now += 100;
        return s.board().onCellUp(x2, y2);
    }
    int index(int r, int c) { return s.cell(r, c).m_index; }
    int promptCode() { return s.board().m_promptCode; }
    int sounds() { return env.count("onSound"); }

    ProbeScope s;
    RecordingEnv env;
    std::vector<int> kinds;
    bool animate = true;
};

}  // namespace

TEST(BoardPress, MoveFromCellToCellByTwoClicksOnTheTarget)
{
    Play p(8, 8, 1);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    b.m_cells[p.index(6, 4)].m_stone = 0;
    g.targets = {p.index(4, 4), p.index(5, 4)};

    // Nothing selected: a click on a free, unmarked cell asks for a stone.
    EXPECT_FALSE(p.click(3, 3));
    EXPECT_EQ(p.promptCode(), MSG_SELECT_YOUR_STONE);

    EXPECT_TRUE(p.click(6, 4));
    EXPECT_EQ(b.m_from, &p.s.cell(6, 4));
    EXPECT_EQ(g.calls.back(), "select " + std::to_string(p.index(6, 4)) + " - s0");
    EXPECT_EQ(p.promptCode(), -1) << "the press cleared the prompt";

    // A cell the game did not free: refused with a sound.
    EXPECT_FALSE(p.click(3, 3));
    EXPECT_EQ(p.promptCode(), MSG_CELL_IS_NOT_AVAILABLE);
    EXPECT_EQ(p.sounds(), 1);
    EXPECT_EQ(p.env.calls.back().value, 1);

    // The first click on a target chooses it, the second plays it.
    EXPECT_TRUE(p.click(4, 4));
    EXPECT_EQ(b.m_to, &p.s.cell(4, 4));
    EXPECT_EQ(g.count("move"), 0);
    EXPECT_TRUE(p.click(4, 4));
    EXPECT_EQ(g.count("selectMove"), 1);
    EXPECT_EQ(g.count("move 3"), 1);
    EXPECT_EQ(p.s.cell(4, 4).m_stone, 0);
    EXPECT_TRUE(p.s.cell(6, 4).isFree());
    EXPECT_EQ(p.s.engine().m_moveIndex, 1);
    EXPECT_EQ(p.s.engine().m_history[0].from, p.index(6, 4));
    EXPECT_EQ(p.s.engine().m_history[0].to, p.index(4, 4));
    EXPECT_EQ(p.s.engine().m_side, 1);
}

TEST(BoardPress, ClickingTheSelectedPieceAgainAsksTheGame)
{
    Play p(8, 8, 1);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    b.m_cells[p.index(6, 4)].m_stone = 0;
    g.targets = {p.index(4, 4)};
    ASSERT_TRUE(p.click(6, 4));
    ASSERT_TRUE(p.click(4, 4));

    g.acceptDouble = true;
    EXPECT_TRUE(p.click(6, 4));
    EXPECT_EQ(g.count("double"), 1);
    EXPECT_EQ(b.m_from, &p.s.cell(6, 4)) << "the game handled it";

    g.acceptDouble = false;
    EXPECT_TRUE(p.click(6, 4));
    EXPECT_EQ(g.count("double"), 2);
    EXPECT_EQ(b.m_from, nullptr);
    EXPECT_EQ(b.m_to, nullptr);
    EXPECT_EQ(g.calls.back(), "select - - s0");

    // A refused move keeps the selection as it was.
    ASSERT_TRUE(p.click(6, 4));
    ASSERT_TRUE(p.click(4, 4));
    g.acceptMove = false;
    EXPECT_TRUE(p.click(4, 4));
    EXPECT_EQ(g.count("move"), 0);
    EXPECT_EQ(b.m_to, &p.s.cell(4, 4));
}

TEST(BoardPress, DragsPlayAtOnceAndALongDragTellsTheGameFirst)
{
    Play p(8, 8, 1);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    CELL& own = p.s.cell(6, 4);
    own.m_stone = 0;
    p.s.cell(6, 5).m_stone = 0;
    p.s.cell(5, 5).m_stone = 1;
    g.targets = {p.index(4, 4), p.index(5, 5), p.index(6, 5)};

    EXPECT_FALSE(p.drag(3, 3, 4, 4)) << "the press holds no stone of the side";
    EXPECT_FALSE(p.drag(6, 4, 6, 5)) << "own pieces are no target";
    EXPECT_FALSE(p.drag(6, 4, 5, 5)) << "occupied targets are not allowed";
    g.m_occupiedTarget = true;
    EXPECT_FALSE(p.drag(6, 4, 5, 5)) << "nor the opponent's pieces";
    b.setPrompt(-1);
    EXPECT_TRUE(p.drag(6, 4, 3, 4)) << "a cell the game did not free: refused, with its reason";
    EXPECT_EQ(b.m_promptCode, MSG_CELL_IS_NOT_AVAILABLE);
    EXPECT_EQ(b.m_from, nullptr);
    EXPECT_EQ(g.count("move"), 0);

    g.acceptMove = false;
    EXPECT_TRUE(p.drag(6, 4, 4, 4));
    EXPECT_EQ(b.m_from, &own);
    EXPECT_EQ(b.m_to, &p.s.cell(4, 4));
    EXPECT_EQ(g.count("move"), 0);

    g.acceptMove = true;
    EXPECT_TRUE(p.drag(6, 4, 4, 4, 100));
    EXPECT_EQ(g.count("longSelect"), 0);
    EXPECT_EQ(g.count("move 3 " + std::to_string(p.index(4, 4)) + " " + std::to_string(p.index(6, 4))), 1);

    // Side 1 moves its piece onto side 0's with a long drag.
    g.m_opponentTarget = true;
    EXPECT_TRUE(p.drag(5, 5, 6, 5, 900));
    EXPECT_EQ(b.m_heldTime, 90);
    EXPECT_EQ(g.count("longSelect"), 1);
    EXPECT_EQ(g.count("move 3 " + std::to_string(p.index(6, 5)) + " " + std::to_string(p.index(5, 5))), 1);
    EXPECT_EQ(p.s.cell(6, 5).m_stone, 1);
    EXPECT_TRUE(p.s.cell(5, 5).isFree());
}

TEST(BoardPress, PlacementNeedsTwoClicksOrOneLongPressOnTheMonotonicClock)
{
    Play p(8, 8, 0);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();

    EXPECT_TRUE(p.click(2, 2, 899));
    EXPECT_EQ(b.m_heldTime, 89);
    EXPECT_EQ(b.m_to, &p.s.cell(2, 2));
    EXPECT_EQ(g.count("move"), 0);
    EXPECT_TRUE(p.click(2, 2, 10));
    EXPECT_EQ(g.count("move 3 " + std::to_string(p.index(2, 2)) + " -"), 1);
    EXPECT_EQ(p.s.cell(2, 2).m_stone, 0);

    // Whole seconds played no part: a short press across a change of the second is short,
    // and a press of nine tenths is long.
    g_now = 4999950;
    EXPECT_TRUE(p.click(3, 3, 100));
    EXPECT_EQ(b.m_heldTime, 10);
    EXPECT_EQ(g.count("move 3"), 1);
    EXPECT_TRUE(p.click(4, 4, 900));
    EXPECT_EQ(g.count("move 3"), 2) << "a long press plays at once";

    // Occupied and marked cells; side 0 is to move again.
    ASSERT_EQ(p.s.engine().m_side, 0);
    b.setAvailable(CELL_AVAILABLE, true);
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(p.promptCode(), MSG_MUST_SELECT_EMPTY_CELL) << "the side's own stone";
    EXPECT_TRUE(p.click(4, 4));
    EXPECT_EQ(p.promptCode(), MSG_MUST_SELECT_EMPTY_CELL) << "the opponent's stone";
    g.m_opponentTarget = true;
    EXPECT_TRUE(p.click(4, 4));
    EXPECT_EQ(b.m_to, &p.s.cell(4, 4));
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(p.promptCode(), MSG_MUST_SELECT_EMPTY_CELL);
    g.m_ownPlacement = true;
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(b.m_to, &p.s.cell(2, 2));
    EXPECT_EQ(g.count("move 3"), 2);

    const int sounds = p.sounds();
    p.s.cell(5, 5).m_available = CELL_NOT_AVAILABLE;
    EXPECT_FALSE(p.click(5, 5));
    EXPECT_EQ(p.promptCode(), MSG_CELL_IS_NOT_AVAILABLE);
    EXPECT_EQ(p.sounds(), sounds) << "no sound for placements";
}

TEST(BoardPress, EitherKindPlacesOnAFreeCellAtOnceUnlessAPieceIsSelected)
{
    Play p(8, 8, 2);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    p.s.cell(6, 6).m_stone = 0;
    p.s.cell(1, 1).m_stone = 1;

    EXPECT_TRUE(p.click(1, 1));
    EXPECT_EQ(g.count("move"), 0) << "another stone: nothing happens";
    EXPECT_TRUE(p.click(3, 3));
    EXPECT_EQ(g.count("selectMove " + std::to_string(p.index(3, 3)) + " -"), 1);
    EXPECT_EQ(g.count("move 3 " + std::to_string(p.index(3, 3)) + " -"), 1);

    p.s.engine().m_side = 0;
    EXPECT_TRUE(p.click(6, 6));
    EXPECT_EQ(b.m_from, &p.s.cell(6, 6));
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(g.count("move 3"), 1) << "with a piece selected a free cell does nothing";
    EXPECT_TRUE(p.drag(6, 6, 2, 2));
    EXPECT_EQ(g.count("move 3 " + std::to_string(p.index(2, 2)) + " " + std::to_string(p.index(6, 6))), 1);
}

TEST(BoardPress, NothingHappensWhileTheComputerIsBusyOrAnAnimationRuns)
{
    Play p(8, 8, 0);
    BaseBoard& b = p.s.board();
    b.setPrompt("keep", false, 0, nullptr);
    for (int blocker = 0; blocker < 3; ++blocker) {
        p.s.engine().m_thinking = blocker == 0;
        p.s.engine().m_computerDue = blocker == 1;
        b.m_animating = blocker == 2;
        b.onCellDown(p.s.x(2, 2), p.s.y(2, 2), true);
        EXPECT_EQ(b.prompt(), "keep");
        EXPECT_FALSE(b.m_rightButton);
        EXPECT_FALSE(b.onCellUp(p.s.x(2, 2), p.s.y(2, 2)));
        EXPECT_EQ(b.m_to, nullptr);
    }
    b.m_animating = false;
    p.s.engine().m_thinking = p.s.engine().m_computerDue = false;
    EXPECT_TRUE(p.click(2, 2));
}

TEST(BoardPress, AFinishedGameWaitsForAClick)
{
    Play p(8, 8, 0);
    XBase& core = *XBase::me();
    // The first click on the game-over page shows the final position, the second starts
    // a new game.
    core.setMode(MODE_GAME_OVER);
    p.s.game().m_gameOver = true;
    p.s.engine().m_moveIndex = 3;
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(core.m_mode, MODE_WAIT_NEW_GAME);
    EXPECT_EQ(p.promptCode(), MSG_CLICK_TO_START);
    EXPECT_EQ(p.s.engine().m_moveIndex, 3) << "the game stays";
    EXPECT_TRUE(p.s.game().m_gameOver);
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(core.m_mode, MODE_PLAY);
    EXPECT_EQ(p.s.engine().m_moveIndex, 0) << "a new game started";
    EXPECT_FALSE(p.s.game().m_gameOver);
    EXPECT_EQ(p.s.game().count("move"), 0);

    p.s.game().m_gameOver = true;
    p.s.engine().m_moveIndex = 2;
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(p.s.engine().m_moveIndex, 0);
    EXPECT_EQ(p.s.game().count("move"), 0);
}

TEST(BoardPress, SwipesFlipTheBoardOrStepThroughTheGame)
{
    Play p(8, 8, 0);
    BaseBoard& b = p.s.board();
    ASSERT_TRUE(p.click(2, 2, 900));
    ASSERT_TRUE(p.click(2, 3, 900));
    ASSERT_EQ(p.s.engine().m_moveIndex, 2);
    const int top0 = p.s.cell(0, 0).m_top;

    // Swipes start or end beside the board (a press and a release on cells are a drag).
    // Vertical: three cell heights within one cell width.
    EXPECT_FALSE(p.pressAt(480, 20, 490, 20 + 3 * 41));
    EXPECT_FALSE(b.m_rowsFromTop);
    EXPECT_NE(p.s.cell(0, 0).m_top, top0) << "the cells were laid out again";
    EXPECT_FALSE(p.pressAt(480, 200, 480, 200 - 3 * 41));
    EXPECT_TRUE(b.m_rowsFromTop);
    EXPECT_EQ(p.s.cell(0, 0).m_top, top0);

    // Horizontal to the left: one move back; to the right: one forward.
    EXPECT_FALSE(p.pressAt(300, 0, 300 - 3 * 41, 10));
    EXPECT_EQ(p.s.engine().m_moveIndex, 1);
    EXPECT_FALSE(p.pressAt(150, 0, 150 + 3 * 41, 0));
    EXPECT_EQ(p.s.engine().m_moveIndex, 2);

    // Too short, or diagonal: nothing.
    EXPECT_FALSE(p.pressAt(150, 0, 150 + 2 * 41, 0));
    EXPECT_FALSE(p.pressAt(150, 0, 150 + 3 * 41, 3 * 41));
    EXPECT_EQ(p.s.engine().m_moveIndex, 2);
    EXPECT_TRUE(b.m_rowsFromTop);
}

TEST(BoardPress, PieceRowsGoToTheGameByLayoutSideAndOrientation)
{
    Play p(8, 8, 1);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    b.m_footerRect = {91, 370, 91 + 328, 395};
    b.m_headerRect = {91, 5, 91 + 328, 30};
    const int footerY = 380, headerY = 15, x = 91 + 100;

    b.m_layout = BaseGame::LAYOUT_GRID;
    EXPECT_FALSE(p.pressAt(x, footerY, x, footerY)) << "plain layouts have no piece rows";
    EXPECT_EQ(g.count("footer"), 0);

    b.m_layout = BaseGame::LAYOUT_SHOGI;  // side 0 with row 0 at the top uses the header row
    EXPECT_TRUE(p.pressAt(x, headerY, x, headerY));
    EXPECT_EQ(g.calls.back(), "header 2");
    EXPECT_FALSE(p.pressAt(x, footerY, x, footerY));
    p.s.engine().m_side = 1;
    EXPECT_TRUE(p.pressAt(x, footerY, x, footerY));
    EXPECT_EQ(g.calls.back(), "footer 2");
    b.m_rowsFromTop = false;
    EXPECT_TRUE(p.pressAt(x, headerY, x, headerY));
    EXPECT_EQ(g.calls.back(), "header 2");
    b.m_rowsFromTop = true;

    b.m_layout = BaseGame::LAYOUT_SUDOKU;  // the footer row counts once a target is chosen
    EXPECT_FALSE(p.pressAt(x, footerY, x, footerY));
    EXPECT_EQ(g.count("footer"), 1);
    b.m_to = &p.s.cell(3, 3);
    EXPECT_TRUE(p.pressAt(91 + 328, footerY, 91 + 328, footerY));
    EXPECT_EQ(g.calls.back(), "footer 9");
    b.m_layout = BaseGame::LAYOUT_GRID;
}

TEST(BoardPress, SetupClicksPlaceAndCycleStonesDragsEmptyAndBesideTheBoardChoosesTheSide)
{
    Play p(8, 8, 1);
    BaseBoard& b = p.s.board();
    ProbeGame& g = p.s.game();
    g.m_firstSetupType = 0;
    g.m_lastSetupType = 1;
    ASSERT_TRUE(b.setSetupMode(1));

    // Beside the board: the side to move first toggles.
    EXPECT_TRUE(p.pressAt(5, 5, 6, 6));
    EXPECT_EQ(b.m_setupSide, 1);
    EXPECT_TRUE(p.pressAt(5, 5, 6, 6));
    EXPECT_EQ(b.m_setupSide, 0);
    EXPECT_TRUE(p.pressAt(5, 5, p.s.x(0, 0), p.s.y(0, 0))) << "one cell found";
    EXPECT_EQ(b.m_setupSide, 0);

    // Clicks: a free cell gets the last placed stone; an occupied one cycles its type, and
    // after the last type the next stone.
    CELL& c = p.s.cell(2, 2);
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(c.m_stone, 0);
    EXPECT_EQ(c.m_type, 0);
    EXPECT_EQ(c.m_drawnStone, 0) << "refreshed";
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(c.m_type, 1);
    EXPECT_EQ(b.m_setupType, 1);
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_EQ(c.m_stone, 1);
    EXPECT_EQ(c.m_type, 0);
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_TRUE(p.click(2, 2));
    EXPECT_TRUE(c.isFree());
    EXPECT_EQ(b.m_setupStone, STONE_FREE);
    EXPECT_TRUE(p.click(3, 3));
    EXPECT_EQ(p.s.cell(3, 3).m_stone, 0) << "after a free stone the game's next stone is placed";
    EXPECT_EQ(p.env.count("selectStone"), 6) << "the window's piece picker is asked first";

    // A drag moves the piece from cell 3 to cell 9, over what stood there; the cells
    // between keep theirs. A drag from a free cell changes nothing.
    for (int i = 0; i < 12; ++i) {
        b.m_cells[i].m_stone = 1;
        b.m_cells[i].m_type = 0;
    }
    b.m_cells[3].m_stone = 0;
    b.m_cells[3].m_type = 1;
    b.m_cells[10].m_stone = STONE_FREE;
    EXPECT_TRUE(p.drag(0, 3, 1, 1));
    for (int i = 0; i < 12; ++i)
        if (i != 3 && i != 9 && i != 10) {
            EXPECT_EQ(b.m_cells[i].m_stone, 1) << i;
        }
    EXPECT_TRUE(b.m_cells[3].isFree());
    EXPECT_EQ(b.m_cells[9].m_stone, 0);
    EXPECT_EQ(b.m_cells[9].m_type, 1);
    EXPECT_EQ(b.m_cells[9].m_drawnStone, 0) << "refreshed";
    EXPECT_TRUE(p.drag(1, 2, 0, 4));
    EXPECT_TRUE(b.m_cells[10].isFree());
    EXPECT_EQ(b.m_cells[4].m_stone, 1) << "a drag from a free cell";
    EXPECT_EQ(g.count("move"), 0);
    ASSERT_TRUE(b.setSetupMode(0));
}
