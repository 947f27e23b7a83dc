// The fifteen puzzle: 15 numbered tiles and a hole on 4 x 4 (or 8 tiles on 3 x 3). A new game
// shows the ordered board; the first click scrambles it by a random walk of the hole, so
// every scramble can be solved. A tile next to the hole slides into it.
//
// A cell's tag holds its tile number 1..n (n the cell count); tile n is the hole (stone 2),
// every other cell holds stone 0.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/baseGame.h"

class XEngine;

class Puzzle15 : public BaseGame {
public:
    static constexpr int SCRAMBLE_STEPS = 1000;

    Puzzle15();

    int onSelectCell(CELL* cell, STONE side) override;
    bool onDoubleSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    void onBegin(bool restore) override;
    void onInit() override;
    bool isStoneInfo() const override { return false; }
    MyMenuP* getGameMenu() override;
    mylb::BaseColorItem const* getStoneColor(STONE side) override;
    // The scrambled start, kept by the store so that the stored game is replayed on it.
    void saveGameAttr() const override;
    void getFileAttrs(std::vector<std::pair<std::string, std::string>>& out) const override;
    void loadGameAttr(char const* name, char const* value) override;
    // A file's scrambled start: refused (with the reason) when it cannot be solved on the
    // file's board.
    bool loadFileAttrs(std::vector<std::pair<std::string, std::string>> const& attrs, std::string& note) override;

    // The ordered board.
    void initialPos();
    // The position text to the tags; false (nothing changed) on a text that is not an
    // arrangement of this board's tiles that can be solved.
    bool restoreGame();
    // Scrambles the ordered board by a random walk of the hole; the number of steps made.
    int createPuzzle();
    // The tags to the position text and the stones.
    void sync();
    bool isSolved() const;
    bool isStartPending() const { return m_startPending; }
    std::string const& positionText() const { return m_position; }
    // Whether an arrangement of tiles 1..n (n the last, the hole) on a board of `cols`
    // columns can be brought into order by sliding.
    static bool isSolvable(std::string const& letters, int cols);

private:
    CELL* hole() const;

    XEngine* m_engine = nullptr;
    std::string m_position;  // one letter per cell: tile t is the letter 'a' + t
    bool m_startPending = false;
};
