// The five-in-a-row family: stones are placed on free points; a row of the winning length
// wins. Pente and Keryo-Pente also capture short runs of enemy stones closed by the placed
// stone and an own stone, and win by enough captures; Renju forbids the first player the
// double three, the double four and the overline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/moveList.h"
#include "engine/xengine.h"

class GomokuBase : public BaseGame {
public:
    static constexpr int TOURNAMENT_MENU = 10;
    static constexpr int OVERLINE_MENU = 11;
    static constexpr int NOTATION_MENU = 15;
    static constexpr int OVERLINE_BIT = 64;

    GomokuBase();

    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getSubCode() const override;
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    int onCommand(int code, MenuItem* item) override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;
    // The points the side may place a stone on now, for counting turns.
    void legalMoves(STONE side, zu::MoveList& out) const;

    void getTournamentMenu();
    void getNotationMenu();

    // The rules, for the board and the tests.
    // Whether the side may place on the cell now (free, opening rules, Renju's fouls).
    bool isLegal(CELL const& cell, STONE side) const;
    // Renju's fouls of side 0 for a stone on the free cell: 0 none, else why.
    enum Foul { NO_FOUL = 0, DOUBLE_THREE, DOUBLE_FOUR, OVERLINE };
    // What the person is told when a stone is refused for the foul.
    static char const* foulText(Foul foul);
    Foul foulOf(CELL const& cell, STONE side) const;
    // The longest run of the side through the cell with a stone of the side on it.
    int runThrough(CELL const& cell, STONE side) const;
    bool winsBy(CELL const& cell, STONE side) const;
    int captured(STONE side) const { return m_captured[side == 1 ? 1 : 0]; }
    std::uint64_t key() const { return m_key; }
    int freeCells() const { return m_free; }
    int turns() const { return m_turns; }
    bool stateAgrees() const;

    // Rule block and rights, as each variant sets them.
    int m_captureMin = 0, m_captureMax = 0, m_winLength = 5, m_tournamentRule = 0;
    int m_capturesToWin = 0;
    bool m_overlineWins = false;
    bool m_allowDoubleThree = true, m_allowDoubleFour = true, m_allowOverline = true;
    double m_captureProgressWeight = 0.0, m_captureThreatWeight = 0.0, m_captureBalanceWeight = 0.0;
    double const (*m_lineValues)[6] = nullptr;

protected:
    CELL* centre() const;
    bool openingAllows(CELL const& cell, int turns) const;
    void setAvailableCells(STONE toMove);
    void rebuild();
    // Stones the side would capture by a stone on the cell; `apply` removes them (pushing
    // them first when `push`).
    int captures(CELL& cell, STONE side, bool apply, bool push);
    // Renju's fouls with the stone of the side already on the cell.
    static constexpr int MAX_FOUL_DEPTH = 12;
    Foul foulOfPlaced(CELL& cell, STONE side, int depth) const;
    // Free points on the line through the cell (direction d and its opposite) where one more
    // stone makes exactly five with the cell's run; the first two offsets go to `where`.
    int fiveCompletions(CELL& cell, int d, STONE side, int* where) const;
    bool isThree(CELL& cell, int d, STONE side, int depth) const;
    void markWinningRows(CELL& cell, STONE side);
    void restartGame();
    // The options menu: board size and opening rules, then the overline and notation
    // submenus where the variant has them, a back item where it has one, and cancel.
    MyMenuP* buildMenu(bool overline, bool notation, bool back);
    // The capture variants: runs of two up to `longest` stones are taken, `toWin` stones win,
    // five or more in a row win, the second player is White.
    void setCaptureRules(int longest, int toWin, double progressWeight, double const (*lines)[6]);

    // The pattern classes of a stone on a free cell, filled at every game start.
    static constexpr int CLASS_COUNT = 43;
    static MoveRowPos s_classes[CLASS_COUNT];
    static void fillClasses(int gameCode, bool overlineWins);
    static int valueOf(MOVE_ROW_TYPE c) { return s_classes[c].value; }
    static constexpr MOVE_ROW_TYPE OVERLINE_CLASS = 1, FOUL_CLASS = 7, WIN_CLASS = rowclass::WIN;
    bool overlineWinsFor(STONE side) const;
    // Whether the side's class on the cell is a row the other side must stop at once.
    bool winsHere(MOVE_ROW_TYPE c, STONE side) const;
    // The candidate points of a list, kept on the stack.
    struct CellList {
        CELL* cells[MAX_CELLS];
        int count = 0;
        void add(CELL* c) { cells[count++] = c; }
        bool empty() const { return count == 0; }
        CELL* const* begin() const { return cells; }
        CELL* const* end() const { return cells + count; }
    };
    // `near` marks the points within two steps of a stone.
    int listByClasses(GAMEMOVE* list, STONE side, CellList const& cells, char const* near);
    // The judgement of one listed cell: its tier, value and whether the search follows it.
    MoveCode judgeCandidate(CELL& cell, STONE side, bool row);

    // What the last list found; the judgement of each of its cells reads it.
    int m_capturable = 0, m_oppCapturable = 0;
    int m_listMode = 0;  // 0 quiet, 1 own threats, 2 answers to the other side's threats
    MOVE_ROW_TYPE m_bestThreat = 0, m_bestOppThreat = 0, m_oppQuietFloor = 0;
    MOVE_ROW_TYPE m_bestQuiet[2] = {0, 0};
    bool m_oppWinThreat = false;
    bool m_listing = false;  // the cells judged come from the list, fouls already left out

    struct Saved {
        int captured[2] = {0, 0};
        int turns = 0;
        int free = 0;
        std::uint64_t key = 0;
    };
    Saved m_saved[XEngine::LEVELS];
    int m_captured[2] = {0, 0};
    int m_turns = 0;  // stones placed since the start, for the opening rules
    int m_free = 0;   // free points on the board
    std::uint64_t m_key = 0;
    double m_stoneValue = 5.0;
    XEngine* m_engine = nullptr;

    MyMenuP m_sizeMenu, m_ruleMenu, m_notationMenu, m_overlineMenu;
    bool m_menuBuilt = false;
    void markMenus();
};

class Gomoku : public GomokuBase {
public:
    Gomoku();
    MyMenuP* getGameMenu() override;
};

class Renju : public GomokuBase {
public:
    Renju();
    void onBegin(bool keepHistory) override;
    // Registers the 24 built-in openings once.
    void createOpenings();
};

class Pente : public GomokuBase {
public:
    Pente();
    int getStoneInfo(STONE side) const override;
    MyMenuP* getGameMenu() override;
};

class KPente : public GomokuBase {
public:
    KPente();
    int getStoneInfo(STONE side) const override;
    MyMenuP* getGameMenu() override;
};
