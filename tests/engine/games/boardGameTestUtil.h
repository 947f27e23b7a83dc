// Helpers of the tests of the games played through the shared search: make a registered
// game current on the core's board, set positions from position strings, and let the
// computer play a game against itself checking that every search leaves the position,
// the game's own state and the engine exactly as it found them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "gameScope.h"

namespace gametest {

using gamescope::board;
using gamescope::engine;

// While it lives the game is current and at its start position; the previous game, the
// engine's switches and the players come back afterwards.
class GameScope : public gamescope::EngineScope {
public:
    explicit GameScope(BaseGame& game) : EngineScope(game)
    {
        for (int i = 0; i < 2; ++i) {
            m_kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        start();
    }
    ~GameScope()
    {
        for (int i = 0; i < 2; ++i)
            board().m_players[i].m_isComputer = m_kinds[i];
        m_game.m_setup.clear();
        board().m_setupState = 0;
    }

    // A new game from the start position, as the window starts one.
    void start()
    {
        XBase::me()->setGame(&m_game);
        m_game.onInit();
        m_game.m_setup.clear();
        engine().startNewGame();
    }

    // A position string (side letter, one character per cell) set up as a stored set-up
    // is; false when the game refuses it.
    bool setPosition(std::string const& text)
    {
        m_game.m_setup = text;
        board().m_setupState = 2;
        engine().startNewGame(false);
        const bool taken = !m_game.m_setup.empty();
        return taken;
    }

    std::string position() const { return gamescope::positionText(); }

    // Plays a move as the board does for a person: through the move driver.
    MoveCode play(int to, int from = -1)
    {
        return engine().doMove(MOVE_REAL, board().cell(to), from >= 0 ? board().cell(from) : nullptr);
    }

    // The candidates of the search's list for the side to move.
    std::vector<GAMEMOVE> listed()
    {
        static GAMEMOVE moves[XEngine::MAX_MOVES];
        engine().resetMoveGroups();
        engine().m_searchLevel = XEngine::ROOT_LEVEL;
        const int n = m_game.getListMoves(moves, engine().m_side);
        std::vector<GAMEMOVE> out;
        if (n == -2 || n == -1)
            out.push_back(moves[0]);
        for (int i = 0; i < n; ++i)
            out.push_back(moves[i]);
        return out;
    }

private:
    int m_kinds[2] = {0, 0};
};

// Everything a search must leave as it found it: the cells, the change stack, the engine's
// move index and side, and the game's own state as the test writes it out.
struct Snapshot {
    std::vector<int> cells;
    int stack = 0;
    int moveIndex = 0;
    STONE side = 0;
    std::string state;
    bool operator==(Snapshot const& o) const
    {
        return cells == o.cells && stack == o.stack && moveIndex == o.moveIndex && side == o.side && state == o.state;
    }
};

inline Snapshot snapshot(std::function<std::string()> const& state)
{
    Snapshot s;
    BaseBoard const& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        s.cells.push_back(b.m_cells[i].m_stone);
        s.cells.push_back(b.m_cells[i].m_type);
        s.cells.push_back(b.m_cells[i].m_available);
    }
    s.stack = b.m_stackCount;
    s.moveIndex = engine().m_moveIndex;
    s.side = engine().m_side;
    s.state = state ? state() : std::string();
    return s;
}

struct SelfPlayResult {
    MoveCode code = MOVE_REJECTED;
    int moves = 0;
};

// The computer plays both sides at `level` until the game ends or `maxMoves` are played.
// `legal(from, to)` says whether the move is one the game's rules allow for the side to
// move; `agrees()` whether the game's kept state matches the board after a real move.
inline SelfPlayResult selfPlay(BaseGame& game, int level, std::function<std::string()> const& state,
                               std::function<bool(int, int)> const& legal, std::function<bool()> const& agrees,
                               int maxMoves = XEngine::HISTORY_USED)
{
    XEngine& e = engine();
    BaseBoard& b = board();
    game.m_level = level;
    SelfPlayResult r;
    for (int move = 0; move < maxMoves; ++move) {
        const Snapshot before = snapshot(state);
        int depth = game.m_level * game.m_depthFactor + game.m_depthOffset;
        depth = depth > 20 ? 20 : depth;
        e.search(depth);
        const Snapshot after = snapshot(state);
        EXPECT_TRUE(after == before) << "move " << move << " state " << before.state << " / " << after.state;
        if (e.m_rootCandidates <= 0 || !b.m_to) {
            ADD_FAILURE() << "no move found in a game that goes on, move " << move;
            return r;
        }
        const int from = b.m_from ? b.m_from->m_index : -1;
        const int to = b.m_to->m_index;
        EXPECT_TRUE(legal(from, to)) << "move " << move << ": " << from << "-" << to;
        const MoveCode code = e.doMove(MOVE_REAL, b.m_to, b.m_from);
        EXPECT_NE(code, MOVE_REJECTED) << "move " << move;
        if (agrees) {
            EXPECT_TRUE(agrees()) << "move " << move;
        }
        r.code = code;
        r.moves = move + 1;
        if (::testing::Test::HasFailure() || code >= MOVE_WON || code == MOVE_REJECTED)
            return r;
    }
    return r;
}

}  // namespace gametest
