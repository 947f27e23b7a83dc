// A xiangqi game saved in the own file format and opened again: the same position, the
// same moves and the game's own record rebuilt; a move the rules refuse stops the reading
// there and is named.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "coreWorld.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "store/gameFile.h"
#include "support/recordingAppl.h"

namespace {

// Plays or loads xiangqi games on the global core and checks what the file reader rebuilds: board,
// move text, FEN and the game's own position record. The fixture makes xiangqi current with two
// persons and a new game, and returns to the first game of the list afterwards. One test goes from
// played moves to a file and back, the other starts from files written by hand.
class XiangqiFileTest : public coretest::FileTest {
protected:
    XiangqiFileTest() : FileTest("xiangqi") {}
    void SetUp() override
    {
        FileTest::SetUp();
        g_ZU.setGame(&g_ZU.m_xiangqi);
        board().m_players[0].m_isComputer = board().m_players[1].m_isComputer = 0;
        g_ZU.m_engine.startNewGame();
    }
    void TearDown() override
    {
        g_ZU.setGame(BaseGame::m_pGames[0]);
        FileTest::TearDown();
    }
    // Nine cells to a rank, counted from a1: h3 gives 2 * 9 + 7 = 25. The rank is read as a number
    // and not as one character because it can be 10, as in h10, which gives 88.
    int cellOf(std::string const& name) { return (std::stoi(name.substr(1)) - 1) * 9 + (name[0] - 'a'); }
};

}  // namespace

TEST_F(XiangqiFileTest, ASavedGameOpensAtTheSamePositionWithTheSameMoves)
{
    Xiangqi& game = g_ZU.m_xiangqi;
    const bool animate = g_ZU.m_engine.m_animate;
    g_ZU.m_engine.m_animate = false;
    for (char const* move : {"h3-e3", "h10-g8", "h1-g3", "i10-h10", "i1-h1", "g7-g6", "h1-h7", "b10-c8", "e3-e7"}) {
        const std::string m(move);
        // The ranks have one or two digits, so the move is split at the dash and not at a fixed
        // place.
        const std::size_t dash = m.find('-');
        ASSERT_EQ(g_ZU.m_engine.doMove(MOVE_REAL, board().cell(cellOf(m.substr(dash + 1))),
                                       board().cell(cellOf(m.substr(0, dash)))),
                  MOVE_DONE)
            << move;
    }
    g_ZU.m_engine.m_animate = animate;
    const std::string before = position();
    const std::string moves = moveText();
    const std::string fen = game.fen();
    EXPECT_EQ(moves, "h3-e3,h10-g8,h1-g3,i10-h10,i1-h1,g7-g6,h1-h7,b10-c8,e3-e7");

    const std::string file = path("game.zu");
    ASSERT_TRUE(zu::saveFile(file.c_str(), false));
    // Another game is made current first, so loading has to select xiangqi by itself.
    g_ZU.setGame(BaseGame::m_pGames[0]);
    std::vector<GameInfo> games;
    EXPECT_EQ(loadFile(file.c_str(), true, games), 1);
    ASSERT_EQ(g_ZU.getGame(), &game);
    EXPECT_EQ(position(), before);
    EXPECT_EQ(moveText(), moves);
    EXPECT_EQ(game.fen(), fen);
    XiangqiPos rebuilt;
    // The record's key is compared with that of a position built afresh from the board, which
    // shows whether the two still describe the same position.
    ASSERT_TRUE(game.isSyncBoard(rebuilt, g_ZU.m_engine.m_side));
    EXPECT_EQ(game.m_pos.key, rebuilt.key);
    EXPECT_TRUE(m_appl.boxes.empty());
}

TEST_F(XiangqiFileTest, AMoveTheRulesRefuseStopsTheGameThere)
{
    struct Case {
        char const* moves;
        int kept;
        char const* named;
    };
    // The number is how many moves stand before the refused one: in the second case b1-d2 is
    // third, so two are kept and the legal h1-g3 after it is not played.
    const Case cases[] = {
        {"h3-e3,h10-g8,h1-g3", 3, nullptr},
        {"h3-e3,h10-g8,b1-d2,h1-g3", 2, "b1-d2"},  // the horse's leg is blocked
        {"h3-e3,c10-e8,e3-e6", 2, "e3-e6"},        // a cannon does not jump to a free point
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.moves);
        const std::string file = path("stops.zu");
        std::ofstream(file) << "[GAME]\nTYPE=245\nNOTATION=0\n[MOVE]\n" << c.moves << "\n";
        m_appl.boxes.clear();
        std::vector<GameInfo> games;
        // A game cut short by a refused move still counts as loaded.
        EXPECT_GT(loadFile(file.c_str(), true, games), 0);
        ASSERT_EQ(g_ZU.getGame()->m_gameCode, 245);
        EXPECT_EQ(g_ZU.m_engine.m_moveCount, c.kept);
        if (!c.named) {
            EXPECT_TRUE(m_appl.boxes.empty());
            continue;
        }
        // One message for the whole game: reading stops at the refused move, so the moves behind
        // it raise none.
        ASSERT_EQ(m_appl.boxes.size(), 1u);
        EXPECT_NE(m_appl.boxes[0].text.find(c.named), std::string::npos) << m_appl.boxes[0].text;
    }
}
