// Breakthrough: men step straight or diagonally forward and capture diagonally forward; the
// first side to reach the far row, or to take every opposing man, wins. The men of each
// side are a 64-bit set (bit i = cell i, row-major from the first player's home row).
#pragma once

#include <cstdint>
#include <string>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/sideBits.h"
#include "engine/xengine.h"

class Breakthrough : public BaseGame {
public:
    using u64 = std::uint64_t;
    static constexpr STONE_TYPE MAN = 4;
    enum Weight { TOTAL, PROGRESS, ADVANCE, FRONTIER, BALANCE, SINGLE, SINGLE2, PASS, WEIGHTS };

    Breakthrough();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getMaxMovesForSearch(int level) const override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;
    // The board as other engines write it: rows from the far row down, "p" the second
    // player's men, "P" the first's, digits for empty runs, "/" between rows, then " w" or " b".
    bool readsPerftText() const override { return true; }
    bool setPerftText(char const* text, STONE& side, std::string& why) override;

    // Every legal move of the side as (to, from).
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The targets of the man on `from` (0 when there is none of the side).
    u64 targets(int from, STONE side) const;
    // Values the position in the men sets for the mover: 3 when the mover has won, else 0
    // with the value in m_moveValue.
    int domove(STONE side);
    int freePass(STONE side) const;
    // Rebuilds the men sets and the key from the cells.
    void syncBits();

    u64 men(STONE side) const { return m_bits.sets[side & 1]; }
    u64 key() const { return m_bits.key; }
    double weight(int w) const { return m_w[w]; }

private:
    u64 cone(STONE side, u64* layer1) const;

    zu::SideBits m_bits;  // the men of each side and the key
    zu::SideBits m_saved[XEngine::LEVELS] = {};
    double m_w[WEIGHTS] = {900, 2, 5, 2, 5, -40, -80, 110};
    XEngine* m_engine = nullptr;
};
