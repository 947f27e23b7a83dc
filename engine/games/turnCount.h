// What the small two-player games share: their legal moves as (target, source) pairs, the
// move list the shared search gets from them, the side a set-up position has to move, and
// whole-turn move counting.
//
// Whole-turn move counting for the small games that play every move through onMove: each
// legal move of the game's own generator is played as a search move and taken back the way
// the shared search takes it back (the two cells restored, the change stack popped, the
// game's record restored from its save slot). A move that ends the game is a leaf; a move
// that lets the same side move again either goes on with the same turn or, where the other
// side has no move, counts that side's forced pass as one turn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/gameMove.h"
#include "engine/xengine.h"

namespace zu {

// One legal move: target cell and source cell (-1 for a drop).
struct TurnMove {
    int to = -1;
    int from = -1;
};

enum class AgainMeans { SameTurn, OtherSidePasses };

// Offers every legal move to the search's list (XEngine::addMoveToList); the number listed,
// or -2 when a move wins at once.
inline int listMoves(XEngine& engine, BaseBoard& board, GAMEMOVE* list, std::vector<TurnMove> const& moves)
{
    int n = 0;
    for (TurnMove const& m : moves) {
        n = engine.addMoveToList(list, n, board.cell(m.to), m.from >= 0 ? board.cell(m.from) : nullptr, 0);
        if (n == -2)
            return -2;
    }
    return n;
}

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

// Game needs: void legalMoves(STONE side, std::vector<TurnMove>& out); the save slots of
// savePosition / restPosition (one per part played, at most XEngine::LEVELS deep).
template <class Game>
class TurnCounter {
public:
    TurnCounter(Game& game, AgainMeans again) : m_game(game), m_again(again) {}

    std::uint64_t count(STONE side, int depth)
    {
        XEngine* e = XEngine::pMe;
        if (!e || !m_game.m_pBoard || depth < 0)
            return 0;
        const STONE before = e->m_side;
        const std::uint64_t n = walk(side, depth, 0);
        e->m_side = before;
        return n;
    }

private:
    std::uint64_t walk(STONE side, int depth, int slot)
    {
        if (depth == 0)
            return 1;
        if (slot >= XEngine::LEVELS)
            return 0;
        BaseBoard& board = *m_game.m_pBoard;
        XEngine& e = *XEngine::pMe;
        std::vector<TurnMove> moves;
        e.m_side = side;
        m_game.legalMoves(side, moves);
        std::uint64_t total = 0;
        m_game.savePosition(slot);
        const int mark = board.m_stackCount;
        for (TurnMove const& m : moves) {
            CELL* to = board.cell(m.to);
            CELL* from = m.from >= 0 ? board.cell(m.from) : nullptr;
            const STONE toStone = to->m_stone, fromStone = from ? from->m_stone : STONE_FREE;
            const STONE_TYPE toType = to->m_type, fromType = from ? from->m_type : 0;
            e.m_side = side;
            const MoveCode code = m_game.onMove(MOVE_SEARCH, to, from);
            if (code == MOVE_DONE)
                total += walk(side ^ 1, depth - 1, slot + 1);
            else if (code == MOVE_AGAIN && m_again == AgainMeans::SameTurn)
                total += walk(side, depth, slot + 1);
            else if (code == MOVE_AGAIN)
                total += depth == 1 ? 1 : walk(side, depth - 2, slot + 1);
            else if (code == MOVE_WON || code == MOVE_DRAWN || (code == MOVE_LOST && m_countLosing))
                total += depth == 1 ? 1 : 0;
            to->m_stone = toStone;
            to->m_type = toType;
            if (from) {
                from->m_stone = fromStone;
                from->m_type = fromType;
            }
            board.fromStack(mark);
            m_game.restPosition(slot);
        }
        return total;
    }

    Game& m_game;
    AgainMeans m_again;

public:
    bool m_countLosing = true;  // a move after which the mover has lost is a whole turn
};

template <class Game> std::uint64_t countTurns(Game& game, STONE side, int depth, AgainMeans again = AgainMeans::SameTurn)
{
    TurnCounter<Game> counter(game, again);
    return counter.count(side, depth);
}

// The game's legal moves offered to the search.
template <class Game> int listLegalMoves(Game& game, XEngine& engine, GAMEMOVE* list, STONE side)
{
    std::vector<TurnMove> moves;
    game.legalMoves(side, moves);
    return listMoves(engine, *game.m_pBoard, list, moves);
}

}  // namespace zu
