/*
 * Plays shogi by applying clicks, engine moves and SFEN texts to the record m_pos and writing the
 * outcome to the board cells. A move usually starts in beforeMove, which hands over the promotion
 * or drop kind. onMove then settles the resulting kind, checks it against the generated moves,
 * plays it on m_pos, looks for a reply by the opponent and updates the two cells. Moves outside
 * the search also leave their key in the engine's history, where repetition looks back for equal
 * positions. Hands exist only in the record, so a rebuild from the cells has to carry them over.
 */
#include "engine/games/shogi/shogi.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/pieceSetMenu.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

using namespace shogi;

namespace {

const int SHOGI_SIZES[] = {9, 9, 0, 0};

// Start position, row 0 (side 0) from file 0; row 8 mirrors it for side 1.
const STONE_TYPE BACK_ROW[COLS] = {LANCE, KNIGHT, SILVER, GOLD, KING, GOLD, SILVER, KNIGHT, LANCE};

}  // namespace

Shogi::Shogi()
{
    m_piecePicker = PICKER_SHOGI, m_handPanels = true, m_asksPromotion = true;
    m_gameCode = 2;
    m_rows = 9;
    m_cols = 9;
    m_sizes = SHOGI_SIZES;
    m_gameGroup = group_CHESS;
    m_name = MSG_GAME_SHOGI;
    m_levelCount = 7;
    m_depthOffset = 1;
    m_notation = NOTATION_SHOGI;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_dropsAllowed = true;
    m_showStoneTotal = false;
    m_setupAllowed = false;
    m_optionsMenu = true;
    m_pieceFamily = PIECES_SHOGI;
    m_infoType = KING;
    m_layout = LAYOUT_SHOGI;
    m_firstSetupType = KING;
    m_lastSetupType = P_KNIGHT;
    m_moveKind = MOVES_FROM_TO;
    m_externalEngines = true;
    m_markStyle = MARK_TARGETS;
    m_useTT = true;
    m_openingsKind = BOOK_THEN_OWN_SEARCH;
    m_rulesKey = "shogi_move";
    m_infoKey = "shogi_history";
    m_goalKey = "shogi_goal";
    m_helpPage = "shogi";
    m_wikiPage = "Shogi";
    m_pos.clear();
}

// ---------------------------------------------------------------------------------------
// State

XEngine* Shogi::driver() const { return m_pEngine ? m_pEngine : XEngine::pMe; }

// driver() prefers the engine bound in onInit and falls back to XEngine::pMe, so this also works
// before onInit has run.
STONE Shogi::sideToMove() const { return sideOnBoard(driver()); }

void Shogi::syncFromCells()
{
    // The cells say nothing about hands, so the counts are copied out before clear() and added
    // back at the end. On a board without 81 cells the record ends up with the hands and no
    // pieces.
    int hand[2][HAND_KINDS];
    std::copy(&m_pos.m_hand[0][0], &m_pos.m_hand[0][0] + 2 * HAND_KINDS, &hand[0][0]);
    m_pos.clear();
    if (m_pBoard && m_pBoard->m_count == CELLS) {
        for (int i = 0; i < CELLS; ++i) {
            CELL const& c = m_pBoard->m_cells[i];
            if ((c.m_stone == 0 || c.m_stone == 1) && isShogiType(c.m_type))
                m_pos.put(i, c.m_stone, c.m_type);
        }
    }
    // Only positive counts go back, so a zero or negative entry ends up as none.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < HAND_KINDS; ++k)
            if (hand[s][k] > 0)
                m_pos.addToHand(s, k, hand[s][k]);
}

// Stops at the first cell that differs and rebuilds the whole record, so a board that already
// matches costs one scan and no change.
void Shogi::ensureSynced()
{
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return;
    ensureGeometry();
    for (int i = 0; i < CELLS; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        // A cell counts as a piece by its stone first. This matters because onMove frees the
        // source cell but leaves its type there, and that leftover type must not look like a
        // difference.
        const bool piece = (c.m_stone == 0 || c.m_stone == 1) && isShogiType(c.m_type);
        if (piece ? (m_pos.m_type[i] != c.m_type || m_pos.m_side[i] != c.m_stone) : m_pos.m_type[i] != 0) {
            syncFromCells();
            return;
        }
    }
}

// The opposite direction to syncFromCells: the record wins and both fields of each cell are
// overwritten, including types left behind on free cells.
void Shogi::cellsFromRecord()
{
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return;
    for (int i = 0; i < CELLS; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_stone = m_pos.m_type[i] ? m_pos.m_side[i] : STONE_FREE;
        c.m_type = m_pos.m_type[i];
    }
}

int Shogi::handCount(STONE side) const
{
    if (side != 0 && side != 1)
        return 0;
    return m_pos.handTotal(side);
}

int Shogi::countParatroup(STONE side, STONE_TYPE type) const
{
    // The range test protects the index below: kind 13 reads entry 0 and kind 19 reads entry 6.
    if ((side != 0 && side != 1) || type < HAND_FIRST || type >= HAND_FIRST + HAND_KINDS)
        return 0;
    return std::max(0, m_hand[side][type - HAND_FIRST]);
}

STONE_TYPE Shogi::getParatroup(STONE side, int n) const
{
    if ((side != 0 && side != 1) || n < 0)
        return NO_DROP;
    // n is reduced by each kind's count until it falls inside one. With two pawns, no knight and
    // one bishop, n = 2 becomes 0 after the pawns, passes the knights since 0 < 0 fails, and
    // returns 15 at the bishop.
    for (int k = 0; k < HAND_KINDS; ++k) {
        const int count = m_hand[side][k] > 0 ? m_hand[side][k] : 0;
        if (n < count)
            return HAND_FIRST + k;
        n -= count;
    }
    return NO_DROP;
}

std::string Shogi::sfen() const
{
    XEngine const* e = driver();
    const int plies = e ? std::max(0, e->m_moveIndex) : 0;
    return m_pos.sfen(sideToMove(), plies / 2 + 1);
}

void Shogi::toFEN(std::stringstream& out) { out << sfen(); }

bool Shogi::loadSFEN(const std::string& text, std::string* why)
{
    // The text is parsed into a local position, and m_pos is assigned only after the parse and the
    // board check have both succeeded, so a refusal leaves the game as it was.
    Position p;
    STONE side = 0;
    int moveNumber = 1;
    std::string reason;
    ensureGeometry();
    if (!p.fromSfen(text, side, moveNumber, reason)) {
        if (why)
            *why = reason;
        return false;
    }
    XEngine* e = driver();
    if (!m_pBoard || m_pBoard->m_count != CELLS || !e) {
        if (why)
            *why = "the shogi board is not set up";
        return false;
    }
    m_pos = p;
    // repetition treats this key as the position before ply 0, so it has to be replaced together
    // with the move index, which restarts at 0 below.
    m_startKey = m_pos.m_key;
    cellsFromRecord();
    e->m_side = side;
    e->m_moveIndex = e->m_moveCount = 0;
    m_gameOver = false;
    m_dropType = NO_DROP;
    m_moveKind = MOVES_FROM_TO;
    m_pBoard->refresh();
    return true;
}

int Shogi::legalMoves(Move* out, STONE side) { return m_pos.legalMoves(out, side); }

// ---------------------------------------------------------------------------------------
// Moves

bool Shogi::isRuleMove(Move const& m, STONE side)
{
    // Generates the moves of just the one piece or drop kind, looks for an exact match of source,
    // target and resulting kind, and only then asks isLegal. The side indexes the hands directly,
    // so callers must pass 0 or 1.
    if (m.to < 0 || m.to >= CELLS)
        return false;
    Move list[MAX_MOVES];
    int n = 0;
    if (m.from < 0) {
        if (m.type < HAND_FIRST || m.type >= HAND_FIRST + HAND_KINDS || m_pos.m_hand[side][m.type - HAND_FIRST] <= 0)
            return false;
        n = m_pos.generateDrops(list, side, m.type);
    } else {
        if (m.from >= CELLS || m_pos.m_side[m.from] != side || !m_pos.m_type[m.from])
            return false;
        // The target mask is all squares minus those the side occupies, so captures are allowed
        // and landing on an own piece is not.
        n = m_pos.generateFrom(list, m.from, u128Integer(~0ULL, ~0ULL).andNot(m_pos.m_occ[side]));
    }
    bool listed = false;
    for (int i = 0; i < n && !listed; ++i)
        listed = list[i].from == m.from && list[i].to == m.to && list[i].type == m.type;
    return listed && m_pos.isLegal(m, side);
}

// Returns the kind the piece has on its target, so a promotion shows as a changed kind. It reads
// the source from the record rather than the cell, which means the record must be in step before
// the call.
STONE_TYPE Shogi::resolveType(MOVE_TYPE type, CELL const* to, CELL const* from, STONE side) const
{
    if (!to)
        return 0;
    if (!from) {
        // A drop takes its kind from m_pending when the move was announced or comes from the
        // search, otherwise from the piece the player chose in hand. A value outside 13..19 gives
        // 0, which refuses the drop.
        const STONE_TYPE t = m_pendingExplicit || type == MOVE_SEARCH ? m_pending : m_dropType;
        return t >= HAND_FIRST && t < HAND_FIRST + HAND_KINDS ? t : 0;
    }
    const int f = from->m_index;
    if (f < 0 || f >= CELLS || m_pos.m_side[f] != side)
        return 0;
    const STONE_TYPE ft = m_pos.m_type[f];
    STONE_TYPE t = ft;
    if (m_pendingExplicit || type == MOVE_SEARCH) {
        // The move's own kind: the promoted kind (or 1, "promote") promotes; anything else
        // moves the piece as it is.
        if (canPromote(ft) && (m_pending == 1 || m_pending == promoted(ft)))
            t = promoted(ft);
    } else if (m_pBoard && m_pBoard->m_rightButton && canPromote(ft) &&
               (inZone(side, rowOf(f)) || inZone(side, to->m_row))) {
        // Without an announced kind, holding the right button is the player's request to promote.
        // It counts when the move starts or ends in the zone.
        t = promoted(ft);
    }
    // A piece that could never move again from its target promotes.
    if (t == ft && canPromote(ft) && isDeadRow(side, ft, to->m_row))
        t = promoted(ft);
    return t;
}

// Announces the kind for the next onMove. Without an engine the kind is 0, which moves a board
// piece unpromoted unless promotion is forced, and refuses a drop.
void Shogi::beforeMove(MOVE_TYPE)
{
    XEngine* e = driver();
    m_pending = e ? e->m_promotionType : 0;
    m_pendingExplicit = true;
}

MoveCode Shogi::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // The flag is taken and cleared before the first early return, so a rejected move cannot pass
    // its announced kind on to the next one. It is raised again below only while resolveType reads
    // it.
    const bool wasExplicit = m_pendingExplicit;
    m_pendingExplicit = false;
    if (!m_pBoard || m_pBoard->m_count != CELLS || !to || to == from)
        return MOVE_REJECTED;
    if (!from && !to->isFree())
        return MOVE_REJECTED;
    XEngine* e = driver();
    const STONE side = sideToMove();
    // Search moves skip this 81-cell comparison and rely on the record already matching the cells.
    if (type != MOVE_SEARCH)
        ensureSynced();
    m_pendingExplicit = wasExplicit;
    const STONE_TYPE t = resolveType(type, to, from, side);
    m_pendingExplicit = false;
    const Move m{from ? from->m_index : -1, to->m_index, t, 0.0};
    if (!t || !isRuleMove(m, side))
        return MOVE_REJECTED;

    // The move is played on the record first, because the result depends on whether the opponent
    // has a legal reply in the new position. The cells are still untouched here.
    Undo u;
    m_pos.make(m, side, u);
    const STONE other = side ^ 1;
    // A side with no legal move has lost, whether in check or not.
    const MoveCode code = m_pos.hasLegalMove(other) ? MOVE_DONE : MOVE_WON;
    // Classifying only needs the score and the result code, so the move is taken back on the
    // record and the function leaves before any cell, drop choice or history entry changes.
    if (type == MOVE_CLASSIFY) {
        m_moveValue = m_pos.eval(side, other, e ? e->m_moveIndex : 0);
        m_pos.unmake(u, side);
        return code;
    }
    // The cells go on the board's stack before they are overwritten below; stacking them later
    // would save the new contents instead of the old.
    if (type == MOVE_SEARCH) {
        if (from)
            m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    if (from)
        from->m_stone = STONE_FREE;  // the source keeps its type: the history reads it
    to->m_stone = side;
    to->m_type = t;
    m_dropType = NO_DROP;
    m_moveKind = MOVES_FROM_TO;
    if (e && type != MOVE_SEARCH && e->m_moveIndex >= 0 && e->m_moveIndex <= XEngine::HISTORY_SIZE) {
        // The key is taken after the move, so entry j describes the position that ply j produced.
        // A move that already won skips the repetition test.
        e->m_history[e->m_moveIndex].key = m_pos.m_key;
        if (code == MOVE_DONE)
            return repetition(e->m_moveIndex, m_pos.inCheck(other));
    }
    return code;
}

MoveCode Shogi::repetition(int ply, bool check)
{
    XEngine const* e = driver();
    if (static_cast<int>(m_gaveCheck.size()) <= ply)
        m_gaveCheck.resize(static_cast<std::size_t>(ply) + 1, false);
    // Stored before the replay exit, so live play that continues from a replayed record can still
    // look back on its checks. The entry for a ply is overwritten when that ply is played again.
    m_gaveCheck[static_cast<std::size_t>(ply)] = check;
    // A game record being replayed goes on past a repetition; live play ends there.
    if (e && e->m_replayingRecord)
        return MOVE_DONE;
    const std::uint64_t key = m_pos.m_key;
    // The current position is the first of the four. If it also stood at the start and after plies
    // 3 and 7, then at ply 11 the loop visits 9, 7, 5, 3, 1 and -1, counts four and leaves first
    // at -1.
    int seen = 1, first = ply;
    // Positions after plies of the same parity have the same side to move; the start counts
    // as the position before ply 0.
    for (int j = ply - 2; j >= -1; j -= 2) {
        const std::uint64_t k = j >= 0 ? e->m_history[j].key : m_startKey;
        if (k == key) {
            ++seen;
            first = j;
        }
    }
    if (seen < 4)
        return MOVE_DONE;
    // Whether the side that made ply `last` gave check with each of its moves since then.
    auto checkedThroughout = [&](int last) {
        for (int j = last; j > first; j -= 2)
            if (j >= static_cast<int>(m_gaveCheck.size()) || !m_gaveCheck[static_cast<std::size_t>(j)])
                return false;
        return last > first;
    };
    // Results are from the mover's view. In the example above the mover's checks are read at plies
    // 11, 9, 7, 5, 3 and 1, and the opponent's at 10 down to 0. Constant checking loses for
    // whichever side did it, so the opponent's case is a win here.
    if (checkedThroughout(ply))
        return MOVE_LOST;
    if (checkedThroughout(ply - 1))
        return MOVE_WON;
    return MOVE_DRAWN;
}

bool Shogi::isValidMove(CELL* to, CELL* from)
{
    XEngine* e = driver();
    if (!to || !e || !m_pBoard || m_pBoard->m_count != CELLS)
        return false;
    const STONE side = sideToMove();
    ensureSynced();
    // Asking must not use up a kind that beforeMove announced, so the pending pair is borrowed for
    // resolveType and then restored.
    const STONE_TYPE saved = m_pending;
    const bool savedExplicit = m_pendingExplicit;
    m_pending = e->m_promotionType;
    m_pendingExplicit = true;
    const STONE_TYPE t = resolveType(MOVE_REPLAY, to, from, side);
    m_pending = saved;
    m_pendingExplicit = savedExplicit;
    if (!from && (!to->isFree() || !t))
        return false;
    return t && isRuleMove(Move{from ? from->m_index : -1, to->m_index, t, 0.0}, side);
}

int Shogi::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = driver();
    if (!e || !m_pBoard)
        return 0;
    Move moves[MAX_MOVES];
    const int n = m_pos.legalMoves(moves, side);
    e->resetMoveGroups();
    int count = 0;
    for (int i = n - 1; i >= 0; --i) {
        Move const& m = moves[i];
        // Both fields are set again for each move because onMove clears the flag. If adding the
        // move leads to onMove, resolveType then finds exactly this kind, which keeps the
        // promoting and plain versions of a move apart.
        m_pending = m.type;
        m_pendingExplicit = true;
        count = e->addMoveToList(list, count, &m_pBoard->m_cells[m.to],
                                 m.from >= 0 ? &m_pBoard->m_cells[m.from] : nullptr, m.type);
        // The code -2 from addMoveToList ends the listing at once and is passed on in place of a
        // count.
        if (count == -2)
            return -2;
    }
    return count;
}

int Shogi::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    // Old marks go first, so selecting an empty cell or an opposing piece leaves nothing marked
    // although the function still returns 1.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell || m_pBoard->m_count != CELLS)
        return 0;
    m_pending = cell->m_type;
    m_pendingExplicit = false;
    if (cell->m_stone != side || (side != 0 && side != 1))
        return 1;
    ensureSynced();
    Move list[MAX_MOVES];
    // The generated list can hold moves that expose the king, so each one passes isLegal before
    // its target is marked. A plain and a promoting move to one square simply mark it twice.
    const int n = m_pos.generateFrom(list, cell->m_index, u128Integer(~0ULL, ~0ULL).andNot(m_pos.m_occ[side]));
    for (int i = 0; i < n; ++i)
        if (m_pos.m_side[cell->m_index] == side && m_pos.isLegal(list[i], side))
            m_pBoard->m_cells[list[i].to].m_available = CELL_AVAILABLE;
    return 1;
}

void Shogi::selectDrops(STONE_TYPE type)
{
    // Also switches the move kind, so the next click places a piece instead of picking one up.
    // onMove, loadSFEN and onBegin switch it back.
    m_dropType = type >= HAND_FIRST && type < HAND_FIRST + HAND_KINDS ? type : NO_DROP;
    m_moveKind = m_dropType == NO_DROP ? MOVES_FROM_TO : MOVES_PLACE;
    XBase* core = XBase::me();
    BaseBoard* board = core ? core->m_pBoard : nullptr;
    if (!board)
        return;
    const STONE side = core->m_engine.m_side;
    // The rules of the cells alone: free, not a row where the piece could never move, no
    // second unpromoted pawn on a file.
    bool pawnFile[COLS] = {};
    for (int i = 0; i < board->m_count; ++i) {
        CELL const& c = board->m_cells[i];
        if (c.m_stone == side && c.m_type == PAWN && c.m_col >= 0 && c.m_col < COLS)
            pawnFile[c.m_col] = true;
    }
    // The record describes this game alone, so it is consulted only when this is the game in play
    // on an 81-cell board. Otherwise the marks follow from the cells.
    const bool current = core->getGame() == this && board->m_count == CELLS;
    // A piece chosen in hand replaces a piece chosen on the board, and taking the choice
    // back leaves nothing chosen and no cell marked.
    if (current)
        board->m_from = board->m_to = nullptr;
    if (m_dropType == NO_DROP) {
        board->setAvailable(CELL_NOT_AVAILABLE, false);
        return;
    }
    if (current)
        ensureSynced();
    for (int i = 0; i < board->m_count; ++i) {
        CELL& c = board->m_cells[i];
        bool ok = c.m_stone == STONE_FREE && !isDeadRow(side, m_dropType, c.m_row) &&
                  !(m_dropType == PAWN && c.m_col >= 0 && c.m_col < COLS && pawnFile[c.m_col]);
        // In play the record also answers king safety and the mating pawn drop.
        if (ok && current && (side == 0 || side == 1) && m_pos.m_hand[side][m_dropType - HAND_FIRST] > 0)
            ok = m_pos.isLegal(Move{-1, i, m_dropType, 0.0}, side);
        c.m_available = ok ? CELL_AVAILABLE : CELL_NOT_AVAILABLE;
    }
}

bool Shogi::isAskForPromotion(CELL const* from, CELL const* to) const
{
    if (!from || !to)
        return false;
    const STONE side = from->m_stone;
    const STONE_TYPE type = from->m_type;
    if ((side != 0 && side != 1) || !canPromote(type))
        return false;
    // One end in the zone is enough, so a piece leaving the zone may promote as well as one
    // entering it.
    if (!inZone(side, from->m_row) && !inZone(side, to->m_row))
        return false;
    // Where the piece could not move again it promotes without a question.
    return !isDeadRow(side, type, to->m_row);
}

void Shogi::onFooterRowClick(int column)
{
    if (column < 1 || column > HAND_KINDS)
        return;
    // Columns 1 to 7 map to kinds 13 to 19 in hand order, so column 3 is kind 15. Clicking the
    // kind that is already chosen takes the choice back.
    const STONE_TYPE type = column + 12;
    const STONE side = sideToMove();
    if (countParatroup(side, type) <= 0)
        return;
    selectDrops(m_dropType == type ? NO_DROP : type);
    if (m_pBoard)
        m_pBoard->refresh();
}

// Header and footer share one handler, so a click on either acts on the hand of the side to move.
void Shogi::onHeaderRowClick(int column) { onFooterRowClick(column); }

char const* Shogi::getStoneName(STONE side) const { return side == 0 ? "Sente" : "Gote"; }

// Copies the whole record, hands and key included, but no cells. A depth outside 0..21 is ignored
// here and in restPosition alike, so nothing is saved or restored for it.
void Shogi::savePosition(int depth)
{
    if (depth >= 0 && depth < SAVE_SLOTS)
        m_saved[depth] = m_pos;
}

void Shogi::restPosition(int depth)
{
    // Assigning into m_pos keeps the object in place, so the m_hand reference stays valid and
    // shows the restored hands.
    if (depth >= 0 && depth < SAVE_SLOTS)
        m_pos = m_saved[depth];
}

// ---------------------------------------------------------------------------------------
// Start, set-up and options

void Shogi::onInit() { m_pEngine = XEngine::pMe; }

void Shogi::onBoardSetup() { ensureGeometry(); }

void Shogi::onBegin(bool)
{
    ensureGeometry();
    m_pos.clear();
    for (int c = 0; c < COLS; ++c) {
        m_pos.put(c, 0, BACK_ROW[c]);
        m_pos.put(8 * COLS + c, 1, BACK_ROW[c]);
        m_pos.put(2 * COLS + c, 0, PAWN);
        m_pos.put(6 * COLS + c, 1, PAWN);
    }
    // The armies are half-turn images of each other, so the bishop and rook swap files between the
    // sides: side 0 has them at cells 10 and 16, side 1 at 70 and 64. The back row is symmetric
    // and needs no reversal.
    m_pos.put(1 * COLS + 1, 0, BISHOP);
    m_pos.put(1 * COLS + 7, 0, ROOK);
    m_pos.put(7 * COLS + 1, 1, ROOK);
    m_pos.put(7 * COLS + 7, 1, BISHOP);
    cellsFromRecord();
    m_startKey = m_pos.m_key;
    m_dropType = NO_DROP;
    m_moveKind = MOVES_FROM_TO;
    // Drops any kind announced before the new game, so it cannot affect the first move.
    m_pendingExplicit = false;
}

bool Shogi::isSetupModeDone()
{
    // A position from the cells: its hands are empty, and it must be one the rules allow.
    if (!m_pBoard || m_pBoard->m_count != CELLS)
        return false;
    ensureGeometry();
    // The position is collected in a local record, and m_pos takes it over only after the last
    // test. Since p starts cleared, accepting it also empties both hands.
    Position p;
    p.clear();
    int pawns[2][COLS] = {};
    for (int i = 0; i < CELLS; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if ((c.m_stone != 0 && c.m_stone != 1) || !isShogiType(c.m_type))
            return false;
        // m_king stays negative until put() places a king, so a second king of the same side is
        // caught here, along with a piece that could never move from its row.
        if ((c.m_type == KING && p.m_king[c.m_stone] >= 0) || isDeadRow(c.m_stone, c.m_type, c.m_row))
            return false;
        // The count is read before it is raised: the first pawn on a file sees 0 and passes, the
        // second sees 1 and refuses the position. Promoted pawns have another type and are not
        // counted.
        if (c.m_type == PAWN && pawns[c.m_stone][c.m_col]++)
            return false;
        p.put(i, c.m_stone, c.m_type);
    }
    m_startKey = p.m_key;
    const STONE side = m_pBoard->m_setupState == 1 ? (m_pBoard->m_setupSide == 1 ? 1 : 0) : sideToMove();
    // Both kings must be present, and the side that is not to move may not be in check, since its
    // king could then be captured at once.
    if (p.m_king[0] < 0 || p.m_king[1] < 0 || p.inCheck(side ^ 1))
        return false;
    m_pos = p;
    return true;
}

void Shogi::saveGameAttr() const { zu::savePieceSet(*this); }

void Shogi::loadGameAttr(char const* name, char const* value) { zu::loadPieceSet(*this, name, value); }

MyMenuP* Shogi::getGameMenu()
{
    // The pictures shown under the pointer: the general of each of the two shogi sets.
    static char const* const hover[zu::PIECE_SETS] = {"gk", "gk_e", nullptr};
    return zu::pieceSetMenu(*this, m_menuBuilt, hover);
}

int Shogi::onCommand(int, MenuItem* item) { return zu::choosePieceSet(*this, item); }

// ---------------------------------------------------------------------------------------
// Perft

std::uint64_t Shogi::perftTurns(STONE side, int depth)
{
    ensureGeometry();
    // Counts from the live record, and a side other than 1 is taken as 0.
    return m_pos.perft(side == 1 ? 1 : 0, depth);
}

bool Shogi::setPerftText(char const* text, STONE& side, std::string& why)
{
    // Loads into the game itself, so a successful call replaces the position being played. The
    // side is read back only after that, since loadSFEN sets it on the engine.
    if (!loadSFEN(text ? text : "", &why))
        return false;
    side = sideToMove();
    return true;
}
