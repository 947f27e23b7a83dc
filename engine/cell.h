// One board cell: contents, geometry, neighbour links and the scratch records of the
// five-in-a-row evaluation. Every pointer points into the board's cell array; a cell owns
// nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <sstream>

#include "engine/zuTypes.h"

// Direction numbering of square boards: 0 previous row, 1 next row, 2 previous column,
// 3 next column, 4 previous row and column, 5 next row and column, 6 previous row and next
// column, 7 next row and previous column. Directions d and d ^ 1 are opposite.
extern const int DR[8];
extern const int DC[8];
extern const int RELATED[8];
extern const int DIRECTION[8];  // first direction of each axis, then their opposites
extern const int DR_ROOK[4];
extern const int DC_ROOK[4];
extern const int DR_BISHOP[4];
extern const int DC_BISHOP[4];
extern const int DR_HORSE[8];
extern const int DC_HORSE[8];
// Hexagonal boards, in grid coordinates (a, b) with horizontal neighbours 2 apart in b;
// the opposite of d is (d + 3) mod 6.
extern const int HEX_DA[6];
extern const int HEX_DB[6];

// One line record of the five-in-a-row evaluation.
struct LineInfo {
    int safeStones = 0;  // own stones whose exposure counter for the side is 0
    int near = 0;        // own stones adjacent to the cell before any gap
    int total = 0;       // own stones across at most one gap
    int gaps = 0;        // 1 when the run goes on after one free cell
    int opens = 0;       // 1 when the line ends at a free cell
    int weight = 0;      // direction records: capture size; axis records: threat weight
    int room = 0;        // 1 when the free end is followed by another free cell
};

// Record of a five-in-a-row game's class table; checkCell compares the ranks only.
struct MoveRowPos {
    int value = 0;          // rank: higher is a stronger class
    int blockValue = 0;     // its rank as an answer to an enemy threat
    char const* name = "";  // a label of the class
    bool isThreat = false;  // the class threatens a win
    bool isActive = false;  // the class makes a move the search follows
};

// The classes checkCell gives a move on a cell, by the rows it makes of the side's stones;
// a five-in-a-row game's table ranks them. N is the length that wins: "one short" is a row
// of N - 1, "two short" of N - 2; "broken" a row with a free cell inside it; "capturable"
// one whose stones the other side can take.
namespace rowclass {
constexpr MOVE_ROW_TYPE ONE_SHORT_CAPTURABLE = 4;
constexpr MOVE_ROW_TYPE ONE_SHORT_ONE_END = 5;
constexpr MOVE_ROW_TYPE FULL_BROKEN = 6;
constexpr MOVE_ROW_TYPE FULL_CAPTURABLE = 8;
constexpr MOVE_ROW_TYPE FULL_BROKEN_CAPTURABLE = 11;
constexpr MOVE_ROW_TYPE TWO_SHORT_OPEN_BROKEN = 12;
constexpr MOVE_ROW_TYPE TWO_SHORT_OPEN = 13;
constexpr MOVE_ROW_TYPE ONE_SHORT_BROKEN_CAPTURABLE = 14;
constexpr MOVE_ROW_TYPE CROSS = 18;                   // two broken rows two short
constexpr MOVE_ROW_TYPE DOUBLE_TWO_SHORT = 19;        // two open rows two short
constexpr MOVE_ROW_TYPE FORK_ONE_AND_TWO_SHORT = 20;  // a row one short and one two short
constexpr MOVE_ROW_TYPE DOUBLE_ONE_SHORT = 21;        // two rows one short
constexpr MOVE_ROW_TYPE FULL_BROKEN_TWICE = 22;
constexpr MOVE_ROW_TYPE ONE_SHORT_ONE_END_BROKEN = 25;
constexpr MOVE_ROW_TYPE ONE_SHORT_OPEN = 26;
constexpr MOVE_ROW_TYPE ONE_SHORT_OPEN_BROKEN = 27;
constexpr MOVE_ROW_TYPE FORK_OPEN_ONE_AND_TWO_SHORT = 38;  // the row one short open at both ends
constexpr MOVE_ROW_TYPE DOUBLE_ONE_SHORT_OPEN = 39;        // one of the two open at both ends
constexpr MOVE_ROW_TYPE OVERLINE_CAPTURABLE = 40;
constexpr MOVE_ROW_TYPE WIN = 41;  // a row of N that nothing can break
}  // namespace rowclass

class CELL {
public:
    CELL() = default;

    static int m_dimension;                            // neighbour directions of the current game: 4, 6 or 8
    static std::atomic<int> ANIMATION_STEPS_FOR_TURN;  // twice the stone size of the layout
    static constexpr int ANIMATION_STEPS_FOR_MOVE = 10;

    void setAnimation(ANIMATION kind);

    int countStones(STONE s) const;
    int countHorseCells(STONE s) const;
    int countKingMoves() const;
    int countFreeCells();
    int countFreeCells(int limit);
    int countQueenMoves() const;
    int countDifForClosedCells(STONE s) const;
    int calculateFreeClosedCells(bool throughStones, bool throughClosed, int& beyond) const;
    bool isFreeClosedCell() const;
    bool isFreeHorseMove() const;

    int size(CELL const* other, int kind) const;
    bool isSameLine(CELL const* other) const;
    bool isSameDiag(CELL const* other) const;
    bool isHorseMove(CELL const* other) const;
    int getDirectionTo(CELL const* other) const;
    bool isMoveToCapture(STONE s) const;

    int checkCaptures(STONE s, int minRun, int maxRun, bool allowGap);
    int checkCell(STONE s, int N, MoveRowPos const* table, MOVE_ROW_TYPE overline);
    // The steps of checkCell: the side's line record in each of the `dim` directions from
    // the cell (with the exposure summed along it and the free cell that ends it), and the
    // class of two or more rows together.
    void readLines(STONE s, int dim, int* threat, CELL** openEnd);
    void classifyRows(STONE s, int N, MoveRowPos const* table, int brokenThrees);

    // Writes the cell's name in a move notation (board and current game from the core).
    void toString(std::stringstream& out, MoveNotation notation) const;

    bool isFree() const { return m_stone == STONE_FREE; }

    int m_index = 0;
    int m_gridRow = 0, m_gridCol = 0;  // square: row, column; hexagonal: a, b
    int m_top = 0, m_left = 0;
    int m_centerY = 0, m_centerX = 0;
    int m_animY = 0, m_animX = 0;
    int m_moveNumber = 0;
    int m_tag = 0;
    int m_freeCount = 0;
    int m_value = 0, m_value2 = 0;
    int m_row = 0, m_col = 0;  // notation row and column (0 on hexagon-shaped boards)
    STONE m_stone = STONE_FREE;
    STONE m_drawnStone = STONE_FREE;
    ANIMATION m_animation = ANIMATION_NONE;
    int m_animationSteps = 0;
    STONE_TYPE m_animationType = 0;
    STONE_TYPE m_drawnType = 0;
    STONE_TYPE m_type = 0;
    TypeAvailable m_available = CELL_AVAILABLE;
    CELL* m_next[8] = {};
    CELL* m_horse[9] = {};  // knight targets packed from slot 0, null after the last
    LineInfo m_lines[2][8];
    LineInfo m_axes[2][4];
    int m_lengthCount[2][7] = {};
    bool m_danger[2] = {};
    int m_captures[2] = {};
    int m_openRuns[2] = {};
    int m_exposure[2] = {};
    int m_group = 0;
    MOVE_ROW_TYPE m_rowType[2] = {};
    MOVE_ROW_TYPE m_rowType2[2] = {};

    // Bit masks of boards of up to 64 cells.
    std::uint64_t m_ownBit = 0;
    std::uint64_t m_horseBits = 0;
    std::uint64_t m_nearBits = 0;
    std::uint64_t m_orthoBits = 0;
    std::uint64_t m_diagBits = 0;
    std::uint64_t m_rayBits[8] = {};
    std::uint64_t m_lineBits[4] = {};  // column, row, the 4-5 diagonal, the 6-7 diagonal
    std::uint64_t m_rowNearBits = 0;
    std::uint64_t m_colNearBits = 0;
    std::uint64_t m_stepDownBits = 0;
    std::uint64_t m_stepDown2Bits = 0;
    std::uint64_t m_sideDownBits = 0;
    std::uint64_t m_sideAllDownBits = 0;
    std::uint64_t m_downBits = 0;
    std::uint64_t m_stepUpBits = 0;
    std::uint64_t m_stepUp2Bits = 0;
    std::uint64_t m_sideUpBits = 0;
    std::uint64_t m_sideAllUpBits = 0;
    std::uint64_t m_upBits = 0;
    std::uint64_t m_diagDownBits = 0;
    std::uint64_t m_diagDown2Bits = 0;
    std::uint64_t m_diagUpBits = 0;
    std::uint64_t m_diagUp2Bits = 0;

    // Marks some games draw or keep: a mark number painted in the game's cell-mark style,
    // and the ring flag of the cell-graph checkers.
    int m_mark = 0;
    bool m_ring = false;
};
