// The checkers games of the larger boards and of the hexagon saved to a game file and read
// back: the same position, side to move and move list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

#include "coreWorld.h"
#include "engine/games/checkers/checkers_variants_100.h"
#include "engine/games/checkers/checkers_variants_NxN.h"
#include "engine/games/checkers/hex_checkers.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"

namespace {

// The "checkers" argument names this fixture's temporary folder. position() and moveText() from
// FileTest supply the two strings that are compared.
class CheckersFileTest : public coretest::FileTest {
protected:
    CheckersFileTest() : FileTest("checkers") {}
};

}  // namespace

TEST_F(CheckersFileTest, AGameReadsBackTheSamePositionAndMoves)
{
    std::vector<BaseGame*> games = {&g_ZU.m_internationalCheckers, &g_ZU.m_checkers80Cells, &g_ZU.m_canadaCheckers,
                                    &g_ZU.m_malaysianCheckers,     &g_ZU.m_hexDame,         &g_ZU.m_pskovCheckers};
    for (BaseGame* game : games) {
        SCOPED_TRACE(game->m_gameCode);
        g_ZU.setGame(game);
        g_ZU.m_engine.startNewGame();
        // With both sides set to persons, no computer reply comes due between the random moves.
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
        const bool animate = g_ZU.m_engine.m_animate;
        g_ZU.m_engine.m_animate = false;
        // Seeding with the game code gives each variant its own sequence, the same on every run.
        std::mt19937 random(game->m_gameCode);
        // Random legal moves, captures played jump by jump, as a person gives them.
        for (int ply = 0; ply < 40 && !game->m_gameOver; ++ply) {
            std::vector<std::pair<int, int>> legal;
            // Tries every ordered pair of cells whose source holds a stone of the side to move.
            // The side is read afresh each ply, so a capture still under way keeps its side.
            for (int from = 0; from < board().m_count; ++from)
                if (board().m_cells[from].m_stone == g_ZU.m_engine.m_side)
                    for (int to = 0; to < board().m_count; ++to)
                        if (game->isValidMove(&board().m_cells[to], &board().m_cells[from]))
                            legal.emplace_back(from, to);
            if (legal.empty())
                break;
            const auto m = legal[random() % legal.size()];
            // Pairs are stored source first, but doMove and isValidMove take the target first,
            // hence second before first.
            const MoveCode code = g_ZU.m_engine.doMove(MOVE_REAL, board().cell(m.second), board().cell(m.first));
            ASSERT_NE(code, MOVE_REJECTED);
            if (code >= MOVE_WON)
                break;
        }
        g_ZU.m_engine.m_animate = animate;
        const std::string before = position();
        const std::string moves = moveText();
        // Two empty move lists would compare equal and prove nothing.
        ASSERT_FALSE(moves.empty());
        const std::string file = path("game.zu");
        ASSERT_TRUE(zu::saveFile(file.c_str(), false));

        // Clears the played game away, so the comparisons below can pass only on what the file
        // restores.
        g_ZU.setGame(BaseGame::m_pGames[0]);
        g_ZU.m_engine.startNewGame();
        std::vector<GameInfo> read;
        // The result is the number of games read; the first one is put into play.
        EXPECT_EQ(loadFile(file.c_str(), true, read), 1);
        EXPECT_EQ(g_ZU.getGame(), game);
        EXPECT_EQ(position(), before);
        EXPECT_EQ(moveText(), moves);
        EXPECT_TRUE(m_appl.boxes.empty());
        // EXPECT does not stop the loop, so leftover boxes would also fail the next variant.
        m_appl.boxes.clear();
    }
    g_ZU.setGame(BaseGame::m_pGames[0]);
}
