// Xiangqi, Chinese chess: 10 rows by 9 files, side 0 (Red) on rows 0-4, side 1 (Blue) on
// rows 5-9. The board cells are what is drawn; beside them the game keeps its own record
// of the position (128-bit cell sets, a mailbox of the pieces, material, piece-square sums
// and the position key) on which it generates, judges and searches its moves.
//
// A side that has no legal move has lost, whether it is in check or not.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/baseGame.h"
#include "engine/my128.h"

class XEngine;
struct TranspositionEntry;

namespace xq {

// Piece types of the cells.
constexpr STONE_TYPE PAWN = 26, ELEPHANT = 27, ADVISOR = 28, HORSE = 29, CANNON = 30, CHARIOT = 31, KING = 32;
constexpr int ROWS = 10, FILES = 9, CELLS = 90;
// A mailbox entry: EMPTY, or side x 8 + (type - PAWN).
constexpr std::uint8_t EMPTY = 0xFF;
constexpr int MAX_TARGETS = 40;
constexpr int MAX_LIST = 160;  // legal moves of one position stay well below this

// Scores of the search, from the side to move.
constexpr double MATE_SCORE = 800000.0;  // plus the level of the mating node
constexpr double NO_MOVE_SCORE = -810000.0;
constexpr double ROOT_WINDOW = 800999.0;

// Letters of the position text, by type - PAWN (upper case side 0).
constexpr char LETTERS[7] = {'P', 'B', 'A', 'N', 'C', 'R', 'K'};

constexpr int LOW_CELLS = 45;  // rows 0-4 in the low word of a cell set

inline bool has(zu::u128Integer const& s, int cell)
{
    return cell < LOW_CELLS ? (s.m_lo >> cell & 1) : (s.m_hi >> (cell - LOW_CELLS) & 1);
}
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

    // Search.
    int getCaptureMoves(GAMEMOVE* list, STONE side);
    double alphaBeta(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double alphaBetaT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double negaScout(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double negaScoutT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    double qsearch(int depth, double alpha, double beta, STONE side);
    double MTDF(double guess, int stopLevel, STONE side, GAMEMOVE* line);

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

private:
    template <bool UseTable>
    double alphaBetaNode(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    template <bool UseTable>
    double negaScoutNode(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line);
    // The moves an interior node searches (sorted, cut to the beam), or -1 with the node's
    // score when it ends here: a mating move, the horizon, no move.
    int expand(GAMEMOVE* list, double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line,
               double& result);
    template <bool UseTable, class Search>
    double tryMove(GAMEMOVE const& move, double alpha, double beta, int level, STONE side, GAMEMOVE* line,
                   XiangqiPos const& saved, Search search);
    double horizon(GAMEMOVE* list, int n, double alpha, double beta, int level, STONE side, GAMEMOVE* line);
    bool isStopped() const;
    TranspositionEntry* probe(STONE mover, double& alpha, double& beta, int level, bool& hit, double& value);
    static void store(TranspositionEntry* slot, std::uint64_t key, double value, int level, double alpha0, double beta);
    std::uint64_t perftWalk(STONE side, int depth);
    XEngine* driver() const;
    int listBuilder(GAMEMOVE* list, STONE side, bool captures);
    bool attacked(int king, STONE side, zu::u128Integer const& occ, zu::u128Integer const& gone) const;
    void apply(XiangqiMove& undo, int from, int to, STONE side);
    int pieceCount() const { return m_pos.occupied.count(); }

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
};
