// Blue and Gray: the captains' paths, compulsory capture chains, the advance option, the
// position key, and the computer playing itself.
#include <gtest/gtest.h>

#include "engine/games/grayblue/grayBlue.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

// Checks the rules of a 9 x 9 game of captains and guards on the one game object inside g_ZU, so
// the tests share its state and have to put it back. A test opens a GameScope, lays out a position
// with setUp or plays from the start, and compares move lists, MoveCode results and the position
// key with expected values. Tests that change m_advance declare an AdvanceScope before the
// GameScope, so the flag is restored last. The final suite lets the computer play whole games at
// two levels.
GrayBlue& game() { return g_ZU.m_grayBlue; }

// Cells are numbered row by row from 0: rc(4, 4) is 40, and a half turn of the board takes cell c
// to 80 - c.
int rc(int row, int col) { return row * 9 + col; }

// Empties the board and puts the captains on their path steps and the guards; false when
// the game refuses the position.
bool setUp(int step0, int step1, std::vector<int> const& guards0, std::vector<int> const& guards1, STONE side = 0)
{
    BaseBoard& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    auto put = [&](int cell, STONE s, STONE_TYPE t) {
        b.m_cells[cell].m_stone = s;
        b.m_cells[cell].m_type = t;
    };
    // The captains go down first, so a guard listed on a captain's cell would replace that
    // captain.
    put(GrayBlue::pathCell(0, step0), 0, GrayBlue::CAPTAIN);
    put(GrayBlue::pathCell(1, step1), 1, GrayBlue::CAPTAIN);
    for (int c : guards0)
        put(c, 0, GrayBlue::GUARD);
    for (int c : guards1)
        put(c, 1, GrayBlue::GUARD);
    // The set-up state and the side to move must be in place before isSetupModeDone, which judges
    // the finished position and gives setUp its result.
    b.m_setupState = 2;
    engine().m_side = side;
    return game().isSetupModeDone();
}

// Keeps the order in which legalMoves lists the moves. The callers compare with lists of one move,
// so they do not depend on that order.
std::vector<std::pair<int, int>> movesOf(STONE side)
{
    zu::OwnMoveList m;
    game().legalMoves(side, m);
    std::vector<std::pair<int, int>> out;
    for (GAMEMOVE const& g : m)
        out.emplace_back(g.from, g.to);
    return out;
}

// Restores m_advance when the test ends, also when a failed ASSERT returns early.
class AdvanceScope {
public:
    AdvanceScope() : m_saved(game().m_advance) {}
    ~AdvanceScope() { game().m_advance = m_saved; }

private:
    bool m_saved;
};

}  // namespace

TEST(GrayBlue, StartAndPaths)
{
    GameScope scope(game());
    EXPECT_EQ(board().cell(4)->m_type, GrayBlue::CAPTAIN);
    EXPECT_EQ(board().cell(76)->m_type, GrayBlue::CAPTAIN);
    EXPECT_EQ(board().cell(76)->m_stone, 1);
    int guards[2] = {0, 0};
    // The owner is used as an index into guards, so a guard cell must belong to side 0 or 1.
    for (int i = 0; i < 81; ++i)
        if (board().cell(i)->m_type == GrayBlue::GUARD)
            ++guards[board().cell(i)->m_stone];
    EXPECT_EQ(guards[0], 17);
    EXPECT_EQ(guards[1], 17);
    // The paths: king steps from the captain's cell to the centre, one turned into the other.
    for (STONE s = 0; s < 2; ++s) {
        EXPECT_EQ(GrayBlue::pathCell(s, 17), GrayBlue::CENTRE);
        for (int k = 0; k < 17; ++k) {
            const int a = GrayBlue::pathCell(s, k), b = GrayBlue::pathCell(s, k + 1);
            // The larger of the row and column differences is the number of king steps. From cell
            // 4 to cell 12 both differ by 1, so that diagonal step passes.
            EXPECT_LE(std::max(std::abs(a / 9 - b / 9), std::abs(a % 9 - b % 9)), 1) << k;
            EXPECT_EQ(GrayBlue::pathCell(1, k), 80 - GrayBlue::pathCell(0, k));
        }
    }
    // Every front guard steps to the three cells ahead of it (two at the edges).
    EXPECT_EQ(game().perftTurns(0, 1), 25u);
    // One turn gives 7 * 3 + 2 * 2 = 25 moves for nine front guards; the captain adds none while a
    // guard stands on its first path cell (1,3). The reply has 25 choices whatever was played,
    // hence 25 * 25.
    EXPECT_EQ(game().perftTurns(0, 2), 625u);
    EXPECT_EQ(game().getStoneInfo(0), 0);
}

TEST(GrayBlue, RuleCases)
{
    AdvanceScope advance;
    GameScope scope(game());
    const int centreLeft = rc(4, 3), centreRight = rc(4, 5);
    // Each case is a whole position plus one move, so the cases do not build on each other.
    struct Case {
        char const* what;
        bool advance;
        // These are the path steps before the move, while the lead is judged after it: from 4 to 5
        // against 1 is a lead of 4 and wins with the option, from 3 to 4 against 1 is a lead of 3
        // and does not.
        int step0, step1;
        // In the case without an enemy move, the guard on (8,8) has its neighbours (8,7), (7,8)
        // and (7,7) taken and the landing cells (8,6) and (6,8) filled. The guard on (7,5) blocks
        // side 1's captain, whose first step is cell 80 - 12 = 68.
        std::vector<int> g0, g1;
        STONE side;
        // The quiet step from (0,0) to (1,0) is refused because (4,0) can jump (4,1) and land on
        // (4,2). With another enemy on (5,2) the same jump could go on to (6,2), so it returns
        // MOVE_AGAIN.
        int from, to;
        MoveCode code;
    } const cases[] = {
        {"the captain steps onto the centre and wins",
         false,
         16,
         0,
         {rc(0, 0)},
         {rc(8, 8)},
         0,
         GrayBlue::pathCell(0, 16),
         GrayBlue::CENTRE,
         MOVE_WON},
        {"the captain steps only along its path",
         false,
         3,
         0,
         {rc(0, 0)},
         {rc(8, 8)},
         0,
         GrayBlue::pathCell(0, 3),
         rc(3, 4),
         MOVE_REJECTED},
        {"a captain step with a lead of four wins with the option",
         true,
         4,
         1,
         {rc(0, 0)},
         {rc(8, 8)},
         0,
         GrayBlue::pathCell(0, 4),
         GrayBlue::pathCell(0, 5),
         MOVE_WON},
        {"a lead of three does not",
         true,
         3,
         1,
         {rc(0, 0)},
         {rc(8, 8)},
         0,
         GrayBlue::pathCell(0, 3),
         GrayBlue::pathCell(0, 4),
         MOVE_DONE},
        {"without the option a lead wins nothing",
         false,
         4,
         1,
         {rc(0, 0)},
         {rc(8, 8)},
         0,
         GrayBlue::pathCell(0, 4),
         GrayBlue::pathCell(0, 5),
         MOVE_DONE},
        {"no guard steps onto the centre",
         false,
         0,
         0,
         {centreLeft},
         {rc(8, 8)},
         0,
         centreLeft,
         GrayBlue::CENTRE,
         MOVE_REJECTED},
        {"a guard beside the centre steps elsewhere",
         false,
         0,
         0,
         {centreLeft},
         {rc(8, 8)},
         0,
         centreLeft,
         rc(3, 3),
         MOVE_DONE},
        {"a capture jumps an enemy guard orthogonally",
         false,
         0,
         0,
         {rc(4, 0)},
         {rc(4, 1), rc(8, 8)},
         0,
         rc(4, 0),
         rc(4, 2),
         MOVE_DONE},
        {"no diagonal capture", false, 0, 0, {rc(2, 6)}, {rc(3, 7), rc(8, 8)}, 0, rc(2, 6), rc(4, 8), MOVE_REJECTED},
        {"no capture landing on the centre",
         false,
         0,
         0,
         {rc(4, 2)},
         {centreLeft, rc(8, 8)},
         0,
         rc(4, 2),
         GrayBlue::CENTRE,
         MOVE_REJECTED},
        {"with a capture on the board a quiet step is refused",
         false,
         0,
         0,
         {rc(4, 0), rc(0, 0)},
         {rc(4, 1), rc(8, 8)},
         0,
         rc(0, 0),
         rc(1, 0),
         MOVE_REJECTED},
        {"a capture that can go on keeps the turn",
         false,
         0,
         0,
         {rc(4, 0)},
         {rc(4, 1), rc(5, 2), rc(8, 8)},
         0,
         rc(4, 0),
         rc(4, 2),
         MOVE_AGAIN},
        {"a move that leaves the enemy without a move wins",
         false,
         0,
         0,
         {rc(8, 7), rc(7, 8), rc(7, 7), rc(8, 6), rc(6, 8), rc(7, 5), rc(2, 2)},
         {rc(8, 8)},
         0,
         rc(2, 2),
         rc(2, 3),
         MOVE_WON},
        {"no move of the other side's piece",
         false,
         0,
         0,
         {rc(2, 2)},
         {rc(6, 6)},
         0,
         rc(6, 6),
         rc(5, 5),
         MOVE_REJECTED},
    };
    (void)centreRight;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        game().m_advance = c.advance;
        ASSERT_TRUE(setUp(c.step0, c.step1, c.g0, c.g1, c.side)) << board().prompt();
        const std::string before = scope.position();
        // onMove takes the destination first and the source second. Classifying must foretell the
        // code of the real move and leave the position alone, so it runs first on the same board.
        EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(c.to), board().cell(c.from)), c.code);
        EXPECT_EQ(scope.position(), before);
        EXPECT_EQ(scope.play(c.from, c.to), c.code);
        // The key is compared after MOVE_AGAIN too, so it has to be right in the middle of a
        // capture chain.
        if (c.code != MOVE_REJECTED) {
            EXPECT_EQ(game().record().key, game().getHashKey());
        }
    }
    // Refused set-ups.
    game().m_advance = false;
    EXPECT_FALSE(setUp(17, 0, {}, {})) << "a captain on the centre";
    board().cell(rc(3, 4))->m_stone = 0;
    board().cell(rc(3, 4))->m_type = GrayBlue::CAPTAIN;
    board().m_setupState = 2;
    EXPECT_FALSE(game().isSetupModeDone()) << "two captains";
    // Two captains without any guards are an accepted position.
    ASSERT_TRUE(setUp(0, 0, {}, {}));
    board().cell(rc(3, 4))->m_stone = 0;
    board().cell(rc(3, 4))->m_type = 6;
    EXPECT_FALSE(game().isSetupModeDone()) << "a piece of another kind";
}

TEST(GrayBlue, CapturesAreCompulsoryAndAChainKeepsItsGuard)
{
    GameScope scope(game());
    // Side 0's guard on (4,0) takes (4,1), then from (4,2) takes (5,2) down to (6,2).
    ASSERT_TRUE(setUp(0, 0, {rc(4, 0), rc(1, 7)}, {rc(4, 1), rc(5, 2), rc(5, 6)}));
    EXPECT_EQ(movesOf(0), (std::vector<std::pair<int, int>>{{rc(4, 0), rc(4, 2)}}));
    // The captain's next cell (1,3) is empty here, so it is the waiting capture that holds it
    // back.
    EXPECT_EQ(game().onSelectCell(board().cell(GrayBlue::pathCell(0, 0)), 0), 0)
        << "no captain step while a capture waits";
    EXPECT_EQ(game().onSelectCell(board().cell(rc(1, 7)), 0), 0);
    EXPECT_EQ(game().onSelectCell(board().cell(rc(4, 0)), 0), 1);
    // Selecting a guard marks the cells it can reach.
    EXPECT_EQ(board().cell(rc(4, 2))->m_available, CELL_AVAILABLE);
    ASSERT_EQ(scope.play(rc(4, 0), rc(4, 2)), MOVE_AGAIN);
    EXPECT_TRUE(board().cell(rc(4, 1))->isFree());
    EXPECT_EQ(engine().m_side, 0);
    // In the middle of a chain the list holds just the follow-up jump of the guard that captured.
    EXPECT_EQ(movesOf(0), (std::vector<std::pair<int, int>>{{rc(4, 2), rc(6, 2)}}));
    ASSERT_EQ(scope.play(rc(4, 2), rc(6, 2)), MOVE_DONE);
    EXPECT_EQ(engine().m_side, 1);
    EXPECT_EQ(game().record().key, game().getHashKey());
    // The chain is one turn for the move count.
    ASSERT_TRUE(setUp(0, 0, {rc(4, 0), rc(1, 7)}, {rc(4, 1), rc(5, 2), rc(5, 6)}));
    // Two jumps count as one turn: a depth of 1 gives 1.
    EXPECT_EQ(game().perftTurns(0, 1), 1u);
}

TEST(GrayBlue, ThePositionKeyIsTheBoardsKeyWhateverTheMoveOrder)
{
    GameScope scope(game());
    // Plays a line from a fresh start and returns its key. Each move has to end as MOVE_DONE, so a
    // line cannot contain a win, a draw or an unfinished capture.
    auto line = [&](std::vector<std::pair<int, int>> const& moves) {
        scope.restart();
        for (auto const& m : moves)
            EXPECT_EQ(scope.play(m.first, m.second), MOVE_DONE);
        EXPECT_EQ(game().record().key, game().getHashKey());
        // m_moveIndex is one past the newest history entry, and that entry must carry the same key
        // as the record.
        EXPECT_EQ(engine().m_history[engine().m_moveIndex - 1].key, game().getHashKey());
        return game().record().key;
    };
    const auto a = line({{rc(1, 0), rc(2, 0)}, {rc(7, 0), rc(6, 0)}, {rc(1, 3), rc(2, 2)}, {rc(7, 8), rc(6, 8)}});
    const auto b = line({{rc(1, 3), rc(2, 2)}, {rc(7, 8), rc(6, 8)}, {rc(1, 0), rc(2, 0)}, {rc(7, 0), rc(6, 0)}});
    // The second line swaps the two halves of the first, so both end with the same stones and the
    // same side to move.
    EXPECT_EQ(a, b);
    // The captain's step moves its own piece kind in the key.
    line({{rc(1, 3), rc(2, 2)}, {rc(7, 5), rc(6, 6)}, {4, rc(1, 3)}, {76, rc(7, 5)}});
}

// Guards that only shuffle would play for ever: the third time a position stands with the
// same side to move the game is drawn.
TEST(GrayBlue, TheThirdRepetitionIsADraw)
{
    GameScope scope(game());
    const std::pair<int, int> cycle[4] = {
        {rc(1, 0), rc(2, 0)}, {rc(7, 0), rc(6, 0)}, {rc(2, 0), rc(1, 0)}, {rc(6, 0), rc(7, 0)}};
    // Two rounds of the cycle. The eighth move brings back the starting position and is still
    // MOVE_DONE, so the position before the first move does not count as an occurrence.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(scope.play(cycle[i % 4].first, cycle[i % 4].second), MOVE_DONE) << i;
    // The position after the first cycle move stood after moves 1 and 5, so move 9 makes it the
    // third time. Classifying sees the draw before the move is made.
    EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(cycle[0].second), board().cell(cycle[0].first)), MOVE_DRAWN);
    // Another guard's step leads to a new position, so the draw belongs to the move and not to the
    // moment.
    EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(rc(2, 1)), board().cell(rc(1, 1))), MOVE_DONE);
    EXPECT_EQ(scope.play(cycle[0].first, cycle[0].second), MOVE_DRAWN);
}

TEST(GrayBlue, TheAdvanceMenuSwitchesTheOption)
{
    AdvanceScope advance;
    game().m_advance = false;
    GameScope scope(game());
    game().getGameMenu();
    // s_me points to the submenu while the command runs, as if that menu were open, and is cleared
    // afterwards so no later test sees it.
    auto choose = [](int position) {
        MyMenuP::s_me = &game().m_advanceMenu;
        const int r = game().onCommand(0, &game().m_advanceMenu.m_items[position]);
        MyMenuP::s_me = nullptr;
        return r;
    };
    // The stored code is inverted: 1 stands for the option off and 0 for on.
    EXPECT_EQ(game().getSubCode(), 1);
    EXPECT_EQ(choose(0), 2);
    EXPECT_TRUE(game().m_advance);
    EXPECT_EQ(game().getSubCode(), 0);
    EXPECT_TRUE(game().m_advanceMenu.m_items[0].m_selected);
    // Choosing the state already in force returns 1 instead of 2.
    EXPECT_EQ(choose(0), 1) << "already on";
    EXPECT_EQ(choose(1), 2);
    EXPECT_FALSE(game().m_advance);
    // None of these non-zero codes turns the option on, including negative and large ones; 0 does.
    for (int stored : {1, 2, -1, 99}) {
        game().setSubCode(stored);
        EXPECT_FALSE(game().m_advance) << stored;
    }
    game().setSubCode(0);
    EXPECT_TRUE(game().m_advance);
}

class GrayBlueSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(GrayBlueSelfPlay, PlaysToAnEndRestoringEverythingAfterEverySearch)
{
    GameScope scope(game());
    // Snapshot of the state a search has to restore. The casts put all fields into one vector
    // type, and equal values stay equal even if they are negative.
    auto record = [] {
        GrayBlue::Record const& r = game().record();
        return std::vector<std::uint64_t>{r.key, static_cast<std::uint64_t>(r.captain[0]),
                                          static_cast<std::uint64_t>(r.captain[1]),
                                          static_cast<std::uint64_t>(r.pending)};
    };
    auto legal = [](STONE side, int from, int to) { return playtest::listed(game(), side, from, to); };
    auto consistent = [] { return game().record().key == game().getHashKey(); };
    const playtest::SelfPlay r = playtest::selfPlay(game(), GetParam(), 900, record, legal, consistent);
    // A game still undecided when self-play stops fails here; a draw is a proper end in this game.
    EXPECT_TRUE(r.end == MOVE_WON || r.end == MOVE_LOST || r.end == MOVE_DRAWN) << r.moves << " moves, " << r.end;
}

INSTANTIATE_TEST_SUITE_P(Levels, GrayBlueSelfPlay, ::testing::Values(1, 2));
