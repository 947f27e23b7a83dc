// One chat rule: key sentences, responses (conditional ones chosen before plain ones),
// context lines, explanations and a topic file; and how a chosen response is built.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chat/mySentence.h"

namespace mylb {

class MyTalkResponse {
public:
    int m_type = 0;  // 0 text, 1 ask-variable
    std::string m_text;
    std::string m_varName;
    bool m_active = true;
    bool m_plain = true;
    bool m_forward = false;
};

class MyTalkExplanation {
public:
    std::string m_key;
    std::vector<std::string> m_texts;
};

// A named response function of the rule files ("@NAME(arguments)") besides the built-in ones.
class TalkFunction {
public:
    virtual ~TalkFunction() = default;
    virtual bool run(std::vector<std::string> const& arguments, std::string& result);

    static std::map<std::string, TalkFunction*> all;
};

class MyTalkRule {
public:
    int m_matchedKey = 0;
    std::vector<MySentence> m_keys;
    std::vector<std::string> m_context;
    std::vector<MyTalkResponse> m_responses;
    int m_chosen = -1;  // index of the response chosen last, -1 none
    bool m_wholeInputOnly = false;
    std::vector<MyTalkExplanation> m_explanations;
    std::string m_topicFile;

    // Tries the keys from the last to the first against the phrase.
    bool isMatch(const std::string& phrase);
    // Chooses and builds the answer; `success` false when no tried response could be built.
    void getResponse(std::string& answer, bool& success);
    // Builds one response text in place: captures, star, functions, lexicon placeholders.
    bool calculateResponse(std::string& text);
    bool handleFunction(const std::string& name, std::vector<std::string> const& arguments, std::string& result);
    void addExplantion(const char* key, const char* text);
    void clear();

    const MyTalkResponse* chosen() const
    {
        return m_chosen >= 0 && m_chosen < static_cast<int>(m_responses.size()) ? &m_responses[m_chosen] : nullptr;
    }

    // The pending ask-variable's name; empty when none.
    static std::string m_variable;
};

// The text of the rule's explanation for the line (one of its texts at random), or empty.
std::string findExplanation(const MyTalkRule& rule, const std::string& line);

// Replaces every occurrence of `pattern` in `text` by `value`, left to right, never inside
// a value put in.
void replaceEvery(std::string& text, const std::string& pattern, const std::string& value);

// The chat companion's random choices: seeded by the time at start, or by the tests.
int talkRandom();
void setTalkSeed(unsigned seed);

// Where the QUOTE function takes a quote from (the store, installed at start-up).
using QuoteSource = bool (*)(std::string& quote, std::string& author);
void setQuoteSource(QuoteSource source);

}  // namespace mylb
