#include "engine/games/sokoban/sokobanMatching.h"

#include <algorithm>
#include <limits>

namespace sokoban {

int Matching::solve(int n, int const* cost)
{
    if (n == 0)
        return 0;
    // Rows and columns counted from 1; column 0 stands for "not matched yet".
    const int INF = std::numeric_limits<int>::max() / 4;
    m_rowPotential.assign(n + 1, 0);
    m_columnPotential.assign(n + 1, 0);
    m_columnRow.assign(n + 1, 0);
    m_way.assign(n + 1, 0);
    for (int row = 1; row <= n; ++row) {
        m_columnRow[0] = row;
        int column = 0;
        m_slack.assign(n + 1, INF);
        m_used.assign(n + 1, 0);
        do {
            m_used[column] = 1;
            const int r = m_columnRow[column];
            int delta = INF, next = 0;
            for (int j = 1; j <= n; ++j) {
                if (m_used[j])
                    continue;
                const int reduced = cost[(r - 1) * n + (j - 1)] - m_rowPotential[r] - m_columnPotential[j];
                if (reduced < m_slack[j]) {
                    m_slack[j] = reduced;
                    m_way[j] = column;
                }
                if (m_slack[j] < delta) {
                    delta = m_slack[j];
                    next = j;
                }
            }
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
        do {
            const int before = m_way[column];
            m_columnRow[column] = m_columnRow[before];
            column = before;
        } while (column != 0);
    }
    long total = 0;
    for (int j = 1; j <= n; ++j)
        total += cost[(m_columnRow[j] - 1) * n + (j - 1)];
    return total >= FORBIDDEN ? -1 : static_cast<int>(total);
}

}  // namespace sokoban
