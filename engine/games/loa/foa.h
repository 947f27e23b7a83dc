// Foa: Lines of Action moves with numbered stones. Each side has stones 1 to 12; a stone
// moves as in Lines of Action and takes an enemy stone by landing on it; a stone with no
// neighbour may instead fly to any free cell along its lines that touches two or more
// stones. Capturing five enemy stones with consecutive numbers wins. Not among the offered
// games.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/baseGame.h"
#include "engine/games/loa/lineStones.h"
#include "engine/xengine.h"

class Foa : public BaseGame {
public:
    static constexpr int STONES = 12;

    Foa();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;

    // The cells the stone on `from` may move to, written into room for one per cell.
    static constexpr int MAX_CELLS_64 = 64;
    int targetCells(int from, int* out) const;
    // The numbers of the opponent's stones the side has taken, bit k - 1 for number k.
    std::uint32_t capturedNumbers(STONE side) const { return m_captured[side == 1 ? 1 : 0]; }
    int longestRun(STONE side) const { return m_run[side == 1 ? 1 : 0]; }
    // "Black:1,2/White:5" style text of the captures.
    std::string killedToString() const;
    void syncBits();

private:
    static int runOf(std::uint32_t numbers);
    static bool isWin(std::uint32_t numbers);

    struct Saved {
        LineStones stones;
        int run[2] = {0, 0};
        std::uint32_t captured[2] = {0, 0};
    };
    Saved save() const;
    void load(Saved const& s);
    Saved m_saved[XEngine::LEVELS + 1];
    LineStones m_stones;
    int m_run[2] = {0, 0};
    std::uint32_t m_captured[2] = {0, 0};
    XEngine* m_engine = nullptr;
};
