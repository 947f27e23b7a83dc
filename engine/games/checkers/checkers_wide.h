// The diagonal checkers engine of the larger square boards (10 x 10, the 80-cell board,
// 12 x 12): one class template on the number of 64-bit words of its cell sets. A variant's
// constructor sets the rule fields, the tables and the weights; nothing on the path of move
// generation is virtual.
//
// The position is kept twice: on the board's cells (drawn, selected, played by onMove) and
// in the state block below. Cell c = size x row + column; row 0 is side 0's back row. A
// capture chain is played one step per onMove (code 2 while the same piece must capture
// again); the pieces it has taken stay on the board, marked (stones 7 and 8), until it ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/baseGame.h"
#include "engine/games/checkers/checkers_cells.h"
#include "engine/games/checkers/checkers_common_64.h"

class XEngine;

namespace ckw {

constexpr int MAX_SIZE = 12;
constexpr int MAX_CELLS = MAX_SIZE * MAX_SIZE;

// A set of cells in W words.
template <int W> struct Cells {
    std::uint64_t w[W] = {};

    bool has(int c) const { return (w[c >> 6] >> (c & 63)) & 1; }
    void set(int c) { w[c >> 6] |= std::uint64_t(1) << (c & 63); }
    void clear(int c) { w[c >> 6] &= ~(std::uint64_t(1) << (c & 63)); }
    bool any() const
    {
        for (int i = 0; i < W; ++i)
            if (w[i])
                return true;
        return false;
    }
    int count() const
    {
        int n = 0;
        for (int i = 0; i < W; ++i)
            n += __builtin_popcountll(w[i]);
        return n;
    }
    Cells operator|(Cells const& o) const
    {
        Cells r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] | o.w[i];
        return r;
    }
    Cells operator&(Cells const& o) const
    {
        Cells r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] & o.w[i];
        return r;
    }
    Cells without(Cells const& o) const
    {
        Cells r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] & ~o.w[i];
        return r;
    }
    bool operator==(Cells const& o) const
    {
        for (int i = 0; i < W; ++i)
            if (w[i] != o.w[i])
                return false;
        return true;
    }
    // Calls f(cell) for every cell of the set, lowest first.
    template <class F> void each(F f) const
    {
        for (int i = 0; i < W; ++i)
            for (std::uint64_t v = w[i]; v; v &= v - 1)
                f(64 * i + __builtin_ctzll(v));
    }
    // The same from the highest cell down.
    template <class F> void eachDown(F f) const
    {
        for (int i = W - 1; i >= 0; --i)
            for (std::uint64_t v = w[i]; v; v &= ~(std::uint64_t(1) << (63 - __builtin_clzll(v))))
                f(64 * i + 63 - __builtin_clzll(v));
    }
};

}  // namespace ckw

// The position, copied as a whole.
template <int W> struct WideState {
    ckw::Cells<W> side[2];  // pieces of each side (pieces taken by the running chain included)
    ckw::Cells<W> kings;
    ckw::Cells<W> marked;   // pieces taken by the running chain, still on the board
    int cont = -1;          // cell of the piece that must capture again, -1 none
    std::uint64_t key = 0;  // xor of the position keys of the unmarked pieces
};

template <int W> class CheckersWide : public BaseGame {
public:
    using State = WideState<W>;
    using Set = ckw::Cells<W>;

    static constexpr int STACK_LEVELS = 22;
    static constexpr int MAX_STEPS = 512;
    static constexpr int WEIGHT_GROUPS = 10;
    static constexpr int WEIGHT_STEPS = 5;
    // Weight groups; a board may register only some of them.
    enum WeightGroup {
        W_MEN,
        W_KINGS,
        W_TAIL,
        W_CROSS,
        W_HOLES,
        W_FORWARD,
        W_ISOLATED,
        W_BALANCE,
        W_OLIMPIK,
        W_ADVANCE
    };

    // step flags.
    static constexpr int FLAG_CROWNED = 2;
    static constexpr int FLAG_KING_TAKEN = 4;
    static constexpr int FLAG_CONTINUES = 8;

    explicit CheckersWide(int size);

    // The game interface.
    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    void onBoardSetup() override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    bool isValidMove(CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    void savePosition(int level) override;
    void restPosition(int level) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    int getSubCode() const override { return m_subCode; }
    void setSubCode(int code) override;
    int getMaxMovesForSearch(int level) const override;
    MyMenuP* getGameMenu() override;
    void setGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    STONE netStoneInSetupMove(STONE stone) const override;
    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override { return perft(side, depth); }
    bool readsPerftText() const override { return true; }
    // A position string of the board, or a PDN position ("W:W31,32:BK17,K24", side to move
    // first, squares in the board's standard numbering).
    bool setPerftText(char const* text, STONE& side, std::string& why) override;

    // Writes the variant's default weights into the weight fields.
    virtual void setDefaultEV();
    void initEV();

    // Rebuilds the state block from the cells; false when a piece stands off the play.
    bool syncBits();
    double eval(STONE side) const;
    void updatePhase();

    // Move generation on the state block.
    int getKills(STONE side, CheckerMove* list) const;
    int legalSteps(STONE side, CheckerMove* list) const;
    bool isMove(STONE side) const;
    bool mustCapture(STONE side) override
    {
        CheckerMove list[MAX_STEPS];
        return (side == 0 || side == 1) && getKills(side, list) > 0;
    }
    CELL* continuingPiece() override { return m_pBoard ? m_pBoard->cell(m_state.cont) : nullptr; }
    // Whether the piece on the cell can capture now.
    bool isKill(int cell) const;
    // Length (pieces taken) of the longest chain beginning with the step.
    int getKillLevel(CheckerMove const& step, STONE side) const;
    // One step on the state block, its key written into the game history; returns the flags.
    int makeMove(int from, int to, int captured, STONE side);
    std::uint64_t perft(STONE side, int depth);

    // The square number of a cell in the board's standard numbering (1 upwards from the far
    // left of the top row), 0 for a cell out of play; and back, -1 for a bad number.
    int squareNumber(int cell) const;
    int cellOfSquare(int square) const;

    State const& state() const { return m_state; }
    State& state() { return m_state; }
    int phase() const { return m_phase; }
    int size() const { return m_size; }
    bool isPlayable(int cell) const { return cell >= 0 && cell < m_size * m_size && m_playable.has(cell); }
    int next(int cell, int d) const { return m_next[cell][d - 4]; }

    // Rule fields (the base's values; variants set theirs).
    int m_rowsOfMen = 4;
    int m_parity = 0;  // playable cells: (row + column) mod 2 == parity
    bool m_giveAway = false;
    bool m_killer = false;  // a king taking a king stops right behind it unless it goes on
    bool m_backwardCapture = true;
    int m_crownRule =
        0;  // man reaching its crowning row by a capture: 0 king and on, 1 king and stop, 2 on as a man when it can
    bool m_majority = true;  // only the chains taking the most pieces
    bool m_flyingKings = true;
    int m_subCode = 0;
    int m_maxSetupPieces = 20;
    int const* m_widths = nullptr;  // 21 search widths by 20 minus the level

    // Evaluation: piece-square tables of each side, the weights by group and step, the
    // registered names with the weight each stands for, and the Olimpik cells.
    int m_manTable[2][ckw::MAX_CELLS] = {};
    int m_kingTable[2][ckw::MAX_CELLS] = {};
    double m_weights[WEIGHT_GROUPS][WEIGHT_STEPS] = {};
    std::vector<std::string> m_weightNames;
    std::vector<int> m_weightSlots;  // group x WEIGHT_STEPS + step, in registration order
    int m_olimpik[2][2] = {{-1, -1}, {-1, -1}};
    // Which pairs of own pieces besides the diagonal ones make a free cell a hole: the two
    // right or the two left neighbours (the 10 x 10 engine), else the two upper or the two
    // lower ones (12 x 12).
    bool m_sideHoles = false;

protected:
    // Side 0's tables by cell (side 1 plays on them turned by 180 degrees); null for none.
    void setTables(int const* men, int const* kings);
    void setWeightGroup(int group, double s1, double s2, double s3, double s4, double s5);
    // The weight names: one per group in `groups` and step, from the format's text.
    void nameWeights(std::vector<std::pair<int, std::string>> const& groups, bool printf);

    XEngine* m_pEngine = nullptr;
    State m_state;
    State m_stack[STACK_LEVELS];
    int m_phase = 0;

private:
    using Before = ckcells::Before<State>;
    struct Turn {
        int from;
        int to;
        State end;
    };

    void buildGeometry();
    int rowOf(int c) const { return c / m_size; }
    int colOf(int c) const { return c % m_size; }
    int directionOf(int from, int to) const;
    bool isAhead(int side, int d) const { return side == 0 ? (d == 5 || d == 7) : (d == 4 || d == 6); }
    Set occupied(State const& s) const { return s.side[0] | s.side[1]; }
    int firstOccupied(State const& s, int cell, int d) const;

    bool canCapture(State const& s, int cell, STONE side, bool king) const;
    int rawKills(State const& s, STONE side, int only, CheckerMove* list) const;
    int chainLength(State const& s, CheckerMove const& m, STONE side) const;
    int step(State& s, int from, int to, int captured, STONE side) const;
    int quietTargets(State const& s, int cell, int* out) const;
    bool findStep(int from, int to, STONE side, CheckerMove& found) const;
    int searchCaptured(int from, int to, STONE other) const;
    std::uint64_t perftTurn(STONE side, int depth);
    void collectTurns(State const& s, STONE side, int from, std::vector<Turn>& out);
    int patterns(Set const& own, Set const& free, STONE side, int& cross, int& holes, int& forward) const;
    bool readPdn(char const* text, STONE& side, std::string& why);

    int m_size;
    short m_next[ckw::MAX_CELLS][4];  // neighbour in direction 4 + i, -1 off the play
    Set m_playable;
    Set m_crown[2];  // the row on which a man of each side is crowned
    MyMenuP m_killerMenu;
    bool m_menuBuilt = false;
    std::vector<std::vector<Turn>> m_perftTurns;
};

extern template class CheckersWide<1>;
extern template class CheckersWide<2>;
extern template class CheckersWide<3>;
