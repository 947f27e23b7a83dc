// Every game of this family: a game played for some moves, written as its move text and read
// back, stands in the same position with the same moves; a move text with a move the rules
// do not list is refused there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "../engineScope.h"
#include "engine/games/chad/chad.h"
#include "engine/games/isola/isola.h"
#include "engine/games/knighttour/knightTour.h"
#include "engine/games/morris/morris.h"
#include "engine/games/neutron/neutron.h"
#include "engine/games/sokoban/sokoban.h"
#include "engine/games/stack4/stack4.h"

namespace {

template <class Game> void roundTrip(std::unique_ptr<Game> made, int moves)
{
    EngineScope<Game> s(std::move(made));
    Game& g = s.game();
    XEngine& e = s.engine();
    g.onInit();
    e.m_interactive = false;
    g.m_level = 1;
    if constexpr (std::is_same<Game, Sokoban>::value) {
        g.load();
        g.m_currentGroup = 1;  // a level that takes more than a few moves
    }
    e.startNewGame();
    for (int k = 0; k < moves && !g.m_gameOver.load(); ++k) {
        CELL* to = nullptr;
        CELL* from = nullptr;
        if (g.m_singlePlayer) {
            GAMEMOVE list[XEngine::MAX_MOVES];
            e.resetMoveGroups();
            const int n = g.getListMoves(list, e.m_side);
            ASSERT_GT(n, 0);
            to = s.cell(list[k % n].to);
            from = list[k % n].from >= 0 ? s.cell(list[k % n].from) : nullptr;
        } else {
            e.search(g.m_level * g.m_depthFactor + g.m_depthOffset);
            to = s.board().m_to;
            from = s.board().m_from;
        }
        ASSERT_NE(e.doMove(MOVE_REAL, to, from), MOVE_REJECTED);
    }
    std::string before;
    s.board().saveToString(before, e.m_side);
    const int index = e.m_moveIndex;
    g.saveGame();
    const std::string text = g.m_moves;
    ASSERT_FALSE(text.empty());
    const int sub = g.getSubCode();

    g.setSubCode(sub);
    e.startNewGame();
    g.m_moves = text;
    g.loadGame();
    std::string after;
    s.board().saveToString(after, e.m_side);
    EXPECT_EQ(after, before) << text;
    EXPECT_EQ(e.m_moveIndex, index) << text;
}

}  // namespace

TEST(GameRoundTrip, MoveTextsReadBackToTheSamePosition)
{
    {
        SCOPED_TRACE("nine men's morris");
        roundTrip(std::make_unique<NineMenMorris>(false), 30);
    }
    {
        SCOPED_TRACE("twelve men's morris");
        roundTrip<NineMenMorris>(std::make_unique<TwleveMenMorris>(), 30);
    }
    {
        SCOPED_TRACE("stack 4");
        roundTrip(std::make_unique<Stack4>(), 12);
    }
    {
        SCOPED_TRACE("chad");
        roundTrip(std::make_unique<Chad>(), 12);
    }
    {
        SCOPED_TRACE("neutron");
        roundTrip(std::make_unique<Neutron>(), 9);
    }
    {
        SCOPED_TRACE("isola");
        roundTrip(std::make_unique<Isola>(), 12);
    }
    {
        SCOPED_TRACE("knight's tour");
        roundTrip(std::make_unique<KnightTour>(), 10);
    }
    {
        SCOPED_TRACE("sokoban");
        roundTrip(std::make_unique<Sokoban>(), 6);
    }
}

// A move text stops at the first move the rules refuse.
TEST(GameRoundTrip, AMoveTheRulesRefuseEndsTheReading)
{
    EngineScope<Stack4> s(std::make_unique<Stack4>());
    s.game().onInit();
    s.engine().m_interactive = false;
    s.engine().startNewGame();
    s.game().m_moves = "e1,e2,c5,a1";
    s.game().loadGame();
    EXPECT_EQ(s.engine().m_moveIndex, 2) << "c5 floats over an empty column";
    EXPECT_EQ(s.board().isCell(0, 0)->m_stone, STONE_FREE);
}
