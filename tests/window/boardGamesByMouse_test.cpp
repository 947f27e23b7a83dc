// A person plays the placement and two-part games with the mouse: an Amazons turn (the
// queen move, then the arrow of the amazon that moved, already chosen), a five-in-a-row
// stone with the opening rule's marks, and an Othello disc that turns a run.
#include <QTest>

#include <sstream>

#include "base/myMessages.h"
#include "engine/cell.h"
#include "engine/games/amazons/amazons.h"
#include "engine/zu.h"
#include "mouseFixture.h"
#include "namedCell.h"
#include "startedCore.h"
#include "view/widgetBoard.h"

namespace {

using windowtest::cellNamed;

class BoardGamesByMouse : public MouseWindowTest {};

}  // namespace

TEST_F(BoardGamesByMouse, AnAmazonsTurnIsTheQueenMoveThenItsArrow)
{
    Amazons& game = g_ZU.m_amazons;
    choose(game);
    CELL* d1 = cellNamed("d1");
    CELL* d7 = cellNamed("d7");
    CELL* d9 = cellNamed("d9");
    ASSERT_TRUE(d1 && d7 && d9);
    click(d1);
    EXPECT_EQ(d7->m_available, CELL_AVAILABLE) << "the queen's targets are marked";
    click(d7);
    click(d7);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(d7->m_stone, 0);
    EXPECT_EQ(engine().m_side, 0) << "the same side shoots";
    EXPECT_EQ(board().m_from, d7) << "the amazon that moved is chosen for its arrow";
    EXPECT_EQ(cellNamed("g2")->m_available, CELL_NOT_AVAILABLE) << "no other amazon's lines";
    click(d9);
    click(d9);
    EXPECT_EQ(engine().m_moveIndex, 2);
    EXPECT_EQ(d9->m_stone, STONE_CLOSED);
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_TRUE(game.stateAgrees());
}

TEST_F(BoardGamesByMouse, AFiveInARowStoneGoesWhereTheOpeningRuleAllows)
{
    choose(g_ZU.m_gomoku);
    CELL* corner = cellNamed("a1");
    CELL* centre = cellNamed("h8");
    ASSERT_TRUE(corner && centre);
    click(corner);
    click(corner);
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_CELL_IS_NOT_AVAILABLE));
    click(centre);
    click(centre);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(centre->m_stone, 0);
}

TEST_F(BoardGamesByMouse, AnOthelloDiscTurnsTheRunItCloses)
{
    choose(g_ZU.m_othello);
    CELL* d3 = cellNamed("d3");
    CELL* d4 = cellNamed("d4");
    ASSERT_TRUE(d3 && d4);
    ASSERT_EQ(d4->m_stone, 1);
    click(d3);
    click(d3);
    EXPECT_EQ(engine().m_moveIndex, 1);
    EXPECT_EQ(d3->m_stone, 0);
    EXPECT_EQ(d4->m_stone, 0) << "the enclosed disc is turned";
}

// A click on one of Annexation's blocked corners says the cell is not available (it is not
// an occupied cell to be told to choose an empty one instead); on a disc it says to choose an
// empty cell.
TEST_F(BoardGamesByMouse, AnAnnexationBlockIsNotAvailableAndADiscNotEmpty)
{
    choose(g_ZU.m_annexation);
    CELL* corner = &board().m_cells[0];
    ASSERT_EQ(corner->m_stone, STONE_OFF_BOARD);
    click(corner);
    drain();
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_CELL_IS_NOT_AVAILABLE));
    CELL* disc = nullptr;
    for (int i = 0; i < board().m_count && !disc; ++i)
        if (board().m_cells[i].m_stone == 0 || board().m_cells[i].m_stone == 1)
            disc = &board().m_cells[i];
    ASSERT_TRUE(disc);
    click(disc);
    drain();
    EXPECT_EQ(engine().m_moveIndex, 0);
    EXPECT_EQ(board().prompt(), mylb::getMessage(MSG_MUST_SELECT_EMPTY_CELL));
}

namespace {

// The playing square of that name: on boards whose other squares share the numbers of their
// neighbours (10 x 10 draughts), the one of the colour the pieces stand on.
CELL* squareNamed(char const* name)
{
    BaseBoard& b = *XBase::me()->m_pBoard;
    int parity = -1;
    for (int i = 0; i < b.m_count && parity < 0; ++i)
        if (b.m_cells[i].m_stone == 0 || b.m_cells[i].m_stone == 1)
            parity = (b.m_cells[i].m_row + b.m_cells[i].m_col) % 2;
    BaseGame* g = XBase::me()->getGame();
    for (int i = 0; i < b.m_count; ++i) {
        std::stringstream out;
        b.m_cells[i].toString(out, g->m_notation);
        if (out.str() == name && (b.m_cells[i].m_row + b.m_cells[i].m_col) % 2 == parity)
            return &b.m_cells[i];
    }
    return nullptr;
}

}  // namespace

// A plain move refused while a capture is compulsory says why, in checkers of the 8 x 8 and
// the 10 x 10 boards, by drag and by clicks; a target refused for another reason says only
// that it is refused.
TEST_F(BoardGamesByMouse, ARefusedPlainMoveSaysThatACaptureIsCompulsory)
{
    struct Case {
        BaseGame* game;
        char const* opening[4];    // two moves by drag: from, to, from, to
        char const* plain[2];      // then a plain move of the side that must capture
        char const* elsewhere[2];  // from the start, a target no piece of the mover reaches
    } cases[] = {
        {&g_ZU.m_russianCheckers, {"c3", "d4", "f6", "e5"}, {"a3", "b4"}, {"c3", "c5"}},
        {&g_ZU.m_internationalCheckers, {"32", "28", "19", "23"}, {"31", "27"}, {"32", "22"}},
    };
    auto drag = [](char const* from, char const* to) {
        CELL* a = squareNamed(from);
        CELL* b = squareNamed(to);
        ASSERT_TRUE(a && b) << from << "-" << to;
        QTest::mousePress(&widget(), Qt::LeftButton, {}, centre(a));
        QTest::mouseRelease(&widget(), Qt::LeftButton, {}, centre(b));
        drain();
    };
    const std::string refused = "Square is not available";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_displayName);
        choose(*c.game);
        drag(c.elsewhere[0], c.elsewhere[1]);
        EXPECT_EQ(engine().m_moveIndex, 0);
        EXPECT_EQ(board().prompt(), refused);
        drag(c.opening[0], c.opening[1]);
        drag(c.opening[2], c.opening[3]);
        ASSERT_EQ(engine().m_moveIndex, 2);
        drag(c.plain[0], c.plain[1]);
        EXPECT_EQ(engine().m_moveIndex, 2);
        EXPECT_EQ(board().prompt(), refused + ": a capture is compulsory");
        board().setPrompt(-1, false, 0);
        click(squareNamed(c.plain[0]));
        click(squareNamed(c.plain[1]));
        drain();
        EXPECT_EQ(engine().m_moveIndex, 2);
        EXPECT_EQ(board().prompt(), refused + ": a capture is compulsory");
    }
}
