// Clone-and-convert games: a stone clones itself onto a free neighbour, or leaves its cell by
// a longer move (a jump two cells away, a knight's jump, a slide along a line), or a new
// stone is dropped; every opposing stone next to the target turns to the mover. When the
// board is full, or a side is gone, the side with more stones wins. Which move kinds exist
// are switches; the position is the board's cells.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"

class XEngine;

class AtaxxBase : public BaseGame {
public:
    // Sub-code bits: a feature whose bit is set is switched off.
    static constexpr int BIT_DIAGONAL = 2, BIT_MISERE = 4, BIT_KNIGHT = 8, BIT_JUMP = 16;
    static constexpr int BITS = BIT_DIAGONAL | BIT_MISERE | BIT_KNIGHT | BIT_JUMP;

    AtaxxBase();

    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int) override {}
    void restPosition(int) override {}
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override;
    void setSubCode(int code) override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Every legal move of the side, each resulting position once: a clone is known by its
    // target alone (from is one of the stones that can make it), a drop has no source.
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasMove(STONE side) const;

    // The value the last classified move left, for the tests.
    double moveValue() const { return m_moveValue; }

    bool m_diagonal = true;
    bool m_misere = false;
    bool m_knight = false;
    bool m_jump = false;
    bool m_slide = false;
    bool m_drop = false;
    bool m_overStones = true;
    bool m_overClosed = true;

protected:
    // Calls f(target, clone) for every free cell the stone on `c` can reach.
    template <class F> void forEachTarget(CELL const* c, F const& f) const;
    int directions() const;
    // The mobility of a side: free neighbours of its stones (clone) and free cells its
    // longer moves reach (jump).
    void mobility(STONE side, int& clone, int& jump) const;
    // Whether the stone on from reaches to (a drop when from is null).
    bool reaches(CELL const* to, CELL const* from) const;
    MoveCode decide(int own, int other, int freeCells) const;
    // An empty board with the two sides' stones on these cells.
    void place(std::vector<int> const& side0, std::vector<int> const& side1);

    XEngine* m_engine = nullptr;
    int m_defaultSubCode = 0;
};

class Ataxx : public AtaxxBase {
public:
    Ataxx();
    void onBegin(bool keepHistory) override;
};

class Hexagon : public AtaxxBase {
public:
    Hexagon();
    void onBegin(bool keepHistory) override;
};

class QuadWrangle : public AtaxxBase {
public:
    QuadWrangle();
    void onBegin(bool keepHistory) override;
};
