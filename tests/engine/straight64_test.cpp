// The orthogonal 8 x 8 checkers engine: start positions, the men's moves and captures of
// each variant, flying kings and their forbidden turn, the majority rule, marked captures.
#include <gtest/gtest.h>

#include <algorithm>

#include "checkers_testutil.h"
#include "engine/games/checkers/straight_variants_64.h"
#include "engine/zu.h"

using cktest::cellOf;
using cktest::GameScope;
using cktest::killsOf;
using cktest::mv;
using u64 = std::uint64_t;

namespace {

u64 bit(char const* name) { return u64(1) << cellOf(name); }

u64 rowCells(StraightCheckersBase64 const& g, STONE side, int row)
{
    return g.state().side[side] & (u64(0xFF) << (8 * row));
}

}  // namespace

TEST(Straight64Start, OpeningRulesAndDameo)
{
    TurkishCheckers& t = g_ZU.m_turkishCheckers;
    {
        GameScope scope(t);
        EXPECT_EQ(rowCells(t, 0, 1) >> 8, 0xFFu);  // Classic: rows 2 and 3
        EXPECT_EQ(rowCells(t, 0, 2) >> 16, 0xFFu);
        EXPECT_EQ(rowCells(t, 0, 0), 0u);
    }
    t.setSubCode(StraightCheckersBase64::RULE_TRIDENT);
    {
        GameScope scope(t);
        EXPECT_EQ(rowCells(t, 0, 0), 0xFFu);
        EXPECT_EQ(rowCells(t, 0, 1) >> 8, 0x99u);  // columns 0, 3, 4, 7
        EXPECT_EQ(rowCells(t, 0, 2) >> 16, 0x99u);
        EXPECT_EQ(rowCells(t, 1, 7) >> 56, 0xFFu);
        EXPECT_EQ(rowCells(t, 1, 6) >> 48, 0x99u);
        EXPECT_EQ(rowCells(t, 1, 5) >> 40, 0x99u);
        EXPECT_EQ(t.state().count[0], 16);
    }
    t.setSubCode(0);
    // A stored sub code keeps only the known rule bits.
    t.setSubCode(0x7FFF0000 | StraightCheckersBase64::RULE_PLANE);
    EXPECT_EQ(t.getSubCode(), StraightCheckersBase64::RULE_PLANE);
    t.setSubCode(0);

    DameoCheckers& d = g_ZU.m_dameoCheckers;
    GameScope scope(d);
    EXPECT_EQ(d.state().count[0], 18);
    EXPECT_EQ(d.state().count[1], 18);
    EXPECT_EQ(rowCells(d, 0, 0), 0xFFu);
    EXPECT_EQ(rowCells(d, 0, 1) >> 8, 0x7Eu);
    EXPECT_EQ(rowCells(d, 0, 2) >> 16, 0x3Cu);
    // A man moves over the line of own men in front of it.
    EXPECT_TRUE(d.quietTargets(cellOf("c1")) & bit("c4"));
    EXPECT_TRUE(d.quietTargets(cellOf("b1")) & bit("e4"));   // diagonally over c2 and d3
    EXPECT_FALSE(d.quietTargets(cellOf("c3")) & bit("b3"));  // sideways is no Dameo move
}

TEST(Straight64Rules, MenMovesAndCaptureDirections)
{
    {  // Ossetian men leap over one own piece.
        GameScope scope(g_ZU.m_ossetianCheckers);
        EXPECT_TRUE(g_ZU.m_ossetianCheckers.quietTargets(cellOf("a2")) & bit("a4"));
    }
    {  // Turkish and Armenian men never capture backwards; Croda and Dameo men do.
        for (StraightCheckersBase64* g : {static_cast<StraightCheckersBase64*>(&g_ZU.m_turkishCheckers),
                                          static_cast<StraightCheckersBase64*>(&g_ZU.m_armenianCheckers)}) {
            GameScope scope(*g);
            scope.setPosition("xd4 od3 oh8");
            EXPECT_TRUE(killsOf(*g, 0).empty()) << g->m_gameCode;
        }
        for (StraightCheckersBase64* g : {static_cast<StraightCheckersBase64*>(&g_ZU.m_crodaCheckers),
                                          static_cast<StraightCheckersBase64*>(&g_ZU.m_dameoCheckers)}) {
            GameScope scope(*g);
            scope.setPosition("xd4 od3 oh8");
            EXPECT_EQ(killsOf(*g, 0), (std::vector<std::pair<int, int>>{mv("d4", "d2")})) << g->m_gameCode;
        }
    }
    {  // Armenian men step diagonally forward too, Turkish men do not.
        GameScope scope(g_ZU.m_armenianCheckers);
        scope.setPosition("xd4 oh8");
        EXPECT_EQ(g_ZU.m_armenianCheckers.quietTargets(cellOf("d4")),
                  bit("d5") | bit("c4") | bit("e4") | bit("c5") | bit("e5"));
        GameScope turkish(g_ZU.m_turkishCheckers);
        turkish.setPosition("xd4 oh8");
        EXPECT_EQ(g_ZU.m_turkishCheckers.quietTargets(cellOf("d4")), bit("d5") | bit("c4") | bit("e4"));
    }
}

TEST(Straight64Rules, MajorityAndFlyingKings)
{
    {  // Turkish: the longest capture only, and a flying king does not turn back on its line.
        TurkishCheckers& g = g_ZU.m_turkishCheckers;
        GameScope scope(g);
        scope.setPosition("Xe4 od4 og4 oc6 oh8");
        EXPECT_EQ(killsOf(g, 0), (std::vector<std::pair<int, int>>{mv("e4", "c4")}));
        EXPECT_EQ(scope.play("e4", "c4"), MOVE_AGAIN);
        EXPECT_EQ(scope.cell("d4")->m_stone, STONE_FREE);  // taken at once
        EXPECT_EQ(killsOf(g, 0), (std::vector<std::pair<int, int>>{mv("c4", "c7"), mv("c4", "c8")}));
        EXPECT_EQ(scope.play("c4", "c8"), MOVE_DONE);
        EXPECT_EQ(scope.cell("g4")->m_stone, 1);
    }
    {  // A man capturing backwards onto its own first row is measured as a man, not a king.
        CrodaCheckers& g = g_ZU.m_crodaCheckers;
        GameScope scope(g);
        scope.setPosition("xc3 oc2 of1 xh4 oh5 og6 oa8");
        EXPECT_EQ(killsOf(g, 0), (std::vector<std::pair<int, int>>{mv("h4", "h6")}));
    }
    {  // Ossetian: no majority, a single capture may be chosen next to a double one.
        OssetianCheckers& g = g_ZU.m_ossetianCheckers;
        GameScope scope(g);
        scope.setPosition("xc3 oc4 od5 ob3 oh8");
        EXPECT_EQ(killsOf(g, 0), (std::vector<std::pair<int, int>>{mv("c3", "a3"), mv("c3", "c5")}));
        GameScope turkish(g_ZU.m_turkishCheckers);
        turkish.setPosition("xc3 oc4 od5 ob3 oh8");
        EXPECT_EQ(killsOf(g_ZU.m_turkishCheckers, 0), (std::vector<std::pair<int, int>>{mv("c3", "c5")}));
    }
}

TEST(Straight64Rules, MarkedCapturesAndCrowning)
{
    {  // Croda: the pieces taken stay until the capture ends.
        GameScope scope(g_ZU.m_crodaCheckers);
        scope.setPosition("xc3 oc4 od5 oh8");
        EXPECT_EQ(scope.play("c3", "c5"), MOVE_AGAIN);
        EXPECT_EQ(scope.cell("c4")->m_stone, 8);
        EXPECT_EQ(scope.play("c5", "e5"), MOVE_DONE);
        EXPECT_EQ(scope.cell("c4")->m_stone, STONE_FREE);
        EXPECT_EQ(scope.cell("d5")->m_stone, STONE_FREE);
        EXPECT_TRUE(cktest::cellsAgree(g_ZU.m_crodaCheckers.state()));
    }
    const char* lastRow = "xc6 oc7 od8 oa2";
    {  // Croda: a capture onto the last row ends there and the man stays a man.
        GameScope scope(g_ZU.m_crodaCheckers);
        scope.setPosition(lastRow);
        EXPECT_EQ(scope.play("c6", "c8"), MOVE_DONE);
        EXPECT_EQ(scope.cell("c8")->m_type, 0);
        EXPECT_EQ(scope.cell("d8")->m_stone, 1);
    }
    {  // Dameo: crowned, and the capture ends there.
        GameScope scope(g_ZU.m_dameoCheckers);
        scope.setPosition(lastRow);
        EXPECT_EQ(scope.play("c6", "c8"), MOVE_DONE);
        EXPECT_EQ(scope.cell("c8")->m_type, 1);
    }
    {  // Turkish: crowned and goes on as a king.
        GameScope scope(g_ZU.m_turkishCheckers);
        scope.setPosition("xc6 oc7 oe8 oa2");
        EXPECT_EQ(scope.play("c6", "c8"), MOVE_AGAIN);
        EXPECT_EQ(scope.cell("c8")->m_type, 1);
        EXPECT_EQ(scope.play("c8", "f8"), MOVE_DONE);
    }
}

TEST(Straight64List, WinsAndTheRandomFirstMove)
{
    GAMEMOVE list[XEngine::MAX_MOVES];
    TurkishCheckers& g = g_ZU.m_turkishCheckers;
    {
        GameScope scope(g);
        scope.setPosition("xc3 oc4 oh8");
        ASSERT_EQ(g.getListMoves(list, 0), 1);
        EXPECT_EQ(list[0].active, 1);
        EXPECT_EQ(scope.play("c3", "c5"), MOVE_DONE);  // h8 still moves
    }
    {
        GameScope scope(g);
        scope.setPosition("xc3 oc4");
        ASSERT_EQ(g.getListMoves(list, 0), -2);
        EXPECT_EQ(list[0].to, cellOf("c5"));
        EXPECT_EQ(scope.play("c3", "c5"), MOVE_WON);
    }
    {
        GameScope scope(g);
        cktest::engine().m_moveIndex = 0;
        cktest::board().m_setupState = 0;
        EXPECT_EQ(g.getListMoves(list, 0), 1);
        cktest::board().m_setupState = 2;  // from a set-up position the move is searched
        EXPECT_EQ(g.getListMoves(list, 0), 8);
    }
}

TEST(Straight64Setup, RefusedPositions)
{
    TurkishCheckers& g = g_ZU.m_turkishCheckers;
    GameScope scope(g);
    BaseBoard& b = cktest::board();
    auto accepted = [&](std::initializer_list<std::pair<char const*, STONE>> pieces) {
        for (int i = 0; i < 64; ++i) {
            b.m_cells[i].m_stone = STONE_FREE;
            b.m_cells[i].m_type = 0;
        }
        for (auto const& p : pieces)
            b.m_cells[cellOf(p.first)].m_stone = p.second;
        return g.isSetupModeDone();
    };
    EXPECT_TRUE(accepted({{"c3", 0}, {"c6", 1}}));
    EXPECT_FALSE(accepted({{"c3", 0}}));             // one side empty
    EXPECT_FALSE(accepted({{"c8", 0}, {"c6", 1}}));  // an uncrowned man on its last row
    EXPECT_FALSE(accepted({{"c3", 0}, {"c6", 8}}));  // a captured-piece mark
}
