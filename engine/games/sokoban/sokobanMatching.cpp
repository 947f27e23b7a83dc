/*
 * Finds the cheapest one-to-one pairing of rows with columns by adding one row at a time along a
 * cheapest augmenting path. Row and column potentials keep every reduced cost (cost minus both
 * potentials) at zero or more, and at zero for matched pairs. solve builds the matching from
 * nothing and keeps a copy; solveChangedRow starts from that copy, so solve must have run first
 * for the same n.
 */
#include "engine/games/sokoban/sokobanMatching.h"

#include <algorithm>
#include <limits>

namespace sokoban {

namespace {
// A quarter of the range leaves room to subtract potentials without overflow.
constexpr int INF = std::numeric_limits<int>::max() / 4;
}

// Rows and columns are counted from 1; column 0 stands for "not matched yet".
void Matching::addRow(int row, int const* cost)
{
    const int n = m_n;
    m_columnRow[0] = row;
    int column = 0;
    std::fill(m_slack.begin(), m_slack.end(), INF);
    std::fill(m_used.begin(), m_used.end(), 0);
    do {
        m_used[column] = 1;
        const int r = m_columnRow[column];
        int const* line = cost + (r - 1) * n - 1;
        int delta = INF, next = 0;
        for (int j = 1; j <= n; ++j) {
            if (m_used[j])
                continue;
            const int reduced = line[j] - m_rowPotential[r] - m_columnPotential[j];
            if (reduced < m_slack[j]) {
                m_slack[j] = reduced;
                m_way[j] = column;
            }
            if (m_slack[j] < delta) {
                delta = m_slack[j];
                next = j;
            }
        }
        // Shifting by delta makes the edge to the next column tight and keeps those inside the
        // tree tight.
        for (int j = 0; j <= n; ++j) {
            if (m_used[j]) {
                m_rowPotential[m_columnRow[j]] += delta;
                m_columnPotential[j] -= delta;
            } else {
                m_slack[j] -= delta;
            }
        }
        column = next;
    } while (m_columnRow[column] != 0);
    // Walks back from the free column, handing each column the row of the one before. With costs 1
    // 2 / 1 5, row 2 takes column 1 and row 1 moves to column 2: total 3.
    do {
        const int before = m_way[column];
        m_columnRow[column] = m_columnRow[before];
        column = before;
    } while (column != 0);
}

int Matching::total(int const* cost) const
{
    long sum = 0;
    for (int j = 1; j <= m_n; ++j)
        sum += cost[(m_columnRow[j] - 1) * m_n + (j - 1)];
    // One forbidden pairing alone brings the sum to this limit.
    return sum >= FORBIDDEN ? -1 : static_cast<int>(sum);
}

int Matching::solve(int n, int const* cost)
{
    m_n = n;
    if (n == 0)
        return 0;
    m_rowPotential.assign(n + 1, 0);
    m_columnPotential.assign(n + 1, 0);
    m_columnRow.assign(n + 1, 0);
    m_way.assign(n + 1, 0);
    m_slack.assign(n + 1, INF);
    m_used.assign(n + 1, 0);
    for (int row = 1; row <= n; ++row)
        addRow(row, cost);
    // Copied because addRow overwrites the work arrays; each changed row is thus compared with the
    // full solve, not with the previous change.
    m_keptRow = m_rowPotential;
    m_keptColumn = m_columnPotential;
    m_keptMatch = m_columnRow;
    return total(cost);
}

int Matching::solveChangedRow(int row, int const* cost)
{
    const int n = m_n;
    if (n == 0)
        return 0;
    std::copy(m_keptRow.begin(), m_keptRow.end(), m_rowPotential.begin());
    std::copy(m_keptColumn.begin(), m_keptColumn.end(), m_columnPotential.begin());
    std::copy(m_keptMatch.begin(), m_keptMatch.end(), m_columnRow.begin());
    // Take the row out of the matching, lower its potential until its reduced costs are
    // all at least zero again, and match it anew.
    const int r = row + 1;
    // The other rows stay matched, so one phase is enough to complete the matching.
    int least = INF;
    for (int j = 1; j <= n; ++j) {
        if (m_columnRow[j] == r)
            m_columnRow[j] = 0;
        least = std::min(least, cost[row * n + j - 1] - m_columnPotential[j]);
    }
    m_rowPotential[r] = least;
    addRow(r, cost);
    return total(cost);
}

}  // namespace sokoban
