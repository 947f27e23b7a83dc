// A person plays shogi by mouse in the window: moves dragged on the board, a promotion
// answered in the question, a capture into the hand and a drop chosen from the hand panel.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine/cell.h"
#include "engine/games/shogi/shogi.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "store/gameFile.h"
#include "support/testenv.h"
#include "view/dropStonePanel.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"
#include "window/promoteAsk.h"
#include "window/stoneWidget.h"

namespace {

using windowtest::cellNamed;

class ShogiWindowTest : public MouseWindowTest {
protected:
    // A drag from one cell to another, cells named as the game names them ("7g").
    void drag(char const* from, char const* to)
    {
        CELL* a = cellNamed(from);
        CELL* b = cellNamed(to);
        ASSERT_TRUE(a && b) << from << " " << to;
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(a));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(b));
        drain();
    }
    // Sente's hand panel drawn, and the centre of the first piece in it, a bishop.
    static QPoint firstBishopInHand()
    {
        (void)window().m_pDrops[0]->grab();
        DropStonePanel const& panel = GBoard::me->dropPanel(0);
        EXPECT_GE(panel.m_entries.size(), 2u);
        EXPECT_EQ(panel.m_entries.empty() ? 0 : panel.m_entries[0].type, shogi::BISHOP);
        if (panel.m_entries.empty())
            return {};
        return QPoint(panel.m_entries[0].x + panel.m_size / 2, panel.m_entries[0].y + panel.m_size / 2);
    }
    void click(CELL* c)
    {
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(c));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(c));
        drain();
    }
};

}  // namespace

TEST_F(ShogiWindowTest, AGameByMouseWithAPromotionACaptureAndADrop)
{
    MainWindow& w = window();
    Shogi& shogi = ZU::s_pZU->m_shogi;
    ASSERT_TRUE(shogi.m_hasRules);
    QAction* entry = w.m_pGameActions[2];
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    drain();
    ASSERT_EQ(core().getGame(), &shogi);
    for (PlayerRecord& p : board().m_players)
        p.m_isComputer = 0;
    engine().m_computerDue = false;
    engine().startNewGame();
    (void)widget().grab();
    EXPECT_TRUE(w.m_pDrops[0]->isVisibleTo(&w) && w.m_pDrops[1]->isVisibleTo(&w)) << "both hands are shown";

    drag("7g", "7f");
    drag("3c", "3d");
    ASSERT_EQ(engine().m_moveIndex, 2);

    // The bishop takes the bishop and may promote: the question comes with the press on
    // the target, and its OK plays the promoting move.
    click(cellNamed("8h"));
    CELL* target = cellNamed("2b");
    QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(target));
    QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(target));
    ASSERT_NE(w.promoteAsk(), nullptr);
    ASSERT_TRUE(w.promoteAsk()->isVisible());
    QPushButton* ok = w.promoteAsk()->findChild<QPushButton*>("cmdOK");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    drain();
    ASSERT_EQ(engine().m_moveIndex, 3);
    EXPECT_EQ(target->m_stone, 0);
    EXPECT_EQ(target->m_type, shogi::P_BISHOP);
    EXPECT_EQ(shogi.countParatroup(0, shogi::BISHOP), 1);

    // Gote takes back; now each side holds a bishop.
    drag("3a", "2b");
    ASSERT_EQ(engine().m_moveIndex, 4);
    EXPECT_EQ(shogi.countParatroup(1, shogi::BISHOP), 1);

    // Sente drops its bishop: the piece is chosen in the hand panel, then the cell is
    // clicked twice (the first click marks it).
    WidgetShogiDrops* drops = w.m_pDrops[0];
    const QPoint piece = firstBishopInHand();
    DropStonePanel& panel = GBoard::me->dropPanel(0);
    QTest::mouseRelease(drops, Qt::LeftButton, {}, piece);
    EXPECT_EQ(shogi.m_dropType, shogi::BISHOP);
    CELL* cell = cellNamed("5e");
    ASSERT_EQ(cell->m_available, CELL_AVAILABLE);
    EXPECT_EQ(cellNamed("5g")->m_available, CELL_NOT_AVAILABLE) << "an occupied cell";
    click(cell);
    click(cell);
    ASSERT_EQ(engine().m_moveIndex, 5);
    EXPECT_EQ(cell->m_stone, 0);
    EXPECT_EQ(cell->m_type, shogi::BISHOP);
    EXPECT_EQ(shogi.handCount(0), 0);
    (void)drops->grab();
    EXPECT_EQ(panel.m_selected, -1) << "the played drop ends the panel's choice";
    EXPECT_EQ(shogi.sfen(), "lnsgkg1nl/1r5s1/pppppp1pp/6p2/4B4/2P6/PP1PPPPPP/7R1/LNSGKGSNL w b 3");

    // The game's record: the drop is written with its piece and read back.
    EXPECT_EQ(engine().m_history[4].from, -1);
    EXPECT_EQ(engine().m_history[4].type, shogi::BISHOP);

    // Saved to a file and opened again: the same position, hands and moves.
    const std::string position = shogi.sfen();
    QTemporaryDir dir(zuvelTestHome() + "/shogi-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("game.zu").toStdString();
    ASSERT_TRUE(zu::saveFile(path.c_str(), false));
    const std::string text = zu::gameFileText();
    EXPECT_NE(text.find("b5e"), std::string::npos) << text;
    EXPECT_NE(text.find("+b8h-2b"), std::string::npos) << text;
    engine().startNewGame();
    ASSERT_EQ(engine().m_moveIndex, 0);
    ASSERT_TRUE(zu::loadFile(path.c_str()));
    EXPECT_EQ(engine().m_moveIndex, 5);
    EXPECT_EQ(shogi.sfen(), position);
    EXPECT_EQ(cellNamed("2b")->m_type, shogi::SILVER);
    engine().startNewGame();
}

namespace {

// Shogi chosen from its menu, both sides played by hand.
class ShogiMouseTest : public ShogiWindowTest {
protected:
    void SetUp() override
    {
        ShogiWindowTest::SetUp();
        choose(ZU::s_pZU->m_shogi);
    }
    void TearDown() override
    {
        if (PromoteAsk* ask = window().promoteAsk())
            ask->hide();
        engine().startNewGame();
        ShogiWindowTest::TearDown();
    }
    static int markedCells()
    {
        int n = 0;
        for (int i = 0; i < board().m_count; ++i)
            n += board().m_cells[i].m_available == CELL_AVAILABLE;
        return n;
    }
};

}  // namespace

TEST_F(ShogiMouseTest, ADragWherePromotionIsOptionalAsksAsTheClickDoes)
{
    struct Case {
        char const* button;  // the answer; none: the drag made with the right button
        STONE_TYPE kind;
    };
    const Case cases[] = {{"cmdOK", shogi::P_BISHOP}, {"cmdCancel", shogi::BISHOP}, {nullptr, shogi::P_BISHOP}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "right button");
        engine().startNewGame();
        (void)widget().grab();
        drag("7g", "7f");
        drag("3c", "3d");
        ASSERT_EQ(engine().m_moveIndex, 2);
        CELL* from = cellNamed("8h");
        CELL* to = cellNamed("3c");
        if (c.button) {
            QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(from));
            QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(to));
            drain();
            ASSERT_NE(window().promoteAsk(), nullptr);
            ASSERT_TRUE(window().promoteAsk()->isVisible()) << "the drag asks";
            EXPECT_EQ(engine().m_moveIndex, 2) << "nothing is played before the answer";
            QTest::mouseClick(window().promoteAsk()->findChild<QPushButton*>(c.button), Qt::LeftButton);
            drain();
            EXPECT_FALSE(window().promoteAsk()->isVisible());
        } else {
            QTest::mousePress(&widget(), Qt::RightButton, {}, centre(from));
            QTest::mouseRelease(&widget(), Qt::RightButton, {}, centre(to));
            drain();
            EXPECT_TRUE(!window().promoteAsk() || !window().promoteAsk()->isVisible()) << "no question";
        }
        ASSERT_EQ(engine().m_moveIndex, 3);
        EXPECT_EQ(to->m_stone, 0);
        EXPECT_EQ(to->m_type, c.kind);
    }
}

TEST_F(ShogiMouseTest, ASecondClickOnThePieceInHandTakesTheChoiceBack)
{
    Shogi& shogi = ZU::s_pZU->m_shogi;
    // Each side holds a bishop.
    ASSERT_TRUE(shogi.loadSFEN("lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1"));
    MainWindow& w = window();
    w.setControls();
    WidgetShogiDrops* drops = w.m_pDrops[0];
    const QPoint piece = firstBishopInHand();
    DropStonePanel& panel = GBoard::me->dropPanel(0);
    // A pawn chosen on the board first: the piece in hand replaces it.
    click(cellNamed("5g"));
    ASSERT_EQ(board().m_from, cellNamed("5g"));

    QTest::mouseRelease(drops, Qt::LeftButton, {}, piece);
    EXPECT_EQ(shogi.m_dropType, shogi::BISHOP);
    EXPECT_EQ(board().m_from, nullptr);
    EXPECT_EQ(markedCells(), 9 * 9 - 38) << "the free cells";

    QTest::mouseRelease(drops, Qt::LeftButton, {}, piece);
    EXPECT_EQ(shogi.m_dropType, Shogi::NO_DROP);
    EXPECT_EQ(markedCells(), 0) << "no cell marked, occupied ones least of all";
    (void)drops->grab();
    EXPECT_EQ(panel.m_selected, -1);
    // A click on a free cell now drops nothing; the pawn can still be chosen and moved.
    click(cellNamed("5e"));
    click(cellNamed("5e"));
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_TRUE(cellNamed("5e")->isFree());
    drag("5g", "5f");
    EXPECT_EQ(engine().m_moveIndex, 1);
}
