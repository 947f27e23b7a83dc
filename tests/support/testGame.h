// A game with a freely chosen board shape, for tests of the board model, the notation and
// the game interface. While a TestGameScope lives, its game is the current game of the
// core; the previous current game comes back afterwards.
#pragma once

#include <memory>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"

class TestGame : public BaseGame {
public:
    TestGame() { m_gameCode = 9000; }
    void onBegin(bool) override {}
    void onBoardSetup() override { ++boardSetups; }
    int boardSetups = 0;

    static std::unique_ptr<TestGame> square(int rows, int cols, int dimension = 8)
    {
        auto g = std::make_unique<TestGame>();
        g->m_rows = rows;
        g->m_cols = cols;
        g->m_dimension = dimension;
        return g;
    }
    static std::unique_ptr<TestGame> hexagon(int shortRow, int longRow)
    {
        auto g = std::make_unique<TestGame>();
        g->m_dimension = 6;
        g->m_hexShortRow = shortRow;
        g->m_hexLongRow = longRow;
        return g;
    }
    static std::unique_ptr<TestGame> hexRows(int rows, int cols, int oddShift)
    {
        auto g = std::make_unique<TestGame>();
        g->m_dimension = 6;
        g->m_rows = rows;
        g->m_cols = cols;
        g->m_hexOddShift = oddShift;
        return g;
    }
};

class TestGameScope {
public:
    explicit TestGameScope(std::unique_ptr<TestGame> game) : m_game(std::move(game)), m_previous(XBase::me()->getGame())
    {
        for (int side = 0; side < 2; ++side)
            m_kinds[side] = board().m_players[side].m_isComputer;
        XBase::me()->setGame(m_game.get());
    }
    ~TestGameScope()
    {
        XBase::me()->setGame(m_previous);
        if (m_previous && XBase::me()->m_pBoard)
            XBase::me()->m_pBoard->initBoard();
        for (int side = 0; side < 2; ++side)
            board().m_players[side].m_isComputer = m_kinds[side];
    }
    TestGameScope(TestGameScope const&) = delete;
    TestGameScope& operator=(TestGameScope const&) = delete;

    TestGame& game() { return *m_game; }
    BaseBoard& board() { return *XBase::me()->m_pBoard; }
    bool init() { return board().initBoard(); }

private:
    std::unique_ptr<TestGame> m_game;
    BaseGame* m_previous;
    int m_kinds[2] = {};  // the players' kinds, as the scope found them
};
