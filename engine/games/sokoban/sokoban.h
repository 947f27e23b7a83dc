// Sokoban: walk the warehouse keeper and push every box onto a goal cell. The levels come
// in groups, one per level file named by the list resource; the in-board menu chooses the
// group and the level, and runs the solver on a worker thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/gameWorker.h"
#include "engine/games/sokoban/sokobanLevels.h"
#include "engine/games/sokoban/sokobanSolver.h"

using sokoban::SokobanGroup;
using sokoban::SokobanLevel;

class Sokoban : public BaseGame {
public:
    static constexpr char const* LIST_FILE = ":/resources/sokoban/sokoban.txt";
    static constexpr int SET_MENU = 18;
    static constexpr int LEVEL_MENU = 19;

    Sokoban();
    ~Sokoban() override;

    void onBegin(bool keepHistory) override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int) override {}
    void restPosition(int) override {}
    bool isStoneInfo() const override { return false; }
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    // The place reached in each of the first five groups and the current group.
    int getSubCode() const override;
    void setSubCode(int code) override;

    // Reads the list file and every listed level file; start-up calls it once (loadFiles).
    void load();
    void loadFiles() override { load(); }
    // The same from another list (tests); the groups read before are dropped.
    void loadFromFile(char const* listPath);
    // Groups from texts already read: (file name, text) pairs; more than MAX_GROUPS are
    // refused with a problem line.
    void loadGroups(std::vector<std::string> const& files);

    // Making a group or a level current; false (with a prompt) for a group without levels.
    bool selectGroup(int group);
    void selectLevel(int level);

    // Another game is made current: a running solver is told to stop.
    void onLeave() override;

    // The solver, on its own thread. startSolver is refused while one runs. It is told to
    // stop, and waited for, in stopWork (the window's closing) and when the game goes.
    bool startSolver();
    void stopSolver();
    bool isSolving() const { return m_solving.load(); }
    // Waits for the worker (tests and shut-down).
    void waitForSolver();
    void stopWork() override { m_worker.stop(); }
    // On the thread that owns the board, once the worker has ended: shows the result and
    // keeps a found solution to be played.
    void onSolverFinished();
    // Plays the kept solution from the level's start, then goes back to the start so that
    // it can be stepped through with Forward. False when there is none for this level.
    bool playSolution();
    sokoban::SolverResult lastResult() const;
    std::string const& solution() const { return m_solution; }

    // The level on the board as text in the usual notation (walls, boxes, goals, player).
    std::string boardText() const;
    SokobanGroup* group(int i) { return i >= 0 && i < m_groupCount ? &m_groups[i] : nullptr; }
    SokobanLevel const* playedLevel() const;

    static Sokoban* pMe;  // the one sokoban game

    std::vector<SokobanGroup> m_groups;
    int m_currentGroup = 0;
    int m_groupCount = 0;
    int m_playGroup = -1, m_playLevel = -1;  // the level on the board
    std::vector<std::string> m_problems;     // what loading left out, also written to the log
    sokoban::SolverLimits m_limits;

private:
    void loadLevel(SokobanLevel const& level);
    void showPrompt(std::string const& text);
    void buildMenus();
    void markMenus();
    bool isSolvedBoard() const;

    MyMenuP m_setMenu, m_levelMenu;
    bool m_menuBuilt = false;
    bool m_loaded = false;
    MenuItem* m_solveItem = nullptr;
    MenuItem* m_playItem = nullptr;
    int m_pendingSubCode = -1;

    zu::GameWorker m_worker;
    std::atomic<bool> m_solving{false};
    mutable std::mutex m_resultMutex;
    sokoban::SolverResult m_result;
    bool m_resultFresh = false;
    int m_solvedGroup = -1, m_solvedLevel = -1;  // the level the worker was given
    std::string m_solution;                      // a found solution of the level on the board
    int m_solutionGroup = -1, m_solutionLevel = -1;
};
