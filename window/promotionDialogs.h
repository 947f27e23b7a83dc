// The chess promotion chooser: four buttons over the target cell of a pawn that reaches the
// last row; the chosen piece plays the waiting move. (The shogi question is PromoteAsk.)
#pragma once

#include <QWidget>

#include "engine/zuTypes.h"

class QHBoxLayout;
class QPushButton;

class Ui_ChessSelectForm {
public:
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* cmdQueen = nullptr;
    QPushButton* cmdRook = nullptr;
    QPushButton* cmdBishop = nullptr;
    QPushButton* cmdKnight = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

class ChessSelectForm : public QWidget {
    Q_OBJECT
public:
    explicit ChessSelectForm(QWidget* parent);
    ~ChessSelectForm() override;

    Ui_ChessSelectForm const& form() const { return *m_ui; }

    // Takes the board model's source and target cells as the waiting move, moves the form's
    // top-left corner to the target's drawing point, raises and shows it; returns at once.
    void showAtTarget();

    // Plays the waiting move as a promotion to the piece of this letter ('Q', 'R', 'B', 'N'),
    // without sound or animation; then the board is refreshed and repainted, the form hidden
    // and the mode back to play.
    void play(char letter);

public slots:
    void on_cmdQueen_clicked();
    void on_cmdRook_clicked();
    void on_cmdBishop_clicked();
    void on_cmdKnight_clicked();

private:
    Ui_ChessSelectForm* m_ui;
    // The waiting move, kept from the showing: clicks on the board while the form is open
    // do not change what the chosen piece plays. -1: none.
    int m_from = -1;
    int m_to = -1;
};

namespace zu {

// The application object's promotion chooser: made at the first call as a child of the
// window and kept in `form`, then shown at the target cell. Nothing without a window.
void runChessPromotion(ChessSelectForm*& form, QWidget* window);

}  // namespace zu
