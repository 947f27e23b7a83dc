// The pieces-in-hand panel: layout, hit test, choosing a piece to drop, large hands.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/games/shogi/shogi.h"
#include "paintFixture.h"
#include "view/dropStonePanel.h"

namespace {

using zutest::GCall;

struct Hand : ::testing::Test {
    void SetUp() override
    {
        shogi = DropStonePanel::shogi();
        ASSERT_NE(shogi, nullptr);
        std::fill(&shogi->m_hand[0][0], &shogi->m_hand[0][0] + 2 * Shogi::HAND_KINDS, 0);
        XBase::me()->m_engine.m_side = 0;
    }
    void TearDown() override
    {
        std::fill(&shogi->m_hand[0][0], &shogi->m_hand[0][0] + 2 * Shogi::HAND_KINDS, 0);
        shogi->selectDrops(Shogi::NO_DROP);
    }
    Shogi* shogi = nullptr;
    zutest::RecordingGraphics g{200, 300};
    GBoard painter;  // draws the pieces
};

TEST_F(Hand, HandOrderEveryPieceCounted)
{
    shogi->m_hand[1][0] = 2;  // two pawns
    shogi->m_hand[1][5] = 1;  // a gold
    shogi->m_hand[1][3] = 1;  // a rook
    EXPECT_EQ(shogi->handCount(1), 4);
    EXPECT_EQ(shogi->getParatroup(1, 0), 13);
    EXPECT_EQ(shogi->getParatroup(1, 1), 13);
    EXPECT_EQ(shogi->getParatroup(1, 2), 16);
    EXPECT_EQ(shogi->getParatroup(1, 3), 18);
    EXPECT_EQ(shogi->getParatroup(1, 4), 12);
    EXPECT_EQ(shogi->getParatroup(0, 0), 12);
    EXPECT_EQ(shogi->getParatroup(5, 0), 12);
}

TEST_F(Hand, BoxSizeFollowsTheHeight)
{
    DropStonePanel panel;
    panel.m_side = 0;
    shogi->m_hand[0][0] = 2;
    panel.draw(&g, 100, 300);
    EXPECT_EQ(panel.m_size, 30);  // 300 / 10
    shogi->m_hand[0][0] = 12;
    panel.draw(&g, 100, 300);
    EXPECT_EQ(panel.m_size, 15);  // 300 / 20
    // Boxes down the column, right edge at x, 8 pixels apart.
    EXPECT_EQ(panel.m_entries[0].x, 100 - 15 - 8);
    EXPECT_EQ(panel.m_entries[0].y, 0);
    EXPECT_EQ(panel.m_entries[1].y, 23);
    EXPECT_EQ(panel.m_entries[12].type, DropStonePanel::END_TYPE);
    // An empty hand draws nothing and keeps the layout.
    shogi->m_hand[0][0] = 0;
    g.reset();
    panel.draw(&g, 100, 300);
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(panel.m_size, 15);
}

TEST_F(Hand, HitTestIsStrict)
{
    DropStonePanel panel;
    shogi->m_hand[0][0] = 2;
    panel.draw(&g, 100, 300);  // boxes of 30 at x 62, y 0 and 38
    EXPECT_EQ(panel.findDrop(70, 10), 0);
    EXPECT_EQ(panel.findDrop(70, 50), 1);
    EXPECT_EQ(panel.findDrop(62, 10), -1);  // on the edge
    EXPECT_EQ(panel.findDrop(92, 10), -1);
    EXPECT_EQ(panel.findDrop(70, 30), -1);
    EXPECT_EQ(panel.findDrop(70, 34), -1);  // between boxes
}

TEST_F(Hand, SelectingAgainClearsTheChoice)
{
    PaintScope s(std::make_unique<PaintGame>(3, 9, 9));
    ASSERT_TRUE(s.ok());
    DropStonePanel panel;
    panel.m_originX = 500;
    panel.m_originY = 40;
    shogi->m_hand[0][0] = 1;  // a pawn
    shogi->m_hand[0][1] = 1;  // a knight
    panel.draw(&g, 100, 300);
    s.put(4, 4, 1, 13);
    panel.select(1);
    EXPECT_EQ(panel.m_selected, 1);
    EXPECT_EQ(shogi->m_dropType, 14);
    EXPECT_EQ(XBase::me()->m_engine.m_dropX, 500 + panel.m_entries[1].x);
    EXPECT_EQ(XBase::me()->m_engine.m_dropY, 40 + panel.m_entries[1].y);
    // The knight may go to free cells but not to side 0's last two rows.
    EXPECT_EQ(s.cell(4, 4).m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(s.cell(3, 3).m_available, CELL_AVAILABLE);
    EXPECT_EQ(s.cell(7, 3).m_available, CELL_NOT_AVAILABLE);
    panel.select(1);
    EXPECT_EQ(panel.m_selected, -1);
    EXPECT_EQ(shogi->m_dropType, Shogi::NO_DROP);
    // Taken back: no cell stays marked.
    EXPECT_EQ(s.cell(3, 3).m_available, CELL_NOT_AVAILABLE);
    EXPECT_EQ(s.cell(7, 3).m_available, CELL_NOT_AVAILABLE);
    // By kind: the first piece of it; none in hand changes nothing.
    panel.selectByType(13);
    EXPECT_EQ(panel.m_selected, 0);
    panel.selectByType(16);
    EXPECT_EQ(panel.m_selected, 0);
}

TEST_F(Hand, FrameOnlyWhileThePanelsSideMoves)
{
    DropStonePanel panel;
    panel.m_side = 1;
    shogi->m_hand[1][2] = 1;
    panel.draw(&g, 100, 300);
    panel.select(0);
    XBase::me()->m_engine.m_side = 0;
    g.reset();
    panel.draw(&g, 100, 300);
    EXPECT_TRUE(g.find("line").empty());
    XBase::me()->m_engine.m_side = 1;
    g.reset();
    panel.draw(&g, 100, 300);
    const auto frame = g.find("line");
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].args, (std::vector<int>{100 - 30 - 12, -4, 96, -4}));
    EXPECT_EQ(frame[2].args, (std::vector<int>{96, 34, 58, 34}));
}

TEST_F(Hand, EveryPieceOfALargeHandIsLaidOut)
{
    DropStonePanel panel;
    shogi->m_hand[0][0] = 18;  // 38 pieces: more than any fixed table of 21 records holds
    shogi->m_hand[0][1] = 4;
    shogi->m_hand[0][2] = 2;
    shogi->m_hand[0][3] = 2;
    shogi->m_hand[0][4] = 4;
    shogi->m_hand[0][5] = 4;
    shogi->m_hand[0][6] = 4;
    panel.draw(&g, 100, 2000);
    ASSERT_EQ(panel.m_entries.size(), 39u);
    EXPECT_EQ(panel.m_entries[37].type, 19);
    EXPECT_EQ(panel.m_entries[38].type, DropStonePanel::END_TYPE);
    const auto& last = panel.m_entries[37];
    EXPECT_EQ(panel.findDrop(last.x + 1, last.y + 1), 37);
    panel.selectByType(19);
    EXPECT_EQ(panel.m_selected, 34);
}

TEST(ShogiPromotion, AskOnlyWhenAPromotionIsPossibleAndOptional)
{
    Shogi& shogi = *DropStonePanel::shogi();
    CELL from, to;
    auto ask = [&](STONE side, STONE_TYPE type, int fromRow, int toRow) {
        from.m_stone = side;
        from.m_type = type;
        from.m_row = fromRow;
        to.m_row = toRow;
        return shogi.isAskForPromotion(&from, &to);
    };
    EXPECT_TRUE(ask(0, 13, 5, 6));   // a pawn enters the zone
    EXPECT_TRUE(ask(0, 15, 7, 3));   // a bishop leaves it
    EXPECT_FALSE(ask(0, 13, 7, 8));  // a pawn on the last row must promote
    EXPECT_FALSE(ask(0, 14, 6, 8));  // so must a knight
    EXPECT_FALSE(ask(0, 14, 5, 7));  // and on the row before, where it could not move either
    EXPECT_TRUE(ask(0, 14, 4, 6));   // a knight entering the zone on its first row may stay
    EXPECT_FALSE(ask(0, 18, 5, 6));  // gold has no promoted form
    EXPECT_FALSE(ask(0, 12, 5, 6));  // neither has the king
    EXPECT_FALSE(ask(0, 22, 6, 7));  // nor a promoted piece
    EXPECT_FALSE(ask(0, 16, 3, 4));  // outside the zone
    EXPECT_TRUE(ask(1, 17, 3, 1));   // side 1's zone is rows 0 to 2
    EXPECT_FALSE(ask(1, 17, 3, 0));
    EXPECT_FALSE(shogi.isAskForPromotion(nullptr, &to));
}

}  // namespace
