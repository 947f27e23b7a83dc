// The registered chess game made current on the core's board, with a fresh game started,
// and a move player that does what the move driver does for a real move.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/baseBoard.h"
#include "engine/games/chess/chess.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

class ChessGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = XBase::me();
        ASSERT_TRUE(core);
        previous = core->getGame();
        chess = dynamic_cast<Chess*>(core->getGame(1));
        ASSERT_TRUE(chess);
        core->setGame(chess);
        ASSERT_TRUE(board().initBoard());
        chess->onInit();
        XEngine& e = engine();
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_promotionType = 0;
        chess->m_gameOver = false;
        chess->onBegin(false);
    }

    void TearDown() override
    {
        if (core)
            core->setGame(previous);
    }

    BaseBoard& board() { return *core->m_pBoard; }
    XEngine& engine() { return core->m_engine; }
    CELL* cell(const std::string& name) { return &board().m_cells[8 * (name[1] - '1') + (name[0] - 'a')]; }

    // Plays a coordinate move ("e2e4", "e7e8n") as a real move and records it as the move
    // driver does; returns the game's code.
    MoveCode play(const std::string& move, MOVE_TYPE type = MOVE_REAL)
    {
        XEngine& e = engine();
        CELL* from = cell(move.substr(0, 2));
        CELL* to = cell(move.substr(2, 2));
        e.m_promotionType = 0;
        if (move.size() > 4) {
            const std::string pieces = "bnrq";
            const STONE_TYPE types[] = {5, 6, 7, 8};
            e.m_promotionType = types[pieces.find(move[4])];
        }
        const MoveCode code = chess->onMove(type, to, from);
        if (code == MOVE_REJECTED)
            return code;
        XMoveH& r = e.m_history[e.m_moveIndex];
        r.from = from->m_index;
        r.to = to->m_index;
        r.fromType = from->m_type;
        r.type = to->m_type;
        r.side = e.m_side;
        e.m_moveCount = ++e.m_moveIndex;
        if (code == MOVE_DONE)
            e.m_side ^= 1;
        else
            chess->m_gameOver = true;
        return code;
    }

    // Plays moves separated by blanks; stops at the first that does not return `expected`
    // and returns that one's code (`expected` when all did).
    MoveCode playAll(const std::string& moves, MoveCode expected = MOVE_DONE)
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
    Chess* chess = nullptr;
};
