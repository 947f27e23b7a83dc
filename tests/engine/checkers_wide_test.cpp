// The checkers engines of the 10 x 10, 80-cell and 12 x 12 boards: published perft counts,
// a plain reference on random positions, the relatives that share rules, capture chains on
// the cells, the crowning and killer rules, moves from outside the generator, the start
// positions and the position texts.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "base/myMessages.h"
#include "checkers_testutil.h"
#include "checkers_wide_reference.h"
#include "engine/games/checkers/checkers_variants_100.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/games/checkers/checkers_variants_NxN.h"
#include "engine/moveText.h"
#include "engine/opening.h"
#include "engine/openingFile.h"
#include "engine/zu.h"

using cktest::GameScope;

namespace {

BaseBoard& board() { return cktest::board(); }

// The game current with the position given as its perft text (a PDN position or a
// position string); the side to move is returned.
template <class Game> STONE setUp(Game& game, char const* text)
{
    STONE side = 0;
    std::string why;
    EXPECT_TRUE(zu::preparePerft(game, text, side, why)) << text << ": " << why;
    cktest::engine().m_moveIndex = 1;
    return side;
}

// The cells as the reference reads them.
ckref::Board cellsOf(int count)
{
    ckref::Board b(count, -1);
    for (int i = 0; i < count; ++i) {
        CELL const& c = board().m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1)
            b[i] = c.m_stone * 2 + (c.m_type == 1 ? 1 : 0);
    }
    return b;
}

template <class Game> ckref::Rules rulesOf(Game const& g)
{
    ckref::Rules r;
    r.size = g.size();
    r.firstRow = g.m_firstPlayRow;
    r.lastRow = g.m_lastPlayRow;
    r.parity = g.m_parity;
    r.flying = g.m_flyingKings;
    r.backward = g.m_backwardCapture;
    r.majority = g.m_majority;
    r.crownRule = g.m_crownRule;
    return r;
}

// The (from, first landing) pairs the side may play.
template <class Game> std::set<std::pair<int, int>> stepsOf(Game& g, STONE side)
{
    CheckerMove list[Game::MAX_STEPS];
    const int n = g.legalSteps(side, list);
    std::set<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out.emplace(list[i].from, list[i].to);
    return out;
}

template <class Game>::testing::AssertionResult cellsAgree(Game const& g) { return cktest::wideCellsAgree(g); }

// A random legal-looking position: pieces of both sides on playable cells, a third of them
// kings, no man on its own crowning row.
template <class Game> void randomPosition(Game& g, std::mt19937& random, int pieces)
{
    const int cells = g.size() * g.size();
    for (int i = 0; i < cells; ++i) {
        board().m_cells[i].m_stone = STONE_FREE;
        board().m_cells[i].m_type = 0;
    }
    int placed[2] = {0, 0};
    for (int tries = 0; tries < 1000 && placed[0] + placed[1] < pieces; ++tries) {
        const int c = random() % cells;
        CELL& cl = board().m_cells[c];
        if (!g.isPlayable(c) || cl.m_stone != STONE_FREE)
            continue;
        const int side = random() % 2;
        const int row = c / g.size();
        bool king = random() % 3 == 0;
        if (row == (side == 0 ? g.m_lastPlayRow : g.m_firstPlayRow))
            king = true;
        cl.m_stone = side;
        cl.m_type = king ? 1 : 0;
        ++placed[side];
    }
    board().m_setupState = 2;
    if (!g.isSetupModeDone())
        randomPosition(g, random, pieces);
}

// Random positions: the engine's steps and counts against the reference.
template <class Game> void compareWithReference(Game& g, unsigned seed, int positions, int depth)
{
    GameScope scope(g);
    std::mt19937 random(seed);
    const ckref::Reference ref(rulesOf(g));
    for (int n = 0; n < positions; ++n) {
        randomPosition(g, random, 6 + random() % 14);
        const ckref::Board b = cellsOf(g.size() * g.size());
        std::string text;
        board().saveToString(text, 0);
        for (STONE side : {STONE(0), STONE(1)}) {
            std::set<std::pair<int, int>> want;
            for (ckref::Turn const& t : ref.turns(b, side, true))
                want.emplace(t.from, t.first);
            ASSERT_EQ(stepsOf(g, side), want) << text << " side " << side;
            for (int d = 1; d <= depth; ++d)
                ASSERT_EQ(g.perft(side, d), ref.perft(b, side, d)) << text << " side " << side << " depth " << d;
        }
    }
}

// Each listed step is classified and searched and leaves the position exactly as it was;
// a random step is then played, and the cells, the state and the key agree.
template <class Game> void randomGames(Game& g, unsigned seed, int games)
{
    std::mt19937 random(seed);
    for (int n = 0; n < games; ++n) {
        GameScope scope(g);
        STONE side = 0;
        for (int ply = 0; ply < 200; ++ply) {
            CheckerMove list[Game::MAX_STEPS];
            const int count = g.legalSteps(side, list);
            if (count == 0)
                break;
            const auto cells = cktest::snapshot();
            const auto state = g.state();
            const int stack = board().m_stackCount;
            for (int i = 0; i < count; ++i) {
                CELL* to = &board().m_cells[list[i].to];
                CELL* from = &board().m_cells[list[i].from];
                EXPECT_NE(g.onMove(MOVE_CLASSIFY, to, from), MOVE_REJECTED);
                EXPECT_EQ(cktest::snapshot(), cells);
                g.savePosition(20);
                EXPECT_NE(g.onMove(MOVE_SEARCH, to, from), MOVE_REJECTED);
                EXPECT_TRUE(cellsAgree(g));
                board().fromStack(stack);
                g.restPosition(20);
                EXPECT_EQ(cktest::snapshot(), cells);
                EXPECT_EQ(g.state().key, state.key);
                ASSERT_FALSE(::testing::Test::HasFailure()) << "ply " << ply;
            }
            CheckerMove const& m = list[random() % count];
            const MoveCode code = scope.play(m.from, m.to);
            ASSERT_NE(code, MOVE_REJECTED);
            ASSERT_TRUE(cellsAgree(g));
            ASSERT_EQ(g.state().key, g.getHashKey());
            if (code >= MOVE_WON)
                break;
            if (code == MOVE_DONE)
                side ^= 1;
        }
    }
}

}  // namespace

// Published counts of International draughts: from the start, and from a position with kings
// in which captures reach the same end by different ways (each counted once).
TEST(CheckersWide, InternationalPerftMatchesThePublishedCounts)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    const std::uint64_t start[] = {9, 81, 658, 4265, 27117, 167140, 1049442};
    STONE side = setUp(g, nullptr);
    EXPECT_EQ(side, 0);
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(g.perftTurns(side, d), start[d - 1]) << "depth " << d;
    const std::uint64_t kings[] = {14, 55, 1168, 5432, 87195};
    side = setUp(g, "B:W6,9,10,11,20,21,22,23,30,K31,33,37,41,42,43,44,46:BK17,K24");
    EXPECT_EQ(side, 1);
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(g.perftTurns(side, d), kings[d - 1]) << "depth " << d;
}

// The engines against the plain reference on random positions, for every rule set.
TEST(CheckersWide, StepsAndCountsMatchTheReference)
{
    compareWithReference(g_ZU.m_internationalCheckers, 1, 150, 3);
    compareWithReference(g_ZU.m_checkers80Cells, 2, 150, 3);
    compareWithReference(g_ZU.m_checkers80GiveAwayCells, 3, 60, 3);
    compareWithReference(g_ZU.m_crowdedCheckers, 4, 100, 3);
    compareWithReference(g_ZU.m_sparseCheckers, 5, 60, 3);
    compareWithReference(g_ZU.m_canadaCheckers, 6, 80, 3);
    compareWithReference(g_ZU.m_sriLankaCheckers, 7, 80, 3);
    compareWithReference(g_ZU.m_malaysianCheckers, 8, 80, 3);
    FrisianCheckers frisian;
    compareWithReference(frisian, 9, 60, 3);
}

// The give-away forms move as their relatives do; the 10 x 10 engine on an 8 x 8 board with
// Brazilian rules (International rules on the small board) and with Russian rules counts as
// the landed 8 x 8 engine does.
TEST(CheckersWide, RelativesThatShareRulesCountAlike)
{
    {
        InternationalGiveAwayCheckers& ga = g_ZU.m_internationalGiveAwayCheckers;
        STONE side = setUp(ga, nullptr);
        EXPECT_EQ(ga.perftTurns(side, 6), 167140u);
        side = setUp(ga, "B:W6,9,10,11,20,21,22,23,30,K31,33,37,41,42,43,44,46:BK17,K24");
        EXPECT_EQ(ga.perftTurns(side, 4), 5432u);
    }
    {
        CanadaCheckers& cn = g_ZU.m_canadaCheckers;
        GameScope scope(cn);
        CanadaGiveAwayCheckers ga;
        STONE side = setUp(cn, "W:W50,K61,66:B23,K29,32,38,40");
        const std::uint64_t want = cn.perftTurns(side, 4);
        side = setUp(ga, "W:W50,K61,66:B23,K29,32,38,40");
        EXPECT_EQ(ga.perftTurns(side, 4), want);
        EXPECT_GT(want, 100u);
    }
    struct Small : CheckersWide<1> {
        Small() : CheckersWide<1>(8) {}
    };
    for (int rules = 0; rules < 2; ++rules) {
        CheckersBase64& reference = rules == 0 ? static_cast<CheckersBase64&>(g_ZU.m_brazilianCheckers)
                                               : static_cast<CheckersBase64&>(g_ZU.m_russianCheckers);
        SCOPED_TRACE(rules == 0 ? "Brazilian" : "Russian");
        GameScope scope(reference);
        Small wide;
        wide.m_pBoard = &board();
        wide.m_majority = rules == 0;
        wide.m_crownRule = rules == 0 ? 2 : 0;
        wide.onBoardSetup();
        ASSERT_TRUE(wide.syncBits());
        for (STONE side : {STONE(0), STONE(1)})
            for (int d = 1; d <= 7; ++d)
                EXPECT_EQ(wide.perft(side, d), reference.perft(side, d)) << "side " << side << " depth " << d;
        // Random games of the 8 x 8 engine: in every position both list the same steps.
        std::mt19937 random(rules + 40);
        for (int game = 0; game < 30; ++game) {
            GameScope again(reference);
            STONE side = 0;
            for (int ply = 0; ply < 150; ++ply) {
                CheckerMove list[CheckersBase64::MAX_STEPS];
                const int n = reference.legalSteps(side, list);
                if (reference.state().cont < 0) {
                    ASSERT_TRUE(wide.syncBits());
                    std::set<std::pair<int, int>> want;
                    for (int i = 0; i < n; ++i)
                        want.emplace(list[i].from, list[i].to);
                    ASSERT_EQ(stepsOf(wide, side), want) << "game " << game << " ply " << ply;
                }
                if (n == 0)
                    break;
                CheckerMove const& m = list[random() % n];
                const MoveCode code = again.play(m.from, m.to);
                ASSERT_NE(code, MOVE_REJECTED);
                if (code >= MOVE_WON)
                    break;
                if (code == MOVE_DONE)
                    side ^= 1;
            }
        }
    }
}

// The 12 x 12 start holds 30 men a side on its five nearest rows; Sri Lanka plays on the
// other colour. The 10 x 10 boards hold 20 a side, the 80-cell board 15, Sparse 15.
TEST(CheckersWide, StartPositions)
{
    struct Case {
        BaseGame* game;
        int men;
        int firstCell;  // the cell of side 0's first man
    };
    const Case cases[] = {
        {&g_ZU.m_canadaCheckers, 30, 0},        {&g_ZU.m_malaysianCheckers, 30, 0}, {&g_ZU.m_sriLankaCheckers, 30, 1},
        {&g_ZU.m_internationalCheckers, 20, 0}, {&g_ZU.m_crowdedCheckers, 20, 0},   {&g_ZU.m_sparseCheckers, 15, 0},
        {&g_ZU.m_checkers80Cells, 15, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_gameCode);
        GameScope scope(*c.game);
        int men[2] = {0, 0}, first = -1;
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& cl = board().m_cells[i];
            if (cl.m_stone == 0 || cl.m_stone == 1) {
                ++men[cl.m_stone];
                EXPECT_EQ(cl.m_type, 0);
                if (first < 0)
                    first = i;
            }
        }
        EXPECT_EQ(men[0], c.men);
        EXPECT_EQ(men[1], c.men);
        EXPECT_EQ(first, c.firstCell);
    }
}

// A chain of three on the 12 x 12 board: two steps that keep the move, then the end; the
// pieces taken show as taken until the last step, which frees them all and nothing else.
TEST(CheckersWide, ACaptureChainIsPlayedStepByStep)
{
    CanadaCheckers& g = g_ZU.m_canadaCheckers;
    GameScope scope(g);
    auto sq = [&](int row, int col) { return std::to_string(g.squareNumber(12 * row + col)); };
    const std::string pos =
        "W:W" + sq(0, 0) + "," + sq(0, 10) + ":B" + sq(1, 1) + "," + sq(3, 3) + "," + sq(5, 5) + "," + sq(11, 1);
    setUp(g, pos.c_str());
    EXPECT_EQ(scope.play(0, 2 * 12 + 2), MOVE_AGAIN);
    EXPECT_EQ(board().m_cells[13].m_stone, 8);
    EXPECT_EQ(scope.play(2 * 12 + 2, 4 * 12 + 4), MOVE_AGAIN);
    EXPECT_EQ(board().m_cells[13].m_stone, 8);
    EXPECT_EQ(board().m_cells[3 * 12 + 3].m_stone, 8);
    // Only the continuing piece may move.
    EXPECT_EQ(scope.play(10, 12 + 11), MOVE_REJECTED);
    EXPECT_EQ(scope.play(4 * 12 + 4, 6 * 12 + 6), MOVE_DONE);
    for (int c : {13, 3 * 12 + 3, 5 * 12 + 5})
        EXPECT_EQ(board().m_cells[c].m_stone, STONE_FREE) << c;
    EXPECT_EQ(board().m_cells[11 * 12 + 1].m_stone, 1);
    EXPECT_EQ(board().m_cells[10].m_stone, 0);
    EXPECT_TRUE(cellsAgree(g));
    EXPECT_EQ(g.state().key, g.getHashKey());
}

// A man that reaches its crowning row by a capture: under the International rule it goes
// on capturing as a man and stays one; the length of a chain counts it as a man, so a longer
// capture elsewhere is the one to play. Under the Canadian rule it is a king at once.
TEST(CheckersWide, CrowningInACaptureCountsThePieceAsItIs)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    // White man 7,1 takes 8,2 onto the crowning row; as a king it would then take 5,7 from
    // afar, as a man it cannot. White man 1,1 takes 2,2 and 4,4.
    auto at = [](int row, int col) { return 10 * row + col; };
    {
        GameScope scope(g);
        auto sq = [&](int row, int col) { return std::to_string(g.squareNumber(at(row, col))); };
        const std::string pos =
            "W:W" + sq(7, 1) + "," + sq(1, 1) + ":B" + sq(8, 2) + "," + sq(5, 7) + "," + sq(2, 2) + "," + sq(4, 4);
        const STONE side = setUp(g, pos.c_str());
        const std::set<std::pair<int, int>> want = {{at(1, 1), at(3, 3)}};
        EXPECT_EQ(stepsOf(g, side), want);
    }
    {
        // 7,1 takes 8,2 onto row 9, then 8,4 backwards as a man, and ends a man.
        GameScope scope(g);
        auto sq = [&](int row, int col) { return std::to_string(g.squareNumber(at(row, col))); };
        const std::string pos = "W:W" + sq(7, 1) + ":B" + sq(8, 2) + "," + sq(8, 4) + "," + sq(9, 9);
        setUp(g, pos.c_str());
        EXPECT_EQ(scope.play(at(7, 1), at(9, 3)), MOVE_AGAIN);
        EXPECT_EQ(board().m_cells[at(9, 3)].m_type, 0);
        EXPECT_EQ(scope.play(at(9, 3), at(7, 5)), MOVE_DONE);
        EXPECT_EQ(board().m_cells[at(7, 5)].m_type, 0);
    }
    {
        // Ending on the crowning row crowns the man.
        GameScope scope(g);
        auto sq = [&](int row, int col) { return std::to_string(g.squareNumber(at(row, col))); };
        const std::string pos = "W:W" + sq(7, 1) + ":B" + sq(8, 2) + "," + sq(9, 9);
        setUp(g, pos.c_str());
        EXPECT_EQ(scope.play(at(7, 1), at(9, 3)), MOVE_DONE);
        EXPECT_EQ(board().m_cells[at(9, 3)].m_type, 1);
    }
    {
        CanadaCheckers& cn = g_ZU.m_canadaCheckers;
        GameScope scope(cn);
        auto c12 = [](int row, int col) { return 12 * row + col; };
        auto sq = [&](int row, int col) { return std::to_string(cn.squareNumber(c12(row, col))); };
        const std::string pos = "W:W" + sq(9, 1) + ":B" + sq(10, 2) + "," + sq(8, 6) + "," + sq(11, 11);
        setUp(cn, pos.c_str());
        EXPECT_EQ(scope.play(c12(9, 1), c12(11, 3)), MOVE_AGAIN);
        EXPECT_EQ(board().m_cells[c12(11, 3)].m_type, 1);
        EXPECT_EQ(scope.play(c12(11, 3), c12(7, 7)), MOVE_DONE);
    }
}

// A flying king with several landings: where some of a line's landings go on capturing,
// only those stay, and the longer capture of another piece is kept. With the killer rule a
// king that takes a king and cannot go on stops right behind it.
TEST(CheckersWide, KingLandingsAndTheKillerRule)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    auto at = [](int row, int col) { return 10 * row + col; };
    auto pdn = [&](std::vector<std::pair<int, int>> const& white, std::vector<std::pair<int, int>> const& black,
                   std::set<int> kings) {
        std::string s = "W:W";
        for (auto const& p : white)
            s += (kings.count(at(p.first, p.second)) ? "K" : "") +
                 std::to_string(g.squareNumber(at(p.first, p.second))) + ",";
        s.back() = ':';
        s += "B";
        for (auto const& p : black)
            s += (kings.count(at(p.first, p.second)) ? "K" : "") +
                 std::to_string(g.squareNumber(at(p.first, p.second))) + ",";
        s.pop_back();
        return s;
    };
    {
        // The king on 0,8 takes 2,6; of its landings only 5,3 goes on (over 6,4).
        GameScope scope(g);
        setUp(g, pdn({{0, 8}}, {{2, 6}, {6, 4}, {9, 9}}, {at(0, 8)}).c_str());
        const std::set<std::pair<int, int>> want = {{at(0, 8), at(5, 3)}};
        EXPECT_EQ(stepsOf(g, 0), want);
    }
    {
        // A man that takes three (2,8, 4,6, 6,4) beside the king, whose landings 3,5 and 5,3
        // both go on for two: only the man's capture stays.
        GameScope scope(g);
        setUp(g, pdn({{0, 8}, {1, 9}}, {{2, 6}, {6, 4}, {2, 8}, {4, 6}, {9, 9}}, {at(0, 8)}).c_str());
        const std::set<std::pair<int, int>> want = {{at(1, 9), at(3, 7)}};
        EXPECT_EQ(stepsOf(g, 0), want);
    }
    {
        GameScope scope(g);
        const std::string pos = pdn({{0, 0}}, {{3, 3}, {9, 1}}, {at(0, 0), at(3, 3)});
        setUp(g, pos.c_str());
        EXPECT_EQ(stepsOf(g, 0).size(), 6u);
        g.setSubCode(1);
        const std::set<std::pair<int, int>> want = {{at(0, 0), at(4, 4)}};
        EXPECT_EQ(stepsOf(g, 0), want);
        // Taking a man leaves the landings free.
        setUp(g, pdn({{0, 0}}, {{3, 3}, {9, 1}}, {at(0, 0)}).c_str());
        EXPECT_EQ(stepsOf(g, 0).size(), 6u);
        g.setSubCode(0);
    }
}

// Moves from outside the generator (typed, read from a file): only listed steps are
// played; anything else leaves the board as it was.
TEST(CheckersWide, OnlyListedStepsArePlayed)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    auto at = [](int row, int col) { return 10 * row + col; };
    GameScope scope(g);
    auto sq = [&](int row, int col) { return std::to_string(g.squareNumber(at(row, col))); };
    // White king 0,0 with an own man on 2,2 in its way; that man must take 3,3.
    const std::string pos = "W:WK" + sq(0, 0) + "," + sq(2, 2) + "," + sq(1, 5) + ":B" + sq(3, 3) + "," + sq(8, 8);
    setUp(g, pos.c_str());
    const auto before = cktest::snapshot();
    struct Offer {
        int from, to;
    };
    const Offer refused[] = {
        {at(0, 0), at(3, 3)},  // onto a piece
        {at(0, 0), at(4, 4)},  // over an own man and a black one
        {at(0, 0), at(1, 1)},  // a quiet king move while a capture is due
        {at(1, 5), at(2, 6)},  // a quiet man move while a capture is due
        {at(2, 2), at(5, 5)},  // a man flying
        {at(2, 2), at(3, 1)},
    };
    for (Offer const& o : refused) {
        EXPECT_FALSE(g.isValidMove(&board().m_cells[o.to], &board().m_cells[o.from])) << o.from << "-" << o.to;
        EXPECT_EQ(scope.play(o.from, o.to), MOVE_REJECTED) << o.from << "-" << o.to;
        EXPECT_EQ(cktest::snapshot(), before);
    }
    EXPECT_TRUE(zu::isValidMove(&g, &board().m_cells[at(2, 2)], &board().m_cells[at(4, 4)]));
    EXPECT_EQ(scope.play(at(2, 2), at(4, 4)), MOVE_DONE);
}

// Every listed step is taken back whole by classify and by the search's stack and saved
// state, in random games of every variant.
TEST(CheckersWide, ClassifyAndSearchLeaveNoTrace)
{
    randomGames(g_ZU.m_internationalCheckers, 11, 3);
    randomGames(g_ZU.m_internationalGiveAwayCheckers, 12, 2);
    randomGames(g_ZU.m_checkers80Cells, 13, 2);
    randomGames(g_ZU.m_checkers80GiveAwayCells, 14, 2);
    randomGames(g_ZU.m_crowdedCheckers, 15, 2);
    randomGames(g_ZU.m_sparseCheckers, 16, 2);
    randomGames(g_ZU.m_canadaCheckers, 17, 2);
    randomGames(g_ZU.m_sriLankaCheckers, 18, 2);
    randomGames(g_ZU.m_malaysianCheckers, 19, 2);
}

// Position texts: PDN positions in the board's numbering, position strings, and clear
// refusals of broken texts.
TEST(CheckersWide, PositionTexts)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    GameScope scope(g);
    EXPECT_EQ(g.cellOfSquare(46), 0);
    EXPECT_EQ(g.cellOfSquare(1), 91);
    EXPECT_EQ(g.cellOfSquare(50), 8);
    for (int c = 0; c < 100; ++c) {
        if (g.isPlayable(c)) {
            EXPECT_EQ(g.cellOfSquare(g.squareNumber(c)), c);
        }
    }
    Checkers80Cells& small = g_ZU.m_checkers80Cells;
    EXPECT_EQ(small.cellOfSquare(1), 81);
    EXPECT_EQ(small.cellOfSquare(40), 18);
    CanadaCheckers& cn = g_ZU.m_canadaCheckers;
    EXPECT_EQ(cn.cellOfSquare(67), 0);
    EXPECT_EQ(cn.cellOfSquare(72), 10);

    EXPECT_EQ(setUp(g, "W:W31-35,K40:B1-5"), 0);
    EXPECT_EQ(board().m_cells[g.cellOfSquare(40)].m_type, 1);
    EXPECT_EQ(board().m_cells[g.cellOfSquare(3)].m_stone, 1);
    EXPECT_EQ(g.state().side[0].count(), 6);
    std::string text;
    board().saveToString(text, 1);
    EXPECT_EQ(setUp(g, text.c_str()), 1);
    EXPECT_EQ(g.state().side[0].count(), 6);

    for (char const* bad : {"Q:W1", "W:W0", "W:W51", "W:W1x", "W:X1", "W:W12-3", "W:W31:B", "x...", "W:WK"}) {
        STONE side = 0;
        std::string why;
        EXPECT_FALSE(zu::preparePerft(g, bad, side, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    // A man on its own crowning row is refused.
    STONE side = 0;
    std::string why;
    EXPECT_FALSE(zu::preparePerft(g, "W:W3:B40", side, why));
}

// The built-in openings of the large boards: each file is found by the game's name, holds
// its lines, and every line replays move by move as legal moves.
TEST(CheckersWide, OpeningLinesReplayLegally)
{
    mylb::loadMessages();
    struct Case {
        CheckersBase100* game;
        char const* file;
        int openings;
    };
    const Case cases[] = {
        {&g_ZU.m_internationalCheckers, "international_checkers.xml", 9},
        {&g_ZU.m_crowdedCheckers, "crowded_checkers.xml", 5},
        {&g_ZU.m_sparseCheckers, "sparse_checkers.xml", 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        CheckersBase100& game = *c.game;
        game.m_displayName = mylb::getMessage(game.m_name);
        EXPECT_EQ(zu::openingFileName(game), c.file);
        EXPECT_EQ(game.m_openingsKind, 1);
        game.m_openings.clear();
        ASSERT_TRUE(zu::loadOpeningFromResource(game, nullptr));
        ASSERT_EQ(static_cast<int>(game.m_openings.size()), c.openings);
        for (Opening const& o : game.m_openings) {
            SCOPED_TRACE(o.m_name);
            GameScope scope(game);
            cktest::engine().m_side = 0;
            std::istringstream in(o.m_moves);
            std::string token;
            int moves = 0;
            while (std::getline(in, token, ',')) {
                XMove m;
                ASSERT_TRUE(board().fromString(token.c_str(), game.m_notation, m)) << token;
                ASSERT_GE(m.from, 0);
                ASSERT_EQ(board().m_cells[m.from].m_stone, cktest::engine().m_side) << token;
                const MoveCode code = scope.play(m.from, m.to);
                ASSERT_EQ(code, MOVE_DONE) << token;
                ++moves;
            }
            EXPECT_GE(moves, 4);
        }
        game.m_openings.clear();
        game.m_openingsLoaded = false;
    }
}

// The symmetric start positions are worth nothing to either side; the weights are
// registered once, under their names, and a give-away weight set turns material around.
TEST(CheckersWide, EvaluationAndWeights)
{
    for (BaseGame* g :
         std::vector<BaseGame*>{&g_ZU.m_internationalCheckers, &g_ZU.m_checkers80Cells, &g_ZU.m_canadaCheckers,
                                &g_ZU.m_sriLankaCheckers, &g_ZU.m_crowdedCheckers}) {
        SCOPED_TRACE(g->m_gameCode);
        GameScope scope(*g);
        if (auto* w2 = dynamic_cast<CheckersWide<2>*>(g)) {
            w2->updatePhase();
            EXPECT_EQ(w2->eval(0), 0.0);
            EXPECT_EQ(w2->eval(1), 0.0);
        } else if (auto* w3 = dynamic_cast<CheckersWide<3>*>(g)) {
            w3->updatePhase();
            EXPECT_EQ(w3->eval(0), 0.0);
        }
    }
    InternationalCheckers& in = g_ZU.m_internationalCheckers;
    ASSERT_EQ(in.m_vecEAttributes.size(), 50u);
    EXPECT_EQ(in.m_vecEAttributes[0].m_name, "Total checkers, step - 1");
    EXPECT_EQ(in.m_vecEAttributes[44].m_name, "Olimpik, step - 5");
    in.setDefaultEvaluationValues(-1);
    EXPECT_EQ(in.m_vecEAttributes.size(), 50u);
    CanadaCheckers& cn = g_ZU.m_canadaCheckers;
    ASSERT_EQ(cn.m_vecEAttributes.size(), 45u);
    EXPECT_EQ(cn.m_vecEAttributes[10].m_name, "Tail, step -1");
    EXPECT_EQ(cn.m_vecEAttributes[35].m_name, "Balance, step - %d1");
    EXPECT_EQ(cn.m_vecEAttributes[0].m_value[0], 700.0);
    CanadaGiveAwayCheckers ga;
    EXPECT_EQ(ga.m_vecEAttributes[0].m_value[1], -700.0);
    EXPECT_EQ(ga.m_vecEAttributes[10].m_value[1], 6.0);
    EXPECT_LT(g_ZU.m_internationalGiveAwayCheckers.m_vecEAttributes[0].m_value[0], 0.0);
    EXPECT_EQ(g_ZU.m_internationalGiveAwayCheckers.m_vecEAttributes[45].m_value[0], -20.0);  // Advance keeps its sign
}

// A free cell is a hole between two own pieces on a diagonal through it, or, besides, on the
// 10 x 10 and 80-cell boards between its two right or two left neighbours and on 12 x 12
// between its two upper or two lower ones. Two men one above the other on the same column
// make holes of the two cells beside them only by the first rule.
TEST(CheckersWide, HolesCountTheirOwnPairs)
{
    struct Case {
        BaseGame* game;
        bool sideways;
    };
    const Case cases[] = {{&g_ZU.m_internationalCheckers, true},
                          {&g_ZU.m_checkers80Cells, true},
                          {&g_ZU.m_canadaCheckers, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.game->m_gameCode);
        GameScope scope(*c.game);
        auto run = [&](auto& g) {
            const int n = g.size();
            // Side 0's men on (5, 5) and (3, 5) (or the column beside, on the playable cells),
            // side 1's alone far away.
            const int p = g.isPlayable(5 * n + 5) ? 0 : 1;
            auto square = [&](int r, int k) { return std::to_string(g.squareNumber(r * n + k + p)); };
            const std::string text = "W:W" + square(5, 5) + "," + square(3, 5) + ":B" + square(7, 1);
            setUp(g, text.c_str());
            g.updatePhase();
            // The count by the rule, cell by cell.
            auto own = [&](int r, int k) {
                return r >= 0 && k >= 0 && r < n && k < n && board().m_cells[r * n + k].m_stone == 0;
            };
            int holes = 0;
            for (int r = 0; r < n; ++r)
                for (int k = 0; k < n; ++k) {
                    if (!g.isPlayable(r * n + k) || board().m_cells[r * n + k].m_stone != STONE_FREE)
                        continue;
                    const bool ur = own(r + 1, k + 1), ul = own(r + 1, k - 1), dr = own(r - 1, k + 1),
                               dl = own(r - 1, k - 1);
                    holes += (ur && dl) + (ul && dr);
                    holes += c.sideways ? (ur && dr) + (ul && dl) : (ur && ul) + (dr && dl);
                }
            EXPECT_EQ(holes, c.sideways ? 2 : 0);
            auto withHoles = [&](double w) {
                for (auto& a : g.m_vecEAttributes)
                    if (a.m_name.rfind("Holes", 0) == 0)
                        a.m_value[0] = a.m_value[1] = w;
                g.setEV(0);
                return g.eval(0);
            };
            EXPECT_EQ(withHoles(0.0) - withHoles(1.0), holes);
            g.setDefaultEvaluationValues(-1);
            g.setEV(0);
        };
        if (auto* w2 = dynamic_cast<CheckersWide<2>*>(c.game))
            run(*w2);
        else if (auto* w3 = dynamic_cast<CheckersWide<3>*>(c.game))
            run(*w3);
        else
            ADD_FAILURE() << "not a wide checkers game";
    }
}

// Give-away: taking the opponent's last piece loses; the list values it so.
TEST(CheckersWide, GiveAwayTurnsTheEndAround)
{
    for (CheckersBase100* g : {static_cast<CheckersBase100*>(&g_ZU.m_internationalCheckers),
                               static_cast<CheckersBase100*>(&g_ZU.m_internationalGiveAwayCheckers)}) {
        GameScope scope(*g);
        setUp(*g, "W:W32,45:B27");
        GAMEMOVE list[XEngine::MAX_MOVES];
        const int n = g->getListMoves(list, 0);
        if (g->m_giveAway) {
            ASSERT_EQ(n, 1);
            EXPECT_LT(list[0].value, -WIN_VALUE + 1000);
        } else {
            EXPECT_EQ(n, -2);
            EXPECT_GT(list[0].value, WIN_VALUE);
        }
        EXPECT_EQ(scope.play(g->cellOfSquare(32), g->cellOfSquare(21)), g->m_giveAway ? MOVE_LOST : MOVE_WON);
    }
}

// The moves listed after a search (the person's, after the computer's move) are the root's:
// the one losing move is still listed, not the position given up as at a node below.
TEST(CheckersWide, MovesListedAfterASearchAreTheRoots)
{
    InternationalGiveAwayCheckers& g = g_ZU.m_internationalGiveAwayCheckers;
    GameScope scope(g);
    setUp(g, nullptr);
    XEngine& e = cktest::engine();
    e.startNewGame();
    e.m_moveIndex = 1;  // no random first move
    const int level = g.m_level;
    const bool book = e.m_useOpenings;
    g.m_level = 2;
    e.m_useOpenings = false;
    e.computer(MOVE_CLASSIFY);  // a hint: searched, not played
    g.m_level = level;
    e.m_useOpenings = book;
    ASSERT_GT(e.m_nodes, 100) << "searched below the root";
    setUp(g, "W:W32,45:B27");
    GAMEMOVE list[XEngine::MAX_MOVES];
    EXPECT_EQ(g.getListMoves(list, 0), 1);
}

// The options menu switches the killer rule for the game in progress; the stored option
// (the sub code) switches it too.
TEST(CheckersWide, KillerRuleMenu)
{
    InternationalCheckers& g = g_ZU.m_internationalCheckers;
    MyMenuP* menu = g.getGameMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->m_count, 1);
    MyMenuP* killer = menu->m_items[0].m_submenu;
    ASSERT_NE(killer, nullptr);
    EXPECT_EQ(killer->m_kind, 1);
    EXPECT_TRUE(killer->m_items[1].m_selected);
    MyMenuP* shown = MyMenuP::s_me;
    MyMenuP::s_me = killer;
    EXPECT_EQ(g.onCommand(0, &killer->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_TRUE(g.m_killer);
    EXPECT_EQ(g.getSubCode(), 0);
    g.getGameMenu();
    EXPECT_TRUE(killer->m_items[0].m_selected);
    EXPECT_EQ(g.onCommand(0, &killer->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_FALSE(g.m_killer);
    MyMenuP::s_me = shown;
    EXPECT_EQ(g.onCommand(0, &killer->m_items[0]), BaseGame::COMMAND_NOT_MINE);
    g.setSubCode(3);
    EXPECT_TRUE(g.m_killer);
    g.setSubCode(0);
    EXPECT_FALSE(g.m_killer);
}
