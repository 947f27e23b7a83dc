/*
 * Plays Chad, a chess variant with walled castles, and keeps the board, the king cells and an
 * incremental position key in step. Moves come from targets(), are tried with make, tested for an
 * attacked king and a repeated position, and taken back with unmake. onMove runs the same tests
 * again, writes the resulting key into the engine's history and scores classified moves, following
 * captures with qsearch. repeats() reads that history, so a move's key must be stored before later
 * positions are tested. Every change of a piece has to go through make and unmake, or be followed
 * by a full getHashKey.
 */
#include "engine/games/chad/chad.h"

#include <algorithm>
#include <cassert>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// Indexed by 20 minus the level, so the first entry belongs to level 20 and the last to level 12.
const int SEARCH_WIDTH[9] = {50, 50, 40, 40, 40, 30, 30, 8, 4};
// The four straight directions come first and the four diagonals last. targets and isAttacked rely
// on this order to tell rook lines from queen lines.
const int DR8[8] = {-1, 1, 0, 0, -1, -1, 1, 1};
const int DC8[8] = {0, 0, -1, 1, -1, 1, -1, 1};
const int KNIGHT[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
// Mixed into the key when side 1 is to move, so that one arrangement of pieces gives two different
// keys.
constexpr std::uint64_t SIDE_KEY = 0x9e3779b97f4a7c15ull;
constexpr int QSEARCH_DEPTH = 5;
constexpr double WIN_SCORE = 30000000.0;

int ownCastle(STONE s) { return s == 0 ? 1 : 2; }
int enemyCastle(STONE s) { return s == 0 ? 2 : 1; }
// The wall around the enemy's castle, from which side s captures: zone 4 for side 0, zone 3 for
// side 1.
int enemyWall(STONE s) { return s == 0 ? 4 : 3; }

}  // namespace

Chad::Chad()
{
    m_gameCode = 289;
    m_rows = SIZE;
    m_cols = SIZE;
    m_gameGroup = group_CHESS;
    m_name = MSG_GAME_CHAD;
    m_levelCount = 6;
    m_moveKind = MOVES_FROM_TO;
    m_pieceFamily = PIECES_CHESS;
    m_infoType = KING;  // the sides are shown by their kings
    m_notation = NOTATION_ALGEBRAIC;
    m_depthOffset = 1;
    m_cellMarkStyle = CELL_MARK_SMALL_SQUARE;
    m_markStyle = MARK_TARGETS;
    m_occupiedTarget = true;
    m_opponentTarget = true;
    m_rulesKey = "chad_move";
    m_infoKey = "chad_history";
    m_goalKey = "chad_goal";
    m_helpPage = "chad";
    m_webSearch = "Chad_(chess_variant";
    m_wikiPage = "Chad_(chess_variant)";
    m_firstSetupType = ROOK;  // a set-up click goes rook, queen, king, then the other side
    m_lastSetupType = KING;
    setDefaultEvaluationValues(-1);
}

void Chad::setDefaultEvaluationValues(int side)
{
    // The order matters: setEV reads these weights by position, not by name.
    zu::resetWeights(*this, side,
                     {{"Total rooks", 10.0},
                      {"Total queens", 25.0},
                      {"Total rooks on border", 2.0},
                      {"Total queens on border", 4.0}});
}

void Chad::setEV(int side)
{
    const int s = side == 1 ? 1 : 0;
    // With fewer than four attributes the previous weights stay in force.
    if (m_vecEAttributes.size() >= 4) {
        m_rook = m_vecEAttributes[0].m_value[s];
        m_queen = m_vecEAttributes[1].m_value[s];
        m_rookWall = m_vecEAttributes[2].m_value[s];
        m_queenWall = m_vecEAttributes[3].m_value[s];
    }
}

void Chad::onInit() { m_engine = XEngine::pMe; }

int Chad::zone(int cell)
{
    // The table is built on the first call and shared from then on. A cell off the board is in
    // zone 0, so callers need no range check.
    static const std::vector<int> table = [] {
        std::vector<int> t(SIZE * SIZE);
        for (int i = 0; i < SIZE * SIZE; ++i)
            t[i] = zoneOf(i);
        return t;
    }();
    return cell >= 0 && cell < SIZE * SIZE ? table[cell] : 0;
}

int Chad::zoneOf(int cell)
{
    const int r = cell / SIZE, c = cell % SIZE;
    if (r >= 2 && r <= 4 && c >= 2 && c <= 4)
        return 1;
    if (r >= 7 && r <= 9 && c >= 7 && c <= 9)
        return 2;
    // A wall is the 12 cells that touch a castle side. The diagonal corners, such as row 1 column
    // 1, belong to no zone.
    if (((r == 1 || r == 5) && c >= 2 && c <= 4) || ((c == 1 || c == 5) && r >= 2 && r <= 4))
        return 3;
    if (((r == 6 || r == 10) && c >= 7 && c <= 9) || ((c == 6 || c == 10) && r >= 7 && r <= 9))
        return 4;
    return 0;
}

void Chad::onBegin(bool)
{
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_mark = zone(i) >= 3 ? 1 : 0;
        // Only the castle of side 0 is walked; side 1 is its half-turn image. Cell 39 (row 3,
        // column 3) holds one king and cell 143 - 39 = 104 (row 8, column 8) the other.
        if (zone(i) == 1) {
            const bool king = i == 3 * SIZE + 3;
            c.m_stone = 0;
            c.m_type = king ? KING : ROOK;
            CELL& mirror = m_pBoard->m_cells[SIZE * SIZE - 1 - i];
            mirror.m_stone = 1;
            mirror.m_type = king ? KING : ROOK;
        }
    }
    m_king[0] = 3 * SIZE + 3;
    m_king[1] = SIZE * SIZE - 1 - m_king[0];
    // Computed once the pieces stand; from here make and unmake update it. Side 0 moves first,
    // hence positionKey(0).
    m_key = getHashKey();
    m_startKey = positionKey(0);
}

bool Chad::isSetupModeDone()
{
    // zone and the line scans assume 144 cells, so another board size is refused before anything
    // is read.
    if (!m_pBoard || m_pBoard->m_count != SIZE * SIZE)
        return zu::refuseSetup(*this, "the Chad board is not set up");
    int kings[2] = {0, 0}, kingCell[2] = {-1, -1}, others[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.isFree())
            continue;
        const STONE s = c.m_stone;
        if ((s != 0 && s != 1) || (c.m_type != ROOK && c.m_type != QUEEN && c.m_type != KING))
            return zu::refuseSetup(*this,
                                   "only rooks, queens and kings go on the board, not at " + zu::cellName(*this, i));
        if (c.m_type == KING) {
            ++kings[s];
            kingCell[s] = i;
            if (zone(i) != ownCastle(s))
                return zu::refuseSetup(*this, zu::sideName(*this, s) + "'s king stands outside its castle, at " +
                                                  zu::cellName(*this, i));
        } else {
            ++others[s];
            if (c.m_type == ROOK && zone(i) == enemyCastle(s))
                return zu::refuseSetup(*this, "a rook in the enemy castle is a queen, at " + zu::cellName(*this, i));
        }
    }
    // Checked before the attack test, which needs a valid king cell for the waiting side.
    for (STONE s = 0; s < 2; ++s) {
        if (kings[s] != 1)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + (kings[s] ? " has two kings" : " has no king"));
        if (others[s] > 8)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + " has more than eight rooks and queens");
    }
    // If the side that is not to move were attacked, its king could be captured at once.
    const STONE waiting = otherSide(zu::setupSideToMove(*this));
    if (isAttacked(kingCell[waiting], waiting))
        return zu::refuseSetup(*this, zu::sideName(*this, waiting) + "'s king is attacked, with " +
                                          zu::sideName(*this, otherSide(waiting)) + " to move");
    return true;
}

void Chad::onSetupModeEnd()
{
    // The kings may have been placed anywhere in their castles, so their cells are found again
    // before the move and attack tests use them.
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if ((c.m_stone == 0 || c.m_stone == 1) && c.m_type == KING)
            m_king[c.m_stone] = i;
    }
    const STONE s = zu::setupSideToMove(*this);
    m_key = getHashKey();
    m_startKey = positionKey(s);
    // A negative count makes the next repeats() call forget the previous game's positions.
    m_seenCount = -1;
    // A side to move without a move: mated it has lost, otherwise the game is drawn.
    if (!hasLegalMove(s))
        zu::endSetupAtOnce(*this, isAttacked(m_king[s], s) ? MOVE_LOST : MOVE_DRAWN, s);
}

std::uint64_t Chad::positionKey(STONE toMove) const { return m_key ^ (toMove == 1 ? SIDE_KEY : 0); }

// XORs the piece on a cell into the key or out of it, as the two are the same operation. Call it
// before a cell changes and again afterwards; a free cell leaves the key alone.
void Chad::toggle(int cell)
{
    CELL const& c = m_pBoard->m_cells[cell];
    if ((c.m_stone == 0 || c.m_stone == 1) && c.m_type >= 0 && c.m_type < STONE_TYPE_COUNT)
        m_key ^= g_myHashKeys[cell][g_hashIndex[c.m_stone][c.m_type]];
}

// Writes the target cells to `out` and returns their number; an empty cell gives 0. The caller
// still has to test the own king and repetition.
int Chad::targets(int from, int* out) const
{
    int n = 0;
    CELL const& p = m_pBoard->m_cells[from];
    const STONE s = p.m_stone;
    if (s != 0 && s != 1)
        return 0;
    const int r = from / SIZE, c = from % SIZE;
    auto inside = [](int rr, int cc) { return rr >= 0 && cc >= 0 && rr < SIZE && cc < SIZE; };
    if (p.m_type == KING) {
        auto add = [&](int rr, int cc) {
            if (!inside(rr, cc))
                return;
            const int t = rr * SIZE + cc;
            // King steps and knight jumps are both cut to the own castle: the centre reaches 8
            // cells, a corner 3 + 2 = 5. The king may capture an intruder there.
            if (zone(t) == ownCastle(s) && m_pBoard->m_cells[t].m_stone != s)
                out[n++] = t;
        };
        for (int d = 0; d < 8; ++d)
            add(r + DR8[d], c + DC8[d]);
        for (auto const& k : KNIGHT)
            add(r + k[0], c + k[1]);
        return n;
    }
    // A rook takes the first four directions, a queen all eight.
    const int directions = p.m_type == QUEEN ? 8 : 4;
    const bool onWall = zone(from) == enemyWall(s);
    for (int d = 0; d < directions; ++d)
        for (int rr = r + DR8[d], cc = c + DC8[d]; inside(rr, cc); rr += DR8[d], cc += DC8[d]) {
            const int t = rr * SIZE + cc;
            const STONE at = m_pBoard->m_cells[t].m_stone;
            if (at == STONE_FREE) {
                out[n++] = t;
                continue;
            }
            // The first piece met ends the line. It is a target only if it is an enemy in its
            // castle and the capturing piece stands on that castle's wall, so elsewhere pieces
            // merely block each other.
            if (at == otherSide(s) && onWall && zone(t) == enemyCastle(s))
                out[n++] = t;
            break;
        }
    return n;
}

// A king is attacked by an enemy rook or queen that could capture it: one standing on this
// castle's wall with a clear line to the king (a queen also along a diagonal).
bool Chad::isAttacked(int king, STONE s) const
{
    // Looks outwards from the king instead of generating enemy moves, so one scan of eight lines
    // is enough. The first piece on a line decides it, whether it attacks or shields.
    const int r = king / SIZE, c = king % SIZE;
    const STONE o = otherSide(s);
    for (int d = 0; d < 8; ++d)
        for (int rr = r + DR8[d], cc = c + DC8[d]; rr >= 0 && cc >= 0 && rr < SIZE && cc < SIZE;
             rr += DR8[d], cc += DC8[d]) {
            CELL const& at = m_pBoard->m_cells[rr * SIZE + cc];
            if (at.isFree())
                continue;
            if (at.m_stone == o && zone(rr * SIZE + cc) == enemyWall(o) &&
                (at.m_type == QUEEN || (at.m_type == ROOK && d < 4)))
                return true;
            break;
        }
    return false;
}

// Plays the move on the board without any legality test. The returned Undo is needed to take it
// back, and moves must be taken back in reverse order.
Chad::Undo Chad::make(int to, int from)
{
    CELL& t = m_pBoard->m_cells[to];
    CELL& f = m_pBoard->m_cells[from];
    Undo u{t.m_stone, t.m_type, f.m_type};
    // The old contents of both cells leave the key before they are overwritten; the new piece
    // enters it below.
    toggle(to);
    toggle(from);
    const STONE s = f.m_stone;
    t.m_stone = s;
    // A rook on the enemy wall that takes a rook in the castle becomes a queen. With the default
    // weights that gains 10 for the capture and 25 - 12 for the change, 23 in all.
    t.m_type = f.m_type != KING && zone(to) == enemyCastle(s) ? QUEEN : f.m_type;
    f.m_stone = STONE_FREE;
    f.m_type = 0;
    if (t.m_type == KING)
        m_king[s] = to;
    toggle(to);
    return u;
}

void Chad::unmake(int to, int from, Undo const& u)
{
    CELL& t = m_pBoard->m_cells[to];
    CELL& f = m_pBoard->m_cells[from];
    // The side is read before the cell gets its old contents back, since afterwards it would be
    // that of the captured piece or none.
    const STONE s = t.m_stone;
    toggle(to);
    f.m_stone = s;
    // The type comes from the Undo because the piece may have been promoted on arrival.
    f.m_type = u.fromType;
    t.m_stone = u.toStone;
    t.m_type = u.toType;
    if (u.fromType == KING)
        m_king[s] = from;
    toggle(to);
    toggle(from);
}

// The set of earlier keys is extended as the game goes on rather than rebuilt for each question.
bool Chad::repeats(std::uint64_t key) const
{
    if (!m_engine)
        return false;
    // Keys hold the side to move, so any earlier equal key is the same position.
    const int index = std::min(std::max(m_engine->m_moveIndex, 0), XEngine::HISTORY_SIZE);
    // A smaller index means moves were taken back, as happens throughout a search, and keys cannot
    // be removed one by one. The set then starts again from the starting position.
    if (index < m_seenCount || m_seenCount < 0 || m_seenStart != m_startKey) {
        m_seen.clear();
        m_seen.insert(m_startKey);
        m_seenStart = m_startKey;
        m_seenCount = 0;
    }
    // Takes in the entries before the current index. The entry at the index belongs to the move
    // being tried and stays out.
    for (; m_seenCount < index; ++m_seenCount)
        m_seen.insert(m_engine->m_history[m_seenCount].key);
    return m_seen.count(key) > 0;
}

void Chad::legalMoves(STONE s, zu::MoveList& out) const
{
    // The board is changed for each trial and restored before the next, so the method leaves the
    // position as it found it.
    Chad& self = const_cast<Chad&>(*this);
    int t[MAX_TARGETS];
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        if (m_pBoard->m_cells[i].m_stone != s)
            continue;
        for (int k = 0, n = targets(i, t); k < n; ++k) {
            const Undo u = self.make(t[k], i);
            // After the move the other side is to move, so its key is the one to compare. The king
            // test comes first and spares the lookup when it fails.
            const bool ok = !isAttacked(m_king[s], s) && !repeats(positionKey(otherSide(s)));
            self.unmake(t[k], i, u);
            if (ok) {
                out.add(t[k], i);
                if (out.full())
                    return;
            }
        }
    }
}

bool Chad::hasLegalMove(STONE s) const
{
    GAMEMOVE first;
    // Room for a single move makes legalMoves stop at the first legal one.
    zu::MoveList moves(&first, 1);
    legalMoves(s, moves);
    return !moves.empty();
}

// Material from the viewpoint of side `a`, with kings left out. With the default weights, a rook
// on the enemy wall against a queen off it gives 12 - 25 = -13.
double Chad::evaluate(STONE a) const
{
    double v = 0.0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if ((c.m_stone != 0 && c.m_stone != 1) || c.m_type == KING)
            continue;
        const bool wall = zone(i) == enemyWall(c.m_stone);
        const double w = c.m_type == QUEEN ? m_queen + (wall ? m_queenWall : 0) : m_rook + (wall ? m_rookWall : 0);
        v += c.m_stone == a ? w : -w;
    }
    return v;
}

double Chad::qsearch(int depth, double alpha, double beta, STONE s)
{
    // Step 1. Standing pat.
    const double stand = evaluate(s);
    // The side need not capture, so its present value is a lower bound. Reaching beta already
    // settles the node.
    if (depth <= 0 || stand >= beta)
        return stand;
    // Step 2. The captures: the king's inside its castle, then those of the pieces on the
    // enemy wall, the only cells a rook or queen captures from.
    std::pair<int, int> moves[MAX_CHAD_MOVES];
    int n = 0;
    // No repetition test is needed for these moves: a capture leaves fewer pieces than any earlier
    // position of the game had.
    auto addCaptures = [&](int from) {
        int t[MAX_TARGETS];
        for (int k = 0, count = targets(from, t); k < count; ++k)
            if (!m_pBoard->m_cells[t[k]].isFree()) {
                assert(n < MAX_CHAD_MOVES);
                moves[n++] = {t[k], from};
            }
    };
    addCaptures(m_king[s]);
    for (int i = 0; i < m_pBoard->m_count; ++i)
        if (zone(i) == enemyWall(s) && m_pBoard->m_cells[i].m_stone == s)
            addCaptures(i);
    // Step 3. Each capture that leaves the own king safe, answered by the other side's.
    double best = std::max(stand, alpha);
    const int kings[2] = {m_king[0], m_king[1]};
    const std::uint64_t key = m_key;
    for (int k = 0; k < n; ++k) {
        const auto [to, from] = moves[k];
        const Undo u = make(to, from);
        const bool safe = !isAttacked(m_king[s], s);
        // The reply is valued for the other side, so the sign and both bounds are reversed. An
        // unsafe capture gets a dummy 0 that is skipped below.
        const double value = safe ? -qsearch(depth - 1, -beta, -best, otherSide(s)) : 0.0;
        unmake(to, from, u);
        m_king[0] = kings[0];
        m_king[1] = kings[1];
        m_key = key;
        if (!safe)
            continue;
        if (value >= beta)
            return value;
        best = std::max(best, value);
    }
    return best;
}

MoveCode Chad::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !to || !from)
        return MOVE_REJECTED;
    const STONE s = from->m_stone;
    if ((s != 0 && s != 1) || (m_engine && s != m_engine->m_side))
        return MOVE_REJECTED;
    int t[MAX_TARGETS];
    const int n = targets(from->m_index, t);
    // Restricts the move to the piece's own movement rules before make, which checks nothing
    // itself.
    if (std::find(t, t + n, to->m_index) == t + n)
        return MOVE_REJECTED;
    const bool capture = !to->isFree();
    const int kings[2] = {m_king[0], m_king[1]};
    // The move is made first because both the king test and the key need the resulting position. A
    // refusal takes it back.
    const Undo u = make(to->m_index, from->m_index);
    const STONE o = otherSide(s);
    const std::uint64_t key = positionKey(o);
    // Its own king left attacked, or a position that stood on the board before: refused.
    if (isAttacked(m_king[s], s) || repeats(key)) {
        unmake(to->m_index, from->m_index, u);
        return MOVE_REJECTED;
    }
    MoveCode code = MOVE_DONE;
    // No legal reply wins if the king is attacked and draws otherwise. Replies that would repeat a
    // position count as illegal here, so repetition can bring about either result.
    if (!hasLegalMove(o))
        code = isAttacked(m_king[o], o) ? MOVE_WON : MOVE_DRAWN;
    // Stored after the reply test, which loses nothing: a reply changes the side to move and so
    // cannot produce this key.
    if (m_engine)
        m_engine->m_history[std::min(std::max(m_engine->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = key;
    if (type == MOVE_CLASSIFY) {
        // A capture is valued by the exchange that can follow it.
        m_moveValue = capture ? -qsearch(QSEARCH_DEPTH, -WIN_SCORE, WIN_SCORE, o) : evaluate(s);
        // Classification leaves the board as it was; a searched or real move stays on it.
        unmake(to->m_index, from->m_index, u);
        m_king[0] = kings[0];
        m_king[1] = kings[1];
        return code;
    }
    return code;
}

int Chad::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_engine)
        return 0;
    zu::MoveList moves = m_engine->levelMoves(m_engine->m_searchLevel);
    legalMoves(side, moves);
    // The empty list is told apart here as mate or a draw, since a count of 0 could not say which.
    if (moves.empty())
        return isAttacked(m_king[side], side) ? LIST_LOST : LIST_DRAWN;
    return zu::classifyMoves(*m_engine, *m_pBoard, list, moves);
}

int Chad::onSelectCell(CELL* cell, STONE s)
{
    if (!m_pBoard)
        return 0;
    zu::markPieceTargets(*this, s, false, cell);
    return 0;
}

// Saves the key and the kings but not the cells. The set of seen keys needs no saving, as
// repeats() rebuilds it when the move index drops.
void Chad::savePosition(int level)
{
    m_savedKey[level] = m_key;
    m_saved[level][0] = m_king[0];
    m_saved[level][1] = m_king[1];
}

void Chad::restPosition(int level)
{
    m_key = m_savedKey[level];
    m_king[0] = m_saved[level][0];
    m_king[1] = m_saved[level][1];
}

int Chad::getMaxMovesForSearch(int level) const
{
    const int i = 20 - level;
    // Level 13 gives index 7 and a width of 8. Levels below 12 or above 20 fall outside the table
    // and get 2.
    return i >= 0 && i < 9 ? SEARCH_WIDTH[i] : 2;
}

std::uint64_t Chad::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
