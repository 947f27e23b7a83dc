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
    // The user's choice.
    static constexpr int CANCELLED = 0, LOGIN = 1, GUEST = 2;

    explicit LoginToServer(QWidget* parent = nullptr);

    void setUserName(QString const& name) { m_name = name; }
    void setUserPswd(QString const& password) { m_password = password; }
    void setSavePassword(bool save) { m_savePassword = save; }
    bool isSavePassword() const { return m_savePassword; }

    int m_choice = CANCELLED;
    QString m_name;
    QString m_password;

private:
    bool m_savePassword = false;
};
