// The piece pickers of the set-up mode for chess, shogi and xiangqi: one button per piece
// kind and side, "Clear" and "Cancel". A piece button puts its piece on the target cell,
// "Clear" empties it, "Cancel" leaves it; each closes the picker.
#pragma once

#include <QDialog>

#include <vector>

#include "engine/zuTypes.h"

class CELL;
class QDialog;
class QLabel;
class QPushButton;

// One piece button of a picker form and the piece it puts.
struct PieceButton {
    QPushButton* button = nullptr;
    STONE side = 0;
    STONE_TYPE type = 0;
};

// What the three forms share: the piece buttons in form order, and Clear and Cancel.
class PickerForm {
public:
    virtual ~PickerForm() = default;

    std::vector<PieceButton> pieces;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The piece button of that object name, null when the form has none.
    PieceButton const* find(char const* objectName) const;
};

class Ui_MyChessSelectStone : public PickerForm {
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class Ui_MyXiangqiSelectStone : public PickerForm {
public:
    std::vector<QLabel*> labels;  // "White", "Black", then the row labels
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class Ui_MyShogiSelectStone : public PickerForm {
public:
    std::vector<QLabel*> labels;  // the row labels, top down
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// A picker dialog: the piece buttons of its form put their piece on the target cell.
class PiecePicker : public QDialog {
    Q_OBJECT
public:
    ~PiecePicker() override;

    void setCell(CELL* cell) { m_cell = cell; }
    CELL* cell() const { return m_cell; }

    // Puts the piece on the target cell, refreshes the board and closes.
    void select(STONE side, STONE_TYPE type);

public slots:
    void on_cmdClear_clicked();
    void on_cmdCancel_clicked();

protected:
    explicit PiecePicker(QWidget* parent) : QDialog(parent) {}

    // Takes the form, builds it on the dialog and connects its piece buttons.
    template <class Form> void build(Form* form)
    {
        m_form = form;
        form->setupUi(this);
        connectPieces();
    }

    PickerForm const& pickerForm() const { return *m_form; }

private:
    void connectPieces();

    CELL* m_cell = nullptr;
    PickerForm* m_form = nullptr;
};

template <class Form> class PiecePickerOf : public PiecePicker {
public:
    Form const& form() const { return static_cast<Form const&>(pickerForm()); }

protected:
    explicit PiecePickerOf(QWidget* parent) : PiecePicker(parent) { build(new Form); }
};

class MyChessSelectStone : public PiecePickerOf<Ui_MyChessSelectStone> {
public:
    explicit MyChessSelectStone(QWidget* parent = nullptr);
};

class MyShogiSelectStone : public PiecePickerOf<Ui_MyShogiSelectStone> {
public:
    explicit MyShogiSelectStone(QWidget* parent = nullptr) : PiecePickerOf(parent) {}
};

class MyXiangqiSelectStone : public PiecePickerOf<Ui_MyXiangqiSelectStone> {
public:
    explicit MyXiangqiSelectStone(QWidget* parent = nullptr);
};
