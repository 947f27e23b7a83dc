// What the small two-player games share: their legal moves as (target, source) pairs, the
// move list the shared search gets from them, the side a set-up position has to move, and
// whole-turn move counting.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/gameMove.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

namespace zu {

// One legal move: target cell and source cell (-1 for a drop).
struct TurnMove {
    int to = -1;
    int from = -1;
};

enum class AgainMeans { SameTurn, OtherSidePasses };

inline int stepTo(TurnMove const& m) { return m.to; }
inline int stepFrom(TurnMove const& m) { return m.from; }

// The side to move of a position being set up (the set-up side while editing), else the
// engine's side to move.
inline STONE setupSideToMove(BaseBoard const& board, XEngine const* engine)
{
    if (board.m_setupState == 1)
        return board.m_setupSide == 1 ? 1 : 0;
    return engine ? engine->m_side : 0;
}

// Marks every listed target available and all other cells not; returns how many.
inline int markTargets(BaseBoard& board, std::vector<TurnMove> const& moves)
{
    board.setAvailable(CELL_NOT_AVAILABLE, true);
    for (TurnMove const& m : moves)
        board.m_cells[m.to].m_available = CELL_AVAILABLE;
    return static_cast<int>(moves.size());
}

// Whole turns (engine/perft.h) by the game's own `void legalMoves(STONE, std::vector<TurnMove>&)`,
// the save slots counted up from 0; the engine's side to move is kept.
template <class Game>
std::uint64_t countTurns(Game& game, STONE side, int depth, AgainMeans again = AgainMeans::SameTurn)
{
    XEngine* e = XEngine::pMe;
    if (!e || !game.m_pBoard || depth < 0)
        return 0;
    const STONE before = e->m_side;
    const std::uint64_t n = turnPerft<TurnMove>(
        game, side, depth, [&game](STONE s, std::vector<TurnMove>& out) { game.legalMoves(s, out); },
        again == AgainMeans::OtherSidePasses, 0, 1);
    e->m_side = before;
    return n;
}

// The game's legal moves offered to the search.
template <class Game> int listLegalMoves(Game& game, XEngine& engine, GAMEMOVE* list, STONE side)
{
    std::vector<TurnMove> moves;
    game.legalMoves(side, moves);
    return listSteps(engine, *game.m_pBoard, list, moves);
}

}  // namespace zu
