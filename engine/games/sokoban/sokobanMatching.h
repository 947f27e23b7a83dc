// The solver's lower bound: the least total of pushes over all ways of giving every box a
// goal of its own (a minimum-cost perfect matching, by the Hungarian method).
#pragma once

#include <vector>

namespace sokoban {

class Matching {
public:
    static constexpr int FORBIDDEN = 1 << 20;  // a cost that rules a pairing out

    // `cost` holds n * n entries, row by row (a row per box, a column per goal), each at
    // most FORBIDDEN. Returns the least total, or -1 when every matching uses a forbidden
    // pairing (some box can reach no goal that is left for it).
    int solve(int n, int const* cost);

private:
    std::vector<int> m_rowPotential, m_columnPotential, m_columnRow, m_way, m_slack;
    std::vector<char> m_used;
};

}  // namespace sokoban
