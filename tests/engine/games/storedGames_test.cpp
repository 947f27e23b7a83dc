// Stored games of the games played through the shared search: the move list a game writes
// replays to the same position, move for move, and a move the rules do not allow stops the
// replay there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// A search asked to stop still answers with a legal move, at the deepest level too.
TEST(StoppedSearch, AnswersWithALegalMove)
{
    for (BaseGame* game : games()) {
        SCOPED_TRACE(game->className());
        GameScope scope(*game);
        engine().m_useOpenings = false;
        // A few moves into the game, so that every game has a choice to make.
        gametest::selfPlay(
            *game, 1, nullptr, [](int, int) { return true; }, nullptr, 4);
        ASSERT_FALSE(game->m_gameOver);
        const std::string before = scope.position();
        std::vector<std::pair<int, int>> listed;
        for (GAMEMOVE const& m : scope.listed())
            listed.emplace_back(m.from, m.to);
        engine().requestStop();
        engine().search(20);
        EXPECT_EQ(scope.position(), before);
        ASSERT_GT(engine().m_rootCandidates, 0);
        ASSERT_NE(board().m_to, nullptr);
        const std::pair<int, int> chosen(board().m_from ? board().m_from->m_index : -1, board().m_to->m_index);
        EXPECT_NE(std::find(listed.begin(), listed.end(), chosen), listed.end());
        // A computer move starts afresh: the request is dropped.
        game->m_level = 1;
        EXPECT_NE(engine().computer(MOVE_CLASSIFY), MOVE_REJECTED);
        EXPECT_FALSE(engine().isStopRequested());
    }
}
