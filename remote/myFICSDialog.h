// The chess server dialog (console, command line, tool buttons and the four tabs) and the
// login dialog of a server connection.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "base/myLineEdit.h"

#include <list>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class QPushButton;
class QCheckBox;
class PlayerTab;
class GamesTab;
class GameSearchTab;
class FICSOptionsTab;

// The console's texts, oldest first, within a total length.
class MyBuffer {
public:
    static constexpr int MaxMyBufferSize = 16024;
    // Adds the text, cut to the bound; the oldest texts go beyond the bound.
    void add(char const* text);
    // The text cut to the bound.
    static std::string cut(char const* text);
    void toString(std::string& out) const;
    void clear() { m_texts.clear(), m_total = 0; }
    size_t count() const { return m_texts.size(); }

private:
    std::list<std::string> m_texts;
    size_t m_total = 0;
};

class MyFICSDialog : public QDialog {
    Q_OBJECT
public:
    explicit MyFICSDialog(QWidget* parent = nullptr);
    ~MyFICSDialog() override;

    static MyFICSDialog* m_pMe;

    // What the client calls.
    void onConnect();
    void onConnectFailed();
    void onDisconnect();
    void setControls();
    void refresh();
    void setOutput(char const* text);
    // While held, output is collected and shown at once when the hold ends.
    void holdOutput(bool hold);
    void setPlayers();
    void setGames();
    void setGamesToPlay();
    void setOptions();
    void beforeCommand(int code);
    void afterCommand(int code);

    // The controls' slots.
    void input();
    void selectCommand(int index);
    void selectFontSize(int index);
    void tellToPartner();
    void onSecondTimer();
    void clear();
    // Empties the console and its buffer (a new connection begins).
    void clearConsole();
    void closeMe() { close(); }
    void openWebPage();
    void disconnectMe();

    QToolButton* m_close;
    QToolButton* m_web;
    QToolButton* m_disconnect;
    QToolButton* m_clear;
    QToolButton* m_abort;
    QToolButton* m_resign;
    QToolButton* m_rematch;
    QToolButton* m_talk;
    QToolButton* m_seek;
    QToolButton* m_unseek;
    QLabel* m_loginLabel;
    QComboBox* m_fonts;
    QTextEdit* m_console;
    QSplitter* m_splitter;
    QTabWidget* m_tabs;
    PlayerTab* m_playerTab;
    GamesTab* m_gamesTab;
    GameSearchTab* m_searchTab;
    FICSOptionsTab* m_optionsTab;
    MyLineEdit* m_command;
    QComboBox* m_commands;
    QPushButton* m_enter;
    MyBuffer m_buffer;
    QTimer* m_timer;

protected:
    // Shown again (a new connection), the dialog stands where the person left it, as large.
    void hideEvent(QHideEvent* event) override;

private:
    void readSettings();
    void writeSettings();

    void flushOutput();

    QString m_pending;          // text for the console not yet shown
    int m_holdOutput = 0;       // while above 0, the console is brought up to date later
    bool m_atLineStart = true;  // the console's text ends in a line end (or is empty)
};

// The login data before a connection: a name and password, or a guest login.
class LoginToServer : public QDialog {
    Q_OBJECT
public:
    // The user's choice.
    static constexpr int CANCELLED = 0, LOGIN = 1, GUEST = 2;

    explicit LoginToServer(QWidget* parent = nullptr);

    void setUserName(QString const& name);
    void setUserPswd(QString const& password);
    void setSavePassword(bool save);
    bool isSavePassword() const;
    // Enter logs in with the name typed; as a guest when the name is empty or "guest".
    void keyPressEvent(QKeyEvent* event) override;

    int m_choice = CANCELLED;
    QString m_name;
    QString m_password;  // in memory only

    QLineEdit* txtUserName;
    QLineEdit* txtUserPswd;
    QCheckBox* chkSavePassword;
    QPushButton* cmdGuest;
    QPushButton* cmdLogin;
    QPushButton* cmdCancel;
    QLabel* lblPlain;

signals:
    // The user chose: the window starts the connection (or not, when cancelled).
    void decided();

public slots:
    void on_cmdLogin_clicked();
    void on_cmdGuest_clicked();
    void on_cmdCancel_clicked();
};
