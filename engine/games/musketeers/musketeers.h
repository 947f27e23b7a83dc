// Three Musketeers: three pieces against many on a 5 x 5 board, orthogonal steps only. A
// musketeer steps onto an adjacent soldier and takes it; a soldier steps onto an adjacent
// free cell. The soldiers win when the three musketeers stand in one row or one column; the
// musketeers win when none of them can reach a soldier any more or the last one is taken.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Musketeers : public BaseGame {
public:
    Musketeers();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    char const* getStoneName(STONE side) const override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getMaxMovesForSearch(int) const override { return 30; }
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Every move the rules allow the side: (from, to) cell pairs.
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool isLegal(int from, int to) const;
    int soldiers() const { return m_soldiers; }
    int musketeer(int k) const { return m_musketeers[k]; }
    std::uint64_t key() const { return m_key; }
    // The kept soldier count, musketeer cells and key agree with the board.
    bool stateAgrees() const;

    // The soldiers each musketeer (as they stand after the move judged, `m_after`) could
    // reach: 0 when no cell of each group lies in one row or column, 1 for a row, 2 for a
    // column. `single` follows only lone soldier chains. The group terms go to `*value`.
    int checkGroups(bool single, double* value);
    void setAfterMove(int const cells[3]) { std::copy(cells, cells + 3, m_after); }

private:
    struct MusketeersGroup {
        CELL* cells[25] = {};
        int count = 0;
        bool aligned = false;
        int id = 0;
        int musketeer = 0;
    };
    // Adds the cell to the group; false when the building stops.
    bool createGroup(MusketeersGroup& g, CELL* cell, bool single);
    MusketeersGroup m_groups[3];
    int m_after[3] = {0, 0, 0};

    void rebuild();
    bool soldierNear(int cell) const;

    struct Saved {
        int soldiers = 0;
        int musketeers[3] = {0, 0, 0};
        std::uint64_t key = 0;
    };
    Saved m_saved[XEngine::LEVELS];
    int m_soldiers = 0;
    int m_musketeers[3] = {0, 0, 0};
    std::uint64_t m_key = 0;
    XEngine* m_engine = nullptr;
};
