/*
 * Turns a matched chat rule into answer text. Matching records which key fitted; the captures and
 * star text of that key then fill the placeholders of a response, so isMatch has to run before
 * getResponse. Response functions act as conditions as well as text sources: when one returns
 * false, the whole response is dropped and another may be taken. Saved values outlive the rule,
 * since the built-in functions write them to the engine's variables and to the shared object map.
 * Every random choice draws on one generator, so one seed fixes the whole sequence of choices.
 */
#include "chat/myTalkRule.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "base/myDate.h"
#include "base/myString.h"
#include "base/myTextFile.h"
#include "chat/chatFiles.h"
#include "chat/myObject.h"
#include "chat/myTalkEngine.h"
#include "chat/myWord.h"

namespace mylb {

// One name shared by all rules: each getResponse clears it first, so a question still pending from
// another rule ends there.
std::string MyTalkRule::m_variable;
std::map<std::string, TalkFunction*> TalkFunction::all;

// The base function fails, so a response that calls a function without its own run cannot be
// built.
bool TalkFunction::run(std::vector<std::string> const&, std::string&) { return false; }

namespace {

// The generator is created and seeded by the clock on first use; setTalkSeed reseeds this same
// object, after which the choices repeat for the same seed.
std::mt19937& generator()
{
    static std::mt19937 g(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

QuoteSource g_quotes = nullptr;

// Goes through QString so that letters outside ASCII are lowered too; working byte by byte would
// miss them in UTF-8.
std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

std::string trimmed(const std::string& text)
{
    const std::size_t a = text.find_first_not_of(" \t\r\n");
    // A blank text has to leave here, because substr throws when its start is npos.
    if (a == std::string::npos)
        return std::string();
    return text.substr(a, text.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

void replaceEvery(std::string& text, const std::string& pattern, const std::string& value)
{
    // An empty pattern is found at every position, so the loop below would never end.
    if (pattern.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(pattern, at)) != std::string::npos) {
        text.replace(at, pattern.size(), value);
        // Steps over the value just put in: replacing "a" by "aa" in "ba" gives "baa" and stops,
        // where a search from the old position would go on forever.
        at += value.size();
    }
}

// The mask keeps 31 bits, so the result is never negative and a remainder of it can serve as an
// index.
int talkRandom() { return static_cast<int>(generator()() & 0x7fffffff); }
void setTalkSeed(unsigned seed) { generator().seed(seed); }
void setQuoteSource(QuoteSource source) { g_quotes = source; }

// Later keys win over earlier ones. When no key matches, m_matchedKey keeps its former value, so
// it means something only after a true result.
bool MyTalkRule::isMatch(const std::string& phrase)
{
    for (int i = static_cast<int>(m_keys.size()) - 1; i >= 0; --i) {
        if (m_keys[i].isMatch(phrase)) {
            m_matchedKey = i;
            return true;
        }
    }
    return false;
}

void MyTalkRule::getResponse(std::string& answer, bool& success)
{
    // Step 1.
    success = true;
    m_variable.clear();
    m_chosen = -1;

    // Step 2. A topic file gives one of its lines.
    std::string why;
    if (!m_topicFile.empty() && regularFileOfSize(m_topicFile, MAX_CHAT_FILE_BYTES, why)) {
        MyTextFile topic;
        if (topic.open(m_topicFile.c_str(), "r")) {
            const int lines = topic.countLines();
            if (lines > 0 && topic.readLine(talkRandom() % lines + 1)) {
                answer = topic.m_line;
                topic.close();
                return;
            }
            topic.close();
        }
    }

    // Steps 3 to 5.
    if (m_responses.empty())
        return;
    if (m_responses.size() == 1) {
        m_chosen = 0;
        answer = m_responses[0].m_text;
        success = calculateResponse(answer);
    } else {
        std::vector<std::pair<int, std::string>> candidates;
        bool tried = false;
        // The first pass builds the conditional responses, the second the plain ones, and the
        // second runs only if the first produced nothing. With two conditional responses of which
        // one fails, the other is the answer, however many plain ones there are.
        for (int pass = 0; pass < 2 && candidates.empty(); ++pass) {
            for (int i = 0; i < static_cast<int>(m_responses.size()); ++i) {
                const MyTalkResponse& r = m_responses[i];
                if (!r.m_active || r.m_plain != (pass == 1))
                    continue;
                tried = true;
                answer = r.m_text;
                if (calculateResponse(answer))
                    candidates.emplace_back(i, answer);
            }
        }
        if (candidates.empty()) {
            // With no active response nothing was tried: that counts as success and leaves the
            // answer untouched. If all tries failed, the answer holds what is left of the last
            // one, so look at success first.
            success = !tried;
            return;
        }
        const auto& pick = candidates[static_cast<std::size_t>(talkRandom()) % candidates.size()];
        m_chosen = pick.first;
        answer = pick.second;
    }

    // Steps 6 and 7.
    if (const MyTalkResponse* r = chosen())
        if (r->m_type == 1)
            m_variable = r->m_varName;
    // The context line is added after the response was built, so placeholders in it are not
    // filled.
    if (!m_context.empty())
        answer += "\n" + m_context[static_cast<std::size_t>(talkRandom()) % m_context.size()];
}

// Captures go in before the functions run, so that they can be arguments. With the capture "Yes",
// "@SAME(%1,yes)Good." becomes "@SAME(Yes,yes)Good." and then "Good."; with "No" the function
// fails and so does the response.
bool MyTalkRule::calculateResponse(std::string& text)
{
    // m_matchedKey starts at 0, which is out of range for a rule without keys; such a rule is
    // built with no captures and an empty star.
    MySentence const* key =
        m_matchedKey >= 0 && m_matchedKey < static_cast<int>(m_keys.size()) ? &m_keys[m_matchedKey] : nullptr;
    const std::vector<std::string> none;
    const std::vector<std::string>& captures = key ? key->m_args : none;

    // Step 1. The captures, the last first so that "%1" does not eat into "%10".
    for (int k = static_cast<int>(std::min<std::size_t>(captures.size(), 9)); k >= 1; --k) {
        // Only the first nine captures have a placeholder, as a single digit is formed below. One
        // leading underscore is dropped from the value.
        std::string value = captures[k - 1];
        if (!value.empty() && value[0] == '_')
            value.erase(0, 1);
        replaceEvery(text, std::string("%") + static_cast<char>('0' + k), value);
    }
    // Step 2.
    replaceEvery(text, "*", key ? key->m_star : std::string());

    // Step 3. Response functions, the last call first.
    for (int guard = 0; !text.empty() && guard < 64; ++guard) {
        // The loop is limited to 64 rounds because a result may itself contain a call. In
        // "@DATE(0) and @DATE(1)" the scan passes the first call, since an '@' follows it, and
        // ends with at 13, open 18 and close 20: the second call is replaced first, the other in
        // the next round.
        std::size_t at = std::string::npos, open = std::string::npos, close = std::string::npos;
        int depth = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '@') {
                at = i;
            } else if (c == '(') {
                if (at == std::string::npos)
                    break;
                if (depth++ == 0)
                    open = i;
            } else if (c == ')') {
                if (open == std::string::npos || depth == 0)
                    break;
                if (--depth == 0) {
                    close = i;
                    // A later call is found first: go on scanning.
                    if (text.find('@', i) == std::string::npos)
                        break;
                }
            }
        }
        if (close == std::string::npos || at == std::string::npos || at > open)
            break;
        const std::string name = text.substr(at + 1, open - at - 1);
        const std::string argumentText = text.substr(open + 1, close - open - 1);
        std::vector<std::string> arguments;
        std::size_t from = 0;
        // Every comma separates, and there is at least one argument: "()" gives a single empty
        // one.
        for (;;) {
            const std::size_t comma = argumentText.find(',', from);
            arguments.push_back(
                trimmed(argumentText.substr(from, comma == std::string::npos ? std::string::npos : comma - from)));
            if (comma == std::string::npos)
                break;
            from = comma + 1;
        }
        std::string result;
        if (!handleFunction(name, arguments, result))
            return false;
        // Identical calls are replaced together, so the function runs once for all of them.
        replaceEvery(text, text.substr(at, close - at + 1), result);
    }

    // Step 4. The lexicon placeholders.
    if (captures.empty())
        return text.find("$D") == std::string::npos && text.find("$W") == std::string::npos;
    // At least one capture exists from here on, as back() requires. The definitions go in after
    // the functions have run, so an '@' or a comma in them is never read as part of a call.
    const std::string& w = captures.back();
    std::size_t p = text.find("$W");
    if (p != std::string::npos)
        text.replace(p, 2, w);
    p = text.find("$D");
    if (p != std::string::npos) {
        std::string definitions;
        if (const MyWord* word = MyWord::find(lower(w)))
            for (std::size_t i = 0; i < word->m_definitions.size(); ++i)
                definitions += (i ? " or " : "") + word->m_definitions[i];
        text.replace(p, 2, definitions.empty() ? "unknown for me word" : definitions);
    }
    return true;
}

// Built-in names are compared with case and come before registered functions. A false result, also
// for too few arguments, makes the calling response fail.
bool MyTalkRule::handleFunction(const std::string& name, std::vector<std::string> const& args, std::string& result)
{
    const std::size_t count = args.size();
    if (name == "UV") {
        if (count < 2)
            return false;
        MyTalkEngine::me.setVariable(args[0], args[1]);
        result = args[1];
        return true;
    }
    if (name == "PROPERTY") {
        if (count < 2)
            return false;
        // Uses find, not the index operator, so that asking about an unknown object does not
        // create it.
        auto it = MyObject::all.find(lower(args[0]));
        if (it == MyObject::all.end())
            return false;
        result = it->second.getValue(lower(args[1]));
        return true;
    }
    if (name == "SAME") {
        if (count < 2 ||
            QString::fromStdString(args[0]).compare(QString::fromStdString(args[1]), Qt::CaseInsensitive) != 0)
            return false;
        result.clear();
        return true;
    }
    if (name == "SAVE") {
        if (count < 3)
            return false;
        // The order is object, value, property: "@SAVE(_Ohio,Columbus,capital)" stores "Columbus"
        // as "capital" of "ohio".
        std::string object = args[0];
        if (!object.empty() && object[0] == '_')
            object.erase(0, 1);
        object = lower(object);
        MyObject& item = MyObject::all[object];
        item.m_name = object;
        item.m_parameters[args[2]] = args[1];
        result.clear();
        return true;
    }
    if (name == "DATE") {
        if (count < 1)
            return false;
        MyDate day;
        day.now();
        // Zero, a negative number or a text that is no number means today; larger values stop at
        // 36600 days.
        const int ahead = std::atoi(args[0].c_str());
        if (ahead > 0)
            day.addDays(std::min(ahead, 36600));
        result = getDayFullName(day.m_weekDay);
        return true;
    }
    if (name == "QUOTE") {
        std::string quote, author;
        if (!g_quotes || !g_quotes(quote, author))
            return false;
        result = author.empty() ? quote : author + ":" + quote;
        return true;
    }
    if (name == "OPENWEB")
        return false;
    auto it = TalkFunction::all.find(name);
    return it != TalkFunction::all.end() && it->second && it->second->run(args, result);
}

// Splits the text at semicolons: "a;b" gives two texts to choose from, and an empty text gives one
// empty entry. Null counts as empty.
void MyTalkRule::addExplantion(const char* key, const char* text)
{
    MyTalkExplanation e;
    e.m_key = key ? key : "";
    std::string t = text ? text : "";
    std::size_t from = 0;
    for (;;) {
        const std::size_t semi = t.find(';', from);
        e.m_texts.push_back(t.substr(from, semi == std::string::npos ? std::string::npos : semi - from));
        if (semi == std::string::npos)
            break;
        from = semi + 1;
    }
    m_explanations.push_back(e);
}

// Resets this rule only; the static m_variable stays as it is.
void MyTalkRule::clear() { *this = MyTalkRule(); }

std::string findExplanation(const MyTalkRule& rule, const std::string& line)
{
    // Searches from the end, so of two explanations with the same key the one added last is used.
    for (auto e = rule.m_explanations.rbegin(); e != rule.m_explanations.rend(); ++e) {
        if (e->m_key != line)
            continue;
        if (e->m_texts.empty())
            return std::string();
        return e->m_texts.size() == 1 ? e->m_texts[0]
                                      : e->m_texts[static_cast<std::size_t>(talkRandom()) % e->m_texts.size()];
    }
    return std::string();
}

}  // namespace mylb
