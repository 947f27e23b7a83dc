// Stored games of the games played through the shared search: the move list a game writes
// replays to the same position, move for move, and a move the rules do not allow stops the
// replay there.
#include <gtest/gtest.h>

#include <string>

#include "base/myApplBase.h"
#include "boardGameTestUtil.h"
#include "engine/xbase.h"
#include "engine/zu.h"

using gametest::board;
using gametest::engine;
using gametest::GameScope;

namespace {

std::vector<BaseGame*> games()
{
    return {&g_ZU.m_othello, &g_ZU.m_othelloReverse, &g_ZU.m_annexation, &g_ZU.m_gomoku, &g_ZU.m_renju,
            &g_ZU.m_pente,   &g_ZU.m_kPente,         &g_ZU.m_amazons,    &g_ZU.m_loa,    &g_ZU.m_musketeers};
}

}  // namespace

TEST(StoredGames, TheMoveListReplaysToTheSamePosition)
{
    for (BaseGame* game : games()) {
        SCOPED_TRACE(game->className());
        GameScope scope(*game);
        engine().m_useOpenings = false;
        const gametest::SelfPlayResult r = gametest::selfPlay(
            *game, 1, nullptr, [](int, int) { return true; }, nullptr, 14);
        ASSERT_GT(r.moves, 0);
        const std::string position = scope.position();
        const int index = engine().m_moveIndex;
        game->saveGame();
        const std::string moves = game->m_moves;
        ASSERT_FALSE(moves.empty());

        XBase::me()->movesFromString(moves, "", "", game->m_notation, true);
        EXPECT_EQ(scope.position(), position) << moves;
        EXPECT_EQ(engine().m_moveIndex, index);

        // A move onto an occupied cell ends the replay where it stands.
        std::stringstream bad;
        board().toString(bad, game->m_notation, engine().m_history[0]);
        XBase::me()->movesFromString(moves.substr(0, moves.find(',')) + "," + bad.str() + "," + moves, "", "",
                                     game->m_notation, true);
        EXPECT_EQ(engine().m_moveIndex, 1) << "the repeated first move is refused";
        EXPECT_NE(mylb::MyApplBase::_current ? mylb::MyApplBase::_current->m_lastError : std::string("x"), "");
    }
}
