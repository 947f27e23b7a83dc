// A person plays each of the small games by mouse in the window, both sides: clicks on the
// piece and twice on its target, or twice on a drop cell, and for Barrier the two parts of
// a move one after the other with the stone kept chosen between them.
#include <QTest>

#include "engine/cell.h"
#include "mouseFixture.h"
#include "startedCore.h"
#include "view/widgetBoard.h"

namespace {

class SmallGamesMouseTest : public MouseWindowTest {};

}  // namespace

TEST_F(SmallGamesMouseTest, EachGameIsPlayedByClicks)
{
    // Barrier, Clobber, Cavalieri, Zonesh, Entropy, Blue Nile, Cats and dogs.
    for (GAME_CODE code : {207, 204, 213, 209, 201, 233, 203}) {
        SCOPED_TRACE(code);
        window().m_pGameActions[code]->trigger();
        drain();
        BaseGame* g = core().getGame();
        ASSERT_EQ(g->m_gameCode, code);
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        engine().m_computerDue = false;
        engine().startNewGame();
        (void)widget().grab();
        int moves = 0, again = 0;
        for (int turn = 0; turn < 16 && !g->m_gameOver; ++turn) {
            GAMEMOVE list[XEngine::MAX_MOVES];
            engine().resetMoveGroups();
            const int n = g->getListMoves(list, engine().m_side);
            ASSERT_NE(n, 0) << "a game that goes on lists a move";
            const GAMEMOVE m = list[n == -2 ? 0 : (turn * 7) % n];
            CELL* to = board().cell(m.to);
            CELL* from = m.from >= 0 ? board().cell(m.from) : nullptr;
            const STONE side = engine().m_side;
            const int before = engine().m_moveIndex;
            if (from)
                click(from);
            click(to);
            if (engine().m_moveIndex == before)
                click(to);
            drain();
            ASSERT_EQ(engine().m_moveIndex, before + 1) << "the move was played by the clicks";
            EXPECT_EQ(to->m_stone, side);
            ++moves;
            again += !g->m_gameOver && engine().m_side == side;
        }
        EXPECT_TRUE(moves >= 12 || (g->m_gameOver && moves >= 3)) << moves;
        if (code == 207) {
            EXPECT_GT(again, 0) << "parts of Barrier moves given one by one";
        }
    }
}
