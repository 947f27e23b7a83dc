// The computer's xiangqi player: every algorithm, with and without the transposition
// table, at every level returns a legal move and leaves the game exactly as it found it;
// mates in one and two are found; a capture that wins material is taken and a guarded
// piece is not taken for less; the beam keeps the moves the evaluation rates best; a
// search out of time plays the move of the deepest depth it finished; a stop request ends
// the search at once with a legal move; a perpetual check that loses is not repeated;
// computer-against-computer games end by the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <QFile>

#include "engine/opening.h"
#include "engine/openingFile.h"
#include "engine/transposition.h"
#include "xiangqi_fixture.h"

namespace {

const char* const MIDDLE = "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w - - 0 1";

class XiangqiSearchTest : public XiangqiTest {
protected:
    void SetUp() override
    {
        XiangqiTest::SetUp();
        saved = {game->m_level, game->m_searchAlgorithm, game->m_useTT};
        engine().m_animate = false;
        engine().m_interactive = false;
    }
    void TearDown() override
    {
        game->m_level = saved.level;
        game->m_searchAlgorithm = saved.algorithm;
        game->m_useTT = saved.table;
        engine().m_animate = true;
        engine().m_interactive = true;
        XiangqiTest::TearDown();
    }

    // The search's move as "from-to", empty when it left none; the game must be as before.
    std::string searchMove()
    {
        const xqtest::Snapshot before = snapshot();
        game->search();
        EXPECT_TRUE(snapshot() == before) << "the search changed the game";
        if (!board().m_to || !board().m_from)
            return std::string();
        return xqtest::nameOf(board().m_from->m_index) + "-" + xqtest::nameOf(board().m_to->m_index);
    }
    // A direct search leaves a stop request standing; the driver drops it when asked for
    // a move in a finished game.
    void clearStop()
    {
        const bool over = game->m_gameOver;
        game->m_gameOver = true;
        engine().computer(MOVE_CLASSIFY);
        game->m_gameOver = over;
        ASSERT_FALSE(engine().isStopRequested());
    }
    bool isLegal(std::string const& move)
    {
        const std::vector<std::string> moves = legalMoves();
        return std::find(moves.begin(), moves.end(), move) != moves.end();
    }

    struct {
        int level = 2, algorithm = 0;
        bool table = true;
    } saved;
};

}  // namespace

TEST_F(XiangqiSearchTest, EveryAlgorithmWithAndWithoutTheTableGivesALegalMoveAtEveryLevel)
{
    for (int algorithm = 0; algorithm < BaseGame::SEARCH_ALGORITHMS; ++algorithm) {
        for (bool table : {false, true}) {
            for (int level = 0; level < game->m_levelCount; ++level) {
                SCOPED_TRACE("algorithm " + std::to_string(algorithm) + (table ? " with" : " without") +
                             " the table, level " + std::to_string(level));
                setFEN(MIDDLE);
                game->m_searchAlgorithm = algorithm;
                game->m_useTT = table;
                game->m_level = level;
                // The deep levels are stopped after a moment: their move must still be legal.
                std::thread stopper;
                if (level >= 2)
                    stopper = std::thread([this] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                        engine().requestStop();
                    });
                const std::string move = searchMove();
                if (stopper.joinable())
                    stopper.join();
                EXPECT_GT(engine().m_nodes, 0);
                clearStop();
                EXPECT_TRUE(isLegal(move)) << move;
            }
        }
    }
}

TEST_F(XiangqiSearchTest, MatesInOneAndTwoAreFound)
{
    struct Mate {
        char const* fen;
        int level;     // full-width plies - 1
        double score;  // 800000 plus the level of the mating node
    };
    const Mate mates[] = {
        {"3k5/R8/9/9/9/9/9/9/9/1R2K4 w", 0, 800020},
        {"3k5/R8/9/9/9/9/9/9/9/1R2K4 w", 3, 800020},
        // The chariot needs two moves to reach the f file, which the blue general cannot
        // leave (the e file faces the red general).
        {"5k3/9/9/9/9/9/8p/9/9/R3K4 w", 2, 800018},
        {"5k3/9/9/9/9/9/8p/9/9/R3K4 w", 3, 800018},
    };
    for (Mate const& m : mates) {
        for (int algorithm = 0; algorithm < BaseGame::SEARCH_ALGORITHMS; ++algorithm) {
            for (bool table : {false, true}) {
                SCOPED_TRACE(std::string(m.fen) + " algorithm " + std::to_string(algorithm) + (table ? " T" : ""));
                setFEN(m.fen);
                game->m_searchAlgorithm = algorithm;
                game->m_useTT = table;
                game->m_level = m.level;
                const std::string move = searchMove();
                ASSERT_TRUE(isLegal(move)) << move;
                EXPECT_EQ(engine().m_score, m.score);
                if (m.score == 800020) {
                    EXPECT_EQ(play(move), MOVE_WON) << move;
                    continue;
                }
                // Every answer leaves a mate in one.
                ASSERT_EQ(play(move), MOVE_DONE) << move;
                const std::string after = game->fen();
                for (std::string const& reply : legalMoves()) {
                    ASSERT_TRUE(game->loadFEN(after, engine().m_side, nullptr));
                    ASSERT_EQ(play(reply), MOVE_DONE);
                    bool mates = false;
                    for (std::string const& finish : legalMoves()) {
                        const std::string here = game->fen();
                        mates |= play(finish) == MOVE_WON;
                        STONE side = 0;
                        game->loadFEN(here, side, nullptr);
                        engine().m_side = side;
                        game->m_gameOver = false;
                    }
                    EXPECT_TRUE(mates) << move << " " << reply;
                }
            }
        }
    }
}

// A capture that wins material is taken, and no piece is left for the other side to take,
// at every level within a second a move (before, a depth cut short by the clock mixed its
// guesses into the choice and the top level played h6-b6 below).
TEST_F(XiangqiSearchTest, ACaptureThatWinsMaterialIsTakenAndNoPieceIsHungAtEveryLevel)
{
    struct Case {
        char const* what;
        char const* fen;
        char const* move;   // the move to play, or
        char const* avoid;  // the move not to play
    };
    const Case cases[] = {
        {"a pawn takes a horse nothing guards", "r1bakabnr/9/1c5c1/p1p1p1p1p/9/4n4/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "e4-e5", nullptr},
        // The other cannon could take the horse on h10 too, but the chariot beside it takes back.
        {"a cannon takes the horse the chariot no longer guards",
         "1nbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "b3-b10", nullptr},
        // From a game against fairy-stockfish, which rates h6-b6 six pawns worse than its best.
        {"the chariot does not screen the cannon on b8 from the horse on b1",
         "2b1k2n1/r6Cr/1c1ab4/p1p1p1p1p/7R1/9/P1P1P1P1P/4B4/5R3/1N1AKAB2 w", nullptr, "h6-b6"},
    };
    engine().m_timeLimit = 1;
    for (Case const& c : cases)
        for (int level : {0, 2, 4, 7}) {
            SCOPED_TRACE(std::string(c.what) + ", level " + std::to_string(level));
            setFEN(c.fen);
            game->m_level = level;
            const std::string move = searchMove();
            EXPECT_TRUE(isLegal(move)) << move;
            if (c.move)
                EXPECT_EQ(move, c.move);
            else
                EXPECT_NE(move, c.avoid);
        }
}

TEST_F(XiangqiSearchTest, TheCaptureSearchTakesAFreePieceAndLeavesAGuardedOne)
{
    // Red's chariot may take the horse (free) or, in the second position, only a pawn that
    // the other chariot guards; red is to move and nothing else can be taken.
    setFEN("4k4/9/9/9/9/9/9/n4R3/9/3K5 w");
    const double stand = game->qsearch(0, -xq::ROOT_WINDOW, xq::ROOT_WINDOW, 0);
    const double weight = game->m_phaseWeight[2];  // four pieces: the ending
    EXPECT_GT(game->qsearch(8, -xq::ROOT_WINDOW, xq::ROOT_WINDOW, 0) - stand, 0.9 * 270 * weight);
    setFEN("4k4/9/9/4r4/9/4p4/9/4R4/9/3K5 w");
    EXPECT_EQ(game->qsearch(8, -xq::ROOT_WINDOW, xq::ROOT_WINDOW, 0),
              game->qsearch(0, -xq::ROOT_WINDOW, xq::ROOT_WINDOW, 0));
}

TEST_F(XiangqiSearchTest, TheBeamKeepsTheMovesTheEvaluationRatesBest)
{
    // 74 legal moves: the root keeps the 60 that the move list values highest, among them
    // the chariot's check on h10 that mates in two.
    const char* const fen = "3ak4/1r2a4/P1P1P1P1P/9/1R5R1/9/2C3C2/9/3NAN3/3AK4 w";
    setFEN(fen);
    GAMEMOVE list[xq::MAX_LIST];
    const int n = game->getListMoves(list, 0);
    ASSERT_EQ(n, 74);
    std::qsort(list, static_cast<std::size_t>(n), sizeof(GAMEMOVE), compareGMoves);
    const double sixtieth = list[59].value;
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        setFEN(fen);
        game->m_level = level;
        const std::string move = searchMove();
        const auto found = std::find_if(list, list + n, [&](GAMEMOVE const& m) {
            return xqtest::nameOf(m.from) + "-" + xqtest::nameOf(m.to) == move;
        });
        ASSERT_NE(found, list + n) << move;
        EXPECT_GE(found->value, sixtieth) << move;
        if (level == 2) {
            EXPECT_EQ(move, "h6-h10");
            EXPECT_GT(engine().m_score, xq::MATE_BAND);
        }
    }
}

TEST_F(XiangqiSearchTest, OutOfTimeTheMoveOfTheDeepestFinishedDepthIsPlayed)
{
    setFEN(MIDDLE);
    game->m_level = 7;
    engine().m_timeLimit = 1;
    const std::string timed = searchMove();
    const double score = engine().m_score;
    const int depth = game->completedDepth();
    ASSERT_GE(depth, 1);
    ASSERT_LT(depth, 8) << "the middle game does not finish eight plies within a second";
    engine().m_timeLimit = 0;
    setFEN(MIDDLE);
    game->m_level = depth - 1;  // the level whose depth that is
    EXPECT_EQ(searchMove(), timed);
    EXPECT_EQ(engine().m_score, score);
}

TEST_F(XiangqiSearchTest, AStopRequestGivesALegalMoveAtOnce)
{
    setFEN(MIDDLE);
    game->m_level = 7;
    std::string move;
    std::chrono::steady_clock::time_point asked, done;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        move = searchMove();
        done = std::chrono::steady_clock::now();
        finished = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(finished.load()) << "level 7 takes longer than that";
    asked = std::chrono::steady_clock::now();
    engine().requestStop();
    worker.join();
    clearStop();
    EXPECT_TRUE(isLegal(move)) << move;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(done - asked).count(), 100);
}

// Red's chariot could check for ever, but the rules would count that repetition against
// it; behind as it is, red plays on instead.
TEST_F(XiangqiSearchTest, APerpetualCheckThatLosesIsNotRepeated)
{
    for (int level : {0, 1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        setFEN("4k4/R8/9/9/9/9/9/9/8r/3K5 w");
        for (char const* move : {"a9-a10", "e10-e9", "a10-a9", "e9-e10", "a9-a10", "e10-e9", "a10-a9", "e9-e10"})
            ASSERT_EQ(play(move), MOVE_DONE) << move;
        game->m_level = level;
        const std::string move = searchMove();
        EXPECT_TRUE(isLegal(move)) << move;
        EXPECT_NE(move, "a9-a10");
        EXPECT_LT(engine().m_score, xq::MATE_BAND);
        EXPECT_GT(engine().m_score, -xq::MATE_BAND) << move;
    }
}

TEST_F(XiangqiSearchTest, ComputerAgainstComputerGamesEndByTheRules)
{
    game->m_openings.clear();
    game->m_openingsLoaded = true;  // no book: every move is searched
    for (int level : {0, 2}) {
        game->m_level = level;
        engine().startNewGame();
        int moves = 0;
        while (!game->m_gameOver && moves < XEngine::HISTORY_USED) {
            const std::string move = searchMove();
            ASSERT_TRUE(isLegal(move)) << move << " in " << game->fen();
            const MoveCode code = engine().doMove(MOVE_REAL, board().m_to, board().m_from);
            ASSERT_NE(code, MOVE_REJECTED);
            ASSERT_EQ(game->m_pos.key, game->getHashKey());
            ++moves;
        }
        EXPECT_TRUE(game->m_gameOver) << "level " << level;
        EXPECT_LT(moves, XEngine::HISTORY_USED) << "level " << level << " ended at the move limit";
        const MoveCode last = engine().m_lastCode;
        EXPECT_TRUE(last == MOVE_WON || last == MOVE_DRAWN || last == MOVE_LOST) << last;
        if (last == MOVE_WON) {
            EXPECT_FALSE(game->hasLegalMove(engine().m_side ^ 1)) << "the loser has no move";
        }
        std::printf("level %d: %s after %d moves\n", level, last == MOVE_DRAWN ? "drawn" : "won", moves);
    }
}

TEST_F(XiangqiSearchTest, TheComputerTakesItsFirstMovesFromTheBookThenSearches)
{
    QFile file(":/resources/xiangqi.xml");
    game->m_openings.clear();
    ASSERT_TRUE(zu::loadOpeningFromResource(*game, &file));
    game->m_openingsLoaded = true;
    game->m_level = 0;
    engine().startNewGame();
    std::set<std::string> firsts;
    for (Opening& o : game->m_openings) {
        o.load(board(), *game);
        firsts.insert(xqtest::nameOf(o.m_gameMoves[0].from) + "-" + xqtest::nameOf(o.m_gameMoves[0].to));
    }
    ASSERT_EQ(engine().computer(MOVE_REAL), MOVE_DONE);
    XMoveH const& first = engine().m_history[0];
    EXPECT_EQ(firsts.count(xqtest::nameOf(first.from) + "-" + xqtest::nameOf(first.to)), 1u);
    // Out of the book (a reply no line has), the search answers with a legal move.
    ASSERT_EQ(engine().doMove(MOVE_REAL, cell("a6"), cell("a7")), MOVE_DONE);
    const std::vector<std::string> legal = legalMoves();
    ASSERT_EQ(engine().computer(MOVE_REAL), MOVE_DONE);
    XMoveH const& third = engine().m_history[2];
    const std::string move = xqtest::nameOf(third.from) + "-" + xqtest::nameOf(third.to);
    EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << move;
    EXPECT_EQ(engine().m_moveIndex, 3);
    game->m_openings.clear();
    game->m_openingsLoaded = false;
}

// A slot filled for another position that shares its index is not taken for this one.
TEST_F(XiangqiSearchTest, TheTableUsesOnlyEntriesOfTheSamePosition)
{
    setFEN(MIDDLE);
    ASSERT_TRUE(g_myTranspositionTable.ensure());
    const STONE side = engine().m_side;
    auto search = [&](bool table) {
        g_myTranspositionTable.clear();
        // Every position after a root move meets a slot that holds an exact value, a near win
        // for the root, of a position whose key differs only in its highest bit (the same slot).
        if (table) {
            std::vector<std::string> moves = legalMoves();
            for (std::string const& m : moves) {
                const XiangqiPos saved = game->m_pos;
                XiangqiMove undo;
                const int from = xqtest::cellOf(m.substr(0, m.find('-'))),
                          to = xqtest::cellOf(m.substr(m.find('-') + 1));
                game->domove(undo, from, to, side, side ^ 1);
                for (int s : {0, 1})
                    g_myTranspositionTable.store(*g_myTranspositionTable.slot(game->m_pos.key, s),
                                                 game->m_pos.key ^ (std::uint64_t(1) << 63), -700000.0, 20,
                                                 -xq::ROOT_WINDOW, xq::ROOT_WINDOW, 0, false);
                game->undoMove(undo, from, to);
                game->m_pos = saved;
            }
        }
        GAMEMOVE line[XEngine::LEVELS];
        const double score = table ? game->alphaBetaT(-xq::ROOT_WINDOW, xq::ROOT_WINDOW, 20, 18, side, line)
                                   : game->alphaBeta(-xq::ROOT_WINDOW, xq::ROOT_WINDOW, 20, 18, side, line);
        return std::make_pair(score, xqtest::nameOf(line[20].from) + "-" + xqtest::nameOf(line[20].to));
    };
    const auto plain = search(false);
    const auto tabled = search(true);
    EXPECT_EQ(tabled, plain);
    EXPECT_LT(tabled.first, 700000.0);
}
