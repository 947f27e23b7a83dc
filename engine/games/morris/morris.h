// Nine and twelve men's morris: each side places its stones on the 24 points, then moves
// them along the lines (flying with three stones left, when that rule is on); three in a
// line (a mill) removes an enemy stone. A side reduced to two stones, or without a move,
// has lost.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class NineMenMorris : public BaseGame {
public:
    static constexpr int FLYING_MENU = 16;
    static constexpr int POINTS = 24;

    explicit NineMenMorris(bool twelveMen);

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    int getMaxMovesForSearch(int level) const override;
    bool isStoneInfo() const override;
    int getStoneInfo(STONE side) const override;
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getSubCode() const override { return m_flying ? 0 : 1; }
    void setSubCode(int code) override { m_flying = (code & 1) == 0; }

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // One step of the rules (a placement, a move or a removal), with no source cell for a
    // placement or a removal.
    void legalMoves(STONE side, zu::MoveList& out) const;
    bool hasMove(STONE side) const;
    // Whether a stone of the side on the point stands in a mill.
    bool inMill(int cell, STONE side) const;
    // Whether the side's stone on the cell may be removed: one outside the mills, or any
    // when every one stands in a mill.
    bool isRemovable(int cell, STONE side) const;
    bool allInMills(STONE side) const;
    int stonesOnBoard(STONE side) const;
    bool flies(STONE side) const;

    bool m_twelveMen = false;
    bool m_flying = true;
    int m_inHand[2] = {9, 9};
    int m_capture = 0;  // the side to move removes an enemy stone now

private:
    struct Entry {
        int adjacent, third;
    };
    struct Saved {
        int capture = 0;
        int inHand[2] = {0, 0};
    };

    void buildLines();
    // The stones in hand of a position put on the board (set up or read back), or a
    // refusal; see isSetupModeDone.
    bool setupHands(STONE toMove, int hand[2]);
    double evaluate(STONE a) const;
    MoveCode play(STONE side, CELL* to, CELL* from, bool keep);
    bool hasAnyMove(STONE side) const;
    void setKinds(STONE toMove);

    std::vector<int> m_points;                   // cell indexes of the points
    std::vector<std::vector<int>> m_lines;       // three cells each
    std::vector<std::vector<Entry>> m_entries;   // per cell: its line entries
    std::vector<std::vector<int>> m_neighbours;  // per cell: the adjacent points
    std::vector<char> m_isPoint;
    XEngine* m_engine = nullptr;
    Saved m_saved[XEngine::LEVELS];
    double m_stonesWeight = 100.0, m_movesWeight = 1.0, m_millsWeight = 10.0;
    MyMenuP m_flyingMenu;
    bool m_menuBuilt = false;
};

// Twelve men's morris is nine men's morris with the twelve-men rules.
class TwleveMenMorris : public NineMenMorris {
public:
    TwleveMenMorris();
};
