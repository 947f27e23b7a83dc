// Playing a candidate move on the board to look ahead, and taking it back: the one form the
// search and the perft counter share.
#pragma once

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/gameMove.h"
#include "engine/xengine.h"
#include "engine/zuTypes.h"

namespace zu {

// The candidates of one node. Built before the first is played: it marks the board's change
// stack and the engine's move index, and saves the game's own record in the node's slot.
// Each candidate is played with MOVE_SEARCH and taken back before the next: the two cells it
// names written back, the change stack popped to the mark, the move index and the game's
// record restored. The engine's side to move is the caller's to keep.
template <class Game> class MoveTrial {
public:
    MoveTrial(Game& game, BaseBoard& board, XEngine& engine, int slot)
        : m_game(game),
          m_board(board),
          m_engine(engine),
          m_slot(slot),
          m_mark(board.m_stackCount),
          m_moveIndex(engine.m_moveIndex)
    {
        game.savePosition(slot);
    }

    // Plays the candidate (a pass when it names no cell) and gives the game's answer.
    MoveCode play(GAMEMOVE const& m)
    {
        m_to = m.to >= 0 ? m_board.cell(m.to) : nullptr;
        m_from = m.from >= 0 ? m_board.cell(m.from) : nullptr;
        if (!m_to && !m_from)
            return m_game.onMove(MOVE_SEARCH, nullptr, nullptr);
        m_toStone = m_to ? m_to->m_stone : STONE_FREE;
        m_toType = m_to ? m_to->m_type : 0;
        m_fromStone = m_from ? m_from->m_stone : STONE_FREE;
        m_fromType = m_from ? m_from->m_type : 0;
        m_engine.m_promotionType = m.type;
        return m_game.onMove(MOVE_SEARCH, m_to, m_from);
    }

    CELL* to() const { return m_to; }
    CELL* from() const { return m_from; }

    // Takes the candidate played last back.
    void takeBack()
    {
        if (m_to) {
            m_to->m_stone = m_toStone;
            m_to->m_type = m_toType;
        }
        if (m_from) {
            m_from->m_stone = m_fromStone;
            m_from->m_type = m_fromType;
        }
        m_board.fromStack(m_mark);
        m_engine.m_moveIndex = m_moveIndex;
        m_game.restPosition(m_slot);
    }

private:
    Game& m_game;
    BaseBoard& m_board;
    XEngine& m_engine;
    const int m_slot;
    const int m_mark;
    const int m_moveIndex;
    CELL* m_to = nullptr;
    CELL* m_from = nullptr;
    STONE m_toStone = STONE_FREE;
    STONE m_fromStone = STONE_FREE;
    STONE_TYPE m_toType = 0;
    STONE_TYPE m_fromType = 0;
};

}  // namespace zu
