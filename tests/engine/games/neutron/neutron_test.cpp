// Neutron: the rules in one table, the options and their menus, the move count against a
// plain grid reference, and computer-against-computer games.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../engineScope.h"
#include "../selfPlay.h"
#include "../setupTry.h"
#include "engine/games/neutron/neutron.h"
#include "engine/perft.h"

namespace {

// The reference: a grid of 'x', 'o', 'n' (the neutron) and '.', rows from side 0's home.
struct RefNeutron {
    // Side length of the square board; cell i is row i / n, column i % n.
    int n;
    // Holds n * n characters. perft changes it in place and puts each character back, so after a
    // call it is the same position again.
    std::string g;
    // These switch the goal row and whether pieces may enter their own or the enemy's home row.
    // The count does not depend on the first, because reaching either end row finishes the game.
    bool winAtHome, ownHome, enemyHome;
    char at(int r, int c) const { return g[r * n + c]; }
    // Row 0 is home for side 0 and row n - 1 for side 1. Rows between them are open to all pieces.
    bool allowed(int r, int side) const
    {
        const int own = side == 0 ? 0 : n - 1, enemy = n - 1 - own;
        return r == own ? ownHome : r == enemy ? enemyHome : true;
    }
    // Finds at most one slide in each of the eight directions, since a slide must go as far as it
    // can. The row limits hold for pieces; the neutron ignores them, so side makes no difference
    // to it.
    std::vector<std::pair<int, int>> slides(int from, bool piece, int side) const
    {
        std::vector<std::pair<int, int>> out;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                if (!dr && !dc)
                    continue;
                // stop stays -1 when the first cell is already blocked, so standing still is not
                // listed as a move.
                int r = from / n, c = from % n, stop = -1;
                for (;;) {
                    const int nr = r + dr, nc = c + dc;
                    // The edge is tested before the cell is read. A barred row stops a piece like
                    // a wall: from 5 on a 5 x 5 board it slides down to 15 when row 4 is barred.
                    // It also holds for steps along the row, so a piece standing in a barred row
                    // cannot move sideways.
                    if (nr < 0 || nc < 0 || nr >= n || nc >= n || at(nr, nc) != '.' || (piece && !allowed(nr, side)))
                        break;
                    r = nr;
                    c = nc;
                    stop = r * n + c;
                }
                if (stop >= 0)
                    out.push_back({from, stop});
            }
        return out;
    }
    int winRow(int side) const { return winAtHome == (side == 0) ? 0 : n - 1; }
    // Counts turns, where a turn is a neutron slide and then a piece slide. With pieceOnly the
    // neutron slide is left out for this first turn; deeper turns have both.
    long perft(int side, int depth, bool pieceOnly)
    {
        long total = 0;
        const char me = side == 0 ? 'x' : 'o';
        // Counts the second half of the turn from the grid as it stands, with the neutron already
        // moved.
        auto pieces = [&]() {
            long k = 0;
            for (int i = 0; i < n * n; ++i) {
                if (g[i] != me)
                    continue;
                // The slides are collected before the grid changes. Each one is set, counted and
                // taken back, so the outer scan does not meet a moved piece a second time.
                for (auto const& m : slides(i, true, side)) {
                    g[m.first] = '.';
                    g[m.second] = me;
                    const int nu = static_cast<int>(g.find('n'));
                    // A neutron without a free neighbour ends the game, so the line counts as one
                    // even when depth is left.
                    const bool stuck = slides(nu, false, side).empty();
                    k += depth <= 1 || stuck ? 1 : perft(1 - side, depth - 1, false);
                    g[m.second] = '.';
                    g[m.first] = me;
                }
            }
            return k;
        };
        if (pieceOnly)
            return pieces();
        const int nu = static_cast<int>(g.find('n'));
        for (auto const& m : slides(nu, false, side)) {
            g[m.first] = '.';
            g[m.second] = 'n';
            const int row = m.second / n;
            // On either end row the game is over, won or lost, and no piece moves. The slide
            // counts as one whole turn.
            if (row == 0 || row == n - 1)
                ++total;
            else
                total += pieces();
            g[m.second] = '.';
            g[m.first] = 'n';
        }
        return total;
    }
};

struct NeutronScope : EngineScope<Neutron> {
    // A subCode of -1 leaves the game's own default options in place. Size and options are set
    // before onInit and the first new game, so both start from them.
    explicit NeutronScope(int size = 5, int subCode = -1) : EngineScope<Neutron>(std::make_unique<Neutron>())
    {
        game().m_rows = game().m_cols = size;
        if (subCode >= 0)
            game().setSubCode(subCode);
        game().onInit();
        engine().m_interactive = false;
        engine().startNewGame();
    }
    // Takes a snapshot; later moves in the game do not reach it. The values in braces follow the
    // order of the fields in RefNeutron.
    RefNeutron ref()
    {
        RefNeutron r{game().m_rows, "", game().m_winAtHome, game().m_toOwnHome, game().m_toEnemyHome};
        for (int i = 0; i < board().m_count; ++i) {
            CELL const& c = board().m_cells[i];
            // The neutron is tested first because its cell also carries a side's stone and would
            // otherwise be read as a piece.
            r.g += i == game().m_neutron ? 'n' : c.m_stone == 0 ? 'x' : c.m_stone == 1 ? 'o' : '.';
        }
        return r;
    }
    // Rows from side 0's home: "x" side 0, "o" side 1, "n" the neutron; the side to move
    // starts its turn with the neutron.
    void set(std::vector<std::string> const& rows, STONE side)
    {
        // Each string needs one character for each column, and exactly one 'n' is expected:
        // without it m_neutron would keep its old index. The number of pieces is not checked.
        for (int r = 0; r < game().m_rows; ++r)
            for (int c = 0; c < game().m_cols; ++c) {
                CELL& cell = board().m_cells[r * game().m_cols + c];
                const char ch = rows[r][c];
                // The neutron takes the stone value of the side to move, and m_type tells it apart
                // from a piece.
                cell.m_stone = ch == 'x' ? 0 : ch == 'o' ? 1 : ch == 'n' ? side : STONE_FREE;
                cell.m_type = ch == 'n' ? Neutron::NEUTRON : 0;
                if (ch == 'n')
                    game().m_neutron = r * game().m_cols + c;
            }
        // Phase 0 expects the neutron. A test that wants to begin with a piece sets m_phase to 1
        // after this call.
        game().m_phase = 0;
        engine().m_side = side;
    }
    // Source first here, while doMove takes the target first.
    MoveCode move(int from, int to) { return engine().doMove(MOVE_REAL, cell(to), cell(from)); }
};

}  // namespace

TEST(Neutron, StartAndTurns)
{
    {
        NeutronScope s;
        Neutron& g = s.game();
        EXPECT_EQ(g.m_phase, 1) << "the first move of the game moves a piece";
        // The middle of the board, 2 * 5 + 2.
        EXPECT_EQ(g.m_neutron, 12);
        EXPECT_EQ(s.move(12, 17), MOVE_REJECTED) << "not the neutron first";
        EXPECT_EQ(s.move(0, 5), MOVE_REJECTED) << "a piece slides as far as it can";
        // Column 0 is free at 5, 10 and 15, and side 1's piece on 20 stops the slide.
        EXPECT_EQ(s.move(0, 15), MOVE_DONE);
        EXPECT_EQ(s.cell(12)->m_stone, 1) << "the neutron now belongs to the side that moves it";
        // A full slide as far as geometry goes, since the neutron on 12 lies behind 18. It is
        // refused because of the phase alone.
        EXPECT_EQ(s.move(24, 18), MOVE_REJECTED) << "side 1 moves the neutron first";
        EXPECT_EQ(s.move(12, 13), MOVE_REJECTED) << "the neutron slides as far as it can";
        // The slide ends at the right edge, and the same side goes on with a piece.
        EXPECT_EQ(s.move(12, 14), MOVE_AGAIN);
        EXPECT_EQ(g.m_phase, 1);
        EXPECT_EQ(s.move(21, 6), MOVE_DONE);  // the piece from (4, 1) up to (1, 1)
    }
    {
        // Choosing the wrong piece says which one moves now.
        NeutronScope s;
        Neutron& g = s.game();
        // A new game is in the piece phase, so choosing the neutron is the wrong choice for side
        // 0.
        g.onSelectCell(s.cell(12), 0);
        EXPECT_NE(s.board().prompt().find("now move one of your pieces"), std::string::npos);
        ASSERT_EQ(s.move(0, 15), MOVE_DONE);
        // After side 0's move the phase is the neutron's, and now a piece is the wrong choice.
        g.onSelectCell(s.cell(24), 1);
        EXPECT_NE(s.board().prompt().find("neutron moves first"), std::string::npos);
        EXPECT_FALSE(g.m_showStoneTotal) << "nothing is taken: the end page counts no pieces";
    }
    NeutronScope seven(7);
    // The middle moves with the size: 3 * 7 + 3.
    EXPECT_EQ(seven.game().m_neutron, 24);
    int pieces = 0;
    for (int i = 0; i < seven.board().m_count; ++i)
        pieces += seven.board().m_cells[i].m_stone == 0;
    EXPECT_EQ(pieces, 7);
}

TEST(Neutron, RulesTable)
{
    // MOVE_DONE in a row means that the game goes on after the neutron slide; the loop turns it
    // into the code expected for half a turn.
    struct Case {
        char const* what;
        int subCode;
        std::vector<std::string> rows;
        STONE side;
        int from, to;
        MoveCode code;
    };
    // In the first case the neutron slides from 11 over 16 to 21, on the far row. In the second
    // and third the same slide from 12 over 7 to 2 ends on side 0's home row, and only the option
    // differs, so it loses with 12 and wins with 14.
    const Case cases[] = {
        // Default: the neutron wins on the row opposite the mover's home.
        {"the neutron onto the winning row wins",
         12,
         {"xxx.x", ".....", ".n...", ".....", "o.ooo"},
         0,
         11,
         21,
         MOVE_WON},
        {"the neutron onto the own home row loses",
         12,
         {"xx..x", ".....", "..n..", ".....", "oxooo"},
         0,
         12,
         2,
         MOVE_LOST},
        {"with the home-row goal the own home row wins",
         14,
         {"xx..x", ".....", "..n..", ".....", "oxooo"},
         0,
         12,
         2,
         MOVE_WON},
        {"a neutron move within the board goes on with a piece",
         12,
         {"xx..x", ".....", "..n..", ".....", "oxooo"},
         0,
         12,
         10,
         MOVE_DONE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        NeutronScope s(5, c.subCode);
        // Besides the stones this sets the phase to the neutron's; a new game would ask for a
        // piece first.
        s.set(c.rows, c.side);
        const MoveCode code = s.move(c.from, c.to);
        EXPECT_EQ(code, c.code == MOVE_DONE ? MOVE_AGAIN : c.code);
    }
}

// A piece move that leaves the neutron without a free neighbour wins at once.
TEST(Neutron, ShuttingTheNeutronInWins)
{
    NeutronScope s(5, 12);
    // The neutron stands on 14, at the right edge, and 19 below it is its last free neighbour. The
    // piece from 23 slides diagonally onto 19 and is stopped there by the edge.
    s.set({"x....", "...oo", "...xn", "...o.", "o..x."}, 0);
    s.game().m_phase = 1;
    EXPECT_EQ(s.move(23, 19), MOVE_WON);
}

TEST(Neutron, PieceStopsBeforeRowsItMayNotEnter)
{
    NeutronScope s(5, 0);  // pieces may enter neither home row
    s.set({".....", "x....", "..n..", ".....", "....o"}, 0);
    s.game().m_phase = 1;
    zu::OwnMoveList moves;
    s.game().legalMoves(0, moves);
    // Cells 0 to 4 are side 0's home row.
    for (GAMEMOVE const& m : moves)
        EXPECT_GT(m.to, 4) << "no piece onto its own home row";
    // Cell 20 is free, so the row limit is what refuses it. The longest slide allowed ends one row
    // earlier, on 15.
    EXPECT_EQ(s.move(5, 20), MOVE_REJECTED);
    EXPECT_EQ(s.move(5, 15), MOVE_DONE);
}

TEST(Neutron, OptionMenusChangeTheStoredOptionToo)
{
    NeutronScope s;
    Neutron& g = s.game();
    MyMenuP* menu = g.getGameMenu();
    MyMenuP* goal = menu->m_items[0].m_submenu;
    MyMenuP* own = menu->m_items[1].m_submenu;
    // Stops the test before the submenus are used through null pointers.
    ASSERT_TRUE(goal && own);
    EXPECT_EQ(g.getSubCode(), 12);
    EXPECT_EQ(g.onCommand(0, &goal->m_items[0]), BaseGame::COMMAND_DONE);
    EXPECT_TRUE(g.m_winAtHome);
    EXPECT_EQ(g.onCommand(0, &own->m_items[1]), BaseGame::COMMAND_DONE);
    EXPECT_FALSE(g.m_toOwnHome);
    // The stored code must follow each menu choice, because a new game is started from it below.
    EXPECT_EQ(g.getSubCode(), Neutron::WIN_AT_HOME | Neutron::TO_ENEMY_HOME);
    // A choice kept in the flags alone could be lost here; the expectations after it check the
    // flags and the mark in the menu.
    s.engine().startNewGame();
    EXPECT_TRUE(g.m_winAtHome) << "the choice survives the next new game";
    EXPECT_FALSE(g.m_toOwnHome);
    EXPECT_TRUE(goal->m_items[0].m_selected);
    g.setSubCode(-5);
    EXPECT_EQ(g.getSubCode(), 12) << "a stored value out of range gives the default";
}

TEST(Neutron, PerftMatchesTheReference)
{
    // The options change which rows a piece may enter, and with them the counts.
    for (int sub : {12, 14, 0, 6}) {
        SCOPED_TRACE(sub);
        NeutronScope s(5, sub);
        RefNeutron r = s.ref();
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(static_cast<long>(s.game().perftTurns(0, d)), r.perft(0, d, true)) << d;
    }
}

TEST(Neutron, PerftFromAMiddleGame)
{
    NeutronScope s(5);
    // Four pieces a side, with side 1 to move. The turn starts with the neutron, so the reference
    // is called with pieceOnly false.
    s.set({"x.x.x", ".x...", "..n..", "..oo.", "o...o"}, 1);
    RefNeutron r = s.ref();
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(static_cast<long>(s.game().perftTurns(1, d)), r.perft(1, d, false)) << d;
    EXPECT_NE(zu::findPerftGame("Neutron"), nullptr);
}

TEST(Neutron, ComputerAgainstComputer)
{
    for (int size : {5, 7})
        for (int level : {1, 2}) {
            SCOPED_TRACE(std::to_string(size) + " level " + std::to_string(level));
            NeutronScope s(size);
            Neutron& g = s.game();
            // The phase and the neutron's index are kept outside the cells, so they are given as a
            // string to be compared.
            const MoveCode end = selfplay::play(
                g, level, [&] { return std::to_string(g.m_phase) + "/" + std::to_string(g.m_neutron); },
                [&](int from, int to) { return selfplay::listed(g, s.engine().m_side, from, to); });
            // A loss by the mover is a proper end here, since the neutron may be slid onto the row
            // where it loses.
            EXPECT_TRUE(end == MOVE_WON || end == MOVE_LOST || end == MOVE_DRAWN) << end;
        }
}

// A position set up by hand (rows from side 0's home, "z" the neutron): refused with the
// reason and set-up left open, or played on with the side to move moving the neutron,
// which then carries its colour.
TEST(Neutron, SetupTable)
{
    using setuptry::rows;
    // The cells are one string in cell order, joined from the rows.
    struct Case {
        char const* what;
        int sub;
        std::string cells;
        STONE side;
        char const* refusal;  // part of the reason; null when accepted
        bool lost;            // accepted, and the side to move has lost at once
    };
    // In the last case the neutron on 5 has pieces on 0, 1, 6, 10 and 11, all five of its
    // neighbours. Side 0 would have to move it and cannot, so the position is accepted as lost.
    // The case with sub 4 repeats a position accepted under 12, so the option makes the
    // difference.
    const Case cases[] = {
        {"the start", 12, rows({"xxxxx", ".....", "..z..", ".....", "ooooo"}), 0, nullptr, false},
        {"a middle game", 12, rows({"x.x.x", ".x..x", "..z..", "..oo.", "o.o.o"}), 1, nullptr, false},
        {"a piece on the opponent's home row", 12, rows({"xxxx.", ".....", "..z..", "o....", "oooox"}), 1, nullptr,
         false},
        {"the same without entering that row", 4, rows({"xxxx.", ".....", "..z..", "o....", "oooox"}), 1,
         "may not enter", false},
        {"no neutron", 12, rows({"xxxxx", ".....", ".....", ".....", "ooooo"}), 0, "neutron is missing", false},
        {"two neutrons", 12, rows({"xxxxx", ".z...", "..z..", ".....", "ooooo"}), 0, "two neutrons", false},
        {"a piece short", 12, rows({"xxxx.", ".....", "..z..", ".....", "ooooo"}), 0, "has 4 pieces, not 5", false},
        {"the neutron on a home row", 12, rows({"xxxx.", "....x", ".....", "o....", "oooZo"}), 0, "home row", false},
        {"the neutron shut in", 12, rows({"xx.xx", "zx...", "oo...", ".....", "ooo.."}), 0, nullptr, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        NeutronScope s(5, c.sub);
        const setuptry::Outcome r = setuptry::trySetup(s.board(), s.engine(), c.cells, c.side);
        if (c.refusal) {
            setuptry::expectRefused(r, c.refusal);
            continue;
        }
        ASSERT_TRUE(r.accepted) << r.prompt;
        Neutron& g = s.game();
        // Either letter case marks the neutron in the string, and its place there is its cell
        // index.
        EXPECT_EQ(g.m_neutron, static_cast<int>(c.cells.find_first_of("zZ")));
        EXPECT_EQ(s.board().m_cells[g.m_neutron].m_stone, c.side) << "the neutron carries the mover's colour";
        EXPECT_EQ(g.m_phase, 0);
        EXPECT_EQ(g.m_gameOver, c.lost);
        if (c.lost)
            EXPECT_EQ(g.m_result, c.side == 0 ? 1 : 0);
        else
            EXPECT_TRUE(g.hasMove(c.side));
        // The position string keeps the neutron.
        std::string text;
        s.board().saveToString(text, c.side);
        // One character stands before the cells in the saved text, hence the + 1.
        EXPECT_EQ(text.find_first_of("zZ"), static_cast<std::size_t>(g.m_neutron) + 1);
    }
    // A click in set-up mode goes side 0's piece, side 1's, the neutron, free.
    NeutronScope s(5);
    s.board().setSetupMode(1);
    // Free at the start of a game, so the first click begins the cycle.
    CELL& cell = s.board().m_cells[5];
    // During set-up the neutron has stone 0 whoever is to move. The cycle offers it although
    // another already stands on 12; two neutrons are refused when set-up ends.
    const std::pair<STONE, STONE_TYPE> order[] = {{0, 0}, {1, 0}, {0, Neutron::NEUTRON}, {STONE_FREE, 0}};
    for (auto const& step : order) {
        s.board().selectCell(&cell, &cell);
        EXPECT_EQ(cell.m_stone, step.first);
        EXPECT_EQ(cell.m_type, step.second);
    }
}
