// The diagonal 8 x 8 checkers engine: perft against the published counts, the rules the
// variants differ in, capture chains on the cells, the evaluation and the move list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "checkers_testutil.h"
#include "engine/games/checkers/checkers_variants_64.h"
#include "engine/zu.h"

using cktest::cellOf;
using cktest::GameScope;
using cktest::killsOf;
using cktest::mv;
using u64 = std::uint64_t;

// Published perft counts from the start position (capture chains are one turn).
TEST(Checkers64Perft, MatchesPublishedCounts)
{
    struct Case {
        CheckersBase64* game;
        std::vector<u64> counts;
    };
    const Case cases[] = {
        {&g_ZU.m_americanCheckers, {7, 49, 302, 1469, 7361, 36768, 179740, 845931}},
        {&g_ZU.m_brazilianCheckers, {7, 49, 302, 1469, 7473}},
        {&g_ZU.m_russianCheckers, {7, 49, 302, 1469, 7482, 37986}},
        // Italian agrees with the full Italian rules while no king has appeared.
        {&g_ZU.m_italianCheckers, {7, 49, 302, 1469, 7361, 36473, 177532, 828783}},
    };
    for (Case const& c : cases) {
        GameScope scope(*c.game);
        for (std::size_t d = 0; d < c.counts.size(); ++d)
            EXPECT_EQ(c.game->perft(0, static_cast<int>(d) + 1), c.counts[d])
                << c.game->m_gameCode << " depth " << d + 1;
    }
}

TEST(Checkers64Start, ThreeSetupKindsAndSquareColours)
{
    auto count = [](STONE s) {
        int n = 0;
        for (int i = 0; i < 64; ++i)
            n += cktest::board().m_cells[i].m_stone == s;
        return n;
    };
    {
        GameScope scope(g_ZU.m_diagonalCheckers);
        EXPECT_EQ(count(0), 12);
        EXPECT_EQ(count(1), 12);
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(cktest::board().m_cells[9 * r].m_stone, STONE_FREE);
    }
    {
        GameScope scope(g_ZU.m_thaiCheckers);
        EXPECT_EQ(count(0), 8);
        EXPECT_EQ(count(1), 8);
    }
    {
        GameScope scope(g_ZU.m_italianCheckers);
        EXPECT_EQ(count(0), 12);
        EXPECT_EQ(scope.cell("b1")->m_stone, 0);  // (row + column) odd
        EXPECT_EQ(scope.cell("a1")->m_available, CELL_NEVER_AVAILABLE);
    }
    // Triangles: 9 men a side on the squares of parity 0, 12 on those of parity 1.
    struct Triangles : CheckersBase64 {
        explicit Triangles(int parity)
        {
            m_gameCode = 9101 + parity;
            m_setupKind = 1;
            m_parity = parity;
        }
    };
    for (int parity = 0; parity < 2; ++parity) {
        Triangles game(parity);
        GameScope scope(game);
        EXPECT_EQ(count(0), parity == 0 ? 9 : 12);
        EXPECT_EQ(count(1), parity == 0 ? 9 : 12);
    }
}

// A chain keeps the pieces it has taken on the board (stones 7 / 8) until it ends.
TEST(Checkers64Chain, CapturedPiecesStayUntilTheChainEnds)
{
    GameScope scope(g_ZU.m_russianCheckers);
    scope.setPosition("xc3 od4 of6 oa7");
    EXPECT_EQ(scope.play("c3", "e5"), MOVE_AGAIN);
    EXPECT_EQ(scope.cell("d4")->m_stone, 8);
    // Another piece cannot be selected while the chain goes on.
    EXPECT_EQ(g_ZU.m_russianCheckers.onSelectCell(scope.cell("a7"), 1), 0);
    EXPECT_EQ(scope.play("e5", "g7"), MOVE_DONE);
    EXPECT_EQ(scope.cell("d4")->m_stone, STONE_FREE);
    EXPECT_EQ(scope.cell("f6")->m_stone, STONE_FREE);
    EXPECT_EQ(scope.cell("g7")->m_stone, 0);
    EXPECT_TRUE(cktest::cellsAgree(g_ZU.m_russianCheckers.state()));
    EXPECT_EQ(g_ZU.m_russianCheckers.state().key, g_ZU.m_russianCheckers.getHashKey());
}

TEST(Checkers64Chain, CrowningInACapture)
{
    const char* position = "xb6 oc7 oe7 oa5";
    {  // Russian: crowned at once, goes on as a king.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition(position);
        EXPECT_EQ(scope.play("b6", "d8"), MOVE_AGAIN);
        EXPECT_EQ(scope.cell("d8")->m_type, 1);
        EXPECT_EQ(scope.play("d8", "h4"), MOVE_DONE);
        EXPECT_EQ(scope.cell("h4")->m_type, 1);
    }
    {  // American: the capture ends on the crowning row.
        GameScope scope(g_ZU.m_americanCheckers);
        scope.setPosition(position);
        EXPECT_EQ(scope.play("b6", "d8"), MOVE_DONE);
        EXPECT_EQ(scope.cell("d8")->m_type, 1);
        EXPECT_EQ(scope.cell("e7")->m_stone, 1);
    }
    {  // Brazilian: goes on as a man, crowned only when the chain ends on the row.
        GameScope scope(g_ZU.m_brazilianCheckers);
        scope.setPosition(position);
        EXPECT_EQ(scope.play("b6", "d8"), MOVE_AGAIN);
        EXPECT_EQ(scope.cell("d8")->m_type, 0);
        EXPECT_EQ(scope.play("d8", "g5"), MOVE_REJECTED);  // a man lands right behind
        EXPECT_EQ(scope.play("d8", "f6"), MOVE_DONE);
        EXPECT_EQ(scope.cell("f6")->m_type, 0);
    }
    {  // Brazilian: a chain that ends on the crowning row crowns.
        GameScope scope(g_ZU.m_brazilianCheckers);
        scope.setPosition("xb6 oc7 oa5");
        EXPECT_EQ(scope.play("b6", "d8"), MOVE_DONE);
        EXPECT_EQ(scope.cell("d8")->m_type, 1);
    }
}

TEST(Checkers64Rules, CaptureRules)
{
    {  // Most pieces: the one-piece capture is not offered next to a two-piece one.
        GameScope scope(g_ZU.m_brazilianCheckers);
        scope.setPosition("xc3 od4 of6 ob4 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_brazilianCheckers, 0), (std::vector<std::pair<int, int>>{mv("c3", "e5")}));
    }
    {  // Free choice.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("xc3 od4 of6 ob4 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_russianCheckers, 0),
                  (std::vector<std::pair<int, int>>{mv("c3", "a5"), mv("c3", "e5")}));
    }
    {  // Equal lengths are both offered.
        GameScope scope(g_ZU.m_brazilianCheckers);
        scope.setPosition("xc3 od4 ob4 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_brazilianCheckers, 0).size(), 2u);
    }
    {  // Argentinian: a king that lands right behind is measured like any capture.
        GameScope scope(g_ZU.m_argentinianCheckers);
        scope.setPosition("Xa1 xa3 oc3 ob4 od6 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_argentinianCheckers, 0), (std::vector<std::pair<int, int>>{mv("a3", "c5")}));
    }
    {  // Spanish: of equal lengths, the one taking a king.
        GameScope scope(g_ZU.m_spanishCheckers);
        scope.setPosition("xc3 Od4 ob4 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_spanishCheckers, 0), (std::vector<std::pair<int, int>>{mv("c3", "e5")}));
    }
}

TEST(Checkers64Rules, KingsAndVictims)
{
    {  // A flying king must land where it can capture again.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("Xa1 oc3 of4 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_russianCheckers, 0), (std::vector<std::pair<int, int>>{mv("a1", "e5")}));
    }
    {  // Without a further capture it may land on any free square behind.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("Xa1 oc3 oa7");
        EXPECT_EQ(killsOf(g_ZU.m_russianCheckers, 0).size(), 5u);
    }
    {  // German kings land right behind the piece they take.
        GameScope scope(g_ZU.m_germanCheckers);
        scope.setPosition("Xa1 oc3 oa7");
        EXPECT_EQ(killsOf(g_ZU.m_germanCheckers, 0), (std::vector<std::pair<int, int>>{mv("a1", "d4")}));
    }
    {  // Czech: a king that can capture leaves the men no capture.
        GameScope scope(g_ZU.m_czechCheckers);
        scope.setPosition("Xa1 oc3 xa3 ob4 oa7");
        EXPECT_EQ(killsOf(g_ZU.m_czechCheckers, 0).size(), 5u);
        for (auto const& m : killsOf(g_ZU.m_czechCheckers, 0))
            EXPECT_EQ(m.first, cellOf("a1"));
    }
    {  // Italian men do not take kings.
        GameScope scope(g_ZU.m_italianCheckers);
        scope.setPosition("xc2 Od3 ob7");
        EXPECT_TRUE(killsOf(g_ZU.m_italianCheckers, 0).empty());
    }
    {  // A piece taken by the chain blocks its line: the king cannot come back over it.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("Xb2 oc3 oe3 oa7");
        EXPECT_EQ(scope.play("b2", "d4"), MOVE_AGAIN);
        CheckerMove64 list[CheckersBase64::MAX_KILLS];
        const int n = g_ZU.m_russianCheckers.getKills(0, list);
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(list[i].captured, cellOf("e3"));
    }
}

TEST(Checkers64Rules, DemotedKingAndGameEnds)
{
    {  // Northern Checkers: a taken king comes back as a man of its side.
        GameScope scope(g_ZU.m_northCheckers);
        scope.setPosition("xc3 Od4 oa7");
        EXPECT_EQ(scope.play("c3", "e5"), MOVE_DONE);
        EXPECT_EQ(scope.cell("d4")->m_stone, 1);
        EXPECT_EQ(scope.cell("d4")->m_type, 0);
        EXPECT_EQ(g_ZU.m_northCheckers.state().key, g_ZU.m_northCheckers.getHashKey());
    }
    {  // Give-away: taking the opponent's last piece loses.
        GameScope scope(g_ZU.m_russianGiveAwayCheckers);
        scope.setPosition("xc3 od4");
        EXPECT_EQ(scope.play("c3", "e5"), MOVE_LOST);
    }
    {  // Ordinary rules: the same capture wins.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("xc3 od4");
        EXPECT_EQ(scope.play("c3", "e5"), MOVE_WON);
    }
    {  // Double move: a first half-move after which the mover is stuck loses.
        GameScope scope(g_ZU.m_russian2StepCheckers);
        scope.setPosition("xa5 oa7 oc7 od8");
        EXPECT_EQ(scope.play("a5", "b6"), MOVE_LOST);
    }
    {  // Double move: the same side moves twice.
        GameScope scope(g_ZU.m_russian2StepCheckers);
        scope.setPosition("xc3 xg3 oa7 oh8");
        EXPECT_EQ(scope.play("c3", "d4"), MOVE_AGAIN);
        EXPECT_EQ(scope.play("g3", "h4"), MOVE_DONE);
    }
}

TEST(Checkers64Setup, RefusedPositions)
{
    GameScope scope(g_ZU.m_russianCheckers);
    CheckersBase64& g = g_ZU.m_russianCheckers;
    auto accepted = [&](std::string const& pieces) {
        BaseBoard& b = cktest::board();
        for (int i = 0; i < 64; ++i) {
            b.m_cells[i].m_stone = STONE_FREE;
            b.m_cells[i].m_type = 0;
        }
        std::istringstream in(pieces);
        std::string t;
        while (in >> t) {
            CELL& c = b.m_cells[cellOf(t.substr(1))];
            c.m_stone = t[0] == 'x' || t[0] == 'X' ? 0 : 1;
            c.m_type = t[0] == 'X' || t[0] == 'O' ? 1 : 0;
        }
        return g.isSetupModeDone();
    };
    EXPECT_TRUE(accepted("xc3 of6"));
    EXPECT_TRUE(accepted("Xb8 Oa1"));
    EXPECT_FALSE(accepted("xb8 of6"));  // a man on its crowning row
    EXPECT_FALSE(accepted("xc3 oa1"));
    EXPECT_FALSE(accepted("xc3"));                                                      // one side empty
    EXPECT_FALSE(accepted("xb3 of6"));                                                  // not a playable square
    EXPECT_FALSE(accepted("xa1 xc1 xe1 xg1 xb2 xd2 xf2 xh2 xa3 xc3 xe3 xg3 xb4 of6"));  // 13 pieces
}

TEST(Checkers64Eval, SymmetryAndKingEndings)
{
    CheckersBase64& g = g_ZU.m_russianCheckers;
    GameScope scope(g);
    scope.setPosition("xc3 xe3 Xd4 of6 oh6 Ob8");
    EXPECT_EQ(g.eval(1), -g.eval(0));
    // The lone stones weights are read by no term.
    const double before = g.eval(0);
    for (int i = 0; i < 5; ++i)
        g.m_weights[CheckersBase64::W_LONE * 5 + i] += 1000;
    EXPECT_EQ(g.eval(0), before);
    for (int i = 0; i < 5; ++i)
        g.m_weights[CheckersBase64::W_LONE * 5 + i] -= 1000;

    // Three kings against one: a pattern, the long diagonal, and no king off it.
    const int L = XBase::me()->m_engine.m_searchLevel;
    EXPECT_EQ(g.trPetrov(18, 20, 43, 59, true), 40 + 20000 + 200 * L);
    EXPECT_EQ(g.trPetrov(18, 20, 43, 59, false), -(40 + 20000 + 200 * L));
    EXPECT_EQ(g.trPetrov(18, 20, 43, 36, true), 0);
    EXPECT_EQ(g.trPetrov(2, 4, 6, 13, true), -20000);

    // Only flying-king variants use the patterns.
    scope.setPosition("Xc3 Xe3 Xd6 Od8");  // cells 18, 20, 43 against 59
    EXPECT_GT(g.eval(0), 20000);
    GameScope american(g_ZU.m_americanCheckers);
    american.setPosition("Xc3 Xe3 Xd6 Od8");
    EXPECT_LT(g_ZU.m_americanCheckers.eval(0), 20000);
}

TEST(Checkers64Eval, SideOneReadsTheTurnedTables)
{
    CheckersBase64& g = g_ZU.m_americanCheckers;
    GameScope scope(g);
    EXPECT_EQ(g.m_manTable[1][0], g.m_manTable[0][63]);
    EXPECT_EQ(g.m_kingTable[1][7], g.m_kingTable[0][56]);
    // Mirror a position through the centre with the colours swapped: the score turns over.
    scope.setPosition("xc3 xe1 Xd4 of6");
    const double v = g.eval(0);
    scope.setPosition("of6 od8 Oe5 xc3");
    EXPECT_EQ(g.eval(1), v);
}

TEST(Checkers64Weights, DefaultsComeBackAfterASetIsInForce)
{
    CheckersBase64& g = g_ZU.m_brazilianCheckers;
    ASSERT_EQ(g.m_vecEAttributes.size(), 60u);
    EXPECT_EQ(g.m_vecEAttributes[5].m_name, "Total queens, step - 1");
    EXPECT_EQ(g.m_vecEAttributes[6].m_default, 890);
    EXPECT_EQ(g.m_vecEAttributes[7].m_default, 820);
    const double original = g.m_weights[0];
    for (EvalAttribute& a : g.m_vecEAttributes)
        a.m_value[1] = 7;
    g.setEV(1);
    EXPECT_EQ(g.m_weights[0], 7);
    g.setDefaultEvaluationValues(-1);
    EXPECT_EQ(g.m_vecEAttributes[0].m_value[1], 220);
    g.setEV(0);
    EXPECT_EQ(g.m_weights[0], original);
}

TEST(Checkers64List, FirstMoveIsRandomOnlyAtTheStart)
{
    CheckersBase64& g = g_ZU.m_russianCheckers;
    GameScope scope(g);
    GAMEMOVE list[XEngine::MAX_MOVES];
    cktest::engine().m_moveIndex = 0;
    cktest::board().m_setupState = 0;
    const int n = g.getListMoves(list, 0);
    ASSERT_EQ(n, 7);
    EXPECT_EQ(std::count_if(list, list + n, [](GAMEMOVE const& m) { return m.value == 8000.0; }), 1);
    cktest::engine().m_moveIndex = 1;
    const int again = g.getListMoves(list, 0);
    EXPECT_EQ(std::count_if(list, list + again, [](GAMEMOVE const& m) { return m.value == 8000.0; }), 0);
    // Diagonal checkers never draws its first move.
    GameScope diagonal(g_ZU.m_diagonalCheckers);
    cktest::engine().m_moveIndex = 0;
    cktest::board().m_setupState = 0;
    const int d = g_ZU.m_diagonalCheckers.getListMoves(list, 0);
    EXPECT_EQ(std::count_if(list, list + d, [](GAMEMOVE const& m) { return m.value == 8000.0; }), 0);
}

TEST(Checkers64List, WinsAndGiveAwayLosses)
{
    GAMEMOVE list[XEngine::MAX_MOVES];
    {  // A move that leaves the opponent without a move is returned alone.
        GameScope scope(g_ZU.m_russianCheckers);
        scope.setPosition("xc3 xa3 od4");
        EXPECT_EQ(g_ZU.m_russianCheckers.getListMoves(list, 0), -2);
        EXPECT_EQ(list[0].from, cellOf("c3"));
        EXPECT_EQ(list[0].to, cellOf("e5"));
    }
    {  // Give-away: when every move leaves the opponent stuck, all of them lose; at the
        // root they are still listed, as one of them must be played.
        GameScope scope(g_ZU.m_russianGiveAwayCheckers);
        scope.setPosition("xc3 od4");
        cktest::engine().m_searchLevel = 19;
        EXPECT_EQ(g_ZU.m_russianGiveAwayCheckers.getListMoves(list, 0), -3);
        cktest::engine().m_searchLevel = XEngine::ROOT_LEVEL;
        ASSERT_EQ(g_ZU.m_russianGiveAwayCheckers.getListMoves(list, 0), 1);
        EXPECT_EQ(list[0].value, -(WIN_VALUE + XEngine::ROOT_LEVEL));
    }
    {  // Give-away: a losing move is dropped next to a good one.
        GameScope scope(g_ZU.m_russianGiveAwayCheckers);
        scope.setPosition("xc3 xa1 od6");
        const int n = g_ZU.m_russianGiveAwayCheckers.getListMoves(list, 0);
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; ++i)
            EXPECT_GT(list[i].value, -WIN_VALUE);
    }
}

// Give-away: a side whose every move loses still has to play one of them, and the search
// plays it.
TEST(Checkers64Search, ALostGiveAwayRootStillPlaysAMove)
{
    const struct {
        const char* position;
        std::vector<std::string> moves;  // from and to of each losing move
    } cases[] = {
        {"xc3 od4", {"c3e5"}},
        {"xc3 xa3 ob4", {"c3a5", "a3c5"}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.position);
        GameScope scope(g_ZU.m_russianGiveAwayCheckers);
        scope.setPosition(c.position);
        XEngine& e = cktest::engine();
        e.m_side = 0;
        EXPECT_EQ(e.search(3), -(WIN_VALUE + XEngine::ROOT_LEVEL));
        EXPECT_GE(e.m_rootCandidates, 1);
        BaseBoard& b = cktest::board();
        ASSERT_TRUE(b.m_to && b.m_from);
        const bool listed = std::any_of(c.moves.begin(), c.moves.end(), [&](std::string const& m) {
            return b.m_from == scope.cell(m.substr(0, 2)) && b.m_to == scope.cell(m.substr(2, 2));
        });
        EXPECT_TRUE(listed);
    }
}

// A position that comes up for the third time with the same side to move draws the game.
TEST(Checkers64Rules, ThirdRepetitionDraws)
{
    GameScope scope(g_ZU.m_americanCheckers);
    scope.setPosition("Xa1 Oh8");
    XEngine& e = cktest::engine();
    e.m_moveIndex = e.m_moveCount = 0;
    e.m_animate = false;
    e.m_interactive = false;
    char const* cycle[4][2] = {{"a1", "b2"}, {"h8", "g7"}, {"b2", "a1"}, {"g7", "h8"}};
    MoveCode code = MOVE_DONE;
    int moves = 0;
    while (code == MOVE_DONE && moves < 20) {
        char const* const* m = cycle[moves % 4];
        code = e.doMove(MOVE_REAL, scope.cell(m[1]), scope.cell(m[0]));
        ++moves;
    }
    e.m_animate = true;
    e.m_interactive = true;
    EXPECT_EQ(code, MOVE_DRAWN);
    EXPECT_EQ(moves, 9);
}
