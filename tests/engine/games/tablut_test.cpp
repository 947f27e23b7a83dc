// Tablut: escapes, enclosures and captures, the refused third repetition, the long-game
// draw, and the computer playing itself.
#include <gtest/gtest.h>

#include "engine/games/tablut/tablut.h"
#include "engine/zu.h"
#include "playTest.h"

using playtest::board;
using playtest::engine;
using playtest::GameScope;

namespace {

// The single game object inside g_ZU, shared by the tests here, so a field changed on it, such as
// m_corner, stays changed after a test unless it is put back.
Tablut& game() { return g_ZU.m_tablut; }

// Cell index on the 9 x 9 board, counted row by row from 0: rc(2, 3) is 2 * 9 + 3 = 21. Nothing
// checks the range, so a column of 9 would land on the next row.
int rc(int row, int col) { return row * 9 + col; }

// Builds a position on an emptied board and returns the verdict of isSetupModeDone, so it serves
// both to start a case and to expect a refusal. Pieces are written in the order king, defenders,
// attackers; a cell named twice keeps the last one.
bool setUp(int king, std::vector<int> const& defenders, std::vector<int> const& attackers, STONE side)
{
    BaseBoard& b = board();
    // Stone and type are both cleared, or the king type of the case before would stay behind on
    // its cell.
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = STONE_FREE;
        b.m_cells[i].m_type = 0;
    }
    // The king belongs to side 0 like the defenders; only the type tells them apart.
    b.m_cells[king].m_stone = 0;
    b.m_cells[king].m_type = Tablut::KING;
    for (int c : defenders) {
        b.m_cells[c].m_stone = 0;
        b.m_cells[c].m_type = Tablut::MAN;
    }
    for (int c : attackers) {
        b.m_cells[c].m_stone = 1;
        b.m_cells[c].m_type = Tablut::MAN;
    }
    b.m_setupState = 2;
    engine().m_side = side;
    return game().isSetupModeDone();
}

// Puts the corner option back when a test ends, also when a failed ASSERT leaves the test body
// early. Declared ahead of the GameScope, it is destroyed after it.
class CornerScope {
public:
    CornerScope() : m_saved(game().m_corner) {}
    ~CornerScope() { game().m_corner = m_saved; }

private:
    bool m_saved;
};

}  // namespace

// Side 0 counts 9 pieces because the king is one of them. The key held in the record must agree
// with what getHashKey returns, a check repeated below after accepted moves.
TEST(Tablut, TheStartPosition)
{
    GameScope scope(game());
    EXPECT_EQ(board().cell(Tablut::THRONE)->m_type, Tablut::KING);
    EXPECT_EQ(game().record().pieces[0], 9);
    EXPECT_EQ(game().record().pieces[1], 16);
    EXPECT_EQ(board().cell(Tablut::THRONE)->m_mark, 1);
    EXPECT_EQ(game().record().key, game().getHashKey());
}

// Each case tries its move twice from the same position: first with MOVE_CLASSIFY, which must give
// the code and change nothing, then played for real, which must give the same code. The single
// positions after the table cover captures that need a second look at the board, and refused
// set-ups.
TEST(Tablut, RuleCases)
{
    CornerScope corner;
    GameScope scope(game());
    struct Case {
        char const* what;
        bool corner;
        int king;
        // Cells of the defenders and of the attackers. The king is not among them.
        std::vector<int> d, a;
        STONE side;
        int from, to;
        MoveCode code;
        std::vector<int> gone;  // cells emptied by a capture
    } const cases[] = {
        {"the king reaching an edge cell wins", false, rc(2, 2), {}, {rc(6, 6)}, 0, rc(2, 2), rc(0, 2), MOVE_WON, {}},
        {"with the corner option an edge cell does not",
         true,
         rc(2, 2),
         {},
         {rc(6, 6)},
         0,
         rc(2, 2),
         rc(0, 2),
         MOVE_DONE,
         {}},
        {"with the corner option a corner wins", true, rc(0, 2), {}, {rc(6, 6)}, 0, rc(0, 2), rc(0, 0), MOVE_WON, {}},
        {"the fourth attacker around the king wins",
         false,
         rc(2, 2),
         {},
         {rc(1, 2), rc(3, 2), rc(2, 1), rc(2, 5)},
         1,
         rc(2, 5),
         rc(2, 3),
         MOVE_WON,
         {}},
        {"the edge closes a side",
         true,
         rc(0, 3),
         {},
         {rc(0, 2), rc(1, 3), rc(0, 6)},
         1,
         rc(0, 6),
         rc(0, 4),
         MOVE_WON,
         {}},
        {"the throne closes a side",
         false,
         rc(3, 4),
         {},
         {rc(2, 4), rc(3, 3), rc(3, 7)},
         1,
         rc(3, 7),
         rc(3, 5),
         MOVE_WON,
         {}},
        {"a defender's move never wins for the attackers",
         false,
         rc(2, 2),
         {rc(6, 2)},
         {rc(1, 2), rc(3, 2), rc(2, 1), rc(2, 3)},
         0,
         rc(6, 2),
         rc(6, 3),
         MOVE_DONE,
         {}},
        {"an attacker takes a defender",
         false,
         rc(6, 6),
         {rc(2, 3)},
         {rc(2, 2), rc(2, 7)},
         1,
         rc(2, 7),
         rc(2, 4),
         MOVE_DONE,
         {rc(2, 3)}},
        {"an attacker between a defender and the king is not taken",
         false,
         rc(2, 2),
         {rc(5, 4)},
         {rc(2, 3), rc(7, 7)},
         0,
         rc(5, 4),
         rc(2, 4),
         MOVE_DONE,
         {}},
        {"... nor by the king's move",
         false,
         rc(2, 1),
         {},
         {rc(2, 3), rc(2, 4), rc(7, 7)},
         0,
         rc(2, 1),
         rc(2, 2),
         MOVE_DONE,
         {}},
        {"no piece onto the empty throne",
         false,
         rc(2, 2),
         {rc(4, 0)},
         {rc(7, 7)},
         0,
         rc(4, 0),
         Tablut::THRONE,
         MOVE_REJECTED,
         {}},
        {"pieces pass over the empty throne",
         false,
         rc(2, 2),
         {rc(4, 1)},
         {rc(7, 7)},
         0,
         rc(4, 1),
         rc(4, 6),
         MOVE_DONE,
         {}},
        {"the king may not go back onto the throne",
         false,
         rc(4, 2),
         {},
         {rc(7, 7)},
         0,
         rc(4, 2),
         Tablut::THRONE,
         MOVE_REJECTED,
         {}},
        {"a rook move stops before a piece",
         false,
         rc(2, 2),
         {rc(5, 1)},
         {rc(5, 5)},
         0,
         rc(5, 1),
         rc(5, 6),
         MOVE_REJECTED,
         {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The option goes in before setUp because the set-up is judged under it: a king on the
        // edge cell rc(0, 3) is accepted with the corner option, while one on rc(0, 4) is refused
        // further down without it.
        game().m_corner = c.corner;
        ASSERT_TRUE(setUp(c.king, c.d, c.a, c.side)) << board().prompt();
        const std::string before = scope.position();
        // onMove takes the target cell first and the origin second, the other way round from play.
        EXPECT_EQ(game().onMove(MOVE_CLASSIFY, board().cell(c.to), board().cell(c.from)), c.code);
        EXPECT_EQ(scope.position(), before);
        EXPECT_EQ(scope.play(c.from, c.to), c.code);
        for (int g : c.gone)
            EXPECT_TRUE(board().cell(g)->isFree()) << g;
        // An empty gone list would check nothing by itself, so the pieces are counted instead: the
        // king plus those set up. With one defender and two attackers the two counts must still
        // add up to 4.
        if (c.code == MOVE_DONE && c.gone.empty()) {
            EXPECT_EQ(game().record().pieces[0] + game().record().pieces[1],
                      1 + static_cast<int>(c.d.size() + c.a.size()))
                << "nothing taken";
        }
        if (c.code != MOVE_REJECTED) {
            EXPECT_EQ(game().record().key, game().getHashKey());
        }
    }
    // A defender moving between two attackers is not taken; a capture needs the mover.
    game().m_corner = false;
    ASSERT_TRUE(setUp(rc(6, 6), {rc(3, 3)}, {rc(2, 2), rc(2, 4)}, 0));
    EXPECT_EQ(scope.play(rc(3, 3), rc(2, 3)), MOVE_DONE);
    EXPECT_EQ(board().cell(rc(2, 3))->m_stone, 0);
    // A defender takes an attacker against another defender.
    ASSERT_TRUE(setUp(rc(6, 6), {rc(2, 2), rc(3, 4)}, {rc(2, 3), rc(7, 7)}, 0));
    // The step up to rc(2, 4) puts the attacker on rc(2, 3) between this defender and the one on
    // rc(2, 2). Of the two attackers only the one on rc(7, 7) is left.
    EXPECT_EQ(scope.play(rc(3, 4), rc(2, 4)), MOVE_DONE);
    EXPECT_TRUE(board().cell(rc(2, 3))->isFree());
    EXPECT_EQ(game().record().pieces[1], 1);
    // Refused set-ups.
    EXPECT_FALSE(setUp(rc(0, 4), {}, {rc(7, 7)}, 0)) << "the king on the edge";
    EXPECT_FALSE(setUp(rc(2, 2), {Tablut::THRONE}, {rc(7, 7)}, 0)) << "a defender on the throne";
    ASSERT_TRUE(setUp(rc(2, 2), {}, {rc(7, 7)}, 0));
    // setUp gives attackers the MAN type only, so this king is written by hand onto an accepted
    // board and the check is called again directly.
    board().cell(rc(5, 5))->m_stone = 1;
    board().cell(rc(5, 5))->m_type = Tablut::KING;
    EXPECT_FALSE(game().isSetupModeDone()) << "an attacking king";
}

// Two positions, each set up afresh: one for the repetition rule, one for the move limit.
TEST(Tablut, AThirdRepetitionIsRefusedAndTheLongGameDraws)
{
    GameScope scope(game());
    ASSERT_TRUE(setUp(rc(2, 2), {rc(6, 1)}, {rc(7, 7)}, 0));
    // Each side steps one cell aside and back again, so after four moves the set-up stands on the
    // board once more.
    const std::pair<int, int> cycle[4] = {
        {rc(6, 1), rc(6, 2)}, {rc(7, 7), rc(7, 6)}, {rc(6, 2), rc(6, 1)}, {rc(7, 6), rc(7, 7)}};
    // Two full rounds are accepted. The position after move 1 comes back after move 5, and move 9
    // would bring it a third time. Move 8 is still expected to pass, although it shows the set-up
    // position again after the set-up itself and move 4.
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(scope.play(cycle[i % 4].first, cycle[i % 4].second), MOVE_DONE) << i;
    EXPECT_EQ(scope.play(cycle[0].first, cycle[0].second), MOVE_REJECTED) << "the third time";
    std::vector<GAMEMOVE> moves;
    engine().resetMoveGroups();
    GAMEMOVE list[XEngine::MAX_MOVES];
    // The move just refused must be missing from the generated list too, so that the list and the
    // played move follow the same rule.
    const int n = game().getListMoves(list, 0);
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(list[i].from == cycle[0].first && list[i].to == cycle[0].second) << "never listed";
    EXPECT_EQ(scope.play(rc(6, 1), rc(6, 3)), MOVE_DONE) << "another move is fine";

    ASSERT_TRUE(setUp(rc(2, 2), {rc(6, 1)}, {rc(7, 7)}, 0));
    // The counter is set by hand, after setUp, to spare playing all the moves up to the limit. The
    // next move is an ordinary one that ends the game only because of the count.
    engine().m_moveIndex = Tablut::MAX_MOVES_PLAYED;
    EXPECT_EQ(scope.play(rc(6, 1), rc(6, 3)), MOVE_DRAWN) << "the 399th move";
}

// Covers both ways the option changes: a choice in the menu and a stored sub code.
TEST(Tablut, TheWinMenuSwitchesBetweenEdgeAndCorner)
{
    CornerScope corner;
    game().m_corner = false;
    GameScope scope(game());
    // The menu is asked for first because choose picks from the items of m_winMenu by position.
    game().getGameMenu();
    // Plays the part of a user's click: the win menu is made the current one just for the command
    // and cleared afterwards, so no pointer to it stays behind. Position 0 is the corner, 1 the
    // edge.
    auto choose = [](int position) {
        MyMenuP::s_me = &game().m_winMenu;
        const int r = game().onCommand(0, &game().m_winMenu.m_items[position]);
        MyMenuP::s_me = nullptr;
        return r;
    };
    EXPECT_EQ(choose(1), BaseGame::COMMAND_MENU_STAYS) << "already the edge";
    EXPECT_EQ(choose(0), BaseGame::COMMAND_DONE);
    EXPECT_TRUE(game().m_corner);
    EXPECT_EQ(game().getSubCode(), 2);
    // The corner option is stored as 2. The other values tried here, a negative one among them,
    // must all read back as the edge.
    for (int stored : {0, 1, 3, 6, -2}) {
        game().setSubCode(stored);
        EXPECT_FALSE(game().m_corner) << stored;
    }
}

// The parameter is the computer's level, so each level runs and fails as a test of its own.
class TablutSelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(TablutSelfPlay, PlaysToAnEndRestoringEverythingAfterEverySearch)
{
    GameScope scope(game());
    // The record is handed over as plain numbers, which lets the shared selfPlay compare it
    // without knowing Tablut. A field added to the record is not watched until it is added here as
    // well.
    auto record = [] {
        Tablut::Record const& r = game().record();
        return std::vector<std::uint64_t>{r.key, static_cast<std::uint64_t>(r.king),
                                          static_cast<std::uint64_t>(r.pieces[0]),
                                          static_cast<std::uint64_t>(r.pieces[1])};
    };
    auto legal = [](STONE side, int from, int to) { return playtest::listed(game(), side, from, to); };
    auto consistent = [] { return game().record().key == game().getHashKey(); };
    const playtest::SelfPlay r = playtest::selfPlay(game(), GetParam(), 450, record, legal, consistent);
    // A game that stops with another code, MOVE_DONE for instance, fails and reports how many
    // moves it got through.
    EXPECT_TRUE(r.end == MOVE_WON || r.end == MOVE_DRAWN) << r.moves << " moves, " << r.end;
}

INSTANTIATE_TEST_SUITE_P(Levels, TablutSelfPlay, ::testing::Values(1, 2));
