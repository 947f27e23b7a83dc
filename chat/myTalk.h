// The chat window of the chat companion.
#pragma once

#include <QWidget>

class QLineEdit;
class QTextEdit;

class MyTalk : public QWidget {
    Q_OBJECT
public:
    explicit MyTalk(QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }

private:
    QTextEdit* m_transcript = nullptr;
    QLineEdit* m_input = nullptr;
};
