// The chat window: the transcript of the last lines and answers, the input line with its
// history, and the close, clear and help buttons. A typed line is one of the window's own
// commands ("clear", "history", ".refresh") or goes to the chat's command interpreter.
#pragma once

#include <QDialog>

#include <deque>
#include <string>

#include "chat/myTalkEngine.h"

class MyLineEdit;
class QTextEdit;
class QToolButton;

class MyTalk : public QDialog, public mylb::MyTalkEngineWindow {
    Q_OBJECT
public:
    struct Entry {
        std::string line;    // what the person typed; empty for a text the engine added
        std::string answer;  // rich text
    };
    static constexpr std::size_t SHOWN = 9;  // entries kept by a redraw
    static constexpr std::size_t HELD = 11;  // an entry added to this many drops the oldest
    static constexpr const char* HELP_PAGE = "qrc:///resources/talk.html";

    explicit MyTalk(QWidget* parent = nullptr);
    ~MyTalk() override;

    bool isShown() const override;
    // Appends the plain text as an answer without a typed line, then redraws.
    void addText(const char* text) override;

    // The chat engine's greeting in the view, until the next redraw.
    void signon();
    void readSettings();
    void writeSettings();
    // The redraw: the transcript, at most SHOWN entries, into the view.
    void setControls();

    MyLineEdit* lineEdit() const { return m_input; }
    QTextEdit* view() const { return m_view; }
    QToolButton* clearButton() const { return m_clearButton; }
    QToolButton* helpButton() const { return m_helpButton; }
    QToolButton* closeButton() const { return m_closeButton; }
    const std::deque<Entry>& transcript() const { return m_transcript; }

public slots:
    void help();
    void input();
    void clear();
    void closeMe();

private:
    void append(Entry entry);
    // Loads the AIML set afresh, after a load the start-up thread runs has ended.
    void refreshAiml();

    std::deque<Entry> m_transcript;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_clearButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QTextEdit* m_view = nullptr;
    MyLineEdit* m_input = nullptr;
};
