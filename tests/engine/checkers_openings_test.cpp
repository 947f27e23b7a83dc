// The built-in checkers openings: each file reads whole, holds the lines it should, and
// every line replays move by move as legal moves of its game.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "checkers_testutil.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/opening.h"
#include "engine/openingFile.h"
#include "engine/zu.h"

using cktest::GameScope;

// Replays each built-in opening file through the real rules. A file is loaded into its game's
// m_openings, every line is split at the commas, and each token is resolved on the live board and
// played for real, so a token is read in the position its predecessors left. The file's number of
// lines and of lines not good for O are compared with the table, and the games' opening lists are
// emptied again at the end.
TEST(CheckersOpenings, EveryLineReplaysLegally)
{
    mylb::loadMessages();
    struct Case {
        CheckersBase64* game;
        char const* file;
        int openings;
        int notGoodForO;
    };
    const Case cases[] = {
        {&g_ZU.m_americanCheckers, "checkers.xml", 78, 0},
        {&g_ZU.m_russianCheckers, "russian_checkers.xml", 11, 0},
        {&g_ZU.m_russianGiveAwayCheckers, "russian_giveaway.xml", 13, 1},
        {&g_ZU.m_poolCheckers, "pool_checkers.xml", 9, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        CheckersBase64& game = *c.game;
        // The file is found by the game's display name.
        game.m_displayName = mylb::getMessage(game.m_name);
        EXPECT_EQ(zu::openingFileName(game), c.file);
        // Openings left by an earlier load must not enter the size check below.
        game.m_openings.clear();
        ASSERT_TRUE(zu::loadOpeningFromResource(game, nullptr));
        ASSERT_EQ(static_cast<int>(game.m_openings.size()), c.openings);
        int notForO = 0;
        for (Opening const& o : game.m_openings) {
            SCOPED_TRACE(o.m_name);
            EXPECT_TRUE(o.m_goodForX);
            notForO += !o.m_goodForO;
            EXPECT_FALSE(o.m_name.empty());
            GameScope scope(game);
            // The stone check in the loop compares the moving piece with m_side, so each line has
            // to start with side 0 to move.
            cktest::engine().m_side = 0;
            std::istringstream in(o.m_moves);
            std::string token;
            int moves = 0;
            while (std::getline(in, token, ',')) {
                XMove m;
                ASSERT_TRUE(cktest::board().fromString(token.c_str(), game.m_notation, m)) << token;
                // Both indices are checked before m_from's one is used to index m_cells.
                ASSERT_GE(m.from, 0);
                ASSERT_GE(m.to, 0);
                ASSERT_EQ(cktest::board().m_cells[m.from].m_stone, cktest::engine().m_side) << token;
                const MoveCode code = scope.play(m.from, m.to);
                // MOVE_AGAIN is one jump of a chain, after which the same side owns the next
                // token. A code that ends the game fails, as an opening has to leave a game to
                // play.
                ASSERT_TRUE(code == MOVE_DONE || code == MOVE_AGAIN) << token << " code " << code;
                ++moves;
            }
            EXPECT_GE(moves, 2);
        }
        EXPECT_EQ(notForO, c.notGoodForO);
        game.m_openings.clear();
        game.m_openingsLoaded = false;
    }
}
