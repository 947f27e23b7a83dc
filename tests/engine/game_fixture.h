// A registered game made current on the core's board, the game that was current before put
// back afterwards, and what the move players of the games' fixtures share: recording a played
// move as the move driver does, and playing a list of moves.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

template <class Game, GAME_CODE Code> class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = XBase::me();
        ASSERT_TRUE(core);
        previous = core->getGame();
        game = dynamic_cast<Game*>(core->getGame(Code));
        ASSERT_TRUE(game);
    }
    void TearDown() override
    {
        if (core)
            core->setGame(previous);
    }

    // The game made current on a new board, and a fresh game from its start, side 0 to move.
    void startFresh()
    {
        core->setGame(game);
        ASSERT_TRUE(board().initBoard());
        game->onInit();
        XEngine& e = engine();
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_promotionType = 0;
        game->m_gameOver = false;
        game->onBegin(false);
    }

    BaseBoard& board() { return *core->m_pBoard; }
    XEngine& engine() { return core->m_engine; }

    // A move the game has played from `from` (null for a drop) to `to`, recorded as the move
    // driver records it: the next side moves after a plain move, the game ends after any
    // other. Returns the game's code.
    MoveCode record(MoveCode code, CELL const* from, CELL const* to)
    {
        if (code == MOVE_REJECTED)
            return code;
        XEngine& e = engine();
        XMoveH& r = e.m_history[e.m_moveIndex];
        r.from = from ? from->m_index : -1;
        r.to = to->m_index;
        r.fromType = from ? from->m_type : 0;
        r.type = to->m_type;
        r.side = e.m_side;
        e.m_moveCount = ++e.m_moveIndex;
        if (code == MOVE_DONE)
            e.m_side ^= 1;
        else
            game->m_gameOver = true;
        return code;
    }

    // Plays the moves separated by blanks with `play`; stops at the first whose code is not
    // `expected` and returns that code, `expected` when all gave it.
    template <class Play> MoveCode playEach(const std::string& moves, MoveCode expected, Play play)
    {
        std::size_t p = 0;
        while (p < moves.size()) {
            std::size_t q = moves.find(' ', p);
            if (q == std::string::npos)
                q = moves.size();
            if (q > p) {
                const MoveCode code = play(moves.substr(p, q - p));
                if (code != expected)
                    return code;
            }
            p = q + 1;
        }
        return expected;
    }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    Game* game = nullptr;
};
