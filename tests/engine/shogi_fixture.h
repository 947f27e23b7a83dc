// The registered shogi game made current on the core's board with a fresh game, a move
// player in USI notation ("7g7f", "8h2b+", "P*5e") that does what the move driver does for
// a real move, and the USI names of the engine's moves.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/shogi/shogi.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

namespace shogitest {

// "7g" -> cell: the file digit counts from side 0's right, the letter from side 1's back row.
inline int usiCell(char file, char rank) { return (8 - (rank - 'a')) * 9 + (9 - (file - '0')); }

inline std::string usiCellName(int cell)
{
    return std::string(1, static_cast<char>('0' + 9 - cell % 9)) + static_cast<char>('a' + 8 - cell / 9);
}

inline std::string usi(shogi::Move const& m, STONE_TYPE fromType)
{
    static const char LETTERS[] = "PNBRLGS";
    if (m.from < 0)
        return std::string(1, LETTERS[m.type - shogi::PAWN]) + "*" + usiCellName(m.to);
    return usiCellName(m.from) + usiCellName(m.to) + (m.type != fromType ? "+" : "");
}

}  // namespace shogitest

class ShogiGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = XBase::me();
        ASSERT_TRUE(core);
        previous = core->getGame();
        shogi = dynamic_cast<Shogi*>(core->getGame(2));
        ASSERT_TRUE(shogi);
        core->setGame(shogi);
        ASSERT_TRUE(board().initBoard());
        shogi->onInit();
        XEngine& e = engine();
        e.m_side = 0;
        e.m_moveIndex = e.m_moveCount = 0;
        e.m_promotionType = 0;
        shogi->m_gameOver = false;
        shogi->onBegin(false);
    }

    void TearDown() override
    {
        if (core)
            core->setGame(previous);
    }

    // A fresh game from the start position.
    void restart()
    {
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        shogi->m_gameOver = false;
        shogi->onBegin(false);
    }

    BaseBoard& board() { return *core->m_pBoard; }
    XEngine& engine() { return core->m_engine; }
    CELL* cell(char file, char rank) { return &board().m_cells[shogitest::usiCell(file, rank)]; }

    void load(const std::string& sfen)
    {
        std::string why;
        ASSERT_TRUE(shogi->loadSFEN(sfen, &why)) << sfen << ": " << why;
        shogi->m_gameOver = false;
    }

    // Plays a USI move as a real move and records it as the move driver does; returns the
    // game's code.
    MoveCode play(const std::string& move, MOVE_TYPE type = MOVE_REAL)
    {
        XEngine& e = engine();
        CELL* from = nullptr;
        CELL* to = nullptr;
        if (move.size() >= 4 && move[1] == '*') {
            static const std::string LETTERS = "PNBRLGS";
            to = cell(move[2], move[3]);
            e.m_promotionType = static_cast<STONE_TYPE>(shogi::PAWN + LETTERS.find(move[0]));
        } else if (move.size() >= 4) {
            from = cell(move[0], move[1]);
            to = cell(move[2], move[3]);
            e.m_promotionType = move.size() > 4 && move[4] == '+' ? shogi::promoted(from->m_type) : from->m_type;
        } else {
            return MOVE_REJECTED;
        }
        shogi->beforeMove(type);
        const MoveCode code = shogi->onMove(type, to, from);
        if (code == MOVE_REJECTED || type == MOVE_CLASSIFY)
            return code;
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
            shogi->m_gameOver = true;
        return code;
    }

    MoveCode playAll(const std::string& moves)
    {
        std::size_t p = 0;
        MoveCode code = MOVE_DONE;
        while (p < moves.size()) {
            std::size_t q = moves.find(' ', p);
            if (q == std::string::npos)
                q = moves.size();
            if (q > p) {
                code = play(moves.substr(p, q - p));
                if (code != MOVE_DONE)
                    return code;
            }
            p = q + 1;
        }
        return code;
    }

    // The USI names of the legal moves of the side to move.
    std::vector<std::string> legalNames()
    {
        shogi::Move moves[shogi::MAX_MOVES];
        const int n = shogi->legalMoves(moves, engine().m_side);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(shogitest::usi(moves[i], moves[i].from >= 0 ? shogi->m_pos.m_type[moves[i].from] : 0));
        return names;
    }

    bool isLegal(const std::string& name)
    {
        for (const std::string& n : legalNames())
            if (n == name)
                return true;
        return false;
    }

    XBase* core = nullptr;
    BaseGame* previous = nullptr;
    Shogi* shogi = nullptr;
};
