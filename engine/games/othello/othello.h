// Disc-flipping games: a placed disc turns every enclosed run of opposing discs. A side
// without a placement passes (the other side moves again); when neither side can place,
// the disc count decides.
//
// The 8 x 8 games keep each side's discs as a 64-bit set beside the board, with an
// incrementally kept position key for the transposition table; the other boards walk the
// cell links only.
#pragma once

#include <cstdint>

#include "engine/baseGame.h"
#include "engine/cellTree.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class OthelloBase : public BaseGame {
public:
    static constexpr STONE BLOCKED = 11;
    static constexpr int EDGE_CODES = 6561;  // 3^8

    OthelloBase();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Ring-scan stability with `mark` as the tag of the discs it finds stable.
    virtual int stable(int mark);

    // The edge table: [base-3 code of an edge read from its corner] -> value for the side
    // scored (digit 0 free, 1 own disc, 2 other disc; the corner is the lowest digit).
    static int const* edgeTable();
    int checkEdge(STONE side) const;
    // The 8 x 8 estimate: corners and the own discs on their lines before the first enemy disc.
    void stable8();
    bool isStable(CELL& cell, int mark);
    int stable6(int mark);
    void setWeight(int const* table) { s_cellWeights = table; }
    void setDefaultEV();

    // The cells where `side` may place, lowest index first; returns their count.
    int legalCells(STONE side, CELL** out);
    void legalMoves(STONE side, zu::MoveList& out);
    bool canPlace(STONE side);
    // The kept state agrees with the board.
    bool stateAgrees() const;

    std::uint64_t discs(STONE side) const { return m_discs[side == 1 ? 1 : 0]; }
    std::uint64_t key() const { return m_key; }
    int freeCells() const { return m_free; }
    int stableCount(STONE side) const { return m_stable[side == 1 ? 1 : 0]; }

    // Weights, in this order: cell weight, mobility, frontier, stable, edge, total, parity.
    double m_weights[7] = {};
    bool m_reverse = false;

protected:
    void onStart();
    void syncBits();
    void placeCentre(int r0, int c0);
    // The result of a game that has ended, for the mover with disc difference d.
    MoveCode endCode(int d) const;
    double classifyValue(STONE m, STONE o, int d, int F, int mobM, int mobO, int frM, int frO, double weightSum);
    int uncoveredCornerCount() const;

    struct Saved {
        int free = 0;
        std::uint64_t discs[2] = {0, 0};
        std::uint64_t key = 0;
    };
    Saved m_saved[XEngine::LEVELS];
    MyCorner m_cornerRecords[6];
    int m_edgeLength = 0;
    int m_free = 0;
    std::uint64_t m_discs[2] = {0, 0};
    std::uint64_t m_key = 0;
    std::uint64_t m_cornerMask = 0;
    int m_axes = 4;
    int m_stable[2] = {0, 0};
    int m_activeFlag = 0;
    bool m_bitPath = false;
    XEngine* m_engine = nullptr;

    static int const* s_cellWeights;
};

class Othello : public OthelloBase {
public:
    Othello();
    void onBegin(bool keepHistory) override;
    int getMaxMovesForSearch(int level) const override;
};

class OthelloReverse : public OthelloBase {
public:
    OthelloReverse();
    void onBegin(bool keepHistory) override;
};

class Annexation : public OthelloBase {
public:
    Annexation();
    void onBegin(bool keepHistory) override;
    int stable(int mark) override;
    bool isSetupModeDone() override;
};

// Disc flipping on a hexagon of side 6 with 19 closed cells; not among the offered games.
class MacBeth : public OthelloBase {
public:
    MacBeth();
    void onBegin(bool keepHistory) override;
};
