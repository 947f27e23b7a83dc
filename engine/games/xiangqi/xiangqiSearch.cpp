// The computer's xiangqi player. The move-list builders serve the framework; the search
// deepens iteratively up to the level's depth (fail-soft alpha-beta, NegaScout or MTD(f)
// at every depth, with or without the transposition table) and plays the best move of the
// deepest iteration it finished in the thinking time. Each node keeps the beam of its
// level: when it has more legal moves than the beam holds, the moves with the best value
// by the evaluation after them. Inside the beam the moves go by the table's move, captures
// by the value taken, killers and history. The last full-width ply is followed by a capture
// search (all moves when in check). Repetitions score as the rules end them.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/plainGame.h"
#include "engine/transposition.h"
#include "engine/xengine.h"

using namespace xq;

namespace {

// The beam by depth below the root.
constexpr int BEAM[XEngine::LEVELS] = {60, 60, 50, 50, 40, 30, 30, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int ROOT = XEngine::ROOT_LEVEL;
// The capture lists count the game as past its opening after this many moves.
constexpr int OPENING_MOVES = 10;
constexpr int MAX_DEPTH = 8;
constexpr int MTDF_PASSES = 24;
// No new depth starts after this share of the thinking time.
constexpr double ITERATION_SHARE = 0.5;
constexpr int FADE_FROM = 60, FADE_TO = 160;

constexpr int ORDER_TABLE = 1 << 30;
constexpr int ORDER_CAPTURE = 1 << 26;
constexpr int ORDER_KILLER = 1 << 25;
constexpr int HISTORY_CAP = 1 << 24;

static_assert(Xiangqi::RECORDS == XEngine::HISTORY_SIZE + 1, "one flag per history record");

inline int kindOf(std::uint8_t v) { return v & 7; }

// The value of the piece on a mailbox entry.
inline int victimValue(std::uint8_t v) { return Xiangqi::s_values[PAWN + kindOf(v)]; }
// Captures by the value taken, then by the lesser taker.
inline int captureOrder(std::uint8_t victim, std::uint8_t taker)
{
    return ORDER_CAPTURE + victimValue(victim) * 8 - kindOf(taker);
}

// Brings the move of highest order among i..n-1 to place i: the first few by picking
// (a cut comes early), the rest by sorting them once, highest first and equals in list
// order.
constexpr int PICKED = 3;
void pickNext(Move* list, int* order, int i, int n)
{
    if (i < PICKED) {
        int pick = i;
        for (int j = i + 1; j < n; ++j)
            if (order[j] > order[pick])
                pick = j;
        std::swap(list[i], list[pick]);
        std::swap(order[i], order[pick]);
        return;
    }
    if (i > PICKED || n - i < 2)
        return;
    for (int a = i + 1; a < n; ++a) {
        const Move m = list[a];
        const int o = order[a];
        int b = a;
        for (; b > i && order[b - 1] < o; --b) {
            list[b] = list[b - 1];
            order[b] = order[b - 1];
        }
        list[b] = m;
        order[b] = o;
    }
}

void copyLine(GAMEMOVE* line, GAMEMOVE const* child, int level)
{
    for (int i = 0; i < level; ++i)
        line[i] = child[i];
}

}  // namespace

int Xiangqi::getMaxMovesForSearch(int level) const { return zu::beamWidth(level, BEAM, XEngine::LEVELS); }

// ---------------------------------------------------------------------------------------
// Move lists of the framework

int Xiangqi::listBuilder(GAMEMOVE* list, STONE side, bool captures)
{
    const STONE other = side ^ 1;
    if (captures) {
        XEngine const* e = driver();
        m_phase = e && e->m_moveIndex >= OPENING_MOVES ? 1 : 0;
    } else {
        m_phase = phaseOf(pieceCount());
    }
    const XiangqiPos saved = m_pos;
    bool dropped = false;
    int n = 0;
    int targets[MAX_TARGETS];
    for (int from = 0; from < CELLS; ++from) {
        if (saved.sq[from] == EMPTY || (saved.sq[from] >> 3) != side)
            continue;
        const int k = captures ? generateCaptureMoves(targets, from) : generateMoveFrom(targets, from);
        for (int j = k - 1; j >= 0; --j) {
            const int to = targets[j];
            XiangqiMove undo;
            const int r = domove(undo, from, to, side, other);
            if (r == MOVE_REJECTED)
                continue;
            if (r == MOVE_WON) {
                list[0] = GAMEMOVE{to, from, 0, 0, MATE_SCORE};
                undoMove(undo, from, to);
                m_pos = saved;
                if (!captures)
                    m_statsSwitch = false;
                return -2;
            }
            // A move that repeats the position a fifth time is not listed, unless it
            // gives check.
            if (!m_check && isRepetition(m_pos.key)) {
                undoMove(undo, from, to);
                m_pos = saved;
                continue;
            }
            if (!captures && m_statsSwitch && !dropped && storedPositionValue(side) > 0) {
                dropped = true;
                n = 0;
            }
            if (n < MAX_LIST)
                list[n++] = GAMEMOVE{to, from, 0, 0, eval(side, other)};
            undoMove(undo, from, to);
            m_pos = saved;
        }
    }
    if (!captures)
        m_statsSwitch = false;
    return n;
}

int Xiangqi::getListMoves(GAMEMOVE* list, STONE side) { return listBuilder(list, side == 1 ? 1 : 0, false); }

int Xiangqi::getCaptureMoves(GAMEMOVE* list, STONE side) { return listBuilder(list, side == 1 ? 1 : 0, true); }

// ---------------------------------------------------------------------------------------
// Moves of the search, on the record alone (the cells stay as they are)

int Xiangqi::generate(Move* out, STONE side, bool captures) const
{
    const XiangqiPos& p = m_pos;
    zu::Board128 const& b = zu::Board128::me;
    const zu::u128Integer targets =
        captures ? p.pieces[side ^ 1] : zu::u128Integer(~p.pieces[side].m_lo, ~p.pieces[side].m_hi);
    auto free = [&p](int c) { return p.sq[c] == EMPTY; };
    auto open = [&p, side, captures](int c) {
        return captures ? p.sq[c] != EMPTY && (p.sq[c] >> 3) != side : p.sq[c] == EMPTY || (p.sq[c] >> 3) != side;
    };
    int n = 0;
    auto addSet = [&](int from, zu::u128Integer const& t) {
        for (std::uint64_t w = t.m_lo; w; w &= w - 1)
            out[n++] = toMove(from, __builtin_ctzll(w));
        for (std::uint64_t w = t.m_hi; w; w &= w - 1)
            out[n++] = toMove(from, LOW_CELLS + __builtin_ctzll(w));
    };
    int cells[16];
    const int count = listCells(p.pieces[side], cells);
    for (int i = 0; i < count; ++i) {
        const int from = cells[i];
        const CellMoves& m = m_moves[from];
        switch (p.sq[from] & 7) {
        case PAWN - PAWN:
            addSet(from, m.pawn[side] & targets);
            break;
        case ELEPHANT - PAWN:
            for (int k = 0; k < m.elephantCount[side]; ++k)
                if (free(m.elephant[side][k].via) && open(m.elephant[side][k].to))
                    out[n++] = toMove(from, m.elephant[side][k].to);
            break;
        case ADVISOR - PAWN:
            for (int k = 0; k < m.advisorCount[side]; ++k)
                if (open(m.advisor[side][k]))
                    out[n++] = toMove(from, m.advisor[side][k]);
            break;
        case HORSE - PAWN:
            for (int k = 0; k < m.horseCount; ++k)
                if (free(m.horse[k].via) && open(m.horse[k].to))
                    out[n++] = toMove(from, m.horse[k].to);
            break;
        case CANNON - PAWN: {
            zu::u128Integer t;
            b.cannonMove(t, p.occupied, targets, from);
            addSet(from, t);
            break;
        }
        case CHARIOT - PAWN: {
            zu::u128Integer t;
            b.rookMove(t, p.occupied, targets, from);
            addSet(from, t);
            break;
        }
        default:
            addSet(from, m.king[side] & targets);
            break;
        }
    }
    return n;
}

bool Xiangqi::isLegalMove(Move m, STONE side, bool inCheck) const
{
    const int from = moveFrom(m), to = moveTo(m);
    const int king = m_pos.king[side];
    // Out of check, a piece that neither leaves nor enters the general's row or file nor
    // leaves a cell beside it diagonally (a horse's leg) cannot expose it.
    if (!inCheck && from != king) {
        zu::u128Integer const& lines = zu::Board128::me.m_crossBits[king];
        if (!has(lines, from) && !has(lines, to) && !has(zu::u128Integer::m_diagonalBits[king], from))
            return true;
    }
    return isLegal(from, to, side);
}

void Xiangqi::playMove(Move m, STONE side, int ply, bool& check)
{
    SearchState& s = m_search;
    const int from = moveFrom(m), to = moveTo(m);
    const bool irreversible = m_pos.sq[to] != EMPTY || (kindOf(m_pos.sq[from]) == 0 && to / FILES != from / FILES);
    s.stack[ply] = m_pos;
    s.path[ply] = m;
    applyRecord(from, to, side);
    const STONE other = side ^ 1;
    // A move that neither leaves nor enters the other general's row or file nor leaves a
    // cell beside it diagonally can give check only with a horse that it brings.
    const int king = m_pos.king[other];
    if (!has(zu::Board128::me.m_crossBits[king], from) && !has(zu::Board128::me.m_crossBits[king], to) &&
        !has(zu::u128Integer::m_diagonalBits[king], from)) {
        check = false;
        if (kindOf(m_pos.sq[to]) == HORSE - PAWN) {
            const CellMoves& km = m_moves[king];
            for (int i = 0; i < km.horseEyes && !check; ++i)
                check = has(km.horseFrom[i], to) && m_pos.sq[km.eye[i]] == EMPTY;
        }
    } else {
        check = attacked(king, other, m_pos.occupied, zu::u128Integer());
    }
    const int k = s.base + ply + 1;
    s.repKey[k] = m_pos.key;
    g_myTranspositionTable.prefetch(m_pos.key, side);
    s.repCheck[k] = check;
    s.repChase[k] = -1;
    s.repFirst[k] = irreversible ? k : s.repFirst[k - 1];
}

double Xiangqi::staticEval(STONE me, int ply)
{
    m_phase = phaseOf(pieceCount());
    const double value = eval(me, me ^ 1);
    // After FADE_FROM plies without a capture or pawn advance an advantage fades, to nothing
    // at FADE_TO: a side that makes no progress takes the repetition rather than wander.
    const SearchState& s = m_search;
    const int k = s.base + ply;
    const int quiet = k - s.repFirst[k];
    if (quiet <= FADE_FROM)
        return value;
    return quiet >= FADE_TO ? 0.0 : value * (FADE_TO - quiet) / (FADE_TO - FADE_FROM);
}

void Xiangqi::countNode()
{
    SearchState& s = m_search;
    if (!zu::SearchClock::isClockNode(++s.nodes))
        return;
    // The first depth always finishes, so that there is a move to play.
    if (!s.stoppable)
        return;
    XEngine const* e = driver();
    if ((e && e->isStopRequested()) || s.clock.isUp())
        s.timedOut = true;
}

// ---------------------------------------------------------------------------------------
// Repetition

int Xiangqi::repetitionVerdict(bool const* check, bool const* chase, int moves)
{
    bool checks[2] = {true, true}, offends[2] = {true, true};
    for (int i = 0; i < moves; ++i) {
        checks[i & 1] = checks[i & 1] && check[i];
        offends[i & 1] = offends[i & 1] && (check[i] || chase[i]);
    }
    if (checks[0] != checks[1])
        return checks[0] ? -1 : 1;
    if (!checks[0] && offends[0] != offends[1])
        return offends[0] ? -1 : 1;
    return 0;
}

bool Xiangqi::chaseAt(int index)
{
    SearchState& s = m_search;
    if (s.repChase[index] < 0) {
        // The move of ply q led to this position.
        const int q = index - s.base - 1;
        XiangqiPos const now = m_pos;
        XiangqiPos const after = q + 1 == s.ply ? now : s.stack[q + 1];
        const Move m = s.path[q];
        s.repChase[index] = isChase(s.stack[q], after, moveFrom(m), moveTo(m), s.rootSide ^ (q & 1));
        m_pos = now;
    }
    return s.repChase[index] != 0;
}

bool Xiangqi::repetition(int ply, double& score)
{
    SearchState& s = m_search;
    const int k = s.base + ply;
    const std::uint64_t key = s.repKey[k];
    for (int j = k - 4; j >= s.repFirst[k]; j -= 2) {
        if (s.repKey[j] != key)
            continue;
        // The moves that led from position j to k, the last one first.
        bool check[xq::MAX_PLY + SearchState::REP], chase[xq::MAX_PLY + SearchState::REP];
        const int moves = k - j;
        s.ply = ply;
        for (int i = 0; i < moves; ++i)
            check[i] = s.repCheck[k - i] != 0;
        for (int i = 0; i < moves; ++i)
            chase[i] = !check[i] && chaseAt(k - i);
        // +1: the side that moved last wins, so the side to move here loses.
        const int verdict = repetitionVerdict(check, chase, moves);
        const double win = MATE_SCORE + (s.rootLevel - ply);
        score = verdict > 0 ? -win : verdict < 0 ? win : 0.0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Nodes

void Xiangqi::updatePV(int ply, Move m)
{
    SearchState& s = m_search;
    s.pv[ply][ply] = m;
    for (int j = ply + 1; j < s.pvLength[ply + 1]; ++j)
        s.pv[ply][j] = s.pv[ply + 1][j];
    s.pvLength[ply] = std::max(s.pvLength[ply + 1], ply + 1);
}

void Xiangqi::rewardQuiet(STONE side, Move m, int ply, int depth)
{
    SearchState& s = m_search;
    if (s.killer[ply][0] != m) {
        s.killer[ply][1] = s.killer[ply][0];
        s.killer[ply][0] = m;
    }
    int& h = s.history[side][moveFrom(m)][moveTo(m)];
    h += depth * depth;
    if (h >= HISTORY_CAP)
        for (auto& bySide : s.history)
            for (auto& row : bySide)
                for (int& v : row)
                    v /= 2;
}

// Keeps the `width` legal moves with the best value by the evaluation after them (the
// order of the list among equals); returns the count, or -1 with the mate score when a
// move leaves the other side without a legal move.
int Xiangqi::beamCut(Move* list, int n, int width, STONE side, int ply, double& mate)
{
    SearchState& s = m_search;
    const STONE other = side ^ 1;
    const int phase = phaseOf(pieceCount());
    for (int i = 0; i < n; ++i) {
        bool check = false;
        playMove(list[i], side, ply, check);
        if ((check || m_pos.material[other] == s_values[KING]) && !hasLegalMove(other)) {
            m_pos = s.stack[ply];
            s.pv[ply][ply] = list[i];
            s.pvLength[ply] = ply + 1;
            mate = MATE_SCORE + (s.rootLevel - ply);
            return -1;
        }
        m_phase = phase;
        s.beamValue[i] = eval(side, other);
        s.beamIndex[i] = i;
        m_pos = s.stack[ply];
    }
    // Best value first, equals in list order (an insertion sort: nothing allocated).
    for (int i = 1; i < n; ++i) {
        const int v = s.beamIndex[i];
        int j = i;
        for (; j > 0 && s.beamValue[s.beamIndex[j - 1]] < s.beamValue[v]; --j)
            s.beamIndex[j] = s.beamIndex[j - 1];
        s.beamIndex[j] = v;
    }
    Move kept[MAX_LIST];
    for (int i = 0; i < width; ++i)
        kept[i] = list[s.beamIndex[i]];
    std::copy(kept, kept + width, list);
    return width;
}

template <bool PVS, bool UseTable>
double Xiangqi::searchNode(double alpha, double beta, int depth, int ply, bool inCheck)
{
    SearchState& s = m_search;
    s.pvLength[ply] = ply;
    const STONE side = s.rootSide ^ (ply & 1);
    if (ply > 0) {
        double score = 0.0;
        if (repetition(ply, score))
            return score;
    }
    if (depth <= 0 || ply >= MAX_PLY - 2)
        return quiesce(alpha, beta, ply, inCheck);
    countNode();
    if (s.timedOut)
        return 0.0;
    const int level = s.rootLevel - ply;

    const double alpha0 = alpha;
    TranspositionEntry* slot = nullptr;
    Move tableMove = 0;
    if (UseTable) {
        // The array of the side that moved here, mates counted from this node; the root takes
        // only the move.
        const int need = ply > 0 ? depth : MyTranspositionTable::NO_CUT;
        const TranspositionProbe p =
            g_myTranspositionTable.probe(m_pos.key, side ^ 1, need, alpha, beta, MateShift{MATE_BAND, -double(ply)});
        if (p.cut)
            return p.value;
        slot = p.slot;
        tableMove = p.move;
    } else if (ply == 0) {
        tableMove = s.pv[0][0];  // the last iteration's move first
    }

    Move* list = s.list[ply];
    int n = 0;
    bool legalKnown = ply == 0 && s.rootCount > 0;
    if (legalKnown) {
        n = s.rootCount;
        std::copy(s.rootMoves, s.rootMoves + n, list);
    } else {
        n = generate(list, side, false);
    }
    const int width = getMaxMovesForSearch(level);
    // The beam: the last full-width ply, and a side in check, search every move.
    if (depth >= 2 && !inCheck && n > width) {
        int legal = 0;
        for (int i = 0; i < n; ++i)
            if (legalKnown || isLegalMove(list[i], side, false))
                list[legal++] = list[i];
        n = legal;
        legalKnown = true;
        if (n > width) {
            double mate = 0.0;
            n = beamCut(list, n, width, side, ply, mate);
            if (n < 0)
                return mate;
        }
    }

    int* order = s.order[ply];
    for (int i = 0; i < n; ++i) {
        const Move m = list[i];
        const std::uint8_t victim = m_pos.sq[moveTo(m)];
        order[i] = m == tableMove            ? ORDER_TABLE
                   : ply == 0 && m == s.back ? ORDER_TABLE - 1
                   : victim != EMPTY         ? captureOrder(victim, m_pos.sq[moveFrom(m)])
                   : m == s.killer[ply][0]   ? ORDER_KILLER + 1
                   : m == s.killer[ply][1]   ? ORDER_KILLER
                                             : s.history[side][moveFrom(m)][moveTo(m)];
    }

    double best = NO_MOVE_SCORE;
    Move bestMove = 0;
    int searched = 0;
    for (int i = 0; i < n; ++i) {
        pickNext(list, order, i, n);
        const Move m = list[i];
        if (!legalKnown && !isLegalMove(m, side, inCheck))
            continue;
        const bool quiet = m_pos.sq[moveTo(m)] == EMPTY;
        bool check = false;
        playMove(m, side, ply, check);
        // A check is followed one ply further, within twice the iteration's depth.
        const int next = depth - 1 + (check && ply < 2 * s.iteration ? 1 : 0);
        double v;
        if (PVS && searched > 0) {
            v = -searchNode<PVS, UseTable>(-alpha - 1, -alpha, next, ply + 1, check);
            if (v > alpha && v < beta && !s.timedOut)
                v = std::max(v, -searchNode<PVS, UseTable>(-beta, -v, next, ply + 1, check));
        } else {
            v = -searchNode<PVS, UseTable>(-beta, -alpha, next, ply + 1, check);
        }
        m_pos = s.stack[ply];
        if (s.timedOut)
            return 0.0;
        ++searched;
        if (v > best) {
            best = v;
            bestMove = m;
            updatePV(ply, m);
            if (v > alpha) {
                alpha = v;
                if (alpha >= beta) {
                    if (quiet)
                        rewardQuiet(side, m, ply, depth);
                    break;
                }
            }
        }
    }
    if (searched == 0)
        return -(MATE_SCORE + level + 1);  // no legal move: lost
    if (UseTable && slot)
        g_myTranspositionTable.store(*slot, m_pos.key, best, depth, alpha0, beta, bestMove, true,
                                     MateShift{MATE_BAND, double(ply)});
    return best;
}

double Xiangqi::quiesce(double alpha, double beta, int ply, bool inCheck)
{
    SearchState& s = m_search;
    s.pvLength[ply] = ply;
    countNode();
    if (s.timedOut)
        return 0.0;
    const STONE side = s.rootSide ^ (ply & 1);
    if (ply >= MAX_PLY - 1)
        return staticEval(side, ply);
    double best = NO_MOVE_SCORE;
    double stand = 0.0;
    if (!inCheck) {
        stand = staticEval(side, ply);
        if (stand >= beta)
            return stand;
        best = stand;
        alpha = std::max(alpha, stand);
    }
    Move* list = s.list[ply];
    int* order = s.order[ply];
    const int n = generate(list, side, !inCheck);
    for (int i = 0; i < n; ++i) {
        const Move m = list[i];
        const std::uint8_t victim = m_pos.sq[moveTo(m)];
        order[i] =
            victim != EMPTY ? captureOrder(victim, m_pos.sq[moveFrom(m)]) : s.history[side][moveFrom(m)][moveTo(m)];
    }
    const double weight = m_phaseWeight[phaseOf(pieceCount())];
    int searched = 0;
    for (int i = 0; i < n; ++i) {
        pickNext(list, order, i, n);
        const Move m = list[i];
        if (!isLegalMove(m, side, inCheck))
            continue;
        ++searched;
        const std::uint8_t victim = m_pos.sq[moveTo(m)];
        const std::uint8_t attacker = m_pos.sq[moveFrom(m)];
        // A capture that cannot lift the score to alpha even with a pawn to spare.
        if (!inCheck && stand + (victimValue(victim) + s_values[PAWN]) * weight < alpha)
            continue;
        bool check = false;
        playMove(m, side, ply, check);
        // Taking a guarded piece worth less than the taker loses the exchange.
        if (!inCheck && !check && victimValue(victim) < victimValue(attacker) && attackedBy(moveTo(m), side ^ 1)) {
            m_pos = s.stack[ply];
            continue;
        }
        const double v = -quiesce(-beta, -alpha, ply + 1, check);
        m_pos = s.stack[ply];
        if (s.timedOut)
            return 0.0;
        if (v > best) {
            best = v;
            if (v > alpha) {
                alpha = v;
                updatePV(ply, m);
                if (alpha >= beta)
                    break;
            }
        }
    }
    if (inCheck && searched == 0)
        return -(MATE_SCORE + (s.rootLevel - ply) + 1);
    return best;
}

// ---------------------------------------------------------------------------------------
// Searches

void Xiangqi::prepareSearch(STONE side, int rootLevel, bool timed)
{
    SearchState& s = m_search;
    s.rootSide = side;
    s.rootLevel = rootLevel;
    s.iteration = 0;
    s.completed = 0;
    s.nodes = 0;
    s.timedOut = false;
    s.stoppable = false;
    std::memset(s.killer, 0, sizeof s.killer);
    std::memset(s.history, 0, sizeof s.history);
    std::memset(s.pvLength, 0, sizeof s.pvLength);
    s.pv[0][0] = 0;
    XEngine const* e = driver();
    s.clock.start(timed && e ? std::int64_t(e->m_timeLimit.load()) * 1000 : 0);

    // The game's positions since its last capture, when its history leads to this one.
    int first = 0;
    const int n = e ? e->m_moveIndex : 0;
    if (n > 0 && n <= XEngine::HISTORY_SIZE && e->m_history[n - 1].key == m_pos.key) {
        first = n - 1;
        while (first > 0 && !m_moveIrreversible[first])
            --first;
    } else {
        first = n;  // nothing before the root
    }
    int k = 0;
    for (int i = first; i < n; ++i, ++k) {
        s.repKey[k] = e->m_history[i].key;
        s.repCheck[k] = m_moveCheck[i];
        s.repChase[k] = m_moveChase[i];
        s.repFirst[k] = 0;
    }
    if (k == 0) {
        s.repKey[0] = m_pos.key;
        s.repCheck[0] = 0;
        s.repChase[0] = 0;
        s.repFirst[0] = 0;
        k = 1;
    }
    s.base = k - 1;
    s.ply = 0;
    s.rootCount = 0;
    // Of equal moves the root plays first the one that takes back its own last move: when
    // nothing can be gained both sides then go round the four-ply cycle the rules end.
    s.back = 0;
    if (n >= 2 && first < n) {
        XMoveH const& own = e->m_history[n - 2];
        if (own.from >= 0 && own.from < CELLS && own.to >= 0 && own.to < CELLS)
            s.back = toMove(own.to, own.from);
    }
    g_myTranspositionTable.ensure();
}

void Xiangqi::finishSearch() { m_nodeCount = static_cast<int>(std::min<std::uint64_t>(m_search.nodes, 0x7fffffff)); }

void Xiangqi::writeLine(GAMEMOVE* line, int level, double score) const
{
    SearchState const& s = m_search;
    for (int i = 0; i <= level; ++i)
        line[i] = GAMEMOVE();
    for (int k = 0; k < s.pvLength[0] && level - k >= 0; ++k) {
        const Move m = s.pv[0][k];
        if (!m)
            break;
        line[level - k] = GAMEMOVE{moveTo(m), moveFrom(m), 0, 0, k == 0 ? score : 0.0};
    }
}

// One full-width iteration of `depth` plies from the root.
double Xiangqi::rootIteration(int algorithm, bool table, int depth, double guess, bool inCheck)
{
    SearchState& s = m_search;
    s.iteration = depth;
    if (algorithm == SEARCH_MTDF) {
        // MTD(f): null windows closing on the score; the move of the last pass that
        // reached its bound (a proven lower bound), else of the last pass.
        double f = guess, lower = -ROOT_WINDOW, upper = ROOT_WINDOW;
        Move proven = 0;
        int passes = 0;
        do {
            const double beta = f == lower ? f + 1 : f;
            f = searchNode<false, false>(beta - 1, beta, depth, 0, inCheck);
            if (s.timedOut)
                return 0.0;
            if (f < beta) {
                upper = f;
            } else {
                lower = f;
                proven = s.pv[0][0];
            }
        } while (lower < upper && ++passes < MTDF_PASSES);
        if (proven && s.pv[0][0] != proven) {
            s.pv[0][0] = proven;
            s.pvLength[0] = 1;
        }
        return f;
    }
    return searchWindow(algorithm, table, -ROOT_WINDOW, ROOT_WINDOW, depth, inCheck);
}

double Xiangqi::searchWindow(int algorithm, bool table, double alpha, double beta, int depth, bool inCheck)
{
    if (algorithm == SEARCH_NEGASCOUT)
        return table ? searchNode<true, true>(alpha, beta, depth, 0, inCheck)
                     : searchNode<true, false>(alpha, beta, depth, 0, inCheck);
    return table ? searchNode<false, true>(alpha, beta, depth, 0, inCheck)
                 : searchNode<false, false>(alpha, beta, depth, 0, inCheck);
}

template <class Search> double Xiangqi::searchFromHere(STONE side, int rootLevel, Search search)
{
    const XiangqiPos before = m_pos;
    const int phase = m_phase;
    prepareSearch(side, rootLevel, false);
    m_search.stoppable = true;
    const double score = search(isKingUnderAttack(m_pos.king[side], side));
    m_pos = before;
    m_phase = phase;
    finishSearch();
    return score;
}

double Xiangqi::runFixed(int algorithm, bool table, double alpha, double beta, int level, int stopLevel, STONE side,
                         GAMEMOVE* line)
{
    side = side == 1 ? 1 : 0;
    return searchFromHere(side, level, [&](bool inCheck) {
        const int depth = std::max(0, level - stopLevel);
        m_search.iteration = depth;
        const double score = searchWindow(algorithm, table, alpha, beta, depth, inCheck);
        if (line && level >= 0 && level < XEngine::LEVELS)
            writeLine(line, level, score);
        return score;
    });
}

double Xiangqi::alphaBeta(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return runFixed(0, false, alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::alphaBetaT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return runFixed(0, true, alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::negaScout(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return runFixed(1, false, alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::negaScoutT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return runFixed(1, true, alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::qsearch(int depth, double alpha, double beta, STONE side)
{
    side = side == 1 ? 1 : 0;
    return searchFromHere(
        side, ROOT, [&](bool inCheck) { return depth <= 0 ? staticEval(side, 0) : quiesce(alpha, beta, 0, inCheck); });
}

double Xiangqi::MTDF(double guess, int stopLevel, STONE side, GAMEMOVE* line)
{
    side = side == 1 ? 1 : 0;
    return searchFromHere(side, ROOT, [&](bool inCheck) {
        const double score = rootIteration(2, false, std::max(0, ROOT - stopLevel), guess, inCheck);
        if (line)
            writeLine(line, ROOT, score);
        return score;
    });
}

// ---------------------------------------------------------------------------------------
// The computer's move

void Xiangqi::search()
{
    XEngine* e = driver();
    if (!e || !m_pBoard || m_pBoard->m_count != CELLS)
        return;
    m_nodeCount = 0;
    m_search.nodes = 0;
    m_search.completed = 0;
    GAMEMOVE* line = e->m_pv;
    for (int i = 0; i < ROOT; ++i) {
        line[i].to = -1;
        line[i].type = 0;
    }
    line[ROOT] = GAMEMOVE();
    g_myTranspositionTable.ensure();
    g_myTranspositionTable.clear();
    m_statsSwitch = m_positionStats != 0;
    m_pBoard->m_from = m_pBoard->m_to = nullptr;

    const STONE side = e->m_side == 1 ? 1 : 0;
    if (!isSyncBoard(m_pos, side))
        return;
    const XiangqiPos before = m_pos;
    const int phase = m_phase;
    prepareSearch(side, ROOT, true);
    SearchState& s = m_search;
    const bool inCheck = isKingUnderAttack(m_pos.king[side], side);

    // The legal moves; a single one is played without a search.
    Move legal[MAX_LIST];
    Move all[MAX_LIST];
    int count = 0;
    const int n = generate(all, side, false);
    for (int i = 0; i < n; ++i)
        if (isLegalMove(all[i], side, inCheck))
            legal[count++] = all[i];
    if (count == 0) {
        e->m_nodes = 0;
        e->m_score = NO_MOVE_SCORE;
        return;
    }
    // With position statistics, the moves before the first one that leads to a position
    // the store rates well are dropped.
    if (m_statsSwitch) {
        m_statsSwitch = false;
        for (int i = 0; i < count; ++i) {
            XiangqiMove undo;
            apply(undo, moveFrom(legal[i]), moveTo(legal[i]), side);
            const int stored = storedPositionValue(side);
            undoMove(undo, moveFrom(legal[i]), moveTo(legal[i]));
            m_pos = before;
            if (stored > 0) {
                std::copy(legal + i, legal + count, legal);
                count -= i;
                break;
            }
        }
    }

    std::copy(legal, legal + count, s.rootMoves);
    s.rootCount = count;
    const int maxDepth = std::max(1, std::min(MAX_DEPTH, m_level * m_depthFactor + m_depthOffset));
    Move best = legal[0];
    double score = 0.0;
    GAMEMOVE found[XEngine::LEVELS];
    writeLine(found, ROOT, 0.0);
    found[ROOT] = GAMEMOVE{moveTo(best), moveFrom(best), 0, 0, 0.0};
    if (count > 1) {
        for (int depth = 1; depth <= maxDepth; ++depth) {
            const double v = rootIteration(m_searchAlgorithm, m_useTT, depth, score, inCheck);
            if (s.timedOut)
                break;
            s.completed = depth;
            s.stoppable = true;
            if (s.pvLength[0] > 0 && s.pv[0][0]) {
                best = s.pv[0][0];
                score = v;
                writeLine(found, ROOT, score);
            }
            // A mate is not bettered by looking deeper; nor is a depth started that would
            // not finish in the time left.
            if (v > MATE_BAND || v < -MATE_BAND)
                break;
            if (e->isStopRequested())
                break;
            if (!s.clock.startsDepth(ITERATION_SHARE))
                break;
        }
    }
    m_pos = before;
    m_phase = phase;
    finishSearch();
    copyLine(line, found, ROOT);
    line[ROOT] = GAMEMOVE{moveTo(best), moveFrom(best), 0, 0, score};
    e->m_nodes = m_nodeCount;
    e->m_score = score;
    m_pBoard->m_from = &m_pBoard->m_cells[moveFrom(best)];
    m_pBoard->m_to = &m_pBoard->m_cells[moveTo(best)];
}
