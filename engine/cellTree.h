// Corner records of the 91-cell hexagon (edge stability of the disc-flipping games) and a
// small tree of cells for paths of chained jumps.
#pragma once

#include <memory>
#include <vector>

class BaseGame;
class CELL;

// One corner of the hexagon with the two edges that leave it, each a list of five cell
// indices ending at the neighbouring corner (followed by zeros).
struct MyCorner {
    CELL* m_corner = nullptr;
    int const* m_edge1 = nullptr;
    int const* m_edge2 = nullptr;
};

namespace zu {
// On the hexagon with rows of 6 to 11 cells fills six records, corner by corner, and
// returns the length of the edge lists (5); on any other board fills nothing and returns 0.
int setCorners(MyCorner* out, BaseGame const& game);
}  // namespace zu

class CellNode {
public:
    CellNode() = default;
    void reset();  // the children in use are reset and released for reuse
    CellNode* addChild(CELL* cell);

    CELL* m_cell = nullptr;
    std::vector<std::unique_ptr<CellNode>> m_children;
    int m_count = 0;  // children in use
    int m_depth = 0;
};

class CellTree {
public:
    CellTree() = default;
    void reset();
    CellNode* select(CellNode* node);  // makes the node current; returns the previous one
    CellNode* add(CELL* cell);         // a child of the current node, one level deeper

    std::unique_ptr<CellNode> m_root;
    CellNode* m_current = nullptr;
};
