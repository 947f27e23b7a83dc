// An application object for tests: answers questions and input boxes from queues and
// records every box instead of showing it.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/myQTAppl.h"

class RecordingAppl : public mylb::MyQTAppl {
public:
    struct Box {
        std::string kind;  // "warning", "message", "ask", "input", "inputText", "openFile", "saveFile", "menu"
        std::string text;  // a save dialog: the proposed file name; an open dialog: its folder
        std::string title;
        bool hasTitle = false;
        std::string first;  // buttons of a question; the label of a text input
        std::string second;
        std::vector<std::string> items;  // the entries of a pop-up menu
        bool hasParent = false;          // a text input or file dialog had a parent widget
        std::string filter;              // the kinds of file a file dialog offered
    };

    void warning(const char* text, const char* title) override;
    void message(const char* text, const char* title) override;
    bool choose(const QString& text, const QString& title, const QString& first, const QString& second) override;
    bool inputBox(char* buffer, int size, const char* title) override;
    AIMLParser* newAimlParser() override;
    bool inputText(QWidget* parent, const QString& title, const QString& label, QString& text) override;
    QString getOpenFileName(QWidget* parent, const QString& title, const QString& folder = QString(),
                            const QString& filter = QString()) override;
    QString getSaveFileName(QWidget* parent, const QString& title, const QString& proposed = QString(),
                            const QString& filter = QString()) override;
    QAction* popupMenu(QMenu& menu, const QPoint& at) override;

    // Sets the settings file name and builds the folders, as start-up does.
    void prepareFolders();

    std::vector<Box> boxes;
    std::deque<bool> answers;  // next answers to questions; then defaultAnswer
    bool defaultAnswer = false;
    std::deque<std::string> inputs;                     // next input texts; an empty queue cancels
    std::deque<std::optional<std::string>> textInputs;  // answers of inputText; nullopt or none cancels
    std::deque<std::string> fileNames;                  // answers of the file dialogs; none is a cancel
    std::deque<std::string> menuChoices;                // texts of the menu entries to choose; none chooses nothing
    std::function<AIMLParser*()> parserFactory;         // replaces the real interpreter when set
};
