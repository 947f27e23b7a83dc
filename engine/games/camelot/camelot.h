// The Camelot family: one class template over the word count of its cell sets.
//
// A position is held three ways: in the board's cells (for the framework and drawing), in
// per-side cell sets (capture test, evaluation) and in an incremental Zobrist key. A turn is
// one onMove, or a run of onMove calls answered "again" (a jump chain, a knight's charge)
// with the moving piece held in the chain cell.
#pragma once

#include <QDebug>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/myGraphics.h"
#include "base/myMessages.h"
#include "base/uXInteger.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/random.h"
#include "engine/xengine.h"

// Holds the rules, evaluation and path drawing shared by the four variants. legalSteps lists the
// steps open to the side to move, applyStep plays one on the cells, the sets and the key, and an
// answer of MOVE_AGAIN leaves the same side to continue with the chain cell. The capture
// obligation is worked out at the end of a step for whoever moves next, so both the generator and
// applyStep rely on m_mustCapture being current. The geometry must be built before a position is
// synchronised, because the sets are checked against the playable cells. Search, classification
// and turn counting use the same applyStep and differ in how they take it back.
constexpr STONE_TYPE CAMELOT_MAN = 4;
constexpr STONE_TYPE CAMELOT_KNIGHT = 6;
constexpr int MAX_CAMELOT_STONES = 20;
constexpr int MAX_CAMELOT_MOVES_FROM = 128;
// Room for a path with its closing -1; createJumpPath stops early enough to stay inside it.
constexpr int MAX_CAMELOT_PATH = 100;
// Bounds the per-cell tables; the largest variant has 16 x 14 = 224 cells.
constexpr int MAX_CAMELOT_CELLS = 256;

// The fixed tables of one variant.
struct CamelotVersion {
    // Ends at -1, like the two lists below.
    int const* offBoardCells = nullptr;  // one half of the board; each cell and its mirror
    int const* manCells = nullptr;       // start cells of the listed side's men
    int const* knightCells = nullptr;    // and of its knights
    int listedSide = 0;                  // the mirror cells go to the other side
    // getMaxMovesForSearch clamps its index to 0..21, so a shorter table would be read past its
    // end.
    int const* maxMoves = nullptr;       // search widths by distance from the root (22)
    int const* maxMovesFew = nullptr;    // the same once a side has fewer than 3 pieces

    static void initCamelot(CamelotVersion& v);
    static void initCam(CamelotVersion& v);
    static void initCamette(CamelotVersion& v);
    static void initChivalry(CamelotVersion& v);
};

char const* const* getCamelotOpenings();
char const* const* getCamOpenings();
char const* const* getCametteOpenings();
char const* const* getChivalryOpenings();

// One step of a turn: a plain move, a canter or one jump.
struct CamelotStep {
    int from = -1;
    int to = -1;
    int jumped = -1;  // the captured piece's cell, -1 for a plain move or a canter
};

// N is the number of words in a cell set; N times m_cellsPerWord must cover rows x columns.
// Derived classes supply the default weights and call setVariant from their constructors.
template <int N> class CamelotBase : public BaseGame {
public:
    using Set = mylb::uXInteger<N>;

    // Copied as a whole by savePosition, restPosition and Undo, so whatever a step changes beyond
    // the cells belongs in here. The chain cell points into the board and needs the board's cells
    // to stay in place.
    struct State {
        CELL* m_chainCell = nullptr;  // the piece that must go on (a chain, a charge)
        bool m_mustCapture = false;   // the side to move must capture (or goes on with a chain)
        bool m_inOwnCastle[2] = {};   // a piece of the side stood in its own castle after its move
        // Pieces per side, equal to the number of bits in m_stones.
        int m_count[2] = {};
        Set m_stones[2];
        // Knights of both sides together; a piece in m_stones without a bit here is a man.
        Set m_knights;
        // Zero means not computed yet, and checkBoard then skips the key comparison.
        std::uint64_t m_hashKey = 0;
    };

    // Everything one step changed, to take it back without the framework.
    struct Undo {
        State state;
        // A step touches at most three cells: the start, the target and the captured piece.
        CELL* cells[3] = {};
        STONE stones[3] = {};
        STONE_TYPE types[3] = {};
        int count = 0;
    };

    State m_state;
    State m_saved[XEngine::LEVELS];
    // Indexed by cell, then side; 100 marks a cell that the fill has not reached.
    int m_dist[MAX_CAMELOT_CELLS][2] = {};  // king steps to the castle the side attacks
    // 0 for an ordinary cell, otherwise the owning side plus 1.
    int m_castleMark[MAX_CAMELOT_CELLS] = {};
    CELL* m_selected = nullptr;
    // Indexed by owner; the second entry stays null where the castle is a single cell.
    CELL* m_castle[2][2] = {};
    // Cell indices of the last move played, closed by -1; a leading -1 means there is nothing to
    // draw.
    int m_path[MAX_CAMELOT_PATH] = {-1};
    Set m_castleMask[2];
    Set m_onBoard;
    // Written by eval as the distance of the side's nearest piece still outside its target castle;
    // onMove reads it straight afterwards.
    int m_bestDist[2] = {100, 100};
    int m_castleSize = 2;
    CamelotVersion m_version;
    char const* const* m_openingMoves = nullptr;
    int m_openingCount = 0;
    // Divisor in eval for how much a knight gains from the number of its own men.
    int m_menScale = 12;
    double m_weights[4] = {};
    int m_cellsPerWord = 64;
    XEngine* m_pEngine = nullptr;

    CamelotBase()
    {
        m_dimension = 8;
        m_notation = NOTATION_ALGEBRAIC;
        m_fileNotation = NOTATION_ALGEBRAIC;
        m_gameGroup = group_CAMELOT;
        m_moveKind = MOVES_FROM_TO;
        m_markStyle = MARK_FREE;
        m_infoType = CAMELOT_MAN;
        m_pieceFamily = PIECES_CHESS;
        m_useTT = true;
        m_depthOffset = 1;
        m_helpPage = "camelot";
        m_wikiPage = "Camelot_(board_game)";
        m_firstSetupType = CAMELOT_MAN;
        m_lastSetupType = CAMELOT_KNIGHT;
        m_levelCount = 8;
        m_hasRules = true;
    }

    // Must fill all four entries of m_weights, in the order given by the names in
    // setDefaultEvaluationValues.
    virtual void setDefaultEV() = 0;

    // ---- framework slots -----------------------------------------------------------------

    void onBoardSetup() override { Set::init(m_cellsPerWord, m_rows, m_cols); }
    void onInit() override { m_pEngine = XEngine::pMe; }
    bool hasPerft() const override { return true; }
    bool readsPerftText() const override { return true; }
    // A dry run: the board is tested and the reason for a refusal kept, but nothing is written
    // until onSetupModeEnd.
    bool isSetupModeDone() override { return adoptBoard(sideToMove(), false, &m_setupRefusal); }
    void onSetupModeEnd() override { adoptBoard(sideToMove(), true, nullptr); }
    char const* getStoneName(STONE side) const override { return side == 0 ? "White" : "Black"; }

    // Marks the cells outside the playing area, places both armies from the half-board lists and
    // rebuilds the derived data. Cells in neither list keep the stone they had.
    void onBegin(bool) override
    {
        // The word layout is static in Set and so shared by every user of the same N; it is set
        // again here before the sets are used.
        Set::init(m_cellsPerWord, m_rows, m_cols);
        if (!m_pBoard)
            return;
        const int cells = m_rows * m_cols;
        for (int const* p = m_version.offBoardCells; *p >= 0; ++p) {
            m_pBoard->m_cells[*p].m_stone = STONE_OFF_BOARD;
            m_pBoard->m_cells[cells - 1 - *p].m_stone = STONE_OFF_BOARD;
        }
        // Clearing the state also zeroes the key, which syncBoard needs so that its check does not
        // compare against an old one.
        m_state = State();
        const STONE listed = static_cast<STONE>(m_version.listedSide);
        for (int pass = 0; pass < 2; ++pass) {
            int const* list = pass == 0 ? m_version.manCells : m_version.knightCells;
            for (int const* p = list; *p >= 0; ++p) {
                CELL& a = m_pBoard->m_cells[*p];
                // Point reflection through the board's centre: on 192 cells a man on 63 has its
                // counterpart on 128.
                CELL& b = m_pBoard->m_cells[cells - 1 - *p];
                a.m_stone = listed;
                b.m_stone = listed ^ 1;
                a.m_type = b.m_type = pass == 0 ? CAMELOT_MAN : CAMELOT_KNIGHT;
            }
        }
        // Has to follow the marking of the off-board cells, which it reads, and precede syncBoard,
        // whose check uses m_onBoard.
        buildCastles();
        m_selected = nullptr;
        m_path[0] = -1;
        syncBoard();
    }

    // Stores the state without the cells, which have to be restored separately. Levels outside the
    // array are ignored.
    void savePosition(int level) override
    {
        if (level >= 0 && level < XEngine::LEVELS)
            m_saved[level] = m_state;
    }
    void restPosition(int level) override
    {
        if (level >= 0 && level < XEngine::LEVELS)
            m_state = m_saved[level];
    }

    // Level 20 gives entry 0 and level 17 entry 3. The second table applies as soon as either side
    // is down to two pieces.
    int getMaxMovesForSearch(int level) const override
    {
        int i = 20 - level;
        i = i < 0 ? 0 : i > 21 ? 21 : i;
        const bool few = m_state.m_count[0] < 3 || m_state.m_count[1] < 3;
        return (few ? m_version.maxMovesFew : m_version.maxMoves)[i];
    }

    // The first call, made while the variant is constructed, creates the four attributes; later
    // calls reset the values of one side, or of both for -1. m_weights goes back to the defaults
    // in either case.
    void setDefaultEvaluationValues(int side) override
    {
        static char const* const names[4] = {"Total pawns", "Advance", "Best advance", "In castle"};
        setDefaultEV();
        if (m_vecEAttributes.empty()) {
            for (int i = 0; i < 4; ++i)
                addEA(names[i], m_weights[i]);
            return;
        }
        for (int i = 0; i < 4 && i < static_cast<int>(m_vecEAttributes.size()); ++i) {
            if (side == -1 || side == 0)
                m_vecEAttributes[i].m_value[0] = m_weights[i];
            if (side == -1 || side == 1)
                m_vecEAttributes[i].m_value[1] = m_weights[i];
        }
    }
    // Loads the side's attribute values into the one weight array that eval uses, so it must run
    // before evaluating for that side. Other side numbers change nothing.
    void setEV(int side) override
    {
        if (side < 0 || side > 1)
            return;
        for (int i = 0; i < 4 && i < static_cast<int>(m_vecEAttributes.size()); ++i)
            m_weights[i] = m_vecEAttributes[i].m_value[side];
    }

    // ---- geometry ------------------------------------------------------------------------

    CELL* cellAt(int i) const { return &m_pBoard->m_cells[i]; }
    // Calls f with every cell of the set, highest first.
    template <class F> static void forEachCell(Set const& set, F&& f)
    {
        for (int w = N - 1; w >= 0; --w)
            for (std::uint64_t b = set.m_words[w]; b;) {
                // The loop condition keeps b nonzero here, which matters because __builtin_clzll
                // is undefined for 0.
                const int bit = 63 - __builtin_clzll(b);
                b &= ~(std::uint64_t(1) << bit);
                // With 56 cells per word, bit 4 of word 1 is cell 60.
                f(w * Set::_size + bit);
            }
    }
    // Accepts null, so a neighbour link at the board's edge can be passed in unchecked.
    bool isFree(CELL const* c) const { return c && c->m_stone == STONE_FREE; }
    // Needs a real cell; callers test with isFree or a null check first.
    bool inCastleOf(CELL const* c, int side) const { return m_castleMark[c->m_index] == side + 1; }
    // b must not be null, or a missing link at the edge would match it.
    bool isNeighbour(CELL const* a, CELL const* b) const
    {
        for (int d = 0; d < 8; ++d)
            if (a->m_next[d] == b)
                return true;
        return false;
    }
    int playableCells() const { return m_onBoard.count(); }

    // ---- position state ------------------------------------------------------------------

    std::uint64_t keyOf(int cell, STONE s, STONE_TYPE t) const { return g_myHashKeys[cell][g_hashIndex[s][t]]; }

    // Takes the cells as the authority and rebuilds the sets, the counts and the key from them.
    // The chain cell and the capture and castle flags are left alone; a caller that needs them
    // fresh sets them itself.
    void syncBoard()
    {
        State& st = m_state;
        st.m_stones[0].clear();
        st.m_stones[1].clear();
        st.m_knights.clear();
        st.m_count[0] = st.m_count[1] = 0;
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL const& c = m_pBoard->m_cells[i];
            if (c.m_stone != 0 && c.m_stone != 1)
                continue;
            st.m_stones[c.m_stone].set(i);
            ++st.m_count[c.m_stone];
            if (c.m_type == CAMELOT_KNIGHT)
                st.m_knights.set(i);
        }
        // Run for its debug line alone; the result is not used, and the key is recomputed next in
        // either case.
        checkBoard("sync");
        st.m_hashKey = getHashKey();
    }

    // The cells, the sets and the counts agree; one debug line names the first fault.
    bool checkBoard(char const* name) const
    {
        State const& st = m_state;
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL const& c = m_pBoard->m_cells[i];
            int error = 0;
            if (c.m_stone != 0 && c.m_stone != 1) {
                if (st.m_stones[0].has(i))
                    error = 1;
                else if (st.m_stones[1].has(i))
                    error = 2;
                else if (st.m_knights.has(i))
                    error = 3;
            } else if (!st.m_stones[c.m_stone].has(i)) {
                error = 4;
            } else if (st.m_stones[c.m_stone ^ 1].has(i)) {
                error = 5;
            } else if ((c.m_type == CAMELOT_KNIGHT) != st.m_knights.has(i)) {
                error = 3;
            }
            if (error) {
                std::stringstream cell;
                c.toString(cell, 0);
                qDebug().nospace() << name << ":" << cell.str().c_str() << ", Error=" << error;
                return false;
            }
        }
        for (int s = 0; s < 2; ++s) {
            // Compares against m_onBoard, so buildCastles must have run for the current board.
            if (!st.m_stones[s].andNot(m_onBoard).isEmpty() || st.m_stones[s].count() != st.m_count[s]) {
                std::stringstream bits;
                bitsToString(st.m_stones[s], bits);
                qDebug().nospace() << name << ":" << bits.str().c_str() << ", Error=" << 6;
                return false;
            }
        }
        return st.m_hashKey == 0 || st.m_hashKey == getHashKey();
    }

    void bitsToString(Set const& set, std::stringstream& out) const
    {
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_cols; ++c)
                out << (set.has(r * m_cols + c) ? '1' : '0');
            out << '\n';
        }
    }

    // Depth-first flood over the eight directions that ignores pieces. It goes on only where it
    // lowers the stored value, which ends the recursion and lets a second castle cell improve the
    // result of the first.
    void fillDistance(CELL* cell, int d, int side)
    {
        if (m_dist[cell->m_index][side] <= d)
            return;
        m_dist[cell->m_index][side] = d;
        for (int k = 0; k < 8; ++k)
            if (cell->m_next[k])
                fillDistance(cell->m_next[k], d + 1, side);
    }

    // Castles, their marks and masks, the playable cells and the distance tables, from the
    // off-board cells on the board.
    void buildCastles()
    {
        m_castleMask[0].clear();
        m_castleMask[1].clear();
        m_onBoard.clear();
        m_castle[0][0] = m_castle[0][1] = m_castle[1][0] = m_castle[1][1] = nullptr;
        int found[2] = {0, 0};
        // For 16 rows of 12 this is 180: the playable cells 5 and 6 of row 0 form side 0's castle,
        // 185 and 186 side 1's.
        const int last = (m_rows - 1) * m_cols;
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL* c = &m_pBoard->m_cells[i];
            m_castleMark[i] = 0;
            if (c->m_stone == STONE_OFF_BOARD)
                continue;
            m_onBoard.set(i);
            const int side = i < m_cols ? 0 : i >= last ? 1 : -1;
            if (side < 0)
                continue;
            m_castleMark[i] = side + 1;
            m_castleMask[side].set(i);
            // The limit of two keeps the write inside m_castle.
            if (found[side] < 2)
                m_castle[side][found[side]++] = c;
        }
        // The fill replaces larger values only, so the tables have to start above every real
        // distance.
        for (int i = 0; i < m_pBoard->m_count; ++i)
            m_dist[i][0] = m_dist[i][1] = 100;
        for (int k = 0; k < m_castleSize; ++k) {
            // A side heads for the other's castle: castle 1 feeds column 0 and castle 0 feeds
            // column 1.
            if (m_castle[1][k])
                fillDistance(m_castle[1][k], 0, 0);
            if (m_castle[0][k])
                fillDistance(m_castle[0][k], 0, 1);
        }
    }

    // Works from the variant's list instead of the stones, so it gives the right answer even when
    // a loaded position has overwritten them.
    bool isOffBoardCell(int i) const
    {
        const int cells = m_rows * m_cols;
        for (int const* p = m_version.offBoardCells; *p >= 0; ++p)
            if (*p == i || cells - 1 - *p == i)
                return true;
        return false;
    }

    // During set-up the side chosen there counts; otherwise the engine's, or side 0 when no engine
    // is attached.
    STONE sideToMove() const
    {
        if (m_pBoard && m_pBoard->m_setupState == 1)
            return m_setupSide;
        return m_pEngine ? m_pEngine->m_side : 0;
    }

    // Reads a position put on the board from outside (a set-up, a stored or perft position)
    // into the state: off-board cells get their stone back, pieces become men or knights,
    // the sets, counts, flags and key are rebuilt. Refused (nothing changed) when a piece
    // stands off the board, a playable cell is closed, a side has no piece or too many, or
    // the side to move could not move at all.
    bool adoptBoard(STONE side, bool apply, std::string* why)
    {
        // Runs in two passes: the first checks the cells and the counts, the second writes, so a
        // refused position is left exactly as it was given.
        if (!m_pBoard)
            return false;
        int count[2] = {0, 0};
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL const& c = m_pBoard->m_cells[i];
            const bool off = isOffBoardCell(i);
            const bool piece = c.m_stone == 0 || c.m_stone == 1;
            if (off && piece) {
                if (why)
                    *why = "a piece stands off the board";
                return false;
            }
            // An odd stone on an off-board cell passes this test, because the second pass
            // overwrites it there.
            if (!off && !piece && c.m_stone != STONE_FREE && c.m_stone != STONE_OFF_BOARD &&
                c.m_stone != STONE_CLOSED) {
                if (why)
                    *why = "a cell holds no piece of either side";
                return false;
            }
            if (!off && (c.m_stone == STONE_CLOSED || c.m_stone == STONE_OFF_BOARD)) {
                if (why)
                    *why = "a playable cell is closed";
                return false;
            }
            if (piece)
                ++count[c.m_stone];
        }
        if (count[0] == 0 || count[1] == 0 || count[0] > MAX_CAMELOT_STONES || count[1] > MAX_CAMELOT_STONES) {
            if (why)
                *why = "each side needs 1 to 20 pieces";
            return false;
        }
        // The trial call from isSetupModeDone ends here, before the first write.
        if (!apply)
            return true;
        Set::init(m_cellsPerWord, m_rows, m_cols);
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL& c = m_pBoard->m_cells[i];
            if (isOffBoardCell(i)) {
                c.m_stone = STONE_OFF_BOARD;
                c.m_type = 0;
            } else if (c.m_stone == 0 || c.m_stone == 1) {
                // A piece whose type is not the knight's becomes a man.
                c.m_type = c.m_type == CAMELOT_KNIGHT ? CAMELOT_KNIGHT : CAMELOT_MAN;
            } else {
                c.m_stone = STONE_FREE;
                c.m_type = 0;
            }
        }
        // The order matters from here on: castles from the repaired stones, then an empty state
        // with a zero key, then the sets.
        buildCastles();
        m_state = State();
        syncBoard();
        // A loaded position does not tell how a piece came to its own castle, so one standing
        // there is treated as having just entered and must move out first.
        for (int s = 0; s < 2; ++s)
            m_state.m_inOwnCastle[s] = !(m_state.m_stones[s] & m_castleMask[s]).isEmpty();
        // Comes after the castle flags because isKill looks at the forced piece when there is one.
        m_state.m_mustCapture = isKill(side);
        m_selected = nullptr;
        m_path[0] = -1;
        return true;
    }

    // The text is the side letter followed by one character per cell, 193 characters for a board
    // of 192 cells. The length is tested before the board is touched.
    bool setPerftText(char const* text, STONE& side, std::string& why) override
    {
        if (!text || std::strlen(text) != static_cast<std::size_t>(m_pBoard->m_count) + 1 ||
            (text[0] != 'x' && text[0] != 'o')) {
            why = "a position is the side letter x or o and one character per cell";
            return false;
        }
        m_pBoard->loadFromString(text);
        side = text[0] == 'x' ? 0 : 1;
        if (!adoptBoard(side, true, &why)) {
            onBegin(false);
            return false;
        }
        if (m_pEngine)
            m_pEngine->m_side = side;
        return true;
    }

    // ---- the rules -----------------------------------------------------------------------

    // A piece on `cell` may capture a piece of `o` (none from its target castle).
    bool canCapture(CELL const* cell, STONE o) const
    {
        if (inCastleOf(cell, o))
            return false;
        for (int d = 0; d < 8; ++d) {
            CELL const* n = cell->m_next[d];
            if (n && n->m_stone == o && isFree(n->m_next[d]))
                return true;
        }
        return false;
    }

    // The piece of `side` that must move because it entered its own castle, or null.
    CELL* forcedCastlePiece(STONE side) const
    {
        if (!m_state.m_inOwnCastle[side])
            return nullptr;
        for (int k = 0; k < m_castleSize; ++k)
            if (m_castle[side][k] && m_castle[side][k]->m_stone == side)
                return m_castle[side][k];
        return nullptr;
    }

    // The capture obligation of `s`: shift-and-mask over the sets.
    bool isKill(STONE s) const
    {
        const STONE o = s ^ 1;
        Set mine;
        // While a piece has to leave its own castle, it alone can create the obligation, just as
        // legalSteps lists it alone.
        if (CELL const* c = forcedCastlePiece(s))
            mine.set(c->m_index);
        else
            mine = m_state.m_stones[s].andNot(m_castleMask[o]);
        const Set free = m_onBoard.andNot(m_state.m_stones[0] | m_state.m_stones[1]);
        for (int d = 0; d < 8; ++d) {
            Set t = mine;
            t.shift(d);
            t &= m_state.m_stones[o];
            t.shift(d);
            t &= free;
            if (!t.isEmpty())
                return true;
        }
        return false;
    }

    // A plain move or the first leap of a canter exists for this piece.
    bool canMove(CELL const* cell) const
    {
        const STONE s = cell->m_stone;
        for (int d = 0; d < 8; ++d) {
            CELL const* n = cell->m_next[d];
            if (!n)
                continue;
            // No plain move may enter the mover's own castle; the same holds for the landing cell
            // of a leap below.
            if (isFree(n) && !inCastleOf(n, s))
                return true;
            CELL const* b = n->m_next[d];
            if (n->m_stone == s && isFree(b) && !inCastleOf(b, s))
                return true;
        }
        return false;
    }

    // The side has a move without capture obligation, under the same rules as the move
    // list: the piece that entered its own castle alone, none from the target castle.
    bool isMove(STONE s) const
    {
        if (CELL const* c = forcedCastlePiece(s))
            return canMove(c);
        const Set pieces = m_state.m_stones[s].andNot(m_castleMask[s ^ 1]);
        for (int w = 0; w < N; ++w)
            for (std::uint64_t b = pieces.m_words[w]; b; b &= b - 1)
                if (canMove(cellAt(w * Set::_size + __builtin_ctzll(b))))
                    return true;
        return false;
    }

    // Every target of one piece: plain moves, canters (each landing cell once), jumps.
    int getMovesFromCell(CamelotStep* list, CELL* cell) const
    {
        const STONE s = cell->m_stone;
        const STONE o = s ^ 1;
        const bool must = m_state.m_mustCapture;
        // Canters are open without an obligation, and also to a knight that has not started
        // jumping, since it may canter up to a capture.
        const bool canters = !must || (cell->m_type == CAMELOT_KNIGHT && !m_state.m_chainCell);
        int n = 0;
        auto add = [&](CELL const* to, CELL const* jumped) {
            assert(n < MAX_CAMELOT_MOVES_FROM && "MAX_CAMELOT_MOVES_FROM");
            list[n++] = {cell->m_index, to->m_index, jumped ? jumped->m_index : -1};
        };
        for (int d = 0; d < 8; ++d) {
            CELL const* nb = cell->m_next[d];
            if (!nb)
                continue;
            CELL const* beyond = nb->m_next[d];
            if (nb->m_stone == STONE_FREE) {
                if (!must && !inCastleOf(nb, s))
                    add(nb, nullptr);
            } else if (nb->m_stone == o) {
                if (isFree(beyond))
                    add(beyond, nb);
            }
        }
        if (!canters)
            return n;
        // A step is known by its two cells: where a jump lands, that step is the jump.
        const int jumps = n;
        auto isJumpTarget = [&](CELL const* e) {
            for (int i = 0; i < jumps; ++i)
                if (list[i].to == e->m_index)
                    return true;
            return false;
        };
        // Canters: every free cell reached by leaps over own pieces, never through the
        // mover's own castle; the mover has left its start cell, so nothing leaps over it.
        std::array<bool, MAX_CAMELOT_CELLS> seen{};
        CELL const* stack[MAX_CAMELOT_CELLS];
        int top = 0;
        stack[top++] = cell;
        seen[cell->m_index] = true;
        while (top > 0) {
            CELL const* c = stack[--top];
            for (int d = 0; d < 8; ++d) {
                CELL const* nb = c->m_next[d];
                // The start cell still holds the mover's stone on the board, so it is excluded by
                // hand.
                if (!nb || nb->m_stone != s || nb == cell)
                    continue;
                CELL const* e = nb->m_next[d];
                if (!isFree(e) || inCastleOf(e, s) || seen[e->m_index])
                    continue;
                seen[e->m_index] = true;
                if (!must || !isJumpTarget(e))
                    add(e, nullptr);
                // A cell left out as a jump target is still pushed, as further leaps may start
                // from it.
                stack[top++] = e;
            }
        }
        return n;
    }

    // The steps the side to move may make now, in the order the search lists them.
    int legalSteps(STONE side, CamelotStep* out) const
    {
        State const& st = m_state;
        const STONE o = side ^ 1;
        int n = 0;
        CamelotStep targets[MAX_CAMELOT_MOVES_FROM];
        auto addPiece = [&](CELL* c) {
            const int k = getMovesFromCell(targets, c);
            // Runs backwards, so a piece's canters come before its jumps and plain moves.
            for (int i = k - 1; i >= 0; --i) {
                // Under an obligation a step without a capture survives only as a knight's
                // approach to one: not yet in a chain, and able to capture from the landing cell.
                if (st.m_mustCapture && targets[i].jumped < 0 &&
                    !(c->m_type == CAMELOT_KNIGHT && !st.m_chainCell && canCapture(cellAt(targets[i].to), o)))
                    continue;
                out[n++] = targets[i];
            }
        };
        if (st.m_chainCell) {
            addPiece(st.m_chainCell);
            return n;
        }
        if (CELL* c = forcedCastlePiece(side)) {
            addPiece(c);
            return n;
        }
        forEachCell(st.m_stones[side].andNot(m_castleMask[o]), [&](int i) { addPiece(cellAt(i)); });
        return n;
    }
    std::vector<CamelotStep> legalSteps(STONE side) const
    {
        // Sized for the worst case, 20 x 128 = 2560 steps, and then cut to the number found.
        std::vector<CamelotStep> v(static_cast<std::size_t>(MAX_CAMELOT_STONES * MAX_CAMELOT_MOVES_FROM));
        v.resize(static_cast<std::size_t>(legalSteps(side, v.data())));
        return v;
    }

    // ---- playing a step ------------------------------------------------------------------

    void remember(Undo& u, CELL* c, MOVE_TYPE type)
    {
        u.cells[u.count] = c;
        u.stones[u.count] = c->m_stone;
        u.types[u.count] = c->m_type;
        ++u.count;
        if (type == MOVE_SEARCH)
            m_pBoard->toStack(c);
    }
    // Restores the cells and the whole state. It is paired here with steps played as MOVE_CLASSIFY
    // or MOVE_REPLAY, which leave the board's stack alone.
    void takeBack(Undo const& u)
    {
        for (int i = u.count - 1; i >= 0; --i) {
            u.cells[i]->m_stone = u.stones[i];
            u.cells[i]->m_type = u.types[i];
        }
        m_state = u.state;
    }

    // Plays one step on the cells, the sets and the key; returns the move code.
    MoveCode applyStep(MOVE_TYPE type, CELL* to, CELL* from, Undo& u)
    {
        State& st = m_state;
        const STONE s = from->m_stone;
        assert((s == 0 || s == 1) && "stone ==0 || stone == 1");
        const STONE o = s ^ 1;
        const STONE_TYPE kind = from->m_type;
        // Kept because the flag is overwritten below for the next mover, while the old value
        // decides how this step is read.
        const bool wasMust = st.m_mustCapture;
        u.state = st;
        u.count = 0;
        remember(u, from, type);
        remember(u, to, type);

        to->m_stone = s;
        to->m_type = kind;
        from->m_stone = STONE_FREE;
        from->m_type = 0;
        st.m_stones[s].reset(from->m_index);
        st.m_stones[s].set(to->m_index);
        if (kind == CAMELOT_KNIGHT) {
            st.m_knights.reset(from->m_index);
            st.m_knights.set(to->m_index);
        }
        st.m_hashKey ^= keyOf(from->m_index, s, kind) ^ keyOf(to->m_index, s, kind);

        // The whole castle must be held: two pieces where it has two cells, one where it has one.
        // A missing castle cell counts as not held.
        bool castleWin = true;
        for (int k = 0; k < m_castleSize; ++k)
            castleWin = castleWin && m_castle[o][k] && m_castle[o][k]->m_stone == s;
        bool ownCastle = false;
        for (int k = 0; k < m_castleSize; ++k)
            ownCastle = ownCastle || (m_castle[s][k] && m_castle[s][k]->m_stone == s);

        CELL* captured = nullptr;
        // A capture is looked for only if the obligation was set, so a stale flag would leave a
        // jumped piece on the board. The captured piece lies between the two cells on a straight
        // line.
        if (wasMust)
            for (int d = 0; d < 8 && !captured; ++d) {
                CELL* nb = from->m_next[d];
                if (nb && nb->m_stone == o && nb->m_next[d] == to)
                    captured = nb;
            }
        // A step that is neither a capture nor plain is a canter.
        const bool plain = !wasMust && isNeighbour(from, to);

        MoveCode code = MOVE_DONE;
        if (captured) {
            remember(u, captured, type);
            st.m_stones[o].reset(captured->m_index);
            if (captured->m_type == CAMELOT_KNIGHT)
                st.m_knights.reset(captured->m_index);
            st.m_hashKey ^= keyOf(captured->m_index, o, captured->m_type);
            captured->m_stone = STONE_FREE;
            captured->m_type = 0;
            // Taking the last opposing piece wins, except that a lone survivor cannot fill a
            // castle of two cells, which makes it a draw.
            if (--st.m_count[o] == 0)
                code = m_castleSize == 2 && st.m_count[s] == 1 ? MOVE_DRAWN : MOVE_WON;
        }
        if (castleWin && code == MOVE_DONE)
            code = MOVE_WON;
        // Once the game is decided, the chain cell and the flags keep their old values.
        if (code == MOVE_DONE) {
            st.m_chainCell = nullptr;
            st.m_inOwnCastle[s] = ownCastle;
            bool goesOn = false;
            if (plain)
                goesOn = false;
            else if (!wasMust)
                goesOn = kind == CAMELOT_KNIGHT && canCapture(to, o);  // a knight's charge
            else
                goesOn = !inCastleOf(to, o) && canCapture(to, o);  // the chain goes on
            if (goesOn) {
                // The same side moves again, with this piece and by capturing.
                st.m_chainCell = to;
                st.m_mustCapture = true;
                code = MOVE_AGAIN;
            } else {
                // From here the flag speaks for the opponent, who is next to move.
                st.m_mustCapture = isKill(o);
                if (!st.m_mustCapture && !isMove(o))
                    code = MOVE_WON;  // the opponent cannot move
            }
        }
        return code;
    }

    // Plays a step for the framework. For MOVE_CLASSIFY it is played, valued for the mover and
    // taken back, leaving the position as it was; for the other types it stays on the board.
    MoveCode onMove(MOVE_TYPE type, CELL* to, CELL* from) override
    {
        if (!to || !from || !m_pBoard || (from->m_stone != 0 && from->m_stone != 1))
            return MOVE_REJECTED;
        const STONE s = from->m_stone;
        if (type == MOVE_REPLAY || type == MOVE_REAL) {
            // Only what the generator lists is played.
            bool listed = false;
            for (CamelotStep const& m : legalSteps(s))
                listed = listed || (m.from == from->m_index && m.to == to->m_index);
            if (!listed)
                return MOVE_REJECTED;
            // Found before the step is played, because the search for the path needs the leaped
            // pieces and the start cell still in place.
            getPath(m_path, from, to, m_state.m_mustCapture ? s ^ 1 : s);
            m_selected = nullptr;
        }
        Undo u;
        const int fromDist = m_dist[from->m_index][s];
        const MoveCode code = applyStep(type, to, from, u);
        if (m_pEngine && m_pEngine->m_game == this && m_pEngine->m_moveIndex >= 0 &&
            m_pEngine->m_moveIndex <= XEngine::HISTORY_SIZE)
            m_pEngine->m_history[m_pEngine->m_moveIndex].key = m_state.m_hashKey;
        // Compares every cell and recomputes the key, so it is left out of search and
        // classification. On a mismatch the sets and the key are rebuilt from the cells.
        if (type != MOVE_CLASSIFY && type != MOVE_SEARCH && !checkBoard("onMove"))
            syncBoard();
        if (type == MOVE_CLASSIFY) {
            m_moveValue = eval(s);
            // Class 2 from eval says the mover is winning the race. It stays 2 only for a step
            // that brings a leading piece closer: with a best distance of 3, going from 4 to 3
            // keeps it, and going from 3 to 3 drops it to 1.
            if (m_moveClass == 2) {
                const int d = m_dist[to->m_index][s];
                if (d > m_bestDist[s] || d >= fromDist)
                    m_moveClass = 1;
            }
            takeBack(u);
        }
        return code;
    }

    // ---- the move list -------------------------------------------------------------------

    // The first move of a game from the variant's openings, when one fits the board.
    bool openingMove(STONE side, CamelotStep& out) const
    {
        if (!m_pEngine || m_pEngine->m_moveCount != 0 || m_pEngine->m_moveIndex != 0 || m_openingCount == 0 ||
            side != 0 || m_pBoard->m_setupState != 0)
            return false;
        CamelotStep legal[MAX_CAMELOT_STONES * MAX_CAMELOT_MOVES_FROM];
        const int count = legalSteps(side, legal);
        auto fits = [&](int i, CamelotStep& m) {
            XMove x;
            char text[41];
            // strncpy adds no terminator when the source fills the 40 characters, so one is
            // written after it.
            std::strncpy(text, m_openingMoves[i], 40);
            text[40] = 0;
            if (!m_pBoard->fromString(text, 0, x))
                return false;
            // Matched against the legal steps, so a position that does not suit the opening cannot
            // yield an illegal move.
            for (int k = 0; k < count; ++k)
                if (legal[k].from == x.from && legal[k].to == x.to && legal[k].jumped < 0) {
                    m = legal[k];
                    return true;
                }
            return false;
        };
        // A few random picks, then the first that fits; none fitting means no book move.
        for (int k = 0; k < 8; ++k)
            if (fits(zu::random().below(m_openingCount), out))
                return true;
        for (int i = 0; i < m_openingCount; ++i)
            if (fits(i, out))
                return true;
        return false;
    }

    // Returns the number of moves, or LIST_WON as soon as addMoveToList reports it, in which case
    // the remaining steps are not added. A book move, when there is one, is the whole list.
    int getListMoves(GAMEMOVE* list, STONE side) override
    {
        if (!m_pEngine || !m_pBoard)
            return 0;
        CamelotStep book;
        if (openingMove(side, book)) {
            list[0] = GAMEMOVE();
            list[0].from = book.from;
            list[0].to = book.to;
            return 1;
        }
        m_forcing = m_state.m_mustCapture ? 1 : 0;
        CamelotStep steps[MAX_CAMELOT_STONES * MAX_CAMELOT_MOVES_FROM];
        const int count = legalSteps(side, steps);
        int n = 0;
        for (int i = 0; i < count; ++i) {
            CamelotStep const& m = steps[i];
            n = m_pEngine->addMoveToList(list, n, cellAt(m.to), cellAt(m.from), 0);
            if (n == LIST_WON)
                return LIST_WON;
        }
        return n;
    }

    // ---- whole turns ---------------------------------------------------------------------

    // Every distinct whole turn from here: its steps, told apart by its start cell and the
    // position it leaves; `ended` is set for turns that end the game.
    struct Turn {
        std::vector<CamelotStep> steps;
        bool ended = false;
    };
    // Depth-first over the steps, with MOVE_AGAIN leading one level deeper for the same side. Each
    // step is taken back before the next, so the position is unchanged on return.
    void collectTurns(STONE side, std::vector<CamelotStep>& path, std::set<std::pair<int, std::uint64_t>>& seen,
                      std::vector<Turn>& out)
    {
        CamelotStep buf[MAX_CAMELOT_STONES * MAX_CAMELOT_MOVES_FROM];
        const int n = legalSteps(side, buf);
        std::vector<CamelotStep> steps(buf, buf + n);
        for (CamelotStep const& m : steps) {
            Undo u;
            // Played as a replay so that remember leaves the board's stack alone.
            const MoveCode code = applyStep(MOVE_REPLAY, cellAt(m.to), cellAt(m.from), u);
            path.push_back(m);
            if (code == MOVE_AGAIN) {
                collectTurns(side, path, seen, out);
            } else if (seen.insert({path.front().from, m_state.m_hashKey}).second) {
                out.push_back({path, code == MOVE_WON || code == MOVE_DRAWN});
            }
            path.pop_back();
            takeBack(u);
        }
    }
    std::vector<Turn> wholeTurns(STONE side)
    {
        std::vector<Turn> out;
        std::vector<CamelotStep> path;
        std::set<std::pair<int, std::uint64_t>> seen;
        collectTurns(side, path, seen, out);
        return out;
    }

    // Counts the positions reached after depth whole turns, so a chain of several jumps uses up
    // one level.
    std::uint64_t perftTurns(STONE side, int depth) override
    {
        if (depth <= 0)
            return 1;
        const std::vector<Turn> turns = wholeTurns(side);
        // The last level needs the number of turns but not their effect. Turns that end the game
        // are included here, while a deeper count skips them.
        if (depth == 1)
            return turns.size();
        std::uint64_t total = 0;
        for (Turn const& t : turns) {
            if (t.ended)
                continue;
            std::vector<Undo> undo(t.steps.size());
            for (std::size_t i = 0; i < t.steps.size(); ++i)
                applyStep(MOVE_REPLAY, cellAt(t.steps[i].to), cellAt(t.steps[i].from), undo[i]);
            total += perftTurns(side ^ 1, depth - 1);
            // Undone in reverse, as each record holds the state from just before its own step.
            for (std::size_t i = t.steps.size(); i-- > 0;)
                takeBack(undo[i]);
        }
        return total;
    }

    // ---- evaluation ----------------------------------------------------------------------

    double eval(STONE s)
    {
        const STONE o = s ^ 1;
        // lead is the distance of a side's nearest piece to its target castle, guard that of its
        // nearest piece to its own castle; both stay 100 when no piece counts.
        int men[2] = {}, knights[2] = {}, castle[2] = {}, lead[2] = {100, 100}, guard[2] = {100, 100};
        long sq[2] = {};
        for (int side = 0; side < 2; ++side) {
            forEachCell(m_state.m_stones[side], [&](int i) {
                if (m_state.m_knights.has(i))
                    ++knights[side];
                else
                    ++men[side];
                // A piece that has arrived scores as a castle piece and is left out of the
                // distances, as it can neither run nor defend.
                if (m_castleMark[i] == (side ^ 1) + 1) {
                    ++castle[side];
                    return;
                }
                const int d = m_dist[i][side];
                lead[side] = std::min(lead[side], d);
                // Squaring makes a piece far behind weigh more than several that are slightly
                // behind.
                sq[side] += static_cast<long>(d) * d;
                guard[side] = std::min(guard[side], m_dist[i][side ^ 1]);
            });
        }
        m_bestDist[0] = lead[0];
        m_bestDist[1] = lead[1];
        // A runner counts when the defender's nearest piece is more than two steps farther from
        // that castle: lead 3 against guard 6 gives 4 > 3 and a race of 3, while guard 5 gives 3 >
        // 3, false, and 100.
        const int raceS = guard[o] - 2 > lead[s] ? lead[s] : 100;
        const int raceO = guard[s] - 2 > lead[o] ? lead[o] : 100;
        m_moveClass = 0;
        // A race decides the class only if the arriving piece would complete the castle, so a
        // castle of two cells needs one piece there already. Equal races leave the class at 0.
        if (raceS < raceO && (castle[s] > 0 || m_castleSize == 1))
            m_moveClass = 2;
        else if (raceO < raceS && (castle[o] > 0 || m_castleSize == 1))
            m_moveClass = 3;
        // A double, so that the division by it below is not an integer one: 10 men over 12 would
        // otherwise give 0.
        const double scale = m_menScale;
        const double* w = m_weights;
        // With weight 300, scale 12 and 10 men, a knight is worth 300 * (10 / 12 + 1) = 550
        // against 300 for a man. Leads of 4 for s and 5 for the opponent add w[2] * (25 - 16).
        return w[3] * (castle[s] - castle[o]) + w[2] * (lead[o] * lead[o] - lead[s] * lead[s]) +
               w[1] * static_cast<double>(sq[o] - sq[s]) + w[0] * knights[s] * (men[s] / scale + 1) +
               w[0] * (men[s] - men[o]) - w[0] * knights[o] * (men[o] / scale + 1);
    }

    // ---- the user's moves and the drawing ------------------------------------------------

    int onSelectCell(CELL* cell, STONE side) override { return afterComputerMove(cell, nullptr, side); }
    // Recomputed with isKill because m_mustCapture holds for the side to move, while the question
    // may be about either side.
    bool mustCapture(STONE side) override { return (side == 0 || side == 1) && (m_state.m_chainCell || isKill(side)); }
    CELL* continuingPiece() override { return m_state.m_chainCell; }
    // The castle is tested before the piece counts. An empty text means neither applies, for
    // instance when the opponent had no move left.
    std::string endReason() const override
    {
        for (STONE s = 0; s < 2; ++s) {
            bool held = true;
            for (int k = 0; k < m_castleSize; ++k)
                held = held && m_castle[s ^ 1][k] && m_castle[s ^ 1][k]->m_stone == s;
            if (held)
                return "The game was won by reaching the castle.";
        }
        if (m_state.m_count[0] == 0 || m_state.m_count[1] == 0)
            return "The game was won by taking every piece.";
        return std::string();
    }

    // Clears the old highlights, then marks the cells the piece on from can reach in one step, or
    // just to when it is given. The piece becomes the selected one, which drawLine uses, if
    // something was marked; the result is then 1.
    int afterComputerMove(CELL* from, CELL* to, STONE side) override
    {
        if (!m_pBoard)
            return 0;
        m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
        m_selected = nullptr;
        if (!from || (side != 0 && side != 1) || from->m_stone != side)
            return 0;
        bool any = false;
        for (CamelotStep const& m : legalSteps(side)) {
            if (m.from != from->m_index || (to && m.to != to->m_index))
                continue;
            cellAt(m.to)->m_available = CELL_AVAILABLE;
            any = true;
        }
        if (any)
            m_selected = from;
        return any ? 1 : 0;
    }

    // The path of a move: the neighbour, or the chain of leaps over pieces of `colour`.
    void getPath(int* path, CELL const* from, CELL const* to, STONE colour) const
    {
        path[0] = -1;
        if (!from || !to)
            return;
        if (isNeighbour(from, to)) {
            path[0] = from->m_index;
            path[1] = to->m_index;
            path[2] = -1;
            return;
        }
        std::array<bool, MAX_CAMELOT_CELLS> tags{};
        if (createJumpPath(path, from, to, 0, colour, tags))
            return;
        // The second try covers a knight cantering over its own men while the obligation made the
        // caller name the other colour. The marks of the failed try have to go first, or they
        // would block cells.
        tags.fill(false);
        path[0] = -1;
        createJumpPath(path, from, to, 0, colour ^ 1, tags);
    }
    // Depth-first search for a chain of leaps over pieces of one colour; size is the position in
    // path where this cell goes. Cells stay tagged after a dead end, so none is explored twice.
    bool createJumpPath(int* path, CELL const* cell, CELL const* target, int size, STONE colour,
                        std::array<bool, MAX_CAMELOT_CELLS>& tags) const
    {
        // The deepest size let through is 97, whose last write is path[99], the end of the array.
        if (size >= MAX_CAMELOT_PATH - 2)
            return false;
        path[size] = cell->m_index;
        path[size + 1] = -1;
        tags[cell->m_index] = true;
        // Looks for a finishing leap in all directions before going deeper, which avoids detours
        // when the target is one leap away.
        for (int d = 0; d < 8; ++d) {
            CELL const* nb = cell->m_next[d];
            if (!nb || nb->m_stone != colour)
                continue;
            CELL const* beyond = nb->m_next[d];
            if (beyond == target) {
                path[size + 1] = target->m_index;
                path[size + 2] = -1;
                return true;
            }
        }
        for (int d = 0; d < 8; ++d) {
            CELL const* nb = cell->m_next[d];
            if (!nb || nb->m_stone != colour)
                continue;
            CELL const* beyond = nb->m_next[d];
            if (isFree(beyond) && !tags[beyond->m_index] &&
                createJumpPath(path, beyond, target, size + 1, colour, tags))
                return true;
        }
        path[size] = -1;
        return false;
    }

    // Pen width of the last move's path.
    static constexpr int LAST_PATH_WIDTH = 4;

    // Draws the last move first, then the routes from the selected piece to the highlighted free
    // cells.
    bool drawLine(mylb::MyGraphics* g) const override
    {
        if (!g || !m_pBoard)
            return false;
        auto draw = [&](int const* p) {
            // Connects pairs of cells up to the closing -1, so an empty path draws nothing.
            for (int i = 0; p[i] >= 0 && p[i + 1] >= 0; ++i) {
                CELL const& a = m_pBoard->m_cells[p[i]];
                CELL const& b = m_pBoard->m_cells[p[i + 1]];
                g->drawLine(a.m_centerX, a.m_centerY, b.m_centerX, b.m_centerY);
            }
        };
        if (m_path[0] >= 0) {
            // The last move's path is drawn wide: a thin green line was lost on the cells.
            const int width = g->m_penWidth;
            g->m_penWidth = LAST_PATH_WIDTH;
            g->setPenColor(0, 127, 0);
            draw(m_path);
            g->m_penWidth = width;
            g->onPenColorChange();
        }
        if (!m_selected)
            return false;
        g->setPenColor(0, 0, 127);
        const STONE side = m_selected->m_stone;
        if (side != 0 && side != 1)
            return false;
        int path[MAX_CAMELOT_PATH];
        for (int i = 0; i < m_pBoard->m_count; ++i) {
            CELL const& c = m_pBoard->m_cells[i];
            if (c.m_available != CELL_AVAILABLE || c.m_stone != STONE_FREE)
                continue;
            // Leaps go over opponents under an obligation and over own pieces otherwise; getPath
            // tries the other colour if that fails.
            getPath(path, m_selected, &c, m_state.m_mustCapture ? side ^ 1 : side);
            draw(path);
        }
        return false;
    }

protected:
    // The variant's data, set by the final class's constructor.
    void setVariant(GAME_CODE code, int name, int rows, int cols, int const* sizes, int cellsPerWord, int castle,
                    int menScale, int levels, char const* key, void (*init)(CamelotVersion&),
                    char const* const* openings)
    {
        // The caller must be the final class's constructor: setDefaultEvaluationValues reaches the
        // virtual setDefaultEV, which is still pure while the CamelotBase constructor runs.
        m_gameCode = code;
        m_name = name;
        m_rows = rows;
        m_cols = cols;
        m_sizes = sizes;
        m_cellsPerWord = cellsPerWord;
        m_castleSize = castle;
        m_menScale = menScale;
        // Replaces the general value set by the CamelotBase constructor.
        m_levelCount = levels;
        m_rulesKey = std::string(key) + "_move";
        m_infoKey = std::string(key) + "_history";
        m_goalKey = std::string(key) + "_goal";
        init(m_version);
        setDefaultEvaluationValues(-1);
        m_openingMoves = openings;
        m_openingCount = 0;
        // Counts up to the closing nullptr; a null list gives 0, which turns the opening book off.
        while (openings && openings[m_openingCount])
            ++m_openingCount;
    }
};

// Three words of 64 cells hold the 192 cells exactly.
class Camelot final : public CamelotBase<3> {
public:
    Camelot();
    void setDefaultEV() override;
};

// Two words of 46 cells make 92 places for the 91 cells.
class Cam final : public CamelotBase<2> {
public:
    Cam();
    void setDefaultEV() override;
};

// The 35 cells fit in one word.
class Camette final : public CamelotBase<1> {
public:
    Camette();
    void setDefaultEV() override;
};

// Four words of 56 cells hold the 224 cells exactly, with 56 being four whole rows of 14.
class Chivalry final : public CamelotBase<4> {
public:
    Chivalry();
    void setDefaultEV() override;
};

