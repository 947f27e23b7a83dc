// The five-in-a-row family: stones are placed on free points; a row of the winning length
// wins. Pente and Keryo-Pente also capture short runs of enemy stones closed by the placed
// stone and an own stone, and win by enough captures; Renju forbids the first player the
// double three, the double four and the overline.
#pragma once

#include <cstdint>
#include <string>

#include "engine/baseGame.h"
#include "engine/xengine.h"

struct GomokuLine;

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

    void getTournamentMenu();
    void getNotationMenu();

    // The rules, for the board and the tests.
    // Whether the side may place on the cell now (free, opening rules, Renju's fouls).
    bool isLegal(CELL const& cell, STONE side) const;
    // Renju's fouls of side 0 for a stone on the free cell: 0 none, else why.
    enum Foul { NO_FOUL = 0, DOUBLE_THREE, DOUBLE_FOUR, OVERLINE };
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
    double evaluate(CELL const& cell, STONE side, int captures) const;
    // Renju's fouls with the stone of the side already on the cell.
    static constexpr int MAX_FOUL_DEPTH = 12;
    Foul foulOfPlaced(CELL& cell, STONE side, int depth) const;
    // Free points on the line through the cell (direction d and its opposite) where one more
    // stone makes exactly five with the cell's run; the first two offsets go to `where`.
    int fiveCompletions(CELL& cell, int d, STONE side, int* where) const;
    bool isThree(CELL& cell, int d, STONE side, int depth) const;
    int patternScore(CELL const& cell, STONE side, int axis, bool* forcing) const;
    int lineScore(GomokuLine& line, STONE side, bool* forcing) const;
    void markWinningRows(CELL& cell, STONE side);
    void restartGame();
    // The options menu: board size and opening rules, then the overline and notation
    // submenus where the variant has them, a back item where it has one, and cancel.
    MyMenuP* buildMenu(bool overline, bool notation, bool back);
    // The capture variants: runs of two up to `longest` stones are taken, `toWin` stones win,
    // five or more in a row win, the second player is White.
    void setCaptureRules(int longest, int toWin, double progressWeight, double const (*lines)[6]);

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
