/*
 * Runs a race of knights on an 8 x 8 board: it places the starting triangles, lists the moves,
 * applies them and scores them for the search. getListMoves fills m_stats through gather before it
 * asks for the list, and a classifying onMove reads those counts instead of recounting. The
 * statistics must therefore belong to the side to move and to the board as it stands. From them
 * value() derives the position after a move by adjusting copies, so no cell changes while a move
 * is being scored.
 */
#include "engine/games/cavalieri/cavalieri.h"

#include <algorithm>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/perft.h"
#include "engine/plainGame.h"
#include "engine/xengine.h"

Cavalieri_all_assalto::Cavalieri_all_assalto()
{
    m_gameCode = 213;
    // goalRow, onBegin and the last-row tests follow m_rows, but the attack tables in Stats have a
    // fixed 64 cells, so a larger board needs both changed.
    m_rows = 8;
    m_cols = 8;
    m_gameGroup = group_RACE;
    m_name = MSG_GAME_CAVALIERI_ALL_ASSALTO;
    m_moveKind = MOVES_FROM_TO;
    m_infoType = KNIGHT;
    m_pieceFamily = PIECES_CHESS;
    m_opponentTarget = true;
    m_occupiedTarget = true;
    m_markStyle = MARK_TARGETS;  // empty targets and the enemy pieces a knight takes
    m_notation = NOTATION_ALGEBRAIC;
    m_levelCount = 8;
    m_depthOffset = 1;
    m_rulesKey = "cavalieri_all_assalto_move";
    m_infoKey = "cavalieri_all_assalto_history";
    m_goalKey = "cavalieri_all_assalto_goal";
    m_helpPage = "cavalieri_all_assalto";
}

void Cavalieri_all_assalto::onInit() { m_pEngine = XEngine::pMe; }

void Cavalieri_all_assalto::onBegin(bool)
{
    if (!m_pBoard)
        return;
    const int n = m_rows;
    // Row r is filled from column r to column 7 - r, so the rows hold 8, 6, 4 and 2 knights, 20 a
    // side. Side 1 gets the same shape mirrored from row 7 upwards.
    for (int r = 0; r < n / 2; ++r)
        for (int c = r; c <= n - 1 - r; ++c) {
            CELL* low = m_pBoard->isCell(c, r);
            CELL* high = m_pBoard->isCell(c, n - 1 - r);
            if (low) {
                low->m_stone = 0;
                low->m_type = KNIGHT;
            }
            if (high) {
                high->m_stone = 1;
                high->m_type = KNIGHT;
            }
        }
}

void Cavalieri_all_assalto::legalMoves(STONE side, zu::MoveList& out) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone != side)
            continue;
        // The knight neighbours end with a null pointer. An enemy knight is as good a target as a
        // free cell; an own one is not.
        for (int k = 0; c.m_horse[k]; ++k)
            if (c.m_horse[k]->m_stone != side)
                out.add(c.m_horse[k]->m_index, i);
    }
}

// Applies the same test as legalMoves but stops at the first hit and needs no list.
bool Cavalieri_all_assalto::hasMove(STONE side) const
{
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        if (c.m_stone == side)
            for (int k = 0; c.m_horse[k]; ++k)
                if (c.m_horse[k]->m_stone != side)
                    return true;
    }
    return false;
}

// Counts on the live board, for moves made when m_stats may describe another position.
int Cavalieri_all_assalto::countKnights(STONE side) const
{
    int n = 0;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count; ++i)
        n += m_pBoard->m_cells[i].m_stone == side;
    return n;
}

// One pass over the board collects what value() needs. The result is valid until a stone moves or
// the other side is to move.
void Cavalieri_all_assalto::gather(STONE side)
{
    m_stats = Stats();
    m_stats.mover = side;
    for (int i = 0; m_pBoard && i < m_pBoard->m_count && i < 64; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        const STONE s = c.m_stone;
        if (s != 0 && s != 1)
            continue;
        ++m_stats.knights[s];
        for (int k = 0; c.m_horse[k]; ++k) {
            if (c.m_horse[k]->m_stone != s)
                ++m_stats.mobility[s];
            // Cells holding an own knight count here too, unlike in the mobility: that entry is
            // what makes the knight defended.
            ++m_stats.attacks[s][c.m_horse[k]->m_index];
        }
        // An enemy knight within three rows of its goal.
        if (s != side && (s == 1 ? c.m_row <= 2 : c.m_row >= m_rows - 3))
            m_stats.threat = i;
        // Squaring the rows still to go favours bringing up the rear: a step from 7 rows away to 6
        // saves 13, one from 2 to 1 saves 3.
        const int d = goalRow(s) - c.m_row;
        m_stats.distance[s] += d * d;
    }
}

// Scores the position after the move from the mover's point of view, higher being better. Needs
// m_stats from gather for the same board, with the move not yet made.
double Cavalieri_all_assalto::value(CELL const* to, CELL const* from, STONE mover, int& moveClass) const
{
    Stats const& st = m_stats;
    const STONE opp = mover ^ 1;
    const bool capture = to->m_stone == opp;
    const int own = st.knights[mover];
    const int theirs = st.knights[opp] - (capture ? 1 : 0);
    const double material = MATERIAL * (own - theirs);

    auto sq = [](int x) { return x * x; };
    // The moved knight's old share is swapped for its new one. For side 0, going from row 3 to row
    // 5 turns 16 into 4; with 10 knights the average falls by 1.2, worth 18 points at DISTANCE
    // -15.
    const int ownSum = st.distance[mover] - sq(goalRow(mover) - from->m_row) + sq(goalRow(mover) - to->m_row);
    const int theirSum = st.distance[opp] - (capture ? sq(goalRow(opp) - to->m_row) : 0);
    // max(..., 1) avoids a division by zero when a side has no knight left.
    const double distance = DISTANCE * (double(ownSum) / std::max(own, 1) - double(theirSum) / std::max(theirs, 1));

    // Work copies of the mobility and the attacks.
    int mob[2] = {st.mobility[0], st.mobility[1]};
    int attacks[2][64];
    std::copy(&st.attacks[0][0], &st.attacks[0][0] + 128, &attacks[0][0]);
    // The knight leaves `from`: its targets are lost, and own neighbours gain the vacated cell.
    // The score uses just the difference of the two mobilities, so a lost capture is booked as a
    // gain for the other side.
    for (int k = 0; from->m_horse[k]; ++k) {
        CELL const* n = from->m_horse[k];
        if (n->m_stone == STONE_FREE)
            --mob[mover];
        else if (n->m_stone == mover)
            ++mob[mover];
        else if (n->m_stone == opp)
            ++mob[opp];
        --attacks[mover][n->m_index];
    }
    for (int k = 0; to->m_horse[k]; ++k) {
        CELL const* n = to->m_horse[k];
        // `from` still holds the knight on the board but is empty after the move, so it counts as
        // free here.
        const STONE s = n == from ? STONE_FREE : n->m_stone;
        if (s == STONE_FREE) {
            ++mob[mover];
            if (capture)
                --mob[opp];
        } else if (s == mover) {
            --mob[mover];
        } else if (s == opp) {
            --mob[opp];
        }
        ++attacks[mover][n->m_index];
        if (capture)
            --attacks[opp][n->m_index];
    }

    double v = material + distance;
    const bool lastRows = mover == 0 ? to->m_row >= m_rows - 3 : to->m_row < 3;
    // The mover's own attack on `to` was taken off above, so at least 1 means that another knight
    // defends the cell. A move that onMove has put in class 3 does not get this bonus.
    if (moveClass == 0 && lastRows && attacks[mover][to->m_index] >= 1 &&
        attacks[mover][to->m_index] >= attacks[opp][to->m_index]) {
        v += SAFE_ADVANCE;
        moveClass = 2;
    }

    int balance = 0, hanging = 0, best[2] = {0, 0};
    // Reads the board as it will be, with `from` empty and `to` held by the mover. Equal attack
    // and defence, such as 0 against 0, counts neither way.
    for (int i = 0; i < m_pBoard->m_count && i < 64; ++i) {
        CELL const& c = m_pBoard->m_cells[i];
        STONE s = c.m_stone;
        if (&c == from)
            s = STONE_FREE;
        else if (&c == to)
            s = mover;
        if (s != 0 && s != 1)
            continue;
        const int defended = attacks[s][i], attacked = attacks[s ^ 1][i];
        const int sign = s == mover ? 1 : -1;
        if (defended > attacked) {
            balance += sign;
            const int progress = s == 0 ? c.m_row : m_rows - 1 - c.m_row;
            // Only knights with more defenders than attackers count as advanced. Best rows of 5
            // against 3 give 2 * (25 - 9) = 32 points.
            best[s] = std::max(best[s], progress);
        } else if (attacked > defended) {
            balance -= sign;
            ++hanging;
        }
    }
    v += SAFETY * balance + PROGRESS * (sq(best[mover]) - sq(best[opp])) + MOBILITY * (mob[mover] - mob[opp]) -
         MATERIAL * hanging;
    return v;
}

MoveCode Cavalieri_all_assalto::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    if (!m_pBoard || !m_pEngine || !to || !from)
        return MOVE_REJECTED;
    const STONE mover = m_pEngine->m_side;
    bool reached = false;
    for (int k = 0; from->m_horse[k]; ++k)
        reached = reached || from->m_horse[k] == to;
    if ((mover != 0 && mover != 1) || from->m_stone != mover || to->m_stone == mover || !reached) {
        if (type == MOVE_REAL)
            m_pBoard->setPrompt(MSG_INVALID_MOVE, true, 0);
        return MOVE_REJECTED;
    }
    const STONE opp = mover ^ 1;
    const bool capture = to->m_stone == opp;
    // A classified move starts from the position gather saw, so its count can be reused; other
    // moves need a fresh one.
    int theirs = type == MOVE_CLASSIFY ? m_stats.knights[opp] : countKnights(opp);
    if (capture)
        --theirs;

    MoveCode code = theirs <= 0 || to->m_row == goalRow(mover) ? MOVE_WON : MOVE_DONE;
    if (type == MOVE_CLASSIFY) {
        // A winning move returns before any cell is changed or stacked, since it needs no score.
        if (code == MOVE_WON)
            return code;
        m_forcing = 0;
        // Capturing the threatening knight is the one way to avoid class 3 while a threat exists.
        // This must be set before value() reads the class.
        if (m_stats.threat >= 0 && to->m_index != m_stats.threat)
            m_moveClass = 3;  // leaves the enemy knight near its goal standing
        m_moveValue = value(to, from, mover, m_moveClass);
    }
    if (type == MOVE_CLASSIFY || type == MOVE_SEARCH) {
        // Both cells are stacked before they are overwritten, so that their old contents can be
        // put back.
        m_pBoard->toStack(from);
        m_pBoard->toStack(to);
    }
    from->m_stone = STONE_FREE;
    from->m_type = 0;
    to->m_stone = mover;
    to->m_type = KNIGHT;
    return code;
}

int Cavalieri_all_assalto::getListMoves(GAMEMOVE* list, STONE side)
{
    if (!m_pBoard || !m_pEngine)
        return 0;
    // Must precede the listing, because classifying the moves reads m_stats. It also runs when
    // `list` is null.
    gather(side);
    if (!list || m_stats.knights[0] + m_stats.knights[1] == 0)
        return 0;
    return zu::listLegalMoves(*this, *m_pEngine, list, side);
}

int Cavalieri_all_assalto::onSelectCell(CELL* cell, STONE side)
{
    if (!m_pBoard)
        return 0;
    return zu::markPieceTargets(*this, side, true, cell);
}

// Knights of both sides only, none on its own goal row, both sides present, and the side
// to move has a move.
bool Cavalieri_all_assalto::isSetupModeDone()
{
    if (!m_pBoard)
        return false;
    int count[2] = {0, 0};
    for (int i = 0; i < m_pBoard->m_count; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if (c.m_stone != 0 && c.m_stone != 1)
            return false;
        if (c.m_row == goalRow(c.m_stone))
            return false;
        // Whatever type was placed becomes a knight, even if a later check refuses the position.
        c.m_type = KNIGHT;
        ++count[c.m_stone];
    }
    const STONE side = zu::setupSideToMove(*this);
    return count[0] > 0 && count[1] > 0 && hasMove(side);
}

std::uint64_t Cavalieri_all_assalto::perftTurns(STONE side, int depth) { return zu::countTurns(*this, side, depth); }
