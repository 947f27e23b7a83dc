/*
 * Keeps a xiangqi position twice: as stones on the board's cells and as the compact record m_pos,
 * with piece codes, 128-bit cell sets, both kings, scores and a hash key. onBoardSetup() fills the
 * step tables and has to run before moves are generated; isSyncBoard() then builds the record from
 * the cells. generateMoveFrom() lists moves by piece pattern, isLegal() drops those that leave the
 * own king attacked, and onMove() joins both with repetition rules and history. apply() changes
 * both copies, but undoMove() restores the cells alone, so callers save m_pos first and put it
 * back themselves.
 */
#include "engine/games/xiangqi/xiangqi.h"

#include <algorithm>
#include <cstring>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/pieceSetMenu.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

using zu::u128Integer;
using namespace xq;

namespace {

// Cells are numbered row by row from side 0's back row: row 2, file 1 is 2 * 9 + 1 = 19, and the
// last cell, row 9, file 8, is 89.
inline int cellOf(int row, int file) { return row * FILES + file; }
inline bool onBoard(int row, int file) { return row >= 0 && row < ROWS && file >= 0 && file < FILES; }
// The three middle files, on rows 0 to 2 for side 0 and rows 7 to 9 for side 1. Row and file may
// lie off the board; the answer is then false, so the table builder needs no separate onBoard()
// test.
inline bool inPalace(int side, int row, int file)
{
    return file >= 3 && file <= 5 && (side == 0 ? row >= 0 && row <= 2 : row >= 7 && row < ROWS);
}
// The river lies between rows 4 and 5. Elephants may not cross it, and pawns gain their sideways
// steps beyond it.
inline bool ownHalf(int side, int row) { return side == 0 ? row <= 4 : row >= 5; }

// A set keeps cells below LOW_CELLS in its low word and the others in the high word, counted from
// bit 0 again. The cell must be a real one: a negative index would make the shift undefined.
inline u128Integer bit(int cell)
{
    return cell < LOW_CELLS ? u128Integer(std::uint64_t(1) << cell, 0)
                            : u128Integer(0, std::uint64_t(1) << (cell - LOW_CELLS));
}
inline void setCell(u128Integer& s, int cell)
{
    if (cell < LOW_CELLS)
        s.m_lo |= std::uint64_t(1) << cell;
    else
        s.m_hi |= std::uint64_t(1) << (cell - LOW_CELLS);
}
inline void resetCell(u128Integer& s, int cell)
{
    if (cell < LOW_CELLS)
        s.m_lo &= ~(std::uint64_t(1) << cell);
    else
        s.m_hi &= ~(std::uint64_t(1) << (cell - LOW_CELLS));
}
// Both words are filled to LOW_CELLS bits and no further, so complements taken from this set with
// andNot() never hold bits that stand for no cell.
inline u128Integer allCells()
{
    return u128Integer((std::uint64_t(1) << LOW_CELLS) - 1, (std::uint64_t(1) << LOW_CELLS) - 1);
}

// A piece code is side * 8 + kind, the kind being the type minus PAWN. The king of side 1 is 8 + 6
// = 14: 14 & 7 gives kind 6 and 14 >> 3 gives side 1. EMPTY has to be tested before either
// function is used.
inline int kindOf(std::uint8_t v) { return v & 7; }
inline int sideOf(std::uint8_t v) { return v >> 3; }

// Most pieces of a kind per side, by type - PAWN.
constexpr int MOST[7] = {5, 2, 2, 2, 2, 2, 1};

// Start position of side 0: back row, cannons, pawns.
constexpr STONE_TYPE BACK_ROW[9] = {CHARIOT, HORSE, ELEPHANT, ADVISOR, KING, ADVISOR, ELEPHANT, HORSE, CHARIOT};

}  // namespace

// Static, so all instances share one table. The material sums in a record are built from it and
// reduced from it on captures, so changing a value while a record is live would leave its sums out
// of step.
int Xiangqi::s_values[KING + 1] = {};

namespace {
void fillValues(int* v)
{
    std::fill(v, v + KING + 1, 0);
    v[PAWN] = 30;
    v[ELEPHANT] = 120;
    v[ADVISOR] = 120;
    v[HORSE] = 270;
    v[CANNON] = 285;
    v[CHARIOT] = 600;
    v[KING] = 6000;
}
}  // namespace

Xiangqi::Xiangqi()
{
    m_piecePicker = PICKER_XIANGQI;
    m_gameCode = 245;
    m_rows = ROWS;
    m_cols = FILES;
    m_gameGroup = group_CHESS;
    m_name = MSG_GAME_XIANGQI;
    m_levelCount = 8;
    m_depthFactor = 1;
    m_depthOffset = 1;  // levels 0..7 search 1..8 plies full width
    m_notation = NOTATION_ALGEBRAIC;
    m_pieceSet = 0;
    m_pieceFamily = PIECES_XIANGQI;
    m_infoType = KING;
    m_layout = LAYOUT_XIANGQI;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_optionsMenu = true;
    m_moveListMenu = true;
    m_moveKind = MOVES_FROM_TO;
    m_externalEngines = true;
    m_markStyle = MARK_TARGETS;
    m_useTT = true;
    m_openingsKind = BOOK_THEN_OWN_SEARCH;
    m_firstSetupType = PAWN;
    m_lastSetupType = KING;
    m_rulesKey = "xiangqi_move";
    m_infoKey = "xiangqi_history";
    m_goalKey = "xiangqi_goal";
    m_helpPage = "xiangqi";
    m_wikiPage = "Xiangqi";
    m_moveValueShown = true;
    m_showStoneTotal = false;
    fillValues(s_values);
    // Until a position has been read, every cell counts as empty, so the move generator finds
    // nothing instead of reading zero bytes as pawns of side 0.
    std::memset(m_pos.sq, EMPTY, sizeof m_pos.sq);
    setDefaultEvaluationValues(-1);
}

// The engine remembered by onInit(), or the global one before that. It can still be null, which is
// why callers test the result.
XEngine* Xiangqi::driver() const { return m_pEngine ? m_pEngine : XEngine::pMe; }

void Xiangqi::onInit() { m_pEngine = XEngine::pMe; }

char const* Xiangqi::getStoneName(STONE side) const { return side == 0 ? "Red" : "Blue"; }

bool Xiangqi::isStoneInfo() const { return false; }

// ---------------------------------------------------------------------------------------
// Board and the cell move table

void Xiangqi::onBoardSetup()
{
    zu::Board128& b = zu::Board128::me;
    // The sliding-move tables split the board at the same LOW_CELLS as bit() and setCell(); with
    // another split the sets passed to rookMove() and cannonMove() would name other cells.
    b.setSize(LOW_CELLS, ROWS, FILES);
    b.init();

    for (int side = 0; side < 2; ++side) {
        m_palace[side].clear();
        for (int r = 0; r < ROWS; ++r)
            for (int f = 0; f < FILES; ++f)
                if (inPalace(side, r, f))
                    setCell(m_palace[side], cellOf(r, f));
    }
    // The builders below append by counters inside each entry, so a second set-up without this
    // reset would write behind the first lists.
    for (CellMoves& m : m_moves)
        m = CellMoves();
    static constexpr int ORTHO[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static constexpr int DIAG[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int r = 0; r < ROWS; ++r) {
        for (int f = 0; f < FILES; ++f) {
            CellMoves& m = m_moves[cellOf(r, f)];
            for (int side = 0; side < 2; ++side) {
                const int ahead = side == 0 ? 1 : -1;
                if (onBoard(r + ahead, f))
                    setCell(m.pawn[side], cellOf(r + ahead, f));
                // A pawn past the river may also step sideways. For side 0 on row 5, file 0 (cell
                // 45) the targets are 54 ahead and 46 beside it; on row 4 there is just the one
                // ahead.
                if (!ownHalf(side, r))
                    for (int df : {-1, 1})
                        if (onBoard(r, f + df))
                            setCell(m.pawn[side], cellOf(r, f + df));
                if (inPalace(side, r, f)) {
                    for (auto const& d : DIAG)
                        if (inPalace(side, r + d[0], f + d[1]))
                            m.advisor[side][m.advisorCount[side]++] = cellOf(r + d[0], f + d[1]);
                    for (auto const& d : ORTHO)
                        if (inPalace(side, r + d[0], f + d[1]))
                            setCell(m.king[side], cellOf(r + d[0], f + d[1]));
                }
                // Each elephant step is stored with the cell it jumps across, since a piece there
                // blocks it. From cell 2 the step by (1, 1) has via 12 and target 22. Both ends
                // must be in the own half.
                if (ownHalf(side, r))
                    for (auto const& d : DIAG)
                        if (onBoard(r + 2 * d[0], f + 2 * d[1]) && ownHalf(side, r + 2 * d[0]))
                            m.elephant[side][m.elephantCount[side]++] =
                                Pair{cellOf(r + d[0], f + d[1]), cellOf(r + 2 * d[0], f + 2 * d[1])};
            }
            // Horse steps: one cell straight to the leg, then one diagonally outward. From cell 1
            // the leg above is 10 and leads to 18 and 20. A leg whose far cells are off the board
            // adds no entry.
            for (auto const& d : ORTHO) {
                const int lr = r + d[0], lf = f + d[1];
                if (!onBoard(lr, lf))
                    continue;
                // The two cells diagonally beyond the leg, away from the cell.
                for (int s : {-1, 1}) {
                    const int tr = lr + d[0] + (d[0] == 0 ? s : 0), tf = lf + d[1] + (d[1] == 0 ? s : 0);
                    if (onBoard(tr, tf))
                        m.horse[m.horseCount++] = Pair{cellOf(lr, lf), cellOf(tr, tf)};
                }
            }
            // A horse attacks this cell from two cells beyond each free diagonal eye.
            for (auto const& d : DIAG) {
                // The reverse of the horse table, seen from the attacked cell. For cell 20 and
                // direction (-1, -1) the eye is 10 and the horses stand on 1 or 9; the eye is the
                // leg of both, so one emptiness test serves the two.
                const int er = r + d[0], ef = f + d[1];
                if (!onBoard(er, ef))
                    continue;
                u128Integer from;
                if (onBoard(er + d[0], ef))
                    setCell(from, cellOf(er + d[0], ef));
                if (onBoard(er, ef + d[1]))
                    setCell(from, cellOf(er, ef + d[1]));
                m.eye[m.horseEyes] = cellOf(er, ef);
                m.horseFrom[m.horseEyes++] = from;
            }
        }
    }
    // Turns the pawn steps round: if a pawn on c can go to a cell, c joins that cell's
    // pawnAttackers. A side 0 pawn on 27 steps to 36, so 36 lists 27. Each pass of w &= w - 1
    // drops the lowest set bit, and the low and high words are walked separately.
    for (int c = 0; c < CELLS; ++c)
        for (int side = 0; side < 2; ++side)
            for (std::uint64_t w = m_moves[c].pawn[side].m_lo; w; w &= w - 1)
                setCell(m_moves[__builtin_ctzll(w)].pawnAttackers[side], c);
    for (int c = 0; c < CELLS; ++c)
        for (int side = 0; side < 2; ++side)
            for (std::uint64_t w = m_moves[c].pawn[side].m_hi; w; w &= w - 1)
                setCell(m_moves[LOW_CELLS + __builtin_ctzll(w)].pawnAttackers[side], c);

    // Keeps the hash keys by side, kind and cell for applyRecord(), which changes the key move by
    // move. They have to agree with what getHashKey() uses, or a played position and the same one
    // read from the cells would get different keys.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 7; ++k)
            for (int c = 0; c < CELLS; ++c)
                m_keys[side][k][c] = g_myHashKeys.key(c, side, PAWN + k);
}

// ---------------------------------------------------------------------------------------
// The position record

bool Xiangqi::isSyncBoard(XiangqiPos& pos, STONE side, std::string* why)
{
    auto fail = [why](char const* reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Starts from nothing, so no set or sum of an earlier position survives. The caller may pass
    // m_pos itself; after a refusal the record can then be partly filled, so a false result means
    // it must not be used.
    pos = XiangqiPos();
    std::memset(pos.sq, EMPTY, sizeof pos.sq);
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return fail("the xiangqi board is not set up");
    int counts[2][7] = {};
    for (int i = 0; i < CELLS; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if ((c.m_stone != 0 && c.m_stone != 1) || c.m_type < PAWN || c.m_type > KING)
            return fail("a cell holds no xiangqi piece");
        const int s = c.m_stone, k = c.m_type - PAWN;
        // The limits add up to 16 pieces a side, which is the size of the cell lists in
        // hasLegalMove() and perftWalk(). Letting a third chariot through could therefore overrun
        // those arrays.
        if (++counts[s][k] > MOST[k])
            return fail(k == 6   ? "a side has two generals"
                        : k == 0 ? "a side has more than five soldiers"
                                 : "a side has more than two pieces of a kind");
        // Elephants and advisors get no set of their own, as the default branch below shows; they
        // are found through sq and the common pieces set.
        pos.sq[i] = static_cast<std::uint8_t>(s * 8 + k);
        pos.material[s] += s_values[c.m_type];
        pos.positional[s] += pieceSquare(c.m_type, s, i);
        setCell(pos.pieces[s], i);
        switch (c.m_type) {
        case HORSE:
            setCell(pos.horses[s], i);
            break;
        case CANNON:
            setCell(pos.cannons[s], i);
            break;
        case CHARIOT:
            setCell(pos.chariots[s], i);
            break;
        case PAWN:
            setCell(pos.pawns[s], i);
            break;
        case KING:
            // The king step table is filled for palace cells alone and the attack test leaves out
            // advisors and elephants, so a king elsewhere would be judged wrongly.
            if (!has(m_palace[s], i))
                return fail("a general stands outside its palace");
            pos.king[s] = i;
            break;
        default:
            break;
        }
    }
    if (pos.king[0] < 0 || pos.king[1] < 0)
        return fail("a side has no general");
    pos.occupied = pos.pieces[0] | pos.pieces[1];
    // The cells the side to move may go to: all but those of its own pieces. applyRecord() keeps
    // the same meaning by switching to the other side after each move.
    pos.targetMask = allCells().andNot(pos.pieces[side == 1 ? 1 : 0]);
    pos.key = getHashKey();
    const STONE other = side == 1 ? 0 : 1;
    // The side to move could take the king of the other one, or the kings face.
    const XiangqiPos keep = m_pos;
    // The attack test reads m_pos, so the new record is put there for the moment. If pos already
    // is m_pos, keep holds the new record too and the restore changes nothing.
    m_pos = pos;
    const bool exposed = isKingUnderAttack(pos.king[other], other);
    m_pos = keep;
    if (exposed)
        return fail("the side not to move is in check or the generals face each other");
    return true;
}

bool Xiangqi::isSetupModeDone()
{
    // While the board is being edited its chosen side counts, otherwise the engine's. A refusal
    // leaves its reason in m_setupRefusal.
    XEngine* e = driver();
    STONE side = e ? e->m_side : 0;
    if (m_pBoard && m_pBoard->m_setupState == 1)
        side = m_pBoard->m_setupSide == 1 ? 1 : 0;
    return isSyncBoard(m_pos, side == 1 ? 1 : 0, &m_setupRefusal);
}

void Xiangqi::onSetupModeEnd()
{
    // A set-up position whose side to move has no legal move is over at once: that side
    // has lost.
    XEngine* e = driver();
    if (!e || e->m_game != this || !m_pBoard)
        return;
    STONE side = e->m_side == 1 ? 1 : 0;
    if (m_pBoard->m_setupState == 1)
        side = m_pBoard->m_setupSide == 1 ? 1 : 0;
    // A position that cannot be read is left alone here. Having no legal move loses whether or not
    // the king is in check.
    if (!isSyncBoard(m_pos, side) || hasLegalMove(side))
        return;
    m_gameOver = true;
    e->onEnd(MOVE_LOST, side);
}

void Xiangqi::onBegin(bool)
{
    // Restores the standard values before the record is built, because isSyncBoard() adds up
    // material from them.
    fillValues(s_values);
    m_phase = 0;
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return;
    // The back row reads the same from both ends, so it serves both sides unmirrored. Pawns on
    // files 0, 2, 4, 6 and 8 make five a side. No cell is cleared here, so the board has to be
    // empty beforehand.
    for (int f = 0; f < FILES; ++f) {
        auto put = [this](int r, int file, STONE s, STONE_TYPE t) {
            CELL& c = m_pBoard->m_cells[cellOf(r, file)];
            c.m_stone = s;
            c.m_type = t;
        };
        put(0, f, 0, BACK_ROW[f]);
        put(9, f, 1, BACK_ROW[f]);
        if (f % 2 == 0) {
            put(3, f, 0, PAWN);
            put(6, f, 1, PAWN);
        }
        if (f == 1 || f == 7) {
            put(2, f, 0, CANNON);
            put(7, f, 1, CANNON);
        }
    }
    isSyncBoard(m_pos, 0);
}

void Xiangqi::savePosition(int depth)
{
    // Holds the record and not the cells, for depths 0 to 21. Other depths are ignored, by
    // restPosition() as well, which then leaves m_pos as it is.
    if (depth >= 0 && depth < 22)
        m_saved[depth] = m_pos;
}

void Xiangqi::restPosition(int depth)
{
    if (depth >= 0 && depth < 22)
        m_pos = m_saved[depth];
}

// ---------------------------------------------------------------------------------------
// Moves

int Xiangqi::generateMoveFrom(int* out, int from) const
{
    // Lists moves by pattern and blocking alone; whether the own king ends up attacked is left to
    // isLegal(). The caller's array needs room for MAX_TARGETS cells, and an empty or invalid
    // source gives 0.
    if (from < 0 || from >= CELLS)
        return 0;
    const std::uint8_t v = m_pos.sq[from];
    if (v == EMPTY)
        return 0;
    const int side = sideOf(v);
    const XiangqiPos& p = m_pos;
    const u128Integer notOwn = allCells().andNot(p.pieces[side]);
    const CellMoves& m = m_moves[from];
    // EMPTY is tested first because its side bits mean nothing.
    auto notOwnCell = [&](int c) { return p.sq[c] == EMPTY || sideOf(p.sq[c]) != side; };
    int n = 0;
    switch (kindOf(v) + PAWN) {
    case PAWN:
        return listCells(m.pawn[side] & notOwn, out, 0);
    case ELEPHANT:
        for (int i = 0; i < m.elephantCount[side]; ++i)
            if (p.sq[m.elephant[side][i].via] == EMPTY && notOwnCell(m.elephant[side][i].to))
                out[n++] = m.elephant[side][i].to;
        return n;
    case ADVISOR:
        for (int i = 0; i < m.advisorCount[side]; ++i)
            if (notOwnCell(m.advisor[side][i]))
                out[n++] = m.advisor[side][i];
        return n;
    case HORSE:
        for (int i = 0; i < m.horseCount; ++i)
            if (p.sq[m.horse[i].via] == EMPTY && notOwnCell(m.horse[i].to))
                out[n++] = m.horse[i].to;
        return n;
    case CANNON: {
        u128Integer t;
        // Quiet cannon moves need a clear line, captures need exactly one piece in between. The
        // occupied set gives the screens and notOwn keeps own pieces out of the result.
        zu::Board128::me.cannonMove(t, p.occupied, notOwn, from);
        return listCells(t, out, 0);
    }
    case CHARIOT: {
        u128Integer t;
        zu::Board128::me.rookMove(t, p.occupied, notOwn, from);
        return listCells(t, out, 0);
    }
    case KING:
        return listCells(m.king[side] & notOwn, out, 0);
    default:
        return 0;
    }
}

int Xiangqi::generateCaptureMoves(int* out, int from) const
{
    // All targets go to a separate array first, so out receives captures alone, in the generator's
    // order. A king can be among them.
    int all[MAX_TARGETS];
    const int n = generateMoveFrom(all, from);
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (m_pos.sq[all[i]] != EMPTY)
            out[k++] = all[i];
    return k;
}

// Whether the king of `side` on a cell is attacked with the pieces on `occ`, the other
// side's pieces on `gone` taken out (a capture).
bool Xiangqi::attacked(int king, STONE side, u128Integer const& occ, u128Integer const& gone) const
{
    const XiangqiPos& p = m_pos;
    const int other = side ^ 1;
    zu::Board128 const& b = zu::Board128::me;
    // Attacks are found backwards: the king's cell sends out each piece's lines, and a hit means
    // such a piece stands at the other end. The mask is the full board because the attackers are
    // picked out afterwards.
    const u128Integer all = allCells();
    u128Integer r;
    // Chariots, and the other king along the file (the flying generals).
    b.rookMove(r, occ, all, king);
    // Counting the other king as a chariot forbids open files between the two kings. On a row they
    // cannot meet, as their palaces share none.
    if ((r & (p.chariots[other] | bit(p.king[other])).andNot(gone)).notEmpty())
        return true;
    b.cannonMove(r, occ, all, king);
    if ((r & p.cannons[other].andNot(gone)).notEmpty())
        return true;
    // Advisors, elephants and the other king's single steps are not tested: none of them can leave
    // its own palace or half, so none reaches this king.
    const CellMoves& m = m_moves[king];
    if ((m.pawnAttackers[other] & p.pawns[other].andNot(gone)).notEmpty())
        return true;
    const u128Integer horses = p.horses[other].andNot(gone);
    if (horses.notEmpty())
        for (int i = 0; i < m.horseEyes; ++i)
            if (!has(occ, m.eye[i]) && (m.horseFrom[i] & horses).notEmpty())
                return true;
    return false;
}

bool Xiangqi::isKingUnderAttack(int cell, STONE side) const
{
    if (cell < 0 || cell >= CELLS)
        return false;
    return attacked(cell, side, m_pos.occupied, u128Integer());
}

bool Xiangqi::attackedBy(int cell, STONE by) const
{
    // Looks at any cell, not just a king's, and so adds the short-stepping pieces that attacked()
    // can leave out. The king counts by its own step and not along an open file. Pins are not
    // considered.
    const XiangqiPos& p = m_pos;
    zu::Board128 const& b = zu::Board128::me;
    const u128Integer all = allCells();
    u128Integer r;
    b.rookMove(r, p.occupied, all, cell);
    if ((r & p.chariots[by]).notEmpty())
        return true;
    b.cannonMove(r, p.occupied, all, cell);
    if ((r & p.cannons[by]).notEmpty())
        return true;
    const CellMoves& m = m_moves[cell];
    if ((m.pawnAttackers[by] & p.pawns[by]).notEmpty())
        return true;
    if (p.horses[by].notEmpty())
        for (int i = 0; i < m.horseEyes; ++i)
            if (!has(p.occupied, m.eye[i]) && (m.horseFrom[i] & p.horses[by]).notEmpty())
                return true;
    // The short steps are their own reverse: a king, advisor or elephant of `by` reaches
    // this cell from where this cell's own step tables of `by` lead.
    if (p.king[by] >= 0 && has(m.king[by], p.king[by]))
        return true;
    const std::uint8_t advisor = static_cast<std::uint8_t>(by * 8 + (ADVISOR - PAWN));
    for (int i = 0; i < m.advisorCount[by]; ++i)
        if (p.sq[m.advisor[by][i]] == advisor)
            return true;
    const std::uint8_t elephant = static_cast<std::uint8_t>(by * 8 + (ELEPHANT - PAWN));
    for (int i = 0; i < m.elephantCount[by]; ++i)
        if (p.sq[m.elephant[by][i].to] == elephant && p.sq[m.elephant[by][i].via] == EMPTY)
            return true;
    return false;
}

bool Xiangqi::isChase(XiangqiPos const& before, XiangqiPos const& after, int from, int to, STONE side)
{
    if (from < 0 || from >= CELLS || to < 0 || to >= CELLS || after.sq[to] == EMPTY)
        return false;
    // Either position may be the record itself.
    const XiangqiPos keep = m_pos, post = after;
    const STONE other = side ^ 1;
    int targets[MAX_TARGETS];
    m_pos = before;
    // Notes what the piece could already take before moving. Those victims are skipped later, so a
    // chase needs a threat that this move created.
    u128Integer was;
    for (int i = 0, n = generateCaptureMoves(targets, from); i < n; ++i)
        setCell(was, targets[i]);
    m_pos = post;
    const int attacker = PAWN + kindOf(post.sq[to]);
    bool chase = false;
    const int n = generateCaptureMoves(targets, to);
    for (int i = 0; i < n && !chase; ++i) {
        const int v = targets[i];
        const int victim = PAWN + kindOf(post.sq[v]);
        // Skipped are old threats, the king (that is check, tracked apart), pawns that have not
        // crossed the river, and captures that would expose the mover's own king.
        if (has(was, v) || victim == KING || (victim == PAWN && ownHalf(other, v / FILES)) || !isLegal(to, v, side))
            continue;
        // Two pieces that can take each other offer an exchange, they do not chase.
        int back[MAX_TARGETS];
        // Pattern moves suffice here: the victim counts as able to take back even if doing so
        // would expose its king.
        const int k = generateCaptureMoves(back, v);
        if (std::find(back, back + k, to) != back + k)
            continue;
        // A chariot threatened by a horse or cannon counts even when protected, so the recapture
        // test below is passed over.
        if (victim == CHARIOT && (attacker == HORSE || attacker == CANNON)) {
            chase = true;
            break;
        }
        // Unprotected: after the capture nothing of the other side can take back.
        applyRecord(to, v, side);
        // The capture is played on the record alone, then any piece of the other side reaching v
        // counts as protection. The record goes back to the position after the move before the
        // next victim is tried.
        chase = !attackedBy(v, other);
        m_pos = post;
    }
    m_pos = keep;
    return chase;
}

bool Xiangqi::isLegal(int from, int to, STONE side) const
{
    // Tests the move without changing m_pos: the source is emptied and the target filled in a copy
    // of the occupied set. The piece sets still contain a captured piece, hence bit(to) as the set
    // to leave out. The step itself must come from the generator, as its pattern is not checked
    // here.
    u128Integer occ = m_pos.occupied;
    resetCell(occ, from);
    setCell(occ, to);
    // When the king itself moves, its new cell is the one to test.
    const int king = from == m_pos.king[side] ? to : m_pos.king[side];
    return !attacked(king, side, occ, bit(to));
}

bool Xiangqi::hasLegalMove(STONE side) const
{
    // Stops at the first legal move, so it is costly just for a side that is nearly or fully
    // stuck.
    int cells[16];
    const int n = listCells(m_pos.pieces[side], cells, 0);
    int targets[MAX_TARGETS];
    for (int i = 0; i < n; ++i) {
        const int k = generateMoveFrom(targets, cells[i]);
        for (int j = 0; j < k; ++j)
            if (isLegal(cells[i], targets[j], side))
                return true;
    }
    return false;
}

void Xiangqi::applyRecord(int from, int to, STONE side)
{
    // Updates the record step by step instead of rebuilding it from 90 cells. The cells stay
    // untouched, which lets isChase() try captures. The move must start on a piece of `side` and
    // must not end on one of its own.
    XiangqiPos& p = m_pos;
    const int other = side ^ 1;
    // Both codes are read before sq is overwritten below; the capture branch depends on the old
    // target.
    const std::uint8_t moving = p.sq[from], captured = p.sq[to];
    const int kind = kindOf(moving);
    const STONE_TYPE type = PAWN + kind;
    // XOR removes the piece from its old cell and adds it on the new one, in either order.
    p.key ^= m_keys[side][kind][from] ^ m_keys[side][kind][to];
    resetCell(p.pieces[side], from);
    setCell(p.pieces[side], to);
    p.positional[side] += pieceSquare(type, side, to) - pieceSquare(type, side, from);
    u128Integer* kindSet = kind == HORSE - PAWN     ? &p.horses[side]
                           : kind == CANNON - PAWN  ? &p.cannons[side]
                           : kind == CHARIOT - PAWN ? &p.chariots[side]
                           : kind == 0              ? &p.pawns[side]
                                                    : nullptr;
    if (kindSet) {
        resetCell(*kindSet, from);
        setCell(*kindSet, to);
    }
    if (type == KING)
        p.king[side] = to;
    if (captured != EMPTY) {
        const int ck = kindOf(captured);
        p.key ^= m_keys[other][ck][to];
        p.material[other] -= s_values[PAWN + ck];
        p.positional[other] -= pieceSquare(PAWN + ck, other, to);
        // Clearing the cell in all four sets avoids choosing by kind: where the captured piece was
        // not a member, nothing changes.
        resetCell(p.pieces[other], to);
        resetCell(p.horses[other], to);
        resetCell(p.cannons[other], to);
        resetCell(p.chariots[other], to);
        resetCell(p.pawns[other], to);
    }
    // Has to follow the capture branch: with the captured piece still in its set, the target cell
    // would be missing from the other side's targetMask, and it could not retake there.
    p.occupied = p.pieces[0] | p.pieces[1];
    p.targetMask = allCells().andNot(p.pieces[other]);
    p.sq[to] = moving;
    p.sq[from] = EMPTY;
}

void Xiangqi::apply(XiangqiMove& undo, int from, int to, STONE side)
{
    CELL* cells = m_pBoard->m_cells;
    // The old target is saved before the cells are overwritten. The mover's type comes from the
    // record, so it must be read before applyRecord() empties the source.
    undo.mover = side;
    undo.targetStone = cells[to].m_stone;
    undo.targetType = cells[to].m_type;
    undo.movedType = PAWN + kindOf(m_pos.sq[from]);
    applyRecord(from, to, side);
    cells[to].m_stone = side;
    cells[to].m_type = undo.movedType;
    cells[from].m_stone = STONE_FREE;
    cells[from].m_type = 0;
}

int Xiangqi::domove(XiangqiMove& undo, int from, int to, STONE side, STONE opponent)
{
    m_check = false;
    // Returns 1 with nothing changed if the move is refused, 3 if it leaves the opponent without a
    // legal reply, else 0. Whether it gives check is handed over in m_check.
    if (from < 0 || from >= CELLS || to < 0 || to >= CELLS || m_pos.sq[from] == EMPTY ||
        sideOf(m_pos.sq[from]) != side || !isLegal(from, to, side))
        return 1;
    apply(undo, from, to, side);
    m_check = isKingUnderAttack(m_pos.king[opponent], opponent);
    if (!hasLegalMove(opponent))
        return 3;
    return 0;
}

void Xiangqi::undoMove(XiangqiMove const& undo, int from, int to)
{
    // Puts back the two cells and nothing else; the record has to be restored from a copy by the
    // caller.
    CELL* cells = m_pBoard->m_cells;
    cells[from].m_stone = undo.mover;
    cells[from].m_type = undo.movedType;
    cells[to].m_stone = undo.targetStone;
    cells[to].m_type = undo.targetType;
}

bool Xiangqi::isRepetition(std::uint64_t key) const
{
    XEngine const* e = driver();
    if (!e)
        return false;
    // The move just made is not in the history yet, so index n - 4 is the position one cycle of
    // four moves earlier.
    const int n = e->m_moveIndex;
    // At least 17 earlier moves are needed. With n = 17 the entries 13, 9, 5 and 1 are compared,
    // and if all match, the position stands for the fifth time.
    if (n - 12 < 5 || n > XEngine::HISTORY_SIZE)
        return false;
    for (int k = 4; k <= 16; k += 4)
        if (e->m_history[n - k].key != key)
            return false;
    return true;
}

MoveCode Xiangqi::repetitionEnd(bool check, bool chase) const
{
    // The sixteen moves of the four cycles, the last one first.
    XEngine const* e = driver();
    // No null test is needed, because onMove() comes here after isRepetition() has returned true,
    // which takes a driver. It also guarantees n of 17 or more, so n - 15 stays inside the arrays.
    const int n = e->m_moveIndex;
    bool checks[16] = {check}, chases[16] = {chase};
    for (int i = 1; i < 16; ++i) {
        // Even indices belong to the side that just moved, odd ones to its opponent. The verdict
        // is seen from the mover: positive wins, negative loses, zero draws.
        checks[i] = m_moveCheck[n - i];
        chases[i] = m_moveChase[n - i];
    }
    const int verdict = repetitionVerdict(checks, chases, 16);
    return verdict > 0 ? MOVE_WON : verdict < 0 ? MOVE_LOST : MOVE_DRAWN;
}

int Xiangqi::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    // Old marks go first, so selecting an empty cell also clears the display.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || cell->m_stone == STONE_FREE || m_pBoard->m_count != CELLS)
        return 0;
    side = side == 1 ? 1 : 0;
    // The record is read afresh from the cells. A position that is refused, or a piece of the
    // other side, returns 1 with no cell marked.
    if (!isSyncBoard(m_pos, side) || cell->m_stone != side)
        return 1;
    int targets[MAX_TARGETS];
    const int n = generateMoveFrom(targets, cell->m_index);
    for (int i = 0; i < n; ++i)
        if (isLegal(cell->m_index, targets[i], side))
            m_pBoard->m_cells[targets[i]].m_available = CELL_AVAILABLE;
    return 1;
}

MoveCode Xiangqi::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || m_pBoard->m_count != CELLS || !to || !from || to == from)
        return MOVE_REJECTED;
    const STONE mover = from->m_stone;
    if (mover != 0 && mover != 1)
        return MOVE_REJECTED;
    const STONE opponent = mover ^ 1;
    m_mover = mover;
    m_opponent = opponent;
    XEngine* e = driver();
    // The record follows the cells: a set-up, a take-back or a replay may have changed them.
    if (type != MOVE_SEARCH && !isSyncBoard(m_pos, mover))
        return MOVE_REJECTED;
    // Only a move the generator lists is played.
    int targets[MAX_TARGETS];
    const int n = generateMoveFrom(targets, from->m_index);
    // isLegal() looks at king safety alone, so a cell outside the piece's pattern has to be
    // stopped here.
    if (std::find(targets, targets + n, to->m_index) == targets + n)
        return MOVE_REJECTED;
    // A search move skips the rebuild above, so m_pos must already match the cells. Both cells are
    // stacked before they change, since the search path returns without calling undoMove().
    if (type == MOVE_SEARCH) {
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    const XiangqiPos saved = m_pos;
    // A capture or a pawn's step forward: no earlier position can come again.
    const bool irreversible = saved.sq[to->m_index] != EMPTY ||
                              (kindOf(saved.sq[from->m_index]) == 0 && to->m_index / FILES != from->m_index / FILES);
    XiangqiMove undo;
    // A winning result is final: the repetition test below is skipped for it, so a mating move is
    // not turned into a draw or loss.
    MoveCode r = domove(undo, from->m_index, to->m_index, mover, opponent);
    if (r == MOVE_REJECTED)
        return r;
    const bool check = m_check;
    const bool recorded = type != MOVE_CLASSIFY;
    const bool repeated = r != MOVE_WON && isRepetition(m_pos.key);
    // Played and searched moves get their chase flag at once, because a later repetition reads it
    // from the history. A move that is just classified needs it only when it completes a
    // repetition.
    const bool chase = (recorded || repeated) && isChase(saved, m_pos, from->m_index, to->m_index, mover);
    if (repeated)
        r = repetitionEnd(check, chase);
    if (recorded) {
        const int n = e ? e->m_moveIndex : 0;
        // An undecided game is drawn when the history is about to fill up, so no later move has to
        // be stored past its used part.
        if (r == MOVE_DONE && n >= XEngine::HISTORY_USED - 1)
            r = MOVE_DRAWN;
        // Key and flags go in the slot that isRepetition() and repetitionEnd() will look back to
        // from later moves.
        if (e && n >= 0 && n <= XEngine::HISTORY_SIZE) {
            e->m_history[n].key = m_pos.key;
            m_moveCheck[n] = check;
            m_moveChase[n] = chase;
            m_moveIrreversible[n] = irreversible;
        }
        if (type == MOVE_REAL)
            m_moveValue = eval(mover, opponent);
        if (type == MOVE_SEARCH)
            return r;
        // Fewer than 13 pieces give phase 2, 13 to 23 give phase 1, and more, such as the 32 at
        // the start, phase 0. Search moves return earlier and leave the phase alone.
        m_phase = pieceCount() < 13 ? 2 : pieceCount() < 24 ? 1 : 0;
        return r;
    }
    // A classified move is scored while it still stands on the board, then both copies of the
    // position are put back; restoring one alone would leave them apart.
    if (r == MOVE_DONE)
        m_moveValue = eval(mover, opponent);
    undoMove(undo, from->m_index, to->m_index);
    m_pos = saved;
    return r;
}

// ---------------------------------------------------------------------------------------
// Perft

std::uint64_t Xiangqi::perftWalk(STONE side, int depth)
{
    // The cells are listed before any move is made, so changes to the pieces set do not disturb
    // the loops. Depth must be at least 1.
    int cells[16];
    const int n = listCells(m_pos.pieces[side], cells, 0);
    int targets[MAX_TARGETS];
    std::uint64_t total = 0;
    // At the last level legal moves are counted without playing them. From the start position that
    // gives side 0 pawns 5, cannons 24, chariots 4, horses 4, elephants 4, advisors 2 and king 1,
    // together 44.
    if (depth == 1) {
        for (int i = 0; i < n; ++i) {
            const int k = generateMoveFrom(targets, cells[i]);
            for (int j = 0; j < k; ++j)
                total += isLegal(cells[i], targets[j], side);
        }
        return total;
    }
    const XiangqiPos saved = m_pos;
    for (int i = 0; i < n; ++i) {
        const int k = generateMoveFrom(targets, cells[i]);
        for (int j = 0; j < k; ++j) {
            if (!isLegal(cells[i], targets[j], side))
                continue;
            XiangqiMove undo;
            apply(undo, cells[i], targets[j], side);
            total += perftWalk(side ^ 1, depth - 1);
            undoMove(undo, cells[i], targets[j]);
            m_pos = saved;
        }
    }
    return total;
}

std::uint64_t Xiangqi::perft(STONE side, int depth)
{
    side = side == 1 ? 1 : 0;
    // Depth 0 counts the position itself as 1, even before the board is looked at. A board that
    // cannot be read gives 0.
    if (depth <= 0)
        return 1;
    if (!m_pBoard || m_pBoard->m_count != CELLS || !isSyncBoard(m_pos, side))
        return 0;
    return perftWalk(side, depth);
}

// One move is a whole turn in this game, so both counts are the same.
std::uint64_t Xiangqi::perftTurns(STONE side, int depth) { return perft(side, depth); }

bool Xiangqi::setPerftText(char const* text, STONE& side, std::string& why)
{
    // A null text is treated as empty and so refused with a reason. The engine's side changes only
    // after the position has been accepted.
    if (!loadFEN(text ? text : "", side, &why))
        return false;
    if (XEngine* e = driver())
        e->m_side = side;
    return true;
}

// ---------------------------------------------------------------------------------------
// Position texts

std::string Xiangqi::fen()
{
    std::string out;
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return out;
    // Rows are written from row 9 down to row 0, side 0 in capitals. A run of empty cells becomes
    // one digit, written before the next piece or at the row's end.
    for (int r = ROWS - 1; r >= 0; --r) {
        int free = 0;
        for (int f = 0; f < FILES; ++f) {
            CELL const& c = m_pBoard->m_cells[cellOf(r, f)];
            if ((c.m_stone != 0 && c.m_stone != 1) || c.m_type < PAWN || c.m_type > KING) {
                ++free;
                continue;
            }
            if (free)
                out += std::to_string(free);
            free = 0;
            const char letter = LETTERS[c.m_type - PAWN];
            out += c.m_stone == 0 ? letter : static_cast<char>(letter - 'A' + 'a');
        }
        if (free)
            out += std::to_string(free);
        if (r > 0)
            out += '/';
    }
    XEngine const* e = driver();
    STONE side = e ? e->m_side : 0;
    // The move that ends a game leaves the driver's side with its mover.
    if (e && m_gameOver && e->m_moveIndex > 0 && e->m_moveIndex <= XEngine::HISTORY_SIZE &&
        e->m_history[e->m_moveIndex - 1].side == side)
        side ^= 1;
    out += side == 1 ? " b" : " w";
    // The move number goes up after both sides have moved: 0 and 1 moves played give 1, 2 and 3
    // give 2.
    out += " - - 0 " + std::to_string((e ? e->m_moveIndex : 0) / 2 + 1);
    return out;
}

void Xiangqi::toFEN(std::stringstream& out) { out << fen(); }

bool Xiangqi::loadFEN(std::string const& text, STONE& side, std::string* why)
{
    auto fail = [why](std::string const& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return fail("the xiangqi board is not set up");
    std::istringstream in(text);
    std::string placement, turn;
    if (!(in >> placement))
        return fail("the text is empty");
    // A missing side means side 0, and r is accepted for it as well as w. Fields after the side
    // are not read.
    if (!(in >> turn))
        turn = "w";
    if (turn != "w" && turn != "r" && turn != "b")
        return fail("the side to move is not w, r or b: " + turn);
    // The text is parsed into local arrays, so a spelling error is reported before any cell has
    // been touched.
    STONE stones[CELLS];
    STONE_TYPE types[CELLS];
    std::fill(stones, stones + CELLS, STONE_FREE);
    std::fill(types, types + CELLS, 0);
    int row = ROWS - 1, file = 0;
    for (char ch : placement) {
        if (ch == '/') {
            // A row must be complete when its slash comes. Messages count rows from the top: row
            // index 9 is reported as row 1.
            if (file != FILES)
                return fail("row " + std::to_string(ROWS - row) + " does not have 9 cells");
            if (--row < 0)
                return fail("more than 10 rows");
            file = 0;
        } else if (ch >= '1' && ch <= '9') {
            file += ch - '0';
            if (file > FILES)
                return fail("row " + std::to_string(ROWS - row) + " has more than 9 cells");
        } else {
            const char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
            // E and H are taken as other spellings of B and N. The place of the letter in LETTERS
            // gives the kind, its case the side.
            const char* hit = std::find(LETTERS, LETTERS + 7, upper == 'E' ? 'B' : upper == 'H' ? 'N' : upper);
            if (hit == LETTERS + 7)
                return fail(std::string("unknown piece letter '") + ch + "'");
            // Has to come before the arrays are written: a tenth piece would otherwise land on the
            // next row's first cell, or beyond the arrays on the top row.
            if (file >= FILES)
                return fail("row " + std::to_string(ROWS - row) + " has more than 9 cells");
            stones[cellOf(row, file)] = upper == ch ? 0 : 1;
            types[cellOf(row, file)] = PAWN + static_cast<int>(hit - LETTERS);
            ++file;
        }
    }
    // Too few rows leave row above 0, and a short last row leaves file below 9, as no slash
    // follows to check it.
    if (row != 0 || file != FILES)
        return fail("the position does not have 10 rows of 9 cells");

    // Put the pieces on the cells; a refused position leaves the board as it was.
    STONE oldStones[CELLS];
    STONE_TYPE oldTypes[CELLS];
    CELL* cells = m_pBoard->m_cells;
    for (int i = 0; i < CELLS; ++i) {
        oldStones[i] = cells[i].m_stone;
        oldTypes[i] = cells[i].m_type;
        cells[i].m_stone = stones[i];
        cells[i].m_type = types[i];
    }
    const STONE toMove = turn == "b" ? 1 : 0;
    std::string reason;
    XiangqiPos pos;
    // The rules are checked on the cells, so the pieces have to be there first. The result goes to
    // a local record, and m_pos and side are set once it has passed.
    if (!isSyncBoard(pos, toMove, &reason)) {
        for (int i = 0; i < CELLS; ++i) {
            cells[i].m_stone = oldStones[i];
            cells[i].m_type = oldTypes[i];
        }
        isSyncBoard(m_pos, driver() ? driver()->m_side : 0);
        return fail(reason);
    }
    m_pos = pos;
    side = toMove;
    return true;
}

// ---------------------------------------------------------------------------------------
// The piece-set option

MyMenuP* Xiangqi::getGameMenu() { return zu::pieceSetMenu(*this, m_menuBuilt); }

// The menu item alone tells which piece set was chosen; the command number is ignored.
int Xiangqi::onCommand(int, MenuItem* item) { return zu::choosePieceSet(*this, item); }

void Xiangqi::saveGameAttr() const { zu::savePieceSet(*this); }

void Xiangqi::loadGameAttr(char const* name, char const* value) { zu::loadPieceSet(*this, name, value); }
