// Move generation of the diagonal 8 x 8 engine: capture steps under the capture rule and
// the king kind, chain lengths, one step applied to the state block, the move list of the
// search and perft.
#include <cassert>
#include <cstdlib>

#include "engine/baseBoard.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/games/checkers/checkers_common_64_impl.h"
#include "engine/games/checkers/checkers_engine_64.h"
#include "engine/my64.h"
#include "engine/random.h"

using namespace ck64;

// ---------------------------------------------------------------------------------------
// Captures

// A king that can go on capturing from some of its landings must land on one of them.
int CheckersBase64::keepLandings(State const& s, STONE side, int cell, int victim, CheckerMove64* list, int first,
                                 int n) const
{
    // Works on the entries from first to n, the landings of one king behind one victim. With fewer
    // than two there is no choice to narrow.
    if (n - first < 2)
        return n;
    // Builds the board as it stands after the capture: the king has left its cell, which opens
    // that line, and the victim is marked. Each landing is then tried on a fresh copy.
    State t = s;
    t.side[side] &= ~bit(cell);
    t.marked |= bit(victim);
    int kept = first;
    for (int i = first; i < n; ++i) {
        State u = t;
        u.side[side] |= bit(list[i].to);
        if (canCapture(u, list[i].to, side, true))
            list[kept++] = list[i];
    }
    // When no landing allows a further capture, all of them stay. With first 2 and n 5, two
    // landings that go on are packed into entries 2 and 3 and the result is 4.
    return kept > first ? kept : n;
}

int CheckersBase64::chainLength(State const& s, CheckerMove64 const& m, STONE side, int& kings, int depth) const
{
    // Plays the step on a copy, then follows every continuation recursively. It must end, because
    // each step marks one more piece and marked pieces cannot be taken again.
    State t = s;
    const int flags = step(t, m.from, m.to, m.captured, side);
    const int here = (flags & FLAG_KING_TAKEN) ? 1 : 0;
    kings = here;
    // A stopped search cuts the chain here, so lengths found after the stop can be too short.
    if (!(flags & FLAG_CONTINUES) || isSearchStopped())
        return 1;
    CheckerMove64 next[MAX_KILLS];
    // Only the piece in t.cont may go on, so the generator gets that single cell.
    const int n = rawKills(t, side, bit(t.cont), next);
    int best = 0, bestKings = 0;
    for (int i = 0; i < n; ++i) {
        int k = 0;
        const int len = chainLength(t, next[i], side, k, depth + 1);
        // Length decides first and kings only break ties: three men beat a chain of two kings.
        if (len > best || (len == best && k > bestKings)) {
            best = len;
            bestKings = k;
        }
    }
    kings += bestKings;
    return best + 1;
}

int CheckersBase64::getKillLevel(CheckerMove64 const& m, STONE side, int& kings) const
{
    return chainLength(m_state, m, side, kings, 0);
}

int CheckersBase64::getKills(STONE side, CheckerMove64* list)
{
    const State& s = m_state;
    // In the middle of a chain the other pieces have no say; otherwise every unmarked piece of the
    // side is tried.
    const u64 pieces = s.cont >= 0 ? bit(s.cont) : s.side[side] & ~s.marked;
    int n = rawKills(s, side, pieces, list);
    if (n == 0)
        return 0;
    // Czech rule: a flying king that can capture leaves the men no capture.
    if (m_kingCaptureFirst && m_kingKind == 1 && s.cont < 0) {
        // Filters in place, as kept never passes i. If no king can capture, kept stays 0 and the
        // men's captures remain.
        int kept = 0;
        for (int i = 0; i < n; ++i)
            if (s.kings & bit(list[i].from))
                list[kept++] = list[i];
        if (kept > 0)
            n = kept;
    }
    // Without a majority rule, or with a single step, the chain searches below could not change
    // the list.
    if (m_captureRule == 0 || n < 2)
        return n;
    // The longest chains only (rule 2: of those, the ones taking the most kings).
    int lengths[MAX_KILLS], kingCounts[MAX_KILLS];
    // First finds the best pair, then filters. For chains of (3 pieces, 0 kings), (3, 1) and (2,
    // 2), rule 1 keeps the first two and rule 2 only the second.
    int best = 0, bestKings = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = chainLength(s, list[i], side, kingCounts[i], 0);
        if (lengths[i] > best || (lengths[i] == best && kingCounts[i] > bestKings)) {
            best = lengths[i];
            bestKings = kingCounts[i];
        }
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (lengths[i] == best && (m_captureRule != 2 || kingCounts[i] == bestKings))
            list[kept++] = list[i];
    return kept;
}

bool CheckersBase64::isKill(int cell, int except) const
{
    if (cell < 0 || cell > 63)
        return false;
    // Marking the excepted cell on a copy bars it as a victim while it still blocks the line, just
    // like a piece already taken.
    State t = m_state;
    if (except >= 0 && except < 64)
        t.marked |= bit(except);
    // The owner is read from the cell itself; an empty cell gives -1 and the answer false.
    const int side = (t.side[0] & bit(cell)) ? 0 : (t.side[1] & bit(cell)) ? 1 : -1;
    return side >= 0 && canCapture(t, cell, side, (t.kings & bit(cell)) != 0);
}

bool CheckersBase64::isActivePos(STONE side) const
{
    // Stops at the first piece that can capture, without building a list.
    for (u64 p = m_state.side[side] & ~m_state.marked; p; p &= p - 1) {
        const int c = lowBit(p);
        if (canCapture(m_state, c, side, (m_state.kings & bit(c)) != 0))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Quiet moves and the end of the game

CheckersBase64::u64 CheckersBase64::quietTargets(int cell) const
{
    const State& s = m_state;
    const u64 b = bit(cell);
    const int side = (s.side[0] & b) ? 0 : (s.side[1] & b) ? 1 : -1;
    // An empty cell and a piece already taken have no targets. Whether a capture is compulsory is
    // left to the caller.
    if (side < 0 || (s.marked & b))
        return 0;
    // Pieces taken by the running chain are included, so they still block.
    const u64 occ = s.side[0] | s.side[1];
    if (!(s.kings & b))
        return diagAhead(side, cell) & ~occ;
    if (m_kingKind == 0)
        return diagAround(cell) & ~occ;
    // Both flying kinds slide alike here; they differ only when capturing. The mask removes any
    // occupied cell at the end of a line.
    return zu::bishopAttacks(cell, occ) & ~occ;
}

int CheckersBase64::isEnd(STONE side) const
{
    // Zero means play goes on. A side with no pieces or no move ends the game, and giveaway turns
    // the result round.
    if (m_state.side[side] && isMove(side))
        return 0;
    return m_giveAway ? MOVE_LOST : MOVE_WON;
}

// ---------------------------------------------------------------------------------------
// One step

int CheckersBase64::step(State& s, int from, int to, int captured, STONE side) const
{
    const STONE other = side ^ 1;
    int flags = 0;
    // Cleared at the start so that it is set again only if this step leaves a further capture.
    s.cont = -1;
    const u64 fb = bit(from), tb = bit(to);
    const bool wasKing = (s.kings & fb) != 0;
    bool king = wasKing;
    s.key ^= pieceKey(from, side, wasKing);
    // Toggling both cells moves the piece, which relies on `from` being occupied and `to` being
    // empty.
    s.side[side] ^= fb | tb;
    if (wasKing) {
        s.kings ^= fb | tb;
    } else if (tb & CROWN_ROW[side]) {
        // Set on reaching the row even when the crown itself has to wait. A quiet move crowns at
        // once, a capture only under m_crownInCapture.
        flags |= FLAG_CROWNED;
        if (captured < 0 || m_crownInCapture) {
            s.kings |= tb;
            king = true;
        }
    }
    s.key ^= pieceKey(to, side, king);

    u64 taken = s.marked;
    if (captured >= 0) {
        const u64 cb = bit(captured);
        const bool capKing = (s.kings & cb) != 0;
        if (capKing)
            flags |= FLAG_KING_TAKEN;
        // The victim leaves the key as soon as it is marked, so its removal at the end of the
        // chain needs no key change.
        s.key ^= pieceKey(captured, other, capKing);
        s.marked |= cb;
        // Asked after the move, the mark and any crowning, so a newly crowned piece looks for its
        // next capture as a king, while one whose crown waits looks as a man.
        const bool stops = ((flags & FLAG_CROWNED) && !m_continueAfterCrowning) || !canCapture(s, to, side, king);
        if (!stops) {
            // Returning here leaves the taken pieces marked on the board until a later step ends
            // the chain.
            s.cont = to;
            return flags | FLAG_CONTINUES;
        }
        taken = s.marked;
    }
    // The chain (if any) ends: its pieces leave the board together.
    if (taken) {
        if (m_takenKingDemoted) {
            // Read before the king bits are cleared below. If two men and a king were taken, the
            // men's cells empty and the third piece stays as a man, whose key is added back since
            // its king key went out when it was marked.
            const u64 demoted = taken & s.kings;
            s.side[other] &= ~(taken & ~demoted);
            for (u64 d = demoted; d; d &= d - 1)
                s.key ^= pieceKey(lowBit(d), other, false);
        } else {
            s.side[other] &= ~taken;
        }
        s.kings &= ~taken;
        s.marked = 0;
    }
    // The flag belongs to this step alone, so a man that only passed through the crowning row
    // earlier in the chain is not crowned. The key then trades the man for the king.
    if (captured >= 0 && !m_crownInCapture && (flags & FLAG_CROWNED)) {
        s.kings |= tb;
        s.key ^= pieceKey(to, side, false) ^ pieceKey(to, side, true);
    }
    return flags;
}

inline int CheckersBase64::searchCaptured(int from, int to, STONE other) const
{
    // Takes the direction from the signs of the row and column change, so both cells must lie on
    // one diagonal: from 18 to 36 both grow, which is direction 5.
    const int d = rowOf(to) > rowOf(from) ? (colOf(to) > colOf(from) ? 5 : 7) : (colOf(to) > colOf(from) ? 6 : 4);
    return firstOnLine(from, to, d, m_state.side[other] & ~m_state.marked);
}

// ---------------------------------------------------------------------------------------
// The move list of the search

void CheckersBase64::updatePhase(STONE side)
{
    const State& s = m_state;
    if (m_giveAway) {
        // Giveaway measures the phase by the opponent's pieces alone, so 7 of them give phase 2.
        const int n = popCount(s.side[side ^ 1] & ~s.marked);
        m_phase = n < 3 ? 4 : n < 5 ? 3 : n < 8 ? 2 : n < 10 ? 1 : 0;
    } else {
        // Otherwise both sides count together: 24 pieces give phase 0 and 11 give phase 2.
        const int n = popCount((s.side[0] | s.side[1]) & ~s.marked);
        m_phase = n < 5 ? 4 : n < 8 ? 3 : n < 12 ? 2 : n < 18 ? 1 : 0;
    }
}

int CheckersBase64::getListMoves(GAMEMOVE* list, STONE side)
{
    // Each move is played directly on m_state, because eval and isMove read it, and this copy is
    // put back before the next one.
    const State saved = m_state;
    CheckerMove64 steps[MAX_KILLS];
    const int n = legalSteps(side, steps);
    // Set once before any step is played, so all moves of the list are valued with the same
    // weights even if some take pieces.
    updatePhase(side);
    const bool captures = n > 0 && steps[0].captured >= 0;
    const double win = WIN_VALUE + searchLevel();
    int count = 0;
    bool good = false;
    // Captures are tried from the last to the first, quiet moves in cell order.
    for (int k = 0; k < n; ++k) {
        CheckerMove64 const& m = steps[captures ? n - 1 - k : k];
        const int flags = step(m_state, m.from, m.to, m.captured, side);
        bool losing = false;
        bool winning = false;
        // While the chain goes on the same side is still to move, so the end of the game is not
        // tested.
        if (!(flags & FLAG_CONTINUES)) {
            // On the first half of a double move the mover loses if it has no second move.
            // Otherwise an opponent without pieces or moves means a win, or a loss in giveaway.
            const bool oppGone = !m_state.side[side ^ 1];
            if (!oppGone && m_doubleMove && m_state.halfMove == 0)
                losing = !isMove(side);
            else if (oppGone || !isMove(side ^ 1))
                (m_giveAway ? losing : winning) = true;
        }
        // Tested after the step: a quiet move also counts as active when it leaves the mover able
        // to capture.
        const int active = (captures || isActivePos(side)) ? 1 : 0;
        // One winning move makes the others irrelevant, so it overwrites entry 0 and the scan
        // ends; the position has to be restored on this way out too.
        if (winning) {
            m_state = saved;
            list[0] = {m.to, m.from, active, 0, win};
            return LIST_WON;
        }
        if (losing) {
            if (!good)
                list[count++] = {m.to, m.from, active, 0, -win};
        } else {
            // The first move that does not lose throws away the losing ones listed so far, and
            // later losing moves are no longer added.
            if (!good) {
                count = 0;
                good = true;
            }
            list[count++] = {m.to, m.from, active, 0, eval(side)};
        }
        if (active)
            setForcedMove();
        m_state = saved;
    }
    // Only losing moves: below the root the position is lost; at the root one of them must
    // still be played, so they are listed with their losing values.
    if (count > 0 && !good && searchLevel() != XEngine::ROOT_LEVEL)
        return LIST_LOST;
    // At the start of a game one listed move is picked at random and given a fixed high value. The
    // test on count also keeps the random range from being empty.
    if (count > 0 && m_randomFirstMove && historyIndex() == 0 && m_pBoard && m_pBoard->m_setupState == 0)
        list[zu::random().below(count)].value = 8000.0;
    return count;
}

// The shared part, compiled here beside the generator it calls.
template class Checkers64Common<CheckersBase64, DiagonalState64>;
