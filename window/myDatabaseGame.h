// The save-in-archive dialog: stores the game on the board in the archive, without a
// result, under two player names and a comment of the user's.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The form: widgets at fixed places, texts in the context "MyDatabaseGame".
class Ui_MyDatabaseGame {
public:
    QLabel* lblFirst = nullptr;
    QLineEdit* txtFirst = nullptr;
    QLabel* lblSecond = nullptr;
    QLineEdit* txtSecond = nullptr;
    QTextEdit* txtComment = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class MyDatabaseGame : public QDialog {
    Q_OBJECT
public:
    // The archive's "no result": none of a finished game's results 0, 1 and 2.
    static constexpr int NO_RESULT = 3;

    explicit MyDatabaseGame(QWidget* parent = nullptr);
    ~MyDatabaseGame() override;

    Ui_MyDatabaseGame* form() const { return m_ui; }

    // Leaves both names empty for a game that is archived already, else proposes them from
    // the players of the two sides; the person playing the computer gets the name last
    // typed for a person (kept from one run to the next), else "You".
    void proposeNames();

public slots:
    // Stores the current game and closes; when the store refuses the row the user is told
    // and the dialog stays open.
    void on_cmdOK_clicked();
    void on_cmdCancel_clicked();

private:
    Ui_MyDatabaseGame* m_ui;
};
