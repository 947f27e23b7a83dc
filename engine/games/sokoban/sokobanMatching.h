// The solver's lower bound: the least total of pushes over all ways of giving every box a
// goal of its own (a minimum-cost perfect matching, by the Hungarian method). After one full
// solve, a table that differs in one row only is solved again in n * n steps from the kept
// potentials.
#pragma once

#include <cstddef>
#include <vector>

namespace sokoban {

class Matching {
public:
    static constexpr int FORBIDDEN = 1 << 20;  // a cost that rules a pairing out

    // `cost` holds n * n entries, row by row (a row per box, a column per goal), each at
    // most FORBIDDEN. Returns the least total, or -1 when every matching uses a forbidden
    // pairing (some box can reach no goal that is left for it). Keeps its potentials.
    int solve(int n, int const* cost);
    // The same for `cost`, which differs from the table of the last solve in row `row`
    // only; the kept potentials stay as they were.
    int solveChangedRow(int row, int const* cost);
    std::size_t bytes() const
    {
        return (m_keptRow.capacity() + m_keptColumn.capacity() + m_keptMatch.capacity() + m_rowPotential.capacity() +
                m_columnPotential.capacity() + m_columnRow.capacity() + m_way.capacity() + m_slack.capacity()) *
                   sizeof(int) +
               m_used.capacity();
    }

private:
    // One Hungarian phase: matches `row` (counted from 1) using the work arrays.
    void addRow(int row, int const* cost);
    int total(int const* cost) const;

    int m_n = 0;
    std::vector<int> m_keptRow, m_keptColumn, m_keptMatch;  // after the last full solve
    std::vector<int> m_rowPotential, m_columnPotential, m_columnRow, m_way, m_slack;
    std::vector<char> m_used;
};

}  // namespace sokoban
