// The games the shared search plays keep their state through the stored move text: a game
// played by the computer, written as text and read back, stands in the same position with
// the same side to move and the same move counts from there.
#include <gtest/gtest.h>

#include "engine/xbase.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

class MoveTextRoundTrip : public ::testing::TestWithParam<char const*> {};

TEST_P(MoveTextRoundTrip, APlayedGameReadsBackToTheSamePosition)
{
    BaseGame* game = zu::findPerftGame(GetParam());
    ASSERT_NE(game, nullptr);
    GameScope scope(*game);
    game->m_level = 1;
    std::srand(7);
    const int depth = std::min(game->m_depthFactor + game->m_depthOffset, 20);
    for (int i = 0; i < 14; ++i) {
        engine().search(depth);
        if (engine().m_rootCandidates <= 0 || !board().m_to)
            break;
        if (engine().doMove(MOVE_REAL, board().m_to, board().m_from) >= MOVE_WON)
            break;
    }
    const int played = engine().m_moveIndex;
    ASSERT_GT(played, 4);
    const std::string position = scope.position();
    const STONE side = engine().m_side;
    const std::uint64_t count = game->perftTurns(side, 2);
    const std::uint64_t key = game->getHashKey();
    EXPECT_EQ(scope.position(), position) << "counting leaves the position alone";

    game->saveGame();
    const std::string text = game->m_moves;
    ASSERT_FALSE(text.empty());
    scope.restart();
    EXPECT_NE(scope.position(), position);
    XBase::me()->movesFromString(text, std::string(), std::string(), game->m_notation, true);
    EXPECT_EQ(engine().m_moveIndex, played) << text;
    EXPECT_EQ(scope.position(), position) << text;
    EXPECT_EQ(engine().m_side, side);
    EXPECT_EQ(game->getHashKey(), key);
    EXPECT_EQ(game->perftTurns(side, 2), count) << "the game's own state follows the replayed moves";
}

INSTANTIATE_TEST_SUITE_P(Games, MoveTextRoundTrip,
                         ::testing::Values("Breakthrough", "Ataxx", "Hexagon", "QuadWrangle", "Halma", "GrayBlue",
                                           "Tablut", "Troll"));
