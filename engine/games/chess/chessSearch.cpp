#include "engine/games/chess/chessSearch.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace chess;

void ChessBoard::countNode()
{
    ++m_nodeCount;
    if (--m_clockCountdown != 0)
        return;
    m_clockCountdown = CLOCK_CHECK_NODES;
    // The first iteration always finishes, so that there is a move to play.
    if (m_completedDepth == 0)
        return;
    if (m_searchClock.getms() - m_searchStartMs > m_timeLimitMs ||
        (m_stopFlag && m_stopFlag->load(std::memory_order_relaxed)))
        m_timedOut = true;
}

void ChessBoard::clearSearchTables()
{
    std::fill(std::begin(m_moveBuffer), std::end(m_moveBuffer), NOMOVE);
    std::memset(m_moveListStart, 0, sizeof(m_moveListStart));
    std::memset(m_pvLength, 0, sizeof(m_pvLength));
    std::fill(&m_pvTable[0][0], &m_pvTable[0][0] + MAX_PLY * MAX_PLY, NOMOVE);
}

int ChessBoard::repetitionCount() const
{
    int count = 1;
    const int oldest = std::max(0, m_currentPly - m_halfMoveClock);
    for (int i = m_currentPly - 2; i >= oldest; i -= 2)
        if (m_plyHistory[i].positionKey == m_positionKey)
            ++count;
    return count;
}

void ChessBoard::rememberPV()
{
    m_savedLineLength = m_pvLength[0];
    for (int i = 0; i < m_savedLineLength; ++i)
        m_savedLine[i] = m_pvTable[0][i];
}

bool ChessBoard::isEndOfgame(int& legalMoves, ChessMove& lastLegal)
{
    // An impossible position: the side that just moved is in check.
    if (isOtherKingAttacked())
        return true;

    legalMoves = 0;
    m_moveListStart[0] = 0;
    m_moveListStart[1] = movegen(0);
    for (int i = 0; i < m_moveListStart[1]; ++i) {
        const ChessMove move = m_moveBuffer[i];
        makeMove(move);
        if (!isOtherKingAttacked()) {
            ++legalMoves;
            lastLegal = move;
        }
        unmakeMove(move);
    }
    if (legalMoves == 0)
        return true;  // mate or stalemate: the caller tests check

    if (isMaterialDraw() || repetitionCount() >= 3 || m_halfMoveClock >= FIFTY_MOVE_PLIES) {
        legalMoves = 0;
        return true;
    }
    return false;
}

ChessMove ChessBoard::think()
{
    m_nodeCount = 0;
    m_completedDepth = 0;
    m_lastScore = 0;
    m_timedOut = false;
    m_resultLine[0] = NOMOVE;

    // Nothing to search when the game is over.
    int legalMoves = 0;
    ChessMove lastLegal = NOMOVE;
    if (isEndOfgame(legalMoves, lastLegal))
        return NOMOVE;

    // A forced move needs no search.
    if (legalMoves == 1) {
        m_resultLine[0] = lastLegal;
        m_resultLine[1] = NOMOVE;
        return lastLegal;
    }

    // Fresh ordering tables and clock.
    m_savedLineLength = 0;
    std::fill(std::begin(m_savedLine), std::end(m_savedLine), NOMOVE);
    std::memset(m_history, 0, sizeof(m_history));
    m_clockCountdown = CLOCK_CHECK_NODES;
    m_searchClock.reset();
    m_searchClock.init();
    m_searchStartMs = m_searchClock.getms();

    // Iterative deepening.
    const int maxDepth = std::min(std::max(m_maxDepth, 1), SEARCH_PLY_LIMIT);
    for (int depth = 1; depth <= maxDepth; ++depth) {
        clearSearchTables();
        m_followSavedLine = true;
        m_nullMoveAllowed = true;
        const int score = alphabetapvs(0, depth, -MATE_SCORE, MATE_SCORE);
        if (m_timedOut)
            break;
        m_completedDepth = depth;
        m_lastScore = score;
        rememberPV();
        m_searchStopMs = m_searchClock.getms();
        if (!zu::SearchClock::startsDepth(double(m_searchStopMs - m_searchStartMs), double(m_timeLimitMs),
                                          ITERATION_TIME_SHARE))
            break;
        if (m_stopFlag && m_stopFlag->load(std::memory_order_relaxed))
            break;
        // A mate within the horizon: deeper iterations cannot change it.
        if (score > MATE_SCORE - 1 - depth || score < depth - (MATE_SCORE - 1))
            break;
    }
    m_searchStopMs = m_searchClock.getms();

    // The line to show, and its first move.
    for (int i = 0; i < m_savedLineLength; ++i)
        m_resultLine[i] = m_savedLine[i];
    m_resultLine[m_savedLineLength] = NOMOVE;
    if (m_savedLineLength == 0 || m_savedLine[0].isNull()) {
        m_resultLine[0] = lastLegal;
        m_resultLine[1] = NOMOVE;
        return lastLegal;
    }
    return m_savedLine[0];
}

int ChessBoard::alphabetapvs(int ply, int depth, int alpha, int beta)
{
    // The line from this node starts empty.
    m_pvLength[ply] = ply;

    // Out of room in the per-ply tables: the static value has to do.
    if (ply >= SEARCH_PLY_LIMIT || m_moveListStart[ply] > MOVE_BUFFER_SIZE - MAX_MOVES ||
        m_currentPly >= PLY_HISTORY_SIZE - 1)
        return eval();

    // At the horizon, resolve the captures.
    if (depth < 1) {
        m_followSavedLine = false;
        return qsearch(ply, alpha, beta);
    }

    // A third occurrence is a draw.
    if (repetitionCount() > 2)
        return 0;

    // Null move: if passing still fails high, so will a real move.
    if (!m_followSavedLine && m_nullMoveAllowed && m_pieceMaterial[m_sideToMove] >= NULL_MOVE_MIN_MATERIAL &&
        !isOwnKingAttacked()) {
        m_nullMoveAllowed = false;
        countNode();
        const int savedEnPassant = makeNullMove();
        const int value = -alphabetapvs(ply, depth - NULL_MOVE_REDUCTION, -beta, -beta + 1);
        unmakeNullMove(savedEnPassant);
        if (m_timedOut)
            return 0;
        m_nullMoveAllowed = true;
        m_pvLength[ply] = ply;  // the null search wrote its own line here
        if (value >= beta)
            return value;
    }

    // Generate the moves.
    m_nullMoveAllowed = true;
    m_moveListStart[ply + 1] = movegen(m_moveListStart[ply]);

    // Search them: the first with the full window, the rest with a null
    // window first and again with the full one when they beat alpha.
    int legalMoves = 0;
    bool raised = false;
    for (int i = m_moveListStart[ply]; i < m_moveListStart[ply + 1]; ++i) {
        selectmove(ply, i, depth);
        const ChessMove move = m_moveBuffer[i];
        makeMove(move);
        if (isOtherKingAttacked()) {
            unmakeMove(move);
            continue;
        }
        countNode();
        int value;
        if (!raised) {
            value = -alphabetapvs(ply + 1, depth - 1, -beta, -alpha);
        } else {
            value = -alphabetapvs(ply + 1, depth - 1, -alpha - 1, -alpha);
            if (value > alpha && value < beta)
                value = -alphabetapvs(ply + 1, depth - 1, -beta, -alpha);
        }
        unmakeMove(move);
        if (m_timedOut)
            return 0;
        if (value >= beta) {
            m_history[m_sideToMove][move.from()][move.to()] += depth * depth;
            return beta;
        }
        ++legalMoves;
        if (value > alpha) {
            m_pvTable[ply][ply] = move;
            for (int j = ply + 1; j < m_pvLength[ply + 1]; ++j)
                m_pvTable[ply][j] = m_pvTable[ply + 1][j];
            m_pvLength[ply] = m_pvLength[ply + 1];
            if (ply == 0)
                rememberPV();
            alpha = value;
            raised = true;
        }
    }

    // Reward the best move's history.
    if (raised) {
        const ChessMove best = m_pvTable[ply][ply];
        m_history[m_sideToMove][best.from()][best.to()] += depth * depth;
    }

    // No legal move: mate or stalemate; a mate stands even on the
    // hundredth ply. Otherwise the fifty-move rule, then the best value.
    if (legalMoves == 0)
        return isOwnKingAttacked() ? ply - MATE_SCORE : 0;
    if (m_halfMoveClock >= FIFTY_MOVE_PLIES)
        return 0;
    return alpha;
}

int ChessBoard::qsearch(int ply, int alpha, int beta)
{
    if (m_timedOut)
        return 0;
    m_pvLength[ply] = ply;
    if (ply >= SEARCH_PLY_LIMIT || m_moveListStart[ply] > MOVE_BUFFER_SIZE - MAX_MOVES ||
        m_currentPly >= PLY_HISTORY_SIZE - 1)
        return eval();

    // In check every move counts, not only captures.
    if (isOwnKingAttacked())
        return alphabetapvs(ply, 1, alpha, beta);

    // Standing pat.
    const int stand = eval();
    if (stand >= beta)
        return stand;

    // Winning captures, best first.
    m_moveListStart[ply + 1] = captgen(m_moveListStart[ply]);
    if (m_moveListStart[ply + 1] == m_moveListStart[ply])
        return std::max(stand, alpha);
    alpha = std::max(stand, alpha);

    for (int i = m_moveListStart[ply]; i < m_moveListStart[ply + 1]; ++i) {
        const ChessMove move = m_moveBuffer[i];
        makeMove(move);
        if (isOtherKingAttacked()) {
            unmakeMove(move);
            continue;
        }
        countNode();
        const int value = -qsearch(ply + 1, -beta, -alpha);
        unmakeMove(move);
        if (m_timedOut)
            return 0;
        if (value >= beta)
            return value;
        if (value > alpha) {
            m_pvTable[ply][ply] = move;
            for (int j = ply + 1; j < m_pvLength[ply + 1]; ++j)
                m_pvTable[ply][j] = m_pvTable[ply + 1][j];
            m_pvLength[ply] = m_pvLength[ply + 1];
            alpha = value;
        }
    }
    return alpha;
}

void ChessBoard::selectmove(int ply, int index, int depth)
{
    const int end = m_moveListStart[ply + 1];

    // The line of the last iteration first, while the search still follows it.
    if (m_followSavedLine && depth >= 2 && ply < m_savedLineLength) {
        const ChessMove wanted = m_savedLine[ply];
        for (int i = index; i < end; ++i)
            if (m_moveBuffer[i] == wanted) {
                std::swap(m_moveBuffer[index], m_moveBuffer[i]);
                return;
            }
    }

    // Otherwise the move with the best history; the first one on ties.
    const int(*history)[64] = m_history[m_sideToMove];
    int best = index;
    int bestValue = history[m_moveBuffer[index].from()][m_moveBuffer[index].to()];
    for (int i = index + 1; i < end; ++i) {
        const int value = history[m_moveBuffer[i].from()][m_moveBuffer[i].to()];
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    if (best != index)
        std::swap(m_moveBuffer[index], m_moveBuffer[best]);
}
