#include "window/promotionDialogs.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QMetaObject>
#include <QPushButton>

#include "engine/cell.h"
#include "engine/windowState.h"

namespace {

QPushButton* pieceButton(QWidget* form, char const* name, char const* icon)
{
    auto* button = new QPushButton(form);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(45, 45));
    return button;
}

}  // namespace

void Ui_ChessSelectForm::setupUi(QWidget* form)
{
    form->setObjectName("ChessSelectForm");
    form->setWindowModality(Qt::ApplicationModal);
    form->resize(249, 58);
    horizontalLayout = new QHBoxLayout(form);
    // The white pieces whichever side promotes.
    cmdQueen = pieceButton(form, "cmdQueen", ":/images/chess/45/w_queen.png");
    cmdRook = pieceButton(form, "cmdRook", ":/images/chess/45/w_rook.png");
    cmdBishop = pieceButton(form, "cmdBishop", ":/images/chess/45/w_bishop.png");
    cmdKnight = pieceButton(form, "cmdKnight", ":/images/chess/45/w_knight.png");
    for (QPushButton* b : {cmdQueen, cmdRook, cmdBishop, cmdKnight})
        horizontalLayout->addWidget(b);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_ChessSelectForm::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QWidget::tr("Select"));
    cmdQueen->setToolTip(QWidget::tr("Queen"));
    cmdRook->setToolTip(QWidget::tr("Rook"));
    cmdBishop->setToolTip(QWidget::tr("Bishop"));
    cmdKnight->setToolTip(QWidget::tr("Knight"));
}

ChessSelectForm::ChessSelectForm(QWidget* parent) : QWidget(parent), m_ui(new Ui_ChessSelectForm)
{
    m_ui->setupUi(this);
}

ChessSelectForm::~ChessSelectForm() { delete m_ui; }

void ChessSelectForm::showAtTarget()
{
    BaseBoard* board = zu::coreBoard();
    m_from = board && board->m_from ? board->m_from->m_index : -1;
    m_to = board && board->m_to ? board->m_to->m_index : -1;
    if (board && board->m_to)
        move(board->m_to->m_centerX, board->m_to->m_centerY);
    raise();
    show();
}

void ChessSelectForm::on_cmdQueen_clicked() { play('Q'); }
void ChessSelectForm::on_cmdRook_clicked() { play('R'); }
void ChessSelectForm::on_cmdBishop_clicked() { play('B'); }
void ChessSelectForm::on_cmdKnight_clicked() { play('N'); }

void ChessSelectForm::play(char letter)
{
    XBase* core = zu::core();
    BaseBoard* board = zu::coreBoard();
    XEngine* engine = zu::coreEngine();
    CELL* to = board && m_to >= 0 && m_to < board->m_count ? board->cell(m_to) : nullptr;
    CELL* from = board && m_from >= 0 && m_from < board->m_count ? board->cell(m_from) : nullptr;
    m_from = m_to = -1;
    // A move in the making needs both cells and an idle engine; the game judges the rest.
    if (core && board && engine && to && from && !engine->isBusy()) {
        // The move itself, without sound, refresh or animation.
        engine->m_promotionType = core->getGame() ? core->getGame()->pieceTypeOf(letter) : 0;
        const bool effects = engine->m_interactive.exchange(false);
        engine->doMove(MOVE_REAL, to, from);
        engine->m_interactive = effects;
        board->refresh();
    }
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
    hide();
    // The choice is over: the mode the chess game set for it ends unless the move changed
    // it (a game end). The window's clock and the computer's reply wait for mode 0.
    if (core && core->m_mode == MODE_PROMOTION)
        core->setMode(MODE_PLAY);
}

namespace zu {

void runChessPromotion(ChessSelectForm*& form, QWidget* window)
{
    if (!window)
        return;
    if (!form)
        form = new ChessSelectForm(window);
    form->showAtTarget();
}

}  // namespace zu
