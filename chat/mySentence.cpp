/*
 * Splits texts into words, matches a pattern against an input and lists the word runs of a text.
 * isMatch first tries plain equality; failing that, breakToArgv puts the input's words into the
 * static _argv and isMatchArg compares them with m_words, leaving what the wildcards took in
 * m_star and m_args. All sentences share _argv, so a match must end before another input is split,
 * and two threads must not match at once. After a change of m_text, breakOnWords must run again.
 */
#include "chat/mySentence.h"

#include <QString>

#include <cstring>

#include "chat/myWord.h"

namespace mylb {

std::vector<std::string> MySentence::_argv;

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string join(const std::vector<std::string>& words, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            out += ' ';
        out += words[i];
    }
    return out;
}

// Whether the word of the lexicon satisfies one of the type letters.
bool hasType(const std::string& word, const std::string& letters)
{
    const MyWord* entry = MyWord::find(word);
    if (!entry)
        return false;
    for (char letter : letters) {
        if (letter == 'n' && (entry->m_type == WORD_NOUN || entry->m_type == WORD_ABBREVIATION))
            return true;
        if (letter == 'v' && entry->m_type == WORD_VERB)
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> MySentence::split(const std::string& text)
{
    // Starts with one word, so even an empty text gives one, an empty one. Separators side by side
    // give empty words as well: "a, b" becomes "a", "", "b".
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == ' ' || c == ',' || c == ';')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

MySentence::MySentence(const std::string& text) : m_text(text) { breakOnWords(); }

void MySentence::breakOnWords()
{
    m_hasStar = m_hasArg = false;
    m_words = split(m_text);
    for (const std::string& w : m_words) {
        if (w == "*")
            m_hasStar = true;
        if (w == "%" || (w.size() == 2 && w[0] == '%'))
            m_hasArg = true;
    }
}

int MySentence::breakToArgv(const std::string& input)
{
    // The rules try their keys on one phrase after another: it is split once.
    static std::string split_;
    // The test for an empty _argv serves a first input of "", which equals the initial split_
    // though nothing was split yet.
    if (input != split_ || _argv.empty()) {
        _argv = split(input);
        split_ = input;
    }
    return static_cast<int>(_argv.size());
}

bool MySentence::isMatch(const std::string& input)
{
    m_star.clear();
    if (input == m_text)
        return true;
    if (!m_hasStar && !m_hasArg)
        return false;
    m_args.clear();
    return isMatchArg(breakToArgv(input));
}

// m_args is appended to, not cleared, so a direct caller clears it first; after a false result it
// may hold words taken before the mismatch.
bool MySentence::isMatchArg(int n)
{
    if (!m_hasStar && !m_hasArg)
        return false;
    const int m = static_cast<int>(m_words.size());
    n = std::min(n, static_cast<int>(_argv.size()));
    const std::vector<std::string>& A = _argv;
    const std::vector<std::string>& W = m_words;
    // For "my * dog" and "my dog" m is 3 and n is 2: both words agree, and the "*" is skipped.
    if (n == m - 1) {
        // One input word fewer: "*" takes nothing and every other word stands as written.
        int at = 0;
        for (const std::string& w : W) {
            if (w == "*")
                continue;
            if (w != A[at])
                return false;
            if (++at == n)
                return true;
        }
        return true;
    }
    if (n < m - 1)
        return false;
    // r counts the input words left for the front part. With "i * you" against "i really love
    // you", "you" is matched from the end, r falls from 4 to 3, and the "*" at 1 takes words 1 and
    // 2, "really love".
    int r = n;
    if (m_hasStar) {
        // The words after the last "*" match the end of the input.
        for (int j = m - 1, k = n - 1; j >= 0 && !(W[j].size() && W[j][0] == '*'); --j, --k) {
            if (k < 0 || !sameIgnoringCase(W[j], A[k]))
                return false;
            --r;
        }
    }
    int consumed = r;
    for (int j = 0; j < r; ++j) {
        if (W[j] == "*") {
            m_star = join(A, j, r);
            consumed = r;
            break;
        }
        if (!W[j].empty() && W[j][0] == '%') {
            if (W[j].size() > 1 && !hasType(A[j], W[j].substr(1)))
                return false;
            m_args.push_back(A[j]);
        } else if (!sameIgnoringCase(W[j], A[j])) {
            return false;
        }
        // The pattern is used up; going on would read past m_words. "call %" against "call me now"
        // stops with consumed 2 and r 3, so there is no match.
        if (j + 1 == m) {
            consumed = j + 1;
            break;
        }
    }
    return consumed == r;
}

int MySentence::getSubPhrase(std::vector<std::string>& out, bool anchors) const
{
    const int m = static_cast<int>(m_words.size());
    // "a b c" without anchors gives six runs: "a b c", "a b", "b c", "a", "b", "c".
    for (int length = m; length >= 1; --length) {
        for (int start = 0; start + length <= m; ++start) {
            const std::string run = join(m_words, start, start + length);
            out.push_back(run);
            if (!anchors)
                continue;
            const bool atEnd = start + length >= m - 1;
            const bool atFront = start == 0;
            if (atEnd)
                out.push_back(run + "_");
            if (atFront)
                out.push_back("_" + run);
            if (atEnd && atFront)
                out.push_back("_" + run + "_");
        }
    }
    return static_cast<int>(out.size());
}

void MySentence::stringWithoutWord(std::string& out, int index) const
{
    out.clear();
    bool first = true;
    for (int i = 0; i < static_cast<int>(m_words.size()); ++i) {
        if (i == index)
            continue;
        // The flag, not i > 0, decides the space, since word 0 may be the one left out.
        if (!first)
            out += ' ';
        out += m_words[i];
        first = false;
    }
}

int MySentence::compare(const MySentence& other) const
{
    if (m_words.size() != other.m_words.size())
        return m_words.size() > other.m_words.size() ? 1 : -1;
    return std::strcmp(m_text.c_str(), other.m_text.c_str());
}

}  // namespace mylb
