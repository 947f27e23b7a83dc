// Promotions finished in the window: the chess chooser over the target cell plays the
// waiting pawn move with the chosen piece; the shogi question replays the press and plays
// the move promoted or not.
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include "engine/cell.h"
#include "engine/games/chess/chess.h"
#include "engine/games/shogi/shogi.h"
#include "engine/windowState.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"
#include "window/promoteAsk.h"
#include "window/promotionDialogs.h"
#include "window/stoneWidget.h"
#include "windowFixture.h"

namespace {

// Drives piece promotion through the real window by simulated mouse input and checks the board,
// the move history and the mode afterwards. For chess, a drag leaves the pawn move waiting in
// MODE_PROMOTION until a chooser button plays it. For shogi, PromoteAsk is tried alone over a
// small substitute game, then through a full opening in the real one. Mouse points come from cell
// centres, so the board widget has to be grabbed, which lays the cells out, before a press is
// aimed. The engine, core and window outlive a test, so the fixtures put back the settings they
// change.
class ChessPromotionTest : public WindowTest {
public:
    static void SetUpTestSuite()
    {
        windowtest::startCoreOnce();
        WindowTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 600);
        // exchange() hands back the old setting while switching animation off, so TearDown can
        // restore it. Sound is switched on the same way, because the tests watch for a move sound.
        m_animate = engine().m_animate.exchange(false);
        m_sound = core().m_sound.exchange(true);
        // With both players human, no computer reply can slip in between the drag and the checks
        // on the move index.
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        ASSERT_TRUE(core().setGameForCode(1));
        chess = dynamic_cast<Chess*>(zu::currentGame());
        ASSERT_NE(chess, nullptr);
        engine().startNewGame();
        // The window's agent in the core opens the chooser.
        ASSERT_EQ(core().windowAgent(), &window().m_qzu);
    }
    void TearDown() override
    {
        // A test may end with the chooser still open, by a failed assertion or on purpose, and the
        // form is kept between tests.
        if (ChessSelectForm* form = chooser())
            form->hide();
        engine().m_animate = m_animate;
        core().m_sound = m_sound;
        // The mode may still be MODE_PROMOTION or MODE_GAME_OVER here, so it is reset before the
        // new game starts.
        core().setMode(MODE_PLAY);
        engine().startNewGame();
    }

    // Differs from the fixture's SetUp by case alone. A failed ASSERT in it leaves this helper but
    // not the calling test.
    void setUp(char const* fen)
    {
        ASSERT_TRUE(chess->loadFEN(fen));
        board().refresh();
        (void)window().boardWidget()->grab();  // lays the cells out
    }
    // Cells run from a1 along the ranks: "b7" gives 8 * 6 + 1 = 49. The name must be a lower-case
    // file and a digit from 1 to 8; nothing checks it.
    static CELL* cell(char const* name) { return board().cell(8 * (name[1] - '1') + (name[0] - 'a')); }
    // A drag from one square to another on the board widget.
    static void drag(char const* from, char const* to)
    {
        WidgetBoard& w = *window().boardWidget();
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(cell(from)->m_centerX, cell(from)->m_centerY));
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(cell(to)->m_centerX, cell(to)->m_centerY));
    }

    // Null until the window has needed a chooser, so callers test it before use.
    static ChessSelectForm* chooser() { return window().m_qzu.m_pPromotionForm; }

    Chess* chess = nullptr;
    bool m_animate = true;
    bool m_sound = false;
};

}  // namespace

TEST_F(ChessPromotionTest, EachChosenPieceEndsTheWaitingMove)
{
    // One row per promotion: the button's object name, the piece code it must produce, the
    // position, the pawn's two squares and the side to move, 0 for white and 1 for black.
    struct Case {
        char const* button;
        STONE_TYPE kind;
        char const* fen;
        char const* from;
        char const* to;
        STONE side;
    } const cases[] = {
        {"cmdQueen", 8, "8/1P4k1/8/8/8/8/6K1/R7 w - - 0 1", "b7", "b8", 0},
        {"cmdRook", 7, "8/1P4k1/8/8/8/8/6K1/R7 w - - 0 1", "b7", "b8", 0},
        {"cmdBishop", 5, "8/1P4k1/8/8/8/8/6K1/R7 w - - 0 1", "b7", "b8", 0},
        {"cmdKnight", 6, "8/1P4k1/8/8/8/8/6K1/R7 w - - 0 1", "b7", "b8", 0},
        // Bishops and knights with a rook beside them: no dead position. Black promotes
        // through the same white pictures.
        {"cmdQueen", 8, "7r/8/8/8/8/8/6p1/K6k b - - 0 1", "g2", "g1", 1},
        {"cmdKnight", 6, "7r/8/8/8/8/8/6p1/K6k b - - 0 1", "g2", "g1", 1},
    };
    // An ordinary move by mouse sounds, so the silence below is the chooser's doing.
    setUp("8/1P4k1/8/8/8/8/6K1/R7 w - - 0 1");
    // The 8 is a marker. An ordinary move overwrites it with 0, as checked below, so a marker that
    // survives means no move sound was asked for.
    window().m_pendingSound = 8;
    drag("g2", "g3");
    ASSERT_EQ(cell("g3")->m_type, 9);
    ASSERT_EQ(window().m_pendingSound, 0);

    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.fen);
        // Clears the previous case's moves and mode before its own position is loaded.
        engine().startNewGame();
        setUp(c.fen);
        ASSERT_EQ(engine().m_side, c.side);
        // The index of the next history entry, which is where the promotion must be recorded.
        const int before = engine().m_moveIndex;
        window().m_pendingSound = 8;

        drag(c.from, c.to);
        ASSERT_EQ(core().m_mode, MODE_PROMOTION) << "the move waits for the chooser";
        ASSERT_NE(chooser(), nullptr);
        ChessSelectForm& form = *chooser();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.parentWidget(), &window());
        EXPECT_EQ(form.pos(), QPoint(cell(c.to)->m_centerX, cell(c.to)->m_centerY));
        // Type 4 is the pawn, still on its starting square while the question is open.
        EXPECT_EQ(cell(c.from)->m_type, 4) << "nothing played yet";
        EXPECT_EQ(engine().m_moveIndex, before);

        // A click elsewhere on the board while the chooser is open changes nothing it plays.
        board().m_from = board().m_to = nullptr;

        // findChild looks the button up by object name, so renaming a button in the form breaks
        // this lookup.
        QPushButton* button = form.findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);

        EXPECT_EQ(cell(c.to)->m_stone, c.side);
        EXPECT_EQ(cell(c.to)->m_type, c.kind);
        EXPECT_EQ(cell(c.to)->m_drawnType, c.kind) << "the board was refreshed";
        EXPECT_EQ(cell(c.from)->m_stone, STONE_FREE);
        EXPECT_EQ(engine().m_moveIndex, before + 1) << "a recorded real move";
        // The history holds the chosen piece and not the pawn, so a replay of the move can promote
        // to the same piece.
        EXPECT_EQ(engine().m_history[before].type, c.kind);
        EXPECT_EQ(cell(c.to)->m_animation, ANIMATION_NONE);
        EXPECT_EQ(window().m_pendingSound, 8) << "no move sound";
        EXPECT_TRUE(engine().m_interactive);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(core().m_mode, MODE_PLAY) << "the mode is back to normal play";
        // The exclusive or swaps sides 0 and 1: the turn passes once the choice is made, not at
        // the drag.
        EXPECT_EQ(engine().m_side, c.side ^ 1);
    }
}

TEST_F(ChessPromotionTest, APromotionThatMatesLeavesTheGameOver)
{
    // The new queen on b8 checks along the last rank to h8, while the king on g6 covers g7 and h7,
    // so the move is mate.
    setUp("7k/1P6/6K1/8/8/8/8/8 w - - 0 1");
    drag("b7", "b8");
    ASSERT_EQ(core().m_mode, MODE_PROMOTION);
    ASSERT_NE(chooser(), nullptr);
    QTest::mouseClick(chooser()->findChild<QPushButton*>("cmdQueen"), Qt::LeftButton);
    EXPECT_EQ(cell("b8")->m_type, 8);
    EXPECT_TRUE(chess->m_gameOver);
    // Closing the chooser normally returns to MODE_PLAY; here the end of the game must not be
    // overwritten by that.
    EXPECT_EQ(core().m_mode, MODE_GAME_OVER);

    // A second promotion shows the same chooser at the new target.
    ChessSelectForm* first = chooser();
    // Leaves the finished game, so that the next drag is accepted as a move.
    engine().startNewGame();
    setUp("8/6k1/8/8/8/8/1p4K1/8 b - - 0 1");
    // This promotion is left unanswered; TearDown hides the form and resets the mode.
    drag("b2", "b1");
    EXPECT_EQ(chooser(), first);
    EXPECT_EQ(first->pos(), QPoint(cell("b1")->m_centerX, cell("b1")->m_centerY));
}

TEST_F(ChessPromotionTest, TheChooserFormAsBuilt)
{
    // A separate form on the stack, so the window's own chooser is neither created nor altered.
    ChessSelectForm form(&window());
    EXPECT_EQ(form.objectName(), "ChessSelectForm");
    EXPECT_EQ(form.size(), QSize(249, 58));
    EXPECT_EQ(form.windowTitle(), "Select");
    struct Button {
        QPushButton* button;
        char const* name;
        char const* tip;
    } const buttons[] = {{form.form().cmdQueen, "cmdQueen", "Queen"},
                         {form.form().cmdRook, "cmdRook", "Rook"},
                         {form.form().cmdBishop, "cmdBishop", "Bishop"},
                         {form.form().cmdKnight, "cmdKnight", "Knight"}};
    form.show();
    // Starts below zero so that a first button at x = 0 still passes the strict comparison.
    int x = -1;
    for (Button const& b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.name);
        EXPECT_EQ(b.button->toolTip(), b.tip);
        EXPECT_TRUE(b.button->text().isEmpty());
        EXPECT_EQ(b.button->iconSize(), QSize(45, 45));
        EXPECT_FALSE(b.button->icon().pixmap(45, 45).isNull());
        EXPECT_GT(b.button->geometry().x(), x) << "left to right";
        x = b.button->geometry().x();
    }
    // Without a move in the making a choice plays nothing and only closes.
    board().m_from = board().m_to = nullptr;
    const int before = engine().m_moveIndex;
    form.showAtTarget();
    // Set by hand, since no drag put the core in this mode; the last check then shows that play()
    // itself restores normal play.
    core().setMode(MODE_PROMOTION);
    form.play('Q');
    EXPECT_EQ(engine().m_moveIndex, before);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(core().m_mode, MODE_PLAY);
}

// ---------------------------------------------------------------------------------------
// The shogi question, over a stand-in shogi: a silver that may promote when it moves into
// the far three rows, and promotes when the right-button flag is set.

namespace {

// Supplies just enough rules to tell a promoted move from a plain one. It never raises the
// question itself, so the tests build PromoteAsk directly.
class StandInShogi : public TestGame {
public:
    StandInShogi()
    {
        m_gameCode = 9002;
        m_rows = m_cols = 9;
        m_moveKind = MOVES_FROM_TO;
    }
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override
    {
        // Side 0 alone can move, and the target is not examined: an occupied cell or an odd
        // direction is accepted too.
        if (!to || !from || from->m_stone != 0)
            return MOVE_REJECTED;
        // Trial calls get the same answer as a real move but must leave the board untouched, so
        // they return before the writes below.
        if (type == MOVE_CLASSIFY || type == MOVE_SEARCH)
            return MOVE_DONE;
        // Either end of the move counts, so leaving the far rows qualifies as well as entering
        // them. From row 5 to row 6 qualifies; from row 4 to row 5 does not.
        const bool zone = to->m_row >= 6 || from->m_row >= 6;
        to->m_stone = from->m_stone;
        // The condition needs the flag, the zone and type 19 together; then 19 becomes 23. In
        // every other case the type is carried over unchanged.
        to->m_type = m_pBoard->m_rightButton && zone && from->m_type == 19 ? 23 : from->m_type;
        // Comes last because the target's stone is copied from this cell.
        from->m_stone = STONE_FREE;
        return MOVE_DONE;
    }
};

class PromoteAskTest : public WindowTest {
protected:
    void SetUp() override
    {
        window().show();
        window().resize(950, 600);
        m_animate = engine().m_animate.exchange(false);
        // A thinking engine makes the board refuse the replayed press, so flags left by an earlier
        // test are cleared.
        engine().m_thinking = false;
        engine().m_computerDue = false;
    }
    void TearDown() override { engine().m_animate = m_animate; }
    bool m_animate = true;
};

}  // namespace

TEST_F(PromoteAskTest, TheAnswerReplaysThePressAndPlaysTheMove)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        // Built anew in each pass, so the second answer starts from an empty history and not from
        // the first answer's move.
        CurrentGame current(std::make_unique<StandInShogi>());
        board().setBoardTo(STONE_FREE);
        // Row 5, column 4, which is index 49. The target at index 58 is one row on, in the first
        // row of the promotion zone.
        CELL* from = board().cell(5 * 9 + 4);
        CELL* to = board().cell(6 * 9 + 4);
        from->m_stone = 0;
        from->m_type = 19;
        board().refresh();
        (void)window().boardWidget()->grab();
        // Stands for a first click that has already chosen the piece; the replayed press then
        // supplies the target.
        board().m_from = from;
        board().m_to = nullptr;
        engine().m_side = 0;

        PromoteAsk ask(&window());
        // The press is replayed at this point, so it must lie inside the target cell.
        ask.setXY(to->m_centerX, to->m_centerY);
        // The answer is false before any click as well as after Cancel, so Cancel is proved by the
        // move played with type 19, not by this value alone.
        EXPECT_FALSE(ask.answer());
        ask.show();
        QTest::mouseClick(ask.findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);

        EXPECT_EQ(ask.answer(), ok);
        EXPECT_EQ(to->m_stone, 0);
        EXPECT_EQ(to->m_type, ok ? 23 : 19);
        EXPECT_EQ(from->m_stone, STONE_FREE);
        EXPECT_EQ(engine().m_moveIndex, 1) << "the answer alone played the move";
        EXPECT_FALSE(ask.isVisible());
    }
}

TEST_F(PromoteAskTest, ABusyBoardPlaysNothingAndTheQuestionStillCloses)
{
    CurrentGame current(std::make_unique<StandInShogi>());
    board().setBoardTo(STONE_FREE);
    CELL* from = board().cell(5 * 9 + 4);
    CELL* to = board().cell(6 * 9 + 4);
    from->m_stone = 0;
    from->m_type = 19;
    board().refresh();
    (void)window().boardWidget()->grab();
    board().m_from = from;
    engine().m_side = 0;

    PromoteAsk ask(&window());
    ask.setXY(to->m_centerX, to->m_centerY);
    ask.show();
    // Raised after the question is shown, as if the engine became busy while the user was
    // deciding, and lowered again before the checks so that it does not leak into other tests.
    engine().m_thinking = true;
    ask.on_cmdOK_clicked();
    engine().m_thinking = false;
    EXPECT_EQ(to->m_stone, STONE_FREE);
    EXPECT_EQ(from->m_type, 19);
    EXPECT_FALSE(ask.isVisible());
}

// The question stands beside the cell the piece would promote on, not over it: the shogi
// bishop's capture on 2b, asked by a press on that cell.
namespace {
class ShogiQuestionTest : public MouseWindowTest {};
}  // namespace

TEST_F(ShogiQuestionTest, TheQuestionLeavesTheTargetCellInSight)
{
    MainWindow& w = window();
    Shogi& shogi = ZU::s_pZU->m_shogi;
    // The game is chosen through its menu action, as a user would, and the pending events are
    // handled before the current game is read.
    w.m_pGameActions[2]->trigger();
    drain();
    ASSERT_EQ(core().getGame(), &shogi);
    for (PlayerRecord& p : board().m_players)
        p.m_isComputer = 0;
    engine().startNewGame();
    WidgetBoard& widget = *w.boardWidget();
    (void)widget.grab();
    auto named = [](char const* name) { return windowtest::cellNamed(name); };
    // The grab comes first because the previous move may have changed the layout from which the
    // centres are read.
    auto drag = [&](char const* from, char const* to) {
        (void)widget.grab();
        QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(named(from)->m_centerX, named(from)->m_centerY));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(named(to)->m_centerX, named(to)->m_centerY));
        drain();
    };
    // These two pawn moves open the long diagonal between the bishops on 8h and 2b, which makes
    // the capture possible.
    drag("7g", "7f");
    drag("3c", "3d");
    ASSERT_EQ(engine().m_moveIndex, 2);
    CELL* bishop = named("8h");
    // The first click picks the bishop up; the press on 2b then raises the question, and the move
    // waits for its answer.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(bishop->m_centerX, bishop->m_centerY));
    CELL* target = named("2b");
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(target->m_centerX, target->m_centerY));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(target->m_centerX, target->m_centerY));
    ASSERT_NE(w.promoteAsk(), nullptr);
    ASSERT_TRUE(w.promoteAsk()->isVisible());
    const int cw = board().m_output.cellWidth;
    // frameGeometry() of a separate window is in screen coordinates, so the cell is mapped to the
    // screen before the two are compared.
    const QRect cell(widget.mapToGlobal(QPoint(target->m_left, target->m_top)), QSize(cw, cw));
    EXPECT_FALSE(w.promoteAsk()->frameGeometry().intersects(cell))
        << "the question at " << w.promoteAsk()->frameGeometry().x() << "," << w.promoteAsk()->frameGeometry().y();
    // Right under or over the cell, across from it.
    const QRect q = w.promoteAsk()->frameGeometry();
    // The gap may be at most one cell width, below or above. With cw 50, a cell ending at 249 and
    // a question starting at 255 leave 6, which passes.
    EXPECT_TRUE(std::abs(q.top() - cell.bottom()) <= cw || std::abs(q.bottom() - cell.top()) <= cw)
        << "beside the cell";
    // Two horizontal spans overlap when each starts no later than the other ends.
    EXPECT_TRUE(q.left() <= cell.right() && q.right() >= cell.left()) << "across from the cell";
    const QRect window(w.mapToGlobal(QPoint(0, 0)), w.size());
    EXPECT_TRUE(window.contains(w.promoteAsk()->frameGeometry())) << "in the window";
    QTest::mouseClick(w.promoteAsk()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    drain();
    // Two pawn moves and the capture: Cancel declines the promotion, not the move.
    EXPECT_EQ(engine().m_moveIndex, 3);
}

// Each hand stands beside the board's rows: Sente, who plays from the bottom, has its
// pieces stacked up from the board's bottom edge, Gote down from its top edge.
TEST_F(ShogiQuestionTest, EachHandStandsBesideItsSideOfTheBoard)
{
    MainWindow& w = window();
    w.m_pGameActions[2]->trigger();
    drain();
    for (PlayerRecord& p : board().m_players)
        p.m_isComputer = 0;
    engine().startNewGame();
    WidgetBoard& widget = *w.boardWidget();
    auto at = [](char const* name) {
        CELL const* c = windowtest::cellNamed(name);
        return QPoint(c->m_centerX, c->m_centerY);
    };
    auto drag = [&](char const* from, char const* to) {
        (void)widget.grab();
        QTest::mousePress(&widget, Qt::LeftButton, {}, at(from));
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, at(to));
        drain();
    };
    drag("7g", "7f");
    drag("3c", "3d");
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at("8h"));
    QTest::mousePress(&widget, Qt::LeftButton, {}, at("2b"));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at("2b"));
    ASSERT_TRUE(w.promoteAsk() && w.promoteAsk()->isVisible());
    QTest::mouseClick(w.promoteAsk()->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    drain();
    // Gote's silver takes back on 2b, so each hand now holds one bishop.
    drag("3a", "2b");
    ASSERT_EQ(engine().m_moveIndex, 4) << "each side has taken a bishop";
    (void)widget.grab();
    OutputAttributes const& o = board().m_output;
    // The board and the hand panels are different widgets, so both are measured in the main
    // window's coordinates.
    const int top = widget.mapTo(&w, QPoint(0, o.top)).y(), bottom = widget.mapTo(&w, QPoint(0, o.bottom)).y();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        WidgetShogiDrops* drops = w.m_pDrops[side];
        (void)drops->grab();
        DropStonePanel const& panel = GBoard::me->dropPanel(side);
        ASSERT_EQ(panel.handCount(), 1);
        // The entry's y is the piece's upper edge; adding m_size gives its lower edge.
        const int y = drops->mapTo(&w, QPoint(0, panel.m_entries[0].y)).y();
        if (side == 0) {
            EXPECT_LE(y + panel.m_size, bottom) << "Sente's piece inside the board's rows";
            // The lower edge may stand at most one piece above the board's bottom: with size 40
            // and bottom 500, from 460 to 500.
            EXPECT_GE(y + panel.m_size, bottom - panel.m_size) << "at the bottom edge";
        } else {
            EXPECT_GE(y, top) << "Gote's piece inside the board's rows";
            // The mirrored rule for Gote: with size 40 and top 50, the upper edge lies from 50 to
            // 90.
            EXPECT_LE(y, top + panel.m_size) << "at the top edge";
        }
    }
}
