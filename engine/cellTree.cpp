#include "engine/cellTree.h"

#include "engine/baseGame.h"

namespace {
// The hexagon of 91 cells, numbered row by row; corners 0, 5, 50, 90, 85, 40 in this order.
// Every list follows the board's edge: the edge cell between 85 and 70 is 78 (the first
// cell of its row), not 79.
const int EDGES[6][2][6] = {
    {{1, 2, 3, 4, 5, 0}, {6, 13, 21, 30, 40, 0}},       {{12, 20, 29, 39, 50, 0}, {4, 3, 2, 1, 0, 0}},
    {{60, 69, 77, 84, 90, 0}, {39, 29, 20, 12, 5, 0}},  {{89, 88, 87, 86, 85, 0}, {84, 77, 69, 60, 50, 0}},
    {{78, 70, 61, 51, 40, 0}, {86, 87, 88, 89, 90, 0}}, {{30, 21, 13, 6, 0, 0}, {51, 61, 70, 78, 85, 0}},
};
constexpr int EDGE_LENGTH = 5;
}  // namespace

namespace zu {

int setCorners(MyCorner* out, BaseGame const& game)
{
    if (!out || game.m_dimension != 6 || game.m_hexShortRow != 6 || game.m_hexLongRow != 11)
        return 0;
    for (int k = 0; k < 6; ++k) {
        out[k].m_corner = game.m_corners[k];
        out[k].m_edge1 = EDGES[k][0];
        out[k].m_edge2 = EDGES[k][1];
    }
    return EDGE_LENGTH;
}

}  // namespace zu

void CellNode::reset()
{
    for (int i = 0; i < m_count; ++i)
        m_children[i]->reset();
    m_count = 0;
}

CellNode* CellNode::addChild(CELL* cell)
{
    if (m_count == static_cast<int>(m_children.size()))
        m_children.push_back(std::make_unique<CellNode>());
    CellNode* child = m_children[m_count++].get();
    child->m_cell = cell;
    child->m_count = 0;
    child->m_depth = m_depth + 1;
    return child;
}

void CellTree::reset()
{
    if (m_root)
        m_root->reset();
}

CellNode* CellTree::select(CellNode* node)
{
    CellNode* previous = m_current;
    m_current = node;
    return previous;
}

CellNode* CellTree::add(CELL* cell)
{
    if (!m_current) {
        if (!m_root)
            m_root = std::make_unique<CellNode>();
        m_current = m_root.get();
    }
    return m_current->addChild(cell);
}
