/*
 * Plays a capture game of three pieces against many on a 25-cell board: sets it up, lists and
 * judges moves, and scores positions for the search. The board holds the stones, while the soldier
 * count, musketeer cells and hash key are kept beside it; rebuild derives these from the board,
 * and onMove updates them step by step. Judging a move with MOVE_CLASSIFY plays it on the board,
 * scores it and takes it back, while the other move types keep it. The scoring hands the
 * musketeers' cells to checkGroups through setAfterMove, which must come first.
 */
#include "engine/games/musketeers/musketeers.h"

#include <algorithm>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/hashKeys.h"
#include "engine/perft.h"
#include "engine/plainGame.h"

namespace {

// The two stone values double as side numbers, so the methods compare a side directly with a
// cell's stone.
constexpr STONE MUSKETEER = 0;
constexpr STONE SOLDIER = 1;

}  // namespace

Musketeers::Musketeers()
{
    m_againIsPass = true;  // soldiers without a step pass
    m_gameCode = 212;
    m_rows = m_cols = 5;
    m_gameGroup = group_UNEQUAL_FORCE;
    m_name = MSG_GAME_MUSKETEERS;
    m_dimension = 4;
    m_moveKind = MOVES_FROM_TO;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_pieceFamily = PIECES_MUSKETEERS;
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 9;
    // Steps are orthogonal and a row counts the same as a column, so mirroring or transposing the
    // board changes nothing in the rules.
    m_mirrorRows = m_mirrorCols = m_transpose = true;
    m_markStyle = MARK_TARGETS;
    m_useTT = true;
    m_rulesKey = "musketeers_move";
    m_infoKey = "musketeers_history";
    m_goalKey = "musketeers_goal";
    m_helpPage = "musketeers";
    m_webSearch = "3 musketeers gamut";
}

char const* Musketeers::getStoneName(STONE side) const
{
    return side == 0 ? "Musketeers" : side == 1 ? "Soldiers" : "";
}

void Musketeers::onInit() { m_engine = XEngine::pMe; }

// Keeps only the counters beside the board, not the stones. Levels outside the array are ignored,
// here and in restPosition.
void Musketeers::savePosition(int level)
{
    if (level >= 0 && level < XEngine::LEVELS)
        m_saved[level] = {m_soldiers, {m_musketeers[0], m_musketeers[1], m_musketeers[2]}, m_key};
}

void Musketeers::restPosition(int level)
{
    if (level < 0 || level >= XEngine::LEVELS)
        return;
    Saved const& s = m_saved[level];
    m_soldiers = s.soldiers;
    std::copy(s.musketeers, s.musketeers + 3, m_musketeers);
    m_key = s.key;
}

// Fills the board with soldiers, then puts musketeers on the first, middle and last cells: 0, 12
// and 24 of 25, which leaves 22 soldiers. The closing rebuild needs the finished board.
void Musketeers::onBegin(bool)
{
    m_engine = XEngine::pMe;
    BaseBoard& b = *m_pBoard;
    for (int i = 0; i < b.m_count; ++i) {
        b.m_cells[i].m_stone = SOLDIER;
        b.m_cells[i].m_type = 0;
    }
    for (int i : {0, b.m_count / 2, b.m_count - 1})
        b.m_cells[i].m_stone = MUSKETEER;
    rebuild();
}

// The soldier count and the musketeers' cells (in cell order) follow the board.
void Musketeers::rebuild()
{
    m_soldiers = 0;
    int k = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        if (s == SOLDIER)
            ++m_soldiers;
        else if (s == MUSKETEER && k < 3)
            m_musketeers[k++] = i;
    }
    m_key = getHashKey();
}

bool Musketeers::stateAgrees() const
{
    int soldiers = 0, k = 0;
    int cells[3] = {-1, -1, -1};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        STONE const s = m_pBoard->m_cells[i].m_stone;
        soldiers += s == SOLDIER;
        if (s == MUSKETEER && k < 3)
            cells[k++] = i;
    }
    // onMove updates a musketeer's slot in place, so the kept cells can lose their cell order. A
    // sorted copy is compared with the scan, which runs in ascending order: slots 12, 3, 20 match
    // cells 3, 12, 20.
    int kept[3] = {m_musketeers[0], m_musketeers[1], m_musketeers[2]};
    std::sort(kept, kept + 3);
    return soldiers == m_soldiers && k == 3 && std::equal(cells, cells + 3, kept) && m_key == getHashKey();
}

bool Musketeers::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != 25)
        return false;
    int musketeers = 0;
    for (int i = 0; i < 25; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone != MUSKETEER && c.m_stone != SOLDIER && c.m_stone != STONE_FREE)
            return zu::refuseSetup(*this, "Only musketeers and soldiers go on the board, not what stands on " +
                                              zu::cellName(*this, i));
        c.m_type = 0;
        musketeers += c.m_stone == MUSKETEER;
    }
    if (musketeers != 3)
        return zu::refuseSetup(*this, "There are three musketeers, not " + std::to_string(musketeers));
    // The line test below reads m_musketeers, so the kept state is refreshed first. It therefore
    // follows the board even when the setup is then refused.
    rebuild();
    // Musketeers already in one row or column: the soldiers have won.
    CELL const* m[3] = {&m_pBoard->m_cells[m_musketeers[0]], &m_pBoard->m_cells[m_musketeers[1]],
                        &m_pBoard->m_cells[m_musketeers[2]]};
    const bool row = m[0]->m_row == m[1]->m_row && m[1]->m_row == m[2]->m_row;
    const bool col = m[0]->m_col == m[1]->m_col && m[1]->m_col == m[2]->m_col;
    if (row || col)
        return zu::refuseSetup(*this, "The musketeers stand in one line: the soldiers have already won");
    if (m_soldiers == 0)
        return zu::refuseSetup(*this, "At least one soldier is needed");
    return true;
}

void Musketeers::onSetupModeEnd() { rebuild(); }

bool Musketeers::soldierNear(int cell) const
{
    CELL const& c = m_pBoard->m_cells[cell];
    for (int d = 0; d < 4; ++d)
        if (c.m_next[d] && c.m_next[d]->m_stone == SOLDIER)
            return true;
    return false;
}

// Scans the whole board instead of using the kept musketeer cells, so the result depends on the
// stones alone. The destination is passed to the list before the source.
void Musketeers::legalMoves(STONE side, zu::MoveList& out) const
{
    if (!m_pBoard)
        return;
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != side)
            continue;
        for (int d = 0; d < 4; ++d) {
            CELL const* n = c.m_next[d];
            if (n && n->m_stone == (side == MUSKETEER ? SOLDIER : STONE_FREE))
                out.add(n->m_index, i);
        }
    }
}

// The stone on the source cell decides which rule applies; whose turn it is plays no part. The row
// and column distances must add up to 1, which rules out diagonals, jumps and staying put.
bool Musketeers::isLegal(int from, int to) const
{
    CELL const* f = m_pBoard ? m_pBoard->cell(from) : nullptr;
    CELL const* t = m_pBoard ? m_pBoard->cell(to) : nullptr;
    if (!f || !t || (f->m_stone != MUSKETEER && f->m_stone != SOLDIER))
        return false;
    if (std::abs(f->m_row - t->m_row) + std::abs(f->m_col - t->m_col) != 1)
        return false;
    return t->m_stone == (f->m_stone == MUSKETEER ? SOLDIER : STONE_FREE);
}

int Musketeers::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    // Old marks are reset before the null check, so a call without a cell still clears the
    // previous selection's targets.
    m_pBoard->setAvailable(CELL_NOT_AVAILABLE, false);
    if (!cell)
        return 0;
    for (int d = 0; d < 4; ++d) {
        CELL* n = cell->m_next[d];
        if (n && ((side == MUSKETEER && n->m_stone == SOLDIER) || (side == SOLDIER && n->m_stone == STONE_FREE)))
            n->m_available = CELL_AVAILABLE;
    }
    return 0;
}

// Checks the move, plays it on the board and works out the result from the mover's point of view.
// MOVE_CLASSIFY then also fills m_forcing, m_moveClass and, while the game goes on, m_moveValue,
// and puts the stones back. Other types update the kept count, cells and key without storing the
// old ones, so undoing them needs restPosition.
MoveCode Musketeers::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    const int piece = m_pBoard ? zu::pieceMover(e, to, from) : -1;
    if (piece < 0 || !isLegal(from->m_index, to->m_index))
        return MOVE_REJECTED;
    const STONE mover = piece;
    BaseBoard& b = *m_pBoard;
    const STONE toStone = to->m_stone;
    const int soldiersBefore = m_soldiers;

    // The musketeers after the move.
    int musk[3] = {m_musketeers[0], m_musketeers[1], m_musketeers[2]};
    int moved = -1;
    if (mover == MUSKETEER) {
        for (int k = 0; k < 3; ++k)
            if (musk[k] == from->m_index)
                moved = k;
        // The source must be one of the kept musketeer cells. The test comes before anything is
        // changed, so a rejected move leaves both the board and the kept state as they were.
        if (moved < 0)
            return MOVE_REJECTED;
        musk[moved] = to->m_index;
    }

    // The key is updated by XOR instead of a rescan: a taken soldier goes out, the mover leaves
    // its old cell and enters the new one. A free target has no key to remove. The result stays
    // local until the move is known to be kept.
    std::uint64_t key = m_key;
    if (toStone == 0 || toStone == 1)
        key ^= g_myHashKeys.key(to->m_index, toStone, 0);
    key ^= g_myHashKeys.key(from->m_index, mover, 0) ^ g_myHashKeys.key(to->m_index, mover, 0);
    // Both cells go on the stack while they still hold the stones from before the move.
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        b.toStack(to);
        b.toStack(from);
    }
    to->m_stone = mover;
    to->m_type = 0;
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    e->m_history[std::min(std::max(e->m_moveIndex, 0), XEngine::HISTORY_SIZE)].key = key;

    // Counts on the position after the move.
    int A = 0, B = 0, single = 0;
    int stuck[3], stuckCount = 0;
    for (int k = 0; k < 3; ++k) {
        CELL const& c = b.m_cells[musk[k]];
        int a = 0;
        for (int d = 0; d < 4; ++d) {
            CELL const* n = c.m_next[d];
            if (!n)
                continue;
            if (n->m_stone == SOLDIER)
                ++a;
            else if (n->m_next[d] && n->m_next[d]->m_stone == SOLDIER)
                ++B;
        }
        A += a;
        single += a == 1;
        if (a == 0)
            stuck[stuckCount++] = k;
    }
    CELL const* m0 = &b.m_cells[musk[0]];
    CELL const* m1 = &b.m_cells[musk[1]];
    CELL const* m2 = &b.m_cells[musk[2]];
    // Summing the three pairwise distances gives twice the gap between the outermost two, whatever
    // the slot order. Rows 0, 2 and 4 give 4 + 2 + 2 = 8. The smaller of R and C is zero exactly
    // when all three share a row or a column.
    const int R = std::abs(m0->m_row - m2->m_row) + std::abs(m1->m_row - m0->m_row) + std::abs(m2->m_row - m1->m_row);
    const int C = std::abs(m0->m_col - m2->m_col) + std::abs(m1->m_col - m0->m_col) + std::abs(m2->m_col - m1->m_col);
    const int spread = std::min(R, C);

    const bool musketeerMoved = mover == MUSKETEER;
    MoveCode code = MOVE_DONE;
    // The order matters: the line is tested first, so a musketeer that takes the last soldier but
    // thereby completes a line still loses. The count from before the move is used because
    // m_soldiers has not been lowered yet.
    if (spread == 0)
        code = musketeerMoved ? MOVE_LOST : MOVE_WON;
    else if (soldiersBefore == 1)
        code = musketeerMoved ? MOVE_WON : MOVE_LOST;
    else if (A == 0)
        code = !musketeerMoved ? MOVE_LOST : (B == 0 ? MOVE_WON : MOVE_DONE);
    if (code == MOVE_DONE && musketeerMoved) {
        // Soldiers with no step left pass: the musketeers move again.
        bool soldierMove = false;
        for (int i = 0; i < b.m_count && !soldierMove; ++i) {
            CELL const& c = b.m_cells[i];
            if (c.m_stone != SOLDIER)
                continue;
            for (int d = 0; d < 4 && !soldierMove; ++d)
                soldierMove = c.m_next[d] && c.m_next[d]->m_stone == STONE_FREE;
        }
        if (!soldierMove)
            code = MOVE_AGAIN;
    }

    // A kept musketeer move is a capture each time, since isLegal lets it step only onto a
    // soldier; hence the count drops by one without a further test.
    if (type != MOVE_CLASSIFY) {
        m_key = key;
        if (musketeerMoved) {
            m_musketeers[moved] = to->m_index;
            --m_soldiers;
        }
        return code;
    }

    setAfterMove(musk);
    // Set when the musketeers have a single capture left between them and the walk along lone
    // chains finds no common line. checkGroups reads the stones as well as m_after, so it has to
    // run before the move is taken back.
    m_forcing = A == 1 && single > 0 && checkGroups(true, nullptr) <= 0 ? 1 : 0;
    m_moveClass = 0;
    if (code == MOVE_DONE || code == MOVE_AGAIN) {
        // Higher is better for the soldiers. The squared spread dominates: 8 costs 6400, 4 costs
        // 1600 and 2 only 400, so closing in on a line outweighs the small terms. Each musketeer
        // without a soldier beside it adds 500.
        double value = -100.0 * spread * spread - A;
        if (single > 0)
            value += 5;
        if (stuckCount >= 2) {
            CELL const& s0 = b.m_cells[musk[stuck[0]]];
            CELL const& s1 = b.m_cells[musk[stuck[1]]];
            if (s0.m_row == s1.m_row || s0.m_col == s1.m_col)
                value += 2000;
        }
        value += 500.0 * stuckCount;
        // The soldiers' chances of driving the three into a line: what each musketeer can
        // reach, and a row or column that meets all three reaches.
        setAfterMove(musk);
        if (checkGroups(false, &value) > 0)
            value += 1000;
        // The score was built from the soldiers' side, so it is negated when a musketeer moved to
        // give the mover's view.
        m_moveValue = musketeerMoved ? -value : value;
    }
    // Only the two stones need putting back here, as this path never touched the kept count, cells
    // or key.
    from->m_stone = mover;
    to->m_stone = toStone;
    return code;
}

int Musketeers::getListMoves(GAMEMOVE* list, STONE side)
{
    XEngine* e = m_engine ? m_engine : XEngine::pMe;
    if (!e || !m_pBoard)
        return 0;
    BaseBoard& b = *m_pBoard;
    int n = 0;
    // Returns true when addMoveToList reports LIST_WON; the loops then stop at once and pass that
    // value on in place of a move count.
    auto offer = [&](CELL* from, CELL* to) {
        n = e->addMoveToList(list, n, to, from, 0);
        return n == LIST_WON;
    };
    if (side == MUSKETEER) {
        // Uses the kept musketeer cells instead of a board scan, so they must agree with the board
        // before a list is asked for.
        for (int k = 0; k < 3; ++k) {
            CELL* c = &b.m_cells[m_musketeers[k]];
            for (int d = 0; d < 4; ++d)
                if (c->m_next[d] && c->m_next[d]->m_stone == SOLDIER && offer(c, c->m_next[d]))
                    return LIST_WON;
        }
        return n;
    }
    bool touching = false;
    for (int k = 0; k < 3; ++k)
        touching = touching || soldierNear(m_musketeers[k]);
    if (touching) {
        for (int i = 0; i < b.m_count; ++i) {
            CELL* c = &b.m_cells[i];
            if (c->m_stone != SOLDIER)
                continue;
            for (int d = 0; d < 4; ++d)
                if (c->m_next[d] && c->m_next[d]->m_stone == STONE_FREE && offer(c, c->m_next[d]))
                    return LIST_WON;
        }
    } else {
        // Only a soldier that comes next to a musketeer keeps the game going.
        for (int k = 0; k < 3; ++k) {
            CELL* m = &b.m_cells[m_musketeers[k]];
            for (int d = 0; d < 4; ++d) {
                CELL* near = m->m_next[d];
                CELL* far = near ? near->m_next[d] : nullptr;
                if (near && far && near->m_stone == STONE_FREE && far->m_stone == SOLDIER && offer(far, near))
                    return LIST_WON;
            }
        }
    }
    return n;
}

// ---------------------------------------------------------------------------------------
// Groups: the soldiers each musketeer reaches

bool Musketeers::createGroup(MusketeersGroup& g, CELL* cell, bool single)
{
    if (g.count >= 25)
        return false;
    g.cells[g.count++] = cell;
    cell->m_group = g.id;
    CELL* next = nullptr;
    for (int d = 0; d < 4; ++d) {
        CELL* n = cell->m_next[d];
        if (!n || n->m_stone == STONE_FREE)
            continue;
        if (n->m_stone == MUSKETEER) {
            // The group's own musketeer sits in cells[0] and may be touched again. Touching
            // another one stops the walk without emptying the group.
            if (n != g.cells[0])
                return false;
            continue;
        }
        if (n->m_stone != SOLDIER || n->m_group == g.id)
            continue;
        if (n->m_group != 0) {
            g.count = 0;  // it meets another musketeer's soldiers
            return false;
        }
        if (!single) {
            if (!createGroup(g, n, false))
                return false;
        } else if (next) {
            return false;  // a lone chain ends where it forks
        } else {
            next = n;
        }
    }
    return !next || createGroup(g, next, true);
}

int Musketeers::checkGroups(bool single, double* value)
{
    if (!m_pBoard)
        return 0;
    BaseBoard& b = *m_pBoard;
    // Marks from an earlier call would look like another group's soldiers, so they are cleared
    // first. Group ids start at 1 because 0 means not yet reached.
    b.setGroupTo(0);
    int valid = 0, S = 0;
    for (int k = 0; k < 3; ++k) {
        MusketeersGroup& g = m_groups[k];
        g.id = k + 1;
        g.musketeer = k;
        g.count = 0;
        g.aligned = false;
        createGroup(g, &b.m_cells[m_after[k]], single);
        // An emptied group falls back to its musketeer's own cell, so the line search below still
        // has a cell to try for each of the three, but it does not count as valid. A musketeer
        // with no soldiers around it is valid and adds nothing to S.
        if (g.count == 0) {
            g.count = 1;  // its musketeer alone
            g.cells[0] = &b.m_cells[m_after[k]];
        } else {
            ++valid;
            S += g.count - 1;
        }
    }
    if (valid == 0 || (single && valid < 3))
        return 0;
    int result = 0, line = -1;
    MusketeersGroup const* G = m_groups;
    // Tries one cell from each group until three share a row or column. The first hit ends the
    // search, and a row is tested before a column.
    for (int i = 0; i < G[0].count && !result; ++i)
        for (int j = 0; j < G[1].count && !result; ++j)
            for (int k = 0; k < G[2].count && !result; ++k) {
                CELL const *x = G[0].cells[i], *y = G[1].cells[j], *z = G[2].cells[k];
                if (x->m_row == y->m_row && y->m_row == z->m_row) {
                    result = 1;
                    line = x->m_row;
                } else if (x->m_col == y->m_col && y->m_col == z->m_col) {
                    result = 2;
                    line = x->m_col;
                }
            }
    if (single && result) {
        for (MusketeersGroup& g : m_groups) {
            CELL const& m = b.m_cells[m_after[g.musketeer]];
            g.aligned = (result == 1 ? m.m_row : m.m_col) == line;
            if (!g.aligned && value)
                *value -= 100.0 * g.count;
        }
    }
    // S counts soldiers without the musketeers. Groups of 4, 3 and 1 cells give S = 3 + 2 + 0 = 5,
    // worth 25 points in the full walk and 50 with single.
    if (value)
        *value += S * (5.0 * single + 5.0);
    return result;
}

// ---------------------------------------------------------------------------------------
// Perft: every step the rules allow is a turn; soldiers without a step pass (one turn).

std::uint64_t Musketeers::perftTurns(STONE side, int depth)
{
    if (!m_engine)
        m_engine = XEngine::pMe;
    // The lambda picks out the soldiers, the one side that can be passed over: onMove returns
    // MOVE_AGAIN only after a musketeer's move.
    return zu::countTurns(*this, side, depth, {zu::AgainMeans::OtherSidePasses}, [](STONE s) { return s == SOLDIER; });
}
