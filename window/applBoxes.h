// The dialogs' message boxes, titled "Zuvel", through the application base (which a test
// replaces by one that records and answers). Without an application object nothing is
// shown and questions are answered No.
#pragma once

#include <QObject>
#include <QString>

#include "base/myQTAppl.h"

namespace zu {

inline void warningBox(const QString& text)
{
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        appl->warning(text.toUtf8().constData(), "Zuvel");
}

inline void messageBox(const QString& text)
{
    if (mylb::MyApplBase* appl = mylb::MyApplBase::_current)
        appl->message(text.toUtf8().constData(), "Zuvel");
}

// A question with the buttons Yes and No; true for Yes.
inline bool askBox(const QString& text)
{
    mylb::MyApplBase* appl = mylb::MyApplBase::_current;
    return appl && appl->ask(text.toUtf8().constData(), "Zuvel");
}

// A one-line text input over `parent` starting from `text`; false when cancelled.
inline bool inputTextBox(QWidget* parent, const QString& label, QString& text)
{
    mylb::MyQTAppl* appl = mylb::MyQTAppl::m_pMyQtAppl;
    return appl && appl->inputText(parent, QObject::tr("Zuvel"), label, text);
}

}  // namespace zu
