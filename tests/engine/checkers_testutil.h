// Helpers of the checkers tests: make a registered variant the current game on the board,
// set positions from short texts, and compare the board's cells with an engine's state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_common_64.h"
#include "engine/perft.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace cktest {

// "c3" -> 8 x (3 - 1) + column c.
inline int cellOf(std::string const& name) { return 8 * (name[1] - '1') + (name[0] - 'a'); }

// A step by its two cell names.
inline std::pair<int, int> mv(char const* from, char const* to) { return {cellOf(from), cellOf(to)}; }

// The capture steps of the side as sorted (from, to) pairs.
template <class Game> std::vector<std::pair<int, int>> killsOf(Game& g, STONE side)
{
    CheckerMove list[Game::MAX_STEPS];
    const int n = g.getKills(side, list);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(list[i].from, list[i].to);
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the step from -> to is among the side's legal steps.
template <class Game> bool isListed(Game& g, STONE side, int from, int to)
{
    CheckerMove list[Game::MAX_STEPS];
    const int n = g.legalSteps(side, list);
    return std::any_of(list, list + n, [&](CheckerMove const& m) { return m.from == from && m.to == to; });
}

inline BaseBoard& board() { return *XBase::me()->m_pBoard; }
inline XEngine& engine() { return XBase::me()->m_engine; }

// While it lives the game is current and set up on the board; the previous game and the
// engine's move index come back afterwards.
class GameScope {
public:
    explicit GameScope(BaseGame& game) : m_game(game), m_previous(XBase::me()->getGame())
    {
        m_moveIndex = engine().m_moveIndex;
        m_side = engine().m_side;
        STONE side = 0;
        std::string why;
        EXPECT_TRUE(zu::preparePerft(game, nullptr, side, why)) << why;
        engine().m_moveIndex = 1;  // past the first move: no random first move
    }
    ~GameScope()
    {
        engine().m_moveIndex = m_moveIndex;
        engine().m_side = m_side;
        XBase::me()->setGame(m_previous);
        if (m_previous)
            board().initBoard(*m_previous);
    }
    GameScope(GameScope const&) = delete;
    GameScope& operator=(GameScope const&) = delete;

    // Empties the board and places pieces: tokens "x" man of side 0, "X" king of side 0,
    // "o" / "O" for side 1, followed by the cell name, e.g. "xc3 Xd4 of6". The game's set-up
    // check must accept the position.
    void setPosition(std::string const& pieces, STONE toMove = 0)
    {
        BaseBoard& b = board();
        for (int i = 0; i < b.m_count; ++i) {
            b.m_cells[i].m_stone = STONE_FREE;
            b.m_cells[i].m_type = 0;
        }
        std::istringstream in(pieces);
        std::string token;
        while (in >> token) {
            ASSERT_EQ(token.size(), 3u) << token;
            CELL& c = b.m_cells[cellOf(token.substr(1))];
            c.m_stone = (token[0] == 'x' || token[0] == 'X') ? 0 : 1;
            c.m_type = (token[0] == 'X' || token[0] == 'O') ? 1 : 0;
        }
        b.m_setupState = 2;
        ASSERT_TRUE(m_game.isSetupModeDone()) << pieces;
        engine().m_side = toMove;
    }

    CELL* cell(std::string const& name) { return &board().m_cells[cellOf(name)]; }
    MoveCode play(std::string const& from, std::string const& to, MOVE_TYPE type = MOVE_REAL)
    {
        return play(cellOf(from), cellOf(to), type);
    }
    // A move of the side to move; the engine's side follows when the turn passes.
    MoveCode play(int from, int to, MOVE_TYPE type = MOVE_REAL)
    {
        BaseBoard& b = board();
        const STONE mover = b.m_cells[from].m_stone;
        const MoveCode code = m_game.onMove(type, &b.m_cells[to], &b.m_cells[from]);
        if (code == MOVE_DONE && (mover == 0 || mover == 1))
            engine().m_side = mover ^ 1;
        return code;
    }

private:
    BaseGame& m_game;
    BaseGame* m_previous;
    int m_moveIndex = 0;
    STONE m_side = 0;
};

// Stones and types of every cell, to compare before and after.
inline std::vector<int> snapshot()
{
    std::vector<int> v;
    BaseBoard const& b = board();
    for (int i = 0; i < b.m_count; ++i) {
        v.push_back(b.m_cells[i].m_stone);
        v.push_back(b.m_cells[i].m_type);
        v.push_back(b.m_cells[i].m_available);
    }
    return v;
}

// Whether the cells show what the state block holds: pieces of each side with their kind,
// marked pieces as stones 7 / 8, every other cell free.
template <class State>::testing::AssertionResult cellsAgree(State const& s)
{
    BaseBoard const& b = board();
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t m = std::uint64_t(1) << i;
        CELL const& c = b.m_cells[i];
        int want = STONE_FREE;
        if (s.side[0] & m)
            want = (s.marked & m) ? 7 : 0;
        else if (s.side[1] & m)
            want = (s.marked & m) ? 8 : 1;
        if (c.m_stone != want)
            return ::testing::AssertionFailure() << "cell " << i << " shows " << c.m_stone << ", state " << want;
        if ((want == 0 || want == 1) && c.m_type != ((s.kings & m) ? 1 : 0))
            return ::testing::AssertionFailure() << "cell " << i << " kind " << c.m_type;
    }
    return ::testing::AssertionSuccess();
}

// The same for the engines of the larger boards.
template <class Game>::testing::AssertionResult wideCellsAgree(Game const& g)
{
    auto const& s = g.state();
    BaseBoard const& b = board();
    for (int i = 0; i < g.size() * g.size(); ++i) {
        CELL const& c = b.m_cells[i];
        int want = STONE_FREE;
        if (s.side[0].has(i))
            want = s.marked.has(i) ? 7 : 0;
        else if (s.side[1].has(i))
            want = s.marked.has(i) ? 8 : 1;
        if (c.m_stone != want)
            return ::testing::AssertionFailure() << "cell " << i << " shows " << c.m_stone << ", state " << want;
        if ((want == 0 || want == 1) && c.m_type != (s.kings.has(i) ? 1 : 0))
            return ::testing::AssertionFailure() << "cell " << i << " kind " << c.m_type;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace cktest
