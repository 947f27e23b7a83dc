// Nine and twelve men's morris: the rules in one table, the move count against a reference
// generator written here from the board's geometry, and computer-against-computer games.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "../setupTry.h"
#include "engine/games/morris/morris.h"
#include "engine/perft.h"

namespace {

// ---- the reference: points and mills found from the 7 x 7 grid ------------------------

struct Reference {
    // Cell numbers, row * 7 + column, copied from a std::set and so in ascending order without
    // repeats.
    std::vector<int> points;
    // Each mill is kept in line order with its middle point second. The neighbour lists depend on
    // that order.
    std::vector<std::array<int, 3>> mills;
    // Indexed by cell number, hence 49 entries. Cells that are not points keep an empty list.
    std::vector<std::vector<int>> near;

    // The order matters: the points come first, the mills are read off them, and the neighbours
    // are read off the mills, so the diagonals have to be added before the last loop.
    explicit Reference(bool twelve) : near(49)
    {
        // The three squares: ring k has its corners k cells in from the edge.
        std::set<int> pts;
        // Each ring gives eight points. For k = 1, lo is 1 and hi is 5, which yields 8, 10, 12,
        // 22, 26, 36, 38 and 40. The three rings share no point, so there are 24 in all.
        for (int k = 0; k < 3; ++k) {
            const int lo = k, hi = 6 - k, mid = 3;
            for (int r : {lo, mid, hi})
                for (int c : {lo, mid, hi})
                    if (!(r == mid && c == mid))
                        pts.insert(r * 7 + c);
        }
        points.assign(pts.begin(), pts.end());
        // A mill is three points in a row or column with no gap through the centre.
        auto addLines = [&](bool rows) {
            // One pass over all seven rows or columns gives eight mills: one from each outer line
            // and two from the middle line. In row 3 these are 21, 22, 23 before the centre and
            // 25, 26, 27 after it.
            for (int a = 0; a < 7; ++a) {
                std::vector<int> run;
                for (int b = 0; b < 7; ++b) {
                    const int cell = rows ? a * 7 + b : b * 7 + a;
                    if (a == 3 && b == 3) {
                        run.clear();
                        continue;
                    }
                    // Grid cells between the points are skipped without ending the run, so row 0
                    // gives 0, 3, 6 although those cells do not touch.
                    if (pts.count(cell))
                        run.push_back(cell);
                    if (run.size() == 3) {
                        mills.push_back({run[0], run[1], run[2]});
                        run.clear();
                    }
                }
            }
        };
        addLines(true);
        addLines(false);
        if (twelve)
            for (int corner : {0, 6, 42, 48}) {
                // The step points from the corner towards the centre. From 6 it is one row down
                // and one column left, +6, which gives 6, 12, 18; from 48 it is -8, which gives
                // 48, 40, 32.
                const int dr = corner < 7 ? 1 : -1, dc = corner % 7 == 0 ? 1 : -1;
                mills.push_back({corner, corner + (dr * 7 + dc), corner + 2 * (dr * 7 + dc)});
            }
        // Points next to each other in a mill are neighbours, the two ends are not. Two
        // neighbouring points share exactly one mill, so no neighbour is listed twice and no move
        // is counted twice. Point 10 gets 8 and 12 from its row, 3 and 17 from its column. With
        // the diagonals in the list, stones also walk along them.
        for (auto const& m : mills) {
            near[m[0]].push_back(m[1]);
            near[m[1]].push_back(m[0]);
            near[m[1]].push_back(m[2]);
            near[m[2]].push_back(m[1]);
        }
    }
};

// A position for the reference count, small enough to copy for each step instead of undoing moves.
// A removal still owed has no place here, so a state stands for the start of a whole turn.
struct RefState {
    // Value-initialised to 0, which means a stone of side 0 and not a free cell, so all cells must
    // be filled before the state is used.
    std::array<int, 49> cell{};  // 0, 1 stones; 2 free
    int hand[2] = {0, 0};
};

// Counts whole turns by plain recursion over copied states. It shares no move code with the game,
// so an error in one of them shows up as a difference in the counts.
class RefPerft {
public:
    RefPerft(bool twelve, bool flying) : m_ref(twelve), m_flying(flying) {}

    // Returns the number of turn sequences of the given depth, where a sequence that ends in a win
    // earlier counts once. A step and the removal it earns are one turn. The caller's state is not
    // written to, so it can be used again for the next depth.
    long count(RefState& s, int side, int depth) const
    {
        long total = 0;
        const int o = 1 - side;
        // Takes the state after a finished turn, removal included, and returns how many sequences
        // go on from there. The opponent is beaten with fewer than three stones on board and in
        // hand together, or with an empty hand and no step left.
        auto turns = [&](RefState& t) {
            // The turn is over: a win ends the count there.
            if (t.hand[o] + onBoard(t, o) < 3 || (t.hand[o] == 0 && !canMove(t, o)))
                return 1L;
            return depth <= 1 ? 1L : count(t, o, depth - 1);
        };
        // A step is the pair target, source. A source of -1 means the stone comes from the hand.
        for (auto const& step : steps(s, side)) {
            RefState t = s;
            if (step.second >= 0)
                t.cell[step.second] = 2;
            else
                --t.hand[side];
            t.cell[step.first] = side;
            // The mill is looked for after the stone has landed, and through the target alone, so
            // an older mill elsewhere earns nothing. With no enemy stone on the board there is
            // nothing to take, and the step has to count as a plain turn; otherwise it would add
            // nothing to the total.
            if (inMill(t, step.first, side) && onBoard(t, o) > 0) {
                std::vector<int> victims, all;
                for (int p : m_ref.points)
                    if (t.cell[p] == o) {
                        all.push_back(p);
                        if (!inMill(t, p, o))
                            victims.push_back(p);
                    }
                // Stones in mills are protected only while another stone is outside one. With 8,
                // 10, 12 and 48 on the board just 48 can go; without 48 any of the three can.
                if (victims.empty())
                    victims = all;
                // Each possible removal is a turn of its own: a mill with four removable stones
                // adds four branches. Two mills closed by one step still take one stone.
                for (int v : victims) {
                    RefState u = t;
                    u.cell[v] = 2;
                    total += turns(u);
                }
            } else {
                total += turns(t);
            }
        }
        return total;
    }

private:
    // Counts stones on the board without the hand; callers add the hand where the rule needs both.
    int onBoard(RefState const& s, int side) const
    {
        int n = 0;
        for (int p : m_ref.points)
            n += s.cell[p] == side;
        return n;
    }
    // True when some full mill of this side runs through p. In count it serves both for the stone
    // just set and for the enemy stones that may be protected.
    bool inMill(RefState const& s, int p, int side) const
    {
        for (auto const& m : m_ref.mills)
            if ((m[0] == p || m[1] == p || m[2] == p) && s.cell[m[0]] == side && s.cell[m[1]] == side &&
                s.cell[m[2]] == side)
                return true;
        return false;
    }
    // Lists the steps without any removal. While the hand holds a stone, placing is the only kind
    // of step; walking and flying begin once it is empty.
    std::vector<std::pair<int, int>> steps(RefState const& s, int side) const
    {
        std::vector<std::pair<int, int>> out;
        // Flying needs an empty hand as well as three stones or fewer, so a side with three stones
        // on the board and more in hand still places.
        const bool fly = m_flying && s.hand[side] == 0 && onBoard(s, side) <= 3;
        for (int p : m_ref.points) {
            if (s.hand[side] > 0) {
                if (s.cell[p] == 2)
                    out.push_back({p, -1});
                continue;
            }
            if (s.cell[p] != side)
                continue;
            // A flying stone may go to any free point. Its own point is in that list too, but it
            // is occupied and drops out at the test below.
            for (int q : fly ? m_ref.points : m_ref.near[p])
                if (s.cell[q] == 2)
                    out.push_back({q, p});
        }
        return out;
    }
    // An empty hand is what makes this a question of walking or flying: with a stone in hand,
    // steps returns the free points instead.
    bool canMove(RefState const& s, int side) const { return !steps(s, side).empty(); }

    Reference m_ref;
    bool m_flying;
};

// ---- the game on the core's board ---------------------------------------------------------

struct MorrisScope : EngineScope<NineMenMorris> {
    // The game object must exist before the base is built, which is why make is static. Afterwards
    // onInit runs before the first new game.
    explicit MorrisScope(bool twelve) : EngineScope<NineMenMorris>(make(twelve))
    {
        game().onInit();
        engine().m_interactive = false;
        engine().startNewGame();
    }
    // The twelve men's game is returned through a pointer to NineMenMorris, so all tests can drive
    // both games through one type.
    static std::unique_ptr<NineMenMorris> make(bool twelve)
    {
        if (twelve)
            return std::make_unique<TwleveMenMorris>();
        return std::make_unique<NineMenMorris>(false);
    }
    // Stones by cell index ("x" side 0, "o" side 1), the hands, the side to move.
    void set(std::vector<int> const& x, std::vector<int> const& o, int handX, int handO, STONE side)
    {
        // The board is cleared first because the new game or an earlier call may have left stones.
        // The hands are taken as given and not worked out from the stones, so a case can describe
        // any phase. Setting m_capture to 0 makes the next step an ordinary one.
        for (int i = 0; i < board().m_count; ++i)
            board().m_cells[i].m_stone = STONE_FREE;
        for (int c : x)
            board().m_cells[c].m_stone = 0;
        for (int c : o)
            board().m_cells[c].m_stone = 1;
        game().m_inHand[0] = handX;
        game().m_inHand[1] = handO;
        game().m_capture = 0;
        engine().m_side = side;
    }
    // Copies the current board into the reference's form. All stone values other than 0 and 1
    // become 2, so STONE_FREE needs no fixed value here. A removal in progress is not carried
    // over.
    RefState refState() const
    {
        RefState s;
        for (int i = 0; i < 49; ++i)
            s.cell[i] = XBase::me()->m_pBoard->m_cells[i].m_stone == 0   ? 0
                        : XBase::me()->m_pBoard->m_cells[i].m_stone == 1 ? 1
                                                                         : 2;
        s.hand[0] = const_cast<MorrisScope*>(this)->game().m_inHand[0];
        s.hand[1] = const_cast<MorrisScope*>(this)->game().m_inHand[1];
        return s;
    }
    // Target first, then source, the reverse of how a move is usually read. Leaving out the source
    // passes a null cell, which serves for placing a stone and for removing one.
    MoveCode move(int to, int from = -1)
    {
        return engine().doMove(MOVE_REAL, cell(to), from >= 0 ? cell(from) : nullptr);
    }
};

}  // namespace

// The rules, one case a row: a position, one step (and a removal when the step closes a
// mill), and what the game answers.
TEST(Morris, RulesTable)
{
    // One row holds up to two steps, both by side 0. The first is judged by code, the second, the
    // removal, by removeCode.
    struct Case {
        char const* what;
        bool twelve, flying;
        std::vector<int> x, o;
        int handX, handO;
        int to, from;
        MoveCode code;
        // With -1 the second step is left out and removeCode is not looked at.
        int removeAt;  // -1: none
        MoveCode removeCode;
    };
    // In the first case 6 completes 0, 3, 6, so the same side goes on and takes 8. In the case
    // with two mills 6 also completes 6, 27, 48. In the loss at two stones, 27 to 6 closes the top
    // row and taking 21 leaves 22 and 42 with an empty hand; one stone in hand makes it three and
    // the game continues.
    const Case cases[] = {
        {"placing the third of a row makes a mill",
         false,
         true,
         {0, 3},
         {8, 10},
         7,
         7,
         6,
         -1,
         MOVE_AGAIN,
         8,
         MOVE_DONE},
        {"a stone in a mill is not removed while others are free",
         false,
         true,
         {0, 3},
         {8, 10, 12, 48},
         7,
         5,
         6,
         -1,
         MOVE_AGAIN,
         10,
         MOVE_REJECTED},
        {"with every enemy stone in mills any may go",
         false,
         true,
         {0, 3},
         {8, 10, 12},
         7,
         6,
         6,
         -1,
         MOVE_AGAIN,
         10,
         MOVE_DONE},
        {"two mills at once still remove one stone",
         false,
         true,
         {0, 3, 27, 48},
         {8, 10, 16, 17},
         5,
         5,
         6,
         -1,
         MOVE_AGAIN,
         8,
         MOVE_DONE},
        {"the diagonal is no mill in nine men's morris",
         false,
         true,
         {0, 8},
         {3, 10},
         7,
         7,
         16,
         -1,
         MOVE_DONE,
         -1,
         MOVE_DONE},
        {"the diagonal is a mill in twelve men's morris",
         true,
         true,
         {0, 8},
         {3, 10},
         10,
         10,
         16,
         -1,
         MOVE_AGAIN,
         3,
         MOVE_DONE},
        {"moving along a line", false, true, {0, 10, 17, 30}, {6, 40, 45, 48}, 0, 0, 21, 0, MOVE_DONE, -1, MOVE_DONE},
        {"no move off the lines",
         false,
         true,
         {0, 10, 17, 30},
         {6, 40, 45, 48},
         0,
         0,
         8,
         0,
         MOVE_REJECTED,
         -1,
         MOVE_DONE},
        {"three stones fly", false, true, {0, 10, 17}, {6, 40, 45, 48}, 0, 0, 32, 0, MOVE_DONE, -1, MOVE_DONE},
        {"four stones do not fly",
         false,
         true,
         {0, 10, 17, 30},
         {6, 40, 45, 48},
         0,
         0,
         32,
         0,
         MOVE_REJECTED,
         -1,
         MOVE_DONE},
        {"without the flying rule three stones walk",
         false,
         false,
         {0, 10, 17},
         {6, 40, 45, 48},
         0,
         0,
         32,
         0,
         MOVE_REJECTED,
         -1,
         MOVE_DONE},
        {"down to two stones loses", false, true, {0, 3, 10, 27}, {21, 22, 42}, 0, 0, 6, 27, MOVE_AGAIN, 21, MOVE_WON},
        {"a stone in hand keeps the game going",
         false,
         true,
         {0, 3, 10, 27},
         {21, 22, 42},
         0,
         1,
         6,
         27,
         MOVE_AGAIN,
         21,
         MOVE_DONE},
        // Side 1 on 0, 3 and 8 is shut in once 21 is taken; with three stones it still flies.
        {"a blocked side with three stones that may fly is not beaten",
         false,
         true,
         {6, 10, 22, 36, 42},
         {0, 3, 8},
         0,
         0,
         21,
         42,
         MOVE_DONE,
         -1,
         MOVE_DONE},
        {"a blocked side that may not fly is beaten",
         false,
         false,
         {6, 10, 22, 36, 42},
         {0, 3, 8},
         0,
         0,
         21,
         42,
         MOVE_WON,
         -1,
         MOVE_DONE},
        {"a blocked side with stones in hand is not beaten",
         false,
         true,
         {6, 10, 22, 36, 42},
         {0, 3, 8},
         0,
         1,
         21,
         42,
         MOVE_DONE,
         -1,
         MOVE_DONE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new game, since set does not reset everything a finished or refused
        // step may have changed.
        MorrisScope s(c.twelve);
        // Set before the step because it decides both whether a stone may fly and whether a
        // blocked side with three stones has lost.
        s.game().m_flying = c.flying;
        s.set(c.x, c.o, c.handX, c.handO, 0);
        EXPECT_EQ(s.move(c.to, c.from), c.code);
        if (c.removeAt >= 0) {
            // Exactly one removal is owed, even after two mills. An assertion, because the removal
            // below would otherwise be taken for an ordinary step.
            ASSERT_EQ(s.game().m_capture, 1);
            EXPECT_EQ(s.engine().m_side, 0) << "the same side removes";
            EXPECT_EQ(s.move(c.removeAt), c.removeCode);
            // The turn passes and the point is freed only when the removal is accepted and the
            // game goes on. A refused or winning removal is judged by its code alone.
            if (c.removeCode == MOVE_DONE) {
                EXPECT_EQ(s.engine().m_side, 1);
                EXPECT_EQ(s.cell(c.removeAt)->m_stone, STONE_FREE);
            }
        }
    }
}

// The start: placing on the 24 points, the hands counting down, the stones shown in hand.
TEST(Morris, StartAndHands)
{
    MorrisScope s(false);
    zu::OwnMoveList moves;
    // With an empty board and a full hand there is one move for each point.
    s.game().legalMoves(0, moves);
    EXPECT_EQ(moves.size(), 24);
    EXPECT_TRUE(s.game().isStoneInfo());
    EXPECT_EQ(s.game().getStoneInfo(0), 9);
    EXPECT_EQ(s.move(24), MOVE_REJECTED) << "the centre is no point";
    EXPECT_EQ(s.move(0), MOVE_DONE);
    // One less after one accepted placing; the refused try at the centre has cost no stone.
    EXPECT_EQ(s.game().getStoneInfo(0), 8);
    // It is side 1's turn now, and the point is taken.
    EXPECT_EQ(s.move(0), MOVE_REJECTED);
    EXPECT_EQ(s.game().m_moveKind, 0);
    MorrisScope t(true);
    EXPECT_EQ(t.game().getStoneInfo(1), 12);
}

// Whole turns counted against the reference generator, from the start and from positions
// of every phase.
TEST(Morris, PerftMatchesTheReference)
{
    // A position and the number of turns to look ahead. The hands are stated for each side, as in
    // set.
    struct Case {
        bool twelve, flying;
        std::vector<int> x, o;
        int handX, handO;
        STONE side;
        int depth;
    };
    // The cases cover placing with and without diagonals, walking against flying, three stones
    // that may not fly, and a board where side 0 already holds the mills 0, 3, 6 and 3, 10, 17, so
    // that at first its stone on 16 is the only unprotected one. Depth is smaller where there are
    // more moves for each turn.
    const Case cases[] = {
        {false, true, {}, {}, 9, 9, 0, 4},
        {true, true, {}, {}, 12, 12, 0, 3},
        {false, true, {0, 3, 8, 21}, {10, 12, 40}, 5, 6, 0, 3},
        {true, true, {0, 8, 22, 36}, {3, 10, 6, 12}, 8, 8, 1, 3},
        {false, true, {0, 3, 10, 40}, {21, 22, 42}, 0, 0, 0, 4},
        {false, false, {0, 3, 10, 40}, {21, 22, 42}, 0, 0, 1, 4},
        {false, true, {0, 3, 6, 10, 16, 17}, {21, 23, 25, 30, 32}, 0, 0, 1, 3},
    };
    for (Case const& c : cases) {
        MorrisScope s(c.twelve);
        s.game().m_flying = c.flying;
        s.set(c.x, c.o, c.handX, c.handO, c.side);
        // Taken once and used for each depth, which works because count changes copies only.
        RefState r = s.refState();
        // Starting at depth 1 shows the first depth at which the counts part. The game is counted
        // again from the same board, so perftTurns has to leave it as it found it.
        for (int d = 1; d <= c.depth; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(static_cast<long>(s.game().perftTurns(c.side, d)),
                      RefPerft(c.twelve, c.flying).count(r, c.side, d));
        }
    }
    MorrisScope s(false);
    // Three placings give a side two stones at most, so no mill can close and the count is a plain
    // product, 12144.
    EXPECT_EQ(s.game().perftTurns(0, 3), 24u * 23u * 22u);
    // The lookup goes by name, so the spelling in these strings must match the class names as they
    // are.
    EXPECT_NE(zu::findPerftGame("NineMenMorris"), nullptr);
    EXPECT_NE(zu::findPerftGame("TwleveMenMorris"), nullptr);
}

// The computer plays both sides at levels 1 and 2 to the end; each search leaves all as
// it was and each move is one the rules allow.
TEST(Morris, ComputerAgainstComputer)
{
    // Four games, one for each pairing of rules and level.
    for (bool twelve : {false, true})
        for (int level : {1, 2}) {
            SCOPED_TRACE(std::string(twelve ? "twelve" : "nine") + " level " + std::to_string(level));
            MorrisScope s(twelve);
            NineMenMorris& g = s.game();
            // The first function puts the hands, the pending removal and m_moveKind into one
            // string, since the stones on the board do not show them. The second reads the side to
            // move at each call, because it stays the same while a removal is owed.
            const MoveCode end = selfplay::play(
                g, level,
                [&] {
                    return std::to_string(g.m_inHand[0]) + "/" + std::to_string(g.m_inHand[1]) + "/" +
                           std::to_string(g.m_capture) + "/" + std::to_string(g.m_moveKind);
                },
                [&](int from, int to) { return selfplay::listed(g, s.engine().m_side, from, to); });
            EXPECT_TRUE(end == MOVE_WON || end == MOVE_DRAWN) << end;
        }
}

// A position set up by hand: refused with the reason and set-up left open, or played on
// with the stones in hand the turn order allows (the first side has placed as many as the
// second when it is to move, one more otherwise).
TEST(Morris, SetupTable)
{
    // For a refused case the hands and over are fillers; the loop goes on before it reads them.
    struct Case {
        char const* what;
        bool twelve, flying;
        std::vector<int> x, o;
        STONE side;
        char const* refusal;  // part of the reason; null when accepted
        int handX, handO;
        bool over;  // accepted and already lost by the side to move
    };
    // Nine stones that cover 3, 21, 27 and 45, the only neighbours of the four corners in nine
    // men's morris. Any side 0 stones standing on corners alone are therefore blocked, which the
    // last two cases use.
    const std::vector<int> nineO = {3, 21, 27, 45, 8, 10, 12, 16, 17};
    // With one stone of side 0 placed and side 1 to move, the hands are 9 - 1 = 8 and 9. With
    // seven stones against nine and side 0 to move, both sides have placed nine and two stones
    // were taken, so both hands are empty.
    const Case cases[] = {
        {"the empty board", false, true, {}, {}, 0, nullptr, 9, 9, false},
        {"three each, first side to move", false, true, {0, 3, 48}, {8, 10, 40}, 0, nullptr, 6, 6, false},
        {"one placed, second side to move", false, true, {0}, {}, 1, nullptr, 8, 9, false},
        {"the second side places its last stone",
         false,
         true,
         {0, 3, 6, 21, 42, 45, 16, 17, 30},
         nineO,
         1,
         nullptr,
         0,
         0,
         false},
        {"its last but one",
         false,
         true,
         {0, 6, 42, 48, 16, 18, 30, 32, 22},
         {3, 21, 27, 45, 8, 10, 12, 17},
         1,
         nullptr,
         0,
         1,
         false},
        {"placing over, stones taken", false, true, {0, 6, 42, 48, 16, 18, 30}, nineO, 0, nullptr, 0, 0, false},
        {"twelve a side in twelve men",
         true,
         true,
         {0, 3, 6, 8, 10, 12, 16, 17, 18, 21, 22, 23},
         {25, 26, 27, 30, 31, 32, 36, 38, 40, 42, 45},
         1,
         nullptr,
         0,
         1,
         false},
        {"a stone beside the points", false, true, {0, 1}, {8}, 1, "off the points", 0, 0, false},
        {"ten stones of a side",
         false,
         true,
         {0, 3, 6, 8, 10, 12, 16, 17, 18, 21},
         {22, 23},
         0,
         "more than 9 stones",
         0,
         0,
         false},
        {"thirteen in twelve men",
         true,
         true,
         {0, 3, 6, 8, 10, 12, 16, 17, 18, 21, 22, 23, 25},
         {26},
         1,
         "more than 12 stones",
         0,
         0,
         false},
        {"the empty board with the second side to move", false, true, {}, {}, 1, "fewer than three", 0, 0, false},
        {"gone stones that placing cannot have taken", false, true, {0, 3, 6}, {8}, 0, "fewer than three", 0, 0, false},
        {"the side that moved is down to two", false, true, {0, 3}, nineO, 1, "fewer than three", 0, 0, false},
        {"the side to move is down to two", false, true, {0, 48}, nineO, 0, nullptr, 0, 0, true},
        {"three blocked stones fly", false, true, {0, 6, 42}, nineO, 0, nullptr, 0, 0, false},
        {"three blocked stones without flying", false, false, {0, 6, 42}, nineO, 0, nullptr, 0, 0, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        MorrisScope s(c.twelve);
        // Must come before the set-up is tried: the same three blocked corner stones play on with
        // flying and have lost without it.
        s.game().m_flying = c.flying;
        // One character for each of the 49 cells, in cell order, with '.' for a free one.
        std::string cells(49, '.');
        for (int i : c.x)
            cells[i] = 'x';
        for (int i : c.o)
            cells[i] = 'o';
        const setuptry::Outcome r = setuptry::trySetup(s.board(), s.engine(), cells, c.side);
        if (c.refusal) {
            setuptry::expectRefused(r, c.refusal);
            continue;
        }
        ASSERT_TRUE(r.accepted) << r.prompt;
        EXPECT_EQ(r.state, 2);
        EXPECT_EQ(s.engine().m_side, c.side);
        EXPECT_EQ(s.game().m_inHand[0], c.handX);
        EXPECT_EQ(s.game().m_inHand[1], c.handO);
        // A position can be accepted and finished at once, when the side to move has two stones or
        // no step.
        EXPECT_EQ(s.game().m_gameOver, c.over);
        // The result is then the number of the other side. In all other accepted cases the side to
        // move must have a step.
        if (c.over)
            EXPECT_EQ(s.game().m_result, c.side == 0 ? 1 : 0) << "the side to move lost";
        else
            EXPECT_TRUE(s.game().hasMove(c.side));
    }
}
