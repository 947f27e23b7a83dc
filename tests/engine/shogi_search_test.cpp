// The shogi computer player: a legal move at every level with nothing left changed, mates
// in one (by drop and by promotion), no move where there is none, the stop request, the
// chosen drop and promotion on the board as the engine chose them, and computer games.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/transposition.h"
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
    for (int level = 1; level <= 2; ++level) {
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
        }
        EXPECT_GT(plies, 10);
        // A game that ended, ended by the rules: the loser has no move, or a repetition.
        if (last == MOVE_WON) {
            EXPECT_FALSE(shogi->m_pos.hasLegalMove(engine().m_side ^ 1)) << shogi->sfen();
        }
        EXPECT_NE(last, MOVE_LOST) << "no perpetual check at this level";
    }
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
    MyTranspositionTable& table = g_myTranspositionTable;
    table.release();
    const std::uint64_t size = table.m_size;
    table.m_size = 4;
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
    table.release();
    table.m_size = size;
}
