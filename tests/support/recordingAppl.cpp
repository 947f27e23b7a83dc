/*
 * Stands in for the user in tests: every box, question, file dialog and menu becomes an entry in
 * boxes, and nothing is shown. Each method that needs a reply records its entry first, then takes
 * the front of its own queue, so the request can be checked even when the reply is a cancel. The
 * two file dialogs share one queue and one helper, so their names must be queued in the order in
 * which the dialogs open.
 */
#include "support/recordingAppl.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <cstring>

#include "chat/aimlParser.h"

namespace {
// Copies the texts into the box, so callers may pass pointers into temporaries. A null title and
// an empty one both give "", and only hasTitle tells them apart.
RecordingAppl::Box makeBox(const char* kind, const char* text, const char* title)
{
    RecordingAppl::Box box;
    box.kind = kind;
    box.text = text ? text : "";
    box.hasTitle = title != nullptr;
    box.title = title ? title : "";
    return box;
}
}  // namespace

void RecordingAppl::warning(const char* text, const char* title) { boxes.push_back(makeBox("warning", text, title)); }

void RecordingAppl::message(const char* text, const char* title) { boxes.push_back(makeBox("message", text, title)); }

bool RecordingAppl::choose(const QString& text, const QString& title, const QString& first, const QString& second)
{
    Box box = makeBox("ask", text.toUtf8().constData(), title.toUtf8().constData());
    box.first = first.toStdString();
    box.second = second.toStdString();
    boxes.push_back(box);
    if (answers.empty())
        return defaultAnswer;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

// The recorded text is what the buffer held on entry, so it must be null or a terminated string. A
// null buffer or a size below 1 returns false and leaves the queue untouched.
bool RecordingAppl::inputBox(char* buffer, int size, const char* title)
{
    boxes.push_back(makeBox("input", buffer, title));
    if (inputs.empty() || !buffer || size < 1)
        return false;
    const std::string value = inputs.front();
    inputs.pop_front();
    // An empty entry is used up as a cancel, and the buffer keeps its old text.
    if (value.empty())
        return false;
    // Leaves one byte for the terminator: with size 8 a value of 10 bytes is cut to 7 and the zero
    // goes to buffer[7]. The cut counts bytes, not characters.
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return true;
}

bool RecordingAppl::inputText(QWidget* parent, const QString& title, const QString& label, QString& text)
{
    Box box = makeBox("inputText", text.toUtf8().constData(), title.toUtf8().constData());
    box.first = label.toStdString();
    box.hasParent = parent != nullptr;
    boxes.push_back(box);
    if (textInputs.empty())
        return false;
    const std::optional<std::string> answer = textInputs.front();
    textInputs.pop_front();
    // A queued nullopt cancels this one call, whereas a queued empty string is accepted and clears
    // the text.
    if (!answer)
        return false;
    text = QString::fromStdString(*answer);
    return true;
}

namespace {
QString fileAnswer(RecordingAppl& appl, const char* kind, QWidget* parent, const QString& title,
                   const QString& proposed, const QString& filter)
{
    RecordingAppl::Box box = makeBox(kind, proposed.toUtf8().constData(), title.toUtf8().constData());
    box.hasParent = parent != nullptr;
    box.filter = filter.toStdString();
    appl.boxes.push_back(box);
    // An empty name in the queue also reads as a cancel, which lets a test cancel one dialog and
    // answer the next.
    if (appl.fileNames.empty())
        return QString();
    const std::string name = appl.fileNames.front();
    appl.fileNames.pop_front();
    return QString::fromStdString(name);
}
}  // namespace

QString RecordingAppl::getOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter)
{
    return fileAnswer(*this, "openFile", parent, title, folder, filter);
}

QString RecordingAppl::getSaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                       const QString& filter)
{
    return fileAnswer(*this, "saveFile", parent, title, proposed, filter);
}

QAction* RecordingAppl::popupMenu(QMenu& menu, const QPoint&)
{
    Box box = makeBox("menu", "", nullptr);
    for (QAction* action : menu.actions())
        box.items.push_back(action->text().toStdString());
    boxes.push_back(box);
    if (menuChoices.empty())
        return nullptr;
    const std::string choice = menuChoices.front();
    // The choice is used up even when no entry matches. The comparison needs the exact text,
    // including any & of a shortcut, and the first of equal entries wins.
    menuChoices.pop_front();
    for (QAction* action : menu.actions())
        if (action->text().toStdString() == choice)
            return action;
    return nullptr;
}

AIMLParser* RecordingAppl::newAimlParser() { return parserFactory ? parserFactory() : MyQTAppl::newAimlParser(); }

void RecordingAppl::prepareFolders()
{
    init();
    m_iniFileName = "Zuvel.ini";
    setDefaultsFolder();
}
