// The chess server dialog and the login dialog of a server connection.
#pragma once

#include <QDialog>

class MyFICSDialog : public QDialog {
    Q_OBJECT
public:
    explicit MyFICSDialog(QWidget* parent = nullptr);

    // Brings the dialog up to date with the client's state.
    void refresh();
};

class LoginToServer : public QDialog {
    Q_OBJECT
public:
    explicit LoginToServer(QWidget* parent = nullptr);
};
