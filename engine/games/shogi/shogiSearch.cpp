#include "engine/games/shogi/shogiSearch.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/games/shogi/shogi.h"
#include "engine/xengine.h"

namespace shogi {

namespace {

constexpr int BEAM[ROOT_LEVEL + 1] = {50, 50, 40, 40, 40, 30, 30, 8, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr int WINDOW = 30090000;
constexpr int WIN = WIN_SCORE;
// Scores this close to a win are wins at a distance: the table keeps them relative to the
// node that stores them.
constexpr int DECIDED = WIN - 64;
constexpr int INFINITE = WINDOW + 1;

// No further depth starts after this share of the time per move.
constexpr double NEXT_DEPTH_SHARE = 0.3;

// Ordering classes, above every history and evaluation value.
constexpr std::int64_t TABLE_MOVE = std::int64_t(1) << 60;
constexpr std::int64_t CAPTURE = std::int64_t(1) << 50;
constexpr std::int64_t PROMOTION = std::int64_t(1) << 49;
constexpr std::int64_t KILLER = std::int64_t(1) << 48;
constexpr int EVAL_BIAS = 1 << 19;  // evaluations are kept within +-EVAL_BIAS in a key
constexpr int HISTORY_CAP = 1 << 26;

constexpr std::uint64_t SIDE_SALT = 0x9E3779B97F4A7C15ULL;

// Scores are whole numbers: a band of DECIDED - 1 takes in DECIDED.
MateShift toTable(int level) { return MateShift{DECIDED - 1, -double(level)}; }
MateShift fromTable(int level) { return MateShift{DECIDED - ROOT_LEVEL - 1, double(level)}; }

std::uint64_t tableKey(std::uint64_t key, STONE side) { return key ^ (side ? SIDE_SALT : 0); }

int historyIndex(const Move& m) { return m.from >= 0 ? m.from : CELLS + (m.type - HAND_FIRST); }

}  // namespace

int beamWidth(int level) { return BEAM[std::clamp(ROOT_LEVEL - level, 0, ROOT_LEVEL)]; }

Search::Search() = default;

void Search::setTableBits(int bits) { m_table.resize(std::clamp(bits, 1, 26)); }

void Search::setGame(const std::uint64_t* keys, const bool* checks, int count)
{
    m_rootIndex = keys ? std::clamp(count, 0, MAX_GAME_POSITIONS) : 0;
    std::fill(std::begin(m_gameFilter), std::end(m_gameFilter), 0ULL);
    for (int i = 0; i < m_rootIndex; ++i) {
        m_keys[i] = keys[i];
        m_checks[i] = checks && checks[i];
        m_gameFilter[(m_keys[i] >> 6) & 63] |= 1ULL << (m_keys[i] & 63);
    }
}

std::uint16_t Search::code(const Move& m) const
{
    if (m.from < 0)
        return static_cast<std::uint16_t>((CELLS + m.type - HAND_FIRST) | (m.to << 7));
    const bool promotes = isPromotedType(m.type) && !isPromotedType(m_pos->m_type[m.from]);
    return static_cast<std::uint16_t>(m.from | (m.to << 7) | (promotes ? 1 << 14 : 0));
}

bool Search::countNode()
{
    if (m_abort)
        return true;
    if (!zu::SearchClock::isClockNode(++m_nodes) || m_completedDepth == 0)
        return false;  // the first depth always ends, so that there is a move
    if (m_limits.stop && m_limits.stop->load(std::memory_order_relaxed))
        m_abort = true;
    else if (m_clock.isUp())
        m_abort = true;
    return m_abort;
}

void Search::improveLine(int ply, const Move& m)
{
    m_line[ply][0] = m;
    const int below = ply + 1 < MAX_SEARCH_PLY ? m_lineLength[ply + 1] : 0;
    for (int i = 0; i < below && i + 1 < MAX_SEARCH_PLY; ++i)
        m_line[ply][i + 1] = m_line[ply + 1][i];
    m_lineLength[ply] = std::min(below + 1, MAX_SEARCH_PLY);
}

bool Search::repeated(int index, int level, int& score) const
{
    // The same position with the same side to move comes back four plies later at the
    // soonest.
    const std::uint64_t key = m_keys[index];
    int j = index - 4;
    const bool inGame = (m_gameFilter[(key >> 6) & 63] >> (key & 63)) & 1;
    const int lowest = inGame ? 0 : m_rootIndex;
    for (; j >= lowest; j -= 2)
        if (m_keys[j] == key)
            break;
    if (j < lowest)
        return false;
    // The cycle is the moves after position j. Whoever gave check with each of its moves
    // loses; otherwise it is a draw.
    auto checkedThroughout = [&](int last) {
        for (int k = last; k > j; k -= 2)
            if (!m_checks[k])
                return false;
        return true;
    };
    if (checkedThroughout(index))
        score = WIN + level;  // the side that just moved checked throughout
    else if (checkedThroughout(index - 1))
        score = -(WIN + level);
    else
        score = 0;
    return true;
}

void Search::pickNext(Candidate* list, int i, int n)
{
    int best = i;
    for (int k = i + 1; k < n; ++k)
        if (list[k].key > list[best].key)
            best = k;
    if (best != i)
        std::swap(list[i], list[best]);
}

int Search::listMoves(int ply, STONE side, std::uint16_t tableMove, bool interior)
{
    Position& pos = *m_pos;
    const STONE other = side ^ 1;
    Candidate* list = &m_lists[static_cast<std::size_t>(ply) * MAX_MOVES];
    Move* raw = m_raw.data();
    const int n = pos.generate(raw, side);
    MoveContext& ctx = m_context[ply];
    pos.prepare(side, ctx);
    const std::uint16_t k0 = m_killers[ply][0], k1 = m_killers[ply][1];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const Move& m = raw[i];
        // At the horizon a move is judged only when the search comes to it.
        if (interior && !pos.isSafe(m, side, ctx))
            continue;
        Candidate& c = list[count];
        c.move = m;
        c.check = interior && pos.givesCheck(m, ctx);
        c.eval = 0;
        if (interior) {
            Undo u;
            pos.make(m, side, u);
            // A move that checks and leaves no answer mates; a pawn drop may not.
            const bool mates = c.check && !pos.hasLegalMove(other);
            if (interior && !mates)
                c.eval = pos.eval(side, other, m_limits.historyCount);
            pos.unmake(u, side);
            if (mates) {
                if (m.from < 0 && m.type == PAWN)
                    continue;
                m_line[ply][0] = m;
                m_lineLength[ply] = 1;
                return -1;
            }
        }
        // Ordering: the table's move, captures by value, promotions, killers, then history
        // and the evaluation.
        const std::uint16_t mc = code(m);
        const STONE_TYPE victim = m.from >= 0 ? pos.m_type[m.to] : 0;
        c.quiet = !victim && (m.from < 0 || m.type == pos.m_type[m.from]);
        if (mc == tableMove)
            c.key = TABLE_MOVE;
        else if (victim)
            c.key = CAPTURE + BOARD_VALUE[victim] * 64 - BOARD_VALUE[pos.m_type[m.from]] / 16;
        else if (m.from >= 0 && m.type != pos.m_type[m.from])
            c.key = PROMOTION + BOARD_VALUE[m.type] - BOARD_VALUE[pos.m_type[m.from]];
        else if (mc == k0)
            c.key = KILLER;
        else if (mc == k1)
            c.key = KILLER - 1;
        else
            c.key = (std::int64_t(m_history[side][historyIndex(m)][m.to]) << 20) +
                    std::clamp(c.eval, -EVAL_BIAS + 1, EVAL_BIAS - 1) + EVAL_BIAS;
        ++count;
    }
    return count;
}

int Search::node(int level, int alpha, int beta, STONE side)
{
    const int ply = ROOT_LEVEL - level;
    m_lineLength[ply] = 0;
    if (countNode())
        return 0;
    Position& pos = *m_pos;
    const STONE other = side ^ 1;
    const int index = m_rootIndex + ply;
    m_keys[index] = pos.m_key;
    int score = 0;
    if (ply > 0 && repeated(index, level, score))
        return score;

    const bool interior = level > m_stopLevel;
    const bool pvNode = beta - alpha > 1;
    const int alpha0 = alpha;
    std::uint16_t tableMove = 0;
    TranspositionEntry* slot = nullptr;
    const std::uint64_t key = tableKey(pos.m_key, side);
    if (m_limits.useTable) {
        // The root and the nodes of the principal variation take only the move.
        const int need = ply > 0 && !pvNode ? level - m_stopLevel : MyTranspositionTable::NO_CUT;
        const TranspositionProbe p = m_table.probe(key, 0, need, alpha, beta, fromTable(level));
        if (p.cut)
            return static_cast<int>(p.value);
        slot = p.slot;
        tableMove = p.move;
    }

    int n = listMoves(ply, side, tableMove, interior);
    if (n < 0)
        return WIN + level;
    Candidate* list = &m_lists[static_cast<std::size_t>(ply) * MAX_MOVES];
    if (interior) {
        if (n == 0)
            return -(WIN + level);  // no legal move: this side has lost
        if (ply == 0)
            m_rootLegal = n;
        // The beam: the moves that score best by the evaluation after them (ties in the
        // order of the list).
        const int width = beamWidth(level);
        if (n > width) {
            for (int i = 0; i < n; ++i)
                list[i].move.value = i;
            std::nth_element(list, list + width, list + n, [](const Candidate& a, const Candidate& b) {
                return a.eval != b.eval ? a.eval > b.eval : a.move.value < b.move.value;
            });
            n = width;
        }
    }

    // The table's move, captures, promotions and killers are picked one by one; the quiet
    // rest is sorted once, when the search gets there.
    int good = 0;
    bool quietKeysDiffer = false;
    for (int i = 0; i < n; ++i) {
        if (list[i].key >= KILLER - 1)
            std::swap(list[good++], list[i]);
        else if (list[i].key != list[n - 1].key)
            quietKeysDiffer = true;
    }
    int best = -INFINITE, legal = 0;
    Move bestMove;
    std::uint16_t bestCode = 0;
    const MoveContext& ctx = m_context[ply];
    for (int i = 0; i < n; ++i) {
        if (i < good)
            pickNext(list, i, good);
        else if (i == good && quietKeysDiffer)
            std::sort(list + good, list + n, [](const Candidate& a, const Candidate& b) { return a.key > b.key; });
        const Candidate& c = list[i];
        const Move m = c.move;
        bool check = c.check;
        if (!interior) {
            if (!pos.isSafe(m, side, ctx))
                continue;
            check = pos.givesCheck(m, ctx);
        }
        Undo u;
        pos.make(m, side, u);
        if (!interior && check && !pos.hasLegalMove(other)) {
            // It mates, unless it is a pawn drop, which may not.
            pos.unmake(u, side);
            if (m.from < 0 && m.type == PAWN)
                continue;
            m_line[ply][0] = m;
            m_lineLength[ply] = 1;
            return WIN + level;
        }
        ++legal;
        m_checks[index + 1] = check;
        int v;
        if (!interior) {
            v = -quiesce(level - 1, -beta, -alpha, other);
        } else if (legal == 1) {
            v = -node(level - 1, -beta, -alpha, other);
        } else {
            v = -node(level - 1, -alpha - 1, -alpha, other);
            if (v > alpha && v < beta)
                v = -node(level - 1, -beta, -alpha, other);
        }
        pos.unmake(u, side);
        if (m_abort)
            return 0;
        if (v > best) {
            best = v;
            bestMove = m;
            bestCode = code(m);
            if (v > alpha) {
                alpha = v;
                improveLine(ply, m);
            }
            if (v >= beta) {
                if (c.quiet && bestCode != m_killers[ply][0]) {
                    m_killers[ply][1] = m_killers[ply][0];
                    m_killers[ply][0] = bestCode;
                }
                if (c.quiet) {
                    const int depth = level - m_stopLevel + 1;
                    int& h = m_history[side][historyIndex(m)][m.to];
                    h = std::min(h + depth * depth, HISTORY_CAP);
                }
                break;
            }
        }
    }
    if (legal == 0)
        return -(WIN + level);
    if (m_lineLength[ply] == 0) {
        m_line[ply][0] = bestMove;  // every move failed low: the best of them stands
        m_lineLength[ply] = 1;
    }
    if (slot)
        m_table.store(*slot, key, best, level - m_stopLevel, alpha0, beta, bestCode, true, toTable(level));
    return best;
}

int Search::quiesce(int level, int alpha, int beta, STONE side)
{
    const int ply = ROOT_LEVEL - level;
    m_lineLength[ply] = 0;
    if (countNode())
        return 0;
    Position& pos = *m_pos;
    const STONE other = side ^ 1;
    const int stand = pos.eval(side, other, m_limits.historyCount);
    if (level <= m_qFloor || stand >= beta)
        return stand;
    alpha = std::max(alpha, stand);

    // Captures only, the most valuable victim first and the cheapest attacker among equals.
    Candidate* list = &m_lists[static_cast<std::size_t>(ply) * MAX_MOVES];
    Move* raw = m_raw.data();
    const int n = pos.generateCaptures(raw, side);
    if (n == 0)
        return alpha;
    for (int i = 0; i < n; ++i) {
        const Move& m = raw[i];
        list[i].move = m;
        list[i].key = BOARD_VALUE[pos.m_type[m.to]] * 64 - BOARD_VALUE[pos.m_type[m.from]] / 16 +
                      (m.type != pos.m_type[m.from] ? 1 : 0);
    }
    const bool inCheck = pos.inCheck(side);
    for (int i = 0; i < n; ++i) {
        pickNext(list, i, n);
        const Move m = list[i].move;
        if (!pos.isSafeQuick(m, side, inCheck))
            continue;
        const bool mayCheck = pos.mayGiveCheck(m, side);
        Undo u;
        pos.make(m, side, u);
        int v;
        if (mayCheck && pos.inCheck(other) && !pos.hasLegalMove(other))
            v = WIN + level;
        else
            v = -quiesce(level - 1, -beta, -alpha, other);
        pos.unmake(u, side);
        if (m_abort)
            return 0;
        if (v >= beta)
            return v;
        alpha = std::max(alpha, v);
    }
    return alpha;
}

bool Search::run(Position& pos, STONE side, const SearchLimits& limits, SearchResult& result)
{
    ensureGeometry();
    m_pos = &pos;
    m_limits = limits;
    m_limits.depth = std::clamp(limits.depth, 1, ROOT_LEVEL);
    m_nodes = 0;
    m_abort = false;
    m_completedDepth = 0;
    m_rootLegal = 0;
    m_clock.start(limits.timeLimitMs);
    // Lists and the table are made once, not while searching.
    if (m_lists.empty()) {
        m_lists.resize(static_cast<std::size_t>(MAX_SEARCH_PLY) * MAX_MOVES);
        m_raw.resize(MAX_MOVES);
    }
    if (m_limits.useTable)
        m_table.ensure();
    m_table.clear();
    std::memset(m_killers, 0, sizeof(m_killers));
    std::memset(m_history, 0, sizeof(m_history));
    m_checks[m_rootIndex] = pos.inCheck(side);

    result = SearchResult{};
    for (int depth = 1; depth <= m_limits.depth; ++depth) {
        m_stopLevel = ROOT_LEVEL - depth;
        m_qFloor = m_stopLevel - QUIESCENCE_PLIES;
        const int score = node(ROOT_LEVEL, -WINDOW, WINDOW, side);
        if (m_abort)
            break;
        m_completedDepth = depth;
        result.depth = depth;
        result.score = score;
        result.lineLength = m_lineLength[0];
        std::copy(m_line[0], m_line[0] + m_lineLength[0], result.line);
        result.best = m_lineLength[0] > 0 ? m_line[0][0] : Move{};
        if (m_rootLegal <= 1 || score >= DECIDED || score <= -DECIDED)
            break;  // a forced move, a mate or no move: deeper changes nothing
        if (!m_clock.startsDepth(NEXT_DEPTH_SHARE))
            break;
    }
    result.nodes = m_nodes;
    m_pos = nullptr;
    return result.best.to >= 0;
}

}  // namespace shogi

// ---------------------------------------------------------------------------------------
// The game's computer player

using namespace shogi;

int Shogi::getMaxMovesForSearch(int level) const { return beamWidth(level); }

bool Shogi::chooseMove(int depth, Move& best, double& score)
{
    ensureGeometry();
    XEngine* e = driver();
    SearchLimits limits;
    limits.depth = depth;
    limits.useTable = m_useTT;
    if (e) {
        const int seconds = e->m_timeLimit.load();
        limits.timeLimitMs = seconds > 0 ? seconds * 1000 : 0;
        limits.stop = e->stopFlag();
        limits.historyCount = std::max(0, e->m_moveIndex);
    }
    // The game so far, for repetitions: the start, then the position after each move; the
    // last of them is the root. Records that do not lead to this position are left out.
    static thread_local std::uint64_t keys[MAX_GAME_POSITIONS + 1];
    static thread_local bool checks[MAX_GAME_POSITIONS + 1];
    int count = 0;
    const int plies = e ? std::clamp(e->m_moveIndex, 0, XEngine::HISTORY_SIZE) : 0;
    const int first = std::max(0, plies - MAX_GAME_POSITIONS);
    for (int j = first - 1; j < plies; ++j) {
        keys[count] = j < 0 ? m_startKey : e->m_history[j].key;
        checks[count] = j >= 0 && j < static_cast<int>(m_gaveCheck.size()) && m_gaveCheck[static_cast<std::size_t>(j)];
        ++count;
    }
    if (count == 0 || keys[count - 1] != m_pos.m_key)
        count = 1;  // only the root
    m_search.setGame(keys, checks, count - 1);

    // The search works on a copy: the game's record (and the hands the window shows) stay
    // as they are while it runs.
    m_work = m_pos;
    const bool found = m_search.run(m_work, sideToMove(), limits, m_lastSearch);
    m_nodes = static_cast<int>(std::min<std::uint64_t>(m_lastSearch.nodes, INT_MAX));
    best = m_lastSearch.best;
    score = m_lastSearch.score;
    if (e) {
        // The line by level from the root; an entry with no target ends it.
        GAMEMOVE* pv = e->m_pv;
        std::fill(pv, pv + XEngine::LEVELS, GAMEMOVE{});
        int level = XEngine::ROOT_LEVEL;
        for (int i = 0; i < m_lastSearch.lineLength && level >= 0; ++i, --level) {
            pv[level].to = m_lastSearch.line[i].to;
            pv[level].from = m_lastSearch.line[i].from;
            pv[level].type = m_lastSearch.line[i].type;
        }
        if (level >= 0)
            pv[level].to = -1;
    }
    return found;
}

void Shogi::search()
{
    XEngine* e = driver();
    if (!e || !m_pBoard || m_pBoard->m_count != CELLS)
        return;
    ensureSynced();
    Move best;
    double score = 0;
    const int depth = std::min(m_level * m_depthFactor + m_depthOffset, XEngine::ROOT_LEVEL);
    const bool found = chooseMove(depth, best, score);
    e->m_score = score;
    e->m_nodes = m_nodes;
    m_pBoard->m_from = m_pBoard->m_to = nullptr;
    e->m_promotionType = 0;
    if (!found)
        return;
    e->m_pv[XEngine::ROOT_LEVEL].to = best.to;
    e->m_pv[XEngine::ROOT_LEVEL].from = best.from;
    e->m_pv[XEngine::ROOT_LEVEL].type = best.type;
    e->m_promotionType = best.type;
    m_pBoard->m_from = best.from >= 0 ? &m_pBoard->m_cells[best.from] : nullptr;
    m_pBoard->m_to = &m_pBoard->m_cells[best.to];
}
