#include "chat/myTalk.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

MyTalk::MyTalk(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Talk");
    auto* layout = new QVBoxLayout(this);
    m_transcript = new QTextEdit(this);
    m_transcript->setReadOnly(true);
    m_input = new QLineEdit(this);
    layout->addWidget(m_transcript);
    layout->addWidget(m_input);
}
