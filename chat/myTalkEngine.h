// The chat companion's answering engine.
#pragma once

#include <atomic>
#include <string>

namespace mylb {

// The window that shows the engine's answers (the chat window).
class MyTalkEngineWindow {
public:
    virtual ~MyTalkEngineWindow() = default;
    // Appends one engine text to the transcript.
    virtual void addText(const char* text) = 0;
};

class MyTalkEngine {
public:
    static MyTalkEngine me;

    // A line that is arithmetic gets its value as the answer: true with the answer's text.
    // Words ("OK", "hello world") are not arithmetic and get false.
    static bool calculate(const std::string& line, std::string& answer);

    std::atomic<bool> m_ready{false};  // there is data to answer with
    std::string m_listFile;            // path of the talk list file
    MyTalkEngineWindow* m_window = nullptr;  // the chat window; null while there is none
};

}  // namespace mylb
