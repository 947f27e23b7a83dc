// PGN files of whole chess games, read through the game files and replayed by the game:
// every game of each file reaches the position its moves give, as stockfish gave it when
// the files were written (tests/data/pgn/*.fen, one line per game). The files hold typed
// classic games and generated ones with castling on both sides, promotions to every
// piece, en passant, moves that name their piece's file, rank or both, twins that are
// pinned, comments, NAGs, annotation marks, variations and results.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/games/chess/chess.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "store/gameFile.h"

namespace {

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

class ChessPgn : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        core = XBase::me();
        previous = core->getGame();
        chess = dynamic_cast<Chess*>(core->getGame(1));
        ASSERT_TRUE(chess);
        notation = chess->m_notation;
        core->m_engine.m_animate = false;
        core->setGame(chess);  // a PGN file is read for the current game
    }
    void TearDown() override
    {
        core->m_engine.m_animate = true;
        chess->setNotation(notation);
        core->m_engine.startNewGame();
        core->setGame(previous);
    }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    Chess* chess = nullptr;
    MoveNotation notation = 9;
};

}  // namespace

TEST_P(ChessPgn, EveryGameReachesThePositionItsMovesGive)
{
    const std::string base = std::string(ZUVEL_TEST_DATA) + "/pgn/" + GetParam();
    const std::vector<std::string> fens = readLines(base + ".fen");
    std::vector<GameInfo> games;
    const int read = loadFile((base + ".pgn").c_str(), false, games);
    ASSERT_EQ(read, static_cast<int>(fens.size()));
    ASSERT_EQ(games.size(), fens.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        ASSERT_EQ(games[i].gameCode, 1) << "game " << i + 1;
        ASSERT_EQ(zu::applyGameInfo(games[i], false), 0) << "game " << i + 1;

        ASSERT_EQ(core->getGame(), chess);
        EXPECT_EQ(chess->fen(), fens[i]) << GetParam() << " game " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ChessPgn, ::testing::Values("classic", "random", "crowded", "selfplay"));

TEST(ChessPgnFile, TheFirstGameIsPutIntoPlayAndTheMovesAreAllRecorded)
{
    XBase* core = XBase::me();
    BaseGame* previous = core->getGame();
    Chess* chess = dynamic_cast<Chess*>(core->getGame(1));
    ASSERT_TRUE(chess);
    const MoveNotation notation = chess->m_notation;
    core->setGame(chess);  // a PGN file is read for the current game
    std::vector<GameInfo> games;
    ASSERT_EQ(loadFile(ZUVEL_TEST_DATA "/pgn/classic.pgn", false, games), 10);
    EXPECT_EQ(core->getGame(), chess);
    // Anderssen's immortal game: 23 moves of White, 22 of Black, ending in mate.
    EXPECT_EQ(core->m_engine.m_moveIndex, 45);
    EXPECT_EQ(games[0].nameX, "Adolf Anderssen");
    EXPECT_EQ(chess->fen(), "r1bk3r/p2pBpNp/n4n2/1p1NP2P/6P1/3P4/P1P1K3/q5b1 b - - 1 23");
    EXPECT_TRUE(chess->m_gameOver);
    chess->setNotation(notation);
    core->m_engine.startNewGame();
    core->setGame(previous);
}
