#include "chat/myTalkEngine.h"

#include <QString>
#include <QUrl>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>

#include "base/Logger.h"
#include "base/myQTAppl.h"
#include "base/myUrl.h"
#include "chat/aimlParser.h"
#include "chat/myObject.h"
#include "chat/mySourceFile.h"
#include "chat/myWord.h"
#include "chat/personName.h"
#include "chat/scanner.h"

namespace mylb {

MyTalkEngine MyTalkEngine::me;

namespace {

const char* const kPunctuation = "?!;,";
const char* const kRepeatedOnce = "repetition t1**";
const char* const kRepeatedTwice = "repetition t2**";
const char* const kNotUnderstood = "bot don't understand**";

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (c == ' ') {
            if (!w.empty())
                words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty())
        words.push_back(w);
    return words;
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The first `n` bytes of a text, not cutting a UTF-8 character in two.
std::string cutAt(const std::string& text, std::size_t n)
{
    if (text.size() <= n)
        return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return text.substr(0, n);
}

// The text up to its n-th word (words as the sentences split them).
std::string firstWords(const std::string& text, std::size_t n)
{
    std::size_t words = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == ' ' || text[i] == ',' || text[i] == ';') && ++words > n)
            return text.substr(0, i);
    return text;
}

// The line with each run of punctuation after a word turned into one space, trimmed.
std::string spacedAndTrimmed(const std::string& line)
{
    std::string text;
    char last = 0;
    for (char c : line) {
        if (std::strchr(kPunctuation, c)) {
            if (last == ' ')
                continue;
            c = ' ';
        }
        text += c;
        last = c;
    }
    const std::size_t a = text.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

MyTalkEngine::MyTalkEngine() : m_aimlAnswer(aimlProcess), m_setUserName(aimlSetUserName), m_aimlSignon(aimlSignon) {}

MyTalkEngine::~MyTalkEngine() { join(); }

std::string toRichText(const std::string& text)
{
    QString html = QString::fromUtf8(text.data(), static_cast<int>(text.size())).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html.toUtf8().toStdString();
}

void MyTalkEngine::join()
{
    if (!m_loader.joinable())
        return;
    // What is still being read is not wanted any more: the thread ends at its next line.
    m_stopLoading = true;
    m_loader.join();
    m_stopLoading = false;
}

bool MyTalkEngine::calculate(const std::string& line, std::string& answer) { return evaluateLine(line, answer); }

bool openWebUrlFromTalkEngine(const char* address)
{
    std::string text = address ? address : "";
    if (!startsWith(lowerAscii(text), "http:") && !startsWith(lowerAscii(text), "https:"))
        text = "http://" + text;
    return openUrl(QUrl(QString::fromStdString(text), QUrl::TolerantMode));
}

// ---------------------------------------------------------------------------------------
// Loading

void MyTalkEngine::load()
{
    if (m_loadStarted.exchange(true))
        return;
    join();
    // The program's exit ends a reading that still runs before anything goes.
    MyQTAppl::addExitDuty([] { MyTalkEngine::me.stopLoading(); });
    m_loadDone = false;
    const std::string list = m_listFile;
    // The lexicon is read there too, so that no line waits for it.
    const std::string lexicon = MyWord::_words.empty() ? MyWord::_file : std::string();
    m_loader = std::thread([this, list, lexicon] {
        auto data = std::make_unique<TalkData>();
        if (!lexicon.empty())
            MyWord::readInto(data->words, lexicon);
        MySourceFileList reader;
        if (!list.empty() && reader.readFile(list.c_str()))
            reader.loadItems(*data, &m_stopLoading);
        else
            data->unread.push_back(list);
        {
            std::lock_guard<std::mutex> lock(m_loadedMutex);
            m_loaded = std::move(data);
        }
        m_loadDone = true;
    });
}

bool MyTalkEngine::adoptLoaded()
{
    if (m_rulesReady)
        return true;
    if (!m_loadDone)
        return false;
    join();
    std::unique_ptr<TalkData> data;
    {
        std::lock_guard<std::mutex> lock(m_loadedMutex);
        data = std::move(m_loaded);
    }
    if (!data)
        return false;
    if (MyWord::_words.empty())
        MyWord::_words.swap(data->words);
    for (MyTalkRule& rule : data->rules)
        addRule(std::move(rule));
    for (auto const& pair : data->transpositions)
        addTranspos(pair.first.c_str(), pair.second.c_str());
    for (auto& phrase : data->randomPhrases)
        m_randomPhrases.push_back(std::move(phrase));
    for (auto& e : data->userVarTexts)
        m_userVarTexts[e.first] = e.second;
    for (auto& e : data->replace)
        m_replace[e.first] = e.second;
    for (auto& e : data->objects)
        MyObject::all[e.first] = e.second;
    for (auto& e : data->classes)
        MyClass::all[e.first] = e.second;
    for (const std::string& path : data->unread)
        if (Logger* log = Logger::pMe)
            log->write("Chat: cannot read " + path, Logger::eol);
    m_rulesReady = true;
    // Ready once every file of the list has been read (a file that is missing is told in
    // the log and left out).
    m_ready = true;
    return true;
}

bool MyTalkEngine::waitLoaded(int ms)
{
    load();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!m_loadDone && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return adoptLoaded();
}

void MyTalkEngine::clear()
{
    join();
    MyTalkRule::m_variable.clear();
    m_answer.clear();
    m_previousInput.clear();
    m_lastInput.clear();
    m_currentRule = nullptr;
    m_loadStarted = false;
    m_loadDone = false;
    m_rulesReady = false;
    m_loaded.reset();
    m_rules.clear();
    m_transpositions.clear();
    m_variables.clear();
    MyClass::all.clear();
    MyObject::all.clear();
}

void MyTalkEngine::resetAlone()
{
    clear();
    m_randomPhrases.clear();
    m_userVarTexts.clear();
    m_replace.clear();
    m_subject.clear();
    m_nameKnown = true;
    m_aimlAnswer = nullptr;
    m_setUserName = nullptr;
    m_aimlSignon = nullptr;
}

// ---------------------------------------------------------------------------------------
// Answering a line

bool MyTalkEngine::process(std::stringstream& out, const std::string& line) { return answer(out, line, 0); }

bool MyTalkEngine::answer(std::stringstream& out, const std::string& whole, int depth)
{
    const std::string line = cutAt(whole, MAX_LINE);
    // Step 1. Arithmetic, in the stream's default form ("5", "0.333333").
    {
        std::string value;
        double number = 0.0;
        if (evaluateLine(line, value, nullptr, &number)) {
            if (std::isnan(number))
                out << toRichText(value);
            else
                out << number;
            return true;
        }
    }

    // Step 2. A web address opens once, in the browser.
    const std::string head = lowerAscii(line.substr(0, 8));
    if (startsWith(head, "http:") || startsWith(head, "https:") ||
        (startsWith(head, "www.") && lowerAscii(line).find("http:") == std::string::npos)) {
        if (openWebUrlFromTalkEngine(line.c_str()))
            out << "I opened web page " << toRichText(line);
        else
            out << "I could not open web page " << toRichText(line);
        return true;
    }

    // Step 3. The person's name, answered as a name: the line after the sign-on's question
    // for it, and a line that gives it ("my name is ...", "call me ...", "I am ...").
    load();  // the rule set and the lexicon, read on their thread from the first line on
    adoptLoaded();
    const std::string name = nameGivenIn(line, !m_nameKnown);
    m_nameKnown = true;  // a first line that is no name is answered as any other
    if (!name.empty())
        return greet(out, name);

    // Step 4. The AIML answer; then the rule set, once it has been read.
    if (m_aimlAnswer && m_aimlAnswer(out, line))
        return true;
    load();
    if (!adoptLoaded())
        return false;

    // Step 5. (The lexicon came with the rule set.)
    MyTalkRule* previous = m_currentRule;
    m_currentRule = nullptr;

    // Step 6. Normalisation.
    std::string text = spacedAndTrimmed(line);
    if (text.size() > 1 && text[0] == '.' && lowerAscii(text.substr(1)) == "clear") {
        clear();
        load();
        out << "Reloaded";
        return true;
    }
    if (text.empty())
        return false;
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    m_typedWords.clear();
    for (const std::string& w : MySentence::split(text))
        m_typedWords.emplace(lowerAscii(w), w);  // the first way it was written
    text = lowerAscii(text);
    replaceWords(text);
    text = cutAt(text, MAX_LINE);  // the replacements may lengthen it

    // Step 7. The value of a variable the last answer asked for.
    if (!MyTalkRule::m_variable.empty()) {
        const std::string name = MyTalkRule::m_variable;
        m_variables[name] = text;
        auto it = m_userVarTexts.find(name);
        m_answer = it == m_userVarTexts.end() ? std::string() : it->second;
        MyTalkRule::m_variable.clear();
        if (m_answer.empty())
            return true;
        for (auto const& v : m_variables)
            replaceEvery(m_answer, v.first, v.second);
        out << toRichText(m_answer);
        return true;
    }

    // Step 8. A follow-up of the last answer ("why").
    if (previous) {
        const std::string explanation = findExplanation(*previous, text);
        if (!explanation.empty()) {
            out << toRichText(explanation);
            return true;
        }
    }

    // Step 9. Repetition or matching.
    auto repeat = [this, &text](const char* key) {
        if (MyTalkRule* rule = ruleFor(key)) {
            bool ok = true;
            rule->getResponse(m_answer, ok);
        } else {
            find_match(text);
        }
    };
    if (text == m_lastInput)
        repeat(kRepeatedOnce);
    else if (similar_input(text))
        repeat(kRepeatedTwice);
    else
        find_match(text);

    // Step 10. Variables.
    for (auto const& v : m_variables)
        replaceEvery(m_answer, v.first, v.second);
    // Step 11. Nothing matched.
    if (m_answer.empty())
        if (MyTalkRule* rule = ruleFor(kNotUnderstood)) {
            bool ok = true;
            rule->getResponse(m_answer, ok);
        }
    // Step 12. One random phrase for the whole answer.
    if (!m_randomPhrases.empty()) {
        const std::string& phrase = m_randomPhrases[static_cast<std::size_t>(talkRandom()) % m_randomPhrases.size()];
        replaceEvery(m_answer, "{$random_phrase}", phrase);
    }
    // Step 14. A forwarded answer is answered as a new line, up to a depth.
    if (m_currentRule) {
        const MyTalkResponse* chosen = m_currentRule->chosen();
        if (chosen && chosen->m_forward) {
            if (depth < MAX_FORWARDS)
                return answer(out, std::string(m_answer), depth + 1);
            out << toRichText(m_answer);
            return true;
        }
    }
    out << toRichText(m_answer);
    return true;
}

void MyTalkEngine::replaceWords(std::string& text) const
{
    for (auto const& r : m_replace) {
        if (r.first.empty() || r.second.find(r.first) != std::string::npos)
            continue;  // a replacement that holds its own text would grow for ever
        std::size_t at = 0;
        for (int pass = 0; pass < 100 && (at = text.find(r.first, at)) != std::string::npos; ++pass) {
            text.replace(at, r.first.size(), r.second);
            at += r.second.size();
        }
    }
}

bool MyTalkEngine::greet(std::stringstream& out, const std::string& name)
{
    if (m_setUserName)
        m_setUserName(name);
    m_variables["$user_name"] = name;
    // The AIML set greets (and keeps the name) as it does for "my name is"; else the engine.
    if (m_aimlAnswer && m_aimlAnswer(out, "my name is " + name))
        return true;
    out << "Nice to meet you, " << toRichText(name) << ".";
    return true;
}

void MyTalkEngine::restoreCase(MyTalkRule& rule) const
{
    if (rule.m_matchedKey < 0 || rule.m_matchedKey >= static_cast<int>(rule.m_keys.size()))
        return;
    auto shown = [this](const std::string& capture) {
        const std::size_t anchor = !capture.empty() && capture[0] == '_' ? 1 : 0;
        const std::string bare = capture.substr(anchor);
        auto item = MyObject::all.find(lowerAscii(bare));
        if (item != MyObject::all.end() && !item->second.m_shownName.empty())
            return capture.substr(0, anchor) + item->second.m_shownName;
        std::string out = capture.substr(0, anchor);
        const std::vector<std::string> words = MySentence::split(bare);
        for (std::size_t i = 0; i < words.size(); ++i) {
            auto typed = m_typedWords.find(words[i]);
            out += (i ? " " : "") + (typed != m_typedWords.end() ? typed->second : words[i]);
        }
        return out;
    };
    MySentence& key = rule.m_keys[static_cast<std::size_t>(rule.m_matchedKey)];
    if (!key.m_star.empty())
        key.m_star = shown(key.m_star);
    for (std::string& arg : key.m_args)
        arg = shown(arg);
}

bool MyTalkEngine::similar_input(const std::string& line) const
{
    if (line.empty() || m_previousInput.empty())
        return false;
    return line.find(m_previousInput) != std::string::npos || m_previousInput.find(line) != std::string::npos;
}

MyTalkRule* MyTalkEngine::ruleFor(const std::string& key)
{
    m_currentRule = nullptr;
    const std::string k = lowerAscii(key);
    for (auto it = m_rules.rbegin(); it != m_rules.rend(); ++it)
        if (it->isMatch(k)) {
            m_currentRule = &*it;
            break;
        }
    return m_currentRule;
}

bool MyTalkEngine::signon()
{
    load();  // read while the person types
    if (m_nameKnown)
        return false;
    if (m_aimlSignon) {
        std::stringstream out;
        m_nameKnown = m_aimlSignon(out);
        m_answer = out.str();
    } else {
        m_answer = "<br>What is your name?<br>";
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Rule matching

bool MyTalkEngine::find_match(const std::string& line)
{
    // Step 1.
    m_currentRule = nullptr;
    m_answer.clear();
    m_previousInput = m_lastInput;
    m_lastInput = line;
    m_subject = line;

    // Steps 2 and 3. The runs of words, longest first, then the same without each article:
    // the texts whose runs are tried, each made when its turn comes.
    const MySentence sentence(firstWords(line, MAX_MATCH_WORDS));
    std::vector<std::string> texts{sentence.m_text};
    for (int i = 0;
         i < static_cast<int>(sentence.m_words.size()) && static_cast<int>(texts.size()) <= MAX_ARTICLE_VARIANTS; ++i) {
        const std::string w = lowerAscii(sentence.m_words[i]);
        if (w == "the" || w == "a" || w == "an") {
            std::string without;
            sentence.stringWithoutWord(without, i);
            texts.push_back(without);
        }
    }

    // Step 4. The first phrase a rule matches; among the rules, the one read last.
    long tries = 0;
    bool first = true;
    for (std::size_t t = 0; t < texts.size() && !m_currentRule && tries <= MAX_RULE_TRIES; ++t) {
        std::vector<std::string> phrases;
        MySentence(texts[t]).getSubPhrase(phrases, true);
        for (std::size_t p = 0; p < phrases.size() && !m_currentRule && tries <= MAX_RULE_TRIES; ++p, first = false)
            for (auto it = m_rules.rbegin(); it != m_rules.rend(); ++it) {
                if (!first && it->m_wholeInputOnly)
                    continue;
                tries += static_cast<long>(it->m_keys.size());
                if (tries > MAX_RULE_TRIES)
                    break;
                if (it->isMatch(phrases[p])) {
                    m_currentRule = &*it;
                    break;
                }
            }
    }
    if (tries > MAX_RULE_TRIES)
        if (Logger* log = Logger::pMe)
            log->printAlways("Chat:",
                             ("the rules were tried " + std::to_string(MAX_RULE_TRIES) +
                              " times on a line and not on all its phrases; the rest is left out")
                                 .c_str(),
                             "\n");

    // Step 5.
    if (m_currentRule) {
        restoreCase(*m_currentRule);
        bool success = true;
        for (std::size_t i = 0; i < m_currentRule->m_context.size(); i += 2)
            m_answer += m_currentRule->m_context[i] + "\n";
        m_currentRule->getResponse(m_answer, success);
        if (!success)
            if (MyTalkRule* fallback = ruleFor(kNotUnderstood)) {
                bool ok = true;
                fallback->getResponse(m_answer, ok);
            }
        return true;
    }

    // Step 6. A single word: a name is greeted; any other word gets the lexicon's definitions.
    if (sentence.m_words.size() != 1)
        return false;
    if (isCommonFirstName(line)) {
        m_answer = "Hello, " + nameGivenIn(line, true) + ".";
        return true;
    }
    const MyWord* word = MyWord::find(line);
    if (!word)
        return false;
    if (!word->m_definitions.empty()) {
        std::stringstream d;
        word->allDefinitions(d);
        // Said as a sentence: a capital first and a full stop at the end.
        m_answer = d.str();
        if (!m_answer.empty() && std::islower(static_cast<unsigned char>(m_answer[0])))
            m_answer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_answer[0])));
        if (!m_answer.empty() && std::strchr(".!?", m_answer.back()) == nullptr)
            m_answer += '.';
        return true;
    }
    if (MyTalkRule* fallback = ruleFor(kNotUnderstood)) {
        bool ok = true;
        fallback->getResponse(m_answer, ok);
    }
    return true;
}

void MyTalkEngine::transpose(std::string& text) const
{
    // Whole words: each word of the text is read once, so a pair that holds its own text
    // cannot loop, and "i" never changes "think".
    const std::vector<std::string> words = wordsOf(text);
    auto pass = [&](bool forward, bool& changed) {
        std::vector<std::string> out;
        changed = false;
        for (std::size_t i = 0; i < words.size();) {
            bool done = false;
            for (auto const& pair : m_transpositions) {
                const std::vector<std::string> from = wordsOf(forward ? pair.first : pair.second);
                if (from.empty() || i + from.size() > words.size())
                    continue;
                if (!std::equal(from.begin(), from.end(), words.begin() + static_cast<std::ptrdiff_t>(i)))
                    continue;
                for (const std::string& w : wordsOf(forward ? pair.second : pair.first))
                    out.push_back(w);
                i += from.size();
                changed = done = true;
                break;
            }
            if (!done)
                out.push_back(words[i++]);
        }
        return out;
    };
    bool changed = false;
    std::vector<std::string> result = pass(true, changed);
    if (!changed)
        result = pass(false, changed);
    text.clear();
    for (const std::string& w : result)
        text += (text.empty() ? "" : " ") + w;
}

}  // namespace mylb
