// The registered chess game made current on the core's board, with a fresh game started,
// and a move player that does what the move driver does for a real move.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/games/chess/chess.h"
#include "game_fixture.h"

class ChessGameTest : public GameFixture<Chess, CODE_CHESS> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (!HasFatalFailure())
            startFresh();
    }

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
        return record(chess->onMove(type, to, from), from, to);
    }

    // Plays moves separated by blanks; stops at the first that does not return `expected`
    // and returns that one's code (`expected` when all did).
    MoveCode playAll(const std::string& moves, MoveCode expected = MOVE_DONE)
    {
        return playEach(moves, expected, [this](const std::string& m) { return play(m); });
    }

    Chess*& chess = game;
};
