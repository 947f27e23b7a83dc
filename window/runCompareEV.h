// The compare dialog: the games and the move limit of a comparison of the two weight sets,
// started on the optimiser thread when confirmed.
#pragma once

#include <memory>

#include "window/optimJobDialog.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form: two labelled edits (steps, moves) above the Cancel and OK buttons.
class Ui_RunCompareEV {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* txtSteps = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* txtMoves = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class RunCompareEV : public OptimJobDialog {
    Q_OBJECT
public:
    // Fills the edits with the engine's games per comparison and move limit.
    explicit RunCompareEV(QWidget* parent = nullptr);
    ~RunCompareEV() override;

    Ui_RunCompareEV* ui() const { return m_ui; }

private:
    // OK starts the comparison (job 1) after writing the two numbers.
    void writeFields(XEngine& engine) override;

    Ui_RunCompareEV* m_ui;
};

namespace zu {

// The main window's compare command: while a job runs shows "Optimization running";
// otherwise shows the kept compare dialog, building it without parent at its first use.
void compareComputers(std::unique_ptr<RunCompareEV>& dialog);

}  // namespace zu
