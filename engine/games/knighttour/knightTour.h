// The knight's tour puzzle: the knight jumps from a start cell and must visit every cell of
// the board once. Giving up shows a tour from the start as numbers on the cells.
#pragma once

#include <vector>

#include "engine/baseGame.h"

namespace knightTour {

// Warnsdorff's order with backing up, for boards of 6, 7 and 8 cells a side: fills `steps`
// (size x size numbers, row by row, 1 for the start) and returns true when it finds a tour.
// Any other size returns false at once.
bool solveKnightTour(int size, int column, int row, int* steps);

// Whether the numbers are a knight's tour: every cell once, each step a knight's jump.
bool isTour(int size, std::vector<int> const& steps);

}  // namespace knightTour

class KnightTour : public BaseGame {
public:
    static constexpr STONE_TYPE KNIGHT = 6;

    KnightTour();

    void onBegin(bool keepHistory) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void giveUp() override;
    // The game left comes back on its start, with its tour when one is shown.
    void onLeave() override;
    MyMenuP* getGameMenu() override;
    // The start cell travels in the sub code, so that a stored or saved game replays from
    // it; so does a tour shown after giving up, which a new game from that code shows again.
    static constexpr int TOUR_SHOWN = 256;
    int getSubCode() const override { return m_start + 1 + (m_tourShown ? TOUR_SHOWN : 0); }
    void setSubCode(int code) override;

    // Whether the start is allowed on this board (5 x 5 and 7 x 7: row + column even).
    bool isAllowedStart(int row, int col) const;
    // Solves from the start cell into the cells' numbers; false when no tour was found.
    bool solve();
    bool solveBacktracking(CELL* cell, int depth);
    std::vector<int> const& numbers() const { return m_numbers; }

    int m_start = 0;                // the start cell of the current game
    int m_current = 0;              // the knight's cell
    int m_forcedStart = -1;         // the start new games take until a move is played, from a stored game
    bool m_tourShown = false;       // the numbers of a given-up game stand on the board
    bool m_showStoredTour = false;  // the next new game on m_forcedStart shows its tour

private:
    // The cells a knight's jump from the cell reaches on the board.
    struct Jumps {
        int cells[8];
        int count = 0;
        int const* begin() const { return cells; }
        int const* end() const { return cells + count; }
    };
    Jumps jumps(int cell) const;
    void showNumbers();

    std::vector<int> m_numbers;  // the shown tour, by cell; kept over a replay
    bool m_menuBuilt = false;
};
