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
#include "support/recordingAppl.h"
#include "support/uciPeer.h"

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

// Games that went on past a threefold repetition are read whole: a repetition ends live play,
// not the replay of a record. Stockfish gives the positions the moves lead to.
TEST(ChessPgnFile, GamesThatGoOnPastARepetitionAreReadWhole)
{
    chesstest::UciPeer stockfish;
    if (!stockfish.start())
        GTEST_SKIP() << "no stockfish";
    XBase* core = XBase::me();
    BaseGame* previous = core->getGame();
    Chess* chess = dynamic_cast<Chess*>(core->getGame(1));
    ASSERT_TRUE(chess);
    const MoveNotation notation = chess->m_notation;
    core->setGame(chess);
    RecordingAppl appl;
    const char* const moves[] = {
        "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",
        "e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e1 e7e8 d2d4 e5d4 d1d4 b8c6",
        "d2d4 d7d5 b1c3 b8c6 c3b1 c6b8 b1c3 b8c6 c3b1 c6b8 c2c4 d5c4 e2e3 b7b5 a2a4 c7c6 a4b5 c6b5 d1f3",
    };
    std::vector<GameInfo> games;
    ASSERT_GE(loadFile(ZUVEL_TEST_DATA "/pgn/repetitions.pgn", true, games), 3);
    ASSERT_EQ(games.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        appl.boxes.clear();
        ASSERT_EQ(zu::applyGameInfo(games[i], true), 0);
        EXPECT_TRUE(appl.boxes.empty()) << appl.boxes.front().text;
        EXPECT_EQ(core->m_engine.m_moveIndex, static_cast<int>(std::string(moves[i]).size() + 1) / 5);
        EXPECT_EQ(chess->fen(), stockfish.fenAfter("startpos", moves[i]));
        EXPECT_FALSE(chess->m_gameOver) << "live play goes on from the record's end";
    }

    // A record whose FEN the game refuses is refused whole, with that reason.
    appl.boxes.clear();
    const std::string before = chess->fen();
    EXPECT_LT(zu::applyGameInfo(games[3], true), 0);
    ASSERT_EQ(appl.boxes.size(), 1u);
    EXPECT_EQ(appl.boxes[0].text.rfind("Invalid file - the game refuses the set-up position: ", 0), 0u)
        << appl.boxes[0].text;
    EXPECT_EQ(chess->fen(), before);

    // A record from its own FEN starts there.
    appl.boxes.clear();
    ASSERT_EQ(zu::applyGameInfo(games[4], true), 0);
    EXPECT_TRUE(appl.boxes.empty());
    EXPECT_EQ(chess->fen(), stockfish.fenAfter("fen 4k3/8/8/8/8/8/4P3/4K2R w K - 0 1", "e1g1 e8d7 e2e4 d7e6"));

    // A record from its own FEN starts there.
    appl.boxes.clear();
    ASSERT_EQ(zu::applyGameInfo(games[4], true), 0);
    EXPECT_TRUE(appl.boxes.empty());
    EXPECT_EQ(chess->fen(), stockfish.fenAfter("fen 4k3/8/8/8/8/8/4P3/4K2R w K - 0 1", "e1g1 e8d7 e2e4 d7e6"));

    chess->setNotation(notation);
    core->m_engine.startNewGame();
    core->setGame(previous);
}
