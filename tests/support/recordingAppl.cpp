#include "support/recordingAppl.h"

#include <cstring>

#include "chat/aimlParser.h"

namespace {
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

bool RecordingAppl::inputBox(char* buffer, int size, const char* title)
{
    boxes.push_back(makeBox("input", buffer, title));
    if (inputs.empty() || !buffer || size < 1)
        return false;
    const std::string value = inputs.front();
    inputs.pop_front();
    if (value.empty())
        return false;
    const size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return true;
}

AIMLParser* RecordingAppl::newAimlParser() { return parserFactory ? parserFactory() : MyQTAppl::newAimlParser(); }

void RecordingAppl::prepareFolders()
{
    init();
    m_iniFileName = "Zuvel.ini";
    setDefaultsFolder();
}
