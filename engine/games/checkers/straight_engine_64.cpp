// The orthogonal 8 x 8 engine: start positions, move and capture generation, one step on
// the state block, the move list of the search, the execution on the cells, evaluation and
// the opening-rules menu.
#include "engine/games/checkers/straight_engine_64.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/myMessages.h"
#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/checkers/checkers_board_64.h"
#include "engine/games/checkers/checkers_common_64_impl.h"
#include "engine/my64.h"
#include "engine/xengine.h"

using namespace ck64;

namespace {

constexpr int WIDTHS[21] = {50, 50, 50, 40, 30, 30, 30, 20, 10, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// Directions 0 and 1 lower and raise the row, 2 and 3 lower and raise the column, and 4 to 7 are
// the diagonals. Side 0 starts on the low rows, so its way ahead is 1 and that of side 1 is 0.
constexpr int FORWARD[2] = {1, 0};  // straight ahead
constexpr int BACKWARD[2] = {0, 1};
constexpr int DIAG_AHEAD[2][2] = {{5, 7}, {4, 6}};
// Opposite directions differ only in the lowest bit: 0 and 1, 2 and 3, 4 and 5, 6 and 7.
constexpr int OPPOSITE[8] = {1, 0, 3, 2, 5, 4, 7, 6};

char const* const WEIGHT_NAMES[3] = {"Total checkers, step - %d", "Total queens, step - %d", "Advance, step - %d"};
// The five entries of each weight table are indexed by m_phase, from 0 with many pieces to 4 with
// few. In each step a king is worth three men by default, as in 900 to 300.
constexpr double DEFAULT_MEN[5] = {300, 310, 320, 330, 340};
constexpr double DEFAULT_KINGS[5] = {900, 930, 960, 990, 1020};
constexpr double DEFAULT_ADVANCE[5] = {10, 20, 30, 40, 50};

// Sub codes of the opening-rules items: Classic, Ball in columns, Pillars, Plane, Stairs, Trident.
constexpr int OPENING_CODES[6] = {0,
                                  StraightCheckersBase64::RULE_BALL,
                                  StraightCheckersBase64::RULE_PILLARS,
                                  StraightCheckersBase64::RULE_PLANE,
                                  StraightCheckersBase64::RULE_STAIRS,
                                  StraightCheckersBase64::RULE_TRIDENT};

// Direction of a move, -1 when it is not along one line.
int lineDirection(int from, int to)
{
    // With eight cells to a row, cell 0 to cell 18 gives dr = 2 and dc = 2, hence direction 5.
    // Cell 0 to cell 10 gives 1 and 2, which lies on no line and yields -1.
    const int dr = rowOf(to) - rowOf(from), dc = colOf(to) - colOf(from);
    if (dr == 0 && dc == 0)
        return -1;
    if (dr == 0)
        return dc > 0 ? 3 : 2;
    if (dc == 0)
        return dr > 0 ? 1 : 0;
    if (std::abs(dr) != std::abs(dc))
        return -1;
    if (dr > 0)
        return dc > 0 ? 5 : 7;
    return dc > 0 ? 6 : 4;
}

}  // namespace

// Virtual calls made while this constructor runs stay in this class, so the weights registered
// here are the defaults of this file even when a variant overrides setDefaultEV.
StraightCheckersBase64::StraightCheckersBase64()
{
    m_squareCells = true;
    m_gameGroup = group_NON_DIAGONAL;
    m_layout = LAYOUT_CHEQUERED;
    setDefaultEvaluationValues(-1);
}

// Turns m_manPattern into one bit mask of directions per side. quietTargets reads m_stepDirs for
// leaps and line moves, and shortCaptureDirections reads m_captureDirs for the captures of men.
void StraightCheckersBase64::onBoardSetup()
{
    for (int side = 0; side < 2; ++side) {
        m_captureDirs[side] = 0xF;
        unsigned dirs = 0;
        const bool sideways = m_manPattern != 3 && m_manPattern != 4 && m_manPattern != 5;
        // Patterns 0 and 5 have no diagonal steps, so only the four straight directions are looked
        // at. For side 0, pattern 0 gives directions 1, 2 and 3, the mask 0xE.
        const int considered = (m_manPattern == 0 || m_manPattern == 5) ? 4 : 8;
        for (int d = 0; d < considered; ++d) {
            const bool ahead = side == 0 ? DROW[d] > 0 : DROW[d] < 0;
            if (ahead || (sideways && (d == 2 || d == 3)))
                dirs |= 1u << d;
        }
        m_stepDirs[side] = dirs;
    }
    // The hook runs after the masks are filled, so an override can replace them without being
    // overwritten.
    atSetup();
}

void StraightCheckersBase64::atSetup() {}

int StraightCheckersBase64::getMaxMovesForSearch(int level) const { return searchWidth(WIDTHS, level); }

// ---------------------------------------------------------------------------------------
// Start position and set-up

void StraightCheckersBase64::onBegin(bool)
{
    // The state is emptied even when there is no usable board, so no pieces of an earlier game
    // survive in it.
    m_state = State();
    if (!m_pBoard || m_pBoard->m_count != 64)
        return;
    // Only side 0's half is laid out here; side 1 is derived from it further down.
    bool men[8][8] = {};
    auto put = [&men](int r, std::initializer_list<int> cols) {
        for (int c : cols)
            men[r][c] = true;
    };
    // The order of the tests sets the priority: the RULE_DAMEO layout (8 + 6 + 4 = 18 men) applies
    // with or without the menu, while the other opening rules count only for a game that offers
    // the menu. Each of the menu's six layouts gives a side 16 men.
    const bool options = m_optionsMenu;
    if (m_openingRule & RULE_DAMEO) {
        put(0, {0, 1, 2, 3, 4, 5, 6, 7});
        put(1, {1, 2, 3, 4, 5, 6});
        put(2, {2, 3, 4, 5});
    } else if (!options) {
        for (int r = m_firstRow; r < m_endRow && r < 4; ++r)
            put(r, {0, 1, 2, 3, 4, 5, 6, 7});
    } else if (m_openingRule & RULE_PILLARS) {
        for (int r = 0; r < 4; ++r)
            put(r, {0, 1, 6, 7});
    } else if (m_openingRule & RULE_STAIRS) {
        put(0, {0, 1, 4, 5});
        put(1, {0, 1, 4, 5});
        put(2, {2, 3, 6, 7});
        put(3, {2, 3, 6, 7});
    } else if (m_openingRule & RULE_TRIDENT) {
        put(0, {0, 1, 2, 3, 4, 5, 6, 7});
        put(1, {0, 3, 4, 7});
        put(2, {0, 3, 4, 7});
    } else if (m_openingRule & RULE_PLANE) {
        put(0, {3, 4});
        put(1, {2, 3, 4, 5});
        put(2, {0, 1, 2, 3, 4, 5, 6, 7});
        put(3, {3, 4});
    } else if (m_openingRule & RULE_BALL) {
        // The columns at both edges give 8 men and the block in the middle 2 + 4 + 2, which makes
        // 16. The second call for a row adds to the first, since put only sets cells.
        for (int r = 0; r < 4; ++r)
            put(r, {0, 7});
        put(0, {3, 4});
        put(1, {2, 3, 4, 5});
        put(2, {3, 4});
    } else {
        put(m_firstRow, {0, 1, 2, 3, 4, 5, 6, 7});
        put(m_firstRow + 1, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    for (int i = 0; i < 64; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        c.m_type = 0;
        c.m_available = CELL_AVAILABLE;
        c.m_stone = STONE_FREE;
    }
    // Side 1 is the reflection of side 0 by rows, not a half turn: the column stays the same. A
    // man on cell 19 (row 2, column 3) is faced by one on cell 43 (row 5, column 3).
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 8; ++k) {
            if (!men[r][k])
                continue;
            m_pBoard->m_cells[8 * r + k].m_stone = 0;
            m_pBoard->m_cells[8 * (7 - r) + k].m_stone = 1;
        }
    }
    // The cells are written first because the state block is read back from them.
    syncBits();
}

// Pieces taken by a running sequence (stones 7 and 8) are read as marked.
bool StraightCheckersBase64::syncBits()
{
    return readCells([this](int i, CELL const& c) {
        int side = -1;
        if (c.m_stone == 0 || c.m_stone == 7)
            side = 0;
        else if (c.m_stone == 1 || c.m_stone == 8)
            side = 1;
        if (side < 0)
            return;
        m_state.side[side] |= bit(i);
        // A marked piece stays in its side's set, where it still occupies its cell, but is left
        // out of the count. This agrees with step, which lowers the count at the moment of
        // capture.
        if (c.m_stone > 1)
            m_state.marked |= bit(i);
        else
            ++m_state.count[side];
        if (c.m_type == 1)
            m_state.kings |= bit(i);
    });
}

// A set-up needs pieces on both sides, only pieces and free cells, and no man on its
// crowning row where a man there would already have been crowned.
bool StraightCheckersBase64::isSetupModeDone()
{
    if (!m_pBoard || m_pBoard->m_count != 64)
        return false;
    for (int i = 0; i < 64; ++i) {
        CELL& c = m_pBoard->m_cells[i];
        if (c.m_stone == STONE_FREE)
            continue;
        if (c.m_stone != 0 && c.m_stone != 1)
            return false;
        // Any kind other than king is normalised to a plain man, so an accepted set-up holds only
        // types 0 and 1.
        if (c.m_type != 1) {
            c.m_type = 0;
            // Without m_crownInCapture a man can end a capture on the crowning row and remain a
            // man, so such a set-up is accepted.
            if (m_crownInCapture && (CROWN_ROW[c.m_stone] & bit(i)))
                return false;
        }
    }
    syncBits();
    // A set-up starts between turns, so no direction is barred by a preceding capture.
    m_state.forbidden = -1;
    return m_state.count[0] > 0 && m_state.count[1] > 0;
}

// ---------------------------------------------------------------------------------------
// Captures

inline unsigned StraightCheckersBase64::shortCaptureDirections(STONE side, bool king) const
{
    // Kings get every direction of the board. Men get their own mask, less the one straight
    // backward direction when backward capture is off: for side 0, 0xF becomes 0xE.
    const unsigned all = m_directionCount == 8 ? 0xFFu : 0xFu;
    if (king)
        return all;
    unsigned dirs = m_captureDirs[side] & all;
    if (!m_backwardCapture)
        dirs &= ~(1u << BACKWARD[side]);
    return dirs;
}

// Plays the step on a copy and adds one to the longest continuation, so a chain of three pieces
// returns 1, 2 and 3 from the innermost call outwards. A stopped search cuts the recursion short,
// and the length is then only a lower bound.
int StraightCheckersBase64::chainLength(State const& s, CheckerMove const& m, STONE side) const
{
    State t = s;
    const int flags = step(t, m.from, m.to, m.captured, side);
    if (!(flags & FLAG_CONTINUES) || isSearchStopped())
        return 1;
    CheckerMove next[MAX_MOVES];
    // After a continuing step only the piece on t.cont may capture, so the generator is limited to
    // that one bit.
    const int n = rawKills(t, side, bit(t.cont), next);
    int best = 0;
    for (int i = 0; i < n; ++i) {
        const int len = chainLength(t, next[i], side);
        if (len > best)
            best = len;
    }
    return best + 1;
}

// Without the majority rule every capture gets the same level 0, and no chain has to be followed.
int StraightCheckersBase64::getKillLevel(CheckerMove const& capture, STONE side) const
{
    return m_majority ? chainLength(m_state, capture, side) : 0;
}

int StraightCheckersBase64::getKills(STONE side, CheckerMove* list)
{
    const State& s = m_state;
    // During a running sequence only the piece that made the last capture may go on. Otherwise all
    // pieces of the side are tried except those already taken.
    const u64 pieces = s.cont >= 0 ? bit(s.cont) : s.side[side] & ~s.marked;
    int n = rawKills(s, side, pieces, list);
    // A single capture is the longest by itself, so measuring is needed only from two upwards.
    if (!m_majority || n < 2)
        return n;
    int lengths[MAX_MOVES];
    int best = 0;
    for (int i = 0; i < n; ++i) {
        lengths[i] = chainLength(s, list[i], side);
        if (lengths[i] > best)
            best = lengths[i];
    }
    // The list is compacted in place, which works because kept never passes i. Lengths 2, 3, 3
    // leave the second and third capture in their order and return 2.
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (lengths[i] == best)
            list[kept++] = list[i];
    return kept;
}

// Answers for the piece's own side, whoever is to move, and does not apply the majority rule. The
// range test comes first because the cell number is used as a shift count.
bool StraightCheckersBase64::isKill(int cell) const
{
    if (cell < 0 || cell > 63)
        return false;
    const int side = (m_state.side[0] & bit(cell)) ? 0 : (m_state.side[1] & bit(cell)) ? 1 : -1;
    return side >= 0 && !(m_state.marked & bit(cell)) &&
           canCapture(m_state, cell, side, (m_state.kings & bit(cell)) != 0);
}

// ---------------------------------------------------------------------------------------
// Quiet moves and the end of the game

StraightCheckersBase64::u64 StraightCheckersBase64::quietTargets(int cell) const
{
    const State& s = m_state;
    const u64 b = bit(cell);
    const int side = (s.side[0] & b) ? 0 : (s.side[1] & b) ? 1 : -1;
    if (side < 0 || (s.marked & b))
        return 0;
    const u64 occ = s.side[0] | s.side[1];
    const u64 free = ~occ;
    if (s.kings & b) {
        if (m_flyingKings) {
            // The attack sets take in the first occupied cell on each line; masking with the free
            // cells removes it, since a quiet move cannot land there.
            u64 t = zu::rookAttacks(cell, occ);
            if (m_diagonalFlying)
                t |= zu::bishopAttacks(cell, occ);
            return t & free;
        }
        u64 t = 0;
        for (int d = 0; d < m_directionCount; ++d)
            t |= GEO.nextBit[cell][d];
        return t & free;
    }
    const u64 fwd = GEO.nextBit[cell][FORWARD[side]];
    const u64 sideways = GEO.nextBit[cell][2] | GEO.nextBit[cell][3];
    const u64 diag = GEO.nextBit[cell][DIAG_AHEAD[side][0]] | GEO.nextBit[cell][DIAG_AHEAD[side][1]];
    u64 t = 0;
    // Patterns 1 and 4 share their single steps and differ only in m_stepDirs, where pattern 1
    // also has the sideways directions.
    switch (m_manPattern) {
    case 0:
        t = fwd | sideways;
        break;
    case 1:
    case 4:
        t = fwd | diag;
        break;
    case 2:
        t = fwd | sideways | diag;
        break;
    case 3:
        t = diag;
        break;
    default:
        t = fwd;
        break;
    }
    t &= free;
    const u64 ownMen = s.side[side] & ~s.kings & ~s.marked;
    // A leap passes over exactly one own piece, man or king, along a row or column and lands right
    // behind it. A man of side 0 on cell 8 with an own piece on 16 reaches 24 if that is free.
    if (m_leap) {
        for (int d = 0; d < 4; ++d) {
            if (!(m_stepDirs[side] & (1u << d)))
                continue;
            const int n = GEO.next[cell][d];
            if (n >= 0 && (s.side[side] & ~s.marked & bit(n)) && (GEO.nextBit[n][d] & free))
                t |= GEO.nextBit[n][d];
        }
    } else if (m_lineMove) {
        // A line move passes over an unbroken row of own men and lands on the first cell beyond
        // it, if free. With men on 0, 8 and 16, the man on 0 reaches 24. A king or an enemy piece
        // next in line blocks the move.
        for (int d = 0; d < 8; ++d) {
            if (!(m_stepDirs[side] & (1u << d)))
                continue;
            int n = GEO.next[cell][d];
            if (n < 0 || !(ownMen & bit(n)))
                continue;
            while (n >= 0 && (ownMen & bit(n)))
                n = GEO.next[n][d];
            if (n >= 0 && (free & bit(n)))
                t |= bit(n);
        }
    }
    return t;
}

// A side with no unmarked piece or no move has lost; this rule set has no stalemate draw.
int StraightCheckersBase64::isEnd(STONE side) const { return m_state.count[side] > 0 && isMove(side) ? 0 : MOVE_LOST; }

// ---------------------------------------------------------------------------------------
// One step

int StraightCheckersBase64::step(State& s, int from, int to, int captured, STONE side) const
{
    const STONE other = side ^ 1;
    int flags = 0;
    s.cont = -1;
    const u64 fb = bit(from), tb = bit(to);
    const bool wasKing = (s.kings & fb) != 0;
    bool king = wasKing;
    bool endsHere = false;
    // The old piece leaves the key before the move, and the new one enters it only after crowning
    // is decided, since a man and a king have different keys.
    s.key ^= pieceKey(from, side, wasKing);
    // One xor clears the from-cell and sets the to-cell. It needs the piece to stand on from, and
    // to to be empty and different from from.
    s.side[side] ^= fb | tb;
    if (wasKing) {
        s.kings ^= fb | tb;
    } else if (tb & CROWN_ROW[side]) {
        // A quiet move to the crowning row always crowns, a capture only with m_crownInCapture. A
        // man's capture landing there ends the sequence unless m_continueAfterCrowning is set.
        if (captured < 0 || m_crownInCapture) {
            s.kings |= tb;
            king = true;
            flags |= FLAG_CROWNED;
        }
        endsHere = captured >= 0 && !m_continueAfterCrowning;
    }
    s.key ^= pieceKey(to, side, king);

    if (captured >= 0) {
        const u64 cb = bit(captured);
        const bool capKing = (s.kings & cb) != 0;
        // Count and key drop the taken piece at once, even if it is only marked. Both therefore
        // describe the unmarked pieces throughout a sequence.
        --s.count[other];
        if (capKing)
            flags |= FLAG_KING_TAKEN;
        s.kings &= ~cb;
        s.key ^= pieceKey(captured, other, capKing);
        // With immediate removal the cell is open again for the next capture. Otherwise the piece
        // keeps occupying its cell, and its mark keeps it from being taken twice.
        if (m_immediateRemoval)
            s.side[other] &= ~cb;
        else
            s.marked |= cb;
        const int d = lineDirection(from, to);
        // The barred direction is the way straight back: a capture from 0 to 16 runs in direction
        // 1, so 0 is barred. It is set before canCapture receives the state.
        s.forbidden = m_immediateRemoval && d >= 0 ? OPPOSITE[d] : -1;
        if (!endsHere && canCapture(s, to, side, king)) {
            s.cont = to;
            flags |= FLAG_CONTINUES;
        }
        // Lone man: a side left with a single man after its capture faces only kings.
        if (m_loneMan && !king && s.count[side] == 1) {
            // Only enemy men are visited, so for each one the man's key is taken out and the
            // king's key put in. The kings set is extended after the loop, because the loop tests
            // it.
            for (u64 o = s.side[other] & ~s.marked & ~s.kings; o; o &= o - 1) {
                const int c = lowBit(o);
                s.key ^= pieceKey(c, other, false) ^ pieceKey(c, other, true);
            }
            s.kings |= s.side[other] & ~s.marked;
            flags |= FLAG_LONE_MAN;
        }
    }
    // With the sequence over, the marked pieces leave the sets together. The key needs no change
    // here, as each was removed from it when taken.
    if (s.cont < 0) {
        s.forbidden = -1;
        if (s.marked) {
            s.side[other] &= ~s.marked;
            s.kings &= ~s.marked;
            s.marked = 0;
            flags |= FLAG_MARKED_REMOVED;
        }
    }
    return flags;
}

// Finds the piece a move from one cell to another would take. Diagonals count only on an
// eight-direction board, and marked pieces are passed over.
inline int StraightCheckersBase64::searchCaptured(int from, int to, STONE other) const
{
    const int d = lineDirection(from, to);
    if (d < 0 || (d >= 4 && m_directionCount != 8))
        return -1;
    return firstOnLine(from, to, d, m_state.side[other] & ~m_state.marked);
}

// ---------------------------------------------------------------------------------------
// The move list, perft and the evaluation

void StraightCheckersBase64::updatePhase()
{
    // Pieces still marked are counted too. A start with 16 men a side gives 32 and phase 0; 12 to
    // 17 pieces give phase 1, and fewer than 5 give phase 4.
    const int n = popCount(m_state.side[0] | m_state.side[1]);
    m_phase = n >= 18 ? 0 : n >= 12 ? 1 : n >= 8 ? 2 : n >= 5 ? 3 : 4;
}

int StraightCheckersBase64::getListMoves(GAMEMOVE* list, STONE side)
{
    // The phase is fixed once from the position before the move, so all moves of one list are
    // valued with the same weights.
    updatePhase();
    CheckerMove steps[MAX_MOVES];
    const int n = legalSteps(side, steps);
    // The first step speaks for the whole list: the steps are either all captures or all quiet
    // moves.
    const bool captures = n > 0 && steps[0].captured >= 0;
    const State saved = m_state;
    const double win = WIN_VALUE + searchLevel();
    int count = 0;
    for (int k = 0; k < n; ++k) {
        // Captures are listed from the last generated to the first, quiet moves in generation
        // order.
        CheckerMove const& m = steps[captures ? n - 1 - k : k];
        const int flags = step(m_state, m.from, m.to, m.captured, side);
        // A win is tested only when the turn is over. While the sequence goes on the opponent is
        // not to move, so having no move would prove nothing.
        const bool over = !(flags & FLAG_CONTINUES);
        const int active = captures ? 1 : 0;
        if (over && (m_state.count[side ^ 1] == 0 || !isMove(side ^ 1))) {
            m_state = saved;
            // A winning move replaces everything gathered so far and ends the search of this list.
            list[0] = {m.to, m.from, active, 0, win};
            if (captures)
                setForcedMove();
            return LIST_WON;
        }
        list[count++] = {m.to, m.from, active, 0, eval(side)};
        m_state = saved;
    }
    if (captures)
        setForcedMove();
    // For the first move of a game that did not start from a set-up, one legal move is drawn at
    // random whatever its value.
    if (count > 0 && historyIndex() == 0 && m_pBoard && m_pBoard->m_setupState == 0) {
        list[0] = list[zu::random().below(count)];
        return 1;
    }
    return count;
}

double StraightCheckersBase64::eval(STONE side) const
{
    const State& s = m_state;
    const u64 W = s.side[0] & ~s.marked, B = s.side[1] & ~s.marked;
    const int men = popCount(W & ~s.kings) - popCount(B & ~s.kings);
    const int kings = popCount(W & s.kings) - popCount(B & s.kings);
    int advance = 0;
    for (u64 p = W & ~s.kings; p; p &= p - 1)
        advance += zu::RANKS_X[lowBit(p)];
    for (u64 p = B & ~s.kings; p; p &= p - 1)
        advance -= zu::RANKS_O[lowBit(p)];
    // Each term is truncated to a whole number as it is added. With the default weights in phase
    // 0, one man and three advance points more give 300 + 30 = 330 for side 0 and -330 for side 1.
    double v = std::trunc(men * m_menWeight[m_phase]);
    v = std::trunc(v + kings * m_kingWeight[m_phase]);
    v = std::trunc(v + advance * m_advanceWeight[m_phase]);
    return side == 0 ? v : -v;
}

// ---------------------------------------------------------------------------------------
// Selection and execution

MoveCode StraightCheckersBase64::onMove(MOVE_TYPE type, CELL* to, CELL* from)
{
    // Step 1: the move and its captured piece.
    int captured = -1;
    if (!stepToPlay(type, to, from, captured))
        return MOVE_REJECTED;
    // The side is read before placeStep, which moves the stone off the from-cell.
    const STONE side = from->m_stone;
    const STONE other = side ^ 1;

    // Step 2: the cells.
    const Before before = placeStep(type, to, from, captured, m_capturedStone[other]);

    // Step 3: the state block; the kind on the to-cell follows it.
    const u64 markedBefore = m_state.marked | (captured >= 0 ? bit(captured) : 0);
    const int flags = makeMove(from->m_index, to->m_index, captured, side);
    to->m_type = (m_state.kings & bit(to->m_index)) ? 1 : 0;
    MoveCode code = MOVE_DONE;
    if (!(flags & FLAG_CONTINUES) && (m_state.count[other] == 0 || !isMove(other)))
        code = MOVE_WON;

    // Step 6: a classified move is valued and taken back.
    if (type == MOVE_CLASSIFY) {
        // The value is read before the step is taken back. This branch comes before the lone-man
        // crowning and the clearing of marked cells, so only the step itself has to be undone.
        m_moveValue = eval(side);
        m_forcing = captured >= 0 ? 1 : 0;
        takeBack(before);
        return code != MOVE_DONE ? code : (flags & FLAG_CONTINUES) ? MOVE_AGAIN : MOVE_DONE;
    }
    m_captureFlag = captured >= 0;

    // Step 4: the lone-man rule crowns every piece of the opponent.
    if (flags & FLAG_LONE_MAN) {
        for (u64 o = m_state.side[other] & ~m_state.marked; o; o &= o - 1) {
            CELL& c = m_pBoard->m_cells[lowBit(o)];
            if (c.m_type != 1) {
                // pushCell receives the cell while it still shows the old kind.
                pushCell(type, &c);
                c.m_type = 1;
            }
        }
    }

    // Step 5: the sequence goes on, or its marked pieces leave the board.
    if (flags & FLAG_CONTINUES)
        return code != MOVE_DONE ? code : MOVE_AGAIN;
    if (!m_immediateRemoval) {
        // All pieces taken during the sequence leave the cells together, the last one included.
        for (u64 t = markedBefore; t; t &= t - 1) {
            CELL& c = m_pBoard->m_cells[lowBit(t)];
            pushCell(type, &c);
            c.m_stone = STONE_FREE;
            c.m_type = 0;
        }
    }
    // Repetition is tested only for a finished turn that did not win, so a win takes precedence
    // over a draw.
    if (code == MOVE_DONE && isRepeated(type, side))
        return MOVE_DRAWN;
    return code;
}

// ---------------------------------------------------------------------------------------
// Weights

void StraightCheckersBase64::setDefaultEV()
{
    for (int i = 0; i < WEIGHT_STEPS; ++i) {
        m_menWeight[i] = DEFAULT_MEN[i];
        m_kingWeight[i] = DEFAULT_KINGS[i];
        m_advanceWeight[i] = DEFAULT_ADVANCE[i];
    }
}

void StraightCheckersBase64::initEV()
{
    // Weights already registered are kept. The registration order, group by group and step by
    // step, is what setEV and setDefaultEvaluationValues rely on when they index by g *
    // WEIGHT_STEPS + i.
    if (!m_vecEAttributes.empty())
        return;
    double const* groups[3] = {m_menWeight, m_kingWeight, m_advanceWeight};
    char name[64];
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < WEIGHT_STEPS; ++i) {
            std::snprintf(name, sizeof name, WEIGHT_NAMES[g], i + 1);
            addEA(name, groups[g][i]);
        }
    }
}

// The fields and the registered weights (of one side, or both with -1) become the
// defaults of setDefaultEV, which a variant with weights of its own overrides.
void StraightCheckersBase64::setDefaultEvaluationValues(int side)
{
    setDefaultEV();
    // On the first call nothing is registered yet, and initEV takes the values just written to the
    // fields.
    if (m_vecEAttributes.size() < 3 * WEIGHT_STEPS) {
        initEV();
        return;
    }
    double const* groups[3] = {m_menWeight, m_kingWeight, m_advanceWeight};
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < WEIGHT_STEPS; ++i) {
            EvalAttribute& a = m_vecEAttributes[g * WEIGHT_STEPS + i];
            a.m_default = groups[g][i];
            // Side 0 updates only the first value, side 1 only the second, and -1 both.
            if (side <= 0)
                a.m_value[0] = a.m_default;
            if (side == 1 || side < 0)
                a.m_value[1] = a.m_default;
        }
    }
}

void StraightCheckersBase64::setEV(int side)
{
    // For a bad side or an unregistered set of weights the fields keep their present values.
    if (side < 0 || side > 1 || m_vecEAttributes.size() < 3 * WEIGHT_STEPS)
        return;
    double* groups[3] = {m_menWeight, m_kingWeight, m_advanceWeight};
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < WEIGHT_STEPS; ++i)
            groups[g][i] = m_vecEAttributes[g * WEIGHT_STEPS + i].m_value[side];
}

// ---------------------------------------------------------------------------------------
// Sub code and the opening-rules menu

int StraightCheckersBase64::getSubCode() const { return m_subCode; }

void StraightCheckersBase64::setSubCode(int code)
{
    // Only the known opening rules and the lone-man bit are taken from a stored value.
    const int known = RULE_PILLARS | RULE_STAIRS | RULE_TRIDENT | RULE_PLANE | RULE_BALL | 2;
    // Bit 2 carries the lone-man rule and the remaining known bits the opening. A game without the
    // options menu keeps the opening rule it was given, but still takes the lone-man bit.
    code &= known;
    if (m_optionsMenu)
        m_openingRule = code & ~2;
    m_subCode = code;
    m_loneMan = (code & 2) != 0;
}

MyMenuP* StraightCheckersBase64::getGameMenu()
{
    if (!m_menuBuilt) {
        m_menuBuilt = true;
        m_openingsMenu.m_kind = OPENINGS_MENU;
        // The first six items stand in the order of OPENING_CODES, because setGameMenu and
        // onCommand match them by position.
        for (int code : {MSG_CLASSIC, MSG_BALL_IN_COLUMNS, MSG_PILLARS_OF_HERCULES, MSG_PLANE, MSG_STAIRS, MSG_TRIDENT,
                         MSG_BACK, MSG_CANCEL})
            m_openingsMenu.addItem(code);
        m_gameMenu.addItem(MSG_OPENING_RULES, &m_openingsMenu);
        m_gameMenu.addItem(MSG_BACK);
        m_gameMenu.addItem(MSG_CANCEL);
    }
    setGameMenu();
    return &m_gameMenu;
}

void StraightCheckersBase64::setGameMenu()
{
    const int rule = m_openingRule & (RULE_PILLARS | RULE_STAIRS | RULE_TRIDENT | RULE_PLANE | RULE_BALL);
    // Items past the sixth are Back and Cancel and carry no mark. With no rule bit set, the code 0
    // selects Classic.
    for (int i = 0; i < m_openingsMenu.m_count && i < 6; ++i)
        m_openingsMenu.m_items[i].m_selected = OPENING_CODES[i] == rule;
}

// A changed opening rule takes effect with a new game.
void StraightCheckersBase64::restartGame()
{
    if (m_pEngine && m_pEngine->m_game == this && !m_pEngine->isBusy())
        m_pEngine->startNewGame();
}

int StraightCheckersBase64::onCommand(int, MenuItem* item)
{
    // The menu is checked first because the position comes from a pointer difference, which is
    // valid only for an item of this menu's array.
    if (!item || MyMenuP::s_me != &m_openingsMenu)
        return COMMAND_NOT_MINE;
    const int position = static_cast<int>(item - m_openingsMenu.m_items);
    if (position < 0 || position >= 6)
        return COMMAND_DONE;
    // The lone-man bit is carried over, so choosing an opening does not switch that rule.
    const int code = OPENING_CODES[position] | (m_subCode & 2);
    // Choosing the current opening again changes nothing, and mayStartNewGame is not even called.
    // The new code is stored before the restart because onBegin lays out the men from
    // m_openingRule.
    if (code != m_subCode && mayStartNewGame()) {
        setSubCode(code);
        setGameMenu();
        if (m_pEngine && m_pEngine->m_game == this)
            restartGame();
    }
    return COMMAND_DONE;
}

// The shared part, compiled here beside the generator it calls.
template class Checkers64Common<StraightCheckersBase64, StraightState64>;
