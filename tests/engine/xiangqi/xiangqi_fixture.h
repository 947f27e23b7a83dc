// The registered xiangqi game made current on the core's board with a fresh game, cells
// named as the game writes them ("e1" is Red's general at the start), and a move player that
// records moves as the move driver does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../game_fixture.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/perft.h"

namespace xqtest {

inline int cellOf(std::string const& name) { return (std::stoi(name.substr(1)) - 1) * xq::FILES + (name[0] - 'a'); }
inline std::string nameOf(int cell)
{
    return std::string(1, char('a' + cell % xq::FILES)) + std::to_string(cell / xq::FILES + 1);
}

// Everything a search or a tried move must leave as it was.
struct Snapshot {
    std::vector<int> cells;
    std::vector<int> record;
    int stack = 0, moveIndex = 0, side = 0, phase = 0;
    bool operator==(Snapshot const& o) const
    {
        return cells == o.cells && record == o.record && stack == o.stack && moveIndex == o.moveIndex &&
               side == o.side && phase == o.phase;
    }
};

}  // namespace xqtest

class XiangqiTest : public GameFixture<Xiangqi, CODE_XIANGQI> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
            return;
        STONE side = 0;
        std::string why;
        ASSERT_TRUE(zu::preparePerft(*game, nullptr, side, why)) << why;
        XEngine& e = engine();
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_timeLimit = 0;
        game->m_gameOver = false;
        board().m_setupState = 0;
    }
    void TearDown() override
    {
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        engine().m_timeLimit = 120;
        core->setGame(previous);
        if (previous)
            board().initBoard(*previous);
    }

    CELL* cell(std::string const& name) { return &board().m_cells[xqtest::cellOf(name)]; }

    void setFEN(std::string const& fen)
    {
        STONE side = 0;
        std::string why;
        ASSERT_TRUE(game->loadFEN(fen, side, &why)) << fen << ": " << why;
        engine().m_side = side;
        engine().m_moveIndex = engine().m_moveCount = 0;
        game->m_gameOver = false;
    }

    // The cells the board marks for the piece on a cell, side to move.
    std::set<std::string> targets(std::string const& from)
    {
        game->onSelectCell(cell(from), engine().m_side);
        std::set<std::string> out;
        for (int i = 0; i < xq::CELLS; ++i)
            if (board().m_cells[i].m_available == CELL_AVAILABLE)
                out.insert(xqtest::nameOf(i));
        game->onSelectCell(nullptr, engine().m_side);
        return out;
    }

    // Every legal move of the side to move as "from-to", by the board's marks.
    std::vector<std::string> legalMoves()
    {
        std::vector<std::string> out;
        for (int i = 0; i < xq::CELLS; ++i)
            if (board().m_cells[i].m_stone == engine().m_side)
                for (std::string const& t : targets(xqtest::nameOf(i)))
                    out.push_back(xqtest::nameOf(i) + "-" + t);
        return out;
    }

    // A real move ("h3-e3") recorded as the driver records it; returns the game's code.
    MoveCode play(std::string const& move)
    {
        const std::size_t dash = move.find('-');
        CELL* from = cell(move.substr(0, dash));
        CELL* to = cell(move.substr(dash + 1));
        return record(game->onMove(MOVE_REAL, to, from), from, to);
    }

    xqtest::Snapshot snapshot()
    {
        xqtest::Snapshot s;
        for (int i = 0; i < xq::CELLS; ++i) {
            CELL const& c = board().m_cells[i];
            s.cells.insert(s.cells.end(), {c.m_stone, c.m_type, c.m_available});
        }
        XiangqiPos const& p = game->m_pos;
        auto add = [&s](zu::u128Integer const& set) {
            s.record.push_back(static_cast<int>(set.m_lo & 0xFFFFFFFF));
            s.record.push_back(static_cast<int>(set.m_lo >> 32));
            s.record.push_back(static_cast<int>(set.m_hi & 0xFFFFFFFF));
            s.record.push_back(static_cast<int>(set.m_hi >> 32));
        };
        for (int side = 0; side < 2; ++side) {
            s.record.insert(s.record.end(), {p.material[side], p.positional[side], p.king[side]});
            for (zu::u128Integer const* set :
                 {&p.pieces[side], &p.horses[side], &p.cannons[side], &p.chariots[side], &p.pawns[side]})
                add(*set);
        }
        add(p.occupied);
        add(p.targetMask);
        s.record.push_back(static_cast<int>(p.key & 0xFFFFFFFF));
        s.record.push_back(static_cast<int>(p.key >> 32));
        s.record.insert(s.record.end(), p.sq, p.sq + xq::CELLS);
        s.stack = board().m_stackCount;
        s.moveIndex = engine().m_moveIndex;
        s.side = engine().m_side;
        s.phase = game->m_phase;
        return s;
    }
};
