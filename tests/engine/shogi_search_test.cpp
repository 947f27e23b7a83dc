// The shogi computer player: a legal move at every level with nothing left changed, mates
// in one (by drop and by promotion), no move where there is none, the stop request, the
// chosen drop and promotion on the board as the engine chose them, and computer games.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "shogi_fixture.h"
#include "support/recordingEnv.h"

namespace {

const char* const POSITIONS[] = {
    "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
    "lnsgk1snl/1r4g2/p1pppp1pp/6R2/1p3b3/2P6/PP1PPPP1P/1SG6/LN2KGSNL b 2PB 17",
    "ln3gsnl/1r1g2kb1/p1p+Ppp1pp/6p2/1p7/2P6/PPB1PPPPP/3R2K2/LNSG1GSNL w PS 19",
};

bool sameMove(shogi::Move const& a, shogi::Move const& b)
{
    return a.from == b.from && a.to == b.to && a.type == b.type;
}

}  // namespace

class ShogiSearchTest : public ShogiGameTest {
protected:
    void SetUp() override
    {
        ShogiGameTest::SetUp();
        timeLimit = engine().m_timeLimit.load();
        engine().m_timeLimit = 0;
        useOpenings = engine().m_useOpenings;
        engine().m_useOpenings = false;
        interactive = engine().m_interactive.load();
        animate = engine().m_animate.load();
        engine().m_interactive = false;
        engine().m_animate = false;
    }
    void TearDown() override
    {
        engine().m_timeLimit = timeLimit;
        engine().m_useOpenings = useOpenings;
        engine().m_interactive = interactive;
        engine().m_animate = animate;
        shogi->m_level = 2;
        shogi->m_useTT = true;
        ShogiGameTest::TearDown();
    }

    bool isLegalMove(shogi::Move const& m)
    {
        shogi::Move moves[shogi::MAX_MOVES];
        const int n = shogi->legalMoves(moves, engine().m_side);
        for (int i = 0; i < n; ++i)
            if (sameMove(moves[i], m))
                return true;
        return false;
    }

    // Searches at a level and checks that the move is legal and nothing else changed.
    shogi::Move searchAt(int level, double* score = nullptr)
    {
        const shogi::Position before = shogi->m_pos;
        const std::string cells = shogi->sfen();
        const int stack = board().m_stackCount, index = engine().m_moveIndex;
        const STONE side = engine().m_side;
        shogi::Move best;
        double value = 0;
        EXPECT_TRUE(shogi->chooseMove(level, best, value)) << cells;
        EXPECT_TRUE(shogi->m_pos == before) << "the record after the search, level " << level;
        EXPECT_TRUE(shogi->searchPosition() == before) << "every move of the search taken back, level " << level;
        EXPECT_EQ(shogi->sfen(), cells);
        EXPECT_EQ(board().m_stackCount, stack);
        EXPECT_EQ(engine().m_moveIndex, index);
        EXPECT_EQ(engine().m_side, side);
        EXPECT_TRUE(isLegalMove(best)) << cells << " level " << level;
        if (score)
            *score = value;
        return best;
    }

    int timeLimit = 0;
    bool useOpenings = true, interactive = true, animate = true;
};

TEST_F(ShogiSearchTest, EveryLevelReturnsALegalMoveAndLeavesThePosition)
{
    for (const char* sfen : POSITIONS) {
        load(sfen);
        for (int level = 1; level <= 4; ++level)
            searchAt(level);
    }
    // The deep levels on the thinking time: the search ends with a legal move.
    engine().m_timeLimit = 1;
    load(POSITIONS[1]);
    for (int level = 5; level <= 7; ++level)
        searchAt(level);
}

TEST_F(ShogiSearchTest, MatesInOneAreFoundAndThePawnDropMateIsNot)
{
    struct Case {
        const char* sfen;
        bool drop, promotion;  // what the mating move must be
    };
    const Case cases[] = {
        {"8k/9/6NG1/9/9/9/9/9/4K4 b G 1", true, false},
        {"3lkl3/9/4S4/5N3/9/9/9/9/4K4 b - 1", false, true},
        {"8k/6G2/9/8S/9/9/9/9/4K4 b - 1", false, false},  // leaves no move without check
    };
    for (const Case& c : cases) {
        for (int level : {1, 3}) {
            load(c.sfen);
            double score = 0;
            const shogi::Move best = searchAt(level, &score);
            EXPECT_EQ(score, shogi::WIN_SCORE + 19 + (c.drop || c.promotion ? 1 : 0)) << c.sfen;
            EXPECT_EQ(best.from < 0, c.drop) << c.sfen;
            if (c.promotion) {
                EXPECT_TRUE(shogi::isPromotedType(best.type)) << c.sfen;
            }
            shogi::Undo u;
            shogi->m_pos.make(best, 0, u);
            EXPECT_FALSE(shogi->m_pos.hasLegalMove(1)) << c.sfen << " level " << level;
            shogi->m_pos.unmake(u, 0);
        }
    }
    // With only a pawn in hand the mating drop is never chosen.
    load("8k/9/6NG1/9/9/9/9/9/4K4 b P 1");
    for (int level = 1; level <= 3; ++level) {
        const shogi::Move best = searchAt(level);
        EXPECT_FALSE(best.from < 0 && best.to == shogitest::usiCell('1', 'b')) << "level " << level;
    }
}

TEST_F(ShogiSearchTest, NoLegalMoveIsNoMoveAndNotAMate)
{
    // Gote's king has nowhere to go and nothing is in hand; it is not in check.
    load("8k/6G2/8S/9/9/9/9/9/4K4 w - 1");
    shogi::Move best;
    double score = 0;
    EXPECT_FALSE(shogi->chooseMove(2, best, score));
    EXPECT_LT(score, -shogi::WIN_SCORE) << "the side to move has lost";
    shogi->search();
    EXPECT_EQ(board().m_to, nullptr);
    EXPECT_EQ(board().m_from, nullptr);
}

TEST_F(ShogiSearchTest, TheTableGivesTheSameMovesAsNoTable)
{
    for (const char* sfen : POSITIONS) {
        load(sfen);
        shogi->m_useTT = false;
        const shogi::Move plain = searchAt(3);
        shogi->m_useTT = true;
        const shogi::Move withTable = searchAt(3);
        EXPECT_TRUE(sameMove(plain, withTable)) << sfen;
    }
}

TEST_F(ShogiSearchTest, AStopRequestEndsTheSearchWithALegalMove)
{
    load(POSITIONS[1]);
    shogi->m_level = 7;
    const shogi::Position before = shogi->m_pos;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        engine().computer(MOVE_CLASSIFY);  // a hint: searched, not played
        done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done.load()) << "level 7 takes longer than that";
    const auto asked = std::chrono::steady_clock::now();
    engine().requestStop();
    worker.join();
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_LT(waited, std::chrono::seconds(5));
    ASSERT_NE(board().m_to, nullptr);
    shogi::Move chosen{board().m_from ? board().m_from->m_index : -1, board().m_to->m_index, engine().m_pv[20].type, 0};
    EXPECT_TRUE(isLegalMove(chosen));
    EXPECT_TRUE(shogi->m_pos == before);
    EXPECT_FALSE(engine().isStopRequested()) << "the request ends with its search";
}

TEST_F(ShogiSearchTest, TheComputersDropAndPromotionArriveAsChosen)
{
    for (const char* sfen : {"8k/9/6NG1/9/9/9/9/9/4K4 b G 1", "3lkl3/9/4S4/5N3/9/9/9/9/4K4 b - 1"}) {
        load(sfen);
        shogi->m_level = 1;
        const shogi::Move chosen = searchAt(1);
        EXPECT_EQ(engine().computer(MOVE_REAL), MOVE_WON) << sfen;
        const CELL& to = board().m_cells[chosen.to];
        EXPECT_EQ(to.m_stone, 0) << sfen;
        EXPECT_EQ(to.m_type, chosen.type) << sfen;
        EXPECT_EQ(shogi->m_pos.m_type[chosen.to], chosen.type);
        if (chosen.from >= 0)
            EXPECT_EQ(board().m_cells[chosen.from].m_stone, STONE_FREE);
        else
            EXPECT_EQ(shogi->handCount(0), 0) << "the dropped piece left the hand";
        EXPECT_EQ(engine().m_history[0].type, chosen.type) << "recorded as played";
        EXPECT_EQ(engine().m_history[0].from, chosen.from);
        EXPECT_TRUE(shogi->m_gameOver.load());
    }
}

TEST_F(ShogiSearchTest, ComputerGamesAtLowLevelsPlayOnlyLegalMoves)
{
    // Played through the move driver as every computer move is: the drops and promotions
    // the search chooses reach the game as chosen and are accepted.
    int drops = 0, promotions = 0;
    for (int level = 0; level <= 1; ++level) {
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        shogi->m_gameOver = false;
        shogi->onBegin(false);
        board().refresh();
        shogi->m_level = level;
        int plies = 0;
        MoveCode last = MOVE_DONE;
        for (; plies < 150 && !shogi->m_gameOver.load(); ++plies) {
            shogi::Move moves[shogi::MAX_MOVES];
            const int n = shogi->legalMoves(moves, engine().m_side);
            ASSERT_GT(n, 0) << "a game with no move left is over";
            const std::string before = shogi->sfen();
            const MoveCode code = engine().computer(MOVE_REAL);
            ASSERT_NE(code, MOVE_REJECTED) << before;
            last = code;
            const XMoveH& r = engine().m_history[engine().m_moveIndex - 1];
            bool listed = false;
            for (int i = 0; i < n && !listed; ++i)
                listed = moves[i].from == r.from && moves[i].to == r.to && moves[i].type == r.type;
            ASSERT_TRUE(listed) << before;
            ASSERT_EQ(shogi->m_pos.m_key, shogi->m_pos.computeKey());
            drops += r.from < 0 ? 1 : 0;
            promotions += r.from >= 0 && r.type != r.fromType ? 1 : 0;
        }
        EXPECT_GT(plies, 10);
        // A game that ended, ended by the rules: the loser has no move, or a repetition.
        if (last == MOVE_WON) {
            EXPECT_FALSE(shogi->m_pos.hasLegalMove(engine().m_side ^ 1)) << shogi->sfen();
        }
        EXPECT_NE(last, MOVE_LOST) << "no perpetual check at this level";
    }
    EXPECT_GT(drops, 0);
    EXPECT_GT(promotions, 0);
}

TEST_F(ShogiSearchTest, TheFirstComputerMoveMayComeFromTheBook)
{
    engine().m_useOpenings = true;
    shogi->m_openings.clear();
    shogi->m_openingsLoaded = false;
    shogi->m_level = 1;
    restart();
    char const* const name = shogi->m_displayName;
    shogi->m_displayName = "Shogi";  // as the core names it at start-up: "shogi.xml"
    const bool loaded = shogi->isOpenings();
    shogi->m_displayName = name;
    ASSERT_TRUE(loaded);
    EXPECT_NE(engine().computer(MOVE_REAL), MOVE_REJECTED);
    ASSERT_EQ(engine().m_moveIndex, 1);
    const XMoveH& r = engine().m_history[0];
    const int c7g = shogitest::usiCell('7', 'g'), c2g = shogitest::usiCell('2', 'g');
    EXPECT_TRUE(r.from == c7g || r.from == c2g) << "a book line's first move";
    EXPECT_EQ(r.type, shogi::PAWN);
    shogi->m_openings.clear();
    shogi->m_openingsLoaded = false;
}

TEST_F(ShogiSearchTest, AHintedDropChoosesItsPieceInTheHand)
{
    RecordingEnv env;
    MyEnv* const saved = MyEnv::pMe;
    MyEnv::pMe = &env;
    engine().m_interactive = true;
    shogi->m_level = 1;
    load("8k/9/6NG1/9/9/9/9/9/4K4 b G 1");
    engine().m_threadMoveType = MOVE_CLASSIFY;  // as the launcher of a hint sets it
    engine().computer(MOVE_CLASSIFY);
    ASSERT_EQ(env.count("selectDropStone"), 1);
    for (const RecordingEnv::Call& c : env.calls)
        if (c.op == "selectDropStone") {
            EXPECT_EQ(c.text, std::to_string(shogi::GOLD)) << "the gold, though the hinted cell is empty";
        }
    EXPECT_EQ(engine().m_moveIndex, 0) << "a hint is not played";
    // A hinted board move chooses nothing in the hand.
    env.calls.clear();
    load("3lkl3/9/4S4/5N3/9/9/9/9/4K4 b - 1");
    engine().computer(MOVE_CLASSIFY);
    ASSERT_NE(board().m_from, nullptr);
    EXPECT_EQ(env.count("selectDropStone"), 0);
    engine().m_threadMoveType = MOVE_REAL;
    engine().m_interactive = false;
    MyEnv::pMe = saved;
}

TEST_F(ShogiSearchTest, ATinyTableWhereEveryPositionSharesASlotChangesNoMove)
{
    // Four slots per side: nearly every position lands on a slot another one holds. A slot
    // is used only for its own key, so the moves are those of the search without a table.
    shogi->searcher().setTableBits(2);
    for (const char* sfen : POSITIONS) {
        for (int level : {3, 4}) {
            load(sfen);
            shogi->m_useTT = false;
            double plainScore = 0, tableScore = 0;
            const shogi::Move plain = searchAt(level, &plainScore);
            shogi->m_useTT = true;
            const shogi::Move withTable = searchAt(level, &tableScore);
            EXPECT_TRUE(sameMove(plain, withTable)) << sfen << " level " << level;
            EXPECT_EQ(plainScore, tableScore) << sfen << " level " << level;
        }
    }
    shogi->searcher().setTableBits(20);
}

namespace {

// The length of the engine's line from the root (level 20 down to the first entry without
// a target).
int lineLength(const XEngine& e)
{
    int n = 0;
    for (int level = XEngine::ROOT_LEVEL; level >= 0 && e.m_pv[level].to >= 0; --level)
        ++n;
    return n;
}

}  // namespace

TEST_F(ShogiSearchTest, EachLevelSearchesOnePlyMoreThanTheLevelBelow)
{
    // The computer's hint at levels 1 to 5 (the game's levels 0 to 4) on quiet positions:
    // level n searches n plies (the level and the depth offset), so its line, which ends
    // with the move of the node at the horizon, is one move longer than level n - 1's.
    for (const char* sfen : {POSITIONS[0], POSITIONS[2]}) {
        int previous = 0;
        for (int level = 0; level <= 4; ++level) {
            load(sfen);
            shogi->m_level = level;
            engine().computer(MOVE_CLASSIFY);
            EXPECT_EQ(shogi->lastSearch().depth, level + shogi->m_depthOffset) << sfen;
            const int length = lineLength(engine());
            EXPECT_EQ(length, level + shogi->m_depthOffset + 1) << sfen << " level " << level;
            if (level > 0) {
                EXPECT_EQ(length, previous + 1) << sfen << " level " << level;
            }
            previous = length;
        }
    }
}

TEST_F(ShogiSearchTest, TheTimePerMoveEndsTheSearchWithTheLastFinishedDepth)
{
    // The top level with a second a move: the answer comes within the second (a generous
    // margin for a loaded machine) and is the move of the deepest search that finished,
    // the same as a search of just that depth gives.
    load(POSITIONS[1]);
    shogi->m_level = shogi->m_levelCount - 1;
    engine().m_timeLimit = 1;
    const auto start = std::chrono::steady_clock::now();
    engine().computer(MOVE_CLASSIFY);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    const shogi::SearchResult timed = shogi->lastSearch();
    ASSERT_GE(timed.depth, 1);
    ASSERT_LE(timed.depth, shogi->m_levelCount);
    engine().m_timeLimit = 0;
    shogi::Move best;
    double score = 0;
    ASSERT_TRUE(shogi->chooseMove(timed.depth, best, score));
    EXPECT_TRUE(sameMove(best, timed.best)) << "depth " << timed.depth;
    EXPECT_EQ(score, timed.score);
}

TEST_F(ShogiSearchTest, ARepeatedPositionScoresAsTheRulesScoreIt)
{
    // Gote is a rook down; both kings have stepped out and back and out again, so Gote's
    // king stepping back brings a position of the game again: a draw, better than anything
    // else it has.
    load("4k4/9/9/9/9/9/9/9/R3K4 b - 1");
    ASSERT_EQ(playAll("5i4h 5a4b 4h5i 4b5a 5i4h 5a4b 4h5i"), MOVE_DONE);
    shogi->m_level = 2;
    double score = 1;
    shogi::Move best;
    ASSERT_TRUE(shogi->chooseMove(3, best, score));
    EXPECT_EQ(shogitest::usi(best, shogi::KING), "4b5a");
    EXPECT_EQ(score, 0.0);

    // Sente has checked with each move of the cycle: Gote's king stepping back into it
    // wins, since the side that checks throughout loses the repetition.
    load("8k/9/9/9/7R1/9/9/9/4K4 b - 1");
    ASSERT_EQ(playAll("2e1e 1a2a 1e2e 2a1a 2e1e 1a2a 1e2e"), MOVE_DONE);
    ASSERT_TRUE(shogi->chooseMove(3, best, score));
    EXPECT_EQ(shogitest::usi(best, shogi::KING), "2a1a");
    EXPECT_GE(score, shogi::WIN_SCORE);
    // Without that history the same position is simply lost for Gote.
    const std::string sfen = shogi->sfen();
    load(sfen);
    ASSERT_TRUE(shogi->chooseMove(3, best, score));
    EXPECT_LT(score, 0.0);
}
