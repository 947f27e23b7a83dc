// An application object for tests: answers questions and input boxes from queues and
// records every box instead of showing it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/myQTAppl.h"

class RecordingAppl : public mylb::MyQTAppl {
public:
    struct Box {
        std::string kind;  // "warning", "message", "ask", "input"
        std::string text;
        std::string title;
        bool hasTitle = false;
        std::string first;   // buttons of a question
        std::string second;
    };

    void warning(const char* text, const char* title) override;
    void message(const char* text, const char* title) override;
    bool choose(const QString& text, const QString& title, const QString& first, const QString& second) override;
    bool inputBox(char* buffer, int size, const char* title) override;
    AIMLParser* newAimlParser() override;

    // Sets the settings file name and builds the folders, as start-up does.
    void prepareFolders();

    std::vector<Box> boxes;
    std::deque<bool> answers;      // next answers to questions; then defaultAnswer
    bool defaultAnswer = false;
    std::deque<std::string> inputs;  // next input texts; an empty queue cancels
    std::function<AIMLParser*()> parserFactory;  // replaces the real interpreter when set
};
