// The registered shogi game made current on the core's board with a fresh game, a move
// player in USI notation ("7g7f", "8h2b+", "P*5e") that does what the move driver does for
// a real move, and the USI names of the engine's moves.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/games/shogi/shogi.h"
#include "game_fixture.h"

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

class ShogiGameTest : public GameFixture<Shogi, CODE_SHOGI> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (!HasFatalFailure())
            startFresh();
    }

    // A fresh game from the start position.
    void restart()
    {
        engine().m_side = 0;
        engine().m_moveIndex = engine().m_moveCount = 0;
        shogi->m_gameOver = false;
        shogi->onBegin(false);
    }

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
        return type == MOVE_CLASSIFY ? code : record(code, from, to);
    }

    MoveCode playAll(const std::string& moves)
    {
        return playEach(moves, MOVE_DONE, [this](const std::string& m) { return play(m); });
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

    Shogi*& shogi = game;
};
