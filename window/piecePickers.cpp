/*
 * Builds the dialogs that put a piece on a board cell in set-up mode, and carries out the choice.
 * Each form is made from a constant table whose entries give the buttons their names, sides, piece
 * kinds and pictures; pieceButton() also records each button in the form's list. connectPieces()
 * walks that list, so it has to run after setupUi(). A click then goes through select() to
 * writeCell(), and the picker closes. Clear and Cancel take another way: their slots are found by
 * object name.
 */
#include "window/piecePickers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "engine/cell.h"
#include "engine/windowState.h"

namespace {

// One row of a form's button table.
struct ButtonSpec {
    char const* name;
    STONE side;
    // The kinds of the three games do not overlap: chess uses 4 to 9 here, shogi 12 to 25 and
    // xiangqi 26 to 32.
    STONE_TYPE type;
    char const* icon;
};

// The chess form: White's row over Black's, each King, Queen, Rook, Bishop, Knight, Pawn.
ButtonSpec const kChessButtons[] = {
    {"cmdKingWhite", 0, 9, ":/images/chess/w_king.png"},     {"cmdQueenWhite", 0, 8, ":/images/chess/w_queen.png"},
    {"cmdRookWhite", 0, 7, ":/images/chess/w_rook.png"},     {"cmdBishopWhite", 0, 5, ":/images/chess/w_bishop.png"},
    {"cmdKnightWhite", 0, 6, ":/images/chess/w_knight.png"}, {"cmdPawnWhite", 0, 4, ":/images/chess/w_pawn.png"},
    {"cmdKingBlack", 1, 9, ":/images/chess/b_king.png"},     {"cmdQueenBlack", 1, 8, ":/images/chess/b_queen.png"},
    {"cmdRookBlack", 1, 7, ":/images/chess/b_rook.png"},     {"cmdBishopBlack", 1, 5, ":/images/chess/b_bishop.png"},
    {"cmdKnightBlack", 1, 6, ":/images/chess/b_knight.png"}, {"cmdPawnBlack", 1, 4, ":/images/chess/b_pawn.png"},
};

// The xiangqi form's rows: label, piece kind, picture name, button name stem.
struct XiangqiRow {
    char const* label;
    STONE_TYPE type;
    char const* picture;
    char const* stem;
};

// Label, picture and stem often differ, and only the label is shown. The Chariot row makes the
// buttons cmdRookW, cmdRookWa, cmdRookB and cmdRookBa with the "chariots" pictures. The order of
// the entries is the order of the rows.
XiangqiRow const kXiangqiRows[] = {
    {"General", 32, "general", "King"},        {"Chariot", 31, "chariots", "Rook"},
    {"Cannon", 30, "cannon", "Cannon"},        {"Horse", 29, "horse", "Horse"},
    {"Elephant", 27, "minister", "Elephants"}, {"Advisor", 28, "advisor", "Advisor"},
    {"Soldier", 26, "pawn", "Pawn"},
};

// The shogi form's rows: label object and text, piece letter, kind, promoted kind (0: none).
struct ShogiRow {
    char const* labelName;
    char const* label;
    char const* letter;
    STONE_TYPE type;
    STONE_TYPE promoted;
};

// King and Gold have no promoted kind, so the form gets 8 * 2 + 6 * 2 = 28 buttons.
ShogiRow const kShogiRows[] = {
    {"lblKing", "King", "K", 12, 0},      {"lblGold", "Gold", "G", 18, 0},  {"lblSilver", "Silver", "S", 19, 23},
    {"lblKnight", "Knight", "N", 14, 25}, {"lblRook", "Rook", "R", 16, 21}, {"lblBishop", "Bishop", "B", 15, 20},
    {"lblLance", "Lance", "L", 17, 24},   {"lblPawn", "Pawn", "P", 13, 22},
};

QPushButton* pieceButton(QDialog* dialog, PickerForm& form, std::string const& name, STONE side, STONE_TYPE type,
                         QString const& icon)
{
    auto* button = new QPushButton(dialog);
    button->setObjectName(QString::fromStdString(name));
    button->setIcon(QIcon(icon));
    // The list only refers to the button, which the dialog owns. Side and kind stored here are
    // what a click later writes into the cell.
    form.pieces.push_back({button, side, type});
    return button;
}

QFrame* frameLine(QDialog* dialog, char const* name, QFrame::Shape shape)
{
    auto* line = new QFrame(dialog);
    line->setObjectName(name);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* label(QDialog* dialog, char const* name)
{
    auto* l = new QLabel(dialog);
    l->setObjectName(name);
    return l;
}

// Clear and Cancel under the grid; their handlers are found by name.
void addClearCancel(QDialog* dialog, QVBoxLayout* layout, PickerForm& form, char const* clearIcon,
                    char const* cancelIcon)
{
    // A null icon path leaves that button with its text alone.
    auto* row = new QHBoxLayout();
    form.cmdClear = new QPushButton(dialog);
    form.cmdClear->setObjectName("cmdClear");
    form.cmdCancel = new QPushButton(dialog);
    form.cmdCancel->setObjectName("cmdCancel");
    if (clearIcon)
        form.cmdClear->setIcon(QIcon(clearIcon));
    if (cancelIcon)
        form.cmdCancel->setIcon(QIcon(cancelIcon));
    row->addWidget(form.cmdClear);
    row->addWidget(form.cmdCancel);
    layout->addLayout(row);
}

void translateClearCancel(PickerForm& form)
{
    // Both buttons have to exist already, so addClearCancel() comes before any translation of a
    // form.
    form.cmdClear->setText(QDialog::tr("Clear"));
    form.cmdCancel->setText(QDialog::tr("Cancel"));
}

void writeCell(CELL* cell, STONE side, STONE_TYPE const* type)
{
    // A picker left open writes nothing once set-up mode is over: the board is in play.
    BaseBoard* board = zu::coreBoard();
    if (!board || board->m_setupState != 1)
        return;
    // A null type changes the side only and leaves the cell's old kind in place, as Clear does.
    // Without a cell nothing is written, but the board is still refreshed and repainted.
    if (cell) {
        cell->m_stone = side;
        if (type)
            cell->m_type = *type;
    }
    board->refresh();
    if (MyEnv::pMe)
        MyEnv::pMe->repaint();
}

}  // namespace

PieceButton const* PickerForm::find(char const* objectName) const
{
    // The first exact match wins. The result points into the list and is valid only until a button
    // is added to it.
    for (PieceButton const& p : pieces)
        if (p.button->objectName() == QLatin1String(objectName))
            return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Forms

void Ui_MyChessSelectStone::setupUi(QDialog* dialog)
{
    dialog->setObjectName("MyChessSelectStone");
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(400, 181);
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout();
    int i = 0;
    for (ButtonSpec const& b : kChessButtons) {
        // Six buttons to a row: entry 8, the black rook, lands in row 1, column 2. The table
        // therefore has to keep six entries for each side.
        grid->addWidget(pieceButton(dialog, *this, b.name, b.side, b.type, b.icon), i / 6, i % 6);
        ++i;
    }
    layout->addLayout(grid);
    addClearCancel(dialog, layout, *this, ":/images/clear.png", ":/images/cancel.png");
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_MyChessSelectStone::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QDialog::tr("Select"));
    translateClearCancel(*this);
}

void Ui_MyXiangqiSelectStone::setupUi(QDialog* dialog)
{
    dialog->setObjectName("MyXiangqiSelectStone");
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(380, 377);
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout();
    // Columns: edge line, row labels, line, two White columns, line, two Black columns, line.
    QLabel* white = label(dialog, "label");
    QLabel* black = label(dialog, "label_2");
    // The two headings take places 0 and 1 and the row labels follow from 2 on; retranslateUi()
    // relies on this order.
    labels = {white, black};
    grid->addWidget(white, 0, 3, 1, 2, Qt::AlignCenter);
    grid->addWidget(black, 0, 6, 1, 2, Qt::AlignCenter);
    // Grid row 0 holds the headings and row 1 the upper line. The seven piece rows are 2 to 8,
    // which puts the lower line in row 9; a longer table moves it down by itself.
    const int rows = static_cast<int>(std::size(kXiangqiRows));
    grid->addWidget(frameLine(dialog, "line_5", QFrame::HLine), 1, 0, 1, 9);
    grid->addWidget(frameLine(dialog, "line", QFrame::VLine), 2, 0, rows, 1);
    grid->addWidget(frameLine(dialog, "line_2", QFrame::VLine), 2, 2, rows, 1);
    grid->addWidget(frameLine(dialog, "line_3", QFrame::VLine), 2, 5, rows, 1);
    grid->addWidget(frameLine(dialog, "line_4", QFrame::VLine), 2, 8, rows, 1);
    grid->addWidget(frameLine(dialog, "line_6", QFrame::HLine), 2 + rows, 0, 1, 9);
    int r = 0;
    for (XiangqiRow const& row : kXiangqiRows) {
        // Continues the numbering after the headings: label_3 for the first row to label_9 for the
        // seventh.
        const std::string labelName = "label_" + std::to_string(3 + r);
        QLabel* rowLabel = label(dialog, labelName.c_str());
        labels.push_back(rowLabel);
        grid->addWidget(rowLabel, 2 + r, 1);
        // White Chinese, White Western, Black Chinese, Black Western.
        struct Column {
            STONE side;
            char const* suffix;
            char const* side_letter;
            bool western;
            int col;
        } const columns[] = {
            {0, "W", "w", false, 3}, {0, "Wa", "w", true, 4}, {1, "B", "b", false, 6}, {1, "Ba", "b", true, 7}};
        for (Column const& c : columns) {
            // The two picture sets lie under different resource prefixes: the Chinese ones are
            // under ":/help/".
            const QString icon =
                c.western ? QString(":/images/xiangqi/xiangqi_%1_%2_alfaerie.png").arg(row.picture, c.side_letter)
                          : QString(":/help/images/xiangqi/xiangqi_%1_%2_china.png").arg(row.picture, c.side_letter);
            QPushButton* b =
                pieceButton(dialog, *this, std::string("cmd") + row.stem + c.suffix, c.side, row.type, icon);
            b->setIconSize(QSize(32, 32));
            grid->addWidget(b, 2 + r, c.col);
        }
        ++r;
    }
    layout->addLayout(grid);
    addClearCancel(dialog, layout, *this, ":/images/clear.png", ":/images/exit.png");
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_MyXiangqiSelectStone::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QDialog::tr("Select"));
    // The sides as xiangqi names them, and its help page; Blue's pieces are drawn black.
    labels[0]->setText(QDialog::tr("Red"));
    labels[1]->setText(QDialog::tr("Blue (black)"));
    // Needs one label for each table row behind the two headings, which setupUi() has added in the
    // same order.
    for (std::size_t r = 0; r < std::size(kXiangqiRows); ++r)
        labels[2 + r]->setText(QDialog::tr(kXiangqiRows[r].label));
    translateClearCancel(*this);
}

void Ui_MyShogiSelectStone::setupUi(QDialog* dialog)
{
    dialog->setObjectName("MyShogiSelectStone");
    dialog->resize(438, 459);
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new QGridLayout();
    int r = 0;
    for (ShogiRow const& row : kShogiRows) {
        QLabel* rowLabel = label(dialog, row.labelName);
        // There are no column headings in this form, so the label's index equals its row.
        labels.push_back(rowLabel);
        grid->addWidget(rowLabel, r, 0);
        // Side 1 (g) then side 0 (s), each unpromoted and promoted.
        struct Column {
            STONE side;
            char const* letter;
            bool promoted;
            int col;
        } const columns[] = {{1, "g", false, 1}, {1, "g", true, 2}, {0, "s", false, 3}, {0, "s", true, 4}};
        for (Column const& c : columns) {
            // The grid cell stays empty, so the other columns keep their meaning in the rows of
            // King and Gold.
            if (c.promoted && !row.promoted)
                continue;
            // The object name uses capitals and the picture small letters, with the promotion mark
            // at different places. The promoted Silver of side 0 is "cmdSSP" with "sps.png"; the
            // promoted Lance of side 1 is "cmdGLP" with "gpl.png".
            const std::string piece = std::string(c.letter) + (c.promoted ? "p" : "");
            std::string lower = row.letter;
            // Holds for the letters A to Z only, which is what the table contains.
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            const std::string name =
                "cmd" + std::string(c.side == 1 ? "G" : "S") + row.letter + (c.promoted ? "P" : "");
            const QString icon = QString::fromStdString(":/images/shogi/" + piece + lower + ".png");
            QPushButton* b = pieceButton(dialog, *this, name, c.side, c.promoted ? row.promoted : row.type, icon);
            grid->addWidget(b, r, c.col);
        }
        ++r;
    }
    layout->addLayout(grid);
    addClearCancel(dialog, layout, *this, nullptr, nullptr);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_MyShogiSelectStone::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QDialog::tr("Select"));
    for (std::size_t r = 0; r < std::size(kShogiRows); ++r)
        labels[r]->setText(QDialog::tr(kShogiRows[r].label));
    // Kind 12 is the King's, so one button of each side gets the tip.
    for (PieceButton const& p : pieces)
        if (p.type == 12)
            p.button->setToolTip(QDialog::tr("King"));
    translateClearCancel(*this);
}

// ---------------------------------------------------------------------------------------
// Pickers

PiecePicker::~PiecePicker() { delete m_form; }

// Every piece button puts its own piece.
void PiecePicker::connectPieces()
{
    for (PieceButton const& p : m_form->pieces) {
        // Side and kind are copied into the lambda, so a click does not depend on the list entry.
        // With the picker as context, the connection ends when the picker is destroyed.
        const STONE side = p.side;
        const STONE_TYPE type = p.type;
        connect(p.button, &QPushButton::clicked, this, [this, side, type]() { select(side, type); });
    }
}

void PiecePicker::select(STONE side, STONE_TYPE type)
{
    // The address of the parameter is enough, since writeCell() copies the kind before it returns.
    // The picker closes even when the board has left set-up mode and nothing was written.
    writeCell(m_cell, side, &type);
    close();
}

void PiecePicker::on_cmdClear_clicked()
{
    // The null type means that only the side is set to STONE_FREE.
    writeCell(m_cell, STONE_FREE, nullptr);
    close();
}

// The cell is written only by a piece button or Clear, so closing needs nothing undone.
void PiecePicker::on_cmdCancel_clicked() { close(); }

MyChessSelectStone::MyChessSelectStone(QWidget* parent) : PiecePickerOf(parent)
{
    setWindowFlags(Qt::WindowStaysOnTopHint);
}

MyXiangqiSelectStone::MyXiangqiSelectStone(QWidget* parent) : PiecePickerOf(parent)
{
    setWindowFlags(Qt::WindowStaysOnTopHint);
}
