/*
 * Plays Amazons on a 10 by 10 board, where a turn is two half moves of the same side: a queen
 * move, then an arrow from the amazon that moved. m_phase tells which half is due and m_moving
 * which amazon must shoot. getListMoves ranks the half moves and passes them to the engine; onMove
 * carries one out and, when classifying, scores it with countOwnerships and eval and takes it
 * back. The amazon arrays, arrow and free counts and the key mirror the board, so they must change
 * together with it; savePosition and restPosition keep them per search level.
 */
#include "engine/games/amazons/amazons.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

constexpr int SIZES[] = {10, 10, 0, 0};
// Indexed by side, then amazon, then row and column: side 0 starts on rows 0 and 3, side 1 on rows
// 9 and 6.
constexpr int START[2][4][2] = {{{0, 3}, {0, 6}, {3, 0}, {3, 9}}, {{9, 3}, {9, 6}, {6, 0}, {6, 9}}};
constexpr int WEIGHT_COUNT = 16;
constexpr char const* WEIGHT_NAMES[WEIGHT_COUNT] = {"Queen ownerships adjustment",
                                                    "Queen ownerships",
                                                    "Queen ownerships block adjustment",
                                                    "Queen balance",
                                                    "King ownerships  adjustment",
                                                    "King ownerships",
                                                    "King ownerships block adjustment",
                                                    "King balance",
                                                    "My cell only",
                                                    "Inactive amazons",
                                                    "Weak amazons - 1",
                                                    "Weak amazons - 2",
                                                    "Weak amazons - 3",
                                                    "Weak amazons - 4",
                                                    "Total moves",
                                                    "Square balance"};
// Same order as WEIGHT_NAMES and the W_ indices below; an entry moved in one list must move in all
// three.
constexpr double WEIGHT_DEFAULTS[WEIGHT_COUNT] = {10.0, 50.0,  0.2,   1.0,   10.0,  20.0,  -0.05, 1.0,
                                                  25.0, 700.0, 600.0, 500.0, 400.0, 300.0, 1.0,   4.0};
// W_WEAK takes the places 10 to 13, one for each count of free neighbours from 1 to 4, which puts
// W_TOTAL_MOVES at 14 and W_SQUARE at 15, the last of the 16.
enum {
    W_QUEEN_SUM,
    W_QUEEN_BALANCE,
    W_QUEEN_BLOCK,
    W_QUEEN_SPREAD,
    W_KING_SUM,
    W_KING_BALANCE,
    W_KING_BLOCK,
    W_KING_SPREAD,
    W_MY_CELL_ONLY,
    W_INACTIVE,
    W_WEAK,  // four of them
    W_TOTAL_MOVES = W_WEAK + 4,
    W_SQUARE
};
// Candidates searched per level (index 20 - level): the first queen moves and arrows wide,
// the reply's queen moves wider still, then narrowing; once 50 arrows stand, ten a level.
constexpr int BEAM_OPEN[21] = {40, 15, 48, 7, 6, 5, 5, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int BEAM_LATE[21] = {40, 15, 10, 10, 10, 10, 10, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int BEAM_DEEP[21] = {40, 15, 12, 5, 4, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int BEAM_DEEPEST[21] = {16, 6, 6, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int WIDE_LEVELS = 2;  // levels searched with the full widths
constexpr int DEEP_LEVELS = 4;  // levels that keep the first turn's full width
// The weight of a distance d: 2 to the power -d.
constexpr double distanceWeight(int d) { return d <= 0 ? 1.0 : 0.5 * distanceWeight(d - 1); }
// Stands for "not reached". It must stay above every real distance, because the floods and
// countOwnerships tell unreached cells by this value.
constexpr int FAR = 100;

}  // namespace

Amazons::Amazons()
{
    m_gameCode = 53;
    m_rows = m_cols = 10;
    m_sizes = SIZES;
    m_gameGroup = group_STALEMATE;
    m_name = MSG_GAME_AMAZONS;
    m_moveKind = MOVES_FROM_TO;
    m_pieceFamily = PIECES_CHESS;
    m_infoType = AMAZON;
    m_partMark = '/';  // a turn is written as the queen move and its arrow: "d1-d7/d9"
    m_cellMarkStyle = CELL_MARK_NUMBERS;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 6;
    m_depthFactor = 2;
    m_openingsKind = BOOK_THEN_SHARED_SEARCH;
    m_optionsMenu = true;
    m_moveListMenu = true;
    m_useTT = true;
    m_markStyle = MARK_FREE;
    m_rulesKey = "amazon_move";
    m_infoKey = "amazon_history";
    m_goalKey = "amazon_goal";
    m_showStoneTotal = false;  // no piece is ever taken: the end page counts none
    m_helpPage = "amazons";
    m_webSearch = "Amazons Walter Zamkauskas";
    m_wikiPage = "Game_of_the_Amazons";
    // -1 sets both sides; this first call also creates the attribute entries that setEV reads
    // later.
    setDefaultEvaluationValues(-1);
    createOpenings();
}

void Amazons::createOpenings()
{
    // The flag set at the end also keeps BaseGame::isOpenings from loading a book from the store
    // or the resource for this game.
    if (m_openingsLoaded)
        return;
    for (char const* move : {"d1-d7", "d1-d8", "d1-d9"}) {
        std::string name = move;
        // The name is the move without its hyphen and in capitals: "d1-d7" becomes "D1D7". The
        // cast to unsigned char is needed because toupper is undefined for negative values.
        name.erase(name.find('-'), 1);
        for (char& c : name)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Opening(*this, name, move, 0, 0, 1, 0, 16);
    }
    m_openingsLoaded = true;
}

void Amazons::setDefaultEvaluationValues(int side)
{
    // The working weights go back to the defaults whatever the side; the side chooses which stored
    // column is reset: 0 the first, 1 the second, a negative value both. While there are no
    // entries yet, they are created and the side does not matter.
    std::copy(WEIGHT_DEFAULTS, WEIGHT_DEFAULTS + WEIGHT_COUNT, m_weights);
    if (m_vecEAttributes.empty()) {
        for (int i = 0; i < WEIGHT_COUNT; ++i)
            addEA(WEIGHT_NAMES[i], WEIGHT_DEFAULTS[i]);
        return;
    }
    for (int i = 0; i < WEIGHT_COUNT && i < static_cast<int>(m_vecEAttributes.size()); ++i) {
        if (side <= 0)
            m_vecEAttributes[i].m_value[0] = WEIGHT_DEFAULTS[i];
        if (side == 1 || side < 0)
            m_vecEAttributes[i].m_value[1] = WEIGHT_DEFAULTS[i];
    }
}

void Amazons::setEV(int side)
{
    // Brings one side's stored column into the working weights. The factors eval uses follow at
    // the next setForEval.
    for (int i = 0; i < WEIGHT_COUNT && i < static_cast<int>(m_vecEAttributes.size()); ++i)
        m_weights[i] = m_vecEAttributes[i].m_value[side == 1 ? 1 : 0];
}

void Amazons::setForEval()
{
    // Folds the number of arrows into the weights once, so that eval need not do it per move. With
    // the default weights and 10 arrows, queenBalance is 11 * 50 + 10 * 0.2 = 552 and kingSum is
    // 10 - 10 * 0.05 = 9.5. Must run again whenever m_closed or the weights change.
    const double a = m_closed;
    m_factors.queenBalance = (a + 1) * m_weights[W_QUEEN_BALANCE] + a * m_weights[W_QUEEN_BLOCK];
    m_factors.queenSum = m_weights[W_QUEEN_SUM] + a * m_weights[W_QUEEN_BLOCK];
    m_factors.kingBalance = m_weights[W_KING_BALANCE] + a * m_weights[W_KING_BLOCK];
    m_factors.kingSum = m_weights[W_KING_SUM] + a * m_weights[W_KING_BLOCK];
    // From 50 arrows on, the terms for shut-in and weak amazons are divided by arrows + 1: the
    // default 700 for an inactive amazon still counts in full at 49 arrows and drops to about 13.7
    // at 50.
    const double late = m_closed >= 50 ? a + 1 : 1.0;
    m_factors.inactive = m_weights[W_INACTIVE] / late;
    for (int k = 0; k < 4; ++k)
        m_factors.weak[k] = m_weights[W_WEAK + k] / late;
}

void Amazons::onInit()
{
    m_engine = XEngine::pMe;
    m_markStyle = MARK_FREE;
}

int Amazons::getMaxMovesForSearch(int level) const
{
    // The index counts levels down from the root and is held within the 21 table entries. Example
    // at index 2 before the late stage: playing level 1 searches 48 moves, level 3 min(48, 12) =
    // 12, level 5 min(48, 6) = 6. At index 1, level 4 still gets the full 15.
    const int i = std::min(std::max(XEngine::ROOT_LEVEL - level, 0), 20);
    const int width = m_stage == 2 ? BEAM_LATE[i] : BEAM_OPEN[i];
    // Searches of three and four turns keep the first turn's width and narrow the rest; five
    // and six turns narrow the first turn too.
    if (m_level > DEEP_LEVELS)
        return std::min(width, BEAM_DEEPEST[i]);
    return m_level > WIDE_LEVELS && i >= 2 ? std::min(width, BEAM_DEEP[i]) : width;
}

Amazons::Saved Amazons::save() const
{
    // Holds the state kept beside the board, not the cells themselves; whoever loads it must put
    // the cells back as well. The arrays are copied as one run of 2 * 4 values.
    Saved s;
    std::copy(&m_amazons[0][0], &m_amazons[0][0] + 8, &s.amazons[0][0]);
    s.moving = m_moving;
    s.phase = m_phase;
    s.closed = m_closed;
    s.free = m_free;
    s.key = m_key;
    return s;
}

void Amazons::load(Saved const& s)
{
    std::copy(&s.amazons[0][0], &s.amazons[0][0] + 8, &m_amazons[0][0]);
    m_moving = s.moving;
    m_phase = s.phase;
    m_closed = s.closed;
    m_free = s.free;
    m_key = s.key;
}

void Amazons::savePosition(int level)
{
    // A level outside 0 to LEVELS is ignored, here and in restPosition, so the array is not
    // overrun.
    if (level >= 0 && level <= XEngine::LEVELS)
        m_saved[level] = save();
}

void Amazons::restPosition(int level)
{
    if (level >= 0 && level <= XEngine::LEVELS)
        load(m_saved[level]);
}

// ---------------------------------------------------------------------------------------
// Start, set-up, state

void Amazons::onBegin(bool)
{
    m_engine = XEngine::pMe;
    BaseBoard& b = *m_pBoard;
    // Cells that are already closed stay closed, and syncBits below counts them among the arrows.
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_value = 0;
        if (b.m_cells[i].m_stone != STONE_CLOSED) {
            b.m_cells[i].m_stone = STONE_FREE;
            b.m_cells[i].m_type = 0;
        }
    }
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) {
            CELL& c = b.m_cells[b.m_cellAt[START[s][k][0]][START[s][k][1]]];
            c.m_stone = s;
            c.m_type = AMAZON;
            m_amazons[s][k] = c.m_index;
        }
    // The phase must be reset before syncBits, since positionKey inverts the key while an arrow is
    // due; setForEval comes last because it reads the arrow count that syncBits sets.
    m_phase = 0;
    m_moving = 0;
    m_moveValue = 0.0;
    m_stage = 0;
    syncBits();
    setForEval();
}

std::uint64_t Amazons::positionKey() const
{
    // XOR of one key for each amazon and arrow; free cells add nothing. The piece type passed is
    // AMAZON for arrows too, so their own type of 0 has no effect on the key.
    std::uint64_t key = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        if (s == 0 || s == 1 || s == STONE_CLOSED)
            key ^= g_myHashKeys.key(i, s, AMAZON);
    }
    // The arrow still due makes another position than the same cells with the turn over.
    return m_phase ? ~key : key;
}

void Amazons::syncBits()
{
    // Recounts from the cells. The amazon arrays are not touched, so a caller that moved amazons
    // must fill them itself.
    m_closed = m_free = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        m_closed += s == STONE_CLOSED;
        m_free += s == STONE_FREE;
    }
    m_key = positionKey();
}

bool Amazons::stateAgrees() const
{
    // Recomputes counts and key from the board and compares them with the ones onMove keeps up
    // step by step; each array entry must also point at an amazon of its own side. Needs a board.
    int closed = 0, free = 0;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        closed += s == STONE_CLOSED;
        free += s == STONE_FREE;
    }
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 4; ++k) {
            CELL const& c = m_pBoard->m_cells[m_amazons[s][k]];
            if (c.m_stone != s || c.m_type != AMAZON)
                return false;
        }
    return closed == m_closed && free == m_free && m_key == positionKey();
}

// A set-up or stored position: the amazon arrays (in cell order), the counts and the key
// are rebuilt from the board; four amazons a side, each with a free neighbour somewhere.
bool Amazons::isSetupModeDone()
{
    // The distance arrays and the loops over cells are fixed at 100 entries, so no other board
    // size is accepted.
    if (!m_pBoard || m_pBoard->m_count != 100)
        return false;
    int count[2] = {0, 0};
    for (int i = 0; i < 100; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            // Checked before the write below: a fifth amazon would land beyond the four places of
            // its side.
            if (count[c.m_stone] == 4)
                return zu::refuseSetup(*this,
                                       "Each side has four amazons: " + zu::sideName(*this, c.m_stone) + " has more");
            c.m_type = AMAZON;
            m_amazons[c.m_stone][count[c.m_stone]++] = i;
        } else if (c.m_stone == STONE_CLOSED || c.m_stone == STONE_FREE) {
            c.m_type = 0;
        } else {
            return zu::refuseSetup(*this, "Only amazons and arrows go on the board, not what stands on " +
                                              zu::cellName(*this, i));
        }
    }
    for (STONE s = 0; s < 2; ++s)
        if (count[s] != 4)
            return zu::refuseSetup(*this, "Each side has four amazons: " + zu::sideName(*this, s) + " has " +
                                              std::to_string(count[s]));
    // A set-up position starts with a whole turn, so no arrow is due; this has to precede syncBits
    // for the sake of the key.
    m_phase = 0;
    m_moving = 0;
    syncBits();
    // Possible only now, as blockedAmazons looks the amazons up in the arrays filled above.
    for (STONE s = 0; s < 2; ++s)
        if (blockedAmazons(s) == 4)
            return zu::refuseSetup(*this, zu::sideName(*this, s) + "'s amazons cannot move: the game is over");
    return true;
}

void Amazons::onSetupModeEnd()
{
    // A refusal can return before isSetupModeDone reaches its own syncBits, which would leave the
    // counts and the key of the former position.
    if (!isSetupModeDone())
        syncBits();
}

// ---------------------------------------------------------------------------------------
// Rules

int Amazons::queenTargets(CELL const& cell, int* out) const
{
    // Slides in each of the eight directions until a piece, an arrow or the edge, where m_next is
    // null. Nothing limits the writes, so `out` must have room for every target; on an empty 10 by
    // 10 board a central cell has 35.
    int n = 0;
    for (int d = 0; d < 8; ++d)
        for (CELL const* c = cell.m_next[d]; c && c->m_stone == STONE_FREE; c = c->m_next[d])
            out[n++] = c->m_index;
    return n;
}

int Amazons::blockedAmazons(STONE side) const
{
    // A result of 4 means the side cannot move at all, which onMove turns into the end of the
    // game.
    int n = 0;
    for (int k = 0; k < 4; ++k)
        n += !m_pBoard->m_cells[m_amazons[side][k]].isFreeClosedCell();
    return n;
}

int Amazons::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    m_markStyle = MARK_FREE;
    // A queen move takes any of the side's amazons, the arrow only the one that moved.
    zu::markPieceTargets(*this, side, false, side == 0 || side == 1 ? cell : nullptr);
    return 0;
}

void Amazons::onMoveEnd()
{
    // Acts only between the two halves of a turn; after an arrow there is nothing to prepare.
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || m_phase != 1)
        return;
    // After the queen move the moved amazon is chosen: only its arrow targets are marked.
    CELL* amazon = &m_pBoard->m_cells[m_amazons[e->m_side][m_moving]];
    // Presets the source cell of the coming arrow, because onMove rejects an arrow from any amazon
    // but m_moving.
    m_pBoard->m_from = amazon;
    onSelectCell(amazon, e->m_side);
}

MoveCode Amazons::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // Carries out one half move for the engine's side to move. `from` is the amazon's cell in both
    // halves; for an arrow that is the cell it has just moved to. A rejected move leaves board,
    // counts and key unchanged.
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || !to || !from || to->m_stone != STONE_FREE)
        return MOVE_REJECTED;
    const STONE m = e->m_side == 1 ? 1 : 0;
    const STONE o = m ^ 1;
    m_mover = m;
    m_opponent = o;
    // The place of the amazon in its side's array; -1 when `from` holds none of them.
    int k = -1;
    for (int i = 0; i < 4; ++i)
        if (m_amazons[m][i] == from->m_index)
            k = i;
    if (k < 0 || (m_phase == 1 && k != m_moving))
        return MOVE_REJECTED;
    // Replayed and real moves come from outside the move list, so the straight, open line is
    // checked for them. For the search types this is skipped, as queenTargets yields nothing but
    // open lines.
    if (type >= MOVE_REPLAY && !m_pBoard->checkForQueenMove(from, to))
        return MOVE_REJECTED;

    // Taken before the first change, for two uses: undoing a classified move, and telling further
    // down which half was played once m_phase has switched.
    const Saved before = save();
    const bool push = type == MOVE_CLASSIFY || type == MOVE_SEARCH;
    MoveCode code;
    if (m_phase == 0) {
        // The cells go on the change stack before they are altered, so that it receives their old
        // contents.
        if (push) {
            m_pBoard->toStack(to);
            m_pBoard->toStack(from);
        }
        from->m_stone = STONE_FREE;
        from->m_type = 0;
        to->m_stone = m;
        to->m_type = AMAZON;
        m_amazons[m][k] = to->m_index;
        m_moving = k;
        m_phase = 1;
        // The same side goes on with its arrow. The counts stay as they are, since one cell is
        // freed and another taken.
        code = MOVE_AGAIN;
    } else {
        if (push)
            m_pBoard->toStack(to);
        to->m_stone = STONE_CLOSED;
        to->m_type = 0;
        ++m_closed;
        --m_free;
        m_phase = 0;
        code = MOVE_DONE;
    }
    // After the phase switch, because the phase is part of the key.
    m_key = positionKey();
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = m_key;
    // The mover is tested first, so an arrow that shuts in both sides loses for the one who shot
    // it. A queen move cannot block its mover, as the way back is free; it can win at once, with
    // no arrow following.
    if (blockedAmazons(m) == 4)
        code = MOVE_LOST;
    else if (blockedAmazons(o) == 4)
        code = MOVE_WON;

    if (type == MOVE_CLASSIFY) {
        m_moveClass = 0;
        m_forcing = 0;
        // A decided move needs no estimate: its result code says enough, and m_moveValue keeps its
        // former value.
        if (code == MOVE_AGAIN || code == MOVE_DONE) {
            m_moveClass = countOwnerships(before.phase == 1, k);
            m_moveValue = eval();
        }
        // Takes the half move back by hand. A queen move also needs its amazon returned to `from`;
        // then the target is freed and load() restores arrays, phase, counts and key together.
        if (before.phase == 0) {
            from->m_stone = m;
            from->m_type = AMAZON;
        }
        to->m_stone = STONE_FREE;
        to->m_type = 0;
        load(before);
        return code;
    }
    if (type >= MOVE_REPLAY) {
        // The arrow count may have changed, and the factors depend on it.
        setForEval();
        if (m_ownership != 0)
            showOwnership(m);
    }
    return code;
}

// Queen-move distances of the side, 1 to 4, by flooding: each level slides from the cells of
// the level before over free cells no earlier level reached (FAR where none reaches).
void Amazons::queenDistances(STONE side, int* dist) const
{
    // The flood runs while k is below m_queenLimit. A slide passes over cells found on this same
    // level but stops at one from an earlier level; nothing is lost, since the cells behind that
    // one are reached by sliding on from it, no later than now.
    std::fill(dist, dist + 100, FAR);
    int level[2][100], count[2] = {0, 0};
    for (int k = 0; k < 4; ++k)
        level[0][count[0]++] = m_amazons[side][k];
    char reached[100] = {};
    // The two buffers swap roles on every round. A cell enters once, when its distance is still
    // FAR, so 100 places are enough.
    for (int k = 1, cur = 0; k < m_queenLimit && count[cur] > 0; ++k, cur ^= 1) {
        const int next = cur ^ 1;
        count[next] = 0;
        for (int i = 0; i < count[cur]; ++i) {
            CELL const& c = m_pBoard->m_cells[level[cur][i]];
            for (int d = 0; d < 8; ++d)
                for (CELL const* p = c.m_next[d]; p && p->m_stone == STONE_FREE && !reached[p->m_index] &&
                                                  (dist[p->m_index] == FAR || dist[p->m_index] == k);
                     p = p->m_next[d])
                    if (dist[p->m_index] == FAR) {
                        dist[p->m_index] = k;
                        level[next][count[next]++] = p->m_index;
                    }
        }
        // Marked once the whole level is finished, so that cells of one level do not block each
        // other's slides.
        for (int i = 0; i < count[next]; ++i)
            reached[level[next][i]] = 1;
    }
}

// King-step distances of the side, 1 to 9, over free cells.
void Amazons::kingDistances(STONE side, int* dist) const
{
    // The first ring is the free neighbours of the four amazons; the test against 1 keeps a cell
    // beside two amazons from entering twice.
    std::fill(dist, dist + 100, FAR);
    int frontier[2][100], count[2] = {0, 0};
    for (int k = 0; k < 4; ++k) {
        CELL const& c = m_pBoard->m_cells[m_amazons[side][k]];
        for (int d = 0; d < 8; ++d)
            if (CELL const* n = c.m_next[d]; n && n->m_stone == STONE_FREE && dist[n->m_index] != 1) {
                dist[n->m_index] = 1;
                frontier[0][count[0]++] = n->m_index;
            }
    }
    for (int level = 2, cur = 0; level < m_kingLimit && count[cur] > 0; ++level, cur ^= 1) {
        const int next = cur ^ 1;
        count[next] = 0;
        for (int i = count[cur] - 1; i >= 0; --i) {
            CELL const& c = m_pBoard->m_cells[frontier[cur][i]];
            // Cells of earlier rounds have a distance no greater than `level`, so the comparison
            // lets through just the unreached ones.
            for (int d = 0; d < 8; ++d)
                if (CELL const* n = c.m_next[d]; n && n->m_stone == STONE_FREE && dist[n->m_index] > level) {
                    dist[n->m_index] = level;
                    frontier[next][count[next]++] = n->m_index;
                }
        }
    }
}

// The counts of the position after the half move (already on the board and in the amazon
// arrays); `arrow` when the half move was an arrow, `moving` the amazon that moved. Returns
// the move class: 1 for a queen move that shuts its own amazon off while others still play.
int Amazons::countOwnerships(bool arrow, int moving)
{
    Counts& n = m_counts;
    n = Counts();
    const STONE m = m_mover, o = m_opponent;
    int queen[2][100], king[2][100];
    bool movingIsolated = false;
    for (STONE s = 0; s < 2; ++s) {
        // King distances are worked out for arrows alone. After a queen move these arrays stay
        // unset, and the cell loop below must not read them.
        if (arrow)
            kingDistances(s, king[s]);
        queenDistances(s, queen[s]);
        for (int k = 0; k < 4; ++k) {
            CELL const& c = m_pBoard->m_cells[m_amazons[s][k]];
            const int q = c.countQueenMoves(), kings = c.countKingMoves();
            n.totalMoves[s] += q;
            if (kings == 0)
                ++n.inactive[s];
            else if (kings <= 4)
                ++n.weak[s][kings - 1];
        }
    }
    // A second pass, because it needs the distances of both sides. An amazon is isolated when the
    // other side's queen flood reaches none of its free neighbours; the minimum and maximum
    // mobility are taken over the amazons that are not.
    for (STONE s = 0; s < 2; ++s) {
        for (int k = 0; k < 4; ++k) {
            CELL const& c = m_pBoard->m_cells[m_amazons[s][k]];
            bool reached = false;
            for (int d = 0; d < m_dimension && !reached; ++d)
                reached = c.m_next[d] && c.m_next[d]->m_stone == STONE_FREE && queen[s ^ 1][c.m_next[d]->m_index] < FAR;
            if (reached) {
                const int q = c.countQueenMoves(), kings = c.countKingMoves();
                n.queenMin[s] = std::min(n.queenMin[s], q);
                n.queenMax[s] = std::max(n.queenMax[s], q);
                n.kingMin[s] = std::min(n.kingMin[s], kings);
                n.kingMax[s] = std::max(n.kingMax[s], kings);
            } else {
                ++n.isolated[s];
                if (!arrow && s == m && k == moving)
                    movingIsolated = true;
            }
        }
    }
    for (int i = 0; i < 100; ++i) {
        if (m_pBoard->m_cells[i].m_stone != STONE_FREE)
            continue;
        const int a = queen[m][i], b = queen[o][i];
        // Cells equally far from both sides, or reached by neither, count for nobody. If the mover
        // needs 1 move and the other side 3, the balance rises by 1 and the sum by 0.5 - 0.125 =
        // 0.375. A cell only one side reaches also counts as owned by it.
        if (a != b) {
            if (a == FAR) {
                ++n.owned[o];
                --n.queenBalance;
                n.queenSum -= distanceWeight(b);
            } else if (b == FAR) {
                ++n.owned[m];
                ++n.queenBalance;
                n.queenSum += distanceWeight(a);
            } else {
                n.queenBalance += a < b ? 1 : -1;
                n.queenSum += distanceWeight(a) - distanceWeight(b);
            }
        }
        if (!arrow)
            continue;
        const int ka = king[m][i], kb = king[o][i];
        if (ka == kb)
            continue;
        if (ka == FAR) {
            --n.kingBalance;
            n.kingSum -= distanceWeight(kb);
        } else if (kb == FAR) {
            ++n.kingBalance;
            n.kingSum += distanceWeight(ka);
        } else {
            n.kingBalance += ka < kb ? 1 : -1;
            n.kingSum += distanceWeight(ka) - distanceWeight(kb);
        }
    }
    // Counts the quarters of the board in which a side has an amazon, numbered 0 to 3 by row half
    // and column half. In the starting position each side stands in two, so the balance is 0.
    if (m_stage == 0) {
        int squares[2] = {0, 0};
        for (int q = 0; q < 4; ++q)
            for (STONE s = 0; s < 2; ++s) {
                bool meets = false;
                for (int k = 0; k < 4 && !meets; ++k) {
                    CELL const& c = m_pBoard->m_cells[m_amazons[s][k]];
                    meets = (c.m_row < 5 ? 0 : 2) + (c.m_col >= 5 ? 1 : 0) == q;
                }
                squares[s] += meets;
            }
        m_squareBalance = squares[m] - squares[o];
    }
    n.territory = n.owned[m] - n.owned[o];
    // Stage 0 lasts up to 20 arrows, stage 1 from 21 to 49, stage 2 from 50. It is set after the
    // quarter count, which used the stage of the previous call; eval and getMaxMovesForSearch read
    // the new one.
    m_stage = m_closed < 21 ? 0 : m_closed < 50 ? 1 : 2;
    return movingIsolated && n.isolated[m] <= 3 ? 1 : 0;
}

double Amazons::eval() const
{
    Counts const& n = m_counts;
    const STONE m = m_mover, o = m_opponent;
    // Owned cells per isolated amazon, or 0 without any, which avoids a division by zero. At 12
    // cells and 2 isolated amazons it is 6, worth 150 with the default weight of 25.
    auto perIsolated = [&](STONE s) { return n.isolated[s] ? double(n.owned[s]) / n.isolated[s] : 0.0; };
    // The value is from the mover's point of view, higher being better. Territory and mobility are
    // taken as own minus other; inactive and weak amazons the other way round, since they are a
    // handicap.
    double v = n.queenBalance * m_factors.queenBalance + n.queenSum * m_factors.queenSum +
               n.kingBalance * m_factors.kingBalance + n.kingSum * m_factors.kingSum +
               m_weights[W_MY_CELL_ONLY] * (perIsolated(m) - perIsolated(o)) +
               m_factors.inactive * (n.inactive[o] - n.inactive[m]) +
               m_weights[W_TOTAL_MOVES] * (n.totalMoves[m] - n.totalMoves[o]);
    for (int k = 0; k < 4; ++k)
        v += m_factors.weak[k] * (n.weak[o][k] - n.weak[m][k]);
    if (m_stage == 0) {
        v += m_weights[W_QUEEN_SPREAD] * ((n.queenMax[m] - n.queenMin[m]) - (n.queenMax[o] - n.queenMin[o]));
        v += m_weights[W_KING_SPREAD] * ((n.kingMax[m] - n.kingMin[m]) - (n.kingMax[o] - n.kingMin[o]));
        v += m_weights[W_SQUARE] * m_squareBalance;
    }
    return v;
}

int Amazons::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard || (side != 0 && side != 1))
        return 0;
    // The arrow count differs from node to node, so the factors are renewed before the moves are
    // judged.
    setForEval();
    BaseBoard& b = *m_pBoard;
    const STONE o = side ^ 1;
    // Every half move, with a cheap estimate: a queen move by the amazon's freedom where it
    // lands, an arrow by how close it falls to the other side's amazons against its own.
    struct Candidate {
        CELL* from;
        CELL* to;
        int estimate;
        int order;  // place in the generated order: equal estimates keep it
        bool keep;  // next to an amazon of the other side: it may shut that one in
    };
    Candidate all[4 * MAX_QUEEN_TARGETS];
    int count = 0;
    auto nearest = [&](CELL const* c, STONE s) {
        // Distance in king steps as the larger of the row and column gaps, regardless of what
        // stands between.
        int d = 99;
        for (int k = 0; k < 4; ++k) {
            CELL const& a = b.m_cells[m_amazons[s][k]];
            d = std::min(d, std::max(std::abs(a.m_row - c->m_row), std::abs(a.m_col - c->m_col)));
        }
        return d;
    };
    int targets[MAX_QUEEN_TARGETS];
    for (int k = 0; k < 4; ++k) {
        if (m_phase == 1 && k != m_moving)
            continue;
        CELL* from = &b.m_cells[m_amazons[side][k]];
        const int reached = queenTargets(*from, targets);
        // The amazon is lifted off while its targets are rated, so that its old cell counts as
        // free, as it will after the move. It is put back after the loop.
        if (m_phase == 0)
            from->m_stone = STONE_FREE;
        for (int t = 0; t < reached; ++t) {
            CELL* to = &b.m_cells[targets[t]];
            const int toOther = nearest(to, o);
            // An arrow next to the other side and 3 steps from the own amazons gets 2 * 3 - 3 * 1
            // = 3; the reverse gets 2 * 1 - 3 * 3 = -7.
            const int estimate = m_phase == 0 ? to->countQueenMoves() : 2 * nearest(to, side) - 3 * toOther;
            all[count] = {from, to, estimate, count, toOther <= 1};
            ++count;
        }
        if (m_phase == 0)
            from->m_stone = side;
    }
    // Below the first levels only the best of them by the estimate are judged in full: twice
    // as many as the level searches, and after them, in their order, every one that may
    // shut an amazon in.
    const int level = e->m_searchLevel;
    // MIN_JUDGED keeps a narrow level from resting on the rough estimate alone: a width of 2 would
    // otherwise leave 4 moves to judge.
    const int judged = std::max(2 * getMaxMovesForSearch(level), MIN_JUDGED);
    if (level < XEngine::ROOT_LEVEL - 1 && count > judged) {
        // std::sort does not keep equal elements in place; the generated order as second criterion
        // makes the result repeatable.
        std::sort(all, all + count, [](Candidate const& x, Candidate const& y) {
            return x.estimate > y.estimate || (x.estimate == y.estimate && x.order < y.order);
        });
        // Moves the exceptions up behind the best ones within the same array. `kept` never passes
        // `i`, so no entry is overwritten before it has been looked at.
        int kept = judged;
        for (int i = judged; i < count; ++i)
            if (all[i].keep)
                all[kept++] = all[i];
        count = kept;
    }
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n = e->addMoveToList(list, n, all[i].to, all[i].from, 0);
        // A winning move stands alone in the list, so the remaining candidates no longer matter.
        if (n == LIST_WON)
            return LIST_WON;
    }
    return n;
}

// ---------------------------------------------------------------------------------------
// Ownership display

void Amazons::showOwnership(STONE side)
{
    // The side's king-step distance in every cell; 100 where no step reaches, the amazons'
    // and the arrows' cells included.
    int dist[100];
    // Overwrites m_value of all cells; onCommand and onBegin set them back to 0.
    kingDistances(side, dist);
    for (int i = 0; i < 100; ++i)
        m_pBoard->m_cells[i].m_value = dist[i];
}

MyMenuP* Amazons::getGameMenu()
{
    // The items are added on the first call only, as a second round would append them again; the
    // tick marks are renewed on every call.
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_ownershipMenu.m_kind = OWNERSHIP_MENU;
        for (char const* label : {"Nothing", "Ownership", "Range"})
            m_ownershipMenu.addItem(label);
        m_ownershipMenu.addItem(MSG_BACK);
        m_ownershipMenu.addItem(MSG_CANCEL);
        m_gameMenu.addItem("Show ownership", &m_ownershipMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    for (int i = 0; i < 3; ++i)
        m_ownershipMenu.m_items[i].m_selected = i == m_ownership;
    return &m_gameMenu;
}

int Amazons::onCommand(int, MenuItem* item)
{
    if (!item || item->m_menu != &m_ownershipMenu)
        return COMMAND_NOT_MINE;
    // The item lies in the menu's own array, which the check above ensures, so the pointer
    // difference is its index. Positions 3 and 4 are Back and Cancel and change nothing.
    const int position = static_cast<int>(item - m_ownershipMenu.m_items);
    if (position > 2 || position == m_ownership)
        return COMMAND_DONE;
    m_ownership = position;
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    // A choice other than "Nothing" shows the distances of the side to move at once; "Nothing"
    // clears the numbers.
    if (m_ownership != 0 && e)
        showOwnership(e->m_side);
    else
        for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
            m_pBoard->m_cells[i].m_value = 0;
    return COMMAND_DONE;
}

// ---------------------------------------------------------------------------------------
// Perft: a queen move and its arrow are one turn; a side that has lost has no turn.

std::uint64_t Amazons::perftTurns(STONE side, int depth)
{
    // Needed when the count starts without onInit or onBegin having set the engine.
    if (!m_engine)
        m_engine = XEngine::pMe;
    return zu::countTurns(*this, side, depth);
}

void Amazons::legalMoves(STONE side, zu::MoveList& out) const
{
    // Lists half moves, not turns: queen moves of all four amazons, or, while an arrow is due, the
    // arrows of the one that moved. The list is unranked and uncut, unlike that of getListMoves.
    int targets[MAX_QUEEN_TARGETS];
    for (int k = 0; k < 4; ++k) {
        if (m_phase == 1 && k != m_moving)
            continue;
        const int from = m_amazons[side == 1 ? 1 : 0][k];
        for (int t = 0, n = queenTargets(m_pBoard->m_cells[from], targets); t < n; ++t)
            out.add(targets[t], from);
    }
}
