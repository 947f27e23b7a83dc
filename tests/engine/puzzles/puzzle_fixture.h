// A registered puzzle made current on the core's board with a fresh game, and the game
// that was current before put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/random.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

template <class Game, GAME_CODE Code> class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = XBase::me();
        ASSERT_TRUE(core);
        previous = core->getGame();
        game = dynamic_cast<Game*>(core->getGame(Code));
        ASSERT_TRUE(game);
        for (int i = 0; i < 2; ++i) {
            kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        engine().m_animate = false;
        engine().m_computerDue = false;
        core->setGame(game);
        zu::random().seed(7);
        newGame();
    }
    void TearDown() override
    {
        for (int i = 0; i < 2; ++i)
            board().m_players[i].m_isComputer = kinds[i];
        board().m_heldTime = 0;
        board().m_rightButton = false;
        engine().m_animate = true;
        core->setMode(MODE_PLAY);
        core->setGame(previous);
        if (previous)
            engine().startNewGame();
    }
    void newGame()
    {
        engine().startNewGame();
        engine().m_side = 0;
    }

    BaseBoard& board() { return *core->m_pBoard; }
    XEngine& engine() { return core->m_engine; }
    CELL* cell(int index) { return board().cell(index); }
    CELL* at(int row, int col) { return cell(board().m_cellAt[row][col]); }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    Game* game = nullptr;
    int kinds[2] = {0, 0};
};
