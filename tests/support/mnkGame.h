// An m,n,k-game for tests and benchmarks of the move driver and the shared search: two
// players place stones in turn on a rows x cols board; k in a row (across, down or
// diagonally) wins, a full board is drawn. Tic-tac-toe is 3,3,3.
//
// It keeps the framework's contracts as every game does: classified and searched moves
// push the cell they change, the position key is kept up to date and written into the
// history record at the engine's move index, and the game's own state (key, stones placed,
// the win flag) is saved and restored per search level.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/xengine.h"

class MnkGame : public BaseGame {
public:
    static constexpr GAME_CODE CODE = 9100;

    MnkGame(int rows, int cols, int k) : m_k(k)
    {
        m_gameCode = CODE;
        m_rows = rows;
        m_cols = cols;
        m_dimension = 8;
        m_moveKind = MOVES_PLACE;
        m_notation = NOTATION_ALGEBRAIC;  // "a1"
        m_displayName = "Test Mnk";
        m_level = 9;
        m_levelCount = 20;
        m_openingsKind = SHARED_SEARCH;
        m_computerOpponent = true;
        addEA("runs", 10.0);  // weight of a stone's own runs; comparison matches vary it
    }

    // Search settings the tests vary.
    int m_k;
    int m_beam = 64;                // candidates searched per level
    bool m_forcingThreats = false;  // a move that makes k - 1 in a row is forcing (active 1)

    // What the tests check afterwards.
    int m_positionMismatches = 0;  // searches that left the board, side or move index changed
    int m_keyMismatches = 0;       // the kept key differed from the board's key
    int m_searchedMoves = 0;       // onMove calls of type 1

    static XEngine& engine() { return *XEngine::pMe; }

    void onBegin(bool) override
    {
        m_key = 0;
        m_placed = 0;
        m_won = false;
    }

    // The evaluation reads the weights of one set.
    void setEV(int side) override { m_runWeight = m_vecEAttributes[0].m_value[side == 1 ? 1 : 0]; }

    // A set-up position: the kept state follows the board.
    void onSetupModeEnd() override
    {
        m_key = getHashKey();
        m_placed = 0;
        for (int i = 0; i < m_pBoard->m_count; ++i)
            m_placed += m_pBoard->m_cells[i].m_stone == 0 || m_pBoard->m_cells[i].m_stone == 1;
        m_won = false;
    }

    int getMaxMovesForSearch(int) const override { return m_beam; }

    int getListMoves(GAMEMOVE* list, STONE side) override
    {
        if (m_won)
            return -3;  // the last move won: the side to move has lost
        if (m_placed >= m_pBoard->m_count)
            return -1;  // drawn
        int n = 0;
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL* c = &m_pBoard->m_cells[i];
            if (!c->isFree())
                continue;
            n = engine().addMoveToList(list, n, c, nullptr, 0);
            if (n == -2)
                return -2;
        }
        (void)side;
        return n;
    }

    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override
    {
        if (!to || from || !to->isFree() || m_won)
            return MOVE_REJECTED;
        XEngine& e = engine();
        const STONE side = e.m_side;
        if (type == MOVE_CLASSIFY || type == MOVE_SEARCH)
            m_pBoard->toStack(to);
        to->m_stone = side;
        to->m_type = 0;
        const int run = longestRun(*to, side);
        const bool win = run >= m_k;
        const bool full = m_placed + 1 >= m_pBoard->m_count;
        const std::uint64_t key = m_key ^ g_myHashKeys.key(to->m_index, side, 0);
        e.m_history[std::min(std::max(e.m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = key;
        if (type == MOVE_CLASSIFY) {
            m_moveClass = 0;
            m_moveValue = evaluate(*to, side);
            m_forcing = m_forcingThreats && run == m_k - 1 ? 1 : 0;
        } else {
            if (type == MOVE_SEARCH)
                ++m_searchedMoves;
            m_key = key;
            ++m_placed;
            m_won = win;
        }
        return win ? MOVE_WON : full ? MOVE_DRAWN : MOVE_DONE;
    }

    void savePosition(int level) override { m_saved[level] = {m_key, m_placed, m_won}; }
    void restPosition(int level) override
    {
        m_key = m_saved[level].key;
        m_placed = m_saved[level].placed;
        m_won = m_saved[level].won;
    }

    // The snapshot the next search must leave as it found it.
    int onSelectCell(CELL* cell, STONE) override
    {
        if (!cell)
            snapshot();
        return 0;
    }
    void beforeMove(MOVE_TYPE type) override
    {
        if (type != MOVE_REAL && type != MOVE_CLASSIFY)
            return;
        std::string now;
        m_pBoard->saveToString(now, engine().m_side);
        if (now != m_snapPosition || engine().m_moveIndex != m_snapIndex)
            ++m_positionMismatches;
    }

    // A static value of placing `side` on `cell`: its runs and the opponent's runs it
    // blocks, plus a little for central cells. Whole numbers, so ties are real ties.
    double evaluate(CELL const& cell, STONE side) const
    {
        double v = 0.0;
        const STONE opp = side == 0 ? 1 : 0;
        for (int d = 0; d < 8; d += 2) {
            const int own = 1 + ray(cell, d, side) + ray(cell, d + 1, side);
            const int block = ray(cell, d, opp) + ray(cell, d + 1, opp);
            v += (own - 1) * m_runWeight + block * 6;
        }
        const int dr = 2 * cell.m_gridRow - (m_rows - 1);
        const int dc = 2 * cell.m_gridCol - (m_cols - 1);
        v += (m_rows + m_cols) - (std::abs(dr) + std::abs(dc)) / 2;
        return v;
    }

    int longestRun(CELL const& cell, STONE side) const
    {
        int best = 1;
        for (int d = 0; d < 8; d += 2)
            best = std::max(best, 1 + ray(cell, d, side) + ray(cell, d + 1, side));
        return best;
    }

    std::uint64_t key() const { return m_key; }
    int placed() const { return m_placed; }

private:
    struct Saved {
        std::uint64_t key = 0;
        int placed = 0;
        bool won = false;
    };

    static int ray(CELL const& cell, int d, STONE side)
    {
        int n = 0;
        for (CELL const* c = cell.m_next[d]; c && c->m_stone == side; c = c->m_next[d])
            ++n;
        return n;
    }

    void snapshot()
    {
        m_pBoard->saveToString(m_snapPosition, engine().m_side);
        m_snapIndex = engine().m_moveIndex;
        if (m_key != getHashKey())
            ++m_keyMismatches;
    }

    double m_runWeight = 10.0;
    std::uint64_t m_key = 0;
    int m_placed = 0;
    bool m_won = false;
    Saved m_saved[XEngine::LEVELS];
    std::string m_snapPosition;
    int m_snapIndex = 0;
};
