// Isola: the rules in one table, the move count against a plain grid reference,
// and computer-against-computer games on both boards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "../setupTry.h"
#include "engine/games/isola/isola.h"
#include "engine/perft.h"

namespace {

// A brute-force Isola on plain arrays supplies the expected move counts, while a scope object
// builds the real game at a chosen size and drives it through the engine. A full turn is two
// engine moves by the same side, a king's step answered with MOVE_AGAIN and then a removal, so the
// helpers have to be called in that order; the reference counts the pair as one turn. Tests that
// lay out a position by hand write both the stones on the cells and the kings' cell numbers, and
// the two must agree. The last tests let the engine play itself and pass whole positions through
// set-up mode.
struct RefIsola {
    int rows, cols;
    std::vector<int> cell;  // 0, 1 kings, 2 free, 3 removed
    int king[2];
    int freeAround(int at) const
    {
        int n = 0;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = at / cols + dr, c = at % cols + dc;
                // Row and column are tested apart because an index alone would wrap: from cell 6
                // on 7 columns, one to the right is index 7, the first cell of the next row.
                if ((dr || dc) && r >= 0 && c >= 0 && r < rows && c < cols && cell[r * cols + c] == 2)
                    ++n;
            }
        return n;
    }
    // Counts the turns of side s, one for each pair of step and removal. With no cell removed on 7
    // x 7, the king on 3 has 5 steps and each leaves 47 free cells, so depth 1 gives 5 x 47 = 235.
    // A king without a step gives 0.
    long perft(int s, int depth)
    {
        long total = 0;
        const int from = king[s];
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int r = from / cols + dr, c = from % cols + dc;
                if (!(dr || dc) || r < 0 || c < 0 || r >= rows || c >= cols || cell[r * cols + c] != 2)
                    continue;
                const int to = r * cols + c;
                // The cell just left must be free before the removal loop runs, since it may
                // itself be the one removed.
                cell[from] = 2;
                cell[to] = s;
                king[s] = to;
                for (int x = 0; x < rows * cols; ++x) {
                    if (cell[x] != 2)
                        continue;
                    cell[x] = 3;
                    // A removal that shuts the other king in ends the game and counts as 1 even
                    // with depth left; recursing there would add 0 and lose the line.
                    total += depth <= 1 || freeAround(king[1 - s]) == 0 ? 1 : perft(1 - s, depth - 1);
                    cell[x] = 2;
                }
                // The recursion shares one board and one pair of kings, so the step is taken back
                // in full before the next direction is tried.
                cell[to] = 2;
                cell[from] = s;
                king[s] = from;
            }
        return total;
    }
};

struct IsolaScope : EngineScope<Isola> {
    IsolaScope(int rows = 7, int cols = 7) : EngineScope<Isola>(std::make_unique<Isola>())
    {
        // The size has to be in place before onInit and startNewGame, which run on it.
        game().m_rows = rows;
        game().m_cols = cols;
        game().onInit();
        engine().m_interactive = false;
        engine().startNewGame();
    }
    // The destination comes first and the origin second. The king is looked up for the side to
    // move at the time of the call.
    MoveCode step(int to) { return engine().doMove(MOVE_REAL, cell(to), cell(game().m_kings[engine().m_side])); }
    // A null origin marks the move as a removal.
    MoveCode remove(int at) { return engine().doMove(MOVE_REAL, cell(at), nullptr); }
    RefIsola ref()
    {
        // The result is a copy, so later changes to the board don't reach it. Stones go over
        // unchanged, which needs STONE_FREE to be 2 and STONE_CLOSED to be 3, the numbers the
        // reference tests for.
        RefIsola r{game().m_rows, game().m_cols, {}, {game().m_kings[0], game().m_kings[1]}};
        for (int i = 0; i < board().m_count; ++i)
            r.cell.push_back(board().m_cells[i].m_stone);
        return r;
    }
};

}  // namespace

TEST(Isola, RulesTable)
{
    struct Case {
        char const* what;
        std::vector<int> closed;
        int king0, king1;
        int to;
        bool isStep;
        MoveCode code;
    };
    // 7 x 7: cell = row x 7 + column; side 0 to move.
    const Case cases[] = {
        {"a king steps to a free neighbour, then removes", {}, 3, 45, 10, true, MOVE_AGAIN},
        {"a diagonal step", {}, 3, 45, 9, true, MOVE_AGAIN},
        {"no step of two cells", {}, 3, 45, 17, true, MOVE_REJECTED},
        {"no step onto a removed cell", {10}, 3, 45, 10, true, MOVE_REJECTED},
        {"no step onto the other king", {}, 3, 10, 10, true, MOVE_REJECTED},
        {"any free cell may be removed, even next to the own king", {}, 3, 45, 11, false, MOVE_DONE},
        {"no removal of a removed cell", {20}, 3, 45, 20, false, MOVE_REJECTED},
        {"no removal of a king's cell", {}, 3, 45, 45, false, MOVE_REJECTED},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        IsolaScope s;
        Isola& g = s.game();
        // The new game has already placed its kings, so the board is emptied first; the kings are
        // written last, along with m_kings.
        for (int i = 0; i < s.board().m_count; ++i)
            s.board().m_cells[i].m_stone = STONE_FREE;
        for (int x : c.closed)
            s.cell(x)->m_stone = STONE_CLOSED;
        g.m_kings[0] = c.king0;
        g.m_kings[1] = c.king1;
        s.cell(c.king0)->m_stone = 0;
        s.cell(c.king1)->m_stone = 1;
        if (c.isStep) {
            EXPECT_EQ(s.step(c.to), c.code);
        } else {
            // A removal is legal only after a step, so king 0 first goes one cell right, from 3 to
            // 4. That puts cell 11 directly below it in the removal case next to the own king.
            ASSERT_EQ(s.step(c.king0 + 1), MOVE_AGAIN);
            EXPECT_EQ(s.remove(c.to), c.code);
        }
    }
}

// The other king in the corner with all but one neighbour gone: the removal of
// that one wins; a step onto that one is valued as a win already, and the game
// ends after the removal.
TEST(Isola, ShuttingInWins)
{
    {
        IsolaScope s;
        Isola& g = s.game();
        for (int i = 0; i < s.board().m_count; ++i)
            s.board().m_cells[i].m_stone = STONE_FREE;
        g.m_kings[0] = 24;
        g.m_kings[1] = 48;
        s.cell(24)->m_stone = 0;
        s.cell(48)->m_stone = 1;
        s.cell(41)->m_stone = STONE_CLOSED;
        s.cell(47)->m_stone = STONE_CLOSED;
        // Corner 48 has the neighbours 40, 41 and 47. With the last two closed, 40 is the only way
        // out, and the step from 24 to 32 leaves it free for the removal.
        ASSERT_EQ(s.step(32), MOVE_AGAIN);
        EXPECT_EQ(s.remove(40), MOVE_WON);
    }
    IsolaScope t;
    for (int i = 0; i < t.board().m_count; ++i)
        t.board().m_cells[i].m_stone = STONE_FREE;
    // Here the king stands beside 40 and blocks the last way out by stepping onto it.
    t.game().m_kings[0] = 32;
    t.game().m_kings[1] = 48;
    t.cell(32)->m_stone = 0;
    t.cell(48)->m_stone = 1;
    t.cell(41)->m_stone = STONE_CLOSED;
    t.cell(47)->m_stone = STONE_CLOSED;
    GAMEMOVE list[XEngine::MAX_MOVES];
    t.engine().resetMoveGroups();
    EXPECT_EQ(t.game().getListMoves(list, 0), -2);
    EXPECT_EQ(list[0].to, 40);
    EXPECT_EQ(t.step(40), MOVE_AGAIN) << "the game ends only after the removal";
}

TEST(Isola, StartAndPerft)
{
    {
        IsolaScope seven;
        EXPECT_EQ(seven.game().m_kings[0], 3);
        EXPECT_EQ(seven.game().m_kings[1], 45);
        RefIsola r = seven.ref();
        for (int d = 1; d <= 2; ++d)
            EXPECT_EQ(static_cast<long>(seven.game().perftTurns(0, d)), r.perft(0, d)) << d;
        // Deeper from a crowded middle game.
        for (int x :
             {0, 1, 2, 4, 5, 6, 7, 8, 13, 14, 15, 16, 18, 19, 20, 21, 22, 26, 27, 28, 29, 33, 34, 35, 36, 40, 41})
            seven.cell(x)->m_stone = STONE_CLOSED;
        // A new copy is needed, as r still holds the open board. The 27 closed cells and two kings
        // leave 20 free, and the king on 3 can reach 9, 10 and 11, so depth 1 is 3 x 20 = 60
        // instead of 235, which keeps depth 3 affordable.
        RefIsola crowded = seven.ref();
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(static_cast<long>(seven.game().perftTurns(0, d)), crowded.perft(0, d)) << d;
    }

    // Eight rows of six. An even width has no middle column, so the kings stand in columns 3 and
    // 2, side 1 on 7 x 6 + 2 = 44.
    IsolaScope six(8, 6);
    EXPECT_EQ(six.game().m_kings[0] % 6, 3);
    EXPECT_EQ(six.game().m_kings[1] % 6, 2);
    EXPECT_EQ(six.game().m_kings[1] / 6, 7);
    RefIsola r6 = six.ref();
    EXPECT_EQ(static_cast<long>(six.game().perftTurns(0, 2)), r6.perft(0, 2));
    EXPECT_NE(zu::findPerftGame("Isola"), nullptr);
}

TEST(Isola, ComputerAgainstComputer)
{
    for (auto size : {std::pair<int, int>{7, 7}, std::pair<int, int>{8, 6}})
        for (int level : {1, 2}) {
            SCOPED_TRACE(std::to_string(size.first) + " level " + std::to_string(level));
            IsolaScope s(size.first, size.second);
            Isola& g = s.game();
            const MoveCode end = selfplay::play(
                g, level,
                [&] {
                    return std::to_string(g.m_phase) + "/" + std::to_string(g.m_kings[0]) + "/" +
                           std::to_string(g.m_kings[1]);
                },
                [&](int from, int to) { return selfplay::listed(g, s.engine().m_side, from, to); });
            // The winner is the side whose removal leaves the other king without a step, so a
            // finished game reports MOVE_WON.
            EXPECT_EQ(end, MOVE_WON);
        }
}

// A position set up by hand on 7 x 7 ("x", "o" the kings, "#" removed cells): refused with
// the reason and set-up left open, or played on from a king step.
TEST(Isola, SetupTable)
{
    using setuptry::rows;
    const std::string e = ".......";
    struct Case {
        char const* what;
        std::string cells;
        STONE side;
        char const* refusal;  // part of the reason; null when accepted
        bool lost;            // accepted, and the side to move has lost at once
    };
    // Each turn removes one cell, so an even number of removed cells means side 0 is to move and
    // an odd number side 1. That is why the case with side 0 shut in carries a fourth removed cell
    // far from the king: three would be refused for the wrong turn. A shut-in king loses only when
    // its own side is to move.
    const Case cases[] = {
        {"the start", rows({"...x...", e, e, e, e, e, "...o..."}), 0, nullptr, false},
        {"one cell removed, second side to move", rows({"...x...", "#......", e, e, e, e, "...o..."}), 1, nullptr,
         false},
        {"one cell removed, first side to move", rows({"...x...", "#......", e, e, e, e, "...o..."}), 0,
         "1 cell removed: that is not Black's turn", false},
        {"no removed cell, second side to move", rows({"...x...", e, e, e, e, e, "...o..."}), 1,
         "0 cells removed: that is not White's turn", false},
        {"a king missing", rows({"...x...", e, e, e, e, e, e}), 0, "White has no king", false},
        {"two kings", rows({"...x...", e, e, "x......", e, e, "...o..."}), 0, "Black has two kings", false},
        {"the side to move shut in", rows({"x#.....", "##.....", e, e, e, "#......", "...o..."}), 0, nullptr, true},
        {"the side not to move shut in", rows({"x#.....", "##.....", e, e, e, e, "...o..."}), 1, nullptr, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        IsolaScope s;
        const setuptry::Outcome r = setuptry::trySetup(s.board(), s.engine(), c.cells, c.side);
        if (c.refusal) {
            setuptry::expectRefused(r, c.refusal);
            continue;
        }
        ASSERT_TRUE(r.accepted) << r.prompt;
        Isola& g = s.game();
        // The text holds one character per cell in row order, so the index of a king's letter is
        // its cell number, 3 and 45 for the start.
        EXPECT_EQ(g.m_kings[0], static_cast<int>(c.cells.find('x')));
        EXPECT_EQ(g.m_kings[1], static_cast<int>(c.cells.find('o')));
        EXPECT_EQ(g.m_phase, 0);
        EXPECT_EQ(g.m_gameOver, c.lost);
        if (c.lost) {
            // The result names the winner, the side that is not to move.
            EXPECT_EQ(g.m_result, c.side == 0 ? 1 : 0);
        } else {
            zu::OwnMoveList steps;
            g.legalMoves(c.side, steps);
            ASSERT_FALSE(steps.empty());
            EXPECT_EQ(s.step(steps[0].to), MOVE_AGAIN) << "a step, then the removal";
        }
    }
    // A click in set-up mode goes side 0's king, side 1's, a removed cell, free.
    IsolaScope s;
    s.board().setSetupMode(1);
    // Cell 10 is free at the start of a game, so four clicks go once round the cycle and end on
    // free again.
    CELL& cell = s.board().m_cells[10];
    for (STONE stone : {0, 1, STONE_CLOSED, STONE_FREE}) {
        s.board().selectCell(&cell, &cell);
        EXPECT_EQ(cell.m_stone, stone);
    }
}
