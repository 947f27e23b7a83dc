// The chat companion's answering engine: arithmetic, web addresses, the user's name, the AIML
// answer, and last its own rule set with the conversation memory it needs.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chat/myTalkRule.h"

namespace mylb {

struct TalkData;

// The window that shows the engine's answers (the chat window).
class MyTalkEngineWindow {
public:
    virtual ~MyTalkEngineWindow() = default;
    // Whether the window is visible.
    virtual bool isShown() const { return false; }
    // Appends one engine text to the transcript.
    virtual void addText(const char* text) = 0;
};

class MyTalkEngine {
public:
    static MyTalkEngine me;

    // Answers through the AIML interpreter first (the hooks below); tests may replace them.
    MyTalkEngine();
    ~MyTalkEngine();
    MyTalkEngine(const MyTalkEngine&) = delete;
    MyTalkEngine& operator=(const MyTalkEngine&) = delete;

    // Answers one line into `out` as rich text (what it says escaped, as the AIML answer is):
    // true when it answered (also with an empty text); false,
    // writing nothing, for a line that is empty once normalised or while the rule set is
    // still being read.
    bool process(std::stringstream& out, const std::string& line);
    // The sign-on greeting into m_answer; false while the name is known.
    bool signon();
    // Starts reading the talk list and its files on a worker thread, once.
    void load();
    // Waits for that thread, if one runs (before the program ends).
    void join();
    // Waits up to `ms` for the rule set to be read and takes it over; whether it is there.
    bool waitLoaded(int ms);
    // Ends a reading of the rule set that still runs (at exit), and waits for its thread.
    void stopLoading() { join(); }
    bool similar_input(const std::string& line) const;
    bool find_match(const std::string& line);
    // Swaps the speaker's and the listener's words, whole words only.
    void transpose(std::string& text) const;
    void clear();
    // Forgets the rule set with all its tables and the conversation, and answers without the
    // AIML interpreter, the name known: a fresh engine for a test or a tool.
    void resetAlone();
    void addRule(MyTalkRule rule) { m_rules.push_back(std::move(rule)); }
    void addTranspos(const char* first, const char* second) { m_transpositions.emplace_back(first, second); }
    void setVariable(const std::string& name, const std::string& value) { m_variables[name] = value; }

    // A line that is arithmetic gets its value as the answer: true with the answer's text.
    // Words ("OK", "hello world") are not arithmetic and get false.
    static bool calculate(const std::string& line, std::string& answer);

    std::atomic<bool> m_loadStarted{false};
    std::atomic<bool> m_ready{false};  // there is data to answer with (rules or AIML)
    std::atomic<bool> m_nameKnown{false};
    std::string m_listFile;  // path of the talk list file
    std::string m_answer, m_lastInput, m_previousInput, m_subject;
    MyTalkRule* m_currentRule = nullptr;
    MyTalkEngineWindow* m_window = nullptr;  // the chat window; null while there is none
    std::vector<MyTalkRule> m_rules;
    std::vector<std::pair<std::string, std::string>> m_transpositions;
    std::vector<std::string> m_randomPhrases;
    std::map<std::string, std::string> m_variables;
    std::map<std::string, std::string> m_userVarTexts;
    std::map<std::string, std::string> m_replace;
    // The words of the line being answered as typed, by their lower-case form.
    std::map<std::string, std::string> m_typedWords;

    // The AIML interpreter's answer, the user's name in its variables, and the sign-on
    // (true when the interpreter knows the name); unset, the rule set answers alone.
    std::function<bool(std::stringstream& out, const std::string& line)> m_aimlAnswer;
    std::function<void(const std::string& name)> m_setUserName;
    std::function<bool(std::stringstream& out)> m_aimlSignon;

    // How many answers a forwarded answer may lead to before the chain is cut.
    static constexpr int MAX_FORWARDS = 8;
    // What one line may ask of the engine: its first MAX_LINE characters are answered, the
    // rules are matched on its first MAX_MATCH_WORDS words and on the line without each of its
    // first MAX_ARTICLE_VARIANTS articles, trying at most MAX_RULE_TRIES keys on its phrases
    // (then the rules' fallback answers and the log says so). A person types a line of a few
    // words: one of MAX_MATCH_WORDS words needs a small part of these tries.
    static constexpr std::size_t MAX_LINE = 511;
    static constexpr std::size_t MAX_MATCH_WORDS = 50;
    static constexpr int MAX_ARTICLE_VARIANTS = 3;
    static constexpr long MAX_RULE_TRIES = 500000;

private:
    bool answer(std::stringstream& out, const std::string& line, int depth);
    // Applies the rule files' replacements to a lower-case line.
    void replaceWords(std::string& text) const;
    // Answers the person's name: keeps it and greets.
    bool greet(std::stringstream& out, const std::string& name);
    // The words the matched key of the rule captured, written as the person wrote them, and a
    // knowledge item's name as its file writes it ("Ohio", not "ohio").
    void restoreCase(MyTalkRule& rule) const;
    // Takes over a rule set the loading thread has finished; whether the rules are there.
    bool adoptLoaded();
    MyTalkRule* ruleFor(const std::string& key);

    std::thread m_loader;
    std::atomic<bool> m_stopLoading{false};  // the loading thread is to end (at exit, at a reload)
    std::mutex m_loadedMutex;
    std::unique_ptr<TalkData> m_loaded;   // read, not yet taken over
    std::atomic<bool> m_loadDone{false};  // the loading thread has ended
    bool m_rulesReady = false;            // the rule set is taken over (GUI thread only)
};

// The text as rich text: markup characters escaped, line ends as "<br>".
std::string toRichText(const std::string& text);

// Opens a web address the way the chat does: http and https only, once. Whether it opened.
bool openWebUrlFromTalkEngine(const char* address);

}  // namespace mylb
