// The computer's xiangqi player: the move-list builders, fail-soft alpha-beta, NegaScout
// and MTD(f) at the root, each with or without the transposition table, and a capture
// search at the horizon.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/xiangqi/xiangqi.h"
#include "engine/transposition.h"
#include "engine/xengine.h"

using namespace xq;

namespace {

constexpr int BEAM[21] = {60, 60, 50, 50, 40, 30, 30, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int ROOT = XEngine::ROOT_LEVEL;
constexpr int MTDF_PASSES = 24;

// The search's clock: the thinking-time limit counts from the start of the search.
std::chrono::steady_clock::time_point g_searchStart;

// Copies the child's line below `level` into `line`.
void copyLine(GAMEMOVE* line, GAMEMOVE const* child, int level)
{
    for (int i = 0; i < level; ++i)
        line[i] = child[i];
}

}  // namespace

int Xiangqi::getMaxMovesForSearch(int level) const
{
    const int i = ROOT - level;
    return i >= 0 && i < 21 ? BEAM[i] : 2;
}

bool Xiangqi::isStopped() const
{
    XEngine const* e = driver();
    if (!e)
        return false;
    if (e->isStopRequested())
        return true;
    const int limit = e->m_timeLimit.load();
    if (limit <= 0)
        return false;
    const auto elapsed = std::chrono::steady_clock::now() - g_searchStart;
    return elapsed >= std::chrono::seconds(limit);
}

// ---------------------------------------------------------------------------------------
// Move lists

int Xiangqi::listBuilder(GAMEMOVE* list, STONE side, bool captures)
{
    const STONE other = side ^ 1;
    if (captures) {
        XEngine const* e = driver();
        m_phase = e && e->m_moveIndex > 9 ? 1 : 0;
    } else {
        const int pieces = pieceCount();
        m_phase = pieces < 13 ? 2 : pieces < 24 ? 1 : 0;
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
            // A move that repeats the position a fifth time is not searched, unless it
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
// The transposition table: per side that made the move, the score of the position after
// it, from that side's view, with the level it was searched to and how far it holds.

TranspositionEntry* Xiangqi::probe(STONE mover, double& alpha, double& beta, int level, bool& hit, double& value)
{
    hit = false;
    if (!g_myTranspositionTable.isAllocated())
        return nullptr;
    MyTranspositionTable::Table& t = g_myTranspositionTable.table(mover);
    TranspositionEntry* slot = &t.entries[m_pos.key & static_cast<std::uint64_t>(t.mask)];
    // A slot counts only for the very position it was filled for.
    if (!g_myTranspositionTable.isValid(*slot) || slot->key != m_pos.key || slot->level < level)
        return slot;
    value = slot->value;
    if (slot->bound == TranspositionEntry::EXACT || (slot->bound == TranspositionEntry::LOWER && value >= beta) ||
        (slot->bound == TranspositionEntry::UPPER && value <= alpha))
        hit = true;
    return slot;
}

void Xiangqi::store(TranspositionEntry* slot, std::uint64_t key, double value, int level, double alpha0, double beta)
{
    if (!slot)
        return;
    if (g_myTranspositionTable.isValid(*slot) && slot->level > level)
        return;  // a deeper result stays
    slot->key = key;
    g_myTranspositionTable.setValid(*slot);
    slot->value = value;
    slot->level = static_cast<std::int16_t>(level);
    slot->bound = value <= alpha0 ? TranspositionEntry::UPPER
                  : value >= beta ? TranspositionEntry::LOWER
                                  : TranspositionEntry::EXACT;
}

// ---------------------------------------------------------------------------------------
// Nodes

double Xiangqi::horizon(GAMEMOVE* list, int n, double alpha, double beta, int level, STONE side, GAMEMOVE* line)
{
    if (n <= 0)
        return NO_MOVE_SCORE;
    const STONE other = side ^ 1;
    const bool quick = level < 1 || isStopped();
    const XiangqiPos saved = m_pos;
    int best = 0;
    double bestValue = 0.0;
    for (int i = 0; i < n; ++i) {
        double v = list[i].value;
        if (!quick) {
            XiangqiMove undo;
            domove(undo, list[i].from, list[i].to, side, other);
            const double q = -qsearch(level - 1, -beta, -alpha, other);
            undoMove(undo, list[i].from, list[i].to);
            m_pos = saved;
            v = std::min(v, q);
        }
        if (i == 0 || v > bestValue) {
            best = i;
            bestValue = v;
        }
    }
    m_nodeCount += n;
    line[level] = list[best];
    return bestValue;
}

int Xiangqi::expand(GAMEMOVE* list, double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line,
                    double& result)
{
    int n = getListMoves(list, side);
    if (n == -2) {
        ++m_nodeCount;
        line[level] = list[0];
        result = MATE_SCORE + level;
        return -1;
    }
    std::qsort(list, static_cast<std::size_t>(n), sizeof(GAMEMOVE), compareGMoves);
    if (level <= stopLevel || isStopped()) {
        result = horizon(list, n, alpha, beta, level, side, line);
        return -1;
    }
    n = std::min(n, getMaxMovesForSearch(level));
    if (n == 0) {
        result = NO_MOVE_SCORE;
        return -1;
    }
    return n;
}

// Plays a move, takes its score from the table or from `child`, stores it, and takes the
// move back.
template <bool UseTable, class Search>
double Xiangqi::tryMove(GAMEMOVE const& move, double alpha, double beta, int level, STONE side, GAMEMOVE* line,
                        XiangqiPos const& saved, Search search)
{
    XiangqiMove undo;
    domove(undo, move.from, move.to, side, side ^ 1);
    double score = 0.0;
    bool hit = false;
    TranspositionEntry* slot = UseTable ? probe(side, alpha, beta, level, hit, score) : nullptr;
    line[level - 1].to = -1;
    line[level - 1].from = -1;
    if (!hit) {
        score = search();
        if (UseTable)
            store(slot, m_pos.key, score, level, alpha, beta);
    }
    undoMove(undo, move.from, move.to);
    m_pos = saved;
    return score;
}

template <bool UseTable>
double Xiangqi::alphaBetaNode(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    GAMEMOVE list[MAX_LIST];
    double result = 0.0;
    const int n = expand(list, alpha, beta, level, stopLevel, side, line, result);
    if (n < 0)
        return result;
    const STONE other = side ^ 1;
    const XiangqiPos saved = m_pos;
    double best = NO_MOVE_SCORE;
    GAMEMOVE bestMove = list[0];
    GAMEMOVE child[XEngine::LEVELS];
    for (int i = 0; i < n; ++i) {
        const double score = tryMove<UseTable>(list[i], alpha, beta, level, side, child, saved, [&] {
            return -alphaBetaNode<UseTable>(-beta, -alpha, level - 1, stopLevel, other, child);
        });
        if (score >= beta) {
            copyLine(line, child, level);
            line[level] = list[i];
            return score;
        }
        if (score > best) {
            best = score;
            alpha = std::max(alpha, score);
            copyLine(line, child, level);
            bestMove = list[i];
        }
        ++m_nodeCount;
    }
    line[level] = bestMove;
    return best;
}

template <bool UseTable>
double Xiangqi::negaScoutNode(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    GAMEMOVE list[MAX_LIST];
    double result = 0.0;
    const int n = expand(list, alpha, beta, level, stopLevel, side, line, result);
    if (n < 0)
        return result;
    const STONE other = side ^ 1;
    const XiangqiPos saved = m_pos;
    double best = NO_MOVE_SCORE;
    GAMEMOVE bestMove = list[0];
    GAMEMOVE child[XEngine::LEVELS];
    for (int i = 0; i < n; ++i) {
        const double score = tryMove<UseTable>(list[i], alpha, beta, level, side, child, saved, [&] {
            if (i == 0)
                return -negaScoutNode<UseTable>(-beta, -alpha, level - 1, stopLevel, other, child);
            // A null window first; a result inside the window is searched again.
            const double t = -negaScoutNode<UseTable>(-alpha - 1, -alpha, level - 1, stopLevel, other, child);
            if (t > alpha && t < beta)
                return std::max(t, -negaScoutNode<UseTable>(-beta, -t, level - 1, stopLevel, other, child));
            return t;
        });
        if (i == 0 || score > best) {
            best = score;
            bestMove = list[i];
            copyLine(line, child, level);
        }
        alpha = std::max(alpha, score);
        ++m_nodeCount;
        if (alpha >= beta)
            break;
    }
    line[level] = bestMove;
    return best;
}

double Xiangqi::alphaBeta(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return alphaBetaNode<false>(alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::alphaBetaT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return alphaBetaNode<true>(alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::negaScout(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return negaScoutNode<false>(alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::negaScoutT(double alpha, double beta, int level, int stopLevel, STONE side, GAMEMOVE* line)
{
    return negaScoutNode<true>(alpha, beta, level, stopLevel, side, line);
}

double Xiangqi::qsearch(int depth, double alpha, double beta, STONE side)
{
    const STONE other = side ^ 1;
    const double stand = eval(side, other);
    if (depth <= 0 || stand >= beta || isStopped())
        return stand;
    alpha = std::max(alpha, stand);
    const double alpha0 = alpha;
    const XiangqiPos saved = m_pos;
    GAMEMOVE list[MAX_LIST];
    const int n = getCaptureMoves(list, side);
    if (n == -2)
        return MATE_SCORE + depth;  // a capture that mates
    // The best captures first, so that the window closes early.
    std::qsort(list, static_cast<std::size_t>(n), sizeof(GAMEMOVE), compareGMoves);
    TranspositionEntry* bestSlot = nullptr;
    std::uint64_t bestKey = 0;
    for (int i = 0; i < n; ++i) {
        XiangqiMove undo;
        domove(undo, list[i].from, list[i].to, side, other);
        bool hit = false;
        double v = 0.0;
        // Capture results are kept at level 0, below every full-width entry.
        TranspositionEntry* slot = probe(side, alpha, beta, 0, hit, v);
        const std::uint64_t key = m_pos.key;
        if (!hit)
            v = -qsearch(depth - 1, -beta, -alpha, other);
        undoMove(undo, list[i].from, list[i].to);
        m_pos = saved;
        if (v >= beta) {
            if (!hit)
                store(slot, key, v, 0, alpha, beta);
            return v;
        }
        if (v > alpha) {
            alpha = v;
            if (!hit) {
                bestSlot = slot;
                bestKey = key;
            }
        }
    }
    if (bestSlot)
        store(bestSlot, bestKey, alpha, 0, alpha0, beta);
    return alpha;
}

double Xiangqi::MTDF(double guess, int stopLevel, STONE side, GAMEMOVE* line)
{
    double f = guess, lower = -ROOT_WINDOW, upper = ROOT_WINDOW;
    // The beam and the horizon make results depend a little on the window, so the bounds
    // may close in very small steps: the passes are bounded.
    int passes = 0;
    do {
        const double beta = f == lower ? f + 1 : f;
        f = alphaBeta(beta - 1, beta, ROOT, stopLevel, side, line);
        if (f < beta)
            upper = f;
        else
            lower = f;
    } while (lower < upper && ++passes < MTDF_PASSES && !isStopped());
    return f;
}

// ---------------------------------------------------------------------------------------
// The computer's move

void Xiangqi::search()
{
    XEngine* e = driver();
    if (!e || !m_pBoard || m_pBoard->m_count != CELLS)
        return;
    g_searchStart = std::chrono::steady_clock::now();
    m_nodeCount = 0;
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
    const int depth = std::max(1, std::min(8, m_level * m_depthFactor + m_depthOffset));
    const int stopLevel = ROOT - depth;
    double score = 0.0;
    switch (m_searchAlgorithm) {
    case 1:
        score = m_useTT ? negaScoutT(-ROOT_WINDOW, ROOT_WINDOW, ROOT, stopLevel, side, line)
                        : negaScout(-ROOT_WINDOW, ROOT_WINDOW, ROOT, stopLevel, side, line);
        break;
    case 2:
        score = MTDF(0.0, stopLevel, side, line);
        break;
    default:
        score = m_useTT ? alphaBetaT(-ROOT_WINDOW, ROOT_WINDOW, ROOT, stopLevel, side, line)
                        : alphaBeta(-ROOT_WINDOW, ROOT_WINDOW, ROOT, stopLevel, side, line);
        break;
    }
    m_pos = before;
    m_phase = phase;

    // The root's move; when every move was set aside (a repetition), any legal move.
    GAMEMOVE root = line[ROOT];
    const bool found = score > NO_MOVE_SCORE && root.to >= 0 && root.from >= 0 && m_pos.sq[root.from] != EMPTY &&
                       (m_pos.sq[root.from] >> 3) == side && isLegal(root.from, root.to, side);
    if (!found) {
        root = GAMEMOVE();
        int targets[MAX_TARGETS];
        for (int from = 0; from < CELLS && root.to < 0; ++from) {
            if (m_pos.sq[from] == EMPTY || (m_pos.sq[from] >> 3) != side)
                continue;
            const int k = generateMoveFrom(targets, from);
            for (int j = 0; j < k && root.to < 0; ++j)
                if (isLegal(from, targets[j], side))
                    root = GAMEMOVE{targets[j], from, 0, 0, 0.0};
        }
        line[ROOT] = root;
    }
    e->m_nodes = m_nodeCount;
    e->m_score = score;
    if (root.to < 0)
        return;
    m_pBoard->m_from = &m_pBoard->m_cells[root.from];
    m_pBoard->m_to = &m_pBoard->m_cells[root.to];
}
