// The question before a shogi move whose promotion is optional. Its answer replays the
// press and plays the move with or without promotion.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class PromoteAsk : public QDialog {
    Q_OBJECT
public:
    explicit PromoteAsk(QWidget* parent);

    // Stores the press point, clears the answer and places the question beside the target
    // cell, so that it does not cover that cell.
    void setXY(int x, int y);

    bool answer() const { return m_answer; }
    int pressX() const { return m_x; }
    int pressY() const { return m_y; }

public slots:
    void on_cmdOK_clicked();
    void on_cmdCancel_clicked();

private:
    void replay(bool promote);
    void placeBeside(int x, int y);

    bool m_answer = false;
    int m_x = 0;
    int m_y = 0;
    QLabel* m_label = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
