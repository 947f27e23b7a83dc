// The set-up pickers of chess, shogi and xiangqi: every button puts its piece, Clear frees
// the cell, Cancel leaves it; the window opens the picker of the current game.
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "engine/cell.h"
#include "window/piecePickers.h"
#include "windowFixture.h"

namespace {

// Clicks the piece buttons of the three set-up pickers and checks what each click writes into one
// board cell. The expected result of a button is a row of a table: its object name, the side and
// kind it puts, and its picture. The fixture makes a current game with its board in set-up state,
// and clickEach walks a table over a picker, which needs setCell before the click and is shown
// anew for each row because a click hides it. Further tests cover Clear, Cancel and a click after
// set-up has ended, and the last one goes through the main window, which chooses the picker by the
// game's m_piecePicker.
struct Expected {
    std::string name;
    STONE side;
    STONE_TYPE kind;
    std::string icon;
};

// The button tables as the forms must have them.
std::vector<Expected> const kChess = {
    {"cmdKingWhite", 0, 9, ":/images/chess/w_king.png"},     {"cmdQueenWhite", 0, 8, ":/images/chess/w_queen.png"},
    {"cmdRookWhite", 0, 7, ":/images/chess/w_rook.png"},     {"cmdBishopWhite", 0, 5, ":/images/chess/w_bishop.png"},
    {"cmdKnightWhite", 0, 6, ":/images/chess/w_knight.png"}, {"cmdPawnWhite", 0, 4, ":/images/chess/w_pawn.png"},
    {"cmdKingBlack", 1, 9, ":/images/chess/b_king.png"},     {"cmdQueenBlack", 1, 8, ":/images/chess/b_queen.png"},
    {"cmdRookBlack", 1, 7, ":/images/chess/b_rook.png"},     {"cmdBishopBlack", 1, 5, ":/images/chess/b_bishop.png"},
    {"cmdKnightBlack", 1, 6, ":/images/chess/b_knight.png"}, {"cmdPawnBlack", 1, 4, ":/images/chess/b_pawn.png"},
};

// Builds 28 rows, seven pieces in four columns: side 0 plain, side 0 with suffix "a", side 1
// plain, side 1 with suffix "a". For "Rook" in column 3 the side is 1 and western is true, which
// gives cmdRookBa, kind 31 and the picture xiangqi_chariots_b_alfaerie.png.
std::vector<Expected> xiangqiTable()
{
    // Button stem and picture name are kept apart because they differ for some pieces: "Rook" goes
    // with "chariots", "Elephants" with "minister".
    struct Row {
        char const* stem;
        STONE_TYPE kind;
        char const* picture;
    } const rows[] = {{"King", 32, "general"}, {"Rook", 31, "chariots"},      {"Cannon", 30, "cannon"},
                      {"Horse", 29, "horse"},  {"Elephants", 27, "minister"}, {"Advisor", 28, "advisor"},
                      {"Pawn", 26, "pawn"}};
    std::vector<Expected> out;
    for (Row const& r : rows)
        for (int column = 0; column < 4; ++column) {
            const STONE side = column < 2 ? 0 : 1;
            // Odd columns take the alfaerie pictures from :/images, even ones the china pictures
            // from :/help/images, so the resource root changes along with the suffix.
            const bool western = column % 2 == 1;
            const std::string letter = side == 0 ? "w" : "b";
            out.push_back(
                {std::string("cmd") + r.stem + (side == 0 ? "W" : "B") + (western ? "a" : ""), side, r.kind,
                 western ? ":/images/xiangqi/xiangqi_" + std::string(r.picture) + "_" + letter + "_alfaerie.png"
                         : ":/help/images/xiangqi/xiangqi_" + std::string(r.picture) + "_" + letter + "_china.png"});
        }
    return out;
}

// The letter after "cmd" gives the side, G for 1 and S for 0, and both sides share the kind
// numbers. Picture names do not simply repeat the button name: cmdGSP shows gps.png, with the p in
// the middle.
std::vector<Expected> const kShogi = {
    {"cmdGK", 1, 12, ":/images/shogi/gk.png"}, {"cmdSK", 0, 12, ":/images/shogi/sk.png"},
    {"cmdGG", 1, 18, ":/images/shogi/gg.png"}, {"cmdSG", 0, 18, ":/images/shogi/sg.png"},
    {"cmdGS", 1, 19, ":/images/shogi/gs.png"}, {"cmdGSP", 1, 23, ":/images/shogi/gps.png"},
    {"cmdSS", 0, 19, ":/images/shogi/ss.png"}, {"cmdSSP", 0, 23, ":/images/shogi/sps.png"},
    {"cmdGN", 1, 14, ":/images/shogi/gn.png"}, {"cmdGNP", 1, 25, ":/images/shogi/gpn.png"},
    {"cmdSN", 0, 14, ":/images/shogi/sn.png"}, {"cmdSNP", 0, 25, ":/images/shogi/spn.png"},
    {"cmdGR", 1, 16, ":/images/shogi/gr.png"}, {"cmdGRP", 1, 21, ":/images/shogi/gpr.png"},
    {"cmdSR", 0, 16, ":/images/shogi/sr.png"}, {"cmdSRP", 0, 21, ":/images/shogi/spr.png"},
    {"cmdGB", 1, 15, ":/images/shogi/gb.png"}, {"cmdGBP", 1, 20, ":/images/shogi/gpb.png"},
    {"cmdSB", 0, 15, ":/images/shogi/sb.png"}, {"cmdSBP", 0, 20, ":/images/shogi/spb.png"},
    {"cmdGL", 1, 17, ":/images/shogi/gl.png"}, {"cmdGLP", 1, 24, ":/images/shogi/gpl.png"},
    {"cmdSL", 0, 17, ":/images/shogi/sl.png"}, {"cmdSLP", 0, 24, ":/images/shogi/spl.png"},
    {"cmdGP", 1, 13, ":/images/shogi/gp.png"}, {"cmdGPP", 1, 22, ":/images/shogi/gpp.png"},
    {"cmdSP", 0, 13, ":/images/shogi/sp.png"}, {"cmdSPP", 0, 22, ":/images/shogi/spp.png"},
};

class PiecePickerTest : public WindowTest {
protected:
    void SetUp() override
    {
        m_current = std::make_unique<CurrentGame>(CurrentGame::make());
        board().m_setupState = 1;  // the pickers are set-up mode's
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave one of the window's own pickers open, and
        // a visible modal dialog would block mouse input to the windows of the next test. The
        // shogi picker is not modal, so this loop passes it by.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isModal())
                w->hide();
        m_current.reset();
    }
    // The one cell most tests write to. It is a reference into the current board, so it is valid
    // only while that board exists.
    static CELL& target() { return *board().cell(5); }

    // Clicks every piece button of a picker on a free cell and checks what it wrote.
    template <class Picker> void clickEach(Picker& picker, std::vector<Expected> const& table)
    {
        // Equal counts together with the lookup by name below mean that no button is left without
        // a row. A failed ASSERT leaves this method only; the calling test goes on.
        ASSERT_EQ(picker.form().pieces.size(), table.size());
        for (Expected const& e : table) {
            SCOPED_TRACE(e.name);
            // The word template is required because the type of picker depends on the template
            // parameter.
            QPushButton* button = picker.template findChild<QPushButton*>(QString::fromStdString(e.name));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->text().isEmpty());
            // The button shows the picture of that resource.
            const QSize size(24, 24);
            const QIcon expected(QString::fromStdString(e.icon));
            // Without this check a missing resource could pass: two empty pictures compare equal.
            ASSERT_FALSE(expected.pixmap(size).isNull()) << e.icon;
            EXPECT_EQ(button->icon().pixmap(size).toImage(), expected.pixmap(size).toImage()) << e.icon;

            // Back to free and kind 0, a kind no table uses, so the values checked after the click
            // cannot be left over from the row before.
            target().m_stone = STONE_FREE;
            target().m_type = 0;
            picker.setCell(&target());
            picker.show();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(target().m_stone, e.side);
            EXPECT_EQ(target().m_type, e.kind);
            // The click writes m_stone and m_type; the drawn copies follow when the board is
            // refreshed, so they show that the picker asked for it.
            EXPECT_EQ(target().m_drawnStone, e.side) << "the board was refreshed";
            EXPECT_EQ(target().m_drawnType, e.kind);
            EXPECT_FALSE(picker.isVisible());
        }
    }

    std::unique_ptr<CurrentGame> m_current;
};

}  // namespace

TEST_F(PiecePickerTest, EveryChessButtonPutsItsPiece)
{
    MyChessSelectStone picker;
    EXPECT_EQ(picker.objectName(), "MyChessSelectStone");
    EXPECT_EQ(picker.windowTitle(), "Select");
    EXPECT_EQ(picker.size(), QSize(400, 181));
    EXPECT_EQ(picker.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    clickEach(picker, kChess);
}

TEST_F(PiecePickerTest, EveryXiangqiButtonPutsItsPiece)
{
    MyXiangqiSelectStone picker;
    EXPECT_EQ(picker.objectName(), "MyXiangqiSelectStone");
    EXPECT_EQ(picker.windowTitle(), "Select");
    EXPECT_EQ(picker.size(), QSize(380, 377));
    EXPECT_EQ(picker.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    std::vector<std::string> labels;
    for (char const* name :
         {"label", "label_2", "label_3", "label_4", "label_5", "label_6", "label_7", "label_8", "label_9"}) {
        // Checked before its text is read, so a missing label fails by name instead of crashing.
        QLabel* l = picker.findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        labels.push_back(l->text().toStdString());
    }
    // One piece each, by its xiangqi name.
    EXPECT_EQ(labels, (std::vector<std::string>{"Red", "Blue (black)", "General", "Chariot", "Cannon", "Horse",
                                                "Elephant", "Advisor", "Soldier"}));
    for (char const* line : {"line", "line_2", "line_3", "line_4", "line_5", "line_6"})
        EXPECT_NE(picker.findChild<QFrame*>(line), nullptr) << line;
    EXPECT_EQ(picker.findChild<QPushButton*>("cmdHorseW")->iconSize(), QSize(32, 32));
    clickEach(picker, xiangqiTable());
}

TEST_F(PiecePickerTest, EveryShogiButtonPutsItsPiece)
{
    MyShogiSelectStone picker;
    EXPECT_EQ(picker.objectName(), "MyShogiSelectStone");
    EXPECT_EQ(picker.windowTitle(), "Select");  // as the chess and xiangqi pickers
    EXPECT_EQ(picker.size(), QSize(438, 459));
    // Unlike the chess and xiangqi pickers this one is not modal and does not stay on top, which
    // is why it can still be open when set-up ends.
    EXPECT_EQ(picker.windowModality(), Qt::NonModal);
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    // Kind 12 is the king of either side, and its two buttons alone carry a tooltip.
    for (Expected const& e : kShogi)
        EXPECT_EQ(picker.findChild<QPushButton*>(QString::fromStdString(e.name))->toolTip(), e.kind == 12 ? "King" : "")
            << e.name;
    std::vector<std::string> labels;
    for (char const* name :
         {"lblKing", "lblGold", "lblSilver", "lblKnight", "lblRook", "lblBishop", "lblLance", "lblPawn"})
        labels.push_back(picker.findChild<QLabel*>(name)->text().toStdString());
    EXPECT_EQ(labels,
              (std::vector<std::string>{"King", "Gold", "Silver", "Knight", "Rook", "Bishop", "Lance", "Pawn"}));
    EXPECT_TRUE(picker.findChild<QPushButton*>("cmdClear")->icon().isNull());
    clickEach(picker, kShogi);
}

TEST_F(PiecePickerTest, APickerLeftOpenAfterSetUpWritesNothing)
{
    // The shogi picker does not block the window: set-up can end while it is open.
    MyShogiSelectStone picker;
    target().m_stone = STONE_FREE;
    picker.setCell(&target());
    picker.show();
    // Set-up ends after the picker is already open, so it is the click itself that has to look at
    // the board's state.
    board().m_setupState = 0;
    QTest::mouseClick(picker.findChild<QPushButton*>("cmdSK"), Qt::LeftButton);
    EXPECT_TRUE(target().isFree()) << "the board in play is not written";
    // Now the cell is occupied by side 0, so a Clear that went through would be seen as a change
    // to free.
    target().m_stone = 0;
    picker.show();
    QTest::mouseClick(picker.form().cmdClear, Qt::LeftButton);
    EXPECT_EQ(target().m_stone, 0) << "nor cleared";
}

TEST_F(PiecePickerTest, ClearFreesTheCellAndCancelLeavesTheBoard)
{
    MyChessSelectStone picker;
    EXPECT_EQ(picker.form().cmdClear->text(), "Clear");
    EXPECT_EQ(picker.form().cmdCancel->text(), "Cancel");
    // A black rook is cleared: free, its kind kept, drawn and counted as free.
    target().m_stone = 1;
    target().m_type = 7;
    // Brings the drawn copy and the totals up to date with the rook, so that the free count taken
    // next does not include this cell and Clear must raise it by exactly one.
    board().refresh();
    const int freeBefore = board().m_totals[STONE_FREE];
    picker.setCell(&target());
    picker.show();
    QTest::mouseClick(picker.form().cmdClear, Qt::LeftButton);
    EXPECT_EQ(target().m_stone, STONE_FREE);
    // Clear changes the side and not the kind, so a free cell may carry the kind of the piece that
    // stood there; whether a cell is free has to be read from m_stone.
    EXPECT_EQ(target().m_type, 7);
    EXPECT_EQ(target().m_drawnStone, STONE_FREE);
    EXPECT_EQ(board().m_totals[STONE_FREE], freeBefore + 1);
    EXPECT_FALSE(picker.isVisible());

    // Cancel touches neither the cell nor the board's drawn copy.
    target().m_stone = 0;
    target().m_type = 9;
    picker.show();
    QTest::mouseClick(picker.form().cmdCancel, Qt::LeftButton);
    EXPECT_EQ(target().m_stone, 0);
    EXPECT_EQ(target().m_type, 9);
    EXPECT_EQ(target().m_drawnStone, STONE_FREE) << "not refreshed";
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(PiecePickerTest, TheWindowOpensThePickerOfTheCurrentGame)
{
    TestGame& game = m_current->game();
    struct Case {
        // A value of m_piecePicker and the object name of the dialog it must open.
        SetupPicker code;
        char const* picker;
    } const cases[] = {{PICKER_CHESS, "MyChessSelectStone"},
                       {PICKER_SHOGI, "MyShogiSelectStone"},
                       {PICKER_XIANGQI, "MyXiangqiSelectStone"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        game.m_piecePicker = c.code;
        // True means that a picker has taken over the click.
        EXPECT_TRUE(window().selectStone(&target()));
        // The window keeps each picker in a member of its own type, so the pointers are cast to
        // QDialog to make the branches of the conditional agree.
        QDialog* shown = c.code == PICKER_CHESS   ? static_cast<QDialog*>(window().m_pChessPicker.get())
                         : c.code == PICKER_SHOGI ? static_cast<QDialog*>(window().m_pShogiPicker.get())
                                                  : static_cast<QDialog*>(window().m_pXiangqiPicker.get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->objectName(), c.picker);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->parentWidget(), nullptr);
        // A second click on another cell reuses the picker and retargets it.
        EXPECT_TRUE(window().selectStone(board().cell(6)));
        QDialog* again = c.code == PICKER_CHESS   ? static_cast<QDialog*>(window().m_pChessPicker.get())
                         : c.code == PICKER_SHOGI ? static_cast<QDialog*>(window().m_pShogiPicker.get())
                                                  : static_cast<QDialog*>(window().m_pXiangqiPicker.get());
        EXPECT_EQ(again, shown);
        // Hidden before the next round, since the chess and xiangqi pickers are application-modal
        // and would block the others.
        shown->hide();
    }
    // The shogi picker was opened for cell 5 and then again for cell 6; it must hold the later
    // one, or a piece would land on the cell clicked first.
    EXPECT_EQ(window().m_pShogiPicker->cell(), board().cell(6));
    // Every other game handles the click itself.
    game.m_piecePicker = PICKER_NONE;
    // False tells the caller that no picker was opened.
    EXPECT_FALSE(window().selectStone(&target()));
}
