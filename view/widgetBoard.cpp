#include "view/widgetBoard.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QUrl>

#include <array>

#include "base/myMessages.h"
#include "base/myUrl.h"
#include "engine/baseBoard.h"
#include "engine/baseGame.h"
#include "engine/cell.h"
#include "engine/myMenuP.h"
#include "engine/myNetClient.h"
#include "engine/webLinks.h"
#include "engine/windowState.h"
#include "engine/xbase.h"
#include "engine/xengine.h"
#include "view/helperBoard.h"

namespace {

// In-board menu results the window carries out itself.
constexpr int RESULT_GAME_WEB = 282;
constexpr int RESULT_APPL_WEB = 281;

bool isTextShown() { return !MyMenuP::s_textCode.empty() || !MyMenuP::s_text.empty(); }
// A computer move is searched and played, or an optimiser job plays its games: the board
// belongs to that thread.
bool isSearching(XBase const&) { return zu::isBoardInUse(); }

}  // namespace

WidgetBoard::WidgetBoard(HelperBoard* board, QWidget* parent) : QWidget(parent), m_pBoard(board)
{
    setMinimumSize(120, 120);
    if (XBase* core = XBase::me())
        if (core->m_pBoard)
            core->m_pBoard->setSizes(width(), height(), nullptr, 0, 0);
}

void WidgetBoard::fitLeastSize()
{
    XBase* core = XBase::me();
    BaseBoard const* board = core ? core->m_pBoard : nullptr;
    // Without a game the board holds only what the last one left: it sets no size.
    if (!board || board->m_count <= 0 || !core->getGame())
        return;
    const std::array<int, 4> shape = {board->m_rows, board->m_cols, board->m_count, board->m_dimension};
    if (shape == m_leastFor)
        return;
    m_leastFor = shape;
    const int wanted = board->m_dimension == 6 ? MIN_HEX_CELL : MIN_CELL;
    constexpr int STEP = 10, LARGEST = 1000;
    int side = 120;
    while (side < LARGEST && board->cellSizeFor(side, side) < wanted)
        side += STEP;
    setMinimumSize(side, side);
}

QSize WidgetBoard::sizeHint() const
{
    XBase* core = XBase::me();
    BaseBoard const* board = core ? core->m_pBoard : nullptr;
    if (!board || !core->getGame())
        return QWidget::sizeHint();
    // A worker has the board: the answer of before.
    if (zu::isBoardInUse())
        return m_preferred.isValid() ? m_preferred : minimumSize();
    // Room for the largest square board of any game: in a window of its preferred size the
    // panel keeps its size, and the move table its place, from one game to the next.
    int rows = 0, cols = 0;
    for (int i = 0; BaseGame::m_pGames[i]; ++i)
        if (BaseGame::m_pGames[i]->m_dimension != 6) {
            rows = std::max(rows, BaseGame::m_pGames[i]->m_rows);
            cols = std::max(cols, BaseGame::m_pGames[i]->m_cols);
        }
    constexpr int STEP = 10, LARGEST = 1000;
    int side = std::max(120, minimumWidth());
    while (side < LARGEST && board->squareCellSizeFor(side, side, rows, cols) < MIN_CELL)
        side += STEP;
    m_preferred = QSize(side, std::max(side, minimumHeight()));
    return m_preferred;
}

void WidgetBoard::paintEvent(QPaintEvent* event)
{
    XBase* core = XBase::me();
    QPainter painter(this);
    // While a worker thread changes the board, the picture drawn last stands in for it:
    // neither the layout nor the cells are read then.
    if (zu::isBoardInUse()) {
        if (m_lastFrame.isNull())
            painter.fillRect(rect(), palette().window());
        else
            painter.drawPixmap(rect(), m_lastFrame);
        return;
    }
    if (core && core->m_pBoard)
        core->m_pBoard->setSizes(width(), height(), nullptr, 0, 0);
    fitLeastSize();
    if (!m_pBoard)
        return;
    // The whole area is drawn into the kept picture, which then goes to the screen; on a
    // high-density screen the widget is drawn directly as well, at full resolution.
    if (m_lastFrame.size() != size()) {
        m_lastFrame = QPixmap(size());
        m_lastFrame.fill(palette().window().color());
    }
    QPainter frame(&m_lastFrame);
    frame.setRenderHint(QPainter::Antialiasing);
    m_pBoard->paint(&frame, rect());
    frame.end();
    // A moving picture is painted at every tick anyway; a second pass over it would also
    // count a blinking piece down twice.
    m_paintedSignature = isMoving() ? 0 : m_pBoard->signature(width(), height());
    m_paintedKey = m_pBoard->stateKey(width(), height());
    m_quietTicks = 0;
    if (devicePixelRatioF() == 1.0) {
        painter.drawPixmap(event->rect(), m_lastFrame, event->rect());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    m_pBoard->paint(&painter, rect());
}

void WidgetBoard::animate()
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard)
        return;
    if (isTextShown() || core->m_mode == MODE_MENU)
        return;
    BaseGame* game = core->getGame();
    if (game && !game->m_singlePlayer && core->m_engine.startComputer())
        return;
    if (isSearching(*core))
        return;
    if (!core->m_engine.m_animate) {
        // Animation switched off while a piece slides: the slide ends at once (it would
        // otherwise hold the board, and the move that follows it, for good).
        if (core->m_pBoard->m_animating) {
            while (core->m_pBoard->setNextAnimationPoint() == 1) {
            }
            repaint();
        }
        return;
    }
    // The board is painted when the core asks for it, while something moves on it, and
    // when what it shows has changed since the last paint; at rest a tick paints nothing.
    const bool asked = core->isRefresh();
    if (!asked)
        core->m_pBoard->setNextAnimationPoint();
    if (asked || isMoving() || isChanged())
        repaint();
}

bool WidgetBoard::isMoving() const
{
    BaseBoard const* board = XBase::me() ? XBase::me()->m_pBoard : nullptr;
    if (!board)
        return false;
    if (board->m_animating)
        return true;
    for (int i = 0; i < board->m_count; ++i)
        if (board->m_cells[i].m_animation != ANIMATION_NONE)
            return true;
    return false;
}

bool WidgetBoard::isChanged()
{
    if (!m_pBoard || m_paintedSignature == 0 || m_lastFrame.size() != size())
        return true;
    if (m_pBoard->stateKey(width(), height()) != m_paintedKey)
        return true;
    // What the quick key does not cover (a game's own drawing, a text, a colour) is found
    // by a full pass of the painter every few ticks.
    if (++m_quietTicks < FULL_CHECK_TICKS)
        return false;
    m_quietTicks = 0;
    return m_pBoard->signature(width(), height()) != m_paintedSignature;
}

void WidgetBoard::mousePressEvent(QMouseEvent* event)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard)
        return;
    const GAME_MODE mode = core->m_mode;
    if (isSearching(*core) || mode == MODE_SERVER_OBSERVE)
        return;
    MyNetClient const* net = MyNetClient::m_pNetClient;
    if (mode == MODE_SERVER_PLAY && net && net->m_playing && net->m_mySide != core->m_engine.m_side)
        return;
    m_isPromotionAsked = false;
    m_pressPoint = QPoint(-1, -1);
    const int x = event->pos().x(), y = event->pos().y();
    const bool right = event->button() == Qt::RightButton;
    if (mode == MODE_MENU) {
        sg::onMenuSelect(x, y);
        repaint();
        return;
    }
    if (askForPromotion(x, y, right))
        return;
    m_pressPoint = event->pos();
    core->m_pBoard->onCellDown(x, y, false);
    repaint();
}

bool WidgetBoard::mayPromote(CELL* from, CELL* to) const
{
    XBase* core = XBase::me();
    BaseGame* game = core->getGame();
    if (!game || !game->m_asksPromotion || !from || !to || from == to)
        return false;
    if (to->m_stone == core->m_engine.m_side)
        return false;
    if (!game->isAskForPromotion(from, to) || game->onMove(MOVE_CLASSIFY, to, from) == MOVE_REJECTED)
        return false;
    return isSignalConnected(QMetaMethod::fromSignal(&WidgetBoard::promotionAsked));
}

bool WidgetBoard::askForPromotion(int x, int y, bool rightButton)
{
    BaseBoard& board = *XBase::me()->m_pBoard;
    if (rightButton || !mayPromote(board.m_from, board.findCell(x, y, nullptr)))
        return false;
    m_isPromotionAsked = true;
    emit promotionAsked(x, y);
    return true;
}

bool WidgetBoard::askForDragPromotion(QPoint const& press, int x, int y)
{
    XBase* core = XBase::me();
    BaseBoard& board = *core->m_pBoard;
    CELL* from = board.findCell(press.x(), press.y(), nullptr);
    if (!from || from->m_stone != core->m_engine.m_side || !mayPromote(from, board.findCell(x, y, nullptr)))
        return false;
    // The piece is chosen as a click on it would choose it; the answer then plays the move
    // from it as it plays a move whose target was pressed.
    if (board.m_from != from) {
        board.onCellDown(press.x(), press.y(), false);
        board.m_rightButton = false;
        board.onCellUp(press.x(), press.y());
        if (board.m_from != from)
            return false;
    }
    m_isPromotionAsked = true;
    emit promotionAsked(x, y);
    repaint();
    return true;
}

void WidgetBoard::mouseReleaseEvent(QMouseEvent* event)
{
    XBase* core = XBase::me();
    if (!core || !core->m_pBoard || m_isPromotionAsked)
        return;
    BaseGame* game = core->getGame();
    if (game && !game->m_singlePlayer && isSearching(*core))
        return;
    const int x = event->pos().x(), y = event->pos().y();
    if (core->m_mode == MODE_MENU) {
        const int result = core->onClick(x, y);
        if (result == RESULT_GAME_WEB)
            mylb::openWebPage(QUrl(QString::fromUtf8(zu::urlForGameInfo())));
        else if (result == RESULT_APPL_WEB)
            mylb::openWebPage(QUrl(QString::fromUtf8(zu::urlForAppl())));
        else if (result == XBase::HANDLED)
            core->setMode(MODE_PLAY);
        emit menuUsed();
        repaint();
        return;
    }
    if (isTextShown()) {
        if (m_pBoard)
            m_pBoard->text().onClick(x, y);
        repaint();
        return;
    }
    const bool right = event->button() == Qt::RightButton;
    // A drag to a cell where the piece may promote asks as a press on that cell does.
    if (!right && askForDragPromotion(m_pressPoint, x, y))
        return;
    core->m_pBoard->m_rightButton = right;
    core->m_pBoard->onCellUp(x, y);
    repaint();
}
