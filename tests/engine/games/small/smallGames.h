// Helpers of the small games' tests: make a registered game current on the core's board,
// set positions from pictures, play moves, compare the whole position before and after a
// search, and play the computer against itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../gameScope.h"
#include "../selfPlay.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/moveList.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace small {

using gamescope::board;
using gamescope::engine;
using gamescope::positionText;

// While it lives the game is current with its start position on the board (a fresh game
// through the engine), the engine quiet; the previous game and the engine's state come
// back afterwards.
class GameScope : public gamescope::EngineScope {
public:
    explicit GameScope(BaseGame& game) : EngineScope(game)
    {
        m_subCode = game.getSubCode();
        m_rows = game.m_rows;
        m_cols = game.m_cols;
        for (int i = 0; i < 2; ++i) {
            m_kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        restart();
    }
    ~GameScope()
    {
        m_game.setSubCode(m_subCode);
        m_game.setSizes(m_rows, m_cols);
        m_game.m_setup.clear();
        for (int i = 0; i < 2; ++i)
            board().m_players[i].m_isComputer = m_kinds[i];
    }

    // A new game from the start position, with the block models off.
    void restart()
    {
        m_game.m_setup.clear();
        const bool blocks = m_game.m_useBlocks;
        m_game.m_useBlocks = false;
        XBase::me()->setGame(&m_game);
        m_game.onInit();
        board().m_setupState = 0;
        engine().startNewGame();
        m_game.m_useBlocks = blocks;
    }

    // Sets up a position drawn as rows of text, the first row first: x side 0, o side 1,
    // # closed, . free. Answers whether the game accepts it; when it does, the game plays on
    // from it with `side` to move.
    bool setPosition(std::vector<std::string> const& rows, STONE side)
    {
        BaseBoard& b = board();
        for (int i = 0; i < b.m_count; ++i) {
            CELL& c = b.m_cells[i];
            c.m_stone = STONE_FREE;
            c.m_type = 0;
        }
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t col = 0; col < rows[r].size(); ++col) {
                CELL* c = cellAt(static_cast<int>(r), static_cast<int>(col));
                if (!c)
                    continue;
                const char ch = rows[r][col];
                c->m_stone = ch == 'x' ? 0 : ch == 'o' ? 1 : ch == '#' ? STONE_CLOSED : STONE_FREE;
            }
        return accept(side);
    }
    // The same for a board given cell by cell (hexagonal boards).
    bool setCells(std::vector<std::pair<int, STONE>> const& cells, STONE side)
    {
        BaseBoard& b = board();
        for (int i = 0; i < b.m_count; ++i) {
            b.m_cells[i].m_stone = STONE_FREE;
            b.m_cells[i].m_type = 0;
        }
        for (auto const& c : cells)
            b.m_cells[c.first].m_stone = c.second;
        return accept(side);
    }

    static CELL* cellAt(int row, int col)
    {
        BaseBoard& b = board();
        for (int i = 0; i < b.m_count; ++i)
            if (b.m_cells[i].m_row == row && b.m_cells[i].m_col == col)
                return &b.m_cells[i];
        return nullptr;
    }

    // A real move of the side to move, given by row and column.
    MoveCode play(int toRow, int toCol, int fromRow = -1, int fromCol = -1)
    {
        return engine().doMove(MOVE_REAL, cellAt(toRow, toCol), fromRow >= 0 ? cellAt(fromRow, fromCol) : nullptr);
    }
    // The same move classified only: the position stays.
    MoveCode classify(int toRow, int toCol, int fromRow = -1, int fromCol = -1)
    {
        m_game.m_moveClass = 0;
        return engine().doMove(MOVE_CLASSIFY, cellAt(toRow, toCol), fromRow >= 0 ? cellAt(fromRow, fromCol) : nullptr);
    }

private:
    bool accept(STONE side)
    {
        BaseBoard& b = board();
        b.m_setupState = 1;
        b.m_setupSide = side;
        const bool ok = m_game.isSetupModeDone();
        if (ok) {
            b.m_setupState = 2;
            engine().m_side = side;
            engine().m_moveIndex = engine().m_moveCount = 0;
            m_game.m_gameOver = false;
            m_game.onSetupModeEnd();
        } else {
            b.m_setupState = 0;
        }
        return ok;
    }

    int m_subCode = 0;
    int m_rows = 0, m_cols = 0;
    int m_kinds[2] = {0, 0};
};

// The legal moves a game's own generator lists, as (from, to) pairs.
template <class Game> std::vector<std::pair<int, int>> legal(Game const& game, STONE side)
{
    return selfplay::legalPairs(game, side);
}

// Everything a search must leave as it found it: every cell's contents, marks and tags,
// the change stack, the move index, the side to move, the move kind, and the game's own
// record (given by the caller).
struct Snapshot {
    std::vector<int> cells;
    std::vector<int> record;
    int stack = 0, moveIndex = 0, side = 0, moveKind = 0;
    std::uint64_t key = 0;
    bool operator==(Snapshot const& o) const
    {
        return cells == o.cells && record == o.record && stack == o.stack && moveIndex == o.moveIndex &&
               side == o.side && moveKind == o.moveKind && key == o.key;
    }
};

inline Snapshot snapshot(BaseGame const& game, std::vector<int> record)
{
    Snapshot s;
    BaseBoard const& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        CELL const& c = b.m_cells[i];
        s.cells.insert(s.cells.end(), {c.m_stone, c.m_type, c.m_available, c.m_tag, c.m_mark});
    }
    s.record = std::move(record);
    s.stack = b.m_stackCount;
    s.moveIndex = engine().m_moveIndex;
    s.side = engine().m_side;
    s.moveKind = game.m_moveKind;
    s.key = game.getHashKey();
    return s;
}

// The computer plays the game against itself at a level until it ends. Before and after
// every search the whole position is compared, and every move played is one the game's
// own generator lists. Returns the end code.
template <class Game>
MoveCode selfPlay(Game& game, int level, std::function<std::vector<int>()> record, int* moves = nullptr)
{
    XEngine& e = engine();
    BaseBoard& b = board();
    game.m_level = level;
    int depth = game.m_level * game.m_depthFactor + game.m_depthOffset;
    depth = std::min(depth, 20);
    for (int move = 0; move < XEngine::HISTORY_SIZE; ++move) {
        const Snapshot before = snapshot(game, record());
        e.search(depth);
        const Snapshot after = snapshot(game, record());
        EXPECT_TRUE(after == before) << "move " << move << " " << positionText();
        if (e.m_rootCandidates <= 0 || !b.m_to) {
            ADD_FAILURE() << "no move found in a game that goes on: " << positionText();
            return MOVE_REJECTED;
        }
        const auto listed = legal(game, e.m_side);
        const std::pair<int, int> played(b.m_from ? b.m_from->m_index : -1, b.m_to->m_index);
        EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), played))
            << positionText() << " " << played.first << "-" << played.second;
        const MoveCode code = e.doMove(MOVE_REAL, b.m_to, b.m_from);
        EXPECT_NE(code, MOVE_REJECTED);
        if (moves)
            *moves = move + 1;
        if (::testing::Test::HasFailure() || code >= MOVE_WON || code == MOVE_REJECTED)
            return code;
        EXPECT_FALSE(legal(game, e.m_side).empty()) << "a game that goes on has a move: " << positionText();
    }
    return MOVE_DRAWN;
}

// One case of a rules table: a position drawn as rows, the side to move, a move (from and
// to by row and column) and what it must give.
struct MoveCase {
    char const* name;
    std::vector<std::string> rows;
    STONE side;
    int fr, fc, tr, tc;
    MoveCode want;
};

// Plays every case from its position; `after` checks more once the move is made.
inline void runCases(BaseGame& game, std::vector<MoveCase> const& cases,
                     std::function<void(MoveCase const&)> after = {})
{
    for (MoveCase const& c : cases) {
        SCOPED_TRACE(c.name);
        GameScope scope(game);
        ASSERT_TRUE(scope.setPosition(c.rows, c.side));
        EXPECT_EQ(scope.play(c.tr, c.tc, c.fr, c.fc), c.want);
        if (after)
            after(c);
    }
}

// A plain perft for the tests' reference rules over a vector of cells: `moves(cells, side)`
// gives the (from, to) pairs of the side (from -1 for a drop); a move puts the mover on `to`
// and frees `from`; `ends(cells, side)` tells whether the game is over after the side's
// move; `stuck(cells, side)` whether the side has no move and passes (a pass is one turn).
template <class Moves, class Ends, class Stuck>
std::uint64_t cellPerft(std::vector<int>& cells, int side, int depth, Moves moves, Ends ends, Stuck stuck)
{
    if (depth == 0)
        return 1;
    std::uint64_t n = 0;
    for (auto [from, to] : moves(cells, side)) {
        const int taken = cells[to];
        cells[to] = side;
        if (from >= 0)
            cells[from] = 2;
        if (ends(cells, side))
            n += depth == 1;
        else if (stuck(cells, side ^ 1))
            n += depth == 1 ? 1 : cellPerft(cells, side, depth - 2, moves, ends, stuck);
        else
            n += cellPerft(cells, side ^ 1, depth - 1, moves, ends, stuck);
        if (from >= 0)
            cells[from] = side;
        cells[to] = taken;
    }
    return n;
}

// The board's cells as 0, 1, 2 free and 3 closed.
inline std::vector<int> cellValues()
{
    std::vector<int> v;
    for (int i = 0; i < board().m_count; ++i) {
        const STONE s = board().m_cells[i].m_stone;
        v.push_back(s == 0 || s == 1 ? s : s == STONE_FREE ? 2 : 3);
    }
    return v;
}

inline bool neverStuck(std::vector<int> const&, int) { return false; }

// Plays random legal moves of the game's own generator from the current position: up to
// `count` moves, stopping before the game would end. Returns the moves played.
template <class Game> int randomWalk(Game& game, std::mt19937& rng, int count)
{
    XEngine& e = engine();
    BaseBoard& b = board();
    for (int i = 0; i < count; ++i) {
        auto moves = legal(game, e.m_side);
        std::shuffle(moves.begin(), moves.end(), rng);
        bool played = false;
        for (auto const& m : moves) {
            CELL* to = b.cell(m.second);
            CELL* from = m.first >= 0 ? b.cell(m.first) : nullptr;
            game.m_moveClass = 0;
            const MoveCode probe = e.doMove(MOVE_CLASSIFY, to, from);
            if (probe >= MOVE_WON || probe == MOVE_REJECTED)
                continue;
            e.doMove(MOVE_REAL, to, from);
            played = true;
            break;
        }
        if (!played)
            return i;
    }
    return count;
}

}  // namespace small
