// Renju played by mouse: after the first stone no point is marked, Black's foul points
// included, and a stone refused for a foul says which foul.
#include <QLabel>

#include "engine/games/gomoku/gomoku.h"
#include "engine/zu.h"
#include "mouseFixture.h"

namespace {

class RenjuByMouse : public MouseWindowTest {
protected:
    void TearDown() override
    {
        engine().startNewGame();
        MouseWindowTest::TearDown();
    }
    static CELL* at(int row, int col) { return board().cell(row * 15 + col); }
    // A stone is placed by two clicks on its point.
    static void place(int row, int col)
    {
        click(at(row, col));
        click(at(row, col));
        drain();
    }
    static int marked()
    {
        int n = 0;
        for (int i = 0; i < board().m_count; ++i)
            n += board().m_cells[i].isFree() && board().m_cells[i].m_available == CELL_AVAILABLE;
        return n;
    }
    static std::string prompt() { return window().m_pPromptLabel->text().toStdString(); }
};

}  // namespace

TEST_F(RenjuByMouse, NoPointIsMarkedAfterTheFirstStoneAndAFoulIsNamed)
{
    GomokuBase& renju = ZU::s_pZU->m_renju;
    // Black's stones make two open twos that cross at (7, 9); White plays far away.
    const int black[][2] = {{7, 7}, {7, 8}, {8, 9}, {9, 9}};
    const int white[][2] = {{0, 0}, {0, 2}, {0, 4}, {0, 6}};
    choose(renju);
    ASSERT_EQ(renju.m_markStyle, 4) << "the first stone goes to the centre";
    ASSERT_EQ(marked(), 1);
    for (int i = 0; i < 4; ++i) {
        place(black[i][0], black[i][1]);
        ASSERT_EQ(engine().m_moveIndex, 2 * i + 1);
        EXPECT_EQ(renju.m_markStyle, 0) << i;
        place(white[i][0], white[i][1]);
        ASSERT_EQ(engine().m_moveIndex, 2 * i + 2);
        EXPECT_EQ(renju.m_markStyle, 0) << "no marks while Black has a foul point" << i;
    }
    EXPECT_EQ(marked(), 15 * 15 - 8) << "every free point is open";
    place(7, 9);
    EXPECT_EQ(engine().m_moveIndex, 8) << "the double three is refused";
    EXPECT_TRUE(at(7, 9)->isFree());
    EXPECT_EQ(prompt(), GomokuBase::foulText(GomokuBase::DOUBLE_THREE));
    EXPECT_NE(prompt().find("double three"), std::string::npos);
    place(6, 9);
    EXPECT_EQ(engine().m_moveIndex, 9) << "another point is played";
}
