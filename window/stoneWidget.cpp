/*
 * Draws a side's piece and its pieces in hand, using the shared GBoard for the drawing itself.
 * StoneWidget sizes its piece together with its twin. WidgetShogiDrops passes clicks to the side's
 * drop panel, and before each drawing tells that panel where the board lies.
 */
#include "window/stoneWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/myEnv.h"
#include "engine/windowState.h"
#include "view/gBoard.h"
#include "view/widgetBoard.h"

StoneWidget::StoneWidget(STONE side, QWidget* parent) : QWidget(parent), m_side(side)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(34, 34);
}

void StoneWidget::paintEvent(QPaintEvent*)
{
    BaseGame* game = zu::currentGame();
    if (!GBoard::me || !game)
        return;
    const int w = width(), h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    MyQTGraphics graphics;
    graphics.m_pPainter = &painter;
    graphics.m_width = w;
    graphics.m_height = h;
    const int s = pieceSize();
    GBoard::me->drawStone(&graphics, game->m_infoType, m_side, w / 2, h / 2, s, s, 0);
}

void StoneWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The twin's piece size depends on this widget's size, so it has to be drawn again too.
    if (m_twin)
        m_twin->update();
}

int StoneWidget::pieceSize() const
{
    const int own = std::min(width(), height());
    return m_twin ? std::min(own, std::min(m_twin->width(), m_twin->height())) : own;
}

WidgetShogiDrops::WidgetShogiDrops(STONE side, QWidget* parent) : QWidget(parent), m_side(side) {}

// Left empty so that the press counts as accepted; QWidget's own handler ignores it, and the
// release would then go to the parent.
void WidgetShogiDrops::mousePressEvent(QMouseEvent*) {}

void WidgetShogiDrops::mouseReleaseEvent(QMouseEvent* event)
{
    // Clicks count only while this widget's side is the engine's current side.
    XEngine* engine = zu::coreEngine();
    if (!GBoard::me || !engine || engine->m_side != m_side)
        return;
    DropStonePanel& panel = GBoard::me->dropPanel(m_side);
    const int index = panel.findDrop(event->pos().x(), event->pos().y());
    if (index < 0)
        return;
    // The origin is this widget's place in its parent, set before the choice is made.
    panel.m_originX = x();
    panel.m_originY = y();
    panel.select(index);
    repaint();
    // The board shows the cells the choice marks, or none once it is taken back.
    if (MyEnv* env = MyEnv::pMe)
        env->repaint();
}

void WidgetShogiDrops::placeBesideBoard(DropStonePanel& panel) const
{
    // Bottom above top marks an empty range, which stays when there is no board to stand beside.
    panel.m_boardTop = 0;
    panel.m_boardBottom = -1;
    BaseBoard const* board = zu::coreBoard();
    QWidget const* area = parentWidget() ? parentWidget()->findChild<WidgetBoard*>() : nullptr;
    if (!board || !area || board->m_count <= 0)
        return;
    // Converts board heights to this widget's own: with the board area at 80 and this widget at 50
    // in the window, the offset is 30, and a board top of 10 becomes 40.
    const int offset = area->mapTo(window(), QPoint(0, 0)).y() - mapTo(window(), QPoint(0, 0)).y();
    panel.m_boardTop = board->m_output.top + offset;
    panel.m_boardBottom = board->m_output.bottom + offset;
    // The side whose pieces stand lower on the board plays from the bottom.
    long long sum[2] = {0, 0}, count[2] = {0, 0};
    for (int i = 0; i < board->m_count; ++i) {
        CELL const& c = board->m_cells[i];
        if (c.m_stone == 0 || c.m_stone == 1) {
            sum[c.m_stone] += c.m_centerY;
            ++count[c.m_stone];
        }
    }
    const int other = 1 - (m_side & 1);
    // Compares average heights without dividing. Three own pieces with sum 900 against four others
    // with sum 400 give 3600 > 1200, so the hand stacks from the bottom. If either side has no
    // piece the result is false.
    panel.m_fromBottom =
        count[m_side & 1] > 0 && count[other] > 0 && sum[m_side & 1] * count[other] > sum[other] * count[m_side & 1];
}

void WidgetShogiDrops::paintEvent(QPaintEvent*)
{
    if (!GBoard::me)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_graphics.m_pPainter = &painter;
    m_graphics.m_width = width();
    m_graphics.m_height = height();
    DropStonePanel& panel = GBoard::me->dropPanel(m_side);
    placeBesideBoard(panel);
    panel.draw(&m_graphics, width(), height());
    // The painter ends with this call while m_graphics lives on, so the pointer must not stay.
    m_graphics.m_pPainter = nullptr;
}
