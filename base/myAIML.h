// Holder of the AIML interpreter, a member of the application object, and what the
// application base needs of the interpreter.
#pragma once

#include <atomic>
#include <functional>
#include <string>

class AIMLParser;  // the chat companion's interpreter
class QString;

namespace mylb {

// The interpreter as the application base sees it; AIMLParser implements it.
class MyAimlInterpreter {
public:
    MyAimlInterpreter() = default;
    virtual ~MyAimlInterpreter() = default;
    MyAimlInterpreter(const MyAimlInterpreter&) = delete;
    MyAimlInterpreter& operator=(const MyAimlInterpreter&) = delete;

    // Loads the set from the folder or, when it is empty, from the items of the list file;
    // stores the outcome in m_loaded. Looks at m_stop between files.
    virtual void init(const std::string& aimlFolder, const std::string& listFile) = 0;
    // Writes the user variables to the file; false when it cannot be written.
    virtual bool saveVars(const QString& fileName) = 0;
    // Tells the chat engine whether it can answer from this interpreter's set.
    virtual void setReady(bool ready) = 0;

    std::atomic<bool> m_stop{false};    // set by another thread to end a running load
    std::atomic<bool> m_loaded{false};  // the set was loaded
    std::string m_varsFile;             // where the user variables are saved
};

class MyAIML {
public:
    MyAIML();
    ~MyAIML();

    MyAIML(const MyAIML&) = delete;
    MyAIML& operator=(const MyAIML&) = delete;

    // The registered holder (null when none exists).
    static MyAIML* me();

    // An interpreter seen by the application base; null for null. The chat library sets the
    // conversion before the program starts, so it exists wherever an AIMLParser can.
    static MyAimlInterpreter* interpreter(AIMLParser* parser);
    static MyAimlInterpreter* (*s_asInterpreter)(AIMLParser*);

    std::atomic<AIMLParser*> m_parser{nullptr};  // owned; written by the loading thread
    std::string m_folder;                        // AIML folder; empty: read the list file
    std::string m_listFile;                      // list of the AIML set's files
    // Builds the interpreter that the loading thread loads; start-up sets it.
    std::function<AIMLParser*()> m_newInterpreter;
};

}  // namespace mylb
