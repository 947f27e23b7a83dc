// The about box: the application's name, version, release and installation dates, the
// maker's name as a button to the product's web page, and the logo.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The form of the about box: builds its widgets and sets their texts.
class Ui_myabout {
public:
    static constexpr int WIDTH = 456;
    static constexpr int HEIGHT = 226;

    QLabel* lblApplName = nullptr;
    QFrame* frame = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblReleaseDate = nullptr;
    QLabel* lblInstallDate = nullptr;
    QFrame* frame_2 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QPushButton* cmdWeb = nullptr;
    QLabel* label = nullptr;
    QPushButton* cmdCancel = nullptr;

    void setupUi(QDialog* myabout);
    void retranslateUi(QDialog* myabout);
};

class myabout : public QDialog {
    Q_OBJECT
public:
    explicit myabout(QWidget* parent = nullptr);
    ~myabout() override;

    const Ui_myabout& form() const { return *ui; }

private slots:
    void on_cmdCancel_clicked();
    void on_cmdWeb_clicked();

private:
    Ui_myabout* ui;
};
