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

class MyChessSelectStone : public QDialog {
    Q_OBJECT
public:
    explicit MyChessSelectStone(QWidget* parent = nullptr);
    ~MyChessSelectStone() override;

    void setCell(CELL* cell) { m_cell = cell; }
    CELL* cell() const { return m_cell; }
    Ui_MyChessSelectStone const& form() const { return *m_ui; }

    // Puts the piece on the target cell, refreshes the board and closes.
    void select(STONE side, STONE_TYPE type);

public slots:
    void on_cmdClear_clicked();
    void on_cmdCancel_clicked();

private:
    CELL* m_cell = nullptr;
    Ui_MyChessSelectStone* m_ui;
};

class MyShogiSelectStone : public QDialog {
    Q_OBJECT
public:
    explicit MyShogiSelectStone(QWidget* parent = nullptr);
    ~MyShogiSelectStone() override;

    void setCell(CELL* cell) { m_cell = cell; }
    CELL* cell() const { return m_cell; }
    Ui_MyShogiSelectStone const& form() const { return *m_ui; }

    void select(STONE side, STONE_TYPE type);

public slots:
    void on_cmdClear_clicked();
    void on_cmdCancel_clicked();

private:
    Ui_MyShogiSelectStone* m_ui;
    CELL* m_cell = nullptr;
};

class MyXiangqiSelectStone : public QDialog {
    Q_OBJECT
public:
    explicit MyXiangqiSelectStone(QWidget* parent = nullptr);
    ~MyXiangqiSelectStone() override;

    void setCell(CELL* cell) { m_cell = cell; }
    CELL* cell() const { return m_cell; }
    Ui_MyXiangqiSelectStone const& form() const { return *m_ui; }

    void select(STONE side, STONE_TYPE type);

public slots:
    void on_cmdClear_clicked();
    void on_cmdCancel_clicked();

private:
    CELL* m_cell = nullptr;
    Ui_MyXiangqiSelectStone* m_ui;
};
