// Perft of a game searched by the shared search: whole turns counted by playing every move
// of the game's own generator with MOVE_SEARCH and taking it back the way the search does
// (the two cells written back, the change stack popped, the game's record restored).
// A step that lets the same side move again (result 2) belongs to the same turn, unless
// `againIsPass`: then the opponent's forced pass is a turn of its own. A move that ends the
// game is a leaf.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xengine.h"

namespace zu {

// Gen: void(STONE side, std::vector<GAMEMOVE>& out), the legal moves, each position once.
template <class Gen>
std::uint64_t turnPerft(BaseGame& game, STONE side, int depth, Gen const& gen, bool againIsPass = false,
                        int level = XEngine::ROOT_LEVEL)
{
    if (depth <= 0)
        return 1;
    assert(level >= 0);
    if (level < 0)
        return 0;
    XEngine& e = *XEngine::pMe;
    BaseBoard& board = *game.m_pBoard;
    std::vector<GAMEMOVE> moves;
    e.m_side = side;
    gen(side, moves);
    std::uint64_t total = 0;
    game.savePosition(level);
    const int mark = board.m_stackCount;
    const int moveIndex = e.m_moveIndex;
    for (GAMEMOVE const& m : moves) {
        CELL* to = m.to >= 0 ? board.cell(m.to) : nullptr;
        CELL* from = m.from >= 0 ? board.cell(m.from) : nullptr;
        const STONE toStone = to ? to->m_stone : STONE_FREE;
        const STONE_TYPE toType = to ? to->m_type : 0;
        const STONE fromStone = from ? from->m_stone : STONE_FREE;
        const STONE_TYPE fromType = from ? from->m_type : 0;
        e.m_side = side;
        const MoveCode code = game.onMove(MOVE_SEARCH, to, from);
        if (code == MOVE_DONE)
            total += turnPerft(game, side ^ 1, depth - 1, gen, againIsPass, level - 1);
        else if (code == MOVE_AGAIN && !againIsPass)
            total += turnPerft(game, side, depth, gen, againIsPass, level - 1);
        else if (code == MOVE_AGAIN)
            total += depth <= 2 ? 1 : turnPerft(game, side, depth - 2, gen, againIsPass, level - 1);
        else if (code != MOVE_REJECTED)
            total += depth == 1 ? 1 : 0;
        if (to) {
            to->m_stone = toStone;
            to->m_type = toType;
        }
        if (from) {
            from->m_stone = fromStone;
            from->m_type = fromType;
        }
        board.fromStack(mark);
        e.m_moveIndex = moveIndex;
        game.restPosition(level);
    }
    e.m_side = side;
    return total;
}

}  // namespace zu
