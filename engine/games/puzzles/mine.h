// Minesweeper: mines hidden on a square board (8 x 8 to 11 x 11) or on a hexagonal board of
// side 5, 6 or 7. Opening a cell shows how many mines touch it; flagging exactly the mines
// solves the puzzle, opening a mine loses it.
//
// The cells hold the puzzle: tag 10 marks a mine, availability 1 an opened cell whose mine
// count is in the first number field, stone 1 with type 3 a flag; a lost game shows every
// mine as stone 0 with type 2.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/baseGame.h"

class Mine : public BaseGame {
public:
    static constexpr int MINE = 10;            // tag of a mine
    static constexpr int FLAG_TYPE = 3;        // stone type of a flag (stone 1)
    static constexpr int SHOWN_MINE_TYPE = 2;  // stone type of a revealed mine (stone 0)
    static constexpr int LONG_PRESS = 90;
    static constexpr int MAX_MINE_SETUP_SIZE =
        300;  // a layout text is shorter     // hundredths of a second: a press this long flags

    Mine();

    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    void onBegin(bool restore) override;
    // Hexagon side 5, 6, 7 as 2, 4, 8 (0 square) plus density 0, 1, 2 as 64, 128, 256.
    int getSubCode() const override;
    // Only the codes getSubCode gives (and 0, the square board keeping its density) are
    // taken; any other stored value gives the square board at density 0.
    void setSubCode(int code) override;
    char const* getStoneInfoText() const override;
    // The layout and which recorded moves were flags, kept by the store so that the
    // stored game is replayed on its own mines.
    void saveGameAttr() const override;
    void getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const override;
    void loadGameAttr(char const* name, char const* value) override;
    // A file's mines: refused (with the reason) when they are not a layout of the file's
    // board with at least one mine and one free cell.
    bool loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note) override;
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    void onNewRectSize(int rows, int cols) override;

    // Mines touching the cell over its neighbour links.
    int countMines(CELL const* cell) const;
    // Opens the cell, which touches no mine, and the whole region of such cells with its
    // border.
    void openZeroCells(CELL* cell);
    // Every flag stands on a mine and every mine is flagged.
    bool isDone() const;
    // The mine layout as text, two letters per cell, and back.
    void saveMe();
    bool restoreMe();
    // Switches to the hexagonal board of that side (5, 6 or 7); whether anything changed.
    bool setShapeOfTheBoard6(int side);
    // Sets the density 0..2; whether it changed.
    bool setDensity(int density);

    static int minesFor(int cells, int density);
    int hexSide() const { return m_dimension == 6 ? m_hexShortRow : 0; }
    int density() const { return m_density; }
    int mineCount() const { return m_mineCount; }
    int flagsOnMines() const { return m_flagsOnMines; }
    std::string const& setupText() const { return m_setupText; }
    std::string const& flagMoves() const { return m_flagMoves; }
    MyMenuP& densityMenu() { return m_densityMenu; }

private:
    static bool isFlag(CELL const* c);
    static bool isMine(CELL const* c);
    static bool isOpened(CELL const* c);
    bool isFlagAction(MOVE_TYPE type, CELL const* cell) const;
    static bool isLayoutText(std::string const& text);
    MoveCode winTest() const;
    void setSquare();
    void restart();

    int m_savedRows = 8, m_savedCols = 8;  // the square size, kept while a hexagon is used
    int m_flagsOnMines = 0;
    int m_mineCount = 0;
    int m_density = 0;
    std::string m_setupText;
    std::string m_flagMoves;  // per recorded move: 'f' a flag action, 'o' an open action
    std::string m_infoText;
    MyMenuP m_sizeMenu;
    MyMenuP m_densityMenu;
    bool m_menuBuilt = false;
};
