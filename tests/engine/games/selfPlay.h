// Computer-against-computer games for the two-player games of the framework's plain path:
// the shared search plays both sides at a level; every search must leave the board, the
// stack, the move index, the side to move and the game's own state as it found them, and
// every move it plays must be one the game's own rules list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace selfplay {

// Whether the game's own rules, `legalMoves`, list the move for the side.
template <class Game> bool listed(Game const& game, STONE side, int from, int to)
{
    zu::OwnMoveList moves;
    game.legalMoves(side, moves);
    return moves.contains(to, from);
}

// The moves the rules list for the side, as sorted (from, to) pairs.
template <class Game> std::vector<std::pair<int, int>> legalPairs(Game const& game, STONE side)
{
    zu::OwnMoveList moves;
    game.legalMoves(side, moves);
    std::vector<std::pair<int, int>> out;
    for (GAMEMOVE const& m : moves)
        out.emplace_back(m.from, m.to);
    std::sort(out.begin(), out.end());
    return out;
}

struct Snapshot {
    std::string position;
    int stack = 0, moveIndex = 0;
    STONE side = 0;
    std::string state;  // the game's own state, as the test writes it
    bool operator==(Snapshot const& o) const
    {
        return position == o.position && stack == o.stack && moveIndex == o.moveIndex && side == o.side &&
               state == o.state;
    }
};

// Plays one game from the start at the level; returns the end code (MOVE_DRAWN when the
// history filled up). `state` writes the game's own state; `legal` says whether a move is
// one of the rules' moves for the side to move.
inline MoveCode play(BaseGame& game, int level, std::function<std::string()> const& state,
                     std::function<bool(int from, int to)> const& legal, int* moves = nullptr)
{
    XEngine& e = XBase::me()->m_engine;
    BaseBoard& board = *XBase::me()->m_pBoard;
    auto snap = [&] {
        Snapshot s;
        board.saveToString(s.position, e.m_side);
        s.stack = board.m_stackCount;
        s.moveIndex = e.m_moveIndex;
        s.side = e.m_side;
        s.state = state();
        return s;
    };
    game.m_level = level;
    e.startNewGame();
    for (int move = 0; move < XEngine::HISTORY_SIZE; ++move) {
        const Snapshot before = snap();
        int depth = game.m_level * game.m_depthFactor + game.m_depthOffset;
        depth = depth > 20 ? 20 : depth;
        e.search(depth);
        const Snapshot after = snap();
        EXPECT_TRUE(after == before) << "move " << move << ": " << before.position << " / " << after.position << " "
                                     << before.state << " / " << after.state;
        if (e.m_rootCandidates <= 0 || !board.m_to) {
            ADD_FAILURE() << "no move found in a game that goes on: " << before.position;
            return MOVE_REJECTED;
        }
        const int from = board.m_from ? board.m_from->m_index : -1;
        const int to = board.m_to->m_index;
        EXPECT_TRUE(legal(from, to)) << before.position << " " << from << "-" << to;
        const MoveCode code = e.doMove(MOVE_REAL, board.m_to, board.m_from);
        EXPECT_NE(code, MOVE_REJECTED) << before.position << " " << from << "-" << to;
        if (moves)
            *moves = move + 1;
        if (::testing::Test::HasFailure() || code >= MOVE_WON || code == MOVE_REJECTED)
            return code;
    }
    return MOVE_DRAWN;
}

}  // namespace selfplay
