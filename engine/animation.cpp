// Cell animations and the change stack of the search.
#include <algorithm>
#include <cstdlib>

#include "base/Logger.h"
#include "engine/baseBoard.h"
#include "engine/xbase.h"
#include "engine/xengine.h"

// ---------------------------------------------------------------------------------------
// Animation

int BaseBoard::setNextAnimationPoint()
{
    // The return value tells the caller's timer what happened: 0 nothing was moving, 1 another
    // step was made, 2 the last animation has just ended.
    if (!m_animating)
        return 0;
    // Starts inside out, so the first cell added sets all four edges through min and max.
    m_updateRect = {10000, 10000, -10000, -10000};
    const int w = m_output.cellWidth, h = m_output.cellHeight;
    bool active = false;
    for (int i = 0; i < m_count; ++i) {
        CELL& c = m_cells[i];
        if (c.m_animation == ANIMATION_NONE)
            continue;
        if (c.m_animation == ANIMATION_SLIDE) {
            int dx = c.m_centerX - c.m_animX;
            int dy = c.m_centerY - c.m_animY;
            // A rest shorter than one step counts as arrived; stepping on would overshoot and
            // swing back and forth. With a speed of 8 and 20 to go, the rest shrinks to 12, then
            // 4, and the next call ends the slide. The speed must be above 0 or the slide never
            // arrives.
            if (std::abs(dx) < m_speed)
                dx = 0;
            if (std::abs(dy) < m_speed)
                dy = 0;
            if (dx == 0 && dy == 0) {
                c.m_animation = ANIMATION_NONE;
                continue;
            }
            // The sliding piece is drawn centred on (m_animX, m_animY): repaint where it
            // was and where it goes.
            updateRectToUpdate(c.m_animX - w / 2, c.m_animY - h / 2);
            if (dx != 0)
                c.m_animX += dx > 0 ? m_speed : -m_speed;
            if (dy != 0)
                c.m_animY += dy > 0 ? m_speed : -m_speed;
            updateRectToUpdate(c.m_animX - w / 2, c.m_animY - h / 2);
            active = true;
        } else if (c.m_animationSteps <= 0) {
            // A counted animation loses 2 per call and ends on the call that finds nothing left: 5
            // goes to 3, 1 and -1 with a repaint each time, and the fourth call ends it.
            c.m_animation = ANIMATION_NONE;
            c.m_animationSteps = 0;
        } else {
            updateRectToUpdate(c);
            c.m_animationSteps -= 2;
            active = true;
        }
    }
    if (active)
        return 1;
    // Cleared before the engine is told, so that an animation begun by that call would not be
    // wiped out here.
    m_animating = false;
    if (XBase* core = XBase::me())
        core->m_engine.checkForNextMove();
    return 2;
}

// Drops running animations where they stand, without telling the engine that they ended.
void BaseBoard::resetAnimation()
{
    for (int i = 0; i < m_count; ++i) {
        m_cells[i].m_animation = ANIMATION_NONE;
        m_cells[i].m_animationSteps = 0;
    }
    m_animating = false;
}

// True when some cell's stone or type differs from what was last drawn.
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
    // Must be called before the cell is changed, because the entry copies its present values for
    // fromStack to put back.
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
    // An entry with an index off the board is dropped but still counts as taken, so the loop in
    // fromStack(depth) keeps moving towards its end.
    if (e.index >= 0 && e.index < m_count) {
        CELL& c = m_cells[e.index];
        c.m_type = e.type;
        c.m_available = e.available;
        c.m_stone = e.stone;
    }
    return true;
}

// Undoes changes down to a count noted earlier, newest first: with 12 entries and depth 9, three
// are taken back. The order matters when a cell was changed twice, since its oldest value must be
// written last.
void BaseBoard::fromStack(int depth)
{
    if (depth < 0)
        depth = 0;
    while (m_stackCount > depth)
        fromStack();
}
