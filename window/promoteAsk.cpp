#include "window/promoteAsk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/baseBoard.h"
#include "engine/cell.h"
#include "engine/windowState.h"

PromoteAsk::PromoteAsk(QWidget* parent) : QDialog(parent)
{
    setObjectName("PromoteAsk");
    setWindowTitle(tr("Promote"));
    setModal(false);
    resize(310, 85);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Promote?"), this);
    m_label->setObjectName("label");
    layout->addWidget(m_label);
    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QIcon(":/images/cancel.png"), tr("Cancel"), this);
    m_cancel->setObjectName("cmdCancel");
    m_ok = new QPushButton(QIcon(":/images/yes.png"), tr("OK"), this);
    m_ok->setObjectName("cmdOK");
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &PromoteAsk::on_cmdOK_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &PromoteAsk::on_cmdCancel_clicked);
}

void PromoteAsk::setXY(int x, int y)
{
    m_x = x;
    m_y = y;
    m_answer = false;
    placeBeside(x, y);
}

void PromoteAsk::placeBeside(int x, int y)
{
    QWidget* board = parentWidget();
    BaseBoard* model = zu::coreBoard();
    if (!board || !model)
        return;
    // The target cell's rectangle in the board widget, or a cell-sized square at the press.
    const int cell = std::max(model->m_output.cellWidth, 1);
    QRect target(x - cell / 2, y - cell / 2, cell, cell);
    if (CELL const* c = model->findCell(x, y, nullptr))
        target = QRect(c->m_left, c->m_top, cell, cell);
    const QSize size = frameGeometry().size().expandedTo(sizeHint());
    // Below the cells when there is room on the board widget, else above them; across,
    // centred on the target and kept on the widget.
    const int gap = 4;
    int top = target.bottom() + gap;
    if (top + size.height() > board->height())
        top = std::max(0, target.top() - gap - size.height());
    const int left = std::clamp(target.center().x() - size.width() / 2, 0, std::max(0, board->width() - size.width()));
    move(board->mapToGlobal(QPoint(left, top)));
}

void PromoteAsk::on_cmdOK_clicked() { replay(true); }
void PromoteAsk::on_cmdCancel_clicked() { replay(false); }

void PromoteAsk::replay(bool promote)
{
    m_answer = promote;
    if (BaseBoard* board = zu::coreBoard()) {
        board->onCellDown(m_x, m_y, false);
        board->m_rightButton = promote;
        // Shogi takes its target in two steps: the first release marks it, the second plays.
        board->onCellUp(m_x, m_y);
        board->onCellUp(m_x, m_y);
    }
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
    hide();
}
