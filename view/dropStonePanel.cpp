/*
 * Lays out one side's shogi hand as a column of small pieces and turns clicks on it into drop
 * choices. draw() records the box of each piece it paints, and findDrop(), select() and
 * selectByType() work from those records, so they answer for the last painted layout. The choice
 * is held twice, as m_selected here and as m_dropType in the game; draw() and select() first drop
 * m_selected when the game has no drop pending.
 */
#include "view/dropStonePanel.h"

#include <algorithm>

#include "base/myGraphics.h"
#include "engine/xbase.h"
#include "engine/zu.h"
#include "view/gBoard.h"

DropStonePanel::DropStonePanel() : m_entries(1) {}

Shogi* DropStonePanel::shogi() { return ZU::s_pZU ? &ZU::s_pZU->m_shogi : nullptr; }

int DropStonePanel::handCount() const
{
    Shogi const* game = shogi();
    return game ? game->handCount(m_side) : 0;
}

void DropStonePanel::draw(mylb::MyGraphics* g, int x, int height)
{
    Shogi* game = shogi();
    // A drop played (or a choice cleared) ends the panel's choice too.
    if (game && game->m_dropType == Shogi::NO_DROP)
        m_selected = -1;
    const int n = handCount();
    if (n <= 0 || !g || !game)
        return;
    // The size shrinks for a long hand: height 400 with 5 pieces gives 30, with 12 pieces 400 / 20
    // = 20.
    m_size = std::min(30, height / (n + 8));
    m_entries.assign(static_cast<size_t>(n) + 1, Entry());
    XBase* core = XBase::me();
    const bool toMove = core && core->m_engine.m_side == m_side;
    const bool beside = m_boardBottom > m_boardTop;
    const int step = m_size + 8;
    // Stacked from the bottom, the last box ends on m_boardBottom: bottom 300, 3 pieces of size 30
    // give 300 - 114 + 8 = 194, so the last box spans 270 to 300.
    int y = beside ? std::max(0, m_fromBottom ? m_boardBottom - n * step + 8 : m_boardTop) : 0;
    for (int i = 0; i < n; ++i) {
        Entry& e = m_entries[static_cast<size_t>(i)];
        e.x = x - m_size - 8;
        e.y = y;
        e.type = game->getParatroup(m_side, i);
        if (toMove && i == m_selected) {
            const int x0 = x - m_size - 12, y0 = y - 4, x1 = x - 4, y1 = y + m_size + 4;
            g->drawLine(x0, y0, x1, y0);
            g->drawLine(x1, y0, x1, y1);
            g->drawLine(x1, y1, x0, y1);
            g->drawLine(x0, y1, x0, y0);
        }
        if (GBoard::me)
            GBoard::me->drawStone(g, e.type, m_side, x - m_size - 8 + m_size / 2, y + m_size / 2, m_size, m_size, 0);
        y += m_size + 8;
    }
    m_entries[static_cast<size_t>(n)].type = END_TYPE;
}

int DropStonePanel::findDrop(int x, int y) const
{
    // The hand may have changed since the last paint, so the smaller of the two counts bounds the
    // search.
    const int n = std::min(handCount(), static_cast<int>(m_entries.size()));
    for (int i = 0; i < n; ++i) {
        Entry const& e = m_entries[static_cast<size_t>(i)];
        if (e.type == END_TYPE)
            break;
        if (e.x < x && x < e.x + m_size && e.y < y && y < e.y + m_size)
            return i;
    }
    return -1;
}

void DropStonePanel::select(int index)
{
    Shogi* game = shogi();
    if (!game)
        return;
    // Without this, a click on the piece dropped last would count as a second click and clear the
    // choice.
    if (game->m_dropType == Shogi::NO_DROP)
        m_selected = -1;
    const bool valid = index >= 0 && index < static_cast<int>(m_entries.size()) &&
                       m_entries[static_cast<size_t>(index)].type != END_TYPE;
    if (valid && index != m_selected) {
        Entry const& e = m_entries[static_cast<size_t>(index)];
        m_selected = index;
        game->selectDrops(e.type);
        if (XBase* core = XBase::me()) {
            // Entries are in panel coordinates; the origin moves them into the board area.
            core->m_engine.m_dropX = m_originX + e.x;
            core->m_engine.m_dropY = m_originY + e.y;
        }
    } else {
        m_selected = -1;
        game->selectDrops(12);
    }
}

void DropStonePanel::selectByType(STONE_TYPE type)
{
    const int n = std::min(handCount(), static_cast<int>(m_entries.size()));
    for (int i = 0; i < n; ++i) {
        if (m_entries[static_cast<size_t>(i)].type == END_TYPE)
            return;
        if (m_entries[static_cast<size_t>(i)].type == type) {
            select(i);
            return;
        }
    }
}
