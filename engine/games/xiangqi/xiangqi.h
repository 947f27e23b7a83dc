// Xiangqi, Chinese chess: 10 rows by 9 files, side 0 (Red) on rows 0-4, side 1 (Blue) on
// rows 5-9. The board cells are what is drawn; beside them the game keeps its own record
// of the position (128-bit cell sets, a mailbox of the pieces, material, piece-square sums
// and the position key) on which it generates, judges and searches its moves.
//
// A side that has no legal move has lost, whether it is in check or not. A position that
// stands for the fifth time at four-ply intervals ends the game: the side that gave check
// with every move of those cycles loses, else the side that checked or chased with every
// move; otherwise it is a draw.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/baseGame.h"
#include "engine/my128.h"
#include "engine/searchClock.h"

class XEngine;

namespace xq {

// Piece types of the cells.
constexpr STONE_TYPE PAWN = 26, ELEPHANT = 27, ADVISOR = 28, HORSE = 29, CANNON = 30, CHARIOT = 31, KING = 32;
constexpr int ROWS = 10, FILES = 9, CELLS = 90;
// A mailbox entry: EMPTY, or side x 8 + (type - PAWN).
constexpr std::uint8_t EMPTY = 0xFF;
constexpr int MAX_TARGETS = 40;
constexpr int MAX_LIST = 160;  // legal moves of one position stay well below this

// A move of the search: from-cell | to-cell << 7; 0 is no move (no piece moves from a1 to a1).
using Move = std::uint16_t;
inline Move toMove(int from, int to) { return static_cast<Move>(from | to << 7); }
inline int moveFrom(Move m) { return m & 127; }
inline int moveTo(Move m) { return m >> 7; }
constexpr int MAX_PLY = 64;  // plies of one search line, capture search included

// Scores of the search, from the side to move.
constexpr double MATE_SCORE = 800000.0;  // plus the level of the mating node
constexpr double NO_MOVE_SCORE = -810000.0;
constexpr double ROOT_WINDOW = 800999.0;
constexpr double MATE_BAND = 700000.0;  // scores beyond this are mates (or lost repetitions)

// Letters of the position text, by type - PAWN (upper case side 0).
constexpr char LETTERS[7] = {'P', 'B', 'A', 'N', 'C', 'R', 'K'};

constexpr int LOW_CELLS = 45;  // rows 0-4 in the low word of a cell set

inline bool has(zu::u128Integer const& s, int cell)
{
    return cell < LOW_CELLS ? (s.m_lo >> cell & 1) : (s.m_hi >> (cell - LOW_CELLS) & 1);
}
// Cells in a set, without a library call where the processor has no popcount of its own.
inline int cellCount(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}
inline int cellCount(zu::u128Integer const& s) { return cellCount(s.m_lo) + cellCount(s.m_hi); }
// Writes the cells of a set in ascending order from out[n]; returns the new count.
inline int listCells(zu::u128Integer const& s, int* out, int n = 0)
{
    for (std::uint64_t w = s.m_lo; w; w &= w - 1)
        out[n++] = __builtin_ctzll(w);
    for (std::uint64_t w = s.m_hi; w; w &= w - 1)
        out[n++] = LOW_CELLS + __builtin_ctzll(w);
    return n;
}

// The piece-square value of a piece of that type and side on a cell.
int pieceSquare(STONE_TYPE type, STONE side, int cell);

}  // namespace xq

// The position record.
struct XiangqiPos {
    int material[2] = {0, 0};
    int positional[2] = {0, 0};
    int king[2] = {-1, -1};
    zu::u128Integer pieces[2];
    zu::u128Integer horses[2], cannons[2], chariots[2], pawns[2];
    zu::u128Integer occupied;
    zu::u128Integer targetMask;  // cells not holding a piece of the side to move
    std::uint64_t key = 0;
    std::uint8_t sq[xq::CELLS];  // the mailbox
};

// What a move changed on the cells.
struct XiangqiMove {
    int mover = 0;
    STONE targetStone = STONE_FREE;
    STONE_TYPE targetType = 0;
    STONE_TYPE movedType = 0;
};

class Xiangqi : public BaseGame {
public:
    Xiangqi();

    // The game interface.
    void setEV(int side) override;
    void setDefaultEvaluationValues(int side) override;
    void saveGameAttr() const override;
    void loadGameAttr(char const* name, char const* value) override;
    void toFEN(std::stringstream& out) override;
    void onBoardSetup() override;
    int onSelectCell(CELL* cell, STONE side) override;
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override;
    int getListMoves(GAMEMOVE* list, STONE side) override;
    char const* getStoneName(STONE side) const override;
    void savePosition(int depth) override;
    void restPosition(int depth) override;
    void onBegin(bool keepHistory) override;
    void onInit() override;
    bool isSetupModeDone() override;
    void onSetupModeEnd() override;
    int getMaxMovesForSearch(int level) const override;
    bool isStoneInfo() const override;
    MyMenuP* getGameMenu() override;
    int onCommand(int code, MenuItem* item) override;
    void search() override;

    bool hasPerft() const override { return true; }
    std::uint64_t perftTurns(STONE side, int depth) override;
    bool readsPerftText() const override { return true; }
    bool setPerftText(char const* text, STONE& side, std::string& why) override;

    // Rules.
    // Rebuilds a record from the cells; false (with the reason) when the position is not
    // one the game can play: unknown pieces, too many of a kind, a missing king, a king
    // outside its palace, kings facing, or the side not to move in check.
    bool isSyncBoard(XiangqiPos& pos, STONE side, std::string* why = nullptr);
    // The pseudo-legal targets of the piece on a cell (all, or captures only), as cell
    // indexes; 0 for a free cell.
    int generateMoveFrom(int* out, int from) const;
    int generateCaptureMoves(int* out, int from) const;
    // Whether the move of `side` leaves its king safe (not attacked, kings not facing).
    bool isLegal(int from, int to, STONE side) const;
    // Plays a move on the cells and the record and judges it: 1 illegal (nothing changed),
    // 3 the opponent is left without a legal move, 0 otherwise (m_check says whether it
    // gives check). The caller takes it back with undoMove and a saved record.
    int domove(XiangqiMove& undo, int from, int to, STONE side, STONE opponent);
    void undoMove(XiangqiMove const& undo, int from, int to);
    bool isKingUnderAttack(int cell, STONE side) const;
    bool hasLegalMove(STONE side) const;
    // True when the side has no legal move.
    bool isCheckMate(STONE side) const { return !hasLegalMove(side); }
    // True when the position after the move just made by the engine's history record n
    // stands for the fifth time at four-ply intervals.
    bool isRepetition(std::uint64_t key) const;
    // The end of the game by the repetition the move just played completes (isRepetition):
    // MOVE_WON, MOVE_LOST or MOVE_DRAWN for the mover, by repetitionVerdict over the
    // sixteen moves of the four cycles.
    MoveCode repetitionEnd(bool check, bool chase) const;

    // Position texts. fen() is the text toFEN writes; loadFEN sets the board to a text in
    // that form or in the forms other engines write (any move numbers, 'w'/'r' or 'b' to
    // move, 'E'/'H' accepted for elephant and horse); false with the reason otherwise.
    std::string fen();
    bool loadFEN(std::string const& text, STONE& side, std::string* why = nullptr);

    // Leaf count of the legal move tree, `side` to move.
    std::uint64_t perft(STONE side, int depth);

    // Evaluation.
    double eval(STONE me, STONE other) const;
    int countMoves(int cell, int& linked) const;
    void initEV();
    void setDefaultEV();

    // Search. These entry points search from the current position: alphaBeta and
    // the others `level - stopLevel` plies full width (the beam by level) and then the
    // capture search, filling `line` from `level` down; qsearch is the capture search alone.
    int getCaptureMoves(GAMEMOVE* list, STONE side);
    double alphaBeta(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double alphaBetaT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double negaScout(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double negaScoutT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double qsearch(int depth, double alpha, double beta, STONE side);
    double MTDF(double guess, int stopLevel, STONE side, GAMEMOVE* line);
    // The deepest full-width depth the last search finished.
    int completedDepth() const { return m_search.completed; }
    // Positions the last search visited (full-width and capture nodes).
    std::uint64_t searchNodes() const { return m_search.nodes; }

    // How a repetition ends: the side that gave check with every move of the cycle loses,
    // else the side that checked or chased with every move; otherwise it is a draw.
    // `check[i]` and `chase[i]` belong to the i-th move of the cycle, the last one first
    // (even i the last mover). Returns +1 when the last mover wins, -1 when it loses, 0 a
    // draw.
    static int repetitionVerdict(bool const* check, bool const* chase, int moves);
    // Whether the move from-to of `side`, played from `before` to `after`, chases: the moved
    // piece newly attacks an enemy piece (not the king, not a pawn on its own half) that it
    // could take, that cannot take it back, and that is left unprotected or is a chariot
    // attacked by a horse or cannon.
    bool isChase(XiangqiPos const& before, XiangqiPos const& after, int from, int to, STONE side);
    // Whether a piece of `by` attacks the cell on the current record.
    bool attackedBy(int cell, STONE by) const;

    XiangqiPos m_pos;
    XiangqiPos m_saved[22];
    int m_phase = 0;       // 0 opening, 1 middle game, 2 ending
    bool m_check = false;  // the last domove gave check
    int m_nodeCount = 0;
    XEngine* m_pEngine = nullptr;
    bool m_statsSwitch = false;

    // The piece value table by type.
    static int s_values[xq::KING + 1];
    // Evaluation weights in force, and the phase multipliers.
    double m_w[12];
    double m_phaseWeight[3];

    // Per history record: the move gave check, chased, and whether it took a piece or
    // moved a pawn forward, so that no earlier position can come again (written by onMove).
    static constexpr int RECORDS = 1001;
    bool m_moveCheck[RECORDS] = {};
    bool m_moveChase[RECORDS] = {};
    bool m_moveIrreversible[RECORDS] = {};

private:
    // Everything one search keeps; fixed arrays, so the search allocates nothing.
    struct SearchState {
        STONE rootSide = 0;
        int rootLevel = 20;  // level of ply 0
        int iteration = 0;   // full-width depth of the running iteration
        int completed = 0;   // deepest iteration finished
        std::uint64_t nodes = 0;
        bool timedOut = false, stoppable = false;
        zu::SearchClock clock;
        XiangqiPos stack[xq::MAX_PLY + 1];  // the position at each ply of the line
        xq::Move path[xq::MAX_PLY + 1];     // the move played at each ply
        xq::Move list[xq::MAX_PLY][xq::MAX_LIST];
        int order[xq::MAX_PLY][xq::MAX_LIST];
        double beamValue[xq::MAX_LIST];
        int beamIndex[xq::MAX_LIST];
        xq::Move killer[xq::MAX_PLY][2];
        int history[2][xq::CELLS][xq::CELLS];
        xq::Move pv[xq::MAX_PLY + 1][xq::MAX_PLY + 1];
        int pvLength[xq::MAX_PLY + 1];
        // Positions for the repetition test: the game's since its last capture or pawn
        // advance, then the line; index base is the root. Per position: its key, whether
        // the move that led to it gave check or chased (-1 not known yet), and the first
        // position after the last capture or pawn advance before it.
        static constexpr int REP = RECORDS + xq::MAX_PLY + 2;
        std::uint64_t repKey[REP];
        std::int8_t repCheck[REP];
        std::int8_t repChase[REP];
        int repFirst[REP];
        int base = 0;
        int ply = 0;                       // ply of the node being searched, for the lazy chase test
        xq::Move rootMoves[xq::MAX_LIST];  // the root's legal moves, when given
        int rootCount = 0;
        xq::Move back = 0;  // the root's move that takes back the side's own last move
    };

    template <bool PVS, bool UseTable> double searchNode(double alpha, double beta, int depth, int ply, bool inCheck);
    double quiesce(double alpha, double beta, int ply, bool inCheck);
    // Sets up a search of `side` from the current record; the clock when timed.
    void prepareSearch(STONE side, int rootLevel, bool timed);
    void finishSearch();
    double runFixed(int algorithm, bool table, double alpha, double beta, int level, int stopLevel, STONE side,
                    GAMEMOVE* line);
    double rootIteration(int algorithm, bool table, int depth, double guess, bool inCheck);
    // Alpha-beta (0) or NegaScout (1), with or without the table, in the window.
    double searchWindow(int algorithm, bool table, double alpha, double beta, int depth, bool inCheck);
    // A search from the current position outside play: `search(inCheck)` runs with the
    // search state prepared, and the position and the phase are given back after it.
    template <class Search> double searchFromHere(STONE side, int rootLevel, Search search);
    void countNode();
    int generate(xq::Move* out, STONE side, bool captures) const;
    bool isLegalMove(xq::Move m, STONE side, bool inCheck) const;
    void playMove(xq::Move m, STONE side, int ply, bool& check);
    int beamCut(xq::Move* list, int n, int width, STONE side, int ply, double& mate);
    bool repetition(int ply, double& score);
    bool chaseAt(int index);
    // The evaluation for the side to move at a ply, faded toward a draw after a long run
    // without a capture or a pawn advance.
    double staticEval(STONE me, int ply);
    void updatePV(int ply, xq::Move m);
    void rewardQuiet(STONE side, xq::Move m, int ply, int depth);
    void writeLine(GAMEMOVE* line, int level, double score) const;

    std::uint64_t perftWalk(STONE side, int depth);
    XEngine* driver() const;
    int listBuilder(GAMEMOVE* list, STONE side, bool captures);
    bool attacked(int king, STONE side, zu::u128Integer const& occ, zu::u128Integer const& gone) const;
    void apply(XiangqiMove& undo, int from, int to, STONE side);
    void applyRecord(int from, int to, STONE side);
    int pieceCount() const { return xq::cellCount(m_pos.occupied); }
    static int phaseOf(int pieces) { return pieces < 13 ? 2 : pieces < 24 ? 1 : 0; }

    // The cell move table.
    struct Pair {
        int via, to;
    };
    struct CellMoves {
        zu::u128Integer pawn[2];
        int advisorCount[2] = {0, 0};
        int advisor[2][4];
        int elephantCount[2] = {0, 0};
        Pair elephant[2][4];
        int horseCount = 0;
        Pair horse[8];
        zu::u128Integer king[2];           // orthogonal neighbours in the palace
        zu::u128Integer pawnAttackers[2];  // cells from which a pawn of the side reaches this one
        int horseEyes = 0;                 // a horse attacks this cell over a free eye:
        int eye[4];                        // the diagonal neighbour,
        zu::u128Integer horseFrom[4];      // and the two cells beyond it
    };
    CellMoves m_moves[xq::CELLS];
    zu::u128Integer m_palace[2];
    std::uint64_t m_keys[2][7][xq::CELLS];
    bool m_menuBuilt = false;
    SearchState m_search;
};
