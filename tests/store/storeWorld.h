// A small game world for store tests: the core with its engine, a board and a game on a
// square board, with helpers to fill the engine's move history.
#pragma once

#include <memory>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "storeFixture.h"

namespace storetest {

class TestGame : public BaseGame {
public:
    TestGame(int code, int rows, int cols)
    {
        m_gameCode = code;
        m_rows = rows;
        m_cols = cols;
        m_notation = NOTATION_ALGEBRAIC;  // cell names "a1"
        m_openingsKind = BOOK_THEN_SHARED_SEARCH;
        m_displayName = "Test Game";
    }
    void onBegin(bool) override {}

    int m_subCode = 0;
    int getSubCode() const override { return m_subCode; }
};

class WorldTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        m_core = std::make_unique<XBase>();
        m_board = std::make_unique<BaseBoard>();
        m_game = std::make_unique<TestGame>(7, 8, 8);
        m_core->setBoard(m_board.get());
        m_core->setGame(m_game.get());
        ASSERT_TRUE(m_board->initBoard(*m_game));
    }
    void TearDown() override
    {
        m_core.reset();
        m_game.reset();
        m_board.reset();
        StoreTest::TearDown();
    }

    XEngine& engine() { return m_core->m_engine; }

    // Makes `game` the current one on the board.
    void use(TestGame& game)
    {
        m_core->setGame(&game);
        ASSERT_TRUE(m_board->initBoard(game));
    }

    // The history of a game: one record per position string, all placements.
    void setHistory(std::initializer_list<std::string> positions)
    {
        int i = 0;
        for (std::string const& p : positions) {
            XMoveH& h = engine().m_history[i];
            h = XMoveH();
            h.to = i;
            h.position = p;
            ++i;
        }
        engine().m_moveCount = engine().m_moveIndex = i;
    }

    // Cell index of a square by grid row and column.
    int at(int row, int col) const { return m_board->m_cellAt[row][col]; }

    std::unique_ptr<XBase> m_core;
    std::unique_ptr<BaseBoard> m_board;
    std::unique_ptr<TestGame> m_game;
};

}  // namespace storetest
