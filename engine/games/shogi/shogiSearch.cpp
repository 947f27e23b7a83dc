// The computer player of shogi: a fail-soft alpha-beta search over the legal moves and
// drops with a beam per level, the shared transposition table (keys compared) and a
// capture-only quiescence search.
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/shogi/shogi.h"
#include "engine/transposition.h"
#include "engine/xengine.h"

using namespace shogi;

namespace {

constexpr int ROOT = XEngine::ROOT_LEVEL;
constexpr int BEAM[ROOT + 1] = {50, 50, 40, 40, 40, 30, 30, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr double INITIAL_BEST = -30010000.0;
constexpr double WIN = WIN_SCORE;

int compareMoves(void const* a, void const* b)
{
    const double x = static_cast<Move const*>(a)->value, y = static_cast<Move const*>(b)->value;
    return y > x ? 1 : (x > y ? -1 : 0);
}

thread_local std::chrono::steady_clock::time_point t_searchStart;

}  // namespace

int Shogi::getMaxMovesForSearch(int level) const { return BEAM[std::clamp(ROOT - level, 0, ROOT)]; }

bool Shogi::stopNow() const
{
    XEngine const* e = driver();
    if (!e)
        return false;
    if (e->isStopRequested())
        return true;
    const int limit = e->m_timeLimit.load();
    return limit > 0 && std::chrono::steady_clock::now() - t_searchStart >= std::chrono::seconds(limit);
}

int Shogi::buildList(Move* out, STONE side, bool& mate)
{
    mate = false;
    Move all[MAX_MOVES];
    const int n = m_work.generate(all, side);
    const STONE other = side ^ 1;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        Move m = all[i];
        Undo u;
        m_work.make(m, side, u);
        bool legal = !m_work.inCheck(side);
        bool mates = false;
        if (legal && m_work.inCheck(other)) {
            mates = !m_work.hasLegalMove(other);
            if (mates && m.from < 0 && m.type == PAWN)
                legal = false;  // a pawn drop may not mate
        }
        if (legal && !mates)
            m.value = m_work.eval(side, other, m_historyCount);
        m_work.unmake(u, side);
        if (!legal)
            continue;
        if (mates) {
            m.value = WIN;
            out[0] = m;
            mate = true;
            return 1;
        }
        out[k++] = m;
    }
    return k;
}

double Shogi::qsearch(int level, double alpha, double beta, STONE side)
{
    ++m_nodes;
    const STONE other = side ^ 1;
    const double stand = m_work.eval(side, other, m_historyCount);
    if (level <= m_qFloor || stand >= beta)
        return stand;
    alpha = std::max(alpha, stand);
    Move caps[MAX_MOVES];
    const int n = m_work.generateCaptures(caps, side);
    for (int i = n - 1; i >= 0; --i) {
        Undo u;
        m_work.make(caps[i], side, u);
        double v = 0;
        bool legal = !m_work.inCheck(side);
        if (legal) {
            if (m_work.inCheck(other) && !m_work.hasLegalMove(other))
                v = WIN + level;
            else
                v = -qsearch(level - 1, -beta, -alpha, other);
        }
        m_work.unmake(u, side);
        if (!legal)
            continue;
        if (v >= beta)
            return v;
        alpha = std::max(alpha, v);
    }
    return alpha;
}

double Shogi::alphaBeta(double alpha, double beta, int level, int stopLevel, STONE side, Move* line)
{
    ++m_nodes;
    line[level] = Move{};
    if (level > 0)
        line[level - 1].to = -1;
    bool mate = false;
    Move list[MAX_MOVES];
    int n = buildList(list, side, mate);
    if (mate) {
        line[level] = list[0];
        return WIN + level;
    }
    if (n == 0)
        return -(WIN + level);  // no legal move: this side has lost
    std::qsort(list, static_cast<std::size_t>(n), sizeof(Move), compareMoves);
    const STONE other = side ^ 1;
    if (level <= stopLevel || (level < ROOT && stopNow())) {
        line[level] = list[0];
        return qsearch(level, alpha, beta, side);
    }

    // The table of the side to move, by the position key; the key is compared.
    TranspositionEntry* slot = nullptr;
    const int remaining = level - stopLevel;
    const double alpha0 = alpha;
    if (m_useTT && g_myTranspositionTable.isAllocated()) {
        MyTranspositionTable::Table& t = g_myTranspositionTable.table(side);
        slot = &t.entries[m_work.m_key & static_cast<std::uint64_t>(t.mask)];
        if (level < ROOT && g_myTranspositionTable.isValid(*slot) && slot->key == m_work.m_key &&
            slot->level >= remaining) {
            if (slot->bound == TranspositionEntry::EXACT)
                return slot->value;
            if (slot->bound == TranspositionEntry::LOWER)
                alpha = std::max(alpha, slot->value);
            else
                beta = std::min(beta, slot->value);
            if (alpha >= beta)
                return slot->value;
        }
    }

    n = std::min(n, getMaxMovesForSearch(level));
    double best = INITIAL_BEST;
    Move child[ROOT + 1];
    for (int i = 0; i < n; ++i) {
        Undo u;
        m_work.make(list[i], side, u);
        const double score = -alphaBeta(-beta, -alpha, level - 1, stopLevel, other, child);
        m_work.unmake(u, side);
        if (score > best || i == 0) {
            best = score;
            line[level] = list[i];
            for (int l = level - 1; l >= 0 && l >= stopLevel; --l) {
                line[l] = child[l];
                if (child[l].to < 0)
                    break;
            }
            alpha = std::max(alpha, score);
        }
        if (score >= beta)
            break;
        if (level < ROOT && stopNow())
            break;
    }
    if (slot) {
        slot->key = m_work.m_key;
        slot->value = best;
        slot->level = static_cast<std::int16_t>(remaining);
        slot->bound = best <= alpha0 ? TranspositionEntry::UPPER
                      : best >= beta ? TranspositionEntry::LOWER
                                     : TranspositionEntry::EXACT;
        g_myTranspositionTable.setValid(*slot);
    }
    return best;
}

bool Shogi::chooseMove(int depth, Move& best, double& score)
{
    ensureGeometry();
    XEngine* e = driver();
    t_searchStart = std::chrono::steady_clock::now();
    m_nodes = 0;
    const int stopLevel = ROOT - std::clamp(depth, 1, ROOT);
    m_qFloor = stopLevel - 4;
    m_historyCount = e ? std::max(0, e->m_moveIndex) : 0;
    if (m_useTT && g_myTranspositionTable.ensure())
        g_myTranspositionTable.clear();
    // The search works on a copy: the game's record (and the hands the window shows) stay
    // as they are while it runs.
    m_work = m_pos;
    Move line[ROOT + 1];
    score = alphaBeta(-XEngine::WINDOW, XEngine::WINDOW, ROOT, stopLevel, sideToMove(), line);
    best = line[ROOT];
    if (e) {
        GAMEMOVE* pv = e->m_pv;
        std::fill(pv, pv + XEngine::LEVELS, GAMEMOVE{});
        int level = ROOT;
        for (; level >= 0 && level >= stopLevel && line[level].to >= 0; --level) {
            pv[level].to = line[level].to;
            pv[level].from = line[level].from;
            pv[level].type = line[level].type;
        }
        if (level >= 0)
            pv[level].to = -1;
    }
    return best.to >= 0;
}

void Shogi::search()
{
    XEngine* e = driver();
    if (!e || !m_pBoard || m_pBoard->m_count != CELLS)
        return;
    ensureSynced();
    Move best;
    double score = 0;
    const bool found = chooseMove(m_level, best, score);
    e->m_score = score;
    e->m_nodes = m_nodes;
    m_pBoard->m_from = m_pBoard->m_to = nullptr;
    e->m_promotionType = 0;
    if (!found)
        return;
    e->m_pv[ROOT].to = best.to;
    e->m_pv[ROOT].from = best.from;
    e->m_pv[ROOT].type = best.type;
    e->m_promotionType = best.type;
    m_pBoard->m_from = best.from >= 0 ? &m_pBoard->m_cells[best.from] : nullptr;
    m_pBoard->m_to = &m_pBoard->m_cells[best.to];
}
