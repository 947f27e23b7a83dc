// Entropy on 5 x 5: seven pieces a side and no captures. A piece may move only while it
// touches a piece of its own side; it then slides like a chess queen over free cells. While
// a side has an isolated piece (touching no piece at all) its move must end next to it. The
// first side whose pieces all stand apart from their own side wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Entropy : public BaseGame {
public:
    Entropy();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    void onBoardSetup() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    static constexpr int PIECES = 7;

    bool isMove(STONE side) const;
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The cells a queen on the cell reaches over free cells.
    std::uint32_t queenTargets(int cell) const;
    // The side's first piece that touches no piece at all, -1 for none.
    int findCheck(STONE side) const;
    void syncBits();
    std::uint32_t pieces(STONE side) const { return m_pieces[side & 1]; }

private:
    std::uint32_t near(int cell) const { return m_near[cell]; }
    bool touchesOwn(int cell, STONE side) const { return (m_near[cell] & m_pieces[side]) != 0; }

    std::uint32_t m_pieces[2] = {0, 0};
    std::uint32_t m_near[32] = {};
    int m_ray[32][8][5] = {};  // cells along each direction, -1 ends
    int m_cellsInUse = 0;
    int m_check = -1;  // the isolated piece of the last move list
    std::uint32_t m_saved[XEngine::LEVELS][2] = {};
    XEngine* m_pEngine = nullptr;
};
