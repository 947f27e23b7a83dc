// The shared search against a brute-force negamax on m,n,k-games, and its rules on small
// scripted game trees: the beam and its order, forcing moves below the stop level, the
// same side moving again, passes, decided candidates, the time limit and the stop flag,
// and the ranked groups of the candidate list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "engineScope.h"
#include "support/mnkGame.h"

namespace {

constexpr double W = WIN_VALUE;

// ---------------------------------------------------------------------------------------
// Brute force: negamax over every move, with the search's own scoring rules (a win at once
// is worth W + level, a drawn board 0, a leaf the best one-move value; a single move is
// followed below the stop level, but at the root it is only valued) and no pruning.

class BruteForce {
public:
    BruteForce(MnkGame& game, BaseBoard& board) : m_game(game), m_board(board) {}

    double value(int level, int stopLevel, STONE side)
    {
        std::vector<CELL*> free;
        for (int i = 0; i < m_board.m_count; ++i)
            if (m_board.m_cells[i].isFree())
                free.push_back(&m_board.m_cells[i]);
        for (CELL* c : free) {
            c->m_stone = side;
            const bool win = m_game.longestRun(*c, side) >= m_game.m_k;
            c->m_stone = STONE_FREE;
            if (win)
                return W + level;
        }
        const int n = static_cast<int>(free.size());
        if (n == 0)
            return 0.0;
        const bool expand = level != 0 && (n == 1 ? level != XEngine::ROOT_LEVEL : level > stopLevel);
        double best = -XEngine::WINDOW;
        for (CELL* c : free) {
            double v;
            if (!expand) {
                v = m_game.evaluate(*c, side);
            } else {
                c->m_stone = side;
                v = n == 1 ? 0.0 : -value(level - 1, stopLevel, side == 0 ? 1 : 0);
                c->m_stone = STONE_FREE;
            }
            best = std::max(best, v);
        }
        return best;
    }

    // The value of one root move, as the root sees it.
    double valueOfMove(CELL* c, int stopLevel, STONE side)
    {
        c->m_stone = side;
        double v;
        if (m_game.longestRun(*c, side) >= m_game.m_k)
            v = W + XEngine::ROOT_LEVEL;
        else if (freeCount() == 0)
            v = 0.0;
        else
            v = -value(XEngine::ROOT_LEVEL - 1, stopLevel, side == 0 ? 1 : 0);
        c->m_stone = STONE_FREE;
        return v;
    }

private:
    int freeCount() const
    {
        int n = 0;
        for (int i = 0; i < m_board.m_count; ++i)
            n += m_board.m_cells[i].isFree();
        return n;
    }

    MnkGame& m_game;
    BaseBoard& m_board;
};

struct BoardState {
    std::string position;
    STONE side;
    int moveIndex;
    int stack;
    std::uint64_t key;
    bool operator==(BoardState const& o) const
    {
        return position == o.position && side == o.side && moveIndex == o.moveIndex && stack == o.stack && key == o.key;
    }
};

BoardState stateOf(EngineScope<MnkGame>& s)
{
    BoardState st;
    s.board().saveToString(st.position, s.engine().m_side);
    st.side = s.engine().m_side;
    st.moveIndex = s.engine().m_moveIndex;
    st.stack = s.board().m_stackCount;
    st.key = s.game().key();
    return st;
}

// Plays `moves` random non-winning replay moves from a new game (seeded, so it repeats).
bool randomPosition(EngineScope<MnkGame>& s, std::mt19937& rng, int moves)
{
    s.engine().startNewGame();
    for (int i = 0; i < moves; ++i) {
        std::vector<int> free;
        for (int c = 0; c < s.board().m_count; ++c)
            if (s.board().m_cells[c].isFree())
                free.push_back(c);
        if (free.size() <= 1)
            return false;
        const int c = free[rng() % free.size()];
        s.board().m_cells[c].m_stone = s.engine().m_side;
        const bool wins = s.game().longestRun(s.board().m_cells[c], s.engine().m_side) >= s.game().m_k;
        s.board().m_cells[c].m_stone = STONE_FREE;
        if (wins)
            return false;
        if (s.engine().doMove(MOVE_REPLAY, s.cell(c), nullptr) != MOVE_DONE)
            return false;
    }
    return true;
}

struct MnkCase {
    int rows, cols, k, depth, plies;
    bool table;
};

class SearchEqualsNegamax : public ::testing::TestWithParam<MnkCase> {};

TEST_P(SearchEqualsNegamax, OnRandomPositions)
{
    MnkCase const p = GetParam();
    EngineScope<MnkGame> s(std::make_unique<MnkGame>(p.rows, p.cols, p.k));
    s.game().m_useTT = p.table;
    s.game().m_beam = 64;  // wider than any move list: nothing is cut by the beam
    BruteForce bf(s.game(), s.board());
    std::mt19937 rng(17 + p.rows * 7 + p.depth + (p.table ? 100 : 0));
    int checked = 0;
    for (int trial = 0; trial < 40 && checked < 12; ++trial) {
        if (!randomPosition(s, rng, static_cast<int>(rng() % (p.plies + 1))))
            continue;
        ++checked;
        const BoardState before = stateOf(s);
        const int stopLevel = XEngine::ROOT_LEVEL - p.depth;
        const double expected = bf.value(XEngine::ROOT_LEVEL, stopLevel, s.engine().m_side);
        const double got = s.engine().search(p.depth);
        EXPECT_EQ(got, expected) << "position " << before.position << " depth " << p.depth;
        EXPECT_TRUE(stateOf(s) == before) << "the search leaves the position as it found it";
        ASSERT_NE(s.board().m_to, nullptr);
        // The move it chose is one of the best by the brute force too.
        if (before.position.size() > 1) {
            int free = 0;
            for (int c = 0; c < s.board().m_count; ++c)
                free += s.board().m_cells[c].isFree();
            if (free > 1) {
                EXPECT_EQ(bf.valueOfMove(s.board().m_to, stopLevel, s.engine().m_side), expected);
            }
        }
    }
    EXPECT_GE(checked, 8);
}

INSTANTIATE_TEST_SUITE_P(Mnk, SearchEqualsNegamax,
                         ::testing::Values(MnkCase{3, 3, 3, 9, 4, false}, MnkCase{3, 3, 3, 9, 4, true},
                                           MnkCase{3, 3, 3, 2, 3, false}, MnkCase{3, 3, 3, 3, 2, true},
                                           MnkCase{4, 4, 3, 4, 5, false}, MnkCase{4, 4, 3, 4, 5, true},
                                           MnkCase{4, 4, 4, 4, 6, true}, MnkCase{3, 4, 3, 6, 3, false}));

// Sets a tic-tac-toe position: rows from the top ("x", "o", "."), with `side` to move.
void setPosition(EngineScope<MnkGame>& s, std::vector<std::string> const& rows, STONE side)
{
    s.engine().startNewGame();
    std::vector<int> xs, os;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (ch == 'x')
                xs.push_back(r * 3 + c);
            else if (ch == 'o')
                os.push_back(r * 3 + c);
        }
    // Alternate the two sides' stones, then let the side to move be `side`.
    std::size_t i = 0, j = 0;
    while (i < xs.size() || j < os.size()) {
        const bool xTurn = s.engine().m_side == 0;
        std::vector<int>& list = xTurn ? xs : os;
        std::size_t& at = xTurn ? i : j;
        if (at < list.size()) {
            s.engine().doMove(MOVE_REPLAY, s.cell(list[at++]), nullptr);
        } else {
            s.engine().m_side = xTurn ? 1 : 0;  // this side has no more stones: skip its turn
        }
    }
    s.engine().m_side = side;
}

// With the tables, a value stored from a cut or from a node where nothing beat alpha is only
// a bound; used as if it were exact it changes results on this board.
TEST(Search, TableBoundsKeepTheValuesOfThePlainSearch)
{
    EngineScope<MnkGame> s(std::make_unique<MnkGame>(4, 4, 4));
    std::mt19937 rng(5);
    int checked = 0;
    for (int trial = 0; trial < 200 && checked < 40; ++trial) {
        if (!randomPosition(s, rng, static_cast<int>(rng() % 5)))
            continue;
        ++checked;
        s.game().m_useTT = false;
        const double plain = s.engine().search(5);
        s.game().m_useTT = true;
        const double table = s.engine().search(5);
        std::string position;
        s.board().saveToString(position, s.engine().m_side);
        EXPECT_EQ(table, plain) << position;
    }
    EXPECT_GE(checked, 30);
}

TEST(Search, TheTablesChangeTheWorkNotTheValue)
{
    EngineScope<MnkGame> s(std::make_unique<MnkGame>(4, 4, 3));
    s.engine().startNewGame();
    s.engine().doMove(MOVE_REPLAY, s.cell(5), nullptr);
    const double plain = s.engine().search(6);
    const int plainNodes = s.engine().m_nodes;
    s.game().m_useTT = true;
    const double table = s.engine().search(6);
    EXPECT_EQ(table, plain);
    EXPECT_LT(s.engine().m_nodes, plainNodes) << "transpositions are found in the table";
    EXPECT_EQ(s.board().m_stackCount, 0);
}

TEST(Search, TakesTheWinAtOnceOrTheFork)
{
    EngineScope<MnkGame> s(std::make_unique<MnkGame>(3, 3, 3));
    // x to move wins at once in the top row, though other moves win later too.
    setPosition(s, {"xx.", "o..", "o.."}, 0);
    EXPECT_EQ(s.engine().search(9), W + 20);
    EXPECT_EQ(s.board().m_to, s.cell(2));

    // x must block at the bottom left, which forks: x wins two plies later, at level 18.
    setPosition(s, {"x.o", ".o.", "..x"}, 0);
    EXPECT_EQ(s.engine().search(9), W + 18);
    EXPECT_EQ(s.board().m_to, s.cell(6));
    EXPECT_EQ(s.engine().m_pv[19].to >= 0, true) << "the line goes on with o's reply";
}

TEST(Search, SingleRootMoveIsPlayedWithoutSearch)
{
    EngineScope<MnkGame> s(std::make_unique<MnkGame>(3, 3, 3));
    setPosition(s, {"xox", "xoo", "ox."}, 0);
    s.game().m_searchedMoves = 0;
    const double v = s.engine().search(9);
    EXPECT_EQ(s.game().m_searchedMoves, 0);
    EXPECT_EQ(s.board().m_to, s.cell(8));
    EXPECT_EQ(v, s.game().evaluate(*s.cell(8), 0));
    EXPECT_EQ(s.engine().m_rootCandidates, 1);
}

// ---------------------------------------------------------------------------------------
// Scripted trees

struct Child {
    double value = 0;
    int active = 0;
    MoveCode code = MOVE_DONE;
    int cls = 0;
    int next = 0;  // node reached; 0 is a drawn end
};

struct TreeNode {
    std::vector<Child> children;
    int result = 0;    // non-zero: what getListMoves returns instead of listing
    int passNext = 0;  // node reached by a pass
};

// A game whose positions are the nodes of a scripted tree; child i is played on cell i.
// Node 0 is a drawn end, node 1 the root.
class TreeGame : public BaseGame {
public:
    TreeGame()
    {
        m_gameCode = 9101;
        m_rows = 8;
        m_cols = 8;
        m_notation = NOTATION_INDEX;
        m_level = 1;
        m_nodes.push_back(TreeNode{{}, -1, 0});
    }
    void onBegin(bool) override { m_current = 1; }
    int getMaxMovesForSearch(int) const override { return m_beam; }
    int getListMoves(GAMEMOVE* list, STONE) override
    {
        TreeNode const& node = m_nodes[static_cast<std::size_t>(m_current)];
        if (node.result != 0) {
            if (m_listDecided) {
                list[0] = GAMEMOVE();
                list[0].to = 63;
            }
            return node.result;
        }
        int n = 0;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            n = XEngine::pMe->addMoveToList(list, n, m_pBoard->cell(static_cast<int>(i)), nullptr, 0);
            if (n == -2)
                return -2;
        }
        return n;
    }
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL*) override
    {
        TreeNode const& node = m_nodes[static_cast<std::size_t>(m_current)];
        if (!to) {
            if (type == MOVE_SEARCH) {
                played.push_back({m_current, -1});
                m_current = node.passNext;
            }
            return MOVE_DONE;
        }
        if (node.result == -3 && to->m_index == 63 && m_listDecided)
            return MOVE_LOST;  // the listed move of a lost position loses
        if (to->m_index >= static_cast<int>(node.children.size()))
            return MOVE_REJECTED;
        Child const& c = node.children[static_cast<std::size_t>(to->m_index)];
        if (type == MOVE_CLASSIFY) {
            m_moveValue = c.value;
            m_forcing = c.active;
            m_moveClass = c.cls;
            return c.code;
        }
        played.push_back({m_current, to->m_index});
        m_current = c.next;
        return c.code;
    }
    void savePosition(int level) override { m_saved[level] = m_current; }
    void restPosition(int level) override { m_current = m_saved[level]; }

    // Cells played from a node, in order.
    std::vector<int> playedFrom(int node) const
    {
        std::vector<int> out;
        for (auto const& p : played)
            if (p.first == node)
                out.push_back(p.second);
        return out;
    }

    std::vector<TreeNode> m_nodes;
    int m_current = 1;
    int m_beam = 64;
    bool m_listDecided = true;                // a decided node lists its move on cell 63
    std::vector<std::pair<int, int>> played;  // (node, cell) of every searched move; -1 a pass

private:
    int m_saved[XEngine::LEVELS] = {};
};

class TreeSearch : public ::testing::Test {
protected:
    TreeSearch() : m_scope(std::make_unique<TreeGame>()) {}
    TreeGame& game() { return m_scope.game(); }
    XEngine& engine() { return m_scope.engine(); }
    double run(int depth)
    {
        game().m_current = 1;
        game().played.clear();
        engine().m_side = 0;
        return engine().search(depth);
    }
    // Adds a node and returns its index (the first one added is the root, 1).
    int node(std::vector<Child> children, int result = 0)
    {
        game().m_nodes.push_back(TreeNode{std::move(children), result, 0});
        return static_cast<int>(game().m_nodes.size()) - 1;
    }
    TreeNode& at(int index) { return game().m_nodes[static_cast<std::size_t>(index)]; }
    static Child leaf(double value, int active = 0, int next = 0) { return Child{value, active, MOVE_DONE, 0, next}; }

    EngineScope<TreeGame> m_scope;
};

TEST_F(TreeSearch, DecidedCandidatesAreNeverSearchedAndNearerWinsCountMore)
{
    // Root (x): a leads to a win for x at level 18, b to one at level 16 (single replies
    // are followed at any depth); c is valued as won already.
    const int root = node({});
    const int oA = node({});
    const int xA = node({}, -2);
    const int oB = node({});
    const int xB = node({});
    const int oB2 = node({});
    const int xB2 = node({}, -2);
    at(root).children = {leaf(1, 0, oA), leaf(2, 0, oB), leaf(W + 1)};
    at(oA).children = {leaf(0, 0, xA)};
    at(oB).children = {leaf(0, 0, xB)};
    at(xB).children = {leaf(0, 0, oB2)};
    at(oB2).children = {leaf(0, 0, xB2)};
    EXPECT_EQ(run(2), W + 18);
    EXPECT_EQ(engine().m_pv[20].to, 0);
    EXPECT_EQ(game().playedFrom(root), (std::vector<int>{1, 0})) << "c is never played";
    at(root).children[2].value = W + 30;
    EXPECT_EQ(run(2), W + 30) << "a decided candidate's own value stands";
    EXPECT_EQ(engine().m_pv[20].to, 2);
}

TEST_F(TreeSearch, TheLongestDefenceIsPreferred)
{
    // Root (x): after a, o wins at level 19; after b only at level 17.
    const int root = node({});
    const int oWinsNow = node({}, -2);
    const int oLater = node({});
    const int xForced = node({});
    const int oWins = node({}, -2);
    at(root).children = {leaf(5, 0, oWinsNow), leaf(1, 0, oLater)};
    at(oLater).children = {leaf(0, 0, xForced)};
    at(xForced).children = {leaf(0, 0, oWins)};
    EXPECT_EQ(run(2), -(W + 17));
    EXPECT_EQ(engine().m_pv[20].to, 1);
}

TEST_F(TreeSearch, SameSideAgainIsSearchedWithoutNegation)
{
    const int root = node({});
    const int again = node({leaf(5), leaf(7)});
    const int opp = node({leaf(2), leaf(3)});
    at(root).children = {Child{0, 0, MOVE_AGAIN, 0, again}, Child{-100, 0, MOVE_DONE, 0, opp}};
    EXPECT_EQ(run(1), 7) << "the same side's best continuation counts for it";
    EXPECT_EQ(engine().m_side, 0);
    at(root).children[0].code = MOVE_DONE;
    EXPECT_EQ(run(1), -3) << "the other side's best reply counts against the mover";
}

TEST_F(TreeSearch, DecidedListsReturnTheLevelValueAndTheFirstEntry)
{
    const int root = node({});
    const int lost = node({}, -3);
    const int drawn = node({}, -1);
    at(root).children = {leaf(0, 0, lost), leaf(0, 0, drawn)};
    // The opponent has lost at level 19: worth W + 19 to the root; the draw is 0.
    EXPECT_EQ(run(2), W + 19);
    EXPECT_EQ(engine().m_pv[19].to, 63) << "the game's first list entry";
    EXPECT_EQ(engine().m_pv[18].to, -1);
}

// A lost root (every move loses) still has to move: its first listed move is played, and
// ends the game. A lost root that lists nothing leaves no move, not an earlier search's.
TEST_F(TreeSearch, ALostRootPlaysItsListedMove)
{
    game().m_current = node({}, -3);  // the root
    EXPECT_EQ(run(3), -(W + 20));
    EXPECT_EQ(engine().m_rootCandidates, 1);
    EXPECT_EQ(engine().m_pv[20].to, 63);
    EXPECT_EQ(m_scope.board().m_to, m_scope.cell(63));

    engine().m_interactive = false;  // no store here
    engine().startNewGame();
    EXPECT_EQ(engine().computer(MOVE_REAL), MOVE_LOST);
    EXPECT_EQ(engine().m_moveCount, 1);
    EXPECT_EQ(engine().m_history[0].to, 63);
    EXPECT_TRUE(game().m_gameOver);
    EXPECT_EQ(engine().m_winner, 1);

    game().m_listDecided = false;
    engine().m_moves[0].to = 5;  // what an earlier node left there
    EXPECT_EQ(run(3), -(W + 20));
    EXPECT_EQ(engine().m_rootCandidates, 0);
    EXPECT_EQ(m_scope.board().m_to, nullptr);
    EXPECT_EQ(engine().m_pv[20].to, -1);
}

TEST_F(TreeSearch, PassesNeedThePassFlag)
{
    const int root = node({});
    const int stuck = node({});  // o has no candidates
    const int after = node({leaf(3), leaf(4)});
    at(stuck).passNext = after;
    at(root).children = {leaf(0, 0, stuck), leaf(-50, 0, node({leaf(60), leaf(70)}))};
    EXPECT_EQ(run(2), 0) << "without the flag a side without moves is a draw";
    game().m_passFlag = true;
    EXPECT_EQ(run(2), 4) << "with it o passes and x moves again";
    EXPECT_EQ(game().playedFrom(stuck), (std::vector<int>{-1}));
}

TEST_F(TreeSearch, BeamTakesTheFirstCandidatesOfTheSwapOrder)
{
    // Five replies valued 1 3 3 2 5: the swap passes leave 5 3 (the second 3) 1 2 3, so a
    // beam of 2 searches candidates 4 and 2.
    const int root = node({});
    std::vector<Child> kids;
    for (double v : {1.0, 3.0, 3.0, 2.0, 5.0})
        kids.push_back(leaf(v, 0, node({leaf(0), leaf(0)})));
    at(root).children = kids;
    game().m_beam = 2;
    run(2);
    EXPECT_EQ(game().playedFrom(root), (std::vector<int>{4, 2}));
    // An active candidate goes first whatever its value.
    at(root).children[0].active = 1;
    run(2);
    EXPECT_EQ(game().playedFrom(root), (std::vector<int>{0, 4}));
}

TEST_F(TreeSearch, ForcingCandidatesAreFollowedBelowTheStopLevel)
{
    // Depth 1: o's replies are at the stop level. Reply a has a forcing move p, so all of
    // a's moves are searched; below the stop level only the best move and then further
    // forcing ones are (t, s; not u).
    const int root = node({});
    const int nodeT = node({leaf(4), leaf(6)});
    const int nodeS = node({leaf(1), leaf(2)});
    const int deep = node({leaf(1), leaf(2, 1, nodeS), leaf(3, 2, nodeT), leaf(9)});
    const int replyA = node({leaf(1, 1, deep), leaf(50)});
    const int replyB = node({leaf(3), leaf(4)});
    at(root).children = {leaf(0, 0, replyA), leaf(-1, 0, replyB)};
    EXPECT_EQ(run(1), -2);
    EXPECT_EQ(game().playedFrom(replyA), (std::vector<int>{0, 1}));
    EXPECT_EQ(game().playedFrom(deep), (std::vector<int>{2, 1}));
    EXPECT_TRUE(game().playedFrom(replyB).empty()) << "no forcing move: a leaf at the stop level";
}

TEST_F(TreeSearch, TimeLimitAndStopFlagTurnNodesIntoLeaves)
{
    const int root = node({});
    at(root).children = {leaf(1, 0, node({leaf(-10), leaf(-20)})), leaf(2, 0, node({leaf(30), leaf(40)}))};
    EXPECT_EQ(run(1), 10) << "searched: x prefers the move after which o gets least";
    engine().m_timeLimit = 1;
    engine().m_searchStart = std::time(nullptr) - 5;
    EXPECT_EQ(run(1), 2) << "time is up: the root is a leaf";
    EXPECT_TRUE(game().played.empty());
    engine().m_timeLimit = 0;
    EXPECT_EQ(run(1), 10) << "0 is no limit";
    engine().requestStop();
    EXPECT_EQ(run(1), 2);
    EXPECT_EQ(engine().m_pv[20].to, 1) << "still a legal move";
    game().m_current = 1;
    engine().computer(MOVE_CLASSIFY);  // a new computer move starts without the request
    EXPECT_FALSE(engine().isStopRequested());
}

// ---------------------------------------------------------------------------------------
// The ranked groups of the candidate list

struct GroupCase {
    char const* name;
    std::vector<Child> children;
    int count;              // what getListMoves returns
    std::vector<int> kept;  // cells of the stored moves, in order
    bool activeFound;
};

class CandidateGroups : public TreeSearch, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CandidateGroups, KeepTheBestGroupOnly)
{
    GroupCase const& p = GetParam();
    game().m_current = node(p.children);
    engine().resetMoveGroups();
    engine().m_searchLevel = 17;
    engine().m_activeFound = false;
    const int n = game().getListMoves(engine().m_moves, 0);
    EXPECT_EQ(n, p.count) << p.name;
    std::vector<int> kept;
    for (int i = 0; i < std::max(n, n == -2 ? 1 : 0); ++i)
        kept.push_back(engine().m_moves[i].to);
    EXPECT_EQ(kept, p.kept) << p.name;
    EXPECT_EQ(engine().m_activeFound, p.activeFound) << p.name;
}

Child cls(int c, MoveCode code = MOVE_DONE, int active = 0) { return Child{1, active, code, c, 0}; }

INSTANTIATE_TEST_SUITE_P(
    Table, CandidateGroups,
    ::testing::Values(
        GroupCase{"ordinary moves all stay",
                  {cls(0), cls(4), cls(0, MOVE_DRAWN), cls(0, MOVE_AGAIN)},
                  4,
                  {0, 1, 2, 3},
                  false},
        GroupCase{"a class-5 move displaces the rest", {cls(0), cls(5), cls(0), cls(5)}, 2, {1, 3}, false},
        GroupCase{"class 2 beats ordinary, loses to class 5", {cls(2), cls(0), cls(5), cls(2)}, 1, {2}, false},
        GroupCase{"ordinary beats class 1", {cls(1), cls(1), cls(0)}, 1, {2}, false},
        GroupCase{"class 1 beats class 3", {cls(3), cls(1), cls(3)}, 1, {1}, false},
        GroupCase{"class 3 displaces losing moves and stays together",
                  {cls(0, MOVE_LOST), cls(3), cls(0, MOVE_LOST), cls(3)},
                  2,
                  {1, 3},
                  false},
        GroupCase{"class 3 follows what is stored when nothing lost", {cls(7), cls(3), cls(3)}, 3, {0, 1, 2}, false},
        GroupCase{"a win at once ends the list", {cls(0), cls(0, MOVE_WON), cls(0)}, -2, {1}, false},
        GroupCase{"an active ordinary move marks the node", {cls(0), cls(0, MOVE_DONE, 3)}, 2, {0, 1}, true},
        GroupCase{"active moves of class 5 do not", {cls(5, MOVE_DONE, 3)}, 1, {0}, false},
        GroupCase{"illegal moves are skipped", {cls(0, MOVE_REJECTED), cls(0)}, 1, {1}, false}),
    [](::testing::TestParamInfo<GroupCase> const& info) { return "Case" + std::to_string(info.index); });

TEST_F(TreeSearch, LosingMovesCarryTheLossValue)
{
    game().m_current = node({cls(0, MOVE_LOST), cls(0, MOVE_LOST)});
    engine().resetMoveGroups();
    engine().m_searchLevel = 15;
    ASSERT_EQ(game().getListMoves(engine().m_moves, 0), 2);
    EXPECT_EQ(engine().m_moves[0].value, -(W + 15));
    EXPECT_EQ(engine().m_moves[1].value, -(W + 15));
}

}  // namespace
