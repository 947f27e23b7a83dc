// Helpers of the tests of the games searched by the shared search: make a registered game
// current on the core's board, set positions, and let the computer play a game against
// itself checking after every search that the board, the game's own record, the change
// stack, the move index and the side to move are as they were.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
#include "selfPlay.h"

namespace playtest {

using gamescope::board;
using gamescope::engine;

// While it lives the game is current and on its start position; the previous game and the
// engine's state come back afterwards.
class GameScope : public gamescope::EngineScope {
public:
    explicit GameScope(BaseGame& game) : EngineScope(game)
    {
        for (PlayerRecord& p : board().m_players)
            p.m_isComputer = 0;
        restart();
    }
    ~GameScope() { board().m_players[1].m_isComputer = 1; }

    // A new game from the start position, through the engine as the window starts one.
    void restart()
    {
        STONE side = 0;
        std::string why;
        EXPECT_TRUE(zu::preparePerft(m_game, nullptr, side, why)) << why;
        engine().startNewGame();
    }

    // Sets the board from a position string ("x" or "o" and one character per cell) and
    // lets the game rebuild its record; false when the game refuses it.
    bool setPosition(std::string const& text)
    {
        if (text.size() != static_cast<std::size_t>(board().m_count) + 1)
            return false;
        board().loadFromString(text);
        board().m_setupState = 2;
        engine().m_side = text[0] == 'x' ? 0 : 1;
        return m_game.isSetupModeDone();
    }

    // Plays a move of the side to move through the engine, as a person's move.
    MoveCode play(int from, int to)
    {
        return engine().doMove(MOVE_REAL, board().cell(to), from >= 0 ? board().cell(from) : nullptr);
    }

    std::string position() const { return gamescope::positionText(); }
};

// Everything a search must leave as it found it.
struct Snapshot {
    std::string position;
    std::vector<int> cells;  // stone and type of every cell
    std::vector<std::uint64_t> record;
    int stack = 0;
    int moveIndex = 0;
    STONE side = 0;
    bool operator==(Snapshot const& o) const
    {
        return position == o.position && cells == o.cells && record == o.record && stack == o.stack &&
               moveIndex == o.moveIndex && side == o.side;
    }
};

inline Snapshot snapshot(std::function<std::vector<std::uint64_t>()> const& record)
{
    Snapshot s;
    board().saveToString(s.position, engine().m_side);
    for (int i = 0; i < board().m_count; ++i) {
        s.cells.push_back(board().m_cells[i].m_stone);
        s.cells.push_back(board().m_cells[i].m_type);
    }
    if (record)
        s.record = record();
    s.stack = board().m_stackCount;
    s.moveIndex = engine().m_moveIndex;
    s.side = engine().m_side;
    return s;
}

struct SelfPlay {
    MoveCode end = MOVE_REJECTED;  // the code of the last move; MOVE_REJECTED on a failure
    int moves = 0;
};

// The computer plays the game against itself at `level` until it ends (or maxMoves). The
// record lambda gives the game's own state; legal(from, to) tells whether the game's own
// generator lists the move; consistent() checks the record against the board after a move.
inline SelfPlay selfPlay(BaseGame& game, int level, int maxMoves,
                         std::function<std::vector<std::uint64_t>()> const& record,
                         std::function<bool(STONE, int, int)> const& legal,
                         std::function<bool()> const& consistent = nullptr)
{
    XEngine& e = engine();
    BaseBoard& b = board();
    game.m_level = level;
    SelfPlay out;
    for (int move = 0; move < maxMoves; ++move) {
        const Snapshot before = snapshot(record);
        const int depth = std::min(game.m_level * game.m_depthFactor + game.m_depthOffset, 20);
        e.search(depth);
        const Snapshot after = snapshot(record);
        EXPECT_TRUE(after == before) << "search " << move << " changed " << before.position << " into "
                                     << after.position;
        if (e.m_rootCandidates <= 0 || !b.m_to) {
            ADD_FAILURE() << "no move found in a game that goes on: " << before.position;
            return out;
        }
        const int from = b.m_from ? b.m_from->m_index : -1;
        const int to = b.m_to->m_index;
        EXPECT_TRUE(legal(e.m_side, from, to)) << before.position << " " << from << "-" << to;
        const MoveCode code = e.doMove(MOVE_REAL, b.m_to, b.m_from);
        EXPECT_NE(code, MOVE_REJECTED) << before.position << " " << from << "-" << to;
        if (consistent) {
            EXPECT_TRUE(consistent()) << "after " << from << "-" << to << " in " << before.position;
        }
        out.moves = move + 1;
        if (::testing::Test::HasFailure())
            return out;
        out.end = code;
        if (code >= MOVE_WON)
            return out;
    }
    return out;
}

// Whether the game's own generator lists (from, to) for the side.
using selfplay::listed;

}  // namespace playtest
