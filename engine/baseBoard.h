// The one board model shared by every game: the cells and their links, layout, selection,
// set-up state, the change stack of the search, position strings and move notation.
#pragma once

#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cell.h"
#include "engine/gameMove.h"
#include "engine/zuTypes.h"

class BaseGame;

struct BoardRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Layout record of one output area.
struct OutputAttributes {
    int left = 0, top = 0, right = 0, bottom = 0;  // the board's frame
    int originX = 0, originY = 0;                  // subtracted from pointer coordinates
    int cellWidth = 0, cellHeight = 0;
    int marginX = 0, marginY = 0;
    int width = 0, height = 0;  // size of the output area
    int rightReserve = 0;
    int textHeight = 0;   // 14 or 28
    int leftReserve = 0;  // room for row numbers: 5 or 10, doubled beyond 9 rows
    int stoneSize = 0;
};

// One entry of the change stack.
struct CellChange {
    int index = 0;
    STONE stone = STONE_FREE;
    STONE_TYPE type = 0;
    TypeAvailable available = CELL_AVAILABLE;
};

struct PlayerRecord {
    int m_isComputer = 0;  // 0 a person, 1 the computer, 2 the computer with weight set 2
    std::string m_name;    // at most 47 characters
};

// The geometry a board is built from.
struct BoardGeometry {
    int dimension = 8;  // 4 or 8 square, 6 hexagonal
    DimensionType dimensionType = 0;
    int rows = 0, cols = 0;
    int hexShortRow = 0, hexLongRow = 0;

    static BoardGeometry of(BaseGame const& game);
    bool isHexagonShaped() const { return dimension == 6 && (rows == 0 || cols == 0); }
    // Number of cells the board would have, or -1 for a geometry no board kind has.
    int cellCount() const;
    // True when the geometry fits one board kind: at most 576 cells, square and
    // row-based boards at most 30 x 30; otherwise `why` names the limit.
    bool isValid(std::string* why = nullptr) const;
};

class BaseBoardCore {
public:
    static constexpr int STACK_SIZE = 1001;

    BoardRect m_updateRect;
    BoardRect m_footerRect;
    BoardRect m_headerRect;
    int m_setupSide = 0;
    STONE m_setupStone = 0;
    STONE_TYPE m_setupType = 0;
    int m_speed = 1;
    int m_rows = 0, m_cols = 0;
    int m_dimension = 8;
    int m_links = 8;
    DimensionType m_dimensionType = 0;
    int m_cellAt[MAX_BOARD_SIDE][MAX_BOARD_SIDE] = {};
    CELL m_cells[MAX_CELLS];
    CELL* m_from = nullptr;
    CELL* m_to = nullptr;
    CELL* m_lastTo = nullptr;
    CELL* m_lastFrom = nullptr;
    CellChange m_stack[STACK_SIZE];
    int m_setupState = 0;  // 0 play, 1 set-up mode, 2 started from a stored set-up
    int m_stackCount = 0;
    bool m_rowsFromTop = true;
    bool m_fixedTop = false;  // the current game's picture keeps its first row on top
    int m_totals[STONE_VALUES] = {};
    int m_hexShortRow = 0, m_hexLongRow = 0;
    bool m_rightButton = false;
    std::int64_t m_pressTime = 0;  // monotonic milliseconds of the last press
    int m_heldTime = 0;            // length of the last press in hundredths of a second
    int m_pressX = -1, m_pressY = -1;
    int m_hexOddShift = 0;
    int m_layout = 6;
    OutputAttributes m_output;
    PlayerRecord m_players[2];
    bool m_animating = false;
    int m_promptCode = -1;
    std::string m_prompt;  // at most 80 characters; read it through BaseBoard::prompt()
    std::uint64_t m_rowMask[8] = {};
    std::uint64_t m_colMask[8] = {};
    std::uint64_t m_bit[64] = {};
    std::uint64_t m_notBit[64] = {};
    std::uint64_t m_stepDown[64] = {};
    std::uint64_t m_stepUp[64] = {};
    std::uint64_t m_diagDown[64] = {};
    std::uint64_t m_diagUp[64] = {};
    std::uint64_t m_down[64] = {};
    std::uint64_t m_up[64] = {};
    std::uint64_t m_near[64] = {};
    std::uint64_t m_area[64] = {};
    std::uint64_t m_allCells = 0;
    int m_bitToCell[64] = {};
    int m_cellToBit[64] = {};
    int m_count = 0;
    int m_stackOverflows = 0;  // pushes refused because the change stack was full (initBoard clears it)
};

class BaseBoard : public BaseBoardCore {
public:
    BaseBoard();
    ~BaseBoard();
    BaseBoard(BaseBoard const&) = delete;
    BaseBoard& operator=(BaseBoard const&) = delete;

    static BaseBoard* pMe;

    // Builds the cells for the current game; a geometry outside the board kinds' limits
    // is refused (false) and the board stays as it was.
    bool initBoard();
    bool initBoard(BaseGame& game);
    void reset();
    void setDimensionType(DimensionType type);
    CELL* createCell();
    int add(CELL& from, int direction, int dimension);
    bool createClosedCell(int cellIndex, int direction);
    int createAllClosedCells(int cellIndex);
    int relatedIndex(int direction) const;
    CELL* isCell(int column, int row);
    bool checkForQueenMove(CELL const* from, CELL const* to) const;
    void selectClosedCell(CELL& cell, int kind, TypeAvailable mark);
    bool setBlockConfiguration(char const* codes);
    char const* getPlayerName(int side) const;
    int getNumberFromTopToDown() const { return 0; }
    bool checkMe() const;
    void setBits64();
    void setBitsForSmallBoard();
    CELL* cell(int index) { return index >= 0 && index < m_count ? &m_cells[index] : nullptr; }

    // Layout.
    void setSizes(int width, int height, OutputAttributes* out = nullptr, int marginX = 0, int marginY = 0);
    void findCellLocation(OutputAttributes& out);
    void setRowStartFromTop(bool fromTop);
    // Whether the rows are drawn from the top: as the board is turned, or always for a
    // puzzle whose picture has a top.
    bool drawsRowsFromTop() const { return m_rowsFromTop || m_fixedTop; }
    // The same for the board's own size; sudoku keeps one row more, for its digit row.
    void setSizes8(OutputAttributes& out) const;
    // extraRows: the rows of cells' height that the area keeps below the board.
    void setSizes8(OutputAttributes& out, int rows, int cols, int extraRows) const;
    void setSizes6(OutputAttributes& out) const;
    // The cell size the board would get in a widget of that size; nothing of the board
    // changes.
    int cellSizeFor(int width, int height) const;
    // The same for a board of rows x square cells with nothing below it.
    int squareCellSizeFor(int width, int height, int rows, int cols) const;

    // Presses and releases on the board, in widget coordinates. Both are ignored while the
    // engine is busy (a computer move searched or due, an optimiser job) and while an
    // animation runs. onCellUp is true when the board needs a repaint.
    void onCellDown(int x, int y, bool rightButton);
    bool onCellUp(int x, int y);
    bool isInputBlocked() const;
    // The selection state machine; both null asks the game to clear its marks.
    bool selectCell(CELL* press, CELL* release);
    // The cell under a point (no origin subtracted): strictly inside a cell's square, else
    // the nearest centre within one cell width; null when none.
    CELL* findCell(int x, int y, OutputAttributes const* out = nullptr);
    // Column 0..9 of the piece row under or above the board, -1 outside it.
    int findFooterRowValue(int x, int y) const;
    int findHeaderRowValue(int x, int y) const;
    // The prompt line (only line 0 exists); at most 80 characters are kept.
    void setPrompt(int code, bool flag = false, int line = 0);
    void setPrompt(char const* text, bool flag, int line, char const* icon);
    std::string prompt() const;
    int promptCode() const;  // the message code of the prompt, -1 for a free text or none
    // Enters (1) or leaves (0) the position set-up mode; false when the game refuses the
    // position (the mode then stays on).
    bool setSetupMode(int mode);
    // Leaves set-up mode without the position set up: the game as it stood when set-up
    // began comes back (its start, moves, clocks and result). False when not in set-up.
    bool cancelSetupMode();
    // Copies the logical contents into the drawn copies and recounts the totals.
    void refresh();
    void calculateTotals();
    void setBoardTo(STONE s);
    void setAvailable(TypeAvailable kind, bool force);
    void setAvailable(std::uint64_t const& mask, TypeAvailable kind);
    void setGroupTo(int group);
    void setTagTo(int tag);

    // The clock of presses: monotonic milliseconds. Tests may replace it (null restores
    // the steady clock).
    using PressClock = std::int64_t (*)();
    static void setPressClock(PressClock clock);
    static std::int64_t pressClockNow();

    // Animation (animation.cpp): one step per tick of the view's timer; 0 nothing runs,
    // 1 still running, 2 just ended (and the move driver has been told).
    int setNextAnimationPoint();
    void resetAnimation();
    bool isRefresh() const;  // some cell is drawn otherwise than it is
    void updateRectToUpdate(int x, int y);
    void updateRectToUpdate(CELL const& cell);

    // The change stack of the search: a game pushes every cell before it changes it in a
    // classified or searched move; the driver pops back to the depth it noted. A push onto
    // the full stack (1001 entries) is refused, counted in m_stackOverflows and logged;
    // popping an empty stack does nothing. Both answer whether they did their work.
    bool toStack(CELL const* cell);
    bool fromStack();
    void fromStack(int depth);
    bool isStackOverflow() const { return m_stackOverflows > 0; }
    void clearStackOverflows() { m_stackOverflows = 0; }

    // Position strings: the side letter, then one character per cell.
    void saveToString(std::string& out, STONE side) const;
    bool loadFromString(std::string const& text);

    // Cell and move names.
    void toString(std::stringstream& out, MoveNotation notation, CELL const* from, CELL const* to) const;
    void toString(std::stringstream& out, MoveNotation notation, GAMEMOVE const& move) const;
    void toString(std::stringstream& out, MoveNotation notation, XMoveH const& move) const;
    int fromString(char const* text, MoveNotation notation, STONE_TYPE* type) const;
    bool fromString(char const* text, MoveNotation notation, XMove& move) const;

private:
    void buildSquare();
    void buildHexagon();
    void buildHexRows();
    void linkHexCells();
    void emptyCells();
    void writeMove(std::stringstream& out, MoveNotation notation, int from, int to, STONE_TYPE type,
                   STONE_TYPE fromType, STONE side) const;
    void placeSetupStone(CELL& cell);
    void keepGameBeforeSetup(BaseGame const& game);

    // The game as set-up mode found it, for a cancelled set-up.
    struct BeforeSetup {
        bool kept = false;
        int setupState = 0;
        std::vector<XMoveH> history;
        int moveIndex = 0;
        double clocks[2] = {0.0, 0.0};
        bool gameOver = false;
        GAME_RESULT result = 3;
        std::string status;
    };
    BeforeSetup m_beforeSetup;
    mutable std::mutex m_promptMutex;
    static PressClock s_pressClock;
};

namespace zu {
int yForHex(int n, OutputAttributes const* out);
}  // namespace zu
