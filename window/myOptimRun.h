// The optimiser dialog: the steps, the games per step and the weight of a weight
// optimisation (job 3), started on the optimiser thread when confirmed.
#pragma once

#include <QDialog>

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

class MyOptimRun : public QDialog {
    Q_OBJECT
public:
    // Fills the form from the engine's steps, games per comparison and weight to vary (the
    // name of that weight of the current game; every weight when it is negative or not a
    // weight of the current game).
    explicit MyOptimRun(QWidget* parent = nullptr);
    ~MyOptimRun() override;

    Ui_MyOptimRun* ui() const { return m_ui; }

private slots:
    // Clears the job code unless a job runs; closes.
    void on_cmdCancel_clicked();
    // Writes the steps, the games and the weight (-1 when "All attribute" is checked, else
    // the one this dialog shows) and starts job 3, then closes. While a job or a computer
    // move runs it changes nothing and stays open.
    void on_cmdOK_clicked();

private:
    Ui_MyOptimRun* m_ui;
    int m_attribute = -1;  // the weight shown when the dialog was built, -1 every weight
};
