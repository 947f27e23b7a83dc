// Halma: each side brings its stones from its corner camp into the opposite one. A stone
// steps to a free neighbour or jumps over a neighbour (of either colour) onto the free cell
// beyond, and may chain jumps. Four optional rules guard against blocking; camps are
// triangles or squares. The distance of a cell from a side's goal camp is read from a table
// per board size and camp shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class Halma : public BaseGame {
public:
    // Bits of the option word.
    static constexpr int RULE_FULL_CAMP = 1;   // a goal camp full of own and never-moved enemy stones wins
    static constexpr int RULE_EXIT_ONLY = 2;   // once the enemy left its camp, only stones in the own camp move
    static constexpr int RULE_JUMP_ENEMY = 4;  // a stone in its camp that can jump an enemy forward must
    static constexpr int RULE_MOVE_LIMIT = 8;  // the own camp must be empty by a move limit
    static constexpr int SQUARE_CAMPS = 16;
    enum Weight { HOME_SIZE, CAMP_SIZE, MOVE_TO_HOME, WEIGHTS };

    Halma();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override { return m_option; }
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    char const* getStoneInfoText() const override;
    bool isStoneInfo() const override;
    bool isStoneCountInfo() const override { return false; }
    bool drawLine(mylb::MyGraphics* graphics) const override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;

    // Every legal move of the side, each (from, to) once; a pass when the side has none.
    void legalMoves(STONE side, zu::MoveList& out) const;
    // The moves of the stone on `from` under the rules in force: its eight steps and its
    // jump landings, which keep the parity of row and column (a quarter of the cells).
    static constexpr int MAX_PIECE_MOVES = 8 + 16 * 16 / 4;
    using PieceMoves = zu::MoveArray<MAX_PIECE_MOVES>;
    void targets(int from, STONE side, zu::MoveList& out) const;
    // The distance of a side's stone on the cell from the side's goal camp (0 inside it).
    int distance(STONE side, int cell) const;
    bool inStartCamp(STONE side, int cell) const { return distance(side ^ 1, cell) == 0; }
    // The cells a stone passes from `from` to `to`: both ends included; empty when none.
    std::vector<int> jumpPath(int from, int to) const;

    struct Counts {
        int goal[2] = {0, 0};  // own stones in the own goal camp
        int home[2] = {0, 0};  // own stones still in the own start camp
        int dist[2] = {0, 0};  // sum of the own stones' distances
    };
    Counts const& counts() const { return m_counts; }
    int stonesPerSide() const { return m_stones; }
    int moveLimit() const { return m_moveLimit; }
    bool exitOnly() const { return m_exitOnly; }
    bool jumpProgress() const { return m_jumpProgress; }
    std::vector<int> const& lastPath() const { return m_path; }
    int option() const { return m_option; }

    MyMenuP m_rulesMenu, m_sizeMenu, m_campMenu;

private:
    struct Saved {
        Counts counts;
        bool exitOnly = false;
        bool jumpProgress = false;
    };
    void buildTable();
    void recount();
    // Jump landings from `from` (the stone lifted), each once, with their predecessors
    // (`parent`, one entry per cell, -1 for none) when asked.
    struct Landings {
        int cells[MAX_CELLS];
        int count = 0;
        int const* begin() const { return cells; }
        int const* end() const { return cells + count; }
    };
    void jumpLandings(int from, Landings& landings, int* parent) const;
    bool mustJumpEnemy(STONE side) const;
    bool canJumpEnemyForward(int cell, STONE side) const;
    bool hasExit(int cell, STONE side) const;

    int m_option = RULE_FULL_CAMP;
    int m_campShape = 0;  // 1 square camps, else triangles
    int m_stones = 0;
    int m_moveLimit = 0;
    int m_last = 63;
    std::vector<int> m_table;
    Counts m_counts;
    bool m_exitOnly = false;
    bool m_jumpProgress = false;
    std::vector<int> m_path;  // the last move's cells, source first
    int m_selected = -1;
    Saved m_saved[XEngine::LEVELS];
    double m_w[WEIGHTS] = {30, 50, 200};
    mutable std::string m_info;
    bool m_menuBuilt = false;
    XEngine* m_engine = nullptr;
};
