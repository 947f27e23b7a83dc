// Cell animations and the change stack of the search.
#include <algorithm>

#include "base/Logger.h"
#include "engine/baseBoard.h"

// ---------------------------------------------------------------------------------------
// Animation

void BaseBoard::resetAnimation()
{
    for (int i = 0; i < m_count; ++i) {
        m_cells[i].m_animation = ANIMATION_NONE;
        m_cells[i].m_animationSteps = 0;
    }
    m_animating = false;
}

bool BaseBoard::isRefresh() const
{
    for (int i = 0; i < m_count; ++i) {
        CELL const& c = m_cells[i];
        if (c.m_drawnStone != c.m_stone || c.m_drawnType != c.m_type)
            return true;
    }
    return false;
}

void BaseBoard::updateRectToUpdate(int x, int y)
{
    m_updateRect.left = std::min(m_updateRect.left, x);
    m_updateRect.top = std::min(m_updateRect.top, y);
    m_updateRect.right = std::max(m_updateRect.right, x + m_output.cellWidth);
    m_updateRect.bottom = std::max(m_updateRect.bottom, y + m_output.cellHeight);
}

void BaseBoard::updateRectToUpdate(CELL const& cell) { updateRectToUpdate(cell.m_left, cell.m_top); }

// ---------------------------------------------------------------------------------------
// Change stack

bool BaseBoard::toStack(CELL const* cell)
{
    if (!cell)
        return false;
    if (m_stackCount >= STACK_SIZE) {
        // The change could not be taken back: said once until the count is cleared.
        if (m_stackOverflows++ == 0 && mylb::Logger::pMe)
            mylb::Logger::pMe->printAlways("Change stack full: a move changed more cells than",
                                           std::to_string(STACK_SIZE).c_str(), "entries hold");
        return false;
    }
    CellChange& e = m_stack[m_stackCount++];
    e.index = cell->m_index;
    e.stone = cell->m_stone;
    e.type = cell->m_type;
    e.available = cell->m_available;
    return true;
}

bool BaseBoard::fromStack()
{
    if (m_stackCount <= 0)
        return false;
    CellChange const& e = m_stack[--m_stackCount];
    if (e.index >= 0 && e.index < m_count) {
        CELL& c = m_cells[e.index];
        c.m_type = e.type;
        c.m_available = e.available;
        c.m_stone = e.stone;
    }
    return true;
}

void BaseBoard::fromStack(int depth)
{
    if (depth < 0)
        depth = 0;
    while (m_stackCount > depth)
        fromStack();
}
