// The shared alpha-beta search: negamax over the game's classified candidates, levels
// counting down from 20 at the root, a beam per level, forcing candidates followed below
// the stop level, the same side moving again searched without negation, and two
// transposition tables (one per side to move) keyed by the games' position keys.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#include "base/myApplBase.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/moveTrial.h"
#include "engine/transposition.h"
#include "engine/xengine.h"

namespace {

// Ordering key of a candidate: `active` first, then `value`, both descending.
inline bool isBetter(GAMEMOVE const& a, GAMEMOVE const& b)
{
    return a.active > b.active || (a.active == b.active && a.value > b.value);
}

inline bool isDecided(double value) { return value >= WIN_VALUE || value <= -WIN_VALUE; }

}  // namespace

int compareGMoves(void const* a, void const* b)
{
    double const va = static_cast<GAMEMOVE const*>(a)->value;
    double const vb = static_cast<GAMEMOVE const*>(b)->value;
    if (vb > va)
        return 1;
    if (va > vb)
        return -1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Driver

double XEngine::search(int depth)
{
    BaseGame& game = *m_game;
    BaseBoard& board = *m_board;

    const int stopLevel = ROOT_LEVEL - depth;
    m_nodes = 0;
    m_rootCandidates = 0;

    double value;
    if (game.m_useTT && g_myTranspositionTable.ensure()) {
        g_myTranspositionTable.clear();
        value = node<true>(ROOT_LEVEL, stopLevel, m_pv, -WINDOW, WINDOW);
    } else {
        value = node<false>(ROOT_LEVEL, stopLevel, m_pv, -WINDOW, WINDOW);
    }

    m_score = value;
    m_searchLevel = ROOT_LEVEL;  // a listing after the search is the root's
    if (m_rootCandidates > 0) {
        board.m_to = board.cell(m_pv[ROOT_LEVEL].to);
        board.m_from = m_pv[ROOT_LEVEL].from >= 0 ? board.cell(m_pv[ROOT_LEVEL].from) : nullptr;
    } else {
        board.m_to = board.m_from = nullptr;
    }
    return value;
}

double XEngine::searchT(int level, int stopLevel, GAMEMOVE* pv, double alpha, double beta)
{
    if (!g_myTranspositionTable.ensure())
        return node<false>(level, stopLevel, pv, alpha, beta);
    return node<true>(level, stopLevel, pv, alpha, beta);
}

double XEngine::search(int level, int stopLevel, GAMEMOVE* pv, double alpha, double beta)
{
    return node<false>(level, stopLevel, pv, alpha, beta);
}

GAMEMOVE* XEngine::nodeMoves(int level)
{
    if (m_nodeMoves.empty())
        m_nodeMoves.resize(static_cast<std::size_t>(LEVELS) * MAX_MOVES);
    return &m_nodeMoves[static_cast<std::size_t>(level) * MAX_MOVES];
}

zu::MoveList XEngine::levelMoves(int level)
{
    if (level < 0 || level > ROOT_LEVEL)
        return zu::MoveList(nullptr, 0);
    return zu::MoveList(nodeMoves(level), MAX_MOVES);
}

bool XEngine::isTimeUp() const
{
    if (m_stop.load(std::memory_order_relaxed))
        return true;
    const int limit = m_timeLimit.load(std::memory_order_relaxed);
    return limit > 0 && std::difftime(std::time(nullptr), m_searchStart.load(std::memory_order_relaxed)) >= limit;
}

// ---------------------------------------------------------------------------------------
// Choosing the candidates a node searches

int XEngine::takeOrdered(int n, int m, GAMEMOVE* out)
{
    // Swap passes until one makes no swap: each position below m takes the first later
    // candidate with a strictly greater key. The tie order this leaves is part of the
    // search's behaviour, so it is done exactly so.
    //
    // A position whose candidate has no greater one after it, with every position before it
    // in the same state, never changes again (only later positions trade among themselves),
    // so the passes skip that settled prefix: the swaps made are the same, the work is not.
    GAMEMOVE* moves = m_moves;
    int settled = 0;
    for (bool swapped = true; swapped && settled < m;) {
        swapped = false;
        for (int q = settled; q < m; ++q) {
            int j = q + 1;
            while (j < n && !isBetter(moves[j], moves[q]))
                ++j;
            if (j < n) {
                std::swap(moves[q], moves[j]);
                swapped = true;
            } else if (q == settled) {
                ++settled;
            }
        }
    }
    std::copy(moves, moves + m, out);
    return m;
}

int XEngine::takeSelected(int n, int m, GAMEMOVE* out)
{
    // The best candidate, then only further forcing ones; each taken candidate's place
    // gets the last remaining one.
    GAMEMOVE* moves = m_moves;
    int remaining = n;
    int k = 0;
    for (; k < m && remaining > 0; ++k) {
        int best = 0;
        for (int j = 1; j < remaining; ++j)
            if (isBetter(moves[j], moves[best]))
                best = j;
        if (k > 0 && moves[best].active == 0)
            break;
        out[k] = moves[best];
        moves[best] = moves[--remaining];
    }
    return k;
}

// ---------------------------------------------------------------------------------------
// Node

template <bool UseTable> double XEngine::node(int L, int S, GAMEMOVE* pv, double alpha, double beta)
{
    BaseGame& game = *m_game;
    BaseBoard& board = *m_board;
    const bool root = L == ROOT_LEVEL;

    // List and classify the candidates.
    resetMoveGroups();
    m_searchLevel = L;
    m_activeFound = false;
    m_moves[0] = GAMEMOVE();  // a decided list without an entry leaves no stale move behind
    int n = game.getListMoves(m_moves, m_side);
    if (n > MAX_MOVES)
        n = MAX_MOVES;

    // A decided position.
    if (n < 0) {
        double value = 0.0;
        pv[L] = m_moves[0];
        if (n == LIST_LOST || n == LIST_WON) {
            ++m_nodes;
            value = n == LIST_WON ? WIN_VALUE + L : -(WIN_VALUE + L);
            pv[L].value = value;
        }
        if (L > 0)
            pv[L - 1].to = -1;
        // A won position has its winning move; a lost one (every move loses) must still
        // play one: the game's first entry, when it listed one. A drawn one has none.
        const int moves = n == LIST_WON || (n == LIST_LOST && m_moves[0].to >= 0) ? 1 : 0;
        if (root)
            m_rootCandidates = moves;
        if (m_tracing)
            traceCandidates(L, moves);
        return value;
    }

    // No candidates: a draw, or a pass.
    bool expand;
    bool selection = false;
    if (n == 0) {
        if (m_tracing)
            traceCandidates(L, 0);
        if (!game.m_passFlag) {
            if (root)
                m_rootCandidates = 0;
            return 0.0;
        }
        m_moves[0] = GAMEMOVE();
        n = 1;
        expand = L != 0 && L > S;
    } else {
        if (m_tracing)
            traceCandidates(L, n);
        // Leaf or not.
        if (L == 0)
            expand = false;
        else if (n == 1)
            expand = !root;  // a single candidate is followed, but played at once at the root
        else if (isTimeUp())
            expand = false;
        else if (L == S)
            expand = m_activeFound;
        else if (L < S)
            expand = selection = m_activeFound;
        else
            expand = true;
    }
    if (root)
        m_rootCandidates = n;

    // Leaf: the first of the best candidates.
    if (!expand) {
        m_nodes += n;
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (m_moves[i].value > m_moves[best].value)
                best = i;
        pv[L] = m_moves[best];
        if (L > 0)
            pv[L - 1].to = -1;
        return m_moves[best].value;
    }

    // The beam.
    int m = std::min(n, game.getMaxMovesForSearch(L));
    if (m < 0)
        m = 0;
    if (UseTable && m == 0)
        m = n;

    // This node's own candidates; the children overwrite m_moves.
    GAMEMOVE* taken = nodeMoves(L);
    const int count = selection ? takeSelected(n, m, taken) : takeOrdered(n, m, taken);

    m_nodes += count;
    zu::MoveTrial<BaseGame> trial(game, board, *this, L);

    if (count == 0)
        return -WINDOW;

    const STONE s = m_side;
    double best = -WINDOW;
    TranspositionEntry* bestEntry = nullptr;  // the slot of the child that gave `best`
    double bestAlpha = alpha;                 // the alpha that child was searched with
    MyTranspositionTable& tt = g_myTranspositionTable;
    const int childDepth = L - 1 - S;  // a child's result is as deep as the levels searched below it
    GAMEMOVE childPv[LEVELS];

    for (int k = 0; k < count; ++k) {
        GAMEMOVE const& c = taken[k];
        const bool searched = !isDecided(c.value);
        TranspositionEntry* entry = nullptr;
        bool hit = false;
        const double alphaBefore = alpha;
        double v;
        if (searched) {
            // Play the candidate.
            const MoveCode code = trial.play(c);
            if (code != MOVE_REJECTED) {
                board.m_lastTo = trial.to();
                board.m_lastFrom = trial.from();
                if (code == MOVE_DONE)
                    m_side = otherSide(s);
            }

            // Probe the table of the new side to move, with the child's window.
            if (UseTable && m_side != s) {
                const int index = std::min(std::max(m_moveIndex, 0), HISTORY_SIZE);
                const std::uint64_t key = m_history[index].key;
                const TranspositionProbe p = tt.probe(key, m_side, childDepth, -beta, -alpha);
                entry = p.slot;
                if (p.cut) {
                    v = -p.value;
                    hit = true;
                    m_side = s;
                } else if (!p.found) {
                    // Claim the slot for this position; it holds nothing until stored.
                    MyTranspositionTable::claim(*entry, key);
                }
            }

            if (!hit) {
                if (m_tracing)
                    traceMove(L, c, "move");
                if (m_side == s) {
                    v = node<UseTable>(L - 1, S, childPv, alpha, beta);
                } else {
                    v = -node<UseTable>(L - 1, S, childPv, -beta, -alpha);
                    m_side = s;
                }
                if (m_tracing)
                    traceResult(L, v);
            }

            trial.takeBack();
        } else {
            v = c.value;
        }

        // Update the best line.
        if (v <= best)
            continue;
        const double a = std::max(v, alpha);
        if (a >= beta) {
            if (L > 0)
                pv[L - 1].to = -1;
            if (UseTable) {
                pv[L] = c;
                if (entry && !hit)
                    tt.store(*entry, entry->key, -v, childDepth, -beta, -alphaBefore, 0, false);
            }
            return v;
        }
        pv[L] = c;
        if (searched && !hit) {
            std::copy(childPv, childPv + L, pv);
        } else if (L > 0) {
            pv[L - 1].to = -1;
        }
        best = v;
        alpha = a;
        bestEntry = hit ? nullptr : entry;
        bestAlpha = alphaBefore;
    }

    // The child that gave the value is remembered, with how far it can be trusted. Its slot
    // keeps the key it holds now.
    if (UseTable && bestEntry)
        tt.store(*bestEntry, bestEntry->key, -best, childDepth, -beta, -bestAlpha, 0, false);
    return best;
}

template double XEngine::node<true>(int, int, GAMEMOVE*, double, double);
template double XEngine::node<false>(int, int, GAMEMOVE*, double, double);

// ---------------------------------------------------------------------------------------
// Trace (a developer aid, written only while m_tracing)

void XEngine::openTrace()
{
    if (m_tracing)
        return;
    if (m_logPath.empty()) {
        mylb::MyApplBase const* appl = mylb::MyApplBase::_current;
        if (!appl || appl->m_logFolder.empty())
            return;
        m_logPath = appl->m_logFolder + "/search.xml";
    }
    // Never through a link someone else put there.
    const int fd = ::open(m_logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    m_trace = ::fdopen(fd, "w");
    if (!m_trace) {
        ::close(fd);
        return;
    }
    m_tracing = true;
    if (m_logPath.find(".xml") != std::string::npos)
        std::fputs("<game>\n", m_trace);
}

void XEngine::closeTrace()
{
    if (m_trace) {
        std::fputs("</game>\n", m_trace);
        std::fclose(m_trace);
        m_trace = nullptr;
    }
    m_tracing = false;
}

void XEngine::shiftForLevel(std::stringstream& out, int level)
{
    if (!m_tracing)
        return;
    for (int i = level; i < ROOT_LEVEL; ++i)
        out << "  ";
}

void XEngine::shiftForLevel(int level)
{
    if (!m_tracing || !m_trace)
        return;
    for (int i = level; i < ROOT_LEVEL; ++i)
        std::fputs("  ", m_trace);
}

void XEngine::writeMoveText(std::stringstream& out, GAMEMOVE const& move) const
{
    if (m_board && m_game && m_board->m_rows > 0 && move.to >= 0)
        m_board->toString(out, m_game->m_notation, move);
    else
        out << move.from << '-' << move.to;
}

void XEngine::traceCandidates(int level, int n)
{
    std::stringstream out;
    if (n <= 0) {
        shiftForLevel(out, level);
        out << "<none>" << (m_side == 0 ? 'x' : 'o') << " no moves</none>\n";
    }
    for (int i = 0; i < n; ++i) {
        shiftForLevel(out, level);
        out << "<c l=\"" << level << "\" m=\"";
        writeMoveText(out, m_moves[i]);
        out << "\" v=\"" << m_moves[i].value << "\" a=\"" << m_moves[i].active << "\"/>\n";
    }
    std::fputs(out.str().c_str(), m_trace);
}

void XEngine::traceMove(int level, GAMEMOVE const& move, char const* element)
{
    std::stringstream out;
    shiftForLevel(out, level);
    out << '<' << element << " l=\"" << level << "\" m=\"";
    writeMoveText(out, move);
    out << "\">\n";
    std::fputs(out.str().c_str(), m_trace);
}

void XEngine::traceResult(int level, double value)
{
    std::stringstream out;
    shiftForLevel(out, level);
    out << "<result v=\"" << value << "\"/>\n";
    shiftForLevel(out, level);
    out << "</move>\n";
    std::fputs(out.str().c_str(), m_trace);
}
