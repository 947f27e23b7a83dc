// The computer plays every checkers variant against itself with the shared search,
// at levels 1 and 3, until the game ends; every search leaves the position as it found it
// and every move it plays is one the game lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/myMessages.h"
#include "checkers_testutil.h"
#include "engine/games/checkers/checkers_variants_100.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/games/checkers/checkers_variants_NxN.h"
#include "engine/games/checkers/hex_checkers.h"
#include "engine/games/checkers/straight_variants_64.h"
#include "engine/zu.h"

using cktest::isListed;

namespace {

// Holds what a search could disturb: the position text, the cells, the change stack, the move
// index, the side, the key and the engine's own sets or counters. selfPlay takes one before each
// search and compares it with a fresh one afterwards, then plays the move found and checks the
// state against the cells. Overloads of addSets, keyOf and cellsAgree hide how the engines store
// their state, so one selfPlay serves them all.
struct Snapshot {
    std::string position;
    std::vector<int> cells;
    int stack = 0;
    int moveIndex = 0;
    STONE side = 0;
    std::uint64_t key = 0;
    std::vector<std::uint64_t> sets;
    bool operator==(Snapshot const& o) const
    {
        return position == o.position && cells == o.cells && stack == o.stack && moveIndex == o.moveIndex &&
               side == o.side && key == o.key && sets == o.sets;
    }
};

template <class State> void addSets(std::vector<std::uint64_t>& v, State const& s)
{
    for (std::uint64_t w : {s.side[0], s.side[1], s.kings, s.marked})
        v.push_back(w);
}
// As a non-template, this overload wins over the generic one for this exact type, whose state has
// counters where the others have sets.
void addSets(std::vector<std::uint64_t>& v, CheckersBase::State const& s)
{
    for (int x : {s.count[0], s.count[1], s.kings[0], s.kings[1]})
        v.push_back(static_cast<std::uint64_t>(x));
}
// Each of the four sets is W words long, so W = 2 adds 8 values and W = 3 adds 12.
template <int W> void addSets(std::vector<std::uint64_t>& v, WideState<W> const& s)
{
    for (auto const* set : {&s.side[0], &s.side[1], &s.kings, &s.marked})
        v.insert(v.end(), set->w, set->w + W);
}

template <class State> std::uint64_t keyOf(State const& s) { return s.key; }
// The key is asked of the current game, not of the state passed in, so setGame must have run
// first.
std::uint64_t keyOf(CheckersBase::State const&) { return XBase::me()->getGame()->getHashKey(); }

template <class State> Snapshot snapshotOf(State const& s)
{
    Snapshot snap;
    XEngine& e = cktest::engine();
    cktest::board().saveToString(snap.position, e.m_side);
    snap.cells = cktest::snapshot();
    snap.stack = cktest::board().m_stackCount;
    snap.moveIndex = e.m_moveIndex;
    snap.side = e.m_side;
    snap.key = keyOf(s);
    addSets(snap.sets, s);
    // A negative cont (no chain going on) wraps to a large unsigned value, which still compares
    // equal to itself.
    snap.sets.push_back(static_cast<std::uint64_t>(s.cont));
    return snap;
}

// Overloads are chosen by static type. selfPlay is instantiated on the base classes, so the ones
// below match exactly; called with a derived game, this generic one would be the better match.
template <class Game>::testing::AssertionResult cellsAgree(Game const& g) { return cktest::cellsAgree(g.state()); }
template <int W>::testing::AssertionResult cellsAgree(CheckersWide<W> const& g) { return cktest::wideCellsAgree(g); }
// The cell-graph engine keeps only counters beside the cells: they must be the cells' counts.
::testing::AssertionResult cellsAgree(CheckersBase const& g)
{
    int count[2] = {0, 0}, kings[2] = {0, 0};
    for (int i = 0; i < cktest::board().m_count; ++i) {
        CELL const& c = cktest::board().m_cells[i];
        // Stones 7 and 8 are captured pieces that stay on the board until their chain ends, so
        // they are allowed only while cont is not negative.
        if ((c.m_stone == 7 || c.m_stone == 8) && g.state().cont < 0)
            return ::testing::AssertionFailure() << "a captured stone stays on " << i;
        if (c.m_stone == 0 || c.m_stone == 1) {
            ++count[c.m_stone];
            kings[c.m_stone] += c.m_type == 1;
        }
    }
    for (int s = 0; s < 2; ++s)
        if (count[s] != g.state().count[s] || kings[s] != g.state().kings[s])
            return ::testing::AssertionFailure() << "side " << s << " counts differ";
    return ::testing::AssertionSuccess();
}

// Plays one game; returns the end code (4 when the history filled up).
template <class Game> MoveCode selfPlay(Game& game, int level)
{
    XEngine& e = cktest::engine();
    BaseBoard& board = cktest::board();
    // The game is made current before anything else, as keyOf reads it from XBase. The level is
    // set after onInit, so the test's value is the one in force.
    XBase::me()->setGame(&game);
    game.onInit();
    game.m_level = level;
    e.startNewGame();
    // One pass is one step, so a chain of three jumps takes three passes.
    for (int move = 0; move < XEngine::HISTORY_SIZE; ++move) {
        const Snapshot before = snapshotOf(game.state());
        // The depth grows with the level and is capped at 20: level 3 with a factor of 6 and an
        // offset of 4 would give 22 and is searched at 20.
        int depth = game.m_level * game.m_depthFactor + game.m_depthOffset;
        depth = depth > 20 ? 20 : depth;
        e.search(depth);
        EXPECT_TRUE(snapshotOf(game.state()) == before) << "move " << move << " " << before.position;
        // The search leaves its move in m_from and m_to. Without a target there is nothing to
        // play, and m_to is dereferenced just below.
        if (e.m_rootCandidates <= 0 || !board.m_to) {
            ADD_FAILURE() << "no move found in a game that goes on: " << before.position;
            return MOVE_REJECTED;
        }
        // A null m_from becomes -1 for the listing check, while doMove still gets the pointer
        // itself.
        const int from = board.m_from ? board.m_from->m_index : -1;
        const int to = board.m_to->m_index;
        // Asked before doMove, because the list belongs to the position and side that the move is
        // about to change.
        EXPECT_TRUE(isListed(game, e.m_side, from, to)) << before.position << " " << from << "-" << to;
        const MoveCode code = e.doMove(MOVE_REAL, board.m_to, board.m_from);
        EXPECT_NE(code, MOVE_REJECTED);
        EXPECT_TRUE(cellsAgree(game));
        EXPECT_EQ(keyOf(game.state()), game.getHashKey());
        if (::testing::Test::HasFailure() || code >= MOVE_WON || code == MOVE_REJECTED)
            return code;
    }
    return MOVE_DRAWN;
}

// Sets the shared engine up for unattended play and puts it back in the destructor, which also
// runs when an ASSERT leaves the test early. Only the previous game is remembered; the other
// settings return to fixed values, so a changed engine default has to be changed here too.
class EngineSettings {
public:
    EngineSettings() : m_previous(XBase::me()->getGame())
    {
        XEngine& e = cktest::engine();
        e.m_animate = false;
        e.m_interactive = false;
        e.m_timeLimit = 0;
        cktest::board().m_players[0].m_isComputer = cktest::board().m_players[1].m_isComputer = 0;
    }
    ~EngineSettings()
    {
        XEngine& e = cktest::engine();
        e.m_animate = true;
        e.m_interactive = true;
        e.m_timeLimit = 120;
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        XBase::me()->setMode(MODE_PLAY);
        // The previous game may be null, and initBoard needs a real one, so the board is set up
        // again only when there was a game.
        XBase::me()->setGame(m_previous);
        if (m_previous)
            cktest::board().initBoard(*m_previous);
    }

private:
    BaseGame* m_previous;
};

}  // namespace

class CheckersSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(CheckersSelfPlay, EveryVariantPlaysToAnEnd)
{
    EngineSettings settings;
    const int level = GetParam();
    int decided = 0, games = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i) {
        BaseGame* g = BaseGame::m_pGames[i];
        MoveCode code = MOVE_REJECTED;
        // The casts find the base class to instantiate selfPlay on. A wide or cell-graph game
        // without m_hasRules matches no branch and is skipped by the continue.
        if (auto* d = dynamic_cast<CheckersBase64*>(g))
            code = selfPlay(*d, level);
        else if (auto* s = dynamic_cast<StraightCheckersBase64*>(g))
            code = selfPlay(*s, level);
        else if (auto* w2 = dynamic_cast<CheckersWide<2>*>(g); w2 && w2->m_hasRules)
            code = selfPlay(*w2, level);
        else if (auto* w3 = dynamic_cast<CheckersWide<3>*>(g); w3 && w3->m_hasRules)
            code = selfPlay(*w3, level);
        else if (auto* h = dynamic_cast<CheckersBase*>(g); h && h->m_hasRules)
            code = selfPlay(*h, level);
        else
            continue;
        ++games;
        // Stops at the first bad game: selfPlay returns after one step once the test has a
        // failure, so later games would not be played out.
        ASSERT_FALSE(HasFailure()) << "game " << g->m_gameCode;
        EXPECT_TRUE(code == MOVE_WON || code == MOVE_LOST || code == MOVE_DRAWN) << g->m_gameCode << " " << code;
        decided += code != MOVE_DRAWN;
    }
    // The total follows the game list, so adding or removing a variant with rules changes it. The
    // 29 are the games on the two 64-cell bases.
    EXPECT_EQ(games, 29 + 9 + 2);
    EXPECT_GT(decided, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, CheckersSelfPlay, ::testing::Values(1, 3));

// The computer's road: the first moves of English checkers come from its opening book,
// the later ones from the search; every move is legal.
TEST(CheckersComputer, PlaysFromTheBookThenSearches)
{
    EngineSettings settings;
    mylb::loadMessages();
    AmericanCheckers& game = g_ZU.m_americanCheckers;
    // The opening file is looked up by display name, so this must be set before the first computer
    // move.
    game.m_displayName = mylb::getMessage(game.m_name);
    XEngine& e = cktest::engine();
    XBase::me()->setGame(&game);
    game.onInit();
    game.m_level = 1;
    e.startNewGame();
    for (int move = 0; move < 12; ++move) {
        const MoveCode code = e.computer(MOVE_REAL);
        ASSERT_TRUE(code == MOVE_DONE || code == MOVE_AGAIN) << move << " code " << code;
        // Only the first move has to come from the book; after that the game may leave it at any
        // point.
        if (move == 0) {
            EXPECT_NE(game.m_lastOpening, nullptr);
        }
        EXPECT_TRUE(cktest::cellsAgree(game.state()));
    }
    // Each computer call adds one to the index, a MOVE_AGAIN step included.
    EXPECT_EQ(e.m_moveIndex, 12);
}
