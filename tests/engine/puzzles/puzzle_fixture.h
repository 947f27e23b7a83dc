// A registered puzzle made current on the core's board with a fresh game, and the game
// that was current before put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "../game_fixture.h"
#include "engine/random.h"

// The base depends on the template arguments, so its members are not found by plain name; the
// using lines make them visible here and in the tests.
template <class Game, GAME_CODE Code> class PuzzleTest : public GameFixture<Game, Code> {
protected:
    using Base = GameFixture<Game, Code>;
    using Base::board;
    using Base::core;
    using Base::engine;
    using Base::game;
    using Base::previous;

    void SetUp() override
    {
        Base::SetUp();
        // A fatal assertion leaves only the function it stands in, so the failure of the base
        // setup has to be asked for before the game is used.
        if (::testing::Test::HasFatalFailure())
            return;
        // Both sides are made human so that the computer does not move; the old settings are kept
        // for the teardown.
        for (int i = 0; i < 2; ++i) {
            kinds[i] = board().m_players[i].m_isComputer;
            board().m_players[i].m_isComputer = 0;
        }
        engine().m_animate = false;
        engine().m_computerDue = false;
        core->setGame(game);
        // The fixed seed comes before the new game, so each test starts from a repeatable state.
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
        // The old game has to be current again before it is started, and there may have been none.
        core->setGame(previous);
        if (previous)
            engine().startNewGame();
    }
    void newGame()
    {
        engine().startNewGame();
        engine().m_side = 0;
    }

    CELL* cell(int index) { return board().cell(index); }
    CELL* at(int row, int col) { return cell(board().m_cellAt[row][col]); }

    int kinds[2] = {0, 0};
};
