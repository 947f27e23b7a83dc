// The optimiser dialog: the steps, the games per step and the weight of a weight
// optimisation (job 3), started on the optimiser thread when confirmed.
#pragma once

#include "window/optimJobDialog.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The form: "Steps:" and "Games per step:" with their edits, the "All attribute" box,
// "Attribute:" with the weight's name, and the Cancel and OK buttons.
class Ui_MyOptimRun {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtSteps = nullptr;
    QLabel* label = nullptr;
    QLineEdit* txtGamesPerSteps = nullptr;
    QLabel* label_2 = nullptr;
    QCheckBox* chkAll = nullptr;
    QLabel* lblAttribute = nullptr;
    QLineEdit* txtEA = nullptr;
    QHBoxLayout* buttonLayout = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class MyOptimRun : public OptimJobDialog {
    Q_OBJECT
public:
    // Fills the form from the engine's steps, games per comparison and weight to vary (the
    // name of that weight of the current game; every weight when it is negative or not a
    // weight of the current game).
    explicit MyOptimRun(QWidget* parent = nullptr);
    ~MyOptimRun() override;

    Ui_MyOptimRun* ui() const { return m_ui; }

private:
    // OK starts job 3 after writing the steps, the games and the weight (-1 when "All
    // attribute" is checked, else the one this dialog shows).
    void writeFields(XEngine& engine) override;

    Ui_MyOptimRun* m_ui;
    int m_attribute = -1;  // the weight shown when the dialog was built, -1 every weight
};
